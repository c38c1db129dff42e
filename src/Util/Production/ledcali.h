#pragma once

#include "Util/Production/ledbase.h"
#include "Util/Production/productionboard.h"

// The LED drive-current calibration: each of the ten LEDs stepped until its
// photodiode value holds at the target, then the currents and values saved.
// The search changes the currents in use only; they go back to what the
// board had when the calibration fails, and are saved only on success,
// which the board's block read back confirms.
class LedCali : public LedBase
{
public:
    static LedCali* getInstance();
    // How it ended; results: (current, value) per LED.
    CaliResult startLedCali(int target, QList<QPair<int, int> >& results);

    // The steps one LED may take before the calibration gives up on it.
    static constexpr int kStepsPerLed = 120;

protected:
    CaliResult ledCali(int target, QList<QPair<int, int> >& results);
    CaliResult loopLedCali(int target, QList<QPair<int, int> >& results);

private:
    LedCali() = default;
    // The search for one LED from the current the board holds: empty when
    // it held, with its pair appended.
    QString caliOneLed(int led, int target, int current, QList<QPair<int, int> >& results);
};
