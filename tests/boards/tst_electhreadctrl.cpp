// The process-wide owners of both links, started on the device names the
// boot screen uses: the names resolve below TQ310_SYSROOT, where the
// simulated boards wait.

#include "ElecBox/electhreadctrl.h"
#include "LedBox/ledthreadctrl.h"
#include "boardfixture.h"

#include "Config/Config.h"

#include <QDeadlineTimer>

#include <atomic>

using namespace boardtest;

class TstElecThreadCtrl : public QObject
{
    Q_OBJECT
private slots:
    void startAndStopBothLinks();
    // A stop during the start-up's power cycle ends its pause at once and
    // leaves the main board's supply off, whichever pause it came in.
    void stopDuringThePowerCycleLeavesTheBoardOff_data();
    void stopDuringThePowerCycleLeavesTheBoardOff();
};

void TstElecThreadCtrl::startAndStopBothLinks()
{
    Bench b;
    LedThreadCtrl* led = LedThreadCtrl::getInstance();
    QCOMPARE(led, LedThreadCtrl::getInstance());
    led->startThread(QStringLiteral("/dev/ttyS3"));
    ElecThreadCtrl* elec = ElecThreadCtrl::getInstance();
    QElapsedTimer t;
    t.start();
    elec->startThread(QStringLiteral("/dev/ttyS5"));
    QVERIFY(t.elapsed() < 500); // the start-up runs in the link thread
    QVERIFY(!elec->m_elecUart.isInitDone());
    QCOMPARE(elec->m_elecUart.m_portName, b.mainPort());
    QTRY_VERIFY_WITH_TIMEOUT(elec->m_elecUart.isInitDone(), 20000);
    QCOMPARE(elec->m_elecUart.m_elecFrame.mcuVersion(), QStringLiteral("V1.2.3"));
    QTRY_COMPARE(led->m_ledUart.m_ledFrame.getLEDVersion(), QStringLiteral("LED-V1.0"));
    led->m_ledUart.m_ledFrame.setHorseLEDColor(LedFrame::LampStartUp);
    QTRY_COMPARE(b.sim()->ledColours(), QList<int>({1}));

    elec->stopThread();
    led->stopThread();
    QVERIFY(!elec->m_thread.isRunning());
    QVERIFY(!elec->m_elecUart.m_serialPort);
    QVERIFY(!led->m_ledUart.m_serialPort);
}

void TstElecThreadCtrl::stopDuringThePowerCycleLeavesTheBoardOff_data()
{
    // The supply line's value during the pause the stop comes in.
    QTest::addColumn<QByteArray>("supply");
    QTest::newRow("while the board is off") << QByteArray("0");
    QTest::newRow("while it powers up") << QByteArray("1");
}

void TstElecThreadCtrl::stopDuringThePowerCycleLeavesTheBoardOff()
{
    QFETCH(QByteArray, supply);
    Bench b;
    const QString gpio = b.gpioValue();
    const auto line = [&gpio] { return tqtest::readFile(gpio).trimmed(); };
    // The first pause with the line at that value is held until the stop
    // reaches the link's thread; every other pause is the real one.
    std::atomic<bool> held {false};
    std::atomic<bool> released {false};
    BoardTiming::setSleeper([&](unsigned ms) {
        if (!held && line() == supply) {
            held = true;
            released = tqtest::holdUntil([] { return QThread::currentThread()->isInterruptionRequested(); }, 20000);
        }
        Config::msSleep(ms);
    });
    ElecThreadCtrl* elec = ElecThreadCtrl::getInstance();
    elec->startThread(QStringLiteral("/dev/ttyS5"));
    const bool reached = QTest::qWaitFor([&] { return bool(held); }, 20000);
    QVERIFY(elec->stopThread(20000));
    BoardTiming::setSleeper({});
    QVERIFY(reached);
    QVERIFY(released);
    QCOMPARE(line(), QByteArray("0"));
    QVERIFY(!elec->m_elecUart.isInitDone());
}

TQ_TEST_MAIN(TstElecThreadCtrl)
#include "tst_electhreadctrl.moc"
