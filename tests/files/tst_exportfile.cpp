// The export to the USB stick: the folder name, the subfolders, the date
// filter, the results table (quoting, defused formulas, header-only and
// empty ranges), the progress signals, the blood-typing images (links left
// out, each failure's line), a stick pulled during the copy, a
// folder of the export removed during the copy, a full stick, and a
// consistent database copy while the program's own connection holds an
// open write. A run cut short leaves no folder the import takes, and the
// next run removes what it left.

#include "main/startup.h"
#include "FakeStick.h"
#include "FakeTools.h"
#include "FileSizeLimit.h"
#include "TestDatabase.h"
#include "QuietStatusSources.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "SingletonThreads/Copy/ExportFileThread.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/wifi/wifiinfo.h"
#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>

namespace {

StatusBarThread* bar() { return StatusBarThread::getInstance(); }
ExportFileThread* exporter() { return ExportFileThread::getInstance(); }

// The stick of the current test; pulled when the test ends.
std::unique_ptr<tqtest::FakeStick>& stick()
{
    static std::unique_ptr<tqtest::FakeStick> s;
    return s;
}

void pullStick() { stick()->pull(); }

// Pulls the stick and holds, on the calling thread, until the running
// status-bar refresher has seen it; false when it did not within 20 s.
bool pullStickSeen()
{
    pullStick();
    return tqtest::waitUntil([] { return bar()->getUdiskPath().isEmpty(); }, 20000);
}

// The signals of one run in the order they were sent, as "R:n", "S:n", "E:n".
class Recorder : public QObject
{
public:
    explicit Recorder(ExportFileThread* t, std::function<void(int)> onStep = {}) : m_onStep(std::move(onStep))
    {
        connect(t, &ExportFileThread::sigBarRange, this, [this](int n) { add(QStringLiteral("R:%1").arg(n)); },
                Qt::DirectConnection);
        connect(t, &ExportFileThread::sigExporting, this,
                [this](int n) {
                    add(QStringLiteral("S:%1").arg(n));
                    if (m_onStep)
                        m_onStep(n);
                },
                Qt::DirectConnection);
        connect(t, &ExportFileThread::sigExportEnd, this, [this](int n) { add(QStringLiteral("E:%1").arg(n)); },
                Qt::DirectConnection);
    }
    QStringList events() const
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }

private:
    void add(const QString& e)
    {
        QMutexLocker lock(&m_mutex);
        m_events.append(e);
    }
    mutable QMutex m_mutex;
    QStringList m_events;
    std::function<void(int)> m_onStep;
};

QStringList steps(int from, int to)
{
    QStringList s;
    for (int i = from; i <= to; ++i)
        s << QStringLiteral("S:%1").arg(i);
    return s;
}

// Runs one export on its own thread to the end.
bool runExport()
{
    exporter()->startExport();
    return exporter()->wait(60000);
}

// The one folder on the stick: the run's, whole or cut short.
QString exportFolder()
{
    const QStringList found = QDir(stick()->path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    return found.size() == 1 ? stick()->file(found.first()) : QString();
}

// The folders on the stick the import takes for exports.
QStringList wholeExports()
{
    QStringList found;
    TQFileInterface::getRelaFolders(stick()->path(), QStringLiteral("Kelvra_Data_"), found);
    return found;
}

// Every file below root, as paths relative to it, sorted.
QStringList filesBelow(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

QStringList dirsBelow(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// The test program's own log files go along with the logs: left out.
QStringList withoutOwnLogs(QStringList files)
{
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& f) {
                                   return f.startsWith("logFile/") && f != "logFile/20261217/run1/main.txt";
                               }),
                files.end());
    return files;
}

void setAll(bool test, bool qc, bool sc, bool db, bool log, bool result)
{
    ExportFileThread* t = exporter();
    t->m_bTestData = test;
    t->m_bQualityControlData = qc;
    t->m_bSelfCheckData = sc;
    t->m_bDatabase = db;
    t->m_bLog = log;
    t->m_bTestResult = result;
    t->m_startDate = QDate::currentDate().addYears(-100);
    t->m_endDate = QDate::currentDate().addYears(100);
}

void addReport(const QString& pid, const QString& item, const QString& result, const QDateTime& end)
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = pid;
    r->itemName = item;
    r->testResult = result;
    r->testEndDT = end;
    r->visible = true;
    QCOMPARE(qx::dao::insert(r).type(), QSqlError::NoError);
}

const QByteArray kHeader = "样本编号,检测项目,检测结果,检测时间";

// Source trees: two month folders of test files, QC and self-check files,
// logs in a day folder, HTTP logs and dumps.
void fillSources()
{
    auto app = [](const QString& rel) { return AppPaths::appPath(rel); };
    tqtest::writeFile(app("csvFile/202612/20261201/run1.csv"), "enc:run1");
    tqtest::writeFile(app("csvFile/202612/20261201/run2.csv"), "enc:run2");
    tqtest::writeFile(app("csvFile/202611/20261130/run0.csv"), "enc:run0");
    tqtest::writeFile(app("qcCsvFile/qc1.csv"), "qc1");
    tqtest::writeFile(app("selfCheckFile/sc1.csv"), "sc1");
    tqtest::writeFile(app("logs/20261217/run1/main.txt"), "main log");
    tqtest::writeFile(app("httplog/http.txt"), "http");
    tqtest::writeFile(app("Dump/core.1"), "dump");
}


// "worker threads stopped" comes after the thread's last line.
bool endLoggedAfter(const QString& log, const QString& threadEnd)
{
    const int end = log.indexOf(threadEnd);
    const int stopped = log.indexOf(QStringLiteral("worker threads stopped"));
    return end >= 0 && stopped > end;
}

} // namespace

class TestExportFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setDbPauseMs(0); }

    void init()
    {
        m_env = std::make_unique<tqtest::DatabaseTestRoot>();
        sqlInit(QStringLiteral("TQ310.db"));
        bar()->stopThread();
        bar()->setSources(std::unique_ptr<StatusBarThread::Sources>(new tqtest::QuietStatusSources));
        bar()->setUdiskWait(200); // one look, no pause
        stick() = std::make_unique<tqtest::FakeStick>();
        bar()->refresh();
        QVERIFY(!bar()->getUdiskPath().isEmpty());
        setAll(false, false, false, false, false, false);
    }

    void cleanup()
    {
        QVERIFY(exporter()->wait(60000));
        bar()->stopThread();
        bar()->setSources(nullptr);
        stick().reset();
        qx::QxSqlDatabase::closeAllDatabases();
        m_env.reset();
    }

    void folderName_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("name");
        const QDateTime at(QDate(2026, 3, 4), QTime(17, 5, 9));
        QTest::newRow("plain") << "60000123" << "Kelvra_Data_60000123_20260304170509";
        QTest::newRow("dash kept") << "TQ-310-9" << "Kelvra_Data_TQ-310-9_20260304170509";
        QTest::newRow("path and blanks dropped") << "../a b/c\\d:*?" << "Kelvra_Data_abcd_20260304170509";
        QTest::newRow("non-ASCII dropped") << "序列Ab9" << "Kelvra_Data_Ab9_20260304170509";
        QTest::newRow("empty") << "" << "Kelvra_Data__20260304170509";
    }

    void folderName()
    {
        QFETCH(QString, serial);
        QFETCH(QString, name);
        QCOMPARE(ExportFileThread::exportFolderName(serial, QDateTime(QDate(2026, 3, 4), QTime(17, 5, 9))), name);
    }

    // The folder a run leaves: the serial number from the settings, the
    // start time, 24-hour clock.
    void folderOnTheStick_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("serial") << "6000-1/2" << "Kelvra_Data_6000-12_";
        QTest::newRow("empty serial") << "" << "Kelvra_Data__";
    }

    void folderOnTheStick()
    {
        QFETCH(QString, serial);
        QFETCH(QString, prefix);
        tqtest::writeIni("DeviceOption", {"SNcode"}, {serial}, AppPaths::settingsFile());
        setAll(false, false, false, false, false, true);
        addReport("p1", "PT", "12.5", QDateTime::currentDateTime());
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(runExport());
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        const QString folder = QFileInfo(exportFolder()).fileName();
        QVERIFY2(folder.startsWith(prefix), qPrintable(folder));
        const QString stamp = folder.mid(prefix.size());
        QVERIFY2(QRegularExpression("^\\d{14}$").match(stamp).hasMatch(), qPrintable(folder));
        const QDateTime at = QDateTime::fromString(stamp, "yyyyMMddHHmmss");
        QVERIFY(at >= before.addMSecs(-before.time().msec()) && at <= after);
    }

    void everyKindTicked()
    {
        fillSources();
        tqtest::writeFile(AppPaths::appPath("Database/notes.bak"), "bak");
        // Neither counted nor copied: hidden entries and links.
        tqtest::writeFile(AppPaths::appPath("csvFile/202612/.run9.csv"), "hidden");
        tqtest::writeFile(AppPaths::appPath("qcCsvFile/.Trash/qc9.csv"), "hidden folder");
        QVERIFY(QFile::link(AppPaths::appPath("qcCsvFile/qc1.csv"), AppPaths::appPath("qcCsvFile/qc-link.csv")));
        QVERIFY(QFile::link(AppPaths::appPath("csvFile/202612"), AppPaths::appPath("selfCheckFile/month-link")));
        const QString today = QDateTime::currentDateTime().toString("yyyyMMdd") + "101010";
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/" + today + "/a.jpg"), "A");
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/" + today + "/b.jpg"), "B");
        addReport("p1", "PT", "12.5", QDateTime::currentDateTime());
        setAll(true, true, true, true, true, true);
        // Until the last file is in, the import finds no export.
        std::atomic<int> takenAt {0};
        Recorder rec(exporter(), [&takenAt](int step) {
            if (takenAt == 0 && !wholeExports().isEmpty())
                takenAt = step;
        });
        QVERIFY(runExport());
        QCOMPARE(takenAt.load(), 0);

        const QString ex = exportFolder();
        QVERIFY(!ex.isEmpty());
        QCOMPARE(wholeExports(), QStringList({QFileInfo(ex).fileName()}));
        // The nine folders of a full export, BloodType with its task.
        QStringList top = QDir(ex).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(top, QStringList({"BloodType", "Database", "Dump", "TestResult", "csvFile", "httpLog", "logFile",
                                   "qcCsvFile", "selfCheckFile"}));
        QCOMPARE(withoutOwnLogs(filesBelow(ex)), QStringList({"BloodType/" + today + "/a.jpg", "BloodType/" + today + "/b.jpg",
                                              "Database/TQ310.db", "Database/notes.bak", "Dump/core.1",
                                              "TestResult/TestResult.csv", "csvFile/202611/20261130/run0.csv",
                                              "csvFile/202612/20261201/run1.csv", "csvFile/202612/20261201/run2.csv",
                                              "httpLog/http.txt", "logFile/20261217/run1/main.txt",
                                              "qcCsvFile/qc1.csv", "selfCheckFile/sc1.csv"}));
        // Bytes kept as stored (enciphered run files stay as they are).
        QCOMPARE(tqtest::readFile(ex + "/csvFile/202612/20261201/run1.csv"), QByteArray("enc:run1"));
        QCOMPARE(tqtest::readFile(ex + "/BloodType/" + today + "/b.jpg"), QByteArray("B"));
        // The log files the program itself writes meanwhile count as they
        // were at the count; the range is the number of steps sent.
        const QStringList ev = rec.events();
        QVERIFY(!ev.isEmpty());
        QVERIFY2(ev.first().startsWith("R:"), qPrintable(ev.join(' ')));
        const int range = ev.first().mid(2).toInt();
        QCOMPARE(ev, QStringList() << ev.first() << steps(1, range) << "E:0");
    }

    // Kinds not ticked leave no folder; Dump and nested folders appear only
    // with a file; the top folders of ticked kinds stay even when empty.
    void foldersOfTickedKinds()
    {
        tqtest::writeFile(AppPaths::appPath("qcCsvFile/qc1.csv"), "qc1");
        setAll(false, true, false, false, true, false);
        QDir().mkpath(AppPaths::appPath("Dump"));
        QDir().mkpath(AppPaths::appPath("httplog"));
        Recorder rec(exporter());
        QVERIFY(runExport());
        const QString ex = exportFolder();
        const QStringList dirs = dirsBelow(ex);
        QVERIFY(dirs.contains("qcCsvFile"));
        QVERIFY(dirs.contains("httpLog"));
        QVERIFY(dirs.contains("logFile"));
        QVERIFY(!dirs.contains("Dump"));
        for (const char* d : {"csvFile", "selfCheckFile", "Database", "TestResult", "BloodType"})
            QVERIFY2(!dirs.contains(QLatin1String(d)), d);
        QVERIFY(rec.events().endsWith("E:0"));
    }

    // A source folder that is not there copies as an empty one.
    void missingSourceFolders()
    {
        QVERIFY(!QFileInfo::exists(AppPaths::appPath("httplog")));
        QVERIFY(!QFileInfo::exists(AppPaths::appPath("Dump")));
        setAll(false, false, false, false, true, false);
        Recorder rec(exporter());
        QVERIFY(runExport());
        QVERIFY(rec.events().endsWith("E:0"));
        const QStringList dirs = dirsBelow(exportFolder());
        QVERIFY(dirs.contains("httpLog"));
        QVERIFY(!dirs.contains("Dump"));
    }

    // Dates: the end date is inclusive; the files of a range that ends
    // before today are left out and their month folders not created;
    // database, HTTP logs and dumps go whatever their dates.
    void dateRange_data()
    {
        QTest::addColumn<int>("endOffset");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("ends today") << 0
                                    << QStringList({"Database/notes.bak", "Dump/core.1",
                                                    "csvFile/202611/20261130/run0.csv",
                                                    "csvFile/202612/20261201/run1.csv",
                                                    "csvFile/202612/20261201/run2.csv", "httpLog/http.txt",
                                                    "logFile/20261217/run1/main.txt", "qcCsvFile/qc1.csv"});
        QTest::newRow("ends yesterday") << -1 << QStringList({"Database/notes.bak", "Dump/core.1", "httpLog/http.txt"});
    }

    void dateRange()
    {
        QFETCH(int, endOffset);
        QFETCH(QStringList, files);
        fillSources();
        // Only this file in the database folder: the test's own database
        // lives apart for this case.
        qx::QxSqlDatabase::closeAllDatabases();
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(AppPaths::appPath("other/TQ310.db"));
        QFile::remove(AppPaths::appPath("Database/TQ310.db"));
        tqtest::writeFile(AppPaths::appPath("Database/notes.bak"), "bak");
        setAll(true, true, false, true, true, false);
        exporter()->m_startDate = QDate::currentDate().addDays(endOffset);
        exporter()->m_endDate = QDate::currentDate().addDays(endOffset);
        Recorder rec(exporter());
        QVERIFY(runExport());
        const QString ex = exportFolder();
        QCOMPARE(withoutOwnLogs(filesBelow(ex)), files);
        if (endOffset < 0) {
            QCOMPARE(QDir(ex + "/csvFile").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
            QVERIFY(QFileInfo(ex + "/qcCsvFile").isDir());
        }
        QVERIFY(rec.events().endsWith("E:0"));
    }

    void bloodTypeTasks()
    {
        const QDate today = QDate::currentDate();
        const QString kept = today.toString("yyyyMMdd") + "235959";
        const QString old = today.addDays(-3).toString("yyyyMMdd") + "000000";
        const QString empty = today.toString("yyyyMMdd") + "000001";
        tqtest::writeFile(AppPaths::appPath("csvFile/202612/20261201/run1.csv"), "r");
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/" + kept + "/p1.jpg"), "1");
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/" + kept + "/p2.png"), "2");
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/" + old + "/p.jpg"), "old");
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/20261399000000/p.jpg"), "bad month");
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/2026121700000/p.jpg"), "short");
        QDir().mkpath(AppPaths::appPath("BloodTypeImages/" + empty));
        setAll(true, false, false, false, false, false);
        exporter()->m_startDate = today.addDays(-1);
        exporter()->m_endDate = today;
        Recorder rec(exporter());
        QVERIFY(runExport());
        const QString ex = exportFolder();
        QCOMPARE(QDir(ex + "/BloodType").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({empty, kept}));
        QCOMPARE(filesBelow(ex + "/BloodType"), QStringList({kept + "/p1.jpg", kept + "/p2.png"}));
        QCOMPARE(rec.events(), QStringList({"R:3"}) << steps(1, 3) << "E:0");
        QVERIFY(tqtest::logText("main").contains("skip blood type dir:20261399000000"));
        QVERIFY(tqtest::logText("main").contains("skip blood type dir:2026121700000"));
    }

    // The blood-typing images go through the one tree copy: a link in a
    // task folder is left out and logged as every copy logs it, and each
    // failure logs the blood-typing copy's own line and ends the kind.
    void bloodTypeCopy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("images"); // below BloodType
        QTest::addColumn<QString>("logLine"); // {ex}: the export folder, {src}: the task's images
        const QString task = QDate::currentDate().toString("yyyyMMdd") + "120000";
        QTest::newRow("links among the images")
            << "" << (QStringList({"R:3"}) << steps(1, 3) << "E:0")
            << QStringList({task + "/a.jpg", task + "/b.jpg"}) << "copyDirFile skip link:{src}c.jpg";
        QTest::newRow("stick pulled after an image")
            << "stick" << (QStringList({"R:3"}) << steps(1, 2) << "E:1") << QStringList()
            << "copyBloodTypeImages getUdiskPath().isEmpty()";
        QTest::newRow("a file where the folder goes")
            << "mkpath" << (QStringList({"R:3"}) << steps(1, 1) << "E:1") << QStringList()
            << "blood type mkpath false:{ex}/BloodType/" + task;
        QTest::newRow("an image the stick cannot hold")
            << "full" << (QStringList({"R:3"}) << steps(1, 2) << "E:1") << QStringList({task + "/a.jpg"})
            << "blood type copy false:{src}b.jpg";
    }

    void bloodTypeCopy()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, events);
        QFETCH(QStringList, images);
        QFETCH(QString, logLine);
        const QString task = QDate::currentDate().toString("yyyyMMdd") + "120000";
        const QString src = AppPaths::appPath("BloodTypeImages/" + task + "/");
        QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/202612/20261201/run1.csv"), "r"));
        QVERIFY(tqtest::writeFile(src + "a.jpg", "A"));
        QVERIFY(tqtest::writeFile(src + "b.jpg", QByteArray(512 * 1024, 'b')));
        // Links to a photograph and a folder outside the images.
        QVERIFY(tqtest::writeFile(AppPaths::appPath("other/photos/x.jpg"), "X"));
        QVERIFY(QFile::link(AppPaths::appPath("other/photos/x.jpg"), src + "c.jpg"));
        QVERIFY(QFile::link(AppPaths::appPath("other/photos"), src + "d"));
        setAll(true, false, false, false, false, false);
        if (fault == "stick") {
            bar()->setInterval(10);
            bar()->start();
        }
        QString ex;
        std::atomic<bool> seen {false};
        Recorder rec(exporter(), [&](int step) {
            if (fault == "mkpath" && step == 1) {
                ex = exportFolder();
                tqtest::writeFile(ex + "/BloodType", "in the way");
            } else if (fault == "stick" && step == 2) {
                seen = pullStickSeen();
            }
        });
        bool ended = false;
        if (fault == "full") {
            const tqtest::FileSizeLimit full(256 * 1024);
            QVERIFY(full.set());
            ended = runExport();
        } else {
            ended = runExport();
        }
        QVERIFY(ended);
        QCOMPARE(seen.load(), fault == "stick");
        QCOMPARE(rec.events(), events);
        if (fault != "stick") {
            ex = exportFolder();
            QCOMPARE(filesBelow(ex + "/BloodType"), images);
            if (fault != "mkpath")
                QCOMPARE(dirsBelow(ex + "/BloodType"), QStringList({task}));
        }
        const QString log = tqtest::logText("main");
        logLine.replace("{ex}", ex).replace("{src}", src);
        QVERIFY2(log.contains(logLine), qPrintable(logLine));
        QCOMPARE(log.contains("Export file ok"), fault.isEmpty());
        QCOMPARE(wholeExports().size(), fault.isEmpty() ? 1 : 0);
    }

    void resultTable()
    {
        const QDate day = QDate::currentDate();
        addReport("late", "PT", "12.5", QDateTime(day, QTime(23, 59, 59)));
        addReport("p,1", "APTT/PT", "30.1;12.0", QDateTime(day.addDays(-1), QTime(0, 0, 0)));
        addReport("=HYPERLINK(\"x\")", "+cmd", " -2", QDateTime(day, QTime(9, 5, 7)));
        addReport("@SUM(A1)", "say \"hi\"", "a\nb", QDateTime(day, QTime(9, 6, 0)));
        // A full-width blank before the formula, a tab first; a negative value stays text, as before.
        addReport("\u3000=1+2", "\tPT", "-0.5", QDateTime(day, QTime(9, 7, 0)));
        addReport("outside", "PT", "1", QDateTime(day.addDays(-2), QTime(23, 59, 59)));
        addReport("after", "PT", "1", QDateTime(day.addDays(1), QTime(0, 0, 0)));
        setAll(false, false, false, false, false, true);
        exporter()->m_startDate = day.addDays(-1);
        exporter()->m_endDate = day;
        Recorder rec(exporter());
        QVERIFY(runExport());
        const auto stamp = [](const QDate& d, const char* t) { return d.toString("yyyyMMdd").toUtf8() + "-" + t; };
        const QByteArray expected = kHeader + "\n"
                                    + "\"p,1\",APTT/PT,30.1;12.0," + stamp(day.addDays(-1), "000000") + "\n"
                                    + "\"'=HYPERLINK(\"\"x\"\")\",'+cmd,' -2," + stamp(day, "090507") + "\n"
                                    + "'@SUM(A1),\"say \"\"hi\"\"\",\"a\nb\"," + stamp(day, "090600") + "\n"
                                    + "'\u3000=1+2,'\tPT,'-0.5," + stamp(day, "090700") + "\n"
                                    + "late,PT,12.5," + stamp(day, "235959");
        QCOMPARE(tqtest::readFile(exportFolder() + "/TestResult/TestResult.csv"), expected);
        QCOMPARE(rec.events(), QStringList({"R:1", "S:1", "E:0"}));
    }

    // Results alone with nothing in the range: range 0 and no end signal
    // (the dialog reports "no data"), an empty results folder stays.
    void noResultInRange()
    {
        addReport("old", "PT", "1", QDateTime(QDate::currentDate().addDays(-10), QTime(8, 0)));
        setAll(false, false, false, false, false, true);
        exporter()->m_startDate = QDate::currentDate();
        exporter()->m_endDate = QDate::currentDate();
        Recorder rec(exporter());
        QVERIFY(runExport());
        QCOMPARE(rec.events(), QStringList({"R:0"}));
        QCOMPARE(wholeExports().size(), 1);
        const QString ex = exportFolder();
        QCOMPARE(dirsBelow(ex), QStringList({"TestResult"}));
        QCOMPARE(filesBelow(ex), QStringList());
    }

    // An export with nothing to copy is its folders alone, which no file's
    // flush follows: the stick is flushed while the folder still has the
    // name of a run in progress, so a stick pulled once the name says whole
    // holds the folders it names. The first flush is held: the folders are
    // there and no folder the import takes.
    void foldersFlushedBeforeTheNameSaysWhole()
    {
        setAll(false, true, false, false, false, false); // no QC file to copy
        const QString hold = m_env->testRoot().path("sync-held");
        QVERIFY(tqtest::writeFile(hold, "held"));
        tqtest::FakeToolEnv tools;
        tools.set("TQ310_FAKE_SYNC_HOLD", hold.toLocal8Bit());
        const auto release = qScopeGuard([&] { QFile::remove(hold); });
        tqtest::ToolCalls::clear();
        Recorder rec(exporter());
        exporter()->startExport();
        QTRY_COMPARE_WITH_TIMEOUT(tqtest::ToolCalls::of("sync").size(), 1, 20000);
        QCOMPARE(wholeExports(), QStringList());
        QCOMPARE(dirsBelow(exportFolder()), QStringList({"qcCsvFile"}));
        QVERIFY(QFile::remove(hold));
        QVERIFY(exporter()->wait(60000));
        QCOMPARE(rec.events(), QStringList({"R:0"}));
        QCOMPARE(wholeExports().size(), 1);
    }

    // With another kind the results table holds its header alone, and its
    // step lies within the range.
    void headerOnlyWithOtherKinds()
    {
        tqtest::writeFile(AppPaths::appPath("qcCsvFile/qc1.csv"), "qc1");
        setAll(false, true, false, false, false, true);
        exporter()->m_startDate = QDate::currentDate().addDays(-1);
        exporter()->m_endDate = QDate::currentDate();
        Recorder rec(exporter());
        QVERIFY(runExport());
        QCOMPARE(tqtest::readFile(exportFolder() + "/TestResult/TestResult.csv"), kHeader);
        QCOMPARE(rec.events(), QStringList({"R:2", "S:1", "S:2", "E:0"}));
    }

    void noStick()
    {
        pullStick();
        setAll(true, true, true, true, true, true);
        Recorder rec(exporter());
        QVERIFY(runExport());
        QCOMPARE(rec.events(), QStringList({"E:1"}));
        QVERIFY(!QFileInfo::exists(stick()->path()));
    }

    // The stick goes while the copy runs, seen through the running
    // status-bar refresher: the copy stops at the next entry, the later
    // kinds fail as well, one end signal 1.
    void stickPulledDuringCopy()
    {
        for (int i = 0; i < 6; ++i)
            tqtest::writeFile(AppPaths::appPath(QStringLiteral("qcCsvFile/qc%1.csv").arg(i)), "qc");
        tqtest::writeFile(AppPaths::appPath("selfCheckFile/sc.csv"), "sc");
        addReport("p1", "PT", "12.5", QDateTime::currentDateTime());
        setAll(false, true, true, false, false, true);
        bar()->setInterval(10);
        bar()->start();
        std::atomic<bool> seen {false};
        Recorder rec(exporter(), [&seen](int step) {
            if (step == 2)
                seen = pullStickSeen();
        });
        QVERIFY(runExport());
        QVERIFY(seen);
        QVERIFY(bar()->getUdiskPath().isEmpty());
        QCOMPARE(rec.events(), QStringList({"R:8", "S:1", "S:2", "S:3", "E:1"}));
        QVERIFY(tqtest::logText("main").contains("copyDirFile getUdiskPath().isEmpty()"));
        QVERIFY(tqtest::logText("main").contains("Export file false"));
    }

    // A folder of the export goes while the stick stays (removed by hand or
    // by another program): the run ends at the first file whose folder is
    // missing, with end 1; nothing is created again and nothing more is
    // written, so no partial export is left that looks like the newest one.
    void folderGoneDuringCopy_data()
    {
        QTest::addColumn<QString>("removed"); // below the export folder; "" the folder itself
        QTest::addColumn<int>("atStep");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("files");
        const QString task = QDate::currentDate().toString("yyyyMMdd") + "120000";
        const QStringList runs({"csvFile/202612/20261201/run1.csv", "csvFile/202612/20261201/run2.csv",
                                "csvFile/202612/20261201/run3.csv"});
        const QStringList images({"BloodType/" + task + "/a.jpg", "BloodType/" + task + "/b.jpg"});
        QTest::newRow("export folder") << "" << 1 << (QStringList({"R:8"}) << steps(1, 1) << "E:1") << QStringList();
        QTest::newRow("month folder") << "csvFile/202612/20261201" << 2
                                      << (QStringList({"R:8"}) << steps(1, 2) << "E:1") << QStringList();
        QTest::newRow("folder of a later kind") << "qcCsvFile" << 1 << (QStringList({"R:8"}) << steps(1, 5) << "E:1")
                                                << runs + images;
        QTest::newRow("blood-typing folder") << "BloodType" << 4 << (QStringList({"R:8"}) << steps(1, 4) << "E:1")
                                             << runs;
    }

    void folderGoneDuringCopy()
    {
        QFETCH(QString, removed);
        QFETCH(int, atStep);
        QFETCH(QStringList, events);
        QFETCH(QStringList, files);
        files.sort();
        for (const char* run : {"run1", "run2", "run3"})
            tqtest::writeFile(AppPaths::appPath(QStringLiteral("csvFile/202612/20261201/%1.csv").arg(run)), run);
        const QString task = QDate::currentDate().toString("yyyyMMdd") + "120000";
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/" + task + "/a.jpg"), "A");
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/" + task + "/b.jpg"), "B");
        tqtest::writeFile(AppPaths::appPath("qcCsvFile/qc1.csv"), "qc1");
        tqtest::writeFile(AppPaths::appPath("selfCheckFile/sc1.csv"), "sc1");
        addReport("p1", "PT", "12.5", QDateTime::currentDateTime());
        setAll(true, true, true, false, false, true);
        bool gone = false;
        Recorder rec(exporter(), [&](int step) {
            if (step != atStep)
                return;
            const QString ex = exportFolder();
            gone = !ex.isEmpty() && QDir(removed.isEmpty() ? ex : ex + "/" + removed).removeRecursively();
        });
        QVERIFY(runExport());
        QVERIFY(gone);
        QCOMPARE(rec.events(), events);
        if (removed.isEmpty()) {
            QCOMPARE(QDir(stick()->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
        } else {
            QCOMPARE(filesBelow(exportFolder()), files);
            QVERIFY(!QFileInfo::exists(exportFolder() + "/" + removed));
        }
        QCOMPARE(wholeExports(), QStringList());
        QVERIFY(tqtest::logText("main").contains("Export file false"));
    }

    // A stick that fills up: the write of a test file fails, no part of it
    // is left, the blood-typing images are not tried, QC still goes, end 1.
    void fullStick()
    {
        tqtest::writeFile(AppPaths::appPath("csvFile/202612/20261201/a_small.csv"), "small");
        tqtest::writeFile(AppPaths::appPath("csvFile/202612/20261201/b_big.csv"), QByteArray(512 * 1024, 'x'));
        tqtest::writeFile(AppPaths::appPath("BloodTypeImages/" + QDate::currentDate().toString("yyyyMMdd")
                                            + "120000/p.jpg"),
                          "img");
        tqtest::writeFile(AppPaths::appPath("qcCsvFile/qc1.csv"), "qc1");
        setAll(true, true, false, false, false, false);
        Recorder rec(exporter());
        bool ended = false;
        {
            const tqtest::FileSizeLimit full(256 * 1024);
            QVERIFY(full.set());
            ended = runExport();
        }
        QVERIFY(ended);
        const QString ex = exportFolder();
        QCOMPARE(filesBelow(ex), QStringList({"csvFile/202612/20261201/a_small.csv", "qcCsvFile/qc1.csv"}));
        QVERIFY(!QFileInfo::exists(ex + "/BloodType"));
        QCOMPARE(rec.events(), QStringList({"R:4", "S:1", "S:2", "E:1"}));
        QCOMPARE(wholeExports(), QStringList());
    }

    // The database is copied while the program's connection holds an open
    // write: the copy opens, passes its check and holds the committed rows
    // only; the journal is not carried along. In write-ahead mode (which a
    // file keeps once any connection set it) the committed rows are still in
    // the log beside the file, so a copy of the file alone would miss them.
    void databaseWhileOpen_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("sideFile");
        QTest::newRow("rollback journal") << "delete" << "-journal";
        QTest::newRow("write-ahead log") << "wal" << "-wal";
    }

    void databaseWhileOpen()
    {
        QFETCH(QString, mode);
        QFETCH(QString, sideFile);
        QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
        QSqlQuery setMode(db);
        QVERIFY(setMode.exec("PRAGMA journal_mode = " + mode));
        QVERIFY(setMode.next());
        QCOMPARE(setMode.value(0).toString(), mode);
        setMode.finish();
        for (int i = 0; i < 50; ++i)
            addReport(QStringLiteral("c%1").arg(i), "PT", "1", QDateTime::currentDateTime());
        QVERIFY(db.transaction());
        addReport("uncommitted", "PT", "1", QDateTime::currentDateTime());
        QVERIFY(QFileInfo::exists(tqtest::mainDatabaseFile() + sideFile));
        setAll(false, false, false, true, false, false);
        Recorder rec(exporter());
        QVERIFY(runExport());
        QVERIFY(db.rollback());
        const QString copy = exportFolder() + "/Database/TQ310.db";
        QCOMPARE(filesBelow(exportFolder()), QStringList({"Database/TQ310.db"}));
        QCOMPARE(tqtest::selectSql(copy, "PRAGMA quick_check").value(0).value(0).toString(), QString("ok"));
        QCOMPARE(tqtest::selectSql(copy, "SELECT COUNT(*) FROM TestReport").value(0).value(0).toInt(), 50);
        QCOMPARE(tqtest::selectSql(copy, "SELECT COUNT(*) FROM TestReport WHERE pid = 'uncommitted'")
                     .value(0)
                     .value(0)
                     .toInt(),
                 0);
        QCOMPARE(tqtest::tableNames(copy), tqtest::tableNames(tqtest::mainDatabaseFile()));
        // In rollback mode whatever the file's mode (header bytes 18 and
        // 19): read on the stick or after an import, it needs no log or
        // shared memory beside it.
        QCOMPARE(tqtest::readFile(copy).mid(18, 2), QByteArray("\x01\x01", 2));
        QCOMPARE(rec.events(), QStringList({"R:1", "S:1", "E:0"}));
    }

    // In rollback mode (a file system without the log's shared memory), a
    // long write that has spilled uncommitted pages into the file holds
    // the file locked: the copy waits its bound and fails rather than carry
    // those pages to the stick; nothing of it is left there.
    void databaseLockedByWrite()
    {
        QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
        QVERIFY(QSqlQuery(db).exec("PRAGMA journal_mode = delete"));
        for (int i = 0; i < 20; ++i)
            addReport(QStringLiteral("c%1").arg(i), "PT", "1", QDateTime::currentDateTime());
        QSqlQuery(db).exec("PRAGMA cache_size = 1");
        const QByteArray before = tqtest::readFile(tqtest::mainDatabaseFile());
        QVERIFY(db.transaction());
        for (int i = 0; i < 300; ++i)
            addReport(QStringLiteral("u%1").arg(i), QString(200, 'x'), "1", QDateTime::currentDateTime());
        // The uncommitted rows are in the file itself now.
        QVERIFY(tqtest::readFile(tqtest::mainDatabaseFile()) != before);
        setAll(false, false, false, true, false, false);
        Recorder rec(exporter());
        QVERIFY(runExport());
        QVERIFY(db.rollback());
        QCOMPARE(rec.events(), QStringList({"R:1", "E:1"}));
        QCOMPARE(filesBelow(exportFolder()), QStringList());
        QCOMPARE(wholeExports(), QStringList());
    }

    // What a cut export left goes with the next run, which would carry it
    // all again; a whole export and the user's own folders stay.
    void cutExportGoesWithTheNextRun()
    {
        const QString older = stick()->file("Kelvra_Data_SN1_20240101000000");
        QVERIFY(tqtest::writeFile(older + "/csvFile/a.csv", "older"));
        QVERIFY(tqtest::writeFile(stick()->file("photos/p.jpg"), "mine"));
        QVERIFY(tqtest::writeFile(stick()->file(".hidden/h.txt"), "mine"));
        tqtest::writeFile(AppPaths::appPath("csvFile/202612/20261201/a_small.csv"), "small");
        tqtest::writeFile(AppPaths::appPath("csvFile/202612/20261201/b_big.csv"), QByteArray(512 * 1024, 'x'));
        tqtest::writeFile(AppPaths::appPath("qcCsvFile/qc1.csv"), "qc1");
        const QStringList before = QDir(stick()->path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        setAll(true, true, false, false, false, false);
        {
            Recorder rec(exporter());
            const tqtest::FileSizeLimit full(256 * 1024);
            QVERIFY(full.set());
            QVERIFY(runExport());
            QVERIFY(rec.events().endsWith("E:1"));
        }
        QStringList cut = QDir(stick()->path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& d : before)
            cut.removeAll(d);
        QCOMPARE(cut.size(), 1);
        QCOMPARE(wholeExports(), QStringList({"Kelvra_Data_SN1_20240101000000"}));

        setAll(false, true, false, false, false, false);
        Recorder rec(exporter());
        QVERIFY(runExport());
        QCOMPARE(rec.events(), QStringList({"R:1", "S:1", "E:0"}));
        QStringList now = QDir(stick()->path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& d : before)
            QVERIFY2(now.removeAll(d) == 1, qPrintable(d));
        // Only the new whole export is added: nothing of the cut one.
        QCOMPARE(now.size(), 1);
        QStringList whole = wholeExports();
        whole.sort();
        QStringList expected({"Kelvra_Data_SN1_20240101000000", now.first()});
        expected.sort();
        QCOMPARE(whole, expected);
        QCOMPARE(filesBelow(stick()->file(now.first())), QStringList({"qcCsvFile/qc1.csv"}));
        QCOMPARE(tqtest::readFile(older + "/csvFile/a.csv"), QByteArray("older"));
        QCOMPARE(tqtest::readFile(stick()->file("photos/p.jpg")), QByteArray("mine"));
        QCOMPARE(tqtest::readFile(stick()->file(".hidden/h.txt")), QByteArray("mine"));
    }

    // The program ends during an export: the end cuts it before the next
    // file and waits for it; the files already on the stick are whole and
    // nothing of the file it would have copied next is there. Runs last: it
    // stops every service of the test program.
    void theProgramsEndCutsAnExportBetweenFiles()
    {
        for (int i = 0; i < 6; ++i)
            tqtest::writeFile(AppPaths::appPath(QStringLiteral("qcCsvFile/qc%1.csv").arg(i)), "qc");
        setAll(false, true, false, false, false, false);
        std::atomic<bool> held {false};
        Recorder rec(exporter(), [&held](int step) {
            if (step != 2)
                return;
            held = true;
            // The export is held here until the end asks it to stop.
            tqtest::waitUntil([] { return exporter()->isInterruptionRequested(); }, 20000);
        });
        exporter()->startExport();
        QTRY_VERIFY_WITH_TIMEOUT(held, 20000);
        stopWorkerThreads();
        QVERIFY(exporter()->isFinished());
        QVERIFY(endLoggedAfter(tqtest::logText("main"), QStringLiteral("ExportFileThread end")));
        QCOMPARE(rec.events(), QStringList({"R:6", "S:1", "S:2", "E:1"}));
        const QString folder = exportFolder();
        QCOMPARE(filesBelow(folder), QStringList({"qcCsvFile/qc0.csv", "qcCsvFile/qc1.csv"}));
        for (const QString& f : filesBelow(folder))
            QCOMPARE(tqtest::readFile(folder + "/" + f), QByteArray("qc"));
    }

private:
    std::unique_ptr<tqtest::DatabaseTestRoot> m_env;

};

TQ_TEST_MAIN(TestExportFile)
#include "tst_exportfile.moc"
