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
//
// A Clearing turn (the factory reset's) is waited for to its end, at most
// kClearingWaitMs, and never gone without: a write that went in meanwhile
// would stay after the clearing. Writes closed (closeWrites, which the
// reset calls when it is whole and the reboot follows) are refused: the
// turns waited for then and every later one are refused, the write does
// not go on, until openWrites.
class WriteTurn
{
public:
    enum Kind { Plain, Yield, Clearing };
    static constexpr int kWaitMs = 5000;
    // Past a clearing's pauses and its wait for the readers.
    static constexpr int kClearingWaitMs = 30000;

    explicit WriteTurn(Kind kind = Plain);
    ~WriteTurn();
    WriteTurn(const WriteTurn&) = delete;
    WriteTurn& operator=(const WriteTurn&) = delete;

    // False when the wait ran out and the write goes on without the turn,
    // or when it is refused.
    bool taken() const { return m_taken; }
    // The write must not go on: writes are closed, or a clearing's turn
    // was not had within kClearingWaitMs.
    bool refused() const { return m_refused; }
    // The threads waiting for a turn now (of every kind).
    static int waiting();

    static void closeWrites();
    static void openWrites();

private:
    bool m_taken = false;
    bool m_refused = false;
};

} // namespace qx
