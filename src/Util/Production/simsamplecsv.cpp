/*
 * Reads simulated samples from comma-separated text, one sample of 16 fields per line. A line is
 * parsed strictly from left to right: pressures are converted to sensor readings, the remaining
 * fields are taken as 16-bit numbers, and one bad field rejects the line. validateText goes
 * through a whole stream and counts, while readNextSample hands out one sample at a time. Both
 * skip blank lines and use the line parser, so they accept the same lines.
 */
#include "Util/Production/simsamplecsv.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cmath>

namespace SimSampleCsv {

// The index moves on even when the field is no number, but value is written only on success.
bool takeCsvDoubleValue(const QStringList& fields, int& index, double& value)
{
    if (index < 0 || index >= fields.size())
        return false;
    bool ok = false;
    const double v = fields.at(index++).trimmed().toDouble(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

// A number too large for 64 bits clears ok and is refused like one above max. The final cast loses
// nothing as long as max itself fits a uint.
bool takeCsvUIntValue(const QStringList& fields, int& index, quint64 max, uint& value)
{
    if (index < 0 || index >= fields.size())
        return false;
    const QString text = fields.at(index++).trimmed();
    // Digits only: toULongLong would take a sign ("+5", "-0") too.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    const quint64 v = text.toULongLong(&ok, 10);
    if (!ok || v > max)
        return false;
    value = uint(v);
    return true;
}

bool parseSimulationSampleLine(const QString& line, DownSampleData& sample)
{
    // Empty fields are kept, so "1,,3" counts as three; the empty one then fails as a number
    // instead of shifting its neighbours.
    const QStringList fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() != 16)
        return false;
    // Filled apart from sample, so a line that fails halfway leaves the caller's sample as it was.
    DownSampleData out;
    int index = 0;
    for (quint16& p : out.pressure) {
        double pascal = 0.0;
        // "nan", "inf" and "1e300" read as numbers; no sensor gives them.
        if (!takeCsvDoubleValue(fields, index, pascal) || !std::isfinite(pascal) || std::fabs(pascal) > kMaxPascal)
            return false;
        p = DownSampleData::presureToAd(pascal);
    }
    for (quint16& v : out.values) {
        uint value = 0;
        if (!takeCsvUIntValue(fields, index, 65535, value))
            return false;
        v = quint16(value);
    }
    sample = out;
    return true;
}

QString dataErrorText()
{
    return QCoreApplication::translate("RNDWidget", "数据错误");
}

// The end of the stream is reported with the same text as a bad line, so a caller cannot tell the
// two apart by err.
bool readNextSample(QTextStream& stream, DownSampleData& sample, QString& err)
{
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty())
            continue;
        if (parseSimulationSampleLine(line, sample))
            return true;
        err = dataErrorText();
        return false;
    }
    err = dataErrorText();
    return false;
}

// Uses up the stream, so it must be set back before samples are read from it. After a bad line
// count holds the number of good lines before it.
bool validateText(QTextStream& stream, int& count, QString& err)
{
    count = 0;
    DownSampleData sample;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty())
            continue;
        if (!parseSimulationSampleLine(line, sample)) {
            err = dataErrorText();
            return false;
        }
        ++count;
    }
    if (count < kMinDataLines) {
        err = dataErrorText();
        return false;
    }
    return true;
}

} // namespace SimSampleCsv
