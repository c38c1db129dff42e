/*
 * Performs one export to the USB stick on a worker thread. exportFile first counts the files of
 * the selected kinds and sends the range, then copies kind by kind into a hidden folder, and
 * renames that folder if nothing has failed. Counting and copying choose files by the same rules,
 * so that the progress steps fit the range. m_exportRoot, m_madeDirs and m_folderGone hold the
 * state of the run; exportFile resets them before the first subfolder is made, and dirReady,
 * through which the copies make their folders, depends on that.
 */
#include "SingletonThreads/Copy/ExportFileThread.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "Util/file/FileReplace.h"
#include "Util/file/TQFileInterface.h"
#include "Util/file/csvcell.h"
#include "Util/file/csvfile.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

// File work logs to "main" and prints the line as well.
#define EXPORT_LOG(message)                                                 \
    do {                                                                    \
        const QString exportLogText_ = (message);                           \
        LOG_INFO("main", exportLogText_);                                   \
        std::fprintf(stdout, "%s\n", exportLogText_.toLocal8Bit().constData()); \
    } while (0)

namespace {

// Serves two purposes: it writes the time in an export's folder name and reads the names of the
// blood type task folders, so a change here would make existing task folders unreadable as dates.
const QString kStampForm = QStringLiteral("yyyyMMddhhmmss");
const QString kFolderPrefix = QStringLiteral("Kelvra_Data_");
const QString kInProgressSuffix = QStringLiteral(".part");

// While its files go in, an export is a hidden folder that no import (of
// this version or an older one) takes for an export; it gets its name only
// once it is whole.
QString inProgressName(const QString& folderName) { return QLatin1Char('.') + folderName + kInProgressSuffix; }

// Both ends are tested because removeCutExports deletes what matches:
// ".Kelvra_Data_SN1_20240131080509.part" does, the finished "Kelvra_Data_SN1_20240131080509" and
// another program's ".x.part" do not.
bool isInProgressName(const QString& name)
{
    return name.startsWith(QLatin1Char('.') + kFolderPrefix) && name.endsWith(kInProgressSuffix);
}

// Hidden entries are left out as well, since the filter lacks QDir::Hidden. The tree copies are
// set to skip them too, which keeps the count and the copy on the same files.
QFileInfoList listDir(const QString& dir)
{
    // No symbolic links: a link on the instrument is not data to export.
    return QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                   QDir::Name | QDir::IgnoreCase);
}

QString logsRoot() { return AppPaths::logRoot(); }

} // namespace

ExportFileThread* ExportFileThread::getInstance()
{
    static ExportFileThread* instance = new ExportFileThread();
    return instance;
}

ExportFileThread::ExportFileThread() : WorkerThread(QStringLiteral("export"))
{
    const QDate today = QDate::currentDate();
    m_startDate = today.addYears(-100);
    m_endDate = today.addYears(100);
}

void ExportFileThread::startExport() { start(); }

void ExportFileThread::run()
{
    EXPORT_LOG(QStringLiteral("ExportFileThread start"));
    exportFile();
    EXPORT_LOG(QStringLiteral("ExportFileThread end"));
}

// Only ASCII letters, digits and "-" of the serial survive, so a slash cannot change the path and
// "_" stays a separator: serial "KX 12/7" gives "Kelvra_Data_KX127_20240131080509". An empty
// serial leaves two underscores in a row.
QString ExportFileThread::exportFolderName(const QString& serial, const QDateTime& start)
{
    QString sn;
    for (const QChar c : serial) {
        const ushort u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-')
            sn.append(c);
    }
    return kFolderPrefix + sn + QLatin1Char('_') + start.toString(kStampForm);
}

QString ExportFileThread::resultLine(const QString& pid, const QString& item, const QString& result,
                                     const QDateTime& end)
{
    // The four texts go into one arg call, which replaces the markers in a single pass; in chained
    // calls a "%2" inside pid would be taken for a marker. An end time of 2024-01-31 08:05:09
    // becomes 20240131-080509.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(CsvCell::neutralised(pid), CsvCell::neutralised(item), CsvCell::neutralised(result),
             CsvCell::neutralised(end.toString(QStringLiteral("yyyyMMdd-hhmmss"))));
}

// Compares whole days, with both ends included. The database, the HTTP log and the dumps are taken
// whatever their date. For the other kinds an invalid time gives a null date, which lies before a
// valid start date and so is left out.
bool ExportFileThread::compareFileTime(QDateTime created, ExportFileType type)
{
    if (type == ExportDatabase || type == ExportHttpLog || type == ExportDump)
        return true;
    const QDate d = created.date();
    return m_startDate <= d && d <= m_endDate;
}

// Canonical paths make a link or a relative name equal to the file it leads to. They are empty for
// a missing file, so without the exists test two missing files would count as the same one.
bool ExportFileThread::isOpenDb(const QFileInfo& file)
{
    const QFileInfo db(qx::QxSqlDatabase::getSingleton()->getDatabaseName());
    return db.exists() && file.canonicalFilePath() == db.canonicalFilePath();
}

// Cuts the suffix off and asks whether the rest is the open database: "data.db-wal" is tested as
// "data.db" in the same folder. Side files of other databases do not match and are copied like
// ordinary files.
bool ExportFileThread::isOpenDbSideFile(const QFileInfo& file)
{
    const QString name = file.fileName();
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString s = QString::fromLatin1(suffix);
        if (name.endsWith(s)) {
            const QFileInfo base(file.absolutePath() + QLatin1Char('/') + name.left(name.size() - s.size()));
            if (isOpenDb(base))
                return true;
        }
    }
    return false;
}

bool ExportFileThread::takesFile(const QFileInfo& file, ExportFileType type)
{
    if (type == ExportDatabase && isOpenDbSideFile(file))
        return false;
    // On Unix this time also moves when a file's permissions change, not just when it is written,
    // so an old file touched that way today counts as today's.
    return compareFileTime(file.metadataChangeTime(), type);
}

void ExportFileThread::calcFileCount(QString dir, int& count, ExportFileType type)
{
    for (const QFileInfo& e : listDir(dir)) {
        if (e.isDir())
            calcFileCount(e.filePath(), count, type);
        else if (takesFile(e, type))
            ++count;
    }
}

int ExportFileThread::getDirFileCount(QStringList dirs, ExportFileType type)
{
    int count = 0;
    for (const QString& d : dirs)
        calcFileCount(d, count, type);
    return count;
}

namespace {

const QString kResultQuery = QStringLiteral(
    "select * from TestReport WHERE testEndDT >= :startDt And testEndDT <= :endDt Order By testEndDT");

QSqlError fetchResults(const QDate& start, const QDate& end, QList<QSharedPointer<TestReport>>& list)
{
    // Both days belong to the range: for start = end = 2024-01-31 the bounds are 00:00:00 and
    // 23:59:59 of that day. Counting and exporting share this query so that they select by the
    // same rule.
    qx::QxSqlQuery query(kResultQuery);
    query.bind(QStringLiteral(":startDt"), QDateTime(start, QTime(0, 0, 0, 0)), QSql::In);
    query.bind(QStringLiteral(":endDt"), QDateTime(end, QTime(23, 59, 59, 0)), QSql::In);
    return qx::dao::execute_query(query, list);
}

} // namespace

int ExportFileThread::getExportResultCount(QDate start, QDate end)
{
    QList<QSharedPointer<TestReport>> list;
    const QSqlError e = fetchResults(start, end, list);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        return 0;
    }
    return list.size();
}

// A task's date is read from its folder name, not from file times: "20240131080509" is 2024-01-31.
// Names that do not read as such a time are logged and left out, for the count and for the copy,
// since both use this list.
QFileInfoList ExportFileThread::getBloodTypeTaskDirs() const
{
    QFileInfoList kept;
    const QFileInfoList dirs = QDir(AppPaths::appPath(QStringLiteral("BloodTypeImages")))
                                   .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& d : dirs) {
        const QDateTime stamp = QDateTime::fromString(d.fileName(), kStampForm);
        if (!stamp.isValid()) {
            EXPORT_LOG(QStringLiteral("skip blood type dir:") + d.fileName());
            continue;
        }
        if (m_startDate <= stamp.date() && stamp.date() <= m_endDate)
            kept.append(d);
    }
    return kept;
}

int ExportFileThread::getBloodTypeImageCount() const
{
    int count = 0;
    for (const QFileInfo& d : getBloodTypeTaskDirs())
        count += QDir(d.filePath()).entryList(QDir::Files | QDir::NoSymLinks).size();
    return count;
}

void ExportFileThread::removeCutExports(const QString& udisk)
{
    // What a cut export left is a part of what the instrument still holds:
    // the new export carries it all again, and needs the room.
    const QFileInfoList entries =
        QDir(udisk).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (!isInProgressName(e.fileName()))
            continue;
        EXPORT_LOG(QStringLiteral("remove cut export:") + e.filePath());
        TQFileInterface::deleteFileOrFolder(e.filePath());
    }
}

bool ExportFileThread::nameWholeExport(const QString& inProgress, const QString& whole)
{
    // The files are on the stick before the name says they are whole, and
    // the name is on it before the run says so.
    Config::sync();
    // On POSIX systems rename replaces an empty folder of the same name without an error, hence
    // the exists test. When this step fails, the hidden folder stays behind for the next run to
    // remove.
    if (QFileInfo::exists(whole)
        || std::rename(QFile::encodeName(inProgress).constData(), QFile::encodeName(whole).constData()) != 0) {
        EXPORT_LOG(QStringLiteral("export rename false:") + whole);
        return false;
    }
    Config::sync();
    return true;
}

bool ExportFileThread::stickGone() { return StatusBarThread::getInstance()->getUdiskPath().isEmpty(); }

bool ExportFileThread::dirReady(const QString& dir)
{
    const QString d = QDir::cleanPath(dir);
    if (d == m_exportRoot || m_madeDirs.contains(d)) {
        if (QFileInfo(d).isDir())
            return true;
        // Made by this run and gone since: creating it again would leave a
        // partial export that looks like a whole one.
        EXPORT_LOG(QStringLiteral("export folder gone:") + d);
        m_folderGone = true;
        return false;
    }
    // The added slash keeps a sibling whose name merely begins like the root from passing as a
    // folder below it. An empty root, as before the first run, would otherwise reduce the prefix
    // to "/" and admit all absolute paths.
    if (m_exportRoot.isEmpty() || !d.startsWith(m_exportRoot + QLatin1Char('/')))
        return false;
    const QFileInfo info(d);
    // Climbs to the nearest folder already known, at the latest the export root, then makes the
    // folders on the way back down: for root/a/b it makes root/a first, then root/a/b. A known
    // parent that is missing ends the climb and sets m_folderGone.
    if (!dirReady(info.path()))
        return false;
    if (!QDir(info.path()).mkdir(info.fileName()) && !QFileInfo(d).isDir())
        return false;
    m_madeDirs.insert(d);
    return true;
}

void ExportFileThread::step()
{
    ++m_exportIndex;
    emit sigExporting(m_exportIndex);
}

TQFileInterface::StopCheck ExportFileThread::cut()
{
    return [this] { return isInterruptionRequested(); };
}

TQFileInterface::TreeCopy::DestinationGone ExportFileThread::stickCheck(const QString& log)
{
    return {[] { return stickGone(); }, log};
}

bool ExportFileThread::putFile(const QFileInfo& src, const QString& target, const TQFileInterface::StopCheck& stop,
                               bool openDb)
{
    if (QFileInfo(target).isFile())
        QFile::remove(target);
    const bool ok = openDb ? copyOpenDb(target) : TQFileInterface::copyFile(src.filePath(), target, stop);
    if (!ok)
        dirReady(QFileInfo(target).path()); // notes a folder that went during the copy
    return ok;
}

// dstRoot must end in "/", as the task's name is appended to it directly. The first task that
// fails ends the copy, and the tasks after it are not tried.
bool ExportFileThread::copyBloodTypeImages(const QString& dstRoot)
{
    const QFileInfoList tasks = getBloodTypeTaskDirs();
    EXPORT_LOG(QStringLiteral("export blood type task count:%1").arg(tasks.size()));
    using Tree = TQFileInterface::TreeCopy;
    // A kept task's folder is made even when it holds no image; only the
    // files directly in it go, as counted.
    Tree tree(Tree::Links::Skip, TQFileInterface::Hidden::Skip, Tree::Folders::Always, Tree::FolderLog::Quiet,
              [](const QFileInfo& e) { return !e.isDir(); },
              stickCheck(QStringLiteral("copyBloodTypeImages getUdiskPath().isEmpty()")), cut());
    tree.makeFolder = [this](const QString& dir) {
        if (dirReady(dir))
            return true;
        if (!m_folderGone)
            EXPORT_LOG(QStringLiteral("blood type mkpath false:") + dir);
        return false;
    };
    tree.copy = [this](const QFileInfo& e, const QString& target, const TQFileInterface::StopCheck& stop) {
        if (putFile(e, target, stop, false))
            return true;
        EXPORT_LOG(QStringLiteral("blood type copy false:") + e.filePath());
        return false;
    };
    tree.done = [this](const QFileInfo& e, bool copied) {
        if (copied && !e.isDir())
            step();
        return true;
    };
    for (const QFileInfo& task : tasks) {
        if (!TQFileInterface::copyDirFile(task.filePath(), dstRoot + task.fileName(), tree))
            return false;
        Config::sync();
    }
    return true;
}

bool ExportFileThread::copyOpenDb(const QString& dst)
{
    // A plain copy of an open file may catch a write half done, or carry a
    // hot journal that a later open would roll into the copy.
    QSqlError e;
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase(e);
    if (!db.isOpen()) {
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        return false;
    }
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) {
        LOG_INFO("sql", QStringLiteral("daoError:") + q.lastError().text());
        return false;
    }
    // On the stick: what permissions it holds; the flush follows the entry.
    FileReplace::Options options;
    options.permissionsRequired = false;
    options.syncFileSystem = false;
    // SQLite's VACUUM INTO wants a target that is missing or empty, so the path bound is the one
    // replaceAt passes in, beside dst; a false return tells replaceAt that the copy was not
    // written.
    const FileReplace::Result result = FileReplace::replaceAt(
        dst,
        [&q](const QString& beside) {
            q.addBindValue(beside);
            if (!q.exec()) {
                LOG_INFO("sql", QStringLiteral("daoError:") + q.lastError().text());
                return false;
            }
            q.finish();
            return true;
        },
        options);
    return result.ok();
}

// Folders pass the filter whatever their date, because only the files in them are judged;
// Folders::WithFiles then keeps those without a chosen file off the stick. The filter must choose
// the same files as calcFileCount, or the steps would miss the range.
bool ExportFileThread::copyDirFile(const QString& src, const QString& dst, ExportFileType type)
{
    using Tree = TQFileInterface::TreeCopy;
    // A link on the instrument is not data to export; no folder for a day
    // with nothing in the range.
    Tree tree(Tree::Links::Skip, TQFileInterface::Hidden::Skip, Tree::Folders::WithFiles, Tree::FolderLog::Logged,
              [this, type](const QFileInfo& e) { return e.isDir() || takesFile(e, type); },
              stickCheck(QStringLiteral("copyDirFile getUdiskPath().isEmpty()")), cut());
    tree.makeFolder = [this](const QString& dir) { return dirReady(dir); };
    tree.copy = [this, type](const QFileInfo& e, const QString& target, const TQFileInterface::StopCheck& stop) {
        return putFile(e, target, stop, type == ExportDatabase && isOpenDb(e));
    };
    tree.done = [this](const QFileInfo& e, bool copied) {
        // An entry left out wrote nothing to flush.
        if (!copied)
            return true;
        if (!e.isDir())
            step();
        Config::sync();
        return true;
    };
    return TQFileInterface::copyDirFile(src, dst, tree);
}

// dir must end in "/". The query runs again here instead of reusing the rows of the count. With no
// rows the file holds just the heading, whose columns must keep the order of the cells in
// resultLine.
bool ExportFileThread::exportTestResult(QString dir, QDate start, QDate end)
{
    QList<QSharedPointer<TestReport>> list;
    const QSqlError e = fetchResults(start, end, list);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        return false;
    }
    EXPORT_LOG(QStringLiteral("export reportList:%1").arg(list.size()));
    QStringList lines;
    lines.reserve(list.size() + 1);
    lines.append(QStringLiteral("样本编号,检测项目,检测结果,检测时间"));
    for (const QSharedPointer<TestReport>& r : list)
        lines.append(resultLine(r->pid, r->itemName, r->testResult, r->testEndDT));
    const bool ok = CsvFile::getInstance()->saveCsvFile(dir + QStringLiteral("TestResult.csv"), lines, false);
    step();
    return ok;
}

void ExportFileThread::exportFile()
{
    m_exportIndex = 0;
    const QString udisk = TQFileInterface::getUdiskPath(5000);
    if (udisk.isEmpty()) {
        emit sigExportEnd(1);
        return;
    }
    const QString sn =
        Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(), AppPaths::settingsFile());
    // Must come before the new folder is made, which has the same form of name and would be
    // deleted as a leftover.
    removeCutExports(udisk);
    // Both names lie side by side on the stick, since rename cannot cross file systems. They are
    // appended directly to the stick path, which therefore has to end in "/".
    const QString wholePath = udisk + exportFolderName(sn, QDateTime::currentDateTime());
    const QString exPath = udisk + inProgressName(QFileInfo(wholePath).fileName());
    EXPORT_LOG(QStringLiteral("exPath:") + wholePath);
    // If this fails, the first dirReady call finds the root missing and sets m_folderGone, and
    // goOn then blocks the copies.
    QDir().mkpath(exPath);
    // Every folder of the run is made once, below this one; a made folder
    // that is missing later ends the run.
    m_exportRoot = QDir::cleanPath(exPath);
    m_madeDirs.clear();
    m_folderGone = false;
    auto sub = [&exPath](const QString& name) { return exPath + QLatin1Char('/') + name; };

    const QString csvSrc = CsvFile::testRoot();
    const QString qcSrc = CsvFile::qcRoot();
    const QString scSrc = CsvFile::selfCheckRoot();
    const QString dbSrc = AppPaths::appPath(QStringLiteral("Database"));
    const QString httpSrc = AppPaths::appPath(QStringLiteral("httplog"));
    const QString dumpSrc = AppPaths::appPath(QStringLiteral("Dump"));

    int range = 0;
    // Each selected kind gets its folder before the count, so it shows in the export even when
    // empty. BloodType and Dump are not made here; they come into being during the copy, when
    // something goes into them.
    if (m_bTestData) {
        dirReady(sub(QStringLiteral("csvFile")));
        range += getDirFileCount({csvSrc}, ExportTestCsv) + getBloodTypeImageCount();
        EXPORT_LOG(QStringLiteral("test barRange %1").arg(range));
    }
    if (m_bQualityControlData) {
        dirReady(sub(QStringLiteral("qcCsvFile")));
        range += getDirFileCount({qcSrc}, ExportQcCsv);
        EXPORT_LOG(QStringLiteral("qc barRange %1").arg(range));
    }
    if (m_bSelfCheckData) {
        dirReady(sub(QStringLiteral("selfCheckFile")));
        range += getDirFileCount({scSrc}, ExportSelfCheck);
        EXPORT_LOG(QStringLiteral("sc barRange %1").arg(range));
    }
    if (m_bDatabase) {
        dirReady(sub(QStringLiteral("Database")));
        range += getDirFileCount({dbSrc}, ExportDatabase);
        EXPORT_LOG(QStringLiteral("db barRange %1").arg(range));
    }
    if (m_bLog) {
        dirReady(sub(QStringLiteral("logFile")));
        dirReady(sub(QStringLiteral("httpLog")));
        range += getDirFileCount({logsRoot()}, ExportLog) + getDirFileCount({httpSrc}, ExportHttpLog)
                 + getDirFileCount({dumpSrc}, ExportDump);
        EXPORT_LOG(QStringLiteral("log barRange %1").arg(range));
    }
    // The results table is one step whenever it is written, the header-only
    // file included, so the steps never run past the range.
    bool resultCounted = false;
    if (m_bTestResult) {
        dirReady(sub(QStringLiteral("TestResult")));
        // With 12 other files and no results the range becomes 13 and the table holds just its
        // heading; with nothing at all it stays 0 and no table is written.
        resultCounted = getExportResultCount(m_startDate, m_endDate) > 0 || range > 0;
        if (resultCounted)
            range += 1;
        EXPORT_LOG(QStringLiteral("TestResult barRange %1").arg(range));
    }
    emit sigBarRange(range);
    if (range == 0) {
        EXPORT_LOG(QStringLiteral("barRange == 0"));
        // Nothing to copy: the folders made are the whole export.
        nameWholeExport(exPath, wholePath);
        return;
    }
    Config::msSleep(500);

    // A folder of the export gone (not the stick), or the program ending:
    // nothing more is written.
    const auto goOn = [this] { return !m_folderGone && !isInterruptionRequested(); };
    // A kind that fails sets ok to false but does not stop the next ones; only goOn does. The run
    // then ends as failed and the folder keeps its hidden name.
    bool ok = true;
    if (m_bLog && goOn()) {
        const bool logOk = copyDirFile(logsRoot(), sub(QStringLiteral("logFile")), ExportLog)
                           && copyDirFile(httpSrc, sub(QStringLiteral("httpLog")), ExportHttpLog)
                           && copyDirFile(dumpSrc, sub(QStringLiteral("Dump")), ExportDump);
        ok = ok && logOk;
    }
    if (m_bTestData && goOn()) {
        const bool testOk = copyDirFile(csvSrc, sub(QStringLiteral("csvFile")), ExportTestCsv)
                            && copyBloodTypeImages(sub(QStringLiteral("BloodType/")));
        ok = ok && testOk;
    }
    // In this and the following kinds ok stands after the copy: placed in front, an earlier
    // failure would skip the copy.
    if (m_bQualityControlData && goOn())
        ok = copyDirFile(qcSrc, sub(QStringLiteral("qcCsvFile")), ExportQcCsv) && ok;
    if (m_bSelfCheckData && goOn())
        ok = copyDirFile(scSrc, sub(QStringLiteral("selfCheckFile")), ExportSelfCheck) && ok;
    if (m_bDatabase && goOn())
        ok = copyDirFile(dbSrc, sub(QStringLiteral("Database")), ExportDatabase) && ok;
    if (m_bTestResult && goOn())
        ok = exportTestResult(sub(QStringLiteral("TestResult/")), m_startDate, m_endDate) && ok;
    ok = ok && !m_folderGone && !isInterruptionRequested() && nameWholeExport(exPath, wholePath);

    if (ok) {
        EXPORT_LOG(QStringLiteral("Export file ok"));
        emit sigExportEnd(0);
    } else {
        EXPORT_LOG(QStringLiteral("Export file false"));
        emit sigExportEnd(1);
    }
}
