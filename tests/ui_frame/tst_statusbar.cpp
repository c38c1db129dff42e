// The status-bar refresher: the Wi-Fi picture by signal, the USB stick and
// its folder, the wired watchdog (card check every eleventh tick, at most 15
// DHCP requests per rise of the link, one after a pull), the fault blink by
// the newest unsolved fault, the LIS flag, settings read on every tick, and
// the thread's loop and stop.

#include "TestDatabase.h"
#include "QueueMarks.h"
#include "FakeStick.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/FaultInfoTable.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/wifi/wifiinfo.h"
#include "log/Log.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>

namespace {

// The network side as the refresher sees it, with what it was asked to do.
struct FakeNet
{
    // Not just an input: setWiredStatus() writes it too, so a card brought up by the refresher is
    // found up at the next check.
    bool up = true;      // "eth0" listed as up
    bool running = true; // the cable has a link
    // Empty by default, which the refresher takes as no address; under DHCP with a link that alone
    // makes it ask for one.
    QString ip;
    WifiInfo wifi;
    // These four counters grow with the calls made to FakeSources and go back to zero when init()
    // assigns a new FakeNet.
    int statusChecks = 0;
    int bringUps = 0;
    int dhcpRequests = 0;
    int infoReads = 0;
};

// Stands in for the refresher's real sources. It holds no state of its own: answers come from the
// FakeNet and calls are recorded there, so a test can change the network between two ticks without
// installing new sources.
class FakeSources : public StatusBarThread::Sources
{
public:
    explicit FakeSources(FakeNet* net) : m_net(net) {}
    bool getWiredStatus() override
    {
        ++m_net->statusChecks;
        return m_net->up;
    }
    void setWiredStatus(bool up) override
    {
        // Counts requests to bring the card up, not those to take it down.
        if (up)
            ++m_net->bringUps;
        m_net->up = up;
    }
    bool isWiredRunning() override { return m_net->running; }
    // Only the address varies between tests; mask, gateway and MAC are fixed fillers.
    void getWiredInfo(QString& ip, QString& mask, QString& gw, QString& mac) override
    {
        ++m_net->infoReads;
        ip = m_net->ip;
        mask = QStringLiteral("255.255.255.0");
        gw = QStringLiteral("192.168.1.254");
        mac = QStringLiteral("00:11:22:33:44:55");
    }
    void startDhcp() override { ++m_net->dhcpRequests; }
    WifiInfo currentWifiInfo() override { return m_net->wifi; }

private:
    // Not owned. The refresher owns this object through a unique_ptr while the FakeNet belongs to
    // the test class, so the FakeNet must outlive the sources.
    FakeNet* m_net;
};

// One object shared by the whole program, which is why init() has to reset what it carries over
// from test to test.
StatusBarThread* bar() { return StatusBarThread::getInstance(); }

void setIni(const QString& group, const QString& key, const QVariant& value)
{
    tqtest::writeIni(group, {key}, {value}, AppPaths::settingsFile());
}

// NetworkPage 0 selects the wired link. ipMethodType 0 is DHCP and 1 a static address.
void wiredArrangement(int ipMethodType)
{
    setIni("Network", "NetworkPage", 0);
    setIni("Ethernet", "ipMethodType", ipMethodType);
}

// Ticks of the refresher without its thread; the DHCP requests made by them.
int ticks(FakeNet& net, int n)
{
    // The difference is returned, not the running total, so calls can follow one another: after 15
    // requests, a tick that makes one more gives 1 and not 16.
    const int before = net.dhcpRequests;
    for (int i = 0; i < n; ++i)
        bar()->refresh();
    return net.dhcpRequests - before;
}

// Needs an open test database with the fault table already created. A QCOMPARE in a helper records
// the failure and returns from the helper, not from the calling test.
void addFault(FaultInfoTable::FaultLevel level, const QDateTime& when, bool solved)
{
    auto f = QSharedPointer<FaultInfoTable>::create();
    f->faultCode = level == FaultInfoTable::StopLevel ? QStringLiteral("E001.2") : QStringLiteral("E001.6");
    f->faultLevel = level;
    f->occurTime = when;
    f->isSolve = solved;
    QCOMPARE(qx::dao::insert(f).type(), QSqlError::NoError);
}

const QString kStop = QStringLiteral(":/Icon/SelfCheck/fault_level_stop.png");
const QString kWarning = QStringLiteral(":/Icon/SelfCheck/fault_level_warning.png");

} // namespace

class TestStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Logging has to run before the tests, as faultTableUnreadableGivesStop() reads the "sql"
        // log back.
        spdlog_init();
        bar()->setUdiskWait(0);
    }
    void cleanupTestCase()
    {
        // The thread is stopped before its sources are replaced, so no refresh is using them at
        // that moment. Dropping the fake here also ends its pointer to m_net before the test
        // object is destroyed.
        bar()->stopThread();
        bar()->setSources(nullptr);
        spdlog_deinit();
    }

    void init()
    {
        // Comes first: a test that failed half-way may have left the loop running, and the lines
        // below change state that the loop reads. Stopping a thread that was never started is
        // allowed, as happens before the first test.
        bar()->stopThread();
        QFile::remove(AppPaths::settingsFile());
        QDir(AppPaths::sysPath("/mnt/usb")).removeRecursively();
        // Assigned in place, so the address of m_net stays the same and a FakeSources still
        // installed from the test before remains valid until it is replaced.
        m_net = FakeNet();
        bar()->setSources(std::unique_ptr<StatusBarThread::Sources>(new FakeSources(&m_net)));
        bar()->setBarIcon(StatusBarThread::BarIcon());
        // Kept by the refresher from one tick to the next. Left over from an earlier test, such
        // values would shift the count to the eleventh tick, the fifteen requests or the phase of
        // the blink.
        bar()->chkNetTisk = 0;
        bar()->dhcpTryTisk = 0;
        bar()->bIsClearEn = false;
        bar()->bShowFault = false;
        // In state 1 no fault is shown; the fault tests switch to 3.
        TestVarSingleton::getInstance()->devState = 1;
    }

    void wifiPictureFollowsSignal_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("picture");
        // The rows stand in pairs on both sides of each limit: a signal equal to the limit still
        // gets the better picture, so -70 gives wifi-4 and -71 wifi-3. The last row shows that
        // without a connection the signal does not count.
        QTest::newRow("-50") << true << -50 << "wifi-4.png";
        QTest::newRow("-70") << true << -70 << "wifi-4.png";
        QTest::newRow("-71") << true << -71 << "wifi-3.png";
        QTest::newRow("-100") << true << -100 << "wifi-3.png";
        QTest::newRow("-101") << true << -101 << "wifi-2.png";
        QTest::newRow("-120") << true << -120 << "wifi-2.png";
        QTest::newRow("-121") << true << -121 << "wifi-1.png";
        QTest::newRow("-150") << true << -150 << "wifi-1.png";
        QTest::newRow("-151") << true << -151 << "wifi-0.png";
        QTest::newRow("-200") << true << -200 << "wifi-0.png";
        QTest::newRow("not connected, -50") << false << -50 << "wifi-failed.png";
    }
    void wifiPictureFollowsSignal()
    {
        QFETCH(bool, connected);
        QFETCH(int, signal);
        QFETCH(QString, picture);
        // No NetworkPage in the file: the Wi-Fi link is the chosen one.
        setIni("WIFI", "wifi_sw", true);
        m_net.wifi.connected = connected;
        m_net.wifi.signal = signal;
        bar()->refresh();
        const StatusBarThread::BarIcon icon = bar()->getBarIcon();
        QVERIFY(icon.wifiShow);
        QCOMPARE(icon.wifiIcon, ":/Icon/Setting/Network/" + picture);
        QVERIFY(!icon.netShow);
        // None of the three counters can be negative, so a sum of 0 means each is 0: with Wi-Fi
        // chosen, the wired card is neither read, checked nor asked for an address.
        // isWiredRunning() is not counted.
        QCOMPARE(m_net.infoReads + m_net.statusChecks + m_net.dhcpRequests, 0);
    }

    // Settings are read on every tick, without any notice of a change.
    void settingsTakeEffectAtTheNextTick()
    {
        m_net.wifi.connected = true;
        m_net.wifi.signal = -50;
        // A wired address is ready from the start, so the wired icon can appear in the second half
        // as soon as the wired link is chosen.
        m_net.ip = "192.168.1.20";
        bar()->refresh();
        QVERIFY(!bar()->getBarIcon().wifiShow); // Wi-Fi switched off by default
        setIni("WIFI", "wifi_sw", true);
        bar()->refresh();
        QVERIFY(bar()->getBarIcon().wifiShow);
        setIni("WIFI", "wifi_sw", false);
        bar()->refresh();
        QVERIFY(!bar()->getBarIcon().wifiShow);
        // The path stays as it was; it is not shown.
        QCOMPARE(bar()->getBarIcon().wifiIcon, QString(":/Icon/Setting/Network/wifi-4.png"));

        setIni("WIFI", "wifi_sw", true);
        // Wi-Fi stays switched on in the file from here on, so NetworkPage alone decides which of
        // the two icons is shown.
        wiredArrangement(0);
        bar()->refresh();
        QVERIFY(!bar()->getBarIcon().wifiShow);
        QVERIFY(bar()->getBarIcon().netShow);
        setIni("Network", "NetworkPage", 1);
        bar()->refresh();
        QVERIFY(bar()->getBarIcon().wifiShow);
        QVERIFY(!bar()->getBarIcon().netShow);
    }

    void usbStickAndItsFolder()
    {
        bar()->setUdiskWait(200); // one look
        bar()->refresh();
        QVERIFY(!bar()->getBarIcon().usbShow);
        QCOMPARE(bar()->getUdiskPath(), QString());
        // Held by pointer so that reset() can pull the stick in the middle of the test.
        auto usb = std::make_unique<tqtest::FakeStick>();
        QVERIFY(tqtest::writeFile(usb->file("data.csv"), "x"));
        bar()->refresh();
        QVERIFY(bar()->getBarIcon().usbShow);
        // The path is that of the partition's folder and ends in a slash.
        QCOMPARE(bar()->getUdiskPath(), AppPaths::sysPath("/mnt/usb/sda1/"));
        usb.reset();
        bar()->refresh();
        QVERIFY(!bar()->getBarIcon().usbShow);
        QCOMPARE(bar()->getUdiskPath(), QString());
        // init() does not set the wait, so it is put back here for the tests that follow.
        bar()->setUdiskWait(0);
    }

    void wiredIconByMethodAndAddress_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("dhcp");
        QTest::newRow("DHCP, address") << 0 << true << "192.168.1.20" << true << 0;
        QTest::newRow("DHCP, no address") << 0 << true << "" << false << 1;
        QTest::newRow("DHCP, bad address") << 0 << true << "256.1.1.1" << false << 1;
        QTest::newRow("static, no address read") << 1 << true << "" << true << 0;
        QTest::newRow("static, no link") << 1 << false << "10.0.0.5" << false << 0;
        // No request here, as the link was never seen up since init(). The request after a pull
        // needs a link first, as in pulledCable().
        QTest::newRow("DHCP, no link") << 0 << false << "192.168.1.20" << false << 0;
    }
    void wiredIconByMethodAndAddress()
    {
        QFETCH(int, method);
        QFETCH(bool, link);
        QFETCH(QString, ip);
        QFETCH(bool, shown);
        QFETCH(int, dhcp);
        wiredArrangement(method);
        // Wi-Fi is switched on to show that its icon stays hidden because the wired link is
        // chosen, not because Wi-Fi is off.
        setIni("WIFI", "wifi_sw", true);
        m_net.running = link;
        m_net.ip = ip;
        QCOMPARE(ticks(m_net, 1), dhcp);
        QCOMPARE(bar()->getBarIcon().netShow, shown);
        QVERIFY(!bar()->getBarIcon().wifiShow);
    }

    // A link without an address: a request on each of the next 15 ticks,
    // then none until the cable is pulled (one request) and plugged again.
    void dhcpRequestsPerRiseOfTheLink()
    {
        wiredArrangement(0);
        // The default FakeNet has a link and no address. Ticks 1 to 15 each make a request, ticks
        // 16 to 20 none.
        QCOMPARE(ticks(m_net, 20), 15);
        m_net.running = false;
        QCOMPARE(ticks(m_net, 1), 1);
        QCOMPARE(ticks(m_net, 5), 0);
        m_net.running = true;
        // The pull has given back the full allowance: 15 requests again, not what was left over
        // from the first rise.
        QCOMPARE(ticks(m_net, 15), 15);
        QCOMPARE(ticks(m_net, 3), 0);
        // An address at last: shown, nothing asked.
        m_net.ip = "192.168.1.20";
        QCOMPARE(ticks(m_net, 1), 0);
        QVERIFY(bar()->getBarIcon().netShow);
    }

    void pulledCable_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("dhcp");
        QTest::newRow("DHCP: one request") << 0 << 1;
        QTest::newRow("static: none") << 1 << 0;
    }
    void pulledCable()
    {
        QFETCH(int, method);
        QFETCH(int, dhcp);
        wiredArrangement(method);
        m_net.ip = "192.168.1.20";
        // The ticks with a link and an address cost no request, but they let the refresher see the
        // link up, without which the pull below would go unnoticed.
        QCOMPARE(ticks(m_net, 3), 0);
        QVERIFY(bar()->getBarIcon().netShow);
        m_net.running = false;
        // The fake still reports its address after the pull; the lost link alone hides the icon
        // and, under DHCP, triggers the request.
        QCOMPARE(ticks(m_net, 1), dhcp);
        QVERIFY(!bar()->getBarIcon().netShow);
        QCOMPARE(ticks(m_net, 4), 0);
    }

    // "eth0" taken down by hand comes up again at the next check, the
    // eleventh tick.
    void cardCheckEveryEleventhTick()
    {
        // A static address keeps DHCP out of this test; just the check of the card is counted.
        wiredArrangement(1);
        m_net.up = false;
        ticks(m_net, 10);
        QCOMPARE(m_net.statusChecks, 0);
        QCOMPARE(m_net.bringUps, 0);
        ticks(m_net, 1);
        QCOMPARE(m_net.statusChecks, 1);
        QCOMPARE(m_net.bringUps, 1);
        // Up now: the next check finds it so and leaves it.
        ticks(m_net, 11);
        // The second check falls on tick 22. It finds the card up, as the first bring-up set it
        // so, and therefore counts as a check but not as a bring-up.
        QCOMPARE(m_net.statusChecks, 2);
        QCOMPARE(m_net.bringUps, 1);
        m_net.up = false;
        // Ticks 23 to 32: the card is down but not yet looked at. Tick 33 makes the third check
        // and the second bring-up.
        ticks(m_net, 10);
        QCOMPARE(m_net.bringUps, 1);
        ticks(m_net, 1);
        QCOMPARE(m_net.bringUps, 2);
        // The Wi-Fi arrangement leaves the card alone.
        setIni("Network", "NetworkPage", 1);
        m_net.up = false;
        // At the wired pace these 30 ticks, 34 to 63, would hold checks at 44 and 55; the count
        // staying at 3 shows that neither took place.
        ticks(m_net, 30);
        QCOMPARE(m_net.statusChecks, 3);
    }

    void faultBlinksWithNewestUnsolvedLevel_data()
    {
        QTest::addColumn<QString>("faults");
        QTest::addColumn<QString>("picture");
        // The faults are listed from oldest to newest. With none in the table the stop picture is
        // still the one that blinks.
        QTest::newRow("none") << "" << kStop;
        QTest::newRow("stop") << "stop" << kStop;
        QTest::newRow("warning") << "warning" << kWarning;
        QTest::newRow("newest warning over older stop") << "stop,warning" << kWarning;
        QTest::newRow("newest stop over older warning") << "warning,stop" << kStop;
        QTest::newRow("solved newer stop ignored") << "warning,solved-stop" << kWarning;
    }
    void faultBlinksWithNewestUnsolvedLevel()
    {
        QFETCH(QString, faults);
        QFETCH(QString, picture);
        // Each row gets a database file of its own, so faults of one row do not count in another.
        // The spaces of the row's name are replaced for the file name.
        tqtest::TestDatabase db(QStringLiteral("statusbar_%1.db").arg(QTest::currentDataTag()).replace(' ', '_'));
        // The tables have to exist before addFault() inserts into them.
        initDeviceSelfCheckReport();
        initFaultInfo();
        const QDateTime t0(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
        // Each fault is dated one minute after the one before, so in "stop,warning" the stop is at
        // 8:00 and the warning at 8:01, which makes the warning the newest.
        int minute = 0;
        // Skipping empty parts makes the empty string of the row "none" give no fault, where a
        // plain split would give one empty entry.
        for (const QString& f : faults.split(',', Qt::SkipEmptyParts)) {
            // "solved-stop" becomes a solved fault of StopLevel: the start of the word decides
            // whether it is solved, its end the level.
            const bool solved = f.startsWith("solved-");
            addFault(f.endsWith("warning") ? FaultInfoTable::WarningLevel : FaultInfoTable::StopLevel,
                     t0.addSecs(60 * minute++), solved);
        }
        // Faults in the table are not enough: as long as devState is 1 the icon stays off.
        bar()->refresh();
        QVERIFY(!bar()->getBarIcon().faultShow);

        TestVarSingleton::getInstance()->devState = 3;
        bar()->refresh();
        QVERIFY(bar()->getBarIcon().faultShow);
        QCOMPARE(bar()->getBarIcon().faultIcon, QString()); // the blank half first
        // One blink takes two ticks, the blank half and then the picture; faultShow stays true
        // through both, so whoever draws the icon must accept an empty path.
        bar()->refresh();
        QCOMPARE(bar()->getBarIcon().faultIcon, picture);
        bar()->refresh();
        QCOMPARE(bar()->getBarIcon().faultIcon, QString());
        bar()->refresh();
        QCOMPARE(bar()->getBarIcon().faultIcon, picture);

        // Out of the fault state at the next tick; back in, blank first.
        TestVarSingleton::getInstance()->devState = 1;
        bar()->refresh();
        QVERIFY(!bar()->getBarIcon().faultShow);
        TestVarSingleton::getInstance()->devState = 3;
        bar()->refresh();
        QVERIFY(bar()->getBarIcon().faultShow);
        QCOMPARE(bar()->getBarIcon().faultIcon, QString());
        TestVarSingleton::getInstance()->devState = 1;
    }

    void faultTableUnreadableGivesStop()
    {
        tqtest::TestDatabase db(QStringLiteral("statusbar_broken.db"));
        // The database opens, but the fault table is missing from it, so the query itself fails.
        QVERIFY(tqtest::execSql(db.file(), {"CREATE TABLE Other (x INTEGER)"}));
        // The log is shared by the whole run. Remembering its length limits the search to what
        // this one call adds.
        const int logMark = tqtest::logText("sql").size();
        QCOMPARE(StatusBarThread::getLastFaultLevel(), 0);
        QVERIFY(tqtest::logText("sql").mid(logMark).contains("fetch_by_query Error:"));
        TestVarSingleton::getInstance()->devState = 3;
        bar()->refresh();
        // Two ticks, as the first gives the blank half and the second the picture.
        bar()->refresh();
        QCOMPARE(bar()->getBarIcon().faultIcon, kStop);
        TestVarSingleton::getInstance()->devState = 1;
    }

    // The loop refreshes and reports on its own thread, and a stop ends it
    // after the refresh under way.
    void threadRefreshesUntilStopped()
    {
        setIni("WIFI", "wifi_sw", true);
        m_net.wifi.connected = true;
        m_net.wifi.signal = -71;
        bar()->setInterval(20);
        // Connected before the thread starts, so the first refresh is counted too.
        QSignalSpy refreshed(bar(), &StatusBarThread::sigRefreshIcon);
        bar()->start();
        QVERIFY(tqtest::waitForSignals(refreshed, 3, 5000));
        QCOMPARE(bar()->getBarIcon().wifiIcon, QString(":/Icon/Setting/Network/wifi-3.png"));
        m_net.wifi.signal = -50;
        const int seen = refreshed.size();
        // Waits for two more refreshes and not one: the next signal may come from a refresh that
        // had read the old value before the change.
        QVERIFY(tqtest::waitForSignals(refreshed, seen + 2, 5000));
        QCOMPARE(bar()->getBarIcon().wifiIcon, QString(":/Icon/Setting/Network/wifi-4.png"));
        bar()->stopThread();
        // Checked without waiting: stopThread() must return with the thread already ended.
        QVERIFY(!bar()->isRunning());
        const int after = refreshed.size();
        // Nothing left queued starts the loop again.
        QVERIFY(tqtest::passQueue(bar()));
        QVERIFY(!bar()->isRunning());
        QCOMPARE(refreshed.size(), after);
        // The interval belongs to the shared refresher and init() does not reset it.
        bar()->setInterval(1000);
    }

    // The refresher's own sources: the wired-card controller over the
    // stand-in "ifconfig", and the Wi-Fi service's current record.
    void defaultSourcesReachTheCardAndTheWifiService()
    {
        // Passing null drops the fake from init() and brings the refresher's own sources back.
        bar()->setSources(nullptr);
        const QString answers = AppPaths::sysPath("/fake-ifconfig");
        // "eth0" has a link but is not listed as up.
        QVERIFY(tqtest::writeFile(answers + "/_", "lo        Link encap:Local Loopback\n"
                                                  "          UP LOOPBACK RUNNING  MTU:65536  Metric:1\n"));
        // The answer for "eth0" alone carries RUNNING, which the refresher takes as a link, while
        // the listing above names just the loopback.
        QVERIFY(tqtest::writeFile(answers + "/eth0", "eth0      Link encap:Ethernet  HWaddr 02:00:00:12:34:56\n"
                                                     "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1\n"));
        qputenv("TQ310_FAKE_IFCONFIG_ANSWERS", answers.toUtf8());
        wiredArrangement(1);
        tqtest::ToolCalls::clear();
        // Eleven ticks reach the check of the card exactly once, counting from the reset in
        // init(); hence the single "eth0 up" expected below.
        for (int i = 0; i < 11; ++i)
            bar()->refresh();
        qunsetenv("TQ310_FAKE_IFCONFIG_ANSWERS");
        QCOMPARE(tqtest::ToolCalls::of("ifconfig").count({"eth0", "up"}), 1);
        QVERIFY(bar()->getBarIcon().netShow);

        // No connection yet: the "failed" picture.
        setIni("Network", "NetworkPage", 1);
        setIni("WIFI", "wifi_sw", true);
        bar()->refresh();
        QCOMPARE(bar()->getBarIcon().wifiIcon, QString(":/Icon/Setting/Network/wifi-failed.png"));
    }

private:
    // A member and not a local of each test, because the installed sources keep pointing to it
    // between tests.
    FakeNet m_net;
};

TQ_TEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
