#pragma once

#include <QList>
#include <QMutex>
#include <QSharedPointer>

#include <functional>

class TestReport;

// The data-hub link as the result pages hand reports to it. The hub worker
// is not part of this build: handed reports wait in the pending list and
// nothing is sent or marked as sent.
class PlexaThreadCtrl
{
public:
    using Reports = QList<QSharedPointer<TestReport>>;

    static PlexaThreadCtrl* getInstance();

    // Replaces the pending upload list.
    void uploadResult(Reports reports);
    Reports pendingUploads() const;

    // Tests: sees every hand-over.
    void setObserver(std::function<void(const Reports&)> observer);

private:
    PlexaThreadCtrl() = default;

    mutable QMutex m_mutex;
    Reports m_pending;
    std::function<void(const Reports&)> m_observer;
};
