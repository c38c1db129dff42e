#pragma once

// The wireless-card controller as the start-up calls it. Not part of this
// build: it logs that and reports false.
class WLANNetCard
{
public:
    static WLANNetCard* getInstance();

    bool setWlanStatus(bool up);

private:
    WLANNetCard() = default;
};
