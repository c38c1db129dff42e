/*
 * Measures the four pump channels with the drive values the board already holds and judges each
 * period against a window. The stored values are read first, then the shared loop collects frames
 * for a fixed number of passes, and only afterwards are the channels judged in order. An error
 * text from one step makes the later measuring and judging steps drop out, but the board is still
 * stopped and the run file written. Results are appended only if the text is still empty at the
 * end.
 */
#include "Util/Production/pumpcheck.h"

#include "Util/Production/productionboard.h"

PumpCheck* PumpCheck::getInstance()
{
    static PumpCheck instance;
    return &instance;
}

// Index 2 has the narrower window, 9 % to either side against 12 % for the others: about 4.00 to
// 4.80 s around 4.4 s, but 2.90 to 3.70 s around 3.3 s.
void PumpCheck::chWindow(int ch, float& low, float& high)
{
    const float target = getChTarget(ch);
    low = (ch == 2 ? 0.91f : 0.88f) * target;
    high = (ch == 2 ? 1.09f : 1.12f) * target;
}

QString PumpCheck::startPumpCheck(IAlgorithmApi* api, QList<QPair<QPair<int, int>, float> >& results)
{
    log(QStringLiteral("startPumpCheck"));
    const ProductionBoard::BoardRun run;
    if (!run.startFailure().isEmpty())
        return run.startFailure();
    m_run.algoApi = api;
    m_run.begin(api);
    // Without the stored drive values there is nothing to check them by.
    QString result = init() ? QString() : ProductionBoard::timeoutText();
    if (result.isEmpty())
        result = pumpCheckRunning();
    if (result.isEmpty())
        checkPeriod(result);
    // The text that comes back counts from here on: it names the run file and decides whether
    // results are handed out.
    result = run.end(result);
    saveRawToCsv(result);
    if (result.isEmpty()) {
        for (int ch = 0; ch < 4; ++ch) {
            const ChannelParam& r = m_run.chParamList.at(ch);
            results.append(qMakePair(qMakePair(r.pumpT, r.pumpV), r.avgPeriod));
        }
    }
    m_run.end();
    return result;
}

std::optional<McuParamBlock> PumpCheck::getElecParam()
{
    return ProductionBoard::freshParams();
}

bool PumpCheck::init()
{
    const std::optional<McuParamBlock> block = getElecParam();
    // Cleared before the block is tested, so a failed read does not leave the records of an
    // earlier run behind.
    m_run.chParamList.clear();
    if (!block)
        return false;
    for (int ch = 0; ch < 4; ++ch) {
        ChannelParam r;
        r.pumpT = block->pumpPeriod[ch];
        r.pumpV = block->pumpStepWidth[ch];
        log(QStringLiteral("ch%1 pump_T:%2").arg(ch).arg(r.pumpT));
        log(QStringLiteral("ch%1 pump_V:%2").arg(ch).arg(r.pumpV));
        m_run.chParamList.append(r);
    }
    return true;
}

QString PumpCheck::pumpCheckRunning()
{
    log(QStringLiteral("pumpCheckRunning"));
    PumpRun::Loop loop;
    // Gives 3000 passes, about 60 s when each one takes a frame. No text is set for running out,
    // because that is how this measurement normally ends.
    loop.passes = 3001;
    loop.frameSleepMs = 20;
    loop.logDataSize = true;
    return m_run.collect(loop);
}

// Stops at the first channel that fails: those before it have their results recorded, those after
// it are not judged.
void PumpCheck::checkPeriod(QString& error)
{
    log(QStringLiteral("PumpCheck::checkPeriod"));
    if (!error.isEmpty())
        return;
    // The block is read again after the measurement, and the T and V handed out come from this
    // reading. A board that does not answer now fails the check.
    const std::optional<McuParamBlock> block = getElecParam();
    if (!block) {
        error = ProductionBoard::timeoutText();
        return;
    }
    for (int ch = 0; ch < 4; ++ch) {
        ChannelParam working = m_run.chParamList.at(ch);
        float minPeriod = 0, maxPeriod = 0, avg = 0;
        // Five valleys leave no period once the two shortest and the two
        // longest are dropped: that is no oscillation to judge either.
        if (working.valleyList.size() <= 4
            || !m_run.trimmedPeriods(ch, working.valleyList, minPeriod, maxPeriod, avg)) {
            error = QStringLiteral("通道%1 泵振荡错误").arg(ch + 1);
            return;
        }
        // Periods lie on a 20-ms grid, so the limit falls between two steps: a spread of 0.40 s
        // passes and 0.42 s fails.
        if (double(maxPeriod - minPeriod) > 0.41) {
            error = QStringLiteral("泵周期不稳定");
            return;
        }
        const float target = getChTarget(ch);
        log(QStringLiteral("ch%1 avgPerid:%2").arg(ch).arg(double(avg)));
        log(QStringLiteral("ch%1 target:%2").arg(ch).arg(double(target)));
        float low = 0, high = 0;
        chWindow(ch, low, high);
        if (avg < low || avg > high) {
            error = QStringLiteral("泵周期超出范围");
            return;
        }
        log(QStringLiteral("ch%1 chk period end:%2").arg(ch).arg(double(avg)));
        working.bIsChEnd = true;
        working.pumpT = block->pumpPeriod[ch];
        working.pumpV = block->pumpStepWidth[ch];
        working.avgPeriod = avg;
        m_run.chParamList[ch] = working;
    }
}

void PumpCheck::saveRawToCsv(QString error)
{
    log(QStringLiteral("PumpCheck::saveRawToCsv"));
    m_run.stopAndSave(QStringLiteral("PUMP_PERIOD_CHK_"), error.isEmpty());
}
