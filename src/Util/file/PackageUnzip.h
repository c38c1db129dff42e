#pragma once

#include "SingletonThreads/Cmd/ToolRunner.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Packages from outside (card codes, regional configurations, upgrades)
// unpacked with unzip. The instrument's storage also holds the database,
// the raw data and the logs, so a package is bounded before unzip runs, by
// the sizes its listing declares, and while it runs, by what it has
// written: a crafted archive can understate its listing.
namespace PackageUnzip {

enum class Kind {
    CardCode,   // one .dat card-code file
    AreaConfig, // the 336-byte record and a boot logo no larger than the screen
    Upgrade,    // program, firmware, checksums and a root file system tree
};

// What a package of the kind may take on storage once unpacked, every
// entry counted in whole 4 KiB blocks and as one block at least.
qint64 maxUnpackedBytes(Kind kind);

// Left free on the instrument's storage (below the application folder) so
// that the database, the settings and the logs stay writable.
constexpr qint64 kReserveBytes = 64 * 1024 * 1024;

// One entry line of an "unzip -l" listing: the name and the size the
// archive declares for it.
struct ListedEntry
{
    QString name;
    qint64 size = 0;
};

// The entry lines of an "unzip -l" listing (size, date with a two- or
// four-digit year, time, three blanks, name), in listing order; header,
// rule and total lines are skipped. The name is everything after the three
// blanks (a line end's CR aside), so a name of blanks is kept whole. A size
// beyond qint64 reads as the largest qint64.
QList<ListedEntry> listedEntries(const QByteArray& listing);

// What the entries take on storage: each size rounded up to whole 4 KiB
// blocks, one block at least (a folder, an empty file, a link); the sum
// stops at the largest qint64.
qint64 footprint(const QList<ListedEntry>& entries);

// "unzip -l zip" through runTool, one limit of 8000 ms; a listing longer
// than 4 MiB is cut off (overflowed).
ToolRun list(const QString& zip);

// The package file itself may be copied into the folder onto: it is no
// larger than what its kind may unpack to, nor than the room there.
bool fitsOnto(const QString& zip, Kind kind, const QString& onto);

enum class Result {
    Unpacked,
    Refused, // larger than its kind may be, or than the room on the storage
    Failed,  // not listed or not unpacked: damaged, unreadable, timed out
};

// Unpacks zip into the folder into, made afresh (what it held goes).
// Refused before unzip runs when the package file or the footprint of its
// listing exceeds maxUnpackedBytes(kind), or the room on into's storage:
// the free space, less kReserveBytes below the application folder, and
// halved for an upgrade, which is copied once more into the staging folder.
// While unzip runs, into is measured every 50 ms and unzip is stopped once
// it outgrows that bound. On every outcome but Unpacked into is removed.
// unzip may take limitMs; the caller's events keep running meanwhile.
Result unpack(const QString& zip, const QString& into, Kind kind, int limitMs);

// Unpacks zip beside destDir's contents (in a hidden folder of destDir, as
// unpack does) and keeps only its top folder topName, as destDir/topName in
// place of one there. An archive without that folder (or with a link of
// its name) fails and keeps nothing of it.
Result unpackFolder(const QString& zip, const QString& destDir, const QString& topName, Kind kind, int limitMs);

} // namespace PackageUnzip
