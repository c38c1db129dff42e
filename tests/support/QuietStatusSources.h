#pragma once

#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/wifi/wifiinfo.h"

namespace tqtest {

// Status-band sources of a wired network that is always up and no Wi-Fi:
// the band then only follows the USB stick, which file tests need.
class QuietStatusSources : public StatusBarThread::Sources
{
public:
    bool getWiredStatus() override { return true; }
    void setWiredStatus(bool) override {}
    bool isWiredRunning() override { return true; }
    void getWiredInfo(QString& ip, QString& mask, QString& gw, QString& mac) override
    {
        ip = QStringLiteral("192.168.1.2");
        mask = QStringLiteral("255.255.255.0");
        gw = QStringLiteral("192.168.1.1");
        mac = QStringLiteral("00:11:22:33:44:55");
    }
    void startDhcp() override {}
    WifiInfo currentWifiInfo() override { return WifiInfo(); }
};

} // namespace tqtest
