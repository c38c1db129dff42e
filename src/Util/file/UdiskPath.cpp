// The USB stick: its mount folder, the size of its file system, the folders
// and files on it.

#include "Util/file/TQFileInterface.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <sys/statvfs.h>

namespace {

// Guards both the probe and the look observer. It is not recursive, so neither may be called while
// it is held.
QMutex& seamLock()
{
    static QMutex lock;
    return lock;
}

TQFileInterface::FileSystemProbe& probe()
{
    static TQFileInterface::FileSystemProbe p;
    return p;
}

std::function<void()>& lookObserver()
{
    static std::function<void()> f;
    return f;
}

// Hands out a copy, so the lock is free again before the caller runs the probe, which may take
// long or set a new one.
TQFileInterface::FileSystemProbe currentProbe()
{
    QMutexLocker locker(&seamLock());
    return probe();
}

bool readStatvfs(const QString& path, struct statvfs& st)
{
    return ::statvfs(QFile::encodeName(path).constData(), &st) == 0;
}

// Total bytes of the file system that holds path.
qint64 uDiskTotalSize(const QString& path)
{
    const TQFileInterface::FileSystemProbe p = currentProbe();
    if (p.totalSize)
        return p.totalSize(path);
    struct statvfs st;
    // A file system that cannot be read counts as 0 bytes and so sorts behind every one with a
    // size.
    if (!readStatvfs(path, st))
        return 0;
    // Widened before the product, as a 32-bit block count times the fragment size would overflow
    // from 4 GB on.
    return qint64(st.f_blocks) * qint64(st.f_frsize);
}

bool endsInDigit(const QString& name)
{
    return !name.isEmpty() && name.back().isDigit();
}

// The partition device nodes, as "ls /dev/sd* | grep -E '[0-9]$'" lists them.
QStringList partitionNodes()
{
    QStringList nodes;
    // QDir::System is needed: device nodes are not regular files and would be missing from the
    // list without it.
    const QFileInfoList entries = QDir(AppPaths::sysPath(QStringLiteral("/dev")))
                                      .entryInfoList({QStringLiteral("sd*")}, QDir::Files | QDir::System);
    for (const QFileInfo& e : entries)
        if (endsInDigit(e.fileName()))
            nodes.append(e.fileName());
    return nodes;
}

// A folder under the mount root counts only while a partition node of the same name exists: sda1
// needs /dev/sda1, so a folder left behind by a pulled stick is passed over.
QStringList candidates()
{
    QStringList folders;
    TQFileInterface::getAllFolder(AppPaths::sysPath(QStringLiteral("/mnt/usb/")), folders);
    const QStringList nodes = partitionNodes();
    QStringList found;
    for (const QString& f : folders) {
        const QFileInfo info(f);
        if (!info.isSymLink() && nodes.contains(info.fileName()))
            found.append(f);
    }
    return found;
}

} // namespace

void TQFileInterface::setFileSystemProbe(const FileSystemProbe& p)
{
    QMutexLocker locker(&seamLock());
    probe() = p;
}

void TQFileInterface::setUdiskLookObserver(const std::function<void()>& observer)
{
    QMutexLocker locker(&seamLock());
    lookObserver() = observer;
}

QString TQFileInterface::getUdiskPath(int wait)
{
    // wait is in milliseconds, one look per 200: 1000 gives five looks, anything below 200 gives
    // none and an empty path at once.
    const int looks = wait / 200;
    for (int i = 0; i < looks; ++i) {
        std::function<void()> observer;
        {
            QMutexLocker locker(&seamLock());
            observer = lookObserver();
        }
        if (observer)
            observer();
        QStringList found = candidates();
        if (!found.isEmpty()) {
            // Each size is asked once, before the sort, so the comparison works on fixed numbers
            // even if a stick is pulled meanwhile.
            QList<QPair<qint64, QString>> sized;
            for (const QString& f : found)
                sized.append({uDiskTotalSize(f), f});
            // Stable: equal sizes keep the folders' name order.
            std::stable_sort(sized.begin(), sized.end(),
                             [](const QPair<qint64, QString>& a, const QPair<qint64, QString>& b) {
                                 return a.first > b.first;
                             });
            // The largest file system wins: of a 100 MB sda1 and a 30 GB sda2, sda2 is returned.
            // The slash lets a file name be appended directly.
            return sized.first().second + QLatin1Char('/');
        }
        Config::msSleep(200);
    }
    return QString();
}

qint64 TQFileInterface::uDiskFreeStorage(const QString& path)
{
    // Stays 0 when the file system cannot be read, so a failure looks like a full stick.
    qint64 free = 0;
    const FileSystemProbe p = currentProbe();
    if (p.freeSize) {
        free = p.freeSize(path);
    } else {
        struct statvfs st;
        if (readStatvfs(path, st))
            free = qint64(st.f_bfree) * qint64(st.f_frsize);
    }
    LOG_INFO("main", QStringLiteral("uDisk freeSize:%1").arg(free));
    return free;
}

void TQFileInterface::getRelaFolders(QString folder, QString prefix, QStringList& list)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // Appends bare names, not paths, to what list already holds. The sort ignores case, the prefix
    // match does not.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries)
        if (info.fileName().startsWith(prefix))
            list.append(info.fileName());
}

bool TQFileInterface::deleteFileOrFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // exists() follows a link, so one whose target is gone is caught by isSymLink() and can still
    // be deleted.
    if (!info.exists() && !info.isSymLink())
        return false;
    // A link to a folder is removed as a link, its target stays. A false result for a folder can
    // still mean that part of its content went.
    const bool ok = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!ok)
        LOG_INFO("main", QStringLiteral("deleteFileOrFolder failed ") + path);
    return ok;
}
