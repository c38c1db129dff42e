// Blood-typing analysis of one card against the run's 30 s analysis limit
// (target: at most 1 %, 300 ms), with the time of each stage of the band
// method and the peak memory; and the exposure calibration over four
// photographs; and one card through each of the two analysis methods. The
// photographs are synthetic cards (test support).
//
// The analysis prints its lines on standard output; the results go to
// standard error so they stay readable.

#include "Analyse/BloodType/bloodbandfunctions.h"
#include "Analyse/BloodType/bloodcheckconfig.h"
#include "Analyse/BloodType/bloodimage.h"
#include "Analyse/BloodType/bloodtypealgothread.h"
#include "SyntheticCard.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <opencv2/imgproc.hpp>

#include <sys/resource.h>

#include <iostream>

namespace {

// Divisor of the percent_of_limit figures, in milliseconds: a card that takes 150 ms gives 100 *
// 150 / 30000 = 0.5.
constexpr double kLimitMs = 30000.0;

// The images are rendered from one plan, so they belong to the same card; compare and finish go
// into both methods, locator only into the structure method.
struct Card
{
    cv::Mat compare;
    cv::Mat finish;
    cv::Mat locator; // calibration image of the structure locator
};

// The card is rendered on the first call and shared by reference afterwards. Callers fetch it
// before their timing loop, so rendering is never timed. A const cv::Mat still shares its pixels
// with its copies, so a stage that wrote into one would change the input of the benchmarks after
// it.
const Card& card()
{
    static const Card c = [] {
        tqtest::BloodCardPlan plan;
        plan.species = tqtest::BloodSpecies::Cat;
        plan.ch1 = tqtest::BloodReaction::Yes;
        plan.ch2 = tqtest::BloodReaction::No;
        plan.shiftX = 3;
        plan.shiftY = -2;
        plan.angle = 0.4;
        return Card {tqtest::SyntheticCard::compare(plan), tqtest::SyntheticCard::finish(plan),
                     tqtest::SyntheticCard::locator(plan)};
    }();
    return c;
}

// ru_maxrss is the high-water mark of the whole process and never falls, so a row's figure
// includes whatever ran before it and depends on the order of the rows. 204800 kilobytes give 200
// MiB.
double peakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Called after the timing loop, so that the peak includes the iterations just run.
void finishCounters(benchmark::State& state)
{
    state.counters["peak_MiB"] = peakMiB();
}

// The format is given explicitly, so the path's suffix does not choose it. False means the image
// could not be stored.
bool writeAnnotated(const cv::Mat& bgr, const QString& path)
{
    return bloodImageFromBgr(bgr).save(path, "PNG");
}

// The whole card as the run's analysis task does it: detect on the two
// photographs, then the annotated image written.
void BM_Card_DetectAndAnnotatedPng(benchmark::State& state)
{
    const Card& c = card();
    const QString path = QDir::tempPath() + "/bench-annotated.png";
    double percent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The configuration is built inside the timed span, unlike in BM_Stage_Detect. The finish
        // photograph comes first and the compare photograph second; both are cv::Mat, so the
        // compiler would not notice a swap.
        const BloodResult r = BloodCheckConfig(DetectorConfig()).detect(c.finish, c.compare);
        // The PNG is written inside this condition, before the clock is read again, so its time
        // counts. The short circuit keeps an invalid or empty result from being written.
        // SkipWithError does not leave the body: the rest of this pass still runs and the loop
        // ends at its next step.
        if (!r.valid || r.annotated.empty() || !writeAnnotated(r.annotated, path))
            state.SkipWithError("analysis failed");
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The library expects seconds here, and the manual-time registration below relies on this
        // call in each pass.
        state.SetIterationTime(ms / 1000.0);
        percent += 100.0 * ms / kLimitMs;
    }
    // kAvgIterations divides the sum by the number of passes: 20 passes at 0.5 percent add up to
    // 10 and are shown as 0.5.
    state.counters["percent_of_limit"] = benchmark::Counter(percent, benchmark::Counter::kAvgIterations);
    finishCounters(state);
}

void BM_Stage_Detect(benchmark::State& state)
{
    const Card& c = card();
    // Built once outside the loop, so this row times detection alone, without construction or the
    // PNG.
    const BloodCheckConfig config;
    for (auto _ : state)
        benchmark::DoNotOptimize(config.detect(c.finish, c.compare));
    finishCounters(state);
}

// One card through each method, side by side: the band method (the
// default) and the structure-locator method with the card's calibration image.
void methodOnce(benchmark::State& state, bool band)
{
    const Card& c = card();
    DetectorConfig config;
    config.useBloodBandMethod = band;
    const BloodCheckConfig analysis(config);
    double percent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Both methods use the three-image call. The band method gets an empty Mat in the
        // locator's place, so the flag must select the configuration and this argument together.
        const BloodResult r = analysis.detect(c.finish, band ? cv::Mat() : c.locator, c.compare);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!r.valid)
            state.SkipWithError("analysis failed");
        state.SetIterationTime(ms / 1000.0);
        percent += 100.0 * ms / kLimitMs;
    }
    state.counters["percent_of_limit"] = benchmark::Counter(percent, benchmark::Counter::kAvgIterations);
    finishCounters(state);
}

void BM_Method_Band(benchmark::State& state)
{
    methodOnce(state, true);
}

void BM_Method_Structure(benchmark::State& state)
{
    methodOnce(state, false);
}

void BM_Stage_LocatePair(benchmark::State& state)
{
    const Card& c = card();
    const BloodBandParams params;
    for (auto _ : state) {
        // Fresh outputs in each pass, so nothing found earlier can pass for a new result.
        SReactionBandPair pair;
        std::string reason;
        if (!bloodLocatePair(c.compare, params, pair, reason))
            state.SkipWithError("no pair");
    }
}

void BM_Stage_RingAlignment(benchmark::State& state)
{
    const Card& c = card();
    const BloodBandParams params;
    SReactionBandPair pair;
    std::string reason;
    // The pair is located once, untimed; the loop needs only its ring centres as starting points.
    bloodLocatePair(c.compare, params, pair, reason);
    // Both rings share one x and differ in y. The conversion to int drops the fraction: 154.7
    // becomes 154.
    const cv::Point upper(int(pair.ringX), int(pair.upper.centerY));
    const cv::Point lower(int(pair.ringX), int(pair.lower.centerY));
    for (auto _ : state) {
        // One edge image per photograph serves both the upper and the lower alignment, so a pass
        // costs two edge extractions and two alignments.
        const cv::Mat ce = bloodRingEdges(c.compare);
        const cv::Mat fe = bloodRingEdges(c.finish);
        cv::Point s1, s2;
        double score = 0, margin = 0;
        benchmark::DoNotOptimize(bloodAlignFinishRing(ce, fe, upper, params, s1, &score, &margin));
        benchmark::DoNotOptimize(bloodAlignFinishRing(ce, fe, lower, params, s2, &score, &margin));
    }
}

void BM_Stage_CompensationAndMask(benchmark::State& state)
{
    const Card& c = card();
    for (auto _ : state) {
        const cv::Mat gc = bloodCompensateGreenCast(c.compare);
        const cv::Mat gf = bloodCompensateGreenCast(c.finish);
        // The mask is taken from the compare photograph only; the finish photograph is just
        // compensated, and handing over its data pointer keeps that work from being optimised
        // away.
        benchmark::DoNotOptimize(bloodRedMask(gc));
        benchmark::DoNotOptimize(gf.data);
    }
}

void BM_Stage_FourProfiles(benchmark::State& state)
{
    const Card& c = card();
    const BloodBandParams p;
    // cv::Rect takes width and height, hence the differences of the edges. This strip covers rows
    // 141 to 168, the lower one rows 381 to 409.
    const cv::Rect upper(p.stripLeft, 141, p.stripRight - p.stripLeft, 28);
    const cv::Rect lower(p.stripLeft, 381, p.stripRight - p.stripLeft, 29);
    const cv::Rect upperRing(p.ringLeft, p.upperRingTop, p.ringRight - p.ringLeft, p.upperRingBottom - p.upperRingTop);
    const cv::Rect lowerRing(p.ringLeft, p.lowerRingTop, p.ringRight - p.ringLeft, p.lowerRingBottom - p.lowerRingTop);
    for (auto _ : state) {
        // Both photographs are read through the same rectangles; no alignment offset is applied
        // between them.
        benchmark::DoNotOptimize(bloodExtractChannelProfile(c.compare, upper, upperRing, p.bandWindowWidth));
        benchmark::DoNotOptimize(bloodExtractChannelProfile(c.finish, upper, upperRing, p.bandWindowWidth));
        benchmark::DoNotOptimize(bloodExtractChannelProfile(c.compare, lower, lowerRing, p.bandWindowWidth));
        benchmark::DoNotOptimize(bloodExtractChannelProfile(c.finish, lower, lowerRing, p.bandWindowWidth));
    }
}

void BM_Stage_AnnotatedPng(benchmark::State& state)
{
    // Detection runs once before the loop, so only the conversion to QImage and the PNG write are
    // timed.
    const BloodResult r = BloodCheckConfig().detect(card().finish, card().compare);
    const QString path = QDir::tempPath() + "/bench-annotated.png";
    for (auto _ : state)
        if (r.annotated.empty() || !writeAnnotated(r.annotated, path))
            state.SkipWithError("write failed");
}

// Four calibration photographs measured (code area found, statistics) and
// the next exposure chosen after each, as a calibration that never meets
// its target does; the camera's waits are not part of it.
void BM_ExposureCalibration_FourPhotos(benchmark::State& state)
{
    QList<QImage> photos;
    for (double gain : {0.55, 0.8, 1.25, 1.0}) {
        tqtest::BloodCardPlan plan;
        plan.brightness = gain;
        photos << tqtest::SyntheticCard::toImage(tqtest::SyntheticCard::compare(plan));
    }
    for (auto _ : state) {
        // Restarting from the same exposure makes every pass compute the same chain.
        int exposure = 80;
        for (const QImage& photo : photos) {
            const BloodTypeAlgoThread::ExposureMeasurement m = BloodTypeAlgoThread::measureExposure(photo);
            // Each choice feeds the next one, but the photographs are fixed, so a chosen exposure
            // does not change the picture measured after it.
            exposure = BloodTypeAlgoThread::nextExposure(exposure, m);
        }
        benchmark::DoNotOptimize(exposure);
    }
    finishCounters(state);
}

} // namespace

// UseManualTime belongs only on benchmarks that call SetIterationTime, as this one and the two
// method rows do.
BENCHMARK(BM_Card_DetectAndAnnotatedPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Method_Band)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Method_Structure)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
// Without a fixed count the library repeats the stage until it has enough measuring time.
BENCHMARK(BM_Stage_Detect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_LocatePair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_RingAlignment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_CompensationAndMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_FourProfiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_AnnotatedPng)->Unit(benchmark::kMillisecond);
// Three passes over four photographs make twelve measurements.
BENCHMARK(BM_ExposureCalibration_FourPhotos)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    tqtest::putFakebinFirstOnPath();
    tqtest::TestRoot root;
    QCoreApplication app(argc, argv);
    // Removes the library's own flags from argv and must come before the run.
    benchmark::Initialize(&argc, argv);
    // Tabular output puts the counters in columns. Passing this reporter to the run replaces the
    // default one, so both of its streams have to be redirected here.
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
