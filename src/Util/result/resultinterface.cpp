#include "Util/result/resultinterface.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "log/Log.h"

#include <QObject>

#include <algorithm>
#include <cmath>

namespace {

// A per-channel value within this distance of -1 means "no clot".
constexpr double kNoClotTolerance = 0.001;
constexpr double kDogAdjustment = 4.0;
constexpr double kActAgreeDiff = 10.0;
constexpr double kActAgreeRatio = 0.5;
constexpr double kActZeroGuard = 0.00001;

const char* const kNoCoag = "NoCoag";

bool isNoClot(double v) { return std::fabs(v + 1.0) < kNoClotTolerance; }

enum ValueClass { NoClot, Below, Within, Above };

ValueClass classify(double v, double minLimit, double maxLimit)
{
    if (isNoClot(v))
        return NoClot;
    if (v < minLimit)
        return Below;
    if (v > maxLimit)
        return Above;
    return Within;
}

QString measuredText(double v, int decimals, const QString& unit)
{
    return QString::number(v, 'f', decimals) + unit;
}

QString lowerText(double limit, int decimals, const QString& unit)
{
    return QStringLiteral("<") + QString::number(limit, 'f', decimals) + unit;
}

QString upperText(double limit, int decimals, const QString& unit)
{
    return QStringLiteral(">") + QString::number(limit, 'f', decimals) + unit;
}

QString g6(double v) { return QString::number(v, 'g', 6); }

// Species forms, in the order they are matched.
struct SpeciesForm
{
    EAnimalType type;
    const char* forms[3];
    const char* dbWord;
    int lisCode;
};

const SpeciesForm kSpecies[] = {
    {ANIMAL_DOG, {"狗", "Canine", "Dog"}, "Dog", 1},
    {ANIMAL_CAT, {"猫", "Feline", "Cat"}, "Cat", 2},
    {ANIMAL_HORSE, {"马", "Equine", "Horse"}, "Horse", 4},
    {ANIMAL_OTHER, {"其它", "其它动物", "Other"}, "Other", 3},
};

const SpeciesForm* findSpecies(const QString& text)
{
    for (const SpeciesForm& s : kSpecies)
        for (const char* f : s.forms)
            if (text == QString::fromUtf8(f))
                return &s;
    return nullptr;
}

const SpeciesForm* findSpecies(EAnimalType type)
{
    for (const SpeciesForm& s : kSpecies)
        if (s.type == type)
            return &s;
    return nullptr;
}

QString speciesShowWord(EAnimalType type)
{
    switch (type) {
    case ANIMAL_DOG:
        return QObject::tr("狗");
    case ANIMAL_CAT:
        return QObject::tr("猫");
    case ANIMAL_HORSE:
        return QObject::tr("马");
    case ANIMAL_OTHER:
        return QObject::tr("其它");
    case ANIMAL_UNKNOWN:
        return QObject::tr("未知");
    }
    return QString();
}

QString speciesKindWord(EAnimalType type)
{
    switch (type) {
    case ANIMAL_DOG:
        return QObject::tr("犬");
    case ANIMAL_CAT:
        return QObject::tr("猫");
    case ANIMAL_HORSE:
        return QObject::tr("马");
    case ANIMAL_OTHER:
        return QObject::tr("其它");
    default:
        return QString();
    }
}

// "lo~hi" as two floats; false unless the text has exactly two parts.
bool splitRange(const QString& range, float& lo, float& hi)
{
    const QStringList parts = range.split(QLatin1Char('~'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    lo = parts.at(0).toFloat();
    hi = parts.at(1).toFloat();
    return true;
}

struct FibUnit
{
    QString unit;
    int factor;
};

FibUnit readFibUnit()
{
    const QString file = AppPaths::settingsFile();
    return {Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("FibUnit"), QStringLiteral("g/L"), file),
            Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("FibUnitCoef"), 1, file)};
}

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

int unitDecimals(const FibUnit& u) { return u.unit == QLatin1String("mg/dL") ? 0 : 2; }

} // namespace

ResultInterface* ResultInterface::getInstance()
{
    static ResultInterface instance;
    return &instance;
}

// --- Vocabulary ---------------------------------------------------------------

QString ResultInterface::getAnimalTypeShow(EAnimalType type) { return speciesShowWord(type); }

QString ResultInterface::getAnimalTypeShow(QString text)
{
    const SpeciesForm* s = findSpecies(text);
    return s ? speciesShowWord(s->type) : QString();
}

EAnimalType ResultInterface::getAnimalTypeEnum(QString text)
{
    const SpeciesForm* s = findSpecies(text);
    return s ? s->type : ANIMAL_UNKNOWN;
}

QString ResultInterface::getAnimalTypeDb(EAnimalType type)
{
    if (type == ANIMAL_UNKNOWN)
        return QStringLiteral("Unknown");
    const SpeciesForm* s = findSpecies(type);
    return s ? QString::fromLatin1(s->dbWord) : QString();
}

QString ResultInterface::getAnimalTypeDb(QString text)
{
    const SpeciesForm* s = findSpecies(text);
    return s ? QString::fromLatin1(s->dbWord) : QString();
}

int ResultInterface::localAnimalToLis(QString text)
{
    const SpeciesForm* s = findSpecies(text);
    return s ? s->lisCode : 0;
}

QString ResultInterface::getAnimalKindString(QString text)
{
    const SpeciesForm* s = findSpecies(text);
    return s ? speciesKindWord(s->type) : QString();
}

int ResultInterface::genderToInt(QString text)
{
    const QString male = QObject::tr("雄性");
    const QString female = QObject::tr("雌性");
    const QString neutered = QObject::tr("已绝育");
    if (text == male)
        return 1;
    if (text == QObject::tr("雄性(已绝育)"))
        return 2;
    if (text.contains(male) && text.contains(neutered))
        return 2;
    if (text == female)
        return 3;
    if (text == QObject::tr("雌性（已绝育）"))
        return 4;
    if (text.contains(female) && text.contains(neutered))
        return 4;
    return 0;
}

QString ResultInterface::subNameToFullName(QString item)
{
    if (item == QLatin1String("APTT") || item == QLatin1String("aPTT"))
        return QObject::tr("活化部分凝血活酶时间");
    if (item == QLatin1String("PT"))
        return QObject::tr("凝血酶原时间");
    if (item == QLatin1String("FIB") || item == QLatin1String("Fib"))
        return QObject::tr("纤维蛋白原");
    if (item == QLatin1String("TT"))
        return QObject::tr("凝血酶时间");
    if (item == QLatin1String("ACT"))
        return QObject::tr("活化凝血时间");
    return QString();
}

QString ResultInterface::getItemName(QString text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts.isEmpty() ? text : parts.first();
}

void ResultInterface::grapNumAndUint(QString text, QString& num, QString& unit)
{
    QString found;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('>')
            || c == QLatin1Char('<') || c == QLatin1Char(' '))
            found += c;
    }
    num += found;
    QString rest = text;
    if (!found.isEmpty())
        rest.remove(found);
    unit = rest;
}

int ResultInterface::getResultTip(QString result, QString range)
{
    float lo = 0.0f;
    float hi = 0.0f;
    if (!splitRange(range, lo, hi))
        lo = hi = 0.0f;
    if (result.contains(QLatin1Char('<')))
        return 2;
    if (result.contains(QLatin1Char('>')))
        return 1;
    const float v = result.toFloat();
    if (lo <= v && v <= hi)
        return 0;
    if (v < lo)
        return 2;
    return 1;
}

QString ResultInterface::addArrowFlag(QString result, QString range)
{
    switch (getResultTip(result, range)) {
    case 1:
        return QStringLiteral(" \u2191");
    case 2:
        return QStringLiteral(" \u2193");
    default:
        return QString();
    }
}

bool ResultInterface::isInRange(float value, QString range)
{
    float lo = 0.0f;
    float hi = 0.0f;
    if (!splitRange(range, lo, hi))
        return false;
    return lo <= value && value <= hi;
}

bool ResultInterface::getSubItemList(QString itemName, QStringList& items)
{
    LOG_INFO("main", QStringLiteral("itemName:") + itemName);
    items = itemName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (items.size() <= 4)
        return true;
    LOG_INFO("main", QStringLiteral("itemCount:%1 > 4").arg(items.size()));
    return false;
}

QString ResultInterface::BloodTypeText(EBloodTypeResult result)
{
    return BloodTypeSimulationSupport::ResultText(result);
}

// --- Units --------------------------------------------------------------------

bool ResultInterface::isMuitlUnitItem(QString item)
{
    if (item == QLatin1String("FIB") || item == QLatin1String("Fib")) {
        LOG_INFO("main", QStringLiteral("item == FIB && item == Fib item:") + item);
        return true;
    }
    return false;
}

QString ResultInterface::resultConverOfUnit(QString item, QString resultText)
{
    if (!isMuitlUnitItem(item))
        return resultText;
    if (resultText.contains(QLatin1String(kNoCoag), Qt::CaseInsensitive))
        return resultText;
    const FibUnit u = readFibUnit();
    LOG_INFO("main", resultText + QStringLiteral(" resultConverOfUnit:%1;%2").arg(u.unit, g6(u.factor)));
    if (isGramPerLitre(u) || !usableFactor(u))
        return resultText;

    QString num;
    QString oldUnit;
    grapNumAndUint(resultText, num, oldUnit);
    QString plain = num;
    plain.remove(QLatin1Char('>'));
    plain.remove(QLatin1Char('<'));
    const float converted = plain.toFloat() * float(u.factor);
    const QString newNum = QString::number(converted, 'f', unitDecimals(u));

    QString out = resultText;
    if (!plain.isEmpty())
        out.replace(plain, newNum);
    if (!oldUnit.isEmpty())
        out.replace(oldUnit, u.unit);
    return out;
}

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
    const int dec = unitDecimals(u);
    return QStringLiteral("%1~%2").arg(QString::number(lo, 'f', dec), QString::number(hi, 'f', dec));
}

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
    const float lo = parts.at(0).toFloat() / float(u.factor);
    const float hi = parts.at(1).toFloat() / float(u.factor);
    return QStringLiteral("%1~%2").arg(QString::number(lo, 'f', 2), QString::number(hi, 'f', 2));
}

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
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("query Error:") + e.text());
    if (rows.isEmpty() || !rows.first()) {
        row = QSharedPointer<ReferenceRangeTable>::create();
        LOG_INFO("main", QStringLiteral("refRangeList is Emtpy"));
        return false;
    }
    row = rows.first();
    return true;
}

bool ResultInterface::getReference(QSharedPointer<ReferenceRangeTable>& row, QString subItem, QString species)
{
    return getReference(row, subItem, getAnimalTypeEnum(species));
}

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

bool ResultInterface::getRangeStrList(QString itemName, EAnimalType species, QStringList& ranges)
{
    QList<QSharedPointer<ReferenceRangeTable>> rows;
    if (!getRangeInfoList(itemName, species, rows))
        return false;
    for (const QSharedPointer<ReferenceRangeTable>& r : rows) {
        const QString text = QStringLiteral("%1~%2").arg(QString::number(r->lowwerReference, 'f', r->decPrecision),
                                                         QString::number(r->upperReference, 'f', r->decPrecision));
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
    auto band = [m](float from, float to, double start, double width) {
        const float span = to - from;
        // A band of zero width puts its one value at the band's start.
        if (span == 0.0f)
            return float(start);
        const float ratio = (m - from) / span;
        return float(start + double(ratio) * width);
    };
    if (r.lowwerLimit <= m && m < r.lowwerReference)
        return band(r.lowwerLimit, r.lowwerReference, 0.0, 33.33);
    if (r.lowwerReference <= m && m <= r.upperReference)
        return band(r.lowwerReference, r.upperReference, 33.33, 33.33);
    if (r.upperReference < m && m <= r.upperLimit)
        return band(r.upperReference, r.upperLimit, 66.66, 33.34);
    return -1.0f;
}

} // namespace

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
        out << QString::number(double(sliderPosition(values.at(i), *r)), 'f', 2);
    }
    positions << out;
    return true;
}

// --- Item results of a run ------------------------------------------------------

namespace {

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
    for (const QSharedPointer<ReferenceRangeTable>& r : rows)
        limits << ItemLimits{r->lowwerLimit, r->upperLimit, r->decPrecision, r->uint};
    return itemRules(panel, subItems.size(), speciesOf(record), lotOf(record), resultValueList, limits, values,
                     texts);
}

template bool ResultInterface::getResultInfoList<SampleTestVar>(SampleTestVar, QList<double>, QList<float>&,
                                                                QStringList&);
template bool ResultInterface::getResultInfoList<QCTestVar>(QCTestVar, QList<double>, QList<float>&, QStringList&);

void ResultInterface::fixDualChnResult(double first, double second, double minLimit, double maxLimit,
                                       int decimals, QString unit, double& value, QString& text)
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
        measured(first);
    } else if (b == Within) {
        measured(second);
    } else if ((a == NoClot && b == NoClot) || (a == Below && b == Above) || (a == Above && b == Below)) {
        value = -1.0;
        text = QLatin1String(kNoCoag);
    } else if (a != Above && b != Above) {
        value = minLimit;
        text = lowerText(minLimit, decimals, unit);
    } else {
        value = maxLimit;
        text = upperText(maxLimit, decimals, unit);
    }
}

bool ResultInterface::getActSingleResult(QList<double> channelValues, float minLimit, float maxLimit,
                                         int decimals, const QString& unit, double& value, QString& text)
{
    int countCoag = 0;
    QList<double> valid;
    for (double v : channelValues) {
        if (isNoClot(v))
            ++countCoag;
        else
            valid << v;
    }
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
    if (countCoag > 4) {
        LOG_INFO("main", QStringLiteral("ACT invalid countCoag:%1").arg(countCoag));
        return false;
    }
    const int needed = 4 - countCoag;
    if (valid.size() != needed) {
        LOG_INFO("main", QStringLiteral("ACT validValueList size:%1 != %2").arg(valid.size()).arg(needed));
        return false;
    }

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
        if (!agree(valid[1], valid[2])) {
            noClot();
            return true;
        }
        r = (valid[1] + valid[2]) * 0.5;
        break;
    case 1:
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
        r = valid[0];
        break;
    }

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
        fixDualChnResult(c[2], c[3], limits.lowwerLimit, limits.upperLimit, limits.decPrecision, limits.uint, s, t);
        LOG_INFO("main", QStringLiteral("subResult:") + g6(s) + QStringLiteral("; subResultStr:") + t);

        const ValueClass a = classify(c[0], limits.lowwerLimit, limits.upperLimit);
        const ValueClass b = classify(c[1], limits.lowwerLimit, limits.upperLimit);
        const bool reserveUsable = !t.contains(QLatin1Char('<')) && !t.contains(QLatin1Char('>'))
                                   && limits.lowwerLimit <= s && s <= limits.upperLimit;
        if (a == Within && b == Within) {
            const float mean = (c[0] + c[1]) * 0.5f;
            value = mean;
            text = measuredText(mean, limits.decPrecision, limits.uint);
        } else if (a == Within || b == Within) {
            const float one = a == Within ? c[0] : c[1];
            value = one;
            text = measuredText(one, limits.decPrecision, limits.uint);
        } else if ((a == NoClot && b == NoClot) || (a == Below && b == Above) || (a == Above && b == Below)) {
            if (isNoClot(s)) {
                value = -1.0;
                text = QLatin1String(kNoCoag);
            } else {
                value = s;
                text = t;
            }
        } else if (a != Above && b != Above) {
            if (reserveUsable) {
                value = s;
                text = t;
            } else {
                value = limits.lowwerLimit;
                text = lowerText(limits.lowwerLimit, limits.decPrecision, limits.uint);
            }
        } else {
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
    if (limits.size() < subItems.size()) {
        LOG_INFO("main", QStringLiteral("getRangeInfoList false"));
        return false;
    }
    return itemRules(panel, subItems.size(), species, cardLot, resultValueList, limits, values, texts);
}

bool ResultInterface::itemRules(const QString& panel, int n, int species, const QString& cardLot,
                                QList<double> resultValueList, const QList<ItemLimits>& limits, QList<float>& values,
                                QStringList& texts)
{

    // Dog PT reads 4 s longer; a channel without a clot stays without one.
    if (species == ANIMAL_DOG) {
        auto adjust = [&](int pos) {
            if (!isNoClot(resultValueList.at(pos)))
                resultValueList[pos] += kDogAdjustment;
        };
        if (n == 2) {
            adjust(1);
            adjust(2);
        } else if (n == 4) {
            adjust(1);
        }
    }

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
        const bool bIsApttPt = !(cardLot == QLatin1String("1041CA1912") || cardLot == QLatin1String("1042CI1218"));
        LOG_INFO("main", QStringLiteral("bIsApttPt:%1 ").arg(bIsApttPt ? 1 : 0));
        const float f[4] = {float(resultValueList.at(0)), float(resultValueList.at(1)),
                            float(resultValueList.at(2)), float(resultValueList.at(3))};
        for (int k = 0; k < 2; ++k) {
            const ItemLimits& l = limits.at(k);
            double v = 0.0;
            QString t;
            if (bIsApttPt) {
                const double a = k == 0 ? f[0] : f[1];
                const double b = k == 0 ? f[3] : f[2];
                fixDualChnResult(a, b, l.lowwerLimit, l.upperLimit, l.decPrecision, l.uint, v, t);
            } else {
                singleValue(resultValueList.at(k), l, v, t);
            }
            put(v, t);
        }
    } else {
        for (int k = 0; k < n; ++k) {
            double v = 0.0;
            QString t;
            singleValue(resultValueList.at(k), limits.at(k), v, t);
            put(v, t);
        }
    }

    for (int k = 0; k < outValues.size(); ++k) {
        values << float(outValues.at(k));
        texts << outTexts.at(k);
    }
    return true;
}

// --- QC -----------------------------------------------------------------------------

bool ResultInterface::ConvertQCResult(const QString& item, int level, double measured, double& converted)
{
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
        const QString range = refConverToUnit(sub, qcRanges.at(k));
        ranges << range;

        if (itemText.startsWith(QLatin1Char('<')) || itemText.startsWith(QLatin1Char('>'))) {
            flags << QStringLiteral("0");
            texts << itemText;
            LOG_INFO("main", QStringLiteral("QC measured out of range item:%1 result:%2").arg(sub, itemText));
            continue;
        }
        double converted = 0.0;
        if (itemText.contains(QLatin1String(kNoCoag), Qt::CaseInsensitive)
            || !ConvertQCResult(sub, level, double(value), converted)) {
            LOG_INFO("main", QStringLiteral("QC Abnormal result"));
            flags << QStringLiteral("0");
            texts << abnormal;
            continue;
        }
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
                                 .arg(sub,
                                      QString::number(double(value), 'f', l.decPrecision),
                                      QString::number(converted, 'f', l.decPrecision)));
            flags << (isInRange(float(converted), range) ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
}
