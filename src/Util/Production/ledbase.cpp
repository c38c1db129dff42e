/*
 * Holds the steps that LED calibration and LED check have in common. A run heats with waitHeat,
 * then measureAfterHeat lets the measurement start once checkTemp finds the heater steady, and
 * saves the run file. Readings come from fresh board frames and currents go out as parameter
 * writes, both through ProductionBoard. Failures travel up as texts, where an empty text means
 * success.
 */
#include "Util/Production/ledbase.h"

#include "Util/Production/productionboard.h"
#include "log/Log.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeds = 10;
constexpr int kHeatTarget = 3750;   // 37.50 degC in hundredths
constexpr int kHeatCycles = 1800;   // of 100 ms
constexpr int kHoldWindow = 50;
constexpr int kCheckWindow = 200;

} // namespace

QString LedBase::cardPulledText()
{
    return QStringLiteral("LED校准失败,中途拔卡");
}

QString LedBase::cardPulledTextTr()
{
    return QCoreApplication::translate("QObject", "LED校准失败,中途拔卡");
}

// The measurement is called on a passed gate alone, but the run file is saved after all three
// outcomes, marked as passed if the text is empty.
QString LedBase::measureAfterHeat(const QString& prefix, const std::function<QString()>& measure)
{
    QString result;
    switch (checkTemp(10)) {
    case Outcome::Pass:
        result = measure();
        break;
    case Outcome::TimedOut:
        result = ProductionBoard::timeoutText();
        break;
    case Outcome::Fail:
        LOG_INFO("main", QStringLiteral("checkTemp false"));
        result = tempUnstableText();
        break;
    }
    ProductionBoard::saveRunFile(prefix, result.isEmpty());
    return result;
}

QString LedBase::tempUnstableText()
{
    return QCoreApplication::translate("QObject", "温度不稳定");
}

int LedBase::nextCurrent(int current, int value, int target)
{
    // Single precision, as the board's firmware judges it: 2240 of 2800 is
    // just inside 20 %, 3360 just outside.
    const float d = target != 0 ? std::fabs(float(value) / float(target) - 1.0f) : 1.0f;
    int next = current;
    // With target 2800 and current 20, a value of 1000 is 64 % off and gives (20 + 60) / 2 = 40,
    // while 4000 is 43 % off and gives (20 + 10) / 2 = 15. A value of 2700 gives 21, and an exact
    // hit keeps 20. A zero target counts as far off, which avoids the division.
    if (d > 0.2f)
        next = value < target ? (current + kMaxCurrent) / 2 : (current + kMinCurrent) / 2;
    else if (value < target)
        next = current + 1;
    else if (value > target)
        next = current - 1;
    // The board keeps a byte: never let a step wrap it.
    return qBound(kMinCurrent, next, kMaxCurrent);
}

std::optional<McuParamBlock> LedBase::getElecParam()
{
    return ProductionBoard::freshParams();
}

bool LedBase::getDevRawData(SampleRawData& out)
{
    return ProductionBoard::freshFrame(out, kFrameWaitMs);
}

QString LedBase::waitHeat()
{
    LOG_INFO("main", QStringLiteral("waitHeat"));
    ElecFrame* elec = ProductionBoard::frame();
    // The start sets the status to heating, so a target reached by an
    // earlier run does not count.
    elec->elecHeatStartCmd(1, kHeatTarget);
    ProductionBoard::pause(1000);
    // 1800 polls of 100 ms allow 180 s on the scaled clock. The heater state is tested before the
    // card, so a target reached counts even if the card is out at that poll.
    for (int i = 0; i < kHeatCycles; ++i) {
        if (elec->m_heatState == 2)
            return QString();
        if (ProductionBoard::cardOut())
            return cardPulledText();
        ProductionBoard::pause(100);
    }
    return QStringLiteral("加热超时");
}

LedBase::Outcome LedBase::checkTemp(int count)
{
    LOG_INFO("main", QStringLiteral("checkTemp:%1").arg(count));
    QList<float> temps;
    for (;;) {
        SampleRawData f;
        if (!getDevRawData(f))
            return Outcome::TimedOut;
        const float t = float(f.heatTemp);
        LOG_INFO("main", QStringLiteral("devTemp:%1").arg(double(t)));
        temps << t;
        if (temps.size() >= count)
            break;
        ProductionBoard::pause(100);
    }
    // Sorting puts the coldest reading first and the hottest last. Readings from 36.9 to 37.6
    // spread by 0.7 and pass; 36.5 to 37.6 spread by 1.1 and fail.
    std::sort(temps.begin(), temps.end());
    const float spread = temps.last() - temps.first();
    LOG_INFO("main", QStringLiteral("tempDif:%1").arg(double(spread)));
    return temps.last() > 35.0f && spread < 1.0f ? Outcome::Pass : Outcome::Fail;
}

LedBase::Outcome LedBase::checkLedValue(int led, int target, int count, int& value)
{
    LOG_INFO("main", QStringLiteral("checkLedValue"));
    for (int i = 0; i < count; ++i) {
        SampleRawData f;
        if (!getDevRawData(f))
            return Outcome::TimedOut;
        // A frame without this LED's entry reads as 0, which fails for any target above 50.
        const int v = f.ledList.value(led);
        if (v < target - kHoldWindow || v > target + kHoldWindow) {
            LOG_INFO("main", QStringLiteral("Led%1 out range:%2").arg(led).arg(v));
            value = v;
            return Outcome::Fail;
        }
        ProductionBoard::pause(500);
    }
    return Outcome::Pass;
}

void LedBase::setLedCur(bool save, int led, int current)
{
    QList<QPair<McuParamId, int> > params;
    // The current parameters of the LEDs have consecutive ids, so the LED's index is added to the
    // first one.
    params << qMakePair(McuParamId(McuParam_ledCtrlCurrennt + led), current);
    ProductionBoard::frame()->setElecParamCmd(save, params);
    ProductionBoard::pause(100);
}

void LedBase::setNewLedCur(int led, int value, int target, int& current)
{
    const int next = nextCurrent(current, value, target);
    LOG_INFO("main", QStringLiteral("Set led%1 newCur:%2").arg(led).arg(next));
    // The caller's current follows what was sent, since the next step is computed from it and not
    // read back from the board.
    current = next;
    setLedCur(false, led, next);
}

// All ten frames are collected before any judging, so every LED is judged over the same moments. A
// timeout while the pairs are being built leaves those already appended in results.
QString LedBase::checkAllLed(int target, QList<QPair<int, int> >& results)
{
    LOG_INFO("main", QStringLiteral("checkAllLed"));
    QString error;
    QList<SampleRawData> frames;
    for (int k = 0; k < 10; ++k) {
        SampleRawData f;
        if (!getDevRawData(f))
            return ProductionBoard::timeoutText();
        frames << f;
        if (k < 9)
            ProductionBoard::pause(100);
    }
    for (int i = 0; i < kLeds; ++i) {
        QList<int> values;
        for (const SampleRawData& f : frames)
            values << f.ledList.value(i);
        std::sort(values.begin(), values.end());
        // Dropping the lowest and highest of the ten sorted values keeps a single outlier from
        // failing an LED or shifting its mean.
        values = values.mid(1, values.size() - 2);
        bool ledOk = true;
        qint64 sum = 0;
        for (int v : values) {
            if (v < target - kCheckWindow || v > target + kCheckWindow) {
                LOG_INFO("main", QStringLiteral("Led%1 out range:%2").arg(i).arg(v));
                error = QCoreApplication::translate("QObject", "LED值超出范围");
                ledOk = false;
                break;
            }
            sum += v;
        }
        // Once error is set, later LEDs are still examined for the log but add no pair. The mean
        // is cut to a whole number: a sum of 22407 over eight values gives 2800.
        if (ledOk && error.isEmpty()) {
            const std::optional<McuParamBlock> block = getElecParam();
            if (!block)
                return ProductionBoard::timeoutText();
            results << qMakePair(int(block->ledCtrlCurrennt[i]), int(sum / values.size()));
        }
    }
    return error;
}
