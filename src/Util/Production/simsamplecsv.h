#pragma once

#include "Util/Production/DownSampleData.h"

#include <QString>
#include <QStringList>

class QTextStream;

// The reader of a simulated-sample file: a header line, then data lines of
// 16 comma-separated fields (five pressures in pascals up to +-1 MPa, eleven unsigned
// values up to 65535), blank lines skipped. The R&D page streams such a file
// to the main board.
namespace SimSampleCsv {

// Data lines a file needs at least.
constexpr int kMinDataLines = 51;
// A pressure field beyond +-1 MPa (or not finite) makes its line bad.
constexpr double kMaxPascal = 1e6;

// The field at index: false at once past the last field; otherwise the
// trimmed field is converted, the index moves on whatever the outcome, and
// true comes with the value when the conversion worked (and, for the
// integer, the value is not above max).
bool takeCsvDoubleValue(const QStringList& fields, int& index, double& value);
bool takeCsvUIntValue(const QStringList& fields, int& index, quint64 max, uint& value);

// One data line into a sample; false for anything but 16 readable fields
// with finite pressures within kMaxPascal.
bool parseSimulationSampleLine(const QString& line, DownSampleData& sample);

// The next data line of the stream (the header already read): false with
// "数据错误" when the stream ends first or the line does not parse.
bool readNextSample(QTextStream& stream, DownSampleData& sample, QString& err);

// A whole file's text after its header line: count receives the number of
// data lines; false with "数据错误" for a bad line or fewer than
// kMinDataLines lines.
bool validateText(QTextStream& stream, int& count, QString& err);

// The message of a bad file or line (translated in the page's context).
QString dataErrorText();

} // namespace SimSampleCsv
