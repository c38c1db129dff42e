/*
 * Shows a finished test's stored report in a cycle driven by the page's show and hide events.
 * Showing starts a short timer, after which the record named by pageParam is loaded, passed on and
 * drawn, so pageParam must be set before the timer fires. For coagulation reports the base class
 * calls back into showWarnningDlg while filling the table. Hiding empties the table and readies
 * the shared sampleVar for the next test.
 */
#include "Widget/Detect/testresultwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Lis/listhread.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/Detect/resultwarningdlg.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "log/Log.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

TestResultWidget::TestResultWidget(QWidget* parent) : TestResultDetailWidget(parent)
{
    setObjectName(QStringLiteral("TestResultWidget"));
    initBtn1();
    m_warningDlg = new ResultWarningDlg(parentWidget());
    m_warningDlg->hide();
}

void TestResultWidget::showEvent(QShowEvent* event)
{
    // showWarnningDlg isn't called for every report type, so a frame left from the previous result
    // has to be hidden here.
    setWarnningVisable(false);
    // With this as context, the timer won't call a page already destroyed.
    QTimer::singleShot(10, this, &TestResultWidget::showTestResult);
    TestResultDetailWidget::showEvent(event);
}

void TestResultWidget::hideEvent(QHideEvent* event)
{
    clearTable();
    newPid();
    m_warningDlg->hide();
    TestResultDetailWidget::hideEvent(event);
}

void TestResultWidget::showTestResult()
{
    ErrorCodeInterface::updateDevState();
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::Information, 0);

    const int id = pageParam.toInt();
    auto report = QSharedPointer<TestReport>::create();
    report->id = id;
    const QSqlError e = qx::dao::fetch_by_id(report);
    if (e.type() != QSqlError::NoError) {
        // Nothing stored under this id: no hand-over, an empty record shown.
        LOG_INFO("main", QStringLiteral("showTestResult: no report with id %1: %2").arg(id).arg(e.text()));
        // A fresh object drops the requested id along with anything the failed fetch left behind.
        report = QSharedPointer<TestReport>::create();
    } else {
        const QList<QSharedPointer<TestReport>> reports{report};
        PlexaThreadCtrl::getInstance()->uploadResult(reports);
        LisThread::getInstance()->sendResultToLis(reports, false);
    }
    showTestInfo(report);
    showTableInfo(report);
}

void TestResultWidget::showWarnningDlg(QStringList results)
{
    bool beyondLimits = false;
    // One marked text is enough: ">120" triggers the warning, "12.5" alone doesn't.
    for (const QString& r : results) {
        if (r.contains(QLatin1Char('>')) || r.contains(QLatin1Char('<'))) {
            beyondLimits = true;
            break;
        }
    }
    if (beyondLimits)
        m_warningDlg->exec();
    setWarnningVisable(beyondLimits);
}

void TestResultWidget::on_pushButton_Finish_clicked()
{
    LOG_INFO("main", QStringLiteral("TestResultWidget::on_pushButton_Finish_clicked"));
    // Any nonzero status keeps the page open, and with it the current sampleVar, since newPid runs
    // on hiding.
    if (TestVarSingleton::getInstance()->cardStatus != 0) {
        DialogSingleton::getInstance()->showOkDlg(tr("请拔出已使用的检测卡"), BaseDialog::WarningType, true, true);
        return;
    }
    emit sigSwithPage(InsertCardPage, QVariant());
}

void TestResultWidget::newPid()
{
    SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
    // Copied before init() because test refers to the shared object; the worker also gets this
    // copy and never touches sampleVar.
    const QString pid = test.pid;
    // Writing the settings file and flushing the file system keep the GUI
    // thread for tens of milliseconds: the next page shows at once and the
    // file follows (nothing in this run reads the key back, so a lost write
    // only lets a later start continue after an older ID).
    const QString ini = AppPaths::settingsFile();
    QtConcurrent::run([pid, ini] {
        (void)Config::writeIniPara(QStringLiteral("Personalise"), {QStringLiteral("PreviousPid")}, {pid}, ini);
    });
    test.init();
    test.pid = Config::pidAutoNumber(pid, 1);
}
