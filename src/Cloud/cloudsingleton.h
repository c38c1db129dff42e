#pragma once

#include "Cloud/cloudthread.h"
#include "Cloud/httpcommonlibimpl.h"

#include <QObject>
#include <QString>
#include <QThread>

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
    ~CloudSingleton() override;

    // False (and no library call) when the cloud business is disabled.
    bool initNet(QString& log);
    // The library calls only when the cloud business is enabled; the
    // housekeeping thread starts in any case. Always true.
    bool initYum(int type, QString ip, QString port);

    HttpCommonLibImpl m_httpCommonLibImpl;
    CloudThread m_cloudThread;
    QThread m_workThread;

private:
    CloudSingleton();
};
