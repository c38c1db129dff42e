// The test result page: a stored report shown under the page parameter, the
// out-of-range warning once per showing, the hand-over to the data hub and
// the LIS, Finish with and without a card, and the closing of the test when
// the page hides.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "log/Log.h"

#include "Analyse/Sample/ialgorithmapi.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/FaultInfoTable.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Lis/listhread.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "Util/file/csvfile.h"
#include "Util/Language/multilanguage.h"
#include "Util/result/resultinterface.h"
#include "Widget/Detect/resultwarningdlg.h"
#include "Widget/Detect/testresultwidget.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/itemwidget.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSqlQuery>

namespace {

TestVarSingleton* state() { return TestVarSingleton::getInstance(); }

// Returns the id that the insert writes back into the report, or -1 on an SQL error, so a caller
// can test for id > 0 before using it.
long store(const QSharedPointer<TestReport>& r)
{
    return qx::dao::insert(r).type() == QSqlError::NoError ? r->id : -1;
}

// The item, result, range and slider texts are parallel lists split by semicolons, in the order
// aPTT, PT, FIB, TT. Only the results vary with the argument; ranges and slider positions stay
// fixed whatever values are passed.
QSharedPointer<TestReport> coagulationReport(const QString& results)
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = "P0041";
    r->animalType = "Dog";
    r->sampleType = "血浆";
    r->itemName = "aPTT/PT/FIB/TT";
    r->Lot = "1041XX0001";
    r->testEndDT = QDateTime(QDate(2026, 3, 2), QTime(9, 41, 5));
    r->testCardType = 1;
    r->subItemName = "aPTT;PT;FIB;TT";
    r->testResult = results;
    r->referenceRange = "12.0~20.0;6.0~9.0;1.50~4.00;10.0~20.0";
    r->sliderValue = "41.66;44.44;46.66;36.66";
    r->isValid = true;
    return r;
}

// A single item whose result is plain text. No range, slider value or lot is set, so the page has
// to cope with those fields at their defaults.
QSharedPointer<TestReport> bloodTypingReport()
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = "B7";
    r->animalType = "Cat";
    r->itemName = "血型检测";
    r->testCardType = 2;
    r->subItemName = "BloodType";
    r->testResult = "A型";
    r->isValid = true;
    return r;
}

// A "?" stands for a cell that does not exist, so a comparison with an empty string passes only
// when the cell is there and holds no text.
QString cellText(TestResultWidget* page, int row, int col)
{
    const QList<QLabel*> cells = page->form().table_result->getTableRow(row);
    return cells.size() > col ? cells.at(col)->text() : QString("?");
}

// The slider is sought inside the fourth cell. A null result means either a row without exactly
// four cells or a fourth cell without a slider.
QSlider* rowSlider(TestResultWidget* page, int row)
{
    const QList<QLabel*> cells = page->form().table_result->getTableRow(row);
    return cells.size() == 4 ? cells.at(3)->findChild<QSlider*>() : nullptr;
}

// Counts the showings of a widget.
class ShowCounter : public QObject
{
public:
    // The watched widget becomes the parent, so the counter is deleted together with it and needs
    // no owner of its own.
    explicit ShowCounter(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++shows;
        // Returning false passes the event on; true would swallow it before the watched widget
        // could handle it.
        return false;
    }
};

// Empty unless the box is visible, so comparing the result with an expected text also proves that
// the box was up.
QString okBoxText()
{
    auto* ok = qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
    return ok && ok->isVisible() ? ok->message() : QString();
}

} // namespace

// Qt Test runs init and cleanup around each test function and data row, while the window, the page
// and the two observers live for the whole run. Each test therefore starts from a hidden page, a
// new database and empty records of what was handed over. Most tests store a report, show the page
// through showPage and then read its form; a report that triggers the warning also needs
// pressWarningOkWhenShown beforehand.
class TestResultPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The log has to be running before the first showing, because showPage recognises a
        // finished fill by an entry in the main log.
        spdlog_init();
        QVERIFY(tqtest::provisionTestKeys());
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_page = new TestResultWidget(&m_window);
        m_page->setGeometry(0, 0, 800, 1064);
        // An explicit hide keeps the page hidden when the window is shown below; otherwise Qt
        // would show the child along with its parent.
        m_page->hide();
        m_window.show();
        m_dlgShows = new ShowCounter(m_page->warningDlg());
        // Ids are recorded per report but the manual flag per call, so one hand-over of two
        // reports would add two ids and a single flag.
        LisThread::getInstance()->setObserver([this](const LisThread::Reports& r, bool manual) {
            for (const auto& x : r)
                m_lis << x->id;
            m_lisManual << manual;
        });
        PlexaThreadCtrl::getInstance()->setObserver([this](const PlexaThreadCtrl::Reports& r) {
            for (const auto& x : r)
                m_hub << x->id;
        });
    }
    void cleanupTestCase()
    {
        // Both observers capture this object, so they are replaced by empty ones before it goes.
        LisThread::getInstance()->setObserver({});
        PlexaThreadCtrl::getInstance()->setObserver({});
        spdlog_deinit();
    }

    void init()
    {
        // Hiding comes first because it closes a running test, which changes the sample state and
        // the stored previous ID. Both are set to known values further down.
        m_page->hide();
        // Deleting the file restarts the ids, so the first report stored by a test gets id 1,
        // which missingReport depends on.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        tqtest::writeIni("Personalise", {"PidNumberType", "PidPrefix", "PreviousPid", "FibUnit", "FibUnitCoef"},
                             {0, "", "", "g/L", 1}, AppPaths::settingsFile());
        QDir().mkpath(AppPaths::appPath("csvFile"));
        CsvFile::getInstance()->initCsvPath();
        // 0 means no card is inserted; with 1, Finish asks for the card to be pulled out.
        state()->cardStatus = 0;
        // Starts at 2 so that a showing visibly changes it: the page sets it to 1.
        state()->devState = 2;
        state()->sampleVar.init();
        m_lis.clear();
        m_lisManual.clear();
        m_hub.clear();
        m_dlgShows->shows = 0;
    }
    void cleanup()
    {
        // The pressers are children of the page, which outlives the test. Left running, they would
        // press OK in a later test such as hideEndsWarning, which needs the dialog to stay open.
        qDeleteAll(m_pressers);
        m_pressers.clear();
        m_page->hide();
        // Pool jobs started by the page finish before the database object goes, so none runs on
        // into the next test.
        QThreadPool::globalInstance()->waitForDone();
        m_db.reset();
    }

    // The stored report as the page shows it; the testing state ends.
    void showsStoredReport()
    {
        // No value carries a < or >, so no warning opens and no presser is needed.
        const long id = store(coagulationReport("15.0s;7.5s;2.50g/L;15.0s"));
        QVERIFY(id > 0);
        showPage(id);
        QCOMPARE(state()->devState.load(), 1);
        const Ui_TestResultDetailWidget& f = m_page->form();
        QCOMPARE(f.label_sampleNum->text(), QStringLiteral("P0041"));
        QCOMPARE(f.label_animalType->text(), QStringLiteral("狗"));
        QCOMPARE(f.widget_item->textLabel()->text(), QStringLiteral("aPTT/PT/FIB/TT"));
        QCOMPARE(cellText(m_page, 2, 0), QStringLiteral("FIB"));
        QCOMPARE(cellText(m_page, 2, 1), QStringLiteral("2.50g/L"));
        QCOMPARE(f.pushButton_Finish->caption(), QStringLiteral("完成"));
        // A list with exactly one id checks both that the report was handed over and that it
        // happened only once.
        QCOMPARE(m_hub, (QList<long>{id}));
        QCOMPARE(m_lis, (QList<long>{id}));
        // One call, flagged as not manual: showing the page sends the report by itself.
        QCOMPARE(m_lisManual, (QList<bool>{false}));
    }

    void warningOncePerShowing_data()
    {
        QTest::addColumn<QString>("results");
        QTest::addColumn<bool>("bloodTyping");
        QTest::addColumn<bool>("warned");
        QTest::newRow("above the limit") << "15.0s;>100.0s;2.50g/L;15.0s" << false << true;
        QTest::newRow("below the limit") << "15.0s;7.5s;<0.50g/L;15.0s" << false << true;
        QTest::newRow("all inside") << "15.0s;7.5s;2.50g/L;15.0s" << false << false;
        // The results column is not used in this row; bloodTypingReport brings its own text.
        QTest::newRow("blood typing") << "A型" << true << false;
    }
    void warningOncePerShowing()
    {
        QFETCH(QString, results);
        QFETCH(bool, bloodTyping);
        QFETCH(bool, warned);
        const long id = store(bloodTyping ? bloodTypingReport() : coagulationReport(results));
        // The same stored report is shown twice. The counter runs on across both showings, so a
        // warned report gives 1 and then 2, and any other gives 0 both times.
        for (int showing = 1; showing <= 2; ++showing) {
            // Starts as true, so the check below fails if the dialog never appeared and the
            // presser had nothing to note.
            bool frameWhileDialog = true;
            pressWarningOkWhenShown(&frameWhileDialog);
            showPage(id);
            QCOMPARE(m_dlgShows->shows, warned ? showing : 0);
            QVERIFY(!m_page->warningDlg()->isVisible());
            // The frame comes after the dialog, not with it.
            if (warned)
                QVERIFY(!frameWhileDialog);
            QCOMPARE(m_page->form().frame_result_warning->isVisible(), warned);
            // Needed for the second round, since show() on a page that is already visible would
            // not start a new showing.
            m_page->hide();
        }
        // Unlike a one-time delivery, the hand-over is repeated with each showing, hence the same
        // id twice.
        QCOMPARE(m_hub, (QList<long>{id, id}));
        QCOMPARE(m_lis, (QList<long>{id, id}));
    }

    void warningDialogForm()
    {
        ResultWarningDlg* dlg = m_page->warningDlg();
        // Being a child of the window and not of the page, the dialog does not vanish by itself
        // when the page hides. hideEndsWarning covers that case.
        QCOMPARE(dlg->parentWidget(), &m_window);
        const Ui_ResultWarningDlg& f = dlg->form();
        QCOMPARE(f.frame->geometry(), QRect(110, 430, 580, 430));
        QCOMPARE(f.label->text(), QStringLiteral("检测结果超过检测上/下限，请及时关注动物状态！"));
        QVERIFY(f.label->styleSheet().contains("rgb(239, 41, 41)"));
        QCOMPARE(f.label_9->text(), QStringLiteral("3、抗凝血未按比例制备或充分混匀."));
        QCOMPARE(f.pushButton_OK->geometry(), QRect(175, 330, 230, 64));
        QCOMPARE(f.pushButton_OK->caption(), QStringLiteral("确定"));
        // show() returns at once, unlike a modal run, so the button can be clicked directly
        // without a timer.
        dlg->show();
        f.pushButton_OK->click();
        QVERIFY(!dlg->isVisible());

        // The headline is 30 px in the Chinese UI, 28 px in the others.
        MultiLanguage* lang = MultiLanguage::getInstance();
        const int saved = lang->m_curLan;
        for (const auto& [lan, px] : {std::pair<int, const char*>{CHN, "30px"}, {EN, "28px"}, {AR, "28px"}}) {
            // Only the language value is changed, and a new dialog is built for each one, because
            // the font size is already expected right after construction.
            lang->m_curLan = lan;
            ResultWarningDlg other(&m_window);
            QVERIFY2(other.form().label->styleSheet().contains(QLatin1String("font-size: ") + px),
                     qPrintable(other.form().label->styleSheet()));
        }
        lang->m_curLan = saved;
    }

    // Leaving the page while the warning runs ends the dialog's modal run.
    void hideEndsWarning()
    {
        const long id = store(coagulationReport("15.0s;>100.0s;2.50g/L;15.0s"));
        m_page->pageParam = int(id);
        // Set up before the show so that it can fire inside the dialog's own event loop. No
        // presser is started here, so only hiding the page can close the dialog.
        QTimer::singleShot(300, this, [this] {
            QVERIFY(m_page->warningDlg()->isVisible());
            m_page->hide();
        });
        m_page->show();
        QTRY_COMPARE(m_dlgShows->shows, 1);
        QTRY_VERIFY(!m_page->warningDlg()->isVisible());
        QVERIFY(!m_page->isVisible());
    }

    void finishNeedsCardOut()
    {
        const long id = store(coagulationReport("15.0s;7.5s;2.50g/L;15.0s"));
        showPage(id);
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        state()->cardStatus = 1;
        QString seen;
        // The timer is armed before the click because the message box may hold up click() until it
        // is closed. It reads the text first, as okBoxText returns nothing once the box is hidden.
        QTimer::singleShot(200, this, [&seen] {
            seen = okBoxText();
            DialogSingleton::getInstance()->hideDlg();
        });
        m_page->form().pushButton_Finish->click();
        QCOMPARE(seen, QStringLiteral("请拔出已使用的检测卡"));
        QCOMPARE(spy.count(), 0);
        QVERIFY(m_page->isVisible());

        // The page is still open after the refusal, so the same button now goes through with the
        // card out, and the spy counts its first signal.
        state()->cardStatus = 0;
        m_page->form().pushButton_Finish->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(BaseWidget::InsertCardPage));
        // The second signal argument is the page parameter; an invalid variant means that none is
        // passed on.
        QVERIFY(!spy.at(0).at(1).value<QVariant>().isValid());
    }

    void hideClosesTest_data()
    {
        QTest::addColumn<int>("numbering");
        QTest::addColumn<QString>("next");
        // Type 0 counts on from the finished sample, P0041 to P0042; type 1 leaves the ID empty
        // for the operator to enter.
        QTest::newRow("automatic") << 0 << "P0042";
        QTest::newRow("manual") << 1 << "";
    }
    void hideClosesTest()
    {
        QFETCH(int, numbering);
        QFETCH(QString, next);
        tqtest::writeIni("Personalise", {"PidNumberType"}, {numbering}, AppPaths::settingsFile());
        SampleTestVar& s = state()->sampleVar;
        // The fields get values unlike their cleared state, so the checks after the hide cannot
        // pass merely because init() had already emptied them.
        s.pid = "P0041";
        s.sampleType = "血浆";
        s.animalName = "Rex";
        s.animalSexual = "雄性";
        s.animalAge = "3岁";
        s.ownerName = "Ann";
        s.animalType = ANIMAL_DOG;
        s.itemName = "aPTT/PT/FIB/TT";
        s.itemShortName = "凝血四项";
        s.cardLot = "1041XX0001";
        s.cardCode = "CODE";
        s.cardType = 1;
        s.testStartDT = QDateTime::currentDateTime();
        s.testEndDT = QDateTime::currentDateTime();
        s.resultList = QStringList{"15.0s"};
        s.isExpired = true;
        s.daysOfExpired = 4;
        state()->cardStatus = 1;
        state()->testMode = 0;
        const long id = store(coagulationReport("15.0s;7.5s;2.50g/L;15.0s"));
        showPage(id);
        m_page->hide();

        // The settings file is written off the GUI thread.
        QTRY_COMPARE(Config::readIniPara("Personalise", "PreviousPid", QString(), AppPaths::settingsFile()),
                     QStringLiteral("P0041"));
        // The finished ID lives on as PreviousPid, while the current one already holds the next
        // number or nothing.
        QCOMPARE(s.pid, next);
        // -1 stands for no animal chosen.
        QCOMPARE(int(s.animalType), -1);
        for (const QString& t : {s.sampleType, s.animalName, s.animalSexual, s.animalAge, s.ownerName, s.itemName,
                                 s.itemShortName, s.cardLot, s.cardCode})
            QVERIFY2(t.isEmpty(), qPrintable(t));
        QVERIFY(s.testStartDT.isNull() && s.testEndDT.isNull());
        QCOMPARE(s.cardType, 0);
        QVERIFY(s.resultList.isEmpty());
        QVERIFY(!s.isExpired);
        QCOMPARE(s.daysOfExpired, 0);
        // The rest of the test state is not the page's to reset.
        QCOMPARE(state()->cardStatus.load(), 1);
        QCOMPARE(state()->devState.load(), 1);
        // The rows went with the page.
        QCOMPARE(cellText(m_page, 0, 0), QString());
        QVERIFY(!rowSlider(m_page, 0));
    }

    // An empty or unknown id: nothing handed over, an empty record shown.
    void missingReport_data()
    {
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<bool>("breakTable");
        QTest::newRow("empty parameter") << QVariant() << false;
        QTest::newRow("id 0") << QVariant(0) << false;
        QTest::newRow("unknown id") << QVariant(999) << false;
        // Id 1 belongs to the report stored at the start of the test, so the lookup fails because
        // of the dropped table and not because of the id.
        QTest::newRow("database error") << QVariant(1) << true;
    }
    void missingReport()
    {
        QFETCH(QVariant, param);
        QFETCH(bool, breakTable);
        // A report shown before: none of it may stay.
        const long first = store(coagulationReport("15.0s;>100.0s;2.50g/L;15.0s"));
        QCOMPARE(first, 1L);
        // This presser keeps running through the second showing too. An unexpected warning there
        // would be closed instead of blocking the test, and the counter would still reveal it.
        pressWarningOkWhenShown();
        showPage(first);
        m_page->hide();
        m_hub.clear();
        m_lis.clear();
        m_dlgShows->shows = 0;
        // Dropped only after the first report has been shown, so the page holds old contents that
        // the failed lookup must clear.
        if (breakTable)
            QVERIFY(tqtest::execSql(m_db->file(), {"DROP TABLE TestReport"}));

        showPage(param);
        // Past anything the fill left queued or timed.
        QVERIFY(tqtest::passTimers(m_page, 50));
        QVERIFY(m_hub.isEmpty());
        QVERIFY(m_lis.isEmpty());
        QCOMPARE(m_dlgShows->shows, 0);
        const Ui_TestResultDetailWidget& f = m_page->form();
        QVERIFY(!f.frame_result_warning->isVisible());
        QVERIFY(f.table_result->isVisible());
        QCOMPARE(f.label_sampleNum->text(), QString());
        QCOMPARE(f.widget_item->textLabel()->text(), QString());
        QCOMPARE(f.label_detectTime->text(), QString());
        // Four rows, as many as the earlier report filled.
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(cellText(m_page, r, 0), QString());
            QVERIFY(!rowSlider(m_page, r));
        }
        QCOMPARE(state()->devState.load(), 1);
    }

    // A report as the result service stores it, with ranges in the database:
    // values, units, ranges and flags as shown.
    void reportFromResultService_data()
    {
        QTest::addColumn<QString>("fibUnit");
        QTest::addColumn<QString>("fibResult");
        QTest::addColumn<QString>("fibRange");
        QTest::newRow("g/L") << "g/L" << "2.50g/L" << "1.50~4.00";
        // With the coefficient 100, 2.50 g/L becomes 250 mg/dL and the range 1.50~4.00 becomes
        // 150~400, both without decimals.
        QTest::newRow("mg/dL") << "mg/dL" << "250mg/dL" << "150~400";
    }
    void reportFromResultService()
    {
        QFETCH(QString, fibUnit);
        QFETCH(QString, fibResult);
        QFETCH(QString, fibRange);
        // The numbers are the normal range, then the lower and upper limits of detection, then the
        // decimals: aPTT is normal from 12.0 to 20.0 and limited to 10 to 150 s.
        QVERIFY(tqtest::addRange("aPTT", "Cat", 12.0f, 20.0f, 10.0f, 150.0f, 1, "s"));
        QVERIFY(tqtest::addRange("PT", "Cat", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        QVERIFY(tqtest::addRange("FIB", "Cat", 1.5f, 4.0f, 0.5f, 8.0f, 2, "g/L"));
        QVERIFY(tqtest::addRange("TT", "Cat", 10.0f, 20.0f, 5.0f, 80.0f, 1, "s"));
        const QSharedPointer<TestReport> stored
            = tqtest::storeCoagulationRun("P0007", ANIMAL_CAT, "aPTT/PT/FIB/TT", "凝血四项", {14.0, 7.5, 2.5, 200.0});
        QVERIFY(stored);
        // Written after the report is stored and before it is shown, so the unit is converted for
        // display. The g/L row also gets the coefficient 100 and must still show 2.50.
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {fibUnit, 100}, AppPaths::settingsFile());

        pressWarningOkWhenShown();
        showPage(stored->id);
        // TT lies above its upper limit of 80 s.
        QCOMPARE(m_dlgShows->shows, 1);
        QVERIFY(m_page->form().frame_result_warning->isVisible());
        QCOMPARE(cellText(m_page, 0, 0), QStringLiteral("aPTT"));
        QCOMPARE(cellText(m_page, 0, 2), QStringLiteral("12.0~20.0"));
        QCOMPARE(cellText(m_page, 2, 0), QStringLiteral("FIB"));
        QCOMPARE(cellText(m_page, 2, 1), fibResult);
        QCOMPARE(cellText(m_page, 2, 2), fibRange);
        QCOMPARE(cellText(m_page, 3, 0), QStringLiteral("TT"));
        QVERIFY2(cellText(m_page, 3, 1).startsWith(">"), qPrintable(cellText(m_page, 3, 1)));
        // aPTT 14 s in 12-20: a quarter into the middle band (41.66); TT
        // held at its upper limit: the right end of the high band.
        QVERIFY(rowSlider(m_page, 0)->styleSheet().contains("normal.png"));
        // The slider holds whole numbers, so 41.66 is rounded to 42.
        QCOMPARE(rowSlider(m_page, 0)->value(), 42);
        QVERIFY(rowSlider(m_page, 2)->styleSheet().contains("normal.png"));
        QVERIFY(rowSlider(m_page, 3)->styleSheet().contains("high.png"));
        QCOMPARE(rowSlider(m_page, 3)->value(), 100);
        QCOMPARE(m_page->form().label_sampleNum->text(), QStringLiteral("P0007"));
        QCOMPARE(m_page->form().label_animalType->text(), QStringLiteral("猫"));
    }

    // The decimals of a range row may come from anywhere (an import, a
    // legacy file, a regional package): a count no result can show is read
    // as 0, so the result is stored and shown all the same; 0 to 3 are used
    // as stored (12.34 with one decimal is 12.3s).
    void rangeDecimalsStoredAndShown_data()
    {
        QTest::addColumn<QString>("stored"); // an SQL literal
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("range");
        QTest::newRow("largest int") << "2147483647" << "14s" << "12~20";
        QTest::newRow("1e8") << "100000000" << "14s" << "12~20";
        QTest::newRow("negative") << "-1" << "14s" << "12~20";
        QTest::newRow("four") << "4" << "14s" << "12~20";
        QTest::newRow("one") << "1" << "14.0s" << "12.0~20.0";
        QTest::newRow("three") << "3" << "14.000s" << "12.000~20.000";
    }
    void rangeDecimalsStoredAndShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, result);
        QFETCH(QString, range);
        QVERIFY(tqtest::addRange("aPTT", "Dog", 12.0f, 20.0f, 10.0f, 150.0f, 1, "s"));
        // SQL sets the value directly because addRange has stored 1. Without a WHERE clause it
        // changes every row, and the aPTT row is the only one.
        QVERIFY(tqtest::execSql(m_db->file(), {QStringLiteral("UPDATE ReferenceRangeTable SET decPrecision = %1").arg(stored)}));
        const QSharedPointer<TestReport> report
            = tqtest::storeCoagulationRun("P0008", ANIMAL_DOG, "aPTT", "aPTT", {14.0, 14.0, 14.0, 14.0});
        QVERIFY(report);
        // Reading the row back checks the stored text apart from the shown one, so a failure tells
        // whether storing or showing went wrong.
        TestReport back;
        back.id = report->id;
        QCOMPARE(qx::dao::fetch_by_id(back).type(), QSqlError::NoError);
        QCOMPARE(back.testResult, result);
        QCOMPARE(back.referenceRange, range);

        showPage(report->id);
        QCOMPARE(cellText(m_page, 0, 0), QStringLiteral("aPTT"));
        QCOMPARE(cellText(m_page, 0, 1), result);
        QCOMPARE(cellText(m_page, 0, 2), range);
    }

private:
    // Shows the page for a report id and waits until it is filled.
    void showPage(long id) { showPage(QVariant(int(id))); }
    // Expects a hidden page, as only a real show starts a fill. Earlier showings have left the
    // same log entry, so the count is taken before the show and must then rise. On a timeout the
    // macro returns from this method only, and the caller runs on.
    void showPage(const QVariant& param)
    {
        m_page->pageParam = param;
        const int before = tqtest::logText("main").count("TestResultDetailWidget::showTableInfo");
        m_page->show();
        QTRY_VERIFY(tqtest::logText("main").count("TestResultDetailWidget::showTableInfo") > before);
    }

    // Presses OK of the warning dialog each time it shows during the next
    // showing; notes whether the frame was visible while it showed.
    void pressWarningOkWhenShown(bool* frameWhileDialog = nullptr)
    {
        auto* timer = new QTimer(m_page);
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, m_page, [this, frameWhileDialog] {
            ResultWarningDlg* dlg = m_page->warningDlg();
            if (dlg->isVisible()) {
                // Noted before the click, because the click closes the dialog and the frame may
                // appear right after.
                if (frameWhileDialog)
                    *frameWhileDialog = m_page->form().frame_result_warning->isVisible();
                dlg->form().pushButton_OK->click();
            }
        });
        m_pressers << timer;
        timer->start();
    }

    QWidget m_window;
    // Owned by m_window as its child; the counter below belongs to the warning dialog in the same
    // way.
    TestResultWidget* m_page = nullptr;
    ShowCounter* m_dlgShows = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    QList<long> m_lis;
    QList<bool> m_lisManual;
    QList<QTimer*> m_pressers;
    QList<long> m_hub;
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
TQ_TEST_MAIN(TestResultPage)
#include "tst_testresultpage.moc"
