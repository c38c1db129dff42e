// The QC run from heating to its end: heater reports while hidden and
// shown, "E017" at 180000 ms and "E011" at 1790 s on a scaled clock with
// the heater end, the reminder sounds, pulls on pages 37, 38 and during
// the measurement ("E015" on the QC error page), the run length and the
// algorithm's finish ask, the ring, a run stored through the result
// service, an error code, a result that could not be stored and a result
// that comes after the page was left; a start refused while an earlier
// run's thread goes on leaves the device state, the lamp and the hub's
// status as they were.

#include "TestSupport.h"
#include "QueueMarks.h"

#include "qcpagehost.h"

#include "Analyse/Sample/samplealgothread.h"
#include "Analyse/Sample/algorithmapiimpl.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/FaultInfoTable.h"
#include "Database/QCReport.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "ElecBox/boardtiming.h"
#include "LedBox/ledthreadctrl.h"
#include "Plexa/Thread/plexaobj.h"
#include "ScriptedAlgorithmApi.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "SyntheticFrames.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/file/csvfile.h"
#include "Widget/QC/qcaddsamplewidget.h"
#include "Widget/QC/qcheatingwidget.h"
#include "Widget/QC/qctesterrorwidget.h"
#include "Widget/QC/qctestingwidget.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QThreadPool>

using namespace qctest;

namespace {

SampleAlgoThread* algo() { return SampleAlgoThread::getInstance(); }
TestVarSingleton* state() { return TestVarSingleton::getInstance(); }

const QString kE011 = QStringLiteral("E011:加样超时，请拔卡重试或更换检测卡");
const QString kE017 = QStringLiteral("E017:加热超时，请拔卡重试或联系客服");

void setPersonalise(const QStringList& keys, const QList<QVariant>& values)
{
    tqtest::writeIni(QStringLiteral("Personalise"), keys, values, AppPaths::settingsFile());
}

// The card the algorithm measures: a two-item card.
void twoItemCard()
{
    qcRun(QStringLiteral("aPTT/PT"), QStringLiteral("凝血二项"));
    TestCardQRcodeInfo& c = state()->qcVar.cardInfo;
    c.cardType = 1;
    c.itemName = QStringLiteral("APTT-PT");
    c.cardLot = QStringLiteral("1041XX0001");
    c.parameterVec = {0.01f, 1.0f, 2.0f, 1.0f, 1.0f};
    c.startDate = QStringLiteral("20260105");
    c.endDate = QStringLiteral("20270105");
}

void feed(const QList<double>& clot, double seconds, double amplitude = 300.0)
{
    tqtest::SyntheticRun run;
    run.measureSeconds = seconds;
    for (int i = 0; i < 4; ++i) {
        run.channels[i].clotSeconds = clot.value(i, -1);
        run.channels[i].amplitude = amplitude;
    }
    for (const SampleRawData& f : tqtest::SyntheticFrames(run).all())
        board()->setDataToQueue(f);
}

bool isTestStart(const QByteArray& frame)
{
    return frame.size() >= 6 && quint8(frame.at(4)) == 0xCD && quint8(frame.at(5)) == 0x11;
}

LedFrame& lamp() { return LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame; }

// The device state the hub's status message would carry now.
int hubStatus(PlexaObj& hub)
{
    QByteArrayList sent;
    const QMetaObject::Connection c = QObject::connect(&hub, &PlexaObj::sigTcpSend,
        [&sent](QByteArrayList frames, bool) { sent += frames; });
    hub.sendStatusCmd();
    QObject::disconnect(c);
    if (sent.size() != 1 || sent.first().size() < 19)
        return -1;
    return quint8(sent.first().at(18)) ^ hub.scrambleByte(); // command, result, state
}

QString text(QWidget* page, const char* name)
{
    QLabel* l = page->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TestQCRunPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        QVERIFY(tqtest::provisionTestKeys());
        qRegisterMetaType<ResutlParam>("ResutlParam");
        m_heating = new QCHeatingWidget(&m_host);
        m_add = new QCAddSampleWidget(&m_host);
        m_testing = new QCTestingWidget(&m_host);
        m_error = new QCTestErrorWidget(&m_host);
        m_home = new BaseWidget(&m_host);
        m_result = new BaseWidget(&m_host);
        m_host.add(BaseWidget::QCHeatingPage, m_heating);
        m_host.add(BaseWidget::QCAddSamplePage, m_add);
        m_host.add(BaseWidget::QCTestingPage, m_testing);
        m_host.add(BaseWidget::QCTestErrorPage, m_error);
        m_host.add(BaseWidget::QCResultPage, m_home);
        m_host.add(BaseWidget::QCTestResultPage, m_result);
        m_host.show();
        // A sound card in the test's system folder, so the sound service
        // takes the reminders.
        for (const char* n : {"controlC0", "pcmC0D0p", "pcmC0D0c"})
            QVERIFY(tqtest::writeFile(AppPaths::sysPath(QStringLiteral("/dev/snd/") + QLatin1String(n)), ""));
        SpeakerVoiceSingleton* sound = SpeakerVoiceSingleton::getInstance();
        sound->worker()->setDeviceCheckInterval(50);
        sound->startThread();
        QTRY_VERIFY_WITH_TIMEOUT(sound->worker()->isReady(), 5000);
    }
    void cleanupTestCase()
    {
        m_host.reset();
        algo()->stopThread();
        algo()->wait(10000);
        SpeakerVoiceSingleton::getInstance()->stopThread();
        spdlog_deinit();
    }
    void init()
    {
        algo()->setDelays(0, 1, 0);
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        CsvFile::getInstance()->initCsvPath();
        board()->clearDataQueue();
        setPersonalise({"SampleReminder", "ReminderFrequency"}, {true, 0});
        twoItemCard();
        state()->cardStatus = 1;
        state()->devState = 1;
        m_host.reset();
    }
    void cleanup()
    {
        m_host.reset();
        algo()->stopThread();
        QVERIFY(algo()->wait(10000));
        QCoreApplication::sendPostedEvents(); // late results are delivered (and dropped) now
        QThreadPool::globalInstance()->waitForDone();
        m_scale.reset();
        m_db.reset();
    }

    // ------------------------------------------------------------ heating

    // A "done" report while the page is hidden changes nothing; shown, the
    // page starts the heater again, waits through "heating" reports and
    // moves on with the first "done".
    void heatingWaitsForDone()
    {
        heaterReport("2");
        QVERIFY(tqtest::passQueue(qApp)); // the report handed to this thread has been handled
        QVERIFY(m_host.requests.isEmpty());
        m_host.switchTo(BaseWidget::QCHeatingPage);
        QCOMPARE(m_host.heaterModes, QList<int>{1});
        QCOMPARE(text(m_heating, "label_qualityControlProject"), QStringLiteral("aPTT/PT"));
        QCOMPARE(text(m_heating, "label_qualityControlLotNumber"), QStringLiteral("QC2607A"));
        QCOMPARE(text(m_heating, "label_qualityControlCardLotNumber"), QStringLiteral("1041XX0001"));
        heaterReport("1", "30.12");
        QVERIFY(tqtest::passQueue(qApp));
        QVERIFY(m_host.requests.isEmpty());
        QVERIFY(tqtest::logText("main").contains("It is heating; temp is 30.12"));
        heaterReport("2");
        QTRY_COMPARE(m_host.pages(), QList<int>{BaseWidget::QCAddSamplePage});
        QCOMPARE(m_host.heaterModes, QList<int>{1});
    }

    // 180000 ms without "done": "E017:", then the heater end and the QC home page.
    void heatingTimeout()
    {
        QString box;
        QList<int> modesAtBox;
        m_scale = std::make_unique<tqtest::TimingScale>(0.001); // 180 ms
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            if (okBoxText().isEmpty())
                return;
            poll->stop();
            box = okBoxText();
            modesAtBox = m_host.heaterModes;
            m_scale.reset(); // no second round while the box closes
            DialogSingleton::getInstance()->hideDlg();
        });
        poll->start(5);
        m_host.switchTo(BaseWidget::QCHeatingPage);
        QVERIFY(m_heating->heaterTimer()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(m_host.pages(), QList<int>{BaseWidget::QCResultPage}, 10000);
        delete poll;
        QCOMPARE(box, kE017);
        QCOMPARE(modesAtBox, QList<int>{1});
        QCOMPARE(m_host.heaterModes, (QList<int>{1, 2}));
        QCOMPARE(m_host.requests.first().heaterSent, 2);
        QVERIFY(!m_heating->heaterTimer()->isActive());
    }

    // A pull on 37 or 38 gives the card up: heater end, QC home page; a
    // pull while the page is hidden does nothing.
    void pullGivesTheCardUp_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("modes");
        QTest::newRow("heating") << int(BaseWidget::QCHeatingPage) << QList<int>{1, 2};
        QTest::newRow("adding material") << int(BaseWidget::QCAddSamplePage) << QList<int>{2};
    }
    void pullGivesTheCardUp()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, modes);
        emit board()->sigPullCard();
        QVERIFY(tqtest::passQueue(qApp));
        QVERIFY(m_host.requests.isEmpty() && m_host.heaterModes.isEmpty());
        m_host.switchTo(page);
        emit board()->sigPullCard();
        QTRY_COMPARE(m_host.pages(), QList<int>{BaseWidget::QCResultPage});
        QCOMPARE(m_host.heaterModes, modes);
        QCOMPARE(m_host.requests.first().heaterSent, modes.size());
    }

    // --------------------------------------------------------- add material

    // The whole window on a scaled clock: the reminders by the settings,
    // "E011:" at 1790 s, the heater end and the QC home page.
    void addMaterialWindow_data()
    {
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("sounds");
        QTest::newRow("150 s") << true << 0 << 12;  // 0, 150, ... 1650
        QTest::newRow("300 s") << true << 1 << 6;   // 0, 300, ... 1500
        QTest::newRow("600 s") << true << 2 << 3;   // 0, 600, 1200
        QTest::newRow("other value") << true << 5 << 12;
        QTest::newRow("off") << false << 0 << 0;
    }
    void addMaterialWindow()
    {
        QFETCH(bool, reminder);
        QFETCH(int, frequency);
        QFETCH(int, sounds);
        setPersonalise({"SampleReminder", "ReminderFrequency"}, {reminder, frequency});
        QSignalSpy played(SpeakerVoiceSingleton::getInstance()->worker(), &SpeakerVoiceThread::sigPlaySound);
        QString box;
        int elapsedAtBox = -1;
        QList<int> modesAtBox;
        m_scale = std::make_unique<tqtest::TimingScale>(0.001);
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            if (okBoxText().isEmpty())
                return;
            poll->stop();
            box = okBoxText();
            elapsedAtBox = m_add->elapsedSeconds();
            modesAtBox = m_host.heaterModes;
            DialogSingleton::getInstance()->hideDlg();
        });
        poll->start(2);
        m_host.switchTo(BaseWidget::QCAddSamplePage);
        QVERIFY(!m_add->ring()->isVisible());
        QVERIFY(spinUntil([this] { return !m_host.requests.isEmpty(); }, 60000));
        delete poll;
        QCOMPARE(m_host.pages(), QList<int>{BaseWidget::QCResultPage});
        QCOMPARE(box, kE011);
        QCOMPARE(elapsedAtBox, 1790);
        QVERIFY(modesAtBox.isEmpty());
        QCOMPARE(m_host.heaterModes, QList<int>{2});
        QTRY_COMPARE(played.size(), sounds);
        for (const QList<QVariant>& call : qAsConst(played))
            QCOMPARE(call, (QList<QVariant>{int(SpeakerVoiceThread::AddSample), 0}));
    }

    // Start opens the testing page; showing the page again restarts the count.
    void startAndReentry()
    {
        m_host.switchTo(BaseWidget::QCAddSamplePage);
        QCOMPARE(text(m_add, "label_qualityControlProject"), QStringLiteral("aPTT/PT"));
        m_add->setCircleProgressBar(500);
        m_host.switchTo(BaseWidget::QCHeatingPage);
        m_host.switchTo(BaseWidget::QCAddSamplePage);
        QCOMPARE(m_add->elapsedSeconds(), 0);
        m_host.heaterModes.clear();
        m_add->findChild<QAbstractButton*>("pushButton_startDetect")->click();
        QCOMPARE(m_host.pages(), QList<int>{BaseWidget::QCTestingPage});
        QVERIFY(m_host.heaterModes.isEmpty());
    }

    // Right to left: captions to the right, values stay left-to-right.
    void rightToLeftGrid()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_host.switchTo(BaseWidget::QCAddSamplePage);
        QLabel* caption = m_add->grid().captions.first();
        QLabel* value = m_add->grid().label_qualityControlProject;
        QVERIFY(caption->alignment() & Qt::AlignRight);
        QVERIFY(value->alignment() & Qt::AlignRight);
        QCOMPARE(value->layoutDirection(), Qt::LeftToRight);
        QVERIFY(caption->width() >= 200);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QTRY_VERIFY(caption->alignment() & Qt::AlignLeft);
    }

    // ------------------------------------------------------------ testing

    // Without frames the algorithm runs until the page asks it to finish on
    // the tick that counts length - 10 (the 351st, 531st for ACT); the
    // result that cannot be stored opens page 40 empty with "算法错误".
    void runLengthAndFinishAsk_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("length");
        QTest::newRow("ACT") << "ACT" << 540;
        QTest::newRow("act") << "act" << 360;
        QTest::newRow("two items") << "aPTT/PT" << 360;
        QTest::newRow("four items") << "aPTT/PT/FIB/TT" << 360;
        QTest::newRow("FIB") << "FIB" << 360;
    }
    void runLengthAndFinishAsk()
    {
        QFETCH(QString, items);
        QFETCH(int, length);
        state()->qcVar.qcProject = items;
        state()->qcVar.qcRanges.clear(); // nothing can be judged: no report
        m_scale = std::make_unique<tqtest::TimingScale>(0.005);
        Boxes boxes;
        // The ring as the board is told to start: with 5-ms ticks it has
        // moved on by the time the run is seen going.
        QString ringAtStart;
        const QMetaObject::Connection watch = connect(board(), &ElecFrame::sendDataSig, this,
            [this, &ringAtStart](QByteArray frame, bool) {
                if (frame.size() >= 6 && quint8(frame.at(4)) == 0xCD && quint8(frame.at(5)) == 0x11)
                    ringAtStart = m_testing->ringText();
            }, Qt::DirectConnection);
        m_host.switchTo(BaseWidget::QCTestingPage);
        QCOMPARE(m_testing->runLength(), length);
        QTRY_VERIFY_WITH_TIMEOUT(m_testing->runGoesOn(), 10000);
        disconnect(watch);
        QCOMPARE(ringAtStart, QStringLiteral("0%"));
        QCOMPARE(state()->devState.load(), 2);
        QVERIFY(algo()->isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!m_host.requests.isEmpty(), 20000);
        QCOMPARE(m_testing->tickCount(), length - 9);
        QCOMPARE(m_testing->ringText(), QString(length == 540 ? "98%" : "97%"));
        QCOMPARE(m_host.requests.size(), 1);
        QCOMPARE(m_host.requests.first().page, int(BaseWidget::QCTestResultPage));
        QVERIFY(!m_host.requests.first().param.isValid());
        QTRY_COMPARE(boxes.messages, QStringList{"算法错误"});
        QCOMPARE(qx::dao::count<QCReport>(), long(0));
    }

    // One decimal, its point and digit replaced by "%".
    void ringText_data()
    {
        QTest::addColumn<float>("percent");
        QTest::addColumn<QString>("ring");
        QTest::newRow("97.2") << 97.2f << "97%";
        QTest::newRow("99.96 rounds up") << 99.96f << "100%";
        QTest::newRow("99.94") << 99.94f << "99%";
        QTest::newRow("0") << 0.0f << "0%";
    }
    void ringText()
    {
        QFETCH(float, percent);
        QFETCH(QString, ring);
        QCOMPARE(QCTestingWidget::percentText(percent), ring);
    }

    // A run on synthetic frames is stored through the result service and
    // page 40 opens with the report's id.
    void storedRunOpensTheResult()
    {
        QVERIFY(tqtest::addRange("aPTT", "Dog", 12.0f, 20.0f, 10.0f, 150.0f, 1, "s"));
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        m_scale = std::make_unique<tqtest::TimingScale>(0.005);
        m_host.switchTo(BaseWidget::QCTestingPage);
        QTRY_VERIFY_WITH_TIMEOUT(m_testing->runGoesOn(), 10000);
        feed({20, 15, 16, 25}, 60);
        QTRY_VERIFY_WITH_TIMEOUT(!m_host.requests.isEmpty(), 20000);
        QList<QSharedPointer<QCReport>> rows;
        QCOMPARE(qx::dao::fetch_all(rows).type(), QSqlError::NoError);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(m_host.requests.size(), 1);
        QCOMPARE(m_host.requests.first().page, int(BaseWidget::QCTestResultPage));
        QCOMPARE(m_host.requests.first().param, QVariant(int(rows.first()->id)));
        QCOMPARE(rows.first()->qualityControlLotNumber, QStringLiteral("QC2607A"));
        QCOMPARE(rows.first()->subItemName, QStringLiteral("aPTT;PT"));
        QCOMPARE(qx::dao::count<TestReport>(), long(0));
    }

    // An error code goes to page 57 as it is; this page stores nothing.
    void errorCodeGoesToTheErrorPage()
    {
        m_scale = std::make_unique<tqtest::TimingScale>(0.005);
        m_host.switchTo(BaseWidget::QCTestingPage);
        QTRY_VERIFY_WITH_TIMEOUT(m_testing->runGoesOn(), 10000);
        ResutlParam failed;
        failed.error = QStringLiteral("E006");
        m_testing->slotRecTestResult(failed);
        QTRY_VERIFY_WITH_TIMEOUT(!m_host.requests.isEmpty(), 5000);
        QCOMPARE(m_host.requests.first().page, int(BaseWidget::QCTestErrorPage));
        QCOMPARE(m_host.requests.first().param, QVariant(QStringLiteral("E006")));
    }

    // A pull during the run: board and algorithm stopped, "E015" on the QC
    // error page once, the late result of the run dropped.
    void pullDuringTheRun()
    {
        m_scale = std::make_unique<tqtest::TimingScale>(0.005);
        m_host.switchTo(BaseWidget::QCTestingPage);
        QTRY_VERIFY_WITH_TIMEOUT(m_testing->runGoesOn(), 10000);
        feed({20, 15, 16, 25}, 60);
        emit board()->sigPullCard();
        QTRY_VERIFY_WITH_TIMEOUT(!algo()->isRunning(), 10000);
        // The run's late result delivered, a stop it might defer fallen due.
        QVERIFY(tqtest::passTimers(qApp, 50));
        QCOMPARE(m_host.pages(), QList<int>{BaseWidget::QCTestErrorPage});
        QCOMPARE(m_host.requests.first().param, QVariant(QStringLiteral("E015")));
        QCOMPARE(text(m_error, "label_information"), QStringLiteral("仪器测试过程中检测卡被拔出"));
        QVERIFY(!m_testing->progressTimer().isActive());
        // Only the error page's record of the failed run is stored.
        QCOMPARE(qx::dao::count<QCReport>(), long(1));
    }

    // A pull right after the page shows, before its deferred start: the
    // board stop lets events through, and the start must not run in there.
    void pullBeforeTheStart()
    {
        m_scale = std::make_unique<tqtest::TimingScale>(0.25); // the stop's 200-ms pause outlasts the 10-ms deferral
        int starts = 0;
        const QMetaObject::Connection watch = connect(board(), &ElecFrame::sendDataSig, this,
            [&starts](QByteArray frame, bool) {
                if (frame.size() >= 6 && quint8(frame.at(4)) == 0xCD && quint8(frame.at(5)) == 0x11)
                    ++starts;
            }, Qt::DirectConnection);
        m_host.switchTo(BaseWidget::QCTestingPage);
        emit board()->sigPullCard();
        QVERIFY(tqtest::passTimers(qApp, 50)); // past the deferred start
        disconnect(watch);
        QCOMPARE(m_host.pages(), QList<int>{BaseWidget::QCTestErrorPage});
        QCOMPARE(m_host.requests.first().param, QVariant(QStringLiteral("E015")));
        QCOMPARE(starts, 0);
    }

    // A start while an earlier run's thread still goes on waits for it.
    // Until the run begins the instrument is not testing: a start refused
    // (the thread did not end in time, or another run took it as the board
    // started) leaves the device state, the lamp and the hub's status as
    // they were, also while it waits and while its box is up; one that
    // begins sets them.
    void startWaitsForTheEarlierRun_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<bool>("begins");
        QTest::addColumn<int>("boardStarts");
        QTest::addColumn<QList<int>>("lamps");
        QTest::newRow("ends in the wait") << "ends" << true << 1 << QList<int>{LedFrame::LampBusy};
        QTest::newRow("does not end") << "stuck" << false << 0 << QList<int>{};
        QTest::newRow("thread taken as the board starts")
            << "taken" << false << 1 << QList<int>{LedFrame::LampBusy, LedFrame::LampReady};
    }
    void startWaitsForTheEarlierRun()
    {
        QFETCH(QString, earlier);
        QFETCH(bool, begins);
        QFETCH(int, boardStarts);
        QFETCH(QList<int>, lamps);
        m_scale = std::make_unique<tqtest::TimingScale>(0.05); // a 250-ms wait
        m_release = false;
        auto unblock = qScopeGuard([this] {
            m_release = true;
            algo()->stopThread();
            algo()->wait(10000);
        });
        tqtest::ScriptedAlgorithmApi& held = newApi();
        held.setFrames({tqtest::SyntheticFrames::plainFrame(5, 10000, {0, 0, 0, 0, 0})});
        held.onCheckError = [this](const SampleRawData&) {
            // Held until the case ends; held far too long, it fails the run.
            return QTest::qWaitFor([this] { return m_release.load(); }, 60000) ? QString()
                                                                             : QStringLiteral("held too long");
        };
        tqtest::ScriptedAlgorithmApi& ending = newApi();
        if (earlier == QLatin1String("stuck")) {
            QVERIFY(algo()->startThread(&held, 4, false));
            QTRY_VERIFY_WITH_TIMEOUT(held.checkedFrames() > 0 || held.framesLeft() == 0, 10000);
        } else if (earlier == QLatin1String("ends")) {
            QVERIFY(algo()->startThread(&ending, 4, false));
        }
        int starts = 0;
        const QMetaObject::Connection watch = connect(board(), &ElecFrame::sendDataSig, this,
            [&](QByteArray frame, bool) {
                if (!isTestStart(frame))
                    return;
                ++starts;
                if (earlier == QLatin1String("taken"))
                    algo()->startThread(&held, 4, false);
            }, Qt::DirectConnection);
        auto unwatch = qScopeGuard([watch] { disconnect(watch); });
        QVERIFY(tqtest::passTimers(&lamp(), 10)); // lamp requests of earlier cases gone out
        QSignalSpy lampFrames(&lamp(), &LedFrame::sendDataSig);
        PlexaObj hub;
        // What the hub is told while the start waits, is refused or shows
        // its box, before a run goes on.
        QSet<int> hubBeforeRun;
        QSet<int> stateBeforeRun;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            if (m_testing->isVisible() && !m_testing->runGoesOn()) {
                hubBeforeRun << hubStatus(hub);
                stateBeforeRun << state()->devState.load();
            }
        });
        look.start(2);
        Boxes boxes;
        m_host.switchTo(BaseWidget::QCTestingPage);
        if (begins)
            QTRY_VERIFY_WITH_TIMEOUT(m_testing->runGoesOn(), 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(boxes.messages, QStringList{"上一检测任务尚未结束，请稍后重试"}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!okBox() || !okBox()->isVisible(), 10000);
        look.stop();
        QVERIFY(tqtest::passTimers(&lamp(), 10));
        QList<int> colours;
        for (const QList<QVariant>& f : qAsConst(lampFrames))
            colours << quint8(f.first().toByteArray().back());
        QList<int> want;
        for (int l : lamps)
            want << LedFrame::colourByte(l);
        QCOMPARE(colours, want);
        QCOMPARE(starts, boardStarts);
        QCOMPARE(m_testing->runGoesOn(), begins);
        QVERIFY(!hubBeforeRun.isEmpty());
        QCOMPARE(hubBeforeRun, QSet<int>{1});
        QCOMPARE(stateBeforeRun, QSet<int>{1});
        QCOMPARE(state()->devState.load(), begins ? 2 : 1);
        QCOMPARE(hubStatus(hub), begins ? 2 : 1);
        QCOMPARE(m_testing->progressTimer().isActive(), begins);
        QVERIFY(m_host.requests.isEmpty());
        QCOMPARE(boxes.messages.isEmpty(), begins);
    }

    // Leaving the page another way ends the run; its result is dropped.
    void resultAfterLeavingIsDropped()
    {
        m_scale = std::make_unique<tqtest::TimingScale>(0.005);
        m_host.switchTo(BaseWidget::QCTestingPage);
        QTRY_VERIFY_WITH_TIMEOUT(m_testing->runGoesOn(), 10000);
        m_host.switchTo(BaseWidget::QCResultPage);
        QVERIFY(!m_testing->runGoesOn());
        QTRY_VERIFY_WITH_TIMEOUT(!algo()->isRunning(), 10000);
        // The run's late result delivered, a stop it might defer fallen due.
        QVERIFY(tqtest::passTimers(qApp, 50));
        QVERIFY(m_host.requests.isEmpty());
        QCOMPARE(qx::dao::count<QCReport>(), long(0));
    }

private:
    // The algorithm thread keeps the last interface it was given and logs
    // through it even when idle: every one lives as long as the program.
    tqtest::ScriptedAlgorithmApi& newApi()
    {
        m_apis.push_back(std::make_unique<tqtest::ScriptedAlgorithmApi>());
        return *m_apis.back();
    }

    std::vector<std::unique_ptr<tqtest::ScriptedAlgorithmApi>> m_apis;
    std::atomic<bool> m_release{true};
    PageHost m_host;
    QCHeatingWidget* m_heating = nullptr;
    QCAddSampleWidget* m_add = nullptr;
    QCTestingWidget* m_testing = nullptr;
    QCTestErrorWidget* m_error = nullptr;
    BaseWidget* m_home = nullptr;
    BaseWidget* m_result = nullptr;
    std::unique_ptr<tqtest::TimingScale> m_scale;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestQCRunPages)
#include "tst_qcrunpages.moc"
