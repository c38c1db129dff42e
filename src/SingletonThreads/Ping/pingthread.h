#pragma once

#include <QThread>

#include "Config/WorkerThread.h"

// Runs one reachability test of one link at a time, off the GUI thread: the
// cloud library does the test, this thread picks the library call for the
// link and reports its answer with sigPingEnd.
class PingThread : public WorkerThread
{
    Q_OBJECT

public:
    // Of int size, so that any number the page passes is a value of the
    // type and an unknown one reaches run()'s "ping type err".
    enum PingType : int
    {
        Ping4G = 0,
        PingWifi = 1,
        PingWired = 2,
    };

    static PingThread* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();

    // Logs the request; dropped (not queued) while a test runs.
    void startPing(PingType type);

signals:
    // Once at the end of every test, on the test thread; false also for an
    // unknown link.
    void sigPingEnd(bool flag);

protected:
    void run() override;

private:
    PingThread() : WorkerThread(QStringLiteral("ping")) {}
    ~PingThread() override;

    // Written only while the thread is not running, read only by run().
    PingType m_type = Ping4G;
};
