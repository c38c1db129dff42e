// Retention limits (2000 / 100 / 100), the factory-reset clearing of the
// tables and the import mark of test reports.

#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/TestReport.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>
#include <QSqlQuery>

#include <atomic>
#include <thread>

namespace {

int count(const QString& table, const QString& where = QString())
{
    const auto rows = tqtest::selectSql(tqtest::mainDatabaseFile(), QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where));
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

const QDateTime kBase(QDate(2026, 1, 1), QTime(8, 0));

// n visible reports, report i ending i minutes after kBase, in a shuffled
// insertion order (retention goes by time, not by key).
void addReports(int n, int firstMinute = 0)
{
    QList<QSharedPointer<TestReport>> list;
    for (int i = 0; i < n; ++i) {
        const int m = firstMinute + (i * 7919) % n;
        auto r = QSharedPointer<TestReport>::create();
        r->pid = QString::number(m);
        r->visible = true;
        r->testEndDT = kBase.addSecs(60 * m);
        list << r;
    }
    QCOMPARE(qx::dao::insert(list).type(), QSqlError::NoError);
}

// The newest report, stored as the writers store one.
void storeLatest()
{
    TestReport latest;
    latest.pid = QStringLiteral("latest");
    latest.visible = true;
    latest.testEndDT = kBase.addDays(30);
    QCOMPARE(qx::dao::insert(latest).type(), QSqlError::NoError);
}

// The reports in the order the database deleted them (noted by a trigger).
QStringList deletedPids()
{
    QStringList pids;
    for (const QVariantList& row :
         tqtest::selectSql(tqtest::mainDatabaseFile(), QStringLiteral("SELECT pid FROM deleted ORDER BY seq")))
        pids << row.first().toString();
    return pids;
}

RetentionRule testQuery()
{
    return RetentionRule {QStringLiteral("visible = :bVisible OR visible is null"), QStringLiteral("testEndDT"),
                          {{QStringLiteral(":bVisible"), true}}};
}

RetentionRule qcQuery()
{
    return RetentionRule {QStringLiteral("visible = :bVisible OR visible is null"),
                          QStringLiteral("qualityControlDetectTime"), {{QStringLiteral(":bVisible"), true}}};
}

// The writer's connection meets a held file after 200 ms, not after the
// driver's seconds.
bool shortenWritersBusyTimeout()
{
    return runOnWriter({databaseEpoch(), QStringLiteral("short busy timeout"),
                        [] { QSqlQuery(qx::QxSqlDatabase::getDatabase()).exec(QStringLiteral("PRAGMA busy_timeout = 200")); }},
                       30000)
           == JobOutcome::Done;
}

// A second connection to the program's database, as another writer holds
// one; closed and removed with its scope, after the queries made on it.
struct OtherConnection
{
    OtherConnection()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(tqtest::mainDatabaseFile());
        db.open();
    }
    ~OtherConnection()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    QSqlDatabase db;
};

} // namespace

class TestDbRetention : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setDbPauseMs(0); }

    void init()
    {
        m_env = std::make_unique<tqtest::DatabaseTestRoot>();
        sqlInit(QStringLiteral("TQ310.db"));
    }

    void cleanup() { m_env.reset(); }

    void testReportsAtAndAroundTheLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("left");
        QTest::newRow("1999 stays") << 1999 << 1999;
        QTest::newRow("2000 prunes to 1800") << 2000 << 1800;
        QTest::newRow("2001 prunes to 1800") << 2001 << 1800;
    }

    void testReportsAtAndAroundTheLimit()
    {
        QFETCH(int, rows);
        QFETCH(int, left);
        addReports(rows);
        deleteOlderResult<TestReport>(2000, testQuery());
        QCOMPARE(count("TestReport"), left);
        // The newest stay.
        const int deleted = rows - left;
        QCOMPARE(count("TestReport", QStringLiteral("WHERE CAST(pid AS INTEGER) < %1").arg(deleted)), 0);
        QVERIFY(tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("deleteOlderResult allCount:%1;limit:2000").arg(rows)));
        if (deleted > 0) {
            QVERIFY(tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("resultList size:%1").arg(rows)));
            QVERIFY(tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("delList size:%1").arg(deleted)));
        }
    }

    // A large prune takes the write-ahead log to its largest; the log does
    // not stay at that size once the prune and the next store are done.
    void logDoesNotStayAtItsLargestAfterALargePrune()
    {
        addReports(6000);
        const QString wal = tqtest::mainDatabaseFile() + QStringLiteral("-wal");
        QAtomicInteger<qint64> largest(0);
        setPruneStepPoint([&] {
            const qint64 size = QFileInfo(wal).size();
            for (qint64 seen = largest.loadAcquire(); size > seen && !largest.testAndSetOrdered(seen, size);)
                seen = largest.loadAcquire();
            return false;
        });
        auto unset = qScopeGuard([] { setPruneStepPoint({}); });
        QVERIFY(tqtest::storeCoagulationRun("P-large", ANIMAL_DOG, "aPTT", "aPTT", {35.0, 35.0, 35.0, 35.0}));
        QVERIFY(waitForDbWriter(60000));
        QCOMPARE(count("TestReport"), 1800);
        setPruneStepPoint({});
        QVERIFY(tqtest::storeCoagulationRun("P-next", ANIMAL_DOG, "aPTT", "aPTT", {35.0, 35.0, 35.0, 35.0}));
        QVERIFY(waitForDbWriter(60000));
        const qint64 after = QFileInfo(wal).size();
        QVERIFY2(after * 2 <= largest.loadAcquire(),
                 qPrintable(QStringLiteral("%1 bytes after, %2 at most").arg(after).arg(largest.loadAcquire())));
    }

    // The database notes each delete as it happens: the oldest go first, a
    // report without an end time before all others, one after the other in
    // time order.
    void pruneDeletesTheOldestInTimeOrder()
    {
        addReports(1999);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {
            "INSERT INTO TestReport (pid, visible, testEndDT) VALUES ('no-time', 1, NULL)",
            "CREATE TABLE deleted (seq INTEGER PRIMARY KEY, pid TEXT)",
            "CREATE TRIGGER noteDelete AFTER DELETE ON TestReport BEGIN INSERT INTO deleted (pid) VALUES (old.pid); END"}));
        deleteOlderResult<TestReport>(2000, testQuery());
        QStringList expected {QStringLiteral("no-time")};
        for (int minute = 0; minute < 199; ++minute)
            expected << QString::number(minute);
        QCOMPARE(deletedPids(), expected);
        QCOMPARE(count("TestReport"), 1800);
    }

    // A delete the database refuses leaves that report; the others of the
    // batch are deleted all the same, and the refusal is logged.
    void refusedDeleteLeavesOnlyThatReport_data()
    {
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("the first") << QStringList {"0"};
        QTest::newRow("one in the middle") << QStringList {"100"};
        QTest::newRow("the last") << QStringList {"199"};
        QTest::newRow("first and last") << QStringList {"0", "199"};
    }

    void refusedDeleteLeavesOnlyThatReport()
    {
        QFETCH(QStringList, refused);
        addReports(2000);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {
            QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON TestReport WHEN old.pid IN ('%1') "
                           "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END").arg(refused.join("', '"))}));
        deleteOlderResult<TestReport>(2000, testQuery());
        QCOMPARE(count("TestReport"), 1800 + refused.size());
        QCOMPARE(count("TestReport", "WHERE CAST(pid AS INTEGER) < 200"), refused.size());
        for (const QString& pid : refused)
            QCOMPARE(count("TestReport", QStringLiteral("WHERE pid = '%1'").arg(pid)), 1);
        const QStringList logged = tqtest::logText(QStringLiteral("sql")).split('\n').filter("daoError:");
        QCOMPARE(logged.filter("refused by the test").size(), refused.size());
    }

    // A prune cut short (the power goes before its end) deletes nothing; the
    // next stored report prunes again, the oldest first.
    void cutShortPruneIsDoneAgainByTheNextStore_data()
    {
        QTest::addColumn<int>("deletesBeforeTheCut");
        QTest::newRow("before the first delete") << 0;
        QTest::newRow("after one") << 1;
        QTest::newRow("halfway") << 100;
        QTest::newRow("before the commit") << 200;
    }

    void cutShortPruneIsDoneAgainByTheNextStore()
    {
        QFETCH(int, deletesBeforeTheCut);
        addReports(2000);
        int asked = 0;
        setPruneDiePoint([&asked, deletesBeforeTheCut] { return asked++ == deletesBeforeTheCut; });
        auto unset = qScopeGuard([] { setPruneDiePoint({}); });
        deleteOlderResult<TestReport>(2000, testQuery());
        setPruneDiePoint({});
        QCOMPARE(asked, deletesBeforeTheCut + 1);
        // The power goes: what the connection had not committed goes with it.
        qx::QxSqlDatabase::closeAllDatabases();
        QCOMPARE(count("TestReport"), 2000);

        sqlInit(QStringLiteral("TQ310.db"));
        storeLatest();
        deleteOlderResult<TestReport>(2000, testQuery());
        QCOMPARE(count("TestReport"), 1800);
        QCOMPARE(count("TestReport", "WHERE pid GLOB '[0-9]*' AND CAST(pid AS INTEGER) < 201"), 0);
        QCOMPARE(count("TestReport", "WHERE pid = 'latest'"), 1);
    }

    // Another connection holds the file for writing while the prune would
    // record its cut (before the first batch) or delete (a later batch): the
    // batch fails, its cause in the main log, with nothing deleted and no
    // transaction left open, and is done again once the file is free; the
    // prune ends as if nothing had happened.
    void failedBatchIsTriedAgainAndFinishes_data()
    {
        QTest::addColumn<int>("heldAtRows"); // the rows left when the other takes the file
        QTest::newRow("before the first batch") << 2400;
        QTest::newRow("before the second batch") << 2200;
    }

    void failedBatchIsTriedAgainAndFinishes()
    {
        QFETCH(int, heldAtRows);
        addReports(2400);
        {
            // The deletes' wait for the other writer, short.
            QSqlQuery q(qx::QxSqlDatabase::getDatabase());
            QVERIFY(q.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        }
        OtherConnection second;
        QSqlDatabase& other = second.db;
        QVERIFY(other.isOpen());
        QSqlQuery hold(other);
        const auto rows = [&other] {
            QSqlQuery c(other);
            return c.exec(QStringLiteral("SELECT COUNT(*) FROM TestReport")) && c.next() ? c.value(0).toInt() : -1;
        };
        // Before each step: the other takes the file once the rows are down
        // to heldAtRows, and lets go once a step has failed.
        enum { Before, Held, Freed } phase = Before;
        int rowsWhileHeld = -1;
        setPruneStepPoint([&] {
            if (phase == Before && rows() == heldAtRows) {
                phase = hold.exec(QStringLiteral("BEGIN IMMEDIATE")) ? Held : Freed;
            } else if (phase == Held
                       && tqtest::logText(QStringLiteral("main")).contains(
                           QStringLiteral("prune of TestReport: a step failed"))) {
                rowsWhileHeld = rows();
                hold.exec(QStringLiteral("COMMIT"));
                phase = Freed;
            }
            return false;
        });
        auto unset = qScopeGuard([] { setPruneStepPoint({}); });
        deleteOlderResult<TestReport>(2000, testQuery());
        setPruneStepPoint({});
        QCOMPARE(int(phase), int(Freed));
        QCOMPARE(rowsWhileHeld, heldAtRows);
        QCOMPARE(count("TestReport"), 1800);
        QCOMPARE(count("TestReport", "WHERE CAST(pid AS INTEGER) < 600"), 0);
        const QString main = tqtest::logText(QStringLiteral("main"));
        QVERIFY(main.contains(QStringLiteral("prune of TestReport: a step failed (database is locked")));
        QVERIFY(main.contains(QStringLiteral("prune of TestReport deleted 600")));
        QVERIFY(!main.contains(QStringLiteral("stopped after")));

        // The thread's next writes are committed as ever.
        storeLatest();
        QCOMPARE(count("TestReport"), 1801);
    }

    // The same on the writer: a prune whose step fails goes on by itself
    // after its pause, without another store; the marks and other jobs run
    // meanwhile.
    void writerFinishesAPruneWhoseStepFailed()
    {
        addReports(2000);
        QVERIFY(shortenWritersBusyTimeout());
        OtherConnection second;
        QSqlDatabase& other = second.db;
        QVERIFY(other.isOpen());
        QSqlQuery hold(other);
        QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        pruneOlderResult<TestReport>(2000, testQuery());
        QVERIFY(tqtest::waitUntil(
            [] { return tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("prune of TestReport: a step failed")); },
            30000));
        // A job of the writer runs during the pause.
        bool ran = false;
        QVERIFY(runOnWriter({databaseEpoch(), QStringLiteral("a job"), [&ran] { ran = true; }}, 30000) == JobOutcome::Done);
        QVERIFY(ran);
        QVERIFY(hold.exec(QStringLiteral("COMMIT")));
        QVERIFY(waitForDbWriter(60000));
        QCOMPARE(count("TestReport"), 1800);
        QVERIFY(tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("prune of TestReport deleted 200")));
    }

    // Another file put under the database's name while the writer's prune
    // waits out the pause after a failed step: the prune deletes nothing
    // more and says so; one planned afterwards prunes the file in place.
    void replacedDatabaseEndsAPruneInItsPause()
    {
        addReports(2000);
        QVERIFY(shortenWritersBusyTimeout());
        OtherConnection second;
        QSqlQuery hold(second.db);
        QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        pruneOlderResult<TestReport>(2000, testQuery());
        QVERIFY(tqtest::waitUntil(
            [] { return tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("prune of TestReport: a step failed")); },
            30000));
        {
            const DatabaseReplacement replacing(30000);
            QVERIFY(replacing.held());
        }
        QVERIFY(tqtest::waitUntil(
            [] { return tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("prune of TestReport given up")); },
            30000));
        QVERIFY(hold.exec(QStringLiteral("COMMIT")));
        QVERIFY(waitForDbWriter(60000));
        QCOMPARE(count("TestReport"), 2000);

        pruneOlderResult<TestReport>(2000, testQuery());
        QVERIFY(waitForDbWriter(60000));
        QCOMPARE(count("TestReport"), 1800);
    }

    // A thread that holds its turn at writing for long makes each of the
    // writer's steps wait for it in turn. A replacement of the file that
    // waits meanwhile (an import) still goes before the writer's next step,
    // never after a series of them.
    void replacementGoesBeforeTheWritersNextStep()
    {
        addReports(4000);
        std::atomic<bool> turnHeld {false};
        std::atomic<bool> release {false};
        std::thread holder([&] {
            const qx::WriteTurn turn;
            turnHeld = true;
            tqtest::holdUntil([&] { return release.load(); }, 60000);
        });
        std::atomic<int> steps {0};
        std::atomic<int> atWaiting {-1};
        std::atomic<int> atHeld {-1};
        auto end = qScopeGuard([&] {
            release = true;
            holder.join();
            setSwapStepPoint({});
            setPruneStepPoint({});
        });
        QVERIFY(tqtest::waitUntil([&] { return turnHeld.load(); }, 10000));
        setPruneStepPoint([&] {
            ++steps;
            return false;
        });
        pruneOlderResult<TestReport>(2000, testQuery());
        // The writer's first step waits for the turn.
        QVERIFY(tqtest::waitUntil([] { return qx::WriteTurn::waiting() > 0; }, 10000));
        setSwapStepPoint([&](const QString& step) {
            if (step == QLatin1String("waiting"))
                atWaiting = steps.load();
            else if (step == QLatin1String("held"))
                atHeld = steps.load();
        });
        {
            // Three of the writer's steps (5 s each with the turn held).
            const DatabaseReplacement replacing(15000);
            QVERIFY(replacing.held());
        }
        // Between the two, the writer asked for one more step at most:
        // the one that then waited for the replacement.
        QVERIFY(atWaiting.load() >= 1);
        QVERIFY2(atHeld.load() - atWaiting.load() <= 1,
                 qPrintable(QStringLiteral("%1 steps began while the replacement waited")
                                .arg(atHeld.load() - atWaiting.load())));
        release = true;
        QVERIFY(waitForDbWriter(60000));
        QVERIFY(tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("prune of TestReport given up")));
    }

    // The writer copies the log back into the file after its last job. That
    // copying opens the file under the name as the jobs do, so it waits for
    // a replacement of the file (an import) that holds the writer: it never
    // runs in the middle of a swap.
    void writersCheckpointWaitsForAReplacement()
    {
        std::atomic<bool> running {false};
        std::atomic<bool> go {false};
        std::atomic<bool> idleInTheHold {false};
        auto end = qScopeGuard([&] {
            go = true;
            setSwapStepPoint({});
            waitForDbWriter(60000);
        });
        QCOMPARE(int(runOnWriter({databaseEpoch(), QStringLiteral("held job"),
                                  [&] {
                                      running = true;
                                      TestReport latest;
                                      latest.pid = QStringLiteral("latest");
                                      qx::dao::insert(latest);
                                      tqtest::holdUntil([&] { return go.load(); }, 60000);
                                  }},
                                 0)),
                 int(JobOutcome::Queued));
        QVERIFY(tqtest::waitUntil([&] { return running.load(); }, 10000));
        setSwapStepPoint([&](const QString& step) {
            // The job ends as the replacement waits: the copying comes next.
            if (step == QLatin1String("waiting"))
                go = true;
            // Still held: the writer has not done its copying meanwhile.
            else if (step == QLatin1String("letting go"))
                idleInTheHold = waitForDbWriter(1500);
        });
        {
            const DatabaseReplacement replacing(30000);
            QVERIFY(replacing.held());
        }
        setSwapStepPoint({});
        QVERIFY2(!idleInTheHold, "the writer ended its work while a replacement held the file");
        QVERIFY(waitForDbWriter(60000));
        QCOMPARE(count("TestReport", "WHERE pid = 'latest'"), 1);
    }

    // A statement the database refuses as such fails every time: the prune
    // stops at once and says why in the main log.
    void refusedStatementStopsThePruneAndSaysSo()
    {
        addReports(2000);
        RetentionRule rule = testQuery();
        rule.orderBy = QStringLiteral("noSuchColumn");
        deleteOlderResult<TestReport>(2000, rule);
        QCOMPARE(count("TestReport"), 2000);
        QVERIFY(tqtest::logText(QStringLiteral("main")).contains(
            QStringLiteral("prune of TestReport stopped after 1 tries: no such column: noSuchColumn")));
    }

    // The prune's condition and ordering are taken as given: a condition of
    // its own shape (here with a subquery and an ORDER BY inside it) and an
    // ordering column prune as any other.
    void conditionAndOrderingAreData()
    {
        addReports(2000);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {
            "INSERT INTO TestReport (pid, visible, testEndDT) VALUES ('kept', 1, '2000-01-01T00:00:00.000')"}));
        const RetentionRule rule {
            QStringLiteral("pid NOT IN (SELECT pid FROM TestReport WHERE pid = :keep ORDER BY pid) AND visible = :v"),
            QStringLiteral("testEndDT"),
            {{QStringLiteral(":keep"), QStringLiteral("kept")}, {QStringLiteral(":v"), true}}};
        deleteOlderResult<TestReport>(2000, rule);
        QCOMPARE(count("TestReport"), 1801);
        QCOMPARE(count("TestReport", "WHERE pid = 'kept'"), 1);
        QCOMPARE(count("TestReport", "WHERE pid GLOB '[0-9]*' AND CAST(pid AS INTEGER) < 200"), 0);
        QVERIFY(tqtest::logText(QStringLiteral("main")).contains(QStringLiteral(
            "query:WHERE pid NOT IN (SELECT pid FROM TestReport WHERE pid = :keep ORDER BY pid) AND visible = :v "
            "ORDER BY testEndDT")));
    }

    // A reader never waits for a writer: with another connection holding
    // the file for its commit (an exclusive transaction with its deletes
    // done), a read of this thread that may not wait at all still reads
    // what was committed.
    void readDuringAnotherWritersCommitDoesNotWait()
    {
        addReports(100);
        OtherConnection second;
        QSqlDatabase& other = second.db;
        QVERIFY(other.isOpen());
        QSqlQuery w(other);
        QVERIFY(w.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(w.exec(QStringLiteral("DELETE FROM TestReport")));
        {
            QSqlQuery q(qx::QxSqlDatabase::getDatabase());
            QVERIFY(q.exec(QStringLiteral("PRAGMA busy_timeout = 0")));
        }
        long n = -1;
        const QSqlError e = qx::dao::count<TestReport>(n);
        QCOMPARE(e.text(), QString());
        QCOMPARE(n, 100L);
        QList<QSharedPointer<TestReport>> rows;
        QCOMPARE(qx::dao::fetch_all(rows).type(), QSqlError::NoError);
        QCOMPARE(rows.size(), 100);
        QVERIFY(w.exec(QStringLiteral("ROLLBACK")));
    }

    // A store of this thread while the writer prunes a long history waits
    // for the one batch in hand, never for a series of them: the writer
    // gives way to it before its next batch.
    void storeDuringAPruneWaitsForOneBatchAtMost()
    {
        addReports(4000);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {
            "CREATE TABLE deleted (seq INTEGER PRIMARY KEY)",
            "CREATE TABLE stored (deletedBefore INTEGER)",
            "CREATE TRIGGER noteDelete AFTER DELETE ON TestReport BEGIN INSERT INTO deleted (seq) VALUES (NULL); END",
            "CREATE TRIGGER noteStore AFTER INSERT ON TestReport WHEN new.pid = 'store' "
            "BEGIN INSERT INTO stored SELECT COUNT(*) FROM deleted; END"}));
        // In the writer's first batch, before its first delete: held there
        // until this thread waits for its turn to write.
        QAtomicInt inBatch {0};
        QAtomicInt asked {0};
        setPruneDiePoint([&] {
            if (asked.fetchAndAddOrdered(1) == 0) {
                inBatch.storeRelease(1);
                tqtest::holdUntil([] { return qx::WriteTurn::waiting() > 0; }, 20000);
            }
            return false;
        });
        auto unset = qScopeGuard([] { setPruneDiePoint({}); });
        pruneOlderResult<TestReport>(2000, testQuery());
        QVERIFY(tqtest::waitUntil([&] { return inBatch.loadAcquire() == 1; }, 30000));
        TestReport store;
        store.pid = QStringLiteral("store");
        store.visible = true;
        store.testEndDT = kBase.addDays(30);
        QCOMPARE(qx::dao::insert(store).text(), QString());
        QVERIFY(waitForDbWriter(60000));
        setPruneDiePoint({});
        const auto before = tqtest::selectSql(tqtest::mainDatabaseFile(), QStringLiteral("SELECT deletedBefore FROM stored"));
        QCOMPARE(before.size(), 1);
        QCOMPARE(before.first().first().toInt(), 200);
        QCOMPARE(count("TestReport"), 1801);
    }

    void nullTimesGoFirstAndHiddenRowsStay()
    {
        addReports(1996);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {
            "INSERT INTO TestReport (pid, visible, testEndDT) VALUES ('null-time', 1, NULL)",
            "INSERT INTO TestReport (pid, visible, testEndDT) VALUES ('null-visible', NULL, '2030-01-01T00:00:00.000')",
            "INSERT INTO TestReport (pid, visible, testEndDT) VALUES ('hidden-old', 0, '2000-01-01T00:00:00.000')",
            "INSERT INTO TestReport (pid, visible, testEndDT) VALUES ('hidden-old2', 0, '2000-01-01T00:00:00.000')"}));
        // 1998 matching: below the limit.
        deleteOlderResult<TestReport>(2000, testQuery());
        QCOMPARE(count("TestReport"), 2000);
        TestReport one;
        one.visible = true;
        one.pid = QStringLiteral("latest");
        one.testEndDT = kBase.addDays(30);
        QCOMPARE(qx::dao::insert(one).type(), QSqlError::NoError);
        TestReport two = one;
        two.id = 0;
        QCOMPARE(qx::dao::insert(two).type(), QSqlError::NoError);
        deleteOlderResult<TestReport>(2000, testQuery());
        QCOMPARE(count("TestReport", "WHERE visible = 1 OR visible IS NULL"), 1800);
        QCOMPARE(count("TestReport", "WHERE pid = 'null-time'"), 0);
        QCOMPARE(count("TestReport", "WHERE pid = 'null-visible'"), 1);
        QCOMPARE(count("TestReport", "WHERE pid LIKE 'hidden%'"), 2);
    }

    void qcReportsPruneInTens()
    {
        QList<QSharedPointer<QCReport>> list;
        for (int i = 0; i < 100; ++i) {
            auto r = QSharedPointer<QCReport>::create();
            r->visible = true;
            r->qualityControlDetectTime = kBase.addSecs(-60 * i);
            r->qualityControlCode = QString::number(i);
            list << r;
        }
        QCOMPARE(qx::dao::insert(list).type(), QSqlError::NoError);
        deleteOlderResult<QCReport>(100, qcQuery());
        QCOMPARE(count("QCReport"), 90);
        QCOMPARE(count("QCReport", "WHERE CAST(qualityControlCode AS INTEGER) >= 90"), 0);
        deleteOlderResult<QCReport>(100, qcQuery());
        QCOMPARE(count("QCReport"), 90);
    }

    void prunedSelfCheckKeepsItsFaults()
    {
        QList<QSharedPointer<DeviceSelfCheckReport>> runs;
        for (int i = 0; i < 100; ++i) {
            auto r = QSharedPointer<DeviceSelfCheckReport>::create();
            r->selfCheckTime = kBase.addSecs(60 * (99 - i));   // oldest last
            r->selfCheckDetail = QString::number(i);
            runs << r;
        }
        QCOMPARE(qx::dao::insert(runs).type(), QSqlError::NoError);
        QList<QSharedPointer<FaultInfoTable>> faults;
        for (int i = 0; i < 100; ++i) {
            auto f = QSharedPointer<FaultInfoTable>::create();
            f->check_id = runs.at(i);
            f->faultCode = QString::number(i);
            faults << f;
        }
        QCOMPARE(qx::dao::insert(faults).type(), QSqlError::NoError);
        deleteOlderResult<DeviceSelfCheckReport>(100, RetentionRule {QString(), QStringLiteral("selfCheckTime"), {}});
        QCOMPARE(count("DeviceSelfCheckReport"), 90);
        QCOMPARE(count("DeviceSelfCheckReport", "WHERE CAST(selfCheckDetail AS INTEGER) >= 90"), 0);
        // Deleting a report deletes nothing else.
        QCOMPARE(count("FaultInfoTable"), 100);
        QCOMPARE(count("FaultInfoTable", "WHERE check_id NOT IN (SELECT check_id FROM DeviceSelfCheckReport)"), 10);
    }

    void factoryResetEmptiesEveryTable()
    {
        // A prune cut after its first batch of 200 leaves its record.
        addReports(2400);
        int asked = 0;
        setPruneDiePoint([&asked] { return asked++ == 201; });
        deleteOlderResult<TestReport>(2000, testQuery());
        setPruneDiePoint({});
        qx::QxSqlDatabase::closeAllDatabases();
        QVERIFY(tqtest::tableNames(tqtest::mainDatabaseFile()).contains(QStringLiteral("PruneCut")));
        QCOMPARE(count("PruneCut"), 1);
        QCOMPARE(count("TestReport"), 2200);
        QCReport qc;
        QCOMPARE(qx::dao::insert(qc).type(), QSqlError::NoError);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {
            "INSERT INTO DeviceSelfCheckReport (checkType) VALUES (1)",
            "INSERT INTO FaultInfoTable (faultCode, check_id) VALUES ('E001', 1)",
            "INSERT INTO WirelessNetworkReport (networkName) VALUES ('lab')",
            "INSERT INTO QRCodeTable (cardLot) VALUES ('L')",
            "INSERT INTO DoctorReport (doctorName) VALUES ('d')",
            "DROP TABLE DoctorReport"}));
        QVERIFY(deleteAllTable());
        for (const char* t : {"TestReport", "QCReport", "Version", "DeviceSelfCheckReport", "FaultInfoTable",
                              "WirelessNetworkReport", "ReferenceRangeTable", "QRCodeTable"})
            QCOMPARE(count(t), 0);
        // A table that was missing is skipped, not created; the prune's
        // record goes with the rows it was about.
        QVERIFY(!tqtest::tableNames(tqtest::mainDatabaseFile()).contains(QStringLiteral("DoctorReport")));
        QVERIFY(!tqtest::tableNames(tqtest::mainDatabaseFile()).contains(QStringLiteral("PruneCut")));
        QVERIFY(tqtest::tableNames(tqtest::mainDatabaseFile()).contains(QStringLiteral("FaultInfoTable")));

        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(count("Version"), 1);
        QCOMPARE(count("ReferenceRangeTable"), 20);
    }

    void factoryResetThatCannotEmptyATableFails()
    {
        addReports(3);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"CREATE TRIGGER keep BEFORE DELETE ON TestReport "
                                             "BEGIN SELECT RAISE(ABORT, 'kept'); END"}));
        QVERIFY(!deleteAllTable());
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("deleteAllTable failed")));
        QCOMPARE(count("TestReport"), 3);
        QCOMPARE(count("ReferenceRangeTable"), 0);   // the others are emptied
    }

    void importMark_data()
    {
        QTest::addColumn<QVariant>("flag");   // invalid: key missing
        QTest::addColumn<bool>("marked");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("true") << QVariant(true) << true;
    }

    void importMark()
    {
        QFETCH(QVariant, flag);
        QFETCH(bool, marked);
        addReports(3);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"UPDATE TestReport SET isSendCloud = 1 WHERE pid = '0'"}));
        const QString ini = AppPaths::settingsFile();
        if (flag.isValid())
            tqtest::writeIni("CloudService", {"IsImportDb"}, {flag}, ini);
        const QByteArray iniBefore = tqtest::readFile(ini);
        checkIsImport();
        QCOMPARE(count("TestReport", "WHERE isImport = 1"), marked ? 3 : 0);
        QCOMPARE(count("TestReport", "WHERE isSendCloud = 1"), 1);   // other columns kept
        if (marked) {
            QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("Import db")));
            QCOMPARE(Config::readIniPara("CloudService", "IsImportDb", true, ini), false);
            // Reports stored later are the instrument's own.
            TestReport own;
            QCOMPARE(qx::dao::insert(own).type(), QSqlError::NoError);
            checkIsImport();
            QCOMPARE(count("TestReport", "WHERE isImport = 0"), 1);
        } else {
            QCOMPARE(tqtest::readFile(ini), iniBefore);
        }
    }

    // The marking writes isImport alone on the row of each key: no row is
    // added or lost, and every other stored value stays as it was stored
    // (also in forms the program would write otherwise), whatever the keys.
    void importMarkKeepsEveryRowWhateverTheKeys_data()
    {
        QTest::addColumn<QList<qlonglong>>("keys");
        QTest::newRow("a key of 0") << QList<qlonglong> {0, 1, 2};
        QTest::newRow("only 0") << QList<qlonglong> {0};
        QTest::newRow("sparse") << QList<qlonglong> {3, 17, 1000, 77777};
        QTest::newRow("large") << QList<qlonglong> {2147483647LL, 2147483648LL, 4294967301LL, 9007199254740993LL};
        QTest::newRow("negative") << QList<qlonglong> {-5, -1, 0, 4};
        QList<qlonglong> many;
        for (qlonglong k = 0; k < 1201; ++k)
            many << k * k;
        QTest::newRow("1201 keys") << many;
    }

    void importMarkKeepsEveryRowWhateverTheKeys()
    {
        QFETCH(QList<qlonglong>, keys);
        const QString db = tqtest::mainDatabaseFile();
        QStringList rows {"BEGIN"};
        for (const qlonglong k : keys) {
            // Sent marks alike and unlike, a time in a form of an older
            // writer, a column left NULL, a number where text is kept.
            rows << QStringLiteral("INSERT INTO TestReport (id, pid, animalType, testEndDT, visible, subItemName, "
                                   "testResult, isSendCloud, isSendLis, isImport, daysOfExpired, ownerName) VALUES "
                                   "(%1, 'k%1', 'Dog', '2024-05-01 08:00:00', 1, 'PT', '%2', %3, NULL, 0, 2, 42)")
                        .arg(k)
                        .arg(k % 7)
                        .arg(k % 2 ? 1 : 0);
        }
        rows << "COMMIT";
        QVERIFY(tqtest::execSql(db, rows));
        const QString others = QStringLiteral(
            "SELECT id, pid, animalType, testEndDT, typeof(testEndDT), visible, subItemName, testResult, isSendCloud, "
            "isSendLis, daysOfExpired, ownerName, typeof(ownerName), testStartDT, isValid FROM TestReport ORDER BY id");
        const QList<QVariantList> before = tqtest::selectSql(db, others);
        QCOMPARE(before.size(), keys.size());
        tqtest::writeIni("CloudService", {"IsImportDb"}, {true}, AppPaths::settingsFile());

        checkIsImport();
        QCOMPARE(tqtest::selectSql(db, others), before);
        QCOMPARE(count("TestReport", "WHERE isImport = 1"), keys.size());
        QCOMPARE(Config::readIniPara("CloudService", "IsImportDb", true, AppPaths::settingsFile()), false);
        // The ORM reads every marked row.
        QList<QSharedPointer<TestReport>> reports;
        QCOMPARE(qx::dao::fetch_all(reports).type(), QSqlError::NoError);
        QCOMPARE(reports.size(), keys.size());
        for (const auto& r : qAsConst(reports))
            QVERIFY(r->isImport);
    }

    void importMarkOnEmptyTableClearsTheKey()
    {
        tqtest::writeIni("CloudService", {"IsImportDb"}, {true}, AppPaths::settingsFile());
        checkIsImport();
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("Import db")));
        QCOMPARE(Config::readIniPara("CloudService", "IsImportDb", true, AppPaths::settingsFile()), false);
    }

    void failedImportMarkKeepsTheKey()
    {
        addReports(3);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"CREATE TRIGGER refuse BEFORE UPDATE ON TestReport WHEN NEW.pid = '2' "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"}));
        tqtest::writeIni("CloudService", {"IsImportDb"}, {true}, AppPaths::settingsFile());
        checkIsImport();
        QCOMPARE(Config::readIniPara("CloudService", "IsImportDb", false, AppPaths::settingsFile()), true);
        QCOMPARE(count("TestReport", "WHERE isImport = 1"), 0);   // all or none
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"DROP TRIGGER refuse"}));
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(count("TestReport", "WHERE isImport = 1"), 3);
        QCOMPARE(Config::readIniPara("CloudService", "IsImportDb", true, AppPaths::settingsFile()), false);
    }

    // A start whose clearing of the key is lost (a full storage): the next
    // start must not mark the reports the instrument stored meanwhile, or
    // they never go to the cloud; a later import is marked whole again.
    void lostClearingOfTheImportKeyMarksNoOwnReport()
    {
        const QString ini = AppPaths::settingsFile();
        addReports(3);
        tqtest::writeIni("CloudService", {"IsImportDb", importMarkKey()}, {true, newImportMark()}, ini);
        Config::setIniWriteDiePoint([](const Config::IniWrite& w) {
            return w.part == Config::IniWritePart::KeysWritten && w.keys.contains("IsImportDb");
        });
        const auto noRefusal = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
        checkIsImport();
        Config::setIniWriteDiePoint({});
        QCOMPARE(count("TestReport", "WHERE isImport = 1"), 3);
        QCOMPARE(Config::readIniPara("CloudService", "IsImportDb", false, ini), true);

        TestReport own;
        own.pid = QStringLiteral("own");
        QCOMPARE(qx::dao::insert(own).type(), QSqlError::NoError);
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(count("TestReport", "WHERE isImport = 0"), 1);
        QCOMPARE(count("TestReport", "WHERE isImport = 0 AND pid = 'own'"), 1);
        QCOMPARE(Config::readIniPara("CloudService", "IsImportDb", true, ini), false);

        // Another import over this database file.
        tqtest::writeIni("CloudService", {"IsImportDb", importMarkKey()}, {true, newImportMark()}, ini);
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(count("TestReport", "WHERE isImport = 1"), 4);
        QCOMPARE(Config::readIniPara("CloudService", "IsImportDb", true, ini), false);
    }

private:
    std::unique_ptr<tqtest::DatabaseTestRoot> m_env;
};

TQ_TEST_MAIN(TestDbRetention)
#include "tst_dbretention.moc"
