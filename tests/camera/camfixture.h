#pragma once

// The simulated camera seen from a test: its control file, its record of
// device calls, and pictures to show.

#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QStringList>

namespace camtest {

inline QString ctlFile() { return QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/camsim.ctl"; }
inline QString callLog() { return QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/camsim.log"; }

inline bool preloaded() { return qgetenv("LD_PRELOAD").contains("camsim"); }

// Replaces the control file and empties the call record.
inline void control(const QStringList& lines)
{
    QFile::remove(callLog());
    tqtest::writeFile(ctlFile(), lines.join('\n').toUtf8() + '\n');
}

// Device calls in order, the time stamp cut off: {"S_FMT", "640", ...}.
inline QList<QStringList> calls(const QString& name = QString())
{
    QList<QStringList> out;
    const QStringList lines = QString::fromUtf8(tqtest::readFile(callLog())).split('\n', Qt::SkipEmptyParts);
    for (const QString& l : lines) {
        QStringList parts = l.split(' ', Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        parts.removeFirst();
        if (name.isEmpty() || parts.first() == name)
            out.append(parts);
    }
    return out;
}

// Time stamps (ms) of the calls of one kind.
inline QList<qint64> callTimes(const QString& name, const QString& arg = QString())
{
    QList<qint64> out;
    const QStringList lines = QString::fromUtf8(tqtest::readFile(callLog())).split('\n', Qt::SkipEmptyParts);
    for (const QString& l : lines) {
        const QStringList parts = l.split(' ', Qt::SkipEmptyParts);
        if (parts.size() >= 2 && parts.at(1) == name && (arg.isEmpty() || (parts.size() > 2 && parts.at(2) == arg)))
            out.append(parts.first().toLongLong());
    }
    return out;
}

// A plain picture of one grey level, written as PNG under the system root.
inline QString greyPicture(int level, const QString& name = "grey.png")
{
    QImage img(64, 48, QImage::Format_RGB888);
    img.fill(QColor(level, level, level));
    const QString path = QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/" + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    img.save(path, "PNG");
    return path;
}

} // namespace camtest
