// Throughput of the board receive paths (bytes -> frames -> parser) against
// the main board's line rate: 115200 baud 8N1 carries 11,520 bytes/s.

#include "ElecBox/elecframe.h"
#include "receivepath.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

constexpr double kLineRate = 11520.0;

QByteArray sampleStream(int frames)
{
    QByteArray out;
    for (int i = 0; i < frames; ++i) {
        QByteArray p(70, '\0');
        p[0] = char(0xFF);
        p[1] = 5;
        p[2] = char(((10001 + i) >> 8) & 0xFF);
        p[3] = char((10001 + i) & 0xFF);
        for (int k = 4; k < 70; ++k)
            p[k] = char((i * 7 + k) & 0xFF);
        QByteArray f = ElecFrame::pack(ELEC_SAMPLE_REPORT, p);
        SerialPortObj::appendCrc32(f);
        out += f;
    }
    return out;
}

void report(benchmark::State& state, qint64 bytes)
{
    state.SetBytesProcessed(bytes);
    state.counters["x_line_rate"] =
        benchmark::Counter(double(bytes) / kLineRate, benchmark::Counter::kIsRate);
}

// Measurement reports, the bulk of what the main board sends, in 4 KiB reads.
void BM_MainSampleReports(benchmark::State& state)
{
    const QByteArray stream = sampleStream(2000);
    ElecUart uart;
    qint64 bytes = 0;
    for (auto _ : state) {
        receivepath::feedMain(uart, stream.constData(), stream.size(), int(state.range(0)));
        uart.m_elecFrame.clearDataQueue();
        bytes += stream.size();
    }
    report(state, bytes);
}
BENCHMARK(BM_MainSampleReports)->Arg(80)->Arg(4096);

// Random bytes: the resynchronising path.
void BM_MainGarbage(benchmark::State& state)
{
    QByteArray junk(1 << 20, '\0');
    QRandomGenerator rng(7);
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char(rng.bounded(256));
    ElecUart uart;
    qint64 bytes = 0;
    for (auto _ : state) {
        receivepath::feedMain(uart, junk.constData(), junk.size(), 4096);
        bytes += junk.size();
    }
    report(state, bytes);
}
BENCHMARK(BM_MainGarbage);

void BM_LedStatusReplies(benchmark::State& state)
{
    QByteArray stream;
    for (int i = 0; i < 2000; ++i) {
        QByteArray f = LedFrame::pack(LED_STATUS, QByteArray(1, '\0'));
        SerialPortObj::appendCrc32(f);
        stream += f;
    }
    LedUart uart;
    qint64 bytes = 0;
    for (auto _ : state) {
        receivepath::feedLed(uart, stream.constData(), stream.size(), 4096);
        bytes += stream.size();
    }
    report(state, bytes);
}
BENCHMARK(BM_LedStatusReplies);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
