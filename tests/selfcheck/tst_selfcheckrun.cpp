// Whole self-check runs through the real main-board link against the
// simulated board: the board streams its self-check for the fixed time and
// each fault it is told to show comes back as its code.

#include "ElecBox/electhreadctrl.h"
#include "queuedspy.h"
#include "SingletonThreads/SelfCheck/selfcheckthread.h"
#include "Util/file/csvfile.h"
#include "TestKeys.h"
#include "boardfixture.h"
#include "log/Log.h"


using namespace boardtest;

class TstSelfCheckRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void bootRun_data();
    void bootRun();
    void cardRun_data();
    void cardRun();
    void oneRunAtATime();
    void silentBoard(); // last: the link goes on re-sending and power-cycles the board

private:
    // Runs one self-check with the link's waits scaled; the codes reported.
    QStringList runCheck(SelfCheckThread::SelfCheckType type, double scale);

    std::unique_ptr<Bench> m_bench;
};

void TstSelfCheckRun::initTestCase()
{
    qRegisterMetaType<QStringList>();
    spdlog_init(); // the board's text lines in the link's log mark the end of its reports
    m_bench = std::make_unique<Bench>();
    QVERIFY(QDir().mkpath(CsvFile::selfCheckRoot())); // made by the start-up
    QVERIFY(tqtest::provisionTestKeys());
    ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
    QTRY_VERIFY_WITH_TIMEOUT(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(), 20000);
    // The board streams a little shorter than the worker waits, so no frame
    // of one run is still on its way when the next begins.
    m_bench->sim()->command(QStringLiteral("checktime 1200 9000"));
}

void TstSelfCheckRun::cleanupTestCase()
{
    ElecThreadCtrl::getInstance()->stopThread();
    m_bench.reset();
    spdlog_deinit();
}

void TstSelfCheckRun::init()
{
    m_bench->sim()->command(QStringLiteral("fault none"));
    m_bench->command(QStringLiteral("silent off"));
    // No frame of the last run is still on its way to the next one, however
    // slowly the link took them in.
    QVERIFY(m_bench->reportsEnded());
    m_bench->sim()->clearRecords();
}

QStringList TstSelfCheckRun::runCheck(SelfCheckThread::SelfCheckType type, double scale)
{
    tqtest::TimingScale timing(scale);
    tqtest::QueuedSpy spy(SelfCheckThread::getInstance(), &SelfCheckThread::sigSelfCheckEnd);
    if (!SelfCheckThread::getInstance()->startSelfCheck(type))
        return {QStringLiteral("not started")};
    if (!spy.wait(30000))
        return {QStringLiteral("no end")};
    SelfCheckThread::getInstance()->wait();
    return spy.first().first().toStringList();
}

void TstSelfCheckRun::bootRun_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("healthy") << QStringList() << QStringList();
    QTest::newRow("pump above 20") << QStringList{"fault pump20"} << QStringList{"E001.1"};
    QTest::newRow("pump 15 passes at boot") << QStringList{"fault pump12"} << QStringList();
    QTest::newRow("LEDs unchanged") << QStringList{"fault ledflat"} << QStringList{"E001.2"};
    QTest::newRow("pressure 200 Pa") << QStringList{"fault pressure"} << QStringList{"E001.3"};
    QTest::newRow("heater 3 degC") << QStringList{"fault heatlow"} << QStringList{"E001.7"};
    QTest::newRow("heater 50 degC") << QStringList{"fault heathigh"} << QStringList{"E001.7"};
    QTest::newRow("19 frames") << QStringList{"fault frames 19"} << QStringList{"E001.5"};
    QTest::newRow("20 frames") << QStringList{"fault frames 20"} << QStringList();
    QTest::newRow("every fault") << QStringList{"fault heathigh pressure ledflat pump20"}
                                 << QStringList{"E001.1", "E001.2", "E001.3", "E001.7"};
}

void TstSelfCheckRun::bootRun()
{
    QFETCH(QStringList, board);
    QFETCH(QStringList, codes);
    for (const QString& line : board)
        m_bench->command(line);
    QDir csv(CsvFile::selfCheckRoot());
    for (const QString& f : csv.entryList(QDir::Files))
        csv.remove(f);
    // 5 s of streaming at 0.3: 1.5 s.
    QCOMPARE(runCheck(SelfCheckThread::BootCheck, 0.3), codes);
    const QList<BoardSim::HostFrame> asked = m_bench->framesOf(ELEC_HW_SELFCHECK);
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().data, QByteArray::fromHex("ff00"));
    QTRY_COMPARE(csv.entryList({"*_bootSelfCheck.csv"}, QDir::Files).size(), 1);
}

void TstSelfCheckRun::cardRun_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("healthy") << QStringList() << QStringList();
    QTest::newRow("pressure not held") << QStringList{"fault leak"} << QStringList{"E002.1"};
    QTest::newRow("every fault") << QStringList{"fault heatrise buildup", "fault ledrange pump12"}
                                 << QStringList{"E001.1", "E002.2", "E002.1", "E002.7"};
}

void TstSelfCheckRun::cardRun()
{
    QFETCH(QStringList, board);
    QFETCH(QStringList, codes);
    for (const QString& line : board)
        m_bench->command(line);
    // 25 s of streaming at 0.4: 10 s, the board's 9 s at 20 ms a frame.
    QCOMPARE(runCheck(SelfCheckThread::SelfCheckCard, 0.4), codes);
    const QList<BoardSim::HostFrame> asked = m_bench->framesOf(ELEC_HW_SELFCHECK);
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().data, QByteArray::fromHex("ff01"));
}

void TstSelfCheckRun::oneRunAtATime()
{
    tqtest::TimingScale timing(0.3);
    SelfCheckThread* w = SelfCheckThread::getInstance();
    tqtest::QueuedSpy spy(w, &SelfCheckThread::sigSelfCheckEnd);
    QVERIFY(w->startSelfCheck(SelfCheckThread::BootCheck));
    QVERIFY(w->isBusy());
    QVERIFY(!w->startSelfCheck(SelfCheckThread::SelfCheckCard));
    QVERIFY(spy.wait(30000));
    QVERIFY(!w->isBusy());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_bench->framesOf(ELEC_HW_SELFCHECK).size(), 1);
    // A start right after the end is a new run. A second run of the
    // refused start, or a second end of the first, would show before its
    // end: the new run's end is the marker.
    QVERIFY(w->startSelfCheck(SelfCheckThread::BootCheck));
    QVERIFY(spy.wait(30000));
    QVERIFY(!w->isBusy());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(m_bench->framesOf(ELEC_HW_SELFCHECK).size(), 2);
}

void TstSelfCheckRun::silentBoard()
{
    m_bench->command(QStringLiteral("silent on"));
    QCOMPARE(runCheck(SelfCheckThread::BootCheck, 0.3), QStringList{"E001.5"});
}

TQ_TEST_MAIN(TstSelfCheckRun)
#include "tst_selfcheckrun.moc"
