// Clotting-time detection: synthetic curves with known transitions through the
// real algorithm thread, and the evaluation steps on hand-made channels.

#include "TestSupport.h"

#include "Analyse/Sample/samplealgothread.h"
#include "Global/testvarsingleton.h"
#include "ScriptedAlgorithmApi.h"
#include "SyntheticFrames.h"

#include <cmath>

namespace {

constexpr double kOneFrame = 0.02; // s

SampleAlgoThread* algoThread() { return SampleAlgoThread::getInstance(); }

// Runs frames through the thread (simulation: the frames are re-analysed
// until they are used up) and returns the outcome.
ResutlParam simulate(tqtest::ScriptedAlgorithmApi& api, const QList<SampleRawData>& frames)
{
    api.setFrames(frames);
    algoThread()->setDelays(0, 0, 0);
    if (!algoThread()->startThread(&api, 4, true))
        return ResutlParam();
    algoThread()->wait();
    return api.results().value(0);
}

// A channel record whose amplitude list, before smoothing, is `amps`: peaks
// and valleys alternate 50 indexes apart, so the amplitudes sit at the zero
// crossings first, first + 50, ...; the first rising crossing is first - 50.
ChannelParam channelWithAmplitudes(const QList<float>& amps, int first = 200)
{
    ChannelParam p;
    float s = amps.value(0) / 2;
    for (int k = 0; k <= amps.size(); ++k) {
        const int x = first - 25 + 50 * k;
        if (k % 2 == 0) {
            p.peakList.append({x, s});
            p.zeroUpList.append({x - 25, -1.0f});
            p.zeroDownList.append({x + 25, -1.0f});
        } else {
            p.valleyList.append({x, -s});
        }
        if (k < amps.size())
            s = amps.at(k) - s;
    }
    return p;
}

QList<float> repeat(float v, int n)
{
    QList<float> out;
    for (int i = 0; i < n; ++i)
        out.append(v);
    return out;
}

} // namespace

class TestClotDetection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestVarSingleton::getInstance()->testMode = 0;
    }

    // Within one frame wherever the fit window is measured in full: in a
    // final evaluation, and in an online one when the 1 + thValue level is
    // reached at least nine amplitudes after the 1.2 level. An online
    // evaluation that fires earlier fits the newest amplitude, which is
    // smoothed over two values only, and lands within a few frames.
    void knownTransitionsAreFound_data()
    {
        QTest::addColumn<QList<double>>("clot");
        QTest::addColumn<double>("rise");
        QTest::addColumn<double>("riseSeconds");
        QTest::addColumn<double>("noise");
        QTest::addColumn<QList<double>>("tolerance");
        const QList<double> oneFrame {kOneFrame, kOneFrame, kOneFrame, kOneFrame};
        QTest::newRow("final evaluation") << QList<double>{60.0, 71.3, 80.0, 100.5} << 0.24 << 60.0 << 0.0
                                          << oneFrame;
        QTest::newRow("online, complete window, ch1 ch2")
            << QList<double>{18.0, 23.7, 30.0, 41.1} << 1.0 << 50.0 << 0.0
            << QList<double>{kOneFrame, kOneFrame, 0.1, 0.1};
        QTest::newRow("online, early") << QList<double>{13.0, 14.5, 22.0, 31.3} << 1.0 << 30.0 << 0.0
                                       << QList<double>{0.1, 0.1, 0.1, 0.1};
        // A rise that begins while the baseline is measured would read late
        // (10 s as 10.6 s).
        QTest::newRow("online, short times") << QList<double>{10.0, 10.5, 11.0, 12.0} << 1.0 << 30.0 << 0.0
                                             << QList<double>{0.1, 0.1, 0.1, 0.1};
        QTest::newRow("online, long times") << QList<double>{45.0, 60.2, 95.0, 150.0} << 1.0 << 30.0 << 0.0
                                            << QList<double>{0.1, 0.1, 0.1, 0.1};
        QTest::newRow("online, steep rise") << QList<double>{25.0, 25.0, 26.4, 33.0} << 3.0 << 90.0 << 0.0
                                            << QList<double>{0.1, 0.1, 0.1, 0.1};
        QTest::newRow("noisy") << QList<double>{15.0, 20.0, 25.0, 40.0} << 1.0 << 30.0 << 2.0
                               << QList<double>{0.2, 0.2, 0.2, 0.2};
    }
    void knownTransitionsAreFound()
    {
        QFETCH(QList<double>, clot);
        QFETCH(double, rise);
        QFETCH(double, riseSeconds);
        QFETCH(double, noise);
        QFETCH(QList<double>, tolerance);
        tqtest::SyntheticRun run;
        run.measureSeconds = 200;
        for (int i = 0; i < 4; ++i) {
            run.channels[i].clotSeconds = clot.at(i);
            run.channels[i].rise = rise;
            run.channels[i].riseSeconds = riseSeconds;
            run.channels[i].noise = noise;
        }
        tqtest::ScriptedAlgorithmApi api;
        const ResutlParam r = simulate(api, tqtest::SyntheticFrames(run).all());
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.results.size(), 4);
        QCOMPARE(r.codes, (QList<int>{0, 0, 0, 0}));
        for (int i = 0; i < 4; ++i)
            QVERIFY2(std::fabs(r.results.at(i) - clot.at(i)) <= tolerance.at(i),
                     qPrintable(QString("ch%1: %2 s for %3 s").arg(i + 1).arg(r.results.at(i)).arg(clot.at(i))));
        // Each channel was stopped once, when it got its time.
        QList<int> stopped = api.stoppedChannels();
        std::sort(stopped.begin(), stopped.end());
        QCOMPARE(stopped, (QList<int>{0, 1, 2, 3}));
    }

    // Signals held at 1600 Pa from 20 s on stop their channels during the
    // run: the next computation finds the first point of 1500 or more
    // (measuring index 20 x 50 = 1000) and evaluates the channel as final.
    // Without a rise the time is the last valley's; valleys of the 100-point
    // oscillation lie at 74.5 + 100 j (a flat bottom of two samples), the
    // last before 1000 at 974.5 +- 0.5, the first rising crossing at 99:
    // (974.5 - 99 + 100) / 50 = 19.51 s within half a frame. Every channel
    // then has its outcome and the run ends by itself.
    void channelStopInsideARun()
    {
        tqtest::SyntheticRun run;
        run.measureSeconds = 60;
        for (tqtest::SyntheticChannel& c : run.channels)
            c.stopSeconds = 20;
        tqtest::ScriptedAlgorithmApi api;
        const ResutlParam r = simulate(api, tqtest::SyntheticFrames(run).all());
        const QStringList log = api.logLines();
        for (int ch = 0; ch < 4; ++ch) {
            QVERIFY2(log.contains(QString("ch%1 >= 1500 bIsChannelStop true first:1000;second:1600").arg(ch)),
                     qPrintable(QString("ch%1").arg(ch)));
            QVERIFY2(std::fabs(r.results.at(ch) - 19.51) <= 0.0101,
                     qPrintable(QString("ch%1: %2 s").arg(ch + 1).arg(r.results.at(ch))));
        }
        QCOMPARE(r.codes, (QList<int>{0, 0, 0, 0}));
        QVERIFY(log.contains("AllChEnd"));
        QVERIFY(!log.contains("Simulation not data"));
        QVERIFY(api.framesLeft() > 0);
        QCOMPARE(api.stoppedChannels().size(), 4);
    }

    // The evaluation steps on hand-made amplitude lists. The thread must have
    // run once to know its interface.
    void evaluationSteps()
    {
        tqtest::ScriptedAlgorithmApi api;
        const ResutlParam none = simulate(api, {});
        QCOMPARE(none.codes, (QList<int>{1, 1, 1, 1}));   // never 500 points
        QCOMPARE(none.results, (QList<double>{-1, -1, -1, -1}));
        SampleAlgoThread* t = algoThread();

        // Online with 4 amplitudes: only the amplitude list changes.
        ChannelParam p = channelWithAmplitudes({600, 600, 900, 950});
        t->calcPerid(ALGO_ONLINE, 0, p);
        QVERIFY(!p.bIsChEnd);
        QCOMPARE(p.ampliList.size(), 4);

        // Final with 2 amplitudes and a stop point at 1500, first rising crossing at 40.
        p = channelWithAmplitudes({600, 600}, 90);
        p.bIsChannelStop = true;
        p.stopPoint = {1500, 1600.0f};
        t->calcPerid(ALGO_FINAL, 1, p);
        QVERIFY(p.bIsChEnd);
        QCOMPARE(p.errorCode, 0);
        QCOMPARE(p.timeResult, 31.2);

        // The same without a stop point: channel error 2.
        p = channelWithAmplitudes({600, 600}, 90);
        t->calcPerid(ALGO_FINAL, 2, p);
        QCOMPARE(p.errorCode, 2);
        QCOMPARE(p.timeResult, -1.0);
        QVERIFY(p.bIsChEnd);

        // No rising crossing at all: the raw index counts, (1500 + 100) / 50.
        p = ChannelParam();
        p.peakList = {{100, 300.0f}};
        p.valleyList = {{150, -300.0f}};
        p.zeroDownList = {{125, -1.0f}};
        p.bIsChannelStop = true;
        p.stopPoint = {1500, 1600.0f};
        t->calcPerid(ALGO_FINAL, 3, p);
        QCOMPARE(p.timeResult, 32.0);

        // An outcome is final: neither a time nor an error replaces it, and
        // the channel is not stopped again.
        const int stops = api.stoppedChannels().size();
        t->resultEnd(3, 5000, p);
        t->resultError(3, 3, p);
        QCOMPARE(p.timeResult, 32.0);
        QCOMPARE(p.errorCode, 0);
        QCOMPARE(api.stoppedChannels().size(), stops);
        QCOMPARE(api.stoppedChannels().mid(stops - 3), (QList<int>{1, 2, 3}));
    }

    void finalEvaluationWithoutAJump()
    {
        tqtest::ScriptedAlgorithmApi api;
        simulate(api, {});
        SampleAlgoThread* t = algoThread();

        // Flat: no amplitude reaches 1 + thValueEnd, the time is the last
        // valley's: (625 - 150 + 100) / 50.
        ChannelParam p = channelWithAmplitudes(repeat(600, 10));
        t->calcPerid(ALGO_FINAL, 0, p);
        QCOMPARE(p.timeResult, 11.5);

        // Above 1.1 but never 1.2: the jump point is the largest amplitude
        // after the flag (the last of equal ones), a single-point window.
        p = channelWithAmplitudes(repeat(600, 5) + QList<float>{660, 700, 710, 715, 705});
        t->calcPerid(ALGO_FINAL, 0, p);
        QVERIFY(api.logLines().contains("ch0 pre_R:9"));
        QVERIFY(api.logLines().contains("Fit type:0 A:0 B:0 C:0 R2:0"));
        QCOMPARE(p.timeResult, 12.0);   // (650 - 150 + 100) / 50
    }

    void fitWindows()
    {
        tqtest::ScriptedAlgorithmApi api;
        simulate(api, {});
        SampleAlgoThread* t = algoThread();

        // A two-point rising run: the line through them, 0.2 reached 30
        // points after the first: (430 - 150 + 100) / 50.
        ChannelParam p = channelWithAmplitudes(repeat(600, 6) + QList<float>{1200} + repeat(600, 3));
        t->calcPerid(ALGO_FINAL, 0, p);
        QCOMPARE(api.logLines().filter(QRegularExpression("^Fit type:1 ")).size(), 1);
        QVERIFY(std::fabs(p.timeResult - 7.6) < 1e-4);

        // A four-point run that is a straight line: the parabola has no
        // usable root, so the same points are fitted with a line.
        p = channelWithAmplitudes(repeat(600, 6) + repeat(900, 4));
        t->calcPerid(ALGO_FINAL, 0, p);
        QCOMPARE(api.logLines().filter(QRegularExpression("^Fit type:2 ")).size(), 1);
        QVERIFY(std::fabs(p.timeResult - 8.2) < 1e-4);  // (460 - 150 + 100) / 50
        QCOMPARE(p.errorCode, 0);
    }

    // The linear result held by the bounds that the end points of the fit
    // window set, and the rising root of a curved rise. Amplitudes sit at
    // 200 + 50 p (position p), the first rising crossing at 150, so a result
    // x gives (x - 150 + 100) / 50 s. The smoothed amplitude of position p is
    // the mean of raw p - 1, p, p + 1; the baseline is 600 (positions 0..3).
    void boundsAndRoots_data()
    {
        QTest::addColumn<QList<float>>("amps");
        QTest::addColumn<double>("thJumpCh");
        QTest::addColumn<double>("seconds");

        // Level 1.5. Smoothed: 600 x5, 698, 796, 894, 894, 900, 900, ...:
        // R = 9 (900 / 600 = 1.5), the run rising into it starts at S = 8,
        // and E = 10 (no rise to 900 again). The line through (600, 0.49)
        // and (650, 0.5) reaches 0.2 at -850; lo = max(650 - 450,
        // 600 * 0.2 / 0.49) = 244.898, so x = 244.898: 3.89796 s (not 3 s).
        QTest::newRow("first point raises the lower bound")
            << repeat(600, 6) + repeat(894, 4) + QList<float>{912, 894, 894, 894} << 0.5
            << (600 * 0.2 / 0.49 - 50) / 50;
        // Never 1.2. Smoothed: 600 x5, 637, 674, 711, 711, 714, 677, 640, 600,
        // ...: the flag at 6 (674 >= 660), R = 9, the largest; S = 8, E = 10.
        // The line through (600, 0.185) and (650, 0.19) reaches 0.2 at 750;
        // hi = min(650 + 450, 650 * 0.2 / 0.19) = 684.21: 12.6842 s (not 14 s).
        QTest::newRow("last point lowers the upper bound")
            << repeat(600, 6) + repeat(711, 4) + QList<float>{720} + repeat(600, 4) << 0.2
            << (650 * 0.2 / 0.19 - 50) / 50;
        // Raw 600 + 6 (p - 4)^2 from p = 4 on: smoothed 600 + 6 ((p - 4)^2 +
        // 2/3) from p = 5, an exact parabola. R = 9 (754; 700 at 8), S = 5,
        // E = 18. 720 is reached where (p - 4)^2 = 20 - 2/3, p = 4 + sqrt(58/3)
        // on the rising side: 7 + sqrt(58/3) s. The other root lies before
        // the window, and the line through the 13 points gives 10.88 s.
        QList<float> curved = repeat(600, 5);
        for (int p = 5; p <= 20; ++p)
            curved.append(600 + 6 * (p - 4) * (p - 4));
        QTest::newRow("rising root of a curved rise") << curved << 0.2 << 7 + std::sqrt(58.0 / 3.0);
    }
    void boundsAndRoots()
    {
        QFETCH(QList<float>, amps);
        QFETCH(double, thJumpCh);
        QFETCH(double, seconds);
        tqtest::ScriptedAlgorithmApi api;
        simulate(api, {});
        ChannelParam p = channelWithAmplitudes(amps);
        p.thValueEnd = 0.1;
        p.thJumpCh = thJumpCh;
        p.fitTarget = 0.2;
        algoThread()->calcPerid(ALGO_FINAL, 0, p);
        QVERIFY(p.bIsChEnd);
        QCOMPARE(p.errorCode, 0);
        QVERIFY2(std::fabs(p.timeResult - seconds) < 1e-4,
                 qPrintable(QString("%1 s for %2 s").arg(p.timeResult, 0, 'f', 5).arg(seconds, 0, 'f', 5)));
    }

    void jumpAndWindowSearches()
    {
        tqtest::ScriptedAlgorithmApi api;
        simulate(api, {});
        SampleAlgoThread* t = algoThread();
        const auto amps = [](const QList<float>& v) {
            SamplePointList out;
            for (int i = 0; i < v.size(); ++i)
                out.append({100 + 50 * i, v.at(i)});
            return out;
        };
        const SamplePointList rise = amps({100, 100, 130, 150, 160, 170});
        // The flag: online needs the next amplitude too, not 10 % lower.
        QCOMPARE(t->getJumpPointFlag(ALGO_ONLINE, rise, 100, 0, 0.4), 3);
        QCOMPARE(t->getJumpPointFlag(ALGO_FINAL, rise, 100, 0, 0.1), 2);
        QCOMPARE(t->getJumpPointFlag(ALGO_ONLINE, amps({100, 100, 150, 100, 150, 150}), 100, 0, 0.4), 4);
        QCOMPARE(t->getJumpPointFlag(ALGO_ONLINE, amps({100, 100, 150, 134, 100}), 100, 0, 0.3), 0);
        QCOMPARE(t->getJumpPointFlag(ALGO_FINAL, rise, 100, 0, 0.8), 0);

        // The jump point: online walks back to the upward crossing of 1.2 ...
        QCOMPARE(t->getJumpPoint(ALGO_ONLINE, rise, 100, 4, 1.2), 2);
        QCOMPARE(t->getJumpPoint(ALGO_ONLINE, amps({100, 110, 100, 115, 125}), 100, 4, 1.2), 4);
        // ... and gives up on two amplitudes below it.
        QCOMPARE(t->getJumpPoint(ALGO_ONLINE, amps({100, 100, 100, 100, 110}), 100, 4, 1.2), 4);
        QCOMPARE(t->getJumpPoint(ALGO_ONLINE, rise, 100, 0, 1.2), 0);
        // Final: forward to the first amplitude at the level, else the largest.
        QCOMPARE(t->getJumpPoint(ALGO_FINAL, amps({100, 100, 115, 118, 130, 125}), 100, 2, 1.2), 4);
        QCOMPARE(t->getJumpPoint(ALGO_FINAL, amps({100, 100, 112, 118, 115, 118}), 100, 2, 1.2), 5);

        // The fit window: the rising run, at most 4 before and 8 after.
        const SamplePointList run = amps({100, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 210});
        QCOMPARE(t->getFitStart(run, 5), 1);
        QCOMPARE(t->getFitEnd(run, 5), 13);
        QCOMPARE(t->getFitStart(run, 2), 1);   // the run starts after the flat part
        QCOMPARE(t->getFitEnd(run, 1), 10);    // R + 9
        QCOMPARE(t->getFitEnd(run, 13), 14);   // at least R + 1
    }
};

TQ_TEST_MAIN(TestClotDetection)
#include "tst_clotdetection.moc"
