/*
 * Runs the measurement that the pump calibration and check have in common: it starts the board's
 * test, takes its frames and keeps peaks and valleys up to date for each channel. begin must come
 * before collect, because it sets the running flag and the interface the frames come from, and the
 * caller must have put four channel records in place. Each frame passes through updateChannel,
 * which may call the caller's evaluation. A cleared running flag ends the loop, and the text says
 * why if it was a failure. collect leaves the board's test going, so stop or stopAndSave has to
 * follow.
 */
#include "Util/Production/pumprun.h"

#include "Analyse/Sample/algorithmfunction.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/samplerawdata.h"
#include "Util/Production/productionboard.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// A board that streams nothing for this long (scaled) has stopped: the
// test's frames come every 20 ms.
constexpr unsigned kSilenceMs = 5000;

} // namespace

// Channels count from 0, so the special cases are the third and the fourth one.
float PumpRun::chTarget(int ch)
{
    switch (ch) {
    case 2:
        return 4.4f;
    case 3:
        return 5.4f;
    default:
        return 3.3f;
    }
}

void PumpRun::begin(IAlgorithmApi* api)
{
    errorCode.clear();
    algoApi = api;
    running = true;
    algoApi->init();
    // The toolkit holds a copy of the raw pointer through this function, which is why end() must
    // clear it together with algoApi.
    sampleAlgorithm.m_logFunc = [api](QString text) { api->algoLog(text); };
}

void PumpRun::end()
{
    algoApi = nullptr;
    sampleAlgorithm.m_logFunc = nullptr;
}

void PumpRun::log(const QString& text) const
{
    if (algoApi)
        algoApi->algoLog(text);
}

QString PumpRun::collect(const Loop& loop)
{
    QString result;
    ElecFrame* elec = ProductionBoard::frame();
    // Emptied before the test starts, so that frames left from earlier are not measured as part of
    // this run.
    elec->clearDataQueue();
    elec->elecTestStartCmd(255);
    ProductionBoard::pause(100);

    m_points = ChannelMap{{}, {}, {}, {}};
    int passes = loop.passes;
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    while (running) {
        // Tested after the decrement, so a start of 3001 gives 3000 passes. Passes that find no
        // frame count too. Without a text for this case the result stays empty and running stays
        // set.
        if (--passes <= 0) {
            if (!loop.exhaustedText.isEmpty()) {
                running = false;
                result = loop.exhaustedText;
            }
            break;
        }
        SampleRawData frame;
        // A frame with fewer than four pressures is treated like no frame, since the channels
        // below are read by index. It does not restart the silence timer either.
        if (!algoApi->getRawData(frame) || frame.pressureList.size() < 4) {
            if (ProductionBoard::cardOut()) {
                running = false;
                result = QStringLiteral("中途拔卡");
            } else if (sinceFrame.elapsed() > qint64(BoardTiming::scaled(kSilenceMs))) {
                log(QStringLiteral("no frame within %1 ms").arg(BoardTiming::scaled(kSilenceMs)));
                running = false;
                result = QStringLiteral("超时");
            }
            ProductionBoard::pause(10);
            // Goes back to the loop condition, so a failure set just above ends the run there.
            continue;
        }
        sinceFrame.restart();
        errorCode = algoApi->checkError(frame);
        if (!errorCode.isEmpty()) {
            log(QStringLiteral("ErrorCode:%1").arg(errorCode));
            running = false;
            result = errorCode;
        }
        // Frames numbered below 10000 still pass the error check but are not measured. Number
        // 10000 becomes index 0 in updateChannel.
        if (frame.pressureList.at(0).first > 9999) {
            for (int ch = 0; ch < 4; ++ch)
                updateChannel(ch, frame.pressureList.at(ch), loop, result);
        }
        if (ProductionBoard::cardOut()) {
            running = false;
            result = QStringLiteral("中途拔卡");
        }
        if (loop.stopWhenAllEnd && sampleAlgorithm.isAllChEnd(4, chParamList)) {
            log(QStringLiteral("AllChEnd"));
            running = false;
        }
        ProductionBoard::pause(loop.frameSleepMs);
    }
    return result;
}

// Adds one point to the channel's curve and, once enough points follow the start point, refreshes
// its extremes on a copy of the record. The copy is written back at the end, so an evaluation has
// to change the record it is given; changes to the stored one would be lost.
void PumpRun::updateChannel(int ch, const QPair<int, double>& pressure, const Loop& loop, QString& result)
{
    ChannelRawData point;
    point.index = pressure.first - 10000;
    point.value = float(pressure.second);
    sampleAlgorithm.addChannelMapData(ch, m_points, point);

    ChannelParam working = chParamList.at(ch);
    // The point was added above all the same, so the curve of a finished channel keeps growing.
    if (loop.skipEnded && working.bIsChEnd)
        return;
    const int count = m_points.at(ch).size();
    // At 50 points a second this is 10 s of data: with the start at 200, the first evaluation
    // comes at 700 points.
    if (count - working.startPoint.first < 500)
        return;
    if (loop.logDataSize)
        log(QStringLiteral("calc ch%1 data size:%2 start:%3").arg(ch).arg(count).arg(working.startPoint.first));
    SamplePointList points;
    sampleAlgorithm.pairMedianFilter(ch, working.startPoint.first, m_points, points);
    working.filterDataList = points;
    sampleAlgorithm.findAllPeakValley(ch, points, working);
    sampleAlgorithm.syncPeakValley(working.peakList, working.zeroUpList, working.zeroDownList, working.valleyList);
    log(QStringLiteral("ch%1 peak count:%2;valley count:%3")
            .arg(ch)
            .arg(working.peakList.size())
            .arg(working.valleyList.size()));
    sampleAlgorithm.calcStartPoint(points, working);
    if (loop.evaluate) {
        // Called only after the extremes are matched and the start point has moved on, so it sees
        // the lists as they will be stored.
        const QString text = loop.evaluate(ch, working);
        if (!text.isEmpty()) {
            result = text;
            running = false;
        }
    }
    chParamList[ch] = working;
}

// Eight valleys give seven periods, of which the middle three remain; five give four, and none
// would. Valleys at 100 and 265 are 165 frames apart, which is 3.3 s. On false the three outputs
// are left untouched.
bool PumpRun::trimmedPeriods(int ch, const QList<QPair<int, float> >& valleys, float& minPeriod, float& maxPeriod,
                             float& avg) const
{
    QList<float> periods;
    for (int i = 1; i < valleys.size(); ++i) {
        const float period = float(valleys.at(i).first - valleys.at(i - 1).first) / 50;
        log(QStringLiteral("ch%1 period:%2").arg(ch).arg(double(period)));
        periods.append(period);
    }
    std::sort(periods.begin(), periods.end());
    if (periods.size() <= 4) {
        log(QStringLiteral("ch%1 no period left of %2").arg(ch).arg(periods.size()));
        return false;
    }
    // The list is sorted, so cutting two at each end removes the extremes, and first and last are
    // then the smallest and largest left.
    periods = periods.mid(2, periods.size() - 4);
    minPeriod = periods.first();
    maxPeriod = periods.last();
    log(QStringLiteral("ch%1 minPeriod:%2").arg(ch).arg(double(minPeriod)));
    log(QStringLiteral("ch%1 maxPeriod:%2").arg(ch).arg(double(maxPeriod)));
    log(QStringLiteral("ch%1 minMaxDif:%2").arg(ch).arg(double(maxPeriod - minPeriod)));
    QList<double> values;
    for (float p : qAsConst(periods))
        values.append(p);
    avg = float(AlgorithmFunction::getAvg(values));
    return true;
}

void PumpRun::stop()
{
    ElecFrame* elec = ProductionBoard::frame();
    elec->elecSampleStopCmd();
    ProductionBoard::pause(500);
    elec->elecTestStopCmd(255);
}

void PumpRun::stopAndSave(const QString& prefix, bool pass)
{
    stop();
    ProductionBoard::saveRunFile(prefix, pass);
}
