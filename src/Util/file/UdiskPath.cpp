// Finding the USB stick's mount folder. The least the file picker needs;
// the files subsystem's own detection (partitions, mount checks) replaces it.

#include "Util/file/TQFileInterface.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"

#include <QDir>

namespace {

// The first partition folder in name order that has any entry.
QString findMounted()
{
    const QString base = AppPaths::sysPath(QStringLiteral("/mnt/usb/"));
    const QStringList dirs = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& d : dirs) {
        const QString path = base + d + QLatin1Char('/');
        if (!QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            return path;
    }
    return QString();
}

} // namespace

QString TQFileInterface::getUdiskPath(int wait)
{
    const int looks = wait / 200;
    for (int i = 0; i < looks; ++i) {
        const QString path = findMounted();
        if (!path.isEmpty())
            return path;
        if (i + 1 < looks)
            Config::msSleep(200);
    }
    return QString();
}
