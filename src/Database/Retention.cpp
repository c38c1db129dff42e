#include "Database/Database.h"
#include "Database/DatabaseInternal.h"

#include "Config/Config.h"
#include "Config/StopRequest.h"
#include "Util/file/DiePointSeam.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QMutex>
#include <QQueue>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include "Config/WorkerThread.h"
#include <QWaitCondition>

#include <atomic>
#include <limits>
#include <memory>

namespace {

// Closing the writer's connection as it ends.
constexpr qint64 kEndMs = 30000;
// Rows deleted by one transaction of a prune: 200 is a whole prune of a
// table at its limit, and a commit of that holds the file a few
// milliseconds even on the instrument.
constexpr int kBatchRows = 200;
// Keys counted by one statement of a prune's count.
constexpr int kCountSlice = 5000;
// A step that fails (a lock held past the busy timeout, an error of the
// file) is tried again after these pauses, then the prune stops: some
// fifty seconds of pauses, the links' marks running in between.
constexpr int kRetryPauseMs[] = {500, 1000, 2000, 5000, 10000, 30000};
constexpr int kTries = int(sizeof(kRetryPauseMs) / sizeof(kRetryPauseMs[0])) + 1;

// Steps and jobs of the writer between two checkpoints: eight batches
// write some hundreds of pages, as SQLite's own 1000-page checkpoints.
constexpr int kCheckpointEvery = 8;

// Set when a batch ended at the test's die point, as a power cut ends it.
thread_local bool t_cutShort = false;

// SQLite's primary result code of the error; -1 when it has none.
int sqliteCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

bool isBusy(const QSqlError& e)
{
    const int code = sqliteCode(e);
    return code == 5 || code == 6; // SQLITE_BUSY, SQLITE_LOCKED
}

// A failure that the same statement may not meet again: the file held by
// another, memory, the disk, the schema changed meanwhile. A statement the
// database refuses as such (SQLITE_ERROR: no such column, a syntax error;
// a constraint; a corrupt file) fails every time.
bool isPassing(const QSqlError& e)
{
    switch (sqliteCode(e)) {
    case 1:  // SQLITE_ERROR
    case 11: // SQLITE_CORRUPT
    case 19: // SQLITE_CONSTRAINT
    case 20: // SQLITE_MISMATCH
    case 21: // SQLITE_MISUSE
    case 26: // SQLITE_NOTADB
        return false;
    default:
        return true;
    }
}

const QString kCutTable = QStringLiteral("PruneCut");

void logSqlError(const QSqlQuery& q)
{
    LOG_INFO("sql", QStringLiteral("daoError:") + q.lastError().text());
}

DiePointSeam& pruneSeam()
{
    static DiePointSeam seam;
    return seam;
}

DiePointSeam& stepSeam()
{
    static DiePointSeam seam;
    return seam;
}

// The number of the file under the database's name (databaseEpoch).
std::atomic<qint64> g_epoch {1};

// Held by a step of a prune and a job of the writer for the whole of it, and
// by a DatabaseReplacement: a step sees the number it checks for its whole
// run. Taken before a turn at writing, never while holding one.
QMutex& fileMutex()
{
    static QMutex* mutex = new QMutex; // never destroyed: the writer may end after statics
    return *mutex;
}

// The replacements waiting for fileMutex(): a step or job waits until none
// does before it takes the lock, so a writer whose steps each wait long for
// their turn at writing cannot take the lock back step after step.
struct ReplacementGate
{
    QMutex mutex;
    QWaitCondition cleared;
    int waiting = 0;
};

ReplacementGate& replacementGate()
{
    static ReplacementGate* gate = new ReplacementGate; // never destroyed, as fileMutex()
    return *gate;
}

// fileMutex() for a step or a job, taken after every replacement that waits
// for it. The wait is bounded by the replacement's own.
class FileHold
{
public:
    FileHold()
    {
        ReplacementGate& gate = replacementGate();
        {
            QMutexLocker lock(&gate.mutex);
            while (gate.waiting > 0)
                gate.cleared.wait(&gate.mutex);
        }
        fileMutex().lock();
    }
    ~FileHold() { fileMutex().unlock(); }
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
};

std::function<void(const QString&)>& swapStepPoint()
{
    static std::function<void(const QString&)> point;
    return point;
}

// One prune of one table, in steps that each hold the database briefly: the
// recorded cut of an earlier prune of the table (resumed first), the count
// of the rows up to its last key, slice by slice, the first row to keep,
// then the batches of deletes. The writer runs its jobs between two steps.
class TablePrune
{
public:
    TablePrune(qint64 plannedOn, const QString& table, const QString& key, const QString& deleteByKey, int limit,
               const RetentionRule& rule, qlonglong upToKey)
        : m_plannedOn(plannedOn), m_table(table), m_key(key), m_deleteByKey(deleteByKey), m_limit(limit),
          m_rule(rule), m_upTo(upToKey), m_filter(rule.condition.trimmed()),
          m_order(rule.orderBy.isEmpty() ? key : rule.orderBy)
    {
    }

    const QString& table() const { return m_table; }

    // One step, with fileMutex() held; false once the prune has ended. A
    // step that failed is run again once ready(), up to kTries times. On a
    // database other than the one it was planned on it ends at once: its
    // keys and its cut are those of another file.
    bool step()
    {
        m_failed = false;
        if (replaced()) {
            LOG_INFO("main", QStringLiteral("prune of %1 given up: the database it was planned on has been replaced; "
                                            "the next store prunes the one in place")
                                 .arg(m_table));
            m_state = State::Done;
            return false;
        }
        switch (m_state) {
        case State::Start: start(); break;
        case State::Counting: countSlice(); break;
        case State::Keep: findKeep(); break;
        case State::Deleting: deleteBatch(); break;
        case State::Done: break;
        }
        if (m_state != State::Done && m_failed)
            failed();
        else
            m_tries = 0;
        return m_state != State::Done;
    }

    // Not before the pause after a failed step, unless it is to be given up.
    bool ready() const { return m_retryAt.hasExpired() || replaced(); }
    QDeadlineTimer readyAt() const { return m_retryAt; }

private:
    enum class State { Start, Counting, Keep, Deleting, Done };

    bool replaced() const { return m_plannedOn != databaseEpoch(); }

    // The step failed with m_cause and nothing of it stays: tried again
    // after its pause, or the prune stops. Either way the main log says so.
    void failed()
    {
        ++m_tries;
        const QString cause = m_cause.text().trimmed();
        if (!isPassing(m_cause) || m_tries >= kTries) {
            LOG_INFO("main", QStringLiteral("prune of %1 stopped after %2 tries: %3; what is left is pruned by the "
                                            "next store")
                                 .arg(m_table)
                                 .arg(m_tries)
                                 .arg(cause));
            m_state = State::Done;
            return;
        }
        const int pause = kRetryPauseMs[m_tries - 1];
        LOG_INFO("main", QStringLiteral("prune of %1: a step failed (%2), tried again in %3 ms (try %4 of %5)")
                             .arg(m_table, cause)
                             .arg(pause)
                             .arg(m_tries + 1)
                             .arg(kTries));
        m_retryAt = QDeadlineTimer(pause);
    }

    void fail(const QSqlError& cause)
    {
        m_cause = cause;
        m_failed = true;
    }

    QSqlDatabase db() const { return qx::QxSqlDatabase::getDatabase(); }

    // SELECT ... FROM the rows of the table below `rows` (a condition on the
    // table's own columns) that the query's condition takes.
    QString from(const QString& rows) const
    {
        QString sql = QStringLiteral(" FROM (SELECT * FROM %1 WHERE %2) AS %1").arg(m_table, rows);
        if (!m_filter.isEmpty())
            sql += QStringLiteral(" WHERE (") + m_filter + QLatin1Char(')');
        return sql;
    }

    bool run(QSqlQuery& q, const QString& sql, const QList<QPair<QString, QVariant>>& values) const
    {
        if (!q.prepare(sql)) {
            logSqlError(q);
            return false;
        }
        // Only the names the statement has: the driver refuses a value
        // for a name it does not hold.
        const auto bind = [&](const QString& name, const QVariant& value) {
            if (sql.contains(QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("\\b"))))
                q.bindValue(name, value);
        };
        for (const auto& bound : m_rule.values)
            bind(bound.first, bound.second);
        for (const auto& v : values)
            bind(v.first, v.second);
        if (!q.exec()) {
            logSqlError(q);
            return false;
        }
        return true;
    }

    void start()
    {
        QSqlDatabase d = db();
        {
            // Changes spilled into the file before the commit take its
            // exclusive lock until the commit: kept in memory instead (a
            // batch is small). Set on the connection the prune has now.
            QSqlQuery pragma(d);
            if (!pragma.exec(QStringLiteral("PRAGMA cache_spill = OFF")))
                logSqlError(pragma);

        }
        // A prune of this table cut short before: its cut first.
        if (d.tables(QSql::Tables).contains(kCutTable)) {
            QSqlQuery q(d);
            if (!run(q, QStringLiteral("SELECT upToKey, keepKey, keepValue FROM %1 WHERE tableName = :tqTable")
                            .arg(kCutTable),
                     {{QStringLiteral(":tqTable"), m_table}})) {
                fail(q.lastError());
                return;
            }
            if (q.next()) {
                m_cutUpTo = q.value(0).toLongLong();
                m_keepKey = q.value(1).toLongLong();
                m_keepValue = q.value(2);
                m_recorded = true;
                m_resuming = true;
                LOG_INFO("main", QStringLiteral("prune of %1 resumed up to key %2").arg(m_table).arg(m_cutUpTo));
                m_state = State::Deleting;
                return;
            }
        }
        beginCount();
    }

    void beginCount()
    {
        m_counted = 0;
        m_countFrom = std::numeric_limits<qlonglong>::min();
        m_state = State::Counting;
    }

    void countSlice()
    {
        QSqlDatabase d = db();
        // The last key of the next slice of keys, or the prune's last key.
        qlonglong to = m_upTo;
        {
            QSqlQuery q(d);
            if (!run(q,
                     QStringLiteral("SELECT %1 FROM %2 WHERE %1 > :tqFrom AND %1 <= :tqUpTo ORDER BY %1 LIMIT 1 OFFSET %3")
                         .arg(m_key, m_table)
                         .arg(kCountSlice - 1),
                     {{QStringLiteral(":tqFrom"), m_countFrom}, {QStringLiteral(":tqUpTo"), m_upTo}})) {
                fail(q.lastError());
                return;
            }
            if (q.next())
                to = q.value(0).toLongLong();
        }
        QSqlQuery q(d);
        if (!run(q,
                 QStringLiteral("SELECT COUNT(*)")
                     + from(QStringLiteral("%1 > :tqFrom AND %1 <= :tqTo").arg(m_key)),
                 {{QStringLiteral(":tqFrom"), m_countFrom}, {QStringLiteral(":tqTo"), to}})
            || !q.next()) {
            fail(q.lastError());
            return;
        }
        m_counted += q.value(0).toLongLong();
        m_countFrom = to;
        if (to < m_upTo)
            return;
        q.finish();
        decide();
    }

    void decide()
    {
        m_state = State::Done;
        LOG_INFO("main", QStringLiteral("deleteOlderResult allCount:%1;limit:%2").arg(m_counted).arg(m_limit));
        LOG_INFO("main", QStringLiteral("query:") + m_rule.text());
        if (m_counted < m_limit)
            return;
        LOG_INFO("main", QStringLiteral("resultList size:%1").arg(m_counted));
        const long n = long(double(m_counted) - double(m_limit) * 0.9);
        m_deletes = n > 0 ? n : 0;
        LOG_INFO("main", QStringLiteral("delList size:%1").arg(m_deletes));
        if (m_deletes > 0)
            m_state = State::Keep;
    }

    void findKeep()
    {
        // The first row kept: the newest rows, counted from the end of the
        // query's order through its index (the key's bound takes none: with
        // it, a million rows were sorted for this one).
        QSqlQuery q(db());
        if (!run(q,
                 QStringLiteral("SELECT %1, %2").arg(m_key, m_order)
                     + from(QStringLiteral("+%1 <= :tqUpTo").arg(m_key))
                     + QStringLiteral(" ORDER BY %1 DESC, %2 DESC LIMIT 1 OFFSET %3")
                           .arg(m_order, m_key)
                           .arg(m_counted - m_deletes - 1),
                 {{QStringLiteral(":tqUpTo"), m_upTo}})) {
            fail(q.lastError());
            return;
        }
        if (!q.next()) {
            // Deleted meanwhile by another: nothing is left to prune.
            m_state = State::Done;
            return;
        }
        m_cutUpTo = m_upTo;
        m_keepKey = q.value(0).toLongLong();
        m_keepValue = q.value(1);
        m_recorded = false;
        m_nullPhase = true;
        m_hasFrom = false;
        m_state = State::Deleting;
    }

    void deleteBatch()
    {
        QSqlDatabase d = db();
        QList<QVariant> keys;
        QVariant lastValue;
        {
            // The rows before the first row kept, in the query's order: those
            // without a value first (by key), then by value and key, each
            // batch after the last row of the one before (a row refused or
            // hidden is not read again). Conditions the ordering's index can
            // walk in order; the key's bound takes no index ("+").
            QString rows = QStringLiteral("+%1 <= :tqUpTo AND ").arg(m_key);
            if (m_nullPhase) {
                rows += QStringLiteral("%1 IS NULL").arg(m_order);
                if (m_keepValue.isNull())
                    rows += QStringLiteral(" AND %1 < :tqKeepKey").arg(m_key);
                if (m_hasFrom)
                    rows += QStringLiteral(" AND %1 > :tqFromKey").arg(m_key);
            } else {
                rows += QStringLiteral("%1 IS NOT NULL AND (%1, %2) < (:tqKeep, :tqKeepKey)").arg(m_order, m_key);
                if (m_hasFrom)
                    rows += QStringLiteral(" AND (%1, %2) > (:tqFrom, :tqFromKey)").arg(m_order, m_key);
            }
            QSqlQuery q(d);
            if (!run(q,
                     QStringLiteral("SELECT %1, %2").arg(m_key, m_order) + from(rows)
                         + QStringLiteral(" ORDER BY %1, %2 LIMIT %3").arg(m_order, m_key).arg(kBatchRows),
                     {{QStringLiteral(":tqUpTo"), m_cutUpTo},
                      {QStringLiteral(":tqKeepKey"), m_keepKey},
                      {QStringLiteral(":tqKeep"), m_keepValue},
                      {QStringLiteral(":tqFromKey"), m_fromKey},
                      {QStringLiteral(":tqFrom"), m_fromValue}})) {
                fail(q.lastError());
                return;
            }
            while (q.next()) {
                keys << q.value(0);
                lastValue = q.value(1);
            }
        }
        if (keys.isEmpty() && m_nullPhase && !m_keepValue.isNull()) {
            // Then the rows with a value.
            m_nullPhase = false;
            m_hasFrom = false;
            return;
        }
        if (keys.isEmpty()) {
            endCut();
            return;
        }
        const bool recorded = m_recorded;
        QList<QVariant> refused;
        QSqlError cause;
        t_cutShort = false;
        const bool committed = deleteRowsInOneTransaction(
            m_deleteByKey, keys,
            [this, recorded, &cause](QSqlDatabase& d) { return recorded || recordCut(d, cause); }, &refused,
            &cause);
        if (!committed) {
            // Nothing of this batch is deleted. Cut short (the power): the
            // next prune of the table goes on from the record, if any;
            // failed: the batch is tried again.
            if (t_cutShort)
                m_state = State::Done;
            else
                fail(cause);
            return;
        }
        m_recorded = true;
        m_deleted += keys.size() - refused.size();
        m_hasFrom = true;
        m_fromKey = keys.last().toLongLong();
        m_fromValue = lastValue;
    }

    bool recordCut(QSqlDatabase& d, QSqlError& cause) const
    {
        QSqlQuery q(d);
        // No key or rule of its own: a file holding it stays importable.
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (tableName TEXT, upToKey INTEGER, keepKey INTEGER, "
                                   "keepValue)")
                        .arg(kCutTable))) {
            logSqlError(q);
            cause = q.lastError();
            return false;
        }
        const bool made = forgetCut(q)
            && run(q,
                   QStringLiteral("INSERT INTO %1 (tableName, upToKey, keepKey, keepValue) "
                                  "VALUES (:tqTable, :tqUpTo, :tqKeepKey, :tqKeep)")
                       .arg(kCutTable),
                   {{QStringLiteral(":tqTable"), m_table},
                    {QStringLiteral(":tqUpTo"), m_cutUpTo},
                    {QStringLiteral(":tqKeepKey"), m_keepKey},
                    {QStringLiteral(":tqKeep"), m_keepValue}});
        if (!made)
            cause = q.lastError();
        return made;
    }

    // Removes the table's record of a cut.
    bool forgetCut(QSqlQuery& q) const
    {
        return run(q, QStringLiteral("DELETE FROM %1 WHERE tableName = :tqTable").arg(kCutTable),
                   {{QStringLiteral(":tqTable"), m_table}});
    }

    void endCut()
    {
        if (m_recorded) {
            QSqlQuery q(db());
            if (!forgetCut(q)) {
                // Left, it would be resumed again and find nothing to delete.
                fail(q.lastError());
                return;
            }
        }
        LOG_INFO("main", QStringLiteral("prune of %1 deleted %2").arg(m_table).arg(m_deleted));
        m_recorded = false;
        m_deleted = 0;
        m_nullPhase = true;
        m_hasFrom = false;
        if (m_resuming && m_upTo > m_cutUpTo) {
            // The earlier cut is done; now this prune's own count.
            m_resuming = false;
            beginCount();
            return;
        }
        m_state = State::Done;
    }

    const qint64 m_plannedOn;
    const QString m_table;
    const QString m_key;
    const QString m_deleteByKey;
    const int m_limit;
    const RetentionRule m_rule;
    const qlonglong m_upTo;
    const QString m_filter;
    const QString m_order;
    State m_state = State::Start;
    // The failure of the step just run, and the tries of that step so far.
    bool m_failed = false;
    QSqlError m_cause;
    int m_tries = 0;
    QDeadlineTimer m_retryAt {0};
    qlonglong m_counted = 0;
    qlonglong m_deletes = 0;
    qlonglong m_countFrom = 0;
    // The cut: the rows up to m_cutUpTo before the first row kept.
    qlonglong m_cutUpTo = 0;
    qlonglong m_keepKey = 0;
    QVariant m_keepValue;
    bool m_recorded = false;
    bool m_resuming = false;
    qlonglong m_deleted = 0;
    // Where the next batch begins: among the rows without a value or
    // those with one, after this row.
    bool m_nullPhase = true;
    bool m_hasFrom = false;
    qlonglong m_fromKey = 0;
    QVariant m_fromValue;
};

// The database's writer: prunes a batch at a time, one prune after the
// other, and runs the jobs (the links' marks) before any further batch.
// Each batch and job is one turn at writing, taken as Yield: a store of
// another thread that waits goes first (qx::WriteTurn).
class DbWriter : public WorkerThread
{
public:
    DbWriter() : WorkerThread(QStringLiteral("database writer")) {}

    void addPrune(std::shared_ptr<TablePrune> prune)
    {
        QMutexLocker lock(&m_mutex);
        m_prunes.enqueue(std::move(prune));
        wakeLocked();
    }

    void addJob(std::function<void()> job)
    {
        QMutexLocker lock(&m_mutex);
        m_jobs.enqueue(std::move(job));
        wakeLocked();
    }

    bool waitIdle(int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        QMutexLocker lock(&m_mutex);
        while (m_pending > 0 && m_idle.wait(&m_mutex, deadline)) {
        }
        return m_pending == 0;
    }

    // A prune in its pause looks again whether it is to be given up.
    void nudge()
    {
        QMutexLocker lock(&m_mutex);
        m_wake.wakeOne();
    }

    bool stop(unsigned long timeoutMs)
    {
        stopWork();
        return wait(QDeadlineTimer(qint64(timeoutMs)));
    }

    void stopWork() override
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeOne();
    }

protected:
    void run() override
    {
        for (;;) {
            std::function<void()> job;
            std::shared_ptr<TablePrune> prune;
            {
                QMutexLocker lock(&m_mutex);
                for (;;) {
                    if (!m_jobs.isEmpty()) {
                        job = m_jobs.dequeue();
                        break;
                    }
                    if (m_stopping) {
                        if (!m_prunes.isEmpty())
                            LOG_INFO("main", QStringLiteral("writer stopped with %1 prune(s) left for the next store")
                                                 .arg(m_prunes.size()));
                        m_pending -= m_prunes.size();
                        m_prunes.clear();
                        m_looping = false;
                        m_idle.wakeAll();
                        return; // the thread's connection closes as it ends
                    }
                    if (m_prunes.isEmpty()) {
                        m_wake.wait(&m_mutex);
                    } else if (!m_prunes.head()->ready()) {
                        // A failed step's pause: the jobs run meanwhile.
                        m_wake.wait(&m_mutex, m_prunes.head()->readyAt());
                    } else {
                        prune = m_prunes.head();
                        break;
                    }
                }
            }
            if (prune)
                (void)stepSeam().reached();
            bool ended = true;
            {
                const FileHold file;
                const qx::WriteTurn turn(qx::WriteTurn::Yield);
                // Refused, a job's own writes are refused too and say so; a
                // prune's statements are no writes of the ORM: it is left.
                if (job)
                    job();
                else if (turn.refused())
                    LOG_INFO("sql", QStringLiteral("prune of %1 left: the database takes no writes now")
                                        .arg(prune->table()));
                else
                    ended = !prune->step();
            }
            // The log back into the file, out of the turn: a store that
            // waits for the batch in hand does not wait for the copying too
            // (a checkpoint holds no writer back).
            if (++m_sinceCheckpoint >= kCheckpointEvery) {
                m_sinceCheckpoint = 0;
                checkpoint();
            }
            QMutexLocker lock(&m_mutex);
            if (ended) {
                if (prune)
                    m_prunes.dequeue();
                if (m_pending == 1 && m_sinceCheckpoint > 0) {
                    // Nothing left: what the other threads wrote goes into
                    // the file too (readers and writers go on meanwhile).
                    m_sinceCheckpoint = 0;
                    lock.unlock();
                    checkpoint();
                    lock.relock();
                }
                if (--m_pending == 0)
                    m_idle.wakeAll();
            }
        }
    }

private:
    static void checkpoint()
    {
        const FileHold file;
        QSqlQuery q(qx::QxSqlDatabase::getDatabase());
        if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")))
            logSqlError(q);
    }

    void wakeLocked()
    {
        ++m_pending;
        if (!m_looping) {
            // Ended (or ending): started again once its connection is closed.
            if (!wait(QDeadlineTimer(kEndMs)))
                LOG_INFO("sql", QStringLiteral("database writer did not end"));
            m_looping = true;
            m_stopping = false;
            start();
        }
        m_wake.wakeOne();
    }

    QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_idle;
    QQueue<std::function<void()>> m_jobs;
    QQueue<std::shared_ptr<TablePrune>> m_prunes;
    int m_pending = 0;
    int m_sinceCheckpoint = 0; // the writer's own
    bool m_looping = false;
    bool m_stopping = false;
};

DbWriter& dbWriter()
{
    // Never destroyed: a prune may still run while statics go at exit.
    static DbWriter* thread = new DbWriter;
    return *thread;
}

} // namespace

QString RetentionRule::text() const
{
    QString t;
    if (!condition.isEmpty())
        t = QStringLiteral("WHERE ") + condition;
    if (!orderBy.isEmpty())
        t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("ORDER BY ") + orderBy;
    return t;
}

void setPruneDiePoint(const std::function<bool()>& point)
{
    pruneSeam().set(point);
}

void setPruneStepPoint(const std::function<bool()>& point)
{
    stepSeam().set(point);
}

qlonglong lastKeyOf(const QString& table, const QString& key)
{
    QSqlQuery q(qx::QxSqlDatabase::getDatabase());
    if (q.exec(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)) && q.next())
        return q.value(0).toLongLong();
    logSqlError(q);
    return std::numeric_limits<qlonglong>::max();
}

qint64 databaseEpoch() { return g_epoch.load(); }

void setSwapStepPoint(const std::function<void(const QString&)>& point)
{
    swapStepPoint() = point;
}

void swapStep(const QString& step)
{
    if (swapStepPoint())
        swapStepPoint()(step);
}

DatabaseReplacement::DatabaseReplacement(int waitMs)
{
    ReplacementGate& gate = replacementGate();
    {
        QMutexLocker lock(&gate.mutex);
        ++gate.waiting;
    }
    swapStep(QStringLiteral("waiting"));
    m_held = fileMutex().tryLock(waitMs);
    {
        QMutexLocker lock(&gate.mutex);
        --gate.waiting;
        gate.cleared.wakeAll();
    }
    if (!m_held)
        return;
    qx::QxSqlDatabase::closeAllDatabases();
    swapStep(QStringLiteral("held"));
}

DatabaseReplacement::~DatabaseReplacement()
{
    if (!m_held)
        return;
    // None stays on a file the replacement has taken away again (a thread
    // may have opened the old one during the hold). Renewed before the
    // number is raised: a link that reads the new number then reads the
    // file under the name, never the new number with the old file's rows.
    qx::QxSqlDatabase::closeAllDatabases();
    swapStep(QStringLiteral("renewed"));
    // Before any step or job can run again: each sees the new number.
    g_epoch.fetch_add(1);
    swapStep(QStringLiteral("letting go"));
    fileMutex().unlock();
    swapStep(QStringLiteral("let go"));
    dbWriter().nudge();
}

void pruneRows(qint64 plannedOn, const QString& table, const QString& key, const QString& deleteByKey, int limit,
               const RetentionRule& rule, qlonglong upToKey)
{
    TablePrune prune(plannedOn, table, key, deleteByKey, limit, rule, upToKey);
    for (;;) {
        (void)stepSeam().reached();
        bool more = false;
        {
            const FileHold file;
            more = prune.step();
        }
        if (!more)
            break;
        // A failed step's pause, bounded by the longest of them.
        const qint64 left = prune.readyAt().remainingTime();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(left));
    }
}

void queuePrune(qint64 plannedOn, const QString& table, const QString& key, const QString& deleteByKey, int limit,
                const RetentionRule& rule, qlonglong upToKey)
{
    dbWriter().addPrune(std::make_shared<TablePrune>(plannedOn, table, key, deleteByKey, limit, rule, upToKey));
}

namespace {

// The job, with fileMutex() held (the writer holds it around each job).
JobOutcome runJobHere(const WriterJob& job)
{
    if (job.plannedOn != databaseEpoch()) {
        LOG_INFO("main", job.what + QStringLiteral(" not done: the database it was planned on has been replaced"));
        return JobOutcome::GivenUp;
    }
    job.run();
    return JobOutcome::Done;
}

} // namespace

JobOutcome runOnWriter(WriterJob job, int waitMs)
{
    DbWriter& writer = dbWriter();
    if (QThread::currentThread() == &writer)
        return runJobHere(job);
    // Held by the job and by this wait: whichever ends last frees it.
    struct Done
    {
        QMutex mutex;
        QWaitCondition ran;
        bool done = false;
        JobOutcome outcome = JobOutcome::Queued;
    };
    auto done = std::make_shared<Done>();
    writer.addJob([job = std::move(job), done] {
        const JobOutcome outcome = runJobHere(job);
        QMutexLocker lock(&done->mutex);
        done->done = true;
        done->outcome = outcome;
        done->ran.wakeAll();
    });
    QDeadlineTimer deadline(waitMs);
    QMutexLocker lock(&done->mutex);
    while (!done->done && done->ran.wait(&done->mutex, deadline)) {
    }
    return done->outcome;
}

bool waitForDbWriter(int timeoutMs)
{
    return dbWriter().waitIdle(timeoutMs);
}

bool stopDbWriter(unsigned long timeoutMs)
{
    return dbWriter().stop(timeoutMs);
}

bool deleteRowsInOneTransaction(const QString& deleteByKey, const QList<QVariant>& keys,
                                const std::function<bool(QSqlDatabase&)>& first, QList<QVariant>* refused,
                                QSqlError* cause)
{
    if (keys.isEmpty())
        return true;
    const auto failedWith = [cause](const QSqlError& text) {
        if (cause)
            *cause = text;
        return false;
    };
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    // Without a transaction of its own (the connection is in one already, or
    // cannot begin one) the deletes still run, each as the connection has it.
    const bool own = db.transaction();
    if (!own)
        LOG_INFO("sql", QStringLiteral("daoError:") + db.lastError().text());
    if (first && !first(db)) {
        if (own)
            db.rollback();
        return false;
    }
    // Prepared once: a statement prepared for each of the 8200 rows of a
    // first prune after an import doubled its time.
    QSqlQuery del(db);
    bool ready = del.prepare(deleteByKey);
    if (!ready) {
        logSqlError(del);
        if (own)
            db.rollback();
        return failedWith(del.lastError());
    }
    for (int i = 0; i < keys.size(); ++i) {
        if (pruneSeam().reached()) {
            t_cutShort = true;
            return false;
        }
        del.bindValue(0, keys.at(i));
        if (!del.exec()) {
            logSqlError(del);
            // The file held by another is no refusal of the row: the whole
            // batch goes back and is done again.
            if (isBusy(del.lastError())) {
                const QSqlError text = del.lastError();
                del.finish();
                if (own)
                    db.rollback();
                return failedWith(text);
            }
            if (refused)
                *refused << keys.at(i);
        }
    }
    if (pruneSeam().reached()) {
        t_cutShort = true;
        return false;
    }
    if (!own)
        return true;
    if (!db.commit()) {
        const QSqlError text = db.lastError();
        LOG_INFO("sql", QStringLiteral("daoError:") + text.text());
        // Left open, the transaction would take in every later write of this
        // thread, and none of them would ever be committed.
        db.rollback();
        return failedWith(text);
    }
    return true;
}

namespace {

// A reader may hold its snapshot, and with it the log, for a while: the
// reset waits this long for it, the screen turning, then fails.
constexpr int kLogWaitMs = 5000;
constexpr int kLogRetryMs = 100;

enum class LogEmptied { Done, InUse, Failed };

// One try at copying the whole log back into the file and cutting it to
// nothing, on the thread's connection of this moment: a pause before may
// have renewed it. SQLite's own wait for the readers would hold the screen
// still, so it is switched off for this statement; the wait is the caller's.
LogEmptied tryEmptyingTheLog()
{
    QSqlQuery q(qx::QxSqlDatabase::getDatabase());
    int busyMs = -1;
    if (q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next())
        busyMs = q.value(0).toInt();
    q.finish();
    if (busyMs < 0 || !q.exec(QStringLiteral("PRAGMA busy_timeout = 0"))) {
        LOG_INFO("sql", QStringLiteral("deleteAllTable: the log cannot be emptied: ") + q.lastError().text());
        return LogEmptied::Failed;
    }
    q.finish();
    LogEmptied outcome = LogEmptied::Done;
    if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next()) {
        LOG_INFO("sql", QStringLiteral("deleteAllTable: the log cannot be emptied: ") + q.lastError().text());
        outcome = isBusy(q.lastError()) ? LogEmptied::InUse : LogEmptied::Failed;
    } else if (q.value(0).toInt() != 0) {
        outcome = LogEmptied::InUse;
    }
    q.finish();
    if (!q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyMs)))
        LOG_INFO("sql", QStringLiteral("deleteAllTable: busy timeout not set back: ") + q.lastError().text());
    return outcome;
}

// Every record table emptied and a prune's record of its cut dropped, on
// the thread's connection of this moment; false (logged) when one could not
// be. Once more (again): only rows there are now are deleted, so a table
// already empty writes nothing into the log, and only a failure is logged.
bool emptyRecordTables(bool again)
{
    qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
    if (!all) {
        LOG_INFO("sql", QStringLiteral("pAllClasses is null"));
        return false;
    }
    bool done = true;
    // Let go of before the pauses: a connection renewed in one of them
    // takes this one's driver away.
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    QSqlQuery query(db);
    const QStringList tables = db.tables(QSql::Tables);
    for (long i = 0; i < all->count(); ++i) {
        qx::IxClass* cls = all->getByIndex(i);
        if (!cls || cls->isKindOf(QStringLiteral("qx::service::IxParameter"))
            || cls->isKindOf(QStringLiteral("qx::service::IxService")))
            continue;
        if (!tables.contains(cls->getName()))
            continue;
        // With a condition, SQLite deletes row by row: an empty table's pages
        // stay as they are.
        const QString sql = again ? QStringLiteral("DELETE FROM %1 WHERE 1;").arg(cls->getName())
                                  : QStringLiteral("DELETE FROM %1;").arg(cls->getName());
        if (!again)
            LOG_INFO("sql", QStringLiteral("sql:") + sql);
        if (!query.exec(sql)) {
            LOG_INFO("sql", QStringLiteral("deleteAllTable: ") + sql + QStringLiteral(" failed:")
                                + query.lastError().text());
            done = false;
        }
    }
    // A prune's record of its cut belongs to the rows just emptied.
    if (tables.contains(kCutTable) && !query.exec(QStringLiteral("DROP TABLE %1").arg(kCutTable))) {
        LOG_INFO("sql", QStringLiteral("deleteAllTable: ") + kCutTable + QStringLiteral(" failed:")
                            + query.lastError().text());
        done = false;
    }
    return done;
}

// Tried again, the event loop turning in between, until the readers let go
// of the log or the bound runs out. Each try empties the tables first, in
// the reset's turn and with no pause between: a write of another thread
// whose wait for its turn ran out during a pause went in after the tables
// were emptied, and is not to stay in the file or the log.
bool emptyTheLog(bool& tablesEmptied)
{
    const QDeadlineTimer deadline(kLogWaitMs);
    for (;;) {
        tablesEmptied = emptyRecordTables(true);
        const LogEmptied outcome = tryEmptyingTheLog();
        if (outcome == LogEmptied::Done)
            return true;
        if (outcome == LogEmptied::Failed)
            return false;
        if (deadline.hasExpired()) {
            LOG_INFO("sql", QStringLiteral("deleteAllTable: the log cannot be emptied, it is in use after %1 ms")
                                .arg(kLogWaitMs));
            return false;
        }
        // The program is to stop: the pause would not pause.
        if (StopRequest::requested()) {
            LOG_INFO("sql", QStringLiteral("deleteAllTable: the log cannot be emptied, it is in use at the end"));
            return false;
        }
        Config::msSleep(unsigned(qMin<qint64>(kLogRetryMs, qMax<qint64>(1, deadline.remainingTime()))));
    }
}

} // namespace

bool deleteAllTable()
{
    LOG_INFO("sql", QStringLiteral("deleteAllTable"));
    // A prune in hand gives way before its next batch; another thread's
    // write waits for the clearing's end, not going in meanwhile.
    const qx::WriteTurn turn(qx::WriteTurn::Clearing);
    if (!qx::QxClassX::getAllClasses()) {
        LOG_INFO("sql", QStringLiteral("pAllClasses is null"));
        return false;
    }
    bool done = emptyRecordTables(false);
    dbPauseNow();
    if (!updateSeltCheck())
        done = false;
    // The rows' earlier copies go from the log as well: a reset is what a
    // clinic does before the instrument leaves it. The whole log is copied
    // back into the file and cut to nothing; a reader still on it keeps the
    // copies there, and the reset is not done.
    bool emptiedAgain = true;
    if (!emptyTheLog(emptiedAgain))
        done = false;
    if (!emptiedAgain)
        done = false;
    if (!done)
        LOG_INFO("sql", QStringLiteral("deleteAllTable failed"));
    return done;
}
