// The paging of the two result lists (the review list and the query
// results) through the real pages: every page holds the rows of the
// ordering at its place, across reports of the same end time, after a
// delete and under a query's conditions; the total follows a count that
// comes back later; and the GUI thread's own connection neither counts nor
// steps over the rows before a page.

#include "TestSupport.h"

#include "ReviewFixture.h"
#include "TestDatabase.h"

#include "log/Log.h"

#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Review/resultcheckwidget.h"
#include "Widget/Review/resultwidget.h"

#include <QLabel>
#include <QSqlDriver>

#include <sqlite3.h>

#include <ctime>

using namespace review;

namespace {

// The ids of the filled rows, top to bottom.
QList<qlonglong> shownIds(ResultTableWidget* page)
{
    QList<qlonglong> ids;
    for (int r = 0; r < page->form().table_result->filledRows; ++r)
        ids << page->form().table_result->getTableCell(r, 0)->property("id").toLongLong();
    return ids;
}

// `count` reports with keys in no order of time: end times shared by
// `tie` reports each (so equal end times straddle the page ends), every
// 13th without an end time, every 11th written as an older version wrote
// it (a blank for the "T"), every 17th hidden; species Dog and Cat in turn.
QStringList reportRows(int count, int tie)
{
    return {QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO TestReport (id, pid, animalType, testEndDT, visible, testCardType, itemShortName, "
                "subItemName, testResult) SELECT (i * 37) % %2 + 1, 'P' || i, "
                "CASE WHEN i % 2 = 0 THEN 'Dog' ELSE 'Cat' END, "
                "CASE WHEN i % 13 = 5 THEN NULL "
                "WHEN i % 11 = 3 THEN strftime('%Y-%m-%d %H:%M:%S', '2024-05-01 08:00:00', '+' || (i / %3 * 600) || ' seconds') "
                "ELSE strftime('%Y-%m-%dT%H:%M:%S.000', '2024-05-01 08:00:00', '+' || (i / %3 * 600) || ' seconds') END, "
                "CASE WHEN i % 17 = 4 THEN 0 ELSE 1 END, 1, '凝血一项', 'aPTT', '15.2s' FROM n")
                .arg(count - 1)
                .arg(count)
                .arg(tie)};
}

// The record set of a page in the lists' order, read in one statement.
QList<qlonglong> ordered(const qx::QxSqlQuery& set)
{
    qx::QxSqlQuery q(set.query() + " ORDER BY testEndDT DESC, id");
    for (const auto& v : set.boundValues())
        q.bind(v.first, v.second);
    QList<QSharedPointer<TestReport>> rows;
    if (qx::dao::fetch_by_query(q, rows).type() != QSqlError::NoError)
        return {};
    QList<qlonglong> ids;
    for (const auto& r : rows)
        ids << r->id;
    return ids;
}

// The two pages with their record set in reach.
class ReviewList : public ResultWidget
{
public:
    using ResultWidget::ResultWidget;
    qx::QxSqlQuery set()
    {
        qx::QxSqlQuery s;
        recordSet(s);
        return s;
    }
    void placeAtRow(int page, qlonglong firstId) { placeAt(page, keyOf(firstId)); }
};
class QueryResults : public ResultCheckWidget
{
public:
    using ResultCheckWidget::ResultCheckWidget;
    qx::QxSqlQuery set()
    {
        qx::QxSqlQuery s;
        recordSet(s);
        return s;
    }
    // At a page, as a return from a detail page finds it.
    void placeAtRow(int page, qlonglong firstId) { placeAt(page, keyOf(firstId)); }
};

// Every statement the calling thread's connection of the ORM runs, with the
// steps of the database's machine it took (they grow with the rows a
// statement walks).
class ConnectionTrace
{
public:
    ConnectionTrace()
    {
        const QVariant h = qx::QxSqlDatabase::getDatabase().driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(h.data());
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_PROFILE, &ConnectionTrace::profile, this);
    }
    ~ConnectionTrace()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    bool attached() const { return m_db != nullptr; }

    struct Statement
    {
        QString sql;
        int steps;
    };
    QList<Statement> statements;

private:
    static int profile(unsigned type, void* self, void* stmt, void*)
    {
        if (type == SQLITE_TRACE_PROFILE) {
            auto* s = static_cast<sqlite3_stmt*>(stmt);
            static_cast<ConnectionTrace*>(self)->statements
                << Statement{QString::fromUtf8(sqlite3_sql(s)), sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 0)};
        }
        return 0;
    }
    sqlite3* m_db = nullptr;
};

} // namespace

class TestReviewPaging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
        spdlog_init();
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_list = new ReviewList(&m_window);
        m_query = new QueryResults(&m_window);
        for (ResultTableWidget* p : {static_cast<ResultTableWidget*>(m_list), static_cast<ResultTableWidget*>(m_query)}) {
            p->setGeometry(0, 0, 800, 1064);
            p->hide();
        }
        m_window.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
    }
    void cleanup()
    {
        m_list->hide();
        m_query->hide();
        m_db.reset();
    }

    void pagesFollowTheOrdering_data()
    {
        QTest::addColumn<bool>("query");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tie");
        QTest::newRow("review list, seven to an end time") << false << 97 << 7;
        QTest::newRow("review list, one end time for all") << false << 34 << 1000;
        QTest::newRow("review list, one to an end time") << false << 41 << 1;
        QTest::newRow("query, seven to an end time") << true << 197 << 7;
        QTest::newRow("query, one end time for all") << true << 64 << 1000;
    }
    // Next through every page and Previous back to the first: each page
    // holds the ordering's rows at its place, the indicator its number and
    // the total, the buttons the way on.
    void pagesFollowTheOrdering()
    {
        QFETCH(bool, query);
        QFETCH(int, count);
        QFETCH(int, tie);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), reportRows(count, tie)));
        ResultTableWidget* page = query ? static_cast<ResultTableWidget*>(m_query) : m_list;
        // Dogs of the time the reports span, the bounds mid-way.
        const QStringList dogs{"Dog", "", "", "2024/05/01", "2024/05/02"};
        QVERIFY(showPage(page, query ? QVariant(dogs) : QVariant()));
        const QList<qlonglong> all = ordered(query ? m_query->set() : m_list->set());
        QVERIFY(all.size() > 20);
        const int pages = (all.size() + 9) / 10;
        const Ui_ResultTableWidget& f = page->form();
        for (int p = 0; p < pages; ++p) {
            if (p > 0)
                f.pushButton_Next->click();
            QCOMPARE(shownIds(page), all.mid(p * 10, 10));
            QCOMPARE(f.label_Page->text(), QString("%1/%2").arg(p + 1).arg(pages));
            QCOMPARE(f.pushButton_Next->isEnabled(), p < pages - 1);
            QCOMPARE(f.pushButton_Previous->isEnabled(), p > 0);
        }
        f.pushButton_Next->click();
        QCOMPARE(shownIds(page), all.mid((pages - 1) * 10, 10));
        for (int p = pages - 2; p >= 0; --p) {
            f.pushButton_Previous->click();
            QCOMPARE(shownIds(page), all.mid(p * 10, 10));
            QCOMPARE(f.label_Page->text(), QString("%1/%2").arg(p + 1).arg(pages));
        }
    }

    void deleteKeepsThePages_data()
    {
        QTest::addColumn<bool>("query");
        QTest::addColumn<int>("row");
        QTest::newRow("review list, first row of a page") << false << 0;
        QTest::newRow("review list, last row of a page") << false << 9;
        QTest::newRow("query, first row of a page") << true << 0;
        QTest::newRow("query, middle row") << true << 4;
    }
    // A report deleted on a middle page: that page shows the rows at its
    // place in what is left, and the pages before and after it too.
    void deleteKeepsThePages()
    {
        QFETCH(bool, query);
        QFETCH(int, row);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), reportRows(157, 7)));
        ResultTableWidget* page = query ? static_cast<ResultTableWidget*>(m_query) : m_list;
        QVERIFY(showPage(page, query ? QVariant(QStringList{"Dog", "", "", "", ""}) : QVariant()));
        const Ui_ResultTableWidget& f = page->form();
        f.pushButton_Next->click();
        f.pushButton_Next->click();
        const QList<qlonglong> before = shownIds(page);
        QCOMPARE(before.size(), 10);
        tapCell(page, row, 0);
        answerQuestion("pushButton_OK", nullptr);
        (query ? f.pushButton_btn2 : f.pushButton_btn1)->click();

        const QList<qlonglong> all = ordered(query ? m_query->set() : m_list->set());
        QVERIFY(!all.contains(before.at(row)));
        const int pages = (all.size() + 9) / 10;
        QCOMPARE(shownIds(page), all.mid(20, 10));
        QCOMPARE(f.label_Page->text(), QString("3/%1").arg(pages));
        QTRY_VERIFY_WITH_TIMEOUT(!page->counting(), 30000);
        QCOMPARE(f.label_Page->text(), QString("3/%1").arg(pages));
        f.pushButton_Next->click();
        QCOMPARE(shownIds(page), all.mid(30, 10));
        f.pushButton_Previous->click();
        f.pushButton_Previous->click();
        QCOMPARE(shownIds(page), all.mid(10, 10));
    }

    // Reports stored elsewhere while the list shows: the page turned to
    // shows at once with the total it had, and the total of the count that
    // comes back after it.
    void laterCountUpdatesTheTotal()
    {
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), reportRows(25, 1)));
        QVERIFY(showPage(m_list, QVariant()));
        const Ui_ResultTableWidget& f = m_list->form();
        QCOMPARE(f.label_Page->text(), QString("1/3"));
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {"INSERT INTO TestReport (pid, testEndDT, visible, testCardType, itemShortName, "
                                 "subItemName, testResult) SELECT 'O' || id, '2020-01-01T00:00:00.000', 1, 1, "
                                 "'凝血一项', 'aPTT', '15.2s' FROM TestReport WHERE visible = 1"}));
        f.pushButton_Next->click();
        QVERIFY(f.label_Page->text() == "2/3" || f.label_Page->text() == "2/5");
        QTRY_COMPARE_WITH_TIMEOUT(f.label_Page->text(), QString("2/5"), 30000);
        QVERIFY(f.pushButton_Next->isEnabled());
    }

    void guiThreadNeitherCountsNorStepsOver_data()
    {
        QTest::addColumn<bool>("query");
        QTest::addColumn<QStringList>("conditions");
        QTest::newRow("review list") << false << QStringList();
        QTest::newRow("query") << true << QStringList{"Dog", "", "", "", ""};
        QTest::newRow("query with dates") << true << QStringList{"Dog", "", "", "2024/05/01", "2026/12/31"};
    }
    // Deep into 30,000 reports, and at the last page: the GUI thread's
    // connection runs no count, and no page read walks more than about a
    // page's rows (a read past the 1,000 rows before page 100, or down a
    // query's date range to the page, takes tens of thousands of steps).
    void guiThreadNeitherCountsNorStepsOver()
    {
        QFETCH(bool, query);
        QFETCH(QStringList, conditions);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                reportRows(30000, 3)
                                    // Reports without an end time are a few, as in files of older versions.
                                    << "UPDATE TestReport SET testEndDT = '2024-04-01T08:00:00.000' "
                                       "WHERE testEndDT IS NULL AND id % 50 != 0"));
        // The indexes of the program's start.
        QVERIFY(createProgramIndexes());
        ResultTableWidget* page = query ? static_cast<ResultTableWidget*>(m_query) : m_list;
        m_query->queryConditionList = conditions;
        const QList<qlonglong> all = ordered(query ? m_query->set() : m_list->set());
        const int pages = (all.size() + 9) / 10;
        QVERIFY(pages > 200);
        QList<ConnectionTrace::Statement> statements;
        QList<qlonglong> deep, last;
        {
            ConnectionTrace trace;
            QVERIFY(trace.attached());
            QVERIFY(showPage(page, query ? QVariant(conditions) : QVariant()));
            for (int p = 1; p < 100; ++p)
                page->form().pushButton_Next->click();
            QCOMPARE(page->curPage(), 99);
            page->form().pushButton_Previous->click();
            // Back from a detail page.
            const QVariant back = query ? QVariant() : QVariant(1);
            QVERIFY(showPage(page, back));
            QCOMPARE(page->curPage(), 98);
            QCOMPARE(page->form().label_Page->text(), QString("99/%1").arg(pages));
            deep = shownIds(page);
            page->hide();
            if (query)
                m_query->placeAtRow(pages - 1, all.at((pages - 1) * 10));
            else
                static_cast<ReviewList*>(m_list)->placeAtRow(pages - 1, all.at((pages - 1) * 10));
            QVERIFY(showPage(page, back));
            page->form().pushButton_Previous->click();
            page->form().pushButton_Next->click();
            last = shownIds(page);
            statements = trace.statements;
        }
        QCOMPARE(deep, all.mid(980, 10));
        QCOMPARE(last, all.mid((pages - 1) * 10));

        int pageReads = 0;
        for (const auto& s : qAsConst(statements)) {
            QVERIFY2(!s.sql.contains("COUNT(", Qt::CaseInsensitive), qPrintable(s.sql));
            QVERIFY2(!s.sql.contains("OFFSET", Qt::CaseInsensitive), qPrintable(s.sql));
            if (!s.sql.contains("FROM TestReport"))
                continue;
            ++pageReads;
            // Eleven rows of 33 columns, and for the query the rows of
            // other species passed over.
            QVERIFY2(s.steps < 2000, qPrintable(QString("%1 steps: %2").arg(s.steps).arg(s.sql)));
        }
        QVERIFY(pageReads >= 100);
    }

private:
    QWidget m_window;
    ReviewList* m_list = nullptr;
    QueryResults* m_query = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestReviewPaging)
#include "tst_reviewpaging.moc"
