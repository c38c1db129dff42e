#pragma once

#include <QList>
#include <QMutex>
#include <QSharedPointer>

#include <functional>

class TestReport;

// The LIS link as the result pages hand reports to it. The HL7 link itself
// is not part of this build: the connection is never up, so every hand-over
// is refused and nothing is queued.
class LisThread
{
public:
    using Reports = QList<QSharedPointer<TestReport>>;

    static LisThread* getInstance();

    // False at once while the LIS connection is down (always, here).
    bool sendResultToLis(Reports reports, bool manual);
    bool isConnected() const { return false; }

    // Tests: sees every hand-over, accepted or not.
    void setObserver(std::function<void(const Reports&, bool manual)> observer);

private:
    LisThread() = default;

    QMutex m_mutex;
    std::function<void(const Reports&, bool)> m_observer;
};
