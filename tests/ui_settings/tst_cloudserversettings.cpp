// The cloud service test page (page 30) against the stand-in cloud library:
// the folders and the link its construction makes, the server read at
// construction and started 10000 ms later, the two server choices and the
// rows they show, the port field, the checks and the store of Save, Back's
// question, the 4G signal bars, and the three reachability tests.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "../cloudstart/CloudLibControl.h"

#include "../ui_samplepages/samplepagehost.h"

#include "Cloud/cloudsingleton.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Ping/pingthread.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/Setting/cloudserversettingwidget.h"
#include "log/Log.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QRadioButton>

using namespace samplepages;

namespace {

const QString kNone = QStringLiteral("<none>");

QString ini() { return AppPaths::settingsFile(); }

QString cloudIni(const QString& key) { return Config::readIniPara("CloudService", key, kNone, ini()); }

void saveCloud(int type, const QString& ip, const QString& port)
{
    tqtest::writeIni("CloudService", {"ServiceType", "TestServiceIp", "TestServicePort"}, {type, ip, port}, ini());
}

QImage picture(const QString& path) { return QPixmap(path).toImage(); }

} // namespace

class TestCloudServerSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        QDir().mkpath(AppPaths::appPath("initFile"));
        // As on the board; the page makes only the last level.
        QDir().mkpath(AppPaths::sysPath("/opt"));
        QFile::remove(ini());
        cloudlib::reset();
        // The cloud business starts the housekeeping worker; it never ticks
        // here (its ticks are tested on their own).
        CloudThread::Timings t;
        t.tickMs = 3600000;
        CloudSingleton::getInstance()->m_cloudThread.setTimings(t);
        m_page = new CloudServerSettingWidget(&m_host);
        m_page->setGeometry(0, 0, 800, 1064);
        m_host.add(BaseWidget::CloudServerSettingPage, m_page);
        m_host.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        m_host.hideAll();
        QDir().rmdir(ini());
        QFile::remove(ini());
        cloudlib::reset();
    }

    // Built once: the cloud folders, each with its log line, and the link
    // to the 4G connection manager ("--" before the paths).
    void constructionMakesTheCloudFolders()
    {
        for (const char* dir : {"CloudUpgrade", "CloudQRCode", "CloudLog", "LogTemp", "config"})
            QVERIFY2(QFileInfo(AppPaths::appPath(dir)).isDir(), dir);
        QVERIFY(QFileInfo(AppPaths::sysPath("/opt/quectel")).isDir());
        QVERIFY(QFileInfo(AppPaths::sysPath("/opt/quectel/quectel-CM")).isSymLink());
        QCOMPARE(tqtest::ToolCalls::of("ln"),
                 (QList<QStringList>{{"-s", "--", AppPaths::sysPath("/usr/bin/quectel-CM"),
                                      AppPaths::sysPath("/opt/quectel")}}));
        const QString log = tqtest::logText("cloud");
        for (const char* line : {"cloud upgrade dir not exist", "cloud qrcode dir not exist", "cloud log dir not exist",
                                 "cloud log temp dir not exist", "cloud config dir not exist",
                                 "cloud quectel dir not exist"})
            QVERIFY2(log.contains(line), line);

        // A second page finds them: no lines, no second link.
        tqtest::ToolCalls::clear();
        CloudServerSettingWidget second;
        QVERIFY(tqtest::ToolCalls::of("ln").isEmpty());
    }

    // The server read at construction goes to the library 10000 ms later,
    // always with platform type 2: the test server for ServiceType 2, else
    // the production server of AreaConfig/ServerAddr (empty when that text
    // does not give IP and port).
    void businessStartsWithTheServerReadAtConstruction_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("serverAddr");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("production") << 1 << "203.0.113.10:9000" << "203.0.113.10" << "9000"
                                    << "serverType:1;serverIp:203.0.113.10;serverPort:9000";
        QTest::newRow("type missing: production") << 0 << "203.0.113.10:9000" << "203.0.113.10" << "9000"
                                                  << "info:203.0.113.10:9000";
        QTest::newRow("test server") << 2 << "203.0.113.10:9000" << "192.168.10.25" << "8443"
                                     << "serverType:2;serverIp:192.168.10.25;serverPort:8443";
        QTest::newRow("no server address") << 1 << "" << "" << "" << "info not contains :";
        QTest::newRow("two colons") << 1 << "203.0.113.10:9000:1" << "" << "" << "infoList.size() != 2";
        QTest::newRow("ends in a colon") << 1 << "203.0.113.10:" << "203.0.113.10" << ""
                                         << "serverType:1;serverIp:203.0.113.10;serverPort:";
    }
    void businessStartsWithTheServerReadAtConstruction()
    {
        QFETCH(int, type);
        QFETCH(QString, serverAddr);
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QFETCH(QString, logLine);
        if (type)
            saveCloud(type, "192.168.10.25", "8443");
        else
            tqtest::writeIni("CloudService", {"TestServiceIp", "TestServicePort"}, {"192.168.10.25", "8443"}, ini());
        tqtest::writeIni("AreaConfig", {"ServerAddr"}, {serverAddr}, ini());
        CloudServerSettingWidget page;
        auto* timer = page.findChild<QTimer*>("initLibTimer");
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 10000);
        QVERIFY(tqtest::logText("cloud").contains(logLine));
        // A later change of the settings does not change the server given.
        saveCloud(2, "10.9.9.9", "5999");
        QVERIFY(cloudlib::calls().isEmpty());
        timer->start(0);
        QTRY_VERIFY(!cloudlib::calls().isEmpty());
        QCOMPARE(cloudlib::calls(), QStringList({"setYunServerPlatform(2," + ip + "," + port + ")", "setDNSHandling(0)",
                                                 "startHttpBusiness()"}));
    }

    // Showing loads the stored choice: the test server shows its address
    // and port rows, the cloud server hides them.
    void showingLoadsTheStoredChoice()
    {
        saveCloud(2, "192.168.10.25", "8443");
        showPage();
        const auto& f = m_page->form();
        QVERIFY(f.radioButton_enableTestCloudServer->isChecked());
        QCOMPARE(f.widget_ip->getIp(), QString("192.168.10.25"));
        QCOMPARE(f.lineEdit_port->text(), QString("8443"));
        for (QWidget* w : rows())
            QVERIFY(w->isVisible());

        m_host.hideAll();
        saveCloud(1, "192.168.10.25", "8443");
        showPage();
        QVERIFY(f.radioButton_enableCloudServer->isChecked());
        for (QWidget* w : rows())
            QVERIFY(!w->isVisible());
        // Switching shows the rows and clears the last test result.
        f.label_pingStatus->setText("old");
        f.radioButton_enableTestCloudServer->click();
        for (QWidget* w : rows())
            QVERIFY(w->isVisible());
        QVERIFY(f.label_pingStatus->text().isEmpty());
    }

    // A digit that takes the port above 65535 is taken back.
    void portFieldKeepsAtMost65535_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("70000") << "70000" << "7000";
        QTest::newRow("65535") << "65535" << "65535";
        QTest::newRow("65536") << "65536" << "6553";
        QTest::newRow("letters") << "80a8" << "808";
    }
    void portFieldKeepsAtMost65535()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        saveCloud(2, "192.168.10.25", "");
        showPage();
        typeText(m_page->form().lineEdit_port, typed);
        QCOMPARE(m_page->form().lineEdit_port->text(), kept);
    }

    // Save with the test server checks the address (four parts) and the
    // port (5001 to 65535), shows every message that applies, one per line,
    // and stores nothing then.
    void saveChecksTheTestServer_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("box");
        const QString badIp = "IP地址不合法";
        const QString badPort = "端口超出5001~65535的范围";
        const QString ok = "保存成功，请重启仪器";
        QTest::newRow("valid") << "192.168.10.26" << "5001" << ok;
        QTest::newRow("highest port") << "192.168.10.26" << "65535" << ok;
        QTest::newRow("port 5000") << "192.168.10.26" << "5000" << badPort;
        QTest::newRow("empty field, port 80") << "192..10.26" << "80" << badIp + "\n" + badPort;
        QTest::newRow("no port") << "192.168.10.26" << "" << badPort;
        QTest::newRow("nothing") << "..." << "" << badIp + "\n" + badPort;
    }
    void saveChecksTheTestServer()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, box);
        saveCloud(1, "", "");
        showPage();
        const auto& f = m_page->form();
        f.radioButton_enableTestCloudServer->click();
        enterAddress(address);
        f.lineEdit_port->setText(port);
        QCOMPARE(clickReadingOkBox(f.pushButton_OK), box);
        const bool saved = box.startsWith("保存成功");
        QCOMPARE(cloudIni("ServiceType"), saved ? QString("2") : QString("1"));
        QCOMPARE(cloudIni("TestServiceIp"), saved ? address : QString());
        QCOMPARE(cloudIni("TestServicePort"), saved ? port : QString());
        // A refused save leaves the change unsaved: Back asks.
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, false), saved ? QString() : QString("确认不保存？"));
        QCOMPARE(m_host.requests, saved ? QList<int>{BaseWidget::AdvancedMaintenancePage} : QList<int>{});
    }

    // Choosing the cloud server stores type 1 without checks and keeps the
    // stored test server: after a start with type 1 (empty, hidden fields)
    // and after an edit of the hidden fields.
    void savingTheCloudServerKeepsTheTestServer()
    {
        saveCloud(1, "192.168.10.25", "8443");
        CloudServerSettingWidget fresh(&m_host);
        fresh.setGeometry(0, 0, 800, 1064);
        fresh.show();
        const auto& f = fresh.form();
        QVERIFY(f.radioButton_enableCloudServer->isChecked());
        QCOMPARE(f.lineEdit_port->text(), QString());
        QCOMPARE(clickReadingOkBox(f.pushButton_OK), QString("保存成功，请重启仪器"));
        QCOMPARE(cloudIni("ServiceType"), QString("1"));
        QCOMPARE(cloudIni("TestServiceIp"), QString("192.168.10.25"));
        QCOMPARE(cloudIni("TestServicePort"), QString("8443"));

        f.radioButton_enableTestCloudServer->click();
        samplepages::enterAddress(f.widget_ip, "10.1.1.1");
        f.lineEdit_port->setText("7000");
        f.radioButton_enableCloudServer->click();
        QCOMPARE(clickReadingOkBox(f.pushButton_OK), QString("保存成功，请重启仪器"));
        QCOMPARE(cloudIni("ServiceType"), QString("1"));
        QCOMPARE(cloudIni("TestServiceIp"), QString("192.168.10.25"));
        QCOMPARE(cloudIni("TestServicePort"), QString("8443"));
        QVERIFY(tqtest::logText("cloud").contains("Save cloud type:1 ip:10.1.1.1 port:7000"));
    }

    void failedWriteShowsFailure()
    {
        saveCloud(1, "", "");
        showPage();
        QVERIFY(QFile::remove(ini()));
        QVERIFY(QDir().mkdir(ini()));
        m_page->form().radioButton_enableTestCloudServer->click();
        enterAddress("192.168.10.26");
        m_page->form().lineEdit_port->setText("6000");
        QCOMPARE(clickReadingOkBox(m_page->form().pushButton_OK), QString("保存失败"));
        QCOMPARE(clickAnsweringQuestion(m_page->form().pushButton_back, false), QString("确认不保存？"));
        QVERIFY(QDir().rmdir(ini()));
    }

    // Back asks only after a change of the server choice or the port;
    // editing only the address asks nothing and the edit is dropped.
    void backAsksOnlyAfterAChange_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("left");
        QTest::newRow("nothing") << "none" << true << false << true;
        QTest::newRow("address only") << "address" << true << false << true;
        QTest::newRow("port, OK") << "port" << true << true << true;
        QTest::newRow("port, Cancel") << "port" << false << true << false;
        QTest::newRow("choice, OK") << "choice" << true << true << true;
        QTest::newRow("choice, Cancel") << "choice" << false << true << false;
    }
    void backAsksOnlyAfterAChange()
    {
        QFETCH(QString, edit);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, left);
        saveCloud(2, "192.168.10.25", "8443");
        showPage();
        const auto& f = m_page->form();
        if (edit == "address")
            enterAddress("10.0.0.7");
        else if (edit == "port")
            typeText(f.lineEdit_port, "1");
        else if (edit == "choice")
            f.radioButton_enableCloudServer->click();
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, answer), asked ? QString("确认不保存？") : QString());
        QCOMPARE(m_host.requests, left ? QList<int>{BaseWidget::AdvancedMaintenancePage} : QList<int>{});
        if (left) {
            // The next showing loads the stored values again.
            m_host.hideAll();
            showPage();
            QCOMPARE(f.widget_ip->getIp(), QString("192.168.10.25"));
            QCOMPARE(f.lineEdit_port->text(), QString("8443"));
            QVERIFY(f.radioButton_enableTestCloudServer->isChecked());
        }
    }

    // The bars of the 4G picture for the library's value.
    void signalBars_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("bars");
        QTest::newRow("-3") << -3 << 0;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("9") << 9 << 2;
        QTest::newRow("10") << 10 << 3;
        QTest::newRow("15") << 15 << 3;
        QTest::newRow("16") << 16 << 4;
        QTest::newRow("21") << 21 << 4;
        QTest::newRow("22") << 22 << 5;
        QTest::newRow("31") << 31 << 5;
        QTest::newRow("32") << 32 << 0;
        QTest::newRow("99") << 99 << 0;
    }
    void signalBars()
    {
        QFETCH(int, value);
        QFETCH(int, bars);
        QCOMPARE(CloudServerSettingWidget::signalBars(value), bars);
        // On the page, from the library, at the timer's tick.
        cloudlib::setSignalValue(value);
        showPage();
        QVERIFY(QMetaObject::invokeMethod(m_page, "signalOnTimeOut"));
        const QString path = QString(":/Icon/Setting/Network/cloudDownloadTest_signal_%1.png").arg(bars);
        QCOMPARE(m_page->form().label_signalValue->pixmap(Qt::ReturnByValue).toImage(), picture(path));
        QVERIFY(tqtest::logText("cloud").contains(QString("signal_4g:%1").arg(value)));
    }

    // The signal is read while the page shows: started on showing with the
    // 5000 ms timer, stopped on hiding.
    void signalIsReadWhileShown()
    {
        showPage();
        QCOMPARE(cloudlib::calls(), QStringList{"startRead4gSignal()"});
        QTimer* timer = nullptr;
        for (QTimer* t : m_page->findChildren<QTimer*>())
            if (t->objectName() != "initLibTimer" && t->interval() == 5000)
                timer = t;
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        m_host.hideAll();
        QVERIFY(!timer->isActive());
        QCOMPARE(cloudlib::calls(), QStringList({"startRead4gSignal()", "stopRead4gSignal()"}));
    }

    void wifiTestFollowsWifiEnable()
    {
        tqtest::writeIni("AreaConfig", {"WifiEnable"}, {false}, ini());
        showPage();
        QVERIFY(!m_page->form().pushButton_Ping_WiFi->isVisible());
        QVERIFY(m_page->form().pushButton_Ping_4G->isVisible());
        m_host.hideAll();
        tqtest::writeIni("AreaConfig", {"WifiEnable"}, {true}, ini());
        showPage();
        QVERIFY(m_page->form().pushButton_Ping_WiFi->isVisible());
    }

    // Each test button runs the library's test of its link; the page waits
    // disabled with the busy picture and shows "成功" in green or "失败" in
    // red.
    void reachabilityTest_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("answer");
        QTest::newRow("4G passed") << "pushButton_Ping_4G" << "getPingState()" << true;
        QTest::newRow("4G failed") << "pushButton_Ping_4G" << "getPingState()" << false;
        QTest::newRow("Wi-Fi passed") << "pushButton_Ping_WiFi" << "getPingWifiState()" << true;
        QTest::newRow("wired failed") << "pushButton_Ping_Wired" << "getPingWiredState()" << false;
    }
    void reachabilityTest()
    {
        QFETCH(QString, button);
        QFETCH(QString, call);
        QFETCH(bool, answer);
        showPage();
        // The library's test takes a while.
        cloudlib::setPingDelayMs(300);
        cloudlib::setPingAnswer(answer);
        const auto& f = m_page->form();
        m_page->findChild<IconButton*>(button)->click();
        QVERIFY(!m_page->isEnabled());
        QVERIFY(f.label_pingStatus->movie());
        QCOMPARE(f.label_pingStatus->movie()->state(), QMovie::Running);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->isEnabled(), 10000);
        QCOMPARE(f.label_pingStatus->text(), answer ? QString("成功") : QString("失败"));
        QCOMPARE(f.label_pingStatus->styleSheet(),
                 QString("font-size: 24px;font-weight: 400;color: %1;line-height: 33px;")
                     .arg(answer ? "#24B230" : "#BE3731"));
        QCOMPARE(f.label_pingStatus->geometry(), QRect(380, 383, 150, 56));
        QVERIFY(cloudlib::calls().contains(call));
    }

    // A second test asked while one runs is dropped: one library test, one
    // answer, one more "ping start" line.
    void secondTestWhileOneRunsIsDropped()
    {
        QSignalSpy ended(PingThread::getInstance(), &PingThread::sigPingEnd);
        cloudlib::setPingDelayMs(300);
        cloudlib::setPingAnswer(true);
        PingThread::getInstance()->startPing(PingThread::Ping4G);
        PingThread::getInstance()->startPing(PingThread::PingWifi);
        QVERIFY(tqtest::waitForSignals(ended, 1, 10000));
        QVERIFY(PingThread::getInstance()->wait(10000));
        // Anything the two requests left queued has run; no test started.
        QVERIFY(tqtest::passQueue(PingThread::getInstance()));
        QVERIFY(!PingThread::getInstance()->isRunning());
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(cloudlib::calls(), QStringList{"getPingState()"});
        const QString log = tqtest::logText("main");
        QVERIFY(log.contains("ping start 0"));
        QVERIFY(log.contains("ping start 1"));
    }

    void unknownLinkIsAFailure()
    {
        QSignalSpy ended(PingThread::getInstance(), &PingThread::sigPingEnd);
        cloudlib::setPingAnswer(true);
        PingThread::getInstance()->startPing(static_cast<PingThread::PingType>(7));
        QVERIFY(tqtest::waitForSignals(ended, 1, 10000));
        QCOMPARE(ended.first().first().toBool(), false);
        QVERIFY(tqtest::logText("main").contains("ping type err 7"));
        QVERIFY(PingThread::getInstance()->wait(10000));
        QVERIFY(cloudlib::calls().isEmpty());
    }

private:
    QList<QWidget*> rows() const
    {
        const auto& f = m_page->form();
        return {f.label_ipAddr, f.widget_ip, f.label_port, f.lineEdit_port};
    }

    void showPage()
    {
        m_host.switchTo(BaseWidget::CloudServerSettingPage);
        QVERIFY(m_page->isVisible());
    }

    void enterAddress(const QString& address) { samplepages::enterAddress(m_page->form().widget_ip, address); }

    PageHost m_host;
    CloudServerSettingWidget* m_page = nullptr;
};

TQ_TEST_MAIN(TestCloudServerSettings)
#include "tst_cloudserversettings.moc"
