/*
 * Shows one stored QC run each time the page appears. Showing the page starts a short timer whose
 * slot takes the run's id from the page parameter, fetches the record and passes it to the base
 * class for the header block and the table. Hiding the page empties the table, and Back reads the
 * origin from the same parameter.
 */
#include "Widget/QC/qcresultdetailwidget.h"

#include "Database/QCReport.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

const Ui_QCReportView::Look kLook{"QCResultDetailWidget", "pushButton_back",
                                  QRect(42, 32, 721, 50), QRect(40, 102, 721, 261)};

} // namespace

QCResultDetailWidget::QCResultDetailWidget(QWidget* parent) : QCReportView(parent, kLook)
{
    ui->setTexts(QCoreApplication::translate("QCResultDetailWidget", "质控结果"),
                 {QCoreApplication::translate("QCResultDetailWidget", "项目"),
                  QCoreApplication::translate("QCResultDetailWidget", "质控品批号"),
                  QCoreApplication::translate("QCResultDetailWidget", "检测卡批号"),
                  QCoreApplication::translate("QCResultDetailWidget", "检测时间")});
    // The form texts above use this page's own translation context, but these two captions use
    // "QObject"; moving a string to the other context would lose its translation.
    initView(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
             QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
             QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
             QCoreApplication::translate("QObject", "返回"), QCoreApplication::translate("QObject", "质控范围"));
    // Ties on_pushButton_back_clicked to the child named in kLook, so the button must exist by now
    // and its name must keep matching the slot's.
    QMetaObject::connectSlotsByName(this);
}

void QCResultDetailWidget::showEvent(QShowEvent* event)
{
    QTimer::singleShot(10, this, &QCResultDetailWidget::slotShowQCResult);
    QWidget::showEvent(event);
}

void QCResultDetailWidget::hideEvent(QHideEvent* event)
{
    ui->table_qc->clearTable(false);
    QWidget::hideEvent(event);
}

void QCResultDetailWidget::slotShowQCResult()
{
    const QVariantList param = pageParam.toList();
    // An unset parameter converts to an empty list and also ends here.
    if (param.size() < 2)
        return;
    const int id = param.at(1).toInt();
    LOG_INFO("main", QStringLiteral("qc result id:%1").arg(id));
    const QSharedPointer<QCReport> report = fetchReport(id);
    showTestInfo(report);
    showTableInfo(report);
}

void QCResultDetailWidget::on_pushButton_back_clicked()
{
    const QVariantList param = pageParam.toList();
    if (param.size() < 2)
        return;
    // With [0, 17] the QC home page gets 1, which makes it keep its page and selected row; with
    // [1, 17] the query results open without a parameter.
    if (param.at(0).toInt() == 0)
        emit sigSwithPage(QCResultPage, QVariant(1));
    else
        emit sigSwithPage(QCqueryResultsPage, QVariant());
}
