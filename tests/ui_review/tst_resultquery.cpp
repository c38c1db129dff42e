// The query results: the query built from the five conditions (text and
// bound values), what it finds in a database, and the page around it.

#include "TestSupport.h"

#include "QueueMarks.h"
#include "ReviewFixture.h"
#include "ReviewReports.h"
#include "TestDatabase.h"

#include "log/Log.h"

#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Review/resultcheckwidget.h"

#include <QLabel>
#include <QSignalSpy>

#include <ctime>

using namespace review;

namespace {

using Bound = QList<QPair<QString, QVariant>>;

// The expected query is put together from these pieces in a fixed order: visibility, species,
// sample number, test, dates. The comparison is exact, so a space added or dropped in the built
// text fails the test.
const QString kBase = "WHERE visible = :bVisible";
// A record may hold the species as its key or as a shown name, so both are tried. The parentheses
// keep the OR from swallowing the conditions joined by AND.
const QString kSpecies = " AND ( animalType = :animalType OR animalType = :animalTypeStr )";
// The ESCAPE clause lets a backslash turn % and _ into plain characters. Without it a typed
// percent sign would match any text.
const QString kPid = " AND pid LIKE :pid ESCAPE '\\'";
const QString kItem = " AND itemShortName LIKE :itemShortName ESCAPE '\\'";
// Blood typing is found by card type or by name, so a record whose name is stored in another
// language still turns up.
const QString kBlood = " AND ( testCardType = :bloodCardType OR itemShortName LIKE :itemShortName ESCAPE '\\' )";
const QString kBoth = " AND testEndDT >= :startTime AND  testEndDT <= :endTime";

// Local time, which initTestCase() sets to UTC, so the expected bounds don't depend on the
// machine.
QDateTime at(int y, int m, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// The card type picks the fixture: 2 gives a blood typing report, anything else a coagulation
// report with two sub-items. Species and item name are then overwritten, so a row can pair any
// name with either kind.
QSharedPointer<TestReport> row(const QString& pid, const QString& animal = "Dog",
                               const QString& item = "凝血二项", int cardType = 1,
                               const QDateTime& end = at(2024, 5, 1, 12, 0, 0, 0))
{
    auto r = cardType == 2 ? tqtest::reviewBloodTyping(pid, end) : tqtest::reviewCoagulation(pid, end, 2);
    r->animalType = animal;
    r->itemShortName = item;
    return r;
}

} // namespace

// Checks the conditions at three levels. queryText() compares the SQL and its bound values,
// matches() and dayEdges() run the query on a small database, and the remaining tests drive the
// page itself. The page lives through all tests, while the database file is new for each one.
class TestResultQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before the first date is made. tzset() has the C library read the variable again.
        qputenv("TZ", "UTC");
        tzset();
        spdlog_init();
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_page = new ResultCheckWidget(&m_window);
        m_page->setGeometry(0, 0, 800, 1064);
        // Hidden explicitly, or showing the window would show the page with it and start its
        // loading before init() has made a database.
        m_page->hide();
        m_window.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    // The page is hidden before its database file is replaced, so it holds no rows of the last
    // test. If the table can't be created, QtTest skips the test function.
    void init()
    {
        m_page->hide();
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
    }
    // The database goes last, after the page has been hidden and the language switched back, so
    // neither step runs without one.
    void cleanup()
    {
        m_page->hide();
        switchToChinese(&m_english);
        m_db.reset();
    }

    // The bound values are a list of pairs, so their order is compared as well as their names and
    // values.
    void queryText_data()
    {
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Bound>("bound");
        // Expected in every row, with or without conditions: hidden reports are left out of each
        // search.
        const QPair<QString, QVariant> visible{":bVisible", true};
        QTest::newRow("none") << QStringList{"", "", "", "", ""} << kBase << Bound{visible};
        QTest::newRow("species") << QStringList{"Dog", "", "", "", ""} << kBase + kSpecies
                                 << Bound{visible, {":animalType", "Dog"}, {":animalTypeStr", "狗"}};
        // A shown name is turned back into its key: 猫 binds Cat as the key and 猫 as the name.
        QTest::newRow("species by its shown name") << QStringList{"猫", "", "", "", ""} << kBase + kSpecies
                                                   << Bound{visible, {":animalType", "Cat"}, {":animalTypeStr", "猫"}};
        // A species that can't be matched to a key adds no clause, so the search then covers all
        // species.
        QTest::newRow("unknown species") << QStringList{"Fish", "", "", "", ""} << kBase << Bound{visible};
        QTest::newRow("pid") << QStringList{"", "12", "", "", ""} << kBase + kPid << Bound{visible, {":pid", "%12%"}};
        // The input is a'%_\;-- as typed. Percent, underscore and backslash each get a backslash
        // in front, and the whole is wrapped in percent signs. The quote and the semicolon stay as
        // they are, since the value is bound and isn't part of the SQL text.
        QTest::newRow("pid, hostile") << QStringList{"", "a'%_\\;--", "", "", ""} << kBase + kPid
                                      << Bound{visible, {":pid", "%a'\\%\\_\\\\;--%"}};
        QTest::newRow("panel") << QStringList{"", "", "凝血二项", "", ""} << kBase + kItem
                               << Bound{visible, {":itemShortName", "%凝血二项%"}};
        QTest::newRow("blood typing") << QStringList{"", "", "血型检测", "", ""} << kBase + kBlood
                                      << Bound{visible, {":bloodCardType", 2}, {":itemShortName", "%血型检测%"}};
        // A start date counts from the first millisecond of its day, an end date up to
        // 23:59:59.999, so both days belong to the range.
        QTest::newRow("start only") << QStringList{"", "", "", "2024/05/01", ""} << kBase + " AND testEndDT >= :startTime"
                                    << Bound{visible, {":startTime", at(2024, 5, 1, 0, 0, 0, 0)}};
        QTest::newRow("end only") << QStringList{"", "", "", "", "2024/05/02"} << kBase + " AND testEndDT <= :endTime"
                                  << Bound{visible, {":endTime", at(2024, 5, 2, 23, 59, 59, 999)}};
        QTest::newRow("all five") << QStringList{"Horse", "7", "凝血四项", "2024/05/01", "2024/05/02"}
                                  << kBase + kSpecies + kPid + kItem + kBoth
                                  << Bound{visible,
                                           {":animalType", "Horse"},
                                           {":animalTypeStr", "马"},
                                           {":pid", "%7%"},
                                           {":itemShortName", "%凝血四项%"},
                                           {":startTime", at(2024, 5, 1, 0, 0, 0, 0)},
                                           {":endTime", at(2024, 5, 2, 23, 59, 59, 999)}};
    }
    // Sets the conditions directly and asks for the query without showing the page. The argument
    // is appended unchanged behind the conditions.
    void queryText()
    {
        QFETCH(QStringList, conditions);
        QFETCH(QString, text);
        QFETCH(Bound, bound);
        m_page->queryConditionList = conditions;
        const qx::QxSqlQuery q = m_page->createQueryCondition(" ORDER BY pid");
        QCOMPARE(q.query(), text + " ORDER BY pid");
        QCOMPARE(q.boundValues(), bound);
    }

    // The expected lists name pids of the nine visible rows stored in matches(). "12" finds 12,
    // 3412 and A120, because it matches anywhere in the number.
    void matches_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("all empty") << false << QStringList{"", "", "", "", ""}
                                   << QStringList{"12", "3412", "50%off", "A120", "R_1", "Rx1", "cat", "dog-cn", "dog-en"};
        QTest::newRow("pid 12") << false << QStringList{"", "12", "", "", ""} << QStringList{"12", "3412", "A120"};
        QTest::newRow("percent as itself") << false << QStringList{"", "%", "", "", ""} << QStringList{"50%off"};
        // As a wildcard the underscore would find Rx1 too.
        QTest::newRow("underscore as itself") << false << QStringList{"", "R_", "", "", ""} << QStringList{"R_1"};
        QTest::newRow("quotes and semicolon") << false << QStringList{"", "x'; DELETE FROM TestReport; --", "", "", ""}
                                              << QStringList{};
        // The second spelling follows the language in use. English finds dog-en, stored as Canine,
        // and misses dog-cn, stored as 狗; Chinese does the reverse. The six rows stored with the
        // key Dog turn up in both.
        QTest::newRow("Dog in English") << true << QStringList{"Dog", "", "", "", ""}
                                        << QStringList{"12", "3412", "50%off", "A120", "R_1", "Rx1", "dog-en"};
        QTest::newRow("Dog in Chinese") << false << QStringList{"Dog", "", "", "", ""}
                                        << QStringList{"12", "3412", "50%off", "A120", "R_1", "Rx1", "dog-cn"};
        // 3412 is found by its card type although its name is Chinese, Rx1 by its name although it
        // is a coagulation report.
        QTest::newRow("Blood Typing in English") << true << QStringList{"", "", "Blood Typing", "", ""}
                                                 << QStringList{"3412", "Rx1"};
        QTest::newRow("Panel 2 in English") << true << QStringList{"", "", "Panel 2", "", ""} << QStringList{"A120"};
    }
    void matches()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, conditions);
        QFETCH(QStringList, found);
        store(row("A120", "Dog", "Panel 2"));
        store(row("12"));
        store(row("3412", "Dog", "血型检测", 2));
        store(row("50%off"));
        store(row("R_1"));
        store(row("Rx1", "Dog", "Blood Typing, stored in English"));
        store(row("dog-cn", "狗"));
        store(row("dog-en", "Canine"));
        store(row("cat", "Cat"));
        // Its pid contains 12 and its species is Dog, so it would appear in several results if the
        // visibility clause were missing.
        auto hidden = row("120-hidden");
        hidden->visible = false;
        store(hidden);
        // Switched after storing and before the query is built, because the species name bound in
        // the query depends on the language.
        if (english)
            switchToEnglish(&m_english);
        m_page->queryConditionList = conditions;
        QList<QSharedPointer<TestReport>> rows;
        QCOMPARE(qx::dao::fetch_by_query(m_page->createQueryCondition(" ORDER BY pid"), rows).type(),
                 QSqlError::NoError);
        QStringList pids;
        for (const auto& r : rows)
            pids << r->pid;
        // Sorted by character code like the pids from the database: digits, capitals, then small
        // letters.
        found.sort();
        QCOMPARE(pids, found);
        // Nine visible rows and the hidden one. A condition text run as SQL could change this
        // number.
        QCOMPARE(qx::dao::count<TestReport>(), 10L);
    }

    // The expected names are in pid order and aren't sorted in the test, so "next day" stands
    // before "noon".
    void dayEdges_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("both") << "2024/05/01" << "2024/05/02" << QStringList{"first ms", "last ms", "noon"};
        QTest::newRow("start only") << "2024/05/01" << "" << QStringList{"first ms", "last ms", "next day", "noon"};
        QTest::newRow("end only") << "" << "2024/05/01" << QStringList{"before", "first ms", "noon"};
        QTest::newRow("one day") << "2024/05/02" << "2024/05/02" << QStringList{"last ms"};
    }
    void dayEdges()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, found);
        // The rows sit on both sides of each edge: one millisecond before 1 May, its first
        // millisecond, noon, the last millisecond of 2 May and the first of 3 May. With 2 May as
        // start and end, just "last ms" lies inside.
        store(row("before", "Dog", "x", 1, at(2024, 4, 30, 23, 59, 59, 999)));
        store(row("first ms", "Dog", "x", 1, at(2024, 5, 1, 0, 0, 0, 0)));
        store(row("noon", "Dog", "x", 1, at(2024, 5, 1, 12, 0, 0, 0)));
        store(row("last ms", "Dog", "x", 1, at(2024, 5, 2, 23, 59, 59, 999)));
        store(row("next day", "Dog", "x", 1, at(2024, 5, 3, 0, 0, 0, 0)));
        m_page->queryConditionList = QStringList{"", "", "", start, end};
        QList<QSharedPointer<TestReport>> rows;
        qx::dao::fetch_by_query(m_page->createQueryCondition(" ORDER BY pid"), rows);
        QStringList pids;
        for (const auto& r : rows)
            pids << r->pid;
        QCOMPARE(pids, found);
    }

    // A new search starts at the top even with the same conditions; the way
    // back from a detail page keeps the place.
    void pageFollowsParameter()
    {
        // 25 reports make pages of 10, 10 and 5. "R0" matches them all, so the paging runs with a
        // condition in place.
        for (const auto& r : tqtest::reviewMix(25, at(2026, 3, 2, 9, 41, 5, 0)))
            store(r);
        const QStringList all{"", "R0", "", "", ""};
        QVERIFY(showPage(m_page, all));
        const Ui_ResultTableWidget& f = m_page->form();
        QCOMPARE(f.label_Page->text(), QString("1/3"));
        f.pushButton_Next->click();
        f.pushButton_Next->click();
        QCOMPARE(f.label_Page->text(), QString("3/3"));
        // The third page is read on from the second page's last row.
        QVERIFY(tqtest::logText("main").contains(
            "query:WHERE testEndDT < :pageEnd AND (visible = :bVisible AND pid LIKE :pid ESCAPE '\\') "
            "ORDER BY testEndDT DESC, id LIMIT 11"));
        QVERIFY(!tqtest::logText("main").contains("OFFSET"));
        tapCell(m_page, 4, 0);

        // One spy serves the whole test, so the later press on the back button is its second
        // entry.
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        f.pushButton_btn3->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(BaseWidget::TestErrorDetailPage)); // R0025 is an error result
        // The list starts with 1 here, while the review list sends 0 in the same place, see
        // details() in tst_reviewlist.cpp.
        QCOMPARE(spy.at(0).at(1).value<QVariant>().toList().value(0), QVariant(1));

        // An invalid parameter means a return from a detail page, and place and conditions stay.
        // The review list differs: it starts at the top without a parameter.
        QVERIFY(showPage(m_page, QVariant()));
        QCOMPARE(f.label_Page->text(), QString("3/3"));
        QCOMPARE(selectedRow(m_page), 4);
        QCOMPARE(m_page->queryConditionList, all);

        // The same conditions again still count as a new search, so page and row go back to the
        // start.
        QVERIFY(showPage(m_page, all));
        QCOMPARE(f.label_Page->text(), QString("1/3"));
        QCOMPARE(selectedRow(m_page), 0);

        f.pushButton_btn1->click();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), int(BaseWidget::QueryPage));
        QVERIFY(!spy.at(1).at(1).value<QVariant>().isValid());
    }

    // With no match the page indicator is blank and the three buttons that act on a row are off.
    // The back button has to stay on, or the operator couldn't leave the page.
    void noMatchKeepsBack()
    {
        store(row("A1"));
        QVERIFY(showPage(m_page, QStringList{"", "zzz", "", "", ""}));
        const Ui_ResultTableWidget& f = m_page->form();
        QCOMPARE(f.label_Page->text(), QString());
        QCOMPARE(f.pushButton_btn1->caption(), QString("返回"));
        QCOMPARE(f.pushButton_btn2->caption(), QString("删除"));
        QVERIFY(f.pushButton_btn1->isEnabled());
        for (IconButton* b : {f.pushButton_btn2, f.pushButton_btn3, f.pushButton_btn4})
            QVERIFY(!b->isEnabled());
    }

    void wrongConditionCount()
    {
        store(row("A1"));
        m_page->hide();
        // Three entries in place of five. The parameter is set by hand and the indicator gets a
        // marker, so an unchanged "?" proves that no fill took place.
        m_page->pageParam = QStringList{"", "A1", ""};
        QLabel* indicator = m_page->form().label_Page;
        indicator->setText(QStringLiteral("?"));
        m_page->show();
        // Past the deferred fill a show starts; a fill rewrites the indicator.
        QVERIFY(tqtest::passTimers(m_page, 50));
        QCOMPARE(indicator->text(), QStringLiteral("?"));
        QCOMPARE(m_page->form().table_result->filledRows, 0);
        QCOMPARE(cellText(m_page, 0, 0), QString());
        QVERIFY(tqtest::logText("main").contains("queryConditionList error"));
        // The rejected list must not lock the page: the way back still works.
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        m_page->form().pushButton_btn1->click();
        QCOMPARE(spy.count(), 1);
    }

    // A2 ended half a day after A1, so it heads the list and is the row selected after the fill.
    // The answer to the question is arranged before the press, as the results are compared right
    // after click() returns.
    void deleteIsSecondButton()
    {
        const long keep = store(row("A1"));
        store(row("A2", "Dog", "凝血二项", 1, at(2024, 5, 2, 0, 0, 0, 0)));
        QVERIFY(showPage(m_page, QStringList{"", "A", "", "", ""}));
        QCOMPARE(shownPids(m_page), (QStringList{"A2", "A1"}));
        answerQuestion("pushButton_OK", nullptr);
        m_page->form().pushButton_btn2->click();
        QCOMPARE(shownPids(m_page), QStringList{"A1"});
        QList<QSharedPointer<TestReport>> rows;
        qx::dao::fetch_all(rows);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->id, keep);
    }

private:
    QWidget m_window;
    ResultCheckWidget* m_page = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    // The translator the language helpers switch on and off. It is a member so that cleanup() can
    // take out the one a test put in.
    EnglishTexts m_english;
};

TQ_TEST_MAIN(TestResultQuery)
#include "tst_resultquery.moc"
