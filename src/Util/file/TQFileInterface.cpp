/*
 * Walks folders to size, list, search and copy them, and replaces single files through
 * FileReplace. copyDirFile calls itself for each subfolder and passes other entries to copyLink,
 * the caller's copy step or copyFile, which is copyFileChecked without a check. One TreeCopy goes
 * down through all levels, so a false from the deepest entry ends the whole copy. Nothing copied
 * before that is taken back.
 */
#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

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
        // QFileInfo::size() of a link is the size of the file it leads to, so counting links would
        // add files outside the folder or count one twice.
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
                                      const bool& recurse, Hidden hidden)
{
    LOG_INFO("main", QStringLiteral("findFile:%1 %2 %3").arg(folder, prefix, filter));
    QStringList found;
    if (!QFileInfo(folder).isDir()) {
        LOG_INFO("main", QStringLiteral("findFile strFilePath not exists ") + folder);
        return found;
    }
    // The converted wildcard matches the whole name, not a part of it: "*.bin" takes "a.BIN" but
    // not "a.bin.txt".
    const QRegularExpression match(
        filter.isEmpty() ? QStringLiteral(".*") : QRegularExpression::wildcardToRegularExpression(filter),
        QRegularExpression::CaseInsensitiveOption);
    // Without Hidden the walk does not enter hidden folders either.
    QDirIterator it(folder,
                    QDir::Files | QDir::NoDotAndDotDot | (hidden == Hidden::Take ? QDir::Hidden : QDir::Filters()),
                    recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // QDir::Files also lists links that lead to files, so they are dropped here.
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
    // readlink cuts a long target without an error, so a full buffer may hold only part of it and
    // counts as a failure.
    if (n < 0 || n >= target.size())
        return false;
    // readlink writes no terminating NUL; truncate sets the one that symlink needs below.
    target.truncate(int(n));
    const QFileInfo existing(dst);
    if (existing.isDir() && !existing.isSymLink())
        return false;
    // symlink does not replace an existing name, so an old file or link goes first. exists()
    // follows links and is false for a dangling one, hence the second test.
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(dst))
        return false;
    return ::symlink(target.constData(), QFile::encodeName(dst).constData()) == 0;
}

} // namespace

bool TQFileInterface::copyDirFile(const QString& srcDir, const QString& dstDir, const TreeCopy& how)
{
    if (how.folderLog == TreeCopy::FolderLog::Logged) {
        LOG_INFO("main", QStringLiteral("copyDirFile srcPath:") + srcDir);
        LOG_INFO("main", QStringLiteral("copyDirFile dstPath:") + dstDir);
    }
    const auto folderReady = [&how, &dstDir] {
        if (how.makeFolder ? how.makeFolder(dstDir) : QDir().mkpath(dstDir))
            return true;
        LOG_INFO("main", QStringLiteral("dstDir.mkpath(dstDir.path() false ") + dstDir);
        return false;
    };
    if (how.folders == TreeCopy::Folders::Always && !folderReady())
        return false;
    // Links that point nowhere (and fifos) are listed only with System.
    QDir::Filters filters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;
    if (how.hidden == Hidden::Take)
        filters |= QDir::Hidden;
    if (how.links == TreeCopy::Links::AsLinks)
        filters |= QDir::System;
    // The listing is taken once, before anything is copied: entries that appear in the source
    // folder later are not seen.
    const QFileInfoList entries = QDir(srcDir).entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
    const StopCheck& gone = how.destinationGone.isGone;
    // Holds references to how, so a copy step may use it only during its call.
    const StopCheck stopped = [&how, &gone] { return (gone && gone()) || (how.stop && how.stop()); };
    for (const QFileInfo& info : entries) {
        if (gone && gone()) {
            LOG_INFO("main", how.destinationGone.log);
            return false;
        }
        if (how.stop && how.stop())
            return false;
        // Comes before the filter, so neither filter nor done is asked about a skipped link.
        if (info.isSymLink() && how.links == TreeCopy::Links::Skip) {
            LOG_INFO("main", QStringLiteral("copyDirFile skip link:") + info.filePath());
            continue;
        }
        if (how.filter && !how.filter(info)) {
            if (how.done && !how.done(info, false))
                return false;
            continue;
        }
        const QString target = dstDir + QLatin1Char('/') + info.fileName();
        // isDir() follows links; without the second test a link to a parent folder would be walked
        // again and again.
        if (info.isDir() && !info.isSymLink()) {
            if (!copyDirFile(info.filePath(), target, how)) {
                LOG_INFO("main", QStringLiteral("copyDirFile false:") + info.filePath());
                return false;
            }
        } else {
            // Asked before each file, so making a folder that is already there must succeed. For
            // a/b/f with nothing else in a, the call for b makes both folders.
            if (how.folders == TreeCopy::Folders::WithFiles && !folderReady())
                return false;
            const bool ok = info.isSymLink() ? copyLink(info.filePath(), target)
                            : how.copy       ? how.copy(info, target, stopped)
                                             : copyFile(info.filePath(), target, stopped);
            if (!ok) {
                LOG_INFO("main", QStringLiteral("QFile::copy false:") + info.filePath());
                return false;
            }
        }
        // For a folder this runs after all it holds has been copied.
        if (how.done && !how.done(info, true))
            return false;
    }
    return true;
}

bool TQFileInterface::copyFile(const QString& src, const QString& dst, const StopCheck& stop)
{
    return copyFileChecked(src, dst, stop, nullptr).ok();
}

FileReplace::Result TQFileInterface::copyFileChecked(const QString& src, const QString& dst, const StopCheck& stop,
                                                     const std::function<bool(const QString& copy)>& check)
{
    QFile in(src);
    // A source that cannot be read is reported as Failure::Write too, with the source's path in
    // the detail.
    if (QFileInfo(src).isDir() || !in.open(QIODevice::ReadOnly))
        return {FileReplace::Failure::Write, src + QStringLiteral(": ") + in.errorString()};
    FileReplace::Options options;
    options.permissions = in.permissions();
    options.permissionsRequired = false;
    // Otherwise a tree copy would flush the whole file system once per file.
    options.syncFileSystem = false;
    options.check = check;
    return FileReplace::replace(
        dst,
        [&](QFile& out) {
            QByteArray chunk(64 * 1024, Qt::Uninitialized);
            // A source of 150 KiB is read as 64, 64 and 22 KiB, then 0 ends the loop; stop is
            // asked before each of the four reads. An empty source ends at the first read and
            // gives an empty copy.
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
            // The flush brings out write errors still held back by the buffer. Asking stop once
            // more keeps a copy stopped during its last chunk from replacing dst.
            return out.flush() && !(stop && stop());
        },
        options);
}
