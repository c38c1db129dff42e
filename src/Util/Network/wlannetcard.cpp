#include "Util/Network/wlannetcard.h"

#include "log/Log.h"

WLANNetCard* WLANNetCard::getInstance()
{
    static WLANNetCard instance;
    return &instance;
}

bool WLANNetCard::setWlanStatus(bool up)
{
    LOG_INFO("main", QStringLiteral("wireless network control not available: wlan0 %1")
                         .arg(up ? QStringLiteral("up") : QStringLiteral("down")));
    return false;
}
