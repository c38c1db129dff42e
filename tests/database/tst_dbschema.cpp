// Opening the database: the nine tables with their exact columns, the
// schema version, the column pass and the version steps on files of older
// versions built with raw SQL.

#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/QRCodeTable.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/Version.h"
#include "Database/TestReport.h"

#include <QProcess>
#include <QSqlQuery>

namespace {

// Gives the columns of one table as "name type" strings in their stored order, the same form
// tableColumns() returns, so one QCOMPARE checks names, types and order together. The spellings
// are those of the stored schema (lowwerReference, produdctionDate, uint), so correcting one here
// makes the comparison fail. A table that is not in the map yields an empty list.
QStringList expectedColumns(const QString& table)
{
    static const QMap<QString, QStringList> columns {
        {"TestReport",
         {"id INTEGER", "pid TEXT", "animalType TEXT", "sampleType TEXT", "testStartDT TIMESTAMP",
          "testEndDT TIMESTAMP", "Lot TEXT", "cardCode TEXT", "itemName TEXT", "itemShortName TEXT", "userName TEXT",
          "visible SMALLINT", "animalName TEXT", "animalSexual TEXT", "animalAge TEXT", "ownerName TEXT",
          "productionDate TIMESTAMP", "effectiveDate TIMESTAMP", "QRCodeInformation TEXT", "detectCardType TEXT",
          "testCardType INTEGER", "subItemName TEXT", "testResult TEXT", "referenceRange TEXT", "sliderValue TEXT",
          "isSendPlexa SMALLINT", "isSendCloud SMALLINT", "isSendLis SMALLINT", "isValid SMALLINT",
          "isError SMALLINT", "isExpired SMALLINT", "daysOfExpired INTEGER", "isImport SMALLINT"}},
        {"QCReport",
         {"id INTEGER", "qualityControlDetectProject TEXT", "qualityControlDetectProjectShortName TEXT",
          "qualityControlLotNumber TEXT", "qualityControlLevel INTEGER", "qualityControlCode TEXT",
          "qualityControlCardLotNumber TEXT", "qualityControlCardCode TEXT", "qualityControlDetectTime TIMESTAMP",
          "subItemName TEXT", "detectResult TEXT", "referenceRange TEXT", "QCResult TEXT",
          "qualityControlDetectExperimentResult SMALLINT", "visible SMALLINT"}},
        {"DeviceSelfCheckReport",
         {"check_id INTEGER", "checkType INTEGER", "selfCheckTime TIMESTAMP", "selfCheckResult SMALLINT",
          "selfCheckDetail TEXT", "isSendCloud SMALLINT"}},
        {"FaultInfoTable",
         {"fault_id INTEGER", "checkType INTEGER", "faultCode TEXT", "faultDesc TEXT", "faultLevel INTEGER",
          "occurTime TIMESTAMP", "resolutionTime TIMESTAMP", "isSolve SMALLINT", "isSendCloud SMALLINT",
          "check_id INTEGER"}},
        {"ReferenceRangeTable",
         {"id INTEGER", "mainItemName TEXT", "subItemName TEXT", "animalType TEXT", "lowwerReference FLOAT",
          "upperReference FLOAT", "lowwerLimit FLOAT", "upperLimit FLOAT", "decPrecision INTEGER", "uint TEXT"}},
        {"QRCodeTable",
         {"id INTEGER", "cardLot TEXT", "produdctionDate DATE", "effectivenDate DATE", "qrCode TEXT",
          "uVersion TEXT"}},
        {"WirelessNetworkReport", {"id INTEGER", "networkName TEXT", "password TEXT", "connectTime TIMESTAMP"}},
        {"Version", {"id INTEGER", "version TEXT", "mTime TIMESTAMP"}},
        {"DoctorReport", {"id INTEGER", "doctorName TEXT", "doctorType TEXT", "isDefaultUser SMALLINT"}},
    };
    return columns.value(table);
}

// The names stand in sorted order because they are compared as a list with tableNames() and with
// the sorted names of the class registry. A new table has to be put at its sorted place here and
// also given its columns in expectedColumns().
QStringList allTables()
{
    return {"DeviceSelfCheckReport", "DoctorReport", "FaultInfoTable", "QCReport", "QRCodeTable",
            "ReferenceRangeTable", "TestReport", "Version", "WirelessNetworkReport"};
}

QString storedVersion()
{
    const auto rows = tqtest::selectSql(tqtest::mainDatabaseFile(), QStringLiteral("SELECT version FROM Version ORDER BY id"));
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().first().toString();
}

// Returns the first column of the first row. A query without rows gives an invalid QVariant, for
// which isNull() is true and toInt() is 0.
QVariant scalar(const QString& sql)
{
    const auto rows = tqtest::selectSql(tqtest::mainDatabaseFile(), sql);
    return rows.isEmpty() ? QVariant() : rows.first().first();
}

// Tables as an older program version left them: fewer columns, a leftover
// "cardType" column, an older version row.
QStringList oldSchema(const QString& version)
{
    // The order of the statements matters. The tables come before the rows that go into them, and
    // failedColumnPassHoldsTheSteps() replaces the entry at index 2, the QCReport table, by
    // position. A statement added before that entry would shift it. QRCodeTable,
    // WirelessNetworkReport and DoctorReport are left out, so a start on this schema meets missing
    // tables as well as short ones.
    QStringList s {
        "CREATE TABLE Version (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, version TEXT, mTime TIMESTAMP)",
        // No itemName (its name sits inside subItemName), testCardType, isImport.
        "CREATE TABLE TestReport (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, pid TEXT, animalType TEXT, "
        "testEndDT TIMESTAMP, visible SMALLINT, subItemName TEXT, testResult TEXT, cardType INTEGER)",
        "CREATE TABLE QCReport (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, qualityControlDetectTime TIMESTAMP, "
        "detectResult TEXT)",
        "CREATE TABLE DeviceSelfCheckReport (check_id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, checkType INTEGER, "
        "selfCheckTime TIMESTAMP)",
        "CREATE TABLE FaultInfoTable (fault_id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, faultCode TEXT, "
        "check_id INTEGER)",
        "CREATE TABLE ReferenceRangeTable (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, mainItemName TEXT, "
        "subItemName TEXT, animalType TEXT, lowwerReference FLOAT, upperReference FLOAT, lowwerLimit FLOAT, "
        "upperLimit FLOAT, decPrecision INTEGER, uint TEXT)",
        "INSERT INTO TestReport (pid, animalType, subItemName, testResult, cardType) VALUES ('a', 'Dog', 'aPTT', '30', 2)",
        "INSERT INTO TestReport (pid, animalType, subItemName, testResult, cardType) VALUES ('b', 'Cat', 'PT', '20', 1)",
        "INSERT INTO TestReport (pid, animalType, subItemName, testResult, cardType) VALUES ('c', 'Cat', 'PT', '21', NULL)",
        "INSERT INTO QCReport (detectResult) VALUES ('1.5')",
        "INSERT INTO DeviceSelfCheckReport (checkType) VALUES (1)",
        "INSERT INTO FaultInfoTable (faultCode, check_id) VALUES ('E001.6', 1)",
    };
    // A null string stands for a file whose Version table exists but is empty. The test is
    // isNull() and not isEmpty(), so an empty but non-null string would still insert a row.
    if (!version.isNull())
        s << QStringLiteral("INSERT INTO Version (version, mTime) VALUES ('%1', '2020-01-01T00:00:00.000')").arg(version);
    return s;
}

// Counts the columns whose whole name equals the given one, ignoring case as SQLite does for
// column names. The name is cut off before the first space, so "subItemName TEXT" is compared as
// "subItemName" and does not count for "itemName". The result is 0 for a column that is absent.
int columnCount(const QString& table, const QString& column)
{
    int n = 0;
    for (const QString& c : tqtest::tableColumns(tqtest::mainDatabaseFile(), table))
        n += c.section(QLatin1Char(' '), 0, 0).compare(column, Qt::CaseInsensitive) == 0;
    return n;
}

} // namespace

// The upgrade tests share one pattern: they write a database file with raw SQL before the program
// code opens it, run sqlInit() as a program start would, and then read the file back through the
// tqtest helpers. Failures and passes that leave no trace in the tables are recognised by their
// text in the "sql" log.
class TestDbSchema : public QObject
{
    Q_OBJECT

private slots:
    // Removes the pauses of the database code for the whole run. childUpgrade() sets a long one
    // again, but in a process of its own, so the other tests are not slowed down.
    void initTestCase() { setDbPauseMs(0); }

    // Qt Test calls this before each test function and before each data row, so every row of an
    // upgrade test starts without a database file from the row before.
    void init() { m_env = std::make_unique<tqtest::DatabaseTestRoot>(); }
    // Destroys the old root before init() builds the next one. Without this, the assignment in
    // init() would construct the new root while the old one still exists.
    void cleanup() { m_env.reset(); }

    void newInstrumentGetsEveryTable()
    {
        // Makes sure that the start below really creates the file. With a file already there the
        // test would exercise an upgrade or a plain start instead.
        QVERIFY(!QFile::exists(tqtest::mainDatabaseFile()));
        sqlInit(QStringLiteral("TQ310.db"));
        QVERIFY(QFile::exists(tqtest::mainDatabaseFile()));
        QCOMPARE(tqtest::tableNames(tqtest::mainDatabaseFile()), allTables());
        for (const QString& t : allTables())
            QCOMPARE(tqtest::tableColumns(tqtest::mainDatabaseFile(), t), expectedColumns(t));
        QCOMPARE(scalar("SELECT COUNT(*) FROM Version").toInt(), 1);
        QCOMPARE(storedVersion(), QStringLiteral("36"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM ReferenceRangeTable").toInt(), 20);
        // On a new file the tables are created complete, so the column pass must not run and leave
        // its name in the log. The next check looks for "Create " because a failed creation is
        // logged as "Create QRCodeTable Table Error:", with the table's name in the middle.
        QVERIFY(!tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("updageDbTable")));
        QVERIFY(!tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("Create ")));

        // In write-ahead-log mode (kept in the file's header), so that a
        // reader never waits for a writer.
        QCOMPARE(scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));

        // The next start changes nothing (all of it in the file itself).
        const auto settled = [] {
            QSqlQuery q(qx::QxSqlDatabase::getDatabase());
            // In write-ahead-log mode recent changes may still sit in the separate log file. The
            // checkpoint moves them into the main file and truncates the log, so the bytes read
            // afterwards hold the complete state. Without it a write by the second start could go
            // unnoticed. A failed checkpoint is reported as a warning and the comparison goes on.
            if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
                qWarning("checkpoint: %s", qPrintable(q.lastError().text()));
            q.finish();
            return tqtest::readFile(tqtest::mainDatabaseFile());
        };
        const QByteArray before = settled();
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM ReferenceRangeTable").toInt(), 20);
        QCOMPARE(scalar("SELECT COUNT(*) FROM Version").toInt(), 1);
        // Comparing the bytes is stricter than the two counts above: it also catches a start that
        // rewrites existing rows, for example one that stamps the version row with a new time
        // while the number of rows stays at one.
        QCOMPARE(settled(), before);
    }

    void sqliteToolReadsTheFile()
    {
        const QString tool = QStringLiteral("/usr/bin/sqlite3");
        // The sqlite3 program is a reader independent of Qt's driver and of the ORM. A machine
        // without it skips the test and does not fail it.
        if (!QFileInfo(tool).isExecutable())
            QSKIP("no sqlite3 tool on this machine");
        sqlInit(QStringLiteral("TQ310.db"));
        // Checked before an outside program is pointed at the path, so that the tool is not run on
        // a database outside the test's own folder.
        QVERIFY(tqtest::mainDatabaseFile().startsWith(m_env->testRoot().root()));
        for (const QString& t : allTables()) {
            QProcess p;
            p.start(tool, {tqtest::mainDatabaseFile(), QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info('%1')").arg(t)});
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            // The output ends with a newline, which would give an empty last entry. SkipEmptyParts
            // drops it, as the list comparison would otherwise fail on its length.
            const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lines, expectedColumns(t));
        }
    }

    void registryListsEveryRecordClass()
    {
        qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
        QVERIFY(all);
        QStringList names;
        for (long i = 0; i < all->count(); ++i)
            names << all->getByIndex(i)->getName();
        // Sorted because the order of the registered classes is not what is under test, and
        // allTables() is a sorted list.
        names.sort();
        QCOMPARE(names, allTables());
        for (const QString& t : allTables()) {
            qx::IxClass* cls = all->getByKey(t);
            QStringList members;
            for (long i = 0; i < cls->getDataMemberX()->count(); ++i) {
                qx::IxDataMember* m = cls->getDataMemberX()->get(i);
                // A member without an SQL type has no column of its own and is left out, so the
                // remaining members must match the table's columns one to one and in order.
                if (!m->getSqlType().isEmpty())
                    members << m->getName() + QLatin1Char(' ') + m->getSqlType();
            }
            QCOMPARE(members, expectedColumns(t));
        }
        // The self-check class ends with a member that is not stored: the list of its faults. It
        // is named fault_id and has an empty SQL type, which is why the loop above passes over it.
        // The link itself is stored on the other side, in the check_id column of FaultInfoTable.
        qx::IxClass* self = all->getByKey(QStringLiteral("DeviceSelfCheckReport"));
        qx::IxDataMember* list = self->getDataMemberX()->get(self->getDataMemberX()->count() - 1);
        QCOMPARE(list->getName(), QStringLiteral("fault_id"));
        QVERIFY(list->getSqlType().isEmpty());
    }

    void existingTableIsLeftAlone()
    {
        // SQLite creates a missing database file but not a missing folder, so the folder has to
        // exist before the raw SQL can run.
        QDir().mkpath(tqtest::databaseFolder());
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"CREATE TABLE QRCodeTable (id INTEGER PRIMARY KEY, cardLot TEXT, extra TEXT)",
                                             "INSERT INTO QRCodeTable (cardLot, extra) VALUES ('L1', 'x')"}));
        // The database is opened and the table's own init function called directly, without the
        // rest of sqlInit(). This shows that the creation of the table by itself neither replaces
        // an existing one nor adds columns to it.
        openDb(QStringLiteral("TQ310.db"));
        initQrcodeTable();
        QCOMPARE(tqtest::tableColumns(tqtest::mainDatabaseFile(), "QRCodeTable"),
                 (QStringList{"id INTEGER", "cardLot TEXT", "extra TEXT"}));
        QCOMPARE(scalar("SELECT extra FROM QRCodeTable").toString(), QStringLiteral("x"));
    }

    void tableNamedInOtherCaseFailsAndIsLogged()
    {
        QDir().mkpath(tqtest::databaseFolder());
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"CREATE TABLE qrcodetable (id INTEGER PRIMARY KEY)"}));
        openDb(QStringLiteral("TQ310.db"));
        // SQLite compares table names without regard to case, so the existing qrcodetable already
        // occupies the name QRCodeTable. The creation cannot succeed and has to be reported
        // through both the return value and the log.
        QVERIFY(!createTable<QRCodeTable>(QStringLiteral("QRCodeTable")));
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("Create QRCodeTable Table Error:")));
    }

    void upgradeFromOldSchema_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("35") << QStringLiteral("35");
        // The null string makes oldSchema() leave the Version table empty. Such a file is expected
        // to end at version 36 with its columns added but without the card-type step.
        QTest::newRow("no version row") << QString();
    }

    void upgradeFromOldSchema()
    {
        QFETCH(QString, version);
        QDir().mkpath(tqtest::databaseFolder());
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), oldSchema(version)));
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(storedVersion(), QStringLiteral("36"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM Version").toInt(), 1);
        // Every column of the registration is there exactly once; the old
        // extra column stays; the rows are kept.
        for (const char* t : {"TestReport", "QCReport", "ReferenceRangeTable"})
            for (const QString& c : expectedColumns(t))
                QCOMPARE(columnCount(t, c.section(' ', 0, 0)), 1);
        QCOMPARE(columnCount("TestReport", "cardType"), 1);
        // The name itemName is contained in subItemName, and the old table has only the latter. A
        // search for the bare text in the table's definition would find it and leave the column
        // out, so the whole name is counted here.
        QCOMPARE(columnCount("TestReport", "itemName"), 1); // the itemName/subItemName trap
        const auto rows = tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT pid, testResult, testCardType, itemName FROM TestReport ORDER BY id");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("a"));
        QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("30"));
        QVERIFY(rows.at(0).at(3).isNull());
        if (version == QLatin1String("35")) {
            // The card-type step ran: cardType 2 gives 2, everything else 1.
            QCOMPARE(rows.at(0).at(2).toInt(), 2);
            QCOMPARE(rows.at(1).at(2).toInt(), 1);
            QCOMPARE(rows.at(2).at(2).toInt(), 1);
        } else {
            // Taken to be current: the columns arrive, no step runs.
            QVERIFY(rows.at(0).at(2).isNull());
        }
        // The ORM reads the upgraded rows.
        QList<QSharedPointer<TestReport>> reports;
        // Reading through the ORM checks more than the raw query above: the added columns are NULL
        // or freshly filled in these rows, and the record class must still load all three without
        // an error.
        QCOMPARE(qx::dao::fetch_all(reports).type(), QSqlError::NoError);
        QCOMPARE(reports.size(), 3);
        // Self-check rows survive an upgrade from 35.
        QCOMPARE(scalar("SELECT COUNT(*) FROM FaultInfoTable").toInt(), 1);

        // A second start adds nothing.
        const QStringList before = tqtest::tableColumns(tqtest::mainDatabaseFile(), "TestReport");
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(tqtest::tableColumns(tqtest::mainDatabaseFile(), "TestReport"), before);
    }

    void versionStepsFromOlderVersions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("selfChecksLost");
        QTest::addColumn<QString>("finalVersion");
        QTest::newRow("18") << "18" << true << "36";
        // A version that is no number is expected to behave just as the row "0" does: the steps
        // run from the beginning and the self-check rows are lost.
        QTest::newRow("not a number") << "abc" << true << "36";
        QTest::newRow("0") << "0" << true << "36";
        // The step of version 19 drops the self-check tables. A file at 20 is already past it and
        // keeps its rows, while one at 18 still has it ahead.
        QTest::newRow("20") << "20" << false << "36";
        QTest::newRow("37") << "37" << false << "37";
        // As a number this is the current version, so no step runs and the stored text stays
        // "036". As text it differs from "36", so the column pass still runs.
        QTest::newRow("036") << "036" << false << "036";
        // From an imported file: the steps up to the current version run
        // one by one from the stored one.
        QTest::newRow("far below 0") << "-2000000000" << true << "36";
        QTest::newRow("largest int") << "2147483647" << false << "2147483647";
        // This does not fit into 32 bits. It must count as newer than 36 and keep its data, and
        // must not fall back to 0 like the text "abc", which would drop the self-check rows.
        QTest::newRow("beyond int") << "99999999999" << false << "99999999999";
    }

    void versionStepsFromOlderVersions()
    {
        QFETCH(QString, version);
        QFETCH(bool, selfChecksLost);
        QFETCH(QString, finalVersion);
        QDir().mkpath(tqtest::databaseFolder());
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), oldSchema(version)));
        // Old range rows: legacy names and an old ACT row.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {
            "INSERT INTO ReferenceRangeTable (mainItemName, subItemName, animalType, lowwerReference, upperReference, "
            "lowwerLimit, upperLimit, decPrecision, uint) VALUES ('APTT', 'APTT', 'Dog', 20, 50, 7, 120, 1, 's')",
            "INSERT INTO ReferenceRangeTable (mainItemName, subItemName, animalType, lowwerReference, upperReference, "
            "lowwerLimit, upperLimit, decPrecision, uint) VALUES ('ACT', 'ACT', 'Dog', 1, 2, 3, 300, 0, 's')"}));
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(storedVersion(), finalVersion);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DeviceSelfCheckReport").toInt(), selfChecksLost ? 0 : 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM FaultInfoTable").toInt(), selfChecksLost ? 0 : 1);
        if (selfChecksLost)
            QCOMPARE(tqtest::tableColumns(tqtest::mainDatabaseFile(), "FaultInfoTable"), expectedColumns("FaultInfoTable"));
        // The steps write their version as they go, so a final version of 36 means that they ran.
        // The rows that start at "37", "036" or beyond keep their own text and give false here.
        const bool stepsRan = finalVersion == QLatin1String("36");
        // Comparison with = is case-sensitive in SQLite, so this counts the legacy spelling alone;
        // a row named aPTT would not be found by it.
        QCOMPARE(scalar("SELECT COUNT(*) FROM ReferenceRangeTable WHERE subItemName = 'APTT'").toInt(), stepsRan ? 0 : 1);
        // Only Dog had rows, so it was not seeded; ACT came back to its default.
        const auto act = tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT lowwerReference, upperReference, lowwerLimit, upperLimit "
                                                       "FROM ReferenceRangeTable WHERE animalType = 'Dog' AND subItemName = 'ACT'");
        // One row in both cases: the steps must replace the values of the old ACT row or the row
        // itself, not add a second one beside it.
        QCOMPARE(act.size(), 1);
        if (stepsRan) {
            QCOMPARE(act.at(0).at(0).toFloat(), 86.0f);
            QCOMPARE(act.at(0).at(1).toFloat(), 121.0f);
            QCOMPARE(act.at(0).at(2).toFloat(), 60.0f);
            QCOMPARE(act.at(0).at(3).toFloat(), 540.0f);
        } else {
            // Without steps the inserted limit of 300 stays. It is the value that tells the
            // untouched row from the default, whose upper limit is 540.
            QCOMPARE(act.at(0).at(3).toFloat(), 300.0f);
        }
        // The column pass runs whenever the version text differs.
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("updageDbTable")));
    }

    void failedStepIsRetriedAtNextStart()
    {
        QDir().mkpath(tqtest::databaseFolder());
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), oldSchema("32")));
        sqlInit(QStringLiteral("TQ310.db"));          // seeds the ranges at 32... and upgrades
        QCOMPARE(storedVersion(), QStringLiteral("36"));

        // Back to 32 with ACT limits of an old version and a database that
        // refuses the change of step 34.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {
            "UPDATE Version SET version = '32'",
            "UPDATE ReferenceRangeTable SET upperLimit = 300, lowwerReference = 1 WHERE subItemName = 'ACT'",
            "CREATE TRIGGER refuse BEFORE UPDATE ON ReferenceRangeTable WHEN NEW.upperLimit = 540 AND "
            "OLD.upperLimit <> 540 BEGIN SELECT RAISE(ABORT, 'refused'); END"}));
        // The trigger refuses an update that moves upperLimit from another value to 540. Step 33
        // sets lowwerReference to 86 while the limit is still 300, so it passes. Step 34 then asks
        // for 540 and is aborted.
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(storedVersion(), QStringLiteral("33")); // 33 done, 34 not written
        // The value 86 in place of the 1 written above shows that the work of step 33 was kept
        // when the next step failed, in agreement with the stored version 33.
        QCOMPARE(scalar("SELECT lowwerReference FROM ReferenceRangeTable WHERE animalType = 'Dog' AND subItemName = 'ACT'")
                     .toFloat(), 86.0f);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ReferenceRangeTable WHERE upperLimit = 540").toInt(), 0);

        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"DROP TRIGGER refuse"}));
        // With the trigger gone, the start resumes from the stored 33 and runs the refused step
        // again, followed by the later ones.
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(storedVersion(), QStringLiteral("36"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM ReferenceRangeTable WHERE subItemName = 'ACT' AND upperLimit = 540").toInt(), 4);
        QCOMPARE(scalar("SELECT COUNT(*) FROM Version").toInt(), 1);
    }

    // Run only as the child of killedUpgradeIsRetried: upgrades the file of
    // the parent's root and stays inside the step of version 19.
    void childUpgrade()
    {
        // As a private slot this function is also called in an ordinary run of the whole test. The
        // variable is set by the parent alone, so without it the function skips.
        const QString root = qEnvironmentVariable("TQ_CHILD_UPGRADE_ROOT");
        if (root.isEmpty())
            QSKIP("only run as the child of killedUpgradeIsRetried");
        // init() has already given this process a root of its own. The variable is pointed at the
        // parent's root before logging is restarted and the database opened, so that both use the
        // parent's files; the parent watches that log to know when to kill.
        qputenv("TQ310_ROOT", root.toLocal8Bit());
        spdlog_deinit();
        spdlog_init();
        openDb(QStringLiteral("TQ310.db"));
        QVERIFY(updageDbTable(qx::QxSqlDatabase::getDatabase()));
        QList<QSharedPointer<Version>> versions;
        QCOMPARE(qx::dao::fetch_all(versions).type(), QSqlError::NoError);
        QVERIFY(!versions.isEmpty());
        // Set after the column pass and directly before the steps, so that only the steps are held
        // up. The pause of 600000 ms is ten minutes, far longer than the 60 seconds the parent
        // waits for the log line.
        setDbPauseMs(600000);
        updateDbVersion(versions.first());
    }

    void killedUpgradeIsRetried()
    {
        QDir().mkpath(tqtest::databaseFolder());
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), oldSchema("18")));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TQ_CHILD_UPGRADE_ROOT"), m_env->testRoot().root());
        child.setProcessEnvironment(env);
        // Qt Test runs just the functions named on the command line, so the same executable serves
        // as a child that performs childUpgrade() and nothing else of this class.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childUpgrade")});
        QVERIFY(child.waitForStarted(30000));
        // Wait until the child is in the middle of the step of 19 (the first
        // table is dropped, its pause runs), then kill it.
        const auto stepRuns = [] { return tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("dropTable error:")); };
        // Waiting also ends when the child has stopped, so that a child that fails early does not
        // cost the full minute. The check after it tells the two cases apart and prints the
        // child's output if the step was never reached.
        QTRY_VERIFY_WITH_TIMEOUT(stepRuns() || child.state() == QProcess::NotRunning, 60000);
        QVERIFY2(stepRuns(), child.readAll().constData());
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        // The killed step must not count as done. The version row still says 18 and the fault
        // table is there, so the next start finds the state from before the step and can run it
        // again.
        QCOMPARE(storedVersion(), QStringLiteral("18"));
        QVERIFY(tqtest::tableNames(tqtest::mainDatabaseFile()).contains(QStringLiteral("FaultInfoTable")));

        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(storedVersion(), QStringLiteral("36"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM Version").toInt(), 1);
        QCOMPARE(tqtest::tableColumns(tqtest::mainDatabaseFile(), "FaultInfoTable"), expectedColumns("FaultInfoTable"));
        QCOMPARE(tqtest::tableColumns(tqtest::mainDatabaseFile(), "DeviceSelfCheckReport"), expectedColumns("DeviceSelfCheckReport"));
        // oldSchema() put one fault row into the table. That it is gone shows that the step of 19
        // really ran again and the start did not merely raise the version.
        QCOMPARE(scalar("SELECT COUNT(*) FROM FaultInfoTable").toInt(), 0);
    }

    void failedColumnPassHoldsTheSteps()
    {
        QDir().mkpath(tqtest::databaseFolder());
        QStringList schema = oldSchema("35");
        // A table that cannot be altered: a virtual one.
        schema.replace(2, "CREATE VIRTUAL TABLE QCReport USING fts4(detectResult)");
        // The INSERT into QCReport in the old schema still works because the virtual table has the
        // detectResult column. SQLite refuses ALTER TABLE ... ADD COLUMN on a virtual table, so
        // the column pass fails at this one table.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), schema));
        sqlInit(QStringLiteral("TQ310.db"));
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("add column failed:")));
        QCOMPARE(storedVersion(), QStringLiteral("35"));
        // The other tables got their columns, but step 36 waits.
        QCOMPARE(columnCount("TestReport", "testCardType"), 1);
        // The row with pid 'a' has cardType 2, so the card-type step would have written 2 here.
        // NULL shows that it was held back, and the stored 35 lets a later start try again.
        QVERIFY(scalar("SELECT testCardType FROM TestReport WHERE pid = 'a'").isNull());
    }

    void dropTableLogsEvenOnSuccess()
    {
        sqlInit(QStringLiteral("TQ310.db"));
        QVERIFY(updateSeltCheck());
        // The text ends directly after the colon, which means an empty error message: the line is
        // written although the drop succeeded. It appears twice, once for each of the two
        // self-check tables. killedUpgradeIsRetried() relies on this line as its sign that the
        // step has begun.
        QCOMPARE(tqtest::logText(QStringLiteral("sql")).count(QStringLiteral("dropTable error:\n")), 2);
        QCOMPARE(tqtest::tableColumns(tqtest::mainDatabaseFile(), "DeviceSelfCheckReport"), expectedColumns("DeviceSelfCheckReport"));
    }

private:
    // Holds the environment of the running test and is null between cleanup() and the next init().
    // killedUpgradeIsRetried() passes its root path on to the child.
    std::unique_ptr<tqtest::DatabaseTestRoot> m_env;
};

TQ_TEST_MAIN(TestDbSchema)
#include "tst_dbschema.moc"
