#pragma once

#include <QString>

// CSV cells written for a spreadsheet to open (files on the USB stick).
namespace CsvCell {

// The text with a leading apostrophe when a spreadsheet would read it as a
// formula: its first character other than blanks (spaces, tabs, line breaks)
// is = + - or @. Any other text comes back unchanged.
QString defused(const QString& text);
// One text cell of a CSV file that a spreadsheet may open. A text that the
// spreadsheet would take for a formula (its first character after any
// blanks is = + - @, a tab or a carriage return) gets a leading apostrophe;
// a text holding a quote, a comma or a line break is then quoted as
// RFC 4180 does. Numbers the program writes itself do not go through here.
namespace CsvCell {

QString neutralised(const QString& text);

} // namespace CsvCell
