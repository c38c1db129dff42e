/*
 * Turns clotting times into item values and watches the frames of a run for faults. checkError
 * files each frame in rtCheckDataList and, by its status, in statusDataMap, then lets the check
 * for that stage judge all frames gathered so far; init empties both, or frames of an earlier run
 * would be judged with the new ones. calcEquResult replaces four channel times by item values
 * using the card held in TestVarSingleton, and adjResult then corrects PT by position in that same
 * list. A time or value of -1 means failed and is carried through the equations and the lot
 * correction.
 */
#include "Analyse/Sample/algorithmapiimpl.h"

#include "Analyse/Sample/algorithmfunction.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/result/errorcodeinterface.h"
#include "log/Log.h"

#include <QMetaType>
#include <QtMath>

#include <cmath>

// The line carries the location of the statement that logs, not algoLog's.
#define ALGO_LOG(text) LOG_AT_CALL_SITE(algoLog(text))

namespace {

constexpr int kRtCheckLimit = 10000;

// Six significant digits: 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
QString num6(double v) { return QString::number(v, 'g', 6); }

// The panels whose items have equations, with the calibration coefficients
// their equations read. A card of any other panel cannot be calculated.
struct PanelEquations
{
    const char* panel;
    int coefficients;
};

// The counts are the sums of the slices calcEquResult takes: 11 is 3 for APTT and 2 each for PT,
// FIB, TT1 and TT2, and the 4 of FIB are one pair for channels 1 and 2 and one for 3 and 4. A new
// panel needs both a row here and a branch there.
const PanelEquations kPanelEquations[] = {
    {"APTT-PT-FIB-TT1-TT2", 11},
    {"APTT-PT", 5},
    {"ACT", 3},
    {"FIB", 4},
};

const TestCardQRcodeInfo& runCard()
{
    // Test mode 1 uses the quality-control card, any other mode the sample card. The result refers
    // to the shared state itself, not to a copy.
    TestVarSingleton* state = TestVarSingleton::getInstance();
    return state->testMode == 1 ? state->qcVar.cardInfo : state->sampleVar.cardInfo;
}

} // namespace

AlgorithmApiImpl::AlgorithmApiImpl()
{
    qRegisterMetaType<ResutlParam>("ResutlParam");
}

AlgorithmApiImpl::~AlgorithmApiImpl() = default;

bool AlgorithmApiImpl::canCalculate(const QString& panel, int coefficients)
{
    // The panel text must match exactly, and surplus coefficients do no harm: "APTT-PT" is refused
    // with 4 and accepted with 5 or 6.
    for (const PanelEquations& e : kPanelEquations)
        if (panel == QLatin1String(e.panel))
            return coefficients >= e.coefficients;
    return false;
}

void AlgorithmApiImpl::init()
{
    rtCheckDataList.clear();
    QMap<int, QList<SampleRawData>> fresh;
    for (int key : {2, 3, 4, 5})
        fresh.insert(key, QList<SampleRawData>());
    statusDataMap = fresh;
}

void AlgorithmApiImpl::initParam(QList<ChannelParam>& list)
{
    list.clear();
    for (int ch = 0; ch < 4; ++ch) {
        ChannelParam p;
        // The list is in channel order: channels 0 and 1 get 0.4, channels 2 and 3 get 0.25.
        p.thValue = ch < 2 ? 0.4 : 0.25;
        p.thValueEnd = 0.1;
        p.thJumpCh = 0.2;
        p.fitTarget = 0.2;
        list.append(p);
    }
}

void AlgorithmApiImpl::algoLog(QString msg)
{
    LOG_INFO_AT_CALLER("algo", msg);
}

bool AlgorithmApiImpl::getRawData(SampleRawData& frame)
{
    return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.getDataFromQueue(frame);
}

bool AlgorithmApiImpl::getSubRefRange(QString, QString&) { return true; }
bool AlgorithmApiImpl::getSubLimit(QString, QString&) { return true; }
bool AlgorithmApiImpl::getSubUint(QString, QString&) { return true; }

void AlgorithmApiImpl::calcResultEnd(ResutlParam param)
{
    ALGO_LOG("calcResultEnd");
    // Stored before the signal, so a directly connected slot that reads resultParam already sees
    // the new result.
    resultParam = param;
    emit sigAlgorithmEnd(param);
}

bool AlgorithmApiImpl::stopTestChannel(int channel)
{
    ALGO_LOG(QString("stopTestChannel:%1").arg(channel));
    // Channels count from 0 here and from 1 in the stop command, so channel 0 is sent as 1.
    return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.elecTestStopCmd(channel + 1);
}

// ---- item equations ---------------------------------------------------------

float AlgorithmApiImpl::calculateFunction(QString item, QList<float> coefficients, float x, float& y)
{
    ALGO_LOG(QString("AlgorithmApiImpl::calculateFunction:%1").arg(item));
    // A negative time marks a failed channel; it becomes -1 instead of going through an equation,
    // where it would yield a plausible number or, in the logarithm, NaN.
    if (x < 0) {
        y = -1.0f;
        return -1.0f;
    }
    if (coefficients.size() < 2)
        return 0.0f;
    const float a = coefficients.at(0);
    const float b = coefficients.at(1);
    const float c = coefficients.size() >= 3 ? coefficients.at(2) : 0.0f;
    ALGO_LOG("a " + num6(a) + " b " + num6(b) + " c " + num6(c));

    if (item == "PT" || item == "TT1") {
        ALGO_LOG(" Y=a*X+b ");
        y = a * x + b;
    } else if (item == "APTT" || item == "ACT") {
        ALGO_LOG(" Y=a *qPow(X,2)+b*X+c ");
        // This product is rounded to float while the rest is summed in double; rearranging the
        // terms can change the last digits.
        const float bx = b * x;
        y = float(double(a) * qPow(double(x), 2) + double(bx) + double(c));
    } else if (item == "FIB" || item == "TT2") {
        ALGO_LOG(" Y =qExp(a+b*qLn(X)) ");
        // The same as e^a times X^b: with a = 0, b = 2 and X = 3 the value is 9.
        y = float(qExp(double(a) + double(b) * qLn(double(x))));
    }
    ALGO_LOG(" X " + num6(x) + " Y " + num6(y));
    ALGO_LOG(QString("%1 value:%2").arg(item).arg(y));
    return y;
}

bool AlgorithmApiImpl::calcEquResult(QList<double>& list)
{
    ALGO_LOG("AlgorithmApiImpl::calcEquResult");
    // The list is both input and output. It is emptied before the checks, so a false return leaves
    // the caller with no values.
    const QList<double> tempPoints = list;
    list.clear();

    TestVarSingleton* state = TestVarSingleton::getInstance();
    const TestCardQRcodeInfo& card = runCard();
    const QString itemName = card.itemName;
    const QList<float> p = card.parameterVec;

    if (tempPoints.size() != 4) {
        ALGO_LOG(QString("tempPoints.size():%1 != 4").arg(tempPoints.size()));
        return false;
    }
    const float t1 = float(tempPoints.at(0));
    const float t2 = float(tempPoints.at(1));
    const float t3 = float(tempPoints.at(2));
    const float t4 = float(tempPoints.at(3));

    // Guards every fixed index into p below; without it a card with too few coefficients would be
    // read past its end.
    if (!canCalculate(itemName, p.size())) {
        ALGO_LOG(QString("itemName:%1;parameterVector.size():%2").arg(itemName).arg(p.size()));
        return false;
    }

    const auto calc = [&](const QString& item, QList<float> coef, float x) {
        float y = 0.0f;
        calculateFunction(item, coef, x, y);
        return double(y);
    };

    // Yields four values in the order APTT, PT, FIB or TT2, TT1. Species 0 gets TT2 in third
    // place, calculated from t4 like TT1; the others get FIB from t3. The coefficients of TT2 come
    // last on the card, after those of TT1.
    if (itemName == "APTT-PT-FIB-TT1-TT2") {
        const int species = state->testMode == 1 ? state->qcVar.animalType : int(state->sampleVar.animalType);
        list.append(calc("APTT", {p[0], p[1], p[2]}, t1));
        list.append(calc("PT", {p[3], p[4]}, t2));
        if (species != 0)
            list.append(calc("FIB", {p[5], p[6]}, t3));
        else
            list.append(calc("TT2", {p[9], p[10]}, t4));
        list.append(calc("TT1", {p[7], p[8]}, t4));
        return true;
    }
    // The outer channels measure APTT and the inner ones PT. The values stay in channel order, and
    // adjResult relies on finding PT at positions 1 and 2.
    if (itemName == "APTT-PT") {
        list.append(calc("APTT", {p[0], p[1], p[2]}, t1));
        list.append(calc("PT", {p[3], p[4]}, t2));
        list.append(calc("PT", {p[3], p[4]}, t3));
        list.append(calc("APTT", {p[0], p[1], p[2]}, t4));
        return true;
    }
    if (itemName == "ACT") {
        for (float t : {t1, t2, t3, t4})
            list.append(calc(itemName, {p[0], p[1], p[2]}, t));
        return true;
    }
    if (itemName == "FIB") {
        // Times were narrowed to float, so -1 is recognised within a tolerance.
        const auto failed = [](float t) { return std::fabs(t + 1.0f) < 0.01f; };
        // Two times agree when each is less than twice the other: 10 and 19 pass, 10 and 20 do
        // not. A failed time also passes, so that its partner can still give a value while it
        // stays -1 itself.
        const auto usable = [&](float u, float v) { return (u < 2 * v && v < 2 * u) || failed(u) || failed(v); };
        // When channels 1 and 2 agree, channels 3 and 4 are calculated with their own coefficient
        // pair without being compared.
        if (usable(t1, t2)) {
            ALGO_LOG(QString("FIB: 使用 ch1/ch2 计算, ch1=%1, ch2=%2").arg(t1).arg(t2));
            list.append(calc(itemName, {p[0], p[1]}, t1));
            list.append(calc(itemName, {p[0], p[1]}, t2));
            list.append(calc(itemName, {p[2], p[3]}, t3));
            list.append(calc(itemName, {p[2], p[3]}, t4));
            return true;
        }
        ALGO_LOG(QString("FIB: ch1/ch2 差值过大，ch1=%1, ch2=%2, 尝试使用 ch3/ch4").arg(t1).arg(t2));
        if (usable(t3, t4)) {
            ALGO_LOG(QString("FIB: 降级使用 ch3/ch4 计算, ch3=%1, ch4=%2").arg(t3).arg(t4));
            // Placeholders that keep the values of channels 3 and 4 at positions 2 and 3.
            list.append(-1.0);
            list.append(-1.0);
            list.append(calc(itemName, {p[2], p[3]}, t3));
            list.append(calc(itemName, {p[2], p[3]}, t4));
            return true;
        }
        ALGO_LOG("FIB: ch1/ch2 和 ch3/ch4 都不符合条件，测量失败");
        ALGO_LOG(QString("ch1=%1, ch2=%2, ch3=%3, ch4=%4").arg(t1).arg(t2).arg(t3).arg(t4));
        // A failed measurement is still a result, so this returns true; false is kept for input
        // that cannot be calculated at all.
        list = {-1.0, -1.0, -1.0, -1.0};
        return true;
    }
    ALGO_LOG(QString("itemName:%1;parameterVector.size():%2").arg(itemName).arg(p.size()));
    return false;
}

void AlgorithmApiImpl::adjResult(QVariant cardLot, QList<double>& results)
{
    ALGO_LOG("AlgorithmApiImpl::adjResult");
    // Works in place on the list as calcEquResult ordered it, PT being at position 1 on the panels
    // that have it. Without a lot or a second value nothing changes.
    if (!cardLot.isValid() || results.size() < 2)
        return;
    const QString lot = cardLot.toString();
    const auto correct = [&lot](double pt) {
        // A failed item stays failed whatever the lot.
        if (std::fabs(pt + 1.0) < 0.001)
            return pt;
        // A PT of 20 becomes 22 here, 25 for the lots that add 5, and 23 or 21 for the other two
        // scaled lots. A lot not named here leaves the value alone.
        if (lot == "1041AL3112")
            return 0.75 * pt + 7.0;
        if (lot == "1042AL2912" || lot == "1072BA0312")
            return pt + 5.0;
        if (lot == "1071AK0112")
            return pt + 0.0;
        if (lot == "1071BA0512")
            return 0.75 * pt + 8.0;
        if (lot == "1071BA2912")
            return 0.75 * pt + 6.0;
        return pt;
    };
    // An APTT-PT card measures PT on channels 2 and 3 and reports their
    // mean, so both must carry the correction.
    QList<int> ptPositions{1};
    if (runCard().itemName == "APTT-PT" && results.size() > 2)
        ptPositions << 2;
    for (int pos : ptPositions) {
        ALGO_LOG("ptValue:" + num6(results.at(pos)));
        ALGO_LOG("cardLot:" + lot);
        results[pos] = correct(results.at(pos));
        ALGO_LOG("ptValue:" + num6(results.at(pos)));
    }
}

// ---- on-line run checks -----------------------------------------------------

void AlgorithmApiImpl::boardThresholds(int& comeSlope, int& leaveSlope, int& airPsTh) const
{
    const McuThParamBlock th = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.getElecThParam();
    comeSlope = th.c_come_pd_slope;
    leaveSlope = th.c_leave_pd_slope;
    airPsTh = th.c_air_ps_th;
}

QString AlgorithmApiImpl::checkError(SampleRawData frame)
{
    // The frame-wide check runs first and the stage check may overwrite its code, so a stage fault
    // wins over E003.x. An empty code means no fault was found; frames of status 5 are stored but
    // have no stage check.
    QString code;
    checkRTError(frame, code);
    const int status = frame.status;
    if (status >= 2 && status <= 5) {
        statusDataMap[status].append(frame);
        if (status == 3)
            checkFixedSample(code);
        else if (status == 4)
            checkWaste(code);
        else if (status == 2)
            checkSampleIn(code);
    }
    return code;
}

void AlgorithmApiImpl::checkRTError(SampleRawData frame, QString& code)
{
    rtCheckDataList.append(frame);
    // Keeps a long run from filling the memory. The frame that reaches the limit is dropped with
    // the others and not judged; the next one starts a new list.
    if (rtCheckDataList.size() >= kRtCheckLimit) {
        ALGO_LOG("rtCheckDataList clear");
        rtCheckDataList.clear();
        return;
    }
    // The first fault that applies is the one reported, in the order pump voltage, LED, pressure.
    if (ErrorCodeInterface::isPumpVotFault(rtCheckDataList, 20))
        code = "E003.1";
    else if (ErrorCodeInterface::isLedFault(rtCheckDataList, 800, 4095))
        code = "E003.2";
    else if (ErrorCodeInterface::isPressureFault(rtCheckDataList))
        code = "E003.3";
}

// Counts how many of the first five PWM values stayed the same over the last five frames. 80, 80,
// 80, 80, 80 counts and 80, 80, 80, 80, 81 does not. Callers test for more than 4, which means all
// five stand still.
int AlgorithmApiImpl::chkPwmStableCount(QList<SampleRawData> frames)
{
    const int n = frames.size();
    if (n < 5)
        return 0;
    // at() needs a valid index, so a short PWM list in one of these frames ends the count with 0.
    for (int i = n - 5; i < n; ++i) {
        if (frames.at(i).pwmList.size() < 5) {
            ALGO_LOG("pwmValueList.size() < 5");
            return 0;
        }
    }
    int stable = 0;
    for (int p = 0; p < 5; ++p) {
        const int v = frames.at(n - 5).pwmList.at(p);
        bool same = true;
        for (int i = n - 4; i < n && same; ++i)
            same = frames.at(i).pwmList.at(p) == v;
        if (same)
            ++stable;
    }
    return stable;
}

QList<double> AlgorithmApiImpl::getLedSlope(int ledIndex, int window, const QList<SampleRawData>& frames)
{
    // A frame without this LED counts as 0, which keeps the series in step with the frame numbers.
    QList<double> ys;
    ys.reserve(frames.size());
    for (const SampleRawData& f : frames)
        ys.append(f.ledList.value(ledIndex));

    QList<double> slopes;
    // One slope for each window start, in units per frame: 12 frames and a window of 10 give 3
    // slopes, fewer frames than the window give none. A fit that fails counts as slope 0.
    for (int s = 0; s + window <= ys.size(); ++s) {
        QList<double> x;
        for (int i = 0; i < window; ++i)
            x.append(s + i);
        double k = 0.0, b = 0.0, r2 = 0.0;
        if (!AlgorithmFunction::LinearFitting(x, ys.mid(s, window), k, b, r2))
            k = 0.0;
        slopes.append(k);
    }
    return slopes;
}

float AlgorithmApiImpl::getR5_PS(QList<SampleRawData> frames)
{
    int minValue = 1000000;
    int minPos = 0;
    for (int i = 0; i < frames.size(); ++i) {
        // A missing fifth value reads as 1000000 and so is not picked. The strict comparison keeps
        // the earliest frame when several share the minimum.
        const int v = frames.at(i).pwmList.value(4, 1000000);
        if (v < minValue) {
            minValue = v;
            minPos = i;
        }
    }
    ALGO_LOG(QString("minPos:%1").arg(minPos));
    // A minimum within the first six frames gives 0. Otherwise the five frames before it are
    // averaged: for a minimum at 12 these are 7 to 11.
    if (minPos <= 5)
        return 0.0f;
    float sum = 0.0f;
    for (int i = minPos - 5; i < minPos; ++i)
        sum += float(frames.at(i).pressureList.value(4).second);
    const float avg = sum / 5;
    ALGO_LOG(QString("avg:%1").arg(avg));
    return avg;
}

void AlgorithmApiImpl::checkSampleIn(QString& code)
{
    const QList<SampleRawData> L = statusDataMap.value(2);
    const int n = L.size();
    if (n <= 10)
        return;
    // Looks at the first five frames only, and only while the stage has 11 to 30 frames. A frame
    // is at fault when at least five of its pressures lie outside -300 to 500; the pump check
    // below can still replace E021.
    if (n <= 30) {
        for (int i = 0; i < 5; ++i) {
            int errorCount = 0;
            for (const QPair<int, double>& pr : L.at(i).pressureList) {
                const float v = float(pr.second);
                if (v < -300.0f || v > 500.0f) {
                    ALGO_LOG(QString("pValue:%1").arg(v));
                    ++errorCount;
                }
            }
            if (errorCount > 4) {
                ALGO_LOG(QString("errorCount:%1").arg(errorCount));
                code = "E021";
            }
        }
    }
    const int c = chkPwmStableCount(L);
    if (c <= 4)
        return;
    // Stable pumps while the board is still taking the sample in.
    ALGO_LOG(QString("checkSampleIn pmwStableCount:%1").arg(c));
    int come = 0, leave = 0, airTh = 0;
    boardThresholds(come, leave, airTh);
    const float p = getR5_PS(L);
    ALGO_LOG(QString("R5_PS:%1").arg(p));
    ALGO_LOG(QString("c_air_ps_th:%1").arg(airTh));
    // With a threshold of 200 the bound is -300: an average of -350 gives E014, one of -250 gives
    // E019.
    const int bound = -airTh - 100;
    code = p < float(bound) ? "E014" : "E019";
}

void AlgorithmApiImpl::checkFixedSample(QString& code)
{
    const QList<SampleRawData> L = statusDataMap.value(3);
    if (L.size() <= 10)
        return;
    const int c = chkPwmStableCount(L);
    int come = 0, leave = 0, airTh = 0;
    boardThresholds(come, leave, airTh);

    if (c <= 4) {
        // The sample leaving LED9 while the pumps still move: too little sample.
        const QList<double> slopes = getLedSlope(8, 10, L);
        int counter = 0;
        for (double k : slopes) {
            bool grown = false;
            // Counts consecutive windows since the sample began to leave. Only a slope at or above
            // leave starts the count, one below come resets it, and one in between extends a count
            // already begun. With come -5 and leave 5, the slopes 6, 2, 1 count to 3 and -6 sets
            // it back to 0. The fault needs 40 windows of 10 frames, so at least 49 frames.
            if (k >= leave) {
                ALGO_LOG(QString("E006 led9 fit_k:%1").arg(k));
                ++counter;
                grown = true;
            } else if (k < come) {
                counter = 0;
            } else if (counter != 0) {
                ++counter;
                grown = true;
            }
            if (grown && counter > 39) {
                ALGO_LOG(QString("E006 leave_time:%1").arg(counter));
                code = "E006";
                return;
            }
        }
        return;
    }

    ALGO_LOG(QString("checkFixedSample pmwStableCount:%1").arg(c));
    int arrived = 0;
    // Indices count from 0, so the last one, 8, is the LED9 of the check above.
    const int leds[5] = {0, 2, 4, 6, 8};
    // The sample has arrived at an LED once any window of its series falls more steeply than come.
    const auto arrivedAt = [&](int series) {
        const QList<double> slopes = getLedSlope(leds[series], 10, L);
        for (double k : slopes) {
            if (k < come) {
                ALGO_LOG(QString("ch%1 fit_k:%2").arg(series).arg(QString::number(k, 'g', 6)));
                return true;
            }
        }
        return false;
    };
    for (int s = 0; s < 4; ++s) {
        if (arrivedAt(s))
            ++arrived;
    }
    // Decided on the first four LEDs alone: if none saw the sample, it is E014 whatever the fifth
    // shows.
    if (arrived == 0) {
        ALGO_LOG("checkFixedSample E014");
        code = "E014";
        return;
    }
    if (arrivedAt(4))
        ++arrived;
    // All five LEDs must have seen the sample. Three of the first four plus the fifth make 4 and
    // still give E020.
    if (arrived <= 4) {
        ALGO_LOG("checkFixedSample E020");
        code = "E020";
    }
}

void AlgorithmApiImpl::checkWaste(QString& code)
{
    const QList<SampleRawData> L = statusDataMap.value(4);
    if (L.size() <= 10)
        return;
    const int c = chkPwmStableCount(L);
    // All five pumps standing still in this stage is the fault. While one still changes, the code
    // keeps what checkRTError put there.
    if (c > 4) {
        ALGO_LOG(QString("E007 pmwStableCount:%1").arg(c));
        code = "E007";
    }
}
