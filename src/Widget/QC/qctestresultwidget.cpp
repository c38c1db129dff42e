/*
 * Shows one stored QC report and resets the run state when the page goes away. The constructor
 * builds the view through the base class from a fixed look and translated texts. Showing the page
 * schedules slotShowQCResult, which takes the report id from pageParam and hands the fetched
 * report to the two display methods; hiding it empties the table and the shared qcVar.
 */
#include "Widget/QC/qctestresultwidget.h"

#include "Database/QCReport.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

const Ui_QCReportView::Look kLook{"QCTestResultWidget", "pushButton_Finish",
                                  QRect(52, 32, 661, 50), QRect(40, 102, 721, 241)};

} // namespace

QCTestResultWidget::QCTestResultWidget(QWidget* parent) : QCReportView(parent, kLook)
{
    ui->setTexts(QCoreApplication::translate("QCTestResultWidget", "质控结果"),
                 {QCoreApplication::translate("QCTestResultWidget", "项目"),
                  QCoreApplication::translate("QCTestResultWidget", "质控品批号"),
                  QCoreApplication::translate("QCTestResultWidget", "检测卡批号"),
                  QCoreApplication::translate("QCTestResultWidget", "检测时间")});
    initView(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
             QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
             QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
             QCoreApplication::translate("QObject", "完成"), QCoreApplication::translate("QObject", "参考范围"));
    // Binds on_pushButton_Finish_clicked by object name, so the button must exist by now and be
    // called pushButton_Finish, as kLook has it.
    QMetaObject::connectSlotsByName(this);
}

void QCTestResultWidget::showEvent(QShowEvent* event)
{
    // Going through the event loop lets the show event finish before the report is fetched. The
    // timer is tied to this object, so it cannot fire after destruction.
    QTimer::singleShot(10, this, &QCTestResultWidget::slotShowQCResult);
    QWidget::showEvent(event);
}

void QCTestResultWidget::hideEvent(QHideEvent* event)
{
    ui->table_qc->clearTable(false);
    TestVarSingleton::getInstance()->qcVar.init();
    QWidget::hideEvent(event);
}

void QCTestResultWidget::slotShowQCResult()
{
    ErrorCodeInterface::updateDevState();
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::Information, 0);
    const QSharedPointer<QCReport> report = fetchReport(pageParam.toInt());
    showTestInfo(report);
    showTableInfo(report);
}

void QCTestResultWidget::on_pushButton_Finish_clicked()
{
    LOG_INFO("main", QStringLiteral("QCTestResultWidget::on_pushButton_Finish_clicked"));
    // A non-zero status leaves the page as it is, so the button can be pressed again once the
    // status is 0.
    if (TestVarSingleton::getInstance()->cardStatus != 0) {
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "请拔出已使用的检测卡"),
                                                  BaseDialog::WarningType, true, true);
        return;
    }
    emit sigSwithPage(QCResultPage, QVariant());
}
