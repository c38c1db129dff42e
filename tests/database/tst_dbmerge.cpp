// Merging the legacy file TQ310_ES.db into TQ310.db at start-up.

#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/QRCodeTable.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"

namespace {

// The legacy file lies in the same folder as the main file. The tests also build the names of its
// by-products from this path, by adding ".unmerged" or ".copy".
QString legacyFile() { return tqtest::databaseFolder() + QStringLiteral("/TQ310_ES.db"); }

// Counts straight from the file through tqtest::selectSql, not through the ORM, so a test sees
// what is stored there. The where argument carries its own WHERE keyword. SELECT COUNT(*) gives
// one row whenever it runs, so an empty result means the statement failed; the -1 then matches no
// expected count, while a missing table stays distinct from an empty one (0).
int count(const QString& file, const QString& table, const QString& where = QString())
{
    // The two-argument arg() fills both places in one pass, so a percent sign followed by a digit
    // inside the condition is not taken for a placeholder.
    const auto rows = tqtest::selectSql(file, QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where));
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

// The list is taken by value because qx::dao::insert wants a modifiable object and some callers
// pass a temporary list.
template <class T>
void insertAll(QList<QSharedPointer<T>> list)
{
    // A failing QCOMPARE returns from this helper only: the test is marked as failed, but its
    // caller runs on.
    QCOMPARE(qx::dao::insert(list).type(), QSqlError::NoError);
}

// A main file in use: its tables, the default ranges and three self-check
// runs of its own (so its next keys differ from the legacy file's).
void makeMain()
{
    // With no language check set, sqlInit neither merges nor deletes a legacy file, so building
    // the main file has no side effect on one.
    setIsEnLanguageCheck({});
    sqlInit(QStringLiteral("TQ310.db"));
    // These runs take the keys 1 to 3, which overlap the legacy runs' 1 and 2. A merged fault that
    // kept its old check_id of 2 would therefore join to "main-2" instead of "legacy-2", and
    // englishMergesEverything would show it.
    QList<QSharedPointer<DeviceSelfCheckReport>> runs;
    for (int i = 0; i < 3; ++i) {
        auto r = QSharedPointer<DeviceSelfCheckReport>::create();
        r->selfCheckDetail = QStringLiteral("main-%1").arg(i + 1);
        runs << r;
    }
    insertAll(runs);
    // The one report the main file has before a merge: TestReport holds 1 row when nothing was
    // merged and 1 + 3 = 4 after a merge of the usual legacy file.
    auto own = QSharedPointer<TestReport>::create();
    own->pid = QStringLiteral("own");
    QCOMPARE(qx::dao::insert(own).type(), QSqlError::NoError);
    // Closes the ORM's connections, so the following openDb or sqlInit begins anew on its own
    // file.
    qx::QxSqlDatabase::closeAllDatabases();
}

// A legacy file: its tables built through the ORM, with records of each kind.
void makeLegacy(bool withRanges = true)
{
    // Makes the legacy file the ORM's current database; the table functions and inserts below all
    // go there until the connections are closed at the end.
    openDb(QStringLiteral("TQ310_ES.db"));
    initTestReport();
    initQCReport();
    initDeviceSelfCheckReport();
    initFaultInfo();
    initQrcodeTable();
    // Creates the table alone. initReferenceRange would seed default rows too, and the tests need
    // either the single Dog row below or no row at all.
    createTable<ReferenceRangeTable>(QStringLiteral("ReferenceRangeTable"));

    QList<QSharedPointer<TestReport>> tests;
    for (int i = 1; i <= 3; ++i) {
        auto t = QSharedPointer<TestReport>::create();
        t->pid = QStringLiteral("L%1").arg(i);
        // A quote, a percent sign and a semicolon: text that would break or change if the merge
        // pasted values into its SQL. englishMergesEverything looks for it unchanged in three
        // rows.
        t->testResult = QStringLiteral("it's 5%;");
        tests << t;
    }
    insertAll(tests);
    auto qc = QSharedPointer<QCReport>::create();
    qc->qualityControlLevel = 1;
    insertAll(QList<QSharedPointer<QCReport>> {qc});
    if (withRanges) {
        // A range the preferences page could have stored.
        auto r = QSharedPointer<ReferenceRangeTable>::create();
        r->subItemName = QStringLiteral("aPTT");
        r->animalType = QStringLiteral("Dog");
        // The default Dog aPTT range starts at 21, so a lower reference of 11 tells this row from
        // a seeded one.
        r->lowwerReference = 11;
        r->upperReference = 59;
        r->lowwerLimit = 7;
        r->upperLimit = 120;
        r->decPrecision = Decimals(1);
        insertAll(QList<QSharedPointer<ReferenceRangeTable>> {r});
    }
    QList<QSharedPointer<DeviceSelfCheckReport>> runs;
    for (int i = 1; i <= 2; ++i) {
        auto r = QSharedPointer<DeviceSelfCheckReport>::create();
        r->selfCheckDetail = QStringLiteral("legacy-%1").arg(i);
        runs << r;
    }
    insertAll(runs);
    QList<QSharedPointer<FaultInfoTable>> faults;
    // The number is the key of the fault's run. The new table gives the runs keys 1 and 2; run 2
    // comes first so that fault order and run order differ. No run has key 99, and 0 stands for a
    // fault without a run.
    for (const auto& fault : QList<QPair<QString, long>> {{"F-of-2", 2}, {"F-of-1", 1}, {"F-dangling", 99}, {"F-none", 0}}) {
        auto f = QSharedPointer<FaultInfoTable>::create();
        f->faultCode = fault.first;
        if (fault.second) {
            // An object holding just the key is enough to store the reference. The run itself is
            // not inserted with the fault, so key 99 stays without a row.
            f->check_id = QSharedPointer<DeviceSelfCheckReport>::create();
            f->check_id->check_id = fault.second;
        }
        faults << f;
    }
    insertAll(faults);
    auto code = QSharedPointer<QRCodeTable>::create();
    code->cardLot = QStringLiteral("LOT1");
    insertAll(QList<QSharedPointer<QRCodeTable>> {code});
    qx::QxSqlDatabase::closeAllDatabases();
}

// Plays one program start with the language known to be English. A test calls it again for the
// next start; the check stays set until cleanup() or another call replaces it.
void startInEnglish()
{
    setIsEnLanguageCheck([] { return true; });
    sqlInit(QStringLiteral("TQ310.db"));
}

} // namespace

// Each test builds its files in a new folder, plays one or more starts through sqlInit and then
// reads the files and the log. The legacy file can meet four fates: merged and deleted, deleted
// unmerged when the language check says no, kept for the next start when the language is unknown
// or an insert fails, or renamed to ".unmerged" when its contents are refused. A missing legacy
// file alone thus does not prove a merge, which is why the tests count rows as well.
class TestDbMerge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setDbPauseMs(0); }

    void init()
    {
        m_env = std::make_unique<tqtest::DatabaseTestRoot>();
        // SQLite creates a missing file but not a missing folder, and some tests write the legacy
        // file before any sqlInit has run.
        QDir().mkpath(tqtest::databaseFolder());
    }

    void cleanup()
    {
        // The language check outlives the test object's files, so it is cleared here; otherwise
        // the next test would start with this one's language.
        setIsEnLanguageCheck({});
        m_env.reset();
    }

    // Calls mergeDb directly, without the rest of a start, and compares the main file byte by
    // byte: with nothing to merge it must not be written at all.
    void noLegacyFile()
    {
        makeMain();
        const QByteArray before = tqtest::readFile(tqtest::mainDatabaseFile());
        mergeDb();
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("TQ310_ES.db not exist")));
        QCOMPARE(tqtest::readFile(tqtest::mainDatabaseFile()), before);
    }

    // A check that answers false is a definite "other language": the legacy file is deleted and
    // none of its rows arrive, leaving the main file's own report.
    void otherLanguageDeletesUnmerged()
    {
        makeMain();
        makeLegacy();
        setIsEnLanguageCheck([] { return false; });
        sqlInit(QStringLiteral("TQ310.db"));
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("curLan!= ES")));
        QVERIFY(!QFile::exists(legacyFile()));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 1);
    }

    // An empty check differs from one that answers false: nothing is decided, so the file is kept
    // for a later start.
    void unknownLanguageKeepsTheLegacyFile()
    {
        makeMain();
        makeLegacy();
        setIsEnLanguageCheck({});
        sqlInit(QStringLiteral("TQ310.db"));
        QVERIFY(QFile::exists(legacyFile()));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 1);
    }

    void englishMergesEverything()
    {
        makeMain();
        makeLegacy();
        startInEnglish();
        QVERIFY(!QFile::exists(legacyFile()));
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("query TestReport count:3")));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 4);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport", "WHERE testResult = 'it''s 5%;'"), 3);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "QCReport"), 1);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "QRCodeTable"), 1);
        // Three runs of the main file and two merged ones.
        QCOMPARE(count(tqtest::mainDatabaseFile(), "DeviceSelfCheckReport"), 5);
        // The ranges are the legacy file's, then the species it lacks are seeded.
        QCOMPARE(count(tqtest::mainDatabaseFile(), "ReferenceRangeTable", "WHERE animalType = 'Dog'"), 1);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "ReferenceRangeTable", "WHERE lowwerReference = 11"), 1);
        // The main file's 20 default rows give way to the one legacy Dog row; Cat, Other and Horse
        // then get five defaults each: 1 + 3 * 5 = 16.
        QCOMPARE(count(tqtest::mainDatabaseFile(), "ReferenceRangeTable"), 16);

        // Every merged fault points at its own run under the run's new key.
        const auto rows = tqtest::selectSql(
            tqtest::mainDatabaseFile(), "SELECT f.faultCode, r.selfCheckDetail, f.check_id FROM FaultInfoTable f "
                        "LEFT JOIN DeviceSelfCheckReport r ON r.check_id = f.check_id ORDER BY f.fault_id");
        // fault_id follows the order of insertion, so the rows come as F-of-2, F-of-1, F-dangling,
        // F-none. The LEFT JOIN keeps the two faults that have no run.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("legacy-2"));
        QCOMPARE(rows.at(1).at(1).toString(), QStringLiteral("legacy-1"));
        // Column 2 is the stored check_id. The joined detail would be NULL for a leftover key of
        // 99 as well, so only this column shows that the dangling key was dropped.
        QVERIFY(rows.at(2).at(2).isNull()); // its run is not in the legacy file
        QVERIFY(rows.at(3).at(2).isNull());

        // Later accesses use the main file.
        QCOMPARE(qx::QxSqlDatabase::getDatabase().databaseName(), tqtest::mainDatabaseFile());
        // Counts through the ORM's default connection, which must be back on the main file after
        // the merge has read another one.
        QCOMPARE(qx::dao::count<TestReport>(), 4L);
    }

    // An empty legacy range table must not leave the instrument without ranges: the start ends
    // with four species of five items, 20 rows.
    void emptyLegacyRangesGiveTheDefaultsBack()
    {
        makeMain();
        makeLegacy(false);
        startInEnglish();
        QVERIFY(!QFile::exists(legacyFile()));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "ReferenceRangeTable"), 20);
    }

    // RAISE(ABORT) undoes only the refused statement, so the unchanged counts show that the merge
    // itself takes back the tables it had already written, the replaced ranges included. The
    // legacy file stays, and a later start can merge it from the beginning without doubling rows.
    void mergeFailingHalfWayChangesNothing()
    {
        makeMain();
        makeLegacy();
        // The fifth insert (the faults) is refused.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"CREATE TRIGGER refuse BEFORE INSERT ON FaultInfoTable "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"}));
        // Taken before the start, because the merge replaces the ranges before it reaches the
        // faults.
        const int ranges = count(tqtest::mainDatabaseFile(), "ReferenceRangeTable");
        startInEnglish();
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("insert FaultInfoTable:")));
        QVERIFY(QFile::exists(legacyFile()));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 1);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "QCReport"), 0);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "DeviceSelfCheckReport"), 3);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "ReferenceRangeTable"), ranges);
        QCOMPARE(qx::QxSqlDatabase::getDatabase().databaseName(), tqtest::mainDatabaseFile());

        // The next start merges once.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"DROP TRIGGER refuse"}));
        startInEnglish();
        QVERIFY(!QFile::exists(legacyFile()));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 4);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "DeviceSelfCheckReport"), 5);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "FaultInfoTable"), 4);
        // One more start after the successful merge: the legacy file is gone, so the reports stay
        // at 4 and are not added twice.
        startInEnglish();
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 4);
    }

    // There is no makeMain() here, so the merge meets a main file without tables and its first
    // insert fails. The same sqlInit creates the tables afterwards: the count is 0 and not -1. The
    // second start then merges all 3 reports.
    void mainFileWithoutTablesMergesAtNextStart()
    {
        makeLegacy();
        startInEnglish();
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("insert TestReport:")));
        QVERIFY(QFile::exists(legacyFile()));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 0);
        startInEnglish();
        QVERIFY(!QFile::exists(legacyFile()));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 3);
    }

    // The merge reads a copy the program made of the legacy file, after its
    // schema and size were looked at. A file that cannot be copied is set
    // aside once, unread, so every later start is a normal one.
    void legacyFileThatCannotBeCopiedIsSetAside_data()
    {
        // An empty list makes the test write plain text in place of a database; otherwise the
        // statements run on the file makeLegacy() built.
        QTest::addColumn<QStringList>("statements"); // run on a legacy file; empty: not a database
        QTest::newRow("not a database") << QStringList();
        // A view under a table's name whose recursion has no end: reading or even counting its
        // rows would never finish.
        QTest::newRow("a recursive view")
            << QStringList {"DROP TABLE TestReport",
                            "CREATE VIEW TestReport AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                            "SELECT x AS id, 'p' || x AS pid FROM c"};
        // This view does end, yet it is refused too: a view is no substitute for the program's
        // table.
        QTest::newRow("a view of 300,000 rows")
            << QStringList {"DROP TABLE TestReport",
                            "CREATE VIEW TestReport AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                            "WHERE x < 300000) SELECT x AS id, 'p' || x AS pid FROM c"};
        QTest::newRow("tables that are not the program's")
            << QStringList {"DROP TABLE TestReport", "DROP TABLE QCReport", "DROP TABLE ReferenceRangeTable",
                            "DROP TABLE DeviceSelfCheckReport", "DROP TABLE FaultInfoTable", "DROP TABLE QRCodeTable",
                            "CREATE TABLE Photos (id INTEGER PRIMARY KEY, name TEXT)",
                            "INSERT INTO Photos (name) VALUES ('cat')"};
        // The three usual reports are deleted first, so the table holds exactly 200,001 rows.
        QTest::newRow("200,001 reports")
            << QStringList {"DELETE FROM TestReport",
                            "INSERT INTO TestReport (pid) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                            "FROM c WHERE x < 200001) SELECT 'p' || x FROM c"};
        // The rows stay as makeLegacy() wrote them; the trigger in the schema is enough for the
        // file to be set aside.
        QTest::newRow("a trigger")
            << QStringList {"CREATE TRIGGER grow AFTER INSERT ON QCReport BEGIN INSERT INTO QCReport (visible) VALUES (1); END"};
        // Values no instrument writes (the legacy range row is Dog aPTT, 11
        // to 59, limits 7 to 120).
        const QString range = QStringLiteral("UPDATE ReferenceRangeTable SET %1");
        // Changes one report of three: a single bad row sets the whole file aside, and the two
        // good reports are not merged either.
        const QString report = QStringLiteral("UPDATE TestReport SET %1 WHERE pid = 'L2'");
        QTest::newRow("decPrecision 2147483647") << QStringList {range.arg("decPrecision = 2147483647")};
        QTest::newRow("decPrecision 100000000") << QStringList {range.arg("decPrecision = 100000000")};
        QTest::newRow("decPrecision -1") << QStringList {range.arg("decPrecision = -1")};
        QTest::newRow("testCardType 3") << QStringList {report.arg("testCardType = 3")};
        QTest::newRow("QC level 3") << QStringList {"UPDATE QCReport SET qualityControlLevel = 3"};
        QTest::newRow("fault level 2") << QStringList {"UPDATE FaultInfoTable SET faultLevel = 2 WHERE faultCode = 'F-of-1'"};
        // SQLite has no boolean type, so a flag column can store a 2.
        QTest::newRow("a flag 2") << QStringList {report.arg("visible = 2")};
        QTest::newRow("an inverted range") << QStringList {range.arg("lowwerReference = 59, upperReference = 11")};
        // SQLite turns a NaN into NULL when storing it, so the value is given as text, which the
        // column keeps because it is not a number.
        QTest::newRow("a NaN limit") << QStringList {range.arg("lowwerLimit = 'nan'")};
        // The literal is too large for a double and SQLite reads it as infinity.
        QTest::newRow("an infinite limit") << QStringList {range.arg("upperLimit = 1e999")};
        // 1e39 fits a double but lies past the largest float, about 3.4e38.
        QTest::newRow("a limit past a float") << QStringList {range.arg("upperLimit = 1e39")};
        // NULL limits are refused, whereas a NULL decPrecision is merged (see
        // legacyValuesWithinTheBoundsAreMerged).
        QTest::newRow("a range without its limits") << QStringList {range.arg("lowwerLimit = NULL, upperLimit = NULL")};
        // hex() writes two characters a byte: 32,768 bytes give 65,536 characters, and the 'x'
        // makes 65,537.
        QTest::newRow("a pid 1 byte over") << QStringList {report.arg("pid = hex(zeroblob(32768)) || 'x'")};
        QTest::newRow("a BLOB 1 byte over") << QStringList {report.arg("QRCodeInformation = zeroblob(65537)")};
        // More than the merge may read into memory, each value and table
        // within its own bound: 130 reports of 64 KiB (8.1 MiB); 100,003
        // reports and 100,004 faults.
        QTest::newRow("8.1 MiB of values")
            << QStringList {"INSERT INTO TestReport (pid) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                            "FROM c WHERE x < 130) SELECT hex(zeroblob(32768)) FROM c"};
        // The statements add 100,000 reports and 99,996 faults to the 3 and 4 already there. Each
        // table alone is far below 200,000 rows, but together they pass it.
        QTest::newRow("over 200,000 rows in the six tables")
            << QStringList {"INSERT INTO TestReport (pid) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                            "FROM c WHERE x < 100000) SELECT 'p' || x FROM c",
                            "INSERT INTO FaultInfoTable (faultCode) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                            "SELECT x + 1 FROM c WHERE x < 99996) SELECT 'f' || x FROM c"};
    }

    void legacyFileThatCannotBeCopiedIsSetAside()
    {
        QFETCH(QStringList, statements);
        makeMain();
        if (statements.isEmpty()) {
            // An empty file would count as a valid empty database. These 1,950 bytes are longer
            // than SQLite's 100-byte header, so it is the content that is refused.
            QVERIFY(tqtest::writeFile(legacyFile(), QByteArray("this is not a database file, not at all").repeated(50)));
        } else {
            makeLegacy();
            QVERIFY(tqtest::execSql(legacyFile(), statements));
        }
        // Read after the statements have run, so the comparison below covers exactly the file the
        // start finds and shows that the program renamed it without writing to it.
        const QByteArray legacy = tqtest::readFile(legacyFile());
        startInEnglish();
        QVERIFY(!QFile::exists(legacyFile()));
        QCOMPARE(tqtest::readFile(legacyFile() + ".unmerged"), legacy);
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("TQ310_ES.db set aside as ")));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 1);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "QCReport"), 0);
        QCOMPARE(qx::QxSqlDatabase::getDatabase().databaseName(), tqtest::mainDatabaseFile());
        QVERIFY(!QFile::exists(legacyFile() + ".copy"));

        // The next start does not look at it again.
        qx::QxSqlDatabase::closeAllDatabases();
        // The log grows over all starts and may hold this line already, so the test asks for
        // exactly one more instead of its mere presence.
        const int absent = tqtest::logText(QStringLiteral("sql")).count(QStringLiteral("TQ310_ES.db not exist"));
        startInEnglish();
        QCOMPARE(tqtest::logText(QStringLiteral("sql")).count(QStringLiteral("TQ310_ES.db not exist")), absent + 1);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 1);
        // The main file must still take new reports after the refusal: its own one and this one
        // make 2.
        TestReport later;
        later.pid = QStringLiteral("later");
        QCOMPARE(qx::dao::insert(later).type(), QSqlError::NoError);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 2);
    }

    // Values the program writes, at their bounds, and NULL in columns an
    // older legacy file lacked: merged.
    void legacyValuesWithinTheBoundsAreMerged_data()
    {
        QTest::addColumn<QStringList>("statements");
        // The 3 goes to decPrecision, the 0 to daysOfExpired.
        QTest::newRow("decPrecision 3 and 0") << QStringList {"UPDATE ReferenceRangeTable SET decPrecision = 3",
                                                               "UPDATE TestReport SET daysOfExpired = 0"};
        // The legacy limits are 7 and 120, so the references equal them: the bounds are inclusive.
        QTest::newRow("a range at its limits")
            << QStringList {"UPDATE ReferenceRangeTable SET lowwerReference = 7, upperReference = 120"};
        QTest::newRow("NULL kinds, levels, flags and decimals")
            << QStringList {"UPDATE TestReport SET testCardType = NULL, visible = NULL, isSendLis = NULL",
                            "UPDATE QCReport SET qualityControlLevel = NULL",
                            "UPDATE FaultInfoTable SET faultLevel = NULL, checkType = NULL",
                            "UPDATE ReferenceRangeTable SET decPrecision = NULL"};
        // Both values are exactly 65,536 bytes, one less than the refused cases. Three reports of
        // two such values make 393,216 bytes, well within the bound for the whole file.
        QTest::newRow("values of 65,536 bytes")
            << QStringList {"UPDATE TestReport SET ownerName = hex(zeroblob(32768)), QRCodeInformation = zeroblob(65536)"};
    }

    void legacyValuesWithinTheBoundsAreMerged()
    {
        QFETCH(QStringList, statements);
        makeMain();
        makeLegacy();
        QVERIFY(tqtest::execSql(legacyFile(), statements));
        startInEnglish();
        QVERIFY(!QFile::exists(legacyFile()));
        // A file set aside also vanishes from its old name, so this line is what tells a merge
        // from a refusal.
        QVERIFY(!QFile::exists(legacyFile() + ".unmerged"));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 4);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "QCReport"), 1);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "FaultInfoTable"), 4);
        QCOMPARE(count(tqtest::mainDatabaseFile(), "ReferenceRangeTable", "WHERE animalType = 'Dog'"), 1);
    }

    // The copy holds the program's columns only; the merge still reads
    // just those the legacy file had.
    void legacyFileKeepsOnlyTheProgramsColumns()
    {
        // Unlike the refused case without any of the program's tables, here all of them are
        // present. An additional table or column is then no reason to refuse the file; it is
        // simply left behind.
        makeMain();
        makeLegacy();
        QVERIFY(tqtest::execSql(legacyFile(), {"ALTER TABLE TestReport ADD COLUMN note TEXT",
                                               "UPDATE TestReport SET note = 'x'",
                                               "CREATE TABLE Photos (id INTEGER PRIMARY KEY, name TEXT)"}));
        startInEnglish();
        QVERIFY(!QFile::exists(legacyFile()));
        QVERIFY(!QFile::exists(legacyFile() + ".copy"));
        QCOMPARE(count(tqtest::mainDatabaseFile(), "TestReport"), 4);
        QVERIFY(!tqtest::tableColumns(tqtest::mainDatabaseFile(), "TestReport").contains("note TEXT"));
        QVERIFY(!tqtest::tableNames(tqtest::mainDatabaseFile()).contains("Photos"));
    }

    void legacyFileOfAnOlderSchemaIsRead()
    {
        makeMain();
        makeLegacy();
        // An older legacy TestReport: fewer columns.
        QVERIFY(tqtest::execSql(legacyFile(), {
            "DROP TABLE TestReport",
            "CREATE TABLE TestReport (id INTEGER PRIMARY KEY AUTOINCREMENT, pid TEXT, testResult TEXT)",
            "INSERT INTO TestReport (pid, testResult) VALUES ('old', '42')"}));
        startInEnglish();
        QVERIFY(!QFile::exists(legacyFile()));
        const auto rows = tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT testResult, testCardType FROM TestReport WHERE pid = 'old'");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("42"));
        // The old table has no testCardType. A NULL would read as 0 here, so the 1 shows that the
        // merged row got a default for the column the file lacked.
        QCOMPARE(rows.at(0).at(1).toInt(), 1);
    }

private:
    std::unique_ptr<tqtest::DatabaseTestRoot> m_env;
};

TQ_TEST_MAIN(TestDbMerge)
#include "tst_dbmerge.moc"
