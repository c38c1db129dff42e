#include "Database/Database.h"
#include "Database/DatabaseInternal.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/DoctorReport.h"
#include "Database/QCReport.h"
#include "Database/QRCodeTable.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/WirelessNetworkReport.h"

#include <QAtomicInt>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

const char* const kDbSchemaVersion = "36";

namespace {

QAtomicInt s_pauseMs {2000};

// The size the write-ahead log is cut back to once it is written afresh.
constexpr qint64 kLogSizeLimit = 1024 * 1024;

QMutex& languageMutex()
{
    static QMutex m;
    return m;
}

std::function<bool()>& languageCheck()
{
    static std::function<bool()> check;
    return check;
}

void dbPause()
{
    const int ms = s_pauseMs.loadAcquire();
    if (ms > 0)
        Config::msSleep(unsigned(ms));
}

bool isServiceClass(const qx::IxClass* cls)
{
    return cls->isKindOf(QStringLiteral("qx::service::IxParameter"))
        || cls->isKindOf(QStringLiteral("qx::service::IxService"));
}

// One version step; false when it failed.
bool runVersionStep(int n)
{
    switch (n) {
    case 1: initUser(); return true;
    case 19: return updateSeltCheck();
    case 21: return updateRefRange();
    case 27: return updateLimitRange();
    case 28: return updateHorseRange();
    case 29:
    case 30: return addActRange();
    case 31: return addActRange() && updateHorseRange();
    case 32: return updateHorseRange();
    case 33: return updateActReferenceRange();
    case 34: return updateActRange();
    case 36: return updateTestReportCardType();
    default: return true;
    }
}

} // namespace

bool dbIsRecordClass(const qx::IxClass* cls) { return !isServiceClass(cls); }

namespace {

bool hasTable(const QString& table)
{
    return qx::QxSqlDatabase::getDatabase().tables(QSql::Tables).contains(table);
}

// Why the table of cls in the file on db would fail the program; empty when
// it would not. passRuns: the next start's column pass adds what is missing
// (to a table of exactly the registered name only).
QString tableProblem(QSqlDatabase& db, qx::IxClass* cls, bool passRuns)
{
    const QString table = cls->getName();
    // Tables, views and indexes share their names, which ignore ASCII case.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view', 'index') "
                             "AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    if (!q.exec())
        return table + QStringLiteral(": ") + q.lastError().text();
    if (!q.next())
        return QString(); // created at the next start
    if (q.value(0).toString() != QLatin1String("table"))
        return table + QStringLiteral(" is a ") + q.value(0).toString();
    const bool exactName = q.value(1).toString() == table;
    q.finish();

    struct Column
    {
        QString name;
        QString type;
        int pk;
    };
    QList<Column> columns;
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return table + QStringLiteral(": ") + q.lastError().text();
    while (q.next())
        columns << Column {q.value(1).toString(), q.value(2).toString(), q.value(5).toInt()};
    q.finish();
    const int keyParts = int(std::count_if(columns.cbegin(), columns.cend(), [](const Column& c) { return c.pk > 0; }));

    const qx::IxDataMemberX* members = cls->getDataMemberX();
    for (long m = 0; members && m < members->count(); ++m) {
        const qx::IxDataMember* member = members->get(m);
        if (!member || !member->hasColumn())
            continue;
        const QString column = member->getName();
        const auto it = std::find_if(columns.cbegin(), columns.cend(), [&column](const Column& c) {
            return c.name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (member->getIsPrimaryKey()) {
            // The database assigns the keys of new rows only through a key
            // that is the row's own number.
            if (it == columns.cend() || it->pk != 1 || keyParts != 1
                || it->type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0)
                return table + QLatin1Char('.') + column + QStringLiteral(" is no INTEGER primary key");
        } else if (it == columns.cend() && !(passRuns && exactName)) {
            return QStringLiteral("no column ") + table + QLatin1Char('.') + column;
        }
    }
    return QString();
}

} // namespace

bool dbIsEnLanguage(bool& known)
{
    QMutexLocker lock(&languageMutex());
    known = bool(languageCheck());
    return known && languageCheck()();
}

void dbPauseNow() { dbPause(); }

QString dbFolder() { return AppPaths::appPath(QStringLiteral("Database/")); }

void setDbPauseMs(int ms) { s_pauseMs.storeRelease(ms); }
int dbPauseMs() { return s_pauseMs.loadAcquire(); }

void setIsEnLanguageCheck(std::function<bool()> check)
{
    QMutexLocker lock(&languageMutex());
    languageCheck() = std::move(check);
}

void sqlInit(QString name)
{
    LOG_INFO("main", QStringLiteral("sqlInit ") + name);
    mergeDb();
    openDb(name);
    useWriteAheadLog();
    const bool hadTables = !qx::QxSqlDatabase::getDatabase().tables(QSql::Tables).isEmpty();
    const bool firstRow = initVersion();
    initTestReport();
    initQCReport();
    initDoctorReport();
    initDeviceSelfCheckReport();
    initWirelessNetworkReport();
    initReferenceRange();
    initFaultInfo();
    initQrcodeTable();
    // A file that had tables but no version row still gets its columns.
    updateSql(firstRow && hadTables);
    // After the column pass: the indexes' columns are there by then.
    createProgramIndexes();
    checkIsImport();
}

void openDb(QString name)
{
    const QString folder = dbFolder();
    QDir().mkdir(folder);
    qx::QxSqlDatabase* settings = qx::QxSqlDatabase::getSingleton();
    settings->setDriverName(QStringLiteral("QSQLITE"));
    settings->setDatabaseName(folder + name);
    settings->setVerifyOffsetRelation(true);
    // The log is copied back into the file by the database's writer only,
    // between its batches and when it has nothing left to do, outside its
    // turns at writing: a store of the GUI thread never does a checkpoint's
    // copying and syncing, nor waits for one.
    // A large prune leaves the log at its largest; past the limit it is cut
    // back when the writer starts it afresh after a checkpoint. Deleted rows
    // are overwritten in the file, not only unlinked.
    settings->setOpenStatements({QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                                 QStringLiteral("PRAGMA journal_size_limit = %1").arg(kLogSizeLimit),
                                 QStringLiteral("PRAGMA secure_delete = ON")});
}

bool useWriteAheadLog()
{
    // Here only, at the start: a file put in place while the program runs
    // (an import) stays in rollback mode until the next start, so that a
    // connection still open on the file it replaced, closing later, has no
    // log of the new file to remove. The export copies the file through
    // SQLite (VACUUM INTO, whose copy is in rollback mode), never as a file.
    QSqlQuery q(qx::QxSqlDatabase::getDatabase());
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next()) {
        LOG_INFO("sql", QStringLiteral("journal_mode WAL failed:") + q.lastError().text());
        return false;
    }
    const QString mode = q.value(0).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        // A file system without shared memory for the log: the file stays
        // in rollback mode, and a reader may wait for a commit.
        LOG_INFO("sql", QStringLiteral("journal_mode stays ") + mode);
        return false;
    }
    return true;
}

bool initVersion()
{
    createTable<Version>(QStringLiteral("Version"));
    long n = 0;
    const QSqlError countError = qx::dao::count<Version>(n);
    if (countError.type() != QSqlError::NoError || n != 0)
        return false;
    Version v;
    v.version = QString::fromLatin1(kDbSchemaVersion);
    v.mTime = QDateTime::currentDateTime();
    const QSqlError e = qx::dao::insert(v);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("Insert Version Error:") + e.text());
        return false;
    }
    return true;
}

void initTestReport()
{
    createTable<TestReport>(QStringLiteral("TestReport"));
}

bool createProgramIndexes()
{
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    const QStringList tables = db.tables(QSql::Tables);
    QSqlQuery q(db);
    bool made = true;
    static const QRegularExpression onTable(QStringLiteral(R"(\bON\s+(\w+)\s*\()"));
    for (const QString& sql : programIndexStatements())
        if (tables.contains(onTable.match(sql).captured(1)) && !q.exec(sql)) {
            LOG_INFO("sql", QStringLiteral("Create Index Error:") + q.lastError().text());
            made = false;
        }
    return made;
}
void initQCReport() { createTable<QCReport>(QStringLiteral("QCReport")); }
void initDoctorReport() { createTable<DoctorReport>(QStringLiteral("DoctorReport")); }
void initDeviceSelfCheckReport() { createTable<DeviceSelfCheckReport>(QStringLiteral("DeviceSelfCheckReport")); }
void initWirelessNetworkReport() { createTable<WirelessNetworkReport>(QStringLiteral("WirelessNetworkReport")); }
void initFaultInfo() { createTable<FaultInfoTable>(QStringLiteral("FaultInfoTable")); }
void initQrcodeTable() { createTable<QRCodeTable>(QStringLiteral("QRCodeTable")); }

void updateSql(bool firstRowWritten)
{
    QList<QSharedPointer<Version>> versions;
    qx::dao::fetch_all(versions);
    if (versions.isEmpty())
        return;
    QSharedPointer<Version> version = versions.first();
    const QString current = QString::fromLatin1(kDbSchemaVersion);
    if (version->version == current) {
        if (firstRowWritten)
            updageDbTable(qx::QxSqlDatabase::getDatabase());
        return;
    }
    LOG_INFO("sql", QStringLiteral("update db to") + current);
    if (!updageDbTable(qx::QxSqlDatabase::getDatabase())) {
        // The steps may need the missing columns: both wait for the next start.
        LOG_INFO("sql", QStringLiteral("column upgrade incomplete, version steps left for the next start"));
        return;
    }
    updateDbVersion(version);
}

QString schemaProblem(QSqlDatabase db)
{
    // Before any row is read.
    const QString foreign = foreignSchemaProblem(db);
    if (!foreign.isEmpty())
        return foreign;
    const QStringList tables = db.tables(QSql::Tables);
    for (const char* t : {"Version", "TestReport", "QCReport"})
        if (!tables.contains(QLatin1String(t)))
            return QStringLiteral("no table ") + QLatin1String(t);
    qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
    if (!all)
        return QStringLiteral("no record class registered");

    // The version row decides whether the column pass runs, as updateSql
    // does: no row (one is written) or another version than the current.
    // Reading it needs every column of its own table.
    QString problem = tableProblem(db, qx::QxClass<Version>::getSingleton(), false);
    if (!problem.isEmpty())
        return problem;
    QList<QSharedPointer<Version>> versions;
    const QSqlError e = qx::dao::fetch_all(versions, &db);
    if (e.type() != QSqlError::NoError)
        return QStringLiteral("Version: ") + e.text();
    const bool passRuns = versions.isEmpty() || versions.first()->version != QLatin1String(kDbSchemaVersion);

    for (long i = 0; i < all->count() && problem.isEmpty(); ++i) {
        qx::IxClass* cls = all->getByIndex(i);
        if (cls && !isServiceClass(cls))
            problem = tableProblem(db, cls, passRuns);
    }
    return problem;
}

bool updageDbTable(QSqlDatabase db)
{
    LOG_INFO("sql", QStringLiteral("updageDbTable"));
    qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
    if (!all)
        return true;
    const QStringList tables = db.tables(QSql::Tables);
    bool ok = true;
    QSqlQuery query(db);
    for (long i = 0; i < all->count(); ++i) {
        qx::IxClass* cls = all->getByIndex(i);
        if (!cls || isServiceClass(cls))
            continue;
        const QString table = cls->getName();
        if (!tables.contains(table))
            continue;
        qx::IxDataMemberX* members = cls->getDataMemberX();
        if (!members || members->count() == 0)
            continue;
        // Present only by exact column name (SQLite names ignore ASCII case).
        const QSqlRecord existing = db.record(table);
        if (existing.isEmpty()) {
            LOG_INFO("sql", QStringLiteral("no columns read for ") + table + QStringLiteral(":")
                                + db.lastError().text());
            ok = false;
            continue;
        }
        for (long m = 0; m < members->count(); ++m) {
            qx::IxDataMember* member = members->get(m);
            const QString column = member->getName();
            const QString type = member->getSqlType();
            if (type.isEmpty()) {
                LOG_INFO("sql", QStringLiteral("%1 type is empty").arg(column));
                continue;
            }
            bool present = false;
            for (int f = 0; f < existing.count() && !present; ++f)
                present = existing.fieldName(f).compare(column, Qt::CaseInsensitive) == 0;
            if (present)
                continue;
            const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;").arg(table, column, type);
            LOG_INFO("sql", sql);
            if (!query.exec(sql)) {
                LOG_INFO("sql", QStringLiteral("add column failed:") + query.lastError().text());
                ok = false;
            }
        }
    }
    dbPause();
    query.finish();
    return ok;
}

namespace {

// The version a stored version text names, held to 0 (before the first
// step) up to the current one: the text comes with an imported file, and
// the steps from it up to the current one run one by one. No whole number,
// or one below 0, reads as 0 (every step once); one above the current
// needs no step.
int storedVersion(const QString& text, int current)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < 0)
        return 0;
    return v > current ? current : int(v);
}

} // namespace

bool updateDbVersion(QSharedPointer<Version> version)
{
    const int last = QString::fromLatin1(kDbSchemaVersion).toInt();
    const int first = storedVersion(version->version, last) + 1;
    for (int n = first; n <= last; ++n) {
        LOG_INFO("sql", QStringLiteral("updateDbVersion ver:%1").arg(n));
        QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
        if (!db.transaction()) {
            LOG_INFO("sql", QStringLiteral("sql ver:%1").arg(n) + QStringLiteral(" ") + db.lastError().text());
            return false;
        }
        const QString before = version->version;
        const QDateTime beforeTime = version->mTime;
        bool ok = runVersionStep(n);
        if (ok) {
            version->version = QString::number(n);
            version->mTime = QDateTime::currentDateTime();
            const QSqlError e = qx::dao::update(version, &db);
            if (e.type() != QSqlError::NoError) {
                LOG_INFO("sql", QStringLiteral("sql ver:%1").arg(n));
                ok = false;
            }
        } else {
            LOG_INFO("sql", QStringLiteral("step of version %1 failed, retried at the next start").arg(n));
        }
        if (ok && !db.commit()) {
            LOG_INFO("sql", QStringLiteral("sql ver:%1").arg(n) + QStringLiteral(" ") + db.lastError().text());
            ok = false;
        }
        if (!ok) {
            db.rollback();
            version->version = before;
            version->mTime = beforeTime;
            return false;
        }
    }
    return true;
}

void initUser() {}

bool updateSeltCheck()
{
    LOG_INFO("sql", QStringLiteral("updateSeltCheck"));
    bool ok = dropTable(QStringLiteral("FaultInfoTable"));
    ok = dropTable(QStringLiteral("DeviceSelfCheckReport")) && ok;
    initDeviceSelfCheckReport();
    initFaultInfo();
    // The table's own index again; without it the prunes are slower, no less right.
    createProgramIndexes();
    return ok && hasTable(QStringLiteral("DeviceSelfCheckReport")) && hasTable(QStringLiteral("FaultInfoTable"));
}

bool dropTable(QString table)
{
    const QString sql = QStringLiteral("drop table %1;").arg(table);
    LOG_INFO("sql", QStringLiteral("sql:") + sql);
    {
        // Let go of before the pause: a connection renewed in it takes this
        // one's driver away.
        QSqlQuery query(qx::QxSqlDatabase::getDatabase());
        query.exec(sql);
        LOG_INFO("sql", QStringLiteral("dropTable error:") + query.lastError().text());
    }
    dbPause();
    return !hasTable(table);
}

const QList<StepColumn>& columnsStepsRead()
{
    static const QList<StepColumn> columns {{"TestReport", "cardType", "INTEGER", 36}};
    return columns;
}

bool updateTestReportCardType()
{
    LOG_INFO("sql", QStringLiteral("updateTestReportCardType"));
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    const bool hasCardType = db.record(QStringLiteral("TestReport")).indexOf(QStringLiteral("cardType")) >= 0;
    const QString sql = hasCardType
        ? QStringLiteral("UPDATE TestReport SET testCardType = CASE WHEN cardType = 2 THEN 2 ELSE 1 END "
                         "WHERE testCardType IS NULL")
        : QStringLiteral("UPDATE TestReport SET testCardType = 1 WHERE testCardType IS NULL");
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        LOG_INFO("sql", QStringLiteral("card type migration failed: ") + query.lastError().text());
        return false;
    }
    return true;
}
