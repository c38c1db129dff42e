/*
 * Runs a hardware self-check of the board and turns the measured frames into error codes.
 * startSelfCheck() claims the service and starts the thread; run() empties the frame queue, sends
 * the command, sleeps while frames collect, then lets the boot or the card check drain and judge
 * them. Each check adds a code at most once, and an empty list at the end means that no fault was
 * found. m_busy, guarded by m_startMutex, spans the time from the claim until just before the
 * result is sent.
 */
#include "SingletonThreads/SelfCheck/selfcheckthread.h"

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Util/file/csvfile.h"
#include "Util/result/errorcodeinterface.h"
#include "log/Log.h"

#include <QMutexLocker>

#include <atomic>
#include <cmath>

namespace {

// Twenty frames keep the first ten and the last ten, which the boot check compares, from
// overlapping.
constexpr int kMinFrames = 20;
constexpr int kWindow = 5;

ElecFrame& elecFrame()
{
    return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
}

// The first window F[s] .. F[s+4] with a pump voltage above the threshold
// in all five frames.
bool pumpVoltageFault(const QList<SampleRawData>& frames, int threshold)
{
    // mid() cuts the window off at the end of the list, so the last four starts pass fewer than
    // five frames: of 20 frames, s = 17 passes three.
    for (int s = 0; s < frames.size(); ++s)
        if (ErrorCodeInterface::isPumpVotFault(frames.mid(s, kWindow), threshold))
            return true;
    return false;
}

// The caller must keep first + count within the list and count above zero. A frame without this
// LED adds 0 to the sum, since value() returns a default for a missing index.
double ledMean(const QList<SampleRawData>& frames, int first, int count, int led)
{
    double sum = 0.0;
    for (int f = first; f < first + count; ++f)
        sum += frames.at(f).ledList.value(led);
    return sum / count;
}

double pressureMean(const QList<SampleRawData>& frames, int first, int count, int channel)
{
    double sum = 0.0;
    for (int f = first; f < first + count; ++f)
        sum += frames.at(f).pressureList.value(channel).second;
    return sum / count;
}

QString num(double v)
{
    return QString::number(v);
}

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

SelfCheckThread* SelfCheckThread::getInstance()
{
    static SelfCheckThread instance;
    g_created = true;
    return &instance;
}

bool SelfCheckThread::created() { return g_created; }

SelfCheckThread::SelfCheckThread() : WorkerThread(QStringLiteral("self-check")) {}

SelfCheckThread::~SelfCheckThread()
{
    wait();
}

bool SelfCheckThread::startSelfCheck(SelfCheckThread::SelfCheckType type)
{
    // Holding the mutex through wait() cannot deadlock: run() takes it only to clear m_busy, and a
    // false m_busy means a previous run is already past that point.
    QMutexLocker lock(&m_startMutex);
    if (m_busy)
        return false;
    // The last run has sent its result and is only returning from run()
    // (a receiver in the worker's own thread cannot wait for that).
    if (!wait())
        return false;
    m_busy = true;
    // Set before start(), so run() can read it without the lock.
    m_checkType = type;
    start(QThread::InheritPriority);
    return true;
}

bool SelfCheckThread::isBusy() const
{
    QMutexLocker lock(&m_startMutex);
    return m_busy;
}

void SelfCheckThread::run()
{
    LOG_INFO("main", QStringLiteral("SelfCheckThread::run"));
    const SelfCheckType type = m_checkType;
    // Frames queued before the command belong to no check and would distort the means, so they go
    // first.
    elecFrame().clearDataQueue();
    elecFrame().elecHWSelfCheckCmd(int(type));
    QStringList codes;
    if (type == BootCheck) {
        QThread::msleep(BoardTiming::scaled(kBootRunMs));
        bootSelfCheck(codes);
        CsvFile::getInstance()->saveBootCheckCsvInThread();
    } else {
        QThread::msleep(BoardTiming::scaled(kCardRunMs));
        cardSelfCheck(codes);
        CsvFile::getInstance()->saveSelfCheckCsvInThread();
    }
    {
        // Cleared before the signal: a receiver that starts the next check on hearing the result
        // would otherwise be refused as busy.
        QMutexLocker lock(&m_startMutex);
        m_busy = false;
    }
    emit sigSelfCheckEnd(codes);
}

bool SelfCheckThread::takeFrames(QList<SampleRawData>& frames, QStringList& errCodeList)
{
    SampleRawData frame;
    while (elecFrame().getDataFromQueue(frame))
        frames.append(frame);
    if (frames.size() >= kMinFrames)
        return true;
    // Nothing judged is no pass: the board did not measure.
    LOG_INFO("main", QStringLiteral("self check frames too few:%1").arg(frames.size()));
    // This is then the only code of the run, as both checks return at once when takeFrames() is
    // false.
    errCodeList << QStringLiteral("E001.5");
    return false;
}

void SelfCheckThread::bootSelfCheck(QStringList& errCodeList)
{
    QList<SampleRawData> f;
    if (!takeFrames(f, errCodeList))
        return;
    const int n = f.size();

    if (pumpVoltageFault(f, 20))
        errCodeList << QStringLiteral("E001.1");

    const int leds = f.last().ledList.size();
    for (int i = 0; i < leds; ++i) {
        const double avg1 = ledMean(f, 0, 10, i);
        const double avg2 = ledMean(f, n - 10, 10, i);
        // The reading must move by at least 400 in either direction: means of 1000 and 1350 are a
        // fault, 1000 and 1400 pass.
        if (std::fabs(avg2 - avg1) < 400.0) {
            LOG_INFO("main", QStringLiteral("Led %1 fault avg1:%2 avg2:%3").arg(i).arg(num(avg1), num(avg2)));
            errCodeList << QStringLiteral("E001.2");
            break;
        }
    }

    // A lambda called on the spot, so that its return leaves both loops at the first bad value.
    // Exactly 150 or -150 still passes.
    [&] {
        for (const SampleRawData& r : f)
            for (const auto& p : r.pressureList)
                if (p.second < -150.0 || p.second > 150.0) {
                    LOG_INFO("main", QStringLiteral("pressure fault pressure:%1").arg(num(p.second)));
                    errCodeList << QStringLiteral("E001.3");
                    return;
                }
    }();

    for (const SampleRawData& r : f)
        if (r.heatTemp < 5.0 || r.heatTemp > 45.0) {
            LOG_INFO("main", QStringLiteral("heater  fault temp:%1").arg(num(r.heatTemp)));
            errCodeList << QStringLiteral("E001.7");
            break;
        }
}

void SelfCheckThread::cardSelfCheck(QStringList& errCodeList)
{
    QList<SampleRawData> f;
    if (!takeFrames(f, errCodeList))
        return;
    const int n = f.size();

    if (pumpVoltageFault(f, 12))
        errCodeList << QStringLiteral("E001.1");

    for (int s = 0; s < n; ++s)
        if (ErrorCodeInterface::isLedFault(f.mid(s, kWindow), 2000, 4095)) {
            errCodeList << QStringLiteral("E002.2");
            break;
        }

    // The first search skips 0, the second skips the level just found, which yields two different
    // drive levels for the pressure test.
    const int pwm1 = getStablePwm(0, f);
    const int pwm2 = getStablePwm(pwm1, f);
    LOG_INFO("main", QStringLiteral("pwmValue1 :%1").arg(pwm1));
    LOG_INFO("main", QStringLiteral("pwmValue2 :%1").arg(pwm2));
    if (pwm1 > 100 && pwm2 > 100) {
        const QList<SampleRawData> a = getSamePwmRaw(pwm1, f);
        const QList<SampleRawData> b = getSamePwmRaw(pwm2, f);
        // With more than 170 frames, the early mean (indexes 150 to 159) and the last ten never
        // overlap: at 171 frames the latter start at 161.
        if (a.size() > 170 && b.size() > 170 && !a.first().pressureList.isEmpty()) {
            const int channels = a.first().pressureList.size();
            for (int c = 0; c < channels; ++c) {
                const double avg1 = pressureMean(a, 150, 10, c);
                const double avg2 = pressureMean(a, a.size() - 10, 10, c);
                const double avg3 = pressureMean(b, 150, 10, c);
                const double avg4 = pressureMean(b, b.size() - 10, 10, c);
                LOG_INFO("main", QStringLiteral("avg1 :%1").arg(num(avg1)));
                LOG_INFO("main", QStringLiteral("avg2 :%1").arg(num(avg2)));
                LOG_INFO("main", QStringLiteral("avg3 :%1").arg(num(avg3)));
                LOG_INFO("main", QStringLiteral("avg4 :%1").arg(num(avg4)));
                // The first level must start above 1000 and lose less than 300; the second must
                // gain less than 300. So 1500 falling to 1250 passes and to 1200 fails, while 800
                // rising to 1100 fails.
                if (avg1 <= 1000.0 || avg1 >= avg2 + 300.0 || avg3 <= avg4 - 300.0) {
                    errCodeList << QStringLiteral("E002.1");
                    break;
                }
            }
        }
    }

    // Index 250 exists only from 251 frames on. The quotient makes a rise of 1.0 or less a fault:
    // 25.0 to 26.0 gives 0.2 and fails, 25.0 to 26.5 gives 0.3 and passes.
    if (n > 250) {
        const double t1 = f.at(0).heatTemp;
        const double t250 = f.value(250).heatTemp;
        if ((t250 - t1) / 5.0 <= 0.2) {
            LOG_INFO("main", QStringLiteral("heater  fault temp1:%1 temp250:%2").arg(num(t1), num(t250)));
            errCodeList << QStringLiteral("E002.7");
        }
    }
}

// Returns the first value, other than excluded, that occurs again within the next four frames; the
// repeat need not be adjacent. With 0 excluded, 0, 300, 310, 300, 310, 310, 310 gives 300. Zero
// stands for none found.
int SelfCheckThread::getStablePwm(int excluded, const QList<SampleRawData>& frames)
{
    const int n = frames.size();
    if (n <= 5)
        return 0;
    for (int i = 0; i <= n - 6; ++i) {
        const int p = frames.at(i).pwmList.value(0);
        // value(0) also yields 0 for an empty list, so emptiness is tested separately from a real
        // 0.
        if (p == excluded || frames.at(i).pwmList.isEmpty())
            continue;
        for (int j = i + 1; j <= i + 4; ++j)
            if (!frames.at(j).pwmList.isEmpty() && frames.at(j).pwmList.first() == p)
                return p;
    }
    return 0;
}

// Keeps frame order but closes gaps, so an index into the result counts frames at this level, not
// frames of the run.
QList<SampleRawData> SelfCheckThread::getSamePwmRaw(int pwm, const QList<SampleRawData>& frames)
{
    QList<SampleRawData> out;
    for (const SampleRawData& r : frames)
        if (!r.pwmList.isEmpty() && r.pwmList.first() == pwm)
            out.append(r);
    return out;
}
