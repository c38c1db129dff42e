/*
 * Lets the operator choose time sync, zone, date format and clock time, then saves these together
 * with the language and WiFi choices held in the shared StartSettingVar, and restarts the
 * application. Showing the page loads defaults for the current language; a chosen zone goes into
 * the system at once, the other choices on saving. The OK handler copies the form into
 * StartSettingVar, and saveStartSetting writes from there, taking the time straight from the
 * editor. Saving, waiting and message boxes can run nested event loops, so a QPointer and a few
 * flags guard the steps that follow them.
 */
#include "Widget/Setting/Start/startdtsettingwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/WirelessNetworkReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/elidingcombobox.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/timewidget.h"
#include "Widget/Setting/Start/startsettingvar.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSqlError>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These texts are the entries of the format box, the argument of setDtFmt and the stored DateFmt
// value, all in one, so changing one changes what is saved.
const char* const kYearFirst = "yyyy/MM/dd";
const char* const kDayFirst = "dd/MM/yyyy";

QString ini() { return AppPaths::settingsFile(); }

// Decides between the two sets of defaults in applyDefaults.
bool isChinese(int lan) { return lan == CHN || lan == CHT; }

QLabel* caption(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    return label;
}

// Made without a parent: the layout must be passed to addLayout, which takes it over.
QHBoxLayout* row(const char* name)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(10);
    return layout;
}

} // namespace

// Builds the page at fixed positions for 800 x 1280. The object names of the buttons and boxes are
// part of the wiring, because connectSlotsByName matches them with the on_..._ slots; renaming one
// silently cuts its slot off.
void Ui_StartDtSettingWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("StartDtSettingWidget"));
    page->resize(800, 1280);
    page->setStyleSheet(QStringLiteral("font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 33px;"));

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 30, 781, 71);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));
    label->setAlignment(Qt::AlignCenter);

    const QString buttonStyle =
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;");
    pushButton_ok = new IconButton(page);
    pushButton_ok->setObjectName(QStringLiteral("pushButton_ok"));
    pushButton_ok->setGeometry(480, 1120, 224, 64);
    pushButton_ok->setStyleSheet(buttonStyle);
    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(100, 1120, 224, 64);
    pushButton_back->setStyleSheet(buttonStyle);

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(71, 162, 661, 631);
    verticalLayout_3 = new QVBoxLayout(widget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(80);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    checkBox_auto_sync = new QCheckBox(widget);
    checkBox_auto_sync->setObjectName(QStringLiteral("checkBox_auto_sync"));
    checkBox_auto_sync->setMinimumSize(90, 56);
    checkBox_auto_sync->setMaximumSize(900, 40);
    checkBox_auto_sync->setStyleSheet(QStringLiteral(
        "QCheckBox{font-size: 24px;color: #4D4D4D;}\n"
        "QCheckBox::indicator{width: 80px;height: 40px;}\n"
        "QCheckBox::indicator:unchecked{image: url(:/Icon/Common/Control/switch-off.png);}\n"
        "QCheckBox::indicator:checked{image: url(:/Icon/Common/Control/switch-on.png);}"));
    checkBox_auto_sync->setChecked(false);
    verticalLayout_3->addWidget(checkBox_auto_sync);

    horizontalLayout = row("horizontalLayout");
    label_10 = caption(widget, "label_10");
    label_10->setFixedWidth(200);
    label_10->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    comboBox_time_zone = new ElidingComboBox(widget);
    comboBox_time_zone->setObjectName(QStringLiteral("comboBox_time_zone"));
    comboBox_time_zone->setMinimumSize(400, 56);
    horizontalLayout->addWidget(label_10);
    horizontalLayout->addWidget(comboBox_time_zone);
    verticalLayout_3->addLayout(horizontalLayout);

    horizontalLayout_3 = row("horizontalLayout_3");
    label_11 = caption(widget, "label_11");
    label_11->setFixedWidth(200);
    label_11->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    comboBox_fmt = new QComboBox(widget);
    comboBox_fmt->setObjectName(QStringLiteral("comboBox_fmt"));
    comboBox_fmt->setMinimumSize(400, 56);
    // The order matters: applyDefaults picks index 0 for the year-first form and 1 for the
    // day-first one.
    comboBox_fmt->addItem(QString::fromLatin1(kYearFirst));
    comboBox_fmt->addItem(QString::fromLatin1(kDayFirst));
    horizontalLayout_3->addWidget(label_11);
    horizontalLayout_3->addWidget(comboBox_fmt);
    verticalLayout_3->addLayout(horizontalLayout_3);

    horizontalLayout_2 = row("horizontalLayout_2");
    verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    {
        // Reads the margins back so that only the top one changes, to 20, and the other three keep
        // their values.
        int l, t, r, b;
        verticalLayout_2->getContentsMargins(&l, &t, &r, &b);
        verticalLayout_2->setContentsMargins(l, 20, r, b);
    }
    label_9 = caption(widget, "label_9");
    label_9->setMinimumSize(100, 40);
    verticalLayout_2->addWidget(label_9);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    widget_time = new TimeWidget(widget);
    widget_time->setObjectName(QStringLiteral("widget_time"));
    widget_time->setFixedSize(530, 170);
    verticalLayout->addWidget(widget_time);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_2->addLayout(verticalLayout_2);
    horizontalLayout_2->addLayout(verticalLayout);
    verticalLayout_3->addLayout(horizontalLayout_2);

    retranslateUi(page);
}

void Ui_StartDtSettingWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("StartDtSettingWidget", "Form"));
    label->setText(QCoreApplication::translate("StartDtSettingWidget", "设置日期和时间"));
    pushButton_ok->setText(QCoreApplication::translate("StartDtSettingWidget", "完成"));
    pushButton_back->setText(QCoreApplication::translate("StartDtSettingWidget", "上一步"));
    checkBox_auto_sync->setText(QCoreApplication::translate("StartDtSettingWidget", "自动同步时间"));
    label_10->setText(QCoreApplication::translate("StartDtSettingWidget", "时区"));
    label_11->setText(QCoreApplication::translate("StartDtSettingWidget", "格式"));
    label_9->setText(QCoreApplication::translate("StartDtSettingWidget", "时间"));
}

StartDtSettingWidget::StartDtSettingWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_StartDtSettingWidget)
{
    ui->setupUi(this);
    initKbEvent();
    initCheckBoxSwitchStyle();
    initComboBoxStyle();
    initTimeZoneCBox();
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), QObject::tr("返回"));
    ui->pushButton_ok->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_next_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_next_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_next_grey.png"), QObject::tr("完成"));
    // Comes last, so filling the boxes above runs no slot. The language's defaults are not set
    // here but at the first show, when the language is looked up.
    QMetaObject::connectSlotsByName(this);
}

StartDtSettingWidget::~StartDtSettingWidget()
{
    delete ui;
}

// Refills the zone list from its start. The signals are blocked because clearing and adding move
// the current index, and the slot would then put whichever zone came first into the system.
void StartDtSettingWidget::initTimeZoneCBox()
{
    const QSignalBlocker block(ui->comboBox_time_zone);
    ui->comboBox_time_zone->clear();
    ui->comboBox_time_zone->addItems(MultiLanguage::getInstance()->getAllTimeZone());
}

// Defaults go in only when the language differs from the one they were last made for, so coming
// back in the same language keeps the operator's zone and format. For the switch this means: not
// offered, hidden and off; offered with a new language, on; offered with the same language, as it
// was left.
void StartDtSettingWidget::showEvent(QShowEvent* event)
{
    const bool syncOffered = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("TimeSync"), true, ini());
    const int lan = StartSettingVar::GetInstance()->curLan;
    {
        const QSignalBlocker block(ui->checkBox_auto_sync);
        ui->checkBox_auto_sync->setVisible(syncOffered);
        // A hidden switch is saved off; a shown one keeps the operator's
        // choice once the defaults are in.
        if (!syncOffered || m_defaultsLan != lan)
            ui->checkBox_auto_sync->setChecked(syncOffered);
    }
    if (m_defaultsLan != lan)
        applyDefaults(lan);
    // Must follow applyDefaults, which calls the zone slot and so sets bChanged; the other way
    // round Back would ask about changes nobody made.
    bChanged = false;
    BaseWidget::showEvent(event);
}

// The format and zone for the language: Chinese ones get the Chinese forms
// and Shanghai, every other language the day-first form and London.
void StartDtSettingWidget::applyDefaults(int lan)
{
    // Noted before the early return below, so a language whose zone has no description is not
    // tried again at the next show.
    m_defaultsLan = lan;
    {
        const QSignalBlocker block(ui->comboBox_fmt);
        ui->comboBox_fmt->setCurrentIndex(isChinese(lan) ? 0 : 1);
    }
    // Called directly because the box's signal is blocked, and because it would not fire anyway if
    // the index were already right.
    ui->widget_time->setDtFmt(ui->comboBox_fmt->currentText());

    // Languages other than CHN and CHT are looked up as EN, so they share one zone.
    const QString zone = Config::getTimeZoneFromLan(isChinese(lan) ? lan : int(EN));
    const QString desc = MultiLanguage::getInstance()->getTimeZoneDesc(zone);
    // Without a description there is nothing to select, and both the box and the system zone stay
    // as they are.
    if (desc.isEmpty())
        return;
    {
        const QSignalBlocker block(ui->comboBox_time_zone);
        const int index = ui->comboBox_time_zone->findText(desc);
        if (index >= 0)
            ui->comboBox_time_zone->setCurrentIndex(index);
    }
    // The blocked signal makes this call the only one, so the zone is applied exactly once, also
    // when the box already showed it.
    on_comboBox_time_zone_currentIndexChanged(desc);
}

void StartDtSettingWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

// Takes effect in the system as soon as a zone is picked, not only on OK. The result is not looked
// at here; saveStartSetting applies the zone again and fails if that does not work.
void StartDtSettingWidget::on_comboBox_time_zone_currentIndexChanged(const QString& text)
{
    bChanged = true;
    const QString zone = MultiLanguage::getInstance()->getTimeZoneId(text);
    MultiLanguage::getInstance()->setTimeZoneToLinux(zone);
    // After the zone change, because currentDateTime() gives local time.
    ui->widget_time->setTime(QDateTime::currentDateTime());
}

void StartDtSettingWidget::on_comboBox_fmt_currentIndexChanged(const QString& text)
{
    bChanged = true;
    ui->widget_time->setDtFmt(text);
}

// Only marks the page as changed; the switch's state is read in setTimeSetting.
void StartDtSettingWidget::on_checkBox_auto_sync_toggled(bool)
{
    bChanged = true;
}

void StartDtSettingWidget::on_pushButton_back_clicked()
{
    // Two marks are needed: bChanged covers the switch and the two boxes, bEdited belongs to the
    // time editor. If either is set, the operator must confirm before the page is left.
    if (bChanged || ui->widget_time->bEdited) {
        if (!DialogSingleton::getInstance()->showInfoDlg(QObject::tr("确认不保存？"), QObject::tr("确定"), QObject::tr("取消")))
            return;
    }
    emit sigPageSw(0);
}

// Must run before saveStartSetting, which reads these values from StartSettingVar and not from the
// form. The language and WiFi fields there are left alone, and the edited time is not copied.
void StartDtSettingWidget::setTimeSetting()
{
    StartSettingVar* var = StartSettingVar::GetInstance();
    var->bTimeSync = ui->checkBox_auto_sync->isChecked();
    var->timeZoneId = MultiLanguage::getInstance()->getTimeZoneId(ui->comboBox_time_zone->currentText());
    var->dateFmt = ui->comboBox_fmt->currentText();
}

void StartDtSettingWidget::on_pushButton_ok_clicked()
{
    // The clock is written inside a nested wait: a second tap meanwhile
    // would run the whole save again, and Back could take the page away
    // under it.
    if (m_saving)
        return;
    setSaving(true);
    // Turns null if the page is destroyed inside one of the waits below. After each of them it is
    // tested before a member is touched.
    QPointer<StartDtSettingWidget> self(this);
    setTimeSetting();
    const bool saved = saveStartSetting();
    if (!self)
        return;
    if (!saved) {
        endWithFailure();
        return;
    }
    // The box has no button; the restart comes from inside its loop.
    QTimer::singleShot(1000, Qt::PreciseTimer, this, [this] { finishAndRestart(); });
    m_inSuccessBox = true;
    DialogSingleton::getInstance()->showOkDlg(QObject::tr("保存成功,仪器将自动重启"), BaseDialog::OkType, false, true);
    if (!self)
        return;
    m_inSuccessBox = false;
    // Set by refuseRestart while the box was open. Without a refusal m_saving stays true, so the
    // buttons stay off until the restart.
    if (m_restartRefused) {
        m_restartRefused = false;
        endWithFailure();
    }
}

// The flag and the buttons change together: the flag stops a tap that still reaches the OK
// handler, the disabled buttons also hold back Back.
void StartDtSettingWidget::setSaving(bool saving)
{
    m_saving = saving;
    ui->pushButton_ok->setEnabled(!saving);
    ui->pushButton_back->setEnabled(!saving);
}

void StartDtSettingWidget::showSaveFailed()
{
    DialogSingleton::getInstance()->showOkDlg(QObject::tr("保存失败"), BaseDialog::WarningType, true, true);
}

// The save is over once the failure has been acknowledged.
void StartDtSettingWidget::endWithFailure()
{
    QPointer<StartDtSettingWidget> self(this);
    showSaveFailed();
    // The page may have gone while the box was open; then there are no buttons to enable.
    if (self)
        setSaving(false);
}

// The failure box cannot open inside the success box's own loop (they are
// one shared box): that box is closed and the failure shown once its loop
// has returned.
void StartDtSettingWidget::refuseRestart()
{
    // Sets the mark before closing the box, because on_pushButton_ok_clicked looks at it as soon
    // as the box's loop has returned.
    if (m_inSuccessBox) {
        m_restartRefused = true;
        DialogSingleton::getInstance()->hideDlg();
        return;
    }
    endWithFailure();
}

// Clears the Reset mark, waits a second, reads the mark back and restarts only if it is still
// cleared. A failed write or a mark that is set again ends in refuseRestart, which reports a
// failed save and gives the buttons back.
void StartDtSettingWidget::finishAndRestart()
{
    if (!Config::writeIniPara(QStringLiteral("DeviceOption"), {QStringLiteral("Reset")}, {false}, ini())) {
        LOG_INFO("main", QStringLiteral("Reset not cleared"));
        refuseRestart();
        return;
    }
    QPointer<StartDtSettingWidget> self(this);
    Config::msSleep(1000);
    // The wait ran other handlers: restart only while this page and the
    // cleared mark are still there.
    if (!self)
        return;
    // The default is true, so a missing entry counts as set and also prevents the restart.
    if (Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("Reset"), true, ini())) {
        LOG_INFO("main", QStringLiteral("Reset set again, no restart"));
        refuseRestart();
        return;
    }
    Config::restartApp();
}

// Writes one setting after another and stops at the first failure, returning false. What was
// written before that stays written, and another tap on OK goes through all the steps again. The
// clock comes last because it has to be set in the new zone.
bool StartDtSettingWidget::saveStartSetting()
{
    const StartSettingVar* var = StartSettingVar::GetInstance();
    const QString file = ini();
    LOG_INFO("main", QStringLiteral("saveStartSetting"));

    if (!MultiLanguage::getInstance()->setCurLan(var->curLan)) {
        LOG_INFO("main", QStringLiteral("CurLan not saved"));
        return false;
    }
    LOG_INFO("main", QStringLiteral("bWifiSw:%1").arg(var->bWifiSw ? 1 : 0));
    // Both WiFi switches are stored as the texts "1" and "0", unlike TimeSync below, which is
    // written as a bool; code reading them must expect that form.
    if (!Config::writeIniPara(QStringLiteral("WIFI"), {QStringLiteral("wifi_sw")},
                              {var->bWifiSw ? QStringLiteral("1") : QStringLiteral("0")}, file))
        return false;
    LOG_INFO("main", QStringLiteral("wifi auto flag:%1").arg(var->bWifiAuto ? 1 : 0));
    if (!Config::writeIniPara(QStringLiteral("WIFI"), {QStringLiteral("wifi_auto")},
                              {var->bWifiAuto ? QStringLiteral("1") : QStringLiteral("0")}, file))
        return false;
    // The pass phrase is never logged.
    LOG_INFO("main", QStringLiteral("wifi ssid:%1").arg(var->ssid));
    // An empty ssid means there is no network to remember; the step is skipped and does not count
    // as a failure.
    if (!var->ssid.isEmpty() && !saveWifiInfo(var->ssid, var->password)) {
        LOG_INFO("main", QStringLiteral("saveWifiInfo false"));
        return false;
    }
    if (!Config::writeIniPara(QStringLiteral("AreaConfig"), {QStringLiteral("TimeSync")}, {var->bTimeSync},
                              file))
        return false;
    // Into the system before it is stored: a zone the system does not take
    // is no save, as a clock that cannot be set, and the clock is not set
    // in the old zone.
    if (!MultiLanguage::getInstance()->setTimeZoneToLinux(var->timeZoneId)) {
        LOG_INFO("main", QStringLiteral("time zone %1 not applied").arg(var->timeZoneId));
        return false;
    }
    if (!Config::writeIniPara(QStringLiteral("AreaConfig"), {QStringLiteral("TimeZone")}, {var->timeZoneId},
                              file))
        return false;
    if (!Config::writeIniPara(QStringLiteral("DeviceOption"), {QStringLiteral("DateFmt")}, {var->dateFmt},
                              file))
        return false;
    // A time beyond the editor's limit is not written and not reported (the
    // editor shows the clock again); clock commands that fail are a failure.
    TimeWidget* clock = ui->widget_time;
    // Here the result of saveTime is dropped on purpose: a time beyond the limit still lets the
    // save succeed, while for a time up to the limit the result decides.
    if (clock->getTime() > TimeWidget::saveLimit()) {
        clock->saveTime();
        return true;
    }
    return clock->saveTime();
}

// Keeps a network under its name: an existing row is updated, otherwise a new one is added.
// Returns false when either the search or the save reports a database error.
bool StartDtSettingWidget::saveWifiInfo(QString ssid, QString password)
{
    LOG_INFO("main", QStringLiteral("saveWifiInfo:") + ssid);
    LOG_INFO("main", QStringLiteral("Search wifi ") + ssid);
    QList<QSharedPointer<WirelessNetworkReport>> rows;
    qx::QxSqlQuery query(QStringLiteral("WHERE WirelessNetworkReport.networkName = :ssid"));
    // Bound as a value rather than joined into the text, so a network name with quotes in it
    // cannot break the query.
    query.bind(QStringLiteral(":ssid"), ssid);
    QSqlError error = qx::dao::fetch_by_query(query, rows);
    // isValid() on a QSqlError is true when there is an error, so this is the failure branch.
    if (error.isValid()) {
        LOG_INFO("sql", error.text());
        return false;
    }
    WirelessNetworkReport record;
    // A copy of the found row keeps its key and its other columns, so save updates that row. If
    // several rows have the name, only the first is changed.
    if (rows.isEmpty())
        record.networkName = ssid;
    else
        record = *rows.first();
    // Protected on its way to the column; without the data key the network
    // is remembered without its pass phrase (logged there).
    record.password = password;
    record.connectTime = QDateTime::currentDateTime();
    error = qx::dao::save(record);
    if (error.isValid()) {
        LOG_INFO("sql", error.text());
        return false;
    }
    return true;
}
