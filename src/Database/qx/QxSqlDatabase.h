#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace qx {

// The process-wide database settings and the connection of each thread.
//
// Every thread gets its own connection on its first getDatabase() call,
// opened with the settings of that moment. Changing a setting, or
// closeAllDatabases(), makes every thread open a fresh connection with the
// current settings at its next call, so no thread keeps working on a file
// the settings no longer name. A thread's connection is closed and removed
// when the thread ends.
class QxSqlDatabase
{
public:
    static QxSqlDatabase* getSingleton();

    void setDriverName(const QString& driver);
    void setDatabaseName(const QString& name);
    void setVerifyOffsetRelation(bool verify);
    // Statements run on each connection as it opens (settings SQLite keeps
    // per connection); their failure leaves the connection as it is.
    void setOpenStatements(const QStringList& statements);

    QString getDriverName() const;
    QString getDatabaseName() const;
    bool getVerifyOffsetRelation() const;

    // The calling thread's connection, open (check isOpen(); the error of a
    // failed open is in lastError() or in dbError).
    static QSqlDatabase getDatabase();
    static QSqlDatabase getDatabase(QSqlError& dbError);

    // Closes the calling thread's connection now and every other thread's at
    // its next getDatabase() call.
    static void closeAllDatabases();

private:
    QxSqlDatabase() = default;
};

// A thread's turn at writing to the database, held for the whole of a write
// (every write of the ORM holds one; a caller's transaction of its own may
// take one around it). Turns are handed on in the process, not through
// SQLite's locks: a thread that asks for one sleeps until the holder gives it
// up and is woken at once, never in the driver's back-off. A background
// writer takes its turns as Yield, before each of its transactions, and
// waits there while any other thread waits for one: a write of another
// thread waits for at most the one transaction in hand. Re-entrant on the
// thread that holds it. A turn not had within kWaitMs is gone without (the
// write then meets SQLite's own lock and its busy timeout).
class WriteTurn
{
public:
    enum Kind { Plain, Yield };
    static constexpr int kWaitMs = 5000;

    explicit WriteTurn(Kind kind = Plain);
    ~WriteTurn();
    WriteTurn(const WriteTurn&) = delete;
    WriteTurn& operator=(const WriteTurn&) = delete;

    // False when the wait ran out and the write goes on without the turn.
    bool taken() const { return m_taken; }
    // The threads waiting for a turn now (Plain and Yield).
    static int waiting();

private:
    bool m_taken = false;
};

} // namespace qx
