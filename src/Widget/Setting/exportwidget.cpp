#include "Widget/Setting/exportwidget.h"

#include "Config/AppPaths.h"
#include "Util/Language/multilanguage.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/exportingdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/Review/datelineedit.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>

namespace {

QCheckBox* tickBox(QWidget* parent, const char* name)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setStyleSheet(QStringLiteral("font-size: 24px;\ncolor: #4D4D4D;"));
    box->setIconSize(QSize(32, 32));
    return box;
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text, MultiLanguage::getInstance()->m_dateFormat);
}

} // namespace

void Ui_ExportWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("ExportWidget"));
    page->resize(800, 1064);

    label_3 = new QLabel(page);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setGeometry(73, 31, 651, 40);
    label_3->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_3->setAlignment(Qt::AlignCenter);

    label_imput_pw_3 = new WarningLabel(page);
    label_imput_pw_3->setObjectName(QStringLiteral("label_imput_pw_3"));
    label_imput_pw_3->setGeometry(40, 188, 201, 40);
    label_imput_pw_3->setMaximumHeight(40);

    labelProject_warning = new QLabel(page);
    labelProject_warning->setObjectName(QStringLiteral("labelProject_warning"));
    labelProject_warning->setGeometry(79, 235, 161, 61);
    labelProject_warning->setStyleSheet(QStringLiteral("font-size: 18px;\ncolor: #BE3731;"));
    labelProject_warning->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    labelProject_warning->setWordWrap(true);

    layoutWidget1 = new QWidget(page);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    layoutWidget1->setGeometry(250, 172, 511, 191);
    gridLayout_2 = new QGridLayout(layoutWidget1);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    checkBox_testData = tickBox(layoutWidget1, "checkBox_testData");
    checkBox_qualityControlData = tickBox(layoutWidget1, "checkBox_qualityControlData");
    checkBox_selfCheckData = tickBox(layoutWidget1, "checkBox_selfCheckData");
    checkBox_database = tickBox(layoutWidget1, "checkBox_database");
    checkBox_log = tickBox(layoutWidget1, "checkBox_log");
    checkBox_testResult = tickBox(layoutWidget1, "checkBox_testResult");
    gridLayout_2->addWidget(checkBox_testData, 0, 0);
    gridLayout_2->addWidget(checkBox_qualityControlData, 0, 1);
    gridLayout_2->addWidget(checkBox_selfCheckData, 1, 0);
    gridLayout_2->addWidget(checkBox_database, 1, 1);
    gridLayout_2->addWidget(checkBox_log, 2, 0);
    gridLayout_2->addWidget(checkBox_testResult, 2, 1);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(40, 418, 721, 161);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(30);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    const QString caption = QStringLiteral("font-size: 24px;\ncolor: #4D4D4D;");
    const QString field = QStringLiteral("background: #F5F5F5;\nborder: 1px solid #CCCCCC;\nborder-radius: 10px;");
    label = new QLabel(layoutWidget);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(caption);
    lineEdit_startTime = new DateLineEdit(layoutWidget);
    lineEdit_startTime->setObjectName(QStringLiteral("lineEdit_startTime"));
    lineEdit_startTime->setMinimumHeight(56);
    lineEdit_startTime->setStyleSheet(field);
    label_2 = new QLabel(layoutWidget);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setStyleSheet(caption);
    lineEdit_endTime = new DateLineEdit(layoutWidget);
    lineEdit_endTime->setObjectName(QStringLiteral("lineEdit_endTime"));
    lineEdit_endTime->setMinimumHeight(56);
    lineEdit_endTime->setStyleSheet(field);
    gridLayout->addWidget(label, 0, 0);
    gridLayout->addWidget(lineEdit_startTime, 0, 1);
    gridLayout->addWidget(label_2, 1, 0);
    gridLayout->addWidget(lineEdit_endTime, 1, 1);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(144, 940, 240, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(416, 940, 240, 64);

    retranslateUi(page);
}

void Ui_ExportWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("ExportWidget", "Form"));
    label_3->setText(QCoreApplication::translate("ExportWidget", "导出"));
    label_imput_pw_3->setText(QCoreApplication::translate("ExportWidget", "导出数据"));
    labelProject_warning->setText(QCoreApplication::translate("ExportWidget", "请选择导出数据"));
    checkBox_testData->setText(QCoreApplication::translate("ExportWidget", " 测试数据"));
    checkBox_qualityControlData->setText(QCoreApplication::translate("ExportWidget", " 质控数据"));
    checkBox_selfCheckData->setText(QCoreApplication::translate("ExportWidget", " 自检数据"));
    checkBox_database->setText(QCoreApplication::translate("ExportWidget", " 数据库"));
    checkBox_log->setText(QCoreApplication::translate("ExportWidget", " 日志"));
    checkBox_testResult->setText(QCoreApplication::translate("ExportWidget", "检测结果"));
    label->setText(QCoreApplication::translate("ExportWidget", "开始时间"));
    label_2->setText(QCoreApplication::translate("ExportWidget", "结束时间"));
    pushButton_back->setText(QObject::tr("返回"));
    pushButton_OK->setText(QObject::tr("确定"));
}

ExportWidget::ExportWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_ExportWidget)
{
    ui->setupUi(this);
    m_exportingDialog = new ExportingDialog(parent);
    m_exportingDialog->hide();
    // A run the page was left during ends behind it: OK comes back then.
    connect(m_exportingDialog, &ExportingDialog::sigRunEnded, this, [this] {
        if (!m_okRunning)
            ui->pushButton_OK->setEnabled(true);
    });
    initKbEvent();
    initCheckBoxSelectStyle();
    initFace();
    QMetaObject::connectSlotsByName(this);
}

ExportWidget::~ExportWidget()
{
    delete ui;
}

void ExportWidget::initFace()
{
    initWidget();
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), QObject::tr("返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), QObject::tr("确定"));
}

void ExportWidget::initWidget()
{
    for (QCheckBox* box : {ui->checkBox_testData, ui->checkBox_qualityControlData, ui->checkBox_selfCheckData,
                           ui->checkBox_database, ui->checkBox_log, ui->checkBox_testResult})
        box->setChecked(false);
    ui->lineEdit_startTime->clear();
    ui->lineEdit_endTime->clear();
}

void ExportWidget::on_pushButton_OK_clicked()
{
    if (m_okRunning || m_exportingDialog->runInProgress())
        return;
    m_okRunning = true;
    const auto done = qScopeGuard([this] { m_okRunning = false; });
    ui->pushButton_OK->setEnabled(false);
    const QString startText = ui->lineEdit_startTime->text();
    const QString endText = ui->lineEdit_endTime->text();
    if (!startText.isEmpty() && !endText.isEmpty() && parseDate(endText) < parseDate(startText)) {
        ui->pushButton_OK->setEnabled(true);
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("开始时间不能大于结束时间"), BaseDialog::WarningType, true, true);
        return;
    }

    const QString stick = TQFileInterface::getUdiskPath(1000);
    // The search waits in local event loops: the page may have gone.
    if (!isVisible()) {
        ui->pushButton_OK->setEnabled(true);
        return;
    }
    if (stick.isEmpty()) {
        ui->pushButton_OK->setEnabled(true);
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("找不到U盘,请检查U盘!"), BaseDialog::WarningType, true, true);
        return;
    }
    m_udiskPath = stick;

    const bool any = ui->checkBox_testData->isChecked() || ui->checkBox_qualityControlData->isChecked()
                     || ui->checkBox_selfCheckData->isChecked() || ui->checkBox_database->isChecked()
                     || ui->checkBox_log->isChecked() || ui->checkBox_testResult->isChecked();
    if (!any) {
        ui->labelProject_warning->show();
        ui->pushButton_OK->setEnabled(true);
        return;
    }
    // Off until the export has ended: a page change ends the dialog early
    // while the run goes on, and a new export must not rewrite its range.
    startExport();
    initWidget();
    ui->pushButton_OK->setEnabled(!m_exportingDialog->runInProgress());
}

void ExportWidget::startExport()
{
    LOG_INFO("main", QStringLiteral("exCondition"));
    ExportChoice choice;
    const QDate today = QDate::currentDate();
    choice.startDate = today.addYears(-100);
    choice.endDate = today.addYears(100);
    if (!ui->lineEdit_startTime->text().isEmpty())
        choice.startDate = parseDate(ui->lineEdit_startTime->text());
    if (!ui->lineEdit_endTime->text().isEmpty())
        choice.endDate = parseDate(ui->lineEdit_endTime->text());
    choice.testData = ui->checkBox_testData->isChecked();
    choice.qcData = ui->checkBox_qualityControlData->isChecked();
    choice.selfCheckData = ui->checkBox_selfCheckData->isChecked();
    choice.database = ui->checkBox_database->isChecked();
    choice.log = ui->checkBox_log->isChecked();
    choice.testResult = ui->checkBox_testResult->isChecked();

    LOG_INFO("main", QStringLiteral("exFileSize"));
    qint64 need = 0;
    auto size = [](const char* folder) { return TQFileInterface::getDirFileSize(AppPaths::appPath(QString::fromLatin1(folder))); };
    if (choice.testData)
        need += size("csvFile");
    if (choice.qcData)
        need += size("qcCsvFile");
    if (choice.selfCheckData)
        need += size("selfCheckFile");
    if (choice.database)
        need += size("Database");
    if (choice.log)
        need += size("logs") + size("httplog");
    if (choice.testResult)
        need += 1;
    LOG_INFO("main", QStringLiteral("exFileSize:%1").arg(need));

    if (TQFileInterface::uDiskFreeStorage(m_udiskPath) < need) {
        ui->pushButton_OK->setEnabled(true);
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("U盘容量不足"), BaseDialog::WarningType, true, true);
        return;
    }

    LOG_INFO("main", QStringLiteral("ExportDialog"));
    m_exportingDialog->setChoice(choice);
    m_exportingDialog->exec();
    if (isVisible())
        DialogSingleton::getInstance()->showOkDlg(m_exportingDialog->m_resultMsg,
                                                  m_exportingDialog->m_bSuccess ? BaseDialog::OkType
                                                                                : BaseDialog::WarningType,
                                                  true, true);
}

void ExportWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(DailyMaintenancePage, QVariant());
}

void ExportWidget::on_checkBox_testData_toggled(bool)
{
    ui->labelProject_warning->hide();
}

void ExportWidget::on_checkBox_qualityControlData_toggled(bool)
{
    ui->labelProject_warning->hide();
}

void ExportWidget::on_checkBox_selfCheckData_toggled(bool)
{
    ui->labelProject_warning->hide();
}

void ExportWidget::on_checkBox_database_toggled(bool)
{
    ui->labelProject_warning->hide();
}

void ExportWidget::on_checkBox_log_toggled(bool)
{
    ui->labelProject_warning->hide();
}

void ExportWidget::showEvent(QShowEvent* event)
{
    initWidget();
    ui->labelProject_warning->hide();
    BaseWidget::showEvent(event);
}

void ExportWidget::hideEvent(QHideEvent* event)
{
    m_exportingDialog->hide();
    BaseWidget::hideEvent(event);
}

void ExportWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
}
