// A first start as a person runs it: the instrument is reset, start-up shows
// the first-start window, the operator chooses a language, joins a Wi-Fi
// network (the service's join taken over by the test) or, in a region
// without Wi-Fi, goes straight on to the date page, sets the zone and the
// clock, and OK restarts the program through its start script. Then the
// restarted program's road with what the wizard wrote: the normal start-up
// applies the zone and the language, and the real main window comes up in
// German with the day-first date, on the real board links against the
// simulated boards.

#include "TestDatabase.h"
#include "TestKeys.h"
#include "TestRoad.h"
#include "TestSupport.h"
#include "../ui_samplepages/samplepagehost.h"
#include "../ui_settings/wififixture.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/WirelessNetworkReport.h"
#include "Database/qx/QxOrm.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/Setting/Start/startnetworkwiget.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/timewidget.h"
#include "Widget/Setting/Start/startdtsettingwidget.h"
#include "Widget/Setting/Start/startlansetting.h"
#include "Widget/Setting/Start/startmainwidget.h"
#include "Widget/Setting/Start/startsettingvar.h"
#include "Widget/basewidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"
#include "main/startup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>

#include <memory>

namespace {

QString ini(const QString& group, const QString& key)
{
    return Config::readIniPara(group, key, QStringLiteral("<none>"), AppPaths::settingsFile());
}

QString restartMarker() { return AppPaths::appPath(QStringLiteral("restarted")); }

QString zoneLink()
{
    return QString::fromUtf8(tqtest::linkText(AppPaths::sysPath(QStringLiteral("/etc/localtime"))));
}

// The restart quits the application, which leaves every later event loop
// returning at once; a short run of the application's own loop clears that.
void clearQuit()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

bool holdsHan(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// What a reset instrument has below its roots: the cipher keys, the zone
// files, a start script that leaves a mark, and the first-start mark.
void prepareInstrument()
{
    QVERIFY(tqtest::provisionTestKeys());
    for (const QString& id : MultiLanguage::zoneIds())
        QVERIFY(tqtest::writeFile(AppPaths::sysPath("/usr/share/zoneinfo/" + id), tqtest::zoneFileData({})));
    QVERIFY(QDir().mkpath(AppPaths::sysPath("/etc")));
    QVERIFY(tqtest::writeFile(AppPaths::appPath("AutoStart.sh"),
                              "#!/bin/sh\necho restarted >> \"$TQ310_ROOT/restarted\"\n"));
    QFile::setPermissions(AppPaths::appPath("AutoStart.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    tqtest::writeIni("DeviceOption", {"Reset"}, {true}, AppPaths::settingsFile());
}

// The first-start road of start-up, in a fresh process as far as the
// wizard's record goes.
std::unique_ptr<StartMainWidget> startWizard()
{
    *StartSettingVar::GetInstance() = StartSettingVar();
    if (!Config::readIniPara("DeviceOption", "Reset", false, AppPaths::settingsFile()))
        return {};
    spdlog_init();
    MultiLanguage::getInstance()->init(-1);
    sqlInit(QStringLiteral("TQ310.db"));
    auto wizard = std::make_unique<StartMainWidget>();
    wizard->show();
    if (!QTest::qWaitForWindowExposed(wizard.get()))
        return {};
    return wizard;
}

// Every file below the log root.
QString allLogs()
{
    QString all;
    QDirIterator it(AppPaths::logRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        all += QString::fromUtf8(tqtest::readFile(it.next()));
    return all;
}

} // namespace

class TstWizardRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
        QVERIFY2(qgetenv("LD_PRELOAD").contains("camsim"), "the simulated camera must be preloaded");
    }

    void firstStartJoiningWifiToTheRestart();
    void firstStartToTheMainWindow();
};

// English (the preselected language), Wi-Fi on with automatic joining, a
// secured network joined through the password dialog, then the date page's
// defaults and OK: the network is remembered with its pass phrase, which no
// log holds.
void TstWizardRoad::firstStartJoiningWifiToTheRestart()
{
    tqtest::TestRoot root; // a root of its own: the next road starts afresh
    prepareInstrument();
    // A supplicant that finds nothing by itself: the test publishes the list.
    const QString answers = AppPaths::appPath("wpa_cli_answers");
    QVERIFY(tqtest::writeFile(answers + "/-i_wlan0_status", "wpa_state=SCANNING\nip_address=\n"));
    QVERIFY(tqtest::writeFile(answers + "/-i_wlan0_scan", "OK\n"));
    QVERIFY(tqtest::writeFile(answers + "/-i_wlan0_scan_results", "bssid / frequency / signal level / flags / ssid\n"));
    qputenv("TQ310_FAKE_WPA_CLI_ANSWERS", answers.toLocal8Bit());
    const auto unset = qScopeGuard([] { qunsetenv("TQ310_FAKE_WPA_CLI_ANSWERS"); });
    QVERIFY(QDir().mkpath(AppPaths::sysPath("/var/run/wpa_supplicant")));
    wifitest::JoinRecorder joins;

    auto wizard = startWizard();
    QVERIFY(wizard);
    auto* english = wizard->languagePage()->findChild<QAbstractButton*>(QStringLiteral("EN"));
    QVERIFY(english);
    english->click();
    wizard->languagePage()->form().pushButton_next->click();
    StartNetworkWiget* wifi = wizard->networkPage();
    QVERIFY(wifi);
    QCOMPARE(wizard->form().stackedWidget->currentWidget(), static_cast<QWidget*>(wifi));

    const Ui_StartNetworkWiget& w = wifi->form();
    w.checkBox_wifi->setChecked(true);
    w.checkBox_auto->setChecked(true);
    emit wifitest::service()->sigFinishScan({wifitest::network("Clinic-Lab", -50, true)});
    QTRY_COMPARE_WITH_TIMEOUT(w.label_wifiName[0]->text(), QString("Clinic-Lab"), 10000);
    QTest::mousePress(w.rows[0], Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QTest::mouseRelease(w.rows[0], Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    AddNetworkDialog* dlg = wifi->passwordDlg();
    QVERIFY(dlg && dlg->isVisible());
    const QString passphrase = QStringLiteral("Vx9-Clinic!Road-5521");
    dlg->form().lineEdit_password->setText(passphrase);
    dlg->form().pushButton_connect->click();
    QTRY_COMPARE_WITH_TIMEOUT(joins.requests.size(), 1, 10000);
    QCOMPARE(joins.requests.at(0).ssid, QString("Clinic-Lab"));
    wifitest::JoinRecorder::answer(joins.requests.at(0), true);
    QTRY_COMPARE_WITH_TIMEOUT(StartSettingVar::GetInstance()->ssid, QString("Clinic-Lab"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!dlg->isVisible(), 10000);

    QCOMPARE(samplepages::clickReadingOkBox(w.pushButton_next), QString());
    StartDtSettingWidget* datePage = wizard->datePage();
    QTRY_COMPARE_WITH_TIMEOUT(wizard->form().stackedWidget->currentWidget(), static_cast<QWidget*>(datePage), 5000);
    QCOMPARE(MultiLanguage::getInstance()->getTimeZoneId(datePage->form().comboBox_time_zone->currentText()),
             QString("Europe/London"));

    QString box;
    samplepages::onOkBox([&] { box = samplepages::okBoxText(); });
    datePage->form().pushButton_ok->click();
    clearQuit();
    QCOMPARE(box, QString("Save successful. The device will restart."));
    QTRY_COMPARE_WITH_TIMEOUT(tqtest::readFile(restartMarker()), QByteArray("restarted\n"), 15000);

    QCOMPARE(ini("DeviceOption", "Reset"), QString("false"));
    QCOMPARE(ini("DeviceOption", "CurLan"), QString::number(EN));
    QCOMPARE(ini("WIFI", "wifi_sw"), QString("1"));
    QCOMPARE(ini("WIFI", "wifi_auto"), QString("1"));
    QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Europe/London"));
    QList<QSharedPointer<WirelessNetworkReport>> rows;
    QVERIFY(!qx::dao::fetch_all(rows).isValid());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0)->networkName, QString("Clinic-Lab"));
    QString stored;
    QVERIFY(rows.at(0)->clearPassword(stored));
    QCOMPARE(stored, passphrase);
    const QString logs = allLogs();
    QVERIFY(logs.contains("wifi ssid:Clinic-Lab"));
    QVERIFY(!logs.contains(passphrase));
    QVERIFY(!tqtest::storedDatabaseBytes().contains(passphrase.toUtf8()));

    wizard.reset();
    qx::QxSqlDatabase::closeAllDatabases();
    spdlog_deinit();
}

void TstWizardRoad::firstStartToTheMainWindow()
{
    // A reset instrument in a region without Wi-Fi.
    prepareInstrument();
    tqtest::writeIni("AreaConfig", {"WifiEnable"}, {false}, AppPaths::settingsFile());
    auto wizard = startWizard();
    QVERIFY(wizard);
    QStackedWidget* stack = wizard->form().stackedWidget;
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(wizard->languagePage()));

    // German, at once in force.
    auto* german = wizard->languagePage()->findChild<QAbstractButton*>(QStringLiteral("DE"));
    QVERIFY(german);
    german->click();
    QCOMPARE(MultiLanguage::getInstance()->m_curLan, int(DE));
    wizard->languagePage()->form().pushButton_next->click();

    // Straight to the date page: German gets London and the day-first date.
    StartDtSettingWidget* datePage = wizard->datePage();
    QVERIFY(datePage);
    QCOMPARE(stack->count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(stack->currentWidget(), static_cast<QWidget*>(datePage), 5000);
    QVERIFY(datePage->isVisible());
    const Ui_StartDtSettingWidget& f = datePage->form();
    QCOMPARE(f.comboBox_fmt->currentText(), QString("dd/MM/yyyy"));
    QCOMPARE(MultiLanguage::getInstance()->getTimeZoneId(f.comboBox_time_zone->currentText()),
             QString("Europe/London"));
    QCOMPARE(f.pushButton_ok->caption(), QCoreApplication::translate("QObject", "完成"));

    // The operator's zone and clock.
    const int paris = f.comboBox_time_zone->findText(MultiLanguage::getInstance()->getTimeZoneDesc("Europe/Paris"));
    QVERIFY(paris >= 0);
    f.comboBox_time_zone->setCurrentIndex(paris);
    QCOMPARE(zoneLink(), QString("/usr/share/zoneinfo/Europe/Paris"));
    f.widget_time->setTime(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
    f.widget_time->form().pushButton_hour_up->click();
    tqtest::ToolCalls::clear();

    // OK: the success box holds the wizard until the restart.
    QString box;
    samplepages::onOkBox([&] { box = samplepages::okBoxText(); });
    f.pushButton_ok->click();
    clearQuit();
    QCOMPARE(box, QCoreApplication::translate("QObject", "保存成功,仪器将自动重启"));
    QTRY_COMPARE_WITH_TIMEOUT(tqtest::readFile(restartMarker()), QByteArray("restarted\n"), 15000);

    QCOMPARE(ini("DeviceOption", "Reset"), QString("false"));
    QCOMPARE(ini("DeviceOption", "CurLan"), QString::number(DE));
    QCOMPARE(ini("DeviceOption", "DateFmt"), QString("dd/MM/yyyy"));
    QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Europe/Paris"));
    QCOMPARE(ini("AreaConfig", "TimeSync"), QString("true"));
    QCOMPARE(ini("WIFI", "wifi_sw"), QString("0"));
    QCOMPARE(ini("WIFI", "wifi_auto"), QString("0"));
    const QList<QStringList> dates = tqtest::ToolCalls::of("date");
    QCOMPARE(dates.size(), 1);
    QVERIFY2(dates.at(0).value(1).startsWith("2031-05-06 08:"), qPrintable(dates.at(0).join(' ')));
    wizard.reset();

    // The restarted program: nothing of the wizard's process stays in force.
    *StartSettingVar::GetInstance() = StartSettingVar();
    MultiLanguage::getInstance()->switchLanguage(CHN);
    QVERIFY(QFile::remove(AppPaths::sysPath("/etc/localtime")));
    // The normal road of start-up (Reset read false as it reads it), with
    // its zone and language steps, then the main window.
    QVERIFY(!Config::readIniPara("DeviceOption", "Reset", false, AppPaths::settingsFile()));
    setTimeZone();
    QCOMPARE(zoneLink(), QString("/usr/share/zoneinfo/Europe/Paris"));
    MultiLanguage::getInstance()->init(-1);
    QCOMPARE(MultiLanguage::getInstance()->m_curLan, int(DE));
    QCOMPARE(MultiLanguage::getInstance()->m_dateFormat, QString("dd/MM/yyyy"));
    QVERIFY(!LayoutDirectionHelper::IsRightToLeft());

    tqtest::TestRoad road;
    QVERIFY2(road.start(), qPrintable(road.error()));
    QCOMPARE(road.page(), int(BaseWidget::InsertCardPage));
    QVERIFY(road.window()->isVisible());
    QCOMPARE(TQ310::clockText(QDateTime(QDate(2031, 5, 6), QTime(8, 8, 9))).left(19), QString("06/05/2031 08:08:09"));
    // The German interface (English where German has no text yet): no
    // Chinese text on the shown page.
    QStringList shown;
    for (QLabel* l : road.pageWidget(BaseWidget::InsertCardPage)->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            shown << l->text();
    for (QAbstractButton* b : road.window()->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            shown << b->text();
    QVERIFY(!shown.isEmpty());
    for (const QString& t : shown)
        QVERIFY2(!holdsHan(t), qPrintable(t));
}

TQ_TEST_MAIN(TstWizardRoad)
#include "tst_wizardroad.moc"
