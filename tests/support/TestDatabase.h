#pragma once

// A database file of its own for a test: the ORM points at
// <application folder>/Database/<name> for the life of the object, and raw
// SQL can be run on any file through a separate connection (to build files
// of older versions or to look at what the program wrote).

#include "TestSupport.h"

#include "Global/animaltype.h"

#include <QList>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlQuery;
class TestReport;

namespace tqtest {

class TestDatabase
{
public:
    explicit TestDatabase(const QString& name = QStringLiteral("TQ310.db"));
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString file() const { return m_file; }

private:
    QString m_file;
};

// The frame of a database test: a fresh application folder with the loggers
// running; on destruction every connection is closed before the loggers stop
// and the folder goes.
class DatabaseTestRoot
{
public:
    DatabaseTestRoot();
    ~DatabaseTestRoot();
    DatabaseTestRoot(const DatabaseTestRoot&) = delete;
    DatabaseTestRoot& operator=(const DatabaseTestRoot&) = delete;

    const TestRoot& testRoot() const { return m_root; }

private:
    TestRoot m_root;
};

// A reader of a database file in a connection of its own that holds the
// snapshot of its read, and with it the write-ahead log, until it lets go
// (or goes).
class HeldReader
{
public:
    explicit HeldReader(const QString& file);
    ~HeldReader();
    HeldReader(const HeldReader&) = delete;
    HeldReader& operator=(const HeldReader&) = delete;

    // The read was made and its snapshot is held.
    bool holds() const { return m_holds; }
    void letGo();

private:
    QString m_name;
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_read;
    bool m_holds = false;
};

// Stores one reference-range row; false when it could not be stored.
bool addRange(const QString& sub, const QString& animal, float lowRef, float upRef, float lowLimit, float upLimit,
              int decimals, const QString& unit);

// A finished coagulation run of a plasma card stored through the result
// service, as the test workflow stores it: the live sample record set to
// the run, then saveTestResultToDb with the four channel values; the report,
// or null when it was not stored. Waits for the raw-data file it writes.
QSharedPointer<TestReport> storeCoagulationRun(const QString& pid, EAnimalType species, const QString& item,
                                               const QString& shortName, const QList<double>& channels);

// The folder AppPaths::appPath("Database").
QString databaseFolder();

// The file the program opens: <database folder>/TQ310.db.
QString mainDatabaseFile();

// All of the main database on disk: the file's bytes, then those of its
// write-ahead log (where committed rows stay until a checkpoint).
QByteArray storedDatabaseBytes();

// Runs each statement on `file` (created when missing) through its own
// connection; false (with a warning naming the statement) on the first failure.
bool execSql(const QString& file, const QStringList& statements);

// The rows of a SELECT on `file`, each row a list of its column values.
QList<QVariantList> selectSql(const QString& file, const QString& statement);

// The columns of a table as "name TYPE", in table order (PRAGMA table_info).
QStringList tableColumns(const QString& file, const QString& table);

// The user tables of a file, sorted.
QStringList tableNames(const QString& file);

} // namespace tqtest
