#include "Util/Network/wirednetcard.h"

#include "log/Log.h"

namespace {

bool notAvailable(const QString& what)
{
    LOG_INFO("main", QStringLiteral("wired network control not available: ") + what);
    return false;
}

} // namespace

WiredNetCard* WiredNetCard::getInstance()
{
    static WiredNetCard instance;
    return &instance;
}

bool WiredNetCard::setWiredMacAddr(const QString& mac) { return notAvailable(QStringLiteral("MAC ") + mac); }

bool WiredNetCard::setWiredStatus(bool up)
{
    return notAvailable(up ? QStringLiteral("eth0 up") : QStringLiteral("eth0 down"));
}

bool WiredNetCard::setWiredInfo(const QString& ip, const QString& mask, const QString& gw)
{
    return notAvailable(QStringLiteral("address %1 %2 %3").arg(ip, mask, gw));
}

bool WiredNetCard::startDhcp() { return notAvailable(QStringLiteral("DHCP")); }
