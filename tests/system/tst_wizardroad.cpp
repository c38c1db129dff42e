// A first start as a person runs it: the instrument is reset, start-up shows
// the first-start window, the operator chooses German, the region has no
// Wi-Fi so the date page follows, the zone and the clock are set and OK
// restarts the program through its start script. Then the restarted
// program's road with what the wizard wrote: the normal start-up applies the
// zone and the language, and the real main window comes up in German with
// the day-first date, on the real board links against the simulated boards.

#include "TestKeys.h"
#include "TestRoad.h"
#include "TestSupport.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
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
#include <QComboBox>
#include <QLabel>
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
        QVERIFY(tqtest::provisionTestKeys());
        for (const QString& id : MultiLanguage::zoneIds())
            QVERIFY(tqtest::writeFile(AppPaths::sysPath("/usr/share/zoneinfo/" + id), tqtest::zoneFileData({})));
        QVERIFY(QDir().mkpath(AppPaths::sysPath("/etc")));
        QVERIFY(tqtest::writeFile(AppPaths::appPath("AutoStart.sh"),
                                  "#!/bin/sh\necho restarted >> \"$TQ310_ROOT/restarted\"\n"));
        QFile::setPermissions(AppPaths::appPath("AutoStart.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void firstStartToTheMainWindow();
};

void TstWizardRoad::firstStartToTheMainWindow()
{
    // A reset instrument in a region without Wi-Fi.
    Config::writeIniPara("DeviceOption", {"Reset"}, {true}, AppPaths::settingsFile());
    Config::writeIniPara("AreaConfig", {"WifiEnable"}, {false}, AppPaths::settingsFile());

    // The first-start road of start-up.
    QVERIFY(Config::readIniPara("DeviceOption", "Reset", false, AppPaths::settingsFile()));
    spdlog_init();
    MultiLanguage::getInstance()->init(-1);
    sqlInit(QStringLiteral("TQ310.db"));
    auto wizard = std::make_unique<StartMainWidget>();
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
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
