/*
 * Turns the zero errors and ambient byte set by control words into the values of a sample frame.
 * Each channel's target is its zero error less the plant's offset, rounded to a whole wire count,
 * with the rounding error carried into the next frame. All state is under m_mutex, and fill() also
 * takes the plant's lock through param(), so its caller must not hold that lock.
 */
#include "plant_pressure.h"

#include "productionplant.h"

#include "ElecBox/samplerawdata.h"

#include <QMutexLocker>

#include <cmath>

namespace {

// The board's pressure counts and back, as the link decodes them.
long toCount(double pa)
{
    // 0 Pa gives (0.4 + 0.1) x 16384 = 8192.
    return std::lround(((pa + 6894.76) * 0.8 / 13789.52 + 0.1) * 16384.0);
}

double fromCount(long count)
{
    return (double(count) / 16384.0 - 0.1) * 13789.52 / 0.8 - 6894.76;
}

} // namespace

bool PlantPressure::command(const QStringList& words)
{
    QMutexLocker lock(&m_mutex);
    const QString word = words.value(0);
    bool ok = true;
    if (word == QLatin1String("zero") && words.size() == 3) {
        const int ch = words.at(1).toInt(&ok);
        bool okValue = false;
        const double pa = words.at(2).toDouble(&okValue);
        if (!ok || !okValue || ch < 0 || ch > 4)
            return false;
        m_zero[ch] = pa;
        m_carry[ch] = 0;
        return true;
    }
    if (word == QLatin1String("zeros") && words.size() == 6) {
        double v[5];
        for (int i = 0; i < 5; ++i) {
            v[i] = words.at(i + 1).toDouble(&ok);
            if (!ok)
                return false;
        }
        // Stored only once all five have parsed, so a bad value leaves the old zeros standing.
        for (int i = 0; i < 5; ++i) {
            m_zero[i] = v[i];
            m_carry[i] = 0;
        }
        return true;
    }
    if (word == QLatin1String("env") && words.size() == 2) {
        const int t = words.at(1).toInt(&ok);
        if (!ok || t < 0 || t > 255)
            return false;
        m_env = t;
        return true;
    }
    return false;
}

void PlantPressure::fill(SampleRawData& frame, const ProductionPlant& plant)
{
    QMutexLocker lock(&m_mutex);
    for (int ch = 0; ch < 5 && ch < frame.pressureList.size(); ++ch) {
        const double target = m_zero[ch] - plant.param(32 + ch);
        if (target != m_target[ch]) {
            m_target[ch] = target;
            m_carry[ch] = 0;
        }
        const double want = target + m_carry[ch];
        const double sent = fromCount(toCount(want));
        // A target of 0.4 Pa is sent as 0 and carries 0.4; the next frame wants 0.8, is sent as
        // about 1.05 and carries about -0.25.
        m_carry[ch] = want - sent;
        frame.pressureList[ch].second = sent;
    }
    frame.envTemp = m_env;
}

void PlantPressure::reset()
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < 5; ++i)
        m_zero[i] = m_target[i] = m_carry[i] = 0;
    m_env = 25;
}
