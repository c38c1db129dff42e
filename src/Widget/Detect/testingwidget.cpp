#include "Widget/Detect/testingwidget.h"

#include "Analyse/BloodType/bloodtypealgothread.h"
#include "Analyse/Sample/algorithmapiimpl.h"
#include "Analyse/Sample/samplealgothread.h"
#include "Config/Config.h"
#include "Database/TestReport.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Util/result/errorcodeinterface.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QMap>

class TestingWidgetForm
{
public:
    QLabel* label_2 = nullptr;
    CircularProgessBar* CircularProgess = nullptr;

    void setupUi(QWidget* page)
    {
        page->setObjectName(QStringLiteral("TestingWidget"));
        page->resize(800, 1064);
        page->setWindowTitle(QStringLiteral("Form"));
        label_2 = new QLabel(page);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setGeometry(0, 60, 800, 48);
        label_2->setAlignment(Qt::AlignCenter);
        label_2->setStyleSheet(QStringLiteral("font-size:32px;color:#4D4D4D;"));
        CircularProgess = new CircularProgessBar(page);
        CircularProgess->setObjectName(QStringLiteral("CircularProgess"));
        CircularProgess->setGeometry(195, 140, 410, 410);
        retranslateUi(page);
    }
    void retranslateUi(QWidget*) { label_2->setText(TestingWidget::tr("正在检测")); }
};

namespace {

ElecFrame& board() { return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

void setLamp(LedFrame::HorseLampStatus state)
{
    LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(state);
}

constexpr int kBloodRunSeconds = 180;

} // namespace

TestingWidget::TestingWidget(QWidget* parent) : BaseWidget(parent), ui(new TestingWidgetForm)
{
    ui->setupUi(this);
    initFace();
    m_algorithmApi = new AlgorithmApiImpl;
    m_bloodThread = new BloodTypeAlgoThread(nullptr);
    qRegisterMetaType<SBloodTypeResult>("SBloodTypeResult");

    QRCodeSingleton* camera = QRCodeSingleton::getInstance();
    connect(&m_progressTimer, &QTimer::timeout, this, &TestingWidget::onProgressTimeout);
    connect(&board(), &ElecFrame::sigPullCard, this, &TestingWidget::slotPullCard);
    connect(m_algorithmApi, &AlgorithmApiImpl::sigAlgorithmEnd, this, &TestingWidget::slotRecTestResult);

    connect(m_bloodThread, &BloodTypeAlgoThread::CameraSessionBeginRequested, this,
            [this](QString taskId) {
                if (m_bloodRunActive && taskId == m_taskId)
                    QRCodeSingleton::getInstance()->BeginBloodSession(taskId);
            },
            Qt::QueuedConnection);
    connect(m_bloodThread, &BloodTypeAlgoThread::CameraSessionEndRequested, camera,
            &QRCodeSingleton::EndBloodSession, Qt::QueuedConnection);
    connect(m_bloodThread, &BloodTypeAlgoThread::CameraExposureSelected, camera,
            &QRCodeSingleton::SelectBloodExposure, Qt::QueuedConnection);
    connect(camera, &QRCodeSingleton::BloodSessionFailed, m_bloodThread, &BloodTypeAlgoThread::ReceiveCameraError);
    connect(m_bloodThread, &BloodTypeAlgoThread::CaptureRequested, this,
            [this](QString requestId, int exposure) {
                if (m_bloodRunActive && !m_taskId.isEmpty()
                    && requestId.startsWith(m_taskId + QLatin1Char('/'), Qt::CaseSensitive))
                    QRCodeSingleton::getInstance()->CaptureBloodImage(requestId, exposure);
            },
            Qt::QueuedConnection);
    connect(camera, &QRCodeSingleton::BloodImageCaptured, m_bloodThread, &BloodTypeAlgoThread::ReceiveImage);
    connect(m_bloodThread, &BloodTypeAlgoThread::Completed, this, &TestingWidget::finishBloodTypeTest,
            Qt::QueuedConnection);
    connect(m_bloodThread, &BloodTypeAlgoThread::ProgressChanged, this,
            [this](int seconds) {
                if (!m_bloodRunActive)
                    return;
                m_ringValue = (seconds * 100) / kBloodRunSeconds;
                ui->CircularProgess->setProgressValue(m_ringValue);
                m_ringText = tr("倒计时") + QLatin1Char('\n') + QString::number(kBloodRunSeconds - seconds)
                             + QLatin1Char('s');
                ui->CircularProgess->setText(m_ringText);
            },
            Qt::QueuedConnection);
}

TestingWidget::~TestingWidget()
{
    m_progressTimer.stop();
    m_bloodThread->Stop();
    m_bloodThread->wait();
    delete m_bloodThread;
    // The algorithm thread may still report to the interface object.
    disconnect(m_algorithmApi, nullptr, this, nullptr);
    if (!SampleAlgoThread::getInstance()->isRunning())
        delete m_algorithmApi;
    delete ui;
}

void TestingWidget::initFace()
{
    CircularProgessBar* ring = ui->CircularProgess;
    ring->setArcPenDashPattern({0.13, 0.86}, true, QBrush(QColor(QStringLiteral("#F8E1E0"))));
    ring->setCircleBrush(QBrush(QColor(QStringLiteral("#FFFFFF"))), QBrush(QColor(QStringLiteral("#FFFFFF"))));
    ring->setArcPenBrush(QBrush(QColor(QStringLiteral("#BE3731"))));
    QFont font;
    font.setPointSize(56);
    ring->setTextProperty(QColor(QStringLiteral("#BE3731")), font);
    ring->setCircleRatio(1.0, 1.0, 0.912);
    ring->setCountdownTextStyle(48, 44, QColor(QStringLiteral("#CF4F49")));
}

// ---- showing and hiding -------------------------------------------------------

void TestingWidget::showEvent(QShowEvent* event)
{
    LOG_INFO("main", QStringLiteral("TestingWidget::showEvent"));
    BaseWidget::showEvent(event);
    const quint64 showing = ++m_showId;
    if (m_coagState != CoagIdle || m_bloodRunActive) {
        LOG_INFO("main", QStringLiteral("TestingWidget: run goes on, tick:%1").arg(m_tickCount));
        return;
    }
    QTimer::singleShot(10, this, [this, showing] {
        if (showing == m_showId && isVisible())
            startSampleTest();
    });
}

void TestingWidget::hideEvent(QHideEvent* event)
{
    // A run goes on while the page is hidden; its end leads to its page.
    if (m_coagState == CoagIdle && !m_bloodRunActive) {
        m_progressTimer.stop();
        setCircleProgressBar(0);
    }
    BaseWidget::hideEvent(event);
}

// ---- starting -----------------------------------------------------------------

void TestingWidget::startSampleTest()
{
    if (m_coagState != CoagIdle || m_bloodRunActive) {
        LOG_INFO("main", QStringLiteral("TestingWidget::startSampleTest: a run of this page goes on"));
        return;
    }
    if (TestVarSingleton::getInstance()->sampleVar.cardType == 2)
        startBloodTypeTest();
    else
        startCoagulationTest();
}

void TestingWidget::refuseStart(const QString& text)
{
    DialogSingleton::getInstance()->showOkDlg(text, BaseDialog::WarningType, true, true);
    // A card pull while the box was up has already led elsewhere.
    if (isVisible())
        emit sigSwithPage(InsertCardPage, QVariant());
}

void TestingWidget::startBloodTypeTest()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    if (m_bloodRunActive || m_bloodThread->isRunning() || SampleAlgoThread::getInstance()->isRunning()) {
        refuseStart(tr("上一检测任务尚未结束，请稍后重试"));
        return;
    }
    state->sampleVar.testStartDT = QDateTime::currentDateTime();
    m_testSnapshot = state->sampleVar;
    m_taskId = m_testSnapshot.testStartDT.toString(QStringLiteral("yyyyMMddhhmmss"));
    board().clearDataQueue();
    m_bloodRunActive = true;
    if (!m_bloodThread->Start(m_taskId, EBloodTypeProject(m_testSnapshot.cardInfo.bloodTypeProject),
                              m_testSnapshot.cardImage)) {
        m_bloodRunActive = false;
        m_taskId.clear();
        refuseStart(tr("血型检测启动失败，请确认定位图及算法配置"));
        return;
    }
    state->devState = 2;
    setLamp(LedFrame::LampBusy);
    m_ringValue = 0;
    ui->CircularProgess->setProgressValue(0);
    m_ringText = tr("倒计时") + QStringLiteral("\n180s");
    ui->CircularProgess->setText(m_ringText);
    board().elecTestStartCmd(255);
}

bool TestingWidget::previousAlgorithmRunEnded()
{
    SampleAlgoThread* algo = SampleAlgoThread::getInstance();
    if (!algo->isRunning()) {
        dropStaleResult();
        return true;
    }
    const unsigned limit = BoardTiming::scaled(kPreviousRunWaitMs);
    LOG_INFO("main", QStringLiteral("TestingWidget: algorithm thread of an earlier run still running, "
                                    "waiting up to %1 ms")
                         .arg(limit));
    algo->stopThread();
    QElapsedTimer waited;
    waited.start();
    while (algo->isRunning() && waited.elapsed() < qint64(limit))
        Config::msSleep(std::min(20u, limit));
    if (algo->isRunning()) {
        LOG_INFO("main", QStringLiteral("TestingWidget: earlier algorithm run did not end within %1 ms").arg(limit));
        return false;
    }
    LOG_INFO("main", QStringLiteral("TestingWidget: earlier algorithm run ended after %1 ms").arg(waited.elapsed()));
    dropStaleResult();
    return true;
}

void TestingWidget::dropStaleResult()
{
    // An ended run's result may still wait in the queue, also when its thread
    // had ended before this start looked: delivered now, it finds no run of
    // this page and is dropped, instead of ending the new run.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TestingWidget::startCoagulationTest()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    if (m_bloodThread->isRunning()) {
        refuseStart(tr("上一检测任务尚未结束，请稍后重试"));
        return;
    }
    // The frame queue is emptied and the board started only once the
    // earlier run's thread has stopped reading it.
    if (!previousAlgorithmRunEnded()) {
        refuseStart(tr("上一检测任务尚未结束，请稍后重试"));
        return;
    }
    // The wait lets events through: a pull may have led elsewhere, or a
    // start of a later showing may have come first.
    if (!isVisible() || m_coagState != CoagIdle)
        return;

    m_runLength = state->sampleVar.itemName == QLatin1String("ACT") ? 540 : 360;
    m_tickCount = 0;
    m_progressTimer.start(int(BoardTiming::scaled(1000)));
    setCircleProgressBar(0);
    state->sampleVar.testStartDT = QDateTime::currentDateTime();
    setLamp(LedFrame::LampBusy);
    state->devState = 2;
    board().clearDataQueue();
    board().elecTestStartCmd(255);
    LOG_INFO("main", QStringLiteral("chCount:%1").arg(4));
    ++m_runId;
    m_coagState = CoagRunning;
    if (!SampleAlgoThread::getInstance()->startThread(m_algorithmApi, 4, false)) {
        m_coagState = CoagIdle;
        m_progressTimer.stop();
        // No run: the state and the lamp follow the open faults again
        // before the board stop's wait lets others look.
        ErrorCodeInterface::updateDevState();
        board().stopMcuTest();
        refuseStart(tr("上一检测任务尚未结束，请稍后重试"));
    }
}

// ---- coagulation progress and result -------------------------------------------

void TestingWidget::onProgressTimeout()
{
    if (TestVarSingleton::getInstance()->sampleVar.cardType == 2)
        return;
    if (m_coagState != CoagRunning) {
        m_progressTimer.stop();
        return;
    }
    setCircleProgressBar(m_tickCount);
    ++m_tickCount;
}

void TestingWidget::showRing(int n)
{
    const float p = float(n) / float(m_runLength) * 100.0f;
    m_ringValue = p;
    QString text = QString::number(double(p), 'f', 1);
    text.chop(2);
    m_ringText = text + QLatin1Char('%');
    ui->CircularProgess->setProgressValue(m_ringValue);
    ui->CircularProgess->setText(m_ringText);
}

void TestingWidget::setCircleProgressBar(int n)
{
    showRing(n);
    if (n >= m_runLength - 10) {
        LOG_INFO("main", QStringLiteral("TestingWidget timeCountEnd"));
        m_progressTimer.stop();
        SampleAlgoThread::getInstance()->stopThread();
    }
}

void TestingWidget::slotRecTestResult(const ResutlParam& param)
{
    if (m_coagState != CoagRunning) {
        const QString why = isVisible() ? QStringLiteral("no run of this page") : QStringLiteral("widget is not visible");
        LOG_INFO("main", QStringLiteral("slotRecTestResult ignored: %1; visible:%2; hidden:%3; errorCode:%4; "
                                        "resultCount:%5; chErrCount:%6")
                             .arg(why)
                             .arg(isVisible() ? 1 : 0)
                             .arg(isHidden() ? 1 : 0)
                             .arg(param.error)
                             .arg(param.results.size())
                             .arg(param.codes.size()));
        return;
    }
    m_coagState = CoagEnding;
    m_progressTimer.stop();
    const ResutlParam copy = param;
    const quint64 run = m_runId;
    QTimer::singleShot(10, this, [this, copy, run] {
        if (run == m_runId && m_coagState == CoagEnding)
            stopSampleTest(copy);
    });
}

void TestingWidget::stopSampleTest(const ResutlParam& param)
{
    LOG_INFO("main", QStringLiteral("TestingWidget stopSampleTest"));
    const quint64 run = m_runId;
    board().stopMcuTest();
    // The board stop waits with events running: a pull meanwhile ended the run.
    if (run != m_runId || m_coagState != CoagEnding)
        return;
    endCoagulationRun();
    if (!param.error.isEmpty()) {
        deliver(TestErrorPage, param.error);
        return;
    }
    const QSharedPointer<TestReport> report = ResultInterface::getInstance()->saveTestResultToDb(param);
    if (report)
        deliver(TestResultPage, int(report->id));
    else
        deliver(TestResultPage, QVariant(), QCoreApplication::translate("QObject", "算法错误"));
}

void TestingWidget::endCoagulationRun()
{
    m_coagState = CoagIdle;
    ++m_runId;
    m_progressTimer.stop();
}

void TestingWidget::deliver(int page, const QVariant& param, const QString& message)
{
    // The end of a run is never kept for a later showing: the result and
    // error pages store it, hand it on and close the test, so it is led
    // there also from another page (the fault list opened during the run).
    if (!isVisible())
        LOG_INFO("main", QStringLiteral("TestingWidget: run ended while hidden, page %1 requested").arg(page));
    emit sigSwithPage(page, param);
    if (!message.isEmpty())
        DialogSingleton::getInstance()->showOkDlg(message, BaseDialog::WarningType, true, true);
}

// ---- card pulled ---------------------------------------------------------------

void TestingWidget::slotPullCard()
{
    const bool runGoesOn = m_coagState != CoagIdle || m_bloodRunActive;
    if (!isVisible() && !runGoesOn)
        return;
    // The typing has its verdict and the board is being stopped: the
    // result goes on to its page, a pull now is not a failed test.
    if (m_bloodFinishing)
        return;
    LOG_INFO("main", QStringLiteral("TestingWidget slotPullCard"));
    // A start still waiting for its 10 ms is void: the card is gone, and the
    // board stop below lets that timer through.
    ++m_showId;
    const bool blood = TestVarSingleton::getInstance()->sampleVar.cardType == 2;
    // Marked first: the board stop below lets events through.
    if (m_coagState != CoagIdle)
        endCoagulationRun();
    const bool bloodWasActive = m_bloodRunActive;
    m_bloodRunActive = false;
    m_taskId.clear();
    board().stopMcuTest();
    if (blood || bloodWasActive)
        m_bloodThread->Stop();
    else
        SampleAlgoThread::getInstance()->stopThread();
    deliver(TestErrorPage, QStringLiteral("E015"));
}

// ---- blood-typing result -------------------------------------------------------

void TestingWidget::finishBloodTypeTest(const SBloodTypeResult& result)
{
    if (!m_bloodRunActive || result.taskId != m_taskId)
        return;
    m_bloodRunActive = false;
    m_taskId.clear();
    // As on a pull: no deferred start may run inside the board stop.
    ++m_showId;
    m_bloodFinishing = true;
    board().stopMcuTest();
    m_bloodFinishing = false;
    // A pulled card ends the frame watch with the optics of an empty slot (or
    // no frames) before its pull report comes: with the card out, a failed
    // typing is the pull's.
    if (!result.error.isEmpty() && TestVarSingleton::getInstance()->cardStatus == 0) {
        LOG_INFO("main", QStringLiteral("TestingWidget: blood typing ended with \"%1\" on a pulled card: E015")
                             .arg(result.error));
        deliver(TestErrorPage, QStringLiteral("E015"));
        return;
    }
    if (result.error.isEmpty()) {
        const QSharedPointer<TestReport> report =
            ResultInterface::getInstance()->SaveBloodTypeResult(m_testSnapshot, EBloodTypeResult(result.result));
        if (report) {
            SampleTestVar& live = TestVarSingleton::getInstance()->sampleVar;
            live.bloodTypeResult = EBloodTypeResult(result.result);
            live.testEndDT = report->testEndDT;
            emit sigSwithPage(TestResultPage, int(report->id));
        } else {
            // No result or error page closes this run: its state ends here.
            ErrorCodeInterface::updateDevState();
            emit sigSwithPage(InsertCardPage, QVariant());
            DialogSingleton::getInstance()->showOkDlg(tr("血型检测结果保存失败"), BaseDialog::WarningType, true,
                                                      true);
        }
        return;
    }
    if (result.error.startsWith(QLatin1String("E0"), Qt::CaseSensitive)) {
        emit sigSwithPage(TestErrorPage, result.error);
        return;
    }
    QMap<QString, QVariant> description;
    description.insert(QStringLiteral("description"), result.error);
    emit sigSwithPage(TestErrorPage, description);
}
