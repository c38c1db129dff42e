#include "SingletonThreads/wifi/wirelessnetworksingleton.h"

#include <openssl/crypto.h>

#include <atomic>

namespace {

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

WirelessNetworkSingleton* WirelessNetworkSingleton::getInstance()
{
    static WirelessNetworkSingleton instance;
    g_created = true;
    return &instance;
}

bool WirelessNetworkSingleton::created() { return g_created; }

WirelessNetworkSingleton::WirelessNetworkSingleton() : QObject(nullptr), m_worker(&m_lock)
{
    connect(&m_thread, &QThread::started, &m_worker, &WirelessNetworkThread::startThread);
    connect(&m_thread, &QThread::finished, &m_worker, &WirelessNetworkThread::finishThread, Qt::DirectConnection);
    connect(&m_worker, &WirelessNetworkThread::sigFinishScan, this, &WirelessNetworkSingleton::sigFinishScan);
    connect(&m_worker, &WirelessNetworkThread::sigFinishConnect, this, &WirelessNetworkSingleton::sigFinishConnect);
    connect(&m_worker, &WirelessNetworkThread::sigWifiStatus, this, &WirelessNetworkSingleton::sigWifiStatus);
    m_worker.moveToThread(&m_thread);
    // OpenSSL's one-time set-up (its configuration) here on the GUI thread:
    // made by the worker's first key derivation, it would leave an error
    // state on the worker's thread that OpenSSL never frees.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
    m_thread.start(QThread::InheritPriority);
}

WirelessNetworkSingleton::~WirelessNetworkSingleton()
{
    stopThread();
}

bool WirelessNetworkSingleton::stopThread(unsigned long limitMs)
{
    m_thread.quit();
    return m_thread.wait(limitMs);
}
