// The NTC calibration and check against the simulated board through the
// real main-board link and the simulated thermometer fixture on its
// pseudo-terminal: the fixture's frames and the reply reader, the fixture's
// status, a late reply drained before a request, the correction the board
// keeps, a failed calibration that keeps the saved correction, a correction
// the board does not confirm (the old one saved again), a correction in use
// that cannot be read,
// time-outs of a silent fixture, heater and board, and a pulled card. The
// windows' limits are in tst_ntcwindows.

#include "loginrequest.h"
#include "ntcbench.h"


#include <QDeadlineTimer>
#include <QSerialPort>

#include <poll.h>
#include <sys/ioctl.h>

using namespace ntctest;

namespace {

struct ReadOut
{
    NtcCali::ToolReply::State state = NtcCali::ToolReply::Incomplete;
    int value = 0;
    int left = 0; // bytes still unread
};

// The reader's loop over everything received: refused frames are skipped.
ReadOut readAll(QByteArray bytes, quint16 cmd)
{
    ReadOut out;
    for (int guard = 0; guard < 1000; ++guard) {
        const NtcCali::ToolReply r = NtcCali::parseToolReply(bytes, cmd);
        bytes.remove(0, r.consumed);
        if (r.state == NtcCali::ToolReply::Refused)
            continue;
        out.state = r.state;
        out.value = r.value;
        break;
    }
    out.left = bytes.size();
    return out;
}

} // namespace

class TestNtcCali : public NtcTestBase
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void init() { resetBench(); }

    void commandFrames_data();
    void commandFrames();
    void replyReader_data();
    void replyReader();
    void fixtureStatus_data();
    void fixtureStatus();
    void lateReplyDrained_data();
    void lateReplyDrained();
    void calibrationSavesCorrection_data();
    void calibrationSavesCorrection();
    void failedCalibrationKeepsSaved_data();
    void failedCalibrationKeepsSaved();
    void unconfirmedCorrection_data();
    void unconfirmedCorrection();
    void failedThenLostReadBack();
    void lateBlockNotTakenAtTheNextStart();
    void boardRestarts_data();
    void boardRestarts();
    void saveConfirms_data();
    void saveConfirms();
    void checkRun();
    void fixtureFailureEndsRun();
    void pulledCard_data();
    void pulledCard();
    void heatingTimesOut();
    void silentBoardTimesOut();

private:
    // The calibration as the shared scenarios drive it.
    logintest::Calibration calibration();
};

// ------------------------------------------------------------------ frames

void TestNtcCali::commandFrames_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("status") << 0xCD84 << QByteArray::fromHex("7B020007CD84FFD9B0FF02");
    QTest::newRow("temperature") << 0xCD85 << QByteArray::fromHex("7B020007CD85FF0BA93EDE");
}

void TestNtcCali::commandFrames()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, bytes);
    QCOMPARE(NtcCali::commandFrame(quint16(cmd)), bytes);
    // What the fixture received on its terminal.
    const QString opened = inPool([] {
        QString err = ntc()->initTempTool();
        float t = 0;
        if (err.isEmpty() && !ntc()->getToolTemp(t))
            err = QStringLiteral("no temperature");
        ntc()->seriaPortUnInit();
        return err;
    });
    QCOMPARE(opened, QString());
    QVERIFY(fixture()->fixtureRequests().contains(bytes));
    for (const QByteArray& f : fixture()->fixtureRequests())
        QVERIFY2(f == NtcCali::commandFrame(0xCD84) || f == NtcCali::commandFrame(0xCD85), f.toHex().constData());
}

void TestNtcCali::replyReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("value");
    const int inc = NtcCali::ToolReply::Incomplete, ok = NtcCali::ToolReply::Accepted;
    const QByteArray ready = BoardSim::frame(0x02, 0xCD84, QByteArray::fromHex("0001"));
    const QByteArray t375 = BoardSim::frame(0x02, 0xCD85, QByteArray::fromHex("000177"));
    QByteArray badCrc = t375;
    badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 1);
    QByteArray badData = t375;
    badData[7] = char(0x02);
    QTest::newRow("ready") << ready << 0xCD84 << ok << 1;
    QTest::newRow("not ready") << BoardSim::frame(0x02, 0xCD84, QByteArray::fromHex("0000")) << 0xCD84 << ok << 0;
    QTest::newRow("37.5 degC") << t375 << 0xCD85 << ok << 375;
    QTest::newRow("garbage before") << QByteArray::fromHex("aa7b5502") + t375 << 0xCD85 << ok << 375;
    QTest::newRow("last CRC byte missing") << t375.left(t375.size() - 1) << 0xCD85 << inc << 0;
    QTest::newRow("header only") << t375.left(3) << 0xCD85 << inc << 0;
    QTest::newRow("damaged CRC") << badCrc << 0xCD85 << inc << 0;
    QTest::newRow("damaged data") << badData << 0xCD85 << inc << 0;
    QTest::newRow("damaged, then sound") << badCrc + t375 << 0xCD85 << ok << 375;
    QTest::newRow("reply to the other command") << ready << 0xCD85 << inc << 0;
    QTest::newRow("temperature-sized reply to the other command")
        << BoardSim::frame(0x02, 0xCD84, QByteArray::fromHex("000177")) << 0xCD85 << inc << 0;
    QTest::newRow("other board") << BoardSim::frame(0x03, 0xCD85, QByteArray::fromHex("000177")) << 0xCD85 << inc << 0;
    QTest::newRow("temperature without its low byte")
        << BoardSim::frame(0x02, 0xCD85, QByteArray::fromHex("0001")) << 0xCD85 << inc << 0;
    QTest::newRow("status without its byte") << BoardSim::frame(0x02, 0xCD84, QByteArray::fromHex("00")) << 0xCD84 << inc << 0;
    QTest::newRow("length beyond any reply, then sound")
        << QByteArray::fromHex("7b02ffff") + t375 << 0xCD85 << ok << 375;
}

void TestNtcCali::replyReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, cmd);
    QFETCH(int, state);
    QFETCH(int, value);
    const ReadOut r = readAll(bytes, quint16(cmd));
    QCOMPARE(int(r.state), state);
    if (state == NtcCali::ToolReply::Accepted)
        QCOMPARE(r.value, value);
}

void TestNtcCali::fixtureStatus_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("requests");
    QTest::newRow("ready") << QString() << QString() << 1;
    QTest::newRow("not ready") << QStringLiteral("plant fixture status 0") << QString::fromUtf8("工装状态错误") << 2;
    QTest::newRow("silent") << QStringLiteral("plant fixture silent on") << timeoutText() << 2;
    QTest::newRow("damaged CRC") << QStringLiteral("plant fixture crc bad") << timeoutText() << 2;
    QTest::newRow("one damaged reply, asked again") << QStringLiteral("plant fixture garble") << QString() << 2;
    QTest::newRow("no port") << QStringLiteral("unlink") << QString::fromUtf8("打开工装串口失败") << 0;
}

void TestNtcCali::fixtureStatus()
{
    QFETCH(QString, line);
    QFETCH(QString, result);
    QFETCH(int, requests);
    const QString link = m_bench->root.sysPath(QStringLiteral("/dev/ttyXRUSB1"));
    const QString target = QFile::symLinkTarget(link);
    auto relink = qScopeGuard([&] {
        if (!QFileInfo::exists(link))
            QFile::link(target, link);
    });
    if (line == QLatin1String("unlink"))
        QVERIFY(QFile::remove(link));
    else if (!line.isEmpty())
        m_bench->command(line);
    const QString got = inPool([] {
        const QString err = ntc()->initTempTool();
        ntc()->seriaPortUnInit();
        return err;
    });
    QCOMPARE(got, result);
    QCOMPARE(fixtureRequests(0xCD84), requests);
}

// A late temperature reply waiting in the port when a request goes out is
// not its answer, whether the port took it in already or it still waits in
// the system's buffer.
void TestNtcCali::lateReplyDrained_data()
{
    QTest::addColumn<bool>("takenIn");
    QTest::newRow("taken in by the port") << true;
    QTest::newRow("in the system's buffer") << false;
}

void TestNtcCali::lateReplyDrained()
{
    QFETCH(bool, takenIn);
    // 7B 02 0009 CD85 00 hi lo and the CRC.
    constexpr int kReplyBytes = 13;
    bool waited = false, read = false;
    float degC = -1.0f;
    const QString opened = inPool([&] {
        const QString err = ntc()->initTempTool();
        if (err.isEmpty()) {
            m_bench->command(QStringLiteral("plant fixture stale 36.1"));
            QDeadlineTimer until(30000);
            if (takenIn) {
                while (ntc()->serialPort->bytesAvailable() < kReplyBytes && !until.hasExpired())
                    ntc()->serialPort->waitForReadyRead(int(until.remainingTime()));
                waited = ntc()->serialPort->bytesAvailable() == kReplyBytes;
            } else {
                // No events run here, so the port takes nothing in: wait on
                // the line itself until the whole frame is readable.
                const int fd = int(ntc()->serialPort->handle());
                int pending = 0;
                while (::ioctl(fd, FIONREAD, &pending) == 0 && pending < kReplyBytes && !until.hasExpired()) {
                    pollfd line{fd, POLLIN, 0};
                    ::poll(&line, 1, int(until.remainingTime()));
                }
                waited = pending == kReplyBytes && ntc()->serialPort->bytesAvailable() == 0;
            }
            read = ntc()->getToolTemp(degC);
        }
        ntc()->seriaPortUnInit();
        return err;
    });
    QCOMPARE(opened, QString());
    QVERIFY(waited);
    QVERIFY(read);
    QCOMPARE(degC, 37.5f);
    QCOMPARE(fixtureRequests(0xCD85), 1);
}

// ------------------------------------------------------------------- runs

void TestNtcCali::calibrationSavesCorrection_data()
{
    QTest::addColumn<double>("bias");
    QTest::addColumn<int>("param");
    QTest::newRow("1.27") << 1.27 << 12;
    QTest::newRow("-0.35") << -0.35 << -3;
    QTest::newRow("0.3") << 0.3 << 3;
}

void TestNtcCali::calibrationSavesCorrection()
{
    QFETCH(double, bias);
    QFETCH(int, param);
    setSaved(-4);
    m_bench->command(QStringLiteral("plant ntc bias %1").arg(bias));
    float value = -99.0f;
    const QString result = inPool([&value] { return ntc()->startNtcCali(0, value).text; });
    QCOMPARE(result, QString());
    QVERIFY2(qAbs(double(value) - bias) <= 0.002, qPrintable(QString::number(double(value))));
    ProductionPlant* plant = m_bench->sim()->plant();
    QCOMPARE(plant->savedParam(25), param);
    QCOMPARE(plant->param(25), param);
    // Cleared and set in use only; kept once its check passed (the old one
    // back in use just before, so that the block read back shows the save).
    const QList<QPair<bool, int> > writes{{false, 0}, {false, param}, {false, -4}, {true, param}};
    QCOMPARE(ntcWrites(), writes);
    // The link's copy asked for at the end.
    QTRY_COMPARE_WITH_TIMEOUT(board()->getElecParam().ntcCaliValue, param, 10000);
    QCOMPARE(runFiles(QStringLiteral("NTC_CALI_Pass_*.csv")).size(), 1);
    QCOMPARE(runFiles(QStringLiteral("NTC_CHK_Pass_*.csv")).size(), 1);
    QVERIFY(!ntc()->serialPort);
}

void TestNtcCali::failedCalibrationKeepsSaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("measured");
    QTest::newRow("check after it fails") << QStringLiteral("recheck") << deviationText() << true;
    QTest::newRow("fixture falls silent") << QStringLiteral("silent") << timeoutText() << false;
    QTest::newRow("card pulled while measuring") << QStringLiteral("pull") << caliTimeoutText() << false;
}

void TestNtcCali::failedCalibrationKeepsSaved()
{
    QFETCH(QString, how);
    QFETCH(QString, result);
    QFETCH(bool, measured);
    setSaved(-4);
    if (how == QLatin1String("recheck")) {
        // Board 39.5 and fixture 38.8 while measuring: 0.7 is taken, but the
        // check finds the fixture above 38.5.
        m_bench->command(QStringLiteral("plant ntc bias 2.0"));
        m_bench->command(QStringLiteral("plant fixture offset 1.3"));
    } else {
        // Readings that never settle: only the event ends the measurement.
        m_bench->command(QStringLiteral("plant ntc errors ") + alternating(0.0, 1.0, 1200));
    }
    float value = -99.0f;
    auto task = QtConcurrent::run([&value] { return ntc()->startNtcCali(0, value).text; });
    if (how != QLatin1String("recheck")) {
        QTRY_VERIFY_WITH_TIMEOUT(fixtureRequests(0xCD85) > 0, 60000);
        if (how == QLatin1String("silent"))
            m_bench->command(QStringLiteral("plant fixture silent on"));
        else
            setCard(false);
    }
    QTRY_VERIFY_WITH_TIMEOUT(task.isFinished(), 90000);
    QCOMPARE(task.result(), result);
    if (measured)
        QVERIFY2(qAbs(double(value) - 0.7) <= 0.002, qPrintable(QString::number(double(value))));
    else
        QCOMPARE(value, -99.0f);
    ProductionPlant* plant = m_bench->sim()->plant();
    // The old value back in use (the link delivers it after the run).
    QTRY_VERIFY_WITH_TIMEOUT(!ntcWrites().isEmpty() && ntcWrites().last() == qMakePair(false, -4), 10000);
    QCOMPARE(ntcWrites().first(), qMakePair(false, 0));
    for (const auto& w : ntcWrites())
        QVERIFY2(!w.first, "parameter 25 saved");
    QCOMPARE(plant->savedParam(25), -4);
    QCOMPARE(plant->param(25), -4);
    QCOMPARE(runFiles(measured ? QStringLiteral("NTC_CALI_Pass_*.csv") : QStringLiteral("NTC_CALI_Fail_*.csv")).size(), 1);
    if (measured)
        QCOMPARE(runFiles(QStringLiteral("NTC_CHK_Fail_*.csv")).size(), 1);
    if (how == QLatin1String("pull"))
        QVERIFY(boardtest::loggedText("main").contains(QStringLiteral("Ntc cali card out")));
    QVERIFY(!ntc()->serialPort);
}

void TestNtcCali::unconfirmedCorrection_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<QString>("failure");
    const QString timeout = timeoutText();
    // The run's read of the correction in use is the first block asked for.
    // Whatever became of the saved write, the old correction is saved again.
    QTest::newRow("correction in use not read") << "plant drop block 1" << false << timeout;
    QTest::newRow("saved write answered, not kept") << "plant refuse save on" << true << timeout;
    // A block the board owes may still come: no later block confirms the
    // old correction saved again.
    QTest::newRow("block read back lost") << "plant drop block 1 2" << true << timeout + QStringLiteral("\n板卡保存的参数未知");
    QTest::newRow("block read back late") << "plant hold block 1 2" << true << timeout + QStringLiteral("\n板卡保存的参数未知");
    QTest::newRow("block read back changed") << "plant alter save 1" << true << timeout;
    QTest::newRow("old correction not confirmed either")
        << "plant drop block 2 2" << true << timeout + QStringLiteral("\n板卡保存的参数未知");
}

void TestNtcCali::unconfirmedCorrection()
{
    QFETCH(QString, line);
    QFETCH(bool, measured);
    QFETCH(QString, failure);
    setSaved(-4);
    m_bench->command(QStringLiteral("plant ntc bias 1.27"));
    // The last case's read of the block is in: the drop counts this run's.
    QVERIFY(m_bench->linkDelivered(board()));
    m_bench->command(line);
    float value = -99.0f;
    const QString result = inPool([&value] { return ntc()->startNtcCali(0, value).text; });
    QCOMPARE(result, failure);
    m_bench->command(QStringLiteral("plant release"));
    QVERIFY(m_bench->linkDelivered(board()));
    ProductionPlant* plant = m_bench->sim()->plant();
    // Saved and in use as before the run.
    QCOMPARE(plant->savedParam(25), -4);
    QCOMPARE(plant->param(25), -4);
    if (!measured) {
        // Nothing touched: no old value to put back.
        QCOMPARE(value, -99.0f);
        QCOMPARE(ntcWrites(), (QList<QPair<bool, int> >()));
        QVERIFY(m_bench->framesOf(ELEC_SET_PARAM).isEmpty());
        QVERIFY(runFiles(QStringLiteral("NTC_*")).isEmpty());
    } else {
        QVERIFY2(qAbs(double(value) - 1.27) <= 0.002, qPrintable(QString::number(double(value))));
        QList<QPair<bool, int> > writes{{false, 0}, {false, 12}, {false, -4}, {true, 12}, {true, -4}};
        // Not known what the board keeps: the old correction goes back in use
        // once more.
        if (failure.endsWith(QStringLiteral("板卡保存的参数未知")))
            writes << qMakePair(false, -4);
        QCOMPARE(ntcWrites(), writes);
        QCOMPARE(runFiles(QStringLiteral("NTC_CHK_Pass_*.csv")).size(), 1);
    }
    QVERIFY(!ntc()->serialPort);
}

void TestNtcCali::failedThenLostReadBack()
{
    // A run whose check fails, then one whose save is not confirmed: what
    // the second saves again is the correction the board had before the
    // first, saved and in use.
    setSaved(-4);
    m_bench->command(QStringLiteral("plant ntc bias 2.0"));
    m_bench->command(QStringLiteral("plant fixture offset 1.3"));
    float value = -99.0f;
    QCOMPARE(inPool([&value] { return ntc()->startNtcCali(0, value).text; }), deviationText());
    QVERIFY(m_bench->linkDelivered(board()));
    ProductionPlant* plant = m_bench->sim()->plant();
    QCOMPARE(plant->savedParam(25), -4);
    QCOMPARE(plant->param(25), -4);

    m_bench->command(QStringLiteral("plant ntc bias 1.27"));
    m_bench->command(QStringLiteral("plant fixture offset 0"));
    m_bench->command(QStringLiteral("plant drop block 1 2"));
    // The lost block may still come: what the board keeps is not confirmed.
    QCOMPARE(inPool([&value] { return ntc()->startNtcCali(0, value).text; }),
             timeoutText() + QStringLiteral("\n板卡保存的参数未知"));
    QVERIFY(m_bench->linkDelivered(board()));
    QCOMPARE(plant->savedParam(25), -4);
    QCOMPARE(plant->param(25), -4);
}

void TestNtcCali::lateBlockNotTakenAtTheNextStart()
{
    // The first run's read-back comes late, with the correction it tried;
    // the board sends it just before answering the next run's start read.
    // That run's check fails: what it puts back in use must be the board's
    // correction, not the late block's.
    setSaved(-4);
    ProductionPlant* plant = m_bench->sim()->plant();
    m_bench->command(QStringLiteral("plant ntc bias 1.27"));
    m_bench->command(QStringLiteral("plant hold block 1 2"));
    float value = -99.0f;
    QVERIFY(!inPool([&value] { return ntc()->startNtcCali(0, value).text; }).isEmpty());
    QVERIFY(m_bench->linkDelivered(board()));
    QCOMPARE(plant->savedParam(25), -4);
    QCOMPARE(plant->param(25), -4);

    m_bench->command(QStringLiteral("plant ntc bias 2.0"));
    m_bench->command(QStringLiteral("plant fixture offset 1.3"));
    m_bench->command(QStringLiteral("plant release onread"));
    plant->clearRecords();
    QVERIFY(!inPool([&value] { return ntc()->startNtcCali(0, value).text; }).isEmpty());
    QVERIFY(m_bench->linkDelivered(board()));
    QVERIFY2(!ntcWrites().contains(qMakePair(false, 12)), "the late block's correction went back in use");
    QCOMPARE(plant->savedParam(25), -4);
    QCOMPARE(plant->param(25), -4);
}

void TestNtcCali::boardRestarts_data()
{
    logintest::addRows();
}

logintest::Calibration TestNtcCali::calibration()
{
    // Correction 12 (1.27 degC) for the run that saves; a check that fails
    // (the fixture 1.3 above) for the one that fails, which leaves the
    // correction it checked in use when its put-back (the third write in
    // use) is lost: 7, for the 0.7 its sensor reads above the fixture. The
    // run that arrives at the kept -4 finds its sensor 0.45 below. The board
    // restarts after the third sample, or after the third write in use (the
    // put-back before the saved write).
    const auto run = [this](double bias, double offset) {
        setReadings(bias, offset);
        float value = -99.0f;
        return inPool([&value] { return ntc()->startNtcCali(0, value); });
    };
    logintest::Calibration c;
    c.ids = {25};
    c.setOld = [this] { setSaved(-4); };
    c.runToSave = [run] { return run(1.27, 0.0); };
    c.runFailing = [run] { return run(2.0, 1.3); };
    c.runToOld = [run] { return run(-0.45, 0.0); };
    c.runToLeft = [run] { return run(0.7, 0.0); };
    c.dropPutBack = QStringLiteral("plant drop write 4 2");
    c.restartMeasuring = QStringLiteral("plant restart after sample 3");
    c.restartBeforeSave = QStringLiteral("plant restart after write 3");
    return c;
}

void TestNtcCali::boardRestarts()
{
    QFETCH(int, row);
    logintest::boardRestarts(*m_bench, board(), calibration(), logintest::Row(row));
}

void TestNtcCali::saveConfirms_data()
{
    logintest::addSaveRows();
}

void TestNtcCali::saveConfirms()
{
    QFETCH(int, row);
    logintest::saveConfirms(*m_bench, board(), calibration(), logintest::SaveRow(row));
}

void TestNtcCali::checkRun()
{
    setSaved(3);
    // Corrected by its 0.3: the board reads 37.5 + 0.5 - 0.3.
    m_bench->command(QStringLiteral("plant ntc bias 0.5"));
    float value = -99.0f;
    const QString result = inPool([&value] { return ntc()->startNtcCali(1, value).text; });
    QCOMPARE(result, QString());
    QVERIFY2(qAbs(double(value) - 37.7) <= 0.002, qPrintable(QString::number(double(value))));
    QVERIFY(ntcWrites().isEmpty());
    QCOMPARE(m_bench->sim()->plant()->savedParam(25), 3);
    QCOMPARE(runFiles(QStringLiteral("NTC_CHK_Pass_*.csv")).size(), 1);
    QVERIFY(runFiles(QStringLiteral("NTC_CALI_*")).isEmpty());
    QVERIFY(!ntc()->serialPort);
}

void TestNtcCali::fixtureFailureEndsRun()
{
    m_bench->command(QStringLiteral("plant fixture status 0"));
    float value = -99.0f;
    const QString result = inPool([&value] { return ntc()->startNtcCali(0, value).text; });
    QCOMPARE(result, QString::fromUtf8("工装状态错误"));
    QCOMPARE(value, -99.0f);
    QVERIFY(!ntc()->serialPort);
    // No heater start of the run; the link's own end of the heater's upload
    // (mode 2), answering the fresh board's heater report, may come in.
    for (const BoardSim::HostFrame& f : m_bench->framesOf(ELEC_HEAT_START))
        QVERIFY2(f.data.size() < 2 || quint8(f.data.at(1)) != 1, f.data.toHex().constData());
    QVERIFY(ntcWrites().isEmpty());
}

void TestNtcCali::pulledCard_data()
{
    QTest::addColumn<bool>("heating");
    QTest::newRow("while heating") << true;
    QTest::newRow("while settling") << false;
}

void TestNtcCali::pulledCard()
{
    QFETCH(bool, heating);
    if (heating)
        m_bench->command(QStringLiteral("heat silent on"));
    float value = -99.0f;
    auto task = QtConcurrent::run([&value] { return ntc()->startNtcCali(0, value).text; });
    // The heater start is out (the link's heater state went to 1 before it),
    // and, when settling, the target reported.
    // (The link's own heater end of an earlier case may still come in first.)
    const auto heatStartSent = [this] {
        for (const BoardSim::HostFrame& f : m_bench->framesOf(ELEC_HEAT_START))
            if (f.data == QByteArray::fromHex("ff010ea6"))
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(heatStartSent(), 30000);
    if (!heating)
        QTRY_COMPARE_WITH_TIMEOUT(int(board()->m_heatState), 2, 30000);
    setCard(false);
    QTRY_VERIFY_WITH_TIMEOUT(task.isFinished(), 60000);
    QVERIFY2(task.result().contains(QString::fromUtf8("拔卡")), qPrintable(task.result()));
    QCOMPARE(value, -99.0f);
    QVERIFY(ntcWrites().isEmpty());
    QVERIFY(m_bench->framesOf(ELEC_GET_SAMPLE).isEmpty());
    QVERIFY(!ntc()->serialPort);
}

void TestNtcCali::heatingTimesOut()
{
    m_bench->command(QStringLiteral("heat silent on"));
    float value = -99.0f;
    const QString result = inPool([&value] { return ntc()->startNtcCali(1, value).text; });
    QCOMPARE(result, QString::fromUtf8("加热超时"));
    QVERIFY(m_bench->framesOf(ELEC_GET_SAMPLE).isEmpty());
    QVERIFY(!ntc()->serialPort);
}

// Last: the link is left to find its board again.
void TestNtcCali::silentBoardTimesOut()
{
    const int powerOns = m_bench->sim()->powerOnCount();
    m_bench->command(QStringLiteral("silent on"));
    auto speak = qScopeGuard([this] { m_bench->command(QStringLiteral("silent off")); });
    float dif = -99.0f;
    QString failure;
    const bool taken = inPool([&] {
        bool ok = ntc()->initTempTool().isEmpty() && ntc()->getTempDif(dif, &failure);
        ntc()->seriaPortUnInit();
        return ok;
    });
    QVERIFY(!taken);
    QCOMPARE(failure, timeoutText());
    QCOMPARE(dif, -99.0f);
    QCOMPARE(runFiles(QStringLiteral("NTC_CALI_Fail_*.csv")).size(), 1);
    // The link gives up on the request and power-cycles the board, which
    // then speaks again: the check meets a silent board only once the link
    // is through with that (it does so once per run of the program).
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->sim()->powerOnCount() > powerOns, 60000);
    QVERIFY(m_bench->linkDelivered(board()));
    m_bench->command(QStringLiteral("silent on"));
    float value = -99.0f;
    const QString checked = inPool([&value] {
        QString err = ntc()->initTempTool();
        if (err.isEmpty())
            err = ntc()->checkTempDif(value);
        ntc()->seriaPortUnInit();
        return err;
    });
    QCOMPARE(checked, timeoutText());
    QCOMPARE(value, -99.0f);
}
TQ_TEST_MAIN(TestNtcCali)
#include "tst_ntccali.moc"
