#include "SingletonThreads/Copy/ImportFileThread.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "Util/file/DiePointSeam.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

const QString kExportPrefix = QStringLiteral("Kelvra_Data_");
const QString kMainDb = QStringLiteral("TQ310.db");
// Room left on the instrument after the copy, for the settings and logs.
const qint64 kReserveBytes = 1024 * 1024;
// The database writer's step or mark in hand, waited for before the
// database files are swapped: a step waits 5 s for its turn at most, and
// SQLite's busy timeout as long again.
const int kWriterGiveWayMs = 30000;
std::atomic<int> g_writerGiveWayMs {kWriterGiveWayMs};

// "main" also goes to standard output.
void logMain(const QString& text) { LOG_INFO("main", text); }

DiePointSeam& importSeam()
{
    static DiePointSeam seam;
    return seam;
}

// The working folder of a run, beside the destinations (one file system,
// so a rename puts a file in place at once).
QString workFolder() { return AppPaths::appPath(QStringLiteral(".import")); }

QString withSlash(const QString& p) { return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'); }

// Bytes of the visible files below folder, links not followed.
qint64 treeSize(const QString& folder)
{
    qint64 sum = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& fi : entries) {
        if (fi.isDir())
            sum += treeSize(fi.filePath());
        else
            sum += fi.size();
    }
    return sum;
}

// The files below folder as paths relative to it.
QStringList treeFiles(const QString& folder, const QString& below = QString())
{
    QStringList out;
    const QFileInfoList entries = QDir(folder + QLatin1Char('/') + below)
                                      .entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : entries) {
        const QString rel = below.isEmpty() ? fi.fileName() : below + QLatin1Char('/') + fi.fileName();
        if (fi.isDir() && !fi.isSymLink())
            out << treeFiles(folder, rel);
        else
            out << rel;
    }
    return out;
}

// The folder stamp "yyyyMMddhhmmss" as a time without a zone, so no clock
// change makes a stamp invalid; invalid when it does not parse.
QDateTime stampTime(const QString& stamp)
{
    if (stamp.size() != 14)
        return QDateTime();
    const QDate d = QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd"));
    const QTime t = QTime::fromString(stamp.mid(8), QStringLiteral("hhmmss"));
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t, Qt::UTC);
}

// One file put in place: its relative path and whether it replaced one.
struct Placed
{
    QString dst;
    QString backup;
    bool replaced;
};

// Puts back what the placed files replaced; new files go.
void rollBack(const QList<Placed>& placed)
{
    for (int i = placed.size() - 1; i >= 0; --i) {
        const Placed& p = placed.at(i);
        if (p.replaced) {
            if (std::rename(QFile::encodeName(p.backup).constData(), QFile::encodeName(p.dst).constData()) != 0)
                logMain(QStringLiteral("import roll back failed: ") + p.dst);
        } else {
            QFile::remove(p.dst);
        }
    }
}

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

ImportFileThread* ImportFileThread::getInstance()
{
    static ImportFileThread instance;
    g_created = true;
    return &instance;
}

bool ImportFileThread::created() { return g_created; }

ImportFileThread::ImportFileThread() : WorkerThread(QStringLiteral("import")) {}

ImportFileThread::~ImportFileThread() { wait(); }

void ImportFileThread::setDiePoint(const DiePoint& diePoint)
{
    importSeam().set(diePoint);
}

void ImportFileThread::setWriterWaitMs(int ms)
{
    g_writerGiveWayMs = ms > 0 ? ms : kWriterGiveWayMs;
}

void ImportFileThread::startThread()
{
    if (isRunning())
        return;
    start(QThread::InheritPriority);
}

void ImportFileThread::run()
{
    logMain(QStringLiteral("ImportFileThread start"));
    importFile();
    logMain(QStringLiteral("ImportFileThread end"));
}

bool ImportFileThread::dieHere()
{
    if (importSeam().reached())
        m_died = true;
    return m_died;
}

bool ImportFileThread::copyDirFile(const QString& src, const QString& dst)
{
    using Tree = TQFileInterface::TreeCopy;
    // Links: never followed off the stick; every visible file.
    Tree tree(Tree::Links::Skip, TQFileInterface::Hidden::Skip, Tree::Folders::WithFiles, Tree::FolderLog::Logged,
              nullptr,
              Tree::DestinationGone {[] { return StatusBarThread::getInstance()->getUdiskPath().isEmpty(); },
                                     QStringLiteral("copyDirFile getUdiskPath().isEmpty()")},
              nullptr);
    tree.done = [this](const QFileInfo& entry, bool copied) {
        const bool file = copied && !entry.isDir();
        if (file) {
            ++m_importIndex;
            emit sigImporting(m_importIndex);
        }
        Config::sync();
        if (file && dieHere())
            return false;
        // The stop point between files: the run ends as a cut one does.
        if (WorkerThread::stopAsked() && !m_stopped) {
            m_stopped = true;
            logMain(QStringLiteral("import stopped after %1 files").arg(m_importIndex));
        }
        return !m_stopped;
    };
    return TQFileInterface::copyDirFile(src, dst, tree);
}

void ImportFileThread::importFile()
{
    m_importIndex = 0;
    m_died = false;
    m_stopped = false;
    const auto fail = [this](const QString& log, const QString& msg) {
        logMain(log);
        emit sigImportMsg(1, msg);
    };
    const QString work = workFolder();
    // A run that failed or was cut off may have left its copies.
    QDir(work).removeRecursively();

    const QString uPath = TQFileInterface::getUdiskPath(2000);
    if (uPath.isEmpty()) {
        fail(QStringLiteral("uPath.isEmpty()"), QCoreApplication::translate("QObject", "找不到U盘,请检查U盘!"));
        return;
    }
    QStringList allFolders;
    TQFileInterface::getRelaFolders(uPath, kExportPrefix, allFolders);
    if (allFolders.isEmpty()) {
        fail(QStringLiteral("allFolders.isEmpty()"), QCoreApplication::translate("QObject", "导入数据不存在"));
        return;
    }
    std::sort(allFolders.begin(), allFolders.end(), pathSort);
    const QString importPath = withSlash(uPath) + allFolders.first();
    logMain(QStringLiteral("importPath:") + importPath);

    const QString csvSrc = importPath + QStringLiteral("/csvFile/");
    const QString dbSrc = importPath + QStringLiteral("/Database/");
    // The range counts what the copy takes: no hidden entries.
    const QStringList csvFileList =
        TQFileInterface::findFile(csvSrc, QString(), QStringLiteral("*.csv"), true, TQFileInterface::Hidden::Skip);
    const QStringList dbFileList =
        TQFileInterface::findFile(dbSrc, QString(), QStringLiteral("*.db"), true, TQFileInterface::Hidden::Skip);
    emit sigBarRange(csvFileList.size() + dbFileList.size());
    if (csvFileList.isEmpty()) {
        fail(QStringLiteral("csvFileList.isEmpty()"), QCoreApplication::translate("QObject", "导入数据不存在"));
        return;
    }
    if (dbFileList.isEmpty()) {
        fail(QStringLiteral("dbFileList.isEmpty()"), QCoreApplication::translate("QObject", "导入数据不存在"));
        return;
    }
    // Without the main database the flag would mark the instrument's own
    // results as imported.
    const QFileInfo mainDbSrc(dbSrc + kMainDb);
    if (!mainDbSrc.isFile() || mainDbSrc.isSymLink()) {
        fail(QStringLiteral("no ") + kMainDb, QCoreApplication::translate("QObject", "导入数据不存在"));
        return;
    }
    Config::msSleep(500);

    // The main database is copied once more, into the file the program makes.
    const qint64 need = treeSize(csvSrc) + treeSize(dbSrc) + mainDbSrc.size();
    const qint64 free = TQFileInterface::uDiskFreeStorage(AppPaths::root());
    if (free < need + kReserveBytes) {
        fail(QStringLiteral("import needs %1 bytes, %2 free").arg(need).arg(free),
             QCoreApplication::translate("QObject", "仪器存储空间不足,导入失败"));
        return;
    }

    // Everything is copied beside the destinations first.
    const QString newCsv = work + QStringLiteral("/new/csvFile");
    const QString newDb = work + QStringLiteral("/new/Database");
    // A run stopped or cut in its copy leaves its copies; the next run
    // clears them away first.
    if (!copyDirFile(csvSrc, newCsv)) {
        if (m_died || m_stopped)
            return;
        QDir(work).removeRecursively();
        fail(QStringLiteral("copy csv false"), QCoreApplication::translate("QObject", "导入失败"));
        return;
    }
    if (!copyDirFile(dbSrc, newDb)) {
        if (m_died || m_stopped)
            return;
        QDir(work).removeRecursively();
        fail(QStringLiteral("copy db false"), QCoreApplication::translate("QObject", "导入失败"));
        return;
    }

    // The main database goes in as a file the program made, holding the
    // export's rows only. Another database file only needs its pages to
    // check (the legacy file is copied the same way when it is merged).
    const QStringList newDbFiles = treeFiles(newDb);
    for (const QString& rel : newDbFiles) {
        if (!rel.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
            continue;
        const QString file = newDb + QLatin1Char('/') + rel;
        CopiedDatabase copied;
        if (rel == kMainDb) {
            const QString made = work + QStringLiteral("/made.db");
            copied = copyIntoProgramDatabase(file, made, CopiedFile::Main);
            // The stick's file goes with its journal, which must not be
            // played into the made one.
            if (copied.problem.isEmpty()
                && (!removeDatabaseFile(file)
                    || std::rename(QFile::encodeName(made).constData(), QFile::encodeName(file).constData()) != 0)) {
                copied.problem = QStringLiteral("put made.db in place false");
                copied.writeFailed = true;
            }
        } else {
            copied.problem = importedDatabaseProblem(file, false);
        }
        if (!copied.problem.isEmpty()) {
            QDir(work).removeRecursively();
            fail(QStringLiteral("import database ") + rel + QStringLiteral(": ") + copied.problem,
                 copied.writeFailed ? QCoreApplication::translate("QObject", "导入失败")
                                    : QCoreApplication::translate("QObject", "数据库文件无效,导入失败"));
            return;
        }
    }
    if (dieHere())
        return;

    // Not FileReplace: the files are already whole in the work folder and
    // go in as one set; each old one stays (linked aside) until the set is
    // in and the mark written, so that any failure puts every one back.
    QList<Placed> placed;
    const auto placeTree = [&](const QString& from, const QString& to, const QString& backup) {
        const QStringList files = treeFiles(from);
        for (const QString& rel : files) {
            const QString src = from + QLatin1Char('/') + rel;
            const Placed p {to + QLatin1Char('/') + rel, backup + QLatin1Char('/') + rel,
                            QFileInfo(to + QLatin1Char('/') + rel).isFile()};
            if (!QDir().mkpath(QFileInfo(p.dst).path()) || !QDir().mkpath(QFileInfo(p.backup).path())) {
                logMain(QStringLiteral("import mkpath false: ") + p.dst);
                return false;
            }
            // The backup shares the old file's data: made at once, and the
            // old file stays whole at its own name until the rename.
            if (p.replaced
                && ::link(QFile::encodeName(p.dst).constData(), QFile::encodeName(p.backup).constData()) != 0
                && !QFile::copy(p.dst, p.backup)) {
                logMain(QStringLiteral("import backup false: ") + p.dst);
                return false;
            }
            // A journal left beside the old database would be played into
            // the new one at its next opening: it goes with the old file.
            if (p.replaced && rel.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
                for (const char* suffix : {"-journal", "-wal", "-shm"}) {
                    const Placed side {p.dst + QLatin1String(suffix), p.backup + QLatin1String(suffix), true};
                    if (!QFileInfo::exists(side.dst) || QFileInfo::exists(src + QLatin1String(suffix)))
                        continue;
                    if (std::rename(QFile::encodeName(side.dst).constData(), QFile::encodeName(side.backup).constData())
                        != 0) {
                        logMain(QStringLiteral("import move journal false: ") + side.dst);
                        QFile::remove(p.backup);
                        return false;
                    }
                    placed << side;
                }
            }
            if (std::rename(QFile::encodeName(src).constData(), QFile::encodeName(p.dst).constData()) != 0) {
                logMain(QStringLiteral("import rename false: ") + p.dst);
                QFile::remove(p.backup);
                return false;
            }
            placed << p;
            if (dieHere())
                return false;
        }
        return true;
    };
    // The database files are swapped, and put back on a failure, with the
    // database's writer held off: no prune or sent mark planned on the file
    // there before acts on the one there after, whichever it is.
    std::optional<DatabaseReplacement> replacing;
    bool writerBusy = false;
    const auto holdWriter = [&replacing, &writerBusy] {
        const int waitMs = g_writerGiveWayMs;
        replacing.emplace(waitMs);
        writerBusy = !replacing->held();
        if (writerBusy)
            logMain(QStringLiteral("import: the database writer did not give way within %1 ms").arg(waitMs));
        return !writerBusy;
    };
    const bool inPlace =
        placeTree(newCsv, AppPaths::appPath(QStringLiteral("csvFile")), work + QStringLiteral("/old/csvFile"))
        && holdWriter()
        && placeTree(newDb, AppPaths::appPath(QStringLiteral("Database")), work + QStringLiteral("/old/Database"));
    if (!inPlace) {
        if (m_died)
            return;
        rollBack(placed);
        Config::sync();
        QDir(work).removeRecursively();
        fail(QStringLiteral("import put in place false"),
             writerBusy ? QCoreApplication::translate("QObject", "数据库正忙,导入失败,请稍后重试")
                        : QCoreApplication::translate("QObject", "导入失败"));
        return;
    }
    Config::sync();
    swapStep(QStringLiteral("database in"));

    // The number lets the next start's marking tell this import from one it
    // has already marked.
    if (!Config::writeIniPara(QStringLiteral("CloudService"), {QStringLiteral("IsImportDb"), importMarkKey()},
                              {QVariant(true), QVariant(newImportMark())}, AppPaths::settingsFile())) {
        rollBack(placed);
        Config::sync();
        QDir(work).removeRecursively();
        fail(QStringLiteral("write IsImportDb false"), QCoreApplication::translate("QObject", "导入失败"));
        return;
    }
    if (dieHere())
        return;
    QDir(work).removeRecursively();
    Config::sync();
    replacing.reset();
    logMain(QStringLiteral("import done, %1 files").arg(m_importIndex));
    emit sigImportMsg(0, QCoreApplication::translate("QObject", "导入成功,仪器即将重启"));
}

bool pathSort(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('_'));
    const QStringList pb = b.split(QLatin1Char('_'));
    if (pa.isEmpty() || pb.isEmpty())
        return false;
    const QDateTime ta = stampTime(pa.last());
    const QDateTime tb = stampTime(pb.last());
    if (!ta.isValid())
        return false;
    if (!tb.isValid())
        return true;
    return tb < ta;
}
