#pragma once

#include "Cloud/cloudthread.h"
#include "Cloud/httpcommonlibimpl.h"

// The process-wide cloud object; its worker is m_cloudThread.
class CloudSingleton
{
public:
    static CloudSingleton* getInstance();
    // The callback object the cloud library calls.
    HttpCommonLibImpl m_httpCommonLibImpl;
    CloudThread m_cloudThread;

    // Starts the cloud library's network control (and with it the 4G modem)
    // when the regional configuration allows cloud services. Appends its
    // progress to log; the library is not part of this build, so it never
    // reports success.
    bool initNet(QString& log);

private:
    CloudSingleton() = default;
};
