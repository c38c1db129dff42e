// The Wi-Fi service: reading the supplicant's scan results, the published
// list, the automatic queue of saved networks, connection results, the link
// check, and the service's thread.

#include "NetFixture.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/WirelessNetworkReport.h"
#include "SingletonThreads/wifi/wirelessnetworksingleton.h"
#include "SingletonThreads/wifi/wirelessnetworkthread.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "Util/wifi/wificonnect.h"
#include "log/Log.h"

#include <QMutex>
#include <QTimer>

#include <atomic>
#include <memory>

using nettest::answers;
using nettest::callsOf;
using nettest::ToolAnswers;

namespace {

// Fills in what a test cares about and leaves the remaining fields at the defaults of WifiInfo.
WifiInfo network(const QString& ssid, int signal, const QString& bssid = QString())
{
    WifiInfo w;
    w.ssid = ssid;
    w.signal = signal;
    // Without a given BSSID the last part is made from the level: -45 gives 02:00:00:00:00:45.
    // Networks with the same level therefore share a BSSID, so a test that checks the BSSID has to
    // pass its own.
    w.bssid = bssid.isEmpty() ? "02:00:00:00:00:" + QString::number(qAbs(signal) % 100) : bssid;
    return w;
}

// Keeps the order and any duplicates of the list, so comparing the result checks the sorting as
// well as the content.
QStringList names(const QList<WifiInfo>& list)
{
    QStringList out;
    for (const WifiInfo& w : list)
        out.append(w.ssid);
    return out;
}

// Builds one row of five tab-separated columns with a fixed frequency. The name goes in as it is,
// so a caller who wants an escape must write the backslash into it.
QString line(const QString& bssid, int signal, const QString& flags, const QString& name)
{
    return bssid + "\t2437\t" + QString::number(signal) + "\t" + flags + "\t" + name + "\n";
}

// The column titles above the rows. Some cases put it in front and some leave it out, so the
// parser has to cope with both and must not drop the first line blindly.
const QString kHeader = "bssid / frequency / signal level / flags / ssid\n";

// The tools of a good connection attempt.
struct GoodTools
{
    // Each member redirects one tool to prepared answers. A test that needs a single step to fail
    // keeps this set and then replaces the answers of that one tool.
    ToolAnswers lsmod{"lsmod", answers("lsmod-loaded")};
    ToolAnswers ifconfig{"ifconfig", answers("ifconfig-up")};
    ToolAnswers ps{"ps", answers("ps-clean")};
    ToolAnswers wpaCli{"wpa_cli", answers("wpa-cli-completed")};
    ToolAnswers udhcpc{"udhcpc", answers("udhcpc-lease")};
};

} // namespace

// Qt Test runs the private slots as tests and calls a function once for each row of its matching
// _data slot. Most tests drive a WirelessNetworkThread directly on the test's own thread, so
// signals arrive before the call returns. The last two use the service with its real thread and
// have to wait for results.
class TestWifiService : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so a row starts with a fresh root. If a
    // check fails here, Qt Test does not run the test body.
    void init()
    {
        // The root has to exist before the system paths are asked for and the directories are
        // made.
        m_root = std::make_unique<tqtest::DatabaseTestRoot>();
        QVERIFY(QDir().mkpath(AppPaths::sysPath("/etc")));
        QVERIFY(QDir().mkpath(AppPaths::sysPath("/var/run/wpa_supplicant")));
    }
    // Runs after each row, also after a failed one, so the root is destroyed before init() builds
    // the next.
    void cleanup() { m_root.reset(); }

    // Scan lines as "wpa_cli scan_results" prints them.
    void scanLines_data()
    {
        // The four expected columns are parallel lists: index i in each describes the same
        // network. They are in the order of the map's keys, sorted by name, not in the order of
        // the scan lines.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ssids");
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QStringList>("bssids");
        QTest::addColumn<QList<bool>>("encrypted");
        // The twelve escaped bytes are four characters of three UTF-8 bytes each; e5 8a a8 is the
        // first one. They have to be joined to bytes before they are read as UTF-8.
        QTest::newRow("escaped UTF-8 name")
            << kHeader + line("a4:2b:b0:11:22:33", -67, "[WPA2-PSK-CCMP][ESS]",
                              "\\xe5\\x8a\\xa8\\xe7\\x89\\xa9\\xe5\\x8c\\xbb\\xe9\\x99\\xa2")
            << QStringList{QString::fromUtf8("动物医院")} << QList<int>{-67} << QStringList{"a4:2b:b0:11:22:33"}
            << QList<bool>{true};
        // The name consists of zero bytes alone, so the row is dropped, while the row after it
        // must still be read.
        QTest::newRow("all-zero name dropped")
            << kHeader + line("3c:84:6a:77:88:99", -52, "[WPA2-PSK-CCMP][ESS]", "\\x00\\x00\\x00\\x00") +
                   line("00:1d:7e:44:55:66", -81, "[ESS]", "Guest")
            << QStringList{"Guest"} << QList<int>{-81} << QStringList{"00:1d:7e:44:55:66"} << QList<bool>{false};
        // Only a name made entirely of zero bytes is dropped. Here the zero byte is kept and must
        // not end the string: the result has four characters. There is no header, so the first
        // line must count as a network.
        QTest::newRow("zero byte first, not all zero")
            << line("3c:84:6a:77:88:99", -52, "[ESS]", "\\x00Lab") << QStringList{QString(QChar(0)) + "Lab"}
            << QList<int>{-52} << QStringList{"3c:84:6a:77:88:99"} << QList<bool>{false};
        // The row ends after the flags: four columns instead of five.
        QTest::newRow("line without a name skipped")
            << kHeader + "f4:f2:6d:aa:bb:cc\t2462\t-73\t[WPA2-PSK-CCMP][ESS]\n" << QStringList() << QList<int>()
            << QStringList() << QList<bool>();
        // -60 is stronger than -70, so the later row wins. The BSSID ending in 02 shows that the
        // record is replaced as a whole, not just its level.
        QTest::newRow("stronger duplicate replaces")
            << line("c8:3a:35:00:00:01", -70, "[WPA2-PSK-CCMP][ESS]", "Lab") +
                   line("c8:3a:35:00:00:02", -60, "[WPA2-PSK-CCMP][ESS]", "Lab")
            << QStringList{"Lab"} << QList<int>{-60} << QStringList{"c8:3a:35:00:00:02"} << QList<bool>{true};
        // Both rows have -60, so the levels cannot tell which one was kept. The BSSID ending in 01
        // and the WEP flag, which counts as encrypted, show it was the first.
        QTest::newRow("equal duplicate keeps the first")
            << line("c8:3a:35:00:00:01", -60, "[WEP][ESS]", "Lab") + line("c8:3a:35:00:00:02", -60, "[ESS]", "Lab")
            << QStringList{"Lab"} << QList<int>{-60} << QStringList{"c8:3a:35:00:00:01"} << QList<bool>{true};
        QTest::newRow("weaker duplicate ignored")
            << line("c8:3a:35:00:00:01", -45, "[ESS]", "Lab") + line("c8:3a:35:00:00:02", -60, "[ESS]", "Lab")
            << QStringList{"Lab"} << QList<int>{-45} << QStringList{"c8:3a:35:00:00:01"} << QList<bool>{false};
        // A \x needs two hex digits. With only one left the fragment is dropped, and the name
        // before it survives.
        QTest::newRow("incomplete escape at the end")
            << line("c8:3a:35:00:00:01", -50, "[ESS]", "Lab\\x4") << QStringList{"Lab"} << QList<int>{-50}
            << QStringList{"c8:3a:35:00:00:01"} << QList<bool>{false};
        // In the scan text the name reads Old \"Lab\" AP\\2. Decoding removes one backslash from
        // each pair, so the name keeps its quotes and a single backslash.
        QTest::newRow("escaped quote and backslash")
            << line("14:cc:20:de:ad:01", -88, "[WEP][ESS]", "Old \\\"Lab\\\" AP\\\\2") << QStringList{"Old \"Lab\" AP\\2"}
            << QList<int>{-88} << QStringList{"14:cc:20:de:ad:01"} << QList<bool>{true};
        // The level column becomes the letter x. The network is still listed, with level 0,
        // instead of being skipped.
        QTest::newRow("signal not a number") << line("c8:3a:35:00:00:01", 0, "[ESS]", "Lab").replace("\t0\t", "\tx\t")
                                             << QStringList{"Lab"} << QList<int>{0}
                                             << QStringList{"c8:3a:35:00:00:01"} << QList<bool>{false};
        // The first line has six columns and the second has three empty ones. Neither yields a
        // network, and the good row behind them is still found.
        QTest::newRow("odd columns skipped")
            << "a\tb\tc\td\te\tf\n\t\t\n" + line("c8:3a:35:00:00:01", -40, "[WPA-PSK-TKIP][ESS]", "Lab")
            << QStringList{"Lab"} << QList<int>{-40} << QStringList{"c8:3a:35:00:00:01"} << QList<bool>{true};
    }
    void scanLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ssids);
        QFETCH(QList<int>, levels);
        QFETCH(QStringList, bssids);
        QFETCH(QList<bool>, encrypted);
        QMap<QString, WifiInfo> map;
        WirelessNetworkThread::parseWifiInfo(text, map);
        // This also fixes the number of networks, so the loop below cannot read past the end of
        // the expected lists. QCOMPARE leaves the function when it fails.
        QCOMPARE(QStringList(map.keys()), ssids);
        const QList<WifiInfo> values = map.values();
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(values.at(i).ssid, ssids.at(i));
            QCOMPARE(values.at(i).signal, levels.at(i));
            QCOMPARE(values.at(i).bssid, bssids.at(i));
            QCOMPARE(values.at(i).encrypted, encrypted.at(i));
            // A scan knows nothing of passphrases or attempts, so these fields must come out of
            // the parser empty and false.
            QVERIFY(values.at(i).password.isEmpty() && values.at(i).failReason.isEmpty());
            QVERIFY(!values.at(i).connected && !values.at(i).connecting);
        }
    }

    // The supplicant's escapes in a name field: \e \n \r \t stand for the
    // escape, line feed, carriage return and tab bytes; a backslash before
    // any other letter stays as it is.
    void nameEscapes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("name");
        // The literal is split because a C++ hex escape takes as many hex digits as follow:
        // written in one piece, the letter b would become part of the number.
        QTest::newRow("\\e") << "a\\eb" << QByteArray("a\x1b" "b");
        QTest::newRow("\\n") << "a\\nb" << QByteArray("a\nb");
        QTest::newRow("\\r") << "a\\rb" << QByteArray("a\rb");
        QTest::newRow("\\t") << "a\\tb" << QByteArray("a\tb");
        // Escapes with nothing before or after them: the control bytes must survive at both ends,
        // so the name may not be trimmed.
        QTest::newRow("all four, at the ends") << "\\e\\n\\r\\tLab\\t" << QByteArray("\x1b\n\r\tLab\t");
        // 41 and 42 are the hex codes of A and B. Each hex escape takes exactly two digits, and
        // decoding goes on right behind it.
        QTest::newRow("next to a hex escape") << "\\x41\\n\\x42" << QByteArray("A\nB");
        QTest::newRow("other letter stays") << "a\\qb" << QByteArray("a\\qb");
        // No letter follows the backslash, so it is kept and nothing is read beyond the end.
        QTest::newRow("lone backslash at the end") << "ab\\" << QByteArray("ab\\");
    }
    void nameEscapes()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, name);
        QCOMPARE(WirelessNetworkThread::decodeSsid(field), name);
        // The same name through a whole scan line.
        QMap<QString, WifiInfo> map;
        // The row has to be split into columns before its name is decoded. In the other order a
        // decoded tab would add a sixth column, and a decoded line feed would cut the row in two.
        WirelessNetworkThread::parseWifiInfo(kHeader + line("c8:3a:35:00:00:01", -50, "[ESS]", field), map);
        QCOMPARE(QStringList(map.keys()), QStringList{QString::fromUtf8(name)});
    }

    // Strongest first; the connected network at the front with the saved
    // mark, its level and BSSID taken into the current record.
    void publishedList_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("no current network") << "" << false << QStringList{"A", "B", "C"};
        // C is the weakest at -80 and still comes first. The saved mark is appended to the name in
        // the published list.
        QTest::newRow("connected and visible") << "C" << true << QStringList{QString::fromUtf8("C(已保存)"), "A", "B"};
        // A current network that the scan did not see is not added to the list.
        QTest::newRow("connected, not visible") << "Z" << true << QStringList{"A", "B", "C"};
        // B moves ahead of the stronger A because it is the current network. The mark depends on
        // the connected flag, which is false here.
        QTest::newRow("known, not connected: front, unmarked") << "B" << false << QStringList{"B", "A", "C"};
    }
    void publishedList()
    {
        QFETCH(QString, current);
        QFETCH(bool, connected);
        QFETCH(QStringList, order);
        // The worker receives a pointer to this mutex. Declared first, it is destroyed last and so
        // outlives the worker.
        QMutex lock;
        WirelessNetworkThread worker(&lock);
        // The input is not sorted by level, so the expected order can only come from the sorting.
        worker.setScanResults({network("B", -60), network("C", -80, "c8:3a:35:00:00:0c"), network("A", -40)});
        if (!current.isEmpty())
            setCurrent(worker, current, connected);
        QSignalSpy published(&worker, &WirelessNetworkThread::sigFinishScan);
        worker.sortWifiInfoList();
        QCOMPARE(published.size(), 1);
        const auto list = published.at(0).at(0).value<QList<WifiInfo>>();
        QCOMPARE(names(list), order);
        // setCurrent() stored -50 and no BSSID, so the values checked here must have been taken
        // from the scan record of C.
        if (connected && current == "C") {
            QVERIFY(list.at(0).connected);
            QCOMPARE(worker.currentWifiInfo().signal, -80);
            QCOMPARE(worker.currentWifiInfo().bssid, QString("c8:3a:35:00:00:0c"));
        }
        // The scan result itself stays unmarked.
        QCOMPARE(names(worker.scanResults()), QStringList({"B", "C", "A"}));
    }

    // 13 saved networks, 12 of them visible: the 11 most recently joined
    // visible ones, most recent first, with their passphrases.
    void automaticQueue()
    {
        tqtest::TestDatabase db;
        QVERIFY(tqtest::provisionTestKeys());
        QCOMPARE(qx::dao::create_table<WirelessNetworkReport>().type(), QSqlError::NoError);
        QList<WifiInfo> visible;
        // A fixed time in UTC keeps the order of joining independent of the clock and time zone of
        // the machine.
        const QDateTime base(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
        // Later networks are more recent but weaker: net00 has -40 and net12 has -52. Ordering by
        // level would give the reverse of the expected queue. net11 is saved but not visible.
        for (int i = 0; i < 13; ++i) {
            WirelessNetworkReport r;
            // Pads the number to two digits, so 7 becomes net07.
            r.networkName = QString("net%1").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY(r.setClearPassword("pass-" + r.networkName));
            r.connectTime = base.addSecs(60 * i); // net12 is the most recent
            QCOMPARE(qx::dao::insert(r).type(), QSqlError::NoError);
            if (i != 11)
                visible.append(network(r.networkName, -40 - i));
        }
        // The strongest network in sight, but not a saved one, so it must not enter the queue.
        visible.append(network("stranger", -30));
        tqtest::writeIni("WIFI", {"wifi_auto"}, {"1"}, AppPaths::settingsFile());

        QMutex lock;
        WirelessNetworkThread worker(&lock);
        worker.createAutoList(visible);
        const QList<WifiInfo> queue = worker.autoConnectQueue();
        // net12, then net10 down to net01, make eleven. net11 is missing because it is not
        // visible, and net00, the oldest, falls to the limit.
        QCOMPARE(names(queue), QStringList({"net12", "net10", "net09", "net08", "net07", "net06", "net05", "net04",
                                            "net03", "net02", "net01"}));
        QCOMPARE(queue.at(0).password, QString("pass-net12"));
        QCOMPARE(queue.at(10).password, QString("pass-net01"));
        // A queue that is not empty is not built again.
        worker.createAutoList(visible);
        QCOMPARE(worker.autoConnectQueue().size(), 11);
        // The log may name the queued networks but must not contain their passphrases.
        QVERIFY(tqtest::logText("main").contains("Add auto connect wifi:net12"));
        QVERIFY(!tqtest::logText("main").contains("pass-net"));
    }

    void noAutomaticQueue_data()
    {
        QTest::addColumn<QString>("why");
        // Lab is saved and visible in each row, and one single condition is changed, so an empty
        // queue can be put down to that condition.
        QTest::newRow("automatic joining off") << "off";
        QTest::newRow("already connected") << "connected";
        QTest::newRow("passphrase cannot be read back") << "undecipherable";
    }
    void noAutomaticQueue()
    {
        QFETCH(QString, why);
        tqtest::TestDatabase db;
        QVERIFY(tqtest::provisionTestKeys());
        QCOMPARE(qx::dao::create_table<WirelessNetworkReport>().type(), QSqlError::NoError);
        WirelessNetworkReport r;
        r.networkName = "Lab";
        QVERIFY(r.setClearPassword("pass-lab"));
        r.connectTime = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
        QCOMPARE(qx::dao::insert(r).type(), QSqlError::NoError);
        // Enciphered with another key: it does not read back.
        if (why == "undecipherable")
            QVERIFY(tqtest::execSql(db.file(), {"UPDATE WirelessNetworkReport SET password = '{AES}" +
                                                    QString(32, QLatin1Char('0')) + "'"}));
        tqtest::writeIni("WIFI", {"wifi_auto"}, {why == "off" ? "0" : "1"}, AppPaths::settingsFile());
        QMutex lock;
        WirelessNetworkThread worker(&lock);
        if (why == "connected")
            setCurrent(worker, "Other", true);
        // In the connected row the current network is Other, not Lab: being joined to a different
        // network is enough to keep the queue empty.
        worker.createAutoList({network("Lab", -40)});
        QCOMPARE(worker.autoConnectQueue().size(), 0);
    }

    // The outcome of an attempt, the current record and the queue.
    void connectionResults_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("failReason");
        // The reason is compared as exact text and is empty on success. A missing lease and a
        // supplicant that does not start share one reason; a rejected passphrase has its own.
        QTest::newRow("joined") << "good" << true << "";
        QTest::newRow("passphrase rejected") << "never" << false << "INCORRECT";
        QTest::newRow("no lease") << "nolease" << false << "OTHRE";
        QTest::newRow("supplicant does not start") << "nostart" << false << "OTHRE";
    }
    void connectionResults()
    {
        QFETCH(QString, variant);
        QFETCH(bool, connected);
        QFETCH(QString, failReason);
        nettest::FastPauses fast;
        GoodTools tools;
        // Made after the good tools, so its setting replaces theirs for that one tool. The pointer
        // is of the base type because the last variant sets a plain variable instead of an answer
        // folder.
        std::unique_ptr<nettest::EnvVar> change;
        if (variant == "never")
            change = std::make_unique<ToolAnswers>("wpa_cli", answers("wpa-cli-never"));
        if (variant == "nolease")
            change = std::make_unique<ToolAnswers>("udhcpc", answers("udhcpc-nolease"));
        if (variant == "nostart")
            change = std::make_unique<nettest::EnvVar>("TQ310_FAKE_WPA_SUPPLICANT_EXIT", "1");

        QMutex lock;
        WirelessNetworkThread worker(&lock);
        QSignalSpy finished(&worker, &WirelessNetworkThread::sigFinishConnect);
        // A connected network from before makes it visible whether a failed attempt touches the
        // current record.
        setCurrent(worker, "Before", true);
        WifiInfo request = network("Clinic-Lab", -45);
        request.password = "Tr0ub4dor&3x";
        request.connecting = true;
        request.connected = true; // cleared by the attempt
        worker.startConnect(request);
        QCOMPARE(finished.size(), 1); // same thread: at once
        const WifiInfo result = finished.at(0).at(0).value<WifiInfo>();
        QCOMPARE(result.connected, connected);
        QCOMPARE(result.failReason, failReason);
        QCOMPARE(result.ssid, QString("Clinic-Lab"));
        QVERIFY(result.connecting); // passed through
        const WifiInfo current = worker.currentWifiInfo();
        if (connected) {
            QCOMPARE(current.ssid, QString("Clinic-Lab"));
            // The current record holds -50, not the -45 that came with the request.
            QCOMPARE(current.signal, -50);
            QVERIFY(current.connected);
        } else {
            QCOMPARE(current.ssid, QString("Before")); // a failure changes nothing
        }
        // The pending mark must be cleared after failures too, not just after a successful join.
        QVERIFY(!worker.isConnectPending());
        // Searches for the beginning of the passphrase only, so a shortened copy in the log would
        // be found as well.
        QVERIFY(!tqtest::logText("main").contains("Tr0ub4dor"));
    }

    // A successful automatic attempt empties the queue.
    void joinedEmptiesTheQueue()
    {
        tqtest::TestDatabase db;
        QVERIFY(tqtest::provisionTestKeys());
        QCOMPARE(qx::dao::create_table<WirelessNetworkReport>().type(), QSqlError::NoError);
        // Guest gets 08:00 and Lab 08:01, which makes Lab the more recent one and the first in the
        // queue.
        int minute = 0;
        for (const char* name : {"Guest", "Lab"}) {
            WirelessNetworkReport r;
            r.networkName = name;
            QVERIFY(r.setClearPassword("pass-" + QString(name) + "-123"));
            r.connectTime = QDateTime(QDate(2026, 3, 1), QTime(8, minute++), Qt::UTC);
            QCOMPARE(qx::dao::insert(r).type(), QSqlError::NoError);
        }
        tqtest::writeIni("WIFI", {"wifi_auto"}, {"1"}, AppPaths::settingsFile());
        nettest::FastPauses fast;
        GoodTools tools;
        QMutex lock;
        WirelessNetworkThread worker(&lock);
        worker.createAutoList({network("Lab", -40), network("Guest", -50)});
        QCOMPARE(worker.autoConnectQueue().size(), 2);
        QSignalSpy finished(&worker, &WirelessNetworkThread::sigFinishConnect);
        worker.autoConnectWifi();
        // One attempt was made. The queue goes from two entries to none although Guest was never
        // tried.
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.at(0).at(0).value<WifiInfo>().connected);
        QCOMPARE(worker.autoConnectQueue().size(), 0);
        // The most recently joined one, with the key of its saved passphrase.
        QCOMPARE(worker.currentWifiInfo().ssid, QString("Lab"));
        // The key depends on the network name as well as the passphrase, so this line shows that
        // the saved passphrase was read back and paired with the right network.
        QVERIFY(tqtest::readFile(WifiConnect::confPath()).contains("psk=" + WifiConnect::derivePsk("Lab", "pass-Lab-123")));
    }

    // Four failed link checks in a row declare the link lost, once; a good
    // check in between starts the count again.
    void linkCheck()
    {
        QMutex lock;
        WirelessNetworkThread worker(&lock);
        QSignalSpy lost(&worker, &WirelessNetworkThread::sigWifiStatus);
        setCurrent(worker, "Lab", true);
        {
            // The inner scopes end one set of answers before the next begins, so each group of
            // checks sees a single state of the card.
            ToolAnswers down("ifconfig", answers("ifconfig-nolink"));
            for (int i = 0; i < 3; ++i)
                worker.onCheckStatus();
        }
        {
            ToolAnswers up("ifconfig", answers("ifconfig-up"));
            worker.onCheckStatus();
        }
        ToolAnswers down("ifconfig", answers("ifconfig-nolink"));
        // Six checks have failed by now, but no more than three in a row, so nothing is reported
        // yet. The next one is the fourth in a row.
        for (int i = 0; i < 3; ++i)
            worker.onCheckStatus();
        QCOMPARE(lost.size(), 0);
        worker.onCheckStatus();
        QCOMPARE(lost.size(), 1);
        QCOMPARE(lost.at(0).at(0).toBool(), false);
        const WifiInfo current = worker.currentWifiInfo();
        QVERIFY(current.ssid.isEmpty() && current.password.isEmpty() && !current.connected);
        // A lost link leaves -200 in the record, while resetCurrentWifi() on the service leaves
        // -150.
        QCOMPARE(current.signal, -200);
        QVERIFY(tqtest::logText("main").contains("Lab disconnect"));
        // Nothing connected: no more checks of the card.
        tqtest::ToolCalls::clear();
        // Five rounds are more than the four that declare a loss, so a second report would show up
        // here. The recorded calls were cleared before, so older checks do not count.
        for (int i = 0; i < 5; ++i)
            worker.onCheckStatus();
        QCOMPARE(lost.size(), 1);
        QCOMPARE(callsOf("ifconfig"), QStringList());
    }

    // One scan cycle on the real output formats: no supplicant answers, so
    // a scan-only one is started; then the list is published.
    void scanCycle()
    {
        nettest::FastPauses fast;
        nettest::AnswerFolder cli(answers("wpa-cli-completed"));
        // Removing the answer to the status query makes it look as if no supplicant is running;
        // the answers to the scan commands stay.
        cli.remove("-i_wlan0_status");
        ToolAnswers wpaCli("wpa_cli", cli.dir());
        ToolAnswers lsmod("lsmod", answers("lsmod-loaded"));
        ToolAnswers ifconfig("ifconfig", answers("ifconfig-nolink"));
        ToolAnswers ps("ps", answers("ps-clean"));
        QMutex lock;
        WirelessNetworkThread worker(&lock);
        QSignalSpy published(&worker, &WirelessNetworkThread::sigFinishScan);
        worker.wifiScan();
        QCOMPARE(published.size(), 1);
        const auto list = published.at(0).at(0).value<QList<WifiInfo>>();
        // The names are already decoded and run from the strongest down. None carries the saved
        // mark because nothing is connected.
        QCOMPARE(names(list), QStringList({"Clinic-Lab", QString::fromUtf8("动物医院"), "Guest", "Old \"Lab\" AP"}));
        QCOMPARE(list.at(0).signal, -45);
        QCOMPARE(list.at(0).bssid, QString("c8:3a:35:1a:2b:3c"));
        // The whole file is compared: it names the control directory and no network, so a
        // supplicant started with it can scan but has nothing to join.
        QCOMPARE(tqtest::readFile(WifiConnect::confPath()), QByteArray("ctrl_interface=/var/run/wpa_supplicant"));
        QCOMPARE(callsOf("wpa_supplicant"), QStringList{"-D nl80211 -i wlan0 -c " + WifiConnect::confPath() + " -B"});
        // The order matters: the status query decides whether a supplicant must be started, and
        // the results are fetched after the scan was requested.
        QCOMPARE(callsOf("wpa_cli"), QStringList({"-i wlan0 status", "-i wlan0 scan", "-i wlan0 scan_results"}));
        // wlan0 was not up: brought up first.
        QCOMPARE(callsOf("ifconfig"), QStringList({"", "wlan0 up"}));
    }

    // A running supplicant is left alone; an empty scan publishes nothing
    // and keeps the last list.
    void scanCycleKeepsRunningSupplicant()
    {
        nettest::FastPauses fast;
        nettest::AnswerFolder cli(answers("wpa-cli-completed"));
        // A header without rows is a valid answer with no networks in it. The status answer is
        // left in place, so the supplicant counts as running.
        cli.put("-i_wlan0_scan_results", kHeader.toUtf8());
        ToolAnswers wpaCli("wpa_cli", cli.dir());
        ToolAnswers lsmod("lsmod", answers("lsmod-loaded"));
        QMutex lock;
        WirelessNetworkThread worker(&lock);
        worker.setScanResults({network("Kept", -50)});
        QSignalSpy published(&worker, &WirelessNetworkThread::sigFinishScan);
        worker.wifiScan();
        QCOMPARE(published.size(), 0);
        QCOMPARE(names(worker.scanResults()), QStringList{"Kept"});
        // No second supplicant is started, and since the module is listed as loaded, it is not
        // loaded again.
        QCOMPARE(callsOf("wpa_supplicant"), QStringList());
        QCOMPARE(callsOf("insmod"), QStringList());
    }

    // The service on its own thread: requests from the GUI thread are carried
    // out one after the other, results come back queued, in order.
    void serviceRunsAttemptsInOrder()
    {
        nettest::FastPauses fast;
        GoodTools tools;
        // The service is a single shared object that outlives this test, so its current network is
        // reset both here and at the end.
        WirelessNetworkSingleton* service = WirelessNetworkSingleton::getInstance();
        service->resetCurrentWifi();
        // The results are queued from the worker's thread to this one and are delivered only while
        // an event loop runs here, hence the wait below.
        QSignalSpy finished(service, &WirelessNetworkSingleton::sigFinishConnect);
        WifiInfo a = network("First", -40);
        a.password = "first-pass-1";
        WifiInfo b = network("Second", -50);
        // The two requests follow each other without waiting, so the second arrives while the
        // first may still be under way.
        service->startConnect(a);
        service->startConnect(b);
        QVERIFY(tqtest::waitForSignals(finished, 2, 20000));
        QCOMPARE(finished.at(0).at(0).value<WifiInfo>().ssid, QString("First"));
        QCOMPARE(finished.at(1).at(0).value<WifiInfo>().ssid, QString("Second"));
        const QString log = tqtest::logText("main");
        // The order of the results alone would not rule out overlapping attempts. The log shows
        // that the first had ended before the second began.
        QVERIFY(log.indexOf("First connectd ok") < log.indexOf("slotStartConnect Second"));
        const WifiInfo current = service->currentWifiInfo();
        QCOMPARE(current.ssid, QString("Second"));
        QVERIFY(current.connected);
        service->resetCurrentWifi();
        const WifiInfo reset = service->currentWifiInfo();
        QVERIFY(reset.ssid.isEmpty() && !reset.connected);
        QCOMPARE(reset.signal, -150);
    }

    // Scanning on and off through the service; the published list reaches
    // the GUI thread.
    void serviceScansUntilStopped()
    {
        // The shortened pauses matter for the wait further down: unscaled, two scan periods would
        // take 10000 ms, which is the whole time allowed there.
        nettest::FastPauses fast(0.02);
        ToolAnswers wpaCli("wpa_cli", answers("wpa-cli-completed"));
        ToolAnswers lsmod("lsmod", answers("lsmod-loaded"));
        WirelessNetworkSingleton* service = WirelessNetworkSingleton::getInstance();
        QSignalSpy published(service, &WirelessNetworkSingleton::sigFinishScan);
        service->startScan();
        // Two lists after one startScan() show that the scan repeats by itself.
        QVERIFY(tqtest::waitForSignals(published, 2, 20000));
        // Remembers the length of the log before the stop, so the search below looks only at text
        // written afterwards.
        const int logFrom = tqtest::logText("main").size();
        service->stopScan();
        // A cycle under way when the stop came may still publish; none
        // starts afterwards. The stop taken and that cycle ended:
        WirelessNetworkThread* worker = service->worker();
        QTRY_VERIFY_WITH_TIMEOUT(tqtest::logText("main").mid(logFrom).contains("slotStopScan"), 10000);
        // Equal counters mean that no cycle is under way. This is conclusive only once the stop
        // has been taken, so it comes after the check of the log.
        QTRY_COMPARE_WITH_TIMEOUT(worker->scanCyclesEnded(), worker->scanCyclesBegun(), 10000);
        // The worker's lists reach the service through this thread's queue:
        // a mark queued behind them.
        auto relayed = [service] {
            bool done = false;
            // Events queued for the same object run in the order they were posted, so once this
            // one has run, the lists queued earlier have been delivered.
            QMetaObject::invokeMethod(service, [&done] { done = true; }, Qt::QueuedConnection);
            return QTest::qWaitFor([&done] { return done; }, 10000);
        };
        QVERIFY(relayed());
        // Taken after the queue has drained; otherwise a list still on its way would later look
        // like one from a new cycle.
        const int after = published.size();
        const int begun = worker->scanCyclesBegun();
        // A mark on the worker's thread two scan periods on: a cycle that
        // was due would have begun before it.
        auto marked = std::make_shared<std::atomic<bool>>(false);
        // The timer has the worker as its context, so the function runs on the worker's thread.
        // The flag is atomic because this thread reads it, and shared so that it lives on if the
        // test returns early.
        QTimer::singleShot(2 * NetTiming::scaled(5000), worker, [marked] { *marked = true; });
        QTRY_VERIFY_WITH_TIMEOUT(marked->load(), 10000);
        QVERIFY(relayed());
        // The first count shows that no cycle began, the second that no list arrived by another
        // way.
        QCOMPARE(worker->scanCyclesBegun(), begun);
        QCOMPARE(published.size(), after);
        // With scanning off, a single refresh must still deliver a list.
        service->refreshWifiList();
        QVERIFY(tqtest::waitForSignals(published, after + 1, 5000));
        QCOMPARE(published.last().at(0).value<QList<WifiInfo>>().first().ssid, QString("Clinic-Lab"));
    }

private:
    // Makes a network current as a successful attempt would.
    static void setCurrent(WirelessNetworkThread& worker, const QString& ssid, bool connected)
    {
        // The passphrase and BSSID stay unset. The level of -50 is the one that
        // connectionResults() finds after a real join.
        WifiInfo joined;
        joined.ssid = ssid;
        joined.signal = -50;
        joined.connected = connected;
        worker.setCurrentWifi(joined);
    }

    // Owned by the test object and empty between cleanup() and the next init().
    std::unique_ptr<tqtest::DatabaseTestRoot> m_root;
};

// The class with Q_OBJECT is defined in this source file rather than a header, so the moc output
// has to be included after it.
TQ_TEST_MAIN(TestWifiService)
#include "tst_wifiservice.moc"
