#pragma once

#include <QString>

// The UI languages. The code string also names the translation file
// ":/Resource/Translations/<code>.qm"; the display name is written in the
// language itself and never translated.
enum LanguageType : int
{
    NONE_LAN = -1, // no language yet, or an unknown code
    CHN = 0,
    EN = 1,
    DE = 2,
    ES = 3,
    FRCA = 4,
    FRFR = 5,
    IT = 6,
    TR = 7,
    TH = 8,
    RU = 9,
    PTBR = 10,
    CHT = 11,
    AR = 12,
};

constexpr int kLanguageCount = 13;

// 0..12 unchanged, anything else CHN.
LanguageType languageTypeFromValue(int value);
// Exact, case-sensitive; NONE_LAN for any other text.
LanguageType lanStringToType(const QString& code);
// "UNKNOWN" outside 0..12.
QString lanTypeToString(int type);
// "English" for an unknown code.
QString languageTypeToName(const QString& code);
// "EN" for an unknown name; PTBR is found with and without its trailing U+200E.
QString languageNameToType(const QString& name);
