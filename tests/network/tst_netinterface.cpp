// The address checks and the card commands: which tools run with which
// arguments, and what is read from their real output formats.

#include "NetFixture.h"

#include "Util/Network/networkinterface.h"
#include "log/Log.h"

#include <QElapsedTimer>

using nettest::answers;
using nettest::callsOf;
using nettest::ToolAnswers;

using AnswerDir = nettest::AnswerFolder;

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row,
// with init() and cleanup() around each row. A test points a tool name at a folder of prepared
// answers, calls one static method of NetWorkInterface, and then compares the result, the recorded
// tool calls and often the log. The ToolAnswers and folder objects are locals, so they must stay
// in scope until the last call under test has returned.
class TestNetInterface : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, not once for the class, so calls and log lines checked in one row
    // do not depend on another row having run.
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
    }
    // Undoes init() in reverse order: the log is shut down while the test root still exists, and
    // only then is the root given up.
    void cleanup()
    {
        spdlog_deinit();
        m_root.reset();
    }

    // The rows fix the edges of the check: a group may reach 255 but not 256, there must be
    // exactly four groups, and blanks around the text are refused rather than trimmed. A caller
    // with user input therefore has to trim it first.
    void ipAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "192.168.1.1" << true;
        QTest::newRow("all ones") << "255.255.255.255" << true;
        QTest::newRow("all zero") << "0.0.0.0" << true;
        // Leading zeros are accepted up to three digits in a group, so "010" passes where "1000"
        // further down does not.
        QTest::newRow("leading zeros") << "010.001.1.1" << true;
        QTest::newRow("group over 255") << "256.1.1.1" << false;
        QTest::newRow("three groups") << "1.2.3" << false;
        QTest::newRow("five groups") << "1.2.3.4.5" << false;
        QTest::newRow("leading blank") << " 1.2.3.4" << false;
        QTest::newRow("trailing blank") << "1.2.3.4 " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("four digits") << "1.2.3.1000" << false;
    }
    void ipAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(NetWorkInterface::isIPValid(text), valid);
    }

    // The accepted range is 1 to 65534. Both ends are tested from each side: 0 and 65535 are
    // refused while 1 and 65534 pass.
    void ports_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("65534") << 65534 << true;
        QTest::newRow("65535") << 65535 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void ports()
    {
        QFETCH(int, port);
        QFETCH(bool, valid);
        QCOMPARE(NetWorkInterface::isPortValid(port), valid);
    }

    // Each separator is judged on its own, so hyphens and colons may be mixed, but the text must
    // be exactly six hex pairs with nothing after the last one.
    void macAddresses_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("valid");
        QTest::newRow("colons, mixed case") << "00:11:22:AA:bb:CC" << true;
        QTest::newRow("hyphens") << "00-11-22-33-44-55" << true;
        QTest::newRow("mixed - and :") << "00:11-22:33:44:55" << true;
        QTest::newRow("commas") << "00,11,22,33,44,55" << false;
        // The comma stands in the middle here, so a check that looks only at the first separator,
        // or at the ends of the text, would let this row through.
        QTest::newRow("one comma among colons") << "00:11-22,33:44:55" << false;
        QTest::newRow("no separators") << "001122334455" << false;
        QTest::newRow("five pairs") << "00:11:22:33:44" << false;
        QTest::newRow("not hex") << "00:11:22:33:44:5G" << false;
        QTest::newRow("trailing separator") << "00:11:22:33:44:55:" << false;
    }
    void macAddresses()
    {
        QFETCH(QString, mac);
        QFETCH(bool, valid);
        QCOMPARE(NetWorkInterface::isMacAddress(mac), valid);
        // The log line is expected for refused texts too, so the check has to log its input
        // whatever the verdict is.
        QVERIFY(tqtest::logText("main").contains("NetWorkInterface::isMacAddress mac = " + mac));
    }

    // The worked example: three default routes, one of them "scope link".
    void gatewayOfEachCard_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("gw");
        QTest::newRow("eth0 skips the scope line") << "eth0" << "192.168.1.254";
        QTest::newRow("wlan0") << "wlan0" << "10.0.0.1";
        QTest::newRow("no route of usb0") << "usb0" << "";
        QTest::newRow("a prefix of a card name is no card") << "eth" << "";
    }
    void gatewayOfEachCard()
    {
        QFETCH(QString, card);
        QFETCH(QString, gw);
        ToolAnswers ip("ip", answers("ip-route"));
        QCOMPARE(NetWorkInterface::getgw(card), gw);
        // One "ip route show" serves the whole question, also when the card has no gateway and the
        // result is empty.
        QCOMPARE(callsOf("ip"), QStringList{"route show"});
    }

    // Feeds route tables straight to parseGateway(), without a tool run, for forms that the
    // prepared listing need not contain.
    void gatewayRule_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("gw");
        // This line names eth0 but is a route to the local network, so the card name alone must
        // not make a line count as the gateway's.
        QTest::newRow("no default route") << "192.168.1.0/24 dev eth0 proto kernel scope link src 192.168.1.57\n" << "";
        QTest::newRow("blanks folded") << "default via   192.168.1.1   dev eth0\n" << "192.168.1.1";
        QTest::newRow("VLAN card is another card") << "default via 10.1.1.1 dev eth0.5\n" << "";
        QTest::newRow("empty table") << "" << "";
    }
    void gatewayRule()
    {
        QFETCH(QString, table);
        QFETCH(QString, gw);
        QCOMPARE(NetWorkInterface::parseGateway(table, "eth0"), gw);
    }

    // What the listings of "ifconfig" say about each card.
    void cardState_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("ipv6");
        QTest::newRow("eth0 with link") << "ifconfig-up" << "eth0" << true << true << true;
        QTest::newRow("wlan0 with link") << "ifconfig-up" << "wlan0" << true << true << true;
        // Up and running are separate answers: a card that is switched on but has no link is up
        // and not running. Code that needs a usable connection has to ask for the second.
        QTest::newRow("eth0 without cable") << "ifconfig-nolink" << "eth0" << true << false << false;
        QTest::newRow("wlan0 down") << "ifconfig-nolink" << "wlan0" << false << false << false;
        QTest::newRow("eth0 down") << "ifconfig-down" << "eth0" << false << false << false;
        // Keeps the IPv6 answer apart from the link: the card runs, so the address question is
        // really asked, and the answer to it is no.
        QTest::newRow("IPv4 only") << "ifconfig-ipv4only" << "eth0" << true << true << false;
    }
    void cardState()
    {
        QFETCH(QString, listing);
        QFETCH(QString, card);
        QFETCH(bool, up);
        QFETCH(bool, running);
        QFETCH(bool, ipv6);
        ToolAnswers ifconfig("ifconfig", answers(listing));
        QCOMPARE(NetWorkInterface::getNetcardStatus(card), up);
        QCOMPARE(NetWorkInterface::isNetcardRunning(card), running);
        // Forgets the calls of the two questions above, so that the count below belongs to
        // isIPV6Enable() alone.
        tqtest::ToolCalls::clear();
        QCOMPARE(NetWorkInterface::isIPV6Enable(card), ipv6);
        // No "inet6" question of a card that does not run.
        QCOMPARE(callsOf("ifconfig").size(), running ? 2 : 1);
    }

    // The result is a card name, or an empty string when no card runs, so callers must be ready
    // for the empty one.
    void activeCard_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QString>("active");
        QTest::newRow("both run: wired wins") << "ifconfig-up" << "eth0";
        QTest::newRow("neither runs") << "ifconfig-nolink" << "";
    }
    void activeCard()
    {
        QFETCH(QString, listing);
        QFETCH(QString, active);
        ToolAnswers ifconfig("ifconfig", answers(listing));
        QCOMPARE(NetWorkInterface::getActiveNetcard(), active);
    }

    // Builds the mixed state in which only Wi-Fi has a link: wlan0 keeps its answer from the "up"
    // listing and eth0 gets the one without link. It shows that the preference for the wired card
    // gives way once that card does not run.
    void activeCardWifiOnly()
    {
        AnswerDir dir(answers("ifconfig-up"));
        // QFile::copy() does not overwrite an existing file, so the old eth0 answer has to go
        // first or the copy on the next line fails.
        QFile::remove(dir.path("eth0"));
        QVERIFY(QFile::copy(answers("ifconfig-nolink") + "/eth0", dir.path("eth0")));
        ToolAnswers ifconfig("ifconfig", dir.dir());
        QCOMPARE(NetWorkInterface::getActiveNetcard(), QString("wlan0"));
    }

    // Read from the system's own interface list: a card that does not exist
    // gives nothing but still asks for its gateway; the loopback card has no
    // address that counts.
    void networkInfo_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("hasMac");
        QTest::newRow("no such card") << "nosuchcard9" << false;
        // The loopback card does report a hardware address, so the MAC text is not empty although
        // address and mask are.
        QTest::newRow("loopback only") << "lo" << true;
    }
    void networkInfo()
    {
        QFETCH(QString, card);
        QFETCH(bool, hasMac);
        ToolAnswers ip("ip", answers("ip-route"));
        // The outputs start as "x", so the empty results below prove that getNetworkInfo() clears
        // them. Had it merely left them alone, a caller could show values of an earlier card.
        QString ip4 = "x", mask = "x", gw = "x", mac = "x";
        NetWorkInterface::getNetworkInfo(card, ip4, mask, gw, mac);
        QCOMPARE(ip4, QString());
        QCOMPARE(mask, QString());
        QCOMPARE(gw, QString());
        QCOMPARE(!mac.isEmpty(), hasMac);
        QCOMPARE(callsOf("ip"), QStringList{"route show"});
    }

    // Nothing is changed for values that cannot be set: the working address
    // stays.
    void badStaticValuesChangeNothing_data()
    {
        // Address and mask are judged together and share one log line; the gateway has its own. In
        // the last row the first two are good, so the refusal can only come from "10.0.0".
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gw");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("all empty") << "" << "" << "" << "failed to set ip: mask:";
        QTest::newRow("bad address") << "256.1.1.1" << "255.255.255.0" << "10.0.0.1"
                                     << "failed to set ip:256.1.1.1 mask:255.255.255.0";
        QTest::newRow("empty mask") << "10.0.0.5" << "" << "10.0.0.1" << "failed to set ip:10.0.0.5 mask:";
        QTest::newRow("bad gateway") << "10.0.0.5" << "255.255.255.0" << "10.0.0" << "failed to set gw:10.0.0";
    }
    void badStaticValuesChangeNothing()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        QFETCH(QString, gw);
        QFETCH(QString, logLine);
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-up"));
        QVERIFY(!NetWorkInterface::setNetwordInfo("eth0", ip, mask, gw));
        // The list covers all tools, so not even the "is the card up" question was asked: the
        // values are checked before the first command.
        QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>());
        QVERIFY(tqtest::logText("main").contains(logLine));
    }

    // The order of the commands matters. The flush removes the addresses of the card, so it has to
    // come before the new one is set, and a default route needs an address on the card through
    // which the gateway can be reached, so it comes last.
    void staticAddress_data()
    {
        QTest::addColumn<QString>("gw");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("with gateway") << "10.0.0.1"
                                      << QStringList{"ifconfig", "ip addr flush dev eth0",
                                                     "ifconfig eth0 10.0.0.5 netmask 255.255.255.0",
                                                     "route add default gw 10.0.0.1 eth0"}
                                      << "set gw:10.0.0.1";
        // An empty gateway is allowed, unlike a malformed one: the call still returns true and no
        // route command runs, though the log has a "failed to set gw" line. That line alone is no
        // sign of failure.
        QTest::newRow("empty gateway: address alone")
            << "" << QStringList{"ifconfig", "ip addr flush dev eth0", "ifconfig eth0 10.0.0.5 netmask 255.255.255.0"}
            << "failed to set gw:";
    }
    void staticAddress()
    {
        QFETCH(QString, gw);
        QFETCH(QStringList, calls);
        QFETCH(QString, logLine);
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-up"));
        QVERIFY(NetWorkInterface::setNetwordInfo("eth0", "10.0.0.5", "255.255.255.0", gw));
        // allCalls() gives tool names and arguments in one list, which checks the order across
        // different tools. callsOf() would show each tool by itself.
        QCOMPARE(nettest::allCalls(), calls);
        QVERIFY(tqtest::logText("main").contains("setNetwordInfo ip:10.0.0.5;mask:255.255.255.0;gw:" + gw));
        QVERIFY(tqtest::logText("main").contains(logLine));
    }

    // A refused address or route is a failure, never a success.
    void failedCommandIsFailure_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("address") << "ifconfig" << "failed to set ip err:SIOCSIFADDR: Permission denied";
        QTest::newRow("route") << "route" << "failed to set gw err:SIOCADDRT: File exists";
    }
    void failedCommandIsFailure()
    {
        QFETCH(QString, failing);
        QFETCH(QString, logLine);
        // Starts from the "up" listing, so the first check of the card passes and the attempt gets
        // as far as the command that is meant to fail.
        AnswerDir ifDir(answers("ifconfig-up"));
        AnswerDir routeDir;
        if (failing == "ifconfig") {
            ifDir.put("eth0_10.0.0.5_netmask_255.255.255.0", "");
            ifDir.put("eth0_10.0.0.5_netmask_255.255.255.0.err", "SIOCSIFADDR: Permission denied\n");
            ifDir.put("eth0_10.0.0.5_netmask_255.255.255.0.exit", "1\n");
        } else {
            routeDir.put("add_default_gw_10.0.0.1_eth0", "");
            routeDir.put("add_default_gw_10.0.0.1_eth0.err", "SIOCADDRT: File exists\n");
            routeDir.put("add_default_gw_10.0.0.1_eth0.exit", "7\n");
        }
        ToolAnswers ifconfig("ifconfig", ifDir.dir());
        ToolAnswers route("route", routeDir.dir());
        // The gateway has to be given in both rows, since with an empty one the route command
        // would not run and could not fail.
        QVERIFY(!NetWorkInterface::setNetwordInfo("eth0", "10.0.0.5", "255.255.255.0", "10.0.0.1"));
        QVERIFY2(tqtest::logText("main").contains(logLine), qPrintable(tqtest::logText("main")));
    }

    // A card that never comes up: three checks with a pause after each, and
    // its addresses are left alone.
    void cardThatStaysDown()
    {
        nettest::FastPauses fast(0.05);
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-down"));
        QElapsedTimer t;
        t.start();
        QVERIFY(!NetWorkInterface::setNetwordInfo("eth0", "10.0.0.5", "255.255.255.0", "10.0.0.1"));
        // The bound is 150 ms, 50 ms for each of three pauses. With a pause only between the
        // checks there would be two, and 100 ms would not reach it.
        QVERIFY(t.elapsed() >= 3 * 50);
        QCOMPARE(callsOf("ifconfig"), QStringList({"", "", ""}));
        QCOMPARE(callsOf("ip"), QStringList());
        QVERIFY(tqtest::logText("main").contains("eth0 is not found"));
    }

    void cardUpAndDown_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("call");
        QTest::newRow("up") << true << "eth0 up";
        QTest::newRow("down") << false << "eth0 down";
    }
    void cardUpAndDown()
    {
        QFETCH(bool, up);
        QFETCH(QString, call);
        // ifconfig prints nothing when it succeeds: the answer is false.
        QVERIFY(!NetWorkInterface::setNetCardStatus("eth0", up));
        QCOMPARE(callsOf("ifconfig"), QStringList{call});
        QVERIFY(tqtest::logText("main").contains("ifconfig " + call));
    }

    // The same flush that setNetwordInfo() runs before it sets an address, here by itself.
    void clearAddresses()
    {
        NetWorkInterface::clearIP("wlan0");
        QCOMPARE(callsOf("ip"), QStringList{"addr flush dev wlan0"});
    }

    void macAddressCommands_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("hwFails");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("calls");
        // The card is taken down before its address is changed, and "eth0 up" is expected even
        // when the change is refused; otherwise a failed attempt would leave the card off.
        const QStringList three{"eth0 down", "eth0 hw ether 02:00:00:00:00:01", "eth0 up"};
        QTest::newRow("set") << "02:00:00:00:00:01" << false << true << three;
        QTest::newRow("address refused by the card") << "02:00:00:00:00:01" << true << false << three;
        // The text is checked before "eth0 down" runs, so a bad one cannot interrupt a working
        // connection.
        QTest::newRow("not a MAC address: card untouched") << "02,00,00,00,00,01" << false << false << QStringList();
        QTest::newRow("an option is no MAC address") << "--help" << false << false << QStringList();
    }
    void macAddressCommands()
    {
        QFETCH(QString, mac);
        QFETCH(bool, hwFails);
        QFETCH(bool, result);
        QFETCH(QStringList, calls);
        AnswerDir dir;
        // Only the address command is made to fail. Down and up keep their normal answers, so the
        // false result comes from the middle step.
        if (hwFails) {
            dir.put("eth0_hw_ether_" + mac, "");
            dir.put("eth0_hw_ether_" + mac + ".exit", "1\n");
        }
        ToolAnswers ifconfig("ifconfig", dir.dir());
        QCOMPARE(NetWorkInterface::setMacAddr("eth0", mac), result);
        QCOMPARE(callsOf("ifconfig"), calls);
    }

    // The first line of ping's output repeats the address asked for whether or not anything
    // answers, so finding the address in the output proves nothing. Only a reply line from that
    // address counts.
    void ping_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("answered");
        QTest::newRow("echo reply") << "192.168.1.1"
                                    << QByteArray("PING 192.168.1.1 (192.168.1.1): 56 data bytes\n"
                                                  "64 bytes from 192.168.1.1: seq=0 ttl=64 time=0.512 ms\n")
                                    << true;
        QTest::newRow("unreachable") << "192.168.1.9"
                                     << QByteArray("PING 192.168.1.9 (192.168.1.9): 56 data bytes\n"
                                                   "ping: sendto: Network is unreachable\n")
                                     << false;
        QTest::newRow("reply of another host") << "10.0.0.1"
                                               << QByteArray("PING 10.0.0.1 (10.0.0.1): 56 data bytes\n"
                                                             "From 10.0.0.23 icmp_seq=1 Destination Host "
                                                             "Unreachable\n")
                                               << false;
    }
    void ping()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, reply);
        QFETCH(bool, answered);
        AnswerDir dir;
        // The address is ping's only argument, so it is also the name of the answer.
        dir.put(address, reply);
        ToolAnswers ping("ping", dir.dir());
        QCOMPARE(NetWorkInterface::isNetValid(address), answered);
        QCOMPARE(callsOf("ping"), QStringList{address});
    }

    // ping runs until stopped: one that never answers is given about 4 s.
    void pingWithoutAnswerEndsAfterAboutFourSeconds()
    {
        nettest::EnvVar sleep("TQ310_FAKE_PING_SLEEP", "20");
        QElapsedTimer t;
        t.start();
        QVERIFY(!NetWorkInterface::isNetValid("192.168.1.9"));
        // No pauses are shortened here, so this is real time. The fake ping would sleep 20 s;
        // ending below 9 s shows it was not waited for, and the lower bound that a slow answer
        // still gets nearly 4 s.
        QVERIFY2(t.elapsed() >= 3900 && t.elapsed() < 9000, qPrintable(QString::number(t.elapsed())));
    }

    // The address is handed to ping as a bare argument, so a text starting with a hyphen would be
    // read as an option. It has to be refused before ping is started, hence the empty call list.
    void pingAddressIsNoOption()
    {
        QVERIFY(!NetWorkInterface::isNetValid("-f"));
        QCOMPARE(callsOf("ping"), QStringList());
    }

private:
    // Owned for one data row: made in init() and dropped in cleanup().
    std::unique_ptr<tqtest::TestRoot> m_root;
};

// The class with Q_OBJECT is declared in a .cpp file, so moc's output has to be included after it,
// or its meta-object code would not be linked in.
TQ_TEST_MAIN(TestNetInterface)
#include "tst_netinterface.moc"
