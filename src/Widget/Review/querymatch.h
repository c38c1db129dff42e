#pragma once

#include "Util/Language/multilanguage.h"

#include <QDate>
#include <QDateTime>
#include <QLatin1Char>
#include <QString>
#include <QTime>

// What the query results pages bind for their conditions.
namespace QueryMatch {

// Text matched as it stands, anywhere in the column: the LIKE wildcards
// and the escape character itself lose their meaning (every LIKE that
// takes it carries ESCAPE '\').
inline QString containsPattern(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// A date in the language's date format at a time of that day, local time.
inline QDateTime dayEdge(const QString& text, const QTime& time)
{
    return QDateTime(QDate::fromString(text, MultiLanguage::getInstance()->m_dateFormat), time, Qt::LocalTime);
}

} // namespace QueryMatch
