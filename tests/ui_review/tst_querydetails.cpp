// The result details page of the review lists: the stored report named by
// the page parameter, filled 10 ms after showing; the out-of-range warning
// decided afresh for every report; reports whose lists do not line up shown
// without rows; and Back to the list the details came from.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "log/Log.h"

#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "TestDatabase.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Review/querydetailswidget.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

namespace {

// Builds a report without storing it, so a test can still change it. The four lists are separated
// by ";" and belong together by position: in "aPTT;PT" with "12.3s;7.5s" the second result is that
// of PT.
QSharedPointer<TestReport> coagulation(const QString& subs, const QString& results, const QString& ranges,
                                       const QString& sliders)
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = "P0107";
    r->animalType = "Dog";
    r->sampleType = "血浆";
    r->itemName = "aPTT/PT/FIB/TT";
    r->Lot = "1044DA0302";
    r->testEndDT = QDateTime(QDate(2026, 3, 2), QTime(9, 41, 5));
    r->testCardType = 1;
    r->subItemName = subs;
    r->testResult = results;
    r->referenceRange = ranges;
    r->sliderValue = sliders;
    r->isValid = true;
    r->visible = true;
    return r;
}

// Two sub-items, the second beyond the measuring range.
QSharedPointer<TestReport> warnedReport()
{
    // The ">" in the second result is what brings up the warning, so this report serves as the
    // earlier one whose rows and warning must not stay behind.
    return coagulation("aPTT;PT", "12.3s;>150.0s", "12.0~20.0;6.0~9.0", "34.16;-1.00");
}

// Card type 2 selects the blood-typing view. Ranges and sliders stay unset, as this view shows a
// single verdict and no table.
QSharedPointer<TestReport> bloodTyping()
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = "B0108";
    r->animalType = "Cat";
    r->itemName = "血型检测";
    r->testCardType = 2;
    r->subItemName = "BloodType";
    r->testResult = "A型";
    r->isValid = true;
    r->visible = true;
    return r;
}

// Gives the id QxOrm assigned, or -1 if the insert failed; r->id is read only after the insert.
long store(const QSharedPointer<TestReport>& r)
{
    return qx::dao::insert(r).type() == QSqlError::NoError ? long(r->id) : -1;
}

// Origin first, then the record id. A test that fetches a column named param hides this function
// and has to call ::param.
QVariant param(int origin, long id)
{
    return QVariantList{origin, int(id)};
}

} // namespace

// The page is shared by all the tests and fills itself from a timer after each show. The tests
// therefore follow its log lines to know when a fill has happened, and hide the page between two
// reports.
class TestQueryDetails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Needed for more than messages: fillCount reads the log, so logging has to run before the
        // first show.
        spdlog_init();
        m_window.resize(800, 1280);
        m_window.show();
        m_page = new QueryDetailsWidget(&m_window);
        m_page->setGeometry(0, 0, 800, 1064);
        m_page->hide();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        // Done before each data row, while no TestDatabase is open, so that only the row's own
        // reports can be found.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
    }
    void cleanup()
    {
        // A page left visible would ignore the next show(), and no fill would start.
        m_page->hide();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        m_db.reset();
    }

    void backButton()
    {
        // The button is named pushButton_Finish but serves as Back on this page.
        QCOMPARE(m_page->form().pushButton_Finish->caption(), QStringLiteral("返回"));
    }

    // The report is read again on every showing, 10 ms after the show.
    void fetchesByIdAfterShowing()
    {
        const long first = store(warnedReport());
        auto other = coagulation("PT", "7.5s", "6.0~9.0", "50.00");
        // Reports from coagulation() share one pid, so this one gets its own; otherwise the sample
        // number couldn't tell the two apart.
        other->pid = "P0200";
        const long second = store(other);
        showPage(param(0, first));
        m_page->hide();

        m_page->pageParam = param(1, second);
        m_page->show();
        // Not yet: the fill runs from the event loop.
        QCOMPARE(sampleId(), QStringLiteral("P0107"));
        // Runs the event loop until the deferred fill has replaced the number. The comparison
        // before it doesn't run the loop, so it still sees the first report.
        QTRY_COMPARE(sampleId(), QStringLiteral("P0200"));
        QCOMPARE(row(0), (QStringList{"PT", "7.5s", "6.0~9.0"}));
        // This report has one sub-item, so the second row, which held PT of the first report, has
        // to be empty.
        QCOMPARE(row(1), (QStringList{"", "", ""}));
        QVERIFY(!warningShown());
    }

    // A parameter of fewer than two entries: nothing is read, the panel
    // keeps the previous report's texts.
    void parameterTooShort_data()
    {
        QTest::addColumn<QVariant>("param");
        QTest::newRow("empty") << QVariant();
        // A plain number doesn't convert to a list, so it counts as no entries at all.
        QTest::newRow("a bare id") << QVariant(1);
        QTest::newRow("one entry") << QVariant(QVariantList{0});
    }
    void parameterTooShort()
    {
        QFETCH(QVariant, param);
        const long id = store(warnedReport());
        // Written with :: because the fetched column param hides the function of that name.
        showPage(::param(0, id));
        m_page->hide();
        const int fills = fillCount();
        // Set by hand and not through showPage, which waits for a fill that isn't expected here.
        m_page->pageParam = param;
        m_page->show();
        // Past the deferred fill the show started.
        QVERIFY(tqtest::passTimers(m_page, 50));
        QCOMPARE(fillCount(), fills);
        // Hiding the page empties the rows but not the sample number, so the old number is still
        // there.
        QCOMPARE(sampleId(), QStringLiteral("P0107"));
    }

    // A record deleted meanwhile shows the empty view, without the rows
    // or the warning of the report shown before.
    void missingRecordShowsEmptyView()
    {
        const long id = store(warnedReport());
        showPage(param(0, id));
        QVERIFY(warningShown());
        m_page->hide();
        // Removed directly in the database, so the page gets the same parameter as before and only
        // the record is gone.
        QVERIFY(tqtest::execSql(m_db->file(), {"DELETE FROM TestReport"}));

        showPage(param(0, id));
        // showPage has returned after a logged fill, so the empty text comes from that fill and
        // not from one yet to come.
        QCOMPARE(sampleId(), QString());
        QCOMPARE(m_page->form().label_detectTime->text(), QString());
        QVERIFY(m_page->form().table_result->isVisible());
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(row(r), (QStringList{"", "", ""}));
            QVERIFY(!slider(r));
        }
        QVERIFY(!warningShown());
    }

    // Each case follows a report whose warning showed.
    void warningDecidedAfresh_data()
    {
        QTest::addColumn<QString>("subs");
        QTest::addColumn<QString>("results");
        QTest::addColumn<bool>("warned");
        QTest::newRow("12.3 and >150.0") << "aPTT;PT" << "12.3s;>150.0s" << true;
        // "<" raises the warning just as ">" does.
        QTest::newRow("below the range") << "aPTT;PT" << "<5.0s;45.0s" << true;
        // 45.0 lies outside the reference range of 10.0~20.0 and still gives no warning: the mark
        // in front of the result decides, not the comparison with the range.
        QTest::newRow("12.3 and 45.0") << "aPTT;PT" << "12.3s;45.0s" << false;
        QTest::newRow("no results") << "" << "" << false;
    }
    void warningDecidedAfresh()
    {
        QFETCH(QString, subs);
        QFETCH(QString, results);
        QFETCH(bool, warned);
        // "aPTT;PT" has one separator and gives 2. Empty text has to be set apart, as the same sum
        // would give 1 for it.
        const int n = subs.isEmpty() ? 0 : subs.count(';') + 1;
        // Builds one range per sub-item, for n = 2 "10.0~20.0;10.0~20.0". The lists thus line up,
        // and a missing warning can't be due to a report that is shown without rows.
        const QString ranges = QStringList(QVector<QString>(n, "10.0~20.0").toList()).join(';');
        const QString sliders = QStringList(QVector<QString>(n, "50.00").toList()).join(';');
        const long before = store(warnedReport());
        const long id = store(coagulation(subs, results, ranges, sliders));
        showPage(param(0, before));
        QVERIFY(warningShown());
        m_page->hide();
        showPage(param(0, id));
        QCOMPARE(warningShown(), warned);
    }

    // An empty entry keeps its place, so the entries after it stay with
    // their sub-item.
    void emptyEntriesKeepTheirPlace()
    {
        // ";;7.5s" has three entries, the first two empty. If empty entries were dropped, 7.5s
        // would move up to aPTT.
        const long id = store(coagulation("aPTT;;PT", ";;7.5s", "12.0~20.0;;6.0~9.0", "-1.00;;50.00"));
        showPage(param(0, id));
        QCOMPARE(row(0), (QStringList{"aPTT", "", "12.0~20.0"}));
        QCOMPARE(row(1), (QStringList{"", "", ""}));
        // Row 1 has no texts but still counts as an entry and gets its slider; row 3 is beyond the
        // three entries and has none.
        QVERIFY(slider(1));
        QCOMPARE(row(2), (QStringList{"PT", "7.5s", "6.0~9.0"}));
        QCOMPARE(row(3), (QStringList{"", "", ""}));
        QVERIFY(!slider(3));
    }

    // Lists that do not line up, or more than four sub-items: no rows (not
    // even the previous report's) and no warning.
    void reportThatCannotBeShown_data()
    {
        QTest::addColumn<QString>("subs");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<QString>("sliders");
        // This and the following rows each contain a result with ">", so the absent warning shows
        // that the report was turned down, not that there was nothing to warn of.
        QTest::newRow("result missing") << "aPTT;PT" << ">150.0s" << "12.0~20.0;6.0~9.0" << "50.00;50.00";
        QTest::newRow("result too many") << "aPTT;PT" << "12.3s;7.5s;>150.0s" << "12.0~20.0;6.0~9.0"
                                         << "50.00;50.00";
        QTest::newRow("range missing") << "aPTT;PT" << "12.3s;>150.0s" << "12.0~20.0" << "50.00;50.00";
        QTest::newRow("slider missing") << "aPTT;PT" << "12.3s;>150.0s" << "12.0~20.0;6.0~9.0" << "";
        // All the lists line up with five entries here; it is their number that exceeds the
        // table's four rows.
        QTest::newRow("five sub-items") << "aPTT;PT;FIB;TT;ACT" << "1s;2s;3g/L;>4s;5s" << "1~2;1~2;1~2;1~2;1~2"
                                        << "1;2;3;4;5";
    }
    void reportThatCannotBeShown()
    {
        QFETCH(QString, subs);
        QFETCH(QString, results);
        QFETCH(QString, ranges);
        QFETCH(QString, sliders);
        const long before = store(warnedReport());
        const long id = store(coagulation(subs, results, ranges, sliders));
        showPage(param(0, before));
        QVERIFY(warningShown());
        // Makes sure the second row really held something before its disappearance is checked.
        QCOMPARE(row(1), (QStringList{"PT", ">150.0s", "6.0~9.0"}));
        // The same page object without hiding: nothing may stay.
        m_page->pageParam = param(0, id);
        const int fills = fillCount();
        // Called directly, without show() or the timer, so the fill is done when the call returns
        // and hiding the page can't have emptied the rows.
        m_page->slotSetTestResult();
        QCOMPARE(fillCount(), fills + 1);
        QVERIFY(!warningShown());
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(row(r), (QStringList{"", "", ""}));
            QVERIFY(!slider(r));
        }
        // The report itself was found, so the sample number is shown, unlike for a missing record.
        QCOMPARE(sampleId(), QStringLiteral("P0107"));
    }

    // Goes from coagulation to blood typing and back, since each view has to hide the parts of the
    // other: the table and warning on the way there, the verdict and its panels on the way back.
    void bloodTypingAfterCoagulationAndBack()
    {
        const long coag = store(warnedReport());
        const long blood = store(bloodTyping());
        showPage(param(0, coag));
        QVERIFY(warningShown());
        m_page->hide();

        showPage(param(1, blood));
        // A reference to the page's own form, so the checks after the later showing see its
        // current state.
        const Ui_TestResultDetailWidget& f = m_page->form();
        QVERIFY(!warningShown());
        QVERIFY(!f.table_result->isVisible());
        QVERIFY(f.bloodTypeResultPanel->isVisible());
        QVERIFY(f.bloodTypeDisclaimerPanel->isVisible());
        QCOMPARE(m_page->verdictLabel()->text(), QStringLiteral("A型"));
        m_page->hide();

        showPage(param(1, coag));
        QVERIFY(warningShown());
        QVERIFY(f.table_result->isVisible());
        QVERIFY(!f.bloodTypeResultPanel->isVisible());
        QVERIFY(!f.bloodTypeDisclaimerPanel->isVisible());
        QVERIFY(!m_page->verdictLabel()->isVisible());
        QCOMPARE(row(0), (QStringList{"aPTT", "12.3s", "12.0~20.0"}));
    }

    // Hiding takes the rows and their sliders with it.
    void hideEmptiesRows()
    {
        showPage(param(0, store(warnedReport())));
        QVERIFY(slider(0));
        m_page->hide();
        // Compared right after hide(), without the event loop, so the rows are emptied at once.
        // The next show, whose fill comes later, then can't start with old rows.
        QCOMPARE(row(0), (QStringList{"", "", ""}));
        QVERIFY(!slider(0));
    }

    // A page of -1 means that no request may be sent. The review list is page 5 and is sent 1;
    // every other origin here leads to page 14 with an invalid QVariant.
    void backRoads_data()
    {
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<int>("page");
        QTest::addColumn<QVariant>("sent");
        QTest::newRow("from the review list") << param(0, 7) << 5 << QVariant(1);
        QTest::newRow("from the query results") << param(1, 7) << 14 << QVariant();
        QTest::newRow("any other origin") << param(2, 7) << 14 << QVariant();
        QTest::newRow("no parameter") << QVariant() << -1 << QVariant();
        QTest::newRow("one entry") << QVariant(QVariantList{0}) << -1 << QVariant();
    }
    void backRoads()
    {
        QFETCH(QVariant, param);
        QFETCH(int, page);
        QFETCH(QVariant, sent);
        // No report 7 is stored and the page isn't shown, because Back needs only the origin from
        // a parameter with two entries.
        m_page->pageParam = param;
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        m_page->form().pushButton_Finish->click();
        if (page < 0) {
            QCOMPARE(spy.count(), 0);
            return;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), page);
        const QVariant got = spy.at(0).at(1).value<QVariant>();
        // toInt() gives 0 for an invalid QVariant, so validity is compared before the number.
        QCOMPARE(got.isValid(), sent.isValid());
        if (sent.isValid())
            QCOMPARE(got.toInt(), sent.toInt());
    }

private:
    // Counts the fills by the name each one writes to the main log. The count grows over the whole
    // run, so only differences mean anything, and a changed log text would make showPage wait in
    // vain.
    int fillCount() const { return tqtest::logText("main").count("TestResultDetailWidget::showTableInfo"); }
    // Needs a hidden page and a parameter of two entries, otherwise no fill follows and the wait
    // runs out. The count is taken before show() so that the new fill can't be missed. A failed
    // QTRY_VERIFY only leaves this helper; the calling test goes on.
    void showPage(const QVariant& p)
    {
        m_page->pageParam = p;
        const int before = fillCount();
        m_page->show();
        QTRY_VERIFY(fillCount() > before);
    }
    QString sampleId() const { return m_page->form().label_sampleNum->text(); }
    bool warningShown() const { return m_page->form().frame_result_warning->isVisible(); }
    QStringList row(int r) const
    {
        QStringList texts;
        for (QLabel* cell : m_page->form().table_result->getTableRow(r))
            texts << cell->text();
        // The fourth cell holds the slider and has no text of interest, so only name, result and
        // range are returned.
        return texts.mid(0, 3);
    }
    // Gives a null pointer when the row doesn't have four cells or the last holds no slider; the
    // tests use it as a yes or no.
    QSlider* slider(int r) const
    {
        const QList<QLabel*> cells = m_page->form().table_result->getTableRow(r);
        return cells.size() == 4 ? cells.at(3)->findChild<QSlider*>() : nullptr;
    }

    // Owns the page, which is created as its child; m_page must not be deleted separately.
    QWidget m_window;
    QueryDetailsWidget* m_page = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestQueryDetails)
#include "tst_querydetails.moc"
