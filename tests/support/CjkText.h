#pragma once

// Whether a text holds Chinese (or other CJK) characters: Han, kana, hangul,
// their punctuation and full-width forms. The translation checks use it to
// find a text that escaped translation outside the two Chinese languages.

#include <QString>

namespace tqtest {

inline bool holdsCjk(const QString& text)
{
    for (const uint c : text.toUcs4()) {
        if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
            || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF))
            return true;
    }
    return false;
}

} // namespace tqtest
