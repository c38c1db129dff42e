// From one YUYV camera frame to a parsed card-code record: the RGB
// conversion of the capture, the Data Matrix decode and the parse, alone and
// together. Goal: the whole road within a tenth of the 500 ms scan retry
// pause, so at most 50 ms.

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "SingletonThreads/Camera/imagecapture.h"
#include "Util/QRCode/qrcodetool.h"
#include "Util/QRCode/testcardqrcodeinfo.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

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

void BM_Convert(benchmark::State& state)
{
    auto yuyv = cardFrame();
    std::vector<unsigned char> rgb(640 * 480 * 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(toImage(yuyv, rgb));
}

void BM_Decode(benchmark::State& state)
{
    auto yuyv = cardFrame();
    std::vector<unsigned char> rgb(640 * 480 * 3);
    const QImage img = toImage(yuyv, rgb);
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
    const QString code = BloodTypeSimulationSupport::DecodeDataMatrix(toImage(yuyv, rgb));
    for (auto _ : state) {
        TestCardQRcodeInfo info;
        if (!QRCodeTool().parseQRcode(code, info))
            fail(state, "code not parsed");
        benchmark::DoNotOptimize(info);
    }
}

void BM_FrameToRecord(benchmark::State& state)
{
    auto yuyv = cardFrame();
    std::vector<unsigned char> rgb(640 * 480 * 3);
    for (auto _ : state) {
        TestCardQRcodeInfo info;
        const QString code = BloodTypeSimulationSupport::DecodeDataMatrix(toImage(yuyv, rgb));
        if (!QRCodeTool().parseQRcode(code, info))
            fail(state, "code not parsed");
        benchmark::DoNotOptimize(info);
    }
}

BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameToRecord)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return failed ? 1 : 0;
}
