#include "Plexa/Thread/plexathreadctrl.h"

#include "log/Log.h"

PlexaThreadCtrl* PlexaThreadCtrl::getInstance()
{
    static PlexaThreadCtrl instance;
    return &instance;
}

void PlexaThreadCtrl::uploadResult(Reports reports)
{
    std::function<void(const Reports&)> observer;
    {
        QMutexLocker lock(&m_mutex);
        m_pending = reports;
        observer = m_observer;
    }
    LOG_INFO("plexa", QStringLiteral("uploadResult: %1 report(s) pending, no data-hub link in this build")
                          .arg(reports.size()));
    if (observer)
        observer(reports);
}

PlexaThreadCtrl::Reports PlexaThreadCtrl::pendingUploads() const
{
    QMutexLocker lock(&m_mutex);
    return m_pending;
}

void PlexaThreadCtrl::setObserver(std::function<void(const Reports&)> observer)
{
    QMutexLocker lock(&m_mutex);
    m_observer = std::move(observer);
}
