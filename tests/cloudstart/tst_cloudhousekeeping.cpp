// The cloud housekeeping worker on a scaled clock: the night window and its
// count of 15 s ticks, the daily logger restart, network time from the time
// servers, the default route with the 4G fall-back, the name-server line,
// ticks that fall due while an earlier one waits, and (last: it ends the
// event loops) the night reboot into a staged upgrade.

#include "TestSupport.h"

#include "Cloud/cloudthread.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/testvarsingleton.h"
#include "log/Log.h"

#include <QThread>

namespace {

QString ini() { return AppPaths::settingsFile(); }

QString resetLogDate()
{
    return Config::readIniPara("CloudService", "ResetLogDate", QString("<none>"), ini());
}

// The route step's view of the cards, scripted per test: which cards run,
// the gateway of "usb0", and the answers of the reachability probes in
// order (false once they run out). Every question is recorded.
struct ScriptedNet
{
    QStringList running;
    QString gateway = QStringLiteral("10.64.64.64");
    QList<bool> probeAnswers;
    QStringList asked;
    int gatewayLookups = 0;
    QStringList probed;

    CloudThread::NetProbe probe()
    {
        CloudThread::NetProbe p;
        p.isNetcardRunning = [this](const QString& card) {
            asked << card;
            return running.contains(card);
        };
        p.getgw = [this](const QString&) {
            ++gatewayLookups;
            return gateway;
        };
        p.isNetValid = [this](const QString& address) {
            probed << address;
            return probeAnswers.isEmpty() ? false : probeAnswers.takeFirst();
        };
        return p;
    }
};

CloudThread::Timings fastTimings()
{
    CloudThread::Timings t;
    t.tickMs = 40;
    t.ntpFinishMs = 2000;
    t.logRestartMs = 10;
    t.routeCmdMs = 1000;
    t.dhcpMs = 1000;
    return t;
}

// The calls of the route and address tools, each as one text.
QStringList routeCalls()
{
    QStringList out;
    for (const QStringList& call : tqtest::ToolCalls::all())
        if (call.first() == "ip" || call.first() == "udhcpc")
            out << call.join(' ');
    return out;
}

} // namespace

class TestCloudHousekeeping : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        QDir().mkpath(AppPaths::appPath("initFile"));
        QDir().mkpath(AppPaths::sysPath("/tmp"));
        spdlog_init();
        tqtest::writeIni("AreaConfig", {"TimeSync"}, {false}, ini());
        tqtest::writeIni("CloudService", {"PublicDns"}, {"114.114.114.114"}, ini());
        TestVarSingleton::getInstance()->devState = 1;
        m_net = ScriptedNet();
        m_worker = std::make_unique<CloudThread>();
        m_worker->setTimings(fastTimings());
        m_worker->setNetProbe(m_net.probe());
        m_worker->setClock([this] { return m_now; });
        tqtest::ToolCalls::clear();
    }
    void cleanup()
    {
        m_worker.reset();
        TestVarSingleton::getInstance()->devState = 1;
        for (const char* v : {"TQ310_FAKE_NTPDATE_STDOUT", "TQ310_FAKE_NTPDATE_SLEEP", "TQ310_FAKE_HWCLOCK_EXIT"})
            qunsetenv(v);
        spdlog_deinit();
        m_root.reset();
    }

    // Ticks 15 s apart from a start time; devState 2 on the listed ticks.
    // The night action (here the logger restart, which stores the day) comes
    // on the 11th consecutive tick from 03:00:00 to 04:59:59 outside a test.
    void nightWindowCountsElevenTicks_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<int>>("testing");
        QTest::addColumn<QList<int>>("actions");
        QTest::newRow("from 02:59:30: the 11th tick from 03:00:00, then every 11")
            << QTime(2, 59, 30) << 30 << QList<int>{} << QList<int>{12, 23};
        QTest::newRow("02:59:59 still resets")
            << QTime(2, 59, 14) << 16 << QList<int>{} << QList<int>{14};
        QTest::newRow("the 11th falls on 05:00:00: nothing")
            << QTime(4, 57, 30) << 20 << QList<int>{} << QList<int>{};
        QTest::newRow("last in-window tick 04:59:59 acts")
            << QTime(4, 57, 29) << 14 << QList<int>{} << QList<int>{10};
        QTest::newRow("before the window: nothing")
            << QTime(1, 0, 0) << 30 << QList<int>{} << QList<int>{};
        QTest::newRow("test running at 03:30: 11 ticks after it ends")
            << QTime(3, 30, 0) << 20 << QList<int>{0, 1, 2, 3, 4} << QList<int>{15};
        QTest::newRow("a test in between starts the count again")
            << QTime(3, 0, 0) << 25 << QList<int>{7} << QList<int>{18};
    }
    void nightWindowCountsElevenTicks()
    {
        QFETCH(QTime, start);
        QFETCH(int, ticks);
        QFETCH(QList<int>, testing);
        QFETCH(QList<int>, actions);
        m_now = QDateTime(QDate(2026, 3, 14), start);
        QList<int> seen;
        for (int i = 0; i < ticks; ++i) {
            TestVarSingleton::getInstance()->devState = testing.contains(i) ? 2 : 1;
            m_worker->restartToUpgrade();
            if (resetLogDate() == "2026-03-14") {
                seen << i;
                tqtest::writeIni("CloudService", {"ResetLogDate"}, {QString()}, ini());
            }
            m_now = m_now.addSecs(15);
        }
        QCOMPARE(seen, actions);
    }

    // The acting tick restarts the loggers once a day: an empty, unreadable
    // or older day restarts them and stores today; today does nothing.
    void loggersRestartOncePerDay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("unparsable") << QString("14.03.2026") << true;
        QTest::newRow("yesterday") << QString("2026-03-13") << true;
        QTest::newRow("today") << QString("2026-03-14") << false;
    }
    void loggersRestartOncePerDay()
    {
        QFETCH(QString, stored);
        QFETCH(bool, restarted);
        tqtest::writeIni("CloudService", {"ResetLogDate"}, {stored}, ini());
        m_now = QDateTime(QDate(2026, 3, 14), QTime(3, 10, 0));
        for (int i = 0; i < 11; ++i)
            m_worker->restartToUpgrade();
        QCOMPARE(tqtest::logText("cloud").contains("Reset log"), restarted);
        QCOMPARE(resetLogDate(), restarted ? QString("2026-03-14") : stored);
        // The loggers work again after the restart.
        LOG_INFO("cloud", "after the restart");
        QVERIFY(tqtest::logText("cloud").contains("after the restart"));
        QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
    }

    // Each server is asked with one argument, in order, until one reports
    // that it set the clock; a slewed ("adjust time") and a stepped ("step
    // time") clock are both right, then both clocks are written.
    void networkTime_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("hwclockFails");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("logEnd");
        QTest::newRow("slewed") << QByteArray("17 Mar 14:01:02 ntpdate[812]: adjust time server 203.107.6.88 "
                                              "offset -0.012345 sec")
                                << false << 1 << true << QString("Update time ok Set time ok");
        QTest::newRow("stepped") << QByteArray("17 Mar 14:01:02 ntpdate[812]: step time server 203.107.6.88 "
                                               "offset 3605.123456 sec")
                                 << false << 1 << true << QString("Update time ok Set time ok");
        QTest::newRow("no answer") << QByteArray("17 Mar 14:01:02 ntpdate[812]: no server suitable for "
                                                 "synchronization found")
                                   << false << 4 << false << QString("Update time failed ");
        QTest::newRow("hardware clock fails: every server tried")
            << QByteArray("adjust time server 203.107.6.88 offset 0.1 sec") << true << 4 << false
            << QString("Set time falseUpdate time failed ");
    }
    void networkTime()
    {
        QFETCH(QByteArray, output);
        QFETCH(bool, hwclockFails);
        QFETCH(int, asked);
        QFETCH(bool, ok);
        QFETCH(QString, logEnd);
        tqtest::writeIni("CloudService", {"NtpServers"},
                             {QStringList{"ntp1.example.org", "ntp2.example.org", "192.0.2.3", "ntp4.example.org"}},
                             ini());
        qputenv("TQ310_FAKE_NTPDATE_STDOUT", output);
        if (hwclockFails)
            qputenv("TQ310_FAKE_HWCLOCK_EXIT", "1");
        QString log = "start ";
        QCOMPARE(m_worker->updateTimeFromNtp(log), ok);
        const QStringList servers{"ntp1.example.org", "ntp2.example.org", "192.0.2.3", "ntp4.example.org"};
        QList<QStringList> expected;
        for (int i = 0; i < asked; ++i)
            expected << QStringList{servers.at(i)};
        QCOMPARE(tqtest::ToolCalls::of("ntpdate"), expected);
        QVERIFY2(log.startsWith("start updateTimeFromNtp info:" + QString::fromUtf8(output)), qPrintable(log));
        QVERIFY2(log.endsWith(logEnd), qPrintable(log));
        QCOMPARE(log.count("info:"), asked);
        QCOMPARE(tqtest::ToolCalls::of("hwclock").size(), output.contains(" time server") ? asked : 0);
        if (ok)
            QCOMPARE(tqtest::ToolCalls::of("hwclock"), (QList<QStringList>{{"--utc", "--systohc"}}));
    }

    // Missing setting: four built-in servers; a name that is no host name
    // (an option, a shell text) is never handed to ntpdate.
    void timeServerSetting()
    {
        QCOMPARE(CloudThread::ntpServers().size(), 4);
        for (const QString& s : CloudThread::ntpServers())
            QVERIFY2(!s.startsWith('-') && !s.isEmpty(), qPrintable(s));
        tqtest::writeIni("CloudService", {"NtpServers"},
                             {QStringList{"-p", "ntp.example.org", "a;reboot", "--help"}}, ini());
        QCOMPARE(CloudThread::ntpServers(), QStringList{"ntp.example.org"});
        QString log;
        m_worker->updateTimeFromNtp(log);
        QCOMPARE(tqtest::ToolCalls::of("ntpdate"), (QList<QStringList>{{"ntp.example.org"}}));
    }

    // One tick: time, night, route and name-server steps, in this order.
    void oneTickRunsItsStepsInOrder()
    {
        tqtest::writeIni("AreaConfig", {"TimeSync"}, {true}, ini());
        tqtest::writeIni("CloudService", {"NtpServers"}, {"ntp.example.org"}, ini());
        m_net.running = QStringList{"usb0"};
        m_now = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
        m_worker->taskOnTimeOut();
        QStringList tools;
        for (const QStringList& call : tqtest::ToolCalls::all())
            tools << call.first();
        tools.removeAll("sync");
        QCOMPARE(tools, QStringList({"ntpdate", "ip", "udhcpc", "cat"}));
    }

    // The ticks sync until it succeeds once, then never again; nothing at
    // all with TimeSync off.
    void ticksSyncTimeUntilItSucceeds()
    {
        tqtest::writeIni("CloudService", {"NtpServers"}, {"ntp.example.org"}, ini());
        m_now = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
        m_worker->updateTimeTask();
        QVERIFY(tqtest::ToolCalls::of("ntpdate").isEmpty());

        tqtest::writeIni("AreaConfig", {"TimeSync"}, {true}, ini());
        m_worker->updateTimeTask();
        m_worker->updateTimeTask();
        QCOMPARE(tqtest::ToolCalls::of("ntpdate").size(), 2);
        QVERIFY(tqtest::logText("cloud").contains("setTimeLog:updateTimeFromNtp info:"));

        qputenv("TQ310_FAKE_NTPDATE_STDOUT", "adjust time server 192.0.2.1 offset 0.002 sec");
        m_worker->updateTimeTask();
        m_worker->updateTimeTask();
        m_worker->updateTimeTask();
        QCOMPARE(tqtest::ToolCalls::of("ntpdate").size(), 3);
    }

    // The default route: the wired or Wi-Fi card first, else through the
    // gateway of "usb0", and DHCP on "usb0" when even that does not reach the
    // public name server.
    void defaultRoute_data()
    {
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("asked");
        const QString delUsb = "ip route del default dev usb0";
        const QString add = "ip route add default via 10.64.64.64 dev usb0";
        const QString dhcp = "udhcpc -i usb0";
        QTest::newRow("no 4G: nothing") << QStringList{"eth0"} << QList<bool>{} << QStringList{}
                                        << QStringList{"usb0"};
        QTest::newRow("only usb0, unreachable: route added, DHCP")
            << QStringList{"usb0"} << QList<bool>{false} << QStringList{add, dhcp}
            << QStringList{"usb0", "eth0", "wlan0"};
        QTest::newRow("only usb0, reachable: route added")
            << QStringList{"usb0"} << QList<bool>{true} << QStringList{add} << QStringList{"usb0", "eth0", "wlan0"};
        QTest::newRow("eth0 reachable: only the 4G route goes, wlan0 not looked at")
            << QStringList{"usb0", "eth0", "wlan0"} << QList<bool>{true} << QStringList{delUsb}
            << QStringList{"usb0", "eth0"};
        QTest::newRow("eth0 dead, wlan0 reachable")
            << QStringList{"usb0", "eth0", "wlan0"} << QList<bool>{false, true}
            << QStringList{delUsb, "ip route del default dev eth0", delUsb} << QStringList{"usb0", "eth0", "wlan0"};
        QTest::newRow("both dead: back to 4G")
            << QStringList{"usb0", "eth0", "wlan0"} << QList<bool>{false, false, false}
            << QStringList{delUsb, "ip route del default dev eth0", delUsb, "ip route del default dev wlan0", add,
                           dhcp}
            << QStringList{"usb0", "eth0", "wlan0"};
    }
    void defaultRoute()
    {
        QFETCH(QStringList, running);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, asked);
        m_net.running = running;
        m_net.probeAnswers = answers;
        m_worker->addStaticRoute();
        QCOMPARE(routeCalls(), calls);
        QCOMPARE(m_net.asked, asked);
        for (const QString& p : qAsConst(m_net.probed))
            QCOMPARE(p, QString("114.114.114.114"));
    }

    // The same step on the network interface itself, the tools answering in
    // their real formats: only "usb0" has a link, its gateway comes from the
    // routing table and the public name server does not answer.
    void defaultRouteThroughTheNetworkTools()
    {
        const QString ifc = AppPaths::sysPath("/answers/ifconfig");
        const QString ip = AppPaths::sysPath("/answers/ip");
        QVERIFY(tqtest::writeFile(ifc + "/usb0",
                                  "usb0: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1500\n"
                                  "        inet 10.64.64.65  netmask 255.255.255.0  broadcast 10.64.64.255\n"
                                  "        ether 02:50:f4:00:00:00  txqueuelen 1000  (Ethernet)\n"));
        QVERIFY(tqtest::writeFile(ifc + "/eth0", "eth0: flags=4099<UP,BROADCAST,MULTICAST>  mtu 1500\n"
                                                 "        ether 02:00:00:00:00:01  txqueuelen 1000  (Ethernet)\n"));
        QVERIFY(tqtest::writeFile(ip + "/route_show", "default via 10.64.64.1 dev usb0 proto dhcp metric 700\n"
                                                      "10.64.64.0/24 dev usb0 proto kernel scope link src 10.64.64.65\n"));
        qputenv("TQ310_FAKE_IFCONFIG_ANSWERS", ifc.toUtf8());
        qputenv("TQ310_FAKE_IP_ANSWERS", ip.toUtf8());
        CloudThread worker;
        worker.setTimings(fastTimings());
        worker.addStaticRoute();
        qunsetenv("TQ310_FAKE_IFCONFIG_ANSWERS");
        qunsetenv("TQ310_FAKE_IP_ANSWERS");
        QStringList calls;
        for (const QStringList& call : tqtest::ToolCalls::all())
            calls << call.join(' ');
        QCOMPARE(calls, QStringList({"ifconfig usb0", "ip route show", "ifconfig eth0", "ifconfig wlan0",
                                     "ip route add default via 10.64.64.1 dev usb0", "ping 114.114.114.114",
                                     "udhcpc -i usb0"}));
    }

    // The gateway of "usb0" is taken once; an empty one is asked again.
    void usb0GatewayTakenOnce()
    {
        m_net.running = QStringList{"usb0"};
        m_net.gateway.clear();
        m_worker->addStaticRoute();
        m_worker->addStaticRoute();
        QCOMPARE(m_net.gatewayLookups, 2);
        m_net.gateway = "10.64.64.1";
        m_worker->addStaticRoute();
        m_worker->addStaticRoute();
        QCOMPARE(m_net.gatewayLookups, 3);
        QVERIFY(tqtest::logText("cloud").contains("usb0Gateway:10.64.64.1"));
        QCOMPARE(routeCalls().last(), QString("udhcpc -i usb0"));
        QVERIFY(routeCalls().contains("ip route add default via 10.64.64.1 dev usb0"));
    }

    // The name server: the single line "nameserver <address> # all" unless
    // the first line already names it.
    void nameServerLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("after");
        const QByteArray line = "nameserver 114.114.114.114 # all\n";
        QTest::newRow("missing file") << QByteArray() << QString() << line;
        QTest::newRow("another server first")
            << QByteArray("nameserver 192.168.1.1\nnameserver 114.114.114.114\n") << QString() << line;
        QTest::newRow("already first, other lines kept")
            << QByteArray("nameserver 114.114.114.114\nnameserver 192.168.1.1\nsearch lan\n") << QString()
            << QByteArray("nameserver 114.114.114.114\nnameserver 192.168.1.1\nsearch lan\n");
        QTest::newRow("address from the setting") << QByteArray("nameserver 192.168.1.1\n") << QString("8.8.4.4")
                                                  << QByteArray("nameserver 8.8.4.4 # all\n");
        QTest::newRow("a setting that is no address adds no lines")
            << QByteArray("nameserver 192.168.1.1\n") << QString("1.2.3.4\nnameserver 6.6.6.6") << line;
    }
    void nameServerLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, setting);
        QFETCH(QByteArray, after);
        const QString path = AppPaths::sysPath("/tmp/resolv.conf");
        if (!before.isEmpty())
            QVERIFY(tqtest::writeFile(path, before));
        if (!setting.isEmpty())
            tqtest::writeIni("CloudService", {"PublicDns"}, {setting}, ini());
        m_worker->updateDns();
        QCOMPARE(tqtest::readFile(path), after);
        QCOMPARE(tqtest::ToolCalls::of("cat"), (QList<QStringList>{{"--", path}}));
    }

    void nameServerFileThatCannotBeWritten()
    {
        QVERIFY(QDir().mkpath(AppPaths::sysPath("/tmp/resolv.conf")));
        m_worker->updateDns();
        QVERIFY(tqtest::logText("cloud").contains("Create resolv.conf failed"));
    }

    // In its own thread on a scaled interval. While a tick waits for the
    // slow time servers (its events keep running) more ticks fall due, from
    // the timer and asked from outside: they are skipped, so each tick runs
    // its steps to their end (the name-server step) before the next starts.
    void ticksDueDuringAWaitAreSkipped()
    {
        tqtest::writeIni("AreaConfig", {"TimeSync"}, {true}, ini());
        tqtest::writeIni("CloudService", {"NtpServers"}, {QStringList{"ntp1.example.org", "ntp2.example.org"}},
                             ini());
        qputenv("TQ310_FAKE_NTPDATE_SLEEP", "0.5");
        QThread thread;
        connect(&thread, &QThread::started, m_worker.get(), &CloudThread::startThread);
        m_worker->moveToThread(&thread);
        thread.start();
        for (int round = 0; round < 3; ++round) {
            // A tick waiting for its first server.
            QTRY_VERIFY_WITH_TIMEOUT(tqtest::ToolCalls::of("ntpdate").size() > tqtest::ToolCalls::of("cat").size() * 2,
                                     30000);
            for (int i = 0; i < 3; ++i)
                QMetaObject::invokeMethod(m_worker.get(), "taskOnTimeOut", Qt::QueuedConnection);
            QTRY_VERIFY_WITH_TIMEOUT(tqtest::ToolCalls::of("cat").size() > round, 30000);
        }
        thread.quit();
        QVERIFY(thread.wait(30000));

        QStringList order;
        for (const QStringList& call : tqtest::ToolCalls::all())
            if (call.first() == "ntpdate" || call.first() == "cat")
                order << (call.first() == "cat" ? QString("cat") : call.at(1));
        QVERIFY(order.size() >= 9);
        for (int i = 0; i + 2 < order.size(); i += 3) {
            QCOMPARE(order.at(i), QString("ntp1.example.org"));
            QCOMPARE(order.at(i + 1), QString("ntp2.example.org"));
            QCOMPARE(order.at(i + 2), QString("cat"));
        }
        const QString log = tqtest::logText("cloud");
        QVERIFY(log.count("tick skipped") >= 3);
        QVERIFY(log.contains("CloudThread::startThread"));
        QVERIFY(log.contains("CloudThread::finishThread"));
    }

    // Last: the reboot quits the application's event loops. A staged
    // upgrade reboots on the acting tick, without the logger restart.
    void stagedUpgradeRebootsAtNight()
    {
        tqtest::writeIni("CloudService", {"isUpgradeOk", "ZipName", "ResetLogDate"},
                             {true, "Kelvra_TQ310_V3.0.15.zip", "2026-03-01"}, ini());
        m_now = QDateTime(QDate(2026, 3, 14), QTime(4, 0, 0));
        for (int i = 0; i < 10; ++i)
            m_worker->restartToUpgrade();
        QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
        m_worker->restartToUpgrade();
        QCOMPARE(tqtest::ToolCalls::of("reboot").size(), 1);
        QCOMPARE(resetLogDate(), QString("2026-03-01"));
        QVERIFY(!tqtest::logText("cloud").contains("Reset log"));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
    std::unique_ptr<CloudThread> m_worker;
    ScriptedNet m_net;
    QDateTime m_now;
};

TQ_TEST_MAIN(TestCloudHousekeeping)
#include "tst_cloudhousekeeping.moc"
