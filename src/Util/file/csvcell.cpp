#include "Util/file/csvcell.h"

QString CsvCell::defused(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@'))
            return QLatin1Char('\'') + text;
        break;
    }
    return text;
}
