/*
 * Forwards each card operation to NetWorkInterface with the name fixed to "wlan0". No answer is
 * remembered, so a question runs its tools anew and blocks the caller meanwhile.
 */
#include "Util/Network/wlannetcard.h"

#include "Util/Network/networkinterface.h"

namespace {
const QString kCard = QStringLiteral("wlan0");
}

WLANNetCard* WLANNetCard::getInstance()
{
    // Built on the first call; the language guarantees a single construction even when several
    // threads arrive together.
    static WLANNetCard instance;
    return &instance;
}

bool WLANNetCard::setWlanInfo(const QString& ip, const QString& mask, const QString& gw)
{
    return NetWorkInterface::setNetwordInfo(kCard, ip, mask, gw);
}

bool WLANNetCard::setWlanMacAddr(const QString& mac) { return NetWorkInterface::setMacAddr(kCard, mac); }

bool WLANNetCard::setWlanStatus(bool up) { return NetWorkInterface::setNetCardStatus(kCard, up); }

void WLANNetCard::getWlanInfo(QString& ip, QString& mask, QString& gw, QString& mac)
{
    NetWorkInterface::getNetworkInfo(kCard, ip, mask, gw, mac);
}

bool WLANNetCard::getWlanStatus() { return NetWorkInterface::getNetcardStatus(kCard); }

bool WLANNetCard::isWlanRunning() { return NetWorkInterface::isNetcardRunning(kCard); }

bool WLANNetCard::isWlanIPV6Enable() { return NetWorkInterface::isIPV6Enable(kCard); }
