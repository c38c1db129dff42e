#pragma once

// The simulated camera seen from a test: its control file, its record of
// device calls, and pictures to show.

#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QStringList>

namespace camtest {

inline QString ctlFile() { return QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/camsim.ctl"; }
inline QString callLog() { return QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/camsim.log"; }

inline bool preloaded() { return qgetenv("LD_PRELOAD").contains("camsim"); }

// Puts a new control file in place whole, keeping the call record: written
// aside and renamed, so the camera, which reads it again whenever it
// changes, never takes in a half-written one.
inline bool setControl(const QStringList& lines)
{
    QDir().mkpath(QFileInfo(ctlFile()).absolutePath());
    QSaveFile f(ctlFile());
    const QByteArray text = lines.join('\n').toUtf8() + '\n';
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
}

// Replaces the control file and empties the call record.
inline bool control(const QStringList& lines)
{
    QFile::remove(callLog());
    return setControl(lines);
}

// The call record's complete lines: the camera may be appending one.
inline QStringList callLines()
{
    const QString text = QString::fromUtf8(tqtest::readFile(callLog()));
    return text.left(text.lastIndexOf('\n') + 1).split('\n', Qt::SkipEmptyParts);
}

// Device calls in order, the time stamp cut off: {"S_FMT", "640", ...}.
inline QList<QStringList> calls(const QString& name = QString())
{
    QList<QStringList> out;
    const QStringList lines = callLines();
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
    const QStringList lines = callLines();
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
