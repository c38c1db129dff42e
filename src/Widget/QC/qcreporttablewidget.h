#pragma once

#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"
#include "Widget/basewidget.h"

#include <QList>
#include <QSharedPointer>

class IconButton;
class QCReport;
class QHBoxLayout;
class QLabel;
class TableFrame;

// The widgets the two QC lists share, built in code: title, table, paging
// row and the box of the bottom buttons, which each page fills itself.
class Ui_QCReportTableWidget
{
public:
    QLabel* label = nullptr;
    TableFrame* table_qc = nullptr;
    IconButton* pushButton_Previous = nullptr;
    QLabel* label_Page = nullptr;
    IconButton* pushButton_Next = nullptr;
    QWidget* layoutWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;

    void setupUi(QWidget* page);
    // A bottom-row button, appended to the right of the others.
    IconButton* addButton(const char* name);
};

// The stored QC runs, ten to a page and newest first: paging, the selected
// row, each row's detail button and delete of the selected run. The derived
// page counts its record set and hands out one page of it.
// Each row's report id sits on its first cell and on its detail button as
// the property "id".
class QCReportTableWidget : public BaseWidget
{
    Q_OBJECT

public:
    static constexpr int kRowsPerPage = 10;

    explicit QCReportTableWidget(QWidget* parent = nullptr);
    ~QCReportTableWidget() override;

    const Ui_QCReportTableWidget& form() const { return *ui; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    int selectedRow() const { return m_selectedRow; }

    // The text of column 1 for a report.
    static QString projectText(const QCReport& report);
    // The part of a QC raw-data file name that only the run of this report
    // has: its verdict and its time, up to the extension.
    static QString csvNameFragment(const QCReport& report);

public slots:
    void slotShowTableInfo();
    void slotClickCell(int row, int col);
    void showResultDetails();
    void on_pushButton_Previous_clicked();
    void on_pushButton_Next_clicked();
    void on_pushButton_delete_clicked();

protected:
    // Recounts the record set (setPageCount).
    virtual void getAllPage() = 0;
    // The reports of one page (0-based), at most ten, newest first.
    virtual QList<QSharedPointer<QCReport>> getPageResults(int page) = 0;
    // Origins handed to the detail pages: the QC detail page, the error
    // detail page.
    virtual int detailOrigin() const = 0;
    virtual int errorDetailOrigin() const = 0;

    void showPageNumber();
    void setPageButtonStatus();
    // m_pageCount for a record count; m_currentPage back to 0 past the end.
    void setPageCount(long count);
    // The page icons and the table; the derived page adds its buttons.
    void initFace();
    void hideEvent(QHideEvent* event) override;

    Ui_QCReportTableWidget* ui = nullptr;
    int m_currentPage = 0;
    int m_pageCount = 0;
    int m_selectedRow = 0;

private:
    void refreshOnce();
    void showRow(int row, const QCReport& report);

    bool m_previousBusy = false;
    bool m_nextBusy = false;
    tablepaging::RefillGate m_refill;
};
