#pragma once

#include <QString>

// CSV cells written for a spreadsheet to open (files on the USB stick).
namespace CsvCell {

// The text with a leading apostrophe when a spreadsheet would read it as a
// formula: its first character other than blanks (spaces, tabs, line breaks)
// is = + - or @. Any other text comes back unchanged.
QString defused(const QString& text);

} // namespace CsvCell
