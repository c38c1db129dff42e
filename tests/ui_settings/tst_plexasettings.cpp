// The data-hub settings page: the first start, the two modes, the checks of
// OK and their messages, the ports it accepts, the saved group, the link it
// starts and makes reconnect (a loopback hub), a discovery port held when
// it starts, Back's question and a write that fails.

#include "TestSupport.h"

#include "../links/FakeHub.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/Setting/plexasettingwidget.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

using namespace samplepages;

namespace {

const QString kNone = QStringLiteral("<none>");
constexpr int kWait = 15000;

QString ini(const QString& key)
{
    return Config::readIniPara(QStringLiteral("Plexa"), key, kNone, AppPaths::settingsFile());
}

void savePlexa(bool bIsAuto, const QString& ip, const QString& port, bool bUploadInvalid = false)
{
    tqtest::writeIni(QStringLiteral("Plexa"), {"bIsAuto", "ServerIP", "ServerPort", "bIsUploadInvalid"},
                         {bIsAuto, ip, port, bUploadInvalid}, AppPaths::settingsFile());
}

void resetSettings()
{
    QDir().rmdir(AppPaths::settingsFile());
    QFile::remove(AppPaths::settingsFile());
    QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
    s.setValue(QStringLiteral("Plexa/ScrambleByte"), int(fakehub::kKey));
    s.sync();
}

// A loopback hub that takes connections, keeps what they sent and counts
// the ones closed.
class FakeHub
{
public:
    FakeHub()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                m_sockets << s;
                // The log-in is answered (a long heartbeat), so the link
                // stays as long as the test wants it.
                QObject::connect(s, &QTcpSocket::readyRead, [this, s, answered = false]() mutable {
                    m_received += s->readAll();
                    if (!answered)
                        s->write(fakehub::loginReply(100, 255));
                    answered = true;
                });
                QObject::connect(s, &QTcpSocket::disconnected, [this] { ++m_closed; });
            }
        });
    }
    int port() const { return m_server.serverPort(); }
    int accepted() const { return m_sockets.size(); }
    int closed() const { return m_closed; }
    // What the instrument sent, the payloads unscrambled.
    QByteArray receivedPlain() const { return fakehub::xorWith(m_received); }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    QByteArray m_received;
    int m_closed = 0;
};

} // namespace

class TestPlexaSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        resetSettings();
        tqtest::writeIni("DeviceOption", {"SNcode"}, {"TQ3102600017"}, AppPaths::settingsFile());
        m_udp = fakehub::freeUdpPort();
        PlexaThreadCtrl* ctrl = PlexaThreadCtrl::getInstance();
        ctrl->worker.setTimings(fakehub::scaledTimings());
        ctrl->worker.setUdpPort(m_udp);
        // First start: no "Plexa" group but the scrambling byte, PlexaEn absent.
        m_page = new PlexaSettingWidget(&m_host);
        m_page->setGeometry(0, 0, 800, 1064);
        m_host.add(BaseWidget::PlexaSettingPage, m_page);
        m_host.show();
    }
    void cleanupTestCase()
    {
        // The page's end stops the hub thread.
        delete m_page;
        QVERIFY(!PlexaThreadCtrl::getInstance()->workerThread.isRunning());
        spdlog_deinit();
    }

    void init()
    {
        m_host.hideAll();
        resetSettings();
    }

    // The link runs in automatic mode from the first start: a discovery
    // datagram leads it to the hub, where it logs in with the serial number,
    // the start-up date and twenty "0".
    void firstStartRunsTheLinkInAutomaticMode()
    {
        QVERIFY(PlexaThreadCtrl::getInstance()->workerThread.isRunning());
        showPage();
        const auto& f = m_page->form();
        QVERIFY(f.radioButton_Auto->isChecked());
        QVERIFY(!f.radioButton_Manual->isChecked());
        QCOMPARE(f.widget_ip->getIp(), QString("..."));
        QCOMPARE(f.lineEdit_port->text(), QString());
        QVERIFY(!f.widget_ip->isEnabled());
        QVERIFY(!f.lineEdit_port->isEnabled());
        QVERIFY(f.label_IP_point->markerLabel()->isHidden());
        QVERIFY(f.label_Port_point->markerLabel()->isHidden());
        QVERIFY(!f.checkBox_invalidResult->isChecked());

        FakeHub hub;
        QTRY_VERIFY_WITH_TIMEOUT(tqtest::logText("plexa").contains("Plexa start udp connect"), kWait);
        QUdpSocket sender;
        QTRY_VERIFY_WITH_TIMEOUT((sender.writeDatagram(fakehub::discovery(hub.port()), QHostAddress::LocalHost, quint16(m_udp)),
                                  hub.accepted() >= 1),
                                 kWait);
        const QByteArray login = QByteArray("TQ3102600017") + QDate::currentDate().toString("yyyyMMdd").toLatin1()
                                 + QByteArray(20, '0');
        QTRY_VERIFY_WITH_TIMEOUT(hub.receivedPlain().contains(login), kWait);
        QVERIFY(tqtest::logText("plexa").contains("Plexa Server type:1 ip: Port:"));

        // A connect report while automatic is saved shows the hub, and the
        // changed port counts as an edit.
        QString ip;
        int port = 0;
        QTRY_VERIFY_WITH_TIMEOUT((PlexaThreadCtrl::getInstance()->worker.getTcpInfo(ip, port), !ip.isEmpty()), kWait);
        emit PlexaThreadCtrl::getInstance()->sigTcpConnected(true);
        QTRY_COMPARE_WITH_TIMEOUT(f.widget_ip->getIp(), QString("127.0.0.1"), kWait);
        QCOMPARE(f.lineEdit_port->text(), QString::number(hub.port()));
        QVERIFY(!f.lineEdit_port->isEnabled());
        QCOMPARE(pressBack(false), QString("确认不保存？"));
        QVERIFY(m_host.requests.isEmpty());

        // Saving in automatic mode stores the hub shown; manual then offers it.
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QCOMPARE(ini("bIsAuto"), QString("true"));
        QCOMPARE(ini("ServerIP"), QString("127.0.0.1"));
        QCOMPARE(ini("ServerPort"), QString::number(hub.port()));
        f.radioButton_Manual->setChecked(true);
        QCOMPARE(f.widget_ip->getIp(), QString("127.0.0.1"));
        QCOMPARE(f.lineEdit_port->text(), QString::number(hub.port()));
        QVERIFY(f.widget_ip->isEnabled() && f.lineEdit_port->isEnabled());
        QVERIFY(!f.label_IP_point->markerLabel()->isHidden());
        leaveLink();
    }

    // What the page shows after the saved group is loaded on show.
    void showingLoadsTheSavedGroup_data()
    {
        QTest::addColumn<bool>("bIsAuto");
        QTest::addColumn<bool>("bUploadInvalid");
        QTest::newRow("manual, invalid uploaded") << false << true;
        QTest::newRow("manual") << false << false;
        QTest::newRow("automatic, invalid uploaded") << true << true;
    }
    void showingLoadsTheSavedGroup()
    {
        QFETCH(bool, bIsAuto);
        QFETCH(bool, bUploadInvalid);
        savePlexa(bIsAuto, "10.1.2.3", "6000", bUploadInvalid);
        showPage();
        const auto& f = m_page->form();
        QCOMPARE(f.radioButton_Auto->isChecked(), bIsAuto);
        QCOMPARE(f.radioButton_Manual->isChecked(), !bIsAuto);
        QCOMPARE(f.checkBox_invalidResult->isChecked(), bUploadInvalid);
        // Automatic shows the connected hub only: none here.
        QCOMPARE(f.widget_ip->getIp(), bIsAuto ? QString("...") : QString("10.1.2.3"));
        QCOMPARE(f.lineEdit_port->text(), bIsAuto ? QString() : QString("6000"));
        QCOMPARE(f.widget_ip->isEnabled(), !bIsAuto);
        QCOMPARE(f.lineEdit_port->isEnabled(), !bIsAuto);
        QCOMPARE(f.label_IP_point->markerLabel()->isHidden(), bIsAuto);
        QCOMPARE(f.label_Port_point->markerLabel()->isHidden(), bIsAuto);
        // Loading is no edit.
        QCOMPARE(pressBack(true), QString());
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::SettingPage});
    }

    void okChecksTheManualEntries_data()
    {
        QTest::addColumn<QString>("address"); // the four fields, joined by "."
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("ipWarning");
        QTest::addColumn<bool>("portWarning");
        QTest::addColumn<QString>("box");
        const QString badIp = "IP地址不合法;";
        const QString badPort = "输入端口超出有效范围;";
        QTest::newRow("nothing entered") << "..." << "" << true << false << "";
        QTest::newRow("port 80 without address") << "..." << "80" << true << false << "";
        QTest::newRow("two fields, no port") << "127.0.." << "" << false << true << "";
        QTest::newRow("two fields") << "127.0.." << "6000" << false << false << badIp;
        QTest::newRow("two fields, port 80") << "127.0.." << "80" << false << false << badIp + "\n" + badPort;
        QTest::newRow("port 80") << "127.0.0.1" << "80" << false << false << "\n" + badPort;
    }
    void okChecksTheManualEntries()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(bool, ipWarning);
        QFETCH(bool, portWarning);
        QFETCH(QString, box);
        showPage();
        const auto& f = m_page->form();
        f.radioButton_Manual->setChecked(true);
        enterAddress(address);
        f.lineEdit_port->setText(port);
        QCOMPARE(pressOkButton(), box);
        QCOMPARE(!f.labelIP_warning->isHidden(), ipWarning);
        QCOMPARE(!f.labelPort_warning->isHidden(), portWarning);
        QCOMPARE(f.labelIP_warning->text(), QString("请输入IP地址"));
        QCOMPARE(f.labelPort_warning->text(), QString("请输入端口"));
        QCOMPARE(ini("bIsAuto"), kNone);
        QCOMPARE(ini("ServerIP"), kNone);

        // A mode change hides the warning lines; automatic checks nothing.
        f.radioButton_Auto->setChecked(true);
        QVERIFY(f.labelIP_warning->isHidden());
        QVERIFY(f.labelPort_warning->isHidden());
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QCOMPARE(ini("bIsAuto"), QString("true"));
        QCOMPARE(ini("ServerIP"), QString("..."));
        QCOMPARE(ini("ServerPort"), QString());
        QVERIFY(m_host.requests.isEmpty());
    }

    // The ports of the range hint, 5001 to 65535, as typed.
    void portRange_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("saved");
        QTest::newRow("5000") << "5000" << false;
        QTest::newRow("5001") << "5001" << true;
        QTest::newRow("65535") << "65535" << true;
        QTest::newRow("65536") << "65536" << false;
        QTest::newRow("beyond int") << "99999999999" << false;
        QTest::newRow("leading zero") << "06000" << true;
    }
    void portRange()
    {
        QFETCH(QString, port);
        QFETCH(bool, saved);
        showPage();
        const auto& f = m_page->form();
        f.radioButton_Manual->setChecked(true);
        enterAddress("127.0.0.1");
        typeText(f.lineEdit_port, port);
        QCOMPARE(pressOkButton(), saved ? QString("设置成功") : QString("\n输入端口超出有效范围;"));
        QCOMPARE(ini("bIsAuto"), saved ? QString("false") : kNone);
        QCOMPARE(ini("ServerIP"), saved ? QString("127.0.0.1") : kNone);
        QCOMPARE(ini("ServerPort"), saved ? port : kNone);
        leaveLink();
    }

    void portFieldTakesDigitsOnly()
    {
        showPage();
        m_page->form().radioButton_Manual->setChecked(true);
        typeText(m_page->form().lineEdit_port, "6a0-0 1.");
        QCOMPARE(m_page->form().lineEdit_port->text(), QString("6001"));
    }

    // The four keys of the group, written on each save, unchanged ones too;
    // the group's scrambling byte stays.
    void savingWritesTheGroup_data()
    {
        QTest::addColumn<bool>("bUploadInvalid");
        QTest::newRow("invalid uploaded") << true;
        QTest::newRow("invalid not uploaded") << false;
    }
    void savingWritesTheGroup()
    {
        QFETCH(bool, bUploadInvalid);
        savePlexa(false, "192.168.3.4", "6100", !bUploadInvalid);
        showPage();
        m_page->form().checkBox_invalidResult->setChecked(bUploadInvalid);
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QCOMPARE(ini("bIsAuto"), QString("false"));
        QCOMPARE(ini("ServerIP"), QString("192.168.3.4"));
        QCOMPARE(ini("ServerPort"), QString("6100"));
        QCOMPARE(ini("bIsUploadInvalid"), bUploadInvalid ? QString("true") : QString("false"));
        QCOMPARE(ini("ScrambleByte"), QString::number(fakehub::kKey));
        QVERIFY(tqtest::logText("plexa").contains("Save plexa:type:0 ip:192.168.3.4 port:6100"));
        m_host.switchTo(-1);
        showPage();
        QCOMPARE(m_page->form().checkBox_invalidResult->isChecked(), bUploadInvalid);
        leaveLink();
    }

    // Saving, even unchanged values, makes the running link drop its
    // connection and connect to what was saved.
    void savingMakesTheLinkReconnect()
    {
        FakeHub first;
        FakeHub second;
        savePlexa(false, "127.0.0.1", QString::number(first.port()));
        showPage();
        const int before = logins();
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QTRY_COMPARE_WITH_TIMEOUT(first.accepted(), 1, kWait);
        // Logged in, so an unanswered log-in never drops the link here.
        QTRY_COMPARE_WITH_TIMEOUT(logins(), before + 1, kWait);
        QCOMPARE(connectedHub(), QString("127.0.0.1:%1").arg(first.port()));

        QCOMPARE(pressOkButton(), QString("设置成功"));
        QTRY_VERIFY_WITH_TIMEOUT(first.closed() >= 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(first.accepted(), 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(logins(), before + 2, kWait);

        const auto& f = m_page->form();
        f.lineEdit_port->setText(QString::number(second.port()));
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QTRY_COMPARE_WITH_TIMEOUT(second.accepted(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(connectedHub(), QString("127.0.0.1:%1").arg(second.port()), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(logins(), before + 3, kWait);
        QCOMPARE(first.accepted(), 2);

        // Choosing automatic shows the hub the link is connected to.
        f.radioButton_Auto->setChecked(true);
        QCOMPARE(f.widget_ip->getIp(), QString("127.0.0.1"));
        QCOMPARE(f.lineEdit_port->text(), QString::number(second.port()));
        QVERIFY(!f.widget_ip->isEnabled());
        leaveLink();
    }

    // Loading on show is no edit; the port, the switch and the mode are; the
    // address alone is not.
    void backAsksOnlyAfterAnEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("left");
        QTest::newRow("values loaded") << "none" << true << false << true;
        QTest::newRow("address edited") << "address" << true << false << true;
        QTest::newRow("port edited, OK") << "port" << true << true << true;
        QTest::newRow("port edited, Cancel") << "port" << false << true << false;
        QTest::newRow("switch, OK") << "switch" << true << true << true;
        QTest::newRow("switch, Cancel") << "switch" << false << true << false;
        QTest::newRow("mode, Cancel") << "mode" << false << true << false;
        QTest::newRow("edited and saved") << "save" << true << false << true;
    }
    void backAsksOnlyAfterAnEdit()
    {
        QFETCH(QString, edit);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, left);
        savePlexa(false, "127.0.0.2", "6000");
        showPage();
        const auto& f = m_page->form();
        if (edit == "port" || edit == "save")
            typeText(f.lineEdit_port, "1");
        if (edit == "address")
            typeText(f.widget_ip->octet(4), "0");
        if (edit == "switch")
            f.checkBox_invalidResult->setChecked(true);
        if (edit == "mode")
            f.radioButton_Auto->setChecked(true);
        if (edit == "save")
            QCOMPARE(pressOkButton(), QString("设置成功"));
        QCOMPARE(pressBack(answer), asked ? QString("确认不保存？") : QString());
        QCOMPARE(m_host.requests, left ? QList<int>{BaseWidget::SettingPage} : QList<int>{});
        QCOMPARE(ini("ServerPort"), edit == "save" ? QString("60001") : QString("6000"));
        QCOMPARE(ini("bIsAuto"), QString("false"));
        leaveLink();
    }

    // A settings file that cannot be written: failure is shown, the link
    // keeps its connection and the edits stay unsaved.
    void failedWriteShowsFailure()
    {
        FakeHub hub;
        savePlexa(false, "127.0.0.1", QString::number(hub.port()));
        showPage();
        const int before = logins();
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QTRY_COMPARE_WITH_TIMEOUT(hub.accepted(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(logins(), before + 1, kWait);
        m_page->form().checkBox_invalidResult->setChecked(true);
        // A folder where the file should be: no write reaches it.
        QVERIFY(QFile::remove(AppPaths::settingsFile()));
        QVERIFY(QDir().mkdir(AppPaths::settingsFile()));
        QCOMPARE(pressOkButton(), QString("保存失败"));
        // A reset asked for by the save would have dropped the link before
        // a call queued to the hub thread after it runs.
        QVERIFY(QMetaObject::invokeMethod(&PlexaThreadCtrl::getInstance()->worker, [] {},
                                          Qt::BlockingQueuedConnection));
        QCOMPARE(hub.closed(), 0);
        QCOMPARE(connectedHub(), QString("127.0.0.1:%1").arg(hub.port()));
        QCOMPARE(pressBack(false), QString("确认不保存？"));
        QVERIFY(m_host.requests.isEmpty());
        leaveLink();
    }

    // The discovery port held by another program when the link starts (an
    // old copy still shutting down): a save of the page in automatic mode
    // tries the bind again, and once the port is free a save binds it, so a
    // datagram reaches the link. The watchdog, which tries it too, does not
    // tick within this test.
    void savingBindsAHeldDiscoveryPort()
    {
        PlexaThreadCtrl* ctrl = PlexaThreadCtrl::getInstance();
        const LoginInfo login{"TQ3102600017", QDate::currentDate(), QString(20, QLatin1Char('0'))};
        ctrl->stopThread();
        auto holder = std::make_unique<QUdpSocket>();
        QVERIFY(holder->bind(QHostAddress(QHostAddress::LocalHost), quint16(m_udp)));
        PlexaObj::Timings t = fakehub::scaledTimings();
        t.watchdogMs = 24 * 3600 * 1000;
        ctrl->worker.setTimings(t);
        const int from = tqtest::logText("plexa").size();
        auto logSince = [from] { return tqtest::logText("plexa").mid(from); };
        const int ticks = ctrl->worker.watchdogTicks();
        ctrl->startThread(login, true, QString(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(logSince().contains("Plexa udp bind failed"), kWait);

        showPage();
        QVERIFY(m_page->form().radioButton_Auto->isChecked());
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QTRY_COMPARE_WITH_TIMEOUT(logSince().count("Plexa reset pause over"), 1, kWait);
        QCOMPARE(logSince().count("Plexa udp bind failed"), 1);
        QVERIFY(!logSince().contains("Plexa udp bound"));

        holder.reset();
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QTRY_VERIFY_WITH_TIMEOUT(logSince().contains(QString("Plexa udp bound port:%1").arg(m_udp)), kWait);
        QUdpSocket sender;
        QTRY_VERIFY_WITH_TIMEOUT((sender.writeDatagram(fakehub::discovery(4321, 1), QHostAddress::LocalHost, quint16(m_udp)),
                                  logSince().contains("invalid UDP frame")),
                                 kWait);
        QCOMPARE(ctrl->worker.watchdogTicks(), ticks);

        // The link of the other tests again.
        m_host.hideAll();
        ctrl->stopThread();
        ctrl->worker.setTimings(fakehub::scaledTimings());
        ctrl->startThread(login, true, QString(), 0);
        QVERIFY(ctrl->workerThread.isRunning());
    }

private:
    // Log-ins the link has had answered by the test's hubs (their reply
    // gives a KeepTime of 255).
    static int logins() { return tqtest::logText("plexa").count(QStringLiteral("KeepTime:255")); }

    // "ip:port" of the hub the link is connected to, "" when none.
    QString connectedHub()
    {
        QString ip;
        int port = 0;
        PlexaThreadCtrl::getInstance()->worker.getTcpInfo(ip, port);
        return ip.isEmpty() ? QString() : QStringLiteral("%1:%2").arg(ip).arg(port);
    }

    // Points the link at a port nobody listens on and waits until it let go
    // of the hub (in automatic mode it would go back to the last one found).
    void leaveLink()
    {
        m_host.hideAll();
        resetSettings();
        int deadPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            deadPort = probe.serverPort();
        }
        PlexaThreadCtrl::getInstance()->resetTcpInfo(false, QStringLiteral("127.0.0.1"), deadPort);
        QTRY_COMPARE_WITH_TIMEOUT(connectedHub(), QString(), kWait);
    }

    void showPage()
    {
        m_host.switchTo(BaseWidget::PlexaSettingPage);
        QVERIFY(m_page->isVisible());
    }

    void enterAddress(const QString& address) { samplepages::enterAddress(m_page->form().widget_ip, address); }

    // Presses OK; the text of the message box it raised, if any.
    QString pressOkButton() { return clickReadingOkBox(m_page->form().pushButton_OK); }

    // Presses Back and answers its question, if one comes; the question.
    QString pressBack(bool answer) { return clickAnsweringQuestion(m_page->form().pushButton_back, answer); }

    PageHost m_host;
    PlexaSettingWidget* m_page = nullptr;
    int m_udp = 0;
};

TQ_TEST_MAIN(TestPlexaSettings)
#include "tst_plexasettings.moc"
