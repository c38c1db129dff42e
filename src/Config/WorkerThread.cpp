#include "Config/WorkerThread.h"

#include "Config/StopRequest.h"
#include "log/Log.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <atomic>

namespace {

struct Registry
{
    QMutex mutex;
    QList<WorkerThread*> threads;
};

// Made by the first thread's construction, so it outlives every thread.
Registry& registry()
{
    static Registry r;
    return r;
}

// Set by askAll(): the program ends.
std::atomic<bool> g_ending{false};

} // namespace

WorkerThread::WorkerThread(const QString& name, QObject* parent) : QThread(parent)
{
    setObjectName(name);
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.threads.append(this);
}

WorkerThread::~WorkerThread()
{
    // Unlisted before QThread's own destructor: stopAll never sees a thread
    // half destroyed.
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.threads.removeOne(this);
}

std::unique_ptr<WorkerThread> WorkerThread::create(const QString& name, std::function<void()> fn)
{
    auto thread = std::make_unique<WorkerThread>(name);
    thread->m_fn = std::move(fn);
    return thread;
}

void WorkerThread::run()
{
    if (m_fn)
        m_fn();
    else
        QThread::run();
}

void WorkerThread::stopWork()
{
    requestInterruption();
    quit();
}

void WorkerThread::askAll()
{
    g_ending = true;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    for (WorkerThread* t : qAsConst(r.threads))
        if (t != QThread::currentThread() && t->isRunning())
            t->requestInterruption();
}

bool WorkerThread::stopAll(unsigned long limitMs)
{
    askAll();
    // The end is over once this returns: a thread started later (a new
    // application object's) runs as before.
    struct Over
    {
        ~Over() { g_ending = false; }
    } over;
    const QDeadlineTimer deadline{qint64(limitMs)};
    Registry& r = registry();
    for (;;) {
        {
            // Held while a thread is asked and looked at: its owner cannot
            // destroy it meanwhile.
            QMutexLocker lock(&r.mutex);
            QStringList running;
            for (WorkerThread* t : qAsConst(r.threads)) {
                if (t == QThread::currentThread() || !t->isRunning())
                    continue;
                t->stopWork();
                running.append(t->objectName());
            }
            if (running.isEmpty())
                return true;
            if (deadline.hasExpired()) {
                LOG_INFO("main", QStringLiteral("threads still running: ") + running.join(QStringLiteral(", ")));
                return false;
            }
        }
        QThread::msleep(10);
    }
}

bool WorkerThread::stopAsked()
{
    return StopRequest::requested() || g_ending || QThread::currentThread()->isInterruptionRequested();
}
