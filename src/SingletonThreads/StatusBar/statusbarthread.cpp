#include "SingletonThreads/StatusBar/statusbarthread.h"

#include <QMutexLocker>

StatusBarThread* StatusBarThread::getInstance()
{
    static StatusBarThread instance;
    return &instance;
}

StatusBarThread::StatusBarThread() = default;

StatusBarThread::~StatusBarThread()
{
    stopThread();
}

StatusBarThread::BarIcon StatusBarThread::getBarIcon() const
{
    QMutexLocker lock(&m_mutex);
    return m_icon;
}

void StatusBarThread::setBarIcon(const BarIcon& icon)
{
    QMutexLocker lock(&m_mutex);
    m_icon = icon;
}

void StatusBarThread::stopThread()
{
    m_stop = true;
    wait();
    m_stop = false;
}

void StatusBarThread::refreshIcon()
{
    // No device checks yet: the record stays as it is.
}

void StatusBarThread::run()
{
    while (!m_stop) {
        refreshIcon();
        emit sigRefreshIcon();
        // Sleep in short steps so a stop request is served quickly.
        for (int waited = 0; waited < m_intervalMs && !m_stop; waited += 50)
            msleep(50);
    }
}
