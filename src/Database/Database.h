#pragma once

// The database module: opening the file at start-up, table creation, the
// schema version and its upgrade, the legacy merge, the default reference
// ranges, retention limits, the factory-reset clearing and the import mark.
// Everything works through the ORM (Database/qx) on the calling thread's
// connection and logs to "sql" unless noted.

#include "Database/DatabaseEpoch.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/Version.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

// The current schema version.
extern const char* const kDbSchemaVersion; // "36"

// The folder of the database files, AppPaths::appPath("Database/").
QString dbFolder();

// Pause after the column pass, a table drop and the factory-reset clearing
// (2000 ms; tests shorten it). The caller's events keep running meanwhile.
void setDbPauseMs(int ms);
int dbPauseMs();

// Tells the merge whether the installed UI language is English; set by the
// start-up once the language is installed. Without it the merge leaves the
// legacy file alone.
void setIsEnLanguageCheck(std::function<bool()> check);

// ---- Creating the tables ----------------------------------------------------

// Creates the table of T from its registration when the connection does not
// list `table` (case-sensitive); an existing table is left untouched. False
// when the creation failed (logged "Create <table> Table Error:...").
template <class T>
bool createTable(const QString& table)
{
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    if (db.tables(QSql::Tables).contains(table))
        return true;
    const QSqlError e = qx::dao::create_table<T>(&db);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("Create ") + table + QStringLiteral(" Table Error:") + e.text());
        return false;
    }
    return true;
}

// ---- Opening, schema version and upgrade -----------------------------------

void sqlInit(QString name);
void openDb(QString name);
// Puts the file the ORM names in write-ahead-log mode (kept in the file), so
// that a reader never waits for a writer's commit; false (logged) when it
// stays in rollback mode.
bool useWriteAheadLog();
// True when it wrote the first version row into an empty Version table.
bool initVersion();
void initTestReport();
void initQCReport();
void initDoctorReport();
void initDeviceSelfCheckReport();
void initWirelessNetworkReport();
void initFaultInfo();
void initQrcodeTable();
// Upgrades when the stored version differs from "36"; a file that had no
// version row (firstRowWritten) still gets the column pass.
void updateSql(bool firstRowWritten = false);
// Adds every missing column (by exact column name) of the registered
// classes' existing tables; false when an ALTER failed.
bool updageDbTable(QSqlDatabase db);
// Why the file on db (any connection, read-only will do) could not serve
// as the program's database after the next start's table creation and
// column pass; empty when it can. The tables `Version`, `TestReport` and
// `QCReport` must be there; every table of a registered class that is there
// needs the class's key as its INTEGER primary key and every column the
// class reads, except those the column pass of the next start will add.
// Extra columns and tables do not count, unless foreignSchemaProblem finds
// something in the file (asked first).
QString schemaProblem(QSqlDatabase db);
// Why the schema of the file on db holds something the program does not
// create itself; empty when it does not. Refused: any trigger, view or
// virtual table, any index but the program's own (programIndexStatements),
// a foreign key on any table; on a program table any table constraint or
// option, a generated column, any column rule the program's own table has
// not (CHECK, UNIQUE, COLLATE, REFERENCES, conflict clauses, a default that
// is an expression), NOT NULL on a program column, NOT NULL without a plain
// default on a column of the file's own. The program's schema is made once
// in memory by its own statements. Reads only the schema.
QString foreignSchemaProblem(QSqlDatabase db);
// Why the database file from outside cannot be imported; empty when it
// can. Opened read-only with nothing of the file's own allowed to run; its
// pages must check; the main database (mustBeMain) must also pass
// schemaProblem.
QString importedDatabaseProblem(const QString& file, bool mustBeMain);
// ---- Copying a database file from outside ---------------------------------

// The most rows one table of a file from outside may hold: 200,000, a
// hundred times the 2000 reports the retention keeps.
extern const qint64 kMaxCopiedRows;
// The keys a copied row may have: 1 to 1,000,000,000. The program gives
// keys from 1 up, one a row, and holds them in a long, which has 32 bits
// on the instrument's board: past a billion rows no instrument has stored,
// and below it every later store still gets a key.
extern const qint64 kMaxCopiedKey;
// The longest value a copied row may hold in any column: 65,536 bytes as
// stored (a text in a column of another type too). The longest the program
// writes is a card code, whose files are held to 8 KiB; sample IDs,
// results, self-check details and protected Wi-Fi passwords are shorter.
extern const qint64 kMaxCopiedValueBytes;
// What the legacy merge reads into memory from its copy, over its six
// tables together: at most 200,000 rows holding at most 8 MiB of values.
// An instrument keeps 2000 reports and 100 QC and self-check runs.
extern const qint64 kMaxMergedRows;
extern const qint64 kMaxMergedBytes;

enum class CopiedFile {
    Main,   // the export's TQ310.db: must pass schemaProblem
    Legacy, // TQ310_ES.db: its merge reads the six tables it needs
};

// What copyIntoProgramDatabase did.
struct CopiedDatabase
{
    // Why the copy failed; empty when it did not.
    QString problem;
    // The failure was a write of the new file (a full disk), not the file
    // from outside.
    bool writeFailed = false;
    // By table: the program's columns the file had, all copied.
    QHash<QString, QStringList> columns;
};

// Makes `to` anew as a database of the program's own tables, keys, declared
// types and indexes, then copies into it, table by table, the program's
// columns of `from`, which is opened read-only with nothing of its own
// allowed to run (its indexes are not read either). Nothing else of the
// file reaches `to`: not its types, indexes, sequence, rules, code, tables
// or columns of its own. Refused before a row is read: a file that fails
// importedDatabaseProblem (Main) or foreignSchemaProblem (Legacy), a table
// of more than kMaxCopiedRows rows, a key outside 1 to kMaxCopiedKey, a
// value longer than kMaxCopiedValueBytes, and for Legacy more than the
// merge may read (kMaxMergedRows, kMaxMergedBytes). Refused once copied
// into `to`'s own columns: a value the program does not store there (a
// whole number outside its column's stored range, a flag other than 0 or
// 1, a float that is not finite as a float) and a reference range whose
// limits and values are not in order. The sequence of `to` follows from
// the copied keys. A file older than a
// version step also keeps the columns that step reads (columnsStepsRead),
// so the next start's upgrade gives what it gave on the file. On failure
// `to` is removed.
CopiedDatabase copyIntoProgramDatabase(const QString& from, const QString& to, CopiedFile kind);

// Removes a database file with its journal, write-ahead log and shared
// memory file; false when one of them stays.
bool removeDatabaseFile(const QString& file);

// The program's indexes, as the start creates them.
QStringList programIndexStatements();
// Runs the version steps above the stored one; each step and the writing of
// its number form one transaction, so an interrupted or failed step is run
// again at the next start. False when a step failed.
bool updateDbVersion(QSharedPointer<Version> version);
void initUser();
// Drops and re-creates FaultInfoTable and DeviceSelfCheckReport.
bool updateSeltCheck();
// True when the table is gone afterwards.
bool dropTable(QString table);
bool updateTestReportCardType();

// ---- Legacy merge ----------------------------------------------------------

void mergeDb();
// False (logged "exec<statement>failed") when the statement failed.
bool deleteTable(QString table, QSqlDatabase& db);

// ---- Default reference ranges -----------------------------------------------
// The steps return false on a database error; "nothing to change" is success.

bool initReferenceRange();
bool addAnimalRange(QString animalType);
bool updateRefRange();
bool updateLimitRange();
bool updateHorseRange();
bool addActRange();
bool updateActReferenceRange();
bool updateActReferenceRange(const QString& animalType, float lower, float upper);
bool updateActRange();

// ---- Retention and clearing ------------------------------------------------

// Runs the delete by key (one statement, with the key as its one value) for
// each key, in their order, inside one transaction on the calling thread's
// connection, which is committed at the end; a row whose delete the
// database refuses is logged ("daoError:") and the others go on. A delete
// that finds the file held by another connection past the busy timeout, and
// a commit that fails, end the batch with nothing deleted (logged, the
// error in `cause` when given): the prune does it again. `first`,
// when given, runs inside the transaction before the deletes (the prune's
// record of its cut); its failure ends the batch with nothing deleted.
// The keys whose delete was refused go to `refused`, when given. True when
// the batch was committed.
bool deleteRowsInOneTransaction(const QString& deleteByKey, const QList<QVariant>& keys,
                                const std::function<bool(QSqlDatabase&)>& first = {},
                                QList<QVariant>* refused = nullptr, QSqlError* cause = nullptr);

// A test's seam into that batch: asked before each delete and before the
// commit; answering true ends the batch there as a power cut would, its
// transaction left open. Unset in the program.
void setPruneDiePoint(const std::function<bool()>& point);
// A test's hold of a prune between two of its steps (where it holds no
// lock): asked before each step, its answer ignored. Unset in the program.
void setPruneStepPoint(const std::function<bool()>& point);

// The rows a retention limit holds and the order they age in: a condition
// on the table's own columns (empty: every row) with the values it binds,
// and the column whose order puts the oldest first (empty: the key).
struct RetentionRule
{
    QString condition;
    QString orderBy;
    QList<QPair<QString, QVariant>> values;

    // As the log shows it: "WHERE <condition> ORDER BY <orderBy>".
    QString text() const;
};

// Keeps the rows of T that match `rule` (a condition and an ordering) below
// `limit`: once `limit` rows match, the oldest (in the query's order, the key
// after it) are deleted until 0.9 x limit remain. Only rows up to `upToKey`
// count: those stored before the prune was asked for; a report stored while
// it runs is neither counted nor deleted by it. Fault rows outlive a pruned
// self-check run: an open fault must stay open (and be uploaded) however
// many clean checks follow.
//
// However large the table (an import brings any number of rows), no
// statement of a prune holds the database for long: it counts in slices of
// keys, finds the first row to keep through the ordering's index, and
// deletes in batches of 200, each its own transaction. The cut (the rows up
// to which key, the first row kept) is decided once and recorded in the
// database with the first batch; a prune cut short (the power, the end of
// the program) is resumed from that record by the next prune of the table,
// never counted afresh.
//
// A step that fails (the file held by another past the busy timeout, an
// error of the database) leaves nothing of itself and is run again after a
// pause, six times over about a minute and a half, each failure with its
// cause in the main log; then the prune stops (logged) and the next store
// prunes what is left. A statement the database refuses as such (a column
// missing, a corrupt file) fails every time: the prune stops at once.
//
// `plannedOn` is the database's number (databaseEpoch) taken before
// `upToKey` was read: once another file is under the name, the prune's next
// step gives it up (logged), its cut left in the file it was made on; the
// next store prunes the file in place.
void pruneRows(qint64 plannedOn, const QString& table, const QString& key, const QString& deleteByKey, int limit,
               const RetentionRule& rule, qlonglong upToKey);
// The highest key of the table now (0 when empty; the largest key when it
// cannot be read, so that no row is left out).
qlonglong lastKeyOf(const QString& table, const QString& key);

// The prune of the rows stored so far, on the calling thread, to its end.
template <class T>
void deleteOlderResult(int limit, const RetentionRule& rule)
{
    const qx::QxClass<T>* cls = qx::QxClass<T>::getSingleton();
    const QString key = cls->key()->getName();
    // The number first: a file put in place before the key is read gives
    // the prune up, never a key of one file with the number of another.
    const qint64 plannedOn = databaseEpoch();
    const qlonglong upToKey = lastKeyOf(cls->getName(), key);
    pruneRows(plannedOn, cls->getName(), key, cls->sqlDeleteById(), limit, rule, upToKey);
}

// The database's writer: one thread of its own that runs the prunes (a
// batch at a time) and the sent marks of the links, so that a mark never
// meets a prune's lock and the GUI thread never waits for either. Before
// each batch or mark it gives way to a write of any other thread that waits
// (qx::WriteTurn): a store waits for the one batch in hand at most. Its
// readers never wait for it either: the file is in write-ahead-log mode.
//
// pruneOlderResult<T>(limit, rule): the prune of the rows stored so far
// (their last key taken on the calling thread), queued to the writer. The
// caller does not wait: a store never waits for an earlier prune, and its
// own row is counted by its own prune only. Prunes run one after the
// other, so one asked for while another runs counts after that one has
// deleted: nothing is pruned twice.
template <class T>
void pruneOlderResult(int limit, const RetentionRule& rule)
{
    const qx::QxClass<T>* cls = qx::QxClass<T>::getSingleton();
    const QString key = cls->key()->getName();
    const qint64 plannedOn = databaseEpoch();
    const qlonglong upToKey = lastKeyOf(cls->getName(), key);
    queuePrune(plannedOn, cls->getName(), key, cls->sqlDeleteById(), limit, rule, upToKey);
}
void queuePrune(qint64 plannedOn, const QString& table, const QString& key, const QString& deleteByKey, int limit,
                const RetentionRule& rule, qlonglong upToKey);
// A job for the writer: what it does, the database it was planned on and
// its name for the main log.
struct WriterJob
{
    qint64 plannedOn = 0; // databaseEpoch() when it was planned
    QString what;         // "sent mark isSendLis of report 12"
    std::function<void()> run;
};
enum class JobOutcome {
    Done,    // it ran on the database it was planned on
    Queued,  // not yet run after the wait: it stays queued, run or given up later
    GivenUp, // another file is under the name now: not run (logged)
};
// Runs the job on the writer between two batches of a prune (before any
// further batch), and waits for it at most waitMs. A job whose database is
// no longer the one under the name is not run: it says so in the main log.
// From the writer itself it runs (or is given up) at once.
JobOutcome runOnWriter(WriterJob job, int waitMs);

// The database's writer held off while another file is put under the
// program's database name: the step or job in hand ends first (waited for
// at most waitMs; held() false after it; a replacement that waits goes
// before the writer's next step or job), none begins while this is held,
// and at its end the database's number changes, so that no prune or job
// planned before acts on the file there then (each is given up). Made and
// ended, every connection reopens on the file under the name at its next
// use. At the end the connections are renewed first and the number raised
// after, both before the writer is let go: whoever reads the new number
// reads the file under the name. Whatever is put back or not, a job given
// up stays given up. Not on the writer's own thread.
class DatabaseReplacement
{
public:
    explicit DatabaseReplacement(int waitMs);
    ~DatabaseReplacement();
    DatabaseReplacement(const DatabaseReplacement&) = delete;
    DatabaseReplacement& operator=(const DatabaseReplacement&) = delete;

    bool held() const { return m_held; }

private:
    bool m_held = false;
};
// A test's seam between the steps of a swap of the database file: called
// with "waiting" as the replacement begins to wait for the writer, "held"
// once the writer is held and the connections closed, "database
// in" once the import has renamed its files in, "renewed" once the hold's
// end has renewed the connections (the number not raised yet), "letting
// go" once the number is raised (the writer still held), and "let go" once
// the hold has ended. Unset in the program.
void setSwapStepPoint(const std::function<void(const QString& step)>& point);
void swapStep(const QString& step);

// True once every prune and job (mark) queued on the writer so far has
// ended; false after timeoutMs.
bool waitForDbWriter(int timeoutMs);
// Ends the writer: its current batch ends, its queued jobs run, and the
// prunes still queued are left (a cut one is resumed by the next prune, one
// not begun is counted then). Its connection closes with it (a transaction
// it left open is rolled back). False when it has not ended after
// timeoutMs. A later prune or job starts it again.
bool stopDbWriter(unsigned long timeoutMs);

// The program's indexes (programIndexStatements) on the tables there are;
// false (logged) when one could not be made.
bool createProgramIndexes();

// Empties every record table and re-creates the two self-check tables,
// then copies the log back into the file and cuts it to nothing, waiting a
// few seconds for readers that hold it. It holds a clearing's turn at
// writing throughout (qx::WriteTurn::Clearing): another thread's write waits
// for its end. The tables are emptied again before each try at the log, in
// the same turn: a write that got in during the pauses without a turn does
// not stay. False (logged) when a table could not be emptied or rebuilt, or
// the log stayed in use.
bool deleteAllTable();

// ---- Import mark -----------------------------------------------------------

// After a data import (CloudService/IsImportDb true) marks every test report
// as imported; the key is cleared only when every report was marked. The
// import names itself by a number (CloudService/<importMarkKey()>, written
// with IsImportDb), which the marking leaves in the database: a key whose
// clearing was lost is then only cleared at the next start, and the reports
// the instrument stored since stay its own.
void checkIsImport();
QString importMarkKey();
// A new import's number: never 0.
qint32 newImportMark();
// The marking itself: isImport set on every test report and the import's
// number (0: none) stored, all in one transaction on the calling thread's
// connection; false (every row as it was) with the error text on failure.
bool markImportedReports(QString& error, qint32 importMark = 0);
