// The result service's vocabulary: how species, sexes, items and results
// are written in the user interface, the database, the LIS and the cloud.

#include "Util/result/resultinterface.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Util/result/resultdetail.h"
#include "log/Log.h"

#include <QObject>

using namespace resultdetail;

namespace {

// Species forms, in the order they are matched.
struct SpeciesForm
{
    EAnimalType type;
    // Accepted input spellings as UTF-8; findSpecies compares them exactly, so "dog" in lower case
    // matches nothing.
    const char* forms[3];
    const char* dbWord;
    int lisCode;
};

// ANIMAL_UNKNOWN has no row, so looking it up gives nullptr and each caller has to handle that.
// The last column does not follow the row order: horse is 4 and other is 3.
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
    // Reached by a value outside the named species, such as a stored int cast to EAnimalType.
    return QString();
}

QString speciesKindWord(EAnimalType type)
{
    switch (type) {
    case ANIMAL_DOG:
        // Untranslated, this word is not one of the dog forms in kSpecies, so it cannot be looked
        // up again with findSpecies.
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

} // namespace

ResultInterface* ResultInterface::getInstance()
{
    // Built at the first call; C++11 makes this initialisation thread-safe, and the object holds
    // no data that callers could share by accident.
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
    // Has to come before the lookup, because the table has no row for the unknown species and the
    // result would be an empty text.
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
    // The words are those of the language now in use, so a text written under another translation
    // can end as 0.
    const QString male = QObject::tr("雄性");
    const QString female = QObject::tr("雌性");
    const QString neutered = QObject::tr("已绝育");
    if (text == male)
        return 1;
    if (text == QObject::tr("雄性(已绝育)"))
        return 2;
    // Catches other spellings of the neutered form. Untranslated, the exact text above has ASCII
    // brackets, so the same words in full-width brackets are recognised only here.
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
    // The matching characters are collected from the whole text and joined, so "12.5 s" gives
    // "12.5 " with its blank.
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('>')
            || c == QLatin1Char('<') || c == QLatin1Char(' '))
            found += c;
    }
    num += found;
    QString rest = text;
    // The number part is removed as one piece, which needs it to be unbroken in the text: "<10.0s"
    // leaves "s", while "1a2" collects "12", finds no such piece and leaves the text whole.
    if (!found.isEmpty())
        rest.remove(found);
    unit = rest;
}

int ResultInterface::getResultTip(QString result, QString range)
{
    float lo = 0.0f;
    float hi = 0.0f;
    // A range that cannot be split counts as 0~0, so a positive value is then high and 0 is in
    // range.
    if (!splitRange(range, lo, hi))
        lo = hi = 0.0f;
    // The signs are tested before the number, because toFloat gives 0 for a text such as "<10.0".
    if (result.contains(QLatin1Char('<')))
        return 2;
    if (result.contains(QLatin1Char('>')))
        return 1;
    // The result has to come without its unit, since toFloat also gives 0 for "12.5s".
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
    // Unlike getResultTip, an unreadable range is not replaced by 0~0 here; no value lies in it.
    if (!splitRange(range, lo, hi))
        return false;
    return lo <= value && value <= hi;
}

bool ResultInterface::getSubItemList(QString itemName, QStringList& items)
{
    LOG_INFO("main", QStringLiteral("itemName:") + itemName);
    // Empty parts are dropped, so "APTT//PT" counts as two sub-items, and an empty name gives an
    // empty list with true.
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
