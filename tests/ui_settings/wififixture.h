#pragma once

// What the Wi-Fi page and join-dialog tests share: the Wi-Fi service with
// its join attempts taken over by the test (each request is recorded and the
// test answers it with the service's own result signal), and network
// records as the service publishes them.

#include "SingletonThreads/wifi/wirelessnetworksingleton.h"

#include <QList>
#include <QObject>
#include <QString>

namespace wifitest {

inline WirelessNetworkSingleton* service()
{
    return WirelessNetworkSingleton::getInstance();
}

inline WifiInfo network(const QString& ssid, int signal, bool encrypted, bool connected = false)
{
    WifiInfo info;
    info.ssid = ssid;
    info.signal = signal;
    info.encrypted = encrypted;
    info.connected = connected;
    return info;
}

// n networks "net01" ... by falling signal, secured.
inline QList<WifiInfo> networks(int n)
{
    QList<WifiInfo> list;
    for (int i = 1; i <= n; ++i)
        list << network(QStringLiteral("net%1").arg(i, 2, 10, QLatin1Char('0')), -40 - i, true);
    return list;
}

// Stands between the pages and the supplicant: a join request reaches the
// test instead of the worker's attempt.
class JoinRecorder : public QObject
{
public:
    JoinRecorder()
    {
        WirelessNetworkThread* worker = service()->worker();
        QObject::disconnect(worker, &WirelessNetworkThread::sigStartConnect, worker,
                            &WirelessNetworkThread::slotStartConnect);
        QObject::connect(worker, &WirelessNetworkThread::sigStartConnect, this,
                         [this](WifiInfo info) { requests.append(info); }, Qt::DirectConnection);
    }
    ~JoinRecorder() override
    {
        WirelessNetworkThread* worker = service()->worker();
        QObject::disconnect(worker, &WirelessNetworkThread::sigStartConnect, this, nullptr);
        QObject::connect(worker, &WirelessNetworkThread::sigStartConnect, worker,
                         &WirelessNetworkThread::slotStartConnect);
    }

    // The service's answer to an attempt, as the worker sends it.
    static void answer(WifiInfo request, bool connected, const QString& failReason = QString())
    {
        request.connected = connected;
        request.failReason = connected ? QString() : failReason;
        emit service()->sigFinishConnect(request);
    }

    QList<WifiInfo> requests;
};

} // namespace wifitest
