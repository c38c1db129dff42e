#pragma once

#include <QString>

// One text cell of a CSV file that a spreadsheet may open. A text that the
// spreadsheet would take for a formula (its first character after any
// blanks, spaces, ideographic or no-break spaces, is = + - @, a tab, a
// carriage return or a line feed) gets a leading apostrophe; a text holding
// a quote, a comma or a line break is then quoted as RFC 4180 does. Numbers
// the program writes itself do not go through here.
namespace CsvCell {

QString neutralised(const QString& text);

} // namespace CsvCell
