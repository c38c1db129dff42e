/*
 * Runs the overlay for both kinds of import. Showing it starts the worker that m_importType
 * selects; the worker's signals then set the range, move the ring and deliver the message that
 * closes the overlay. The signals are connected in setWorkers and not per run, so the slots that
 * receive them ignore whatever arrives while the dialog is hidden.
 */
#include "Widget/Dialog/importingdialog.h"

#include "Config/Config.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

ImportingDialog::ImportingDialog(QWidget* parent) : FileProgressDialog(parent, "ImportingDialog")
{
    m_hint->setGeometry(13, 439, 531, 51);
    retranslateUi();
    setWorkers(FileWorkers::dataImportWorker(), FileWorkers::codeInstallWorker());
}

ImportingDialog::~ImportingDialog() = default;

void ImportingDialog::retranslateUi()
{
    m_title->setText(QCoreApplication::translate("ImportingDialog", "正在导入"));
    m_hint->setText(QCoreApplication::translate("ImportingDialog", "请勿断电或插拔U盘"));
}

void ImportingDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    FileProgressDialog::changeEvent(event);
}

void ImportingDialog::follow(const FileWorker& worker)
{
    if (!worker.object)
        return;
    // Connecting by name is checked only at run time. The chain stops at the first connect that
    // fails, and the mismatch is logged.
    const bool wired = connect(worker.object, SIGNAL(sigBarRange(int)), this, SLOT(slotBarRange(int)))
                       && connect(worker.object, SIGNAL(sigImporting(int)), this, SLOT(slotExporting(int)))
                       && connect(worker.object, SIGNAL(sigImportMsg(int,QString)), this, SLOT(slotImportMsg(int,QString)));
    if (!wired)
        LOG_INFO("main", QStringLiteral("ImportingDialog: the thread lacks a progress signal"));
}

void ImportingDialog::setWorkers(const FileWorker& dataImport, const FileWorker& codeInstall)
{
    // The old objects must still exist here. Without this disconnect, setting the same worker
    // again would deliver each of its signals twice.
    for (const FileWorker* old : {&m_dataImport, &m_codeInstall})
        if (old->object)
            disconnect(old->object, nullptr, this, nullptr);
    m_dataImport = dataImport;
    m_codeInstall = codeInstall;
    follow(m_dataImport);
    // One object serving both imports is followed once, or every step and the final message would
    // arrive twice.
    if (m_codeInstall.object != m_dataImport.object)
        follow(m_codeInstall);
}

void ImportingDialog::setCircleProgressBar(float value)
{
    showPercent(value, "ImportingDialog::setCircleProgressBar value: ");
}

void ImportingDialog::slotExporting(int index)
{
    if (isHidden())
        return;
    // Uses the range slotBarRange stored last, so a thread has to announce its range before its
    // first step.
    const float value = stepPercent(index, m_allBarRange);
    LOG_INFO("main", QStringLiteral("ImportingDialog::slotExporting:%1").arg(QString::number(value, 'g', 6)));
    setCircleProgressBar(value);
}

void ImportingDialog::slotBarRange(int range)
{
    if (isHidden())
        return;
    LOG_INFO("main", QStringLiteral("ImportingDialog::slotBarRange:%1").arg(range));
    m_allBarRange = range;
}

void ImportingDialog::slotImportMsg(int type, QString msg)
{
    // A message that comes after the overlay was hidden must neither open a box nor reboot the
    // instrument.
    if (isHidden())
        return;
    setCircleProgressBar(100);
    Config::msSleep(200);
    // Any type other than 0 counts as a failure and returns before the reboot below.
    if (type != 0) {
        hide();
        DialogSingleton::getInstance()->showOkDlg(msg, BaseDialog::WarningType, true, true);
        return;
    }
    Config::msSleep(1000);
    hide();
    DialogSingleton::getInstance()->showOkDlg(msg, BaseDialog::OkType, false, false);
    Config::msSleep(1000);
    Config::reboot();
}

void ImportingDialog::showEvent(QShowEvent* event)
{
    LOG_INFO("main", QStringLiteral("ImportingDialog::showEvent"));
    // The dialog is reused, so the ring is cleared before the worker starts; otherwise the last
    // run's 100 would still show.
    setCircleProgressBar(0);
    const FileWorker& worker = m_importType != 0 ? m_codeInstall : m_dataImport;
    if (worker.start) {
        worker.start();
    } else {
        // Nothing would ever end the run: end it as failed.
        LOG_INFO("main", QStringLiteral("ImportingDialog: no import thread for type %1").arg(m_importType));
        // Queued, so that the show event finishes first: a direct call would hide the dialog while
        // it is still being shown. The type 1 takes the failure branch of slotImportMsg.
        QMetaObject::invokeMethod(this, "slotImportMsg", Qt::QueuedConnection, Q_ARG(int, 1),
                                  Q_ARG(QString, QCoreApplication::translate("QObject", "导入失败")));
    }
    QWidget::showEvent(event);
}

void ImportingDialog::hideEvent(QHideEvent* event)
{
    LOG_INFO("main", QStringLiteral("ImportingDialog::hideEvent"));
    QWidget::hideEvent(event);
}
