// The data import from the newest export folder of the USB stick: range,
// steps and the one message; the newest folder; every way a run can fail
// (no stick, no data, a pulled stick, a full disk, a damaged or foreign
// database, a file that cannot be replaced) leaves the instrument's data as
// it was; a run killed at any point leaves each file old or new and a
// database the next start opens; the import flag comes last. An export
// cut short beside an older one (the program ended after any file, the
// stick pulled or full) leaves the older one the newest.

#include "main/startup.h"
#include "../cloud/CloudLib.h"
#include "FakeStick.h"
#include "FakeTools.h"
#include "ProgramApplication.h"
#include "FileSizeLimit.h"
#include "TestDatabase.h"
#include "QuietStatusSources.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Database/qx/QxSqlDatabase.h"
#include "SingletonThreads/Copy/ExportFileThread.h"
#include "SingletonThreads/Copy/ImportFileThread.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/wifi/wifiinfo.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Review/resultwidget.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

using FileMap = QMap<QString, QByteArray>;

QString tr0(const char* text) { return QCoreApplication::translate("QObject", text); }

StatusBarThread* bar() { return StatusBarThread::getInstance(); }
ImportFileThread* importer() { return ImportFileThread::getInstance(); }

// The stick of the current test.
std::unique_ptr<tqtest::FakeStick>& stick()
{
    static std::unique_ptr<tqtest::FakeStick> s;
    return s;
}

QString stickRoot() { return stick()->path().chopped(1); }

void pullStick() { stick()->pull(); }

// Every file below folder (hidden ones too) with its bytes.
FileMap snapshot(const QString& folder)
{
    FileMap m;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        m.insert(QDir(folder).relativeFilePath(p), tqtest::readFile(p));
    }
    return m;
}

QStringList pids(const QString& file)
{
    QStringList out;
    for (const QVariantList& row : tqtest::selectSql(file, QStringLiteral("SELECT pid FROM TestReport ORDER BY pid")))
        out << row.first().toString();
    return out;
}

int reportCount(const QString& file)
{
    const auto rows = tqtest::selectSql(file, QStringLiteral("SELECT COUNT(*) FROM TestReport"));
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

QString quickCheck(const QString& file)
{
    const auto rows = tqtest::selectSql(file, QStringLiteral("PRAGMA quick_check"));
    return rows.isEmpty() ? QString() : rows.first().first().toString();
}

// A database file made by the program, holding one report per pid. Made
// once per list: each making runs the whole database start-up, which most
// tests do many times over.
QByteArray programDatabase(const QStringList& reportPids)
{
    static QMap<QStringList, QByteArray> made;
    const auto known = made.constFind(reportPids);
    if (known != made.constEnd())
        return known.value();
    const QString name = QStringLiteral("maker.db");
    QByteArray bytes;
    {
        tqtest::TestDatabase maker(name);
        sqlInit(name);
        for (const QString& pid : reportPids) {
            TestReport r;
            r.pid = pid;
            r.visible = true;
            if (qx::dao::insert(r).type() != QSqlError::NoError)
                qWarning() << "insert failed";
        }
        qx::QxSqlDatabase::closeAllDatabases();
        bytes = tqtest::readFile(maker.file());
        QFile::remove(maker.file());
    }
    made.insert(reportPids, bytes);
    return bytes;
}

// A database file built from `start` (empty: a new file) with the
// statements run on it.
QByteArray editedDatabase(const QByteArray& start, const QStringList& statements)
{
    const QString file = AppPaths::appPath(QStringLiteral("edited.db"));
    QFile::remove(file);
    QByteArray bytes;
    if ((start.isEmpty() || tqtest::writeFile(file, start)) && tqtest::execSql(file, statements))
        bytes = tqtest::readFile(file);
    QFile::remove(file);
    return bytes;
}

// The statements that rebuild TestReport of a database of the program with
// its CREATE text (the one the program ran) edited: `from` replaced by `to`
// (empty `from`: `to` goes before the closing bracket, a column added at the
// end); `fill` gives the values of added columns for the copied rows.
QStringList rebuiltReports(const QString& from, const QString& to, const QString& fill)
{
    QString create = qx::QxClass<TestReport>::getSingleton()->sqlCreateTable();
    if (from.isEmpty())
        create.insert(create.lastIndexOf(QLatin1Char(')')), to);
    else if (create.contains(from))
        create.replace(create.indexOf(from), from.size(), to);
    else
        qWarning() << "cannot edit TestReport at" << from;
    return {QStringLiteral("ALTER TABLE TestReport RENAME TO TestReport_old"), create,
            QStringLiteral("INSERT INTO TestReport SELECT *%1 FROM TestReport_old").arg(fill),
            QStringLiteral("DROP TABLE TestReport_old")};
}

// The tables of an older program version (before the card type, the import
// mark and several other columns) with the given version row, if any.
QStringList olderSchema(const QString& version, const QStringList& reportPids)
{
    QStringList s {
        "CREATE TABLE Version (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, version TEXT, mTime TIMESTAMP)",
        "CREATE TABLE TestReport (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, pid TEXT, animalType TEXT, "
        "testEndDT TIMESTAMP, visible SMALLINT, subItemName TEXT, testResult TEXT, isSendCloud SMALLINT, "
        "cardType INTEGER)",
        "CREATE TABLE QCReport (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, qualityControlDetectTime TIMESTAMP, "
        "detectResult TEXT, visible SMALLINT)",
        "CREATE TABLE ReferenceRangeTable (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, mainItemName TEXT, "
        "subItemName TEXT, animalType TEXT, lowwerReference FLOAT, upperReference FLOAT, lowwerLimit FLOAT, "
        "upperLimit FLOAT, decPrecision INTEGER, uint TEXT)",
        "INSERT INTO QCReport (qualityControlDetectTime, detectResult, visible) VALUES "
        "('2024-02-01T09:00:00.000', '1.5', 1)",
    };
    // The last report is of the second card type.
    for (const QString& pid : reportPids)
        s << QStringLiteral("INSERT INTO TestReport (pid, animalType, testEndDT, visible, subItemName, testResult, "
                            "isSendCloud, cardType) VALUES ('%1', 'Dog', '2024-02-01T10:00:00.000', 1, 'PT', '20', "
                            "1, %2)")
                 .arg(pid)
                 .arg(pid == reportPids.last() ? 2 : 1);
    if (!version.isNull())
        s << QStringLiteral("INSERT INTO Version (version, mTime) VALUES ('%1', '2024-01-01T00:00:00.000')").arg(version);
    return s;
}

// The columns of the tables of edited databases.
void databaseColumns()
{
    QTest::addColumn<bool>("fromProgram"); // the statements edit a database of the program
    QTest::addColumn<QStringList>("statements");
}

// The review list as the page reads it: its count and every page.
class ReviewList : public ResultWidget
{
public:
    QStringList pids()
    {
        getAllPage();
        QStringList out;
        for (int page = 0; page < 1000; ++page) {
            const QList<QSharedPointer<TestReport>> reports = getPageResults(page);
            if (reports.isEmpty())
                break;
            for (const auto& r : reports)
                out << r->pid;
        }
        out.sort();
        return out;
    }
};

// What the program's own start makes of a database: every table and index
// with each column's declared type, and its triggers and views.
QStringList schemaOf(const QString& file)
{
    QStringList out;
    for (const QVariantList& row :
         tqtest::selectSql(file, "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name")) {
        const QString type = row.at(0).toString();
        const QString name = row.at(1).toString();
        if (type == QLatin1String("table")) {
            for (const QString& column : tqtest::tableColumns(file, name))
                out << name + QLatin1Char('.') + column;
        } else {
            out << type + QLatin1Char(' ') + name + QLatin1Char(' ') + row.at(2).toString();
        }
    }
    out.sort();
    return out;
}

// The schema of a database the program made at its start.
QStringList programSchema()
{
    static QStringList schema;
    if (schema.isEmpty()) {
        const QString name = QStringLiteral("schema.db");
        tqtest::TestDatabase maker(name);
        sqlInit(name);
        qx::QxSqlDatabase::closeAllDatabases();
        schema = schemaOf(maker.file());
        QFile::remove(maker.file());
    }
    return schema;
}

const QStringList kOldPids = {QStringLiteral("old-1"), QStringLiteral("old-2")};
const QStringList kNewPids = {QStringLiteral("new-1"), QStringLiteral("new-2"), QStringLiteral("new-3")};

// The signals of one run in the order they came.
struct Run
{
    QStringList events; // "range 4", "step 1", ..., "msg 0 <text>"
    int msgCount() const { return events.filter(QRegularExpression(QStringLiteral("^msg "))).size(); }
    QString lastMsg() const
    {
        for (int i = events.size() - 1; i >= 0; --i)
            if (events.at(i).startsWith(QLatin1String("msg ")))
                return events.at(i);
        return QString();
    }
};

Run runImport()
{
    Run run;
    QMutex mutex;
    auto add = [&](const QString& e) {
        QMutexLocker lock(&mutex);
        run.events << e;
    };
    ImportFileThread* t = importer();
    const auto c1 = QObject::connect(t, &ImportFileThread::sigBarRange, t,
                                     [&](int r) { add(QStringLiteral("range %1").arg(r)); }, Qt::DirectConnection);
    const auto c2 = QObject::connect(t, &ImportFileThread::sigImporting, t,
                                     [&](int i) { add(QStringLiteral("step %1").arg(i)); }, Qt::DirectConnection);
    const auto c3 = QObject::connect(
        t, &ImportFileThread::sigImportMsg, t,
        [&](int type, const QString& msg) { add(QStringLiteral("msg %1 %2").arg(type).arg(msg)); },
        Qt::DirectConnection);
    t->startThread();
    const bool ended = t->wait(120000);
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    QObject::disconnect(c3);
    if (!ended)
        qWarning() << "import thread did not end";
    return run;
}

// The pids on the calling thread's own connection, sorted.
QStringList pidsHere()
{
    QList<QSharedPointer<TestReport>> all;
    if (qx::dao::fetch_all(all).type() != QSqlError::NoError)
        return {QStringLiteral("fetch failed")};
    QStringList out;
    for (const auto& r : qAsConst(all))
        out << r->pid;
    out.sort();
    return out;
}

bool importFlag() { return Config::readIniPara("CloudService", "IsImportDb", false, AppPaths::settingsFile()); }

} // namespace

class TestImportFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setDbPauseMs(0);
        bar()->setSources(std::unique_ptr<StatusBarThread::Sources>(new tqtest::QuietStatusSources));
        bar()->setUdiskWait(200);
        bar()->setInterval(20);
    }

    void cleanupTestCase()
    {
        bar()->stopThread();
        bar()->setSources(nullptr);
        ImportFileThread::setDiePoint({});
        TQFileInterface::setFileSystemProbe({});
    }

    void init() { setUpInstrument(); }

    void cleanup()
    {
        ImportFileThread::setDiePoint({});
        TQFileInterface::setFileSystemProbe({});
        tearDown();
    }

    void pathSortPutsTheNewestFirst_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("aFirst");
        QTest::newRow("march before january") << "Kelvra_Data_SN1_20260315080000" << "Kelvra_Data_SN1_20260101080000" << true;
        QTest::newRow("january not before march") << "Kelvra_Data_SN1_20260101080000" << "Kelvra_Data_SN1_20260315080000" << false;
        QTest::newRow("one second later") << "Kelvra_Data_SN1_20260101080001" << "Kelvra_Data_SN1_20260101080000" << true;
        QTest::newRow("serial does not count") << "Kelvra_Data_A_20260102000000" << "Kelvra_Data_Z_20260101000000" << true;
        QTest::newRow("equal stamps") << "Kelvra_Data_A_20260101000000" << "Kelvra_Data_B_20260101000000" << false;
        QTest::newRow("valid before invalid") << "Kelvra_Data_A_20200101000000" << "Kelvra_Data_A_notastamp" << true;
        QTest::newRow("invalid not before valid") << "Kelvra_Data_A_20261301000000" << "Kelvra_Data_A_20200101000000" << false;
    }

    void pathSortPutsTheNewestFirst()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, aFirst);
        QCOMPARE(pathSort(a, b), aFirst);
    }

    // 3 CSV files, 1 database and 2 other files: range 4, steps 1 to 6,
    // then the one success message; same names replaced, others kept.
    void importsTheExportAndReportsEachFile()
    {
        const QString exp = makeExport(QStringLiteral("20260315080000"));
        // Not copied: hidden files, empty folders.
        QVERIFY(tqtest::writeFile(exp + "/csvFile/.hidden.csv", "hidden"));
        QVERIFY(tqtest::writeFile(exp + "/csvFile/.Trash/z.csv", "hidden folder"));
        QVERIFY(QDir().mkpath(exp + "/csvFile/empty/deeper"));
        // Nor links, which could lead off the stick.
        QVERIFY(QFile::link(exp + "/csvFile/a.csv", exp + "/csvFile/link.csv"));
        QVERIFY(QFile::link(exp + "/csvFile/sub", exp + "/csvFile/linkdir"));
        // A journal of the old database must not be played into the new.
        QVERIFY(tqtest::writeFile(tqtest::mainDatabaseFile() + "-journal", QByteArray(512, 'j')));
        startBar();

        const Run run = runImport();
        QStringList expected {"range 4"};
        for (int i = 1; i <= 6; ++i)
            expected << QStringLiteral("step %1").arg(i);
        expected << QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启");
        QCOMPARE(run.events, expected);

        const FileMap csv = snapshot(AppPaths::appPath("csvFile"));
        QCOMPARE(csv.value("a.csv"), QByteArray("new a"));
        QCOMPARE(csv.value("sub/c.csv"), QByteArray("new c"));
        QCOMPARE(csv.value("notes.txt"), QByteArray("new notes"));
        QCOMPARE(csv.value("keep.csv"), QByteArray("old keep"));   // not in the export
        QVERIFY(!csv.contains(".hidden.csv"));
        QVERIFY(!csv.contains("link.csv"));
        QVERIFY(!QFileInfo(AppPaths::appPath("csvFile/linkdir")).isSymLink());
        QVERIFY(!QFileInfo::exists(AppPaths::appPath("csvFile/linkdir")));
        QVERIFY(!QFileInfo::exists(AppPaths::appPath("csvFile/empty")));
        QCOMPARE(tqtest::readFile(AppPaths::appPath("Database/readme.txt")), QByteArray("new readme"));
        QVERIFY(!QFileInfo::exists(tqtest::mainDatabaseFile() + "-journal"));
        QCOMPARE(pids(tqtest::mainDatabaseFile()), kNewPids);
        QVERIFY(importFlag());
        QVERIFY(!QFileInfo::exists(AppPaths::appPath(".import")));

        // The next start marks the imported results.
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT COUNT(*) FROM TestReport WHERE isImport = 1")
                     .first()
                     .first()
                     .toInt(),
                 3);
        QVERIFY(!importFlag());
    }

    void importsOnlyTheNewestExportFolder()
    {
        const QString march = makeExport(QStringLiteral("20260315080000"));
        const QString january = makeExport(QStringLiteral("20260101080000"));
        const QString broken = makeExport(QStringLiteral("2026xx15080000"));
        const QString lowerCase = stickRoot() + "/kelvra_data_SN1_20261231235959";
        for (const QString& other : {january, broken}) {
            QVERIFY(tqtest::writeFile(other + "/csvFile/a.csv", "not the newest"));
            QVERIFY(tqtest::writeFile(other + "/csvFile/only-" + QFileInfo(other).fileName() + ".csv", "x"));
        }
        QVERIFY(tqtest::writeFile(lowerCase + "/csvFile/a.csv", "wrong prefix"));
        QVERIFY(tqtest::writeFile(lowerCase + "/Database/TQ310.db", programDatabase({"lower"})));
        QVERIFY(tqtest::writeFile(march + "/csvFile/only-march.csv", "march"));
        startBar();

        const Run run = runImport();
        QCOMPARE(run.lastMsg(), QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启"));
        const FileMap csv = snapshot(AppPaths::appPath("csvFile"));
        QCOMPARE(csv.value("a.csv"), QByteArray("new a"));
        QCOMPARE(csv.value("only-march.csv"), QByteArray("march"));
        for (const QString& name : csv.keys())
            QVERIFY2(!name.startsWith("only-Kelvra"), qPrintable(name));
    }

    // The instrument exports its own data (3 CSV files, 2 files of the
    // database folder, the results table: 6 files) beside an older whole
    // export of other data, and the export is cut short: the process ends
    // after a file (the stick as it was then is plugged in again), the stick
    // is pulled after a file and plugged in again, or the stick fills at a
    // file. The import then takes the older export; a whole one is taken.
    void cutExportLeavesTheOlderOneNewest_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<int>("atFile");
        for (int file = 1; file <= 6; ++file)
            QTest::addRow("program ended after file %d", file) << "ended" << file;
        QTest::newRow("stick pulled after file 2") << "pulled" << 2;
        QTest::newRow("stick pulled after file 5") << "pulled" << 5;
        QTest::newRow("stick full at a CSV file") << "full" << 0;
        QTest::newRow("not cut") << "" << 0;
    }

    void cutExportLeavesTheOlderOneNewest()
    {
        QFETCH(QString, cut);
        QFETCH(int, atFile);
        const QString older = makeExport(QStringLiteral("20200315080000"));
        // Making the export's database may have turned the program to a file
        // of its own.
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(tqtest::mainDatabaseFile());
        // After a.csv and b.csv: more than the full stick takes.
        if (cut == "full")
            QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/big.csv"), QByteArray(512 * 1024, 'x')));
        startBar();

        ExportFileThread* exporter = ExportFileThread::getInstance();
        exporter->m_startDate = QDate::currentDate().addYears(-100);
        exporter->m_endDate = QDate::currentDate().addYears(100);
        exporter->m_bTestData = true;
        exporter->m_bDatabase = true;
        exporter->m_bTestResult = true;
        exporter->m_bQualityControlData = false;
        exporter->m_bSelfCheckData = false;
        exporter->m_bLog = false;
        // The stick as the cut leaves it, taken on the export thread itself.
        const QString atCut = m_env->testRoot().path(QStringLiteral("stick-at-cut"));
        std::atomic<int> lastFile {0};
        std::atomic<bool> pulled {false};
        const auto c1 = QObject::connect(
            exporter, &ExportFileThread::sigExporting, exporter,
            [&](int file) {
                lastFile = file;
                if (file != atFile)
                    return;
                TQFileInterface::copyDirFile(stickRoot(), atCut, tqtest::wholeTree());
                if (cut == "pulled") {
                    pullStick();
                    pulled = tqtest::waitUntil([] { return bar()->getUdiskPath().isEmpty(); }, 20000);
                }
            },
            Qt::DirectConnection);
        std::atomic<int> end {-1};
        const auto c2 = QObject::connect(exporter, &ExportFileThread::sigExportEnd, exporter,
                                         [&end](int type) { end = type; }, Qt::DirectConnection);
        bool ended = false;
        {
            std::unique_ptr<tqtest::FileSizeLimit> full;
            if (cut == "full") {
                full = std::make_unique<tqtest::FileSizeLimit>(256 * 1024);
                QVERIFY(full->set());
            }
            exporter->startExport();
            ended = exporter->wait(60000);
        }
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        QVERIFY(ended);
        // A pulled stick fails every later file; the results table's step
        // comes all the same.
        QCOMPARE(lastFile.load(), cut == "full" ? 5 : cut == "pulled" ? atFile + 1 : 6);
        QCOMPARE(end.load(), cut == "pulled" || cut == "full" ? 1 : 0);
        QCOMPARE(pulled.load(), cut == "pulled");
        if (cut == "ended" || cut == "pulled") {
            // The stick held the older export and the cut one's files so far.
            QStringList cutFiles = snapshot(atCut).keys();
            cutFiles.erase(std::remove_if(cutFiles.begin(), cutFiles.end(),
                                          [&](const QString& f) { return f.startsWith(QFileInfo(older).fileName() + "/"); }),
                           cutFiles.end());
            QCOMPARE(cutFiles.size(), atFile);
            stick().reset();
            stick() = std::make_unique<tqtest::FakeStick>(QStringLiteral("sdb1"));
            QVERIFY(TQFileInterface::copyDirFile(atCut, stickRoot(), tqtest::wholeTree()));
            startBar();
        }
        QStringList exports;
        TQFileInterface::getRelaFolders(stick()->path(), QStringLiteral("Kelvra_Data_"), exports);
        exports.removeAll(QFileInfo(older).fileName());
        QCOMPARE(exports.size(), cut.isEmpty() ? 1 : 0);

        const Run run = runImport();
        QCOMPARE(run.lastMsg(), QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启"));
        const QString taken = cut.isEmpty() ? stickRoot() + "/" + exports.first() : older;
        QVERIFY2(tqtest::logText("main").contains("importPath:" + taken), qPrintable(taken));
        QCOMPARE(tqtest::readFile(AppPaths::appPath("csvFile/a.csv")), QByteArray(cut.isEmpty() ? "old a" : "new a"));
        QCOMPARE(pids(tqtest::mainDatabaseFile()), cut.isEmpty() ? kOldPids : kNewPids);
    }

    // Each of these ends with its message and the instrument's data, its
    // database and its flag exactly as they were.
    void failuresLeaveTheInstrumentAsItWas_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ranged");
        QTest::newRow("no stick") << "no stick" << tr0("找不到U盘,请检查U盘!") << false;
        QTest::newRow("no export folder") << "no folder" << tr0("导入数据不存在") << false;
        QTest::newRow("no csv file") << "no csv" << tr0("导入数据不存在") << true;
        QTest::newRow("empty database folder") << "no db" << tr0("导入数据不存在") << true;
        QTest::newRow("no TQ310.db") << "other db only" << tr0("导入数据不存在") << true;
        QTest::newRow("damaged TQ310.db") << "damaged db" << tr0("数据库文件无效,导入失败") << true;
        QTest::newRow("TQ310.db not a database") << "text db" << tr0("数据库文件无效,导入失败") << true;
        QTest::newRow("foreign TQ310.db") << "foreign db" << tr0("数据库文件无效,导入失败") << true;
        QTest::newRow("damaged second database") << "damaged other db" << tr0("数据库文件无效,导入失败") << true;
        QTest::newRow("instrument full") << "full" << tr0("仪器存储空间不足,导入失败") << true;
        QTest::newRow("stick pulled in the csv part") << "pull at 2" << tr0("导入失败") << true;
        QTest::newRow("stick pulled in the database part") << "pull at 5" << tr0("导入失败") << true;
        QTest::newRow("a file cannot be replaced") << "blocked" << tr0("导入失败") << true;
    }

    void failuresLeaveTheInstrumentAsItWas()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(bool, ranged);
        const QString exp = makeExport(QStringLiteral("20260315080000"));
        if (fault == "no stick")
            pullStick();
        else if (fault == "no folder")
            QVERIFY(QDir(exp).removeRecursively());
        else if (fault == "no csv")
            QVERIFY(QDir(exp + "/csvFile").removeRecursively());
        else if (fault == "no db")
            QVERIFY(QDir(exp + "/Database").removeRecursively() && QDir().mkpath(exp + "/Database"));
        else if (fault == "other db only")
            QVERIFY(QFile::rename(exp + "/Database/TQ310.db", exp + "/Database/TQ310_ES.db"));
        else if (fault == "damaged db")
            QVERIFY(tqtest::writeFile(exp + "/Database/TQ310.db", damaged(programDatabase(kNewPids))));
        else if (fault == "text db")
            QVERIFY(tqtest::writeFile(exp + "/Database/TQ310.db", "TestReport,QCReport,Version\n"));
        else if (fault == "foreign db")
            QVERIFY(tqtest::execSql(exp + "/Database/TQ310.db.tmp",
                                    {"CREATE TABLE Photos (id INTEGER PRIMARY KEY, name TEXT)",
                                     "INSERT INTO Photos (name) VALUES ('cat')"})
                    && QFile::remove(exp + "/Database/TQ310.db")
                    && QFile::rename(exp + "/Database/TQ310.db.tmp", exp + "/Database/TQ310.db"));
        else if (fault == "damaged other db")
            QVERIFY(tqtest::writeFile(exp + "/Database/Backup.db", damaged(programDatabase(kNewPids))));
        else if (fault == "full")
            TQFileInterface::setFileSystemProbe({{}, [](const QString&) { return qint64(64 * 1024); }});
        else if (fault.startsWith("pull at ")) {
            const int at = fault.mid(8).toInt();
            auto steps = std::make_shared<std::atomic<int>>(0);
            ImportFileThread::setDiePoint([steps, at] {
                if (++*steps == at) {
                    pullStick();
                    // The next entry is looked at once the status bar knows.
                    tqtest::holdUntil([] { return bar()->getUdiskPath().isEmpty(); }, 20000);
                }
                return false;
            });
        } else if (fault == "blocked") {
            // b.csv comes after a.csv; a folder of its name cannot be
            // replaced by a file, so a.csv must be put back.
            QVERIFY(QFile::remove(AppPaths::appPath("csvFile/b.csv")));
            QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/b.csv/inside.txt"), "old inside"));
        }
        const FileMap csvBefore = snapshot(AppPaths::appPath("csvFile"));
        const FileMap dbBefore = snapshot(AppPaths::appPath("Database"));
        const QByteArray iniBefore = tqtest::readFile(AppPaths::settingsFile());
        startBar(fault != "no stick");

        const Run run = runImport();
        QCOMPARE(run.msgCount(), 1);
        QCOMPARE(run.events.last(), QStringLiteral("msg 1 ") + message);
        QCOMPARE(run.events.first().startsWith("range "), ranged);
        // A pulled stick is seen before the next entry.
        if (fault.startsWith("pull at "))
            QVERIFY(tqtest::logText("main").contains("copyDirFile getUdiskPath().isEmpty()"));
        QCOMPARE(snapshot(AppPaths::appPath("csvFile")), csvBefore);
        QCOMPARE(snapshot(AppPaths::appPath("Database")), dbBefore);
        QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), iniBefore);
        QVERIFY(!importFlag());
        QVERIFY(!QFileInfo::exists(AppPaths::appPath(".import")));
        QCOMPARE(pids(tqtest::mainDatabaseFile()), kOldPids);
    }

    // Only a database the program can work with replaces the instrument's:
    // its tables must hold what the program reads, or what the next start's
    // upgrade brings; extra columns and tables do not matter. A refused file
    // leaves every file as it was and the next starts work on the old data.
    void refusedDatabaseLeavesTheInstrumentAsItWas_data()
    {
        databaseColumns();
        QTest::newRow("three one-column tables of the names")
            << false
            << QStringList {"CREATE TABLE Version (x TEXT)", "CREATE TABLE TestReport (x TEXT)",
                            "CREATE TABLE QCReport (x TEXT)", "INSERT INTO Version VALUES ('36')",
                            "INSERT INTO TestReport VALUES ('new-1')"};
        QTest::newRow("current version without a report column")
            << true << QStringList {"ALTER TABLE TestReport DROP COLUMN pid"};
        QTest::newRow("current version without a QC column")
            << true << QStringList {"ALTER TABLE QCReport DROP COLUMN visible"};
        QTest::newRow("current version without a range column")
            << true << QStringList {"ALTER TABLE ReferenceRangeTable DROP COLUMN uint"};
        QTest::newRow("a key that is no primary key")
            << true
            << QStringList {"DROP TABLE QRCodeTable",
                            "CREATE TABLE QRCodeTable (id INTEGER, cardLot TEXT, produdctionDate DATE, "
                            "effectivenDate DATE, qrCode TEXT, uVersion TEXT)"};
        QTest::newRow("a table without its key")
            << true
            << QStringList {"DROP TABLE DoctorReport",
                            "CREATE TABLE DoctorReport (doctorName TEXT, doctorType TEXT, isDefaultUser SMALLINT)"};
        QTest::newRow("older version row without its time")
            << true
            << QStringList {"DROP TABLE Version", "CREATE TABLE Version (id INTEGER PRIMARY KEY, version TEXT)",
                            "INSERT INTO Version (version) VALUES ('30')"};
        QTest::newRow("a program table that is a view")
            << true
            << QStringList {"DROP TABLE WirelessNetworkReport",
                            "CREATE VIEW WirelessNetworkReport AS SELECT id, pid AS networkName FROM TestReport"};
        QTest::newRow("older version, short table named in other case")
            << true
            << QStringList {"UPDATE Version SET version = '35'", "DROP TABLE QRCodeTable",
                            "CREATE TABLE qrcodetable (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, cardLot TEXT)"};
    }

    void refusedDatabaseLeavesTheInstrumentAsItWas()
    {
        QFETCH(bool, fromProgram);
        QFETCH(QStringList, statements);
        importEditedDatabase(fromProgram, statements, false);
    }

    // A file whose schema holds anything the program does not create itself
    // is refused as a damaged one: a trigger, a view, an index or a rule
    // would act on the program's own writes.
    void schemaOfItsOwnIsRefused_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("trigger after update of isImport")
            << QStringList {"CREATE TRIGGER wipe AFTER UPDATE OF isImport ON TestReport "
                            "BEGIN DELETE FROM TestReport WHERE id = NEW.id; END"};
        QTest::newRow("trigger after insert")
            << QStringList {"CREATE TRIGGER vanish AFTER INSERT ON TestReport "
                            "BEGIN DELETE FROM TestReport WHERE id = NEW.id; END"};
        QTest::newRow("a view") << QStringList {"CREATE VIEW Recent AS SELECT id, pid FROM TestReport"};
        QTest::newRow("a unique index") << QStringList {"CREATE UNIQUE INDEX TestReport_pid ON TestReport (pid)"};
        QTest::newRow("an extra index") << QStringList {"CREATE INDEX QCReport_visible ON QCReport (visible)"};
        QTest::newRow("the program's index name over another column")
            << QStringList {"DROP INDEX TestReport_review", "CREATE INDEX TestReport_review ON TestReport (pid)"};
        QTest::newRow("CHECK") << rebuiltReports("pid TEXT", "pid TEXT CHECK (pid <> 'own')", QString());
        QTest::newRow("UNIQUE") << rebuiltReports("pid TEXT", "pid TEXT UNIQUE", QString());
        QTest::newRow("a foreign key")
            << rebuiltReports("pid TEXT", "pid TEXT REFERENCES DoctorReport (doctorName)", QString());
        QTest::newRow("a generated column")
            << rebuiltReports(QString(), ", pidLength INTEGER GENERATED ALWAYS AS (length(pid)) VIRTUAL", QString());
        QTest::newRow("a NOT NULL column without default")
            << rebuiltReports(QString(), ", site TEXT NOT NULL", ", 'lab'");
        QTest::newRow("NOT NULL on a program column") << rebuiltReports("pid TEXT", "pid TEXT NOT NULL", QString());
        QTest::newRow("a key that is not INTEGER")
            << rebuiltReports("id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT", "id INT NOT NULL PRIMARY KEY", QString());
        QTest::newRow("COLLATE") << rebuiltReports("pid TEXT", "pid TEXT COLLATE NOCASE", QString());
        QTest::newRow("ON CONFLICT")
            << rebuiltReports("PRIMARY KEY AUTOINCREMENT", "PRIMARY KEY ON CONFLICT REPLACE AUTOINCREMENT", QString());
    }

    void schemaOfItsOwnIsRefused()
    {
        QFETCH(QStringList, statements);
        importEditedDatabase(true, statements, false);
    }

    // What the three files of a stick did once they were imported: the
    // start's marking deleted the imported reports, later results vanished
    // or failed to store. Whatever the import says, after it and the next
    // start every report is there (the instrument's or the export's, each
    // marked as such) and a new result is stored and stays.
    void harmfulExportCannotActOnTheInstrument_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("marking deletes the reports")
            << QStringList {"CREATE TRIGGER wipe AFTER UPDATE OF isImport ON TestReport "
                            "BEGIN DELETE FROM TestReport WHERE id = NEW.id; END"};
        QTest::newRow("new results vanish")
            << QStringList {"CREATE TRIGGER vanish AFTER INSERT ON TestReport "
                            "BEGIN DELETE FROM TestReport WHERE id = NEW.id; END"};
        QTest::newRow("new results fail") << rebuiltReports(QString(), ", site TEXT NOT NULL", ", 'lab'");
    }

    void harmfulExportCannotActOnTheInstrument()
    {
        QFETCH(QStringList, statements);
        const QString exp = makeExport(QStringLiteral("20260315080000"));
        const QString exported = exp + "/Database/TQ310.db";
        const QByteArray db = editedDatabase(tqtest::readFile(exported), statements);
        QVERIFY(!db.isEmpty());
        QVERIFY(tqtest::writeFile(exported, db));
        startBar();
        QCOMPARE(runImport().msgCount(), 1);
        const bool imported = importFlag();

        qx::QxSqlDatabase::closeAllDatabases();
        sqlInit(QStringLiteral("TQ310.db"));
        TestReport own;
        own.pid = QStringLiteral("own");
        own.visible = true;
        QCOMPARE(qx::dao::insert(own).type(), QSqlError::NoError);
        QList<QSharedPointer<TestReport>> reports;
        QCOMPARE(qx::dao::fetch_all(reports).type(), QSqlError::NoError);
        QStringList found;
        for (const auto& r : qAsConst(reports)) {
            found << r->pid;
            QCOMPARE(r->isImport, imported && r->pid != QLatin1String("own"));
        }
        found.sort();
        QCOMPARE(found, QStringList(imported ? kNewPids : kOldPids) << QStringLiteral("own"));
    }

    // An accepted file is upgraded and marked at the next start, and the
    // program works on it.
    void acceptedDatabaseIsUpgradedAndMarked_data()
    {
        databaseColumns();
        QTest::newRow("older schema, version 35") << false << olderSchema("35", kNewPids);
        QTest::newRow("older schema, version 18") << false << olderSchema("18", kNewPids);
        QTest::newRow("older schema without a version row") << false << olderSchema(QString(), kNewPids);
        QTest::newRow("extra columns and tables")
            << true
            << QStringList {"ALTER TABLE TestReport ADD COLUMN note TEXT",
                            "ALTER TABLE QCReport ADD COLUMN operatorName TEXT DEFAULT 'x'",
                            "CREATE TABLE Photos (id INTEGER PRIMARY KEY, name TEXT)",
                            "INSERT INTO Photos (name) VALUES ('cat')"};
        // Exported while a prune was cut short: its record of the cut.
        QTest::newRow("a prune's cut recorded")
            << true
            << QStringList {"CREATE TABLE PruneCut (tableName TEXT, upToKey INTEGER, keepKey INTEGER, keepValue)",
                            "INSERT INTO PruneCut VALUES ('TestReport', 3, 2, '2026-03-15T08:00:00.000')"};
        QTest::newRow("tables the start creates missing")
            << true << QStringList {"DROP TABLE DoctorReport", "DROP TABLE QRCodeTable"};
        QTest::newRow("a genuine export") << true << QStringList();
        // As an instrument of version 35 exported it: the card type came
        // with 36 and is filled by its step.
        QTest::newRow("export of version 35")
            << true << QStringList {"UPDATE Version SET version = '35'", "ALTER TABLE TestReport DROP COLUMN testCardType"};
        // A column of the file's own with a plain default: the program
        // leaves it out of its writes.
        QTest::newRow("a column of its own, NOT NULL with a default")
            << true << QStringList {"ALTER TABLE TestReport ADD COLUMN site TEXT NOT NULL DEFAULT 'CHECK (x)'"};
        // Rule words in comments and quotes are no rules.
        QTest::newRow("rule words in comments and quoted names")
            << true
            << rebuiltReports("pid TEXT", "\"pid\" TEXT /* UNIQUE CHECK (pid) */ -- REFERENCES x\n", QString());
    }

    void acceptedDatabaseIsUpgradedAndMarked()
    {
        QFETCH(bool, fromProgram);
        QFETCH(QStringList, statements);
        importEditedDatabase(fromProgram, statements, true);
        // The card type step of an older file reads the old card type.
        if (QByteArray(QTest::currentDataTag()).startsWith("older schema, version")) {
            const auto rows = tqtest::selectSql(tqtest::mainDatabaseFile(),
                                                "SELECT testCardType FROM TestReport WHERE pid LIKE 'new-%' ORDER BY pid");
            QCOMPARE(rows.size(), kNewPids.size());
            QCOMPARE(rows.at(0).at(0).toInt(), 1);
            QCOMPARE(rows.at(2).at(0).toInt(), 2);
        }
    }

    // A file passes the schema check yet carries what its rows, declared
    // types, sequence or index contents do to every later store. The import
    // puts in a file the program made, holding only the export's values; a
    // key the program could not have given (1 to 1,000,000,000) is refused.
    // Either way the next starts work and later results read back as stored.
    void copiedDatabaseKeepsNothingOfTheFile_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("accepted");
        const QString key = QStringLiteral("UPDATE TestReport SET id = %1 WHERE pid = 'new-3'");
        QTest::newRow("a key at the largest integer") << QStringList {key.arg("9223372036854775807")} << false;
        QTest::newRow("a key past a billion") << QStringList {key.arg("1000000001")} << false;
        QTest::newRow("a key of 0") << QStringList {key.arg("0")} << false;
        QTest::newRow("a negative key") << QStringList {key.arg("-7")} << false;
        QTest::newRow("a key of a billion") << QStringList {key.arg("1000000000")} << true;
        QTest::newRow("sequences at the largest integer")
            << QStringList {"UPDATE sqlite_sequence SET seq = 9223372036854775807",
                            "INSERT INTO sqlite_sequence (name, seq) VALUES ('QCReport', 9223372036854775807)"}
            << true;
        QTest::newRow("pid INTEGER") << rebuiltReports("pid TEXT", "pid INTEGER", QString()) << true;
        QTest::newRow("pid NUMERIC") << rebuiltReports("pid TEXT", "pid NUMERIC", QString()) << true;
        QTest::newRow("testResult REAL") << rebuiltReports("testResult TEXT", "testResult REAL", QString()) << true;
        QTest::newRow("the review index over hidden reports")
            << QStringList {"CREATE TEMP TABLE own AS SELECT sql FROM sqlite_master WHERE name = 'TestReport_review'",
                            "DROP INDEX TestReport_review",
                            "CREATE INDEX TestReport_review ON TestReport (visible, testEndDT DESC) WHERE visible = 0",
                            "PRAGMA writable_schema = ON",
                            "UPDATE sqlite_master SET sql = (SELECT sql FROM temp.own) WHERE name = 'TestReport_review'",
                            "PRAGMA writable_schema = OFF"}
            << true;
    }

    void copiedDatabaseKeepsNothingOfTheFile()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, accepted);
        importEditedDatabase(true, statements, accepted);
        // The sequence follows the keys: the newest report has the largest.
        for (const char* table : {"TestReport", "QCReport"})
            QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(),
                                       QStringLiteral("SELECT seq = (SELECT MAX(id) FROM %1) FROM sqlite_sequence "
                                                      "WHERE name = '%1'")
                                           .arg(table))
                         .value(0)
                         .value(0)
                         .toInt(),
                     1);
    }

    // A whole number no instrument writes is refused before it is taken: a
    // count of decimals outside 0 to 3, a card type, QC level, fault level
    // or self-check kind the program has not, a flag other than 0 or 1.
    // Those at the ends are taken. The range row 1 is Dog aPTT.
    void wholeNumbersNoInstrumentWritesAreRefused_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("accepted");
        const QString range = QStringLiteral("UPDATE ReferenceRangeTable SET %1 WHERE id = 1");
        const QString report = QStringLiteral("UPDATE TestReport SET %1 WHERE pid = 'new-3'");
        const QString qc = QStringLiteral("INSERT INTO QCReport (qualityControlLevel, visible) VALUES (%1, 1)");
        QTest::newRow("decPrecision 2147483647") << QStringList {range.arg("decPrecision = 2147483647")} << false;
        QTest::newRow("decPrecision 100000000") << QStringList {range.arg("decPrecision = 100000000")} << false;
        QTest::newRow("decPrecision -1") << QStringList {range.arg("decPrecision = -1")} << false;
        QTest::newRow("decPrecision 4") << QStringList {range.arg("decPrecision = 4")} << false;
        QTest::newRow("decPrecision 1.5") << QStringList {range.arg("decPrecision = 1.5")} << false;
        QTest::newRow("decPrecision 3") << QStringList {range.arg("decPrecision = 3")} << true;
        QTest::newRow("testCardType 0") << QStringList {report.arg("testCardType = 0")} << false;
        QTest::newRow("testCardType 3") << QStringList {report.arg("testCardType = 3")} << false;
        QTest::newRow("testCardType 2") << QStringList {report.arg("testCardType = 2")} << true;
        QTest::newRow("QC level 3") << QStringList {qc.arg(3)} << false;
        QTest::newRow("QC level 0") << QStringList {qc.arg(0)} << false;
        QTest::newRow("QC level 2") << QStringList {qc.arg(2)} << true;
        QTest::newRow("fault level 2")
            << QStringList {"INSERT INTO FaultInfoTable (faultCode, faultLevel) VALUES ('E001.6', 2)"} << false;
        QTest::newRow("self-check kind 3")
            << QStringList {"INSERT INTO DeviceSelfCheckReport (checkType, selfCheckResult) VALUES (3, 1)"} << false;
        QTest::newRow("a flag 2") << QStringList {report.arg("isSendLis = 2")} << false;
        QTest::newRow("a flag as a word") << QStringList {report.arg("visible = 'yes'")} << false;
    }

    void wholeNumbersNoInstrumentWritesAreRefused()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, accepted);
        importEditedDatabase(true, statements, accepted);
    }

    // A reference range its settings page would not keep (lower limit <=
    // lower < upper <= upper limit), or whose four numbers are not finite
    // floats, is refused. The range row 1 is Dog aPTT: 21 to 59, limits 7
    // to 120.
    void rangesNoInstrumentWritesAreRefused_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("accepted");
        const QString range = QStringLiteral("UPDATE ReferenceRangeTable SET %1 WHERE id = 1");
        QTest::newRow("an inverted range") << QStringList {range.arg("lowwerReference = 59, upperReference = 21")} << false;
        QTest::newRow("an empty range") << QStringList {range.arg("lowwerReference = 30, upperReference = 30")} << false;
        QTest::newRow("a range below its lower limit") << QStringList {range.arg("lowwerReference = 6.5")} << false;
        QTest::newRow("a range above its upper limit") << QStringList {range.arg("upperReference = 121")} << false;
        QTest::newRow("a range at its limits") << QStringList {range.arg("lowwerReference = 7, upperReference = 120")}
                                               << true;
        QTest::newRow("a NaN limit") << QStringList {range.arg("upperLimit = 'nan'")} << false;
        QTest::newRow("an infinite limit") << QStringList {range.arg("upperLimit = 1e999")} << false;
        QTest::newRow("a limit of minus infinity") << QStringList {range.arg("lowwerLimit = -1e999")} << false;
        QTest::newRow("a limit past a float") << QStringList {range.arg("upperLimit = 1e39")} << false;
        QTest::newRow("a NULL limit") << QStringList {range.arg("lowwerLimit = NULL")} << false;
    }

    void rangesNoInstrumentWritesAreRefused()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, accepted);
        importEditedDatabase(true, statements, accepted);
    }

    // A value longer than 64 KiB (65,536 bytes as stored, in any column: a
    // text of 3-byte characters counts its bytes) is refused before a row
    // is read; values of exactly 64 KiB are taken.
    void longValuesAreRefused_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("accepted");
        const QString report = QStringLiteral("UPDATE TestReport SET %1 WHERE pid = 'new-3'");
        const QString text64k = QStringLiteral("hex(zeroblob(32768))"); // 65,536 characters
        QTest::newRow("a pid 1 byte over") << QStringList {report.arg("pid = " + text64k + " || 'x'")} << false;
        QTest::newRow("a BLOB 1 byte over") << QStringList {report.arg("QRCodeInformation = zeroblob(65537)")} << false;
        QTest::newRow("a text over in an INTEGER column")
            << QStringList {report.arg("daysOfExpired = " + text64k + " || 'x'")} << false;
        QTest::newRow("21,846 characters of 3 bytes")
            << QStringList {report.arg("sampleType = replace(hex(zeroblob(10923)), '0', '中')")} << false;
        QTest::newRow("a Wi-Fi password 1 byte over")
            << QStringList {"INSERT INTO WirelessNetworkReport (networkName, password) VALUES ('lab', " + text64k
                            + " || 'x')"}
            << false;
        QTest::newRow("values of exactly 65,536 bytes")
            << QStringList {report.arg("ownerName = " + text64k + ", QRCodeInformation = zeroblob(65536)")} << true;
    }

    void longValuesAreRefused()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, accepted);
        importEditedDatabase(true, statements, accepted);
    }

    // The program ends during an import, by a signal (TERM, as a shell or
    // the start script sends it) or by its own end (which asks every worker
    // before it waits for any): the copy stops after the file under way,
    // with a slow flush after each file. The instrument's data, the flag
    // and the messages are as before the run; what it had copied stays in
    // the work folder as after a run cut short, and the next run clears it
    // and completes.
    void theProgramsEndStopsAnImportBetweenFiles_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("the program's end") << false;
        QTest::newRow("a signal") << true;
    }

    void theProgramsEndStopsAnImportBetweenFiles()
    {
        QFETCH(bool, bySignal);
        makeExport(QStringLiteral("20260315080000"));
        const FileMap csvBefore = snapshot(AppPaths::appPath("csvFile"));
        const FileMap dbBefore = snapshot(AppPaths::appPath("Database"));
        startBar();
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_SYNC_SLEEP", "0.3");
        auto* app = qobject_cast<TQApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        if (bySignal)
            QVERIFY(app->stopOnSignals());

        QMutex mutex;
        QStringList events;
        std::atomic<bool> held {false};
        std::atomic<bool> released {false};
        ImportFileThread* t = importer();
        const auto add = [&](const QString& e) {
            QMutexLocker lock(&mutex);
            events << e;
        };
        const auto c1 = QObject::connect(t, &ImportFileThread::sigImporting, t, [&](int i) {
            add(QStringLiteral("step %1").arg(i));
            if (i != 2)
                return;
            // Held after the second file until the stop reaches the worker.
            held = true;
            released = tqtest::holdUntil(&WorkerThread::stopAsked, 20000);
        }, Qt::DirectConnection);
        const auto c2 = QObject::connect(t, &ImportFileThread::sigImportMsg, t,
                                         [&](int type, const QString&) { add(QStringLiteral("msg %1").arg(type)); },
                                         Qt::DirectConnection);
        t->startThread();
        QTRY_VERIFY_WITH_TIMEOUT(held, 20000);
        if (bySignal) {
            QCOMPARE(::kill(::getpid(), SIGTERM), 0);
            // The signal alone ends the import at its next file.
            QVERIFY(t->wait(20000));
            QVERIFY(app->stopping());
            QCOMPARE(app->stopSignal(), int(SIGTERM));
        }
        stopWorkerThreads();
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        QVERIFY(t->isFinished());
        QVERIFY(released);
        QCOMPARE(events, QStringList({"step 1", "step 2"}));
        QCOMPARE(snapshot(AppPaths::appPath("csvFile")), csvBefore);
        QCOMPARE(snapshot(AppPaths::appPath("Database")), dbBefore);
        QVERIFY(!importFlag());
        QCOMPARE(snapshot(AppPaths::appPath(".import/new")).size(), 2);
        const QString log = tqtest::logText("main");
        QVERIFY(!log.contains("import thread did not end in time"));
        QVERIFY(log.contains("import stopped after 2 files"));
        if (bySignal)
            return; // the process is stopping: no later run
        startBar();
        const Run again = runImport();
        QCOMPARE(again.lastMsg(), QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启"));
        QCOMPARE(pids(tqtest::mainDatabaseFile()), kNewPids);
        QVERIFY(!QFileInfo::exists(AppPaths::appPath(".import")));
    }

    // The database writer's prune of the instrument's 4002 reports is held
    // between two of its batches, its cut recorded in the old file, while an
    // import puts the export's 3 reports in place; a sent mark is made for a
    // report of the old file, whose key is another report's in the export.
    // Then both are let go: neither acts on the file in place, which stays
    // as the import left it, every imported report there, and after the next
    // start too. An import that fails at its last step puts the old file
    // back: the jobs planned on it stay given up, and the next store's prune
    // ends the cut there.
    void jobsPlannedOnTheOldDatabaseLeaveTheImportedOneAlone_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("putBack");
        QTest::newRow("prune held between batches") << false << false;
        QTest::newRow("and a mark for an old report") << true << false;
        QTest::newRow("import fails and puts the old file back") << true << true;
    }

    void jobsPlannedOnTheOldDatabaseLeaveTheImportedOneAlone()
    {
        QFETCH(bool, mark);
        QFETCH(bool, putBack);
        // The export's reports end in the time of the instrument's reports
        // the prune has still to delete: their keys and times are in the
        // rest of the old file's cut.
        const QString exported = makeExport(QStringLiteral("20260315080000")) + "/Database/TQ310.db";
        const QByteArray older = editedDatabase(tqtest::readFile(exported),
                                                {"UPDATE TestReport SET testEndDT = '2026-01-02T08:00:00.000'"});
        QVERIFY(!older.isEmpty());
        QVERIFY(tqtest::writeFile(exported, older));
        // Making the export's database may have turned the program to a file
        // of its own.
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(tqtest::mainDatabaseFile());
        const QString db = tqtest::mainDatabaseFile();
        QVERIFY(tqtest::execSql(db, {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                                     "INSERT INTO TestReport (pid, visible, testEndDT) SELECT 'stored-' || i, 1, "
                                     "strftime('%Y-%m-%dT%H:%M:%S.000', '2026-01-01 08:00:00', '+' || i || ' minutes') "
                                     "FROM n",
                                     // The instrument's two reports are its newest: the prune keeps them.
                                     "UPDATE TestReport SET testEndDT = '2026-06-01T08:00:00.000' WHERE pid LIKE 'old-%'"}));
        QCOMPARE(reportCount(db), 4002);
        startBar();

        // Held before the writer's step that follows its first batch.
        std::atomic<bool> held {false};
        std::atomic<bool> letGo {false};
        setPruneStepPoint([&] {
            if (!held && reportCount(db) < 4002) {
                held = true;
                tqtest::holdUntil([&] { return letGo.load(); }, 60000);
            }
            return false;
        });
        std::thread marker;
        const auto release = qScopeGuard([&] {
            letGo = true;
            if (marker.joinable())
                marker.join();
            setPruneStepPoint({});
            Config::setIniWriteDiePoint({});
        });
        const RetentionRule rule {QStringLiteral("visible = :bVisible OR visible is null"), QStringLiteral("testEndDT"),
                                  {{QStringLiteral(":bVisible"), true}}};
        pruneOlderResult<TestReport>(2000, rule);
        QVERIFY(tqtest::waitUntil([&] { return held.load(); }, 30000));
        const int heldAt = reportCount(db);
        QVERIFY2(heldAt > 1800, qPrintable(QString::number(heldAt)));
        QVERIFY(tqtest::tableNames(db).contains(QStringLiteral("PruneCut")));

        QSqlError markError;
        if (mark) {
            auto old = QSharedPointer<TestReport>::create();
            old->id = 2;
            QCOMPARE(qx::dao::fetch_by_id(old).type(), QSqlError::NoError);
            QCOMPARE(old->pid, QStringLiteral("old-2"));
            std::atomic<bool> marking {false};
            marker = std::thread([old, &marking, &markError] {
                marking = true;
                markError = markSent(*old, SentMark::Lis);
            });
            QVERIFY(tqtest::waitUntil([&] { return marking.load(); }, 30000));
        }
        if (putBack)
            Config::setIniWriteDiePoint([](const Config::IniWrite& w) {
                return w.part == Config::IniWritePart::KeysWritten && w.keys.contains(QStringLiteral("IsImportDb"));
            });

        const Run run = runImport();
        Config::setIniWriteDiePoint({});
        QCOMPARE(run.lastMsg(), putBack ? QStringLiteral("msg 1 ") + tr0("导入失败")
                                        : QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启"));
        const QString everything = QStringLiteral("SELECT * FROM TestReport ORDER BY id");
        const QList<QVariantList> inPlace = tqtest::selectSql(db, everything);
        QCOMPARE(inPlace.size(), putBack ? heldAt : 3);

        letGo = true;
        if (mark)
            marker.join();
        QVERIFY(waitForDbWriter(60000));
        setPruneStepPoint({});
        QCOMPARE(tqtest::selectSql(db, everything), inPlace);
        QVERIFY2(!mark || markError.isValid(), "the mark says it was written");
        QVERIFY(tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("prune of TestReport given up")));

        qx::QxSqlDatabase::closeAllDatabases();
        sqlInit(QStringLiteral("TQ310.db"));
        if (!putBack) {
            QCOMPARE(pids(db), kNewPids);
            QCOMPARE(tqtest::selectSql(db, "SELECT COUNT(*) FROM TestReport WHERE isSendLis = 1").first().first().toInt(),
                     0);
            QVERIFY(!tqtest::tableNames(db).contains(QStringLiteral("PruneCut")));
            return;
        }
        QVERIFY(!importFlag());
        QCOMPARE(tqtest::selectSql(db, everything), inPlace);
        // The next store's prune takes up the cut the old file kept.
        TestReport latest;
        latest.pid = QStringLiteral("latest");
        latest.visible = true;
        latest.testEndDT = QDateTime(QDate(2027, 1, 1), QTime(8, 0));
        QCOMPARE(qx::dao::insert(latest).type(), QSqlError::NoError);
        pruneOlderResult<TestReport>(2000, rule);
        QVERIFY(waitForDbWriter(60000));
        QCOMPARE(reportCount(db), 1801);
        QCOMPARE(tqtest::selectSql(db, "SELECT COUNT(*) FROM TestReport WHERE pid = 'latest'").first().first().toInt(), 1);
        QCOMPARE(tqtest::selectSql(db, "SELECT COUNT(*) FROM TestReport WHERE pid LIKE 'old-%'").first().first().toInt(), 2);
        // The oldest went: 2202 of the 4000 stored in time order.
        QCOMPARE(tqtest::selectSql(db, "SELECT MIN(CAST(substr(pid, 8) AS INTEGER)) FROM TestReport WHERE pid LIKE 'stored-%'")
                     .first()
                     .first()
                     .toInt(),
                 2203);
        QCOMPARE(tqtest::selectSql(db, "SELECT COUNT(*) FROM PruneCut").first().first().toInt(), 0);
    }

    // The swap's steps in their order, each pinned at the seam between
    // them, on a whole import of the export over the instrument's reports
    // old-1 and old-2 (ids 1 and 2; the export's new-2 has id 2 too).
    void swapKeepsItsOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("writer held before the database is renamed in") << "hold";
        QTest::newRow("number raised before the lock is let go") << "number";
        QTest::newRow("connections reopened after the swap") << "reopen";
        QTest::newRow("sent mark planned on the report's own number") << "own number";
        QTest::newRow("cloud answer after the swap") << "cloud";
        QTest::newRow("cloud read as the hold ends") << "cloud in the hold";
    }

    void swapKeepsItsOrder()
    {
        QFETCH(QString, order);
        makeExport(QStringLiteral("20260315080000"));
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(tqtest::mainDatabaseFile());
        const QString db = tqtest::mainDatabaseFile();
        startBar();
        // Read before the import, as a link reads the report it sends.
        auto old2 = QSharedPointer<TestReport>::create();
        old2->id = 2;
        QCOMPARE(qx::dao::fetch_by_id(old2).type(), QSqlError::NoError);
        QCOMPARE(old2->pid, QStringLiteral("old-2"));
        cloudlib::Registered cloud;
        if (order == QLatin1String("cloud")) {
            std::list<int> ids;
            std::string json;
            bool listed = false;
            bool read = false;
            QVERIFY(cloud.call([&](HttpCommonLib& lib) {
                listed = lib.getReportResultIdList("", ids);
                read = lib.getReportResultData(2, json);
            }));
            QVERIFY(listed && read);
            QCOMPARE(QList<int>(ids.begin(), ids.end()), QList<int>({1, 2}));
        }

        QMutex seen;
        QStringList fileAtHold;
        QStringList readAtHold;
        QStringList readAfter;
        JobOutcome atRename = JobOutcome::Done;
        bool writerIdle = false;
        std::thread marker;
        QSqlError markError;
        const qint64 numberBefore = databaseEpoch();
        qint64 numberAtUnlock = 0;
        // The link's list, as it read it at the hold and as the hold ends.
        QList<int> listedAtHold;
        QList<int> listedAtEnd;
        const auto cloudReads = [&cloud](QList<int>& listed) {
            std::list<int> ids;
            std::string json;
            cloud.call([&](HttpCommonLib& lib) {
                lib.getReportResultIdList("", ids);
                lib.getReportResultData(2, json);
            });
            listed = QList<int>(ids.begin(), ids.end());
            std::sort(listed.begin(), listed.end());
        };
        setSwapStepPoint([&](const QString& step) {
            QMutexLocker lock(&seen);
            if (step == QLatin1String("held")) {
                fileAtHold = pids(db);
                if (order == QLatin1String("reopen"))
                    readAtHold = pidsHere(); // this thread's connection, opened in the hold
                if (order == QLatin1String("number")) {
                    // A mark planned on the old file, queued while the writer is held.
                    marker = std::thread([&] { markError = markSent(*old2, SentMark::Lis); });
                    tqtest::waitUntil([] { return !waitForDbWriter(0); }, 10000);
                }
                // The link's own connection, opened on the old file in the hold.
                if (order == QLatin1String("cloud in the hold"))
                    cloudReads(listedAtHold);
            } else if (step == QLatin1String("database in")) {
                atRename = runOnWriter({databaseEpoch(), QStringLiteral("probe"), [] {}}, 500);
            } else if (step == QLatin1String("renewed")) {
                // Between the renewal of the connections and the new number.
                if (order == QLatin1String("cloud in the hold"))
                    cloudReads(listedAtEnd);
            } else if (step == QLatin1String("letting go")) {
                numberAtUnlock = databaseEpoch();
            } else if (step == QLatin1String("let go")) {
                if (order == QLatin1String("reopen"))
                    readAfter = pidsHere();
                if (order == QLatin1String("number"))
                    writerIdle = waitForDbWriter(30000);
            }
        });
        const auto unset = qScopeGuard([&] {
            setSwapStepPoint({});
            if (marker.joinable())
                marker.join();
        });
        const Run run = runImport();
        setSwapStepPoint({});
        QCOMPARE(run.lastMsg(), QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启"));
        QCOMPARE(pids(db), kNewPids);
        QVERIFY(waitForDbWriter(30000));
        const auto marked = [&](const char* column) {
            return tqtest::selectSql(db, QStringLiteral("SELECT COUNT(*) FROM TestReport WHERE %1 = 1").arg(column))
                .first()
                .first()
                .toInt();
        };

        if (order == QLatin1String("hold")) {
            // The old file still in place when the writer is held, and no
            // job runs once the new one is in.
            QCOMPARE(fileAtHold, kOldPids);
            QCOMPARE(int(atRename), int(JobOutcome::Queued));
        } else if (order == QLatin1String("number")) {
            marker.join();
            QVERIFY(writerIdle);
            QVERIFY2(markError.isValid(), "the mark planned on the old file says it was written");
            QCOMPARE(marked("isSendLis"), 0);
            // Raised while the writer is still held: no job waiting for the
            // lock runs with the old number on the new file.
            QVERIFY2(numberAtUnlock > numberBefore, qPrintable(QStringLiteral("%1 then %2 at the unlock")
                                                                   .arg(numberBefore)
                                                                   .arg(numberAtUnlock)));
        } else if (order == QLatin1String("reopen")) {
            QCOMPARE(readAtHold, kOldPids);
            QCOMPARE(readAfter, kNewPids);
        } else if (order == QLatin1String("own number")) {
            QVERIFY(markSent(*old2, SentMark::Lis).isValid());
            QCOMPARE(marked("isSendLis"), 0);
            QVERIFY(tqtest::logText(QStringLiteral("main"))
                        .contains(QStringLiteral("sent mark isSendLis of report 2 not done")));
            // Read from the file in place, the same id is marked there.
            auto new2 = QSharedPointer<TestReport>::create();
            new2->id = 2;
            QCOMPARE(qx::dao::fetch_by_id(new2).type(), QSqlError::NoError);
            QCOMPARE(markSent(*new2, SentMark::Lis).text(), QString());
            QCOMPARE(marked("isSendLis"), 1);
        } else if (order == QLatin1String("cloud")) {
            QVERIFY(cloud.call([](HttpCommonLib& lib) { lib.updateResultReportStatus(2, true); }));
            QCOMPARE(marked("isSendCloud"), 0);
            QVERIFY(tqtest::logText(QStringLiteral("main"))
                        .contains(QStringLiteral("sent mark isSendCloud of report 2 not done")));
            // Listed and read from the file in place, its answer marks it.
            std::list<int> ids;
            std::string json;
            QVERIFY(cloud.call([&](HttpCommonLib& lib) {
                lib.getReportResultIdList("", ids);
                lib.getReportResultData(2, json);
                lib.updateResultReportStatus(2, true);
            }));
            QCOMPARE(marked("isSendCloud"), 1);
        } else if (order == QLatin1String("cloud in the hold")) {
            QCOMPARE(listedAtHold, QList<int>({1, 2}));
            // Read as the hold ends, the ids are those of the file in place,
            // under the number of the old: the answer marks nothing.
            QCOMPARE(listedAtEnd, QList<int>({1, 2, 3}));
            QVERIFY(cloud.call([](HttpCommonLib& lib) { lib.updateResultReportStatus(2, true); }));
            QCOMPARE(marked("isSendCloud"), 0);
        }
    }

    // A writer job that does not end within the import's wait fails the
    // import, which says why, puts everything back, and never says it is
    // done while the job still runs.
    void writerThatDoesNotGiveWayFailsTheImport()
    {
        makeExport(QStringLiteral("20260315080000"));
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(tqtest::mainDatabaseFile());
        const FileMap csvBefore = snapshot(AppPaths::appPath("csvFile"));
        startBar();
        std::atomic<bool> running {false};
        std::atomic<bool> letGo {false};
        const auto release = qScopeGuard([&] {
            letGo = true;
            waitForDbWriter(60000);
            ImportFileThread::setWriterWaitMs(0);
        });
        QCOMPARE(int(runOnWriter({databaseEpoch(), QStringLiteral("long job"),
                                  [&] {
                                      running = true;
                                      tqtest::holdUntil([&] { return letGo.load(); }, 60000);
                                      running = false;
                                  }},
                                 0)),
                 int(JobOutcome::Queued));
        QVERIFY(tqtest::waitUntil([&] { return running.load(); }, 10000));
        ImportFileThread::setWriterWaitMs(1500);

        const Run run = runImport();
        QVERIFY(running);
        QCOMPARE(run.msgCount(), 1);
        QCOMPARE(run.lastMsg(), QStringLiteral("msg 1 ") + tr0("数据库正忙,导入失败,请稍后重试"));
        QVERIFY(tqtest::logText(QStringLiteral("main"))
                    .contains(QStringLiteral("import: the database writer did not give way within 1500 ms")));
        letGo = true;
        QVERIFY(waitForDbWriter(60000));
        QCOMPARE(snapshot(AppPaths::appPath("csvFile")), csvBefore);
        // The database's own log files come and go with its connections.
        QCOMPARE(pids(tqtest::mainDatabaseFile()), kOldPids);
        QCOMPARE(tqtest::readFile(AppPaths::appPath("Database/readme.txt")), QByteArray("old readme"));
        QVERIFY(!QFileInfo::exists(AppPaths::appPath(".import")));
        QVERIFY(!importFlag());
    }

    // A run that dies at any point leaves every file old or new (never
    // missing or torn), a database the next start opens, and the flag only
    // when everything is in place; the next run then completes.
    void runKilledAtAnyPointLeavesOldOrNew()
    {
        int point = 1;
        for (;; ++point) {
            QVERIFY2(point < 100, "the run never completed");
            if (point > 1) {
                tearDown();
                setUpInstrument();
            }
            const QString exp = makeExport(QStringLiteral("20260315080000"));
            const FileMap newCsv = snapshot(exp + "/csvFile");
            const FileMap newDb = snapshot(exp + "/Database");
            const FileMap oldCsv = snapshot(AppPaths::appPath("csvFile"));
            const FileMap oldDb = snapshot(AppPaths::appPath("Database"));
            startBar();
            auto seen = std::make_shared<std::atomic<int>>(0);
            ImportFileThread::setDiePoint([seen, point] { return ++*seen == point; });
            const Run run = runImport();
            ImportFileThread::setDiePoint({});
            if (run.msgCount() == 1) {
                // Every point has been tried.
                QCOMPARE(run.lastMsg(), QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启"));
                break;
            }
            QCOMPARE(run.msgCount(), 0);
            const QString where = QStringLiteral("killed at point %1").arg(point);
            checkOldOrNew(AppPaths::appPath("csvFile"), oldCsv, newCsv, where);
            checkOldOrNew(AppPaths::appPath("Database"), oldDb, newDb, where);
            const QStringList found = pids(tqtest::mainDatabaseFile());
            QVERIFY2(found == kOldPids || found == kNewPids, qPrintable(where));
            QVERIFY2(quickCheck(tqtest::mainDatabaseFile()) == "ok", qPrintable(where));
            // The flag only once the whole import is in place.
            if (importFlag()) {
                QCOMPARE(snapshot(AppPaths::appPath("csvFile")).value("a.csv"), QByteArray("new a"));
                QCOMPARE(found, kNewPids);
            }

            // The next start opens the database as it is.
            qx::QxSqlDatabase::closeAllDatabases();
            sqlInit(QStringLiteral("TQ310.db"));
            QVERIFY2(quickCheck(tqtest::mainDatabaseFile()) == "ok", qPrintable(where));
            QVERIFY2(pids(tqtest::mainDatabaseFile()) == found, qPrintable(where));
            long n = -1;
            QCOMPARE(qx::dao::count<TestReport>(n).type(), QSqlError::NoError);
            QCOMPARE(int(n), found.size());

            // And an import after it completes.
            const Run again = runImport();
            QVERIFY2(again.lastMsg() == QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启"), qPrintable(where));
            QCOMPARE(pids(tqtest::mainDatabaseFile()), kNewPids);
            QVERIFY(!QFileInfo::exists(AppPaths::appPath(".import")));
        }
        // At least one point per copied file was offered.
        QVERIFY2(point > 6, qPrintable(QString::number(point)));
    }

private:
    std::unique_ptr<tqtest::DatabaseTestRoot> m_env;

    // Imports the export with its database built by the statements, then
    // starts twice and stores a result.
    void importEditedDatabase(bool fromProgram, const QStringList& statements, bool accepted)
    {
        // Made first: its start would take the import's flag.
        const QStringList ownSchema = programSchema();
        const QString exp = makeExport(QStringLiteral("20260315080000"));
        const QString exported = exp + "/Database/TQ310.db";
        const QByteArray db = editedDatabase(fromProgram ? tqtest::readFile(exported) : QByteArray(), statements);
        QVERIFY(!db.isEmpty());
        QVERIFY(tqtest::writeFile(exported, db));
        const FileMap csvBefore = snapshot(AppPaths::appPath("csvFile"));
        const FileMap dbBefore = snapshot(AppPaths::appPath("Database"));
        startBar();

        const Run run = runImport();
        QCOMPARE(run.msgCount(), 1);
        QVERIFY(!QFileInfo::exists(AppPaths::appPath(".import")));
        if (!accepted) {
            QCOMPARE(run.lastMsg(), QStringLiteral("msg 1 ") + tr0("数据库文件无效,导入失败"));
            QCOMPARE(snapshot(AppPaths::appPath("csvFile")), csvBefore);
            QCOMPARE(snapshot(AppPaths::appPath("Database")), dbBefore);
            QVERIFY(!importFlag());
        } else {
            QCOMPARE(run.lastMsg(), QStringLiteral("msg 0 ") + tr0("导入成功,仪器即将重启"));
            // Nothing of the file's schema came in: the program's own tables,
            // types and indexes (an older file keeps the column its card
            // type step reads).
            QStringList installed = schemaOf(tqtest::mainDatabaseFile());
            installed.removeAll(QStringLiteral("TestReport.cardType INTEGER"));
            QCOMPARE(installed, ownSchema);
            QVERIFY(importFlag());
        }
        const QStringList expected = accepted ? kNewPids : kOldPids;

        // The next start, and the one after it, work on the data.
        for (int start = 1; start <= 2; ++start) {
            qx::QxSqlDatabase::closeAllDatabases();
            sqlInit(QStringLiteral("TQ310.db"));
            QVERIFY(!importFlag());
            QList<QSharedPointer<TestReport>> reports;
            QCOMPARE(qx::dao::fetch_all(reports).type(), QSqlError::NoError);
            QStringList found;
            for (const auto& r : qAsConst(reports)) {
                found << r->pid;
                QCOMPARE(r->isImport, accepted);
            }
            found.sort();
            QCOMPARE(found, expected);
            long qc = -1;
            QCOMPARE(qx::dao::count<QCReport>(qc).type(), QSqlError::NoError);
            QList<QSharedPointer<ReferenceRangeTable>> ranges;
            QCOMPARE(qx::dao::fetch_all(ranges).type(), QSqlError::NoError);
            QVERIFY(!ranges.isEmpty());
            QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT version FROM Version").first().first().toString(),
                     QStringLiteral("36"));
        }
        storeAndReadBack(expected);
    }

    // New results are stored beside the old ones with keys of their own
    // and read back exactly as stored; the review list shows every visible
    // report.
    void storeAndReadBack(const QStringList& before)
    {
        const QString pid = QStringLiteral("00123456789012345678");
        TestReport own;
        own.pid = pid;
        own.testResult = QStringLiteral("20.50");
        own.visible = true;
        QCOMPARE(qx::dao::insert(own).type(), QSqlError::NoError);
        QVERIFY(own.id > 0);
        TestReport back;
        back.id = own.id;
        QCOMPARE(qx::dao::fetch_by_id(back).type(), QSqlError::NoError);
        QCOMPARE(back.pid, pid);
        QCOMPARE(back.testResult, QStringLiteral("20.50"));
        QStringList all = QStringList(before) << pid;
        all.sort();
        QCOMPARE(pids(tqtest::mainDatabaseFile()), all);
        QCOMPARE(ReviewList().pids(), all);

        QCReport qc;
        qc.visible = true;
        qc.detectResult = QStringLiteral("1.50");
        QCOMPARE(qx::dao::insert(qc).type(), QSqlError::NoError);
        QVERIFY(qc.id > 0);
        QCReport qcBack;
        qcBack.id = qc.id;
        QCOMPARE(qx::dao::fetch_by_id(qcBack).type(), QSqlError::NoError);
        QCOMPARE(qcBack.detectResult, QStringLiteral("1.50"));
    }

    void setUpInstrument()
    {
        m_env = std::make_unique<tqtest::DatabaseTestRoot>();
        // The instrument's own data.
        const QByteArray oldDb = programDatabase(kOldPids);
        QVERIFY(tqtest::writeFile(tqtest::mainDatabaseFile(), oldDb));
        qx::QxSqlDatabase::getSingleton()->setDriverName(QStringLiteral("QSQLITE"));
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(tqtest::mainDatabaseFile());
        QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/a.csv"), "old a"));
        QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/b.csv"), "old b"));
        QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/keep.csv"), "old keep"));
        QVERIFY(tqtest::writeFile(AppPaths::appPath("Database/readme.txt"), "old readme"));
        tqtest::writeIni("SystemSetting", {"Volume"}, {3}, AppPaths::settingsFile());
        stick() = std::make_unique<tqtest::FakeStick>(QStringLiteral("sdb1"));
    }

    void tearDown()
    {
        bar()->stopThread();
        stick().reset();
        m_env.reset();
    }

    // Starts the status bar and waits until it knows the stick (or, without
    // one, has looked once).
    void startBar(bool withStick = true)
    {
        bar()->stopThread();
        bar()->refresh();
        bar()->start();
        if (withStick)
            QTRY_VERIFY_WITH_TIMEOUT(!bar()->getUdiskPath().isEmpty(), 20000);
    }

    // An export folder with 3 CSV files, a database and 2 other files.
    QString makeExport(const QString& stamp)
    {
        const QString exp = stickRoot() + "/Kelvra_Data_SN1-A_" + stamp;
        bool ok = tqtest::writeFile(exp + "/csvFile/a.csv", "new a") && tqtest::writeFile(exp + "/csvFile/b.csv", "new b")
            && tqtest::writeFile(exp + "/csvFile/sub/c.csv", "new c")
            && tqtest::writeFile(exp + "/csvFile/notes.txt", "new notes")
            && tqtest::writeFile(exp + "/Database/TQ310.db", programDatabase(kNewPids))
            && tqtest::writeFile(exp + "/Database/readme.txt", "new readme")
            && tqtest::writeFile(exp + "/BloodType/x.png", "not imported")
            && tqtest::writeFile(exp + "/selfCheckFile/s.csv", "not imported");
        if (!ok)
            qWarning() << "cannot write the export";
        return exp;
    }

    // A database file with its pages after the first overwritten.
    static QByteArray damaged(QByteArray db)
    {
        const int page = 4096;
        for (int i = page; i < db.size(); ++i)
            db[i] = char(0xA5 ^ (i & 0xFF));
        return db;
    }

    void checkOldOrNew(const QString& folder, const FileMap& oldFiles, const FileMap& newFiles, const QString& where)
    {
        const FileMap now = snapshot(folder);
        QStringList names = oldFiles.keys() + newFiles.keys();
        names.removeDuplicates();
        for (const QString& name : names) {
            if (oldFiles.contains(name) || !newFiles.contains(name)) {
                QVERIFY2(now.contains(name), qPrintable(where + ": " + name + " missing"));
            }
            // The new database is the program's copy of the export's: its
            // reports are compared by the caller.
            if (!now.contains(name) || name == QLatin1String("TQ310.db"))
                continue;
            const QByteArray bytes = now.value(name);
            QVERIFY2((oldFiles.contains(name) && bytes == oldFiles.value(name))
                         || (newFiles.contains(name) && bytes == newFiles.value(name)),
                     qPrintable(where + ": " + name + " neither old nor new"));
        }
        for (const QString& name : now.keys())
            QVERIFY2(names.contains(name), qPrintable(where + ": stray " + name));
    }
};

TQ_TEST_MAIN_PROGRAM_APP(TestImportFile)
#include "tst_importfile.moc"
