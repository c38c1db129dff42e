// The process-wide owners of both links, started on the device names the
// boot screen uses: the names resolve below TQ310_SYSROOT, where the
// simulated boards wait.

#include "ElecBox/electhreadctrl.h"
#include "LedBox/ledthreadctrl.h"
#include "boardfixture.h"

using namespace boardtest;

class TstElecThreadCtrl : public QObject
{
    Q_OBJECT
private slots:
    void startAndStopBothLinks();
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

TQ_TEST_MAIN(TstElecThreadCtrl)
#include "tst_electhreadctrl.moc"
