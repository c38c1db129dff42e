/*
 * Converts between a language's number, its code and its display name by walking two tables that
 * share one index, the LanguageType value. Unknown input gives a fixed fallback that depends on
 * the function, not an error.
 */
#include "Util/Language/languagetype.h"

#include <QStringList>

namespace {

// The position is the enum value: kCodes[8] is "TH" because TH is 8. A new language needs the same
// place here, in names() and in the enum, and a higher kLanguageCount.
const char* const kCodes[kLanguageCount] = {"CHN", "EN", "DE",   "ES",   "FRCA", "FRFR", "IT",
                                            "TR",  "TH", "RU",   "PTBR", "CHT",  "AR"};

const QStringList& names()
{
    static const QStringList list{
        QString::fromUtf8("简体中文"),
        QStringLiteral("English"),
        QStringLiteral("Deutsch"),
        QString::fromUtf8("Español"),
        QStringLiteral("Canadian French"),
        QString::fromUtf8("Français"),
        QStringLiteral("Italiano"),
        QString::fromUtf8("Türkçe"),
        QString::fromUtf8("ภาษาไทย"),
        QString::fromUtf8("Русский"),
        // The mark keeps the closing parenthesis in place inside right-to-left lists.
        QString::fromUtf8("Português (Brasil)") + QChar(0x200E),
        QString::fromUtf8("繁體中文"),
        QString::fromUtf8("العربية"),
    };
    return list;
}

} // namespace

LanguageType languageTypeFromValue(int value)
{
    if (value >= 0 && value < kLanguageCount)
        return static_cast<LanguageType>(value);
    return CHN;
}

LanguageType lanStringToType(const QString& code)
{
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == QLatin1String(kCodes[i]))
            return static_cast<LanguageType>(i);
    return NONE_LAN;
}

QString lanTypeToString(int type)
{
    if (type >= 0 && type < kLanguageCount)
        return QString::fromLatin1(kCodes[type]);
    return QStringLiteral("UNKNOWN");
}

QString languageTypeToName(const QString& code)
{
    const LanguageType t = lanStringToType(code);
    // NONE_LAN is -1 and must not reach at(), which accepts valid indexes only.
    if (t == NONE_LAN)
        return QStringLiteral("English");
    return names().at(t);
}

QString languageNameToType(const QString& name)
{
    for (int i = 0; i < kLanguageCount; ++i) {
        QString n = names().at(i);
        if (name == n)
            return QString::fromLatin1(kCodes[i]);
        // n is a copy, so dropping the mark for the second comparison leaves the table entry
        // whole.
        if (n.endsWith(QChar(0x200E))) {
            n.chop(1);
            if (name == n)
                return QString::fromLatin1(kCodes[i]);
        }
    }
    return QStringLiteral("EN");
}
