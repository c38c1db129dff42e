#pragma once

#include <QFont>
#include <QFrame>
#include <QList>
#include <QStringList>

class QLabel;
class QLayout;

// The one table widget: a fixed-size frame filled with a grid of label
// cells whose places, borders, corner radii and row colours it computes
// itself. It places and mirrors its cells on its own (the layout helper
// leaves its children alone); chosen columns stay left-to-right.
//
// Rows given to the public operations are data rows (below the header, when
// there is one), except clearRow, which takes a grid row.
class TableFrame : public QFrame
{
    Q_OBJECT

public:
    enum CellStyleSheet
    {
        FullType = 0, // a line between all rows
        HalfType = 1, // vertical lines only, rows told apart by colour
    };

    explicit TableFrame(QWidget* parent = nullptr);

    void setRadiusType(int topLeft, int topRight, int bottomLeft, int bottomRight);
    void initCellStyleSheet(TableFrame::CellStyleSheet scheme);
    void setTableHeader(int height, QStringList captions);
    void createTable(int rows, int columns, QList<int> columnWidths);
    QList<QLabel*> getTableRow(int row);
    QLabel* getTableCell(int row, int col);
    // A cell of the header row; null without a header.
    QLabel* headerCell(int col);
    void setRowSelected(int row);
    void clearRow(int gridRow);
    void clearTable(bool withHeader);
    void setTechnicalColumns(const QList<int>& columns);
    void applyTechnicalColumns();
    void clearLayout(QLayout* layout);

    int gridRowCount() const { return m_gridRows; }
    int columnCount() const { return m_columns; }
    int headerRows() const { return m_header; }
    // Grid row of the highlighted row, -1 for none.
    int selectedGridRow() const { return m_selectedRow; }

    int filledRows = 0;
    QFont cellFont;

signals:
    void sigClickCell(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initCellFullType();
    void initCellHalfType();
    void initCellBorders(bool rowLines);
    void applyScheme();
    void setCellSheet(QLabel* cell, const QString& sheet);
    QString rowColor(int gridRow) const;
    int visualColumn(int col) const;

    QList<QList<QLabel*>> m_cells;
    int m_header = 0;
    int m_headerHeight = 0;
    QStringList m_headerCaptions;
    int m_gridRows = 0;
    int m_columns = 0;
    int m_selectedRow = -1;
    int m_radius[4] = {10, 10, 10, 10}; // top-left, top-right, bottom-left, bottom-right
    CellStyleSheet m_scheme = FullType;
    QList<int> m_technicalColumns;
    QString m_oddColor = QStringLiteral("#FFFFFF");
    QString m_evenColor = QStringLiteral("#F5F5F5");
    QString m_selectedColor = QStringLiteral("#FAECEB");
    QString m_textColor = QStringLiteral("#4D4D4D");
    QString m_selectedTextColor = QStringLiteral("#BE3731");
};
