#include "Lis/listhread.h"

#include "log/Log.h"

LisThread* LisThread::getInstance()
{
    static LisThread instance;
    return &instance;
}

bool LisThread::sendResultToLis(Reports reports, bool manual)
{
    std::function<void(const Reports&, bool)> observer;
    {
        QMutexLocker lock(&m_mutex);
        observer = m_observer;
    }
    if (observer)
        observer(reports, manual);
    if (!isConnected()) {
        LOG_INFO("main", QStringLiteral("sendResultToLis: LIS not connected, %1 report(s) not sent").arg(reports.size()));
        return false;
    }
    return true;
}

void LisThread::setObserver(std::function<void(const Reports&, bool)> observer)
{
    QMutexLocker lock(&m_mutex);
    m_observer = std::move(observer);
}
