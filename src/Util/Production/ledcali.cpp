/*
 * Searches the drive current of each LED in turn and stores all of them together at the end.
 * startLedCali opens the board run and heats, ledCali adds the temperature gate and the run file,
 * and loopLedCali goes through the LEDs with caliOneLed. Until the store, the writes change the
 * values in use alone, and an InUseRestore made from the first parameter block handles every
 * failure after that block.
 */
#include "Util/Production/ledcali.h"

#include "Util/Production/productionboard.h"
#include "log/Log.h"

#include <memory>

namespace {

constexpr int kLeds = 10;
constexpr int kSettleWindow = 49;
constexpr int kHoldSamples = 10;

} // namespace

LedCali* LedCali::getInstance()
{
    static LedCali instance;
    return &instance;
}

CaliResult LedCali::startLedCali(int target, QList<QPair<int, int> >& results)
{
    LOG_INFO("main", QStringLiteral("startLedCali"));
    const ProductionBoard::BoardRun run;
    if (!run.startFailure().isEmpty())
        return {CaliOutcome::NothingStored, run.startFailure()};
    const QString heat = waitHeat();
    // Heating writes no parameter, so a failure here is reported as nothing stored.
    if (!heat.isEmpty())
        return run.end({CaliOutcome::NothingStored, heat});
    return run.end(ledCali(target, results));
}

CaliResult LedCali::ledCali(int target, QList<QPair<int, int> >& results)
{
    LOG_INFO("main", QStringLiteral("ledCali:%1").arg(target));
    CaliResult result;
    // When the temperature gate fails, the lambda does not run and the default outcome,
    // NothingStored, stays beside the gate's text. When it runs, it replaces the whole result, so
    // the outcome from the search or the store survives.
    result.text = measureAfterHeat(QStringLiteral("LED_CALI_"), [&] {
        result = loopLedCali(target, results);
        return result.text;
    });
    return result;
}

CaliResult LedCali::loopLedCali(int target, QList<QPair<int, int> >& results)
{
    LOG_INFO("main", QStringLiteral("loopLedCali"));
    ElecFrame* elec = ProductionBoard::frame();
    elec->clearDataQueue();
    ProductionBoard::pause(1000);

    // Each LED's current as the board had it before its search: only that
    // search changes it, and only in RAM; the first block has them all, to
    // go back in use on every road but a known store. The feedback values
    // are not touched before the save: the first block has them.
    std::unique_ptr<ProductionBoard::InUseRestore> inUse;
    QList<int> before;
    QList<int> feedbackBefore;
    for (int i = 0; i < kLeds; ++i) {
        LOG_INFO("main", QStringLiteral("Cali led%1").arg(i));
        const std::optional<McuParamBlock> block = getElecParam();
        // No current has been changed before the first block arrives, so there is nothing to put
        // back then; a later timeout has to go through the restore.
        if (!block) {
            if (!inUse)
                return {CaliOutcome::NothingStored, ProductionBoard::timeoutText()};
            return inUse->fail(ProductionBoard::timeoutText());
        }
        if (i == 0) {
            ProductionBoard::ParamPairs currents;
            for (int led = 0; led < kLeds; ++led) {
                feedbackBefore << int(block->ledFbBrightness[led]);
                currents << qMakePair(McuParamId(McuParam_ledCtrlCurrennt + led), int(block->ledCtrlCurrennt[led]));
            }
            inUse = std::make_unique<ProductionBoard::InUseRestore>(currents);
        }
        before << int(block->ledCtrlCurrennt[i]);
        // Success appends one pair, so pair i belongs to LED i as long as the caller passes
        // results in empty; the store below reads them by that index.
        const QString error = caliOneLed(i, target, before.last(), results);
        if (!error.isEmpty())
            return inUse->fail(error);
    }

    ProductionBoard::ParamPairs params;
    ProductionBoard::ParamPairs old;
    for (int i = 0; i < kLeds; ++i) {
        const QPair<int, int> p = results.value(i);
        LOG_INFO("main", QStringLiteral("led%1 cur:%2;pd:%3").arg(i).arg(p.first).arg(p.second));
        params << qMakePair(McuParamId(McuParam_ledCtrlCurrennt + i), p.first)
               << qMakePair(McuParamId(McuParam_ledFbBrightness + i), p.second);
        // Lists the same ids in the same order as params, with the values the board had before the
        // run.
        old << qMakePair(McuParamId(McuParam_ledCtrlCurrennt + i), before.at(i))
            << qMakePair(McuParamId(McuParam_ledFbBrightness + i), feedbackBefore.at(i));
    }
    return inUse->store(params, old, 1000);
}

QString LedCali::caliOneLed(int led, int target, int current, QList<QPair<int, int> >& results)
{
    // A current outside 10 to 60, such as 0 or 200, is no usable start: the search begins at 10
    // and writes it, so that the board and the local value agree.
    if (current < kMinCurrent || current > kMaxCurrent) {
        LOG_INFO("main", QStringLiteral("Led cur out range cur:%1").arg(current));
        current = kMinCurrent;
        setLedCur(false, led, current);
        ProductionBoard::pause(100);
    }
    for (int step = 0; step < kStepsPerLed; ++step) {
        SampleRawData f;
        if (!getDevRawData(f))
            return ProductionBoard::timeoutText();
        int v = f.ledList.value(led);
        LOG_INFO("main", QStringLiteral("Led%1 ledCur:%2;ledValue:%3").arg(led).arg(current).arg(v));
        // The window is one narrower than the one the hold accepts. For target 2800, a value from
        // 2751 to 2849 starts the hold, which then tolerates 2750 to 2850.
        if (v >= target - kSettleWindow && v <= target + kSettleWindow) {
            int w = v;
            const Outcome hold = checkLedValue(led, target, kHoldSamples, w);
            if (hold == Outcome::TimedOut)
                return ProductionBoard::timeoutText();
            if (hold == Outcome::Pass) {
                // A card pulled while it held (the last LED's hold above
                // all) must not lead to a save.
                if (ProductionBoard::cardOut())
                    return cardPulledTextTr();
                LOG_INFO("main", QStringLiteral("led%1 cali end ledCur:%2;ledValue:%3").arg(led).arg(current).arg(v));
                results << qMakePair(current, v);
                return QString();
            }
            LOG_INFO("main", QStringLiteral("led%1 newValue:%2").arg(led).arg(w));
            // The value that broke the hold steers the next step. The earlier v was inside the
            // window and could equal the target, which would leave the current unchanged.
            v = w;
        }
        setNewLedCur(led, v, target, current);
        if (ProductionBoard::cardOut())
            return cardPulledTextTr();
        // The new current gets a second to take effect before the next frame is judged.
        ProductionBoard::pause(1000);
    }
    // An LED that used up its steps is reported with the same text as a board that sent no frame.
    LOG_INFO("main", QStringLiteral("led%1 did not hold in %2 steps").arg(led).arg(kStepsPerLed));
    return ProductionBoard::timeoutText();
}
