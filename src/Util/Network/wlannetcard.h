#pragma once

#include <QString>

// The controller of the Wi-Fi card "wlan0": each operation is the matching
// NetWorkInterface call on "wlan0". Holds nothing, never refuses, may be
// called from any thread.
class WLANNetCard
{
public:
    static WLANNetCard* getInstance();

    bool setWlanInfo(const QString& ip, const QString& mask, const QString& gw);
    bool setWlanMacAddr(const QString& mac);
    bool setWlanStatus(bool up);
    void getWlanInfo(QString& ip, QString& mask, QString& gw, QString& mac);
    bool getWlanStatus();
    bool isWlanRunning();
    bool isWlanIPV6Enable();

private:
    WLANNetCard() = default;
};
