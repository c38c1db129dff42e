#pragma once

#include "Util/Production/ledbase.h"

// The LED check: every LED must hold its target with the saved currents.
class LedCheck : public LedBase
{
public:
    static LedCheck* getInstance();
    QString startLedChk(int target, QList<QPair<int, int> >& results);

private:
    LedCheck() = default;
};
