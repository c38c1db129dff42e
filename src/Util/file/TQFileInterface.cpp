#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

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

bool TQFileInterface::copyDirFile(const QString& srcDir, const QString& dstDir, QStringList excluded)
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
        const bool ok = info.isDir() && !info.isSymLink() ? copyDirFile(info.filePath(), target, excluded)
                                                          : copyFile(info.filePath(), target);
        if (!ok) {
            LOG_INFO("main", QStringLiteral("Copy ") + info.filePath() + QStringLiteral(" failed"));
            return false;
        }
    }
    return true;
}

bool TQFileInterface::copyFile(const QString& src, const QString& dst)
{
    if (QFileInfo::exists(dst) || QFileInfo(dst).isSymLink())
        QFile::remove(dst);
    return QFile::copy(src, dst);
}
