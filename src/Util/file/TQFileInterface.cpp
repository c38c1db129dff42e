#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <climits>
#include <unistd.h>

#include "log/Log.h"

qint64 TQFileInterface::getDirFileSize(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isSymLink())
            total += info.size();
    }
    return total;
}

void TQFileInterface::getAllFolder(QString folder, QStringList& list)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& info : entries)
        list.append(info.absoluteFilePath());
}

QStringList TQFileInterface::findFile(const QString& folder, const QString& prefix, const QString& filter,
                                      const bool& recurse)
{
    LOG_INFO("main", QStringLiteral("findFile:%1 %2 %3").arg(folder, prefix, filter));
    QStringList found;
    if (!QFileInfo(folder).isDir()) {
        LOG_INFO("main", QStringLiteral("findFile strFilePath not exists ") + folder);
        return found;
    }
    const QRegularExpression match(
        filter.isEmpty() ? QStringLiteral(".*") : QRegularExpression::wildcardToRegularExpression(filter),
        QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !info.isFile())
            continue;
        const QString name = info.fileName();
        LOG_INFO("main", QStringLiteral("fileName:") + name);
        if (name.startsWith(prefix) && match.match(name).hasMatch())
            found.append(info.filePath());
    }
    return found;
}

namespace {

// A symbolic link is copied as the link itself, with its target text as
// written (relative or absolute, dangling or not): a tree that goes over the
// root file system must point where it pointed in the package.
bool copyLink(const QString& src, const QString& dst)
{
    const QByteArray from = QFile::encodeName(src);
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(from.constData(), target.data(), size_t(target.size()));
    if (n < 0 || n >= target.size())
        return false;
    target.truncate(int(n));
    const QFileInfo existing(dst);
    if (existing.isDir() && !existing.isSymLink())
        return false;
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(dst))
        return false;
    return ::symlink(target.constData(), QFile::encodeName(dst).constData()) == 0;
}

} // namespace

bool TQFileInterface::copyDirFile(const QString& srcDir, const QString& dstDir, QStringList excluded,
                                  const StopCheck& stop)
{
    const QDir src(srcDir);
    if (!src.exists())
        return false;
    if (!QDir().mkpath(dstDir)) {
        LOG_INFO("main", QStringLiteral("Copy ") + dstDir + QStringLiteral(" failed"));
        return false;
    }
    const QFileInfoList entries =
        src.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (excluded.contains(info.fileName()))
            continue;
        const QString target = dstDir + QLatin1Char('/') + info.fileName();
        if (stop && stop())
            return false;
        const bool ok = info.isSymLink() ? copyLink(info.filePath(), target)
                        : info.isDir()   ? copyDirFile(info.filePath(), target, excluded, stop)
                                         : copyFile(info.filePath(), target, stop);
        if (!ok) {
            LOG_INFO("main", QStringLiteral("Copy ") + info.filePath() + QStringLiteral(" failed"));
            return false;
        }
    }
    return true;
}

bool TQFileInterface::copyFile(const QString& src, const QString& dst, const StopCheck& stop)
{
    QFile in(src);
    if (QFileInfo(src).isDir() || !in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo target(dst);
    QTemporaryFile out(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        if (stop && stop())
            return false;
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(chunk.constData(), n) != n)
            return false;
    }
    if (!out.flush() || (stop && stop()))
        return false;
    out.setPermissions(in.permissions());
    if (target.exists() || target.isSymLink())
        QFile::remove(dst);
    if (!out.rename(dst))
        return false;
    out.setAutoRemove(false);
    return true;
}
