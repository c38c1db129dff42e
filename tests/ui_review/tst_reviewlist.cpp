// The review list and the paged table under it: paging and its edges, what
// a row shows, the selection with the expiry icon, and the four actions.

#include "TestSupport.h"

#include "QueueMarks.h"
#include "ReviewFixture.h"
#include "ReviewReports.h"
#include "TestDatabase.h"

#include "log/Log.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Lis/listhread.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/itemwidget.h"
#include "Widget/RedefineWidget/RedefWidget/resultlabel.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Review/resultwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHostAddress>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

#include <ctime>

using namespace review;

namespace {

const QDateTime kNewest(QDate(2026, 3, 2), QTime(9, 41, 5, 120));

// The result texts of a result cell: its own text, or its labels row by row.
QList<QStringList> resultLines(ResultTableWidget* page, int row)
{
    // Column 2 holds the result. Either the cell has text of its own, such as a blood typing
    // verdict, or a column layout with one inner row for each pair of sub-items.
    QLabel* cell = page->form().table_result->getTableCell(row, 2);
    QList<QStringList> lines;
    auto* column = qobject_cast<QVBoxLayout*>(cell->layout());
    // A cell without labels gives one line with its text, or no line at all when it is empty. A
    // row with mismatched lists is expected to give none.
    if (!column || column->count() == 0) {
        if (!cell->text().isEmpty())
            lines << QStringList{cell->text()};
        return lines;
    }
    for (int i = 0; i < column->count(); ++i) {
        // Items that aren't result labels are skipped, so spacing in the layout doesn't count as a
        // result.
        QStringList pair;
        if (QLayout* h = column->itemAt(i)->layout())
            for (int k = 0; k < h->count(); ++k)
                if (auto* l = dynamic_cast<ResultLabel*>(h->itemAt(k)->widget()))
                    pair << l->resultText();
        lines << pair;
    }
    return lines;
}

// Column 1 holds the test name. Just an expired row has the item with the icon there, so a null
// result means a plain row or a cleared one.
ItemWidget* expiryItem(ResultTableWidget* page, int row)
{
    return page->form().table_result->getTableCell(row, 1)->findChild<ItemWidget*>();
}

// The record ids of the filled rows, top to bottom.
QList<qlonglong> shownIds(ResultTableWidget* page)
{
    // Stops at the filled rows, as the table also has cells for rows without a record. The id is
    // kept as a property of the row's first cell.
    QList<qlonglong> ids;
    for (int r = 0; r < page->form().table_result->filledRows; ++r)
        ids << page->form().table_result->getTableCell(r, 0)->property("id").toLongLong();
    return ids;
}

// The review list placed at a page, as a return from a detail page finds it:
// the page and the report it began with.
class PlacedResultWidget : public ResultWidget
{
public:
    using ResultWidget::ResultWidget;
    // Opens the base class's placing to the tests and takes a record id in place of a key. Pages
    // count from 0, and the id must be that of the first report on the page.
    void placeAt(int page, qlonglong firstId) { ResultTableWidget::placeAt(page, keyOf(firstId)); }
};

// Reads the table without the visibility filter, so a report that was merely hidden would still be
// listed. The delete tests use this to see that a record is really gone.
QList<long> storedIds()
{
    QList<QSharedPointer<TestReport>> rows;
    qx::dao::fetch_all(rows);
    QList<long> ids;
    for (const auto& r : rows)
        ids << r->id;
    return ids;
}

} // namespace

// Drives the review list as an operator would: stores reports, shows the page, taps rows and
// presses buttons, then reads cells, signals and stored records. Page and window live through all
// tests, while each test gets an empty table. The LIS link is a singleton, and an observer stands
// in for its sending except in uploadReachesTheLis().
class TestReviewList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected time texts are local time, so the zone is fixed before any date is shown.
        qputenv("TZ", "UTC");
        tzset();
        spdlog_init();
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_page = new ResultWidget(&m_window);
        m_page->setGeometry(0, 0, 800, 1064);
        // Without this the page would be shown together with the window, before init() has made
        // its database.
        m_page->hide();
        m_window.show();
        recordLisHandOvers();
    }
    void cleanupTestCase()
    {
        // The observer writes to members of this object, and the link outlives it, so it is taken
        // off at the end.
        LisThread::getInstance()->setObserver({});
        spdlog_deinit();
    }

    // Each test begins with a new file and an empty table. The two hand-over lists are cleared as
    // well, since the observer goes on appending to them from test to test.
    void init()
    {
        m_page->hide();
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        m_lis.clear();
        m_lisManual.clear();
    }
    // Puts back what a test may have changed for the whole program: language, layout direction and
    // the fibrinogen unit in the settings file. It runs after a failed test too.
    void cleanup()
    {
        m_page->hide();
        switchToChinese(&m_english);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {"g/L", 1}, AppPaths::settingsFile());
        m_db.reset();
    }

    // The counts lie around the page size of ten. Ten reports must not open an empty second page,
    // and the eleventh must open one.
    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("ten") << 10 << QList<int>{10};
        QTest::newRow("eleven") << 11 << QList<int>{10, 1};
        QTest::newRow("twenty-one") << 21 << QList<int>{10, 10, 1};
        QTest::newRow("twenty-five") << 25 << QList<int>{10, 10, 5};
    }
    // Pages of ten, newest first; hidden results are neither shown nor counted.
    void paging()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        // The mix comes newest first, with R0001 on top. For 25 reports the first 12 are then
        // turned round, so they are stored as R0012 down to R0001, followed by R0013 to R0025.
        QList<QSharedPointer<TestReport>> reports = tqtest::reviewMix(count, kNewest);
        // Stored out of time order, so only the ordering puts them in place.
        std::reverse(reports.begin(), reports.begin() + reports.size() / 2);
        for (const auto& r : reports)
            QVERIFY(store(r) > 0);
        // An hour newer than everything else, so if hidden reports were shown these would head the
        // first page. If they were counted, ten reports would give two pages.
        for (int i = 0; i < 3; ++i) {
            auto hidden = tqtest::reviewCoagulation(QString("H%1").arg(i), kNewest.addSecs(3600));
            hidden->visible = false;
            QVERIFY(store(hidden) > 0);
        }

        QVERIFY(showPage(m_page, QVariant()));
        const Ui_ResultTableWidget& f = m_page->form();
        const int pages = rowsPerPage.size();
        // An empty list has a blank indicator instead of "1/1", no selected row, and every button
        // off, since each of them needs a report or a further page.
        if (pages == 0) {
            QCOMPARE(f.label_Page->text(), QString());
            QCOMPARE(f.table_result->filledRows, 0);
            QCOMPARE(selectedRow(m_page), -1);
            QVERIFY(!f.pushButton_Previous->isEnabled());
            QVERIFY(!f.pushButton_Next->isEnabled());
            for (IconButton* b : {f.pushButton_btn1, f.pushButton_btn2, f.pushButton_btn3, f.pushButton_btn4})
                QVERIFY(!b->isEnabled());
            return;
        }
        for (IconButton* b : {f.pushButton_btn1, f.pushButton_btn2, f.pushButton_btn3, f.pushButton_btn4})
            QVERIFY(b->isEnabled());
        // Runs on across the pages, so the second page is expected to begin with R0011.
        int next = 1;
        for (int p = 0; p < pages; ++p) {
            QCOMPARE(f.label_Page->text(), QString("%1/%2").arg(p + 1).arg(pages));
            QStringList expected;
            // The number is padded with zeros to four digits: 7 becomes R0007.
            for (int i = 0; i < rowsPerPage.at(p); ++i)
                expected << QString("R%1").arg(next++, 4, 10, QChar('0'));
            QCOMPARE(shownPids(m_page), expected);
            QCOMPARE(selectedRow(m_page), 0);
            // Pages count from 0 in this loop, so Previous is off at p = 0 and Next at the last
            // page. With a single page both are off.
            QCOMPARE(f.pushButton_Previous->isEnabled(), p > 0);
            QCOMPARE(f.pushButton_Next->isEnabled(), p < pages - 1);
            if (p < pages - 1) {
                tapCell(m_page, 1, 0); // the next page starts at its first row anyway
                f.pushButton_Next->click();
            }
        }
        // At the end Next does nothing; Previous goes back, first row selected.
        f.pushButton_Next->click();
        QCOMPARE(f.label_Page->text(), QString("%1/%1").arg(pages));
        if (pages > 1) {
            tapCell(m_page, 0, 2);
            f.pushButton_Previous->click();
            QCOMPARE(f.label_Page->text(), QString("%1/%2").arg(pages - 1).arg(pages));
            QCOMPARE(selectedRow(m_page), 0);
        }
    }

    // Back from a detail page (parameter 1) keeps page and row; any other
    // arrival starts at the top.
    void returnKeepsPlace_data()
    {
        // The value itself matters, not just its presence: 0 is a valid parameter and still starts
        // at the top.
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<bool>("kept");
        QTest::newRow("from a detail page") << QVariant(1) << true;
        QTest::newRow("navigation bar") << QVariant() << false;
        QTest::newRow("zero") << QVariant(0) << false;
    }
    void returnKeepsPlace()
    {
        QFETCH(QVariant, param);
        QFETCH(bool, kept);
        for (const auto& r : tqtest::reviewMix(25, kNewest))
            store(r);
        QVERIFY(showPage(m_page, QVariant()));
        m_page->form().pushButton_Next->click();
        tapCell(m_page, 3, 1);
        QCOMPARE(selectedRow(m_page), 3);
        // Hiding empties the table, so the place has to be remembered apart from the cells and the
        // rows read again on the next show.
        m_page->hide();
        QCOMPARE(m_page->form().table_result->filledRows, 0);

        QVERIFY(showPage(m_page, param));
        QCOMPARE(m_page->form().label_Page->text(), kept ? QString("2/3") : QString("1/3"));
        QCOMPARE(selectedRow(m_page), kept ? 3 : 0);
        // Row 3 of the second page is the fourteenth report: ten on the first page, then rows 0 to
        // 3.
        QCOMPARE(cellText(m_page, selectedRow(m_page), 0), kept ? QString("R0014") : QString("R0001"));
    }

    // A tap on Next while the page is still being filled: the page it asks
    // for is shown whole, never mixed with the rows of the fill it broke into.
    void nextDuringFill()
    {
        for (const auto& r : tqtest::reviewMix(25, kNewest))
            store(r);
        QVERIFY(showPage(m_page, QVariant()));
        // Queued, so it can run only when the fill lets events through. The second page is
        // expected as soon as the call below returns, so the press must have been handled inside
        // it.
        QTimer::singleShot(0, m_page, [this] { m_page->form().pushButton_Next->click(); });
        m_page->slotShowTableInfo();
        QStringList expected;
        for (int i = 11; i <= 20; ++i)
            expected << QString("R%1").arg(i, 4, 10, QChar('0'));
        QCOMPARE(shownPids(m_page), expected);
        QCOMPARE(m_page->form().label_Page->text(), QString("2/3"));
        // The row count of a result cell shows leftovers. Labels of the interrupted fill would add
        // lines to it.
        QCOMPARE(resultLines(m_page, 0).size(), 2); // R0011: four sub-items, two pairs
    }

    // An imported database of 100,000 reports: the oldest pages, the middle
    // of the list and its first pages show the rows they showed when every
    // page sorted the whole table (reports of the same end time, and the
    // reports without one at the very end, in the order of their keys).
    void pagesOfALargeImportShowWhatTheyShowed()
    {
        setDbPauseMs(0);
        sqlInit("TQ310.db");
        const QString file = tqtest::mainDatabaseFile();
        // A file written before the list had an index of its own.
        QStringList statements;
        // SQLite's own automatic indexes have no SQL text and can't be dropped, so the query
        // passes over them.
        for (const QVariantList& row : tqtest::selectSql(
                 file, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'TestReport' AND sql IS NOT NULL"))
            statements << "DROP INDEX " + row.first().toString();
        // Three reports to an end time, one in a thousand without one, a few
        // hidden or of no visibility; keys in no order of time.
        statements << "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                      "INSERT INTO TestReport (id, pid, testEndDT, visible, testCardType, itemShortName, subItemName, "
                      "testResult) SELECT (i * 7919) % 100000 + 1, 'I' || i, "
                      "CASE WHEN i % 1000 = 7 THEN NULL "
                      "ELSE strftime('%Y-%m-%dT%H:%M:%S.000', '2021-03-01 08:00:00', '+' || (i / 3 * 731) || ' seconds') END, "
                      "CASE WHEN i % 997 = 0 THEN 0 WHEN i % 991 = 0 THEN NULL ELSE 1 END, 1, '凝血一项', 'aPTT', '15.2s' "
                      "FROM n";
        // The drops run before the insert. The factor 7919 shares no divisor with 100000, so each
        // key from 1 to 100000 comes up once: i = 0 gets 1, i = 1 gets 7920. The whole-number
        // division i / 3 gives 0, 1 and 2 the same end time and puts 3, 4 and 5 731 seconds later.
        QVERIFY(tqtest::execSql(file, statements));
        // Marks the database as imported, which the second sqlInit() is to find when it opens the
        // file.
        tqtest::writeIni("CloudService", {"IsImportDb"}, {true}, AppPaths::settingsFile());
        sqlInit("TQ310.db"); // the start after the import
        QList<qlonglong> sorted;
        // NOT INDEXED makes SQLite read the table itself, so the expected order can't come from
        // the index the page may use. SQLite treats NULL as the smallest value, which puts reports
        // without an end time last in descending order.
        for (const QVariantList& row : tqtest::selectSql(
                 file, "SELECT id FROM TestReport NOT INDEXED WHERE visible = 1 ORDER BY testEndDT DESC"))
            sorted << row.first().toLongLong();
        // Multiples of 997 and of 991 below 100000 are 101 each with 0 included, and just 0 is in
        // both, which leaves 99799 reports.
        QCOMPARE(sorted.size(), 100000 - 101 - 101 + 1); // less the hidden and those of no visibility (i = 0 is both)

        PlacedResultWidget page(&m_window);
        page.setGeometry(0, 0, 800, 1064);
        // Rounds up: 99799 reports give 9980 pages, the last with nine rows.
        const int pages = (sorted.size() + 9) / 10;
        QList<int> seen;
        for (int p = 0; p < 3; ++p)
            seen << p;
        // Six pages around the middle, 4987 to 4992, counted from 0. Together with the first three
        // and the last twelve they check 21 pages, a small part of the whole.
        for (int p = pages / 2 - 3; p < pages / 2 + 3; ++p)
            seen << p;
        for (int p = pages - 12; p < pages; ++p)
            seen << p;
        for (const int p : qAsConst(seen)) {
            // The page is given the report it begins with and reads on from there, so number and
            // id must belong together.
            page.placeAt(p, sorted.at(p * 10));
            QVERIFY(showPage(&page, QVariant(1))); // back from a detail page: the place is kept
            QCOMPARE(page.curPage(), p);
            QCOMPARE(page.form().label_Page->text(), QString("%1/%2").arg(p + 1).arg(pages));
            // Compares ids in order, which also settles the order among reports with the same end
            // time. On the last page mid() returns the nine that remain.
            QCOMPARE(shownIds(&page), sorted.mid(p * 10, 10));
        }
        // Previous from the last page, as the operator goes back.
        page.placeAt(pages - 1, sorted.at((pages - 1) * 10));
        QVERIFY(showPage(&page, QVariant(1)));
        // Four presses, to the pages 9978 down to 9975 counted from 0. Each must continue without
        // a gap or a repeated row.
        for (int p = pages - 2; p >= pages - 5; --p) {
            page.form().pushButton_Previous->click();
            QCOMPARE(shownIds(&page), sorted.mid(p * 10, 10));
        }
        QCOMPARE(cellText(&page, 0, 1), QString("凝血一项"));
    }

    void rowContent_data()
    {
        QTest::addColumn<int>("kind"); // 1, 2, 4 sub-items; 0 mismatched lists
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("fibUnit");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::newRow("one") << 1 << "15.2s" << "g/L" << QList<QStringList>{{"aPTT=15.2s"}};
        // Sub-items and results are lists split at semicolons and paired by position. An equals
        // sign joins them unless the result brings its own sign, as in PT>100.0s.
        QTest::newRow("two") << 2 << "15.2s;>100.0s" << "g/L" << QList<QStringList>{{"aPTT=15.2s", "PT>100.0s"}};
        QTest::newRow("four") << 4 << "<5.0s;7.5s;2.50g/L;12.0s" << "g/L"
                              << QList<QStringList>{{"aPTT<5.0s", "PT=7.5s"}, {"FIB=2.50g/L", "TT=12.0s"}};
        // 2.50 g/L times the coefficient 100 gives 250 mg/dL. The other three sub-items keep their
        // seconds.
        QTest::newRow("four, FIB in mg/dL") << 4 << "15.2s;7.5s;2.50g/L;12.0s" << "mg/dL"
                                            << QList<QStringList>{{"aPTT=15.2s", "PT=7.5s"}, {"FIB=250mg/dL", "TT=12.0s"}};
        // One result for two sub-items can't be paired with confidence, so no result is shown at
        // all.
        QTest::newRow("fewer results than sub-items") << 0 << "15.2s" << "g/L" << QList<QStringList>{};
    }
    void rowContent()
    {
        QFETCH(int, kind);
        QFETCH(QString, results);
        QFETCH(QString, fibUnit);
        QFETCH(QList<QStringList>, lines);
        // The coefficient is 100 in every row, also for g/L, where 2.50 must stay 2.50: it applies
        // just when another unit is set.
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {fibUnit, 100}, AppPaths::settingsFile());
        // Kind 0 builds a report with two sub-items, and the single result text set below makes
        // the lists differ in length.
        auto r = tqtest::reviewCoagulation("P0041", kNewest, kind == 0 ? 2 : kind);
        r->testResult = results;
        store(r);
        // One minute older, so it lands in the row below and shows whether a broken row disturbs
        // the fill that follows.
        store(tqtest::reviewCoagulation("P0040", kNewest.addSecs(-60), 1));
        QVERIFY(showPage(m_page, QVariant()));
        QCOMPARE(cellText(m_page, 0, 0), QString("P0041"));
        QCOMPARE(cellText(m_page, 0, 1), r->itemShortName);
        QCOMPARE(resultLines(m_page, 0), lines);
        // The broken row keeps its sample number and test name but shows no time. For the others
        // the 120 milliseconds of kNewest are dropped.
        QCOMPARE(cellText(m_page, 0, 3), kind == 0 ? QString() : QString("2026/03/02\n09:41:05"));
        // The row below is untouched by a broken one.
        QCOMPARE(resultLines(m_page, 1), (QList<QStringList>{{"aPTT=15.2s"}}));
        QCOMPARE(cellText(m_page, 1, 3), QString("2026/03/02\n09:40:05"));
    }

    // A stored card kind the program never writes (an imported file) reads
    // as a coagulation card: the row shows the item and its results, not a
    // blood-typing row.
    void cardKindOutsideItsValues_data()
    {
        // Text, because it is put into the SQL statement as written.
        QTest::addColumn<QString>("cardType");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QList<QStringList>>("lines");
        const QList<QStringList> results {{"aPTT=15.2s", "PT=7.5s"}};
        // This is 2 to the power of 32, plus 2. Cut to 32 bits it would become 2, the blood typing
        // kind.
        QTest::newRow("beyond int") << "4294967298" << "凝血二项" << results;
        // Rounded to a whole number it would become 2.
        QTest::newRow("not whole") << "1.6" << "凝血二项" << results;
        QTest::newRow("3") << "3" << "凝血二项" << results;
        // The stored text as it is: a verdict.
        QTest::newRow("2, blood typing") << "2" << "血型检测" << QList<QStringList>{{"15.2s;7.5s"}};
    }
    // Stores an ordinary two-item report and then changes just its card type. For the true kind 2
    // the row shows the blood typing name although the stored name is 凝血二项, and the result text
    // isn't split at its semicolon.
    void cardKindOutsideItsValues()
    {
        QFETCH(QString, cardType);
        QFETCH(QString, test);
        QFETCH(QList<QStringList>, lines);
        auto r = tqtest::reviewCoagulation("P0041", kNewest, 2);
        r->itemShortName = "凝血二项";
        r->testResult = "15.2s;7.5s";
        store(r);
        // Written by SQL because the program's own field couldn't carry these values. The
        // statement has no condition, as the table holds a single report.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"UPDATE TestReport SET testCardType = " + cardType}));
        QVERIFY(showPage(m_page, QVariant()));
        QCOMPARE(cellText(m_page, 0, 1), test);
        QCOMPARE(resultLines(m_page, 0), lines);
    }

    // The stored Chinese name is translated for display while the verdict stays as stored. The
    // date turns to day first, so 2 March reads 02/03/2026.
    void bloodTypingInEnglish()
    {
        switchToEnglish(&m_english);
        auto r = tqtest::reviewBloodTyping("B7", kNewest, "DEA 1.1-");
        r->itemShortName = "血型检测";
        store(r);
        QVERIFY(showPage(m_page, QVariant()));
        QCOMPARE(cellText(m_page, 0, 1), QString("Blood Typing"));
        QCOMPARE(cellText(m_page, 0, 2), QString("DEA 1.1-"));
        QCOMPARE(cellText(m_page, 0, 3), QString("02/03/2026\n09:41:05"));
    }

    void expiryIconFollowsSelection()
    {
        auto expired = tqtest::reviewCoagulation("X1", kNewest);
        // The flag on the report decides about the icon. The other two reports lack it and get a
        // plain text cell.
        expired->isExpired = true;
        store(expired);
        store(tqtest::reviewCoagulation("X2", kNewest.addSecs(-60)));
        store(tqtest::reviewCoagulation("X3", kNewest.addSecs(-120)));
        QVERIFY(showPage(m_page, QVariant()));
        const QImage clicked = picture(":/Icon/Common/expired_clicked.png");
        const QImage normal = picture(":/Icon/Common/expired_normal.png");
        QVERIFY(!clicked.isNull() && !normal.isNull());
        ItemWidget* item = expiryItem(m_page, 0);
        QVERIFY(item);
        QVERIFY(!expiryItem(m_page, 1));
        QCOMPARE(item->textLabel()->text(), expired->itemShortName);
        // The name moves into the item's label, so the cell's own text is empty. Text in both
        // places would be drawn twice.
        QCOMPARE(cellText(m_page, 0, 1), QString());
        // Row 0 is selected after the fill.
        QCOMPARE(item->iconLabel()->pixmap(Qt::ReturnByValue).toImage(), clicked);
        // Selecting another row must give the icon its normal picture back, and returning to row 0
        // the picture for a selected row.
        tapCell(m_page, 2, 0);
        QCOMPARE(selectedRow(m_page), 2);
        QCOMPARE(item->iconLabel()->pixmap(Qt::ReturnByValue).toImage(), normal);
        tapCell(m_page, 0, 3);
        QCOMPARE(item->iconLabel()->pixmap(Qt::ReturnByValue).toImage(), clicked);
        // A tap below the last filled row leaves the highlight.
        tapCell(m_page, 6, 0);
        // Three rows are filled, so row 6 has no record and can't become the selection.
        QCOMPARE(selectedRow(m_page), 0);
        // The rows go with the page.
        m_page->hide();
        // The item belongs to the shown row and is gone from the cell once the page is hidden, so
        // the pointer taken above isn't used past this point.
        QVERIFY(!expiryItem(m_page, 0));
    }

    // The 60 letters are there to be wider than the cell. In the last row just E011:abc is a code
    // line: the empty line, the text with a space and E11 with two digits must come through
    // unchanged. Its E0 start is enough to treat it as an error without the flag.
    void errorLines_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("flagged");
        QTest::newRow("LTR short, as stored") << false << "E011:Timeout" << true;
        QTest::newRow("LTR long, elided") << false << "E011:" + QString(60, 'm') << true;
        QTest::newRow("RTL code line rebuilt") << true << "E003.2:" + QString(60, 'm') << true;
        QTest::newRow("RTL E0 unflagged, other lines kept") << true << "E011:abc\n\nnot a code: x\nE11:x" << false;
    }
    void errorLines()
    {
        QFETCH(bool, rtl);
        QFETCH(QString, stored);
        QFETCH(bool, flagged);
        // Set before the page is shown, since the text is put together during the fill. cleanup()
        // turns it back.
        if (rtl)
            QApplication::setLayoutDirection(Qt::RightToLeft);
        auto r = tqtest::reviewError("E1", kNewest, stored);
        r->isError = flagged;
        store(r);
        QVERIFY(showPage(m_page, QVariant()));
        QLabel* cell = m_page->form().table_result->getTableCell(0, 2);
        // The cell stays left to right in both directions. In a right-to-left layout the order
        // within a line comes from the marks in the text.
        QCOMPARE(cell->layoutDirection(), Qt::LeftToRight);
        const QFontMetrics fm(cell->font());
        QString expected;
        if (!rtl) {
            // Measured with the cell's own font: the stored text stays whole if it fits, and
            // otherwise the end is cut with an ellipsis.
            expected = fm.horizontalAdvance(stored) > cell->width()
                           ? fm.elidedText(stored, Qt::ElideRight, cell->width())
                           : stored;
            // Guards the test itself. If the long text fitted the cell, the row would pass without
            // any cutting having been checked.
            QVERIFY(expected != stored || stored.size() < 20);
        } else {
            QStringList lines = stored.split('\n');
            for (QString& line : lines) {
                // A line without a colon gives -1, and left() then returns the whole line. The
                // test for colon <= 0 drops that case and a line that starts with a colon.
                const int colon = line.indexOf(':');
                const QString code = line.left(colon);
                if (colon <= 0 || !QRegularExpression("^E[0-9]{3}(\\.[0-9]+)?$").match(code).hasMatch())
                    continue;
                // The code and its colon are kept whole, so just the rest of the width is left for
                // the message. It stops at 0 if the code alone fills the cell.
                const int room = qMax(0, cell->width() - fm.horizontalAdvance(":" + code));
                // The message is set in a right-to-left embedding inside a left-to-right one and
                // is followed by the colon and the code. E003.2:mmm thus reads as message first
                // and :E003.2 at its right.
                line = QString(QChar(0x202A)) + QChar(0x202B) + fm.elidedText(line.mid(colon + 1), Qt::ElideRight, room)
                       + QChar(0x200F) + QChar(0x202C) + QChar(0x200E) + ":" + code + QChar(0x202C);
            }
            expected = lines.join('\n');
        }
        QCOMPARE(cell->text(), expected);
        QCOMPARE(cellText(m_page, 0, 3), QString("2026/03/02\n09:41:05"));
    }

    void lisDisabledHidesUpload()
    {
        const QString ini = AppPaths::settingsFile();
        // The setting is read while a page is built, so each value is written before its page is
        // made. Changing it to true afterwards must not bring the button back on the first page.
        tqtest::writeIni("AreaConfig", {"LisEn"}, {false}, ini);
        ResultWidget without(&m_window);
        tqtest::writeIni("AreaConfig", {"LisEn"}, {true}, ini);
        ResultWidget with(&m_window);
        store(tqtest::reviewCoagulation("P1", kNewest));
        QVERIFY(showPage(&without, QVariant()));
        QVERIFY(showPage(&with, QVariant()));
        // isHidden() reports a button hidden on purpose, whatever the state of its parents.
        QVERIFY(without.form().pushButton_btn4->isHidden());
        QVERIFY(!with.form().pushButton_btn4->isHidden());
        QCOMPARE(with.form().pushButton_btn4->caption(), QString("上传LIS"));
    }

    void buttonsAndSearch()
    {
        store(tqtest::reviewCoagulation("P1", kNewest));
        QVERIFY(showPage(m_page, QVariant()));
        const Ui_ResultTableWidget& f = m_page->form();
        QCOMPARE(f.pushButton_btn1->caption(), QString("删除"));
        QCOMPARE(f.pushButton_btn2->caption(), QString("查询"));
        QCOMPARE(f.pushButton_btn3->caption(), QString("详细信息"));
        QStringList header;
        // Row 0 in the label names is the header. Data rows are numbered from 0 on their own, as
        // getTableCell() takes them.
        for (int c = 0; c < 4; ++c)
            header << f.table_result->findChild<QLabel*>(QString("label_Row0_Col%1").arg(c))->text();
        QCOMPARE(header, (QStringList{"样本编号", "检测项目", "检测结果", "检测时间"}));
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        f.pushButton_btn2->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(BaseWidget::QueryPage));
        // The query page gets no parameter, which fits its habit of starting blank on every show.
        QVERIFY(!spy.at(0).at(1).value<QVariant>().isValid());
    }

    void deleteSelected()
    {
        // The reports are stored newest first, so the position in this list is also the row on the
        // page.
        QList<long> ids;
        for (const auto& r : tqtest::reviewMix(4, kNewest))
            ids << store(r);
        QVERIFY(showPage(m_page, QVariant()));
        const Ui_ResultTableWidget& f = m_page->form();

        // Nothing selected: the message, nothing deleted.
        {
            // Clears the rows and with them the selection, while the reports stay stored. The
            // button can still be pressed in this state.
            m_page->clearTable();
            // Lives just for this block, so it can't close the question that answerQuestion() is
            // to answer further down.
            BoxCloser closer;
            f.pushButton_btn1->click();
            QCOMPARE(closer.seen.size(), 1);
            QCOMPARE(closer.seen.first().text, QString("选中检测数据后再删除"));
            QCOMPARE(storedIds(), ids);
        }
        QVERIFY(showPage(m_page, QVariant()));
        tapCell(m_page, 2, 0);
        QString question;
        // Cancel comes first, with the same row selected. The question has been asked and all four
        // records are still there.
        answerQuestion("pushButton_Cancel", &question);
        f.pushButton_btn1->click();
        QCOMPARE(question, QString("请确认是否删除"));
        QCOMPARE(storedIds(), ids);

        answerQuestion("pushButton_OK", nullptr);
        f.pushButton_btn1->click();
        // Row 2 was tapped, so the third id goes. The fourth report moves up and takes over the
        // selection at the same row.
        QCOMPARE(storedIds(), (QList<long>{ids.at(0), ids.at(1), ids.at(3)}));
        QCOMPARE(shownPids(m_page), (QStringList{"R0001", "R0002", "R0004"}));
        QCOMPARE(selectedRow(m_page), 2);
    }

    // The only row of the last page goes: the first page shows.
    void deleteLastAloneShowsFirstPage()
    {
        // 21 reports make three pages, the last with one row. After the delete two pages are left,
        // and the list goes to the first of them, not to the second.
        for (const auto& r : tqtest::reviewMix(21, kNewest))
            store(r);
        QVERIFY(showPage(m_page, QVariant()));
        m_page->form().pushButton_Next->click();
        m_page->form().pushButton_Next->click();
        QCOMPARE(shownPids(m_page), QStringList{"R0021"});
        answerQuestion("pushButton_OK", nullptr);
        m_page->form().pushButton_btn1->click();
        QCOMPARE(m_page->form().label_Page->text(), QString("1/2"));
        QCOMPARE(shownPids(m_page).first(), QString("R0001"));
        QCOMPARE(selectedRow(m_page), 0);
    }

    // Error results go to page 12, others to 43. The last two rows show that either sign is enough
    // by itself: a result text starting with E0, or the stored flag with an ordinary result.
    void details_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<int>("cardType");
        QTest::addColumn<int>("target");
        QTest::newRow("coagulation") << "15.2s" << false << 1 << 43;
        QTest::newRow("blood typing") << "A型" << false << 2 << 43;
        QTest::newRow("E0 code, not flagged") << "E015:卡被拔出" << false << 1 << 12;
        QTest::newRow("flagged, no code") << "15.2s" << true << 1 << 12;
    }
    void details()
    {
        QFETCH(QString, result);
        QFETCH(bool, isError);
        QFETCH(int, cardType);
        QFETCH(int, target);
        // A newer report sits in row 0, which is selected after the fill. The report under test is
        // in row 1, so an id taken from the wrong row shows up.
        store(tqtest::reviewCoagulation("P0", kNewest));
        auto r = tqtest::reviewCoagulation("P1", kNewest.addSecs(-60), 1);
        r->testResult = result;
        r->isError = isError;
        r->testCardType = cardType;
        const long id = store(r);
        QVERIFY(showPage(m_page, QVariant()));
        tapCell(m_page, 1, 0);
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        m_page->form().pushButton_btn3->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), target);
        // A 0 and the record id. The query results put 1 in the first place.
        QCOMPARE(spy.at(0).at(1).value<QVariant>().toList(), (QVariantList{0, int(id)}));

        // With no row selected the press brings a message and no second switch, so the count stays
        // at 1.
        m_page->clearTable();
        BoxCloser closer;
        m_page->form().pushButton_btn3->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen.first().text, QString("先选择结果再查看详细信息"));
    }

    void upload()
    {
        store(tqtest::reviewCoagulation("P0", kNewest));
        const long id = store(tqtest::reviewCoagulation("P1", kNewest.addSecs(-60)));
        QVERIFY(showPage(m_page, QVariant()));
        const QImage warning = picture(":/Icon/Common/Feedback/MaxTips.png");
        const QImage ok = picture(":/Icon/Common/OK.png");
        {
            // Without a selection nothing may reach the link, so the hand-over list is checked as
            // well as the message.
            BoxCloser closer;
            m_page->clearTable();
            m_page->form().pushButton_btn4->click();
            QCOMPARE(closer.seen.size(), 1);
            QCOMPARE(closer.seen.first().text, QString("先选择结果再上传"));
            QVERIFY(m_lis.isEmpty());
        }
        QVERIFY(showPage(m_page, QVariant()));
        tapCell(m_page, 1, 0);
        {
            BoxCloser closer;
            m_page->form().pushButton_btn4->click();
            // The report is handed over even though the link isn't connected, and it is marked as
            // a manual upload. The operator is told about the missing connection at the same time.
            QCOMPARE(m_lis, QList<long>{id});
            QCOMPARE(m_lisManual, QList<bool>{true});
            QCOMPARE(closer.seen.size(), 1);
            QCOMPARE(closer.seen.first().text, QString("仪器未连接LIS"));
            QCOMPARE(closer.seen.first().icon, warning);
            // A second box, from the press or from the link's thread, would
            // be up by the closer's second look after both queues drained.
            if (LisThread::getInstance()->thread()->isRunning())
                QVERIFY(tqtest::passQueue(LisThread::getInstance()));
            // Lets what the press queued for the page run first, so a late second box has had its
            // chance before the boxes are counted again.
            QVERIFY(tqtest::passQueue(m_page));
            const int looked = closer.looks;
            QTRY_VERIFY_WITH_TIMEOUT(closer.looks >= looked + 2, 10000);
            QCOMPARE(closer.seen.size(), 1);
        }
        // The link's report of a manual upload, with its icon.
        for (const bool sent : {true, false}) {
            BoxCloser closer;
            const QString text = sent ? "上传LIS成功" : "上传LIS失败";
            // Emitted from the test's own thread, which is also the page's, so the box has come
            // and gone by the time the next line counts it.
            emit LisThread::getInstance()->sigSendEnd(sent, text);
            QCOMPARE(closer.seen.size(), 1);
            QCOMPARE(closer.seen.first().text, text);
            QCOMPARE(closer.seen.first().icon, sent ? ok : warning);
        }
    }

    // Upload of a selected row through a connected link: its message reaches
    // the LIS, the row is marked sent, and the link's report shows once.
    void uploadReachesTheLis()
    {
        QTcpServer lisServer;
        // No port is given, so the system picks a free one. It has to listen before the port
        // number can be written to the settings.
        QVERIFY(lisServer.listen(QHostAddress::LocalHost));
        QByteArray received;
        connect(&lisServer, &QTcpServer::newConnection, &lisServer, [&] {
            QTcpSocket* s = lisServer.nextPendingConnection();
            // A message may arrive in several pieces, so each one is appended and the checks wait
            // for its end.
            connect(s, &QTcpSocket::readyRead, s, [&received, s] { received += s->readAll(); });
        });
        // The settings are complete before the link is started below, so its first attempt already
        // has the address of this server.
        tqtest::writeIni("AreaConfig", {"LisEn"}, {true}, AppPaths::settingsFile());
        tqtest::writeIni("Lis", {"ServerIP", "ServerPort"}, {"127.0.0.1", QString::number(lisServer.serverPort())},
                             AppPaths::settingsFile());
        LisThread* lis = LisThread::getInstance();
        // Takes the recording observer off, so that the report is really sent.
        lis->setObserver({});
        lis->setTimings(200, 160);
        lis->setNetcardSource([] { return QString("eth0"); });
        // Runs on every way out, a failed check included. It is declared after the server and the
        // buffer and is therefore run before they go, so the link is stopped while both still
        // exist. Recording is then switched on again for the other tests.
        auto restore = qScopeGuard([&] {
            lis->stopForTest();
            lis->setNetcardSource({});
            recordLisHandOvers();
        });
        lis->start();
        // The press has to wait for this, since an upload without a connection ends with the
        // message seen in upload().
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), 15000);

        store(tqtest::reviewCoagulation("P0", kNewest));
        const long id = store(tqtest::reviewCoagulation("P1", kNewest.addSecs(-60)));
        QVERIFY(showPage(m_page, QVariant()));
        tapCell(m_page, 1, 0);
        BoxCloser closer;
        m_page->form().pushButton_btn4->click();
        // The box and the arriving bytes come by separate ways, so each is waited for with its own
        // limit.
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, 15000);
        QCOMPARE(closer.seen.first().text, QString("上传LIS成功"));
        QCOMPARE(closer.seen.first().icon, picture(":/Icon/Common/OK.png"));
        // The message is framed as HL7 is over TCP: 0x0b in front, 0x1c and 0x0d behind. Once the
        // end has arrived the whole text can be checked.
        QTRY_VERIFY_WITH_TIMEOUT(received.endsWith("\x1c\x0d"), 15000);
        QVERIFY(received.startsWith("\x0bMSH|"));
        QVERIFY(received.contains("|P1|"));
        QVERIFY(!received.contains("|P0|"));
        // One start byte means one message, so the report wasn't sent twice.
        QCOMPARE(received.count('\x0b'), 1);
        // Reads the record again from the database, because the mark has to be stored and not just
        // set in the page's copy.
        auto row = QSharedPointer<TestReport>::create();
        row->id = id;
        QCOMPARE(qx::dao::fetch_by_id(row).type(), QSqlError::NoError);
        QVERIFY(row->isSendLis);
    }

private:
    // The LIS link only records what the pages hand it.
    void recordLisHandOvers()
    {
        // Adds an id for each report but one flag for each hand-over, so the two lists have equal
        // length only while reports come one by one. It captures this object and must be removed
        // before the object goes.
        LisThread::getInstance()->setObserver([this](const LisThread::Reports& r, bool manual) {
            for (const auto& x : r)
                m_lis << x->id;
            m_lisManual << manual;
        });
    }

    QWidget m_window;
    ResultWidget* m_page = nullptr;
    // Held between init() and cleanup(), so a test always finds an open database and the file is
    // let go before the next init() removes it.
    std::unique_ptr<tqtest::TestDatabase> m_db;
    EnglishTexts m_english;
    // Ids of the reports handed to the link since init(), in the order they came.
    QList<long> m_lis;
    QList<bool> m_lisManual;
};

TQ_TEST_MAIN(TestReviewList)
#include "tst_reviewlist.moc"
