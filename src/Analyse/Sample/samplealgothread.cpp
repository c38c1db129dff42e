/*
 * Carries one coagulation run on its own thread, from incoming frames to the delivered result.
 * Frames are split into per-channel point lists, and a channel is evaluated whenever enough points
 * have gathered past its start point; an evaluation either closes the channel with a time or an
 * error, or leaves it open for more data. When the loop ends, open channels are closed, channels 3
 * and 4 may share a time, and the outcome goes out through the IAlgorithmApi. The run flag links
 * the controlling calls to the loop, and the channel records are reset only while no run is going.
 */
#include "Analyse/Sample/samplealgothread.h"

#include "Analyse/Sample/algorithmfunction.h"

#include "ElecBox/samplerawdata.h"
#include "Global/testvarsingleton.h"
#include "log/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

// Each line carries the location of the statement that logs.
#define ALGO_LOG(text) LOG_AT_CALL_SITE(algoLog(text))

namespace {

constexpr int kIndexOffset = 10000;   // frame indexes below this carry no point
constexpr int kPointsPerCompute = 500;
constexpr double kFitWindow = 450.0;  // points either side of the jump point

// Matches the -1.0 that resultError stores, with a tolerance because the value is a double.
bool isFailed(double t) { return std::fabs(t + 1.0) < 0.001; }

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

SampleAlgoThread* SampleAlgoThread::getInstance()
{
    // Constructed on the first call and destroyed when the program exits.
    static SampleAlgoThread instance;
    g_created = true;
    return &instance;
}

// Answers without constructing the instance, which getInstance would do.
bool SampleAlgoThread::created() { return g_created; }

SampleAlgoThread::SampleAlgoThread() : WorkerThread(QStringLiteral("algorithm")) {}

SampleAlgoThread::~SampleAlgoThread()
{
    // Clearing the flag only ends the frame loop; the thread still closes its channels and
    // delivers its result before wait returns. The API object must therefore still exist at this
    // point.
    m_bRunning = false;
    wait();
}

void SampleAlgoThread::setDelays(int livePassMs, int idleMs, int endMs)
{
    // Negative delays become 0, and 0 skips the sleep altogether, so an idle delay of 0 makes a
    // live run poll without a pause.
    m_livePassMs = std::max(0, livePassMs);
    m_idleMs = std::max(0, idleMs);
    m_endMs = std::max(0, endMs);
}

void SampleAlgoThread::algoLog(const QString& text)
{
    if (m_pApi)
        m_pApi->algoLog(text);
}

void SampleAlgoThread::init(int chCount)
{
    // Raised before the thread starts rather than inside run, so that a stopThread call arriving
    // before the loop begins is not overwritten.
    m_bRunning = true;
    m_ErrorCode.clear();
    m_chCount = chCount;
}

bool SampleAlgoThread::startThread(IAlgorithmApi* api, int chCount, bool simulation)
{
    if (!api)
        return false;
    // Must come before any member is changed, since a running thread is still using the records
    // and the API pointer.
    if (isRunning()) {
        LOG_AT_CALL_SITE(api->algoLog("SampleAlgoThread::startThread refused: a run is still going"));
        return false;
    }
    init(chCount);
    m_pApi = api;
    m_bSimulation = simulation;
    m_pApi->init();
    m_pApi->initParam(m_chParamList);
    ALGO_LOG(QString("SampleAlgoThread::startThread ch count:%1").arg(chCount));
    m_algorithm.m_logFunc = [this](QString text) {
        if (m_pApi)
            m_pApi->algoLog(text);
    };
    start(QThread::InheritPriority);
    return true;
}

// Only asks the loop to end. The frame in hand is finished, and the closing steps of run still
// produce and deliver an outcome.
void SampleAlgoThread::stopThread()
{
    ALGO_LOG("SampleAlgoThread stopThread");
    m_bRunning = false;
}

// The order matters: open channels must be closed before a time can be shared, and sharing must be
// done before the results are collected. This holds after an error code too.
void SampleAlgoThread::run()
{
    ALGO_LOG("SampleAlgoThread start");
    algoThreadRunning();
    calcUnfinishCh();
    fibTTResult();
    if (m_endMs > 0)
        QThread::msleep(m_endMs);
    algoCompleted();
    // Logging still goes through the API after the result is out, so its object has to outlive the
    // thread's run, not just the delivery.
    printfParam();
    ALGO_LOG("SampleAlgoThread finish");
}

void SampleAlgoThread::algoThreadRunning()
{
    // A run never evaluates more channels than it has records for.
    const int chCount = std::min(m_chCount, int(m_chParamList.size()));
    ChannelMap chMap;
    for (int i = 0; i < chCount; ++i)
        chMap.append(QList<ChannelRawData>());

    while (m_bRunning) {
        SampleRawData frame;
        const bool got = m_pApi->getRawData(frame);
        // A frame with too few channels is treated like no frame. In a simulation that means the
        // data has run out and the loop ends; a live run waits and asks again.
        if (!got || frame.pressureList.size() < m_chCount) {
            if (m_bSimulation) {
                ALGO_LOG("Simulation not data");
                m_bRunning = false;
                break;
            }
            if (m_idleMs > 0)
                QThread::msleep(m_idleMs);
            continue;
        }

        if (!m_bSimulation) {
            // Checked before the points are stored, so the frame that ends the run adds nothing to
            // the channels.
            m_ErrorCode = m_pApi->checkError(frame);
            if (!m_ErrorCode.isEmpty()) {
                ALGO_LOG("m_ErrorCode:" + m_ErrorCode);
                m_bRunning = false;
                break;
            }
        }

        // The index of channel 1 decides for the whole frame: 9999 is skipped, 10000 becomes point
        // 0.
        if (frame.pressureList.at(0).first > kIndexOffset - 1) {
            for (int i = 0; i < chCount; ++i) {
                const QPair<int, double>& pair = frame.pressureList.at(i);
                ChannelRawData point;
                point.index = pair.first - kIndexOffset;
                point.value = float(pair.second);
                m_algorithm.addChannelMapData(i, chMap, point);

                ChannelParam param = m_chParamList.at(i);
                if (param.bIsChEnd)
                    continue;
                const int size = chMap.at(i).size();
                // A fresh record starts at index 0, so its first evaluation comes at 500 points;
                // with a start at 600 the next one comes at 1100.
                if (size - param.startPoint.first >= kPointsPerCompute) {
                    ALGO_LOG(QString("calc ch%1 data size:%2 start:%3").arg(i).arg(size).arg(param.startPoint.first));
                    SamplePointList points;
                    m_algorithm.pairMedianFilter(i, 0, chMap, points);
                    param.filterDataList = points;
                    ALGO_LOG(QString("ch%1 filterDataList size:%2").arg(i).arg(points.size()));
                    // Runs before the new search, so it scans from the last valley of the previous
                    // evaluation. It reads filterDataList, which therefore has to be stored first.
                    m_algorithm.isChannelStop(i, param);
                    m_algorithm.findAllPeakValley(i, points, param);
                    m_algorithm.syncPeakValley(param.peakList, param.zeroUpList, param.zeroDownList,
                                               param.valleyList);
                    m_algorithm.calcStartPoint(points, param);
                    // A final evaluation always closes the channel; an online one may leave it
                    // open and try again with more points.
                    calcPerid(param.bIsChannelStop ? ALGO_FINAL : ALGO_ONLINE, i, param);
                }
                m_chParamList[i] = param;
            }
        }

        if (m_algorithm.isAllChEnd(m_chCount, m_chParamList)) {
            ALGO_LOG("AllChEnd");
            m_bRunning = false;
        }
        const int pause = m_bSimulation ? m_idleMs : m_livePassMs;
        if (pause > 0)
            QThread::msleep(pause);
    }
}

// Closes the channels still open when the loop ends, whether by stop, error code or end of data. A
// channel that was never evaluated, having fewer than 500 points, gets error 1. The others are
// judged on the extremes of their last evaluation.
void SampleAlgoThread::calcUnfinishCh()
{
    const int chCount = std::min(m_chCount, int(m_chParamList.size()));
    for (int i = 0; i < chCount; ++i) {
        ChannelParam param = m_chParamList.at(i);
        if (param.bIsChEnd)
            continue;
        if (param.filterDataList.isEmpty())
            resultError(i, 1, param);
        else
            calcPerid(ALGO_FINAL, i, param);
        m_chParamList[i] = param;
    }
}

void SampleAlgoThread::fibTTResult()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    if (state->testMode == 1 || m_chCount != 4 || m_chParamList.size() < 4)
        return;
    // Channels 3 and 4 stand in for each other only when they measure the
    // same item: on a multi-item panel they carry different reagents.
    const QString panel = state->sampleVar.cardInfo.itemName;
    if (panel.isEmpty() || panel.contains('-'))
        return;
    // References, so that the stored records themselves change.
    ChannelParam& ch3 = m_chParamList[2];
    ChannelParam& ch4 = m_chParamList[3];
    // Acts only when exactly one of the two failed: times of -1 and 25.2 become 25.2 and 25.2.
    // Only the time is copied; the errorCode of the failed channel stays and is still reported.
    if (isFailed(ch3.timeResult) && std::fabs(ch4.timeResult + 1.0) > 0.001) {
        ALGO_LOG(QString("ch2 takes the time of ch3:%1").arg(ch4.timeResult));
        ch3.timeResult = ch4.timeResult;
    } else if (isFailed(ch4.timeResult) && std::fabs(ch3.timeResult + 1.0) > 0.001) {
        ALGO_LOG(QString("ch3 takes the time of ch2:%1").arg(ch3.timeResult));
        ch4.timeResult = ch3.timeResult;
    }
}

void SampleAlgoThread::algoCompleted()
{
    ALGO_LOG("SampleAlgoThread::algoCompleted");
    ResutlParam result;
    // An error code replaces the whole outcome: results and codes stay empty.
    if (!m_ErrorCode.isEmpty()) {
        result.error = m_ErrorCode;
    } else {
        QList<double> times;
        QList<int> codes;
        const int chCount = std::min(m_chCount, int(m_chParamList.size()));
        for (int i = 0; i < chCount; ++i) {
            times.append(m_chParamList.at(i).timeResult);
            codes.append(m_chParamList.at(i).errorCode);
        }
        // A simulation delivers the plain clotting times. In a live run calcEquResult turns them
        // into item values in the same list, and the lot correction has to follow because it works
        // on those values. If no equation applies, results is empty, yet the channel codes are
        // still sent.
        if (!m_bSimulation) {
            if (m_pApi->calcEquResult(times)) {
                TestVarSingleton* state = TestVarSingleton::getInstance();
                const QString lot = state->testMode == 1 ? state->qcVar.cardLot : state->sampleVar.cardLot;
                m_pApi->adjResult(QVariant(lot), times);
            } else {
                ALGO_LOG("SampleAlgoThread::calcEquResult false");
                times.clear();
            }
        }
        result.results = times;
        result.codes = codes;
    }
    m_pApi->calcResultEnd(result);
}

void SampleAlgoThread::printfParam()
{
    const int chCount = std::min(m_chCount, int(m_chParamList.size()));
    for (int i = 0; i < chCount; ++i) {
        const ChannelParam& p = m_chParamList.at(i);
        m_algorithm.printfPairList(QString("ch%1 peak").arg(i), p.peakList);
        m_algorithm.printfPairList(QString("ch%1 zeroUp").arg(i), p.zeroUpList);
        m_algorithm.printfPairList(QString("ch%1 zeroDown").arg(i), p.zeroDownList);
        m_algorithm.printfPairList(QString("ch%1 valley").arg(i), p.valleyList);
        m_algorithm.printfPairList(QString("ch%1 ampli").arg(i), p.ampliList);
    }
}

// ---- clotting-time detection ------------------------------------------------

void SampleAlgoThread::calcPerid(ALGO_TYPE algo, int ch, ChannelParam& param)
{
    if (param.bIsChEnd)
        return;
    ALGO_LOG(QString("ch%1 calcPerid algo_type:%2").arg(ch).arg(int(algo)));

    // Rebuilt from the extremes on every call, because the smoothing works in place and would
    // otherwise pile up.
    SamplePointList list =
        m_algorithm.findAllAmplitude(param.peakList, param.valleyList, param.zeroUpList, param.zeroDownList);
    m_algorithm.getAmpliAvg(list);
    param.ampliList = list;
    const int n = list.size();
    ALGO_LOG(QString("ch%1 perid:%2").arg(ch).arg(n));

    // Online needs five amplitudes, three peaks with their valleys; a final evaluation makes do
    // with three, two peaks with their valleys.
    const bool enough = (algo == ALGO_ONLINE && n > 4) || (algo == ALGO_FINAL && n > 2);
    if (!enough) {
        if (algo == ALGO_FINAL) {
            // Too few amplitudes on a stopped channel still give a time, taken from its stop
            // point; without a stop it is error 2.
            if (param.bIsChannelStop)
                resultEnd(ch, param.stopPoint.first, param);
            else
                resultError(ch, 2, param);
        }
        return;
    }

    double b = 0.0;
    int L = 0;
    // The return value can be ignored, since b and L are set either way.
    m_algorithm.findCVLessThan2_5(n, list, 3, b, L);
    ALGO_LOG(QString("ch%1 pre_avg:%2").arg(ch).arg(b));
    ALGO_LOG(QString("ch%1 pre_L:%2").arg(ch).arg(L));

    const double th = algo == ALGO_ONLINE ? param.thValue : param.thValueEnd;
    ALGO_LOG(QString("ch%1 th_value:%2").arg(ch).arg(th));
    // The baseline is cut to a whole number for the jump search, while the fit below divides by
    // the full value. It cannot become 0: peaks lie above 100 and valleys below -100, so an
    // amplitude between them exceeds 200.
    const int F = getJumpPointFlag(algo, list, int(b), L, th);
    ALGO_LOG(QString("ch%1 temp_pre_R:%2").arg(ch).arg(F));
    ALGO_LOG(QString("ch%1 th_jump_ch:%2").arg(ch).arg(F));
    const int R = getJumpPoint(algo, list, int(b), F, 1.0 + param.thJumpCh);
    ALGO_LOG(QString("ch%1 pre_R:%2").arg(ch).arg(R));

    // No jump found. Online, the channel simply waits for more points; a final evaluation takes
    // the index of the last valley instead.
    if (R <= 0) {
        if (algo == ALGO_FINAL) {
            const double x = (param.peakList.isEmpty() || param.valleyList.isEmpty())
                                 ? 0.0
                                 : double(param.valleyList.last().first);
            resultEnd(ch, x, param);
        }
        return;
    }

    const int E = getFitEnd(list, R);
    ALGO_LOG(QString("ch%1 pre_fit_end:%2").arg(ch).arg(E));
    const int S = getFitStart(list, R);
    ALGO_LOG(QString("ch%1 pre_fit_start:%2").arg(ch).arg(S));
    QList<double> xs;
    QList<double> ys;
    for (int p = S; p < E; ++p) {
        xs.append(list.at(p).first);
        // Relative rise over the baseline: an amplitude of 1300 on a baseline of 1000 gives 0.3.
        ys.append(list.at(p).second / b - 1.0);
        ALGO_LOG(QString("xList:%1 yList:%2").arg(xs.last()).arg(ys.last()));
    }

    double A = 0.0, B = 0.0, C = 0.0, R2 = 0.0;
    // At least 1, because the range from S up to E always contains R. Four or more points get a
    // parabola, two or three a line.
    const int m = E - S;
    int fitType = 0;
    if (m > 3) {
        AlgorithmFunction::QuadraticFitting(xs, ys, A, B, C, R2);
        fitType = 2;
    } else if (m >= 2) {
        AlgorithmFunction::LinearFitting(xs, ys, B, C, R2);
        fitType = 1;
    }
    ALGO_LOG(QString("Fit type:%1 A:%2 B:%3 C:%4 R2:%5").arg(fitType).arg(A).arg(B).arg(C).arg(R2));

    const double t = param.fitTarget;
    const double xR = list.at(R).first;
    double x = 0.0;
    if (fitType == 2) {
        const double D = B * B - 4.0 * A * (C - t);
        if (D >= 0.0) {
            ALGO_LOG(QString("ch%1 fitValue:%2").arg(ch).arg(D));
            // This root is the one where the parabola is rising, whichever sign A has, since its
            // slope there is +sqrt(D). If A is 0 the quotient is not finite, the range test fails,
            // and the line fit takes over.
            x = (std::sqrt(D) - B) / (2.0 * A);
            if (xR - kFitWindow <= x && x <= xR + kFitWindow) {
                ALGO_LOG(QString("ch%1 x_result:%2").arg(ch).arg(x));
                resultEnd(ch, x, param);
                return;
            }
        }
        // Used when the parabola misses the target or meets it too far from the jump point. B and
        // C now describe the line.
        AlgorithmFunction::LinearFitting(xs, ys, B, C, R2);
        fitType = 1;
        x = (t - C) / B;
    } else if (fitType == 1) {
        x = (t - C) / B;
    } else {
        // A single rising amplitude: its own index is the estimate.
        x = xR;
    }
    ALGO_LOG(QString("ch%1 x_result:%2").arg(ch).arg(x));

    double lo = xR - kFitWindow;
    const double xS = list.at(S).first;
    const double rS = list.at(S).second / b;
    // If the first fitted point is already above the target, the line from the origin through it
    // marks where the target could be met at the earliest. With xS = 2000, rS = 1.5 and t = 0.2
    // that is 2000 * 0.2 / 0.5 = 800.
    if (rS > 1.0 + t)
        lo = std::max(lo, xS * t / (rS - 1.0));
    double hi = xR + kFitWindow;
    const double xU = list.at(E - 1).first;
    const double rU = list.at(E - 1).second / b;
    // The same line through the last fitted point, if that is still below the target, limits x
    // from above.
    if (rU < 1.0 + t)
        hi = std::min(hi, xU * t / (rU - 1.0));
    // An estimate outside the bounds is pulled to the nearer one. If the bounds cross, x ends at
    // hi, which is below lo, and the final test yields error 3; a NaN passes both clamps and fails
    // there too.
    if (x < lo)
        x = lo;
    if (x > hi)
        x = hi;
    if (lo <= x && x <= hi)
        resultEnd(ch, x, param);
    else
        resultError(ch, 3, param);
}

// Returns the first position from start on whose amplitude reaches 1 + th times the baseline, or 0
// if there is none.
int SampleAlgoThread::getJumpPointFlag(ALGO_TYPE algo, QList<QPair<int, float>> ampliList, int avg, int start,
                                       double th)
{
    ALGO_LOG(QString("getJumpPointFlag avg:%1 start:%2").arg(avg).arg(start));
    const int n = ampliList.size();
    const float limit = float(1.0 + th);
    const auto ratio = [&](int p) { return ampliList.at(p).second / float(avg); };
    for (int p = std::max(0, start); p < n; ++p) {
        bool hit = false;
        if (algo == ALGO_FINAL) {
            hit = ratio(p) >= limit;
        } else {
            // Online, one high value is not enough: the next must also reach the limit and keep 90
            // percent of the first. With a baseline of 1000 and th = 0.4, 1450 followed by 1420 is
            // a hit; the last amplitude alone never is.
            hit = p < n - 1 && ratio(p) >= limit && ratio(p + 1) >= limit
                  && ampliList.at(p + 1).second >= 0.9 * ampliList.at(p).second;
        }
        if (hit) {
            ALGO_LOG(QString("ampliList.at(%1).second:%2").arg(p).arg(ampliList.at(p).second));
            return p;
        }
    }
    return 0;
}

int SampleAlgoThread::getJumpPoint(ALGO_TYPE algo, QList<QPair<int, float>> ampliList, int avg, int start,
                                   double level)
{
    ALGO_LOG(QString("getJumpPoint avg:%1 start:%2").arg(avg).arg(start));
    const int n = ampliList.size();
    // Position 0 means no jump and is passed through for the caller to handle.
    if (start < 1 || start >= n)
        return start;
    const float lv = float(level);
    const auto ratio = [&](int p) { return ampliList.at(p).second / float(avg); };

    if (algo == ALGO_FINAL) {
        if (ratio(start) >= lv)
            return start;
        for (int p = start + 1; p < n; ++p) {
            if (ratio(p) >= lv) {
                ALGO_LOG(QString("find point ampliList.at(%1).second:%2").arg(p).arg(ampliList.at(p).second));
                return p;
            }
        }
        // If nothing reaches the level, the largest amplitude from start on is taken, the later
        // one on a tie.
        int best = start;
        for (int p = start; p < n; ++p) {
            if (ampliList.at(p).second >= ampliList.at(best).second)
                best = p;
        }
        return best;
    }

    // Online, the search goes backwards to where the level was first crossed: with ratios 1.0,
    // 1.1, 1.25, 1.5, level 1.2 and start 3, the result is 2.
    for (int p = start; p >= 1; --p) {
        const bool here = ratio(p) >= lv;
        const bool before = ratio(p - 1) >= lv;
        if (here && !before) {
            ALGO_LOG(QString("ampliList.at(%1).second:%2").arg(p).arg(ampliList.at(p).second));
            ALGO_LOG(QString("ampliList.at(%1).second:%2").arg(p - 1).arg(ampliList.at(p - 1).second));
            return p;
        }
        if (!here && !before)
            return start;
    }
    return start;
}

int SampleAlgoThread::getFitStart(QList<QPair<int, float>> ampliList, int R)
{
    // Goes back four positions at most, and only while each amplitude is larger than the one
    // before it.
    const int low = std::max(R - 4, 0);
    ALGO_LOG(QString("getFitStart start:%1;end:%2").arg(R).arg(low));
    int S = R;
    while (S > low) {
        const float step = ampliList.at(S).second - ampliList.at(S - 1).second;
        if (!(step > 0.001f)) {
            ALGO_LOG(QString("ampliList.at(%1).second:%2").arg(S).arg(ampliList.at(S).second));
            ALGO_LOG(QString("ampliList.at(%1).second:%2").arg(S - 1).arg(ampliList.at(S - 1).second));
            break;
        }
        --S;
    }
    return S;
}

int SampleAlgoThread::getFitEnd(QList<QPair<int, float>> ampliList, int R)
{
    // The end is exclusive and at most R + 9. For 1300, 1500, 1480 from R on, the result is R + 2,
    // so the falling value stays out of the fit.
    const int end = std::min(int(ampliList.size()), R + 9);
    ALGO_LOG(QString("getFitEnd start:%1;end:%2").arg(R).arg(end));
    for (int q = R + 1; q < end; ++q) {
        const float step = ampliList.at(q).second - ampliList.at(q - 1).second;
        if (step <= 0.001f)
            return q;
    }
    return std::max(end, R + 1);
}

void SampleAlgoThread::resultEnd(int ch, double x, ChannelParam& param)
{
    // The first outcome stands: later calls neither change the time nor stop the channel again.
    if (param.bIsChEnd)
        return;
    ALGO_LOG(QString("resultEnd ch%1 x_result:%2").arg(ch).arg(x));
    if (!param.zeroUpList.isEmpty()) {
        const int z = param.zeroUpList.first().first;
        ALGO_LOG(QString("ch%1 zeroUp at0:%2").arg(ch).arg(z));
        // Time is counted from the first upward zero crossing when there is one.
        x -= z;
    }
    // Fifty indexes make one second, with two seconds added: x = 1100 and a crossing at 150 give
    // (950 + 100) / 50 = 21.
    const double time = (x + 100.0) / 50.0;
    ALGO_LOG(QString("ch%1 time_result:%2").arg(ch).arg(time));
    param.bIsChEnd = true;
    param.timeResult = time;
    param.errorCode = 0;
    m_pApi->stopTestChannel(ch);
}

void SampleAlgoThread::resultError(int ch, int code, ChannelParam& param)
{
    if (param.bIsChEnd)
        return;
    ALGO_LOG(QString("resultError ch%1 code:AE000%2").arg(ch).arg(code));
    param.errorCode = code;
    // The marker that fibTTResult and calcEquResult receive for a failed channel.
    param.timeResult = -1.0;
    param.bIsChEnd = true;
    m_pApi->stopTestChannel(ch);
}
