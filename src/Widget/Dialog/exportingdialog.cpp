/*
 * Shows the progress of an export that runs in a worker object and records how it ended. Showing
 * the dialog starts the worker; its signals then set the range, move the ring and close the
 * dialog. m_runInProgress tracks the run separately from visibility, so hiding the dialog early
 * does not end the run. Both ways to finish, a zero range and the end signal, go through endRun.
 */
#include "Widget/Dialog/exportingdialog.h"

#include "Config/Config.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

ExportingDialog::ExportingDialog(QWidget* parent) : FileProgressDialog(parent, "ExportingDialog")
{
    retranslateUi();
    setWorker(FileWorkers::exportWorker());
}

ExportingDialog::~ExportingDialog() = default;

void ExportingDialog::retranslateUi()
{
    m_title->setText(QCoreApplication::translate("ExportingDialog", "正在导出"));
    m_hint->setText(QCoreApplication::translate("ExportingDialog", "正在导出，请稍候..."));
}

void ExportingDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    FileProgressDialog::changeEvent(event);
}

void ExportingDialog::setWorker(const FileWorker& worker)
{
    // Drops the connections from the old worker to this dialog, so its late signals cannot move
    // the ring, and setting the same worker twice does not double them.
    if (m_worker.object)
        disconnect(m_worker.object, nullptr, this, nullptr);
    m_worker = worker;
    if (!m_worker.object)
        return;
    // Signals are looked up by name at run time, so a missing one gives false instead of a compile
    // error. The && stops at the first failure, leaving the later signals unconnected.
    const bool wired = connect(m_worker.object, SIGNAL(sigBarRange(int)), this, SLOT(slotBarRange(int)))
                       && connect(m_worker.object, SIGNAL(sigExporting(int)), this, SLOT(slotExporting(int)))
                       && connect(m_worker.object, SIGNAL(sigExportEnd(int)), this, SLOT(slotExportEnd(int)));
    if (!wired)
        LOG_INFO("main", QStringLiteral("ExportingDialog: the thread lacks a progress signal"));
}

void ExportingDialog::setChoice(const ExportChoice& choice)
{
    if (m_worker.prepare)
        m_worker.prepare(choice);
}

void ExportingDialog::endRun()
{
    // Lets sigRunEnded out at most once per started run, even if a zero range is followed by an
    // end signal.
    if (!m_runInProgress)
        return;
    m_runInProgress = false;
    emit sigRunEnded();
}

void ExportingDialog::closeFaceSlot()
{
    LOG_INFO("main", QStringLiteral("ExportingDialog::closeFaceSlot "));
    hide();
}

void ExportingDialog::setCircleProgressBar(float value)
{
    showPercent(value, "ExportingDialog::setCircleProgressBar value == ");
}

void ExportingDialog::slotExporting(int index)
{
    if (isHidden())
        return;
    const float value = stepPercent(index, m_allBarRange);
    LOG_INFO("main", QStringLiteral("index=%1 m_allBarRange=%2 newValue=%3")
                         .arg(index)
                         .arg(m_allBarRange)
                         .arg(QString::number(value, 'g', 6)));
    setCircleProgressBar(value);
}

void ExportingDialog::slotBarRange(int range)
{
    LOG_INFO("main", QStringLiteral("barRange %1").arg(range));
    m_allBarRange = range;
    if (range == 0) {
        // The thread sends no end after a range of 0.
        m_resultMsg = QCoreApplication::translate("QObject", "无可用数据");
        // Hidden before endRun, so receivers of sigRunEnded called directly find the dialog
        // already closed. m_bSuccess is still false from the show.
        hide();
        endRun();
    }
}

void ExportingDialog::slotExportEnd(int type)
{
    // Hidden earlier: the run is closed without touching m_resultMsg or m_bSuccess.
    if (!isVisible()) {
        endRun();
        return;
    }
    setCircleProgressBar(100);
    Config::msSleep(200);
    if (type == 0) {
        m_bSuccess = true;
        m_resultMsg = QCoreApplication::translate("QObject", "导出数据成功");
    } else {
        m_resultMsg = QCoreApplication::translate("QObject", "数据导出失败");
    }
    hide();
    endRun();
}

void ExportingDialog::showEvent(QShowEvent* event)
{
    LOG_INFO("main", QStringLiteral("ExportingDialog::showEvent"));
    m_bSuccess = false;
    setCircleProgressBar(0);
    // Set before the worker starts, since an end reported from within start would otherwise be
    // dropped by endRun.
    m_runInProgress = true;
    if (m_worker.start)
        m_worker.start();
    else {
        // Nothing would ever end the run: end it as failed.
        LOG_INFO("main", QStringLiteral("ExportingDialog: no export thread"));
        // Queued so that the dialog is not hidden from inside its own show event. Type 1 takes the
        // failure branch, as does any value but 0.
        QMetaObject::invokeMethod(this, "slotExportEnd", Qt::QueuedConnection, Q_ARG(int, 1));
    }
    QWidget::showEvent(event);
}

void ExportingDialog::hideEvent(QHideEvent* event)
{
    LOG_INFO("main", QStringLiteral("ExportingDialog::hideEvent"));
    QWidget::hideEvent(event);
}
