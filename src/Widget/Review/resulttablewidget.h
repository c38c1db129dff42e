#pragma once

#include "Database/qx/QxSqlQuery.h"
#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"
#include "Widget/basewidget.h"

#include <QFutureWatcher>
#include <QList>
#include <QSharedPointer>
#include <QVariant>

class IconButton;
class QHBoxLayout;
class QLabel;
class TableFrame;
class TestReport;

// The widgets of the paged result table, built in code.
class Ui_ResultTableWidget
{
public:
    TableFrame* table_result = nullptr;
    IconButton* pushButton_Previous = nullptr;
    QLabel* label_Page = nullptr;
    IconButton* pushButton_Next = nullptr;
    QWidget* layoutWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    IconButton* pushButton_btn1 = nullptr;
    IconButton* pushButton_btn2 = nullptr;
    IconButton* pushButton_btn3 = nullptr;
    IconButton* pushButton_btn4 = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The base of the two lists of stored patient results: ten rows a page
// (sample ID, test, result, time), paging, and four action buttons whose
// meaning the derived page gives. The derived page names its record set;
// the base counts it, reads its pages, renders them and keeps the selection.
// Each row's record id sits on its first cell as the property "id".
//
// The lists run newest end time first, reports of the same end time by key.
// A page is read from the ordering's index at the row next to the page it
// comes from (never by stepping over the rows before it), and the record set
// is counted on a thread of the pool: the page number and the total follow
// when the count comes back (the total stays the last one counted until
// then). A list of a million imported reports so never holds the screen for
// a count or a far page.
class ResultTableWidget : public BaseWidget
{
    Q_OBJECT

public:
    static constexpr int kRowsPerPage = 10;

    explicit ResultTableWidget(QWidget* parent = nullptr);
    ~ResultTableWidget() override;

    void clearTable();
    void setBtnEnable1(bool enable);
    void setBtnEnable2(bool enable);
    void showPageNumber();
    void setPageButtonStatus();
    // The cells of the selected row; empty when none is selected.
    QList<QLabel*> getCurRowLabels();
    void updateButtonLayoutDirection();
    void initBtn1();
    void initBtn2();

    const Ui_ResultTableWidget& form() const { return *ui; }
    int curPage() const { return m_curPage; }
    int pageCount() const { return m_pageCount; }
    int curRow() const { return m_curRow; }
    // The latest count of the record set; -1 while none has come back.
    qint64 recordCount() const { return m_count; }
    // A count is out (running, or its answer not yet taken) or waits to run.
    bool counting() const { return m_countOut || m_countAgain; }

public slots:
    virtual void on_pushButton_btn1_clicked() = 0;
    virtual void on_pushButton_btn2_clicked() = 0;
    virtual void on_pushButton_btn3_clicked() = 0;
    virtual void on_pushButton_btn4_clicked() = 0;

    void on_pushButton_Previous_clicked();
    void on_pushButton_Next_clicked();
    void slotClickCell(int row, int col);
    void slotShowTableInfo();

protected:
    // Where a page starts in the ordering: its first (or last) row's stored
    // end time as the database holds it, and its key.
    struct RowKey
    {
        QVariant end;
        qlonglong id = 0;
        bool valid = false;
    };

    // The record set the page lists: a condition beginning with "WHERE",
    // its values bound; false when there is none (the table stays empty).
    virtual bool recordSet(qx::QxSqlQuery& set) = 0;
    // The action buttons for a record set with rows, or without.
    virtual void enableActions(bool any) = 0;
    // Asks for a count of the record set off this thread; the page number
    // and the total follow when it comes back.
    virtual void getAllPage();
    // The records of page `page` (0-based), at most ten, in display order,
    // read from the row next to the page read before (the first page from
    // the top); a page further off is reached a page at a time.
    virtual QList<QSharedPointer<TestReport>> getPageResults(int page);

    void changeEvent(QEvent* event) override;

    // What both lists do with the selected row. origin goes to the detail
    // pages: 0 the review list, 1 the query results.
    void deleteSelected();
    void openSelectedDetails(int origin);
    void uploadSelected();
    // Another record set from now on (new conditions): the count of the
    // last one is not shown for it.
    void newRecordSet();
    // Places the page at `page` starting at the row `first`, as the page
    // keeps its place for a return from a detail page.
    void placeAt(int page, const RowKey& first);
    // The key of a stored report, as the ordering's index holds it.
    static RowKey keyOf(qlonglong id);

    Ui_ResultTableWidget* ui = nullptr;
    int m_curPage = 0;
    int m_pageCount = 0;
    int m_curRow = 0;
    tablepaging::RefillGate m_refill;

private slots:
    void slotSendEnd(bool ok, QString message);
    void slotCounted();

private:
    // Where a page read starts: the top, the first row of the page read
    // last, the row after its last row, the rows before its first row.
    enum class Move { Top, Here, After, Before };

    void startCount();
    void showCount();
    QList<QSharedPointer<TestReport>> readPage(const qx::QxSqlQuery& set, Move move);

    void initFace();
    void refreshOnce();
    void setButtons(const QStringList& icons, const QStringList& captions);
    void showRow(int row, const TestReport& report);
    void showSubResults(QLabel* cell, const QStringList& names, const QStringList& values);
    QString errorLinesRightToLeft(const QString& text, const QLabel* cell) const;

    // The page read last: its number, first and last rows, whether rows
    // follow it.
    int m_keysPage = 0;
    RowKey m_first;
    RowKey m_last;
    bool m_hasNext = false;
    bool m_hasRows = false;

    qint64 m_count = -1;
    int m_setGeneration = 0;   // bumped by newRecordSet
    int m_countGeneration = 0; // the record set of the running count
    bool m_countOut = false;
    bool m_countAgain = false;
    qx::QxSqlQuery m_countSet;
    QFutureWatcher<qint64> m_counting;
};
