// The system settings page: the stored brightness and volumes on the sliders
// (a release applies the back-light or plays a preview), the language and
// zone choices (a proposed zone linked into the system at once, the stored
// one back when the page hides), Save writing only what changed and the
// clock only when edited or the zone changed, a refused time writing
// nothing, the failures, the restart after a language change, the mirrored
// sliders in Arabic, the English texts and the road 4 -> 32 -> 4 on the real
// main window.

#include "DesktopIni.h"
#include "FakeTools.h"
#include "FileSizeLimit.h"
#include "QueueMarks.h"
#include "TestSupport.h"

#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/timewidget.h"
#include "Widget/Setting/systemsettingwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QSlider>

using namespace samplepages;

namespace {

const QString kNone = QStringLiteral("<none>");

QString ini(const QString& group, const QString& key)
{
    return Config::readIniPara(group, key, kNone, AppPaths::settingsFile());
}

void setIni(const QString& group, const QString& key, const QVariant& value)
{
    if (value.toString() != kNone)
        tqtest::writeIni(group, {key}, {value}, AppPaths::settingsFile());
}

// The back-light values the driver was handed.
QList<unsigned long> g_backlight;
void recordBacklight(unsigned long value) { g_backlight.append(value); }

QString zoneLink() { return QString::fromLocal8Bit(tqtest::linkText(AppPaths::sysPath("/etc/localtime"))); }
QString zoneTarget(const QString& id) { return QStringLiteral("/usr/share/zoneinfo/") + id; }
QString zoneName(const QString& id) { return MultiLanguage::getInstance()->getTimeZoneDesc(id); }
QString languageName(const QString& code) { return languageTypeToName(code); }

QString startMarker() { return AppPaths::appPath(QStringLiteral("started")); }

// A start script that leaves a mark, as the restart runs it; counting, a
// line for each run.
void installStartScript(bool counting = false)
{
    QVERIFY(tqtest::writeFile(AppPaths::appPath(QStringLiteral("AutoStart.sh")),
                              counting ? "#!/bin/sh\necho run >> \"$TQ310_ROOT/started\"\n"
                                       : "#!/bin/sh\necho run > \"$TQ310_ROOT/started\"\n"));
    QFile::setPermissions(AppPaths::appPath(QStringLiteral("AutoStart.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The restart quits the application, which leaves every later event loop
// returning at once; a short run of the application's own loop clears that.
void clearQuit()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// A release as the operator's finger ends it: the handlers act on the
// release only.
void release(QSlider* slider, int position)
{
    slider->setValue(position);
    emit slider->sliderReleased();
}

QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

bool successIcon()
{
    auto* icon = okBox()->findChild<QLabel*>(QStringLiteral("label_icon"));
    return icon && image(icon->pixmap(Qt::ReturnByValue)) == image(QPixmap(":/Icon/Common/OK.png"));
}

// What a press of Save showed: each message box in turn (OK pressed on it
// when it has a button), and for the restart box what held when it came.
struct SaveRun
{
    QStringList texts;
    QList<bool> success;
    bool restartBoxHasButton = true;
    bool startedBeforeRestartBox = true;
    qint64 msFromOkToReturn = -1;
};

// atBox, when given, runs on each box with a button before its OK.
SaveRun pressSave(SystemSettingWidget* page, const std::function<void(const QString&)>& atBox = {})
{
    SaveRun run;
    bool inShowing = false;
    QElapsedTimer sinceOk;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool shown = okBox() && okBox()->isVisible();
        if (!shown) {
            inShowing = false;
            return;
        }
        if (inShowing)
            return;
        inShowing = true;
        run.texts << okBox()->message();
        run.success << successIcon();
        bool button = false;
        for (QAbstractButton* b : okBox()->findChildren<QAbstractButton*>())
            button = button || b->isVisible();
        if (!button) {
            run.restartBoxHasButton = false;
            run.startedBeforeRestartBox = QFile::exists(startMarker());
            return;
        }
        if (atBox) {
            atBox(okBox()->message());
            // Leaving the page closes the box as the host switches.
            if (!okBox()->isVisible()) {
                inShowing = false;
                return;
            }
        }
        sinceOk.start();
        pressOk();
        // Hidden now; the next box may show before the next look.
        inShowing = false;
    });
    poll.start();
    page->form().pushButton_OK->click();
    if (sinceOk.isValid())
        run.msFromOkToReturn = sinceOk.elapsed();
    poll.stop();
    return run;
}

// The stored slider values of the cases that change something else.
void storeSliders()
{
    tqtest::writeIni("SystemSetting", {"LightValue", "VoiceValue", "AddVoiceValue", "KbVoiceValue"},
                         {40, 30, 20, 10}, AppPaths::settingsFile());
}

} // namespace

class TestSystemSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        Config::setBacklightSender(&recordBacklight);
        // Every zone of the table has its file below the system root.
        for (const QString& id : MultiLanguage::zoneIds())
            QVERIFY(tqtest::writeFile(AppPaths::sysPath(zoneTarget(id)), tqtest::zoneFileData({})));
        QVERIFY(QDir().mkpath(AppPaths::sysPath("/etc")));
        m_page = new SystemSettingWidget(&m_host);
        m_page->setGeometry(0, 0, 800, 1064);
        m_menu = new BaseWidget(&m_host);
        m_host.add(BaseWidget::SystemSettingPage, m_page);
        m_host.add(BaseWidget::SettingPage, m_menu);
        m_host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_host));
    }
    void cleanupTestCase()
    {
        Config::setBacklightSender(nullptr);
        delete m_page;
        spdlog_deinit();
    }
    void init()
    {
        m_host.hideAll();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QFile::remove(AppPaths::settingsFile());
        QFile::remove(AppPaths::sysPath("/etc/localtime"));
        QFile::remove(startMarker());
        tqtest::ToolCalls::clear();
        g_backlight.clear();
    }
    void cleanup()
    {
        DialogSingleton::getInstance()->hideDlg();
    }

    // Showing applies the stored level to the back-light at once.
    void showingAppliesTheStoredBrightness_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("applied");
        QTest::newRow("none stored") << kNone << 99 << 100;
        QTest::newRow("0") << "0" << 0 << 10;
        QTest::newRow("50") << "50" << 50 << 60;
        QTest::newRow("89") << "89" << 89 << 99;
        QTest::newRow("95") << "95" << 95 << 100;
        QTest::newRow("100") << "100" << 99 << 100;
    }
    void showingAppliesTheStoredBrightness()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QFETCH(int, applied);
        setIni("SystemSetting", "LightValue", stored);
        m_host.switchTo(BaseWidget::SystemSettingPage);
        QCOMPARE(m_page->form().horizontalSlider_lignt->value(), shown);
        QVERIFY(!g_backlight.isEmpty());
        QCOMPARE(int(g_backlight.last()), applied);
    }

    // Moving does nothing; the release applies the position.
    void releaseAppliesTheBrightness_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("applied");
        QTest::newRow("0") << 0 << 10;
        QTest::newRow("1") << 1 << 11;
        QTest::newRow("45") << 45 << 55;
        QTest::newRow("89") << 89 << 99;
        QTest::newRow("90") << 90 << 100;
        QTest::newRow("99") << 99 << 100;
    }
    void releaseAppliesTheBrightness()
    {
        QFETCH(int, position);
        QFETCH(int, applied);
        storeSliders();
        m_host.switchTo(BaseWidget::SystemSettingPage);
        g_backlight.clear();
        QSlider* s = m_page->form().horizontalSlider_lignt;
        s->setValue(position);
        QVERIFY(g_backlight.isEmpty());
        QVERIFY(!m_page->isChanged());
        emit s->sliderReleased();
        QCOMPARE(g_backlight, QList<unsigned long>{static_cast<unsigned long>(applied)});
        QVERIFY(m_page->isChanged());
    }

    // The sliders run 0 to 99: a stored value outside shows at the end.
    void slidersShowTheStoredValues_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("prompt, none") << "horizontalSlider_sound" << "VoiceValue" << kNone << 50;
        QTest::newRow("prompt, 0") << "horizontalSlider_sound" << "VoiceValue" << "0" << 0;
        QTest::newRow("prompt, 100") << "horizontalSlider_sound" << "VoiceValue" << "100" << 99;
        QTest::newRow("add-sample, none") << "horizontalSlider_add_sound" << "AddVoiceValue" << kNone << 50;
        QTest::newRow("add-sample, 99") << "horizontalSlider_add_sound" << "AddVoiceValue" << "99" << 99;
        QTest::newRow("add-sample, 100") << "horizontalSlider_add_sound" << "AddVoiceValue" << "100" << 99;
        QTest::newRow("keyboard, none") << "horizontalSlider_kb_sound" << "KbVoiceValue" << kNone << 50;
        QTest::newRow("keyboard, 7") << "horizontalSlider_kb_sound" << "KbVoiceValue" << "7" << 7;
        QTest::newRow("keyboard, 100") << "horizontalSlider_kb_sound" << "KbVoiceValue" << "100" << 99;
        QTest::newRow("keyboard, -3") << "horizontalSlider_kb_sound" << "KbVoiceValue" << "-3" << 0;
        QTest::newRow("brightness, 100") << "horizontalSlider_lignt" << "LightValue" << "100" << 99;
    }
    void slidersShowTheStoredValues()
    {
        QFETCH(QString, slider);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, shown);
        auto* s = m_page->findChild<QSlider*>(slider);
        QVERIFY(s);
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), 99);
        QCOMPARE(s->singleStep(), 1);
        QCOMPARE(s->pageStep(), 10);
        s->setValue(shown == 33 ? 34 : 33); // left elsewhere on an earlier visit
        setIni("SystemSetting", key, stored);
        m_host.switchTo(BaseWidget::SystemSettingPage);
        QCOMPARE(s->value(), shown);
        QVERIFY(!m_page->isChanged());
    }

    // A release previews its sound at the position plus one.
    void releasePreviewsTheSound_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("volume");
        QTest::newRow("prompt 0") << "horizontalSlider_sound" << 0 << 3 << 1;
        QTest::newRow("prompt 99") << "horizontalSlider_sound" << 99 << 3 << 100;
        QTest::newRow("add-sample 4") << "horizontalSlider_add_sound" << 4 << 4 << 5;
        QTest::newRow("add-sample 60") << "horizontalSlider_add_sound" << 60 << 4 << 61;
        QTest::newRow("keyboard 9") << "horizontalSlider_kb_sound" << 9 << 5 << 10;
        QTest::newRow("keyboard 99") << "horizontalSlider_kb_sound" << 99 << 5 << 100;
    }
    void releasePreviewsTheSound()
    {
        QFETCH(QString, slider);
        QFETCH(int, position);
        QFETCH(int, type);
        QFETCH(int, volume);
        storeSliders();
        m_host.switchTo(BaseWidget::SystemSettingPage);
        auto* s = m_page->findChild<QSlider*>(slider);
        QSignalSpy sounds(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        s->setValue(position);
        QVERIFY(sounds.isEmpty());
        emit s->sliderReleased();
        QCOMPARE(sounds.size(), 1);
        QCOMPARE(sounds.at(0).at(0).toInt(), type);
        QCOMPARE(sounds.at(0).at(1).toInt(), volume);
        QVERIFY(m_page->isChanged());
        QVERIFY(!m_page->isLanguageChanged());
    }

    // Nothing stored: the brightness shows 99, so Save writes all four.
    // One slider moved: all four are written, each its own position.
    void saveWritesTheSlidersTogether_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("nothing stored") << false << QString() << 0 << QStringList({"99", "50", "50", "50"});
        QTest::newRow("brightness moved") << true << "horizontalSlider_lignt" << 75
                                          << QStringList({"75", "30", "20", "10"});
        QTest::newRow("keyboard moved") << true << "horizontalSlider_kb_sound" << 0
                                        << QStringList({"40", "30", "20", "0"});
    }
    void saveWritesTheSlidersTogether()
    {
        QFETCH(bool, storedBefore);
        QFETCH(QString, moved);
        QFETCH(int, position);
        QFETCH(QStringList, written);
        if (storedBefore)
            storeSliders();
        m_host.switchTo(BaseWidget::SystemSettingPage);
        if (!moved.isEmpty())
            release(m_page->findChild<QSlider*>(moved), position);
        tqtest::ToolCalls::clear();
        const SaveRun run = pressSave(m_page);
        QCOMPARE(run.texts, QStringList{"保存成功"});
        QCOMPARE(run.success, QList<bool>{true});
        QCOMPARE(QStringList({ini("SystemSetting", "LightValue"), ini("SystemSetting", "VoiceValue"),
                              ini("SystemSetting", "AddVoiceValue"), ini("SystemSetting", "KbVoiceValue")}),
                 written);
        // One write of the group: one flush.
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
        QCOMPARE(ini("DeviceOption", "CurLan"), kNone);
        QCOMPARE(ini("AreaConfig", "TimeZone"), kNone);
        QVERIFY(tqtest::ToolCalls::of("date").isEmpty());
        QVERIFY(!m_page->isChanged());
    }

    // Nothing changed: nothing written, no tool run, no zone linked, and
    // still "保存成功".
    void saveWithoutChangeWritesNothing()
    {
        storeSliders();
        setIni("DeviceOption", "DateFmt", "dd/MM/yyyy");
        const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
        m_host.switchTo(BaseWidget::SystemSettingPage);
        tqtest::ToolCalls::clear();
        const SaveRun run = pressSave(m_page);
        QCOMPARE(run.texts, QStringList{"保存成功"});
        QCOMPARE(run.success, QList<bool>{true});
        QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
        QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>());
        QCOMPARE(zoneLink(), QString());
        QVERIFY(!QFile::exists(startMarker()));
    }

    // The proposed zone of a language, linked at once; nothing stored.
    void languageProposesItsZone_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("zone");
        QTest::newRow("German") << "DE" << "Europe/London";
        QTest::newRow("French") << "FRFR" << "Europe/London";
        QTest::newRow("Canadian French") << "FRCA" << "Europe/London";
        QTest::newRow("Russian") << "RU" << "Europe/London";
        QTest::newRow("Arabic") << "AR" << "Europe/London";
        QTest::newRow("English") << "EN" << "Europe/London";
        QTest::newRow("traditional Chinese") << "CHT" << "Asia/Shanghai";
    }
    void languageProposesItsZone()
    {
        QFETCH(QString, code);
        QFETCH(QString, zone);
        setIni("AreaConfig", "TimeZone", "Asia/Tokyo");
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        QCOMPARE(f.comboBox_time_zone->currentText(), zoneName("Asia/Tokyo"));
        f.comboBox_language->setCurrentText(languageName(code));
        QCOMPARE(f.comboBox_time_zone->currentText(), zoneName(zone));
        QCOMPARE(zoneLink(), zoneTarget(zone));
        QVERIFY(m_page->isChanged());
        QVERIFY(m_page->isLanguageChanged());
        QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Asia/Tokyo"));
        QCOMPARE(ini("DeviceOption", "CurLan"), kNone);
    }

    // A saved language change restarts through the start script two seconds
    // after "保存成功" was acknowledged, also when the language came back to
    // the running one (then no CurLan is written).
    void savedLanguageChangeRestarts_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("storedZone");
        QTest::addColumn<QString>("curLan");
        QTest::addColumn<QString>("timeZone");
        QTest::addColumn<bool>("clockWritten");
        QTest::newRow("English") << QStringList{"EN"} << kNone << "1" << "Europe/London" << true;
        QTest::newRow("traditional Chinese") << QStringList{"CHT"} << "Asia/Tokyo" << "11" << "Asia/Shanghai" << true;
        QTest::newRow("another and back") << QStringList{"EN", "CHN"} << kNone << kNone << kNone << false;
    }
    void savedLanguageChangeRestarts()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, storedZone);
        QFETCH(QString, curLan);
        QFETCH(QString, timeZone);
        QFETCH(bool, clockWritten);
        installStartScript();
        storeSliders();
        setIni("AreaConfig", "TimeZone", storedZone);
        m_host.switchTo(BaseWidget::SystemSettingPage);
        for (const QString& code : choices)
            m_page->form().comboBox_language->setCurrentText(languageName(code));
        tqtest::ToolCalls::clear();
        const SaveRun run = pressSave(m_page);
        clearQuit();
        QCOMPARE(run.texts, QStringList({"保存成功", "保存成功,仪器将自动重启"}));
        QCOMPARE(run.success, QList<bool>({true, true}));
        QVERIFY(!run.restartBoxHasButton);
        QVERIFY(!run.startedBeforeRestartBox);
        QVERIFY2(run.msFromOkToReturn >= 2000, QByteArray::number(run.msFromOkToReturn).constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(startMarker()), 10000);
        QCOMPARE(ini("DeviceOption", "CurLan"), curLan);
        QCOMPARE(ini("AreaConfig", "TimeZone"), timeZone == kNone ? storedZone : timeZone);
        QCOMPARE(tqtest::ToolCalls::of("date").size(), clockWritten ? 1 : 0);
        // The running language stays until the program starts again.
        QCOMPARE(MultiLanguage::getInstance()->m_curLan, int(CHN));
    }

    // The clock is written when the editor was moved or the zone changed,
    // and then from the shown time; otherwise it is left alone.
    void clockWrittenWhenEditedOrZoneChanged_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("written");
        QTest::newRow("neither") << false << QString() << false;
        QTest::newRow("same zone chosen again") << false << "Asia/Tokyo" << false;
        QTest::newRow("edited") << true << QString() << true;
        QTest::newRow("zone changed") << false << "Europe/Paris" << true;
        QTest::newRow("both") << true << "Europe/Paris" << true;
    }
    void clockWrittenWhenEditedOrZoneChanged()
    {
        QFETCH(bool, edit);
        QFETCH(QString, zone);
        QFETCH(bool, written);
        storeSliders();
        setIni("AreaConfig", "TimeZone", "Asia/Tokyo");
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        if (!zone.isEmpty()) {
            // Away and back when it is the stored one: a choice all the same.
            if (zone == "Asia/Tokyo")
                f.comboBox_time_zone->setCurrentText(zoneName("Europe/Paris"));
            f.comboBox_time_zone->setCurrentText(zoneName(zone));
        }
        QDateTime expected = QDateTime::currentDateTime();
        if (edit) {
            f.widget_time->setTime(QDateTime(QDate(2030, 5, 6), QTime(7, 8, 9)));
            f.widget_time->form().pushButton_hour_up->click();
            QVERIFY(f.widget_time->bEdited);
            expected = QDateTime(QDate(2030, 5, 6), QTime(8, 8, 9));
        }
        tqtest::ToolCalls::clear();
        const SaveRun run = pressSave(m_page);
        QCOMPARE(run.texts, QStringList{"保存成功"});
        const QList<QStringList> dates = tqtest::ToolCalls::of("date");
        QCOMPARE(dates.size(), written ? 1 : 0);
        QCOMPARE(tqtest::ToolCalls::of("hwclock").size(), written ? 1 : 0);
        if (written) {
            QCOMPARE(dates.at(0).value(0), QString("-s"));
            const QDateTime set = QDateTime::fromString(dates.at(0).value(1), "yyyy-MM-dd hh:mm:ss");
            QVERIFY2(set.isValid(), qPrintable(dates.at(0).join(' ')));
            // The editor counts on by the second while it waits.
            QVERIFY2(expected.secsTo(set) >= 0 && expected.secsTo(set) < 60, qPrintable(dates.at(0).join(' ')));
            QCOMPARE(tqtest::ToolCalls::of("hwclock").at(0), QStringList({"--utc", "--systohc"}));
        }
        QVERIFY(!f.widget_time->bEdited);
        QCOMPARE(ini("AreaConfig", "TimeZone"), zone.isEmpty() ? QString("Asia/Tokyo") : zone);
    }

    // A time after the clock's limit: "保存失败", and nothing of the save is
    // written, also what was changed before the clock.
    void timeAfterTheLimitWritesNothing_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QString>("button");
        QTest::newRow("one second after") << QDateTime(QDate(2038, 1, 1), QTime(0, 0, 0)) << "pushButton_second_up";
        QTest::newRow("years after") << QDateTime(QDate(2040, 6, 1), QTime(12, 0, 0)) << "pushButton_hour_up";
    }
    void timeAfterTheLimitWritesNothing()
    {
        QFETCH(QDateTime, from);
        QFETCH(QString, button);
        installStartScript();
        storeSliders();
        setIni("AreaConfig", "TimeZone", "Asia/Tokyo");
        const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        release(f.horizontalSlider_lignt, 70);
        release(f.horizontalSlider_kb_sound, 80);
        f.comboBox_language->setCurrentText(languageName("EN"));
        QCOMPARE(zoneLink(), zoneTarget("Europe/London"));
        f.widget_time->setTime(from);
        f.widget_time->findChild<QAbstractButton*>(button)->click();
        tqtest::ToolCalls::clear();
        const SaveRun run = pressSave(m_page);
        QCOMPARE(run.texts, QStringList{"保存失败"});
        QCOMPARE(run.success, QList<bool>{false});
        QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
        QCOMPARE(ini("SystemSetting", "LightValue"), QString("40"));
        QCOMPARE(ini("DeviceOption", "CurLan"), kNone);
        QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Asia/Tokyo"));
        // No write flushed, no clock set.
        QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>());
        // The editor drops the refused time; the page keeps its changes.
        QVERIFY(!f.widget_time->bEdited);
        QVERIFY(m_page->isChanged());
        QCOMPARE(f.horizontalSlider_lignt->value(), 70);
        // Leaving drops the chosen zone.
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, true), QString("确认不保存？"));
        QCOMPARE(zoneLink(), zoneTarget("Asia/Tokyo"));
        QVERIFY(!QFile::exists(startMarker()));
    }

    // The clock command fails after the settings were stored: the box says
    // so, the settings stay stored and the page counts as saved, so a
    // language change restarts as after any save and Back asks nothing.
    // A refused settings write is still "保存失败" and runs no clock command.
    void clockCommandFailureKeepsTheSettings_data()
    {
        QTest::addColumn<bool>("language"); // else the zone chosen by hand
        QTest::addColumn<bool>("refused");  // the settings write refused
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("success");
        QTest::newRow("language changed") << true << false
                                          << QStringList({"时间设置失败,其他设置已保存", "保存成功,仪器将自动重启"})
                                          << QList<bool>({false, true});
        QTest::newRow("language kept") << false << false << QStringList{"时间设置失败,其他设置已保存"}
                                       << QList<bool>{false};
        QTest::newRow("settings write refused") << true << true << QStringList{"保存失败"} << QList<bool>{false};
    }
    void clockCommandFailureKeepsTheSettings()
    {
        QFETCH(bool, language);
        QFETCH(bool, refused);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, success);
        installStartScript();
        storeSliders();
        setIni("AreaConfig", "TimeZone", "Asia/Tokyo");
        const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        release(f.horizontalSlider_lignt, 70);
        if (language)
            f.comboBox_language->setCurrentText(languageName("EN")); // proposes Europe/London
        else
            f.comboBox_time_zone->setCurrentText(zoneName("Europe/London"));
        f.widget_time->form().pushButton_minute_up->click();
        tqtest::FakeToolEnv tools;
        tools.set("TQ310_FAKE_HWCLOCK_EXIT", "1");
        tqtest::ToolCalls::clear();
        Config::setIniWriteDiePoint([refused](const Config::IniWrite& w) {
            return refused && w.part == Config::IniWritePart::KeysWritten;
        });
        const auto reset = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
        const SaveRun run = pressSave(m_page);
        Config::setIniWriteDiePoint({});
        if (language && !refused)
            clearQuit();
        QCOMPARE(run.texts, texts);
        QCOMPARE(run.success, success);
        const QStringList stored = {ini("SystemSetting", "LightValue"), ini("DeviceOption", "CurLan"),
                                    ini("AreaConfig", "TimeZone")};

        if (refused) {
            QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
            QCOMPARE(stored, QStringList({"40", kNone, "Asia/Tokyo"}));
            QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>());
            QVERIFY(m_page->isChanged());
            QVERIFY(!QFile::exists(startMarker()));
            return;
        }
        // The clock was tried: the system clock, then the failing hardware one.
        QCOMPARE(tqtest::ToolCalls::of("date").size(), 1);
        QCOMPARE(tqtest::ToolCalls::of("hwclock").size(), 1);
        QCOMPARE(stored, QStringList({"70", language ? "1" : kNone, "Europe/London"}));
        QCOMPARE(zoneLink(), zoneTarget("Europe/London"));
        QVERIFY(!m_page->isChanged());
        if (language) {
            QVERIFY(!run.restartBoxHasButton);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(startMarker()), 10000);
            return;
        }
        // Past the moment a restart would come.
        QVERIFY(tqtest::passTimers(m_page, 2500));
        QVERIFY(!QFile::exists(startMarker()));
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, true), QString());
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::SettingPage});
        // The saved zone stays linked as the page hides.
        QCOMPARE(zoneLink(), zoneTarget("Europe/London"));
    }

    // A zone the system does not take (its zone link a folder): stored as
    // a clock that cannot be set is, the rest of the save stored, the box
    // says the time was not set, a language change still restarts; the
    // zone is not stored, no clock is set in the old zone, and the page
    // shows the stored zone and the running clock again.
    void zoneTheSystemRefusesIsNotSaved_data()
    {
        QTest::addColumn<bool>("language"); // else the zone chosen by hand
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("zone chosen") << false << false << QStringList{"时间设置失败,其他设置已保存"};
        QTest::newRow("zone chosen, time moved") << false << true << QStringList{"时间设置失败,其他设置已保存"};
        QTest::newRow("language proposes its zone")
            << true << true << QStringList({"时间设置失败,其他设置已保存", "保存成功,仪器将自动重启"});
    }
    void zoneTheSystemRefusesIsNotSaved()
    {
        QFETCH(bool, language);
        QFETCH(bool, edit);
        QFETCH(QStringList, texts);
        installStartScript();
        storeSliders();
        setIni("AreaConfig", "TimeZone", "Asia/Tokyo");
        const QString link = AppPaths::sysPath("/etc/localtime");
        QVERIFY(QDir().mkpath(link + "/held"));
        const auto removeFolder = qScopeGuard([link] { QDir(link).removeRecursively(); });
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        release(f.horizontalSlider_lignt, 70);
        if (language)
            f.comboBox_language->setCurrentText(languageName("EN")); // proposes Europe/London
        else
            f.comboBox_time_zone->setCurrentText(zoneName("Europe/London"));
        if (edit)
            f.widget_time->form().pushButton_hour_up->click();
        tqtest::ToolCalls::clear();
        const SaveRun run = pressSave(m_page);
        if (language)
            clearQuit();
        QCOMPARE(run.texts, texts);
        QCOMPARE(run.success.value(0), false);
        QCOMPARE(ini("SystemSetting", "LightValue"), QString("70"));
        QCOMPARE(ini("DeviceOption", "CurLan"), language ? QString("1") : kNone);
        QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Asia/Tokyo"));
        QVERIFY(QFileInfo(link).isDir());
        QVERIFY(tqtest::ToolCalls::of("date").isEmpty());
        QVERIFY(tqtest::ToolCalls::of("hwclock").isEmpty());
        if (language) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(startMarker()), 10000);
            return;
        }
        QCOMPARE(f.comboBox_time_zone->currentText(), zoneName("Asia/Tokyo"));
        QVERIFY(!f.widget_time->bEdited);
        QVERIFY(qAbs(f.widget_time->getTime().secsTo(QDateTime::currentDateTime())) < 60);
        QVERIFY(!m_page->isChanged());
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, true), QString());
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::SettingPage});
    }

    // A second tap on Save while the clock is being written (the date
    // stand-in answers slowly) saves nothing again: one date, one hwclock,
    // one "保存成功" and one restart after the language change.
    void secondTapWhileSavingIsRefused()
    {
        tqtest::FakeToolEnv tools;
        tools.set("TQ310_FAKE_DATE_SLEEP", "0.1");
        installStartScript(true);
        const auto& f = showWithLanguageAndClockChanged();

        // The second tap comes with the first events the save lets run: those
        // of the wait for the clock commands.
        int hwclocksAtTap = -1;
        QTimer::singleShot(0, &m_host, [&] {
            hwclocksAtTap = tqtest::ToolCalls::of("hwclock").size();
            QTest::mouseClick(f.pushButton_OK, Qt::LeftButton);
        });
        const SaveRun run = pressSave(m_page);
        clearQuit();
        // Past the moment a second save's restart would come: armed once the
        // first restart has ended the clock wait it ran in.
        QVERIFY(tqtest::passTimers(m_page, 2500));
        clearQuit();

        // The second tap came while the first save's clock was written.
        QCOMPARE(hwclocksAtTap, 0);
        QVERIFY2(run.texts.size() == 2, qPrintable(run.texts.join(QLatin1Char('|'))));
        QCOMPARE(tqtest::ToolCalls::of("date").size(), 1);
        QCOMPARE(tqtest::ToolCalls::of("hwclock").size(), 1);
        QCOMPARE(run.texts, QStringList({"保存成功", "保存成功,仪器将自动重启"}));
        QTRY_COMPARE_WITH_TIMEOUT(tqtest::readFile(startMarker()), QByteArray("run\n"), 10000);
        QCOMPARE(ini("DeviceOption", "CurLan"), QString("1"));
        // The save has ended: Save takes a tap again.
        QVERIFY(f.pushButton_OK->isEnabled());
    }

    // The save's nested waits run other handlers: a tap that reaches Save
    // meanwhile saves nothing again, and a page left meanwhile gets no
    // later box and no restart; what was written before stays written.
    // The first box is "保存成功", or its warning when the clock failed.
    void nestedWaitsOfTheSave_data()
    {
        QTest::addColumn<QString>("moment"); // "clock": the clock commands; "box": the first box up
        QTest::addColumn<bool>("leave");     // else a second tap
        QTest::addColumn<bool>("clockFails");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("restart");
        QTest::newRow("tap while 保存成功 is up") << "box" << false << false
                                              << QStringList({"保存成功", "保存成功,仪器将自动重启"}) << true;
        QTest::newRow("left during the clock commands") << "clock" << true << false << QStringList() << false;
        QTest::newRow("left while 保存成功 is up") << "box" << true << false << QStringList{"保存成功"} << false;
        QTest::newRow("left while the clock warning is up")
            << "box" << true << true << QStringList{"时间设置失败,其他设置已保存"} << false;
    }
    void nestedWaitsOfTheSave()
    {
        QFETCH(QString, moment);
        QFETCH(bool, leave);
        QFETCH(bool, clockFails);
        QFETCH(QStringList, texts);
        QFETCH(bool, restart);
        tqtest::FakeToolEnv tools;
        tools.set("TQ310_FAKE_DATE_SLEEP", "0.1");
        if (clockFails)
            tools.set("TQ310_FAKE_HWCLOCK_EXIT", "1");
        installStartScript(true);
        const auto& f = showWithLanguageAndClockChanged();
        auto act = [&] {
            if (leave)
                m_host.switchTo(BaseWidget::SettingPage);
            else
                emit f.pushButton_OK->clicked(false); // reaches the handler though the button is off
        };
        bool acted = false;
        if (moment == "clock")
            QTimer::singleShot(0, &m_host, [&] {
                acted = tqtest::ToolCalls::of("hwclock").isEmpty();
                act();
            });
        const SaveRun run = pressSave(m_page, [&](const QString& text) {
            if (moment == "box" && text == texts.value(0) && !acted) {
                acted = true;
                act();
            }
        });
        clearQuit();
        // Past the moment a restart would come: armed once "保存成功" has
        // been acknowledged.
        QVERIFY(tqtest::passTimers(m_page, 2500));
        clearQuit();

        QVERIFY(acted);
        QCOMPARE(run.texts, texts);
        QCOMPARE(tqtest::ToolCalls::of("date").size(), 1);
        QCOMPARE(tqtest::ToolCalls::of("hwclock").size(), 1);
        QCOMPARE(ini("DeviceOption", "CurLan"), QString("1"));
        if (restart)
            QTRY_COMPARE_WITH_TIMEOUT(tqtest::readFile(startMarker()), QByteArray("run\n"), 10000);
        else
            QVERIFY(!QFile::exists(startMarker()));
        QVERIFY(f.pushButton_OK->isEnabled());
    }

    // A settings write that fails is no success: no clock, no restart.
    void settingsWriteFailureShowsFailure()
    {
        installStartScript();
        QVERIFY(QDir().mkpath(AppPaths::settingsFile())); // a folder where the file should be
        const auto removeFolder = qScopeGuard([] { QDir().rmdir(AppPaths::settingsFile()); });
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        // Nothing readable: the brightness shows 99 against 100, so the
        // sliders are written first, and that write fails.
        f.widget_time->form().pushButton_minute_up->click();
        tqtest::ToolCalls::clear();
        const SaveRun run = pressSave(m_page);
        QCOMPARE(run.texts, QStringList{"保存失败"});
        QCOMPARE(run.success, QList<bool>{false});
        QVERIFY(tqtest::ToolCalls::of("date").isEmpty());
        // The edited time stays for another try.
        QVERIFY(f.widget_time->bEdited);
        QVERIFY(!QFile::exists(startMarker()));
    }

    // A value elsewhere in the file with a character beyond U+FFFF (an
    // outside edit) does not refuse the save: it is stored without that
    // character, and every other key stays.
    void valueTheSettingsCannotKeepDoesNotBlockSave()
    {
        storeSliders();
        QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), tqtest::readFile(AppPaths::settingsFile())
                                                                + "\n[Lis]\nName=a\xf0\xa0\x80\x80z\nServerIP=10.0.0.7\n"));
        m_host.switchTo(BaseWidget::SystemSettingPage);
        release(m_page->form().horizontalSlider_lignt, 70);
        const SaveRun run = pressSave(m_page);
        QCOMPARE(run.texts, QStringList{"保存成功"});
        QCOMPARE(ini("SystemSetting", "LightValue"), QStringLiteral("70"));
        QCOMPARE(ini("SystemSetting", "VoiceValue"), QStringLiteral("30"));
        QCOMPARE(ini("Lis", "Name"), QStringLiteral("az"));
        QCOMPARE(ini("Lis", "ServerIP"), QStringLiteral("10.0.0.7"));
    }

    // A storage with room for the settings file and at most a few bytes
    // more (or none at all): the new levels do not fit, so "保存失败", the
    // file byte for byte as it was and no clock written; with room, Save
    // stores them.
    void fullStorageStoresNothing_data()
    {
        QTest::addColumn<int>("room"); // bytes beyond the file's size; -1: none at all
        QTest::newRow("no room at all") << -1;
        QTest::newRow("the file's own size") << 0;
        QTest::newRow("one byte more") << 1;
        QTest::newRow("two bytes more") << 2;
    }
    void fullStorageStoresNothing()
    {
        QFETCH(int, room);
        QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), tqtest::desktopIni()));
        tqtest::writeIni("SystemSetting", {"LightValue", "VoiceValue", "AddVoiceValue", "KbVoiceValue"}, {5, 7, 9, 3},
                         AppPaths::settingsFile());
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        QCOMPARE(f.horizontalSlider_lignt->value(), 5);
        // Three digits more in the file than it can take.
        release(f.horizontalSlider_lignt, 50);
        release(f.horizontalSlider_sound, 70);
        release(f.horizontalSlider_add_sound, 90);
        tqtest::ToolCalls::clear();
        const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
        SaveRun run;
        {
            // The log files are larger than the limit: they wait meanwhile.
            spdlog_deinit();
            const tqtest::FileSizeLimit full(room < 0 ? 0 : before.size() + room);
            run = pressSave(m_page);
        }
        spdlog_init();
        QCOMPARE(run.texts, QStringList{"保存失败"});
        QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
        QCOMPARE(ini("SystemSetting", "LightValue"), QString("5"));
        QVERIFY(tqtest::ToolCalls::of("date").isEmpty());

        run = pressSave(m_page);
        QCOMPARE(run.texts, QStringList{"保存成功"});
        QCOMPARE(ini("SystemSetting", "LightValue"), QString("50"));
        QCOMPARE(ini("SystemSetting", "VoiceValue"), QString("70"));
        QCOMPARE(ini("SystemSetting", "AddVoiceValue"), QString("90"));
    }

    // One save of the sliders, the language and the zone: the settings
    // write refused at any one of its keys is "保存失败", leaves the file
    // byte for byte as it was, sets no clock and restarts nothing;
    // otherwise every key is stored and the program restarts.
    void refusedKeyStoresNoKey_data()
    {
        QTest::addColumn<QString>("refused"); // empty: the write goes through
        QTest::newRow("none refused") << QString();
        for (const char* key : {"LightValue", "VoiceValue", "AddVoiceValue", "KbVoiceValue", "CurLan", "TimeZone"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void refusedKeyStoresNoKey()
    {
        QFETCH(QString, refused);
        installStartScript();
        storeSliders();
        setIni("AreaConfig", "TimeZone", "Asia/Tokyo");
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        release(f.horizontalSlider_lignt, 70);
        f.comboBox_language->setCurrentText(languageName("EN"));
        const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
        tqtest::ToolCalls::clear();
        Config::setIniWriteDiePoint([refused](const Config::IniWrite& w) {
            return !refused.isEmpty() && w.part == Config::IniWritePart::KeysWritten && w.keys.contains(refused);
        });
        const auto reset = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
        const SaveRun run = pressSave(m_page);
        Config::setIniWriteDiePoint({});
        if (refused.isEmpty())
            clearQuit();

        const QStringList stored = {ini("SystemSetting", "LightValue"), ini("SystemSetting", "VoiceValue"),
                                    ini("SystemSetting", "AddVoiceValue"), ini("SystemSetting", "KbVoiceValue"),
                                    ini("DeviceOption", "CurLan"), ini("AreaConfig", "TimeZone")};
        if (refused.isEmpty()) {
            QCOMPARE(run.texts, QStringList({"保存成功", "保存成功,仪器将自动重启"}));
            QCOMPARE(stored, QStringList({"70", "30", "20", "10", "1", "Europe/London"}));
            QCOMPARE(tqtest::ToolCalls::of("date").size(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(startMarker()), 10000);
            return;
        }
        QCOMPARE(run.texts, QStringList{"保存失败"});
        QCOMPARE(run.success, QList<bool>{false});
        QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
        QCOMPARE(stored, QStringList({"40", "30", "20", "10", kNone, "Asia/Tokyo"}));
        // No write flushed, no clock set.
        QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>());
        QVERIFY(m_page->isChanged());
        QVERIFY(f.pushButton_OK->isEnabled());
        QVERIFY(!QFile::exists(startMarker()));
        // Leaving drops the chosen zone.
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, true), QString("确认不保存？"));
        QCOMPARE(zoneLink(), zoneTarget("Asia/Tokyo"));
    }

    // Back asks only after a change; "确定" drops the changes and the
    // stored zone is linked again as the page hides, "取消" stays.
    void backAfterAChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::newRow("nothing") << "none" << true << false;
        QTest::newRow("zone and brightness, OK") << "zone+light" << true << true;
        QTest::newRow("zone and brightness, Cancel") << "zone+light" << false << true;
        QTest::newRow("time, OK") << "time" << true << true;
        QTest::newRow("time, Cancel") << "time" << false << true;
    }
    void backAfterAChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        storeSliders();
        setIni("AreaConfig", "TimeZone", "Asia/Tokyo");
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        if (change == "zone+light") {
            f.comboBox_time_zone->setCurrentText(zoneName("Europe/Paris"));
            QCOMPARE(zoneLink(), zoneTarget("Europe/Paris"));
            release(f.horizontalSlider_lignt, 80);
        }
        if (change == "time")
            f.widget_time->form().pushButton_day_up->click();
        g_backlight.clear();
        tqtest::ToolCalls::clear();
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, answer), asked ? QString("确认不保存？") : QString());
        if (answer) {
            QCOMPARE(m_host.requests, QList<int>{BaseWidget::SettingPage});
            QVERIFY(!m_page->isVisible());
            QCOMPARE(zoneLink(), zoneTarget("Asia/Tokyo"));
            if (change == "zone+light")
                QCOMPARE(g_backlight, QList<unsigned long>{50});
        } else {
            QVERIFY(m_host.requests.isEmpty());
            QVERIFY(m_page->isVisible());
            if (change == "zone+light") {
                QCOMPARE(zoneLink(), zoneTarget("Europe/Paris"));
                QCOMPARE(f.horizontalSlider_lignt->value(), 80);
                QVERIFY(g_backlight.isEmpty());
            }
            QVERIFY(m_page->isChanged() || f.widget_time->bEdited);
        }
        QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Asia/Tokyo"));
        QCOMPARE(ini("SystemSetting", "LightValue"), QString("40"));
        QVERIFY(tqtest::ToolCalls::all().isEmpty());
    }

    // Leaving by any other road drops an unsaved zone too.
    void hidingLinksTheStoredZone()
    {
        setIni("AreaConfig", "TimeZone", "Asia/Tokyo");
        m_host.switchTo(BaseWidget::SystemSettingPage);
        m_page->form().comboBox_time_zone->setCurrentText(zoneName("Asia/Kolkata"));
        QCOMPARE(zoneLink(), zoneTarget("Asia/Kolkata"));
        m_host.switchTo(BaseWidget::SettingPage);
        QCOMPARE(zoneLink(), zoneTarget("Asia/Tokyo"));
    }

    // The form: languages offered in their own names, the running language
    // (not the stored one) selected, the 32 zones with the stored one.
    void formShowsTheChoices()
    {
        setIni("AreaConfig", "Languages", "EN;DE;CHN;AR");
        setIni("DeviceOption", "CurLan", 2);
        setIni("AreaConfig", "TimeZone", "America/New_York");
        SystemSettingWidget page(&m_host);
        page.setGeometry(0, 0, 800, 1064);
        page.show();
        const auto& f = page.form();
        QStringList names;
        for (int i = 0; i < f.comboBox_language->count(); ++i)
            names << f.comboBox_language->itemText(i);
        QCOMPARE(names, QStringList({"English", "Deutsch", "简体中文", "العربية"}));
        QCOMPARE(f.comboBox_language->currentText(), QString("简体中文"));
        QCOMPARE(f.comboBox_time_zone->count(), 32);
        QCOMPARE(f.comboBox_time_zone->currentText(), zoneName("America/New_York"));
        QVERIFY(f.comboBox_time_zone->currentText().startsWith("(UTC-05:00)"));
        QCOMPARE(f.label->text(), QString("系统设置"));
        QCOMPARE(f.pushButton_back->caption(), QString("返回"));
        QCOMPARE(f.pushButton_OK->caption(), QString("保存"));
        for (const QLabel* icon : {f.label_lightBlack, f.label_lightWhite, f.label_voiceLittle, f.label_voiceBig,
                                   f.label_voiceLittle_2, f.label_voiceBig_2, f.label_voiceLittle_3, f.label_voiceBig_3})
            QVERIFY2(!icon->pixmap(Qt::ReturnByValue).isNull(), qPrintable(icon->objectName()));
        QVERIFY(!QPixmap(":/Icon/Setting/systemSetting_slider_max.png").isNull());
        QCOMPARE(QPixmap(":/Icon/Setting/systemSetting_slider_max.png").size(), QSize(60, 90));
        QVERIFY(!page.isChanged());
        QVERIFY(!page.isLanguageChanged());
    }

    // In Arabic the sliders fill from the right, dark on the filled side;
    // back in a left-to-right language the first style sheets return.
    void arabicMirrorsTheSliders()
    {
        storeSliders();
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const QList<QSlider*> sliders = m_page->findChildren<QSlider*>();
        QCOMPARE(sliders.size(), 4);
        QStringList sheets;
        for (QSlider* s : sliders)
            sheets << s->styleSheet();
        QSlider* light = m_page->form().horizontalSlider_lignt;
        const auto restore = qScopeGuard([] {
            MultiLanguage::getInstance()->switchLanguage(CHN);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        });
        // The track's colour near each end at position 40: the filled part
        // is dark (#666666), the rest light (#E6E6E6).
        auto ends = [light] {
            const QImage img = light->grab().toImage();
            const int y = img.height() / 2;
            return qMakePair(QColor(img.pixel(6, y)).name(), QColor(img.pixel(img.width() - 7, y)).name());
        };
        QCOMPARE(ends(), qMakePair(QString("#666666"), QString("#e6e6e6")));

        MultiLanguage::getInstance()->switchLanguage(AR);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QTRY_VERIFY(light->invertedAppearance());
        for (QSlider* s : sliders) {
            QVERIFY(s->invertedAppearance());
            QVERIFY(s->invertedControls());
            QCOMPARE(s->layoutDirection(), Qt::LeftToRight);
        }
        QCOMPARE(light->value(), 40);
        QCOMPARE(ends(), qMakePair(QString("#e6e6e6"), QString("#666666")));
        // Shown again in Arabic: still mirrored once, not swapped back.
        m_host.switchTo(BaseWidget::SettingPage);
        m_host.switchTo(BaseWidget::SystemSettingPage);
        QCOMPARE(ends(), qMakePair(QString("#e6e6e6"), QString("#666666")));

        MultiLanguage::getInstance()->switchLanguage(EN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QTRY_VERIFY(!light->invertedAppearance());
        QStringList back;
        for (QSlider* s : sliders) {
            back << s->styleSheet();
            QVERIFY(!s->invertedControls());
        }
        QCOMPARE(back, sheets);
        QCOMPARE(ends(), qMakePair(QString("#666666"), QString("#e6e6e6")));
    }

    void englishTexts()
    {
        MultiLanguage::getInstance()->switchLanguage(EN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const auto back = qScopeGuard([] {
            MultiLanguage::getInstance()->switchLanguage(CHN);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        });
        const auto& f = m_page->form();
        QCOMPARE(QStringList({f.label->text(), f.label_4->text(), f.label_10->text(), f.label_9->text(),
                              f.label_5->text(), f.label_6->text(), f.label_8->text(), f.label_7->text(),
                              f.pushButton_back->caption(), f.pushButton_OK->caption()}),
                 QStringList({"System", "Language Settings", "Timezone", "Time", "Screen Brightness",
                              "Reminder Volume", "Sample Addition Volume", "Keyboard Volume", "Back", "Save"}));
        auto q = [](const char* text) { return QCoreApplication::translate("QObject", text); };
        QCOMPARE(QStringList({q("确认不保存？"), q("保存成功"), q("保存失败"), q("保存成功,仪器将自动重启"),
                              q("时间设置失败,其他设置已保存"), q("确定"), q("取消")}),
                 QStringList({"Do not save?", "Save successful.", "Failed to save",
                              "Save successful. The device will restart.",
                              "Clock not set; the other settings were saved", "OK", "Cancel"}));
        // The zones in English, the stored one still selected.
        QVERIFY(f.comboBox_time_zone->currentText().contains("Beijing"));
    }

    // The real window: settings menu -> system settings -> back.
    void mainWindowRoad()
    {
        tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
        storeSliders();
        m_host.hide();
        const auto giveBack = qScopeGuard([this] {
            // The window took the shared boxes: give them back to the host.
            DialogSingleton::getInstance()->init(&m_host);
            m_host.show();
        });
        TQ310 window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.page(BaseWidget::SystemSettingPage));
        QVERIFY(window.page(BaseWidget::SystemSettingPage)->inherits("SystemSettingWidget"));
        window.slotSwithPage(BaseWidget::SettingPage, QVariant());
        QAbstractButton* system = nullptr;
        for (QPushButton* b : window.page(BaseWidget::SettingPage)->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("系统设置"))
                system = b;
        QVERIFY(system);
        g_backlight.clear();
        system->click();
        QCOMPARE(window.getStackCurWidget(), int(BaseWidget::SystemSettingPage));
        auto* page = qobject_cast<SystemSettingWidget*>(window.page(BaseWidget::SystemSettingPage));
        QVERIFY(page->isVisible());
        QCOMPARE(page->form().horizontalSlider_lignt->value(), 40);
        QCOMPARE(g_backlight, QList<unsigned long>{50});
        page->form().pushButton_back->click();
        QCOMPARE(window.getStackCurWidget(), int(BaseWidget::SettingPage));
        window.hide();
    }

private:
    // The page shown with the language and the clock changed and the
    // sliders as stored, the tool calls cleared: a save writes the clock and
    // restarts.
    const Ui_SystemSettingWidget& showWithLanguageAndClockChanged()
    {
        storeSliders();
        m_host.switchTo(BaseWidget::SystemSettingPage);
        const auto& f = m_page->form();
        f.comboBox_language->setCurrentText(languageName("EN"));
        f.widget_time->form().pushButton_minute_up->click();
        tqtest::ToolCalls::clear();
        return f;
    }

    PageHost m_host;
    SystemSettingWidget* m_page = nullptr;
    BaseWidget* m_menu = nullptr;
};

TQ_TEST_MAIN(TestSystemSettings)
#include "tst_systemsettings.moc"
