#include "SyntheticFrames.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace tqtest {

namespace {

constexpr double kPi = 3.14159265358979323846;

void put16(QByteArray& p, long v)
{
    const auto w = quint16(std::clamp(v, 0L, 65535L));
    p.append(char(w >> 8));
    p.append(char(w & 0xFF));
}

// SplitMix64: a stateless, seeded stream, so any frame can be built on its own.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double unit(std::uint64_t x) { return (double(mix(x) >> 11) + 0.5) / 9007199254740992.0; }

} // namespace

SyntheticFrames::SyntheticFrames(const SyntheticRun& run)
    : m_run(run)
{
    while (m_run.channels.size() < 4)
        m_run.channels.append(SyntheticChannel());
    m_run.periodPoints = std::max(76, m_run.periodPoints);
}

double SyntheticFrames::gauss(std::uint64_t key) const
{
    // Box-Muller from two uniform draws of the seeded stream.
    const std::uint64_t base = (std::uint64_t(m_run.seed) << 40) ^ (key * 2);
    const double u1 = unit(base);
    const double u2 = unit(base + 1);
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

double SyntheticFrames::clotIndex(double clotSeconds, int periodPoints)
{
    // The analysis counts time from the first rising zero crossing it sees,
    // the last negative sample before the first peak that has 75 samples on
    // each side: index periodPoints - 1 with the phase used here.
    const double firstZeroUp = periodPoints - 1;
    return clotSeconds * 50.0 - 100.0 + firstZeroUp;
}

double SyntheticFrames::baselineEnd(int periodPoints)
{
    // The baseline is the mean of the first three smoothed amplitudes; nearly
    // all its weight lies on the first four extremes (peaks at 1.25 periods
    // - 1 and each half period after, the fourth at 2.75 periods - 1). Held
    // flat any longer, the rise would bend inside the fit window of a short
    // time and read early.
    return 2.75 * periodPoints;
}

double SyntheticFrames::channelValue(int ch, int k) const
{
    const SyntheticChannel& c = m_run.channels.at(ch);
    const double noise = c.noise > 0 ? c.noise * gauss((std::uint64_t(ch) << 32) | std::uint32_t(k)) : 0.0;
    if (c.stopSeconds >= 0 && k >= c.stopSeconds * m_run.framesPerSecond)
        return 1600.0 + noise;
    if (!c.oscillates)
        return c.offset + noise;
    double envelope = c.amplitude;
    if (c.clotSeconds >= 0 && c.rise > 0) {
        double riseLen = c.riseSeconds * m_run.framesPerSecond;
        const double clot = clotIndex(c.clotSeconds, m_run.periodPoints);
        double start = clot - 0.2 * riseLen / c.rise;
        // The analysis measures its baseline on the first amplitudes; a rise
        // begun among them would lift the baseline and put the 1.2 x crossing
        // late (about 0.6 s at 10 s). A short time gets a steeper rise begun
        // after them; one inside them is left as it was.
        const double flatUntil = baselineEnd(m_run.periodPoints);
        if (start < flatUntil && clot > flatUntil) {
            start = flatUntil;
            riseLen = (clot - start) * c.rise / 0.2;
        }
        const double f = std::clamp((k - start) / riseLen, 0.0, 1.0);
        envelope *= 1.0 + c.rise * f;
    }
    // Half a sample of phase keeps the zero crossings between samples.
    return envelope * std::sin(2.0 * kPi * (k + 0.5) / m_run.periodPoints) + c.offset + noise;
}

SampleRawData SyntheticFrames::plainFrame(int status, int frameIndex, const QList<double>& pressures)
{
    SampleRawData f;
    f.status = status;
    for (int i = 0; i < 5; ++i)
        f.pressureList.append(qMakePair(frameIndex, i < pressures.size() ? pressures.at(i) : 0.0));
    f.pwmList = {500, 500, 500, 500, 500};
    f.ledList = {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000};
    f.statusList = {0, 0, 0, 0, 0};
    f.pumpVolList = {5.0, 5.0, 5.0, 5.0, 5.0};
    f.heatTemp = 37.5;
    f.envTemp = 25;
    f.airPressure = 101325;
    f.ds18b20Temp = 37.25;
    return f;
}

QList<SampleRawData> SyntheticFrames::stageFrames() const
{
    QList<SampleRawData> out;
    int index = 1;
    // Intake: pumps keep changing, pressures near zero.
    for (int i = 0; i < m_run.intakeFrames; ++i) {
        SampleRawData f = plainFrame(2, index++, {10, -20, 15, 5, 0});
        for (int p = 0; p < 5; ++p)
            f.pwmList[p] = 400 + (i % 9) * 10 + p;
        out.append(f);
    }
    // Fixed sample: the sample reaches every detection point (falling LED
    // readings) while the pumps move, then the pumps hold.
    const int moving = std::max(0, m_run.fixedFrames - 50);
    for (int i = 0; i < m_run.fixedFrames; ++i) {
        SampleRawData f = plainFrame(3, index++, {120, 110, 130, 125, -50});
        const int step = std::min(i, moving);
        for (int l = 0; l < 11; ++l)
            f.ledList[l] = 3000 - 10 * step;
        for (int p = 0; p < 5; ++p)
            f.pwmList[p] = i < moving ? 400 + (i % 9) * 10 + p : 600;
        out.append(f);
    }
    // Waste: pumps keep changing.
    for (int i = 0; i < m_run.wasteFrames; ++i) {
        SampleRawData f = plainFrame(4, index++, {30, 30, 30, 30, 0});
        for (int p = 0; p < 5; ++p)
            f.pwmList[p] = 450 + (i % 7) * 10 + p;
        out.append(f);
    }
    return out;
}

int SyntheticFrames::measuringFrameCount() const
{
    return int(m_run.measureSeconds * m_run.framesPerSecond);
}

SampleRawData SyntheticFrames::measuringFrame(int k) const
{
    QList<double> p;
    for (int ch = 0; ch < 4; ++ch)
        p.append(channelValue(ch, k));
    p.append(m_run.channels.at(0).noise > 0 ? 2.0 * gauss((std::uint64_t(7) << 32) | std::uint32_t(k)) : 0.0);
    SampleRawData f = plainFrame(5, 10000 + k, p);
    f.heatTemp = 37.5 + 0.01 * std::sin(k / 500.0);
    return f;
}

QList<SampleRawData> SyntheticFrames::all() const
{
    QList<SampleRawData> out = stageFrames();
    const int n = measuringFrameCount();
    out.reserve(out.size() + n);
    for (int k = 0; k < n; ++k)
        out.append(measuringFrame(k));
    return out;
}

QByteArray SyntheticFrames::boardPayload(const SampleRawData& f)
{
    // The inverse of the link's decoding of a sample report.
    QByteArray p;
    p.append(char(f.status));
    put16(p, f.pressureList.isEmpty() ? 0 : f.pressureList.first().first);
    for (int i = 0; i < 5; ++i) {
        const double pa = i < f.pressureList.size() ? f.pressureList.at(i).second : 0.0;
        put16(p, std::lround(((pa + 6894.76) * 0.8 / 13789.52 + 0.1) * 16384.0));
    }
    for (int i = 0; i < 5; ++i)
        put16(p, f.pwmList.value(i));
    for (int i = 0; i < 11; ++i)
        put16(p, f.ledList.value(i));
    for (int i = 0; i < 5; ++i)
        p.append(char(f.statusList.value(i)));
    put16(p, std::lround(f.heatTemp * 100.0));
    for (int i = 0; i < 5; ++i) {
        // The board sends the voltage as two bytes whose difference is
        // offset from the pump drive; the link takes the magnitude.
        const long d = std::lround((f.pwmList.value(i) - 1000.0) * 100.0 / 700.0 - f.pumpVolList.value(i));
        p.append(char(std::clamp(d, 0L, 255L)));
        p.append(char(std::clamp(-d, 0L, 255L)));
    }
    p.append(char(f.envTemp));
    for (int shift = 24; shift >= 0; shift -= 8)
        p.append(char((quint32(f.airPressure) >> shift) & 0xFF));
    put16(p, std::lround(f.ds18b20Temp * 100.0));
    return p;
}

bool SyntheticFrames::writeBoardStream(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const SampleRawData& f : all())
        if (file.write(boardPayload(f).toHex() + '\n') < 0)
            return false;
    return file.flush();
}

} // namespace tqtest
