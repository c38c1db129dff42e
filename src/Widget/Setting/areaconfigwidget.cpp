/*
 * Shows the instrument's regional settings as a read-only form and imports a new set from a USB
 * stick. The form is built in code, and its object names tie the two buttons to their slots. Each
 * show fills the fields from the settings file through initUI. An import looks for the stick,
 * reads the package into a record, puts that record on the same fields through showConfig and then
 * reboots the instrument. Both ways of filling pair the feature switches with their values by
 * position, so the order in switches() binds them.
 */
#include "Widget/Setting/areaconfigwidget.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "Util/Language/languagetype.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/selectlanwidget.h"
#include "log/Log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kGroup = QStringLiteral("AreaConfig");
const int kRebootDelayMs = 2000;

// The 13 codes in the order of the language types.
const QStringList& getAllLanguages()
{
    // Built on the first call and kept for the rest of the run. Index i holds the code of language
    // type i, from 0 to kLanguageCount - 1.
    static const QStringList all = [] {
        QStringList codes;
        for (int i = 0; i < kLanguageCount; ++i)
            codes << lanTypeToString(i);
        return codes;
    }();
    return all;
}

// Passes true as the fallback, so a switch with no stored value shows as on.
bool readSwitch(const char* key)
{
    return Config::readIniPara(kGroup, QString::fromLatin1(key), true, AppPaths::settingsFile());
}

} // namespace

QList<QCheckBox*> Ui_AreaConfigWidget::switches() const
{
    // The key table in initUI and the value table in showConfig are matched to this list by index;
    // a change here must be made in both. The Varnel box is left out because IsVarnelEdition
    // decides it, not a stored switch.
    return {checkBox_sync_time_en, checkBox_wifi_en, checkBox_plexa_en, checkBox_lis_en,
            checkBox_cloud_en, checkBox_ota_en, checkBox_timing_udate_en, checkBox_upload_result_en};
}

// Creates the widgets, gives them object names and sets the captions last. The value widgets are
// disabled, so the operator can look but not edit.
void Ui_AreaConfigWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("AreaConfigWidget"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral("QLabel\n{\n\tfont-size: 25px;\n\tfont-weight: 400;\n\tcolor: #4D4D4D;\n}\n"
                                       "QLabel:disabled\n{\n\tfont-size: 25px;\n\tfont-weight: 400;\n\tcolor: #CCCCCC;\n}"));

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 10, 781, 61);
    label->setMinimumWidth(400);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));
    label->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(80, 102, 611, 800);
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // Counts the rows and indexes horizontalLayout. The eleven addRow calls below fill its eleven
    // slots exactly, so another row needs a larger array.
    int row = 0;
    // Takes the caption pointer by reference, because the label is created in here and must end up
    // in the form's member. The value widget must exist before the call, as it is disabled and
    // placed at once.
    auto addRow = [&](QLabel*& caption, const char* captionName, QWidget* value) {
        QHBoxLayout* h = new QHBoxLayout;
        // The first row has no number and the later ones count from 2: row 0 gives
        // horizontalLayout, row 1 horizontalLayout_2 and row 10 horizontalLayout_11.
        h->setObjectName(row == 0 ? QStringLiteral("horizontalLayout")
                                  : QStringLiteral("horizontalLayout_%1").arg(row + 1));
        horizontalLayout[row++] = h;
        caption = new QLabel(layoutWidget);
        caption->setObjectName(QString::fromLatin1(captionName));
        // A disabled caption picks up the grey QLabel:disabled rule of the page's style sheet.
        caption->setEnabled(false);
        value->setEnabled(false);
        h->addWidget(caption);
        // The expanding spacer takes the spare width, which keeps the caption and the value at
        // opposite ends of the row.
        h->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        h->addWidget(value);
        verticalLayout->addLayout(h);
    };
    auto makeBox = [&](const char* name) {
        auto* box = new QCheckBox(layoutWidget);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };

    lineEdit_id = new QLineEdit(layoutWidget);
    lineEdit_id->setObjectName(QStringLiteral("lineEdit_id"));
    lineEdit_id->setMinimumSize(400, 56);
    addRow(label_2, "label_2", lineEdit_id);

    comboBox_area = new QComboBox(layoutWidget);
    comboBox_area->setObjectName(QStringLiteral("comboBox_area"));
    comboBox_area->setMinimumSize(300, 56);
    // Two empty entries are added now because setItemText in retranslateUi changes existing items
    // only. Their positions are the server type: 0 is mainland China, 1 is abroad.
    comboBox_area->addItem(QString());
    comboBox_area->addItem(QString());
    addRow(label_3, "label_3", comboBox_area);

    checkBox_sync_time_en = makeBox("checkBox_sync_time_en");
    addRow(label_4, "label_4", checkBox_sync_time_en);
    checkBox_wifi_en = makeBox("checkBox_wifi_en");
    addRow(label_5, "label_5", checkBox_wifi_en);
    checkBox_plexa_en = makeBox("checkBox_plexa_en");
    addRow(label_10, "label_10", checkBox_plexa_en);
    checkBox_lis_en = makeBox("checkBox_lis_en");
    addRow(label_11, "label_11", checkBox_lis_en);
    checkBox_cloud_en = makeBox("checkBox_cloud_en");
    addRow(label_6, "label_6", checkBox_cloud_en);
    checkBox_ota_en = makeBox("checkBox_ota_en");
    addRow(label_7, "label_7", checkBox_ota_en);
    checkBox_timing_udate_en = makeBox("checkBox_timing_udate_en");
    addRow(label_8, "label_8", checkBox_timing_udate_en);
    checkBox_upload_result_en = makeBox("checkBox_upload_result_en");
    addRow(label_9, "label_9", checkBox_upload_result_en);
    checkBox_varnel_en = makeBox("checkBox_varnel_en");
    addRow(label_12, "label_12", checkBox_varnel_en);

    // Goes into the column without addRow, as it has no caption and fills the whole width. It
    // therefore has to be disabled here by itself.
    widget_lan = new SelectLanWidget(layoutWidget);
    widget_lan->setObjectName(QStringLiteral("widget_lan"));
    widget_lan->setMinimumHeight(180);
    widget_lan->setEnabled(false);
    verticalLayout->addWidget(widget_lan);

    // Both buttons are children of the page, not of layoutWidget, so they keep their fixed places
    // below the column and stay enabled.
    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(120, 940, 240, 64);
    pushButton_import = new IconButton(page);
    pushButton_import->setObjectName(QStringLiteral("pushButton_import"));
    pushButton_import->setGeometry(392, 940, 240, 64);

    // Has to come last: it writes to the labels, the buttons and both combo box items, which must
    // exist by then.
    retranslateUi(page);
}

// Runs at the end of setupUi and again on a language change. It replaces texts only, so the shown
// values and the chosen combo box entry stay as they are.
void Ui_AreaConfigWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("AreaConfigWidget", "Form"));
    label->setText(QCoreApplication::translate("AreaConfigWidget", "国际化配置"));
    label_2->setText(QCoreApplication::translate("AreaConfigWidget", "配置编号"));
    label_3->setText(QCoreApplication::translate("AreaConfigWidget", "服务器"));
    comboBox_area->setItemText(0, QCoreApplication::translate("AreaConfigWidget", "中国大陆"));
    comboBox_area->setItemText(1, QCoreApplication::translate("AreaConfigWidget", "国外"));
    label_4->setText(QCoreApplication::translate("AreaConfigWidget", "时间同步"));
    label_5->setText(QCoreApplication::translate("AreaConfigWidget", "Wi-Fi功能"));
    label_10->setText(QCoreApplication::translate("AreaConfigWidget", "Plexa功能"));
    label_11->setText(QCoreApplication::translate("AreaConfigWidget", "Lis功能"));
    label_6->setText(QCoreApplication::translate("AreaConfigWidget", "云平台业务"));
    label_7->setText(QCoreApplication::translate("AreaConfigWidget", "远程升级"));
    label_8->setText(QCoreApplication::translate("AreaConfigWidget", "时序更新"));
    label_9->setText(QCoreApplication::translate("AreaConfigWidget", "检测数据上报"));
    label_12->setText(QCoreApplication::translate("AreaConfigWidget", "Varnel定制"));
    // The button texts use the QObject context, as in the constructor, so both places look up the
    // same translation.
    pushButton_back->setText(QCoreApplication::translate("QObject", "返回"));
    pushButton_import->setText(QCoreApplication::translate("QObject", "导入配置"));
}

AreaConfigWidget::AreaConfigWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_AreaConfigWidget)
{
    ui->setupUi(this);
    // Finds the buttons by object name and connects them to the on_<name>_<signal> slots. It must
    // follow setupUi, and renaming a button without its slot breaks the link.
    QMetaObject::connectSlotsByName(this);
    initKbEvent();
    initCheckBoxSwitchStyle();
    initComboBoxStyle();
    // The switch look went onto the language boxes too.
    ui->widget_lan->initUI();
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_import->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                         QCoreApplication::translate("QObject", "导入配置"));
}

AreaConfigWidget::~AreaConfigWidget()
{
    // Frees only the struct of pointers. The widgets are children of the page and are deleted by
    // Qt with it.
    delete ui;
}

// Reads the stored values anew, replacing whatever showConfig last put on the form.
void AreaConfigWidget::initUI()
{
    const QString ini = AppPaths::settingsFile();
    ui->lineEdit_id->setText(Config::readIniPara(kGroup, QStringLiteral("ConfigType"), QString(), ini));
    // The stored number is the entry's index. One other than 0 or 1 leaves the box with no
    // selection.
    ui->comboBox_area->setCurrentIndex(Config::readIniPara(kGroup, QStringLiteral("ServerType"), 0, ini));
    // Same order as switches(): keys[0] fills the time sync box, keys[7] the result upload box.
    const char* const keys[] = {"TimeSync", "WifiEnable", "PlexaEn", "LisEn",
                                "CloudBussEnable", "OtaEnable", "UpdateTiming", "UploadResult"};
    const QList<QCheckBox*> boxes = ui->switches();
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(readSwitch(keys[i]));
    ui->checkBox_varnel_en->setChecked(IsVarnelEdition());
    // Empty parts are dropped, so "a;;b;" gives a and b, and an empty setting gives an empty list,
    // which the next step replaces with the full set.
    QStringList languages =
        Config::readIniPara(kGroup, QStringLiteral("Languages"), QString(), ini).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (languages.isEmpty())
        languages = getAllLanguages();
    ui->widget_lan->setSelectLans(languages);
}

// Puts an imported record on the form without writing anything to the settings file.
void AreaConfigWidget::showConfig(const AreaConfig& config)
{
    ui->lineEdit_id->setText(areaConfigText(config.configType, sizeof(config.configType)));
    ui->comboBox_area->setCurrentIndex(int(config.serverType));
    // Same order as switches(). A value other than 0 counts as on.
    const uint16_t values[] = {config.timeSync,        config.wifiEnable, config.plexaEn,      config.lisEn,
                               config.cloudBussEnable, config.otaEnable,  config.updateTiming, config.uploadResult};
    const QList<QCheckBox*> boxes = ui->switches();
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(values[i] != 0);
    ui->checkBox_varnel_en->setChecked(IsVarnelEdition(config));
    ui->widget_lan->setSelectLans(
        areaConfigText(config.languages, sizeof(config.languages)).split(QLatin1Char(';'), Qt::KeepEmptyParts));
}

void AreaConfigWidget::on_pushButton_import_clicked()
{
    // The stick search and the unpacking wait in nested event loops, in
    // which Import can be pressed again.
    static bool bBusy = false;
    if (bBusy)
        return;
    // Set only after the check above, so a refused second press returns before the guard exists
    // and cannot clear the flag of the import still running.
    bBusy = true;
    const auto clear = qScopeGuard([] { bBusy = false; });
    import();
}

// Works in steps that each end the import on failure: find the stick, make sure the page is still
// open, read the package. The form changes only after the package was accepted.
void AreaConfigWidget::import()
{
    DialogSingleton* dlg = DialogSingleton::getInstance();
    const QString stick = TQFileInterface::getUdiskPath(1000);
    if (stick.isEmpty()) {
        LOG_INFO("main", QStringLiteral("uPath.isEmpty()"));
        dlg->showOkDlg(QCoreApplication::translate("QObject", "找不到U盘,请检查U盘!"), BaseDialog::WarningType, true, true);
        return;
    }
    // The operator left during the search: nothing has been touched yet.
    if (!isVisible()) {
        LOG_INFO("main", QStringLiteral("area config import left"));
        return;
    }
    AreaConfig record;
    QString error;
    // On failure the error text goes straight to the operator, the form keeps its old values and
    // no reboot is started.
    if (!importAreaConfigPackage(stick, record, error)) {
        dlg->showOkDlg(error, BaseDialog::WarningType, true, true);
        return;
    }
    showConfig(record);
    // The stored configuration takes effect only after the reboot, which
    // also ends the box below.
    QTimer::singleShot(kRebootDelayMs, Qt::PreciseTimer, qApp, [] { Config::reboot(); });
    // The reboot timer is started before this box, so a box that waits for an answer cannot hold
    // the reboot up. The timer is tied to the application object and so does not depend on this
    // page staying alive.
    dlg->showOkDlg(QCoreApplication::translate("QObject", "配置文件导入成功,仪器将自动重启"), BaseDialog::OkType, false, true);
}

void AreaConfigWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(AdvancedMaintenancePage, QVariant());
}

void AreaConfigWidget::showEvent(QShowEvent* event)
{
    // Reading on each show brings in changes made while the page was hidden.
    initUI();
    BaseWidget::showEvent(event);
}

void AreaConfigWidget::changeEvent(QEvent* event)
{
    // Qt sends LanguageChange when a translator is installed or removed, which makes this the
    // moment to fetch the texts again.
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
}

bool AreaConfigWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The base class goes first because its handling restyles the boxes; the language boxes can
    // only be set right after that. Its result is returned unchanged.
    const bool done = BaseWidget::eventFilter(watched, event);
    // A change of direction gives every switch-styled box its switch back,
    // the language boxes included.
    if (watched == this && event->type() == QEvent::LayoutDirectionChange && ui)
        ui->widget_lan->initUI();
    return done;
}
