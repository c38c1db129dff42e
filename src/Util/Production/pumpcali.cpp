/*
 * Searches for the drive values T and V that bring four pump channels to their target periods,
 * then stores them on the board. A run reads the board's present values, sends a common starting
 * pair to each channel and lets the shared measuring loop call caliPeriod as pressure data comes
 * in. Each call either waits for more valleys, accepts the channel, sends an adjusted pair or ends
 * the run with an error text. Only a search without an error text leads to the store, and results
 * are handed out only after a pass. The channel records in m_run carry the state between these
 * steps.
 */
#include "Util/Production/pumpcali.h"

#include "Analyse/Sample/algorithmfunction.h"
#include "ElecBox/samplerawdata.h"
#include "Util/Production/productionboard.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

PumpCali* PumpCali::getInstance()
{
    static PumpCali instance;
    return &instance;
}

CaliResult PumpCali::startPumpCali(IAlgorithmApi* api, QList<QPair<QPair<int, int>, float> >& results)
{
    const ProductionBoard::BoardRun run;
    if (!run.startFailure().isEmpty())
        return {CaliOutcome::NothingStored, run.startFailure()};
    m_run.begin(api);
    // The periods and drive values as the board had them before the search:
    // what a failed save puts back. Without them nothing is touched.
    CaliResult result;
    const std::optional<McuParamBlock> block = ProductionBoard::freshParams();
    // The instance outlives the run, so values remembered from an earlier run must go before new
    // ones are collected.
    m_before.clear();
    if (!block) {
        result = {CaliOutcome::NothingStored, ProductionBoard::timeoutText()};
    } else {
        for (int ch = 0; ch < 4; ++ch) {
            // The ids lie in blocks by channel index: for index 2 the period is 23, T is 28 and V
            // is 68. A value that cannot be read from the block is not remembered, so it is not
            // among those put back.
            for (const McuParamId id : {McuParamId(ch + 21), McuParamId(ch + 26), McuParamId(ch + 66)}) {
                qint64 v = 0;
                if (ElecFrame::paramValue(*block, id, v))
                    m_before << qMakePair(id, int(v));
            }
        }
        // The search changes only T and V in use: those go back on every
        // road but a known store.
        ProductionBoard::ParamPairs drive;
        for (const auto& p : qAsConst(m_before))
            if (p.first < McuParamId(21) || p.first > McuParamId(24))
                drive << p;
        // Has to exist before init, which sends the first trial values over those in use.
        ProductionBoard::InUseRestore inUse(drive);
        init();
        const QString search = pumpCaliRunning();
        if (search.isEmpty())
            result = setAllChPumpParam(inUse);
        else
            result = inUse.fail(search);
    }
    // The end of the board run may change the result, so the file name and the returned results go
    // by what it gives back.
    result = run.end(result);
    // Named after the outcome, the store included.
    ProductionBoard::saveRunFile(QStringLiteral("PUMP_PERIOD_CALI_"), result.outcome == CaliOutcome::Passed);
    if (result.outcome == CaliOutcome::Passed) {
        for (int ch = 0; ch < 4; ++ch) {
            const ChannelParam& r = m_run.chParamList.at(ch);
            results.append(qMakePair(qMakePair(r.pumpT, r.pumpV), r.avgPeriod));
        }
    }
    // Drops only the caller's interface; the channel records stay readable through channels()
    // until the next init.
    m_run.end();
    return result;
}

// Leaves exactly four records in channel order, which the measuring loop needs because it reads
// them by index. The record and the board start from the same pair, so later steps of
// fitPumpPeriod begin at what the board really drives.
void PumpCali::init()
{
    m_run.chParamList.clear();
    for (int ch = 0; ch < 4; ++ch) {
        ChannelParam r;
        r.pumpT = 20;
        r.pumpV = 4;
        log(QStringLiteral("ch%1 pump_T:%2").arg(ch).arg(r.pumpT));
        log(QStringLiteral("ch%1 pump_V:%2").arg(ch).arg(r.pumpV));
        m_run.chParamList.append(r);
        setPumpParam(ch, 20, 4);
        ProductionBoard::pause(500);
    }
}

void PumpCali::setPumpParam(int ch, int t, int v)
{
    log(QStringLiteral("ch%1 set pump_T:%2").arg(ch).arg(t));
    log(QStringLiteral("ch%1 set pump_V:%2").arg(ch).arg(v));
    ProductionBoard::frame()->setElecParamCmd(
        false, {qMakePair(McuParamId(ch + 26), t), qMakePair(McuParamId(ch + 66), v)});
}

QString PumpCali::pumpCaliRunning()
{
    log(QStringLiteral("pumpCaliRunning"));
    PumpRun::Loop loop;
    // The counter is decremented before the test, so 60000 passes run. At 10 ms of pause each that
    // is at least 600 s before the search gives up with a timeout.
    loop.passes = 60001;
    loop.frameSleepMs = 10;
    loop.exhaustedText = QStringLiteral("超时");
    loop.skipEnded = true;
    loop.stopWhenAllEnd = true;
    loop.evaluate = [this](int ch, ChannelParam& working) { return caliPeriod(ch, working); };
    const QString result = m_run.collect(loop);
    // The board's test is stopped whether the search succeeded or not, and before the caller goes
    // on to store parameters.
    m_run.stop();
    return result;
}

bool PumpCali::isPeriodEnough(int ch) const
{
    // Reads the stored record, not the working copy that caliPeriod gets: updateChannel writes
    // that copy back only after the evaluation returns.
    return m_run.chParamList.at(ch).valleyList.size() > 7;
}

// Judges one channel on its collected extremes. An empty text means go on, be it because valleys
// are still too few, the channel is done or a new pair was sent; any other text ends the whole
// run. Changes must go into record, since the caller writes it back over the stored one.
QString PumpCali::caliPeriod(int ch, ChannelParam& record)
{
    if (!isPeriodEnough(ch))
        return QString();
    log(QStringLiteral("ch%1 caliPeriod").arg(ch));
    QString text;

    SamplePointList ampli = m_run.sampleAlgorithm.findAllAmplitude(record.peakList, record.valleyList,
                                                                   record.zeroUpList, record.zeroDownList);
    std::sort(ampli.begin(), ampli.end(), pairSecondSort);
    // Drops one amplitude at each end of the sorted list, so a single outlier does not decide.
    // With two or fewer nothing is left, and the zeros below then lead to the error for a small
    // amplitude.
    ampli = ampli.mid(1, ampli.size() - 2);
    const double minAmpli = ampli.isEmpty() ? 0.0 : double(ampli.first().second);
    const double maxAmpli = ampli.isEmpty() ? 0.0 : double(ampli.last().second);
    log(QStringLiteral("ch%1 minAmpli:%2").arg(ch).arg(minAmpli));
    log(QStringLiteral("ch%1 maxAmpli:%2").arg(ch).arg(maxAmpli));

    SamplePointList peaks = record.peakList;
    std::sort(peaks.begin(), peaks.end(), pairSecondSort);
    QList<double> peakValues;
    for (int i = 1; i + 1 < peaks.size(); ++i)
        peakValues.append(peaks.at(i).second);
    const double avgPeak = AlgorithmFunction::getAvg(peakValues);
    // Taken from the untrimmed list, unlike the average: one single peak above 1300 is enough to
    // fail the channel.
    const double maxPeak = double(peaks.last().second);
    log(QStringLiteral("ch%1 avgPeak:%2").arg(ch).arg(avgPeak));
    log(QStringLiteral("ch%1 maxPeak:%2").arg(ch).arg(maxPeak));

    SamplePointList valleys = record.valleyList;
    std::sort(valleys.begin(), valleys.end(), pairSecondSort);
    valleys = valleys.mid(1, valleys.size() - 2);
    QList<double> valleyValues;
    for (const SamplePoint& v : qAsConst(valleys))
        valleyValues.append(v.second);
    const double avgValley = std::fabs(AlgorithmFunction::getAvg(valleyValues));
    // The last valley after the sort and the trim stands for the shallowest one, with its sign
    // removed so that it compares with the positive limit of 100.
    const double minValley = std::fabs(double(valleys.last().second));
    log(QStringLiteral("ch%1 avgValley:%2").arg(ch).arg(avgValley));
    log(QStringLiteral("ch%1 minValley:%2").arg(ch).arg(minValley));

    if (minAmpli >= 600 && avgPeak <= 1300 && maxPeak <= 1300 && avgValley >= 100 && minValley >= 100) {
        float minPeriod = 0, maxPeriod = 0, avg = 0;
        // More than seven valleys always leave periods after the trim.
        m_run.trimmedPeriods(ch, record.valleyList, minPeriod, maxPeriod, avg);
        // Periods lie on the 20-ms frame grid: a spread of 0.4 s is 20 frames,
        // counted in frames so that single-precision rounding cannot decide it.
        if (qRound(double(maxPeriod - minPeriod) * 50) < 20) {
            const float target = getChTarget(ch);
            log(QStringLiteral("ch%1 avgPerid:%2").arg(ch).arg(double(avg)));
            log(QStringLiteral("ch%1 target:%2").arg(ch).arg(double(target)));
            // For a target of 3.3 s this accepts about 3.135 to 3.465 s.
            if (double(avg) >= double(target) * 0.95 && double(avg) <= double(target) * 1.05) {
                log(QStringLiteral("ch%1 cali period end:%2").arg(ch).arg(double(avg)));
                record.avgPeriod = avg;
                record.bIsChEnd = true;
            } else {
                fitPumpPeriod(ch, avg, record);
                setPumpParam(ch, record.pumpT, record.pumpV);
            }
        }
    } else if (minAmpli < 600) {
        text = QCoreApplication::translate("QObject", "压力振幅偏小");
    } else if (avgPeak > 1300 || maxPeak > 1300) {
        text = QCoreApplication::translate("QObject", "泵输出值偏大");
    } else {
        text = QCoreApplication::translate("QObject", "泵输出值偏小");
    }
    clearChParam(ch, record);
    return text;
}

// Moves T by 2 towards the target, and V by 1 as well when the period is more than 20 % off. With
// a target of 3.3 s, 3.0 s turns T 20 into 22 and leaves V; 2.5 s is 24 % off and also turns V 4
// into 3. From the start values T stays within 14 to 40 and V within 2 to 10. At a limit the value
// stays put, and the search goes on with it.
void PumpCali::fitPumpPeriod(int ch, float period, ChannelParam& record)
{
    log(QStringLiteral("ch%1 fitPumpPeriod curPeriod:%2").arg(ch).arg(double(period)));
    const float target = getChTarget(ch);
    const float deviation = std::fabs(1.0f - period / target);
    const bool large = double(deviation) > 0.2;
    if (period < target) {
        if (record.pumpT <= 39)
            record.pumpT += 2;
        if (large && record.pumpV > 2)
            record.pumpV -= 1;
    } else {
        if (record.pumpT > 15)
            record.pumpT -= 2;
        if (large && record.pumpV <= 9)
            record.pumpV += 1;
    }
}

void PumpCali::clearChParam(int ch, ChannelParam& record)
{
    log(QStringLiteral("ch%1 clearChParam").arg(ch));
    // The newest extreme of each kind is kept, so the next period can be counted from the last
    // valley instead of waiting for a new first one.
    for (SamplePointList* list : {&record.peakList, &record.valleyList, &record.zeroUpList, &record.zeroDownList}) {
        if (list->size() > 1)
            *list = list->mid(list->size() - 1);
    }
    record.ampliList.clear();
}

CaliResult PumpCali::setAllChPumpParam(ProductionBoard::InUseRestore& inUse)
{
    log(QStringLiteral("setAllChPumpParam"));
    QList<QPair<McuParamId, int> > list;
    for (int ch = 0; ch < 4; ++ch) {
        const ChannelParam& r = m_run.chParamList.at(ch);
        log(QStringLiteral("ch%1 pump period:%2").arg(ch).arg(double(r.avgPeriod)));
        log(QStringLiteral("ch%1 pump_T:%2").arg(ch).arg(r.pumpT));
        log(QStringLiteral("ch%1 pump_V:%2").arg(ch).arg(r.pumpV));
        // The period goes out in whole milliseconds, so 3.3 s is sent as 3300.
        list << qMakePair(McuParamId(ch + 21), int(r.avgPeriod * 1000.0f)) << qMakePair(McuParamId(ch + 26), r.pumpT)
             << qMakePair(McuParamId(ch + 66), r.pumpV);
    }
    return inUse.store(list, m_before, 500);
}
