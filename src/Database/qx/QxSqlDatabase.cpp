/*
 * Holds the process-wide connection settings, gives each thread its own connection, and lets
 * writers take turns. Setters that affect a connection store their value and raise a generation
 * counter; getDatabase() compares it with the number its thread's connection was made under and
 * rebuilds on a difference. WriteTurn does not touch the connections: its constructor waits on a
 * condition variable for the one turn, and its destructor hands it on.
 */
#include "Database/qx/QxSqlDatabase.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>
#include <QThreadStorage>
#include <QWaitCondition>

#include <atomic>

namespace qx {

namespace {

// The mutex guards the texts and the flag; generation and serial are atomic and need no lock.
struct Settings
{
    mutable QMutex mutex;
    QString driver = QStringLiteral("QSQLITE");
    QString name;
    bool verifyOffsetRelation = false;
    QStringList openStatements;
    QAtomicInt generation {1};
    QAtomicInt serial {0};
};

Settings& settings()
{
    static Settings s;
    return s;
}

// Set once the static destruction has reached Qt's list of connections (see
// getDatabase()): a thread that ends after it closes its connection without
// asking the list, which may be gone.
std::atomic<bool> g_listClosing{false};

struct ListClosing
{
    ~ListClosing() { g_listClosing = true; }
};

// The connection of one thread; removed when the thread ends.
struct ThreadConnection
{
    QString name;
    QSqlDatabase db;
    int generation = 0;

    void drop()
    {
        if (name.isEmpty())
            return;
        db.close();
        // The handle must go before removeDatabase(): Qt warns and leaves queries unusable when a
        // connection is removed while a QSqlDatabase still refers to it.
        db = QSqlDatabase();
        if (!g_listClosing)
            QSqlDatabase::removeDatabase(name);
        name.clear();
        generation = 0;
    }
    ~ThreadConnection() { drop(); }
};

// Never destroyed: a thread that ends during the static destruction (a
// service stopped by its own destructor) still has its connection closed and
// freed; a destroyed storage would drop it unclosed.
QThreadStorage<ThreadConnection*>& connections()
{
    static auto* storage = new QThreadStorage<ThreadConnection*>;
    return *storage;
}

void changed()
{
    settings().generation.fetchAndAddOrdered(1);
}

} // namespace

QxSqlDatabase* QxSqlDatabase::getSingleton()
{
    static QxSqlDatabase instance;
    return &instance;
}

void QxSqlDatabase::setDriverName(const QString& driver)
{
    Settings& s = settings();
    QMutexLocker lock(&s.mutex);
    s.driver = driver;
    changed();
}

void QxSqlDatabase::setDatabaseName(const QString& name)
{
    Settings& s = settings();
    QMutexLocker lock(&s.mutex);
    s.name = name;
    changed();
}

void QxSqlDatabase::setVerifyOffsetRelation(bool verify)
{
    // Leaves the generation alone: the flag is no part of a connection, so open ones stay in use.
    Settings& s = settings();
    QMutexLocker lock(&s.mutex);
    s.verifyOffsetRelation = verify;
}

void QxSqlDatabase::setOpenStatements(const QStringList& statements)
{
    Settings& s = settings();
    QMutexLocker lock(&s.mutex);
    s.openStatements = statements;
    changed();
}

QString QxSqlDatabase::getDriverName() const
{
    QMutexLocker lock(&settings().mutex);
    return settings().driver;
}

QString QxSqlDatabase::getDatabaseName() const
{
    QMutexLocker lock(&settings().mutex);
    return settings().name;
}

bool QxSqlDatabase::getVerifyOffsetRelation() const
{
    QMutexLocker lock(&settings().mutex);
    return settings().verifyOffsetRelation;
}

QSqlDatabase QxSqlDatabase::getDatabase()
{
    QSqlError ignored;
    return getDatabase(ignored);
}

QSqlDatabase QxSqlDatabase::getDatabase(QSqlError& dbError)
{
    dbError = QSqlError();
    QThreadStorage<ThreadConnection*>& storage = connections();
    ThreadConnection* c = storage.localData();
    if (!c) {
        c = new ThreadConnection;
        storage.setLocalData(c);
    }
    Settings& s = settings();
    // Read before the settings: a setter that comes in between leaves the new connection marked
    // with the older number, and the next call rebuilds it. Read afterwards, old settings could
    // pass as current.
    const int generation = s.generation.loadAcquire();
    if (c->name.isEmpty() || c->generation != generation) {
        c->drop();
        QString driver, name;
        {
            QMutexLocker lock(&s.mutex);
            driver = s.driver;
            name = s.name;
        }
        // The serial keeps names unique when a thread rebuilds its connection or an id is used
        // again: thread 0x1f40 with serial 3 gives qx_1f40_3.
        c->name = QStringLiteral("qx_%1_%2")
                      .arg(quintptr(QThread::currentThreadId()), 0, 16)
                      .arg(s.serial.fetchAndAddOrdered(1));
        c->db = QSqlDatabase::addDatabase(driver, c->name);
        // Made after Qt's list of connections, so destroyed before it.
        static ListClosing listClosing;
        c->db.setDatabaseName(name);
        c->generation = generation;
    }
    // Also reached by a connection whose earlier open failed, so each call tries again until one
    // succeeds.
    if (!c->db.isOpen()) {
        if (!c->db.open()) {
            dbError = c->db.lastError();
        } else {
            QStringList statements;
            {
                QMutexLocker lock(&s.mutex);
                statements = s.openStatements;
            }
            QSqlQuery q(c->db);
            for (const QString& sql : statements)
                q.exec(sql);
        }
    }
    return c->db;
}

namespace {

struct Turns
{
    QMutex mutex;
    QWaitCondition freed;
    Qt::HANDLE holder = nullptr;
    int depth = 0;
    int plainWaiting = 0;
    int waiting = 0;
    // The holder's turn is a clearing's.
    bool clearing = false;
    bool closed = false;
};

Turns& turns()
{
    static Turns* t = new Turns; // never destroyed: writers may end after statics
    return *t;
}

} // namespace

WriteTurn::WriteTurn(Kind kind)
{
    Turns& t = turns();
    const Qt::HANDLE me = QThread::currentThreadId();
    QMutexLocker lock(&t.mutex);
    // The holder does not wait for itself, and its nested writes pass even when writes are closed.
    if (t.holder == me) {
        ++t.depth;
        if (kind == Clearing)
            t.clearing = true;
        m_taken = true;
        return;
    }
    const QDeadlineTimer deadline(kWaitMs);
    // Both deadlines count from the entry. When a clearing starts during the wait, the bound moves
    // from 5000 to 30000 ms after entry, and the loop picks this up when it next wakes.
    const QDeadlineTimer clearingDeadline(kClearingWaitMs);
    const auto mustWait = [&] { return t.holder != nullptr || (kind == Yield && t.plainWaiting > 0); };
    const auto bound = [&]() -> const QDeadlineTimer& { return t.clearing ? clearingDeadline : deadline; };
    ++t.waiting;
    if (kind != Yield)
        ++t.plainWaiting;
    while (!t.closed && mustWait() && !bound().hasExpired())
        t.freed.wait(&t.mutex, bound());
    --t.waiting;
    if (kind != Yield)
        --t.plainWaiting;
    // Still having to wait here means the bound ran out; during a clearing that refuses the write
    // instead of letting it go on without the turn.
    if (t.closed || (mustWait() && t.clearing)) {
        m_refused = true;
        t.freed.wakeAll();
        return;
    }
    if (mustWait()) {
        // Given up waiting: a Yield that waited for this one only goes on.
        t.freed.wakeAll();
        return;
    }
    t.holder = me;
    t.depth = 1;
    t.clearing = kind == Clearing;
    m_taken = true;
}

WriteTurn::~WriteTurn()
{
    if (!m_taken)
        return;
    Turns& t = turns();
    QMutexLocker lock(&t.mutex);
    if (--t.depth == 0) {
        t.holder = nullptr;
        t.clearing = false;
        // All are woken, not one: a single wake could reach a Yield that must go back to sleep
        // while a Plain waiter stays asleep.
        t.freed.wakeAll();
    }
}

int WriteTurn::waiting()
{
    Turns& t = turns();
    QMutexLocker lock(&t.mutex);
    return t.waiting;
}

void WriteTurn::closeWrites()
{
    Turns& t = turns();
    QMutexLocker lock(&t.mutex);
    // Whoever holds the turn keeps it; the waiting threads wake and leave refused.
    t.closed = true;
    t.freed.wakeAll();
}

void WriteTurn::openWrites()
{
    Turns& t = turns();
    QMutexLocker lock(&t.mutex);
    t.closed = false;
    t.freed.wakeAll();
}

void QxSqlDatabase::closeAllDatabases()
{
    // Other threads' connections are only marked out of date, since Qt lets a connection be used
    // only from the thread that made it.
    changed();
    if (ThreadConnection* c = connections().localData())
        c->drop();
}

} // namespace qx
