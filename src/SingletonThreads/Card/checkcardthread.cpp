/*
 * Runs one card check in a worker thread. startCheck() prepares the shared frame list and
 * threshold block and starts run(), which sends the check command and polls isPwmStable() until
 * the drive settles, the polls run out or stopCheck() clears m_isRunning. The collected frames are
 * then judged and the result is sent. The preparation must be over before start(), as the running
 * thread uses the same fields without a lock.
 */
#include "SingletonThreads/Card/checkcardthread.h"

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Util/file/csvfile.h"
#include "log/Log.h"

#include <QCoreApplication>

#include <atomic>
#include <cmath>

namespace {

constexpr int kStableFrames = 5;

ElecFrame& elecFrame()
{
    return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
}

// The code stays outside the translation, so it reads the same in every language. The message is
// looked up at each call, under the "QObject" context that QT_TRANSLATE_NOOP marks it with.
QString failText(const char* code, const char* message)
{
    return QString::fromLatin1(code) + QCoreApplication::translate("QObject", message);
}

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

CheckCardThread* CheckCardThread::getInstance()
{
    static CheckCardThread instance;
    g_created = true;
    return &instance;
}

bool CheckCardThread::created() { return g_created; }

CheckCardThread::CheckCardThread() : WorkerThread(QStringLiteral("card check")) {}

CheckCardThread::~CheckCardThread()
{
    // Cleared first, so the loop in run() ends at its next test and the wait doesn't last through
    // the remaining polls.
    m_isRunning = false;
    wait();
}

bool CheckCardThread::startCheck(CheckCardThread::CardType type)
{
    // The frame list belongs to the running check until its run() returns;
    // a stopped run notices the stop at its next poll.
    if (isRunning()) {
        LOG_INFO("main", QStringLiteral("CheckCardThread::startCheck wait for last run"));
        if (!wait(kPreviousRunWaitMs)) {
            LOG_INFO("main", QStringLiteral("CheckCardThread::startCheck refused: last run still going"));
            return false;
        }
    }
    m_cardType = type;
    m_isRunning = true;
    init();
    start(QThread::InheritPriority);
    return true;
}

QString CheckCardThread::checkFailedText()
{
    return failText("E030:", QT_TRANSLATE_NOOP("QObject", "检测卡校验失败\n请拔卡重试或更换检测卡"));
}

void CheckCardThread::stopCheck()
{
    LOG_INFO("main", QStringLiteral("CheckCardThread::stopCheck"));
    m_isRunning = false;
}

void CheckCardThread::init()
{
    m_rawDataList.clear();
    // Taken once per check, so all frames are judged by the same limits.
    m_thParam = elecFrame().getElecThParamBytes();
    // Frames left in the queue by an earlier check would otherwise count towards the five stable
    // ones.
    elecFrame().clearDataQueue();
}

void CheckCardThread::run()
{
    LOG_INFO("main", QStringLiteral("CheckCardThread::run type:%1").arg(int(m_cardType)));
    elecFrame().elecCheckCardCmd();
    // Starts as the failure, so running out of polls reports E030 without a branch of its own.
    QString result = checkFailedText();
    bool settled = false;
    int polls = 0;
    // At most 300 polls of 50 ms, about 15 seconds before scaling.
    while (polls < kMaxPolls && m_isRunning) {
        ++polls;
        if (isPwmStable()) {
            result = m_cardType == TestCard ? checkTestCard() : checkSelfCardState();
            settled = true;
            break;
        }
        BoardTiming::sleep(kPollMs);
    }
    if (!settled && polls >= kMaxPolls)
        LOG_INFO("main", QStringLiteral("CheckCardThread wTisk >= timeout"));

    if (m_isRunning) {
        emit sigCheckCardEnd(result);
        CsvFile::getInstance()->saveCheckCardCsvInThread();
    } else {
        LOG_INFO("main", QStringLiteral("m_isRunning is false"));
    }
    // Reached on every way out of the loop, so the board is told to stop sampling after a pass, a
    // failure, a timeout or a stop.
    elecFrame().elecSampleStopCmd();
    m_isRunning = false;
}

// Takes at most one frame per call and keeps those with status 1. With first PWM values 40, 42,
// 42, 42, 42, 42 the fifth frame still fails because of the 40, and the sixth settles it.
bool CheckCardThread::isPwmStable()
{
    SampleRawData frame;
    if (!elecFrame().getDataFromQueue(frame))
        return false;
    if (frame.status != 1)
        return false;
    m_rawDataList.append(frame);
    if (m_rawDataList.size() < kStableFrames)
        return false;
    const QList<SampleRawData> last = m_rawDataList.mid(m_rawDataList.size() - kStableFrames);
    // Must come before the comparison, as first() on an empty list is not allowed.
    for (const SampleRawData& r : last)
        if (r.pwmList.isEmpty()) {
            LOG_INFO("algo", QStringLiteral("pwmValueList.isEmpty()"));
            return false;
        }
    const int pwm0 = last.first().pwmList.first();
    for (const SampleRawData& r : last)
        if (r.pwmList.first() != pwm0)
            return false;
    for (int i = 0; i < kStableFrames; ++i)
        LOG_INFO("main", QStringLiteral("rawData%1 pwm0:%2").arg(i + 1).arg(last.at(i).pwmList.first()));
    return true;
}

// Returns at the first value out of limits, pressures before LEDs within a frame. It covers all
// frames kept, including those before the drive settled. An empty text means passed.
QString CheckCardThread::checkTestCard()
{
    LOG_INFO("main", QStringLiteral("checkTestCard"));
    const McuThParamBlock th = ElecFrame::decodeThParamBlock(m_thParam);
    const double maxPressure = th.c_null_card_ps;
    const int ledLow = th.c_null_card_pd_low;
    const int ledHigh = th.c_null_card_pd_high;
    for (int index = 0; index < m_rawDataList.size(); ++index) {
        const SampleRawData& r = m_rawDataList.at(index);
        for (int ch = 0; ch < r.pressureList.size(); ++ch) {
            const double p = r.pressureList.at(ch).second;
            // The sign doesn't matter and the limit itself passes: with a limit of 5, -5.2 fails
            // and 5.0 is accepted. The LED limits are inclusive too.
            if (std::fabs(p) > maxPressure) {
                LOG_INFO("main", QStringLiteral("index:%1 ch%2 pressure:%3").arg(index).arg(ch).arg(QString::number(p, 'g', 6)));
                return failText("E013:", QT_TRANSLATE_NOOP("QObject", "此检测卡已使用或流道压力异常\n 请拔卡重试或更换检测卡"));
            }
        }
        for (int led = 0; led < r.ledList.size(); ++led) {
            const int v = r.ledList.at(led);
            if (v < ledLow || v > ledHigh) {
                LOG_INFO("main", QStringLiteral("index:%1 led%2 ledAd:%3").arg(index).arg(led).arg(v));
                return failText("E018:", QT_TRANSLATE_NOOP("QObject", "检测卡反射率超出范围\n 请拔卡重试或更换检测卡"));
            }
        }
    }
    return QString();
}

// Passes whatever the frames hold; a self-check card can still fail with E030 when the drive never
// settles.
QString CheckCardThread::checkSelfCardState()
{
    return QString();
}
