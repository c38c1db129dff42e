/*
 * Runs a settings page whose controls are loaded from the ini file whenever it is shown and
 * written back on Save, while several of them act on the device as soon as they are used. The
 * handlers raise m_changed and m_lanChanged, but save() finds out what to write by comparing the
 * controls with the stored values. Slots are bound by object name once the boxes are filled.
 * Dialogs and the clock write can run nested event loops in which the page may be left, so
 * visibility is tested again before the page goes on to a restart or a page change.
 */
#include "Widget/Setting/systemsettingwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/elidingcombobox.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/timewidget.h"
#include "log/Log.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace {

const char* const kGroup = "SystemSetting";
const char* const kSliderStyleProperty = "SystemSettingSliderStyle";

QString ini() { return AppPaths::settingsFile(); }

// The defaults given by showSettingValue and save() have to agree for each key: with a key missing
// from the file, two different defaults would make an untouched slider look changed.
int stored(const char* key, int defaultValue)
{
    return Config::readIniPara(QString::fromLatin1(kGroup), QString::fromLatin1(key), defaultValue, ini());
}

// Gives a zone id, while the zone box lists descriptions; callers convert with getTimeZoneDesc and
// getTimeZoneId before they show or compare it.
QString storedZone()
{
    return Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("TimeZone"), "Asia/Shanghai", ini());
}

// The language for the next start, which can differ from the running one in m_curLan; save()
// compares with this one, showSettingValue displays the other.
int storedLanguage()
{
    return Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("CurLan"), 0, ini());
}

// The language box holds display names only, so the number stored as CurLan is found in two steps:
// name to language code, code to type.
int typeOfName(const QString& name)
{
    return lanStringToType(languageNameToType(name));
}

QLabel* textLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("font-size: 24px;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

QLabel* iconLabel(QWidget* parent, const char* name, const char* icon)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(32, 32);
    label->setPixmap(QPixmap(QStringLiteral(":/Icon/Setting/") + QString::fromLatin1(icon)));
    label->setScaledContents(true);
    return label;
}

QSlider* slider(QWidget* parent, const char* name)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setMinimumHeight(64);
    s->setSingleStep(1);
    s->setPageStep(10);
    // Only a start value, replaced by showSettingValue before the page is seen. No range is set,
    // so QSlider's own 0 to 99 holds.
    s->setValue(19);
    // The negative margin lets the handle stand out of the groove: 42 + 6 + 42 gives its height of
    // 90 px. applySliderDirection finds the sub-page and add-page selectors by their exact text,
    // so a change of spelling here has to be made there too.
    s->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:6px;border-radius:3px;background:#E6E6E6;}"
        "QSlider::sub-page:horizontal{height:6px;border-radius:3px;background:#666666;}"
        "QSlider::add-page:horizontal{height:6px;border-radius:3px;background:#E6E6E6;}"
        "QSlider::handle:horizontal{width:60px;height:90px;margin:-42px 0px;"
        "image:url(:/Icon/Setting/systemSetting_slider_max.png);}"));
    return s;
}

QComboBox* comboBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumSize(400, 56);
    return box;
}

} // namespace

// The object names are part of the behaviour: connectSlotsByName matches them with the
// on_<name>_<signal> slots, and a renamed control would lose its handler without a build error.
// The widgets belong to page through their parents.
void Ui_SystemSettingWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("SystemSettingWidget"));
    page->resize(800, 1064);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(72, 31, 651, 56);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    layoutWidget_language = new QWidget(page);
    layoutWidget_language->setObjectName(QStringLiteral("layoutWidget_language"));
    layoutWidget_language->setGeometry(71, 130, 661, 71);
    gridLayout_language = new QGridLayout(layoutWidget_language);
    gridLayout_language->setObjectName(QStringLiteral("gridLayout_language"));
    gridLayout_language->setHorizontalSpacing(30);
    gridLayout_language->setContentsMargins(0, 0, 0, 0);
    label_4 = textLabel(layoutWidget_language, "label_4");
    comboBox_language = comboBox(layoutWidget_language, "comboBox_language");
    gridLayout_language->addWidget(label_4, 0, 0);
    gridLayout_language->addWidget(comboBox_language, 0, 1);

    layoutWidget_time = new QWidget(page);
    layoutWidget_time->setObjectName(QStringLiteral("layoutWidget_time"));
    layoutWidget_time->setGeometry(70, 240, 661, 261);
    gridLayout_time = new QGridLayout(layoutWidget_time);
    gridLayout_time->setObjectName(QStringLiteral("gridLayout_time"));
    gridLayout_time->setHorizontalSpacing(12);
    gridLayout_time->setVerticalSpacing(15);
    gridLayout_time->setContentsMargins(0, 0, 0, 0);
    label_10 = textLabel(layoutWidget_time, "label_10");
    // The zone names are longer than the box: the chosen one ends in "…".
    comboBox_time_zone = new ElidingComboBox(layoutWidget_time);
    comboBox_time_zone->setObjectName(QStringLiteral("comboBox_time_zone"));
    comboBox_time_zone->setMinimumSize(400, 56);
    label_9 = textLabel(layoutWidget_time, "label_9");
    label_9->setMinimumSize(100, 40);
    // A style sheet is replaced as a whole, so the font size and colour from textLabel are
    // repeated to add the margin.
    label_9->setStyleSheet(QStringLiteral("font-size: 24px;\ncolor: #4D4D4D;\nmargin-top: 20px;"));
    label_9->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // The editor keeps its full width; a long caption wraps instead.
    label_10->setMaximumWidth(661 - 530 - 12);
    // 661 is the width of layoutWidget_time, 530 that of the time editor and 12 the column
    // spacing, which leaves 119 px for the captions. A change to one of the three has to be
    // carried over here.
    label_9->setMaximumWidth(661 - 530 - 12);
    widget_time = new TimeWidget(layoutWidget_time);
    widget_time->setObjectName(QStringLiteral("widget_time"));
    widget_time->setFixedSize(530, 170);
    gridLayout_time->addWidget(label_10, 0, 0);
    gridLayout_time->addWidget(comboBox_time_zone, 0, 1);
    gridLayout_time->addWidget(label_9, 1, 0);
    gridLayout_time->addWidget(widget_time, 1, 1);

    layoutWidget_slider = new QWidget(page);
    layoutWidget_slider->setObjectName(QStringLiteral("layoutWidget_slider"));
    layoutWidget_slider->setGeometry(70, 550, 661, 276);
    gridLayout_slider = new QGridLayout(layoutWidget_slider);
    gridLayout_slider->setObjectName(QStringLiteral("gridLayout_slider"));
    gridLayout_slider->setHorizontalSpacing(30);
    gridLayout_slider->setContentsMargins(0, 0, 0, 0);
    label_5 = textLabel(layoutWidget_slider, "label_5");
    label_lightBlack = iconLabel(layoutWidget_slider, "label_lightBlack", "systemSetting_brightness_min.png");
    horizontalSlider_lignt = slider(layoutWidget_slider, "horizontalSlider_lignt");
    label_lightWhite = iconLabel(layoutWidget_slider, "label_lightWhite", "systemSetting_brightness_max.png");
    label_6 = textLabel(layoutWidget_slider, "label_6");
    label_voiceLittle = iconLabel(layoutWidget_slider, "label_voiceLittle", "systemSetting_volume_min.png");
    horizontalSlider_sound = slider(layoutWidget_slider, "horizontalSlider_sound");
    label_voiceBig = iconLabel(layoutWidget_slider, "label_voiceBig", "systemSetting_volume_max.png");
    label_8 = textLabel(layoutWidget_slider, "label_8");
    label_voiceLittle_3 = iconLabel(layoutWidget_slider, "label_voiceLittle_3", "systemSetting_volume_min.png");
    horizontalSlider_add_sound = slider(layoutWidget_slider, "horizontalSlider_add_sound");
    label_voiceBig_3 = iconLabel(layoutWidget_slider, "label_voiceBig_3", "systemSetting_volume_max.png");
    label_7 = textLabel(layoutWidget_slider, "label_7");
    label_voiceLittle_2 = iconLabel(layoutWidget_slider, "label_voiceLittle_2", "systemSetting_volume_min.png");
    horizontalSlider_kb_sound = slider(layoutWidget_slider, "horizontalSlider_kb_sound");
    label_voiceBig_2 = iconLabel(layoutWidget_slider, "label_voiceBig_2", "systemSetting_volume_max.png");
    // Each inner list is one grid row: caption, low icon, slider, high icon. The sliders have to
    // stay third, because column 2 is the one that gets the stretch below.
    const QList<QList<QWidget*>> rows = {
        {label_5, label_lightBlack, horizontalSlider_lignt, label_lightWhite},
        {label_6, label_voiceLittle, horizontalSlider_sound, label_voiceBig},
        {label_8, label_voiceLittle_3, horizontalSlider_add_sound, label_voiceBig_3},
        {label_7, label_voiceLittle_2, horizontalSlider_kb_sound, label_voiceBig_2},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            gridLayout_slider->addWidget(rows.at(r).at(c), r, c);
    gridLayout_slider->setColumnStretch(2, 1);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(144, 960, 240, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(416, 960, 240, 64);

    // Comes last because it dereferences the labels and both buttons created above.
    retranslateUi(page);
}

void Ui_SystemSettingWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("SystemSettingWidget", "Form"));
    label->setText(QCoreApplication::translate("SystemSettingWidget", "系统设置"));
    label_4->setText(QCoreApplication::translate("SystemSettingWidget", "语言设置"));
    label_10->setText(QCoreApplication::translate("SystemSettingWidget", "时区设置"));
    label_9->setText(QCoreApplication::translate("SystemSettingWidget", "时间设置"));
    label_5->setText(QCoreApplication::translate("SystemSettingWidget", "显示亮度"));
    label_6->setText(QCoreApplication::translate("SystemSettingWidget", "提示音量"));
    label_8->setText(QCoreApplication::translate("SystemSettingWidget", "加样音量"));
    label_7->setText(QCoreApplication::translate("SystemSettingWidget", "键盘音量"));
    // The button texts are looked up in the QObject context, the labels in "SystemSettingWidget",
    // so their translations sit under different contexts. initFace hands the same two texts to the
    // buttons again.
    pushButton_back->setText(QObject::tr("返回"));
    pushButton_OK->setText(QObject::tr("保存"));
}

SystemSettingWidget::SystemSettingWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_SystemSettingWidget)
{
    // The boxes are filled before initFace, because showSettingValue selects their entries by
    // text, and a box that is not editable ignores a text it does not contain.
    ui->setupUi(this);
    initLanCBox();
    initTimeZoneCBox();
    initFace();
    initComboBoxStyle();
    initKbEvent();
    applySliderDirection();
    // Last: filling the combo boxes above is no choice of the operator's.
    QMetaObject::connectSlotsByName(this);
}

SystemSettingWidget::~SystemSettingWidget()
{
    // Frees only the struct of pointers; the widgets are children of the page and go with it.
    delete ui;
}

void SystemSettingWidget::initLanCBox()
{
    const QSignalBlocker block(ui->comboBox_language);
    ui->comboBox_language->clear();
    // The order of the entries carries no meaning here: a language is found again by its name, not
    // by its index.
    for (const QString& code : MultiLanguage::getInstance()->getSelectLanguages())
        ui->comboBox_language->addItem(languageTypeToName(code));
}

void SystemSettingWidget::initTimeZoneCBox()
{
    // This also runs from changeEvent, when the slots are already connected. Without the block,
    // clearing and refilling the box would call the zone handler, which sets the system zone and
    // marks the page as changed.
    const QSignalBlocker block(ui->comboBox_time_zone);
    MultiLanguage* lan = MultiLanguage::getInstance();
    ui->comboBox_time_zone->clear();
    ui->comboBox_time_zone->addItems(lan->getAllTimeZone());
    // The refill drops the selection, so the stored zone is looked up again by its description.
    ui->comboBox_time_zone->setCurrentText(lan->getTimeZoneDesc(storedZone()));
}

void SystemSettingWidget::initFace()
{
    showSettingValue();
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), QObject::tr("返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), QObject::tr("保存"));
}

// The stored values into the controls; none of the handlers runs.
void SystemSettingWidget::showSettingValue()
{
    const QSignalBlocker light(ui->horizontalSlider_lignt);
    const QSignalBlocker sound(ui->horizontalSlider_sound);
    const QSignalBlocker addSound(ui->horizontalSlider_add_sound);
    const QSignalBlocker kbSound(ui->horizontalSlider_kb_sound);
    // Without this block, showing the language would raise both change flags and put that
    // language's proposed zone into the zone box. The blockers last to the end of the method and
    // so cover every setter below.
    const QSignalBlocker language(ui->comboBox_language);
    const QSignalBlocker zone(ui->comboBox_time_zone);

    const int lightValue = stored("LightValue", 100);
    // Also undoes a brightness that was tried but not saved: with 80 stored and the slider
    // released at 30, the next call brings the display back to 80.
    Config::setLightToLinux(lightValue);
    ui->horizontalSlider_lignt->setValue(lightValue);
    ui->horizontalSlider_sound->setValue(stored("VoiceValue", 50));
    ui->horizontalSlider_kb_sound->setValue(stored("KbVoiceValue", 50));
    ui->horizontalSlider_add_sound->setValue(stored("AddVoiceValue", 50));

    // The language running now: a stored but not yet started one is not shown.
    ui->comboBox_language->setCurrentText(languageTypeToName(lanTypeToString(MultiLanguage::getInstance()->m_curLan)));
    ui->comboBox_time_zone->setCurrentText(MultiLanguage::getInstance()->getTimeZoneDesc(storedZone()));
}

// sliderReleased comes once, when the handle is let go, so the display is not set again at every
// step of a drag.
void SystemSettingWidget::on_horizontalSlider_lignt_sliderReleased()
{
    m_changed = true;
    Config::setLightToLinux(ui->horizontalSlider_lignt->value());
}

void SystemSettingWidget::on_horizontalSlider_sound_sliderReleased()
{
    m_changed = true;
    // The slider's 0 to 99 becomes 1 to 100 for the preview, so its lowest position still asks for
    // level 1. save() stores the slider value itself, without the added 1.
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::SoundType(3),
                                                    ui->horizontalSlider_sound->value() + 1);
}

void SystemSettingWidget::on_horizontalSlider_add_sound_sliderReleased()
{
    m_changed = true;
    // Same preview as for the prompt volume, only with another sound type; nothing is stored until
    // Save.
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::SoundType(4),
                                                    ui->horizontalSlider_add_sound->value() + 1);
}

void SystemSettingWidget::on_horizontalSlider_kb_sound_sliderReleased()
{
    m_changed = true;
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::SoundType(5),
                                                    ui->horizontalSlider_kb_sound->value() + 1);
}

void SystemSettingWidget::on_comboBox_language_currentIndexChanged(const QString& name)
{
    m_changed = true;
    m_lanChanged = true;
    const int type = typeOfName(name);
    // CHN and CHT have a zone proposal of their own; for any other language the one for EN is
    // taken.
    const QString zone = Config::getTimeZoneFromLan(type == CHN || type == CHT ? type : int(EN));
    // Not blocked: the zone handler links the proposed zone at once.
    ui->comboBox_time_zone->setCurrentText(MultiLanguage::getInstance()->getTimeZoneDesc(zone));
}

void SystemSettingWidget::on_comboBox_time_zone_currentIndexChanged(const QString& name)
{
    m_changed = true;
    MultiLanguage::getInstance()->setTimeZoneToLinux(MultiLanguage::getInstance()->getTimeZoneId(name));
    // Read after the zone has been set, since local time depends on it. A time typed before the
    // zone was changed is replaced here.
    ui->widget_time->setTime(QDateTime::currentDateTime());
}

void SystemSettingWidget::on_pushButton_OK_clicked()
{
    // The clock is written inside a nested wait and the boxes run their own
    // loops: a second tap meanwhile would run the whole save again.
    if (m_saving)
        return;
    m_saving = true;
    ui->pushButton_OK->setEnabled(false);
    // save() returns from several places; the guard releases the flag and the button on each of
    // them, where one forgotten reset would leave Save dead.
    const auto done = qScopeGuard([this] {
        m_saving = false;
        ui->pushButton_OK->setEnabled(true);
    });
    save();
}

// The order is fixed: compare with the stored values, refuse a time past the limit, apply the
// zone, write the ini file, set the clock, report, restart if needed. A refused time or a failed
// ini write returns before m_changed is cleared, so Back still asks about the unsaved changes.
void SystemSettingWidget::save()
{
    const QString file = ini();
    MultiLanguage* lan = MultiLanguage::getInstance();
    TimeWidget* clock = ui->widget_time;

    // sliders, storedLevels and the key names further down are matched by position: light, prompt,
    // add, keyboard. A new slider has to go into the same place in all three.
    const QList<QSlider*> sliders = {ui->horizontalSlider_lignt, ui->horizontalSlider_sound,
                                     ui->horizontalSlider_add_sound, ui->horizontalSlider_kb_sound};
    const QList<int> storedLevels = {stored("LightValue", 100), stored("VoiceValue", 50), stored("AddVoiceValue", 50),
                                     stored("KbVoiceValue", 50)};
    bool slidersChanged = false;
    // One moved slider writes all four levels. With 80, 50, 50, 50 stored and the keyboard slider
    // moved to 60, the group is written as 80, 50, 50, 60.
    QList<QVariant> levels;
    for (int i = 0; i < sliders.size(); ++i) {
        levels.append(sliders.at(i)->value());
        slidersChanged = slidersChanged || sliders.at(i)->value() != storedLevels.at(i);
    }
    const int type = typeOfName(ui->comboBox_language->currentText());
    // Compared with the file instead of reading m_lanChanged, so picking another language and then
    // the stored one again writes nothing.
    const bool languageChanged = type != storedLanguage();
    const QString zone = lan->getTimeZoneId(ui->comboBox_time_zone->currentText());
    const bool zoneChanged = zone != storedZone();
    // A new zone writes the clock even when the time was not edited. With neither changed, the
    // limit check below is skipped, so an untouched clock cannot refuse a save of the sliders or
    // the language.
    const bool writeClock = zoneChanged || clock->bEdited;

    // Every check before the first write: a refused save leaves the settings
    // as they were. The editor refuses the same time itself and drops it.
    if (writeClock && clock->getTime() > TimeWidget::saveLimit()) {
        LOG_INFO("main", QStringLiteral("system setting refused: time %1")
                             .arg(clock->getTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        clock->saveTime();
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("保存失败"), BaseDialog::WarningType, true, true);
        return;
    }

    // The zone goes into the system before it is stored: one the system
    // does not take is not stored, and the clock is not set in the old
    // zone; the rest is saved as after a clock that cannot be set.
    const bool zoneApplied = !zoneChanged || lan->setTimeZoneToLinux(zone);
    // zoneApplied is also true when the zone was not changed, so false means here that the system
    // did not take a new one.
    if (!zoneApplied)
        LOG_INFO("main", QStringLiteral("system setting: time zone %1 not applied").arg(zone));

    // The sliders, the language and the zone of one save in one write over
    // their three groups: a failure stores none of them.
    QList<Config::IniGroup> changes;
    if (slidersChanged)
        changes.append({QString::fromLatin1(kGroup),
                        {QStringLiteral("LightValue"), QStringLiteral("VoiceValue"), QStringLiteral("AddVoiceValue"),
                         QStringLiteral("KbVoiceValue")},
                        levels});
    if (languageChanged)
        changes.append({QStringLiteral("DeviceOption"), {QStringLiteral("CurLan")}, {type}});
    // A zone the system did not take is left out, while the other groups are still written.
    if (zoneChanged && zoneApplied)
        changes.append({QStringLiteral("AreaConfig"), {QStringLiteral("TimeZone")}, {zone}});
    // With nothing to store the write is skipped and counts as no failure; an edited clock is
    // still set below.
    if (!changes.isEmpty() && !Config::writeIniGroups(changes, file)) {
        // A new zone is already set in the system by now; it lasts until hideEvent takes it back.
        LOG_INFO("main", QStringLiteral("system setting not saved"));
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("保存失败"), BaseDialog::WarningType, true, true);
        return;
    }

    // Starts from the zone's result: a refused zone ends in the "clock not set" message, and a
    // save that has no clock to write ends as a success.
    bool clockSet = zoneApplied;
    if (!zoneApplied) {
        // The page shows what is in force: the stored zone, the clock as it
        // runs.
        const QSignalBlocker block(ui->comboBox_time_zone);
        ui->comboBox_time_zone->setCurrentText(lan->getTimeZoneDesc(storedZone()));
        // Drops the typed time, so that a later Save or Back does not take it for a pending edit.
        clock->bEdited = false;
        clock->setTime(QDateTime::currentDateTime());
    } else if (writeClock) {
        // The time passed the check when Save was pressed; the seconds the
        // editor counted on during the writes do not make it a refusal now.
        if (clock->getTime() > TimeWidget::saveLimit())
            clock->setTime(TimeWidget::saveLimit());
        // The result only chooses the message below. If the page has been left by the time this
        // returns, message and restart are skipped, but the values are stored and a new language
        // waits for the next start.
        clockSet = clock->saveTime();
        // The clock commands ran in a nested wait: another page may show now.
        if (!isVisible())
            return;
    }

    // The settings are stored by now: a clock that could not be set is no
    // failure of the save, and a stored language still needs its restart.
    if (clockSet) {
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("保存成功"), BaseDialog::OkType, true, true);
    } else {
        LOG_INFO("main", QStringLiteral("system setting saved, clock not set"));
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("时间设置失败,其他设置已保存"), BaseDialog::WarningType,
                                                  true, true);
    }
    // m_lanChanged is left alone here, because restartAfterLanguageChange still has to read it.
    m_changed = false;
    // Left while the box was up (a card inserted): no restart over that page.
    if (!isVisible())
        return;
    restartAfterLanguageChange();
}

void SystemSettingWidget::restartAfterLanguageChange()
{
    if (!m_lanChanged)
        return;
    LOG_INFO("main", QStringLiteral("language changed, restart"));
    // Started before the box, whose loop then delivers the timer after 2 seconds; behind the box
    // it would not be reached while the box is up. With this as context, the timer does not fire
    // once the page is destroyed.
    QTimer::singleShot(2000, this, [] { Config::restartApp(); });
    // No button: the box stays up until the program restarts from its loop.
    DialogSingleton::getInstance()->showOkDlg(QObject::tr("保存成功,仪器将自动重启"), BaseDialog::OkType, false, true);
}

void SystemSettingWidget::on_pushButton_back_clicked()
{
    // The time editor keeps its own flag: a typed time does not raise m_changed, so both have to
    // be asked.
    if (m_changed || ui->widget_time->bEdited) {
        if (!DialogSingleton::getInstance()->showInfoDlg(QObject::tr("确认不保存？"), QObject::tr("确定"), QObject::tr("取消")))
            return;
        // The question ran in a nested loop: the page may have been left.
        if (!isVisible())
            return;
        // Puts the stored values back at once, the display brightness included. The zone set in
        // the system is not touched here; that is left to hideEvent.
        showSettingValue();
    }
    emit sigSwithPage(SettingPage, QVariant());
}

void SystemSettingWidget::showEvent(QShowEvent* event)
{
    showSettingValue();
    // Starts each visit clean: after the page was left without Back, the flags may still be up for
    // choices that the reload above has just replaced.
    m_changed = false;
    m_lanChanged = false;
    applySliderDirection();
    BaseWidget::showEvent(event);
}

void SystemSettingWidget::hideEvent(QHideEvent* event)
{
    // An unsaved zone choice ends with the page, whichever way it is left.
    MultiLanguage::getInstance()->setTimeZoneToLinux(QString());
    BaseWidget::hideEvent(event);
}

void SystemSettingWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        // Only texts change here, so the sliders and the language choice keep their values.
        ui->retranslateUi(this);
        // The zone names are in the interface language.
        initTimeZoneCBox();
    }
    BaseWidget::changeEvent(event);
}

bool SystemSettingWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Takes effect only for events of the page itself. The base filter runs first and the sliders
    // are set afterwards, so their fixed direction has the last word. Setting them raises events
    // on the sliders, not on the page, so this does not call itself again.
    if (watched == this
        && (event->type() == QEvent::Show || event->type() == QEvent::Polish
            || event->type() == QEvent::LayoutDirectionChange)) {
        const bool result = BaseWidget::eventFilter(watched, event);
        applySliderDirection();
        return result;
    }
    return BaseWidget::eventFilter(watched, event);
}

// In right-to-left mode the sliders grow from right to left; the dark part
// of the track stays on the handle's filled side.
void SystemSettingWidget::applySliderDirection()
{
    if (!ui)
        return;
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    // findChildren searches all levels below the page, so a slider nested in a child widget is
    // treated as well.
    for (QSlider* s : findChildren<QSlider*>()) {
        // The direction stays left-to-right and the inverted appearance alone does the mirroring.
        // Qt combines the two for a horizontal slider, so a right-to-left direction with inverted
        // appearance would cancel out.
        s->setLayoutDirection(Qt::LeftToRight);
        s->setInvertedAppearance(rtl);
        // Reverses the key and wheel steps along with the picture.
        s->setInvertedControls(rtl);
        // The first call keeps the original sheet in a property and every call starts from that
        // copy. Working on the current sheet instead would swap the colours back on the second
        // right-to-left call.
        if (!s->property(kSliderStyleProperty).isValid())
            s->setProperty(kSliderStyleProperty, s->styleSheet());
        QString sheet = s->property(kSliderStyleProperty).toString();
        if (rtl) {
            // A swap in three steps: without the placeholder, the second replacement would leave
            // two sub-page rules that can no longer be told apart. Afterwards add-page has the
            // dark #666666 and sub-page the light #E6E6E6.
            sheet.replace(QLatin1String("QSlider::sub-page:horizontal"), QLatin1String("QSlider::rtl-page-placeholder"));
            sheet.replace(QLatin1String("QSlider::add-page:horizontal"), QLatin1String("QSlider::sub-page:horizontal"));
            sheet.replace(QLatin1String("QSlider::rtl-page-placeholder"), QLatin1String("QSlider::add-page:horizontal"));
        }
        // Setting a sheet makes Qt style the widget anew, and this method runs at every show, so
        // an unchanged sheet is not set again.
        if (s->styleSheet() != sheet)
            s->setStyleSheet(sheet);
    }
}
