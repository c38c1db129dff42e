#pragma once

#include "Util/Production/ledbase.h"

// The LED check: every LED must read near the target with the currents the
// board holds. Writes no parameters.
class LedCheck : public LedBase
{
public:
    static LedCheck* getInstance();
    // Empty when all ten LEDs pass; results: (current, mean) per LED that
    // passed before the first failure.
    QString startLedChk(int target, QList<QPair<int, int> >& results);

protected:
    QString ledChk(int target, QList<QPair<int, int> >& results);
    QString loopLedChk(int target, QList<QPair<int, int> >& results);

private:
    LedCheck() = default;
};
