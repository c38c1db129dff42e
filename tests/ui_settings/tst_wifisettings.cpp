// The Wi-Fi settings page against a Wi-Fi service whose join attempts the
// test answers: the list rows' signal pictures and names, paging six to a
// page, the switches and their settings, a press on each kind of row and the
// messages of its result, the saved networks (password protected at rest,
// first of two rows used and updated), Cancel dropping the press, results
// while wired or switched off, the details and the hand-over to the wired
// page.

#include "TestDatabase.h"
#include "TestKeys.h"
#include "TestSupport.h"
#include "QueueMarks.h"

#include "../ui_samplepages/samplepagehost.h"
#include "wififixture.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/WirelessNetworkReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Network/nettiming.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/Dialog/wirelessnetworkdetaildialog.h"
#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/wirelessnetworkwidget.h"
#include "log/Log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMovie>

using namespace samplepages;
using namespace wifitest;

namespace {

// Default for a missing key, which keeps a key that was never written apart from one stored with
// an empty value.
const QString kNone = QStringLiteral("<none>");

// Reads from the settings file rather than from the page, so a check shows what was really saved.
QString ini(const QString& group, const QString& key)
{
    return Config::readIniPara(group, key, kNone, AppPaths::settingsFile());
}

void setIni(const QString& group, const QString& key, const QVariant& value)
{
    tqtest::writeIni(group, {key}, {value}, AppPaths::settingsFile());
}

// The picture a label shows, and a resource picture, comparable.
QImage iconOf(const QLabel* label)
{
    // A label without a picture gives a null image, which the paging case uses to find blank rows.
    // The fixed format matters because QImage comparison takes the format into account, not just
    // the pixels.
    const QPixmap p = label->pixmap(Qt::ReturnByValue);
    return p.isNull() ? QImage() : p.toImage().convertToFormat(QImage::Format_ARGB32);
}
// Loaded through QPixmap like the label's picture, so both sides have gone through the same
// conversions. A wrong path gives a null image and not an error.
QImage resourceImage(const QString& path)
{
    return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

// One row of the table as it lies in the database. "stored" is the password column unchanged,
// protected or clear; clearOf() turns it into readable text.
struct SavedRow
{
    long id;
    QString name;
    QString stored;
    QDateTime time;
};

// Queries the database file with plain SQL instead of the mapped class, so protection is seen as
// stored. Ordering by id puts the row inserted first at index 0, which the cases on duplicate
// names rely on.
QList<SavedRow> savedRows()
{
    QList<SavedRow> out;
    for (const QVariantList& r : tqtest::selectSql(tqtest::mainDatabaseFile(),
                                                   "SELECT id, networkName, password, connectTime FROM "
                                                   "WirelessNetworkReport ORDER BY id"))
        out.append({r.at(0).toLongLong(), r.at(1).toString(), r.at(2).toString(), r.at(3).toDateTime()});
    return out;
}

// Puts a network in the table as if it had been joined before. The password goes through
// setClearPassword(), so the row is protected like one the page writes. save() returns a
// QSqlError, which is valid only when there was an error, hence the negation.
void saveNetwork(const QString& name, const QString& password, const QDateTime& time)
{
    WirelessNetworkReport row;
    row.networkName = name;
    QVERIFY(row.setClearPassword(password));
    row.connectTime = time;
    QVERIFY(!qx::dao::save(row).isValid());
}

// Text that cannot be decoded becomes a marker, so a comparison fails with a telling value instead
// of an empty one.
QString clearOf(const QString& stored)
{
    QString clear;
    return WirelessNetworkReport::unprotect(stored, clear) ? clear : QStringLiteral("<undecipherable>");
}

// Runs fn once from inside the loop of the modal widget when it shows.
void onShown(QWidget* w, std::function<void()> fn)
{
    // A modal dialog keeps its caller waiting, so the case cannot act on it after the call that
    // opens it. A timer started beforehand still fires in the dialog's own loop. The callers
    // capture locals by reference, so the widget has to show before the case returns.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, w, fn] {
        if (!w->isVisible())
            return;
        // Stopped before fn runs, so that a loop entered from fn cannot start it a second time.
        // deleteLater() is used because the timer is still delivering its signal here.
        poll->stop();
        poll->deleteLater();
        fn();
    });
    poll->start();
}

} // namespace

// The cases share one page, built in initTestCase() and brought back to a known state by init(). A
// test plays the service: publish() hands the page a network list, m_recorder collects the joins
// the page asks for, and answerReadingOkBox() returns a result. Qt Test runs the slots in the
// order they are declared, and the scan case needs its early place.
class TestWifiSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        // The keys come before the first case that saves a password, since setClearPassword() and
        // unprotect() are checked to succeed.
        QVERIFY(tqtest::provisionTestKeys());
        // The stand-in wpa_cli answers as a running supplicant that has found
        // nothing yet, with the driver loaded; the scan cycle runs five times
        // faster.
        m_answers = AppPaths::appPath("wpa_cli_answers");
        m_lsmod = AppPaths::appPath("lsmod_answers");
        // An answer file is named after the arguments of the call it serves, so "-i wlan0 status"
        // is answered by -i_wlan0_status. The scan results start with the heading line alone,
        // which means no networks yet.
        QVERIFY(tqtest::writeFile(m_answers + "/-i_wlan0_status", "wpa_state=SCANNING\nip_address=\n"));
        QVERIFY(tqtest::writeFile(m_answers + "/-i_wlan0_scan", "OK\n"));
        QVERIFY(tqtest::writeFile(m_answers + "/-i_wlan0_scan_results", "bssid / frequency / signal level / flags / ssid\n"));
        QVERIFY(tqtest::writeFile(m_lsmod + "/_", "8723bu 1007616 0 - Live 0x0000000000000000 (O)\n"));
        qputenv("TQ310_FAKE_WPA_CLI_ANSWERS", m_answers.toLocal8Bit());
        qputenv("TQ310_FAKE_LSMOD_ANSWERS", m_lsmod.toLocal8Bit());
        // Set before the page is built, like the answers above, because the page starts scanning
        // from its constructor when the saved switch is on.
        NetTiming::setScale(0.2);
        m_db = new tqtest::TestDatabase;
        QVERIFY(!qx::dao::create_table<WirelessNetworkReport>().isValid());
        m_recorder = new JoinRecorder;
        // The constructor reads these settings, so they are written first: page 1 selects Wi-Fi,
        // the switch is on and automatic joining is off.
        setIni("Network", "NetworkPage", 1);
        setIni("WIFI", "wifi_sw", "1");
        setIni("WIFI", "wifi_auto", "0");
        m_page = new WirelessNetworkWidget(&m_host);
        m_page->setGeometry(0, 0, 800, 1064);
        m_host.add(BaseWidget::WirelessNetworkPage, m_page);
        m_host.show();
    }
    void cleanupTestCase()
    {
        // The page goes first, while the service recorder, the database and the log it may use
        // still exist. Deleting it also removes it from its parent, so m_host does not delete it
        // again.
        delete m_page;
        delete m_recorder;
        delete m_db;
        spdlog_deinit();
    }
    void init()
    {
        // Everything is hidden first so that switchTo() below really shows the page anew, which
        // runs its start-up on showing.
        m_host.hideAll();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"DELETE FROM WirelessNetworkReport"}));
        // Some cases leave 0 here, the wired type. It is put back before the page is shown.
        setIni("Network", "NetworkPage", 1);
        m_host.switchTo(BaseWidget::WirelessNetworkPage);
        // A case that ended with Wi-Fi off would otherwise leave the next one with a page that
        // ignores lists and presses.
        if (!f().checkBox_wifi->isChecked())
            f().checkBox_wifi->setChecked(true);
        // Lists the service republished for an earlier case (10 ms after
        // the request) arrive first.
        QCoreApplication::processEvents();
        // 50 ms is well past the 10 ms after which the service republishes a list, so a late one
        // cannot overwrite the rows a case is about to publish.
        QVERIFY(tqtest::passTimers(service()->worker(), 50));
        // Cleared after the waiting, so requests made during the reset are not counted in the
        // case.
        m_recorder->requests.clear();
        QVERIFY(m_page->isEnabled());
    }

    // Built with the Wi-Fi switch saved on: Wi-Fi type, switch ticked, the
    // details off until a join.
    void builtWithTheSavedSwitch()
    {
        // Index 1 is the Wi-Fi type and matches the value 1 saved under "NetworkPage"; index 0 is
        // wired.
        QCOMPARE(f().comboBox_networkType->currentIndex(), 1);
        QCOMPARE(f().comboBox_networkType->itemText(0), QString("有线"));
        QCOMPARE(f().comboBox_networkType->itemText(1), QString("无线"));
        QVERIFY(f().checkBox_wifi->isChecked());
        QVERIFY(f().pushButton_refresh->isHidden());
        QVERIFY(!f().pushButton_detail->isEnabled());
        QVERIFY(f().pushButton_addNetwork->isEnabled());
        QCOMPARE(f().pushButton_back->caption(), QString("返回"));
        QCOMPARE(f().pushButton_detail->caption(), QString("详细信息"));
        QCOMPARE(f().pushButton_addNetwork->caption(), QString("添加网络"));
    }

    // The running service against the stand-in wpa_cli: its scan results, in
    // the tool's own format, become the rows, strongest first, a name sent
    // as escaped UTF-8 decoded and a hidden network left out. Runs before
    // any join request, which would hold the scan cycle.
    void scanResultsOfTheStandInToolFillTheRows()
    {
        // The input is not in signal order: -48, -55, -97, -60, -72. The network at -60 has a name
        // of four zero bytes and counts as hidden, which leaves four rows in the order -48, -55,
        // -72, -97. The doubled backslashes put the escapes into the file as text, so the service
        // has to decode them itself.
        const QByteArray scan =
            "bssid / frequency / signal level / flags / ssid\n"
            "a4:2b:b0:d1:5e:10\t2437\t-48\t[WPA2-PSK-CCMP][ESS]\tVetClinic-Staff\n"
            "f0:9f:c2:11:22:33\t2412\t-55\t[ESS]\tVetClinic-Guest\n"
            "c8:3a:35:aa:bb:cc\t5180\t-97\t[WPA2-PSK-CCMP][WPS][ESS]\t"
            "\\xe5\\x8a\\xa8\\xe7\\x89\\xa9\\xe5\\x8c\\xbb\\xe9\\x99\\xa2\n"
            "00:11:22:33:44:55\t2462\t-60\t[WPA2-PSK-CCMP][ESS]\t\\x00\\x00\\x00\\x00\n"
            "e8:de:27:01:02:03\t2462\t-72\t[WEP][ESS]\tOld Printer\n";
        QVERIFY(tqtest::writeFile(m_answers + "/-i_wlan0_scan_results", scan));
        // The list comes from the service's own scan cycle, not from publish(), so the case waits
        // for it, up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(rowsShown(), 4, 30000);
        QFile::remove(m_answers + "/-i_wlan0_scan_results");
        QCOMPARE(f().label_wifiName[0]->text(), QString("VetClinic-Staff"));
        QCOMPARE(f().label_wifiName[1]->text(), QString("VetClinic-Guest"));
        QCOMPARE(f().label_wifiName[2]->text(), QString("Old Printer"));
        QCOMPARE(f().label_wifiName[3]->text(), QString::fromUtf8("动物医院"));
        // The open network at -55 is above -71 and gets the fullest picture. The secured one at
        // -72 falls one step lower and takes the variant for secured networks.
        QCOMPARE(iconOf(f().label_wifiIcon[1]), resourceImage(":/Icon/Setting/Network/wifi-4.png"));
        QCOMPARE(iconOf(f().label_wifiIcon[2]), resourceImage(":/Icon/Setting/Network/wifi-true-3.png"));
        QCOMPARE(f().label_Page->text(), QString("1/1"));
        // The service forgets the list, so later publications are the tests'
        // (after the scan under way, if any: the worker does one thing at a
        // time).
        QMetaObject::invokeMethod(service()->worker(), [] { service()->worker()->setScanResults({}); },
                                  Qt::BlockingQueuedConnection);
    }

    // Built with "NetworkPage" 1 the page applies the saved switch to the
    // card and, switched on, starts the scan; built for the wired type it
    // waits until it is shown.
    void buildingAppliesTheSavedSwitch_data()
    {
        // In the wired row the switch is saved as on, yet the box must stay unticked until the
        // page is shown.
        QTest::addColumn<int>("networkPage");
        QTest::addColumn<QString>("wifiSw");
        QTest::newRow("Wi-Fi, on") << 1 << "1";
        QTest::newRow("Wi-Fi, off") << 1 << "0";
        QTest::newRow("wired") << 0 << "1";
    }
    void buildingAppliesTheSavedSwitch()
    {
        QFETCH(int, networkPage);
        QFETCH(QString, wifiSw);
        setIni("Network", "NetworkPage", networkPage);
        setIni("WIFI", "wifi_sw", wifiSw);
        // The log keeps growing from case to case, so the counts are taken before the page is
        // built and only an increase is accepted. The recorded tool calls are cleared for the same
        // reason.
        tqtest::ToolCalls::clear();
        const int scansBefore = tqtest::logText("main").count("slotStartScan");
        const int stopsBefore = tqtest::logText("main").count("slotStopScan");
        // Not a page host: that would take the shared message boxes along.
        QWidget host;
        host.resize(800, 1280);
        host.show();
        auto* page = new WirelessNetworkWidget(&host);
        const bool wifi = networkPage == 1;
        const bool on = wifiSw == "1";
        QCOMPARE(page->form().comboBox_networkType->currentIndex(), wifi ? 1 : 0);
        QCOMPARE(page->form().checkBox_wifi->isChecked(), wifi && on);
        if (wifi)
            QCOMPARE(page->form().checkBox_auto->isEnabled(), on);
        if (wifi) {
            // The card is switched outside the constructor call, so these effects are polled for,
            // while the widget states above must hold at once.
            QTRY_VERIFY(wlanCall(on ? "up" : "down"));
            if (on)
                QTRY_VERIFY(tqtest::logText("main").count("slotStartScan") > scansBefore);
            else
                QTRY_VERIFY(tqtest::logText("main").count("slotStopScan") > stopsBefore);
        } else {
            // Shown later, it takes the Wi-Fi type and starts as above.
            page->show();
            QCOMPARE(page->form().comboBox_networkType->currentIndex(), 1);
            QVERIFY(page->form().checkBox_wifi->isChecked());
            QTRY_VERIFY(wlanCall("up"));
        }
        delete page;
        // Later cases use the shared page with these values. init() restores "NetworkPage" but
        // writes nothing to "wifi_sw" itself, so the saved switch has to be put back here.
        setIni("Network", "NetworkPage", 1);
        setIni("WIFI", "wifi_sw", "1");
    }

    // The signals sit on both sides of each limit: below -150 is picture 0, from -150 it is 1,
    // from -120 it is 2, from -100 it is 3 and from -70 it is 4. So -101 still gives wifi-2 and
    // -100 gives wifi-3. Security changes the file name but not the step, as the two rows at -90
    // show.
    void rowPictureFollowsSignalAndSecurity_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("picture");
        QTest::newRow("-151") << -151 << false << "wifi-0.png";
        QTest::newRow("-150") << -150 << false << "wifi-1.png";
        QTest::newRow("-121") << -121 << false << "wifi-1.png";
        QTest::newRow("-120") << -120 << false << "wifi-2.png";
        QTest::newRow("-101") << -101 << false << "wifi-2.png";
        QTest::newRow("-100") << -100 << false << "wifi-3.png";
        QTest::newRow("-71") << -71 << false << "wifi-3.png";
        QTest::newRow("-70") << -70 << false << "wifi-4.png";
        QTest::newRow("secured -90") << -90 << true << "wifi-true-3.png";
        QTest::newRow("open -90") << -90 << false << "wifi-3.png";
        QTest::newRow("secured -151") << -151 << true << "wifi-true-0.png";
        QTest::newRow("secured -30") << -30 << true << "wifi-true-4.png";
    }
    void rowPictureFollowsSignalAndSecurity()
    {
        QFETCH(int, signal);
        QFETCH(bool, encrypted);
        QFETCH(QString, picture);
        const QString path = ":/Icon/Setting/Network/" + picture;
        // The path function is checked by itself first, then the picture that reaches the row, so
        // a failure tells which of the two is wrong.
        QCOMPARE(WirelessNetworkWidget::signalIconPath(signal, encrypted), path);
        publish({network("Clinic", signal, encrypted)});
        // A missing resource would make both images below null and therefore equal, so the picture
        // must be known to load.
        QVERIFY(!QPixmap(path).isNull());
        QCOMPARE(iconOf(f().label_wifiIcon[0]), resourceImage(path));
        QCOMPARE(f().label_wifiName[0]->text(), QString("Clinic"));
        QVERIFY(f().label_connectMsg[0]->text().isEmpty());
    }

    // The page total is the count divided by six, rounded up: 6 gives 1/1, 7 gives 1/2 and 13
    // gives 1/3. An empty list shows no label at all, not 0/0 or 1/1.
    void pagingSixToAPage_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("shownRows");
        QTest::addColumn<bool>("next");
        QTest::newRow("none") << 0 << "" << 0 << false;
        QTest::newRow("one") << 1 << "1/1" << 1 << false;
        QTest::newRow("six") << 6 << "1/1" << 6 << false;
        QTest::newRow("seven") << 7 << "1/2" << 6 << true;
        QTest::newRow("thirteen") << 13 << "1/3" << 6 << true;
    }
    void pagingSixToAPage()
    {
        QFETCH(int, count);
        QFETCH(QString, label);
        QFETCH(int, shownRows);
        QFETCH(bool, next);
        publish(networks(count));
        QCOMPARE(f().label_Page->text(), label);
        QCOMPARE(rowsShown(), shownRows);
        // The first page is showing in these rows, so Previous is off whatever the count; Next
        // depends on whether a second page exists.
        QVERIFY(!f().pushButton_Previous->isEnabled());
        QCOMPARE(f().pushButton_Next->isEnabled(), next);
        if (count == 0) {
            for (int i = 0; i < 6; ++i)
                QVERIFY(iconOf(f().label_wifiIcon[i]).isNull());
        }
    }

    // Seven networks: the second page holds the seventh in its top row.
    void secondPageAndBack()
    {
        publish(networks(7));
        f().pushButton_Next->click();
        QCOMPARE(f().label_Page->text(), QString("2/2"));
        // Rows are numbered within the page: the seventh network is row 0 of page two, and net06
        // is row 5 of page one.
        QCOMPARE(f().label_wifiName[0]->text(), QString("net07"));
        QCOMPARE(rowsShown(), 1);
        QVERIFY(f().pushButton_Previous->isEnabled());
        QVERIFY(!f().pushButton_Next->isEnabled());
        // A refresh keeps the chosen page.
        publish(networks(7));
        QCOMPARE(f().label_Page->text(), QString("2/2"));
        f().pushButton_Previous->click();
        QCOMPARE(f().label_Page->text(), QString("1/2"));
        QCOMPARE(f().label_wifiName[5]->text(), QString("net06"));
    }

    // On the third of three pages, a list of two pages shows the first.
    void shorterListFromTheLastPageShowsTheFirst()
    {
        // 18 networks make three pages and 12 make two. Page three is then gone, and the page
        // falls back to the first rather than to the last one left.
        publish(networks(18));
        f().pushButton_Next->click();
        f().pushButton_Next->click();
        QCOMPARE(f().label_Page->text(), QString("3/3"));
        publish(networks(12));
        QCOMPARE(f().label_Page->text(), QString("1/2"));
        QCOMPARE(f().label_wifiName[0]->text(), QString("net01"));
    }

    void switchingWifiOffAndOn()
    {
        // Ticked first so that switching Wi-Fi off has something to reset, both in the box and in
        // the saved setting. The eight networks likewise give it rows and a Next button to clear.
        f().checkBox_auto->setChecked(true);
        QCOMPARE(ini("WIFI", "wifi_auto"), QString("1"));
        publish(networks(8));
        QVERIFY(f().pushButton_Next->isEnabled());

        f().checkBox_wifi->setChecked(false);
        QCOMPARE(ini("WIFI", "wifi_sw"), QString("0"));
        QVERIFY(!f().checkBox_auto->isChecked());
        QCOMPARE(ini("WIFI", "wifi_auto"), QString("0"));
        QVERIFY(!f().checkBox_auto->isEnabled());
        QVERIFY(!f().pushButton_addNetwork->isEnabled());
        QVERIFY(!f().pushButton_detail->isEnabled());
        QCOMPARE(rowsShown(), 0);
        QCOMPARE(f().label_Page->text(), QString());
        QVERIFY(!f().pushButton_Previous->isEnabled() && !f().pushButton_Next->isEnabled());
        // Lists are ignored while off.
        publish(networks(3));
        QCOMPARE(rowsShown(), 0);
        // Presses too.
        pressRow(0);
        QVERIFY(!m_page->isPressPending());

        f().checkBox_wifi->setChecked(true);
        QCOMPARE(ini("WIFI", "wifi_sw"), QString("1"));
        QVERIFY(f().checkBox_auto->isEnabled());
        // Switching Wi-Fi on again makes automatic joining available but does not bring back the
        // tick it had before.
        QVERIFY(!f().checkBox_auto->isChecked());
        QVERIFY(f().pushButton_addNetwork->isEnabled());
        publish(networks(3));
        QCOMPARE(rowsShown(), 3);
    }

    // The connected row and empty rows take no press.
    void pressesThatDoNothing()
    {
        // Two networks are listed, so row 0 is the connected one and row 4 is empty.
        publish({network("Clinic(已保存)", -50, true, true), network("Guest", -60, false)});
        QCOMPARE(f().label_connectMsg[0]->text(), QString("已连接"));
        pressRow(0);
        pressRow(4);
        QVERIFY(m_recorder->requests.isEmpty());
        QVERIFY(!m_page->isPressPending());
        QVERIFY(!m_page->connectDlg()->isVisible());
        QVERIFY(m_page->isEnabled());
    }

    // An open network joins at once; the row is busy and the page disabled
    // until the result, which is stored and told.
    void openNetworkJoinsAtOnce()
    {
        publish({network("Clinic(已保存)", -50, true, true), network("Guest", -60, false)});
        pressRow(1);
        QCOMPARE(m_recorder->requests.size(), 1);
        // A copy, since the recorder's list may change while the case goes on. The request carries
        // the fixed signal -150 and not the -60 of the row.
        const WifiInfo r = m_recorder->requests.first();
        QCOMPARE(r.ssid, QString("Guest"));
        QCOMPARE(r.password, QString());
        QCOMPARE(r.signal, -150);
        QVERIFY(!r.encrypted && !r.connected && !r.connecting);
        // Disabling the whole page keeps a second press from starting another join while this one
        // runs.
        QVERIFY(!m_page->isEnabled());
        QCOMPARE(m_page->connectingName(), QString("Guest"));
        // The moving picture marks the busy row. The connected row above must not get one.
        QVERIFY(f().label_connectMsg[1]->movie());
        QVERIFY(!f().label_connectMsg[0]->movie());
        // A list while joining keeps the mark.
        publish({network("Clinic(已保存)", -50, true, true), network("Guest", -60, false)});
        QVERIFY(f().label_connectMsg[1]->movie());

        // One second is taken off to leave room for a stored time without milliseconds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QCOMPARE(answerReadingOkBox(r, true), QString("连接成功"));
        QVERIFY(m_page->isEnabled());
        QVERIFY(m_page->connectingName().isEmpty());
        QVERIFY(!m_page->isPressPending());
        QVERIFY(f().pushButton_detail->isEnabled());
        const QList<SavedRow> rows = savedRows();
        // An open network is saved as well, although it has no password to remember.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().name, QString("Guest"));
        QVERIFY(rows.first().time >= before);
    }

    // A saved secured network rejoins with the password of the first of its
    // rows; success updates only that row, protected.
    void savedNetworkRejoinsWithTheFirstRow()
    {
        const QDateTime old = QDateTime(QDate(2026, 1, 5), QTime(8, 0));
        // Two rows share the name. The lower id belongs to "first-pass", so that is the password
        // the rejoin must use.
        saveNetwork("Lab", "first-pass", old);
        saveNetwork("Lab", "second-pass", old);
        publish({network("Lab", -80, true)});
        pressRow(0);
        QCOMPARE(m_recorder->requests.size(), 1);
        WifiInfo r = m_recorder->requests.first();
        QCOMPARE(r.ssid, QString("Lab"));
        QCOMPARE(r.password, QString("first-pass"));
        QVERIFY(r.encrypted);
        QVERIFY(!m_page->connectDlg()->isVisible());
        QVERIFY(tqtest::logText("main").contains("Wifi is exist"));

        // The result is given another password than the one requested. Finding it in the table
        // afterwards proves that the page saves what the result carries.
        r.password = "new-pass";
        QCOMPARE(answerReadingOkBox(r, true), QString("连接成功"));
        const QList<SavedRow> rows = savedRows();
        QCOMPARE(rows.size(), 2);
        // The first row must be protected, must not contain the clear text and must still decode
        // to it. The second row keeps its password and its time, so the update went by row and not
        // by name.
        QVERIFY(WirelessNetworkReport::isProtected(rows.at(0).stored));
        QVERIFY(!rows.at(0).stored.contains("new-pass"));
        QCOMPARE(clearOf(rows.at(0).stored), QString("new-pass"));
        QVERIFY(rows.at(0).time > old);
        QCOMPARE(clearOf(rows.at(1).stored), QString("second-pass"));
        QCOMPARE(rows.at(1).time, old);
        // Searches the raw bytes of the database, which would also show clear text left outside
        // the row itself.
        QVERIFY(!tqtest::storedDatabaseBytes().contains("new-pass"));
        QVERIFY(!tqtest::logText("main").contains("first-pass"));
        QVERIFY(!tqtest::logText("main").contains("new-pass"));
    }

    // A row stored in clear by an earlier version still rejoins, and the
    // next success stores it protected.
    void clearPasswordOfAnEarlierVersionStillRejoins()
    {
        // Inserted with plain SQL to get round setClearPassword(), so the column really holds
        // clear text.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {"INSERT INTO WirelessNetworkReport (networkName, password) VALUES ('Old', 'legacy-pw')"}));
        publish({network("Old", -60, true)});
        pressRow(0);
        QCOMPARE(m_recorder->requests.size(), 1);
        QCOMPARE(m_recorder->requests.first().password, QString("legacy-pw"));
        // The same password comes back with the result, so what changes in the row is the form it
        // is stored in.
        answerReadingOkBox(m_recorder->requests.first(), true);
        QVERIFY(WirelessNetworkReport::isProtected(savedRows().first().stored));
        QCOMPARE(clearOf(savedRows().first().stored), QString("legacy-pw"));
    }

    // A stored password refused: the connect dialog runs with the reason and
    // the stored password stays.
    void refusedSavedPasswordOpensTheConnectDialog()
    {
        saveNetwork("Lab", "stale", QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
        publish({network("Lab", -80, true)});
        pressRow(0);
        QCOMPARE(m_recorder->requests.size(), 1);
        AddNetworkDialog* dlg = m_page->connectDlg();
        QString shownText;
        QString shownName;
        // Starts as true, the opposite of what is expected, so the check below fails if the
        // callback never ran.
        bool nameEnabled = true;
        // Registered before the answer, because the answer opens the dialog and does not return
        // until it is closed. The callback notes what the dialog shows and then cancels it, which
        // lets the case go on.
        onShown(dlg, [&] {
            shownText = dlg->form().label_connectFail->text();
            shownName = dlg->form().lineEdit_name->text();
            nameEnabled = dlg->form().lineEdit_name->isEnabled();
            dlg->form().pushButton_cancel->click();
        });
        JoinRecorder::answer(m_recorder->requests.first(), false, "INCORRECT");
        QCOMPARE(shownText, QString("Wi-Fi密码错误，请重新输入"));
        QCOMPARE(shownName, QString("Lab"));
        QVERIFY(!nameEnabled);
        QVERIFY(m_page->isEnabled());
        // A refusal leaves the saved password alone, and so does cancelling the dialog.
        QCOMPARE(clearOf(savedRows().first().stored), QString("stale"));
    }

    // There is no row for a saved password that is refused, since that opens the connect dialog
    // instead of a message. For an open network both reasons end in the same message.
    void failuresOfAPressAreTold_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("open, refused") << false << "INCORRECT";
        QTest::newRow("open, other") << false << "OTHRE";
        QTest::newRow("saved, other") << true << "OTHRE";
    }
    void failuresOfAPressAreTold()
    {
        QFETCH(bool, encrypted);
        QFETCH(QString, reason);
        if (encrypted)
            saveNetwork("Net", "pw", QDateTime::currentDateTime());
        publish({network("Net", -60, encrypted)});
        pressRow(0);
        QCOMPARE(m_recorder->requests.size(), 1);
        QCOMPARE(answerReadingOkBox(m_recorder->requests.first(), false, reason), QString("连接失败,Wi-Fi无法连接"));
        QVERIFY(m_page->isEnabled());
        QVERIFY(!f().label_connectMsg[0]->movie());
        // A failure adds no row: the one row in the secured case is the one saved at the start.
        QCOMPARE(savedRows().size(), encrypted ? 1 : 0);
    }

    // An unsaved secured network asks for its password in the connect
    // dialog, which makes the attempt; its result is stored, told by the
    // dialog and not by the page.
    void unsavedSecuredNetworkAsksForThePassword()
    {
        publish({network("Surgery", -65, true)});
        pressRow(0);
        AddNetworkDialog* dlg = m_page->connectDlg();
        // The dialog is visible although pressRow() has returned, so no modal loop is waiting here
        // and the case can work the dialog directly, without onShown().
        QVERIFY(dlg->isVisible());
        QVERIFY(m_page->isPressPending());
        // The press is pending but nothing has been asked of the service; the request waits for
        // the password typed in the dialog.
        QVERIFY(m_recorder->requests.isEmpty());
        QCOMPARE(dlg->form().lineEdit_name->text(), QString("Surgery"));
        QVERIFY(!dlg->form().lineEdit_name->isEnabled());
        QVERIFY(dlg->form().lineEdit_password->isEnabled());

        dlg->form().lineEdit_password->setText("surgery-pw");
        dlg->form().pushButton_connect->click();
        QCOMPARE(m_recorder->requests.size(), 1);
        // An empty return value means that no message box came up. The page still stores the
        // network, as the row checks below show.
        QCOMPARE(answerReadingOkBox(m_recorder->requests.first(), true), QString());
        QVERIFY(!dlg->isVisible());
        QVERIFY(!m_page->isPressPending());
        QCOMPARE(savedRows().size(), 1);
        QCOMPARE(savedRows().first().name, QString("Surgery"));
        QCOMPARE(clearOf(savedRows().first().stored), QString("surgery-pw"));
    }

    // Cancel drops the press: a later automatic join is stored, not told.
    void cancelDropsThePendingPress()
    {
        publish({network("Surgery", -65, true)});
        pressRow(0);
        QVERIFY(m_page->isPressPending());
        m_page->connectDlg()->form().pushButton_cancel->click();
        QVERIFY(!m_page->isPressPending());
        // With the press dropped, this join of another network is treated as one nobody asked for:
        // saved, without a message.
        QCOMPARE(answerReadingOkBox(network("Home", -150, true), true), QString());
        QCOMPARE(savedRows().size(), 1);
        QCOMPARE(savedRows().first().name, QString("Home"));
    }

    // The page left while its join runs: the result is stored, not told.
    void resultWhileHiddenIsStoredNotTold()
    {
        publish({network("Guest", -60, false)});
        pressRow(0);
        QCOMPARE(m_recorder->requests.size(), 1);
        // Leaving the page does not cancel the join. The later result still has to end the press
        // and enable the page again, or it would stay locked on the next visit.
        m_host.switchTo(BaseWidget::SettingPage);
        QCOMPARE(answerReadingOkBox(m_recorder->requests.first(), true), QString());
        QVERIFY(!m_page->isPressPending());
        QVERIFY(m_page->isEnabled());
        QCOMPARE(savedRows().size(), 1);
    }

    // Joins nobody pressed for: stored when they succeed, never told.
    void automaticJoinsAreStoredSilently()
    {
        // No row was pressed, so there is no pending press for these results to match. The
        // successful one is saved with the password it carries, the failed one leaves no row.
        WifiInfo joined = network("Home", -150, true);
        joined.password = "home-pw";
        QCOMPARE(answerReadingOkBox(joined, true), QString());
        QCOMPARE(answerReadingOkBox(network("Away", -150, true), false, "OTHRE"), QString());
        QCOMPARE(savedRows().size(), 1);
        QCOMPARE(clearOf(savedRows().first().stored), QString("home-pw"));
        QVERIFY(!tqtest::logText("main").contains("home-pw"));
        QVERIFY(tqtest::logText("main").contains("saveConnectedWifi:Home"));
    }

    void resultsWhileWiredOrSwitchedOff_data()
    {
        QTest::addColumn<bool>("wired");
        QTest::newRow("wired chosen") << true;
        QTest::newRow("switch off") << false;
    }
    void resultsWhileWiredOrSwitchedOff()
    {
        QFETCH(bool, wired);
        publish({network("Guest", -60, false)});
        pressRow(0);
        QCOMPARE(m_recorder->requests.size(), 1);
        // Only the saved setting changes here, not the type box, so the page must consult the
        // setting when the result arrives.
        if (wired)
            setIni("Network", "NetworkPage", 0);
        else
            f().checkBox_wifi->setChecked(false);
        // Cleared after the change, so that the card being taken down is looked for among the
        // calls made from here on.
        tqtest::ToolCalls::clear();
        QCOMPARE(answerReadingOkBox(m_recorder->requests.first(), true), QString());
        QVERIFY(!m_page->isPressPending());
        QVERIFY(m_page->isEnabled());
        // A join that succeeds while Wi-Fi is not wanted is neither told nor saved, and the card
        // is taken down again.
        QVERIFY(savedRows().isEmpty());
        QVERIFY(wlanTakenDown());
    }

    void choosingWiredHandsOverToTheWiredPage()
    {
        publish(networks(3));
        tqtest::ToolCalls::clear();
        f().comboBox_networkType->setCurrentIndex(0);
        // The page asks its host for the other page by number; the host records the request.
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::WiredNetworkPage});
        QCOMPARE(rowsShown(), 0);
        // The setting and the card follow a little after the choice, hence the polling. The
        // cleared rows are checked without waiting.
        QTRY_COMPARE(ini("Network", "NetworkPage"), QString("0"));
        QTRY_VERIFY(wlanTakenDown());

        // Entered again: Wi-Fi type and the start-up anew.
        m_host.switchTo(BaseWidget::SettingPage);
        // Leaving and entering again gives the page a new show event. It picks the Wi-Fi type
        // again, although wired was chosen last, and details stay off until a join.
        m_host.switchTo(BaseWidget::WirelessNetworkPage);
        QCOMPARE(f().comboBox_networkType->currentIndex(), 1);
        QVERIFY(f().checkBox_wifi->isChecked());
        QVERIFY(!f().pushButton_detail->isEnabled());
    }

    void backGoesToTheSettingsMenu()
    {
        f().pushButton_back->click();
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::SettingPage});
    }

    void linkLostDisablesDetails()
    {
        // A successful join is what enables Details, so one is played first to give the lost link
        // something to turn off.
        answerReadingOkBox(network("Home", -150, true), true);
        QVERIFY(f().pushButton_detail->isEnabled());
        emit service()->sigWifiStatus(false);
        QVERIFY(!f().pushButton_detail->isEnabled());
    }

    // Details reads the card; neither address nor gateway means the link is
    // gone. The test host has no wlan0, so only the gateway (from the
    // stand-in "ip route show") can be there.
    void detailsOfTheCard_data()
    {
        // The first and last rows end alike: a default route through eth0 is no gateway of the
        // Wi-Fi card, so it counts as none. In the middle row only the "default via" line through
        // wlan0 supplies the gateway.
        QTest::addColumn<QByteArray>("routes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("gateway");
        QTest::newRow("no address, no gateway") << QByteArray() << "Wi-Fi已断开,请重新连接" << "";
        QTest::newRow("gateway only") << QByteArray("default via 192.168.1.254 dev wlan0 \n"
                                                    "192.168.1.0/24 dev wlan0 proto kernel scope link src 192.168.1.37 \n")
                                      << "" << "192.168.1.254";
        QTest::newRow("gateway of the wired card") << QByteArray("default via 10.0.0.1 dev eth0 \n")
                                                   << "Wi-Fi已断开,请重新连接" << "";
    }
    void detailsOfTheCard()
    {
        QFETCH(QByteArray, routes);
        QFETCH(QString, message);
        QFETCH(QString, gateway);
        const QString answers = AppPaths::appPath("ip_answers");
        // Written for the empty case too, so that the answer of the row before does not remain.
        QVERIFY(tqtest::writeFile(answers + "/route_show", routes));
        qputenv("TQ310_FAKE_IP_ANSWERS", answers.toLocal8Bit());
        answerReadingOkBox(network("Home", -150, true), true);
        QVERIFY(f().pushButton_detail->isEnabled());

        const QString seen = clickReadingOkBox(f().pushButton_detail);
        // Removed before the checks, because a failed check returns at once and would leave the
        // setting to later cases.
        qunsetenv("TQ310_FAKE_IP_ANSWERS");
        QCOMPARE(seen, message);
        WirelessNetworkDetailDialog* dlg = m_page->detailDlg();
        QCOMPARE(dlg->isVisible(), message.isEmpty());
        // When the link turns out to be gone, the button goes off together with the message, until
        // the next join.
        QCOMPARE(f().pushButton_detail->isEnabled(), message.isEmpty());
        if (message.isEmpty()) {
            // The values stand in the order address, mask, gateway. The address is empty here, so
            // one of the two is enough for the dialog to open.
            QCOMPARE(dlg->valueLabel(2)->text(), gateway);
            QCOMPARE(dlg->valueLabel(0)->text(), QString());
            QVERIFY(tqtest::logText("main").contains("wifi detail gw:" + gateway));
            dlg->findChild<QAbstractButton*>("pushButton_OK")->click();
            QVERIFY(!dlg->isVisible());
        }
    }

    void detailDialogTakesExactlyThreeValues()
    {
        WirelessNetworkDetailDialog* dlg = m_page->detailDlg();
        dlg->setWirelessNetworkDetail({"192.168.1.37", "255.255.255.0", "192.168.1.254"});
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->valueLabel(0)->text(), QString("192.168.1.37"));
        QCOMPARE(dlg->valueLabel(1)->text(), QString("255.255.255.0"));
        QCOMPARE(dlg->valueLabel(2)->text(), QString("192.168.1.254"));
        dlg->hide();
        // A list of another length than three is not taken over: the labels keep the earlier
        // values, but the dialog is shown all the same.
        dlg->setWirelessNetworkDetail({"10.0.0.2", "255.0.0.0"});
        QCOMPARE(dlg->valueLabel(0)->text(), QString("192.168.1.37"));
        QVERIFY(dlg->isVisible());
        dlg->hide();
    }

    // Add network opens the add dialog modally, reset.
    void addNetworkRunsTheAddDialog()
    {
        AddNetworkDialog* dlg = m_page->addDlg();
        bool nameEnabled = false;
        QString title;
        // The click below runs the dialog modally and returns after it closes, so the reading and
        // the Cancel click must be arranged beforehand.
        onShown(dlg, [&] {
            nameEnabled = dlg->form().lineEdit_name->isEnabled();
            title = dlg->form().label_title->text();
            dlg->form().pushButton_cancel->click();
        });
        f().pushButton_addNetwork->click();
        QVERIFY(!dlg->isVisible());
        QVERIFY(nameEnabled);
        QCOMPARE(title, QString("添加网络"));
    }

    // A connected name ending in a bracketed mark is rearranged under right to left: the mark
    // first, then the name, split at the last opening bracket. So "A(b)(Saved)" gives "(Saved)"
    // and "A(b)". U+202A and U+202C enclose the text as left to right, and U+200E separates the
    // parts. Without a connection, a closing bracket or a name before the mark, the text stays as
    // it is.
    void connectedNameUnderRightToLeft_data()
    {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QString>("shown");
        QTest::newRow("connected, rtl") << "Clinic(Saved)" << true << true
                                        << QString(QChar(0x202A)) + "(Saved)" + QChar(0x200E) + "Clinic" + QChar(0x202C);
        QTest::newRow("two marks, last taken") << "A(b)(Saved)" << true << true
                                               << QString(QChar(0x202A)) + "(Saved)" + QChar(0x200E) + "A(b)"
                                                      + QChar(0x202C);
        QTest::newRow("connected, ltr") << "Clinic(Saved)" << true << false << "Clinic(Saved)";
        QTest::newRow("not connected") << "Clinic(Saved)" << false << true << "Clinic(Saved)";
        QTest::newRow("no closing") << "Clinic(Saved" << true << true << "Clinic(Saved";
        QTest::newRow("only opening first") << "(Saved)" << true << true << "(Saved)";
    }
    void connectedNameUnderRightToLeft()
    {
        QFETCH(QString, ssid);
        QFETCH(bool, connected);
        QFETCH(bool, rtl);
        QFETCH(QString, shown);
        // Set before publishing, since the shown name is put together when the list fills the
        // rows.
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        publish({network(ssid, -50, true, connected)});
        QCOMPARE(f().label_wifiName[0]->text(), shown);
        // The cells follow the reading direction; the name stays left to right.
        QCOMPARE(f().rows[0]->layoutDirection(), Qt::LeftToRight);
        // Under right to left the picture lies to the right of the name, so its x is the larger
        // one; under left to right it is the smaller.
        QCOMPARE(f().label_wifiIcon[0]->geometry().x() > f().label_wifiName[0]->geometry().x(), rtl);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

private:
    const Ui_WirelessNetworkWidget& f() const { return m_page->form(); }

    // Emits the service's own signal in place of a scan, then handles queued events, so the rows
    // are up to date when it returns.
    void publish(const QList<WifiInfo>& list)
    {
        emit service()->sigFinishScan(list);
        QCoreApplication::processEvents();
    }

    // Counts by name, so a row with a picture or message but no name is not counted.
    int rowsShown() const
    {
        int n = 0;
        for (int i = 0; i < 6; ++i)
            if (!f().label_wifiName[i]->text().isEmpty())
                ++n;
        return n;
    }

    // Sends press and release to the row widget itself, at a point inside it, so the page's
    // handling of row presses is run and not a function called directly.
    void pressRow(int row)
    {
        QTest::mousePress(f().rows[row], Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
        QTest::mouseRelease(f().rows[row], Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    }

    // The service's result; the text of the message box it raised, if any,
    // closed once it shows.
    QString answerReadingOkBox(const WifiInfo& request, bool connected, const QString& reason = QString())
    {
        // The result may raise a message box that runs its own loop inside answer(), and then only
        // a timer already running can read and close it. The text is taken before OK is pressed,
        // as it may be gone afterwards. The timer is local, so it ends with the call even if no
        // box appeared.
        QString seen;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (okBoxText().isEmpty())
                return;
            poll.stop();
            seen = okBoxText();
            pressOk();
        });
        poll.start();
        JoinRecorder::answer(request, connected, reason);
        QCoreApplication::processEvents();
        return seen;
    }

    // Looks for one recorded tool call holding both "wlan0" and the state as whole arguments.
    // Calls add up until ToolCalls::clear(), so a case clears them before the step it wants to
    // observe.
    static bool wlanCall(const char* state)
    {
        for (const QStringList& call : tqtest::ToolCalls::all())
            if (call.contains("wlan0") && call.contains(QString::fromLatin1(state)))
                return true;
        return false;
    }
    static bool wlanTakenDown() { return wlanCall("down"); }

    PageHost m_host;
    // Created in initTestCase() and deleted in cleanupTestCase(), not by the host, so that the
    // page is gone before the database and the log are closed.
    WirelessNetworkWidget* m_page = nullptr;
    JoinRecorder* m_recorder = nullptr;
    tqtest::TestDatabase* m_db = nullptr;
    // Folder of the wpa_cli answers. It is kept because the scan case replaces one file in it and
    // removes that file again.
    QString m_answers;
    QString m_lsmod;
};

TQ_TEST_MAIN(TestWifiSettings)
#include "tst_wifisettings.moc"
