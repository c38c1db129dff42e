#pragma once

#include "Cloud/cloudthread.h"
#include "Cloud/httpcommonlibimpl.h"

#include <QObject>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

#include <climits>

// The process-wide cloud object: the callback object the cloud library
// calls, the housekeeping worker and the worker's thread.
//
// The cloud starts in two steps: initNet at start-up registers the callback
// object, starts the library's network control (the 4G modem) and records
// the library's version; initYum, from the cloud page 10 s after the main
// window is built, hands the server to the library, starts its cloud
// business and starts the housekeeping thread.
class CloudSingleton : public QObject
{
    Q_OBJECT

public:
    static CloudSingleton* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~CloudSingleton() override;

    // False (and no library call) when the cloud business is disabled.
    bool initNet(QString& log);
    // The library calls only when the cloud business is enabled; the
    // housekeeping thread starts in any case. Always true.
    bool initYum(int type, QString ip, QString port);
    // Ends the housekeeping thread and waits for it, at most limitMs; false
    // when it still runs. The library's own threads are not ours to end.
    bool stopThread(unsigned long limitMs = ULONG_MAX);

    HttpCommonLibImpl m_httpCommonLibImpl;
    CloudThread m_cloudThread;
    WorkerThread m_workThread{QStringLiteral("housekeeping")};

private:
    CloudSingleton();
};
