#pragma once

#include "Plexa/Thread/plexaobj.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QThread>

#include "Config/WorkerThread.h"

#include <climits>
#include <functional>

class TestReport;

// The process-wide entry to the data-hub link: owns the hub thread and the
// link worker on it, starts the link when the hub is enabled for the
// region, forwards a new address and the reports to upload, and passes the
// worker's outcome signals on to the GUI thread.
class PlexaThreadCtrl : public QObject
{
    Q_OBJECT

public:
    using Reports = QList<QSharedPointer<TestReport>>;

    static PlexaThreadCtrl* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~PlexaThreadCtrl() override;

    // Starts the hub thread when "PlexaEn" of group "AreaConfig" is set
    // (default true). type true: the hub's address by discovery; false:
    // ip and port.
    void startThread(LoginInfo info, bool type, QString ip, int port);
    // Returns once the hub thread and the worker's tear-down have ended, or
    // after limitMs; false when it still runs.
    bool stopThread(unsigned long limitMs = ULONG_MAX);
    void resetTcpInfo(bool type, QString ip, int port);
    // Runs in the caller's thread.
    void uploadResult(Reports list);

    // Tests: sees every hand-over.
    void setObserver(std::function<void(const Reports&)> observer);

    WorkerThread workerThread{QStringLiteral("data hub")};
    // Public: the settings page reads the address in use with getTcpInfo.
    PlexaObj worker;

signals:
    void sigTcpConnected(bool bConnected);
    void sigUploadResultEnd(bool bSuccess);

private:
    PlexaThreadCtrl();

    QMutex m_observerMutex;
    std::function<void(const Reports&)> m_observer;
};
