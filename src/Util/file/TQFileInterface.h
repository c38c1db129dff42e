#pragma once

#include <QString>
#include <QStringList>

// File utilities shared by the whole program.
class TQFileInterface
{
public:
    // Sum in bytes of the sizes of every file below the folder, subfolders
    // included; a missing or empty folder gives 0. Symbolic links are not
    // followed.
    static qint64 getDirFileSize(const QString& folder);

    // Appends the absolute paths of the direct subfolders of the folder.
    static void getAllFolder(QString folder, QStringList& list);
};
