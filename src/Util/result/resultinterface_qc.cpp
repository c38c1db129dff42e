// QC conversion and judging of the sub-items of a QC run.

#include "Util/result/resultinterface.h"

#include "Util/result/resultdetail.h"
#include "log/Log.h"

#include <QObject>

#include <cmath>

using namespace resultdetail;

namespace {

// The verdict the operator can check on the report: the value as it is shown
// (its display precision, the configured unit) against the limits as shown.
// The report view converts a range exactly when it converts its value.
bool shownWithin(ResultInterface& results, const QString& item, const QString& text, const QString& storedRange)
{
    // The conversion returns the text unchanged when there is nothing to convert, so comparing the
    // two texts tells whether the range needs converting as well. With FIB shown in mg/dL and a
    // factor of 100, "2.50 g/L" against "2.00~4.00" is judged as 250 against "200~400".
    const QString shown = results.resultConverOfUnit(item, text);
    const QString shownRange = shown != text ? results.refConverOfUnit(item, storedRange) : storedRange;
    QString number;
    QString unit;
    results.grapNumAndUint(shown, number, unit);
    const QStringList limits = shownRange.split(QLatin1Char('~'), Qt::SkipEmptyParts);
    // A range that does not split into exactly two parts cannot be judged and counts as not
    // within, so a missing limit fails the item.
    if (limits.size() != 2)
        return false;
    bool valueOk = false;
    bool lowOk = false;
    bool highOk = false;
    const double value = number.trimmed().toDouble(&valueOk);
    const double low = limits.at(0).trimmed().toDouble(&lowOk);
    const double high = limits.at(1).trimmed().toDouble(&highOk);
    // Both ends belong to the range, and one number that does not parse is enough for false.
    return valueOk && lowOk && highOk && low <= value && value <= high;
}

} // namespace

// On false, converted is left untouched, so the caller must not use it. Zero is accepted as a
// measurement; the item name is matched after trimming and upper-casing.
bool ResultInterface::ConvertQCResult(const QString& item, int level, double measured, double& converted)
{
    // The finite check is needed beside the sign check, because NaN < 0.0 is false and NaN would
    // otherwise get through.
    if (!std::isfinite(measured) || measured < 0.0 || (level != 1 && level != 2))
        return false;
    static const char* const kQcItems[] = {"APTT", "PT", "FIB", "TT", "ACT"};
    const QString key = item.trimmed().toUpper();
    bool known = false;
    for (const char* name : kQcItems)
        known = known || key == QLatin1String(name);
    if (!known)
        return false;
    // The QC result is the measured value: mapping it onto the level's target
    // range would let an instrument that is out of control pass its QC.
    converted = measured;
    LOG_INFO("main", QStringLiteral("QC result item:%1 level:Level%2 measured:%3 converted:%4")
                         .arg(key)
                         .arg(level)
                         .arg(measured)
                         .arg(converted));
    return true;
}

// Appends exactly one entry per sub-item to ranges, texts and flags, whichever branch is taken, so
// the three lists stay aligned by index. The input lists are read with at(k) and must hold at
// least as many entries as subItems; saveQCResultToDb checks this before the call.
void ResultInterface::judgeQCItems(const QStringList& subItems, int level, const QList<float>& itemValues,
                                   const QStringList& itemTexts, const QList<ItemLimits>& limits,
                                   const QStringList& qcRanges, QStringList& ranges, QStringList& texts,
                                   QStringList& flags)
{
    const QString abnormal = QObject::tr("异常");
    for (int k = 0; k < subItems.size(); ++k) {
        const QString& sub = subItems.at(k);
        const float value = itemValues.at(k);
        const QString& itemText = itemTexts.at(k);
        const ItemLimits& l = limits.at(k);
        LOG_INFO("main", QStringLiteral("QC resultValue:%1").arg(double(value)));
        // The QC range is taken to be in the configured unit and is divided back to g/L for
        // storing: with a factor of 100, "200~400" becomes "2.00~4.00". shownWithin converts it
        // forward again for judging.
        const QString range = refConverToUnit(sub, qcRanges.at(k));
        ranges << range;

        // A text that already starts with < or > names a limit, not a measured number, so it is
        // kept as it is and the item fails.
        if (itemText.startsWith(QLatin1Char('<')) || itemText.startsWith(QLatin1Char('>'))) {
            flags << QStringLiteral("0");
            texts << itemText;
            LOG_INFO("main", QStringLiteral("QC measured out of range item:%1 result:%2").arg(sub, itemText));
            continue;
        }
        double converted = 0.0;
        // The text is tested first; for a sample without clotting the number is not looked at.
        if (itemText.contains(QLatin1String(kNoCoag), Qt::CaseInsensitive)
            || !ConvertQCResult(sub, level, double(value), converted)) {
            LOG_INFO("main", QStringLiteral("QC Abnormal result"));
            flags << QStringLiteral("0");
            texts << abnormal;
            continue;
        }
        // Both limit checks are strict, so a value equal to a measuring limit still goes on to be
        // judged against the QC range.
        if (double(l.lowwerLimit) > converted) {
            flags << QStringLiteral("0");
            texts << lowerText(l.lowwerLimit, l.decPrecision, l.uint);
            LOG_INFO("main", QStringLiteral("QC converted below range item:%1 converted:%2 min:%3")
                                 .arg(sub)
                                 .arg(converted)
                                 .arg(double(l.lowwerLimit)));
        } else if (double(l.upperLimit) < converted) {
            flags << QStringLiteral("0");
            texts << upperText(l.upperLimit, l.decPrecision, l.uint);
            LOG_INFO("main", QStringLiteral("QC converted above range item:%1 converted:%2 max:%3")
                                 .arg(sub)
                                 .arg(converted)
                                 .arg(double(l.upperLimit)));
        } else {
            texts << measuredText(converted, l.decPrecision, l.uint);
            LOG_INFO("main", QStringLiteral("QC conversion item:%1 measured:%2 converted:%3")
                                 .arg(sub, l.decPrecision.fixed(double(value)), l.decPrecision.fixed(converted)));
            // This must come after the append above, since texts.last() is the text being judged.
            // Rounding therefore counts: with two decimals, 4.004 is shown as 4.00 and passes
            // "2.00~4.00".
            flags << (shownWithin(*this, sub, texts.last(), range) ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
}
