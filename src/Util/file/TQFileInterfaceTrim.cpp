/*
 * Trims a folder by age: when the files findFile returns reach limit, the oldest are deleted until
 * about nine tenths of limit stay, so the next few new files do not trigger another pass.
 */
#include "Util/file/TQFileInterface.h"

#include "log/Log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

void TQFileInterface::delFolderOlderFile(int limit, QString folder, QString nameFilter, bool recursive)
{
    if (limit < 1)
        return;
    LOG_INFO("main", "delFolderOlderFile:" + folder + "  " + nameFilter);
    if (!QFileInfo(folder).isDir()) {
        LOG_INFO("main", folder + " is not exists ");
        return;
    }
    const QStringList paths = findFile(folder, QString(), nameFilter, recursive);
    if (paths.size() < limit)
        return;
    LOG_INFO("main", QString("%1 %2 size %3 limit:%4").arg(folder, nameFilter).arg(paths.size()).arg(limit));

    // Files stamped within one tick keep the order of their names (ours
    // carry their time), not the folder's arbitrary order.
    QStringList byName = paths;
    byName.sort();
    QList<QFileInfo> files;
    for (const QString& p : byName)
        files.append(QFileInfo(p));
    // Age is the metadata change time, which a change of permissions also renews, not the time of
    // the last write.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.metadataChangeTime() < b.metadataChangeTime();
    });
    // With limit 100 and 100 files, 100 - 90 = 10 go; with limit 5 and 5 files, 0.5 is cut to 0
    // and nothing goes.
    const int remove = int(files.size() - limit * 0.9);
    for (int i = 0; i < remove && i < files.size(); ++i) {
        const QFileInfo& f = files.at(i);
        LOG_INFO("main", "file creat time:" + f.metadataChangeTime().toString("yyyy-MM-dd hh:mm:ss"));
        if (QFileInfo::exists(f.filePath())) {
            LOG_INFO("main", "del " + f.filePath());
            QFile::remove(f.filePath());
        }
    }
}
