#include "SingletonThreads/Ping/pingthread.h"

#include <HttpCommonLib.h>
#include "log/Log.h"

#include <atomic>

namespace {

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

PingThread* PingThread::getInstance()
{
    static PingThread instance;
    g_created = true;
    return &instance;
}

bool PingThread::created() { return g_created; }

PingThread::~PingThread()
{
    // A library call cannot be interrupted; the process end waits for it.
    wait();
}

void PingThread::startPing(PingType type)
{
    LOG_INFO("main", QStringLiteral("ping start %1").arg(int(type)));
    if (isRunning())
        return;
    m_type = type;
    start();
}

void PingThread::run()
{
    LOG_INFO("main", QStringLiteral("getPingState start"));
    bool answer = false;
    switch (m_type) {
    case Ping4G:
        answer = getPingState();
        break;
    case PingWifi:
        answer = getPingWifiState();
        break;
    case PingWired:
        answer = getPingWiredState();
        break;
    default:
        LOG_INFO("main", QStringLiteral("ping type err %1").arg(int(m_type)));
        break;
    }
    LOG_INFO("main", QStringLiteral("getPingState end"));
    emit sigPingEnd(answer);
}
