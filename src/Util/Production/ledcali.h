#pragma once

#include "Util/Production/ledbase.h"

// The LED drive-current calibration: each of the ten LEDs stepped until its
// photodiode value holds at the target, then the currents and values saved.
class LedCali : public LedBase
{
public:
    static LedCali* getInstance();
    // Empty on success, else the failure text; results: (current, value) per LED.
    QString startLedCali(int target, QList<QPair<int, int> >& results);

private:
    LedCali() = default;
};
