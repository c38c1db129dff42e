// The card controllers: the wired card's DHCP worker and its busy state, and
// the Wi-Fi card's calls.

#include "NetFixture.h"
#include "queuedspy.h"

#include "Util/Network/wirednetcard.h"
#include "Util/Network/wlannetcard.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

using nettest::answers;
using nettest::callsOf;
using nettest::ToolAnswers;

namespace {

WiredNetCard* wired() { return WiredNetCard::getInstance(); }

// Waits until the DHCP worker has ended.
bool workerEnded(int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (wired()->isRunning() && t.elapsed() < limitMs)
        QTest::qWait(10);
    return !wired()->isRunning();
}

bool waitBusy(bool busy, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (wired()->isBusy() != busy && t.elapsed() < limitMs)
        QTest::qWait(5);
    return wired()->isBusy() == busy;
}

// Whether a DHCP client this process started is still there: running, or
// ended and not yet reaped by the runner that waits for it (a child of ours
// that has ended shows no command line any more).
bool dhcpClientThere()
{
    const QString me = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // pid (comm) state ppid ...
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() < 2 || rest.at(1) != me.toLatin1())
            continue;
        if (rest.at(0) == "Z")
            return true;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("udhcpc"))
            return true;
    }
    return false;
}

} // namespace

class TestNetCards : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
    }
    void cleanup()
    {
        QVERIFY(workerEnded(10000));
        spdlog_deinit();
        m_root.reset();
    }

    // The DHCP command line, once per start; a second start while the
    // worker runs is ignored.
    void dhcpRunsOnceWithItsArguments()
    {
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-up"));
        nettest::EnvVar slow("TQ310_FAKE_UDHCPC_SLEEP", "0.5");
        tqtest::QueuedSpy ended(wired(), &WiredNetCard::sigDhcpEnd);
        wired()->startDhcp();
        wired()->startDhcp();
        QVERIFY(tqtest::waitForSignals(ended, 1, 10000));
        QVERIFY(workerEnded(5000));
        // Signals of the worker queued to this thread are delivered first.
        bool marked = false;
        QTimer::singleShot(0, wired(), [&marked] { marked = true; });
        QTRY_VERIFY_WITH_TIMEOUT(marked, 5000);
        QVERIFY(!wired()->isRunning());
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        QCOMPARE(callsOf("killall"), QStringList{"udhcpc"});
        QCOMPARE(callsOf("udhcpc"), QStringList{"-i eth0"});
        const QString log = tqtest::logText("main");
        QVERIFY(log.contains("startDhcp isRunning"));
        QVERIFY(log.contains("run dhcp ok"));
    }

    // While the DHCP client runs, changes are refused and questions are
    // answered from the last values, without a tool run.
    void busyRefusesAndRemembers()
    {
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-up"));
        ToolAnswers ip("ip", answers("ip-route"));
        QString ip0, mask0, gw0, mac0;
        wired()->getWiredInfo(ip0, mask0, gw0, mac0);
        QCOMPARE(gw0, QString("192.168.1.254"));
        QVERIFY(wired()->getWiredStatus());
        QVERIFY(wired()->isWiredRunning());
        QVERIFY(wired()->isWiredIPV6Enable());

        nettest::EnvVar slow("TQ310_FAKE_UDHCPC_SLEEP", "2");
        tqtest::QueuedSpy ended(wired(), &WiredNetCard::sigDhcpEnd);
        wired()->startDhcp();
        QVERIFY(waitBusy(true, 5000));
        {
            // The card "goes down" meanwhile: the answers stay the last ones.
            ToolAnswers down("ifconfig", answers("ifconfig-down"));
            tqtest::ToolCalls::clear();
            QVERIFY(!wired()->setWiredStatus(true));
            QVERIFY(!wired()->setWiredInfo("10.0.0.5", "255.255.255.0", "10.0.0.1"));
            QVERIFY(!wired()->setWiredMacAddr("02:00:00:00:00:01"));
            wired()->clearIP();
            QString ip1 = "x", mask1, gw1, mac1;
            wired()->getWiredInfo(ip1, mask1, gw1, mac1);
            QCOMPARE(ip1, ip0);
            QCOMPARE(mask1, mask0);
            QCOMPARE(gw1, gw0);
            QCOMPARE(mac1, mac0);
            QVERIFY(wired()->getWiredStatus());
            QVERIFY(wired()->isWiredRunning());
            QVERIFY(wired()->isWiredIPV6Enable());
            QVERIFY(wired()->isBusy());
            const QStringList touched = callsOf("ifconfig") + callsOf("ip") + callsOf("route");
            QVERIFY2(touched.isEmpty(), qPrintable(touched.join('|')));
        }
        const QString log = tqtest::logText("main");
        for (const char* line : {"setWiredStatus Busy", "setWiredInfo Busy", "setWiredMacAddr Busy", "getWiredInfo Busy",
                                 "getWiredStatus Busy", "isWiredRunning Busy", "isWiredIPV6Enable Busy"})
            QVERIFY2(log.contains(line), line);
        QVERIFY(tqtest::waitForSignals(ended, 1, 10000));
        QVERIFY(waitBusy(false, 2000));
        // Not busy any more: the card is asked again.
        ToolAnswers down("ifconfig", answers("ifconfig-down"));
        QVERIFY(!wired()->getWiredStatus());
    }

    // A DHCP client that does not end within about 3 s is a time-out; it is
    // left to go on in the background.
    void dhcpTimeout()
    {
        nettest::FastPauses fast(0.1);
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-up"));
        nettest::EnvVar slow("TQ310_FAKE_UDHCPC_SLEEP", "2");
        tqtest::QueuedSpy ended(wired(), &WiredNetCard::sigDhcpEnd);
        QElapsedTimer t;
        t.start();
        wired()->startDhcp();
        QVERIFY(tqtest::waitForSignals(ended, 1, 10000));
        QCOMPARE(ended.at(0).at(0).toBool(), false);
        QVERIFY2(t.elapsed() < 1900, qPrintable(QString::number(t.elapsed())));
        QVERIFY(tqtest::logText("main").contains("run dhcp timeout"));
        QVERIFY(waitBusy(false, 2000));
        // The client still runs and ends by itself.
        QVERIFY(!tqtest::logText("main").contains("cmd udhcpc killed"));
        QTRY_VERIFY_WITH_TIMEOUT(!dhcpClientThere(), 15000);
        QVERIFY(!tqtest::logText("main").contains("cmd udhcpc killed"));
    }

    // A card that never comes up: no DHCP, no signal, never busy.
    void cardNeverUp()
    {
        nettest::FastPauses fast(0.1);
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-down"));
        tqtest::QueuedSpy ended(wired(), &WiredNetCard::sigDhcpEnd);
        wired()->startDhcp();
        QVERIFY(workerEnded(10000));
        QCOMPARE(ended.size(), 0);
        QCOMPARE(callsOf("ifconfig").size(), 31);
        QCOMPARE(callsOf("udhcpc"), QStringList());
        QVERIFY(tqtest::logText("main").contains("WiredStatus false"));
    }

    // Every Wi-Fi card operation is the card command on "wlan0".
    void wlanCallsNameWlan0()
    {
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-up"));
        ToolAnswers ip("ip", answers("ip-route"));
        WLANNetCard* w = WLANNetCard::getInstance();
        QVERIFY(w->getWlanStatus());
        QVERIFY(w->isWlanRunning());
        QVERIFY(w->isWlanIPV6Enable());
        QString a, m, g, mac;
        w->getWlanInfo(a, m, g, mac);
        QCOMPARE(g, QString("10.0.0.1"));
        tqtest::ToolCalls::clear();
        w->setWlanStatus(false);
        QVERIFY(w->setWlanInfo("10.0.0.7", "255.255.255.0", ""));
        QVERIFY(w->setWlanMacAddr("02:00:00:00:00:02"));
        QCOMPARE(callsOf("ifconfig"),
                 QStringList({"wlan0 down", "", "wlan0 10.0.0.7 netmask 255.255.255.0", "wlan0 down",
                              "wlan0 hw ether 02:00:00:00:00:02", "wlan0 up"}));
        QCOMPARE(callsOf("ip"), QStringList{"addr flush dev wlan0"});
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestNetCards)
#include "tst_netcards.moc"
