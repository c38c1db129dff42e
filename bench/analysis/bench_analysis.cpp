// Whole-run analysis time against the run's 360 s, and the enciphered
// raw-data file of a run in bytes per second.
//
// Runs in a throw-away application root with the stand-in tools first on
// PATH (the file-system sync after a write is the recorder, not the host's).

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Analyse/Sample/samplealgothread.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SyntheticFrames.h"
#include "TestKeys.h"
#include "TestSupport.h"
#include "Util/file/csvfile.h"
#include "log/Log.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

namespace {

constexpr double kRunSeconds = 360.0;

ElecFrame& board() { return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

QList<SampleRawData> runFrames(bool clots)
{
    tqtest::SyntheticRun run;
    run.measureSeconds = kRunSeconds;
    const QList<double> times {22.0, 14.5, 15.0, 31.0};
    for (int i = 0; i < 4; ++i) {
        run.channels[i].clotSeconds = clots ? times.at(i) : -1.0;
        run.channels[i].noise = 2.0;
    }
    return tqtest::SyntheticFrames(run).all();
}

// One full run through the real thread, the real sample queue and the
// on-line checks of every frame; the thread's own pauses are set to zero,
// so the time is the computing time alone. With clots the run ends when
// every channel has its time; without, it takes every frame of the 360 s
// and ends with the final evaluation of all four channels.
void wholeRun(benchmark::State& state, bool clots)
{
    TestVarSingleton* s = TestVarSingleton::getInstance();
    s->testMode = 0;
    s->sampleVar.cardInfo.itemName = "APTT-PT";
    s->sampleVar.cardInfo.parameterVec = {0.01f, 1.0f, 2.0f, 1.0f, 1.0f};
    const QList<SampleRawData> frames = runFrames(clots);
    SampleAlgoThread* thread = SampleAlgoThread::getInstance();
    thread->setDelays(0, 0, 0);
    double percentSum = 0.0;
    for (auto _ : state) {
        board().clearDataQueue();
        for (const SampleRawData& f : frames)
            board().setDataToQueue(f);
        AlgorithmApiImpl api;
        const auto start = std::chrono::steady_clock::now();
        thread->startThread(&api, 4, false);
        for (;;) {
            {
                QMutexLocker lock(&board().m_dataMutex);
                if (board().m_dataQueue.isEmpty())
                    break;
            }
            if (thread->isFinished())
                break;
            QThread::usleep(50);
        }
        thread->stopThread();
        thread->wait();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        percentSum += 100.0 * seconds / kRunSeconds;
        if (api.resultParam.codes.size() != 4)
            state.SkipWithError("no result");
    }
    state.counters["percent_of_run"] = benchmark::Counter(percentSum, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = frames.size();
    board().clearDataQueue();
}

void BM_WholeRun_AllChannelsClot(benchmark::State& state) { wholeRun(state, true); }
void BM_WholeRun_NoClot_EveryFrame(benchmark::State& state) { wholeRun(state, false); }

// The run file as the CSV task writes it: key=value line, header, one row
// per frame, padded, enciphered, hex, one write.
void BM_RunCsvEnciphered(benchmark::State& state)
{
    const QList<SampleRawData> frames = runFrames(true);
    const QString path = CsvFile::testRoot() + "/bench.csv";
    QDir().mkpath(CsvFile::testRoot());
    qint64 bytes = 0;
    for (auto _ : state) {
        QStringList lines {"pid=1,SampleType=,AnimalType=,ItemName=APTT/PT,cardLot=,animalName=,ownerName=,"
                           "version=V3.0.14.13,cardCode=,Result=20.1;15.2;"};
        lines += CsvFile::rawTable(frames);
        if (!CsvFile::getInstance()->saveCsvFile(path, lines, true))
            state.SkipWithError("write failed");
        bytes += QFileInfo(path).size();
    }
    state.SetBytesProcessed(bytes);
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

} // namespace

BENCHMARK(BM_WholeRun_AllChannelsClot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeRun_NoClot_EveryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RunCsvEnciphered)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    tqtest::putFakebinFirstOnPath();
    tqtest::TestRoot root;
    QCoreApplication app(argc, argv);
    tqtest::provisionTestKeys();
    // The algorithm log is written as on the instrument.
    spdlog_init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    spdlog_deinit();
    return 0;
}
