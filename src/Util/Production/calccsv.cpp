/*
 * Turns raw-data text into the frames the algorithm is run on again. readLines reads the bytes
 * under a size cap and hands them to linesOf; framesOf then parses the lines and adds the empty
 * closing frames. The functions share no state, so lines from another source can go straight to
 * framesOf.
 */
#include "Util/Production/calccsv.h"

#include <QFile>
#include <QTextStream>

#include <limits>

namespace CalcCsv {

Read readLines(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Read::Unreadable;
    if (file.size() > kMaxFileBytes)
        return Read::TooLarge;
    // The size may lie (a growing file, a device): one byte more tells.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return Read::TooLarge;
    // A read that broke off is reported as unreadable and its partial bytes are dropped; lines
    // stays empty from the clear above.
    if (file.error() != QFileDevice::NoError)
        return Read::Unreadable;
    lines = linesOf(bytes);
    return Read::Ok;
}

QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines;
    QTextStream in(bytes, QIODevice::ReadOnly);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

QList<SampleRawData> framesOf(const QStringList& lines)
{
    QList<SampleRawData> frames;
    for (const QString& text : lines) {
        const QStringList f = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (f.size() < kFrameFields)
            continue;
        SampleRawData frame;
        frame.status = f.at(0).toInt();
        const int index = f.at(1).toInt();
        for (int i = 0; i < 5; ++i)
            frame.pressureList.append(qMakePair(index, double(f.at(2 + i).toFloat())));
        for (int i = 0; i < 5; ++i)
            frame.pwmList.append(f.at(7 + i).toInt());
        for (int i = 0; i < 11; ++i)
            frame.ledList.append(f.at(12 + i).toInt());
        frames.append(frame);
    }
    if (lines.isEmpty())
        return frames;
    // Just the very last line decides on the fillers: a short one there gives none, even after
    // good frames.
    const QStringList last = lines.last().split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (last.size() < kFrameFields)
        return frames;
    const int k = last.at(1).toInt();
    // Compared by subtraction because k + 500 could overflow: 2147483147 still passes and its last
    // filler is 2147483647.
    if (k > std::numeric_limits<int>::max() - kFillerFrames)
        return frames;
    for (int i = 1; i <= kFillerFrames; ++i) {
        SampleRawData filler;
        for (int c = 0; c < 5; ++c)
            filler.pressureList.append(qMakePair(k + i, 0.0));
        frames.append(filler);
    }
    return frames;
}

} // namespace CalcCsv
