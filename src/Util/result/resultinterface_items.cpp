// The item results of a run: which channel positions feed which sub-item,
// the dual-channel, single-item and ACT rules, and the result texts.

#include "Util/result/resultinterface.h"

#include "Database/ReferenceRangeTable.h"
#include "Global/testvarsingleton.h"
#include "Util/result/resultdetail.h"
#include "log/Log.h"

#include <algorithm>

using namespace resultdetail;

namespace {

constexpr double kDogAdjustment = 4.0;
// Two ACT values agree when they differ by at most this much or, failing that, when the lower is
// at least kActAgreeRatio of the higher.
constexpr double kActAgreeDiff = 10.0;
constexpr double kActAgreeRatio = 0.5;
// Keeps the ratio test from dividing by a higher value of about zero.
constexpr double kActZeroGuard = 0.00001;

} // namespace

namespace {

// These overloads let getResultInfoList read either record type, whose panel fields have different
// names. Those returning references point into the record, so it has to outlive them.
const QString& panelOf(const SampleTestVar& r) { return r.itemName; }
const QString& panelOf(const QCTestVar& r) { return r.qcProject; }
int speciesOf(const SampleTestVar& r) { return r.animalType; }
int speciesOf(const QCTestVar& r) { return r.animalType; }
const QString& lotOf(const SampleTestVar& r) { return r.cardLot; }
const QString& lotOf(const QCTestVar& r) { return r.cardLot; }

} // namespace

template <class Record>
bool ResultInterface::getResultInfoList(Record record, QList<double> resultValueList, QList<float>& values,
                                        QStringList& texts)
{
    // The item rules read positions 0 to 3 without checking the size again.
    if (resultValueList.size() < 4) {
        LOG_INFO("main", QStringLiteral("resultValueList size:%1 < 4").arg(resultValueList.size()));
        return false;
    }
    const QString panel = panelOf(record);
    QStringList subItems;
    if (!getSubItemList(panel, subItems)) {
        LOG_INFO("main", QStringLiteral("getSubItemList false"));
        return false;
    }
    QList<QSharedPointer<ReferenceRangeTable>> rows;
    if (!getRangeInfoList(panel, EAnimalType(speciesOf(record)), rows)) {
        LOG_INFO("main", QStringLiteral("getRangeInfoList false"));
        return false;
    }
    QList<ItemLimits> limits;
    // The limits keep the order of the rows, which is the panel order; itemRules pairs limit k
    // with sub-item k.
    for (const QSharedPointer<ReferenceRangeTable>& r : rows)
        limits << ItemLimits{r->lowwerLimit, r->upperLimit, r->decPrecision, r->uint};
    return itemRules(panel, subItems.size(), speciesOf(record), lotOf(record), resultValueList, limits, values,
                     texts);
}

// The template body is in this source file, so other files can link only against the record types
// instantiated here. A further type needs its own line and its own panelOf, speciesOf and lotOf.
template bool ResultInterface::getResultInfoList<SampleTestVar>(SampleTestVar, QList<double>, QList<float>&,
                                                                QStringList&);
template bool ResultInterface::getResultInfoList<QCTestVar>(QCTestVar, QList<double>, QList<float>&, QStringList&);

// Both channels are classified first, and the pair of classes then picks the rule. Every branch
// sets value and text together; a result outside the limits is stored as the limit itself, with
// "<" or ">" only in the text.
void ResultInterface::fixDualChnResult(double first, double second, double minLimit, double maxLimit,
                                       Decimals decimals, QString unit, double& value, QString& text)
{
    LOG_INFO("main", QStringLiteral("ch1_value:%1;ch2_value:%2;").arg(first).arg(second));
    LOG_INFO("main", QStringLiteral("minLimit:%1;maxLimit:%2;").arg(minLimit).arg(maxLimit));
    const ValueClass a = classify(first, minLimit, maxLimit);
    const ValueClass b = classify(second, minLimit, maxLimit);

    auto measured = [&](double v) {
        value = v;
        text = measuredText(v, decimals, unit);
    };
    if (a == Within && b == Within) {
        measured((first + second) * 0.5);
    } else if (a == Within) {
        // A single channel within the limits decides alone, whatever the other reads: with limits
        // 10 to 100, the pair 30 and -1 gives 30.
        measured(first);
    } else if (b == Within) {
        measured(second);
    } else if ((a == NoClot && b == NoClot) || (a == Below && b == Above) || (a == Above && b == Below)) {
        // One channel below and one above contradict each other, so the pair is reported like two
        // channels without a clot, not as a mean.
        value = -1.0;
        text = QLatin1String(kNoCoag);
    } else if (a != Above && b != Above) {
        // What is left here is two low channels, or one low and one without a clot: with limits 10
        // to 100, the pair 5 and -1 gives 10 and "<10" plus the unit.
        value = minLimit;
        text = lowerText(minLimit, decimals, unit);
    } else {
        // At least one channel is above, and the other is above too or has no clot.
        value = maxLimit;
        text = upperText(maxLimit, decimals, unit);
    }
}

// Sets aside the no-clot channels and judges the rest by how many remain. Remaining values that
// disagree give no clot, which still returns true; false means only that the list does not hold
// four values.
bool ResultInterface::getActSingleResult(QList<double> channelValues, float minLimit, float maxLimit,
                                         Decimals decimals, const QString& unit, double& value, QString& text)
{
    int countCoag = 0;
    QList<double> valid;
    for (double v : channelValues) {
        if (isNoClot(v))
            ++countCoag;
        else
            valid << v;
    }
    // The index rules below need ascending order: the first is the lowest and the last the
    // highest.
    std::sort(valid.begin(), valid.end());
    LOG_INFO("main", QStringLiteral("ACT countCoag:%1").arg(countCoag));

    auto noClot = [&] {
        value = -1.0;
        text = QLatin1String(kNoCoag);
    };
    if (countCoag == 4) {
        noClot();
        return true;
    }
    // Possible only when the list holds more than four values.
    if (countCoag > 4) {
        LOG_INFO("main", QStringLiteral("ACT invalid countCoag:%1").arg(countCoag));
        return false;
    }
    const int needed = 4 - countCoag;
    // Together with the count, this proves that the list had exactly four entries, so every index
    // used below exists.
    if (valid.size() != needed) {
        LOG_INFO("main", QStringLiteral("ACT validValueList size:%1 != %2").arg(valid.size()).arg(needed));
        return false;
    }

    // Expects lo <= hi. For example, 100 and 190 differ by 90 but agree by ratio, 0.53; 100 and
    // 210 give 0.48 and do not.
    auto agree = [](double lo, double hi) {
        if (hi - lo <= kActAgreeDiff)
            return true;
        if (std::fabs(hi) < kActZeroGuard) {
            LOG_INFO("main", QStringLiteral("ACT highValue is 0"));
            return false;
        }
        return lo / hi >= kActAgreeRatio;
    };

    double r = 0.0;
    switch (countCoag) {
    case 0:
        // With four measured values the lowest and highest are dropped: 80, 100, 108 and 300
        // compare only 100 with 108 and give 104.
        if (!agree(valid[1], valid[2])) {
            noClot();
            return true;
        }
        r = (valid[1] + valid[2]) * 0.5;
        break;
    case 1:
        // With three values the extremes must agree, which covers the middle one, and all three
        // enter the mean.
        if (!agree(valid[0], valid[2])) {
            noClot();
            return true;
        }
        r = (valid[0] + valid[1] + valid[2]) / 3.0;
        break;
    case 2:
        if (!agree(valid[0], valid[1])) {
            noClot();
            return true;
        }
        r = (valid[0] + valid[1]) * 0.5;
        break;
    default:
        // Three channels had no clot, so the one value left has nothing to agree with and stands
        // alone.
        r = valid[0];
        break;
    }

    // A mean can land on the marker although no single value did, as -3 and 1 give -1. Testing
    // this first keeps it from being reported as below the lower limit.
    if (isNoClot(r)) {
        value = r;
        text = QLatin1String(kNoCoag);
    } else if (r < minLimit) {
        value = minLimit;
        text = lowerText(minLimit, decimals, unit);
    } else if (r <= maxLimit) {
        value = r;
        text = measuredText(r, decimals, unit);
    } else {
        value = maxLimit;
        text = upperText(maxLimit, decimals, unit);
    }
    return true;
}

bool ResultInterface::singleValue(double v, const ItemLimits& limits, double& value, QString& text)
{
    LOG_INFO("main", QStringLiteral("resultValue:%1").arg(v));
    // The no-clot marker is recognised before the limits are compared, so -1 does not become a "<"
    // text. The value returned for it is the channel's own, which may differ from -1 within the
    // tolerance.
    switch (classify(v, limits.lowwerLimit, limits.upperLimit)) {
    case NoClot:
        value = v;
        text = QLatin1String(kNoCoag);
        break;
    case Below:
        value = limits.lowwerLimit;
        text = lowerText(limits.lowwerLimit, limits.decPrecision, limits.uint);
        LOG_INFO("main", QStringLiteral("resultStr:%1").arg(text));
        break;
    case Above:
        value = limits.upperLimit;
        text = upperText(limits.upperLimit, limits.decPrecision, limits.uint);
        break;
    case Within:
        value = v;
        text = measuredText(v, limits.decPrecision, limits.uint);
        break;
    }
    return true;
}

bool ResultInterface::singleItem(const QString& panel, const QList<double>& resultValueList,
                                 const ItemLimits& limits, double& value, QString& text)
{
    // Narrowed to float like the limits, so a value equal to its limit stays within: 0.1 as a
    // double is just below the float 0.1. The ACT rule gets the unrounded list instead.
    const float c[4] = {float(resultValueList.at(0)), float(resultValueList.at(1)), float(resultValueList.at(2)),
                        float(resultValueList.at(3))};
    for (int i = 0; i < 4; ++i)
        LOG_INFO("main", QStringLiteral("ch%1_value:%2").arg(i + 1).arg(g6(c[i])));

    if (panel == QLatin1String("ACT")) {
        if (!getActSingleResult(resultValueList, limits.lowwerLimit, limits.upperLimit, limits.decPrecision,
                                limits.uint, value, text)) {
            LOG_INFO("main", QStringLiteral("getActSingleResult false"));
            return false;
        }
    } else {
        double s = 0.0;
        QString t;
        // Positions 2 and 3 are reduced to one reserve result, which counts only when neither of
        // the first two channels is within the limits.
        fixDualChnResult(c[2], c[3], limits.lowwerLimit, limits.upperLimit, limits.decPrecision, limits.uint, s, t);
        LOG_INFO("main", QStringLiteral("subResult:") + g6(s) + QStringLiteral("; subResultStr:") + t);

        const ValueClass a = classify(c[0], limits.lowwerLimit, limits.upperLimit);
        const ValueClass b = classify(c[1], limits.lowwerLimit, limits.upperLimit);
        // The text has to be tested as well as the number, because a limited reserve carries the
        // limit as its value: "<10" has s = 10, which would pass as within 10 to 100.
        const bool reserveUsable = !t.contains(QLatin1Char('<')) && !t.contains(QLatin1Char('>'))
                                   && limits.lowwerLimit <= s && s <= limits.upperLimit;
        if (a == Within && b == Within) {
            const float mean = (c[0] + c[1]) * 0.5f;
            value = mean;
            text = measuredText(mean, limits.decPrecision, limits.uint);
        } else if (a == Within || b == Within) {
            // Exactly one of the two is within here, as the case of both was taken above.
            const float one = a == Within ? c[0] : c[1];
            value = one;
            text = measuredText(one, limits.decPrecision, limits.uint);
        } else if ((a == NoClot && b == NoClot) || (a == Below && b == Above) || (a == Above && b == Below)) {
            // The first pair has no clot or contradicts itself, so the reserve decides, and here
            // even a "<" or ">" reserve is taken over as it is.
            if (isNoClot(s)) {
                value = -1.0;
                text = QLatin1String(kNoCoag);
            } else {
                value = s;
                text = t;
            }
        } else if (a != Above && b != Above) {
            // The first pair is low, or low and without a clot. With limits 10 to 100, channels 5
            // and -1 with a reserve pair of 30 and 32 give 31; with a reserve pair of 5 and 6 they
            // give "<10" plus the unit.
            if (reserveUsable) {
                value = s;
                text = t;
            } else {
                value = limits.lowwerLimit;
                text = lowerText(limits.lowwerLimit, limits.decPrecision, limits.uint);
            }
        } else {
            // The same choice at the upper end: a measured reserve wins, otherwise the upper limit
            // is reported.
            if (reserveUsable) {
                value = s;
                text = t;
            } else {
                value = limits.upperLimit;
                text = upperText(limits.upperLimit, limits.decPrecision, limits.uint);
            }
        }
    }
    LOG_INFO("main", QStringLiteral("resultValue:") + g6(value) + QStringLiteral("; resultStr:") + text);
    return true;
}

bool ResultInterface::buildItemResults(const QString& panel, int species, const QString& cardLot,
                                       QList<double> resultValueList, const QList<ItemLimits>& limits,
                                       QList<float>& values, QStringList& texts)
{
    if (resultValueList.size() < 4) {
        LOG_INFO("main", QStringLiteral("resultValueList size:%1 < 4").arg(resultValueList.size()));
        return false;
    }
    QStringList subItems;
    if (!getSubItemList(panel, subItems)) {
        LOG_INFO("main", QStringLiteral("getSubItemList false"));
        return false;
    }
    // itemRules takes limits by sub-item index, so fewer would read past the end; surplus entries
    // are ignored.
    if (limits.size() < subItems.size()) {
        LOG_INFO("main", QStringLiteral("getRangeInfoList false"));
        return false;
    }
    return itemRules(panel, subItems.size(), species, cardLot, resultValueList, limits, values, texts);
}

// Works on its own copy of the channel values, so the dog adjustment does not reach the caller.
// The number of sub-items decides how channels are shared out: pairs or single channels for two,
// one channel each for three or four.
bool ResultInterface::itemRules(const QString& panel, int n, int species, const QString& cardLot,
                                QList<double> resultValueList, const QList<ItemLimits>& limits, QList<float>& values,
                                QStringList& texts)
{

    // Dog PT reads 4 s longer; a channel without a clot stays without one.
    if (species == ANIMAL_DOG) {
        auto adjust = [&](int pos) {
            // Adding 4 to the marker -1 would give 3, and the channel would then be judged as a
            // measured value.
            if (!isNoClot(resultValueList.at(pos)))
                resultValueList[pos] += kDogAdjustment;
        };
        // The positions are picked by panel size, not by item name: in a panel of two, the second
        // sub-item reads positions 1 and 2; in a panel of four, it reads position 1 alone.
        if (n == 2) {
            adjust(1);
            adjust(2);
        } else if (n == 4) {
            adjust(1);
        }
    }

    // Results are collected here first, so a failing single item leaves the caller's lists
    // unchanged.
    QList<double> outValues;
    QStringList outTexts;
    auto put = [&](double v, const QString& t) {
        outValues << v;
        outTexts << t;
    };

    if (n == 1) {
        double v = 0.0;
        QString t;
        if (!singleItem(panel, resultValueList, limits.at(0), v, t))
            return false;
        put(v, t);
    } else if (n == 2) {
        LOG_INFO("main", QStringLiteral("cardLot:%1 ").arg(cardLot));
        // The two lots named here read one channel per sub-item, position 0 and position 1; every
        // other lot reads two.
        const bool bIsApttPt = !(cardLot == QLatin1String("1041CA1912") || cardLot == QLatin1String("1042CI1218"));
        LOG_INFO("main", QStringLiteral("bIsApttPt:%1 ").arg(bIsApttPt ? 1 : 0));
        const float f[4] = {float(resultValueList.at(0)), float(resultValueList.at(1)),
                            float(resultValueList.at(2)), float(resultValueList.at(3))};
        for (int k = 0; k < 2; ++k) {
            const ItemLimits& l = limits.at(k);
            double v = 0.0;
            QString t;
            if (bIsApttPt) {
                // The first sub-item reads the outer positions 0 and 3, the second the inner ones
                // 1 and 2. For a dog with 12, 8, 9 and 14, all within the limits after adjustment,
                // the first gives 13 and the second, from 12 and 13, gives 12.5.
                const double a = k == 0 ? f[0] : f[1];
                const double b = k == 0 ? f[3] : f[2];
                fixDualChnResult(a, b, l.lowwerLimit, l.upperLimit, l.decPrecision, l.uint, v, t);
            } else {
                singleValue(resultValueList.at(k), l, v, t);
            }
            put(v, t);
        }
    } else {
        // With three sub-items position 3 stays unread. An empty panel also comes here, runs no
        // pass and returns true with nothing appended.
        for (int k = 0; k < n; ++k) {
            double v = 0.0;
            QString t;
            singleValue(resultValueList.at(k), limits.at(k), v, t);
            put(v, t);
        }
    }

    for (int k = 0; k < outValues.size(); ++k) {
        // Narrowed to float only now; the texts were already formed from the values before this
        // step.
        values << float(outValues.at(k));
        texts << outTexts.at(k);
    }
    return true;
}
