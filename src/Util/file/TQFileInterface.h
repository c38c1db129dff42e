#pragma once

#include "Util/file/FileReplace.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>

// File utilities shared by the whole program.
class TQFileInterface
{
public:
    // The factory reset: files, settings, tables; no restart. It is marked
    // pending in the settings (a group the reset keeps), synced, before
    // anything is removed: a reset cut short is done again whole by the next
    // start. Nothing is removed when the mark cannot be written. A file or
    // folder that cannot be removed (or listed), a refused settings step or
    // tables that cannot be emptied do not stop the later steps; the reset
    // then runs to its end, the first-start mark is not written, and the
    // number of paths that stayed and whether the database's old records
    // stayed replace the pending mark (resetLeft, resetLeftRecords): no
    // start redoes such a reset by itself. A linked clinic or reset ini file
    // keeps its link; the file it leads to is emptied. True when every step
    // ran: Reset is written, the pending mark and any such record cleared.
    // The tables and the marks after them are one clearing's turn at
    // writing: another thread's write waits for the reset's end. Before a
    // reboot, a whole reset keeps the instrument as it left it until the
    // program ends: that write and every later one are refused with an
    // error, and resetRunning() stays true. A reset that fails lets the
    // writes in.
    enum class AfterReset { Reboot, GoOn };
    [[nodiscard]] static bool deviceFormatting(AfterReset after);
    // A factory reset runs now, or ran whole and the reboot is to come.
    // Its pauses and the reboot's turn the event loop: a page asked for
    // meanwhile is refused, so a card inserted is not checked; it is still
    // the slot's new card when a reset fails.
    static bool resetRunning();
    // Test seam: the reboot after a whole reset, as far as this process
    // goes: the pages and the database's writes are let in again.
    static void endRebootHold();
    // A factory reset was begun and has not run to its end.
    static bool resetPending();
    // The paths that stayed at the last reset, which ran to its end without
    // a whole wipe (1 to 999999); 0 when there is no such reset.
    static int resetLeft();
    // The last reset ran to its end and left the database's old records
    // (rows not deleted, or their copies kept in the log by a reader); false
    // once a reset runs whole.
    static bool resetLeftRecords();
    // Test seam: asked after each step of deviceFormatting (the mark
    // written, each file or folder removed, the groups removed, each key
    // written, the tables emptied); true ends the reset there at once,
    // leaving everything on disk as a killed process would. Empty: never.
    using DiePoint = std::function<bool()>;
    static void setResetDiePoint(const DiePoint& diePoint);
    // Sum in bytes of the sizes of every file below the folder, subfolders
    // included; a missing or empty folder gives 0. Symbolic links are not
    // followed.
    static qint64 getDirFileSize(const QString& folder);

    // Appends the absolute paths of the direct subfolders of the folder.
    static void getAllFolder(QString folder, QStringList& list);

    // Entries whose names begin with a dot: taken, or left out together with
    // everything below a hidden folder.
    enum class Hidden { Take, Skip };

    // The regular files of the folder (and of its subfolders when recurse),
    // symbolic links skipped, whose name matches the wildcard filter (case
    // ignored; empty matches all) and begins with prefix (exact), in listing
    // order.
    static QStringList findFile(const QString& folder, const QString& prefix, const QString& filter,
                                const bool& recurse, Hidden hidden = Hidden::Take);

    // Asked between the chunks of a copy; true stops it.
    using StopCheck = std::function<bool()>;

    // How copyDirFile copies a tree. Every option is an argument of the one
    // constructor: a copy cannot be asked for with one left out.
    struct TreeCopy
    {
        // AsLinks: a symbolic link is made again with the target text it
        // holds (to a folder, a file or nothing), and any other special
        // entry (a fifo) is read as a file. Skip: links are left out
        // ("copyDirFile skip link:"), only files and folders are seen.
        enum class Links { AsLinks, Skip };
        // Always: the destination of every folder walked is made, empty
        // ones too. WithFiles: a folder is made when a file (or a link)
        // goes into it.
        enum class Folders { Always, WithFiles };
        // Logged: "copyDirFile srcPath:" and "copyDirFile dstPath:" for
        // every folder walked.
        enum class FolderLog { Logged, Quiet };
        // Asked for every entry (files and folders); false leaves it out, a
        // folder with all it holds. Empty: every entry.
        using Filter = std::function<bool(const QFileInfo& entry)>;
        // The destination (the stick) has gone. Asked before every entry,
        // where seeing it logs log, and between the chunks of a file; true
        // stops the copy, which fails. Default-made: never gone.
        struct DestinationGone
        {
            DestinationGone() = default;
            DestinationGone(StopCheck isGone, QString log) : isGone(std::move(isGone)), log(std::move(log)) {}
            StopCheck isGone;
            QString log;
        };

        // stop: a stop request, asked where the destination's going is; it
        // fails the copy unlogged. Empty: never.
        TreeCopy(Links links, Hidden hidden, Folders folders, FolderLog folderLog, Filter filter,
                 DestinationGone destinationGone, StopCheck stop)
            : links(links), hidden(hidden), folders(folders), folderLog(folderLog), filter(std::move(filter)),
              destinationGone(std::move(destinationGone)), stop(std::move(stop))
        {
        }

        Links links;
        Hidden hidden;
        Folders folders;
        FolderLog folderLog;
        Filter filter;
        DestinationGone destinationGone;
        StopCheck stop;

        // The caller's own steps; each may be empty.
        // Makes a destination folder (with its parents) or tells it is
        // there; empty: QDir::mkpath.
        std::function<bool(const QString& dir)> makeFolder;
        // Copies one file; empty: copyFile. stop joins the two checks above.
        std::function<bool(const QFileInfo& src, const QString& dst, const StopCheck& stop)> copy;
        // After each entry the filter was asked about: copied (a folder
        // with all it holds), or left out (copied false). False ends the
        // copy, which fails.
        std::function<bool(const QFileInfo& entry, bool copied)> done;
    };

    // Copies the tree srcDir into dstDir as the options say, replacing
    // files of the same names and keeping the destination's others, in name
    // order ignoring case. A missing source is an empty tree. False when an
    // entry could not be copied or the copy was stopped (logged); the files
    // copied before stay.
    static bool copyDirFile(const QString& srcDir, const QString& dstDir, const TreeCopy& how);

    // Replaces dst by a copy of src, in chunks. The copy is written beside
    // dst and takes its place only when complete, so a failed or stopped
    // copy leaves no partial file (and an older dst untouched).
    // It carries src's permissions where the destination holds them (a FAT
    // stick does not) and leaves the file-system flush to the caller.
    static bool copyFile(const QString& src, const QString& dst, const StopCheck& stop = {});
    // The same, with a check of the copy (its path) before it takes dst's
    // place; the result says why it failed.
    static FileReplace::Result copyFileChecked(const QString& src, const QString& dst, const StopCheck& stop,
                                               const std::function<bool(const QString& copy)>& check);

    // With limit >= 1: once the folder holds limit or more files matching
    // the filter (as findFile finds them), deletes the oldest by creation
    // time (on Linux the last status change) until 90 % of limit remain.
    static void delFolderOlderFile(int limit, QString folder, QString nameFilter, bool recursive);

    // The USB stick's mount folder below /mnt/usb/ (through the system
    // root), ending in "/", or empty. A folder counts only when a partition
    // device node of its name (sd..., ending in a digit) is in /dev; of
    // several, the largest file system wins (equal sizes: name order).
    // Looks wait / 200 times (none below 200 ms), pausing 200 ms after each
    // look that finds nothing, without blocking the event loop.
    static QString getUdiskPath(int wait);

    // Free bytes of the file system that holds path, the blocks reserved
    // for root included; 0 when it cannot be read.
    static qint64 uDiskFreeStorage(const QString& path);

    // Appends the names (not paths) of the visible direct subfolders of
    // folder whose names begin with prefix (case-sensitive), in name order
    // ignoring case; links to folders are not taken.
    static void getRelaFolders(QString folder, QString prefix, QStringList& list);

    // Removes a file, or a folder with all its contents (a link goes as a
    // link; what it points at stays). False for an empty or missing path or
    // when anything could not be removed.
    static bool deleteFileOrFolder(const QString& path);

    // Test seam: what the file-system sizes are taken from. An empty member
    // reads the real file system; a default-constructed probe restores it.
    struct FileSystemProbe
    {
        std::function<qint64(const QString& path)> totalSize;
        std::function<qint64(const QString& path)> freeSize;
    };
    static void setFileSystemProbe(const FileSystemProbe& probe);
    // Test seam: called at the start of every look getUdiskPath makes.
    static void setUdiskLookObserver(const std::function<void()>& observer);

    // Removes every entry inside dir (hidden ones and whole subfolders
    // included) and keeps dir; stops at the first entry that cannot be
    // removed and gives false. A missing or empty folder gives true.
    static bool deleteDirFiles(const QString& dir);

    // The MD5 of the whole file as 32 lower-case hex digits; empty when the
    // file cannot be read.
    static QByteArray getFileMd5(const QString& path);
    // The sums of "TQ310_MD5" (application) and "TQ310_MCU_MD5" (firmware)
    // in an upgrade package's checksum file. A sum is taken when the file is
    // at most kMaxMd5FileSize bytes, holds no NUL byte and exactly one line
    // that begins with its name and "=", and the rest of that line, less a
    // CR at its end, is 32 lower-case hex digits; otherwise its output is
    // left as passed. The start script reads the file by the same rules.
    static constexpr int kMaxMd5FileSize = 4096;
    static void getAllMd5(const QByteArray& content, QByteArray& appMd5, QByteArray& mcuMd5);
    // getAllMd5 on the file at path, of which no more is read than the
    // limit allows; false when it cannot be opened.
    static bool readMd5File(const QString& path, QByteArray& appMd5, QByteArray& mcuMd5);
    // The parts of an unpacked upgrade package, directly in its folder (as
    // findFile lists them): "TQ310_APP*", "TQ310_MCU*.bin" and "MD5*".
    struct UpgradeFiles
    {
        QStringList apps;
        QStringList mcus;
        QStringList sums;
        bool complete() const { return !apps.isEmpty() && !mcus.isEmpty() && !sums.isEmpty(); }
    };
    static UpgradeFiles findUpgradeFiles(const QString& dir);
    // True when the first "TQ310_APP*" and the first "TQ310_MCU*.bin" file
    // directly in dir match the sums of the first "MD5*" file there. Both
    // sums must be present and be 32 lower-case hex digits: a file that
    // cannot be read never passes against a missing line.
    static bool chkUpgradeMd5(const QString& dir);
    // The largest card-code file: the code is what a card's Data Matrix
    // symbol holds, at most 3116 characters (the largest symbol, digits
    // only), written as 6232 hex digits, then CR and the 32-digit sum; the
    // rest is room for the ignored tail.
    static constexpr qint64 kMaxCardCodeFileBytes = 8192;
    // Reads a card-code file: the code's UTF-8 bytes as hex digits, CR, the
    // lower-case MD5 of those hex digits as stored, then optionally CR and
    // anything. A file larger than kMaxCardCodeFileBytes is refused before
    // it is read (code untouched). code receives the decoded code once read,
    // also when the checksum then fails (it must not be used then).
    static bool chkQRCodeFile(QString datFilePath, QString& code);
};
