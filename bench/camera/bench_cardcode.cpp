// From one YUYV camera frame to a parsed card-code record, as a scan goes:
// the RGB conversion of the capture, then what the camera thread does with
// the photograph (a copy, the PNG save of saveImage with its folder prune
// and the file-system flush, then the Data Matrix decode), then the parse.
// Each stage alone and the whole road together. Goal: the whole road within
// a tenth of the 500 ms scan retry pause, so at most 50 ms.
//
// The photographs go to a temporary application root on disk (the system's
// temporary folder, or TQ310_BENCH_DIR), whose folder of card images is held
// full as on an instrument in use (90 to 99 photographs, 10 pruned at the
// 100th); the log files are written there too. The flush is the `sync`
// first on PATH, as the program runs it: the real command by hand (it
// flushes whatever else the machine has written too: time it on a quiet
// machine), the tests' stand-in in CI.

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Camera/imagecapture.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Util/QRCode/qrcodetool.h"
#include "Util/QRCode/testcardqrcodeinfo.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Set when a stage did not reach its result, so that a run in CI fails.
bool failed = false;

void fail(benchmark::State& state, const char* why)
{
    failed = true;
    state.SkipWithError(why);
}

// The card picture as the camera delivers it: packed YUYV 640 x 480.
std::vector<unsigned char> cardFrame()
{
    const QImage img = QImage(QString(TQ_CAMSIM_CARDS) + "/coagulation-card.png")
                           .convertToFormat(QImage::Format_RGB888)
                           .scaled(640, 480);
    std::vector<unsigned char> yuyv(640 * 480 * 2);
    auto clamp = [](double v) { return (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); };
    for (int y = 0; y < 480; ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < 640; x += 2) {
            double yy[2], u = 0, v = 0;
            for (int k = 0; k < 2; ++k) {
                const double r = line[(x + k) * 3], g = line[(x + k) * 3 + 1], b = line[(x + k) * 3 + 2];
                yy[k] = 0.299 * r + 0.587 * g + 0.114 * b;
                u += (-0.169 * r - 0.331 * g + 0.5 * b) / 2;
                v += (0.5 * r - 0.419 * g - 0.081 * b) / 2;
            }
            unsigned char* o = &yuyv[(y * 640 + x) * 2];
            o[0] = clamp(yy[0]);
            o[1] = clamp(u + 128);
            o[2] = clamp(yy[1]);
            o[3] = clamp(v + 128);
        }
    }
    return yuyv;
}

// The conversion step of a capture: RGB bytes, wrapped, scaled, copied.
QImage toImage(std::vector<unsigned char>& yuyv, std::vector<unsigned char>& rgb)
{
    convert_yuv_to_rgb_buffer(yuyv.data(), rgb.data(), 640, 480);
    QImage wrapped(rgb.data(), 640, 480, 640 * 3, QImage::Format_RGB888);
    return wrapped.scaled(640, 480, Qt::KeepAspectRatio, Qt::SmoothTransformation).copy();
}

// The application root: IMG held at 95 photographs of the size a capture
// gives, flushed before any timing.
class Root
{
public:
    Root()
        : m_dir((qEnvironmentVariable("TQ310_BENCH_DIR").isEmpty() ? QDir::tempPath()
                                                                    : qEnvironmentVariable("TQ310_BENCH_DIR"))
                + QStringLiteral("/bench_cardcode-XXXXXX"))
    {
        qputenv("TQ310_ROOT", (m_dir.path() + QStringLiteral("/app")).toUtf8());
        QDir().mkpath(AppPaths::appPath(QStringLiteral("IMG")));
        spdlog_init();
    }
    ~Root() { spdlog_deinit(); }

    bool fillImages(const QImage& photo)
    {
        const QString seed = AppPaths::appPath(QStringLiteral("seed.png"));
        if (!photo.save(seed, "PNG", 100))
            return false;
        for (int i = 0; i < 95; ++i) {
            const QString name = QStringLiteral("IMG/2020_01_01_%1_%2_00.png")
                                     .arg(i / 60, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            if (!QFile::copy(seed, AppPaths::appPath(name)))
                return false;
        }
        QFile::remove(seed);
        Config::sync();
        return true;
    }

    static int images() { return QDir(AppPaths::appPath(QStringLiteral("IMG"))).entryList({"*.png"}).size(); }

private:
    QTemporaryDir m_dir;
};

// The program prints every line of its main log on standard output as
// well (the decode and the parse log too); while a stage runs those go to
// /dev/null, so that the figures stay readable.
class QuietStdout
{
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        ::dup2(m_saved, 1);
        ::close(m_saved);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_saved = -1;
};

// What the capture callback does on the camera thread before it posts the
// code: a copy of the photograph, stored, then decoded.
QString cameraThread(const QImage& photo)
{
    const QImage copy = photo.copy();
    QRCodeSingleton::getInstance()->saveImage(copy);
    return QRCodeSingleton::dataMatrixDecode(copy);
}

void BM_Convert(benchmark::State& state)
{
    auto yuyv = cardFrame();
    std::vector<unsigned char> rgb(640 * 480 * 3);
    QuietStdout quiet;
    for (auto _ : state)
        benchmark::DoNotOptimize(toImage(yuyv, rgb));
}

// saveImage alone: the PNG save (quality 100), the folder prune, the flush.
void BM_SaveImage(benchmark::State& state)
{
    auto yuyv = cardFrame();
    std::vector<unsigned char> rgb(640 * 480 * 3);
    const QImage photo = toImage(yuyv, rgb);
    QuietStdout quiet;
    for (auto _ : state)
        QRCodeSingleton::getInstance()->saveImage(photo.copy());
    // The newest name is the last photograph's; the folder's own are older.
    const QStringList names = QDir(AppPaths::appPath(QStringLiteral("IMG"))).entryList({"*.png"}, QDir::Files, QDir::Name);
    if (names.isEmpty() || names.last().startsWith(QStringLiteral("2020_01_01_")))
        fail(state, "photograph not stored");
    else
        state.counters["png_bytes"] = double(QFileInfo(AppPaths::appPath("IMG/" + names.last())).size());
    state.counters["images"] = Root::images();
}

void BM_Decode(benchmark::State& state)
{
    auto yuyv = cardFrame();
    std::vector<unsigned char> rgb(640 * 480 * 3);
    const QImage img = toImage(yuyv, rgb);
    QuietStdout quiet;
    for (auto _ : state) {
        const QString code = BloodTypeSimulationSupport::DecodeDataMatrix(img);
        if (code.isEmpty())
            fail(state, "no code decoded");
        benchmark::DoNotOptimize(code);
    }
}

void BM_Parse(benchmark::State& state)
{
    auto yuyv = cardFrame();
    std::vector<unsigned char> rgb(640 * 480 * 3);
    QuietStdout quiet;
    const QString code = BloodTypeSimulationSupport::DecodeDataMatrix(toImage(yuyv, rgb));
    for (auto _ : state) {
        TestCardQRcodeInfo info;
        if (!QRCodeTool().parseQRcode(code, info))
            fail(state, "code not parsed");
        benchmark::DoNotOptimize(info);
    }
}

// The whole road: conversion, the camera thread's copy, save and decode,
// the parse.
void BM_FrameToRecord(benchmark::State& state)
{
    auto yuyv = cardFrame();
    std::vector<unsigned char> rgb(640 * 480 * 3);
    QuietStdout quiet;
    for (auto _ : state) {
        TestCardQRcodeInfo info;
        const QString code = cameraThread(toImage(yuyv, rgb));
        if (!QRCodeTool().parseQRcode(code, info))
            fail(state, "code not parsed");
        benchmark::DoNotOptimize(info);
    }
    state.counters["images"] = Root::images();
}

BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);
// The flush waits off the processor: these two are timed by the clock.
BENCHMARK(BM_SaveImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameToRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Root root;
    {
        QuietStdout quiet;
        auto yuyv = cardFrame();
        std::vector<unsigned char> rgb(640 * 480 * 3);
        if (!root.fillImages(toImage(yuyv, rgb))) {
            std::fprintf(stderr, "cannot fill the image folder\n");
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return failed ? 1 : 0;
}
