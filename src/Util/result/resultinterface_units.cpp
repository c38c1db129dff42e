// FIB unit conversion and reference ranges of the result service.

#include "Util/result/resultinterface.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Util/result/resultdetail.h"
#include "log/Log.h"

using namespace resultdetail;

namespace {

// The unit FIB is shown in, and the whole number that turns a g/L value into it: shown value =
// stored value * factor, for example 100 for mg/dL.
struct FibUnit
{
    QString unit;
    int factor;
};

// Read from the settings on each call and not kept here, so a changed unit applies from the next
// conversion. Without settings the result is g/L with a factor of 1, which means no conversion.
FibUnit readFibUnit()
{
    const QString file = AppPaths::settingsFile();
    return {Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("FibUnit"), QStringLiteral("g/L"), file),
            Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("FibUnitCoef"), 1, file)};
}

// Values are stored in g/L, so with this unit the conversions below return their input, whatever
// the factor says.
bool isGramPerLitre(const FibUnit& u) { return u.unit == QLatin1String("g/L"); }

// A factor that cannot convert (0 from a broken setting, or negative) leaves
// values unchanged rather than turning them into infinities or zeros.
bool usableFactor(const FibUnit& u)
{
    if (u.factor > 0)
        return true;
    LOG_INFO("main", QStringLiteral("FibUnitCoef:%1 unusable, no conversion").arg(u.factor));
    return false;
}

// mg/dL values are shown as whole numbers, other units with two decimals: 2.5 g/L with a factor of
// 100 reads 250 in mg/dL.
Decimals unitDecimals(const FibUnit& u) { return Decimals(u.unit == QLatin1String("mg/dL") ? 0 : 2); }

} // namespace

// --- Units --------------------------------------------------------------------

bool ResultInterface::isMuitlUnitItem(QString item)
{
    // These two spellings are matched exactly. The five conversions below ask this first and hand
    // back values of other items unchanged.
    if (item == QLatin1String("FIB") || item == QLatin1String("Fib")) {
        LOG_INFO("main", QStringLiteral("item == FIB && item == Fib item:") + item);
        return true;
    }
    return false;
}

// Rewrites number and unit inside the text and keeps everything else. With mg/dL and a factor of
// 100, "<0.50 g/L" becomes "<50 mg/dL".
QString ResultInterface::resultConverOfUnit(QString item, QString resultText)
{
    if (!isMuitlUnitItem(item))
        return resultText;
    // A result without clotting carries no number to convert.
    if (resultText.contains(QLatin1String(kNoCoag), Qt::CaseInsensitive))
        return resultText;
    const FibUnit u = readFibUnit();
    LOG_INFO("main", resultText + QStringLiteral(" resultConverOfUnit:%1;%2").arg(u.unit, g6(u.factor)));
    if (isGramPerLitre(u) || !usableFactor(u))
        return resultText;

    QString num;
    QString oldUnit;
    grapNumAndUint(resultText, num, oldUnit);
    // The comparison sign would make toFloat fail, so it is taken off for the calculation. It
    // stays in the output, because just the bare number is replaced there.
    QString plain = num;
    plain.remove(QLatin1Char('>'));
    plain.remove(QLatin1Char('<'));
    const float converted = plain.toFloat() * float(u.factor);
    const QString newNum = unitDecimals(u).fixed(converted);

    QString out = resultText;
    // Replacing an empty string would insert the new text at every position, hence this check and
    // the one for the unit below.
    if (!plain.isEmpty())
        out.replace(plain, newNum);
    if (!oldUnit.isEmpty())
        out.replace(oldUnit, u.unit);
    return out;
}

// Converts a stored range for display: "2.00~4.00" with mg/dL and a factor of 100 becomes
// "200~400". A text without two limits is returned as it came.
QString ResultInterface::refConverOfUnit(QString item, QString range)
{
    if (!isMuitlUnitItem(item))
        return range;
    const FibUnit u = readFibUnit();
    LOG_INFO("main", QStringLiteral("refConverOfUnit:%1;%2").arg(u.unit, g6(u.factor)));
    if (isGramPerLitre(u) || !usableFactor(u))
        return range;
    const QStringList parts = range.split(QLatin1Char('~'), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return range;
    const float lo = parts.at(0).toFloat() * float(u.factor);
    const float hi = parts.at(1).toFloat() * float(u.factor);
    const Decimals dec = unitDecimals(u);
    return QStringLiteral("%1~%2").arg(dec.fixed(lo), dec.fixed(hi));
}

// The way back from refConverOfUnit: a range in the configured unit is divided down to g/L, so
// "200~400" with a factor of 100 becomes "2.00~4.00".
QString ResultInterface::refConverToUnit(QString item, QString range)
{
    if (!isMuitlUnitItem(item))
        return range;
    const FibUnit u = readFibUnit();
    LOG_INFO("main", QStringLiteral("refConverOfUnit:%1;%2").arg(u.unit, g6(u.factor)));
    if (isGramPerLitre(u) || !usableFactor(u))
        return range;
    const QStringList parts = range.split(QLatin1Char('~'), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return range;
    // Dividing cannot hit zero here, as usableFactor has already turned away factors of 0 or less.
    const float lo = parts.at(0).toFloat() / float(u.factor);
    const float hi = parts.at(1).toFloat() / float(u.factor);
    // The result is in g/L, so two decimals apply whatever the display unit uses.
    const Decimals dec(2);
    return QStringLiteral("%1~%2").arg(dec.fixed(lo), dec.fixed(hi));
}

// Works on the bare number and does not round; formatting is left to the caller. valueConverToDb
// is its inverse.
float ResultInterface::valueConverToShow(QString item, float value)
{
    if (!isMuitlUnitItem(item))
        return value;
    const FibUnit u = readFibUnit();
    LOG_INFO("main", QStringLiteral("valueConverToShow:%1;%2;%3").arg(g6(value), u.unit, g6(u.factor)));
    if (isGramPerLitre(u) || !usableFactor(u))
        return value;
    return value * float(u.factor);
}

// Undoes valueConverToShow: 250 with a factor of 100 goes back to 2.5.
float ResultInterface::valueConverToDb(QString item, float value)
{
    if (!isMuitlUnitItem(item))
        return value;
    const FibUnit u = readFibUnit();
    LOG_INFO("main", QStringLiteral("valueConverToDb:%1;%2;%3").arg(g6(value), u.unit, g6(u.factor)));
    if (isGramPerLitre(u) || !usableFactor(u))
        return value;
    return value / float(u.factor);
}
// --- Reference ranges --------------------------------------------------------------

bool ResultInterface::getReference(QSharedPointer<ReferenceRangeTable>& row, QString subItem, EAnimalType species)
{
    const QString animal = getAnimalTypeDb(species);
    LOG_INFO("main", QStringLiteral("getReference:type:%1;name:%2").arg(animal, subItem));
    qx::QxSqlQuery query(QStringLiteral("WHERE subItemName =:subItem And animalType =:animalType"));
    query.bind(QStringLiteral(":subItem"), subItem);
    query.bind(QStringLiteral(":animalType"), animal);
    QList<QSharedPointer<ReferenceRangeTable>> rows;
    const QSqlError e = qx::dao::fetch_by_query(query, rows);
    // A query error is logged but does not end the method; whether it succeeds is decided by the
    // rows that came back.
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("query Error:") + e.text());
    // On false the caller still gets a fresh, default-constructed row and not a null pointer. Its
    // limits mean nothing, so the return value has to be checked.
    if (rows.isEmpty() || !rows.first()) {
        row = QSharedPointer<ReferenceRangeTable>::create();
        LOG_INFO("main", QStringLiteral("refRangeList is Emtpy"));
        return false;
    }
    // The query sets no order, so if several rows match, whichever comes first is used.
    row = rows.first();
    return true;
}

// Goes through the enum and back to text, so the species is looked up in the spelling that
// getAnimalTypeDb gives.
bool ResultInterface::getReference(QSharedPointer<ReferenceRangeTable>& row, QString subItem, QString species)
{
    return getReference(row, subItem, getAnimalTypeEnum(species));
}

// Appends one row per sub-item, in sub-item order; callers rely on this to match rows and values
// by index. It stops at the first sub-item without a row, and rows may then already hold the
// earlier ones, so the list must not be used after false.
bool ResultInterface::getRangeInfoList(QString itemName, EAnimalType species,
                                       QList<QSharedPointer<ReferenceRangeTable>>& rows)
{
    QStringList subItems;
    if (!getSubItemList(itemName, subItems)) {
        LOG_INFO("main", QStringLiteral("getSubItemList false"));
        return false;
    }
    for (const QString& sub : subItems) {
        QSharedPointer<ReferenceRangeTable> row;
        if (!getReference(row, sub, species))
            return false;
        rows << row;
    }
    return true;
}

// Each range is written with the precision of its own row. All rows are fetched before the first
// text is added, so ranges is unchanged on failure.
bool ResultInterface::getRangeStrList(QString itemName, EAnimalType species, QStringList& ranges)
{
    QList<QSharedPointer<ReferenceRangeTable>> rows;
    if (!getRangeInfoList(itemName, species, rows))
        return false;
    for (const QSharedPointer<ReferenceRangeTable>& r : rows) {
        const QString text
            = QStringLiteral("%1~%2").arg(r->decPrecision.fixed(r->lowwerReference), r->decPrecision.fixed(r->upperReference));
        LOG_INFO("main", QStringLiteral("rangeStr:") + text);
        ranges << text;
    }
    return true;
}

namespace {

// Position of m on the slider: thirds for below, within and above the
// reference range, between the measuring limits; -1 outside them.
float sliderPosition(float m, const ReferenceRangeTable& r)
{
    // Maps a value linearly into its band: for a reference range of 2 to 4, the value 3 has the
    // ratio 0.5 and lands at 33.33 + 0.5 * 33.33 = 49.995.
    auto band = [m](float from, float to, double start, double width) {
        const float span = to - from;
        // A band of zero width puts its one value at the band's start.
        if (span == 0.0f)
            return float(start);
        const float ratio = (m - from) / span;
        return float(start + double(ratio) * width);
    };
    // The upper end is left out, so a value exactly on the lower reference belongs to the middle
    // band and gets 33.33.
    if (r.lowwerLimit <= m && m < r.lowwerReference)
        return band(r.lowwerLimit, r.lowwerReference, 0.0, 33.33);
    if (r.lowwerReference <= m && m <= r.upperReference)
        return band(r.lowwerReference, r.upperReference, 33.33, 33.33);
    // The last band is slightly wider so that the upper measuring limit lands on 66.66 + 33.34 =
    // 100.
    if (r.upperReference < m && m <= r.upperLimit)
        return band(r.upperReference, r.upperLimit, 66.66, 33.34);
    // NaN also ends up here, since each comparison above is false for it.
    return -1.0f;
}

} // namespace

// Item and species come from the live test record, so the values passed in must belong to that
// test, one per sub-item in the same order.
bool ResultInterface::getSliderValues(QList<float> values, QStringList& positions)
{
    const SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
    QList<QSharedPointer<ReferenceRangeTable>> rows;
    if (!getRangeInfoList(test.itemName, test.animalType, rows))
        return false;
    if (values.size() != rows.size()) {
        LOG_INFO("main", QStringLiteral("rangeList size:%1").arg(rows.size()));
        LOG_INFO("main", QStringLiteral("subResultList size:%1").arg(values.size()));
        return false;
    }
    // Collected separately first, so positions is not left half filled if a row turns out to be
    // null.
    QStringList out;
    for (int i = 0; i < values.size(); ++i) {
        const QSharedPointer<ReferenceRangeTable>& r = rows.at(i);
        if (!r) {
            LOG_INFO("main", QStringLiteral("range_ptr == nullptr"));
            return false;
        }
        LOG_INFO("main", QStringLiteral("minRef:%1").arg(double(r->lowwerReference)));
        LOG_INFO("main", QStringLiteral("maxRef:%1").arg(double(r->upperReference)));
        LOG_INFO("main", QStringLiteral("minLimit:%1").arg(double(r->lowwerLimit)));
        LOG_INFO("main", QStringLiteral("maxLimit:%1").arg(double(r->upperLimit)));
        // Two decimals for each position; a value outside the measuring limits is written as
        // "-1.00".
        out << QString::number(double(sliderPosition(values.at(i), *r)), 'f', 2);
    }
    positions << out;
    return true;
}
