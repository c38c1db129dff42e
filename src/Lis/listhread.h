#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

class TestReport;

// The LIS link as the result pages hand reports to it. The HL7 link itself
// is not part of this build: the connection is never up, so every hand-over
// is refused and nothing is queued; the end of a manual upload is therefore
// never reported here.
class LisThread : public QObject
{
    Q_OBJECT

public:
    using Reports = QList<QSharedPointer<TestReport>>;

    static LisThread* getInstance();

    // False at once while the LIS connection is down (always, here).
    bool sendResultToLis(Reports reports, bool manual);
    bool isConnected() const { return false; }

    // Tests: sees every hand-over, accepted or not.
    void setObserver(std::function<void(const Reports&, bool manual)> observer);

signals:
    // The end of a manual upload: whether it went out and the text to show.
    void sigSendEnd(bool ok, QString message);

private:
    LisThread() = default;

    QMutex m_mutex;
    std::function<void(const Reports&, bool)> m_observer;
};
