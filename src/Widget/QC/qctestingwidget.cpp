#include "Widget/QC/qctestingwidget.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Analyse/Sample/samplealgothread.h"
#include "Config/Config.h"
#include "Database/QCReport.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "Util/result/errorcodeinterface.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>


namespace {

ElecFrame& board() { return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }
SampleAlgoThread* algo() { return SampleAlgoThread::getInstance(); }

void logBoth(const QString& text)
{
    LOG_INFO("main", text);
}

} // namespace

QCTestingWidget::QCTestingWidget(QWidget* parent) : BaseWidget(parent)
{
    setupUi();
    m_algorithmApi = new AlgorithmApiImpl;
    connect(&board(), &ElecFrame::sigPullCard, this, &QCTestingWidget::slotPullCard);
    connect(&m_progressTimer, &QTimer::timeout, this, &QCTestingWidget::onProgressTimeout);
    connect(m_algorithmApi, &AlgorithmApiImpl::sigAlgorithmEnd, this, &QCTestingWidget::slotRecTestResult);
}

QCTestingWidget::~QCTestingWidget()
{
    m_progressTimer.stop();
    // The algorithm thread may still report to the interface object.
    disconnect(m_algorithmApi, nullptr, this, nullptr);
    if (!algo()->isRunning())
        delete m_algorithmApi;
}

void QCTestingWidget::setupUi()
{
    setObjectName(QStringLiteral("QCTestingWidget"));
    resize(800, 1064);
    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(0, 60, 800, 48);
    label_2->setAlignment(Qt::AlignCenter);
    label_2->setStyleSheet(QStringLiteral("font-size:32px;color:#4D4D4D;"));
    label_2->setText(tr("正在检测"));
    CircularProgess = new CircularProgessBar(this);
    CircularProgess->setObjectName(QStringLiteral("CircularProgess"));
    CircularProgess->setGeometry(195, 140, 410, 410);
    CircularProgess->setCircleBrush(QBrush(QColor(QStringLiteral("#FFFFFF"))), QBrush(QColor(QStringLiteral("#FFFFFF"))));
    CircularProgess->setArcPenBrush(QBrush(QColor(QStringLiteral("#BE3731"))));
    CircularProgess->setArcPenDashPattern({0.13, 0.86}, true, QBrush(QColor(QStringLiteral("#F8E1E0"))));
    QFont font;
    font.setPointSize(56);
    CircularProgess->setTextProperty(QColor(QStringLiteral("#BE3731")), font);
    CircularProgess->setCircleRatio(1.0, 1.0, 0.912);
}

void QCTestingWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    const quint64 showing = ++m_showId;
    QTimer::singleShot(10, this, [this, showing] {
        if (showing == m_showId)
            startQCTest();
    });
    // qcProject holds the card's item list.
    m_runLength = TestVarSingleton::getInstance()->qcVar.qcProject == QLatin1String("ACT") ? 540 : 360;
}

void QCTestingWidget::hideEvent(QHideEvent* event)
{
    m_progressTimer.stop();
    const bool wasRunning = m_running;
    endRun();
    board().stopMcuTest();
    if (wasRunning || algo()->isRunning())
        algo()->stopThread();
    // The run is given up (or over): the device state and the lamp follow
    // the open faults again. A run a new showing started inside the board
    // stop's wait keeps its own.
    if (!m_running)
        ErrorCodeInterface::updateDevState();
    BaseWidget::hideEvent(event);
}

bool QCTestingWidget::previousRunEnded()
{
    if (algo()->isRunning()) {
        const unsigned limit = BoardTiming::scaled(kPreviousRunWaitMs);
        LOG_INFO("main", QStringLiteral("QCTestingWidget: algorithm thread of an earlier run still running"));
        algo()->stopThread();
        QElapsedTimer waited;
        waited.start();
        while (algo()->isRunning() && waited.elapsed() < qint64(limit))
            Config::msSleep(std::min(20u, limit));
        if (algo()->isRunning())
            return false;
    }
    // A result of an ended run may still wait in the queue: delivered now,
    // it finds no run of this page and is dropped.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return true;
}

void QCTestingWidget::startQCTest()
{
    if (!isVisible() || m_running)
        return;
    m_tickCount = 0;
    m_progressTimer.start(int(BoardTiming::scaled(1000)));
    setCircleProgressBar(0);
    // The earlier run's thread must have stopped reading the frame queue
    // before it is emptied for this one.
    const bool clear = previousRunEnded();
    if (!isVisible())
        return;
    if (!clear) {
        m_progressTimer.stop();
        DialogSingleton::getInstance()->showOkDlg(tr("上一检测任务尚未结束，请稍后重试"), BaseDialog::WarningType,
                                                  true, true);
        return;
    }
    // Testing only from here: while the start waits or is refused, the hub
    // and a card report see the instrument as it was.
    LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(LedFrame::LampBusy);
    TestVarSingleton::getInstance()->devState = 2;
    board().clearDataQueue();
    board().elecTestStartCmd(255);
    logBoth(QStringLiteral("chCount:%1").arg(4));
    ++m_runId;
    m_running = true;
    if (!algo()->startThread(m_algorithmApi, 4, false)) {
        endRun();
        m_progressTimer.stop();
        // No run: the state and the lamp follow the open faults again
        // before the board stop's wait lets others look.
        ErrorCodeInterface::updateDevState();
        board().stopMcuTest();
        DialogSingleton::getInstance()->showOkDlg(tr("上一检测任务尚未结束，请稍后重试"), BaseDialog::WarningType,
                                                  true, true);
    }
}

void QCTestingWidget::onProgressTimeout()
{
    if (!isVisible()) {
        m_progressTimer.stop();
        board().stopMcuTest();
        algo()->stopThread();
        return;
    }
    setCircleProgressBar(m_tickCount);
    ++m_tickCount;
}

void QCTestingWidget::setCircleProgressBar(int value)
{
    if (!isVisible())
        return;
    const float p = float(value) / float(m_runLength) * 100.0f;
    m_ringText = percentText(p);
    m_ringValue = p;
    CircularProgess->setText(m_ringText);
    CircularProgess->setProgressValue(m_ringValue);
    if (value >= m_runLength - 10) {
        m_progressTimer.stop();
        algo()->stopThread();
    }
}

QString QCTestingWidget::percentText(float percent)
{
    QString text = QString::number(double(percent), 'f', 1);
    text.chop(2);
    return text + QLatin1Char('%');
}

void QCTestingWidget::slotRecTestResult(const ResutlParam& param)
{
    if (!isVisible() || !m_running)
        return;
    const ResutlParam copy = param;
    const quint64 run = m_runId;
    QTimer::singleShot(10, this, [this, copy, run] {
        if (run == m_runId && m_running)
            stopQCTest(copy);
    });
}

void QCTestingWidget::stopQCTest(const ResutlParam& resultParam)
{
    logBoth(QStringLiteral("stopQCTest"));
    const quint64 run = m_runId;
    board().stopMcuTest();
    // The board stop waits with events running: the page may be gone.
    if (!isVisible() || run != m_runId || !m_running)
        return;
    endRun();
    if (!resultParam.error.isEmpty()) {
        emit sigSwithPage(QCTestErrorPage, resultParam.error);
        return;
    }
    const QSharedPointer<QCReport> report = ResultInterface::getInstance()->saveQCResultToDb(resultParam);
    if (report) {
        emit sigSwithPage(QCTestResultPage, int(report->id));
        return;
    }
    emit sigSwithPage(QCTestResultPage, QVariant());
    DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "算法错误"),
                                              BaseDialog::WarningType, true, true);
}

void QCTestingWidget::endRun()
{
    m_running = false;
    ++m_runId;
}

void QCTestingWidget::slotPullCard()
{
    if (!isVisible())
        return;
    logBoth(QStringLiteral("QCTestingWidget slotPullCard"));
    // The deferred start of this showing is void: it could otherwise run
    // inside the board stop below and start a test without a card.
    ++m_showId;
    endRun();
    board().stopMcuTest();
    algo()->stopThread();
    emit sigSwithPage(QCTestErrorPage, QStringLiteral("E015"));
}
