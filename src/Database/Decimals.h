#pragma once

#include "Database/qx/QxClass.h"

#include <QString>

// Digits after the decimal point of a shown result, limit or range. A
// result shows at most three (the default ranges use 0 to 2); a count made
// from anything else (a row from outside, a caller's slip) is held to 0..3
// when the value is made. Every result text is formatted through fixed(),
// so none is ever built with another count: a count of two thousand million
// aborted the number formatting, one of a hundred million took 20 s and
// 1.8 GB for one text.
class Decimals
{
public:
    static constexpr int kMost = 3;

    constexpr Decimals() = default;
    constexpr explicit Decimals(qlonglong count) : m_count(count < 0 ? 0 : count > kMost ? kMost : int(count)) {}

    constexpr int count() const { return m_count; }
    // value in fixed notation with these decimals
    QString fixed(double value) const { return QString::number(value, 'f', m_count); }

    friend constexpr bool operator==(Decimals a, Decimals b) { return a.m_count == b.m_count; }
    friend constexpr bool operator!=(Decimals a, Decimals b) { return a.m_count != b.m_count; }

private:
    int m_count = 0;
};

// Stored as an INTEGER column; a stored count outside 0..3 is read as 0
// and logged, as a stored enumeration value outside its values is.
namespace qx {
namespace trait {
template <> struct sql_type<Decimals> { static const char* get() { return "INTEGER"; } };
template <> struct stored_range<Decimals>
{
    static constexpr bool declared = true;
    static constexpr qlonglong first = 0;
    static constexpr qlonglong last = Decimals::kMost;
};
template <> struct whole_number<Decimals>
{
    static int of(Decimals d) { return d.count(); }
    static Decimals from(qlonglong n) { return Decimals(n); }
};
} // namespace trait
} // namespace qx
