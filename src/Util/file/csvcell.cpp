/*
 * Turns a text into one CSV cell: a formula start, also behind leading blanks, gets an apostrophe
 * in front, then the cell is quoted if it needs it.
 */
#include "Util/file/csvcell.h"

namespace CsvCell {

QString neutralised(const QString& text)
{
    QString cell = text;
    int first = 0;
    while (first < cell.size() && (cell.at(first) == QLatin1Char(' ') || cell.at(first) == QChar(0x3000)
                                   || cell.at(first) == QChar(0x00A0)))
        ++first;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r\n");
    if (first < cell.size() && formulaStarts.contains(cell.at(first)))
        cell.prepend(QLatin1Char('\''));
    if (cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('\n'))
        || cell.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added: =A,"B" ends as "'=A,""B""".
        cell.replace(QLatin1String("\""), QLatin1String("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
    }
    return cell;
}

} // namespace CsvCell
