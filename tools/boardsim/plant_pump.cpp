/*
 * Generates the pressure frames of a pump test, one per call. Control words set each channel's
 * period and valley limit, testStarts() rewinds phase and valley count, and frame() then reads the
 * drive values in use, takes the pressure at the current phase and advances it. Since frame()
 * moves the phase, it must be called once per index and in order.
 */
#include "plant_pump.h"

#include "productionplant.h"

#include "ElecBox/samplerawdata.h"
#include "SyntheticFrames.h"

#include <cmath>

namespace {

constexpr double kAmplitude = 800.0;
constexpr double kFrameSeconds = 0.02;
constexpr double kMinPeriod = 1.6;
// The pumps settle for two seconds after the start (the peak finder needs
// 75 frames before an extreme), then start a little past a zero crossing,
// so no two frames read alike at an extreme.
constexpr int kLeadFrames = 100;
constexpr double kStartPhase = 0.013;

int channelOf(const QString& word, bool* ok)
{
    const int ch = word.toInt(ok);
    *ok = *ok && ch >= 0 && ch < 4;
    return ch;
}

} // namespace

PlantPump::PlantPump()
{
    reset();
}

void PlantPump::reset()
{
    m_on = false;
    const double bases[4] = {3.08, 3.52, 3.5, 5.4};
    for (int i = 0; i < 4; ++i) {
        m_ch[i] = Channel();
        m_ch[i].base = bases[i];
    }
}

bool PlantPump::command(const QStringList& words)
{
    const QString what = words.value(0);
    if (what == QLatin1String("on") || what == QLatin1String("off")) {
        m_on = what == QLatin1String("on");
        return words.size() == 1;
    }
    bool ok = false;
    const int ch = channelOf(words.value(1), &ok);
    if (!ok || words.size() != 3)
        return false;
    const QString value = words.value(2);
    if (what == QLatin1String("base")) {
        const double s = value.toDouble(&ok);
        if (ok && s > 0)
            m_ch[ch].base = s;
        return ok && s > 0;
    }
    if (what == QLatin1String("period")) {
        if (value == QLatin1String("follow")) {
            m_ch[ch].fixed = 0.0;
            return true;
        }
        const double s = value.toDouble(&ok);
        if (ok && s >= kMinPeriod)
            m_ch[ch].fixed = s;
        return ok && s >= kMinPeriod;
    }
    if (what == QLatin1String("valleys")) {
        const int n = value.toInt(&ok);
        if (ok && n >= 0)
            m_ch[ch].valleyLimit = n;
        return ok && n >= 0;
    }
    return false;
}

double PlantPump::periodOf(int ch, int t, int v) const
{
    const Channel& c = m_ch[ch];
    if (c.fixed > 0.0)
        return c.fixed;
    // A base of 3.08 s at T 20, V 7 gives 3.08 - 1.5 = 1.58 s, which is raised to 1.6 s.
    return std::max(kMinPeriod, c.base + 0.1 * (t - 20) - 0.5 * (v - 4));
}

bool PlantPump::testStarts(const ProductionPlant&)
{
    for (Channel& c : m_ch) {
        c.phase = kStartPhase;
        c.valleys = 0;
    }
    return m_on;
}

QByteArray PlantPump::frame(int index, const ProductionPlant& plant)
{
    QList<double> pressures;
    for (int ch = 0; ch < 4; ++ch) {
        Channel& c = m_ch[ch];
        const double period = periodOf(ch, plant.param(26 + ch), plant.param(66 + ch));
        // Frames 1 to 100 rest without moving the phase, so frame 101 reads 800 x sin(2 pi x
        // 0.013), about 65 Pa.
        const bool resting = index <= kLeadFrames || (c.valleyLimit > 0 && c.valleys >= c.valleyLimit);
        pressures << (resting ? 0.0 : kAmplitude * std::sin(2.0 * M_PI * c.phase));
        if (resting)
            continue;
        // A valley lies at phase 0.75 of each period.
        const double before = c.phase;
        // The phase counts periods, not seconds, so a new period changes only the speed and the
        // curve does not jump. At 1.6 s a frame adds 0.0125.
        c.phase += kFrameSeconds / period;
        // The floor steps up when the phase passes 0.75, 1.75 and so on: from 0.748 to 0.754 it
        // goes from -1 to 0. A step is far below one period, so a frame passes at most one valley.
        if (std::floor(before - 0.75) != std::floor(c.phase - 0.75))
            ++c.valleys;
    }
    pressures << 0.0;
    // The index is kept to 16 bits: frame 55536 would be 65536 and wraps to 0.
    return tqtest::SyntheticFrames::boardPayload(
        tqtest::SyntheticFrames::plainFrame(5, (10000 + index) & 0xFFFF, pressures));
}

void PlantPump::testStopped()
{
}
