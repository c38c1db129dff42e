// The QC query page and the QC query results: the conditions Search hands
// on and its date check, the query built from them (text and bound values),
// what it finds at the day edges and with hostile text, and the results
// page keeping its conditions on the way back from a detail page.

#include "TestSupport.h"
#include "QueueMarks.h"

#include "QCListFixture.h"
#include "QCReports.h"
#include "TestDatabase.h"
#include "../ui_review/ReviewFixture.h"

#include "log/Log.h"

#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/QC/qcqueryresultswidget.h"
#include "Widget/QC/qcquerywidget.h"
#include "Widget/QC/qcresultwidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Review/datelineedit.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <ctime>

using namespace qclist;
using review::BoxCloser;

namespace {

using Bound = QList<QPair<QString, QVariant>>;

// The parentheses keep the OR to itself, so an AND added after it narrows both visible and NULL
// rows. The tests compare the whole text exactly, down to the spaces.
const QString kBase = "WHERE ( visible = :bVisible OR visible is null )";
// The C++ literal '\\' reaches SQL as one backslash, the character that the panel text is escaped
// with.
const QString kProject = " AND qualityControlDetectProject LIKE :qualityControlDetectProject ESCAPE '\\'";
// Used when both dates are given. It has two spaces after the second AND, unlike the texts for a
// single date, so it can't be put together from those.
const QString kBoth = " AND qualityControlDetectTime >= :startTime AND  qualityControlDetectTime <= :endTime";

// A local time in May 2024, where only the day and the clock time vary. Milliseconds are a
// parameter because the day limits are tested down to the last one.
QDateTime at(int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(2024, 5, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Keeps the order in which the rows were fetched, so a caller that doesn't care about order has to
// sort.
QStringList lotsOf(const QList<QSharedPointer<QCReport>>& rows)
{
    QStringList lots;
    for (const auto& r : rows)
        lots << r->qualityControlLotNumber;
    return lots;
}

} // namespace

// The three pages are made once and shared by every test, while the database is made anew for each
// one. Anything a test leaves in a page therefore has to be undone in cleanup().
class TestQCQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The time zone is fixed before any page or time is made, and tzset() makes the C library
        // read it again. Local times are then the same on every machine, with no clock changes.
        qputenv("TZ", "UTC");
        tzset();
        spdlog_init();
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_query = new QCQueryWidget(&m_window);
        m_results = new QCqueryResultsWidget(&m_window);
        m_home = new QCResultWidget(&m_window);
        // The casts give the braced list one element type; three different pointer types would not
        // compile here.
        for (QWidget* w : {static_cast<QWidget*>(m_query), static_cast<QWidget*>(m_results), static_cast<QWidget*>(m_home)}) {
            w->setGeometry(0, 0, 800, 1064);
            // A child that was hidden explicitly stays hidden when its parent is shown, so
            // m_window.show() below brings up none of the pages.
            w->hide();
        }
        m_window.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        // The old file goes before the database is opened, so each test starts with an empty
        // QCReport table and can count its rows exactly.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
    }
    // Pages are hidden while the database still exists, and it is dropped last. Clearing the
    // conditions matters too: noConditionsNoLoad() counts on finding none left by an earlier test.
    void cleanup()
    {
        m_query->hide();
        m_results->hide();
        m_home->hide();
        m_results->m_queryConditions.clear();
        m_db.reset();
    }

    // Search hands on [panel as shown, start, end]; an end before the start
    // (an unreadable end counts as the earliest) stops with the warning.
    void search_data()
    {
        // The position in the combo box, not the panel's number: entry 3 is the four-item panel,
        // because entry 0 is blank and there is no panel 3.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("handed");
        // Three empty strings are a valid search without limits. An empty list, as in the rows
        // further down, means that Search must refuse.
        QTest::newRow("nothing") << 0 << "" << "" << QStringList{"", "", ""};
        QTest::newRow("panel 2, one day") << 2 << "2024/05/01" << "2024/05/01"
                                          << QStringList{"凝血二项", "2024/05/01", "2024/05/01"};
        QTest::newRow("panel 1, start only") << 1 << "2024/05/01" << "" << QStringList{"凝血一项", "2024/05/01", ""};
        QTest::newRow("panel 4, end only") << 3 << "" << "2024/05/02" << QStringList{"凝血四项", "", "2024/05/02"};
        QTest::newRow("end a day early") << 0 << "2024/05/02" << "2024/05/01" << QStringList{};
        // The start date is needed here: the unreadable end counts as earlier than 2024/05/01 or
        // any other real day, so the check fails.
        QTest::newRow("unreadable end") << 0 << "2024/05/02" << "tomorrow" << QStringList{};
        // An unreadable start doesn't stop the search, and its text is handed on just as typed.
        QTest::newRow("unreadable start") << 0 << "someday" << "2024/05/01" << QStringList{"", "someday", "2024/05/01"};
    }
    void search()
    {
        QFETCH(int, entry);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, handed);
        m_query->show();
        const Ui_QCQueryWidget& f = m_query->form();
        // One blank entry for any panel, then the three panels.
        QCOMPARE(f.comboBox_qualityControlProject->count(), 4);
        QCOMPARE(f.comboBox_qualityControlProject->itemText(0), QString());
        f.comboBox_qualityControlProject->setCurrentIndex(entry);
        f.lineEdit_startTime->setText(start);
        f.lineEdit_endTime->setText(end);
        QSignalSpy spy(m_query, &BaseWidget::sigSwithPage);
        // Made before the click, so that it is already there when the warning comes up; it also
        // records the text and icon of what it saw.
        BoxCloser closer;
        f.pushButton_query->click();
        // Refusal has to leave everything in place: one warning, no page switch, and both dates
        // still as the user typed them.
        if (handed.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, 5000);
            QCOMPARE(closer.seen.first().text, QString("开始时间不能大于结束时间"));
            QCOMPARE(closer.seen.first().icon, review::picture(":/Icon/Common/Feedback/MaxTips.png"));
            QCOMPARE(spy.size(), 0);
            QCOMPARE(f.lineEdit_startTime->text(), start);
            QCOMPARE(f.lineEdit_endTime->text(), end);
            return;
        }
        // The signal is expected by the time click() returns, so there is no waiting here.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 23);
        QCOMPARE(spy.at(0).at(1).toStringList(), handed);
        QVERIFY(closer.seen.isEmpty());
    }

    // Every visit starts with any panel and no dates; Back goes home.
    void queryPageStartsBlank()
    {
        m_query->show();
        const Ui_QCQueryWidget& f = m_query->form();
        // Asks the meta-object for the class name, so a plain line edit in the form would fail.
        QVERIFY(f.lineEdit_startTime->inherits("DateLineEdit"));
        f.comboBox_qualityControlProject->setCurrentIndex(3);
        f.lineEdit_startTime->setText("2024/05/01");
        f.lineEdit_endTime->setText("2024/05/02");
        // Hiding alone must clear the dates. The panel is checked only after the next show, so the
        // test leaves open which of the two steps resets it.
        m_query->hide();
        QCOMPARE(f.lineEdit_startTime->text(), QString());
        QCOMPARE(f.lineEdit_endTime->text(), QString());
        m_query->show();
        QCOMPARE(f.comboBox_qualityControlProject->currentIndex(), 0);
        QSignalSpy spy(m_query, &BaseWidget::sigSwithPage);
        f.pushButton_back->click();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 21);
        // Back passes an invalid variant, not an empty list, so no conditions travel with it.
        QVERIFY(!spy.at(0).at(1).isValid());
    }

    void queryText_data()
    {
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Bound>("bound");
        // The visible flag is bound in every query and comes first. The bound values are compared
        // as a list, so their order counts as well.
        const QPair<QString, QVariant> visible{":bVisible", true};
        QTest::newRow("none") << QStringList{"", "", ""} << kBase << Bound{visible};
        QTest::newRow("panel") << QStringList{"凝血二项", "", ""} << kBase + kProject
                               << Bound{visible, {":qualityControlDetectProject", "%凝血二项%"}};
        // The panel a'%_\;-- becomes a'\%\_\\;-- and is then wrapped in a percent sign on each
        // side. Only the three characters with a meaning in LIKE get a backslash; the quote and
        // the dashes stay, as the value is bound and never part of the SQL text.
        QTest::newRow("hostile panel") << QStringList{"a'%_\\;--", "", ""} << kBase + kProject
                                       << Bound{visible, {":qualityControlDetectProject", "%a'\\%\\_\\\\;--%"}};
        QTest::newRow("start only") << QStringList{"", "2024/05/01", ""}
                                    << kBase + " AND qualityControlDetectTime >= :startTime"
                                    << Bound{visible, {":startTime", at(1, 0, 0, 0, 0)}};
        // The end day counts in full: 2024/05/02 becomes 23:59:59.999 of that day, which suits the
        // <= in the text.
        QTest::newRow("end only") << QStringList{"", "", "2024/05/02"}
                                  << kBase + " AND qualityControlDetectTime <= :endTime"
                                  << Bound{visible, {":endTime", at(2, 23, 59, 59, 999)}};
        QTest::newRow("all three") << QStringList{"凝血四项", "2024/05/01", "2024/05/02"} << kBase + kProject + kBoth
                                   << Bound{visible,
                                            {":qualityControlDetectProject", "%凝血四项%"},
                                            {":startTime", at(1, 0, 0, 0, 0)},
                                            {":endTime", at(2, 23, 59, 59, 999)}};
    }
    void queryText()
    {
        QFETCH(QStringList, conditions);
        QFETCH(QString, text);
        QFETCH(Bound, bound);
        m_results->m_queryConditions = conditions;
        // The ordering is handed in by the caller and must come out unchanged after the
        // conditions, whichever of them are set.
        const qx::QxSqlQuery q = m_results->createQueryCondition(" ORDER BY id");
        QCOMPARE(q.query(), text + " ORDER BY id");
        QCOMPARE(q.boundValues(), bound);
    }

    // What the conditions find: whole days from their first to their last
    // millisecond, the panel as a literal part of the project text.
    void matches_data()
    {
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QStringList>("found");
        // Eight of the nine stored runs: the one with visible set to false is missing, the one
        // with NULL is there.
        QTest::newRow("all") << QStringList{"", "", ""}
                             << QStringList{"late", "edge-end", "mid", "edge-start", "before", "null", "pct", "p2"};
        // The runs one millisecond before the day and at the next midnight drop out, while both
        // runs on the edges stay in.
        QTest::newRow("one day") << QStringList{"", "2024/05/02", "2024/05/02"}
                                 << QStringList{"edge-end", "mid", "edge-start", "null", "pct", "p2"};
        QTest::newRow("from a day on") << QStringList{"", "2024/05/02", ""}
                                       << QStringList{"late", "edge-end", "mid", "edge-start", "null", "pct", "p2"};
        QTest::newRow("up to a day") << QStringList{"", "", "2024/05/02"}
                                     << QStringList{"edge-end", "mid", "edge-start", "before", "null", "pct", "p2"};
        // Finds p2 as well, although its short name is empty, so the search must look at the full
        // project text.
        QTest::newRow("panel 2") << QStringList{"凝血二项", "", ""} << QStringList{"mid", "p2"};
        QTest::newRow("panel 2 in English") << QStringList{"Panel 2", "", ""} << QStringList{"pct"};
        // Without escaping, a percent sign would match any project; escaped, it finds the one run
        // that has it in its text.
        QTest::newRow("percent is literal") << QStringList{"%", "", ""} << QStringList{"pct"};
        // As a wildcard the underscore would stand for any one character and find the runs of
        // panel 2.
        QTest::newRow("underscore is literal") << QStringList{"凝血_项", "", ""} << QStringList{};
        // The whole string is looked for as project text, so the OR in it has no effect and
        // nothing is found.
        QTest::newRow("quote") << QStringList{"' OR 1=1 --", "", ""} << QStringList{};
    }
    void matches()
    {
        QFETCH(QStringList, conditions);
        QFETCH(QStringList, found);
        // The runs sit on and just beyond the limits of 2 May, so a limit that is off by one
        // millisecond changes the result.
        store(tqtest::qcRun("before", at(1, 23, 59, 59, 999), 4));
        store(tqtest::qcRun("edge-start", at(2, 0, 0, 0, 0), 4));
        store(tqtest::qcRun("mid", at(2, 12, 0, 0, 0), 2));
        store(tqtest::qcRun("edge-end", at(2, 23, 59, 59, 999), 1));
        store(tqtest::qcRun("late", at(3, 0, 0, 0, 0), 4));
        auto pct = tqtest::qcRun("pct", at(2, 6, 0, 0, 0), 4);
        pct->qualityControlDetectProject = "aPTT/PT 100% Panel 2";
        store(pct);
        auto hidden = tqtest::qcRun("hidden", at(2, 12, 0, 0, 0), 2);
        // Same time and panel as "mid", so only the flag can keep this run out.
        hidden->visible = false;
        store(hidden);
        const long nullId = store(tqtest::qcRun("null", at(2, 8, 0, 0, 0), 4));
        // NULL is written by SQL after the insert, to get a row that only the "visible is null"
        // half of the clause lets through.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {QString("UPDATE QCReport SET visible = NULL WHERE id = %1").arg(nullId)}));
        auto p2 = tqtest::qcRun("p2", at(2, 4, 0, 0, 0), 2);
        p2->qualityControlDetectProjectShortName.clear();
        store(p2);

        m_results->m_queryConditions = conditions;
        QList<QSharedPointer<QCReport>> rows;
        QCOMPARE(qx::dao::fetch_by_query(
                     m_results->createQueryCondition(" ORDER BY qualityControlDetectTime DESC"), rows)
                     .type(),
                 QSqlError::NoError);
        // Both lists are sorted before comparing, so this test says which runs are found and
        // nothing about their order.
        QStringList sorted = found;
        QStringList lots = lotsOf(rows);
        sorted.sort();
        lots.sort();
        QCOMPARE(lots, sorted);
        // All nine runs are in the table, so a run missing from the result was left out by the
        // query and not lost when storing.
        QCOMPARE(qx::dao::count<QCReport>(), 9L);
    }

    // With no conditions the results page lists what the home page lists,
    // in the same order and pages.
    void sameAsHomeWithoutConditions()
    {
        for (const auto& r : tqtest::qcMix(13, at(2, 9, 0, 0, 0)))
            store(r);
        QVERIFY(showPage(m_home, QVariant()));
        // All three entries are needed even when blank, since a page without three conditions
        // loads nothing.
        QVERIFY(showPage(m_results, QStringList{"", "", ""}));
        // The first pass compares page 1 and the second page 2. The last click on Next falls on
        // the last page and must leave it at 2/2.
        for (int p = 0; p < 2; ++p) {
            QCOMPARE(m_results->form().label_Page->text(), m_home->form().label_Page->text());
            QCOMPARE(shownIds(m_results), shownIds(m_home));
            m_home->form().pushButton_Next->click();
            m_results->form().pushButton_Next->click();
        }
        QCOMPARE(m_results->form().label_Page->text(), QString("2/2"));
    }

    // New conditions start at the top; the way back from a detail page
    // (empty parameter) keeps conditions, page and row.
    void keepsConditionsOnReturn()
    {
        // The runs are an hour apart going back from 23:00, so the 25th falls on 1 May at 23:00
        // and is outside the one-day search.
        for (const auto& r : tqtest::qcMix(25, at(2, 23, 0, 0, 0)))
            store(r);
        const QStringList oneDay{"", "2024/05/02", "2024/05/02"}; // 24 runs: 23:00 down to 00:00
        QVERIFY(showPage(m_results, oneDay));
        QCOMPARE(m_results->form().label_Page->text(), QString("1/3"));
        m_results->form().pushButton_Next->click();
        // Page 2 and row 4 both differ from where a new search starts, so a reset would show.
        tapCell(m_results, 4, 1);
        const QList<long> second = shownIds(m_results);

        // An invalid parameter stands for coming back: the page loads again with the conditions it
        // already has.
        QVERIFY(showPage(m_results, QVariant()));
        QCOMPARE(m_results->m_queryConditions, oneDay);
        QCOMPARE(m_results->form().label_Page->text(), QString("2/3"));
        QCOMPARE(shownIds(m_results), second);
        QCOMPARE(selectedRow(m_results), 4);

        // The conditions are the same as before, yet the page starts over. What counts is that
        // conditions were passed, not that they changed.
        QVERIFY(showPage(m_results, QStringList{"", "2024/05/02", "2024/05/02"}));
        QCOMPARE(m_results->form().label_Page->text(), QString("1/3"));
        QCOMPARE(selectedRow(m_results), 0);

        m_results->hide();
        // Hiding empties the table, while the conditions stay for the next return.
        QCOMPARE(m_results->form().table_qc->filledRows, 0);
    }

    // Without three conditions nothing is loaded.
    void noConditionsNoLoad()
    {
        // A stored run is needed, or an unwanted load would also leave the table empty and go
        // unnoticed.
        store(tqtest::qcRun("QC0001", at(2, 9, 0, 0, 0)));
        m_results->form().label_Page->setText("?"); // every refresh rewrites it
        m_results->pageParam = QVariant();
        m_results->show();
        QVERIFY(tqtest::passTimers(qApp, 50)); // past a fill 10 ms after the show
        QCOMPARE(m_results->form().table_qc->filledRows, 0);
        QCOMPARE(m_results->form().label_Page->text(), QString("?"));
    }

    // Details carry the origin of the results page; Back goes to the query
    // page; Delete works on this page's own query.
    void detailsBackAndDelete()
    {
        // Two runs lie inside the search and one beyond its end. They are listed newest first, so
        // "ok" is row 0 and "err" row 1.
        const long ok = store(tqtest::qcRun("ok", at(2, 10, 0, 0, 0)));
        const long failed = store(tqtest::qcError("err", at(2, 9, 0, 0, 0)));
        const long outside = store(tqtest::qcRun("outside", at(3, 9, 0, 0, 0)));
        QVERIFY(showPage(m_results, QStringList{"", "", "2024/05/02"}));
        QCOMPARE(shownIds(m_results), (QList<long>{ok, failed}));
        QSignalSpy spy(m_results, &BaseWidget::sigSwithPage);
        detailButton(m_results, 0)->click();
        detailButton(m_results, 1)->click();
        m_results->pushButton_back->click();
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(0).at(0).toInt(), 44);
        // The list holds the origin and the run's id. A normal run and a failed one go to
        // different pages with different origins, 1 and 3; the id is sent as an int, hence the
        // casts.
        QCOMPARE(spy.at(0).at(1).toList(), (QVariantList{1, int(ok)}));
        QCOMPARE(spy.at(1).at(0).toInt(), 12);
        QCOMPARE(spy.at(1).at(1).toList(), (QVariantList{3, int(failed)}));
        QCOMPARE(spy.at(2).at(0).toInt(), 22);
        QVERIFY(!spy.at(2).at(1).isValid());
        // findChild() gives null if no child has that type and name, so this fails once either
        // button turns up on the results page.
        QVERIFY(!m_results->findChild<IconButton*>("pushButton_query"));
        QVERIFY(!m_results->findChild<IconButton*>("pushButton_qualityControlTest"));

        tapCell(m_results, 1, 1);
        // The answer is arranged before the click that raises the question; the list is then
        // compared at once, without waiting.
        review::answerQuestion("pushButton_OK", nullptr);
        m_results->pushButton_delete->click();
        QCOMPARE(shownIds(m_results), (QList<long>{ok}));
        QCOMPARE(m_results->form().label_Page->text(), QString("1/1"));
        // Three runs less the selected one. The run outside the search must survive, which the
        // list on the page could not show.
        QCOMPARE(qx::dao::count<QCReport>(), 2L);
        Q_UNUSED(outside);
    }

private:
    // Parent of the three pages, so they are held as plain pointers and not deleted here.
    QWidget m_window;
    QCQueryWidget* m_query = nullptr;
    QCqueryResultsWidget* m_results = nullptr;
    QCResultWidget* m_home = nullptr;
    // A pointer, so that init() can open a new database for each test and cleanup() can close it.
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestQCQuery)
#include "tst_qcquery.moc"
