#pragma once

#include <QString>

// The wired-card controller as the start-up calls it. The network control
// itself is not part of this build: every operation logs that and reports
// false, and the card is left as it is.
class WiredNetCard
{
public:
    static WiredNetCard* getInstance();

    bool setWiredMacAddr(const QString& mac);
    bool setWiredStatus(bool up);
    bool setWiredInfo(const QString& ip, const QString& mask, const QString& gw);
    bool startDhcp();

private:
    WiredNetCard() = default;
};
