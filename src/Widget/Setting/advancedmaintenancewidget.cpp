/*
 * Lays out the service tiles and runs what they start: some only ask for another page through
 * sigSwithPage, while factory reset, screen calibration and import do their work here. Those three
 * ask first and act only if the page is still visible afterwards, because the dialogs wait in
 * event loops of their own. showEvent decides afresh which tiles are visible, from the placement,
 * the mode and the level in AccessLevel. m_importing keeps a second import out while one runs.
 */
#include "Widget/Setting/advancedmaintenancewidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/fileworkers.h"
#include "Widget/Dialog/importingdialog.h"
#include "Widget/Dialog/importselectdialog.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/accesslevel.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

void logMain(const QString& text) { LOG_INFO("main", text); }

// The object name has to match the middle part of an on_..._clicked slot, because the constructor
// binds clicks by name; a tile renamed on its own would do nothing when pressed.
QPushButton* tile(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(220, 234);
    b->setIconSize(QSize(136, 136));
    return b;
}

// True lets the caller go on. The wait runs an event loop of its own, so the page may be hidden by
// the time this returns; callers check isVisible() after it.
bool ask(const QString& question)
{
    return DialogSingleton::getInstance()->showInfoDlg(question, QCoreApplication::translate("QObject", "确定"),
                                                       QCoreApplication::translate("QObject", "取消"));
}

} // namespace

void Ui_AdvancedMaintenanceWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("AdvancedMaintenanceWidget"));
    page->resize(800, 1064);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(44, 31, 701, 40);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    gridLayoutWidget = new QWidget(page);
    gridLayoutWidget->setObjectName(QStringLiteral("gridLayoutWidget"));
    gridLayoutWidget->setGeometry(20, 90, 761, 818);
    gridLayout = new QGridLayout(gridLayoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    pushButton_cloudServerTest = tile(gridLayoutWidget, "pushButton_cloudServerTest");
    pushButton_resetFactorySetting = tile(gridLayoutWidget, "pushButton_resetFactorySetting");
    pushButton_screen_cali = tile(gridLayoutWidget, "pushButton_screen_cali");
    pushButton_import = tile(gridLayoutWidget, "pushButton_import");
    pushButton_mcu_param = tile(gridLayoutWidget, "pushButton_mcu_param");
    pushButton_heat_test = tile(gridLayoutWidget, "pushButton_heat_test");
    pushButton_personal_config = tile(gridLayoutWidget, "pushButton_personal_config");
    gridLayout->addWidget(pushButton_cloudServerTest, 0, 0);
    gridLayout->addWidget(pushButton_resetFactorySetting, 0, 1);
    gridLayout->addWidget(pushButton_screen_cali, 0, 2);
    gridLayout->addWidget(pushButton_import, 1, 0);
    gridLayout->addWidget(pushButton_mcu_param, 1, 1);
    gridLayout->addWidget(pushButton_heat_test, 1, 2);
    gridLayout->addWidget(pushButton_personal_config, 2, 0);
    // Rows keep their place when the extended tiles are hidden.
    for (int row = 0; row < 3; ++row)
        gridLayout->setRowMinimumHeight(row, 266);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(280, 940, 240, 64);
    pushButton_back->setStyleSheet(
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;"));

    retranslateUi();
}

void Ui_AdvancedMaintenanceWidget::retranslateUi()
{
    label->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "高级维护"));
    pushButton_cloudServerTest->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "云服务测试"));
    pushButton_resetFactorySetting->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "恢复出厂设置"));
    pushButton_screen_cali->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "屏幕校准"));
    pushButton_import->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "导入数据"));
    pushButton_mcu_param->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "底层参数"));
    pushButton_heat_test->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "加热测试"));
    pushButton_personal_config->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "国际化配置"));
    pushButton_back->setText(QCoreApplication::translate("AdvancedMaintenanceWidget", "返回"));
}

AdvancedMaintenanceWidget::AdvancedMaintenanceWidget(QWidget* parent, Placement placement)
    : BaseWidget(parent), ui(new Ui_AdvancedMaintenanceWidget), m_placement(placement)
{
    ui->setupUi(this);
    // Over the whole window, as the other overlays.
    m_importingDialog = new ImportingDialog(parent);
    m_importingDialog->hide();
    m_importSelectDialog = new ImportSelectDialog(parent);
    m_importSelectDialog->hide();
    initFace();
    // Searches all descendants, so the tiles inside gridLayoutWidget are found too; it can only
    // bind what setupUi has already created and named.
    QMetaObject::connectSlotsByName(this);
}

AdvancedMaintenanceWidget::~AdvancedMaintenanceWidget()
{
    // Frees only the struct of pointers; the widgets are children of the page and go with it, and
    // the two dialogs were handed to parent.
    delete ui;
}

void AdvancedMaintenanceWidget::setButtonIconStyle(QPushButton* button, const QString& icon)
{
    if (!button)
        return;
    // The icon is drawn as a background at the top and the text sits at the bottom, which puts the
    // caption under the picture. A call replaces the button's whole style sheet.
    button->setStyleSheet(QStringLiteral("QPushButton{outline:0px;background:#F5F5F5;border-radius:20px;"
                                         "background-image:url(%1);background-origin:content;"
                                         "background-position:top;background-repeat:no-repeat;"
                                         "padding-top:25px;padding-bottom:25px;text-align:bottom;"
                                         "font-size:28px;color:#4D4D4D;}")
                              .arg(icon));
}

void AdvancedMaintenanceWidget::initFace()
{
    const struct
    {
        QPushButton* button;
        const char* icon;
    } tiles[] = {
        {ui->pushButton_cloudServerTest, "Setting_advancedMaintenance_cloudServerSetting.png"},
        {ui->pushButton_resetFactorySetting, "Setting_advancedMaintenance_factoryDataReset.png"},
        {ui->pushButton_screen_cali, "screen_cali.png"},
        {ui->pushButton_import, "import.png"},
        {ui->pushButton_mcu_param, "mcu_param.png"},
        {ui->pushButton_heat_test, "heat_test.png"},
        {ui->pushButton_personal_config, "personal_config.png"},
    };
    // A new tile needs a row in this table as well as its place in setupUi, or it stays unstyled.
    for (const auto& t : tiles)
        setButtonIconStyle(t.button, QStringLiteral(":/Icon/Setting/") + QLatin1String(t.icon));
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("AdvancedMaintenanceWidget", "返回"));
}

// For the main window page both conditions must hold: mode 1 with level Basic gives false, and so
// does mode 0 with level Production.
bool AdvancedMaintenanceWidget::extendedShown() const
{
    // The tab takes no mode from a parameter: m_mode stays 0 there, which the test below would
    // refuse.
    if (m_placement == ProductionTab)
        return true;
    // A parameter alone opens nothing: the code that was entered decides.
    return m_mode != 0 && AccessLevel::current() >= AccessLevel::Extended;
}

void AdvancedMaintenanceWidget::showEvent(QShowEvent* event)
{
    // An invalid parameter leaves m_mode alone, where toInt() would turn it into 0 and lose the
    // extended tiles.
    if (m_placement == MainWindowPage && pageParam.isValid())
        m_mode = pageParam.toInt();
    // Worked out at every show because the level may have been granted or dropped while the page
    // was hidden.
    const bool extended = extendedShown();
    ui->pushButton_mcu_param->setVisible(extended);
    ui->pushButton_heat_test->setVisible(extended);
    ui->pushButton_personal_config->setVisible(extended);
    BaseWidget::showEvent(event);
}

void AdvancedMaintenanceWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

void AdvancedMaintenanceWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi();
        initFace();
    }
    BaseWidget::changeEvent(event);
}

void AdvancedMaintenanceWidget::on_pushButton_back_clicked()
{
    // SettingPage is no service page, so AccessLevel::pageShown drops the level once this switch
    // is reported to it.
    emit sigSwithPage(SettingPage, QVariant());
}

void AdvancedMaintenanceWidget::on_pushButton_cloudServerTest_clicked()
{
    // The cloud test counts as a sub page in AccessLevel, so the level survives the trip there and
    // back.
    emit sigSwithPage(CloudServerSettingPage, QVariant());
}

void AdvancedMaintenanceWidget::on_pushButton_mcu_param_clicked()
{
    // AccessLevel::allows wants Extended for this page, as for the heating test and the regional
    // configuration, which fits the rule that shows their tiles.
    emit sigSwithPage(McuParamPage, QVariant());
}

void AdvancedMaintenanceWidget::on_pushButton_heat_test_clicked()
{
    emit sigSwithPage(HeatTestPage, QVariant());
}

void AdvancedMaintenanceWidget::on_pushButton_personal_config_clicked()
{
    emit sigSwithPage(AreaConfigPage, QVariant());
}

void AdvancedMaintenanceWidget::on_pushButton_resetFactorySetting_clicked()
{
    if (!ask(QCoreApplication::translate("QObject", "仪器所有数据将被清除，是否继续？")))
        return;
    // The question waited in a loop of its own: the operator may have been
    // taken elsewhere meanwhile.
    if (!isVisible()) {
        logMain(QStringLiteral("factory reset: page left during the question"));
        return;
    }
    logMain(QStringLiteral("factory reset"));
    // The cast gives null when the dialog is absent or of another type; the reset then runs
    // without a progress display, so every later use of bar is guarded.
    auto* bar = qobject_cast<ProcessBarDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg));
    if (bar) {
        bar->setTitle(QCoreApplication::translate("QObject", "仪器正在恢复出厂设备，请稍侯..."));
        bar->startBarAuto(6000);
        bar->show();
        // The reset blocks this thread; paint the title before it starts.
        bar->repaint();
    } else {
        logMain(QStringLiteral("factory reset: no progress dialog"));
    }
    // Each step that fails writes its own line to the log. A reset that
    // could not be marked, left a file or folder, or whose settings or
    // tables failed is no reset: a reboot would start as after a whole wipe
    // over data still there (the mark, when it was written, has the next
    // start do it again).
    if (!TQFileInterface::deviceFormatting(TQFileInterface::AfterReset::Reboot)) {
        logMain(QStringLiteral("factory reset failed, no reboot"));
        if (bar)
            bar->hide();
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "恢复出厂设置失败"),
                                                  BaseDialog::WarningType, true, true);
        return;
    }
    if (bar) {
        bar->setTitle(QCoreApplication::translate("QObject", "仪器重启中，请稍侯..."));
        bar->modifyIndex(1.0);
        // The reboot is called without a return to the event loop, so a plain update() might never
        // be painted.
        bar->repaint();
    }
    Config::reboot();
}

void AdvancedMaintenanceWidget::on_pushButton_screen_cali_clicked()
{
    if (!ask(QCoreApplication::translate("QObject", "确定需要屏幕校准")))
        return;
    if (!isVisible()) {
        logMain(QStringLiteral("screen calibration: page left during the question"));
        return;
    }
    const QString file = AppPaths::sysPath(QStringLiteral("/etc/pointercal"));
    // The stored calibration is deleted and the reboot follows either way: a failed rm, for
    // instance because the file is not there, is only logged.
    const ToolRun run = runTool(QStringLiteral("rm"), {file}, 30000);
    if (!run.succeeded())
        logMain(QStringLiteral("screen calibration: rm %1 failed: %2")
                    .arg(file, QString::fromLocal8Bit(run.error).trimmed()));
    Config::reboot();
}

void AdvancedMaintenanceWidget::on_pushButton_import_clicked()
{
    if (m_importing)
        return;
    // runImport waits in nested event loops, during which this slot could be entered again; the
    // flag turns that second call away.
    m_importing = true;
    // Clears the flag on every way out of runImport, its early returns included.
    const auto done = qScopeGuard([this] { m_importing = false; });
    runImport();
}

void AdvancedMaintenanceWidget::runImport()
{
    // Disabled only for the search, so that a press made while it waits starts nothing.
    ui->pushButton_import->setEnabled(false);
    const QString stick = TQFileInterface::getUdiskPath(1000);
    ui->pushButton_import->setEnabled(true);
    // Left during the search: the operator is elsewhere now, say nothing.
    if (!isVisible())
        return;
    if (stick.isEmpty()) {
        logMain(QStringLiteral("import: no USB stick"));
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "找不到U盘,请检查U盘!"),
                                                  BaseDialog::WarningType, true, true);
        return;
    }

    // exec() returns when the dialog closes; m_bOk then tells whether to go on, and m_importType
    // holds the choice.
    m_importSelectDialog->exec();
    if (!isVisible() || !m_importSelectDialog->m_bOk)
        return;
    const int type = m_importSelectDialog->m_importType;
    // Type 1 replaces the calibration, any other value the data. The same test picks the worker
    // below, so the two must agree.
    const QString question = type == 1
                                 ? QCoreApplication::translate("QObject", "导入成功后会覆盖原有定标，是否继续?")
                                 : QCoreApplication::translate("QObject", "导入成功后会覆盖原有数据，是否继续?");
    // The operands run left to right, so isVisible() is read after the question has closed and
    // notices a page left meanwhile.
    if (!ask(question) || !isVisible())
        return;

    logMain(QStringLiteral("import: type %1 from %2").arg(type).arg(stick));
    // The dialog shows the thread's end message; a failure also goes to the
    // log, which the dialog does not write.
    const FileWorker worker = type == 1 ? FileWorkers::codeInstallWorker() : FileWorkers::dataImportWorker();
    // Stays empty when there is no worker object; it then tests false and the disconnect at the
    // end is skipped.
    QMetaObject::Connection failure;
    // Connected before exec() so that an early end message is not missed. The string form matches
    // by parameter types, so the slot must keep the signature (int,QString).
    if (worker.object)
        failure = connect(worker.object, SIGNAL(sigImportMsg(int,QString)), this, SLOT(logImportEnd(int,QString)));
    // The one dialog serves every import, so the type is set again before it runs.
    m_importingDialog->m_importType = type;
    m_importingDialog->exec();
    // The end message may still be queued behind the dialog's own.
    if (failure)
        QMetaObject::invokeMethod(this, [failure] { QObject::disconnect(failure); }, Qt::QueuedConnection);
}

// Type 0 is an end without failure and is not logged. The connection is meant for one import; left
// in place, it could log the next failure twice.
void AdvancedMaintenanceWidget::logImportEnd(int type, QString msg)
{
    if (type != 0)
        logMain(QStringLiteral("import failed: ") + msg);
}
