#include "Util/file/PackageUnzip.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/WorkerThread.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"
#include "log/LogText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <limits>
#include <memory>

#include <ftw.h>
#include <sys/stat.h>

namespace PackageUnzip {

namespace {

constexpr qint64 kBlock = 4096;
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr int kListLimitMs = 8000;
// An upgrade's listing (a few thousand entries) is some hundred kB.
constexpr qint64 kMaxToolOutput = 4 * 1024 * 1024;
constexpr int kWatchEveryMs = 50;

qint64 blocks(qint64 size)
{
    if (size <= 0)
        return kBlock;
    if (size > kMax - kBlock)
        return kMax;
    return (size + kBlock - 1) / kBlock * kBlock;
}

qint64 add(qint64 a, qint64 b) { return a > kMax - b ? kMax : a + b; }

// The walk of nftw has no context argument; one walk runs per thread.
thread_local qint64 t_walked = 0;
thread_local qint64 t_walkBound = 0;

int walkEntry(const char*, const struct stat* st, int, struct FTW* ftw)
{
    // The folder itself is not part of the output.
    if (ftw->level == 0)
        return 0;
    t_walked = add(t_walked, blocks(st->st_size));
    return t_walked > t_walkBound ? 1 : 0;
}

// What the tree below folder takes, counted as footprint() counts a
// listing; the walk ends as soon as the sum is above bound. Links are not
// followed.
qint64 treeFootprint(const QString& folder, qint64 bound)
{
    t_walked = 0;
    t_walkBound = bound;
    ::nftw(QFile::encodeName(folder).constData(), walkEntry, 16, FTW_PHYS);
    return t_walked;
}

bool removePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    if (info.exists() || info.isSymLink())
        return QFile::remove(path);
    return true;
}

bool onInstrument(const QString& path)
{
    const QString root = QDir::cleanPath(QDir(AppPaths::root()).absolutePath());
    const QString p = QDir::cleanPath(QDir(path).absolutePath());
    return p == root || p.startsWith(root + QLatin1Char('/'));
}

// Free bytes for a package on the storage of folder (the nearest folder
// that exists), less the reserve on the instrument's storage.
qint64 roomOn(const QString& folder)
{
    QString existing = QDir(folder).absolutePath();
    while (!QFileInfo(existing).isDir() && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    qint64 free = TQFileInterface::uDiskFreeStorage(existing);
    if (onInstrument(folder))
        free -= kReserveBytes;
    return qMax<qint64>(0, free);
}

int copiesOf(Kind kind) { return kind == Kind::Upgrade ? 2 : 1; }

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::CardCode: return "card code";
    case Kind::AreaConfig: return "regional configuration";
    case Kind::Upgrade: return "upgrade";
    }
    return "";
}

// The listing and the unpacking, on a thread of their own.
Result unpackHere(const QString& zip, const QString& into, Kind kind, int limitMs, qint64 room)
{
    const qint64 limit = maxUnpackedBytes(kind);
    const ToolRun listed = list(zip);
    if (!listed.succeeded()) {
        LOG_INFO("main", QStringLiteral("unzip -l %1 failed: %2").arg(zip, tqlog::shortText(listed.error)));
        return Result::Failed;
    }
    const qint64 need = footprint(listedEntries(listed.output));
    const qint64 bound = qMin(limit, room / copiesOf(kind));
    LOG_INFO("main", QStringLiteral("%1 package %2 lists %3 bytes; limit %4, room %5")
                         .arg(QLatin1String(nameOf(kind)), zip)
                         .arg(need)
                         .arg(limit)
                         .arg(room));
    if (need > bound) {
        LOG_INFO("main", QStringLiteral("package too large, not unpacked: ") + zip);
        return Result::Refused;
    }

    qint64 written = 0;
    QElapsedTimer sinceLook;
    sinceLook.start();
    const auto outgrown = [&] {
        if (sinceLook.elapsed() < kWatchEveryMs)
            return false;
        sinceLook.restart();
        written = treeFootprint(into, bound);
        return written > bound;
    };
    const ToolRun run = runTool(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-qq"), zip,
                                                          QStringLiteral("-d"), into},
                                limitMs, outgrown, kMaxToolOutput);
    if (run.stopped) {
        LOG_INFO("main", QStringLiteral("unzip of %1 stopped at %2 bytes, above %3").arg(zip).arg(written).arg(bound));
        return Result::Refused;
    }
    // It may have ended between two looks.
    written = treeFootprint(into, bound);
    if (written > bound) {
        LOG_INFO("main", QStringLiteral("unzip of %1 wrote more than %2 bytes").arg(zip).arg(bound));
        return Result::Refused;
    }
    if (!run.succeeded()) {
        LOG_INFO("main", QStringLiteral("unzip %1 failed, exit code %2%3: %4")
                             .arg(zip)
                             .arg(run.exitCode)
                             .arg(run.timedOut ? QStringLiteral(", timed out") : QString())
                             .arg(tqlog::shortText(run.error)));
        return Result::Failed;
    }
    return Result::Unpacked;
}

} // namespace

qint64 maxUnpackedBytes(Kind kind)
{
    switch (kind) {
    case Kind::CardCode: return 64 * 1024;
    case Kind::AreaConfig: return 8 * 1024 * 1024;
    case Kind::Upgrade: return 256 * 1024 * 1024;
    }
    return 0;
}

QList<ListedEntry> listedEntries(const QByteArray& listing)
{
    // size, date (MM-DD-YY or YYYY-MM-DD), time, three blanks, name. The
    // name is all that follows, blanks included: a name of blanks only is
    // an entry and takes room like any other.
    static const QRegularExpression entry(
        QStringLiteral("^\\s*(\\d+)\\s+\\d{2,4}-\\d{2}-\\d{2,4}\\s+\\d{2}:\\d{2}   (.+)$"));
    QList<ListedEntry> entries;
    // With its size: a NUL byte must not end the listing early.
    const QStringList lines = QString::fromLocal8Bit(listing.constData(), listing.size()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const qint64 size = m.capturedRef(1).toLongLong(&ok);
        entries.append({m.captured(2), ok ? size : kMax});
    }
    return entries;
}

qint64 footprint(const QList<ListedEntry>& entries)
{
    qint64 total = 0;
    for (const ListedEntry& e : entries)
        total = add(total, blocks(e.size));
    return total;
}

ToolRun list(const QString& zip)
{
    return runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), zip}, kListLimitMs, {}, kMaxToolOutput);
}

bool fitsOnto(const QString& zip, Kind kind, const QString& onto)
{
    const qint64 size = QFileInfo(zip).size();
    const qint64 room = roomOn(onto);
    if (size > maxUnpackedBytes(kind) || size > room) {
        LOG_INFO("main", QStringLiteral("%1 package %2 of %3 bytes not copied; limit %4, room %5")
                             .arg(QLatin1String(nameOf(kind)), zip)
                             .arg(size)
                             .arg(maxUnpackedBytes(kind))
                             .arg(room));
        return false;
    }
    return true;
}

Result unpack(const QString& zip, const QString& into, Kind kind, int limitMs)
{
    LOG_INFO("main", QStringLiteral("unpack %1 into %2").arg(zip, into));
    if (!removePath(into) || !QDir().mkpath(into)) {
        LOG_INFO("main", QStringLiteral("cannot make ") + into);
        return Result::Failed;
    }
    Result result = Result::Refused;
    const qint64 size = QFileInfo(zip).size();
    if (size > maxUnpackedBytes(kind)) {
        LOG_INFO("main", QStringLiteral("package %1 of %2 bytes too large, not unpacked").arg(zip).arg(size));
    } else {
        const qint64 room = roomOn(into);
        // Its own thread, so that a caller on the GUI thread keeps painting.
        const std::unique_ptr<WorkerThread> worker = WorkerThread::create(
            QStringLiteral("unzip"), [&] { result = unpackHere(zip, into, kind, limitMs, room); });
        worker->start();
        while (worker->isRunning())
            Config::msSleep(100);
        worker->wait();
    }
    if (result != Result::Unpacked && !QDir(into).removeRecursively())
        LOG_INFO("main", QStringLiteral("cannot remove ") + into);
    return result;
}

Result unpackFolder(const QString& zip, const QString& destDir, const QString& topName, Kind kind, int limitMs)
{
    const QDir dest(destDir);
    const QString stage = dest.filePath(QStringLiteral(".TQ310-unzip"));
    const Result result = unpack(zip, stage, kind, limitMs);
    if (result != Result::Unpacked)
        return result;
    const QString unpacked = QDir(stage).filePath(topName);
    const QString target = dest.filePath(topName);
    // Without its top folder the package is not unpacked: a folder of that
    // name from an earlier unpack must not pass for this one.
    bool moved = false;
    const QFileInfo top(unpacked);
    const bool plainName = !topName.isEmpty() && topName != QLatin1String(".") && topName != QLatin1String("..")
                           && !topName.contains(QLatin1Char('/'));
    if (plainName && top.isDir() && !top.isSymLink()) {
        // A folder cannot be renamed over one that holds files.
        moved = removePath(target) && QDir().rename(unpacked, target);
        if (!moved)
            LOG_INFO("main", QStringLiteral("cannot put %1 in place of %2").arg(unpacked, target));
    } else {
        LOG_INFO("main", QStringLiteral("no folder %1 in %2").arg(topName, zip));
    }
    QDir(stage).removeRecursively();
    return moved ? Result::Unpacked : Result::Failed;
}

} // namespace PackageUnzip
