// The waveform toolkit: extremes, zero crossings, amplitudes, the stable
// start window, the channel-stop test and the next start point.

#include "TestSupport.h"

#include "Analyse/Sample/samplealgorithm.h"

#include <cmath>

namespace {

// Points (index == position) of a sine with the given period and amplitude.
SamplePointList sine(int count, int period, float amplitude, int phase = 0)
{
    // The half-sample offset keeps the points off the exact zeros and makes the extremes come in
    // pairs. With period 100 and phase 0, k = 24 and k = 25 lie half a step either side of the
    // crest, and the sign changes between 49 and 50.
    SamplePointList out;
    for (int k = 0; k < count; ++k)
        out.append({k, float(amplitude * std::sin(2 * M_PI * (k + phase + 0.5) / period))});
    return out;
}

// The tests overwrite single points of this line by list position, which equals the point's index
// only while firstIndex is 0.
SamplePointList flat(int count, float value, int firstIndex = 0)
{
    SamplePointList out;
    for (int k = 0; k < count; ++k)
        out.append({firstIndex + k, value});
    return out;
}

} // namespace

class TestSampleAlgorithm : public QObject
{
    Q_OBJECT

private:
    // One instance serves all the tests, and init() renews only its log function. Results are
    // therefore kept in the lists and ChannelParam objects each test makes for itself.
    SampleAlgorithm m_algo;
    QStringList m_log;

private slots:
    // Qt Test calls this before each test function and each data row, so a log check cannot be met
    // by a line that an earlier row left behind.
    void init()
    {
        m_log.clear();
        m_algo.m_logFunc = [this](QString s) { m_log << s; };
    }

    // A candidate needs 75 points on either side. In 150 points, position 75 has 75 before it but
    // only 74 after, and the appended point completes the window. {0, 0} means "no earlier
    // extreme" as an argument and "nothing found" as a result.
    void extremesNeedAWindowOnEachSide()
    {
        // A single bump in the middle of a flat line.
        SamplePointList p = flat(150, 0.0f);
        p[75].second = 500.0f;
        QCOMPARE(m_algo.findPeak(p, {0, 0}, {0, 0}), SamplePoint(0, 0.0f)); // 150 points: never a peak
        p.append({150, 0.0f});
        QCOMPARE(m_algo.findPeak(p, {0, 0}, {0, 0}), SamplePoint(75, 500.0f));

        p[75].second = -500.0f;
        QCOMPARE(m_algo.findValley(p, {0, 0}, {0, 0}), SamplePoint(75, -500.0f));
    }

    // A value of exactly 100 in size is turned down and 100.5 is accepted. Comparing the index
    // alone is enough, as index 0 means that nothing was found.
    void peakAndValleyThresholdsAreStrict()
    {
        SamplePointList p = flat(200, 0.0f);
        p[100].second = 100.0f;
        QCOMPARE(m_algo.findPeak(p, {0, 0}, {0, 0}).first, 0);
        p[100].second = 100.5f;
        QCOMPARE(m_algo.findPeak(p, {0, 0}, {0, 0}).first, 100);
        p[100].second = -100.0f;
        QCOMPARE(m_algo.findValley(p, {0, 0}, {0, 0}).first, 0);
    }

    void flatTopTakesItsFirstPoint()
    {
        SamplePointList p = flat(300, 0.0f);
        for (int k = 120; k < 125; ++k)
            p[k].second = 400.0f;
        QCOMPARE(m_algo.findPeak(p, {0, 0}, {0, 0}).first, 120);
    }

    void peaksTooCloseToThePreviousExtremeArePassedOver()
    {
        // The bumps are 80 apart, so neither lies in the other's 75-point window. What decides
        // between them is the distance to the extremes passed in.
        SamplePointList p = flat(400, 0.0f);
        p[150].second = 400.0f;
        p[230].second = 400.0f;
        // Less than 75 after the last peak.
        QCOMPARE(m_algo.findPeak(p, {100, 300.0f}, {90, -300.0f}).first, 230);
        // Less than 37.5 after the last valley.
        QCOMPARE(m_algo.findPeak(p, {20, 300.0f}, {120, -300.0f}).first, 230);
        // 150 - 112 = 38 just clears the 37.5 needed after a valley, and the last peak at 20 is
        // 130 away, so the first bump counts again.
        QCOMPARE(m_algo.findPeak(p, {20, 300.0f}, {112, -300.0f}).first, 150);
    }

    void zeroCrossings()
    {
        const SamplePointList p = sine(400, 100, 300.0f);
        // Peak at 124 (flat top 124/125), valley at 174.
        const SamplePoint peak = m_algo.findPeak(p, {0, 0}, {0, 0});
        QCOMPARE(peak.first, 124);
        // Both crossings are reported on the negative side: 99 is the last point below zero before
        // the rise, 150 the first one below zero after the fall.
        QCOMPARE(m_algo.findZeroUp(p, peak, {0, 0}).first, 99);
        QCOMPARE(m_algo.findZeroDown(p, peak, {0, 0}).first, 150);
        // The walk back stops at the valley.
        QCOMPARE(m_algo.findZeroUp(p, peak, {110, -200.0f}), SamplePoint(0, 0.0f));
    }

    void peakValleySequenceAndSync()
    {
        const SamplePointList p = sine(700, 100, 300.0f);
        ChannelParam cp;
        m_algo.findAllPeakValley(0, p, cp);
        // Peaks 124..624, valleys 174..574: the valley after 624 lacks 75 points after it.
        QCOMPARE(cp.peakList.size(), 6);
        QCOMPARE(cp.valleyList.size(), 5);
        QCOMPARE(cp.peakList.first().first, 124);
        QCOMPARE(cp.valleyList.last().first, 574);
        QCOMPARE(cp.zeroUpList.size(), 6);
        QCOMPARE(cp.zeroDownList.size(), 6);
        // The peak at 624 and its crossings at 599 and 650 lie beyond the last valley, 574. They
        // are dropped because the next pass searches from that valley again and would otherwise
        // list them twice.
        m_algo.syncPeakValley(cp.peakList, cp.zeroUpList, cp.zeroDownList, cp.valleyList);
        QCOMPARE(cp.peakList.size(), 5);      // searched again next time
        QCOMPARE(cp.zeroUpList.size(), 5);
        QCOMPARE(cp.zeroDownList.size(), 5);

        // The next pass on more points resumes after the last valley.
        m_algo.findAllPeakValley(0, sine(760, 100, 300.0f), cp);
        // In 760 points the valley at 674 has 85 points after it and is accepted, while the crest
        // at 724 has only 35, so both lists end at six.
        QCOMPARE(cp.peakList.size(), 6);
        QCOMPARE(cp.valleyList.size(), 6);
        QCOMPARE(cp.valleyList.last().first, 674);
        QCOMPARE(cp.zeroUpList.last().first, 599);
        QCOMPARE(cp.zeroDownList.last().first, 650);
        // Sync removes at most one element per list.
        SamplePointList peaks {{700, 1}, {800, 1}}, ups {{690, -1}, {790, -1}}, downs, valleys {{600, -1}};
        // Both peaks and both up crossings lie beyond the valley at 600, yet one of each stays.
        // The empty list has to come through as it is.
        m_algo.syncPeakValley(peaks, ups, downs, valleys);
        QCOMPARE(peaks.size(), 1);
        QCOMPARE(ups.size(), 1);
        QVERIFY(downs.isEmpty());
    }

    void startPoint()
    {
        ChannelParam cp;
        cp.valleyList = {{600, -300.0f}};
        // 1000 - 600 = 400 is within the limit of 425, so the start stays at the valley. With 1100
        // points the distance is 500, and the start moves to 1100 - 75 = 1025.
        m_algo.calcStartPoint(flat(1000, 0.0f), cp);
        QCOMPARE(cp.startPoint.first, 600);                  // 400 beyond the valley
        m_algo.calcStartPoint(flat(1100, 0.0f), cp);
        QCOMPARE(cp.startPoint.first, 1025);                 // n - 75
        cp.valleyList.clear();
        m_algo.calcStartPoint(flat(50, 0.0f), cp);
        QCOMPARE(cp.startPoint.first, 0);                    // n - 0 <= 425: the absent valley
        m_algo.calcStartPoint({}, cp);
        QCOMPARE(cp.startPoint, SamplePoint(0, 0.0f));
    }

    void amplitudes()
    {
        // Peak, valley, peak, valley: amplitudes at down, up, down crossings.
        const SamplePointList peaks {{100, 300.0f}, {200, 320.0f}};
        const SamplePointList valleys {{150, -300.0f}, {250, -310.0f}};
        const SamplePointList ups {{75, -1.0f}, {175, -1.0f}};
        const SamplePointList downs {{125, -1.0f}, {225, -1.0f}};
        // An amplitude is a peak minus the valley next to it, placed at the crossing between them:
        // 300 + 300 = 600 at 125, 320 + 300 = 620 at 175, 320 + 310 = 630 at 225. The up crossing
        // at 75 precedes the first peak and gets none.
        const SamplePointList a = m_algo.findAllAmplitude(peaks, valleys, ups, downs);
        QCOMPARE(a, (SamplePointList {{125, 600.0f}, {175, 620.0f}, {225, 630.0f}}));
        QVERIFY(m_log.contains("Peak Valley count:4;"));

        // More extremes than crossings: stops at the last crossing there is.
        QCOMPARE(m_algo.findAllAmplitude(peaks, valleys, ups.mid(0, 1), downs).size(), 1);
        QVERIFY(m_algo.findAllAmplitude(peaks.mid(0, 1), {}, ups, downs).isEmpty());
    }

    void amplitudeSmoothing()
    {
        SamplePointList a {{1, 1.0f}, {2, 3.0f}};
        m_algo.getAmpliAvg(a);
        QCOMPARE(a, (SamplePointList {{1, 2.0f}, {2, 2.0f}}));
        a = {{1, 3.0f}, {2, 6.0f}, {3, 9.0f}, {4, 30.0f}};
        // Inner points become the mean of three and the ends the mean of two, all from the
        // unsmoothed values: (3 + 6 + 9) / 3 = 6. Reusing the new first value 4.5 would give 6.5
        // instead.
        m_algo.getAmpliAvg(a);
        QCOMPARE(a, (SamplePointList {{1, 4.5f}, {2, 6.0f}, {3, 15.0f}, {4, 19.5f}}));
        a = {{7, 5.0f}};
        m_algo.getAmpliAvg(a);
        QCOMPARE(a, (SamplePointList {{7, 5.0f}}));
    }

    void stableStartWindow_data()
    {
        QTest::addColumn<QList<float>>("values");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("average");
        QTest::addColumn<int>("position");
        QTest::newRow("first window stable") << QList<float>{600, 601, 600, 650, 700} << true << 600.333 << 0;
        QTest::newRow("later window stable and lower")
            << QList<float>{700, 600, 650, 600, 601, 600} << true << 600.333 << 3;
        // The window 700, 700, 700 does not vary at all, but its mean lies above the 633.333 of
        // the first three values, so it is refused.
        QTest::newRow("stable but above the start mean")
            << QList<float>{500, 700, 700, 700, 900, 1000} << false << 633.333 << 0;
        QTest::newRow("none stable") << QList<float>{500, 600, 700, 800, 900, 1000} << false << 600.0 << 0;
        QTest::newRow("fewer than the window") << QList<float>{500, 600} << false << 550.0 << 0;
    }
    void stableStartWindow()
    {
        QFETCH(QList<float>, values);
        QFETCH(bool, found);
        QFETCH(double, average);
        QFETCH(int, position);
        SamplePointList a;
        for (int i = 0; i < values.size(); ++i)
            a.append({i * 50, values.at(i)});
        double avg = 0;
        // The impossible start value shows that the position is written in the failing cases too.
        // It counts list entries, not sample indexes: the second row expects 3, not 150.
        int pos = -1;
        QCOMPARE(m_algo.findCVLessThan2_5(a.size(), a, 3, avg, pos), found);
        QVERIFY2(std::fabs(avg - average) < 0.01, qPrintable(QString::number(avg)));
        QCOMPARE(pos, position);
        QVERIFY(m_log.contains(found ? "find cv < 2.5%" : "find min pos"));
    }

    void channelStopsAtAHighPoint()
    {
        ChannelParam cp;
        cp.filterDataList = flat(300, 200.0f);
        // The size of the value decides, not its sign. The other points, at 200, are neither low
        // nor high enough to stop the channel.
        cp.filterDataList[250].second = -1500.0f;
        m_algo.isChannelStop(0, cp);
        QVERIFY(cp.bIsChannelStop);
        QCOMPARE(cp.stopPoint, SamplePoint(250, -1500.0f));
    }

    void channelStopsWhenFlatForLong()
    {
        ChannelParam cp;
        cp.filterDataList = flat(600, 150.0f);   // 150 counts as low
        m_algo.isChannelStop(0, cp);
        QCOMPARE(cp.stopPreCount, 600);
        cp = ChannelParam();
        cp.filterDataList = flat(600, 150.5f);
        m_algo.isChannelStop(0, cp);
        QCOMPARE(cp.stopPreCount, 0);

        // The count carries over between calls, which walk again from the last valley.
        cp = ChannelParam();
        cp.filterDataList = flat(600, 50.0f);
        // With no valley the second call starts from the first point again, so 600 + 401 low
        // points reach the limit of 1001 partway through it. The count then returns to 0.
        m_algo.isChannelStop(0, cp);
        QVERIFY(!cp.bIsChannelStop);
        m_algo.isChannelStop(0, cp);          // the 1001st low point decides
        QVERIFY(cp.bIsChannelStop);
        QCOMPARE(cp.stopPoint, SamplePoint(0, 0.0f)); // no valley: the absent point
        QCOMPARE(cp.stopPreCount, 0);
    }

    void lowPointsThatSpreadDoNotStop()
    {
        ChannelParam cp;
        cp.valleyList = {{0, -300.0f}};
        // 1200 points within 150 are enough by number, so it is their spread from -140 to 140 that
        // prevents the stop.
        for (int k = 0; k < 1200; ++k)
            cp.filterDataList.append({k, k % 2 ? 140.0f : -140.0f});
        m_algo.isChannelStop(1, cp);
        QVERIFY(!cp.bIsChannelStop);
        QVERIFY(m_log.contains("ch1;chkPreMin:-140;chkPreMax:140"));
    }

    void allChannelsEnded()
    {
        QList<ChannelParam> list {ChannelParam(), ChannelParam()};
        list[0].bIsChEnd = true;
        // The first argument says how many channels to look at: one sees just the ended channel,
        // two reach the one still running, and with none the answer is true.
        QVERIFY(m_algo.isAllChEnd(1, list));
        QVERIFY(!m_algo.isAllChEnd(2, list));
        QVERIFY(m_algo.isAllChEnd(0, list));
    }

    void channelMap()
    {
        ChannelMap map {{}, {}};
        m_algo.addChannelMapData(1, map, ChannelRawData {5, 1.5f});
        m_algo.addChannelMapData(1, map, ChannelRawData {6, 2.5f});
        // The stale entry shows that the output list is replaced, not added to. Channel 0 has no
        // data and must leave it empty.
        SamplePointList out {{9, 9.0f}};
        m_algo.pairMedianFilter(1, 0, map, out);
        QCOMPARE(out, (SamplePointList {{5, 1.5f}, {6, 2.5f}}));
        m_algo.pairMedianFilter(0, 0, map, out);
        QVERIFY(out.isEmpty());
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included after it.
TQ_TEST_MAIN(TestSampleAlgorithm)
#include "tst_samplealgorithm.moc"
