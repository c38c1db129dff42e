#include "Widget/Setting/dailymaintenancewidget.h"

#include "Config/Config.h"
#include "Global/testvarsingleton.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const kUpgradeIcon = ":/Icon/Setting/Setting_daily_softwareUpgrade.png";
const char* const kExportIcon = ":/Icon/Setting/Setting_daily_export.png";
const char* const kQcIcon = ":/Icon/Setting/Setting_daily_qualityControl.png";
const char* const kSelfCheckIcon = ":/Icon/SelfCheck/self_checking.png";

QPushButton* menuButton(QWidget* page, const char* name, const QRect& geometry)
{
    auto* b = new QPushButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setIconSize(QSize(136, 136));
    return b;
}

} // namespace

void Ui_DailyMaintenanceWidget::setupUi(QWidget* page)
{
    page->resize(800, 1064);
    page->setEnabled(true);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(74, 31, 641, 40);
    QFont font = label->font();
    font.setWeight(QFont::Normal);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));
    label->setAlignment(Qt::AlignCenter);

    pushButton_upgrade = menuButton(page, "pushButton_upgrade", QRect(84, 199, 300, 300));
    pushButton_export = menuButton(page, "pushButton_export", QRect(416, 199, 300, 300));
    pushButton_qc = menuButton(page, "pushButton_qc", QRect(84, 531, 300, 300));
    pushButton_cali = menuButton(page, "pushButton_cali", QRect(416, 531, 300, 300));

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(280, 940, 240, 64);

    retranslateUi();
}

void Ui_DailyMaintenanceWidget::retranslateUi()
{
    label->setText(QCoreApplication::translate("DailyMaintenanceWidget", "日常维护"));
    pushButton_upgrade->setText(QCoreApplication::translate("DailyMaintenanceWidget", "升级"));
    pushButton_export->setText(QCoreApplication::translate("DailyMaintenanceWidget", "导出"));
    pushButton_qc->setText(QCoreApplication::translate("DailyMaintenanceWidget", "质控"));
    pushButton_cali->setText(QCoreApplication::translate("DailyMaintenanceWidget", "自检"));
    pushButton_back->setText(QCoreApplication::translate("QObject", "返回"));
}

DailyMaintenanceWidget::DailyMaintenanceWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_DailyMaintenanceWidget)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DailyMaintenanceWidget"));
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    initFace();
}

DailyMaintenanceWidget::~DailyMaintenanceWidget()
{
    delete ui;
}

void DailyMaintenanceWidget::initFace()
{
    buttonUpIconStyle(ui->pushButton_upgrade, QString::fromLatin1(kUpgradeIcon));
    buttonUpIconStyle(ui->pushButton_export, QString::fromLatin1(kExportIcon));
    buttonUpIconStyle(ui->pushButton_qc, QString::fromLatin1(kQcIcon));
    buttonUpIconStyle(ui->pushButton_cali, QString::fromLatin1(kSelfCheckIcon));
    ui->pushButton_back->setStyleSheet(
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;"));
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
}

void DailyMaintenanceWidget::on_pushButton_upgrade_clicked()
{
    auto* bar = qobject_cast<ProcessBarDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg));
    if (bar) {
        bar->setTitle(tr("正在查找U盘,请稍候..."));
        bar->startBarAuto(1000);
        bar->show();
    }
    const QString stick = TQFileInterface::getUdiskPath(1000);
    if (bar) {
        bar->modifyIndex(1);
        Config::msSleep(100);
        bar->hide();
    }
    if (stick.isEmpty()) {
        LOG_INFO("main", QStringLiteral("upgrade: no USB stick"));
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "找不到U盘,请检查U盘!"), BaseDialog::WarningType, true, true);
        return;
    }
    emit sigSwithPage(VersionInformationPage, QVariant());
}

void DailyMaintenanceWidget::on_pushButton_export_clicked()
{
    emit sigSwithPage(ExportPage, QVariant());
}

void DailyMaintenanceWidget::on_pushButton_qc_clicked()
{
    emit sigSwithPage(QCResultPage, QVariant());
}

void DailyMaintenanceWidget::on_pushButton_cali_clicked()
{
    // Cleared first: the self-check pages read the flag as they open, and a
    // self-check begun here is not one begun from the fault list.
    TestVarSingleton::getInstance()->fromFaultPage = false;
    emit sigSwithPage(SelfCheckInsertCardPage, QVariant());
}

void DailyMaintenanceWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(SettingPage, QVariant());
}

void DailyMaintenanceWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
}

void DailyMaintenanceWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

void DailyMaintenanceWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi();
    BaseWidget::changeEvent(event);
}
