// The board receive paths against their own lines: the main board's
// 115200 baud 8N1 carries 11,520 bytes/s, the LED board's 9600 baud 960.
// Every row gives x_line_rate, what it takes in against its own line (1 is
// the line saturated), so two figures stand side by side:
//
// - CPU headroom (BM_Main*, BM_Led*): bytes -> frames -> parser as fast as
//   the processor goes, every cut frame parsed at once (x_line_rate and
//   frames_per_s print with the "/s" of a rate: "2.7k/s" is 2700 lines).
// - The link's own bound (BM_*AtTick): the real worker on a pseudo-terminal,
//   its port read and one frame parsed per receive tick (main board 10 ms,
//   LED board 50 ms) while a writer offers frames at offered_fps for a fixed
//   window. parsed_fps is what the ticks let through; backlog_fps is how fast
//   the frames read but not parsed yet pile up (0 when the link keeps up).
//   The rows offer the board's own pace (a sample report every 20 ms), the
//   tick's nominal pace and the line saturated. Run them on a quiet machine:
//   their figures are the ticks' timing, which a loaded machine stretches.

#include "ElecBox/elecframe.h"
#include "receivepath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <functional>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr double kMainLineRate = 11520.0;
constexpr double kLedLineRate = 960.0;
// A measurement report: header 4, command 2, status 1, payload 69, CRC 4.
constexpr int kSampleFrameBytes = 80;
// The LED board's status reply: header 4, command 2, status 1, CRC 4.
constexpr int kLedFrameBytes = 11;
constexpr int kWindowMs = 4000;

QByteArray sampleFrame(int i)
{
    QByteArray p(70, '\0');
    p[0] = char(0xFF);
    p[1] = 5;
    p[2] = char(((10001 + i) >> 8) & 0xFF);
    p[3] = char((10001 + i) & 0xFF);
    for (int k = 4; k < 70; ++k)
        p[k] = char((i * 7 + k) & 0xFF);
    QByteArray f = ElecFrame::pack(ELEC_SAMPLE_REPORT, p);
    SerialPortObj::appendCrc32(f);
    return f;
}

QByteArray ledFrame()
{
    QByteArray f = LedFrame::pack(LED_STATUS, QByteArray(1, '\0'));
    SerialPortObj::appendCrc32(f);
    return f;
}

QByteArray sampleStream(int frames)
{
    QByteArray out;
    for (int i = 0; i < frames; ++i)
        out += sampleFrame(i);
    return out;
}

void report(benchmark::State& state, qint64 bytes, qint64 frames, double lineRate)
{
    state.SetBytesProcessed(bytes);
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["x_line_rate"] = benchmark::Counter(double(bytes) / lineRate, benchmark::Counter::kIsRate);
}

// ---------------------------------------------------------------- CPU headroom

// Measurement reports, the bulk of what the main board sends, in 80-byte and
// 4 KiB reads.
void BM_MainSampleReports(benchmark::State& state)
{
    const QByteArray stream = sampleStream(2000);
    ElecUart uart;
    qint64 bytes = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        frames += receivepath::feedMain(uart, stream.constData(), stream.size(), int(state.range(0)));
        uart.m_elecFrame.clearDataQueue();
        bytes += stream.size();
    }
    report(state, bytes, frames, kMainLineRate);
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
    qint64 frames = 0;
    for (auto _ : state) {
        frames += receivepath::feedMain(uart, junk.constData(), junk.size(), 4096);
        bytes += junk.size();
    }
    report(state, bytes, frames, kMainLineRate);
}
BENCHMARK(BM_MainGarbage);

void BM_LedStatusReplies(benchmark::State& state)
{
    QByteArray stream;
    for (int i = 0; i < 2000; ++i)
        stream += ledFrame();
    LedUart uart;
    qint64 bytes = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        frames += receivepath::feedLed(uart, stream.constData(), stream.size(), 4096);
        bytes += stream.size();
    }
    report(state, bytes, frames, kLedLineRate);
}
BENCHMARK(BM_LedStatusReplies);

// ---------------------------------------------------------------- at the tick

// A raw pseudo-terminal pair: the worker opens the slave by name, the writer
// writes to the master.
struct Pty
{
    int master = -1;
    int slave = -1;
    QString name;

    Pty()
    {
        char buf[256] = {0};
        if (::openpty(&master, &slave, buf, nullptr, nullptr) != 0)
            return;
        termios t;
        if (::tcgetattr(slave, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
        }
        name = QString::fromLocal8Bit(buf);
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
};

// Writes one frame of make(i) every 1/fps seconds until stopped.
class PacedWriter
{
public:
    template <typename Make>
    PacedWriter(int fd, double fps, Make make)
        : m_thread([this, fd, fps, make] {
              const long periodNs = long(1e9 / fps);
              timespec next;
              ::clock_gettime(CLOCK_MONOTONIC, &next);
              for (int i = 0; !m_stop.load(); ++i) {
                  const QByteArray f = make(i);
                  for (int off = 0; off < f.size();) {
                      const ssize_t n = ::write(fd, f.constData() + off, size_t(f.size() - off));
                      if (n > 0)
                          off += int(n);
                      else if (n < 0 && errno != EINTR && errno != EAGAIN)
                          return;
                  }
                  m_written.fetch_add(1);
                  next.tv_nsec += periodNs;
                  while (next.tv_nsec >= 1000000000L) {
                      next.tv_nsec -= 1000000000L;
                      ++next.tv_sec;
                  }
                  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
                  }
              }
          })
    {
    }
    ~PacedWriter() { stop(); }
    int stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_written.load();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_written{0};
    std::thread m_thread;
};

struct Window
{
    double seconds = 0;
    int written = 0;
    int parsed = 0;
};

// Runs this thread's event loop for the window; stop() ends it in the loop,
// where no tick is running.
double runWindow(const std::function<void()>& stop)
{
    QEventLoop loop;
    QElapsedTimer clock;
    double seconds = 0;
    QTimer::singleShot(kWindowMs, Qt::PreciseTimer, &loop, [&] {
        stop();
        seconds = clock.nsecsElapsed() / 1e9;
        loop.quit();
    });
    clock.start();
    loop.exec();
    return seconds;
}

// One row at the tick: a window of atTick(offered_fps), reported against the
// board's own line.
void atTickRow(benchmark::State& state, Window (*atTick)(double), int frameBytes, double lineRate)
{
    for (auto _ : state) {
        const Window w = atTick(double(state.range(0)));
        if (w.seconds <= 0) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        state.SetIterationTime(w.seconds);
        state.counters["offered_fps"] = w.written / w.seconds;
        state.counters["parsed_fps"] = w.parsed / w.seconds;
        state.counters["backlog_fps"] = (w.written - w.parsed) / w.seconds;
        state.counters["x_line_rate"] = w.parsed * double(frameBytes) / w.seconds / lineRate;
    }
}

// One window per row, timed by the window itself.
void atTickRows(benchmark::internal::Benchmark* b)
{
    b->ArgName("offered_fps")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The main-board worker as the link thread runs it: its 10 ms receive tick
// reads the port and parses the oldest cut frame.
Window mainAtTick(double fps)
{
    Window w;
    Pty pty;
    ElecUart uart;
    uart.setPortName(pty.name);
    if (pty.name.isEmpty() || !uart.seriaPortInit())
        return w;
    PacedWriter writer(pty.master, fps, sampleFrame);
    w.seconds = runWindow([&] { uart.m_recvTimer->stop(); });
    w.written = writer.stop();
    {
        QMutexLocker lock(&uart.m_elecFrame.m_dataMutex);
        w.parsed = uart.m_elecFrame.m_dataQueue.size();
    }
    uart.finishThread();
    return w;
}

void BM_MainAtTick(benchmark::State& state) { atTickRow(state, mainAtTick, kSampleFrameBytes, kMainLineRate); }
// The board's 20 ms reports, the tick's nominal 100 a second, the line full.
BENCHMARK(BM_MainAtTick)->Apply(atTickRows)->Arg(50)->Arg(100)->Arg(int(kMainLineRate / kSampleFrameBytes));

// The LED worker: the port's data-ready signal cuts frames, a 50 ms tick
// parses one.
Window ledAtTick(double fps)
{
    Window w;
    Pty pty;
    LedUart uart;
    uart.setPortName(pty.name);
    if (pty.name.isEmpty() || !uart.seriaPortInit())
        return w;
    const QByteArray frame = ledFrame();
    PacedWriter writer(pty.master, fps, [frame](int) { return frame; });
    w.seconds = runWindow([&] { uart.m_recvTimer->stop(); });
    w.written = writer.stop();
    // The frames written before the writer stopped reach the queue; the tick
    // is stopped, so none of them is parsed any more.
    QEventLoop drain;
    QTimer::singleShot(200, &drain, &QEventLoop::quit);
    drain.exec();
    w.parsed = w.written - uart.m_recQueue.size() - uart.m_recvBuffer.size() / kLedFrameBytes;
    uart.finishThread();
    return w;
}

void BM_LedAtTick(benchmark::State& state) { atTickRow(state, ledAtTick, kLedFrameBytes, kLedLineRate); }
// The tick's nominal 20 a second, the line full.
BENCHMARK(BM_LedAtTick)->Apply(atTickRows)->Arg(20)->Arg(int(kLedLineRate / kLedFrameBytes));

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (sampleFrame(0).size() != kSampleFrameBytes || ledFrame().size() != kLedFrameBytes)
        return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
