/*
 * Builds a grid of labels by its own arithmetic instead of a layout and colours it through a style
 * sheet per cell. The order of setup matters: the frame size, cellFont and setTableHeader come
 * before createTable, and initCellStyleSheet after it, since createTable applies no colours.
 * Clicks come back through the event filter, which finds the cell from its object name. The sheets
 * also carry state: selection swaps colour strings inside them, and applying the scheme again
 * wipes the highlight.
 */
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "log/Log.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>

namespace {
// Each cell keeps its unmirrored rectangle under this property, so changeEvent can place it again
// from the same numbers after a direction change.
const char* const kGeometryProp = "_tq310LogicalGeometry";
// setCellSheet searches for the exact text "border-style:solid;", so that part has to stay spelled
// as it is here. %1 takes the row colour and %2 the text colour.
const char* const kBase = "border-style:solid;border-color:#CCCCCC;background: %1;color: %2;";
} // namespace

TableFrame::TableFrame(QWidget* parent) : QFrame(parent)
{
    setProperty("_tq310OwnChildLayout", true);
}

void TableFrame::setRadiusType(int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    m_radius[0] = topLeft;
    m_radius[1] = topRight;
    m_radius[2] = bottomLeft;
    m_radius[3] = bottomRight;
}

void TableFrame::initCellStyleSheet(TableFrame::CellStyleSheet scheme)
{
    // Before createTable this only records the scheme, as there are no cells to style yet.
    m_scheme = scheme;
    applyScheme();
}

void TableFrame::applyScheme()
{
    if (m_scheme == HalfType)
        initCellHalfType();
    else
        initCellFullType();
}

void TableFrame::setTableHeader(int height, QStringList captions)
{
    // Row count and heights are settled when the cells are made, so a header given after
    // createTable is ignored.
    if (!m_cells.isEmpty())
        return;
    m_header = 1;
    m_headerHeight = height;
    m_headerCaptions.append(captions);
}

void TableFrame::createTable(int rows, int columns, QList<int> columnWidths)
{
    if (!m_cells.isEmpty() || rows < 0 || columns <= 0)
        return;
    m_gridRows = m_header + rows;
    m_columns = columns;
    const int W = width();
    const int H = height();
    // The division can leave pixels over, which the last row takes: a height of 500 with a header
    // of 50 and 4 rows gives 112 each, and the last row gets 500 - 386 = 114.
    const int dataHeight = rows > 0 ? (H - m_headerHeight) / rows : 0;

    QList<int> heights;
    int used = 0;
    for (int i = 0; i < m_gridRows; ++i) {
        int h = (m_header && i == 0) ? m_headerHeight : dataHeight;
        if (i == m_gridRows - 1)
            h = H - used;
        heights << h;
        used += h;
    }
    QList<int> widths;
    used = 0;
    for (int j = 0; j < columns; ++j) {
        // A column without a given width gets the equal share W / columns. The last column ignores
        // its entry and fills what is left: 100, 100, 50 in a width of 300 becomes 100, 100, 100.
        int w = j < columnWidths.size() ? columnWidths.at(j) : W / columns;
        if (j == columns - 1)
            w = W - used;
        widths << w;
        used += w;
    }

    int y = 0;
    for (int i = 0; i < m_gridRows; ++i) {
        QList<QLabel*> row;
        int x = 0;
        for (int j = 0; j < columns; ++j) {
            QLabel* cell = new QLabel(this);
            cell->installEventFilter(this);
            cell->setAlignment(Qt::AlignCenter);
            // Longer languages break a caption onto a second line rather
            // than lose its ends.
            cell->setWordWrap(true);
            cell->setFont(cellFont);
            // eventFilter reads the row and column back from this name, for example
            // "label_Row2_Col3", so the two places have to change together. The row number is the
            // grid row, header included.
            cell->setObjectName(QStringLiteral("label_%1%2_%3%4").arg("Row").arg(i).arg("Col").arg(j));
            const QRect logical(x, y, widths.at(j), heights.at(i));
            cell->setProperty(kGeometryProp, logical);
            cell->setGeometry(LayoutDirectionHelper::VisualRect(this, logical));
            // Handles the columns marked before the cells exist; setTechnicalColumns reaches the
            // cells itself when it is called later. Header cells are left out both times.
            if (i >= m_header && m_technicalColumns.contains(j))
                LayoutDirectionHelper::SetLeftToRight(cell);
            row << cell;
            x += widths.at(j);
        }
        m_cells << row;
        y += heights.at(i);
    }
    if (m_header) {
        for (int j = 0; j < columns; ++j) {
            QLabel* cell = m_cells[0][j];
            QFont f = cell->font();
            f.setWeight(75);
            cell->setFont(f);
            if (j < m_headerCaptions.size())
                cell->setText(m_headerCaptions.at(j));
        }
    }
}

QList<QLabel*> TableFrame::getTableRow(int row)
{
    if (row < 0 || row + m_header >= m_gridRows) {
        LOG_INFO("main", QStringLiteral("Out row range"));
        return {};
    }
    // With a header, data row 0 is m_cells row 1.
    return m_cells.at(row + m_header);
}

QLabel* TableFrame::getTableCell(int row, int col)
{
    if (row < 0 || row + m_header >= m_gridRows) {
        LOG_INFO("main", QStringLiteral("Out row range"));
        return nullptr;
    }
    if (col < 0 || col >= m_columns) {
        LOG_INFO("main", QStringLiteral("Out col range"));
        return nullptr;
    }
    return m_cells.at(row + m_header).at(col);
}

QLabel* TableFrame::headerCell(int col)
{
    if (!m_header || m_cells.isEmpty() || col < 0 || col >= m_columns)
        return nullptr;
    return m_cells.at(0).at(col);
}

QString TableFrame::rowColor(int gridRow) const
{
    // The parity is that of the grid row, so a header takes the even colour and the first data row
    // below it the odd one.
    return gridRow % 2 == 0 ? m_evenColor : m_oddColor;
}

int TableFrame::visualColumn(int col) const
{
    // With 5 columns laid out right to left, column 0 stands at place 4 from the left and column 4
    // at place 0.
    return layoutDirection() == Qt::RightToLeft ? m_columns - 1 - col : col;
}

void TableFrame::setCellSheet(QLabel* cell, const QString& sheet)
{
    cell->setStyleSheet(sheet);
    // Contents placed in a cell take its colours without drawing borders or
    // the cell's rounded corner.
    QString inner = sheet;
    inner.replace(QLatin1String("border-style:solid;"), QLatin1String("border-style:none;"));
    // The later of two equal properties wins in a style sheet, so this appended radius overrides a
    // corner radius set earlier in the same text.
    inner += QLatin1String("border-radius:0px;");
    const QList<QLabel*> labels = cell->findChildren<QLabel*>();
    for (QLabel* l : labels)
        l->setStyleSheet(inner);
}

void TableFrame::initCellHalfType()
{
    initCellBorders(false);
}

void TableFrame::initCellFullType()
{
    initCellBorders(true);
}

// The lines are shared out so that neighbours don't draw the same one twice: each cell draws its
// right edge, only the visually leftmost adds a left edge, and the line between two rows is the
// top border of the lower one.
void TableFrame::initCellBorders(bool rowLines)
{
    // Rows below the first draw a top line only when rows are ruled.
    const QString top = rowLines ? QStringLiteral("1px") : QStringLiteral("0px");
    for (int i = 0; i < m_cells.size(); ++i) {
        for (int j = 0; j < m_cells[i].size(); ++j) {
            // Round corners and the outer left line belong to a side of the screen, so the tests
            // use the visual place and not the logical column.
            const int v = visualColumn(j);
            const bool left = v == 0;
            const bool right = v == m_columns - 1;
            QString sheet = QString::fromLatin1(kBase).arg(rowColor(i), m_textColor);
            if (i == 0) {
                if (left)
                    sheet += QStringLiteral("border-width:1px 1px 0px 1px;border-top-left-radius:%1px;").arg(m_radius[0]);
                else if (right)
                    sheet += QStringLiteral("border-width:1px 1px 0px 0px;border-top-right-radius:%1px;").arg(m_radius[1]);
                else
                    sheet += QStringLiteral("border-width:1px 1px 0px 0px;");
            } else if (i == m_gridRows - 1) {
                if (left)
                    sheet += QStringLiteral("border-width:%1 1px 1px 1px;border-bottom-left-radius:%2px;").arg(top).arg(m_radius[2]);
                else if (right)
                    sheet += QStringLiteral("border-width:%1 1px 1px 0px;border-bottom-right-radius:%2px;").arg(top).arg(m_radius[3]);
                else
                    sheet += QStringLiteral("border-width:%1 1px 1px 0px;").arg(top);
            } else {
                sheet += (left ? QStringLiteral("border-width:%1 1px 0px 1px;") : QStringLiteral("border-width:%1 1px 0px 0px;"))
                             .arg(top);
            }
            setCellSheet(m_cells[i][j], sheet);
        }
    }
}

// Moves the highlight by replacing colour strings in the cells' present sheets, so a scheme must
// have been applied first. Selecting the highlighted row again restores it and then marks it anew.
void TableFrame::setRowSelected(int row)
{
    const int g = row + m_header;
    if (g > filledRows)
        return;
    if (row < 0 || g >= m_gridRows) {
        LOG_INFO("main", QStringLiteral("row out range"));
        return;
    }
    if (m_selectedRow >= 0 && m_selectedRow < m_gridRows) {
        for (QLabel* cell : m_cells[m_selectedRow]) {
            QString s = cell->styleSheet();
            // The old row gets back the colour of its own parity, so grid row 3 returns to
            // m_oddColor.
            s.replace(m_selectedColor, rowColor(m_selectedRow));
            s.replace(m_selectedTextColor, m_textColor);
            setCellSheet(cell, s);
        }
    }
    for (QLabel* cell : m_cells[g]) {
        QString s = cell->styleSheet();
        if (s.contains(m_oddColor))
            s.replace(m_oddColor, m_selectedColor);
        else if (s.contains(m_evenColor))
            s.replace(m_evenColor, m_selectedColor);
        if (s.contains(m_textColor))
            s.replace(m_textColor, m_selectedTextColor);
        setCellSheet(cell, s);
    }
    m_selectedRow = g;
}

void TableFrame::clearLayout(QLayout* layout)
{
    if (!layout)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout())
            clearLayout(inner);
        if (QWidget* w = item->widget()) {
            // Detached at once, so that setCellSheet no longer finds the widget among the cell's
            // children while it waits for its deletion.
            w->setParent(nullptr);
            // Deferred: the widget may be delivering its own signal right now.
            w->deleteLater();
        }
        // A nested layout is deleted with its item.
        delete item;
    }
}

void TableFrame::clearRow(int gridRow)
{
    if (gridRow < 0 || gridRow >= m_gridRows) {
        LOG_INFO("main", QStringLiteral("Out row range"));
        return;
    }
    for (QLabel* cell : m_cells[gridRow]) {
        // A widget accepts only one layout, so the emptied one is deleted to let the cell take new
        // contents.
        if (QLayout* layout = cell->layout()) {
            clearLayout(layout);
            delete layout;
        }
        cell->clear();
    }
}

void TableFrame::clearTable(bool withHeader)
{
    for (int g = m_header; g < m_gridRows; ++g)
        clearRow(g);
    if (withHeader && m_header)
        clearRow(0);
    // Applying the scheme rebuilds each sheet from the base colours and so removes the highlight;
    // m_selectedRow has to be reset with it, or it would name a row that is no longer marked.
    applyScheme();
    m_selectedRow = -1;
    filledRows = 0;
}

void TableFrame::setTechnicalColumns(const QList<int>& columns)
{
    m_technicalColumns = columns;
    applyTechnicalColumns();
}

void TableFrame::applyTechnicalColumns()
{
    // Starts below the header and skips column numbers outside the row. Before createTable there
    // are no cells, so the list is only kept.
    for (int g = m_header; g < m_cells.size(); ++g)
        for (int col : m_technicalColumns)
            if (col >= 0 && col < m_cells[g].size())
                LayoutDirectionHelper::SetLeftToRight(m_cells[g][col]);
}

bool TableFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched)) {
        const QStringList parts = watched->objectName().split(QLatin1Char('_'), Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts.at(1).contains(QLatin1String("Row")) && parts.at(2).contains(QLatin1String("Col"))) {
            bool okRow = false;
            bool okCol = false;
            const int gridRow = QString(parts.at(1)).remove(QLatin1String("Row")).toInt(&okRow);
            const int col = QString(parts.at(2)).remove(QLatin1String("Col")).toInt(&okCol);
            // With a header, "label_Row2_Col3" gives data row 1 and column 3, while a tap on the
            // header gives -1 and is passed over.
            const int dataRow = gridRow - m_header;
            if (okRow && okCol && dataRow >= 0) {
                // The signal goes out before the highlight moves, so a directly connected slot
                // still reads the former row from selectedGridRow().
                emit sigClickCell(dataRow, col);
                setRowSelected(dataRow);
            }
        }
    }
    // The base result is returned, so a handled click still reaches the label.
    return QFrame::eventFilter(watched, event);
}

void TableFrame::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LayoutDirectionChange)
        return;
    for (const QList<QLabel*>& row : m_cells)
        for (QLabel* cell : row) {
            const QVariant logical = cell->property(kGeometryProp);
            if (logical.isValid())
                cell->setGeometry(LayoutDirectionHelper::VisualRect(this, logical.toRect()));
        }
    if (m_gridRows > 0) {
        // Left edge and round corners change sides with the direction, so the sheets are built
        // again from the base colours.
        applyScheme();
        applyTechnicalColumns();
        // The rebuild above dropped the highlight, so the same row is marked again; the
        // subtraction turns the stored grid row back into a data row.
        if (m_selectedRow >= 0)
            setRowSelected(m_selectedRow - m_header);
    }
}
