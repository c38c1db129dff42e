#pragma once

#include "SingletonThreads/wifi/wifiinfo.h"
#include "SingletonThreads/wifi/wirelessnetworkthread.h"

#include <QMutex>
#include <QObject>
#include <QThread>

#include "Config/WorkerThread.h"

#include <climits>

// The one place that talks to the Wi-Fi supplicant for scanning and joining:
// owns the worker (WirelessNetworkThread) and the thread it lives on. Called
// on the GUI thread; every operation only schedules work on the worker and
// returns at once. The worker's signals are forwarded one to one, so GUI
// receivers get them queued.
class WirelessNetworkSingleton : public QObject
{
    Q_OBJECT

public:
    // Created on first use, its thread running from then on.
    static WirelessNetworkSingleton* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();

    // The worker the service owns.
    WirelessNetworkThread* worker() { return &m_worker; }

    // The worker's operations (see WirelessNetworkThread).
    void startScan() { m_worker.startScan(); }
    void stopScan() { m_worker.stopScan(); }
    void startConnect(const WifiInfo& info) { m_worker.startConnect(info); }
    void refreshWifiList() { m_worker.refreshWifiList(); }
    // Ends the worker's thread and waits for it, at most limitMs; false when
    // it still runs. Nothing restarts it.
    bool stopThread(unsigned long limitMs = ULONG_MAX);

    // A whole copy of the current connection (name, signal, connected),
    // taken under the service's mutex.
    WifiInfo currentWifiInfo() const { return m_worker.currentWifiInfo(); }
    // No current connection any more; the supplicant, the card and the
    // automatic queue are left alone.
    void resetCurrentWifi() { m_worker.resetCurrentWifi(); }

signals:
    void sigFinishScan(const QList<WifiInfo>& infoList);
    void sigFinishConnect(WifiInfo info);
    void sigWifiStatus(bool flag);

private:
    WirelessNetworkSingleton();
    ~WirelessNetworkSingleton() override;

    mutable QMutex m_lock;
    WorkerThread m_thread{QStringLiteral("Wi-Fi")};
    WirelessNetworkThread m_worker;
};
