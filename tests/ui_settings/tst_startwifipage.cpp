// The first-start wizard's Wi-Fi page in a stand-in wizard window: what a
// fresh page does to the card and the service, the list rows' pictures and
// paging, the presses that start nothing, an open network joined at once and
// each result's message, Next and Back with what they store, the switches
// and their setting, later showings once Next was taken, a rebuilt page's one
// dialog and one answer, and a real join through the password dialog whose
// passphrase no log file holds.

#include "QueueMarks.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "../ui_samplepages/samplepagehost.h"
#include "wififixture.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/WirelessNetworkReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Network/nettiming.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/Start/startnetworkwiget.h"
#include "Widget/Setting/Start/startsettingvar.h"
#include "log/Log.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>

#include <memory>

using namespace samplepages;
using namespace wifitest;

namespace {

const QString kNone = QStringLiteral("<none>");

QString ini(const QString& group, const QString& key)
{
    return Config::readIniPara(group, key, kNone, AppPaths::settingsFile());
}

QImage iconOf(const QLabel* label)
{
    const QPixmap p = label->pixmap(Qt::ReturnByValue);
    return p.isNull() ? QImage() : p.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage resourceImage(const QString& path)
{
    return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

StartSettingVar& wizard()
{
    return *StartSettingVar::GetInstance();
}

int logCount(const QString& text)
{
    return tqtest::logText("main").count(text);
}

bool wlanCall(const char* state)
{
    for (const QStringList& call : tqtest::ToolCalls::of("ifconfig"))
        if (call.contains("wlan0") && call.contains(QString::fromLatin1(state)))
            return true;
    return false;
}

// Stands for the wizard window: the parent of its pages and of the shared
// message boxes, rebuilding the Wi-Fi page as it does on every step forward
// from the language page, and recording the page's requests.
class WizardWindow : public QWidget
{
public:
    WizardWindow()
    {
        resize(800, 1280);
        DialogSingleton::getInstance()->init(this);
    }

    StartNetworkWiget* rebuild()
    {
        if (page) {
            QObject::disconnect(page, &StartNetworkWiget::sigPageSw, nullptr, nullptr);
            delete page;
        }
        page = new StartNetworkWiget(this);
        page->setGeometry(0, 0, 800, 1280);
        QObject::connect(page, &StartNetworkWiget::sigPageSw, this, [this](int v) { requests.append(v); });
        if (isVisible())
            page->show();
        return page;
    }

    QPointer<StartNetworkWiget> page;
    QList<int> requests;
};

// Reads the one-button box the next action raises and presses its button;
// stops looking when it goes out of scope.
class OkBoxReader
{
public:
    OkBoxReader()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (okBoxText().isEmpty())
                return;
            m_seen.append(okBoxText());
            OKInformationDialog* box = okBox();
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                if (b->isVisible()) {
                    b->click();
                    break;
                }
        });
        m_poll.start();
    }
    QStringList seen() const { return m_seen; }
    QString text() const { return m_seen.join(QLatin1Char('|')); }

private:
    QTimer m_poll;
    QStringList m_seen;
};

} // namespace

class TestStartWifiPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        // The stand-in wpa_cli answers as a running supplicant that finds no
        // network, so the scans the page starts publish nothing; the tests
        // publish the lists. The network pauses run five times faster.
        m_answers = AppPaths::appPath("wpa_cli_answers");
        m_lsmod = AppPaths::appPath("lsmod_answers");
        QVERIFY(tqtest::writeFile(m_answers + "/-i_wlan0_status", "wpa_state=SCANNING\nip_address=\n"));
        QVERIFY(tqtest::writeFile(m_answers + "/-i_wlan0_scan", "OK\n"));
        QVERIFY(tqtest::writeFile(m_answers + "/-i_wlan0_scan_results",
                                  "bssid / frequency / signal level / flags / ssid\n"));
        QVERIFY(tqtest::writeFile(m_lsmod + "/_", "8723bu 1007616 0 - Live 0x0000000000000000 (O)\n"));
        qputenv("TQ310_FAKE_WPA_CLI_ANSWERS", m_answers.toLocal8Bit());
        qputenv("TQ310_FAKE_LSMOD_ANSWERS", m_lsmod.toLocal8Bit());
        QVERIFY(QDir().mkpath(AppPaths::sysPath("/etc")));
        QVERIFY(QDir().mkpath(AppPaths::sysPath("/var/run/wpa_supplicant")));
        NetTiming::setScale(0.2);
        m_db = new tqtest::TestDatabase;
        QVERIFY(!qx::dao::create_table<WirelessNetworkReport>().isValid());
        m_window.show();
    }
    void cleanupTestCase()
    {
        delete m_window.page.data();
        m_recorder.reset();
        delete m_db;
        spdlog_deinit();
    }
    void init()
    {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        wizard() = StartSettingVar();
        m_recorder = std::make_unique<JoinRecorder>();
        m_window.rebuild();
        m_window.requests.clear();
        // The scan stop the new page asked for (100 ms on) has been taken,
        // and lists the service republished for an earlier case have come.
        QVERIFY(tqtest::passTimers(service()->worker(), 150));
        tqtest::ToolCalls::clear();
        QVERIFY(page()->isVisible());
    }
    void cleanup()
    {
        m_recorder.reset();
    }

    // A new page: the form's texts, the switch off and the auto box off and
    // disabled, no list; the card goes down, the scan stops and the
    // service forgets its current connection.
    void aNewPageStartsSwitchedOff()
    {
        WifiInfo joined = network("Earlier", -50, true, true);
        service()->worker()->setCurrentWifi(joined);
        const int stops = logCount("slotStopScan");
        tqtest::ToolCalls::clear();
        m_window.rebuild();

        QCOMPARE(f().label->text(), QString("连接网络"));
        QCOMPARE(f().checkBox_wifi->text(), QString("Wi-Fi开关"));
        QCOMPARE(f().checkBox_auto->text(), QString("自动连接"));
        QCOMPARE(f().label_5->text(), QString("可用网络"));
        QCOMPARE(f().pushButton_back->caption(), QString("返回"));
        QCOMPARE(f().pushButton_next->caption(), QString("下一步"));
        QVERIFY(!f().checkBox_wifi->isChecked());
        QVERIFY(!f().checkBox_auto->isChecked());
        QVERIFY(!f().checkBox_auto->isEnabled());
        QVERIFY(f().pushButton_refresh->isHidden());
        QVERIFY(!f().pushButton_Previous->isEnabled());
        QVERIFY(!f().pushButton_Next->isEnabled());
        QCOMPARE(f().label_Page->text(), QString());
        QCOMPARE(rowsShown(), 0);
        AddNetworkDialog* dlg = page()->passwordDlg();
        QVERIFY(dlg && !dlg->isVisible());
        QCOMPARE(dlg->type(), AddNetworkDialog::ConnectType);
        QCOMPARE(dlg->parentWidget(), &m_window);

        const WifiInfo current = service()->currentWifiInfo();
        QVERIFY(current.ssid.isEmpty() && !current.connected);
        QCOMPARE(current.signal, -150);
        QVERIFY(wlanCall("down"));
        QVERIFY(!wlanCall("up"));
        QTRY_VERIFY_WITH_TIMEOUT(logCount("slotStopScan") > stops, 10000);
        // Lists while switched off are not taken.
        publish(networks(3));
        QCOMPARE(rowsShown(), 0);
    }

    // The road against the running service and the stand-in tools (first:
    // a join request taken over by the test holds the worker's scan cycle
    // for good): the canned scan fills the list, the password dialog joins with a known
    // passphrase, the page stores it and shows the network joined, and no
    // log file holds the passphrase.
    void realJoinThroughThePasswordDialog()
    {
        m_recorder.reset();
        const QString passphrase = QStringLiteral("Qz7-Vet!Clinic-Lab-4419");
        const QString completed = QStringLiteral(TQ310_NET_ANSWERS "/wpa-cli-completed");
        qputenv("TQ310_FAKE_WPA_CLI_ANSWERS", completed.toLocal8Bit());
        qputenv("TQ310_FAKE_IFCONFIG_ANSWERS", QByteArray(TQ310_NET_ANSWERS "/ifconfig-up"));
        qputenv("TQ310_FAKE_PS_ANSWERS", QByteArray(TQ310_NET_ANSWERS "/ps-clean"));
        qputenv("TQ310_FAKE_UDHCPC_ANSWERS", QByteArray(TQ310_NET_ANSWERS "/udhcpc-lease"));
        auto restore = qScopeGuard([this] {
            qputenv("TQ310_FAKE_WPA_CLI_ANSWERS", m_answers.toLocal8Bit());
            qunsetenv("TQ310_FAKE_IFCONFIG_ANSWERS");
            qunsetenv("TQ310_FAKE_PS_ANSWERS");
            qunsetenv("TQ310_FAKE_UDHCPC_ANSWERS");
        });

        switchOn();
        QTRY_COMPARE_WITH_TIMEOUT(f().label_wifiName[0]->text(), QString("Clinic-Lab"), 30000);
        pressRow(0);
        AddNetworkDialog* dlg = page()->passwordDlg();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->form().lineEdit_name->text(), QString("Clinic-Lab"));
        dlg->form().lineEdit_password->setText(passphrase);
        OkBoxReader reader;
        dlg->form().pushButton_connect->click();
        QTRY_COMPARE_WITH_TIMEOUT(wizard().ssid, QString("Clinic-Lab"), 30000);
        QCOMPARE(wizard().password, passphrase);
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(f().label_connectMsg[0]->text(), QString("已连接"), 30000);
        QCOMPARE(f().label_wifiName[0]->text(), QString("Clinic-Lab(已保存)"));
        // The dialog told the join; the page did not add a box of its own.
        QCOMPARE(reader.text(), QString());

        QCOMPARE(clickReadingOkBox(f().pushButton_next), QString());
        QCOMPARE(m_window.requests, QList<int>{1});
        QVERIFY(wizard().bWifiSw);

        // Every file below the log root: the lines of the join are there,
        // the passphrase is not.
        f().checkBox_wifi->setChecked(false);
        QTRY_COMPARE_WITH_TIMEOUT(service()->worker()->scanCyclesEnded(), service()->worker()->scanCyclesBegun(), 30000);
        QVERIFY(tqtest::passTimers(service()->worker(), 150));
        QString all;
        int files = 0;
        QDirIterator it(AppPaths::logRoot(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            all += QString::fromUtf8(tqtest::readFile(it.next()));
            ++files;
        }
        QVERIFY(files > 0);
        QVERIFY(all.contains("wifi widget finish connect:Clinic-Lab"));
        QVERIFY(all.contains("Clinic-Lab connectd ok"));
        QVERIFY(!all.contains(passphrase));
        QVERIFY(!all.contains(passphrase.toUtf8().toHex()));
        // The worker forgets the canned list.
        QMetaObject::invokeMethod(service()->worker(), [] { service()->worker()->setScanResults({}); },
                                  Qt::BlockingQueuedConnection);
    }

    void signalBars_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("picture");
        QTest::newRow("-151") << -151 << false << "wifi-0.png";
        QTest::newRow("-150") << -150 << false << "wifi-1.png";
        QTest::newRow("-71") << -71 << false << "wifi-3.png";
        QTest::newRow("-70") << -70 << false << "wifi-4.png";
        QTest::newRow("secured -151") << -151 << true << "wifi-true-0.png";
        QTest::newRow("secured -150") << -150 << true << "wifi-true-1.png";
        QTest::newRow("secured -71") << -71 << true << "wifi-true-3.png";
        QTest::newRow("secured -70") << -70 << true << "wifi-true-4.png";
    }
    void signalBars()
    {
        QFETCH(int, signal);
        QFETCH(bool, encrypted);
        QFETCH(QString, picture);
        switchOn();
        publish({network("Clinic", signal, encrypted)});
        const QString path = ":/Icon/Setting/Network/" + picture;
        QVERIFY(!QPixmap(path).isNull());
        QCOMPARE(iconOf(f().label_wifiIcon[0]), resourceImage(path));
        QCOMPARE(f().label_wifiName[0]->text(), QString("Clinic"));
        QVERIFY(f().label_connectMsg[0]->text().isEmpty());
    }

    // Six networks to a page; the page buttons follow the page shown.
    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("shownRows");
        QTest::addColumn<bool>("next");
        QTest::newRow("none") << 0 << "" << 0 << false;
        QTest::newRow("six") << 6 << "1/1" << 6 << false;
        QTest::newRow("seven") << 7 << "1/2" << 6 << true;
    }
    void paging()
    {
        QFETCH(int, count);
        QFETCH(QString, label);
        QFETCH(int, shownRows);
        QFETCH(bool, next);
        switchOn();
        // A list before, so that an empty one has rows to clear.
        publish(networks(9));
        publish(networks(count));
        QCOMPARE(f().label_Page->text(), label);
        QCOMPARE(rowsShown(), shownRows);
        QVERIFY(!f().pushButton_Previous->isEnabled());
        QCOMPARE(f().pushButton_Next->isEnabled(), next);
        for (int i = shownRows; i < 6; ++i) {
            QVERIFY(iconOf(f().label_wifiIcon[i]).isNull());
            QVERIFY(f().label_connectMsg[i]->text().isEmpty());
        }
        if (count != 7)
            return;
        f().pushButton_Next->click();
        QCOMPARE(f().label_Page->text(), QString("2/2"));
        QCOMPARE(rowsShown(), 1);
        QCOMPARE(f().label_wifiName[0]->text(), QString("net07"));
        QVERIFY(f().pushButton_Previous->isEnabled());
        QVERIFY(!f().pushButton_Next->isEnabled());
        f().pushButton_Previous->click();
        QCOMPARE(f().label_Page->text(), QString("1/2"));
        QCOMPARE(f().label_wifiName[5]->text(), QString("net06"));
    }

    // A new list keeps the page shown while it still has it, else the first.
    void rescanKeepsThePageOrFallsBackToTheFirst()
    {
        switchOn();
        publish(networks(13));
        f().pushButton_Next->click();
        f().pushButton_Next->click();
        QCOMPARE(f().label_Page->text(), QString("3/3"));
        publish(networks(14));
        QCOMPARE(f().label_Page->text(), QString("3/3"));
        publish(networks(7));
        QCOMPARE(f().label_Page->text(), QString("1/2"));
        QCOMPARE(f().label_wifiName[0]->text(), QString("net01"));
        QVERIFY(!f().pushButton_Previous->isEnabled());
    }

    void pressesThatStartNothing_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("logged");
        QTest::newRow("connected row") << "connected" << "Wifi is connected";
        QTest::newRow("empty row") << "empty" << "Wifi is connected";
        QTest::newRow("switch off") << "off" << "Out range";
    }
    void pressesThatStartNothing()
    {
        QFETCH(QString, which);
        QFETCH(QString, logged);
        switchOn();
        publish({network("Clinic(已保存)", -50, true, true), network("Guest", -60, false)});
        QCOMPARE(f().label_connectMsg[0]->text(), QString("已连接"));
        if (which == "off")
            f().checkBox_wifi->setChecked(false);
        const int before = logCount(logged);
        pressRow(which == "empty" ? 2 : which == "off" ? 1 : 0);
        QCOMPARE(logCount(logged), before + 1);
        QVERIFY(m_recorder->requests.isEmpty());
        QVERIFY(!page()->passwordDlg()->isVisible());
        QVERIFY(page()->isEnabled());
        QVERIFY(page()->connectingName().isEmpty());
    }

    // An open network: joined at once, its row busy and the page closed to
    // presses until the result, which is stored and told.
    void openNetworkJoinsAtOnce()
    {
        switchOn();
        publish({network("Clinic(已保存)", -50, true, true), network("Guest", -60, false), network("Cafe", -70, false)});
        pressRow(1);
        QCOMPARE(m_recorder->requests.size(), 1);
        const WifiInfo r = m_recorder->requests.first();
        QCOMPARE(r.ssid, QString("Guest"));
        QVERIFY(r.password.isEmpty() && r.bssid.isEmpty() && r.failReason.isEmpty());
        QCOMPARE(r.signal, -150);
        QVERIFY(!r.encrypted && !r.connected && !r.connecting);
        QVERIFY(!page()->isEnabled());
        QCOMPARE(f().label_connectMsg[1]->movie(), page()->loadingAnimation());
        QCOMPARE(page()->loadingAnimation()->state(), QMovie::Running);
        QVERIFY(!f().label_connectMsg[2]->movie());
        QVERIFY(!page()->passwordDlg()->isVisible());
        // Closed to presses meanwhile.
        pressRow(2);
        QCOMPARE(m_recorder->requests.size(), 1);
        // A list meanwhile keeps the mark.
        publish({network("Clinic(已保存)", -50, true, true), network("Guest", -60, false), network("Cafe", -70, false)});
        QCOMPARE(f().label_connectMsg[1]->movie(), page()->loadingAnimation());

        QSignalSpy republished(service(), &WirelessNetworkSingleton::sigFinishScan);
        OkBoxReader reader;
        JoinRecorder::answer(r, true);
        QCOMPARE(reader.text(), QString("连接成功"));
        QVERIFY(page()->isEnabled());
        QVERIFY(page()->connectingName().isEmpty());
        QCOMPARE(wizard().ssid, QString("Guest"));
        QCOMPARE(wizard().password, QString());
        // The service is asked for its list again.
        QVERIFY(tqtest::waitForSignals(republished, 1, 10000));
    }

    // The results other than success, with the password dialog closed.
    void failedResults_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("secured, INCORRECT") << true << "INCORRECT" << true;
        QTest::newRow("secured, OTHRE") << true << "OTHRE" << false;
        QTest::newRow("open, INCORRECT") << false << "INCORRECT" << false;
        QTest::newRow("open, OTHRE") << false << "OTHRE" << false;
    }
    void failedResults()
    {
        QFETCH(bool, encrypted);
        QFETCH(QString, reason);
        QFETCH(bool, dialog);
        switchOn();
        publish({network("Lab", -60, encrypted)});
        AddNetworkDialog* dlg = page()->passwordDlg();
        bool wasModal = false;
        QString failText;
        QString failSheet;
        QString name;
        bool passwordOpen = false;
        QString typed = "stale";
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!dlg->isVisible())
                return;
            poll.stop();
            wasModal = dlg->isModal();
            failText = dlg->form().label_connectFail->text();
            failSheet = dlg->form().label_connectFail->styleSheet();
            name = dlg->form().lineEdit_name->text();
            passwordOpen = dlg->form().lineEdit_password->isEnabled();
            typed = dlg->form().lineEdit_password->text();
            dlg->form().pushButton_cancel->click();
        });
        poll.start();
        OkBoxReader reader;
        JoinRecorder::answer(network("Lab", -150, encrypted), false, reason);
        if (dialog) {
            QVERIFY(wasModal);
            QCOMPARE(failText, QString("Wi-Fi密码错误，请重新输入"));
            QVERIFY(failSheet.contains("#C93732", Qt::CaseInsensitive));
            QCOMPARE(name, QString("Lab"));
            QVERIFY(passwordOpen);
            QCOMPARE(typed, QString());
            QCOMPARE(reader.text(), QString());
        } else {
            QCOMPARE(reader.text(), QString("连接失败,Wi-Fi无法连接"));
            QVERIFY(!dlg->isVisible());
        }
        QVERIFY(!dlg->isVisible());
        QVERIFY(wizard().ssid.isEmpty());
        QVERIFY(page()->isEnabled());
    }

    // Results the page stores without telling, or not at all.
    void resultsNotTold_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("stored");
        QTest::newRow("page hidden") << "hidden" << true;
        QTest::newRow("password dialog up") << "dialog" << true;
        QTest::newRow("switch off") << "off" << false;
    }
    void resultsNotTold()
    {
        QFETCH(QString, state);
        QFETCH(bool, stored);
        switchOn();
        publish({network("Lab", -60, true)});
        if (state == "dialog") {
            pressRow(0);
            QVERIFY(page()->passwordDlg()->isVisible());
        }
        if (state == "hidden")
            page()->hide();
        if (state == "off")
            f().checkBox_wifi->setChecked(false);
        WifiInfo joined = network("Lab", -150, true);
        joined.password = "lab-pass-1";
        OkBoxReader reader;
        JoinRecorder::answer(joined, true);
        QCoreApplication::processEvents();
        QCOMPARE(reader.text(), QString());
        QCOMPARE(wizard().ssid, stored ? QString("Lab") : QString());
        QCOMPARE(wizard().password, stored ? QString("lab-pass-1") : QString());
        // The dialog answers its own attempt: it closes on success.
        QVERIFY(!page()->passwordDlg()->isVisible());
        page()->show();
    }

    void next_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<bool>("autoBox");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("on, nothing joined") << true << "" << false << "先连接网络再进行下一步" << false;
        QTest::newRow("on, joined, auto on") << true << "Lab" << true << "" << true;
        QTest::newRow("on, joined, auto off") << true << "Lab" << false << "" << true;
        QTest::newRow("off") << false << "" << false << "" << true;
        QTest::newRow("off after a join") << false << "Lab" << false << "" << true;
    }
    void next()
    {
        QFETCH(bool, on);
        QFETCH(QString, joined);
        QFETCH(bool, autoBox);
        QFETCH(QString, told);
        QFETCH(bool, goesOn);
        if (!joined.isEmpty()) {
            switchOn();
            WifiInfo result = network(joined, -150, true);
            result.password = "lab-pass-2";
            OkBoxReader reader;
            JoinRecorder::answer(result, true);
            QCOMPARE(reader.text(), QString("连接成功"));
        }
        f().checkBox_wifi->setChecked(on);
        f().checkBox_auto->setChecked(autoBox);
        QCOMPARE(clickReadingOkBox(f().pushButton_next), told);
        QCOMPARE(m_window.requests, goesOn ? QList<int>{1} : QList<int>{});
        QCOMPARE(wizard().bWifiPageDone, goesOn);
        QCOMPARE(wizard().bWifiSw, goesOn && on);
        QCOMPARE(wizard().bWifiAuto, goesOn && autoBox);
        // A join stays stored, also when the switch went off afterwards.
        QCOMPARE(wizard().ssid, joined);
        QCOMPARE(wizard().password, joined.isEmpty() ? QString() : QString("lab-pass-2"));
    }

    void back_data()
    {
        QTest::addColumn<QString>("toggled");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("goesBack");
        QTest::newRow("untouched") << "" << true << false << true;
        QTest::newRow("switch toggled, OK") << "wifi" << true << true << true;
        QTest::newRow("switch toggled, Cancel") << "wifi" << false << true << false;
        QTest::newRow("auto toggled, Cancel") << "auto" << false << true << false;
    }
    void back()
    {
        QFETCH(QString, toggled);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, goesBack);
        if (toggled == "auto") {
            switchOn();
            // Shown anew: what the switch did is forgotten, the auto box is
            // what changes.
            page()->hide();
            page()->show();
            QVERIFY(!page()->isChanged());
            f().checkBox_wifi->setChecked(true);
            f().checkBox_auto->setChecked(true);
        } else if (toggled == "wifi") {
            switchOn();
        }
        const StartSettingVar before = wizard();
        const QString question = clickAnsweringQuestion(f().pushButton_back, answer);
        QCOMPARE(question, asked ? QString("确认不保存？") : QString());
        QCOMPARE(m_window.requests, goesBack ? QList<int>{0} : QList<int>{});
        QCOMPARE(wizard().bWifiPageDone, before.bWifiPageDone);
        QCOMPARE(wizard().bWifiSw, before.bWifiSw);
        QCOMPARE(wizard().ssid, before.ssid);
    }

    // Off unchecks and disables the auto box (its setting written false),
    // stops the scan, takes the card down and empties the list; on enables
    // the box and scans again.
    void switchingOffAndOn()
    {
        switchOn();
        QTRY_VERIFY_WITH_TIMEOUT(logCount("slotStartScan") > 0, 10000);
        QVERIFY(wlanCall("up"));
        f().checkBox_auto->setChecked(true);
        QCOMPARE(ini("WIFI", "wifi_auto"), QString("true"));
        publish(networks(8));
        QVERIFY(f().pushButton_Next->isEnabled());
        service()->worker()->setCurrentWifi(network("Lab", -50, true, true));

        tqtest::ToolCalls::clear();
        const int stops = logCount("slotStopScan");
        f().checkBox_wifi->setChecked(false);
        QVERIFY(!f().checkBox_auto->isChecked());
        QVERIFY(!f().checkBox_auto->isEnabled());
        QCOMPARE(ini("WIFI", "wifi_auto"), QString("false"));
        QCOMPARE(rowsShown(), 0);
        QCOMPARE(f().label_Page->text(), QString());
        QVERIFY(!f().pushButton_Previous->isEnabled() && !f().pushButton_Next->isEnabled());
        QVERIFY(service()->currentWifiInfo().ssid.isEmpty());
        QVERIFY(wlanCall("down"));
        QTRY_VERIFY_WITH_TIMEOUT(logCount("slotStopScan") > stops, 10000);

        const int starts = logCount("slotStartScan");
        f().checkBox_wifi->setChecked(true);
        QVERIFY(f().checkBox_auto->isEnabled());
        QVERIFY(!f().checkBox_auto->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(logCount("slotStartScan") > starts, 10000);
        publish(networks(3));
        QCOMPARE(rowsShown(), 3);
    }

    // The auto box's setting is written at each toggle, not at Next.
    void autoBoxWritesItsSettingAtOnce()
    {
        switchOn();
        for (bool on : {true, false, true}) {
            f().checkBox_auto->setChecked(on);
            QCOMPARE(ini("WIFI", "wifi_auto"), on ? QString("true") : QString("false"));
        }
        QVERIFY(!wizard().bWifiAuto);
    }

    // Once Next was taken, showing the page again keeps switches, card,
    // scan and list; before that, a showing starts the page anew.
    void laterShowings_data()
    {
        QTest::addColumn<bool>("done");
        QTest::newRow("Next taken") << true;
        QTest::newRow("Next not taken") << false;
    }
    void laterShowings()
    {
        QFETCH(bool, done);
        switchOn();
        f().checkBox_auto->setChecked(true);
        publish(networks(8));
        wizard().bWifiPageDone = done;
        page()->hide();
        const int inits = logCount("wifiInit");
        tqtest::ToolCalls::clear();
        page()->show();
        QVERIFY(!page()->isChanged());
        QCOMPARE(logCount("wifiInit"), done ? inits : inits + 1);
        QVERIFY(f().checkBox_wifi->isChecked());
        QVERIFY(f().checkBox_auto->isChecked());
        QCOMPARE(f().label_Page->text(), done ? QString("1/2") : QString());
        QCOMPARE(wlanCall("up"), !done);
        QVERIFY(!wlanCall("down"));
    }

    // The window deletes the page and builds a new one on every step forward
    // from the language page: one password dialog stays, and a result is
    // answered once by the page and once by the dialog.
    void rebuiltPageHasOneDialogAndOneAnswer()
    {
        for (int i = 0; i < 3; ++i)
            m_window.rebuild();
        QCOMPARE(m_window.findChildren<AddNetworkDialog*>().size(), 1);
        QCOMPARE(m_window.findChildren<StartNetworkWiget*>().size(), 1);
        switchOn();
        publish({network("Lab", -60, true)});
        pressRow(0);
        AddNetworkDialog* dlg = page()->passwordDlg();
        QVERIFY(dlg->isVisible());
        const int pageAnswers = logCount("wifi widget finish connect:Lab");
        const int dialogAnswers = logCount("slotFinishConnect Lab;");
        JoinRecorder::answer(network("Lab", -150, true), false, "OTHRE");
        QCOMPARE(logCount("wifi widget finish connect:Lab"), pageAnswers + 1);
        QCOMPARE(logCount("slotFinishConnect Lab;"), dialogAnswers + 1);
        QCOMPARE(dlg->form().label_connectFail->text(), QString("无法连接Wi-Fi"));
        dlg->form().pushButton_cancel->click();
    }

private:
    StartNetworkWiget* page() const { return m_window.page.data(); }
    const Ui_StartNetworkWiget& f() const { return page()->form(); }

    void switchOn()
    {
        f().checkBox_wifi->setChecked(true);
        QVERIFY(f().checkBox_auto->isEnabled());
    }

    void publish(const QList<WifiInfo>& list)
    {
        emit service()->sigFinishScan(list);
        QCoreApplication::processEvents();
    }

    int rowsShown() const
    {
        int n = 0;
        for (int i = 0; i < 6; ++i)
            if (!f().label_wifiName[i]->text().isEmpty())
                ++n;
        return n;
    }

    void pressRow(int row)
    {
        QTest::mousePress(f().rows[row], Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
        QTest::mouseRelease(f().rows[row], Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    }

    WizardWindow m_window;
    std::unique_ptr<JoinRecorder> m_recorder;
    tqtest::TestDatabase* m_db = nullptr;
    QString m_answers;
    QString m_lsmod;
};

TQ_TEST_MAIN(TestStartWifiPage)
#include "tst_startwifipage.moc"
