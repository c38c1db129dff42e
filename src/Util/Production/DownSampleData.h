#pragma once

#include <QtGlobal>

#include <cmath>

// One simulated sample as the main board receives it: five pressure sensor
// counts, then eleven further raw values, sent in this order.
struct DownSampleData
{
    quint16 pressure[5] = {0, 0, 0, 0, 0};
    quint16 values[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    // Pascals to the pressure sensor's counts: -6894.76 Pa (-1 psi) is 10 %
    // and +6894.76 Pa 90 % of 2^14; rounded half away from zero, clamped to
    // 0..65535.
    static quint16 presureToAd(double pascal)
    {
        const double y = std::round(((pascal + 6894.76) * 0.8 / 13789.52 + 0.1) * 16384.0);
        if (!(y > 0.0))
            return 0; // NaN too
        if (y >= 65536.0)
            return 65535;
        return quint16(y);
    }
};
