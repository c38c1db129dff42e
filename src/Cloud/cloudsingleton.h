#pragma once

#include "Cloud/cloudthread.h"

// The process-wide cloud object; its worker is m_cloudThread.
class CloudSingleton
{
public:
    static CloudSingleton* getInstance();
    CloudThread m_cloudThread;

private:
    CloudSingleton() = default;
};
