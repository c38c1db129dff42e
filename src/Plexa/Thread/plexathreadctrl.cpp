/*
 * Runs the data-hub worker on a thread of its own and gives the rest of the program one object to
 * reach it. The constructor wires the signals and moves the worker, startThread() hands over the
 * settings and starts the thread, and the thread's started signal then sets the worker going.
 * resetTcpInfo() and uploadResult() call the worker directly in the caller's thread.
 */
#include "Plexa/Thread/plexathreadctrl.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "log/Log.h"

#include <QMutexLocker>

#include <atomic>

namespace {

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

PlexaThreadCtrl* PlexaThreadCtrl::getInstance()
{
    static PlexaThreadCtrl plexaCtrl;
    g_created = true;
    return &plexaCtrl;
}

bool PlexaThreadCtrl::created() { return g_created; }

PlexaThreadCtrl::PlexaThreadCtrl()
{
    connect(&worker, &PlexaObj::sigTcpConnected, this, &PlexaThreadCtrl::sigTcpConnected);
    connect(&worker, &PlexaObj::sigUploadResultEnd, this, &PlexaThreadCtrl::sigUploadResultEnd);
    connect(&workerThread, &QThread::started, &worker, &PlexaObj::startThread);
    worker.moveToThread(&workerThread);
}

PlexaThreadCtrl::~PlexaThreadCtrl()
{
    // The thread must have ended before the members go, since worker is destroyed before
    // workerThread.
    if (workerThread.isRunning()) {
        workerThread.quit();
        workerThread.wait();
    }
}

void PlexaThreadCtrl::startThread(LoginInfo info, bool type, QString ip, int port)
{
    if (!Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("PlexaEn"), true, AppPaths::settingsFile()))
        return;
    // The worker's settings are written without a lock: only while no hub
    // thread runs.
    if (workerThread.isRunning())
        return;
    LOG_INFO("plexa", QStringLiteral("PlexaThreadCtrl startThread"));
    worker.setLoginInfo(std::move(info));
    worker.setTcpInfo(type, std::move(ip), port);
    workerThread.start(QThread::InheritPriority);
}

bool PlexaThreadCtrl::stopThread(unsigned long limitMs)
{
    LOG_INFO("plexa", QStringLiteral("PlexaThreadCtrl stopThread"));
    // quit() only asks the event loop to end, so a slot still running in the worker can use up
    // limitMs.
    workerThread.quit();
    return workerThread.wait(limitMs);
}

void PlexaThreadCtrl::resetTcpInfo(bool type, QString ip, int port)
{
    LOG_INFO("plexa", QStringLiteral("PlexaThreadCtrl resetTcpInfo"));
    worker.resetTcpInfo(type, std::move(ip), port);
}

void PlexaThreadCtrl::uploadResult(Reports list)
{
    // The observer is copied under the lock and called outside it, so it may call setObserver()
    // itself without a deadlock.
    std::function<void(const Reports&)> observer;
    {
        QMutexLocker lock(&m_observerMutex);
        observer = m_observer;
    }
    if (observer)
        observer(list);
    worker.uploadResult(std::move(list));
}

void PlexaThreadCtrl::setObserver(std::function<void(const Reports&)> observer)
{
    QMutexLocker lock(&m_observerMutex);
    m_observer = std::move(observer);
}
