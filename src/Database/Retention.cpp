#include "Database/Database.h"
#include "Database/DatabaseInternal.h"

#include "Util/file/DiePointSeam.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QMutex>
#include <QQueue>
#include <QSqlQuery>
#include <QThread>

#include "Config/WorkerThread.h"
#include <QWaitCondition>

namespace {

// Closing the prune thread's connection as it ends.
constexpr qint64 kEndMs = 30000;

// The writers' prunes, one after the other on a thread of their own: the
// deletes of a prune after a large import (8200 reports) are not waited for
// by the store that asked for them, on the GUI thread for a test. Each runs
// in one transaction on the thread's own connection; a store of another
// thread meanwhile waits for its commit at most (the connection's busy
// wait), and a prune asked for meanwhile counts after that commit.
class PruneThread : public WorkerThread
{
public:
    PruneThread() : WorkerThread(QStringLiteral("prune")) {}

    void add(std::function<void()> prune)
    {
        QMutexLocker lock(&m_mutex);
        m_prunes.enqueue(std::move(prune));
        ++m_pending;
        if (!m_looping) {
            // Ended (or ending after its last prune): started again once
            // its connection is closed.
            if (!wait(QDeadlineTimer(kEndMs)))
                LOG_INFO("sql", QStringLiteral("prune thread did not end"));
            m_looping = true;
            m_stopping = false;
            start();
        }
        m_wake.wakeOne();
    }

    bool waitIdle(int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        QMutexLocker lock(&m_mutex);
        ++m_waiting;
        while (m_pending > 0 && m_idle.wait(&m_mutex, deadline)) {
        }
        --m_waiting;
        return m_pending == 0;
    }

    int waiting()
    {
        QMutexLocker lock(&m_mutex);
        return m_waiting;
    }

    bool stop(unsigned long timeoutMs)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_stopping = true;
            m_wake.wakeOne();
        }
        return wait(QDeadlineTimer(qint64(timeoutMs)));
    }

protected:
    void run() override
    {
        for (;;) {
            std::function<void()> prune;
            {
                QMutexLocker lock(&m_mutex);
                while (m_prunes.isEmpty() && !m_stopping)
                    m_wake.wait(&m_mutex);
                if (m_prunes.isEmpty()) {
                    m_looping = false;
                    return; // the thread's connection closes as it ends
                }
                prune = m_prunes.dequeue();
            }
            prune();
            QMutexLocker lock(&m_mutex);
            if (--m_pending == 0)
                m_idle.wakeAll();
        }
    }

private:
    QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_idle;
    QQueue<std::function<void()>> m_prunes;
    int m_pending = 0;
    int m_waiting = 0;
    bool m_looping = false;
    bool m_stopping = false;
};

PruneThread& pruneThread()
{
    // Never destroyed: a prune may still run while statics go at exit.
    static PruneThread* thread = new PruneThread;
    return *thread;
}

// How long a store waits for the prunes of earlier stores.
QAtomicInt g_pruneWaitMs {30000};

DiePointSeam& pruneSeam()
{
    static DiePointSeam seam;
    return seam;
}

} // namespace

void setPruneDiePoint(const std::function<bool()>& point)
{
    pruneSeam().set(point);
}

void runPruneInBackground(std::function<void()> prune)
{
    pruneThread().add([prune = std::move(prune)] {
        // Changes spilled into the file before the commit take its exclusive
        // lock until the commit: the GUI thread's reads (the result page's)
        // would wait for the rest of a large prune. Kept in memory instead.
        QSqlQuery pragma(qx::QxSqlDatabase::getDatabase());
        if (!pragma.exec(QStringLiteral("PRAGMA cache_spill = OFF")))
            LOG_INFO("sql", QStringLiteral("daoError:") + pragma.lastError().text());
        pragma.finish();
        prune();
    });
}

bool waitForPrunes(int timeoutMs)
{
    return pruneThread().waitIdle(timeoutMs);
}

int pruneWaiters()
{
    return pruneThread().waiting();
}

void setPruneWaitMs(int ms)
{
    g_pruneWaitMs.storeRelaxed(ms);
}

void finishEarlierPrunes()
{
    if (!waitForPrunes(g_pruneWaitMs.loadRelaxed()))
        LOG_INFO("sql", QStringLiteral("prune not done before a store"));
}

bool stopPruneThread(unsigned long timeoutMs)
{
    return pruneThread().stop(timeoutMs);
}

void deleteRowsInOneTransaction(const QString& deleteByKey, const QList<QVariant>& keys)
{
    if (keys.isEmpty())
        return;
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    // Without a transaction of its own (the connection is in one already, or
    // cannot begin one) the deletes still run, each as the connection has it.
    const bool own = db.transaction();
    if (!own)
        LOG_INFO("sql", QStringLiteral("daoError:") + db.lastError().text());
    // Prepared once: a statement prepared for each of the 8200 rows of a
    // first prune after an import doubled its time.
    QSqlQuery del(db);
    bool ready = del.prepare(deleteByKey);
    if (!ready)
        LOG_INFO("sql", QStringLiteral("daoError:") + del.lastError().text());
    for (int i = 0; ready && i < keys.size(); ++i) {
        if (pruneSeam().reached())
            return;
        del.bindValue(0, keys.at(i));
        if (!del.exec())
            LOG_INFO("sql", QStringLiteral("daoError:") + del.lastError().text());
    }
    if (pruneSeam().reached() || !own)
        return;
    if (!db.commit()) {
        LOG_INFO("sql", QStringLiteral("daoError:") + db.lastError().text());
        // Left open, the transaction would take in every later write of this
        // thread, and none of them would ever be committed.
        db.rollback();
    }
}

bool deleteAllTable()
{
    LOG_INFO("sql", QStringLiteral("deleteAllTable"));
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    QSqlQuery query(db);
    qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
    if (!all) {
        LOG_INFO("sql", QStringLiteral("pAllClasses is null"));
        return false;
    }
    const QStringList tables = db.tables(QSql::Tables);
    bool done = true;
    for (long i = 0; i < all->count(); ++i) {
        qx::IxClass* cls = all->getByIndex(i);
        if (!cls || cls->isKindOf(QStringLiteral("qx::service::IxParameter"))
            || cls->isKindOf(QStringLiteral("qx::service::IxService")))
            continue;
        if (!tables.contains(cls->getName()))
            continue;
        const QString sql = QStringLiteral("DELETE FROM %1;").arg(cls->getName());
        LOG_INFO("sql", QStringLiteral("sql:") + sql);
        if (!query.exec(sql)) {
            LOG_INFO("sql", QStringLiteral("deleteAllTable: ") + sql + QStringLiteral(" failed:")
                                + query.lastError().text());
            done = false;
        }
    }
    dbPauseNow();
    query.finish();
    if (!updateSeltCheck())
        done = false;
    if (!done)
        LOG_INFO("sql", QStringLiteral("deleteAllTable failed"));
    return done;
}
