// The LIS settings page: the checks of OK and their messages, the ports the
// link accepts, the saved address and port, the reconnect a save asks of the
// running link (a loopback LIS), Back's question and a write that fails.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Lis/listhread.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/Setting/listsettingwidget.h"
#include "log/Log.h"

#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>

using namespace samplepages;

namespace {

const QString kNone = QStringLiteral("<none>");

QString ini(const QString& key)
{
    return Config::readIniPara(QStringLiteral("Lis"), key, kNone, AppPaths::settingsFile());
}

void saveLis(const QString& ip, const QString& port)
{
    tqtest::writeIni(QStringLiteral("Lis"), {"ServerIP", "ServerPort"}, {ip, port}, AppPaths::settingsFile());
}

int countIn(const QString& text, const QString& what)
{
    return text.count(what);
}

} // namespace

class TestLisSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        QFile::remove(AppPaths::settingsFile());
        // The link runs on a quick clock and always sees the wired card.
        LisThread::getInstance()->setTimings(50, 2000);
        LisThread::getInstance()->setNetcardSource([] { return QStringLiteral("eth0"); });
        m_page = new ListSettingWidget(&m_host);
        m_page->setGeometry(0, 0, 800, 1064);
        m_host.add(BaseWidget::ListSettingPage, m_page);
        m_host.show();
    }
    void cleanupTestCase()
    {
        LisThread::getInstance()->stopForTest();
        spdlog_deinit();
    }

    void init()
    {
        m_host.hideAll();
        QDir().rmdir(AppPaths::settingsFile());
        QFile::remove(AppPaths::settingsFile());
    }

    void okChecksTheEntries_data()
    {
        QTest::addColumn<QString>("address"); // the four fields, joined by "."
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("ipWarning");
        QTest::addColumn<bool>("portWarning");
        QTest::addColumn<QString>("box");
        const QString badIp = "IP地址不合法;";
        const QString badPort = "输入端口超出有效范围;";
        QTest::newRow("nothing entered") << "..." << "" << true << false << "";
        QTest::newRow("port without address") << "..." << "4000" << true << false << "";
        QTest::newRow("two fields, no port") << "127.0.." << "" << false << true << "";
        QTest::newRow("two fields") << "127.0.." << "4000" << false << false << badIp;
        QTest::newRow("third field only") << "..1." << "4000" << false << false << badIp;
        QTest::newRow("two fields, port 70000") << "127.0.." << "70000" << false << false << badIp + "\n" + badPort;
        QTest::newRow("port 70000") << "127.0.0.1" << "70000" << false << false << "\n" + badPort;
    }
    void okChecksTheEntries()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(bool, ipWarning);
        QFETCH(bool, portWarning);
        QFETCH(QString, box);
        showPage();
        const auto& f = m_page->form();
        enterAddress(address);
        f.lineEdit_port->setText(port);
        QCOMPARE(pressOkButton(), box);
        QCOMPARE(!f.labelIP_warning->isHidden(), ipWarning);
        QCOMPARE(!f.labelPort_warning->isHidden(), portWarning);
        QCOMPARE(f.labelIP_warning->text(), QString("请输入IP地址"));
        QCOMPARE(f.labelPort_warning->text(), QString("请输入端口"));
        QCOMPARE(ini("ServerIP"), kNone);
        QCOMPARE(ini("ServerPort"), kNone);

        // The warning line goes once the field is filled.
        if (ipWarning || portWarning) {
            enterAddress("127.0.0.1");
            f.lineEdit_port->setText("4000");
            QCOMPARE(pressOkButton(), QString("设置成功"));
            QVERIFY(f.labelIP_warning->isHidden());
            QVERIFY(f.labelPort_warning->isHidden());
        }
        QVERIFY(m_host.requests.isEmpty());
    }

    // The page takes the ports the link connects to, 1 to 65534, and keeps
    // the text as typed.
    void portRange_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("saved");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("65534") << "65534" << true;
        QTest::newRow("65535") << "65535" << false;
        QTest::newRow("65536") << "65536" << false;
        QTest::newRow("beyond int") << "99999999999" << false;
        QTest::newRow("leading zero") << "08080" << true;
    }
    void portRange()
    {
        QFETCH(QString, port);
        QFETCH(bool, saved);
        showPage();
        enterAddress("127.0.0.1");
        typeText(m_page->form().lineEdit_port, port);
        QCOMPARE(pressOkButton(), saved ? QString("设置成功") : QString("\n输入端口超出有效范围;"));
        QCOMPARE(ini("ServerIP"), saved ? QString("127.0.0.1") : kNone);
        QCOMPARE(ini("ServerPort"), saved ? port : kNone);
        if (saved) {
            const QByteArray file = tqtest::readFile(AppPaths::settingsFile());
            QVERIFY2(file.contains("ServerPort=" + port.toUtf8()), file.constData());
            QVERIFY2(file.contains("ServerIP=127.0.0.1"), file.constData());
        }
    }

    void portFieldTakesDigitsOnly()
    {
        showPage();
        typeText(m_page->form().lineEdit_port, "4a0-0 1.");
        QCOMPARE(m_page->form().lineEdit_port->text(), QString("4001"));
    }

    // Loading on show is no edit; any edit of the address or port is, until
    // saved.
    void backAsksOnlyAfterAnEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("left");
        QTest::newRow("values loaded") << "none" << true << false << true;
        QTest::newRow("port edited, OK") << "port" << true << true << true;
        QTest::newRow("port edited, Cancel") << "port" << false << true << false;
        QTest::newRow("address edited, OK") << "address" << true << true << true;
        QTest::newRow("address edited, Cancel") << "address" << false << true << false;
        QTest::newRow("edited and saved") << "save" << true << false << true;
    }
    void backAsksOnlyAfterAnEdit()
    {
        QFETCH(QString, edit);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, left);
        saveLis("127.0.0.2", "4000");
        showPage();
        const auto& f = m_page->form();
        QCOMPARE(f.widget_ip->getIp(), QString("127.0.0.2"));
        QCOMPARE(f.lineEdit_port->text(), QString("4000"));
        if (edit == "port" || edit == "save")
            typeText(f.lineEdit_port, "1");
        if (edit == "address")
            typeText(f.widget_ip->octet(4), "0");
        if (edit == "save")
            QCOMPARE(pressOkButton(), QString("设置成功"));
        QCOMPARE(pressBack(answer), asked ? QString("确认不保存？") : QString());
        QCOMPARE(m_host.requests, left ? QList<int>{BaseWidget::SettingPage} : QList<int>{});
        QCOMPARE(ini("ServerPort"), edit == "save" ? QString("40001") : QString("4000"));
        QCOMPARE(ini("ServerIP"), QString("127.0.0.2"));
    }

    // Unsaved edits and warning lines are gone the next time the page opens.
    void showingReloadsTheSavedValues()
    {
        saveLis("127.0.0.3", "5000");
        showPage();
        const auto& f = m_page->form();
        f.lineEdit_port->clear();
        f.widget_ip->octet(4)->setText("9");
        QCOMPARE(pressOkButton(), QString());
        QVERIFY(!f.labelPort_warning->isHidden());
        m_host.switchTo(-1);
        showPage();
        QCOMPARE(f.widget_ip->getIp(), QString("127.0.0.3"));
        QCOMPARE(f.lineEdit_port->text(), QString("5000"));
        QVERIFY(f.labelPort_warning->isHidden());
        QVERIFY(!f.label_IP_point->markerLabel()->isHidden());
        QVERIFY(!f.label_Port_point->markerLabel()->isHidden());
        QCOMPARE(pressBack(true), QString());
    }

    // Saving, even unchanged values, drops the link's connection; its next
    // tick connects again.
    void savingMakesTheLinkReconnect()
    {
        LisServer lis;
        saveLis("127.0.0.1", QString::number(lis.port()));
        QTRY_VERIFY_WITH_TIMEOUT(LisThread::getInstance()->isConnected(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lis.accepted(), 1, 10000);
        const int disconnectedLines = countIn(tqtest::logText("main"), "Lis disonnected");
        showPage();
        QCOMPARE(pressOkButton(), QString("设置成功"));
        QTRY_VERIFY_WITH_TIMEOUT(lis.closed() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lis.accepted(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(LisThread::getInstance()->isConnected(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(countIn(tqtest::logText("main"), "Lis disonnected"), disconnectedLines + 1, 10000);
        QVERIFY(tqtest::logText("main").contains(
            QStringLiteral("Save lis:ip:127.0.0.1 port:%1").arg(lis.port())));
        QCOMPARE(pressBack(true), QString());
        leaveLink();
    }

    // A settings file that cannot be written: failure is shown, the link
    // keeps its connection and the edits stay unsaved.
    void failedWriteShowsFailure()
    {
        LisServer lis;
        saveLis("127.0.0.1", QString::number(lis.port()));
        QTRY_VERIFY_WITH_TIMEOUT(LisThread::getInstance()->isConnected(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lis.accepted(), 1, 10000);
        showPage();
        const auto& f = m_page->form();
        f.lineEdit_port->clear();
        typeText(f.lineEdit_port, QString::number(lis.port()));
        // A folder where the file should be: no write reaches it.
        QVERIFY(QFile::remove(AppPaths::settingsFile()));
        QVERIFY(QDir().mkdir(AppPaths::settingsFile()));
        const int drops = countIn(tqtest::logText("plexa"), "lisSocket disconnected");
        QCOMPARE(pressOkButton(), QString("保存失败"));
        // Past the 10 ms reconnect a save would have scheduled on the link's
        // thread, and at least one of its ticks.
        QVERIFY(tqtest::passTimers(LisThread::getInstance(), 150));
        QCOMPARE(countIn(tqtest::logText("plexa"), "lisSocket disconnected"), drops);
        QCOMPARE(lis.closed(), 0);
        QVERIFY(LisThread::getInstance()->isConnected());
        QCOMPARE(pressBack(false), QString("确认不保存？"));
        QVERIFY(m_host.requests.isEmpty());
        QVERIFY(QDir().rmdir(AppPaths::settingsFile()));
        leaveLink();
    }

private:
    // A loopback LIS that counts the connections it took and saw closed.
    class LisServer
    {
    public:
        LisServer()
        {
            QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
            QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
                while (QTcpSocket* s = m_server.nextPendingConnection()) {
                    ++m_accepted;
                    QObject::connect(s, &QTcpSocket::disconnected, [this] { ++m_closed; });
                }
            });
        }
        quint16 port() const { return m_server.serverPort(); }
        int accepted() const { return m_accepted; }
        int closed() const { return m_closed; }

    private:
        QTcpServer m_server;
        int m_accepted = 0;
        int m_closed = 0;
    };

    // Points the link nowhere and waits until it has let go of the server.
    void leaveLink()
    {
        QDir().rmdir(AppPaths::settingsFile());
        QFile::remove(AppPaths::settingsFile());
        LisThread::getInstance()->disconnect();
        QTRY_VERIFY_WITH_TIMEOUT(!LisThread::getInstance()->isConnected(), 10000);
    }

    void showPage()
    {
        m_host.switchTo(BaseWidget::ListSettingPage);
        QVERIFY(m_page->isVisible());
    }

    void enterAddress(const QString& address) { samplepages::enterAddress(m_page->form().widget_ip, address); }

    // Presses OK; the text of the message box it raised, if any.
    QString pressOkButton() { return clickReadingOkBox(m_page->form().pushButton_OK); }

    // Presses Back and answers its question, if one comes; the question.
    QString pressBack(bool answer) { return clickAnsweringQuestion(m_page->form().pushButton_back, answer); }

    PageHost m_host;
    ListSettingWidget* m_page = nullptr;
};

TQ_TEST_MAIN(TestLisSettings)
#include "tst_lissettings.moc"
