#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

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
