/*
 * Checks the LEDs by running nested steps: start the board run, heat, pass the temperature gate,
 * then clear the queued frames and judge fresh ones with checkAllLed. A failure text from any step
 * skips the rest and becomes the result.
 */
#include "Util/Production/ledcheck.h"

#include "Util/Production/productionboard.h"
#include "log/Log.h"

LedCheck* LedCheck::getInstance()
{
    static LedCheck instance;
    return &instance;
}

QString LedCheck::startLedChk(int target, QList<QPair<int, int> >& results)
{
    LOG_INFO("main", QStringLiteral("startLedChk"));
    const ProductionBoard::BoardRun run;
    if (!run.startFailure().isEmpty())
        return run.startFailure();
    const QString heat = waitHeat();
    if (!heat.isEmpty())
        return run.end(heat);
    return run.end(ledChk(target, results));
}

QString LedCheck::ledChk(int target, QList<QPair<int, int> >& results)
{
    LOG_INFO("main", QStringLiteral("ledCali:%1").arg(target));
    // With an unstable heater the lambda is not called, so results gets no pairs.
    return measureAfterHeat(QStringLiteral("LED_CHK_"), [&] { return loopLedChk(target, results); });
}

QString LedCheck::loopLedChk(int target, QList<QPair<int, int> >& results)
{
    LOG_INFO("main", QStringLiteral("loopLedChk target:"));
    ProductionBoard::frame()->clearDataQueue();
    ProductionBoard::pause(1000);
    return checkAllLed(target, results);
}
