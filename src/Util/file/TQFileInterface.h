#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// File utilities shared by the whole program.
class TQFileInterface
{
public:
    static void deviceFormatting(); // factory reset: files, settings, tables; no restart
    // Sum in bytes of the sizes of every file below the folder, subfolders
    // included; a missing or empty folder gives 0. Symbolic links are not
    // followed.
    static qint64 getDirFileSize(const QString& folder);

    // Appends the absolute paths of the direct subfolders of the folder.
    static void getAllFolder(QString folder, QStringList& list);

    // The regular files of the folder (and of its subfolders when recurse),
    // symbolic links skipped, whose name matches the wildcard filter (case
    // ignored; empty matches all) and begins with prefix (exact), in listing
    // order.
    static QStringList findFile(const QString& folder, const QString& prefix, const QString& filter,
                                const bool& recurse);

    // Asked between the chunks of a copy; true stops it.
    using StopCheck = std::function<bool()>;

    // Copies every file and subfolder of srcDir into dstDir (created when
    // missing), replacing existing files and skipping names in excluded.
    // A symbolic link is copied as a link with the same target text, also
    // when it points to a folder or to nothing.
    // False when an entry could not be copied or the copy was stopped; the
    // files copied before stay.
    static bool copyDirFile(const QString& srcDir, const QString& dstDir, QStringList excluded,
                            const StopCheck& stop = {});

    // Replaces dst by a copy of src, in chunks. The copy is written beside
    // dst and takes its place only when complete, so a failed or stopped
    // copy leaves no partial file (and an older dst untouched).
    static bool copyFile(const QString& src, const QString& dst, const StopCheck& stop = {});

    // With limit >= 1: once the folder holds limit or more files matching
    // the filter (as findFile finds them), deletes the oldest by creation
    // time (on Linux the last status change) until 90 % of limit remain.
    static void delFolderOlderFile(int limit, QString folder, QString nameFilter, bool recursive);

    // The USB stick's mount folder below /mnt/usb/ (through the system
    // root), ending in "/", or empty; looks wait / 200 times, 200 ms apart,
    // without blocking the event loop.
    static QString getUdiskPath(int wait);

    // Removes every entry inside dir (hidden ones and whole subfolders
    // included) and keeps dir; stops at the first entry that cannot be
    // removed and gives false. A missing or empty folder gives true.
    static bool deleteDirFiles(const QString& dir);

    // The MD5 of the whole file as 32 lower-case hex digits; empty when the
    // file cannot be read.
    static QByteArray getFileMd5(const QString& path);
    // The values of "TQ310_MD5" (application) and "TQ310_MCU_MD5" (firmware)
    // in the key=value lines of an upgrade package's checksum file; a key
    // that is missing leaves its output as passed.
    static void getAllMd5(const QByteArray& content, QByteArray& appMd5, QByteArray& mcuMd5);
    // True when the first "TQ310_APP*" and the first "TQ310_MCU*.bin" file
    // directly in dir match the sums of the first "MD5*" file there. Both
    // sums must be present and be 32 lower-case hex digits: a file that
    // cannot be read never passes against a missing line.
    static bool chkUpgradeMd5(const QString& dir);
};
