#include "SingletonThreads/wifi/wirelessnetworksingleton.h"

WirelessNetworkSingleton* WirelessNetworkSingleton::getInstance()
{
    static WirelessNetworkSingleton instance;
    return &instance;
}

WirelessNetworkSingleton::WirelessNetworkSingleton() : QObject(nullptr), m_worker(&m_lock)
{
    connect(&m_thread, &QThread::started, &m_worker, &WirelessNetworkThread::startThread);
    connect(&m_thread, &QThread::finished, &m_worker, &WirelessNetworkThread::finishThread, Qt::DirectConnection);
    connect(&m_worker, &WirelessNetworkThread::sigFinishScan, this, &WirelessNetworkSingleton::sigFinishScan);
    connect(&m_worker, &WirelessNetworkThread::sigFinishConnect, this, &WirelessNetworkSingleton::sigFinishConnect);
    connect(&m_worker, &WirelessNetworkThread::sigWifiStatus, this, &WirelessNetworkSingleton::sigWifiStatus);
    m_worker.moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);
}

WirelessNetworkSingleton::~WirelessNetworkSingleton()
{
    m_thread.quit();
    m_thread.wait();
}
