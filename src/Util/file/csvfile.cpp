/*
 * Keeps the instrument's CSV folders, turns measurement frames into text lines and writes them to
 * disk. initCsvPath sets the day folder that saveTestCsvInThread hands to the run task, so it has
 * to run before a test file is saved. Table text passes from rawRow through rawTable into
 * saveCsvFile, which enciphers it on request and replaces the target file. The bool methods ending
 * in InThread wait for the pool and return its result; the run-file methods queue a
 * SaveCsvFileTask with a snapshot and report failures only in the log.
 */
#include "Util/file/csvfile.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/aes.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/file/FileReplace.h"
#include "Util/file/TQFileInterface.h"
#include "Util/file/savecsvfiletask.h"
#include "log/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFuture>
#include <QTextStream>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

constexpr qint64 kTestCsvLimit = 524288000; // 500 MiB
constexpr int kMaxMonthAgeDays = 179;        // older month folders go
// The QC folder has this limit to itself; self-check, boot-check and card-check files share one
// folder and so one limit. Test files are not counted, delOlderTestCsv bounds them by size.
constexpr int kRunFileLimit = 100;

// The order must match rawRow, which writes values without names. The 37 names line up with a row
// only when its lists hold 5 pressures, 5 PWM values, 11 LED values, 5 states and 5 pump voltages.
const char* const kHeader[] = {
    "status", "index", "ch1", "ch2", "ch3", "ch4", "ch5", "pwm1", "pwm2", "pwm3", "pwm4", "pwm5",
    "led1", "led2", "led3", "led4", "led5", "led6", "led7", "led8", "led9", "led10", "led11",
    "status1", "status2", "status3", "status4", "status5", "heat_temp",
    "pump1_vol", "pump2_vol", "pump3_vol", "pump4_vol", "pump5_vol", "env_temp", "air_pressure", "ds18b20"};

// The C "%g" form with 6 significant digits, "." whatever the process
// locale: QString::number rounds exact binary ties up and drops the sign of
// -0, so the C library formats, under a C numeric locale of this thread only.
locale_t cNumericLocale()
{
    // Created once, on the first call from whichever thread comes first, and kept for the life of
    // the process.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    return c;
}

inline void appendReal(QString& out, double v)
{
    // The longest "%g" results, such as -1.23457e+308 with 13 characters, fit well within 32.
    char buf[32];
    // uselocale affects the calling thread only, so other threads keep their number format. The
    // old locale must come back afterwards, because a pool thread goes on to run other tasks.
    const locale_t previous = uselocale(cNumericLocale());
    const int n = std::snprintf(buf, sizeof buf, "%g", v);
    uselocale(previous);
    // snprintf returns a negative number on failure and the untruncated length on overflow; the
    // clamp keeps the count between 0 and 31, inside the buffer.
    out += QLatin1String(buf, std::clamp(n, 0, int(sizeof buf) - 1));
}

inline void appendInt(QString& out, int v)
{
    out += QString::number(v);
}

// Runs the task on the pool and polls every 100 ms until it has finished. It does not return
// earlier, which lets a task hold references to the caller's data.
template <typename F>
bool waitForTask(F task)
{
    QFuture<bool> f = QtConcurrent::run(QThreadPool::globalInstance(), task);
    while (!f.isFinished())
        Config::msSleep(100);
    return f.result();
}

} // namespace

CsvFile* CsvFile::getInstance()
{
    static CsvFile instance;
    return &instance;
}

CsvFile::CsvFile() = default;

void CsvFile::setClock(std::function<QDateTime()> now)
{
    // An empty function brings the system clock back, since now() tests for it.
    m_now = std::move(now);
}

QDateTime CsvFile::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

QString CsvFile::testRoot() { return AppPaths::appPath("csvFile"); }
QString CsvFile::qcRoot() { return AppPaths::appPath("qcCsvFile"); }
QString CsvFile::selfCheckRoot() { return AppPaths::appPath("selfCheckFile"); }

// ---- folders ----------------------------------------------------------------

void CsvFile::initCsvPath()
{
    // The clock is read once, so the month and day folders agree even when midnight passes during
    // the call.
    const QDateTime t = now();
    const QString monthPath = testRoot() + "/" + t.toString("yyyyMM");
    LOG_INFO("main", "monthPath:" + monthPath);
    if (!QDir(monthPath).exists()) {
        LOG_INFO("main", "Create dir:" + monthPath);
        QDir().mkpath(monthPath);
    }
    const QString dayPath = monthPath + "/" + t.toString("yyyyMMdd");
    LOG_INFO("main", "csvPath:" + dayPath);
    if (!QDir(dayPath).exists()) {
        LOG_INFO("main", "Create dir:" + dayPath);
        QDir().mkpath(dayPath);
    }
    // Without it no QC run file could be written.
    if (!QDir(qcRoot()).exists()) {
        LOG_INFO("main", "Create dir:" + qcRoot());
        QDir().mkpath(qcRoot());
    }
    // Within this class only this line sets csvPath, so the day folder changes only when
    // initCsvPath is called again.
    csvPath = dayPath;
    delOlderTestCsv();
}

void CsvFile::delOlderTestCsv()
{
    LOG_INFO("main", "delOlderTestCsv");
    const QString root = testRoot();
    const qint64 total = TQFileInterface::getDirFileSize(root);
    LOG_INFO("main", QString("delOlderTestCsv totalSize:%1 MB; limitSize:500 MB").arg(total / 1048576));
    // Below the limit nothing is deleted, however old. From the limit on, each month folder past
    // the age goes, and younger ones stay even if the total is still too large.
    if (total < kTestCsvLimit)
        return;

    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    QStringList folders;
    TQFileInterface::getAllFolder(root, folders);
    const QDateTime t = now();
    for (const QString& folder : folders) {
        LOG_INFO("main", "dirName:" + folder);
        const QString name = folder.mid(folder.lastIndexOf('/') + 1);
        // The folder name is read as a month: "202401" becomes 1 January 2024, 00:00. A name that
        // does not parse, such as a day folder's "20240115", counts as 0 days old and is kept.
        const QDateTime start = QDateTime::fromString(name + "01_00:00:00", "yyyyMMdd_hh:mm:ss");
        // Age counts from the first of the month, not from the newest file. Folder 202401 is 179
        // days old on 28 June 2024 and stays; on 29 June it is 180 days old and goes, with files
        // of 31 January that are only 150 days old.
        const qint64 days = start.isValid() ? start.daysTo(t) : 0;
        if (days <= kMaxMonthAgeDays)
            continue;
        // Only real folders directly below the test root: a link is never
        // followed out of it.
        const QFileInfo info(folder);
        if (info.isSymLink() || !info.isDir() || info.canonicalPath() != canonicalRoot) {
            LOG_INFO("main", "Can not del dir:" + folder);
            continue;
        }
        LOG_INFO("main", QString("Test csv dir:%1 days:%2").arg(start.toString("yyyyMMdd")).arg(days));
        // A folder that cannot be removed completely is only logged, and the loop goes on with the
        // next one.
        if (!QDir(folder).removeRecursively())
            LOG_INFO("main", "Can not del dir:" + folder);
    }
}

void CsvFile::delCsvFile(QString dir, QString name, bool recursive)
{
    LOG_INFO("main", "delCsvFile:" + dir + "  " + name);
    if (!QDir(dir).exists())
        LOG_INFO("main", dir + " is not exists ");
    // The iterator gives no sorted order, so the first match is simply the one the file system
    // lists first. A folder that does not exist yields no files.
    QDirIterator it(dir, {"*.csv"}, QDir::Files | QDir::NoSymLinks,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The comparison is case-sensitive, and an empty fragment matches every name.
        if (info.isSymLink() || !info.fileName().contains(name))
            continue;
        if (QFile::remove(info.absoluteFilePath()))
            LOG_INFO("main", "Del csv file " + info.fileName() + " ok");
        else
            LOG_INFO("main", "Del csv file " + info.fileName() + " failed");
        // Ends after the first match even when its removal failed, so one call deletes at most one
        // file.
        return;
    }
}

// ---- text files -------------------------------------------------------------

QStringList CsvFile::readCsvFile(QString path)
{
    // Text mode turns CR LF into LF. Nothing is deciphered here: an enciphered file comes back as
    // its single line of hex. An empty file gives the same empty list as one that cannot be
    // opened.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LOG_INFO("main", "open " + path + " failed");
        return {};
    }
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

bool CsvFile::saveCsvFile(QString path, QStringList lines, bool encrypt)
{
    // The separator stands between lines only, so the last line has no line break after it.
    QByteArray bytes = lines.join('\n').toUtf8();
    if (encrypt) {
        // The cipher works on a copy, because the plain bytes are still needed below to tell an
        // empty text from a real one. On success 20 bytes of text are padded to 32 and written as
        // 64 hex characters.
        QByteArray cipher = bytes;
        if (encrypt_data_ecb(cipher)) {
            bytes = cipher.toHex();
        } else {
            LOG_INFO("main", "csv encrypt failed");
            // Never the plain text in place of the enciphered form.
            if (!bytes.isEmpty()) {
                LOG_INFO("main", "csv file refused, not written: " + path);
                return false;
            }
        }
    }
    // A failed write (a full disk) leaves no truncated file behind.
    const FileReplace::Result result = FileReplace::replace(path, bytes);
    if (result.failure == FileReplace::Failure::Create) {
        LOG_INFO("main", "open " + path + " failed");
        return false;
    }
    if (!result.ok()) {
        LOG_INFO("main", "write " + path + " failed: " + result.text());
        return false;
    }
    return true;
}

QString CsvFile::rawHeader()
{
    QStringList names;
    for (const char* n : kHeader)
        names.append(QString::fromLatin1(n));
    return names.join(',');
}

// Builds one line in the column order of kHeader. The lists are written at their actual length, so
// a shorter or longer list shifts the columns after it.
QString CsvFile::rawRow(const SampleRawData& f)
{
    QString row;
    row.reserve(256);
    appendInt(row, f.status);
    row += ',';
    // The index column is the first member of the first pressure pair, or 0 when the frame has no
    // pressures.
    appendInt(row, f.pressureList.isEmpty() ? 0 : f.pressureList.first().first);
    for (const QPair<int, double>& p : f.pressureList) {
        row += ',';
        appendReal(row, p.second);
    }
    for (int v : f.pwmList) {
        row += ',';
        appendInt(row, v);
    }
    for (int v : f.ledList) {
        row += ',';
        appendInt(row, v);
    }
    for (int v : f.statusList) {
        row += ',';
        appendInt(row, v);
    }
    row += ',';
    appendReal(row, f.heatTemp);
    for (double v : f.pumpVolList) {
        row += ',';
        appendReal(row, v);
    }
    row += ',';
    appendInt(row, f.envTemp);
    row += ',';
    appendInt(row, f.airPressure);
    row += ',';
    appendReal(row, f.ds18b20Temp);
    return row;
}

QStringList CsvFile::rawTable(const QList<SampleRawData>& frames)
{
    QStringList lines;
    lines.reserve(frames.size() + 1);
    // The header is written even without frames, so an empty run gives a table of one line.
    lines.append(rawHeader());
    for (const SampleRawData& f : frames)
        lines.append(rawRow(f));
    return lines;
}

bool CsvFile::saveRawCsv(QString path, const QList<SampleRawData>& frames, bool encrypt)
{
    LOG_INFO("main", "Raw csv filePath:" + path);
    if (!saveCsvFile(path, rawTable(frames), encrypt)) {
        LOG_INFO("main", "Can not raw csv file:" + path);
        return false;
    }
    return true;
}

bool CsvFile::saveCsvInThread(QString path, QStringList lines)
{
    return waitForTask([this, path, lines] { return saveCsvFile(path, lines, true); });
}

bool CsvFile::saveRawCsvInThread(QString path, const QList<SampleRawData>& frames, bool encrypt)
{
    // The frames are captured by reference, not copied. That holds because waitForTask outlasts
    // the task, but events handled during the wait must not change or destroy the caller's list.
    return waitForTask([this, path, &frames, encrypt] { return saveRawCsv(path, frames, encrypt); });
}

// ---- run files --------------------------------------------------------------

namespace {

void startRunTask(const SaveCsvFileTask::CsvFileVar& var)
{
    auto* task = new SaveCsvFileTask;
    task->setParam(var);
    // Must be set before start: the pool then owns the task and deletes it after run, so the
    // pointer must not be used once it is started.
    task->setAutoDelete(true);
    QThreadPool::globalInstance()->start(task);
}

SaveCsvFileTask::CsvFileVar runVar(int type, const QString& folder)
{
    // Filled in the calling thread before the task is queued, so a run that starts afterwards does
    // not change what is written.
    SaveCsvFileTask::CsvFileVar var;
    var.csvType = type;
    var.csvPath = folder;
    if (type == SaveCsvFileTask::TestCsv)
        var.sampleVar = TestVarSingleton::getInstance()->sampleVar;
    else if (type == SaveCsvFileTask::QCCsv)
        var.qcVar = TestVarSingleton::getInstance()->qcVar;
    var.rawDataList = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.getAllChRawList();
    // Test files keep the default 0, which means no limit on their number.
    if (type != SaveCsvFileTask::TestCsv)
        var.maxFileNum = kRunFileLimit;
    return var;
}

} // namespace

void CsvFile::saveTestCsvInThread()
{
    LOG_INFO("main", "saveTestCsvInThread");
    // csvPath is empty until initCsvPath has run; the task then logs that and writes no file.
    startRunTask(runVar(SaveCsvFileTask::TestCsv, csvPath));
}

void CsvFile::saveQCCsvInThread()
{
    LOG_INFO("main", "saveQCCsvInThread");
    startRunTask(runVar(SaveCsvFileTask::QCCsv, qcRoot()));
}

void CsvFile::saveSelfCheckCsvInThread()
{
    LOG_INFO("main", "saveSelfCsvInThread");
    startRunTask(runVar(SaveCsvFileTask::SelfCheckCsv, selfCheckRoot()));
}

void CsvFile::saveBootCheckCsvInThread()
{
    LOG_INFO("main", "saveBootCsvInThread");
    startRunTask(runVar(SaveCsvFileTask::BootCheckCsv, selfCheckRoot()));
}

void CsvFile::saveCheckCardCsvInThread()
{
    LOG_INFO("main", "saveCheckCardCsvInThread");
    startRunTask(runVar(SaveCsvFileTask::CardCheckCsv, selfCheckRoot()));
}
