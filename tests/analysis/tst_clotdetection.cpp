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
