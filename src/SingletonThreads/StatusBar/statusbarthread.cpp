#include "SingletonThreads/StatusBar/statusbarthread.h"

#include "Lis/listhread.h"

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
    // The USB, network and fault checks come with the network pages; the
    // LIS icon follows the link's connected flag.
    const bool lis = LisThread::getInstance()->isConnected();
    QMutexLocker lock(&m_mutex);
    m_icon.lisShow = lis;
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
