/*
 * Gives database tests files to work on and ways to look inside them. DatabaseTestRoot must come
 * first: it sets up the application folder and the loggers, and TestDatabase then points the ORM's
 * process-wide settings at a file in that folder. The raw SQL helpers bypass the ORM, each call
 * going through a short-lived connection, while HeldReader keeps one connection open inside a read
 * transaction. Teardown runs in a fixed order: the database writer ends, then the ORM connections
 * close, then the settings or loggers go.
 */
#include "TestDatabase.h"

#include "Analyse/Sample/ialgorithmapi.h"
#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Global/testvarsingleton.h"
#include "Util/file/TQFileInterface.h"
#include "Util/result/resultinterface.h"
#include "Database/qx/QxOrm.h"
#include "Database/qx/QxSqlDatabase.h"
#include "log/Log.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThreadPool>
#include <QtDebug>

#include <functional>

namespace tqtest {

QString databaseFolder() { return AppPaths::appPath(QStringLiteral("Database")); }

QString mainDatabaseFile() { return databaseFolder() + QStringLiteral("/TQ310.db"); }

// A file that cannot be opened adds nothing, so without a write-ahead log the result is the main
// file alone.
QByteArray storedDatabaseBytes()
{
    QByteArray bytes;
    for (const QString& file : {mainDatabaseFile(), mainDatabaseFile() + QStringLiteral("-wal")}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll();
    }
    return bytes;
}

namespace {

// The prunes a test's stores asked for end on its file, before its loggers
// and folder go; the thread's connection closes with it.
void stopPrunes()
{
    // A writer still busy at the limit only causes a warning; the teardown goes on.
    if (!stopDbWriter(30000))
        qWarning("the database writer did not end");
}

} // namespace

// The member m_root is built before this body runs, so the loggers start with the temporary folder
// already in the environment.
DatabaseTestRoot::DatabaseTestRoot() { spdlog_init(); }

DatabaseTestRoot::~DatabaseTestRoot()
{
    stopPrunes();
    qx::QxSqlDatabase::closeAllDatabases();
    spdlog_deinit();
}

TestDatabase::TestDatabase(const QString& name)
{
    // SQLite creates a missing database file but not a missing folder.
    QDir().mkpath(databaseFolder());
    m_file = databaseFolder() + QLatin1Char('/') + name;
    // These settings belong to one singleton, so only one TestDatabase can be in use at a time: a
    // second would redirect the first, and its destructor would clear the name for both.
    qx::QxSqlDatabase::getSingleton()->setDriverName(QStringLiteral("QSQLITE"));
    qx::QxSqlDatabase::getSingleton()->setDatabaseName(m_file);
    qx::QxSqlDatabase::getSingleton()->setVerifyOffsetRelation(true);
    // A database of its own is an instrument started afresh: what a whole
    // reset held for its reboot is over.
    TQFileInterface::endRebootHold();
}

TestDatabase::~TestDatabase()
{
    // The writer ends while the ORM still names this file; the name is cleared only after that.
    stopPrunes();
    qx::QxSqlDatabase::closeAllDatabases();
    qx::QxSqlDatabase::getSingleton()->setDatabaseName(QString());
    TQFileInterface::endRebootHold();
}

namespace {

// Runs fn on a fresh connection to file, removed afterwards.
void withConnection(const QString& file, const std::function<void(QSqlDatabase&)>& fn)
{
    // Qt connection names are shared by the whole process, and adding a name already in use
    // replaces that connection. The atomic counter gives each call its own: tqtest_raw_0, then
    // tqtest_raw_1.
    static QAtomicInt serial;
    const QString name = QStringLiteral("tqtest_raw_%1").arg(serial.fetchAndAddOrdered(1));
    {
        // The inner scope destroys this handle before removeDatabase, which would otherwise find
        // the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open())
            fn(db);
        else
            qWarning() << "cannot open" << file << db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// No transaction is opened here, so statements that ran before a failing one keep their effect.
bool execSql(const QString& file, const QStringList& statements)
{
    bool ok = true;
    withConnection(file, [&](QSqlDatabase& db) {
        for (const QString& s : statements) {
            QSqlQuery q(db);
            if (!q.exec(s)) {
                qWarning() << "statement failed:" << s << q.lastError().text();
                ok = false;
                // Leaves only the lambda; withConnection still closes and removes the connection.
                return;
            }
        }
    });
    return ok;
}

// An empty list can mean no rows, a failed statement or a file that did not open; only the warning
// tells them apart.
QList<QVariantList> selectSql(const QString& file, const QString& statement)
{
    QList<QVariantList> rows;
    withConnection(file, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            qWarning() << "select failed:" << statement << q.lastError().text();
            return;
        }
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            rows << row;
        }
    });
    return rows;
}

QStringList tableColumns(const QString& file, const QString& table)
{
    QStringList cols;
    // In a table_info row, column 1 is the name and column 2 the declared type, so (0, id,
    // INTEGER, ...) becomes "id INTEGER". The table name goes into the SQL unquoted and must be a
    // plain identifier; an unknown table gives an empty list.
    for (const QVariantList& r : selectSql(file, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        cols << r.at(1).toString() + QLatin1Char(' ') + r.at(2).toString();
    return cols;
}

QStringList tableNames(const QString& file)
{
    QStringList names;
    for (const QVariantList& r : selectSql(
             file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
        names << r.at(0).toString();
    names.sort();
    return names;
}

bool addRange(const QString& sub, const QString& animal, float lowRef, float upRef, float lowLimit, float upLimit,
              int decimals, const QString& unit)
{
    // The one name serves as both main and sub item.
    QSharedPointer<ReferenceRangeTable> r = QSharedPointer<ReferenceRangeTable>::create();
    r->mainItemName = sub;
    r->subItemName = sub;
    r->animalType = animal;
    r->lowwerReference = lowRef;
    r->upperReference = upRef;
    r->lowwerLimit = lowLimit;
    r->upperLimit = upLimit;
    r->decPrecision = Decimals(decimals);
    r->uint = unit;
    return qx::dao::insert(r).type() == QSqlError::NoError && r->id > 0;
}

QSharedPointer<TestReport> storeCoagulationRun(const QString& pid, EAnimalType species, const QString& item,
                                               const QString& shortName, const QList<double>& channels)
{
    // This record is global: fields not set here keep their earlier values, and those set here
    // stay after the call.
    SampleTestVar& s = TestVarSingleton::getInstance()->sampleVar;
    s.pid = pid;
    s.animalType = species;
    s.sampleType = QStringLiteral("血浆");
    s.itemName = item;
    s.itemShortName = shortName;
    s.cardLot = QStringLiteral("1044XX0001");
    s.cardType = 1;
    s.testStartDT = QDateTime::currentDateTime();
    ResutlParam run;
    run.results = channels;
    QSharedPointer<TestReport> stored = ResultInterface::getInstance()->saveTestResultToDb(run);
    // Waits for every task in the global pool, not just the ones this store started.
    QThreadPool::globalInstance()->waitForDone();
    return stored;
}

// The connection name is fixed, so two readers must not exist at once.
HeldReader::HeldReader(const QString& file) : m_name(QStringLiteral("held-reader"))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(file);
    // SQLite's plain BEGIN takes no snapshot yet; the first read does, hence the SELECT below.
    // COUNT(*) yields a row even for an empty schema.
    m_holds = m_db.open() && m_db.transaction();
    m_read = std::make_unique<QSqlQuery>(m_db);
    m_holds = m_holds && m_read->exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && m_read->next();
}

HeldReader::~HeldReader()
{
    letGo();
    m_db.close();
    // Drops the last handle to the connection, as removeDatabase requires.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void HeldReader::letGo()
{
    // A null query marks a reader that has already let go, so the destructor may follow an
    // explicit call.
    if (!m_read)
        return;
    // The statement ends before the transaction it reads in.
    m_read.reset();
    m_db.rollback();
}

} // namespace tqtest
