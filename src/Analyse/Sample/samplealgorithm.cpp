/*
 * Turns the points of one channel, pairs of index and value, into alternating peaks and valleys,
 * the zero crossings between them, and the amplitudes from one extreme to the next. Each search
 * resumes from the last peak and valley kept in the ChannelParam, so repeated calls on a growing
 * list only append. The trimming step must follow each search, because a peak still waiting for
 * its valley would upset both the next search and the amplitude pairing. Amplitudes are then
 * smoothed and scanned for a steady stretch that serves as the baseline.
 */
#include "Analyse/Sample/samplealgorithm.h"

#include "Analyse/Sample/algorithmfunction.h"
#include "log/Log.h"

#include <algorithm>
#include <cmath>

// Each line carries the location of the statement that logs, not that of
// the callback it passes through.
#define ALGO_LOG(text) LOG_AT_CALL_SITE(log(text))

namespace {

constexpr int kHalfWindow = 75; // points on each side of an extreme

// First position whose index is at least `index` (indexes ascend along a
// channel's list).
int firstPosFrom(const SamplePointList& points, int index)
{
    // Binary search; the result is the list's size when every index is smaller, so callers must
    // check it before reading.
    const auto it = std::lower_bound(points.cbegin(), points.cend(), index,
                                     [](const SamplePoint& p, int i) { return p.first < i; });
    return int(it - points.cbegin());
}

// Largest / smallest value of the positions [from, to).
float maxOf(const SamplePointList& points, int from, int to)
{
    // The first element is read unconditionally, so the range must not be empty.
    float m = points.at(from).second;
    for (int i = from + 1; i < to; ++i)
        m = std::max(m, points.at(i).second);
    return m;
}

float minOf(const SamplePointList& points, int from, int to)
{
    float m = points.at(from).second;
    for (int i = from + 1; i < to; ++i)
        m = std::min(m, points.at(i).second);
    return m;
}

} // namespace

bool pairFirstSort(const SamplePoint& a, const SamplePoint& b) { return a.first < b.first; }
bool pairMaxSort(const SamplePoint& a, const SamplePoint& b) { return a.second < b.second; }
bool pairSecondSort(const SamplePoint& a, const SamplePoint& b) { return a.second < b.second; }

SampleAlgorithm::SampleAlgorithm() = default;
SampleAlgorithm::~SampleAlgorithm() = default;

void SampleAlgorithm::log(const QString& text) const
{
    if (m_logFunc)
        m_logFunc(text);
}

// Returns the first point above 100 that no neighbour in the window exceeds, or (0, 0) if there is
// none. It must lie at least 75 indexes after the last peak and 38 after the last valley. On a
// plateau the earliest point wins, since equal neighbours do not disqualify it.
SamplePoint SampleAlgorithm::findPeak(const SamplePointList& points, SamplePoint lastPeak, SamplePoint lastValley)
{
    const int size = points.size();
    // Keeps a full half window to the right of each candidate: with 151 points only position 75
    // qualifies. A peak near the end of the data is therefore found on a later call.
    const int last = size - kHalfWindow - 1;
    int i = std::max(kHalfWindow, firstPosFrom(points, std::max(0, lastValley.first - kHalfWindow)));
    for (; i <= last; ++i) {
        const SamplePoint& p = points.at(i);
        // The negated comparison also skips a NaN value.
        if (p.first < lastValley.first || !(p.second > 100.0f) || p.first <= 74)
            continue;
        if (p.first - lastPeak.first <= 74 || double(p.first - lastValley.first) < 37.5)
            continue;
        if (p.second < maxOf(points, i - kHalfWindow, i) || p.second < maxOf(points, i, i + kHalfWindow))
            continue;
        return p;
    }
    return SamplePoint(0, 0.0f);
}

// Mirror image of findPeak: the value must be below -100 and no neighbour may be lower, at least
// 38 indexes after the last peak and 75 after the last valley.
SamplePoint SampleAlgorithm::findValley(const SamplePointList& points, SamplePoint lastPeak,
                                        SamplePoint lastValley)
{
    const int size = points.size();
    const int last = size - kHalfWindow - 1;
    int i = std::max(kHalfWindow, firstPosFrom(points, std::max(0, lastPeak.first - kHalfWindow)));
    for (; i <= last; ++i) {
        const SamplePoint& p = points.at(i);
        if (p.first < lastPeak.first || !(p.second < -100.0f) || p.first <= 74)
            continue;
        if (double(p.first - lastPeak.first) < 37.5 || p.first - lastValley.first <= 74)
            continue;
        if (p.second > minOf(points, i - kHalfWindow, i) || p.second > minOf(points, i, i + kHalfWindow))
            continue;
        return p;
    }
    return SamplePoint(0, 0.0f);
}

// Finds the last negative point before the peak, the sample just before the signal rises through
// zero. Reaching the previous valley ends the walk with (0, 0).
SamplePoint SampleAlgorithm::findZeroUp(const SamplePointList& points, SamplePoint peak, SamplePoint valley)
{
    // Last position whose index is not past the peak, then backwards.
    int i = firstPosFrom(points, peak.first + 1) - 1;
    for (; i >= 0; --i) {
        const SamplePoint& p = points.at(i);
        if (p.first <= valley.first)
            return SamplePoint(0, 0.0f);
        if (p.second < 0.0f)
            return p;
    }
    return SamplePoint(0, 0.0f);
}

// Finds the first negative point from the peak onwards, or (0, 0) while the signal has not yet
// dropped below zero.
SamplePoint SampleAlgorithm::findZeroDown(const SamplePointList& points, SamplePoint peak, SamplePoint)
{
    for (int i = firstPosFrom(points, peak.first); i < points.size(); ++i) {
        if (points.at(i).second < 0.0f)
            return points.at(i);
    }
    return SamplePoint(0, 0.0f);
}

void SampleAlgorithm::getPrePeakValley(const ChannelParam& param, SamplePoint& peak, SamplePoint& valley)
{
    // (0, 0) stands for no extreme so far and works as a lower bound of index 0 in the searches.
    peak = param.peakList.isEmpty() ? SamplePoint(0, 0.0f) : param.peakList.last();
    valley = param.valleyList.isEmpty() ? SamplePoint(0, 0.0f) : param.valleyList.last();
}

void SampleAlgorithm::findAllPeakValley(int channel, const SamplePointList& points, ChannelParam& param)
{
    ALGO_LOG(QString("ch%1 findAllPeakValley").arg(channel));
    for (;;) {
        SamplePoint P;
        SamplePoint V;
        getPrePeakValley(param, P, V);
        const SamplePoint p = findPeak(points, P, V);
        // A failed search returns index 0, which is never past the last valley, so this test also
        // ends the loop.
        if (p.first <= V.first)
            return;
        param.peakList.append(p);

        // Read again so that P is the peak just added, while V is still the valley before it.
        getPrePeakValley(param, P, V);
        const SamplePoint u = findZeroUp(points, P, V);
        if (u.first > V.first)
            param.zeroUpList.append(u);
        const SamplePoint d = findZeroDown(points, P, V);
        if (d.first > V.first)
            param.zeroDownList.append(d);

        const SamplePoint w = findValley(points, P, V);
        if (w.first <= V.first)
            return;
        param.valleyList.append(w);
    }
}

// Drops the peak without a following valley, together with its crossings. With peaks at 200 and
// 500 and a last valley at 350, the peak at 500 goes; the next search finds it again and pairs it
// with its valley. If it stayed, that search would look for yet another peak first. One removal
// per list is enough, because a search leaves at most one unpaired peak.
void SampleAlgorithm::syncPeakValley(SamplePointList& peaks, SamplePointList& zeroUps, SamplePointList& zeroDowns,
                                     SamplePointList& valleys)
{
    const int a = valleys.isEmpty() ? 0 : valleys.last().first;
    for (SamplePointList* list : {&peaks, &zeroUps, &zeroDowns}) {
        if (!list->isEmpty() && list->last().first > a)
            list->removeLast();
    }
}

void SampleAlgorithm::calcStartPoint(const SamplePointList& points, ChannelParam& param)
{
    const int n = points.size();
    const SamplePoint V = param.valleyList.isEmpty() ? SamplePoint(0, 0.0f) : param.valleyList.last();
    // The caller evaluates again once the point count exceeds this start by 500. With 900 points
    // and a valley at 600 the start is 600, so the next evaluation comes at 1100 points. A valley
    // at 400 is too far back, and the start becomes the point at position 825, which leaves 425
    // more points to wait for.
    if (n - V.first <= 425)
        param.startPoint = V;
    else if (n > 75)
        param.startPoint = points.at(n - 75);
    else if (n > 0)
        param.startPoint = points.last();
    else
        param.startPoint = SamplePoint(0, 0.0f);
}

// Takes the difference between each two neighbouring extremes, so three peaks and three valleys
// give five amplitudes. The pairing with crossings relies on the extremes alternating and starting
// with a peak.
SamplePointList SampleAlgorithm::findAllAmplitude(SamplePointList peaks, SamplePointList valleys,
                                                  SamplePointList zeroUps, SamplePointList zeroDowns)
{
    SamplePointList extremes = peaks + valleys;
    std::stable_sort(extremes.begin(), extremes.end(), pairFirstSort);
    ALGO_LOG(QString("Peak Valley count:%1;").arg(extremes.size()));

    SamplePointList result;
    for (int k = 1; k < extremes.size(); ++k) {
        const float amp = std::fabs(extremes.at(k).second - extremes.at(k - 1).second);
        int at = 0;
        // Odd k is a fall from peak to valley and takes the index of its down crossing; even k is
        // a rise and takes the up crossing. So k = 1, 2, 3 use zeroDowns 0, zeroUps 1, zeroDowns
        // 1.
        if (k % 2 == 1) {
            const int j = (k - 1) / 2;
            if (j >= zeroDowns.size())
                break;
            at = zeroDowns.at(j).first;
        } else {
            const int j = k / 2;
            if (j >= zeroUps.size())
                break;
            at = zeroUps.at(j).first;
        }
        result.append(SamplePoint(at, amp));
    }
    return result;
}

void SampleAlgorithm::getAmpliAvg(SamplePointList& list)
{
    const int n = list.size();
    if (n < 2)
        return;
    // The averages must come from the unsmoothed values, so the source is kept apart from the list
    // being written. Amplitudes 10, 20, 60 become 15, 30, 40; the two ends average only two
    // values.
    const SamplePointList src = list;
    for (int i = 0; i < n; ++i) {
        QList<double> v;
        if (i == 0)
            v = {src.at(0).second, src.at(1).second};
        else if (i == n - 1)
            v = {src.at(n - 2).second, src.at(n - 1).second};
        else
            v = {src.at(i - 1).second, src.at(i).second, src.at(i + 1).second};
        list[i].second = float(AlgorithmFunction::getAvg(v));
    }
}

// Slides a window over the first six amplitudes at most and takes the first one that is steady and
// not above the opening average. For 120, 100, 99, 98 with a window of 3, the first has a cv of
// about 0.09 and fails; the second gives average 99 and position 1. Without a match the opening
// average and position 0 are still written, so both outputs can be used when the result is false.
bool SampleAlgorithm::findCVLessThan2_5(int count, const SamplePointList& points, int window, double& average,
                                        int& position)
{
    const int limit = std::min({count, 6, int(points.size())});
    QList<double> first;
    for (int i = 0; i < window && i < points.size(); ++i)
        first.append(points.at(i).second);
    const double startAvg = AlgorithmFunction::getAvg(first);
    ALGO_LOG(QString("start_avg:%1").arg(startAvg));

    for (int i = window - 1; i < limit; ++i) {
        QList<double> values;
        for (int j = i - window + 1; j <= i; ++j)
            values.append(points.at(j).second);
        double mean = 0.0;
        double cv = 0.0;
        AlgorithmFunction::getCV(values, mean, cv);
        ALGO_LOG(QString("temp_cv:%1;temp_avg:%2").arg(cv).arg(mean));
        if (cv <= 0.025 && startAvg >= mean) {
            ALGO_LOG("find cv < 2.5%");
            average = mean;
            // This is the first position of the window when the window is 3 points long.
            position = i - 2;
            return true;
        }
    }
    ALGO_LOG("find min pos");
    average = startAvg;
    position = 0;
    return false;
}

// Ends a channel on a value of 1500 or more in size, or on a long quiet stretch. Quiet points,
// those within 150 of zero, are counted; points between the two limits neither count nor reset
// anything. The counter and extremes live in the ChannelParam and carry over between calls.
void SampleAlgorithm::isChannelStop(int channel, ChannelParam& param)
{
    const SamplePoint start = param.valleyList.isEmpty() ? SamplePoint(0, 0.0f) : param.valleyList.last();
    ALGO_LOG(QString("ch%1 isChannelStop start:%2").arg(channel).arg(start.first));

    const SamplePointList& points = param.filterDataList;
    for (int i = std::max(0, start.first); i < points.size(); ++i) {
        const int index = points.at(i).first;
        const float v = points.at(i).second;
        if (std::fabs(v) >= 1500.0f) {
            ALGO_LOG(QString("ch%1 >= 1500 bIsChannelStop true first:%2;second:%3").arg(channel).arg(index).arg(v));
            param.stopPoint = SamplePoint(index, v);
            param.bIsChannelStop = true;
            return;
        }
        if (std::fabs(v) <= 150.0f) {
            if (param.chkPreMin > v)
                param.chkPreMin = v;
            else if (v > param.chkPreMax)
                param.chkPreMax = v;
            const int before = param.stopPreCount++;
            // Reached on the 1001st quiet point. The extremes start from 0, so a constant level of
            // 120 has a span of 120 and does not stop the channel, while one of 50 does.
            if (before >= 1000) {
                ALGO_LOG(QString("ch%1 stopPreCount:%2 first:%3;second:%4")
                        .arg(channel).arg(param.stopPreCount).arg(index).arg(v));
                param.stopPreCount = 0;
                if (param.chkPreMax - param.chkPreMin < 100.0) {
                    ALGO_LOG(QString("ch%1 bIsChannelStop true").arg(channel));
                    param.stopPoint = start;
                    param.bIsChannelStop = true;
                    return;
                }
                ALGO_LOG(QString("ch%1;chkPreMin:%2;chkPreMax:%3").arg(channel).arg(param.chkPreMin).arg(param.chkPreMax));
                param.chkPreMin = 0.0;
                param.chkPreMax = 0.0;
            }
        }
    }
}

bool SampleAlgorithm::isAllChEnd(int n, const QList<ChannelParam>& channels)
{
    int count = 0;
    for (int i = 0; i < n && i < channels.size(); ++i) {
        if (channels.at(i).bIsChEnd)
            ++count;
    }
    // False when the list holds fewer than n records, even if all of those have ended.
    return count >= n;
}

void SampleAlgorithm::pairMedianFilter(int channel, int, const ChannelMap& map, SamplePointList& out)
{
    // The values pass through unfiltered, and the list is rebuilt in full each time, in order of
    // arrival.
    out.clear();
    const QList<ChannelRawData>& src = map.at(channel);
    out.reserve(src.size());
    for (const ChannelRawData& d : src)
        out.append(SamplePoint(d.index, d.value));
}

void SampleAlgorithm::addChannelMapData(int channel, ChannelMap& map, const ChannelRawData& point)
{
    // The map must already hold a list for this channel.
    map[channel].append(point);
}

void SampleAlgorithm::printfPairList(const QString& name, const SamplePointList& points)
{
    for (const SamplePoint& p : points)
        ALGO_LOG(QString("%1 first:%2;second:%3").arg(name).arg(p.first).arg(p.second));
}
