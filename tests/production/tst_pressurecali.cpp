// The pressure-offset calibration and the pressure check against the
// simulated board's pressure sensors through the real main-board link, and
// the calibration and check drivers around them: the new offsets are the
// truncated averages and are saved only when every channel is inside
// +-105 Pa, the calibration passes only once the block read back holds them,
// a failure leaves the old ones saved and in use (saved again once the new
// ones went out; when that is not confirmed either, the failure says the
// stored values are not known), offsets
// in use that cannot be read end it before anything is written, both
// outcomes leave a run file, a silent board times out (the check then
// reports no values); the check's limits depend on its kind.

#include "boardfixture.h"
#include "loginrequest.h"
#include "TestKeys.h"

#include "Config/AppPaths.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/Production/ledcali.h"
#include "Util/Production/ledcheck.h"
#include "Util/Production/ntccali.h"
#include "Util/Production/paramcheckimpl.h"
#include "Util/Production/paramgenerationimpl.h"
#include "Util/Production/pooltask.h"
#include "Util/Production/pressurecheck.h"
#include "Util/Production/pumpcali.h"
#include "Util/Production/pumpcheck.h"
#include "Analyse/Sample/algorithmapiimpl.h"
#include "log/Log.h"
#include "productionplant.h"

#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTimer>

#include <memory>
#include <optional>

using boardtest::Bench;

namespace {

ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

using Writes = QList<QPair<bool, QList<QPair<int, qint32> > > >;

QList<QPair<int, qint32> > offsets(const QList<int>& v)
{
    QList<QPair<int, qint32> > out;
    for (int ch = 0; ch < 5; ++ch)
        out.append(qMakePair(32 + ch, qint32(v.value(ch))));
    return out;
}

// The pressure calibration through its driver: the averages returned, the
// failure text and the outcome set.
QList<float> pressureRun(ParamGenerationImpl& cali, QString& err, CaliOutcome& outcome)
{
    QList<float> averages;
    const CaliResult result = cali.startPressureCali(averages);
    err = result.text;
    outcome = result.outcome;
    return averages;
}

QList<SampleRawData> frames(const QList<double>& pressures, int env)
{
    QList<SampleRawData> out;
    for (int i = 0; i < 10; ++i) {
        SampleRawData f;
        for (int ch = 0; ch < 5; ++ch)
            f.pressureList.append(qMakePair(i, pressures.value(ch)));
        f.envTemp = env;
        out.append(f);
    }
    return out;
}

} // namespace

class TestPressureCali : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void caliWritesTruncatedAverages();
    void caliOutOfRangeKeepsSavedOffsets();
    void failedThenLostReadBack();
    void lateBlockNotTakenAtTheNextStart();
    void freshStartRoads_data();
    void freshStartRoads();
    void boardRestarts_data();
    void boardRestarts();
    void saveConfirms_data();
    void saveConfirms();
    void freshStartsBounded();
    void ownStartAtTheLink_data();
    void ownStartAtTheLink();
    void saveConfirmed_data();
    void saveConfirmed();
    void zeroOffsetsConfirmed_data();
    void zeroOffsetsConfirmed();
    void offsetsInUseUnreadWritesNothing();
    void offsetLimits_data();
    void offsetLimits();
    void checkLimits_data();
    void checkLimits();
    void checkAgainstBoard_data();
    void checkAgainstBoard();
    void checkEndsWhenTheBoardRestarts();
    void delegatedPassThrough_data();
    void delegatedPassThrough();
    void silentBoardTimesOut();

private:
    // The calibration as the shared scenarios drive it.
    logintest::Calibration calibration();
    ProductionPlant* plant() const { return m_bench->sim()->plant(); }
    QStringList runFiles(const QString& prefix) const;
    void setSavedOffsets(const QList<int>& v);
    QList<int> offsetsOf(bool saved) const;

    std::unique_ptr<Bench> m_bench;
    std::unique_ptr<tqtest::TimingScale> m_timing;
};

void TestPressureCali::initTestCase()
{
    spdlog_init();
    m_bench = std::make_unique<Bench>();
    QVERIFY(tqtest::provisionTestKeys());
    ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
    QTRY_VERIFY_WITH_TIMEOUT(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(), 20000);
    TestVarSingleton::getInstance()->cardStatus = 0;
    // Room for the board's replies on a busy machine: a frame or a block that
    // comes too late counts as missing.
    m_timing = std::make_unique<tqtest::TimingScale>(0.3);
}

void TestPressureCali::cleanupTestCase()
{
    m_timing.reset();
    ElecThreadCtrl::getInstance()->stopThread();
    m_bench.reset();
    spdlog_deinit();
}

void TestPressureCali::init()
{
    m_bench->command(QStringLiteral("silent off"));
    // Every frame of the last case delivered (after a frame the link gave up
    // on, the power cycle and log-in are over).
    QVERIFY(m_bench->linkDelivered(board()));
    QVERIFY(m_bench->freshPlant());
    m_bench->sim()->clearRecords();
    QDir(AppPaths::appPath(QStringLiteral("selfCheckFile/Production"))).removeRecursively();
}

QStringList TestPressureCali::runFiles(const QString& prefix) const
{
    return QDir(AppPaths::appPath(QStringLiteral("selfCheckFile/Production")))
        .entryList({prefix + QStringLiteral("*.csv")}, QDir::Files);
}

void TestPressureCali::setSavedOffsets(const QList<int>& v)
{
    plant()->setParams(true, offsets(v));
    plant()->clearRecords();
}

QList<int> TestPressureCali::offsetsOf(bool saved) const
{
    QList<int> out;
    for (int ch = 0; ch < 5; ++ch)
        out << int(saved ? plant()->savedParam(32 + ch) : plant()->param(32 + ch));
    return out;
}

void TestPressureCali::caliWritesTruncatedAverages()
{
    setSavedOffsets({7, -5, 3, 2, 1});
    m_bench->command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
    ParamGenerationImpl cali;
    QString err;
    CaliOutcome outcome = CaliOutcome::Passed;
    const QList<float> avg = pressureRun(cali, err, outcome);
    QCOMPARE(err, QString());
    const QList<double> expected = {12.7, -3.2, 104.9, 0.4, -0.9};
    QCOMPARE(avg.size(), 5);
    for (int ch = 0; ch < 5; ++ch)
        QVERIFY2(qAbs(avg.at(ch) - expected.at(ch)) < 0.06, qPrintable(QString::number(avg.at(ch))));

    // The old offsets go out of use in RAM only while it measures and are
    // back in use before the new ones are saved.
    const Writes w = plant()->paramWrites();
    QCOMPARE(w.size(), 3);
    QCOMPARE(w.at(0), qMakePair(false, offsets({0, 0, 0, 0, 0})));
    QCOMPARE(w.at(1), qMakePair(false, offsets({7, -5, 3, 2, 1})));
    QCOMPARE(w.at(2), qMakePair(true, offsets({12, -3, 104, 0, 0})));
    const QList<int> written = {12, -3, 104, 0, 0};
    for (int ch = 0; ch < 5; ++ch) {
        QCOMPARE(int(plant()->savedParam(32 + ch)), written.at(ch));
        QCOMPARE(int(plant()->param(32 + ch)), written.at(ch));
    }
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Pass_")).size(), 1);
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Fail_")).size(), 0);
    QCOMPARE(board()->getAllChRawList().size(), 0);
}

void TestPressureCali::caliOutOfRangeKeepsSavedOffsets()
{
    setSavedOffsets({7, -5, 3, 2, 1});
    m_bench->command(QStringLiteral("plant pressure zeros 0 0 110 0 0"));
    ParamGenerationImpl cali;
    QString err;
    CaliOutcome outcome = CaliOutcome::Passed;
    const QList<float> avg = pressureRun(cali, err, outcome);
    QCOMPARE(err, QStringLiteral("压力超出范围"));
    QCOMPARE(avg.size(), 5);
    for (const auto& write : plant()->paramWrites())
        QVERIFY(!write.first);
    const QList<int> old = {7, -5, 3, 2, 1};
    for (int ch = 0; ch < 5; ++ch) {
        QCOMPARE(int(plant()->savedParam(32 + ch)), old.at(ch));
        QCOMPARE(int(plant()->param(32 + ch)), old.at(ch));
    }
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Fail_")).size(), 1);
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Pass_")).size(), 0);
}

void TestPressureCali::failedThenLostReadBack()
{
    // A run out of range, then one whose save's read-back is lost: what the
    // second saves again is what the board had before the first.
    const QList<int> old = {7, -5, 3, 2, 1};
    setSavedOffsets(old);
    m_bench->command(QStringLiteral("plant pressure zeros 0 0 110 0 0"));
    ParamGenerationImpl cali;
    QString err;
    CaliOutcome outcome = CaliOutcome::Passed;
    pressureRun(cali, err, outcome);
    QCOMPARE(err, QStringLiteral("压力超出范围"));
    QVERIFY(m_bench->linkDelivered(board()));

    m_bench->command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
    m_bench->command(QStringLiteral("plant drop block 1 2"));
    err.clear();
    pressureRun(cali, err, outcome);
    // The lost block may still come: what the board keeps is not confirmed.
    QCOMPARE(err, QStringLiteral("超时\n板卡保存的参数未知"));
    QVERIFY(m_bench->linkDelivered(board()));
    for (int ch = 0; ch < 5; ++ch) {
        QCOMPARE(int(plant()->savedParam(32 + ch)), old.at(ch));
        QCOMPARE(int(plant()->param(32 + ch)), old.at(ch));
    }
}

void TestPressureCali::lateBlockNotTakenAtTheNextStart()
{
    // The first run's read-back comes late, with the offsets it tried; the
    // board sends it just before answering the next run's start read. That
    // run fails out of range: the offsets it puts back in use must be the
    // board's, not the late block's.
    const QList<int> old = {7, -5, 3, 2, 1};
    const QList<int> tried = {12, -3, 104, 0, 0};
    setSavedOffsets(old);
    m_bench->command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
    m_bench->command(QStringLiteral("plant hold block 1 2"));
    ParamGenerationImpl cali;
    QString err;
    CaliOutcome outcome = CaliOutcome::Passed;
    pressureRun(cali, err, outcome);
    QVERIFY(outcome != CaliOutcome::Passed);
    QVERIFY(m_bench->linkDelivered(board()));
    QCOMPARE(offsetsOf(true), old);
    QCOMPARE(offsetsOf(false), old);

    m_bench->command(QStringLiteral("plant pressure zeros 0 0 110 0 0"));
    m_bench->command(QStringLiteral("plant release onread"));
    plant()->clearRecords();
    pressureRun(cali, err, outcome);
    QVERIFY(outcome != CaliOutcome::Passed);
    QVERIFY(m_bench->linkDelivered(board()));
    for (const auto& w : plant()->paramWrites())
        QVERIFY2(w.second != offsets(tried), "the late block's offsets went back in use");
    QCOMPARE(offsetsOf(true), old);
    QCOMPARE(offsetsOf(false), old);

    // Once the late block is in, the next run reads and saves as ever.
    m_bench->command(QStringLiteral("plant release"));
    QVERIFY(m_bench->linkDelivered(board()));
    m_bench->command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
    pressureRun(cali, err, outcome);
    QCOMPARE(err, QString());
    QCOMPARE(int(outcome), int(CaliOutcome::Passed));
    QCOMPARE(offsetsOf(true), tried);
    QCOMPARE(offsetsOf(false), tried);
}

namespace {

// Holds the link's thread, where its frames go out and its own starts are
// taken, until released (60 s at most): a link that does not come to an ask.
class LinkHold
{
public:
    LinkHold() : m_go(std::make_shared<QSemaphore>())
    {
        const auto held = std::make_shared<QSemaphore>();
        const auto go = m_go;
        QMetaObject::invokeMethod(
            &ElecThreadCtrl::getInstance()->m_elecUart,
            [held, go] {
                held->release();
                go->tryAcquire(1, 60000);
            },
            Qt::QueuedConnection);
        m_on = held->tryAcquire(1, 10000);
    }
    ~LinkHold() { release(); }
    LinkHold(const LinkHold&) = delete;
    LinkHold& operator=(const LinkHold&) = delete;
    bool on() const { return m_on; }
    void release()
    {
        if (!m_released)
            m_go->release();
        m_released = true;
    }

private:
    std::shared_ptr<QSemaphore> m_go;
    bool m_on = false;
    bool m_released = false;
};

// The lines of the "main" log from its construction on.
class LogWatch
{
public:
    LogWatch() : m_from(boardtest::loggedText("main").size()) {}
    bool has(const QString& line) const { return boardtest::loggedText("main").mid(m_from).contains(line); }

private:
    int m_from;
};

enum class FreshRow {
    BothRefusedPutBackLost, // a run at the values kept, both saved writes refused, the put-back after them lost
    PutBackStartRefused,    // a failing run's put-back lost, a test begins before the link comes to its fresh start
    RunStartRefused,        // the board asked; a test begins before the link comes to the run's fresh start
    RunStartHeld,           // the board asked; the link does not come to the run's fresh start in time
};

} // namespace

void TestPressureCali::freshStartRoads_data()
{
    // The roads of the fresh start every calibration shares.
    QTest::addColumn<int>("row");
    QTest::newRow("both saved writes refused at the same values, the put-back lost")
        << int(FreshRow::BothRefusedPutBackLost);
    QTest::newRow("put-back lost, a test begins before its fresh start") << int(FreshRow::PutBackStartRefused);
    QTest::newRow("board asked, a test begins before the run's fresh start") << int(FreshRow::RunStartRefused);
    QTest::newRow("board asked, the link held past the wait") << int(FreshRow::RunStartHeld);
}

void TestPressureCali::freshStartRoads()
{
    QFETCH(int, row);
    const QList<int> old = {7, -5, 3, 2, 1};
    const QList<int> sound = {12, -3, 104, 0, 0};
    const auto run = [this](const QString& zeros) {
        m_bench->command(QStringLiteral("plant pressure zeros ") + zeros);
        QList<float> averages;
        return ParamGenerationImpl().startPressureCali(averages);
    };
    ElecUart& link = ElecThreadCtrl::getInstance()->m_elecUart;
    auto back = qScopeGuard([this] {
        TestVarSingleton::getInstance()->devState = 1;
        m_bench->command(QStringLiteral("plant refuse save off"));
        m_bench->command(QStringLiteral("plant drop none"));
    });
    setSavedOffsets(old);
    if (FreshRow(row) == FreshRow::BothRefusedPutBackLost) {
        // A run saves the sound offsets; the next finds them again, puts one
        // below each in use and both saved writes are refused: the board
        // keeps the sound ones, and the put-back of them (the third write in
        // use) and its re-sends are lost. Nothing new was saved: a fresh start
        // brings back what the board keeps.
        QVERIFY(logintest::spendRecovery(*m_bench, board()));
        QVERIFY(run(QStringLiteral("12.7 -3.2 104.9 0.4 -0.9")).outcome == CaliOutcome::Passed);
        QVERIFY(m_bench->linkDelivered(board()));
        plant()->clearRecords();
        const int starts = logintest::freshStarts();
        const int powerOns = m_bench->sim()->powerOnCount();
        m_bench->command(QStringLiteral("plant refuse save on"));
        m_bench->command(QStringLiteral("plant drop write 4 2"));
        const CaliResult r = run(QStringLiteral("12.7 -3.2 104.9 0.4 -0.9"));
        QVERIFY(m_bench->linkDelivered(board()));
        QVERIFY2(r.outcome == CaliOutcome::Failed, qPrintable(logintest::describe(r)));
        QCOMPARE(r.text, QStringLiteral("超时"));
        QVERIFY2(logintest::written(plant()->paramWrites().value(1).second, {32, 33, 34, 35, 36})
                     == (QList<int>{11, -4, 103, -1, -1}),
                 "not the road of the values one below in use");
        QCOMPARE(logintest::freshStarts(), starts + 1);
        QVERIFY(m_bench->sim()->powerOnCount() > powerOns);
        QCOMPARE(offsetsOf(true), sound);
        QCOMPARE(offsetsOf(false), sound);
        return;
    }
    // Else the link's recovery of the lost put-back would start the board
    // afresh, not the run.
    if (FreshRow(row) == FreshRow::PutBackStartRefused)
        QVERIFY(logintest::spendRecovery(*m_bench, board()));
    const int powerOns = m_bench->sim()->powerOnCount();
    const quint32 taken = link.ownStartsTaken();
    const int samples = m_bench->framesOf(0xCD60).size();
    LogWatch log;
    if (FreshRow(row) == FreshRow::PutBackStartRefused) {
        // Out of range; the put-back and its re-sends are lost. The link is
        // held from the put-back on, and a test begins once the fresh start
        // is asked for: the link refuses it, and the run says that what the
        // board uses is not known.
        m_bench->command(QStringLiteral("plant drop write 4 1"));
        std::unique_ptr<LinkHold> hold;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!hold && log.has(QStringLiteral("the values in use at the start put back")))
                hold = std::make_unique<LinkHold>();
            if (hold && log.has(QStringLiteral("the values in use are not known: the board is started afresh"))) {
                TestVarSingleton::getInstance()->devState = 2;
                hold->release();
            }
        });
        watch.start(20);
        const CaliResult r = run(QStringLiteral("0 0 110 0 0"));
        watch.stop();
        QVERIFY(hold && hold->on());
        hold.reset();
        TestVarSingleton::getInstance()->devState = 1;
        QVERIFY(m_bench->linkDelivered(board()));
        QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(logintest::describe(r)));
        QCOMPARE(r.text, QStringLiteral("压力超出范围\n板卡正在使用的参数未知，请重启仪器后再进行测试"));
        QCOMPARE(link.ownStartsTaken(), taken + 1);
        QCOMPARE(int(link.ownStartResult()), int(ElecUart::OwnStart::Refused));
        QCOMPARE(m_bench->sim()->powerOnCount(), powerOns);
        QCOMPARE(offsetsOf(true), old);
        QCOMPARE(offsetsOf(false), (QList<int>{0, 0, 0, 0, 0}));
        return;
    }
    // The board asked for a log-in: the run starts it afresh first, with the
    // link held. Either a test begins once the start is asked for and the
    // link refuses it, or the link is held past the run's wait, which then
    // takes its ask back: no power cycle follows with nobody waiting for it.
    // Neither run measures or writes anything.
    QVERIFY(logintest::boardAsksForLogIn(*m_bench, board()));
    const bool held = FreshRow(row) == FreshRow::RunStartHeld;
    CaliResult r;
    {
        LinkHold hold;
        QVERIFY(hold.on());
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!held && log.has(QStringLiteral("the board asked for a log-in: the board is started afresh"))) {
                TestVarSingleton::getInstance()->devState = 2;
                hold.release();
            }
        });
        watch.start(20);
        // Held, the wait for the link is shortened.
        std::optional<tqtest::TimingScale> shorter;
        if (held)
            shorter.emplace(0.02);
        r = run(QStringLiteral("12.7 -3.2 104.9 0.4 -0.9"));
    }
    TestVarSingleton::getInstance()->devState = 1;
    QVERIFY(m_bench->linkDelivered(board()));
    QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(logintest::describe(r)));
    if (held) {
        QCOMPARE(r.text, QStringLiteral("超时"));
        QVERIFY(log.has(QStringLiteral("asked no more")));
        QCOMPARE(link.ownStartsTaken(), taken);
    } else {
        QCOMPARE(r.text, QStringLiteral("正在测试，板卡未能重启，请在测试结束后重新进行此项"));
        QCOMPARE(link.ownStartsTaken(), taken + 1);
        QCOMPARE(int(link.ownStartResult()), int(ElecUart::OwnStart::Refused));
    }
    QCOMPARE(m_bench->sim()->powerOnCount(), powerOns);
    QCOMPARE(m_bench->framesOf(0xCD60).size(), samples);
    QVERIFY(plant()->paramWrites().isEmpty());
    QCOMPARE(offsetsOf(true), old);
    QCOMPARE(offsetsOf(false), old);
}

void TestPressureCali::boardRestarts_data()
{
    logintest::addRows();
    logintest::addSharedRows();
}

logintest::Calibration TestPressureCali::calibration()
{
    // Sound offsets 12, -3, 104, 0, 0 for the run that saves; 110 Pa out of
    // range for the one that fails, which leaves 0 in use when its put-back
    // (the second write in use) is lost; sensors at the kept offsets for the
    // run that arrives at them. The board restarts after the second sample
    // of the measurement, or after the put-back (the second write in use).
    const auto run = [this](const QString& zeros) {
        m_bench->command(QStringLiteral("plant pressure zeros ") + zeros);
        QList<float> averages;
        return ParamGenerationImpl().startPressureCali(averages);
    };
    logintest::Calibration c;
    c.ids = {32, 33, 34, 35, 36};
    c.setOld = [this] { setSavedOffsets({7, -5, 3, 2, 1}); };
    c.runToSave = [run] { return run(QStringLiteral("12.7 -3.2 104.9 0.4 -0.9")); };
    c.runFailing = [run] { return run(QStringLiteral("0 0 110 0 0")); };
    c.runToOld = [run] { return run(QStringLiteral("7.5 -5.5 3.5 2.5 1.5")); };
    c.runToLeft = [run] { return run(QStringLiteral("0 0 0 0 0")); };
    c.runFile = QStringLiteral("Pressure_CALI_");
    c.dropPutBack = QStringLiteral("plant drop write 4 1");
    c.restartMeasuring = QStringLiteral("plant restart after sample 2");
    c.restartBeforeSave = QStringLiteral("plant restart after write 2");
    return c;
}

void TestPressureCali::boardRestarts()
{
    QFETCH(int, row);
    logintest::boardRestarts(*m_bench, board(), calibration(), logintest::Row(row));
}

void TestPressureCali::saveConfirms_data()
{
    logintest::addSaveRows();
    logintest::addSaveRowInTest();
}

void TestPressureCali::saveConfirms()
{
    QFETCH(int, row);
    logintest::saveConfirms(*m_bench, board(), calibration(), logintest::SaveRow(row));
}

void TestPressureCali::freshStartsBounded()
{
    // A board that asks for a log-in during every run is started afresh
    // before three runs in a row, not before the fourth; and never while a
    // patient test runs.
    setSavedOffsets({7, -5, 3, 2, 1});
    const auto run = [this](const QString& line) {
        m_bench->command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
        m_bench->command(line);
        QList<float> averages;
        const CaliResult r = ParamGenerationImpl().startPressureCali(averages);
        m_bench->command(QStringLiteral("plant reset"));
        setSavedOffsets({7, -5, 3, 2, 1});
        return r;
    };
    const int before = logintest::freshStarts();
    QVERIFY(logintest::boardAsksForLogIn(*m_bench, board()));
    {
        TestVarSingleton::getInstance()->devState = 2;
        auto back = qScopeGuard([] { TestVarSingleton::getInstance()->devState = 1; });
        const int powerOns = m_bench->sim()->powerOnCount();
        const CaliResult r = run(QStringLiteral("plant drop none"));
        QVERIFY2(r.outcome == CaliOutcome::Passed, qPrintable(logintest::describe(r)));
        QCOMPARE(logintest::freshStarts(), before);
        QCOMPARE(m_bench->sim()->powerOnCount(), powerOns);
    }
    for (int i = 1; i <= 4; ++i) {
        const CaliResult r = run(QStringLiteral("plant restart after sample 2"));
        QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(logintest::describe(r)));
        QCOMPARE(r.text, logintest::restarted());
        QCOMPARE(logintest::freshStarts(), before + qMin(i, 3));
    }
    // A run the board lets end counts from 0 again: the next is started afresh.
    QVERIFY(run(QStringLiteral("plant drop none")).outcome == CaliOutcome::Passed);
    QCOMPARE(logintest::freshStarts(), before + 3);
    QVERIFY(run(QStringLiteral("plant drop none")).outcome == CaliOutcome::Passed);
    QCOMPARE(logintest::freshStarts(), before + 4);
}

void TestPressureCali::ownStartAtTheLink_data()
{
    QTest::addColumn<bool>("withdrawn");
    QTest::newRow("a test begins before the link comes to it") << false;
    QTest::newRow("withdrawn before the link comes to it") << true;
}

void TestPressureCali::ownStartAtTheLink()
{
    // The link comes to an ask for its own start only between two frames:
    // while it awaits a frame the board ignores twice, the ask is withdrawn
    // (none follows) or a test begins (it power-cycles nothing).
    QFETCH(bool, withdrawn);
    ElecUart& link = ElecThreadCtrl::getInstance()->m_elecUart;
    const int powerOns = m_bench->sim()->powerOnCount();
    const quint32 ended = link.ownStarts();
    const quint32 taken = link.ownStartsTaken();
    const int asked = m_bench->framesOf(ELEC_GET_TH_PARAM).size();
    m_bench->command(QStringLiteral("ignore 2"));
    board()->getElecThParamCmd();
    QVERIFY(QTest::qWaitFor([&] { return m_bench->framesOf(ELEC_GET_TH_PARAM).size() > asked; }, 10000));
    auto back = qScopeGuard([] { TestVarSingleton::getInstance()->devState = 1; });
    link.askOwnStart();
    if (withdrawn)
        QVERIFY(link.withdrawOwnStart());
    else
        TestVarSingleton::getInstance()->devState = 2;
    QVERIFY(m_bench->linkDelivered(board()));
    if (withdrawn) {
        QCOMPARE(link.ownStartsTaken(), taken);
        QCOMPARE(link.ownStarts(), ended);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(link.ownStarts(), ended + 1, 10000);
        QCOMPARE(int(link.ownStartResult()), int(ElecUart::OwnStart::Refused));
    }
    QCOMPARE(m_bench->sim()->powerOnCount(), powerOns);
}

void TestPressureCali::saveConfirmed_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QList<int> >("kept");
    const QString timeout = QStringLiteral("超时");
    const QString unknown = QStringLiteral("超时\n板卡保存的参数未知");
    const QList<int> old = {7, -5, 3, 2, 1};
    // The start's read of the offsets in use is the first block asked for.
    // Every failure leaves the old offsets saved and in use: a saved write
    // the board may have taken is undone by saving the old ones again.
    QTest::newRow("saved write answered, not kept") << "plant refuse save on" << timeout << old;
    // A block the board owes may still come: no later block can confirm
    // the old offsets saved again.
    QTest::newRow("block read back lost") << "plant drop block 1 2" << unknown << old;
    QTest::newRow("block read back late") << "plant hold block 1 2" << unknown << old;
    QTest::newRow("block read back changed") << "plant alter save 1" << timeout << old;
    QTest::newRow("answer to the saved write lost once, sent again")
        << "plant drop savereply 1" << QString() << QList<int>{12, -3, 104, 0, 0};
    // The saved write and its re-sends lost: the link gives up on it. The
    // first time in a process it then power-cycles the board and logs in
    // again, later times not; either way the board keeps the old offsets,
    // and the same fault ends the same way.
    QTest::newRow("saved write and its re-sends lost") << "plant drop save 4" << timeout << old;
    QTest::newRow("saved write and its re-sends lost again") << "plant drop save 4" << timeout << old;
    // When the old offsets are not confirmed either, the failure says that
    // what the board keeps is not known.
    QTest::newRow("both read-backs lost") << "plant drop block 2 2" << unknown << old;
    QTest::newRow("both saved writes changed") << "plant alter save 2" << unknown << QList<int>{8, -4, 4, 3, 2};
}

void TestPressureCali::saveConfirmed()
{
    QFETCH(QString, line);
    QFETCH(QString, err);
    QFETCH(QList<int>, kept);
    const bool pass = err.isEmpty();
    const QList<int> old = {7, -5, 3, 2, 1};
    setSavedOffsets(old);
    m_bench->command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
    m_bench->command(line);
    ParamGenerationImpl cali;
    QString failure;
    CaliOutcome outcome = CaliOutcome::Passed;
    const QList<float> avg = pressureRun(cali, failure, outcome);
    QCOMPARE(failure, err);
    const CaliOutcome expected = pass ? CaliOutcome::Passed
        : err.endsWith(QStringLiteral("板卡保存的参数未知")) ? CaliOutcome::StoredUnknown
                                                          : CaliOutcome::Failed;
    QCOMPARE(int(outcome), int(expected));
    QCOMPARE(avg.size(), 5);
    // A late block comes after all.
    m_bench->command(QStringLiteral("plant release"));
    QVERIFY(m_bench->linkDelivered(board()));
    // The new offsets went out with the save flag, whatever became of them;
    // after a failure the old ones followed.
    QCOMPARE(board()->getAllChRawList().size(), 0);
    bool savedWrite = false;
    for (const BoardSim::HostFrame& f : m_bench->framesOf(ELEC_SET_PARAM))
        savedWrite = savedWrite || (f.data.size() > 1 && f.data.at(1) == 1);
    QVERIFY(savedWrite);
    Writes savedWrites;
    for (const auto& w : plant()->paramWrites())
        if (w.first)
            savedWrites << w;
    QVERIFY(!savedWrites.isEmpty());
    QCOMPARE(savedWrites.last().second, offsets(pass ? QList<int>{12, -3, 104, 0, 0} : old));
    // Whatever the board keeps, a failure leaves the old offsets in use.
    for (int ch = 0; ch < 5; ++ch) {
        QCOMPARE(int(plant()->param(32 + ch)), pass ? kept.at(ch) : old.at(ch));
        QCOMPARE(int(plant()->savedParam(32 + ch)), kept.at(ch));
    }
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Pass_")).size(), pass ? 1 : 0);
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Fail_")).size(), pass ? 0 : 1);
}

void TestPressureCali::zeroOffsetsConfirmed_data()
{
    QTest::addColumn<QString>("zeros");
    QTest::addColumn<QList<int> >("written");
    QTest::addColumn<bool>("refused");
    const QString allZero = QStringLiteral("0.4 -0.9 0.2 -0.3 0");
    const QString partlyZero = QStringLiteral("12.7 0.4 -3.2 -0.9 0");
    QTest::newRow("all new 0, save refused") << allZero << QList<int>{0, 0, 0, 0, 0} << true;
    QTest::newRow("partly new 0, save refused") << partlyZero << QList<int>{12, 0, -3, 0, 0} << true;
    QTest::newRow("all new 0, save taken") << allZero << QList<int>{0, 0, 0, 0, 0} << false;
    QTest::newRow("partly new 0, save taken") << partlyZero << QList<int>{12, 0, -3, 0, 0} << false;
}

void TestPressureCali::zeroOffsetsConfirmed()
{
    // Offsets of 0 are what the board has in use while it measures: the
    // read-back may not take them for stored.
    QFETCH(QString, zeros);
    QFETCH(QList<int>, written);
    QFETCH(bool, refused);
    const QList<int> old = {7, -5, 3, 2, 1};
    setSavedOffsets(old);
    m_bench->command(QStringLiteral("plant pressure zeros ") + zeros);
    if (refused)
        m_bench->command(QStringLiteral("plant refuse save on"));
    ParamGenerationImpl cali;
    QString err;
    CaliOutcome outcome = CaliOutcome::Passed;
    const QList<float> avg = pressureRun(cali, err, outcome);
    QCOMPARE(avg.size(), 5);
    QCOMPARE(err, refused ? QStringLiteral("超时") : QString());
    Writes saved;
    for (const auto& w : plant()->paramWrites())
        if (w.first)
            saved << w;
    // A refused save is undone by saving the old offsets again.
    QCOMPARE(saved.size(), refused ? 2 : 1);
    QCOMPARE(saved.first().second, offsets(written));
    QCOMPARE(saved.last().second, offsets(refused ? old : written));
    const QList<int> kept = refused ? old : written;
    for (int ch = 0; ch < 5; ++ch)
        QCOMPARE(int(plant()->savedParam(32 + ch)), kept.at(ch));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (int ch = 0; ch < 5; ++ch)
                if (int(plant()->param(32 + ch)) != kept.at(ch))
                    return false;
            return true;
        }(),
        30000);
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Pass_")).size(), refused ? 0 : 1);
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Fail_")).size(), refused ? 1 : 0);
}

void TestPressureCali::offsetsInUseUnreadWritesNothing()
{
    // The link's copy of the block is not the board's: nothing may be put
    // back from it.
    setSavedOffsets({7, -5, 3, 2, 1});
    m_bench->command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
    m_bench->command(QStringLiteral("plant drop block 1"));
    ParamGenerationImpl cali;
    QString err;
    CaliOutcome outcome = CaliOutcome::Passed;
    const QList<float> avg = pressureRun(cali, err, outcome);
    QCOMPARE(err, QStringLiteral("超时"));
    QCOMPARE(avg, QList<float>());
    // A later write would have reached the board before this answer.
    QVERIFY(m_bench->linkDelivered(board()));
    QCOMPARE(plant()->paramWrites(), Writes());
    QVERIFY(m_bench->framesOf(ELEC_SET_PARAM).isEmpty());
    for (int ch = 0; ch < 5; ++ch) {
        QCOMPARE(int(plant()->savedParam(32 + ch)), QList<int>({7, -5, 3, 2, 1}).at(ch));
        QCOMPARE(int(plant()->param(32 + ch)), QList<int>({7, -5, 3, 2, 1}).at(ch));
    }
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Fail_")).size(), 1);
}

void TestPressureCali::offsetLimits_data()
{
    QTest::addColumn<QList<float> >("averages");
    QTest::addColumn<bool>("pass");
    QTest::newRow("105.0") << QList<float>{0, 0, 105.0f, 0, 0} << true;
    QTest::newRow("-105.0") << QList<float>{-105.0f, 0, 0, 0, 0} << true;
    QTest::newRow("105.01 on channel 2") << QList<float>{0, 0, 105.01f, 0, 0} << false;
    QTest::newRow("-105.01 on channel 4") << QList<float>{0, 0, 0, 0, -105.01f} << false;
    QTest::newRow("all small") << QList<float>{12.7f, -3.2f, 104.9f, 0.4f, -0.9f} << true;
}

void TestPressureCali::offsetLimits()
{
    QFETCH(QList<float>, averages);
    QFETCH(bool, pass);
    QCOMPARE(ParamGenerationImpl::judgeOffsets(averages), pass ? QString() : QStringLiteral("压力超出范围"));
}

void TestPressureCali::checkLimits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("pressure");
    QTest::addColumn<int>("env");
    QTest::addColumn<QString>("error");
    const QString pres = QStringLiteral("压力超出范围");
    const QString temp = QStringLiteral("温度超出范围");
    QTest::newRow("normal 17.0 inside") << 0 << 17.0 << 30 << QString();
    QTest::newRow("normal -17.0 inside") << 0 << -17.0 << 30 << QString();
    QTest::newRow("normal 17.5 outside") << 0 << 17.5 << 30 << pres;
    QTest::newRow("normal 25 degC") << 0 << 0.0 << 25 << QString();
    QTest::newRow("normal 35 degC") << 0 << 0.0 << 35 << QString();
    QTest::newRow("normal 24 degC") << 0 << 0.0 << 24 << temp;
    QTest::newRow("normal 36 degC") << 0 << 0.0 << 36 << temp;
    QTest::newRow("normal 36 degC and 20 Pa") << 0 << 20.0 << 36 << pres;
    QTest::newRow("high -34.0 inside") << 1 << -34.0 << 45 << QString();
    QTest::newRow("high 34.0 inside") << 1 << 34.0 << 45 << QString();
    QTest::newRow("high 34.5 outside") << 1 << 34.5 << 45 << pres;
    QTest::newRow("high 40 degC") << 1 << 0.0 << 40 << QString();
    QTest::newRow("high 50 degC") << 1 << 0.0 << 50 << QString();
    QTest::newRow("high 39 degC") << 1 << 0.0 << 39 << temp;
    QTest::newRow("high 51 degC") << 1 << 0.0 << 51 << temp;
    QTest::newRow("kind 2 judged high") << 2 << 30.0 << 45 << QString();
}

void TestPressureCali::checkLimits()
{
    QFETCH(int, kind);
    QFETCH(double, pressure);
    QFETCH(int, env);
    QFETCH(QString, error);
    // The deviating channel is the last, so every channel is looked at.
    QList<float> values;
    const QString got = PressureCheck::judge(IParamCheck::PressureChkType(kind),
                                             frames({0, 0, 0, 0, pressure}, env), values);
    QCOMPARE(got, error);
    QCOMPARE(values, (QList<float>{0, 0, 0, 0, float(pressure), float(env)}));
}

void TestPressureCali::checkAgainstBoard_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("zeros");
    QTest::addColumn<int>("env");
    QTest::addColumn<QString>("error");
    QTest::newRow("high passes 1") << int(IParamCheck::HighTempChk) << "30 -30 0 5 -5" << 45 << QString();
    QTest::newRow("normal passes 0") << int(IParamCheck::NormalTempChk) << "30 -30 0 5 -5" << 45
                                     << QStringLiteral("压力超出范围");
    QTest::newRow("normal too warm") << int(IParamCheck::NormalTempChk) << "10 -10 0 5 -5" << 45
                                     << QStringLiteral("温度超出范围");
    QTest::newRow("normal inside") << int(IParamCheck::NormalTempChk) << "10 -10 0 5 -5" << 28 << QString();
}

void TestPressureCali::checkAgainstBoard()
{
    QFETCH(int, kind);
    QFETCH(QString, zeros);
    QFETCH(int, env);
    QFETCH(QString, error);
    m_bench->command(QStringLiteral("plant pressure zeros ") + zeros);
    m_bench->command(QStringLiteral("plant pressure env %1").arg(env));
    ParamCheckImpl check;
    QString err;
    const QList<float> values = check.startPressureChk(IParamCheck::PressureChkType(kind), err);
    QCOMPARE(err, error);
    QCOMPARE(values.size(), 6);
    QCOMPARE(values.at(5), float(env));
    const QStringList z = zeros.split(QLatin1Char(' '));
    for (int ch = 0; ch < 5; ++ch)
        QVERIFY(qAbs(values.at(ch) - z.at(ch).toFloat()) < 0.06);
    QCOMPARE(runFiles(QStringLiteral("Pressure_CHK_")).size(), 1);
    QCOMPARE(runFiles(error.isEmpty() ? QStringLiteral("Pressure_CHK_Pass_") : QStringLiteral("Pressure_CHK_Fail_")).size(), 1);
    QCOMPARE(board()->getAllChRawList().size(), 0);
    // The check writes no parameter.
    QVERIFY(plant()->paramWrites().isEmpty());
}

void TestPressureCali::checkEndsWhenTheBoardRestarts()
{
    // The board restarts while the check measures: the check fails saying
    // so; the next one starts the board afresh and passes.
    const int before = logintest::freshStarts();
    m_bench->command(QStringLiteral("plant pressure zeros 10 -10 0 5 -5"));
    m_bench->command(QStringLiteral("plant pressure env 28"));
    m_bench->command(QStringLiteral("plant restart after sample 2"));
    QString err;
    ParamCheckImpl().startPressureChk(IParamCheck::NormalTempChk, err);
    QCOMPARE(err, logintest::restarted());
    QCOMPARE(runFiles(QStringLiteral("Pressure_CHK_Fail_")).size(), 1);
    QCOMPARE(logintest::freshStarts(), before);
    ParamCheckImpl().startPressureChk(IParamCheck::NormalTempChk, err);
    QCOMPARE(err, QString());
    QCOMPARE(logintest::freshStarts(), before + 1);
}

void TestPressureCali::delegatedPassThrough_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("NTC calibration") << 0;
    QTest::newRow("LED calibration") << 1;
    QTest::newRow("pump calibration") << 2;
    QTest::newRow("NTC check") << 3;
    QTest::newRow("LED check") << 4;
    QTest::newRow("pump check") << 5;
}

void TestPressureCali::delegatedPassThrough()
{
    // No card in the slot: each delegated step ends with its own text,
    // which the driver hands on as it came.
    QFETCH(int, op);
    QString direct;
    runPoolTask([&] {
        float v = 0;
        QList<QPair<int, int> > leds;
        QList<QPair<QPair<int, int>, float> > pumps;
        AlgorithmApiImpl api;
        switch (op) {
        case 0: direct = NtcCali::getInstance()->startNtcCali(0, v).text; break;
        case 1: direct = LedCali::getInstance()->startLedCali(2800, leds).text; break;
        case 2: direct = PumpCali::getInstance()->startPumpCali(&api, pumps).text; break;
        case 3: direct = NtcCali::getInstance()->startNtcCali(1, v).text; break;
        case 4: direct = LedCheck::getInstance()->startLedChk(2800, leds); break;
        default: direct = PumpCheck::getInstance()->startPumpCheck(&api, pumps); break;
        }
    });
    ParamGenerationImpl cali;
    ParamCheckImpl check;
    QString err;
    float v = 0;
    QList<QPair<int, int> > leds;
    QList<QPair<QPair<int, int>, float> > pumps;
    switch (op) {
    case 0: err = cali.startNtcCali(v).text; break;
    case 1: err = cali.startLedCali(2800, leds).text; break;
    case 2: err = cali.startPumpPeriodCali(pumps).text; break;
    case 3: check.startNtcChk(err); break;
    case 4: check.startLedChk(2800, err); break;
    default: check.startPumpPeriodChk(err); break;
    }
    QVERIFY(!direct.isEmpty());
    QCOMPARE(err, direct);
}

void TestPressureCali::silentBoardTimesOut()
{
    setSavedOffsets({7, -5, 3, 2, 1});
    m_bench->command(QStringLiteral("silent on"));
    ParamGenerationImpl cali;
    QString err;
    CaliOutcome outcome = CaliOutcome::Passed;
    pressureRun(cali, err, outcome);
    QCOMPARE(err, QStringLiteral("超时"));
    QString chk;
    const QList<float> values = ParamCheckImpl().startPressureChk(IParamCheck::NormalTempChk, chk);
    QCOMPARE(chk, QStringLiteral("超时"));
    // Nothing measured: no value to take for a measurement.
    QCOMPARE(values, QList<float>());
    m_bench->command(QStringLiteral("silent off"));
    for (const auto& write : plant()->paramWrites())
        QVERIFY(!write.first);
    for (int ch = 0; ch < 5; ++ch)
        QCOMPARE(int(plant()->savedParam(32 + ch)), QList<int>({7, -5, 3, 2, 1}).at(ch));
    QCOMPARE(runFiles(QStringLiteral("Pressure_CALI_Fail_")).size(), 1);
    QCOMPARE(runFiles(QStringLiteral("Pressure_CHK_Fail_")).size(), 1);
}

TQ_TEST_MAIN(TestPressureCali)
#include "tst_pressurecali.moc"
