#pragma once

// Helpers shared by the files of the result service: the no-clot marker,
// the classes of a value against its limits and the result texts.

#include "Database/Decimals.h"

#include <QString>
#include <QStringList>

#include <cmath>

namespace resultdetail {

// A per-channel value within this distance of -1 means "no clot".
constexpr double kNoClotTolerance = 0.001;

const char* const kNoCoag = "NoCoag";

inline bool isNoClot(double v) { return std::fabs(v + 1.0) < kNoClotTolerance; }

enum ValueClass { NoClot, Below, Within, Above };

inline ValueClass classify(double v, double minLimit, double maxLimit)
{
    if (isNoClot(v))
        return NoClot;
    if (v < minLimit)
        return Below;
    if (v > maxLimit)
        return Above;
    return Within;
}

inline QString measuredText(double v, Decimals decimals, const QString& unit)
{
    return decimals.fixed(v) + unit;
}

inline QString lowerText(double limit, Decimals decimals, const QString& unit)
{
    return QStringLiteral("<") + decimals.fixed(limit) + unit;
}

inline QString upperText(double limit, Decimals decimals, const QString& unit)
{
    return QStringLiteral(">") + decimals.fixed(limit) + unit;
}

inline QString g6(double v) { return QString::number(v, 'g', 6); }

// "lo~hi" as two floats; false unless the text has exactly two parts.
inline bool splitRange(const QString& range, float& lo, float& hi)
{
    const QStringList parts = range.split(QLatin1Char('~'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    lo = parts.at(0).toFloat();
    hi = parts.at(1).toFloat();
    return true;
}

} // namespace resultdetail
