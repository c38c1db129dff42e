// The main-board link (real ElecUart on a real tty) against the simulated
// control board: start-up, card and heater reports, samples, re-sending,
// power-cycling a silent board and the firmware transfer.

#include "Config/AppPaths.h"
#include "queuedspy.h"
#include "Config/Config.h"
#include "ElecBox/elecuart.h"
#include "Global/testvarsingleton.h"
#include "SyntheticFrames.h"
#include "LogCount.h"
#include "boardfixture.h"
#include "log/Log.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace boardtest;

namespace {

int countOf(const QList<quint16>& cmds, quint16 cmd)
{
    return int(std::count(cmds.begin(), cmds.end(), cmd));
}

// The commands with a write repeated right after it taken as one. With the
// link's waits at a twentieth a loaded machine can answer a frame after its
// acknowledgement wait, and the link rightly writes it again.
QList<quint16> withoutRepeats(const QList<quint16>& cmds)
{
    QList<quint16> out;
    for (quint16 c : cmds)
        if (out.isEmpty() || out.last() != c)
            out << c;
    return out;
}

} // namespace

class TstElecSim : public QObject
{
    Q_OBJECT
private slots:
    // The link's log carries the board's text lines, which mark the end of
    // its reports.
    void initTestCase() { spdlog_init(); }
    void cleanupTestCase() { spdlog_deinit(); }
    void cleanup()
    {
        BoardTiming::setScale(1.0);
        ElecFrame::setSampleLimit(0);
        ElecUart::setReceiveTickMs(0);
    }
    void startUpPowersOnAndLogsIn();
    void loginWaitsAfterPowerOn();
    void reportsAnsweredDuringStartUp();
    void cardAndHeaterReports();
    void samplesAtFrameRate();
    void reportsOutsideARunBounded();
    void resendsUntilAcknowledged();
    void reportDoesNotAcknowledge();
    void boardAsksForNewLogin();
    void acknowledgedFrameNotResent();
    void silentBoardPowerCycledOnce();
    void firmwareTransfer();
    void flashedStandInReportsItsVersion();
    void firmwareMd5Refused();
    void firmwareTimeoutReported();
    void firmwareTooLargeForTheFramesRefused();
    void lostClearingOfTheCloudMarkIsWrittenAgain_data();
    void lostClearingOfTheCloudMarkIsWrittenAgain();
    void streamFromFile();
    void syntheticRunThroughTheBoard();
    void portMissingStillFinishes();

private:
    void startLinked(Bench& b, ElecLink& link)
    {
        link.start(b.mainPort());
        QTRY_VERIFY_WITH_TIMEOUT(link.worker.isInitDone(), 20000);
    }
    // The board asks for a new log-in while nothing waits; the commands it
    // receives from then until a sample stop sent after the log-in's reply.
    static QList<quint16> commandsAroundNewLogin(Bench& b, ElecFrame& f)
    {
        b.sim()->clearRecords();
        b.sim()->command(QStringLiteral("relogin now"));
        if (!QTest::qWaitFor([&] { return b.framesOf(ELEC_LOGIN).size() == 1; }, 20000)
            || !QTest::qWaitFor([&] { return f.m_replyFlag.load(); }, 20000)) // the log-in's reply handled
            return {};
        f.elecSampleStopCmd();
        if (!QTest::qWaitFor([&] { return b.framesOf(ELEC_SAMPLE_STOP).size() == 1; }, 20000))
            return {};
        return b.mainCommands();
    }
};

void TstElecSim::startUpPowersOnAndLogsIn()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    const QList<quint16> cmds = b.mainCommands();
    QVERIFY2(cmds.size() >= 4, qPrintable(QString::number(cmds.size())));
    QCOMPARE(cmds.mid(0, 4), QList<quint16>({ELEC_LOGIN, ELEC_VERSION, ELEC_GET_PARAM, ELEC_GET_TH_PARAM}));
    QCOMPARE(b.sim()->powerOnCount(), 1);
    QCOMPARE(b.sim()->zeroBytesWhileOff(), 40000);
    QCOMPARE(tqtest::readFile(b.gpioValue()), QByteArray("1"));
    QCOMPARE(link.worker.m_elecFrame.mcuVersion(), QStringLiteral("V1.2.3"));
    QTRY_COMPARE(link.worker.m_elecFrame.getElecParamBytes(), BoardSim::paramBlock());
    QTRY_COMPARE(link.worker.m_elecFrame.getElecThParamBytes(), BoardSim::thresholdBlock());
    QCOMPARE(int(link.worker.m_elecFrame.getElecThParam().c_null_card_ps), 500);
    QCOMPARE(link.worker.statusText(), QString());
    // Every written frame was acknowledged: nothing was written twice.
    QCOMPARE(countOf(b.mainCommands(), ELEC_LOGIN), 1);
    // Stopping the thread closes and deletes the port.
    link.thread.quit();
    QVERIFY(link.thread.wait(5000));
    QVERIFY(!link.worker.m_serialPort);
}

void TstElecSim::loginWaitsAfterPowerOn()
{
    Bench b;
    // Scaled 15000 ms (1500 ms) against the simulator's 10 ms power polling.
    BoardTiming::setScale(0.1);
    ElecLink link;
    startLinked(b, link);
    const auto logins = b.framesOf(ELEC_LOGIN);
    QVERIFY(!logins.isEmpty());
    QCOMPARE(b.sim()->powerOnCount(), 1);
    const qint64 gap = logins.first().ms - b.sim()->lastPowerOnMs();
    QVERIFY2(gap >= qint64(BoardTiming::scaled(15000)) - 50, qPrintable(QString::number(gap)));
}

// Reports are answered on the next send tick, also while the link waits
// after power-on and while its first log-in waits for an acknowledgement.
void TstElecSim::reportsAnsweredDuringStartUp()
{
    Bench b;
    ElecLink link;
    link.start(b.mainPort());
    QTRY_COMPARE_WITH_TIMEOUT(b.sim()->powerOnCount(), 1, 10000);
    // The wait after power-on is under way; from here the log-in's
    // acknowledgement wait lasts 1000 ms.
    BoardTiming::setScale(0.5);
    b.sim()->command(QStringLiteral("ignore 1")); // the first log-in goes unanswered
    b.sim()->command(QStringLiteral("insert"));
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_CARD_STATUS).size(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_LOGIN).size(), 1, 20000);
    QVERIFY(b.framesOf(ELEC_CARD_STATUS).at(0).ms < b.framesOf(ELEC_LOGIN).at(0).ms);

    b.sim()->command(QStringLiteral("pull"));
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_CARD_STATUS).size(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_LOGIN).size(), 2, 20000);
    QVERIFY(b.framesOf(ELEC_CARD_STATUS).at(1).ms < b.framesOf(ELEC_LOGIN).at(1).ms);
    for (const auto& answer : b.framesOf(ELEC_CARD_STATUS))
        QCOMPARE(answer.data, QByteArray(1, '\0'));
    QTRY_VERIFY_WITH_TIMEOUT(link.worker.isInitDone(), 20000);
    QCOMPARE(countOf(b.mainCommands(), ELEC_LOGIN), 2);
}

void TstElecSim::cardAndHeaterReports()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    ElecFrame& f = link.worker.m_elecFrame;
    QSignalSpy inserted(&f, &ElecFrame::sigInsertCard);
    QSignalSpy pulled(&f, &ElecFrame::sigPullCard);

    b.sim()->command(QStringLiteral("insert"));
    QTRY_COMPARE(inserted.count(), 1);
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 1);
    // The report is answered with its command and 00.
    QTRY_VERIFY(!b.framesOf(ELEC_CARD_STATUS).isEmpty());
    QCOMPARE(b.framesOf(ELEC_CARD_STATUS).first().data, QByteArray(1, '\0'));

    b.sim()->command(QStringLiteral("pull"));
    QTRY_COMPARE(pulled.count(), 1);
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
    QCOMPARE(inserted.count(), 1);

    QList<WidgetParam> seen;
    QMutex m;
    f.AddWidgetOPCallback(SampleHeatWidget, [&](WidgetParam p) {
        QMutexLocker l(&m);
        seen << p;
    });
    b.sim()->command(QStringLiteral("heatstep 20"));
    f.elecHeatStartCmd(1, 3750);
    QTRY_VERIFY_WITH_TIMEOUT(f.m_heatState.load() == 2, 20000);
    {
        QMutexLocker l(&m);
        QVERIFY(seen.size() >= 2);
        QCOMPARE(seen.first().status, QStringLiteral("1"));
        QCOMPARE(seen.last().status, QStringLiteral("2"));
        QCOMPARE(seen.last().temp, QStringLiteral("37.50"));
    }
    // Heating finished: the link ends it with mode 2.
    QTRY_VERIFY(b.framesOf(ELEC_HEAT_START).size() >= 2);
    QCOMPARE(b.framesOf(ELEC_HEAT_START).last().data.toHex(), QByteArray("ff020ea6"));
}

void TstElecSim::samplesAtFrameRate()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    ElecFrame& f = link.worker.m_elecFrame;
    f.clearDataQueue();
    QElapsedTimer t;
    t.start();
    f.elecTestStartCmd(255);
    QTRY_VERIFY_WITH_TIMEOUT(f.getAllChRawList().size() >= 50, 20000);
    const qint64 ms = t.elapsed();
    f.stopMcuTest();
    QTRY_VERIFY(!b.framesOf(ELEC_TEST_STOP).isEmpty());
    QVERIFY(b.reportsEnded());
    const QList<SampleRawData> all = f.getAllChRawList();
    // 50 frames a second: 50 frames take about a second, never much less.
    QVERIFY2(ms >= 800, qPrintable(QString::number(ms)));
    for (int i = 0; i < all.size(); ++i) {
        QCOMPARE(all.at(i).status, 5);
        QCOMPARE(all.at(i).pressureList.first().first, 10001 + i);
    }
    QCOMPARE(f.lostFrameCount.load(), 0);
    int drained = 0;
    SampleRawData r;
    while (f.getDataFromQueue(r))
        ++drained;
    QCOMPARE(drained, all.size());
    // The frames stop with the test: none before a later text line either.
    const int n = f.getAllChRawList().size();
    QVERIFY(b.reportsEnded());
    QCOMPARE(f.getAllChRawList().size(), n);
}

// A board that goes on reporting outside a run (a lost stop) leaves the
// sample lists bounded, holding its newest frames, and the loss is logged
// once; a run after the clear keeps every frame it reports.
void TstElecSim::reportsOutsideARunBounded()
{
    constexpr int limit = 600;
    constexpr int streamed = 1500;
    ElecFrame::setSampleLimit(limit);
    // Reports every 2 ms, taken in as fast.
    ElecUart::setReceiveTickMs(1);
    Bench b;
    const tqtest::LogCount log("elec");
    QVERIFY(log.attached());
    ElecLink link;
    startLinked(b, link);
    ElecFrame& f = link.worker.m_elecFrame;
    QByteArray lines;
    for (int i = 0; i < streamed; ++i)
        lines += BoardSim::samplePayload(5, 10001 + i).toHex(' ') + "\n";
    const QString file = b.root.path(QStringLiteral("stream.txt"));
    QVERIFY(tqtest::writeFile(file, lines));
    b.command(QStringLiteral("rate 2"));
    b.command(QStringLiteral("stream ") + file);
    QVERIFY(b.reportsEnded());
    const QList<SampleRawData> kept = f.getAllChRawList();
    QCOMPARE(kept.size(), limit);
    QCOMPARE(kept.first().pressureList.first().first, 10001 + streamed - limit);
    QCOMPARE(kept.last().pressureList.first().first, 10000 + streamed);
    int queued = 0;
    SampleRawData r;
    while (f.getDataFromQueue(r))
        ++queued;
    QCOMPARE(queued, limit);
    const QString full = QStringLiteral("sample list full");
    QCOMPARE(log.linesHolding(full).size(), 1);

    b.command(QStringLiteral("rate 20"));
    f.clearDataQueue();
    f.elecTestStartCmd(255);
    QTRY_VERIFY_WITH_TIMEOUT(f.getAllChRawList().size() >= 50, 20000);
    f.stopMcuTest();
    QTRY_VERIFY_WITH_TIMEOUT(!b.framesOf(ELEC_TEST_STOP).isEmpty(), 20000);
    QVERIFY(b.reportsEnded());
    const QList<SampleRawData> run = f.getAllChRawList();
    QVERIFY2(run.size() < limit, qPrintable(QString::number(run.size())));
    for (int i = 0; i < run.size(); ++i)
        QCOMPARE(run.at(i).pressureList.first().first, 10001 + i);
    QCOMPARE(log.linesHolding(full).size(), 1);
}

void TstElecSim::resendsUntilAcknowledged()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    tqtest::QueuedSpy errors(&link.worker, &SerialPortObj::sendErrSig);
    b.command(QStringLiteral("ignore 2"));
    link.worker.m_elecFrame.elecCheckCardCmd();
    link.worker.m_elecFrame.elecSampleStopCmd(); // queued behind, written after the ack
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_SAMPLE_STOP).size(), 1, 20000);
    const auto writes = b.framesOf(ELEC_CHECK_CARD);
    QCOMPARE(writes.size(), 3);
    // 40 polls of (scaled) 50 ms between the writes.
    const qint64 poll = 40 * qint64(BoardTiming::scaled(50));
    QVERIFY2(writes.at(1).ms - writes.at(0).ms >= poll - 5, qPrintable(QString::number(writes.at(1).ms - writes.at(0).ms)));
    QVERIFY(writes.at(2).ms - writes.at(1).ms >= poll - 5);
    QVERIFY(b.framesOf(ELEC_SAMPLE_STOP).first().ms > writes.at(2).ms);
    // A later command as the marker: it goes once the stop is answered, and
    // a copy of the stop or of the check would go before it.
    link.worker.m_elecFrame.elecSampleStopCmd();
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_SAMPLE_STOP).size(), 2, 20000);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(b.framesOf(ELEC_CHECK_CARD).size(), 3);
}

void TstElecSim::reportDoesNotAcknowledge()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    BoardTiming::setScale(0.5); // an acknowledgement wait of 1000 ms
    b.command(QStringLiteral("ignore 1"));
    link.worker.m_elecFrame.elecTestStopCmd(255);
    QTRY_COMPARE(b.framesOf(ELEC_TEST_STOP).size(), 1);
    // A report arriving while the stop waits is answered at once, but the
    // stop is still written again.
    b.sim()->command(QStringLiteral("insert"));
    QTRY_VERIFY(!b.framesOf(ELEC_CARD_STATUS).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_TEST_STOP).size(), 2, 15000);
    QVERIFY(b.framesOf(ELEC_CARD_STATUS).first().ms < b.framesOf(ELEC_TEST_STOP).at(1).ms);
}

void TstElecSim::boardAsksForNewLogin()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    b.sim()->clearRecords();
    b.command(QStringLiteral("relogin"));
    link.worker.m_elecFrame.elecTestStopCmd(255);
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_TEST_STOP).size(), 2, 15000);
    const QList<quint16> cmds = b.mainCommands();
    QCOMPARE(cmds, QList<quint16>({ELEC_TEST_STOP, ELEC_LOGIN, ELEC_TEST_STOP}));
}

// A new log-in asked for when nothing waits re-sends nothing: the test
// stop taken before does not run again.
void TstElecSim::acknowledgedFrameNotResent()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    ElecFrame& f = link.worker.m_elecFrame;
    f.elecTestStopCmd(255);
    QTRY_VERIFY(f.m_replyFlag.load());
    QCOMPARE(b.framesOf(ELEC_TEST_STOP).size(), 1);
    QCOMPARE(commandsAroundNewLogin(b, f), QList<quint16>({ELEC_LOGIN, ELEC_SAMPLE_STOP}));
}

void TstElecSim::silentBoardPowerCycledOnce()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    tqtest::QueuedSpy errors(&link.worker, &SerialPortObj::sendErrSig);
    b.sim()->clearRecords();
    b.command(QStringLiteral("silent on"));
    link.worker.m_elecFrame.elecCheckCardCmd();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 20000);
    // The link writes the frame four times (counted in tst_elecparser); the
    // last write can still sit in the port's buffer when the supply goes
    // off, and a board without power reads nothing.
    QTRY_VERIFY(b.framesOf(ELEC_CHECK_CARD).size() >= 3);
    QVERIFY(b.framesOf(ELEC_CHECK_CARD).size() <= 4);
    // Queued while the board is power-cycled: kept, sent after the log-in.
    link.worker.m_elecFrame.elecSampleStopCmd();
    QTRY_COMPARE_WITH_TIMEOUT(b.sim()->powerOnCount(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(b.framesOf(ELEC_SAMPLE_STOP).size(), 1, 20000);
    const QList<quint16> cmds = b.mainCommands();
    QVERIFY(cmds.indexOf(ELEC_LOGIN) >= 0);
    QVERIFY(cmds.indexOf(ELEC_SAMPLE_STOP) > cmds.indexOf(ELEC_LOGIN));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(QByteArray(errors.first().first().toByteArray().mid(4, 2).toHex()), QByteArray("cd0c"));

    // A second failure only logs: no second power cycle.
    b.command(QStringLiteral("silent on"));
    link.worker.m_elecFrame.elecCheckCardCmd();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 2, 20000);

    // The dropped frame waits no more: a new log-in does not send it again.
    // The exchange comes after the failure was handled, so a power cycle
    // for it would have come before.
    b.command(QStringLiteral("silent off"));
    QList<quint16> around = commandsAroundNewLogin(b, link.worker.m_elecFrame);
    // The dropped frame's last write can still leave the port's buffer after
    // the failure was handled, ahead of the log-in; none may follow it.
    while (!around.isEmpty() && around.first() == ELEC_CHECK_CARD)
        around.removeFirst();
    QStringList names;
    for (quint16 c : around)
        names << QString::number(c, 16);
    QVERIFY2(around == QList<quint16>({ELEC_LOGIN, ELEC_SAMPLE_STOP}), qPrintable(names.join(' ')));
    QCOMPARE(b.sim()->powerOnCount(), 2);
}

namespace {

QByteArray firmware(int size)
{
    QByteArray fw;
    fw.reserve(size);
    quint32 x = 12345;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        fw.append(char(x >> 16));
    }
    return fw;
}

void stage(const tqtest::TestRoot& root, const QByteArray& fw, const QByteArray& md5Line)
{
    QVERIFY(tqtest::writeFile(root.path(QStringLiteral("Upgrade/TQ310_MCU.bin")), fw));
    QVERIFY(tqtest::writeFile(root.path(QStringLiteral("Upgrade/MD5")), "TQ310_MD5=abc\r\n" + md5Line + "\r\n"));
}

QByteArray md5Hex(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
}

} // namespace

void TstElecSim::firmwareTransfer()
{
    Bench b;
    const QByteArray fw = firmware(52220);
    stage(b.root, fw, "TQ310_MCU_MD5=" + md5Hex(fw));
    tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                         {true, QStringLiteral("Kelvra_3.0.zip")}, AppPaths::settingsFile());
    ElecLink link;
    startLinked(b, link);
    QByteArray image = fw;
    SerialPortObj::appendCrc32(image);
    QCOMPARE(b.sim()->chunksReceived(), 51);
    QCOMPARE(b.sim()->firmwareImage(), image);
    const auto chunk0 = b.framesOf(ELEC_UPDATE_TRAN).first();
    QCOMPARE(chunk0.data.left(5).toHex(), QByteArray("ff00330000"));
    QCOMPARE(chunk0.frame.size(), 1039);
    // Power-cycled after the transfer and logged in again, then version and blocks.
    QCOMPARE(b.sim()->powerOnCount(), 2);
    const QList<quint16> cmds = b.mainCommands();
    QCOMPARE(withoutRepeats(cmds.mid(cmds.lastIndexOf(ELEC_UPDATE_TRAN) + 1)),
             QList<quint16>({ELEC_LOGIN, ELEC_VERSION, ELEC_GET_PARAM, ELEC_GET_TH_PARAM}));
    QVERIFY(QDir(b.root.path(QStringLiteral("Upgrade"))).isEmpty());
    QCOMPARE(Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("isUpgradeOk"), true,
                                 AppPaths::settingsFile()),
             false);
    QCOMPARE(Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("ZipName"), "x",
                                 AppPaths::settingsFile()),
             QString());
    QCOMPARE(link.worker.statusText(), QCoreApplication::translate("ElecUart", "设备正在升级，请勿断电..."));
    // An image that is no stand-in of the package maker leaves the board's version.
    QCOMPARE(link.worker.m_elecFrame.mcuVersion(), QStringLiteral("V1.2.3"));
}

// The package maker's stand-in firmware names its version on its first line;
// once flashed, the board reports it (as About then shows).
void TstElecSim::flashedStandInReportsItsVersion()
{
    Bench b;
    QByteArray fw = "TQ310 control-board firmware stand-in V3.0.15.13\n" + firmware(52220);
    stage(b.root, fw, "TQ310_MCU_MD5=" + md5Hex(fw));
    ElecLink link;
    startLinked(b, link);
    QCOMPARE(b.sim()->chunksReceived(), 52);
    QTRY_COMPARE_WITH_TIMEOUT(link.worker.m_elecFrame.mcuVersion(), QStringLiteral("V3.0.15.13"), 10000);
}

void TstElecSim::firmwareMd5Refused()
{
    Bench b;
    const QByteArray fw = firmware(51200);
    // The package's MD5 in upper case does not match.
    stage(b.root, fw, "TQ310_MCU_MD5=" + md5Hex(fw).toUpper());
    ElecLink link;
    startLinked(b, link);
    QCOMPARE(countOf(b.mainCommands(), ELEC_UPDATE_START), 0);
    QCOMPARE(b.sim()->powerOnCount(), 1);
    QVERIFY(QDir(b.root.path(QStringLiteral("Upgrade"))).isEmpty());
}

void TstElecSim::firmwareTimeoutReported()
{
    Bench b;
    const QByteArray fw = firmware(51200);
    stage(b.root, fw, "TQ310_MCU_MD5=" + md5Hex(fw));
    tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                         {true, QStringLiteral("Kelvra_3.0.zip")}, AppPaths::settingsFile());
    b.sim()->command(QStringLiteral("update badindex"));
    ElecLink link;
    startLinked(b, link);
    // Stalled at chunk 5: never more than 6 chunks, reported as failed,
    // and the board restarted on its old firmware.
    QCOMPARE(b.sim()->chunksReceived(), 6);
    QCOMPARE(b.sim()->powerOnCount(), 2);
    QCOMPARE(Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("isUpgradeOk"), true,
                                 AppPaths::settingsFile()),
             false);
    QVERIFY(QFile::exists(b.root.path(QStringLiteral("Upgrade/TQ310_MCU.bin"))));
    const QList<quint16> cmds = b.mainCommands();
    QCOMPARE(cmds.mid(cmds.lastIndexOf(ELEC_UPDATE_TRAN) + 1).first(), quint16(ELEC_LOGIN));
}

// The chunk count and index go out as 16 bits: a file whose image (the
// file and its 4-byte CRC) needs 65536 chunks of 1024 bytes is refused
// before anything reaches the board, and a cloud package hears why.
void TstElecSim::firmwareTooLargeForTheFramesRefused()
{
    Bench b;
    const QString path = b.root.path(QStringLiteral("Upgrade/TQ310_MCU.bin"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        // Sparse: the size is what counts.
        QFile fw(path);
        QVERIFY(fw.open(QIODevice::WriteOnly) && fw.resize(65535 * 1024 - 3));
    }
    QFile fw(path);
    QVERIFY(fw.open(QIODevice::ReadOnly));
    QCryptographicHash md5(QCryptographicHash::Md5);
    QVERIFY(md5.addData(&fw));
    QVERIFY(tqtest::writeFile(b.root.path(QStringLiteral("Upgrade/MD5")),
                              "TQ310_MD5=abc\r\nTQ310_MCU_MD5=" + md5.result().toHex() + "\r\n"));
    tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                     {true, QStringLiteral("Kelvra_3.0.zip")}, AppPaths::settingsFile());
    const QString report = QStringLiteral("zipName:Kelvra_3.0.zip status:4 errInfo:Mcu image error");
    const int reportsBefore = loggedText("cloud").count(report);
    ElecLink link;
    startLinked(b, link);
    QCOMPARE(countOf(b.mainCommands(), ELEC_UPDATE_START), 0);
    QCOMPARE(b.framesOf(ELEC_UPDATE_TRAN).size(), 0);
    QCOMPARE(b.sim()->powerOnCount(), 1);
    QCOMPARE(loggedText("cloud").count(report) - reportsBefore, 1);
    QCOMPARE(Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("isUpgradeOk"), true,
                                 AppPaths::settingsFile()),
             false);
}

void TstElecSim::lostClearingOfTheCloudMarkIsWrittenAgain_data()
{
    QTest::addColumn<int>("refusals"); // of the writes that clear the mark
    QTest::addColumn<bool>("cleared");
    QTest::newRow("first write lost") << 1 << true;
    QTest::newRow("every write lost") << 1000 << false;
}

// A cloud package's mark left set reboots the instrument at night and
// reports the package again at every start: a lost clearing is written
// again, and a second loss is logged.
void TstElecSim::lostClearingOfTheCloudMarkIsWrittenAgain()
{
    QFETCH(int, refusals);
    QFETCH(bool, cleared);
    Bench b;
    // No firmware staged: the start reports the package as missing.
    tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                     {true, QStringLiteral("Kelvra_3.0.zip")}, AppPaths::settingsFile());
    QAtomicInt refused = 0;
    Config::setIniWriteDiePoint([&](const Config::IniWrite& w) {
        return w.part == Config::IniWritePart::KeysWritten && w.keys.contains(QStringLiteral("isUpgradeOk"))
               && refused.fetchAndAddOrdered(1) < refusals;
    });
    const auto noRefusal = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
    const int lostBefore = loggedText("elec").count(QStringLiteral("isUpgradeOk cannot be cleared"));
    ElecLink link;
    startLinked(b, link);
    Config::setIniWriteDiePoint({});
    // Tried again once, not without end.
    QCOMPARE(refused.loadAcquire(), 2);
    QCOMPARE(Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("isUpgradeOk"), true,
                                 AppPaths::settingsFile()),
             !cleared);
    const QString lost = QStringLiteral("isUpgradeOk cannot be cleared");
    QCOMPARE(loggedText("elec").count(lost) - lostBefore, cleared ? 0 : 1);
}

void TstElecSim::streamFromFile()
{
    Bench b;
    ElecLink link;
    startLinked(b, link);
    ElecFrame& f = link.worker.m_elecFrame;
    f.clearDataQueue();
    QByteArray lines;
    for (int i = 0; i < 5; ++i)
        lines += BoardSim::samplePayload(5, 10001 + i).toHex(' ') + "\n";
    const QString file = b.root.path(QStringLiteral("stream.txt"));
    QVERIFY(tqtest::writeFile(file, lines));
    b.sim()->command(QStringLiteral("stream ") + file);
    QTRY_COMPARE_WITH_TIMEOUT(f.getAllChRawList().size(), 5, 15000);
    QCOMPARE(f.getAllChRawList().last().pressureList.first().first, 10005);
    QCOMPARE(f.lostFrameCount.load(), 0);
}

// A synthetic run played by the simulated board reaches the link's queue as
// the generator made it, at the wire's resolution.
void TstElecSim::syntheticRunThroughTheBoard()
{
    tqtest::SyntheticRun run;
    run.channels[0].clotSeconds = 1.0;
    run.channels[1].noise = 5.0;
    run.channels[2].offset = -200.0;
    run.channels[3].stopSeconds = 1.5;
    run.measureSeconds = 2.0;
    run.intakeFrames = 10;
    run.fixedFrames = 60;
    run.wasteFrames = 10;
    const tqtest::SyntheticFrames synthetic(run);
    const QList<SampleRawData> sent = synthetic.all();

    Bench b;
    ElecLink link;
    startLinked(b, link);
    ElecFrame& f = link.worker.m_elecFrame;
    f.clearDataQueue();
    const QString file = b.root.path(QStringLiteral("synthetic.txt"));
    QVERIFY(synthetic.writeBoardStream(file));
    b.sim()->command(QStringLiteral("stream ") + file);
    QTRY_COMPARE_WITH_TIMEOUT(f.getAllChRawList().size(), sent.size(), 20000);

    const QList<SampleRawData> got = f.getAllChRawList();
    for (int i = 0; i < sent.size(); ++i) {
        const SampleRawData& s = sent.at(i);
        const SampleRawData& g = got.at(i);
        const QByteArray where = "frame " + QByteArray::number(i);
        QVERIFY2(g.status == s.status && g.pwmList == s.pwmList && g.ledList == s.ledList
                     && g.statusList == s.statusList && g.envTemp == s.envTemp && g.airPressure == s.airPressure,
                 where.constData());
        for (int c = 0; c < 5; ++c) {
            QVERIFY2(g.pressureList.at(c).first == s.pressureList.at(c).first, where.constData());
            QVERIFY2(qAbs(g.pressureList.at(c).second - s.pressureList.at(c).second) < 0.6, where.constData());
            QVERIFY2(qAbs(g.pumpVolList.at(c) - s.pumpVolList.at(c)) <= 0.5, where.constData());
        }
        QVERIFY2(qAbs(g.heatTemp - s.heatTemp) <= 0.005 && qAbs(g.ds18b20Temp - s.ds18b20Temp) <= 0.005,
                 where.constData());
    }
    // The generator numbers its measuring frames from 10000, a board from
    // 10001: that first frame is the one gap; a dropped frame would be another.
    QCOMPARE(f.lostFrameCount.load(), 1);
}

void TstElecSim::portMissingStillFinishes()
{
    tqtest::TestRoot root;
    tqtest::TimingScale scale(kScale);
    ElecLink link;
    link.start(root.sysPath(QStringLiteral("/dev/ttyS5")));
    // No port: no timers, every log-in times out, the start-up still ends.
    QTRY_VERIFY_WITH_TIMEOUT(link.worker.isInitDone(), 20000);
    QCOMPARE(link.worker.m_elecFrame.mcuVersion(), QString());
    QCOMPARE(link.worker.m_sendList.size() >= 5, true);
}

TQ_TEST_MAIN(TstElecSim)
#include "tst_elecsim.moc"
