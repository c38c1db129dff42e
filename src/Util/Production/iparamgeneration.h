#pragma once

#include "Util/Production/calioutcome.h"

#include <QList>
#include <QPair>
#include <QString>

// The four factory calibrations of the main board, as the calibration page
// runs them. Each runs as a pool task and returns when it has ended, the GUI
// thread's events running meanwhile, with how it ended (which the record
// keeps) and the failure text to show; the measured values come back
// through the argument.
class IParamGeneration
{
public:
    virtual ~IParamGeneration() = default;
    // The five pressure channels' averages (Pa), also on failure; none when
    // nothing was measured.
    virtual CaliResult startPressureCali(QList<float>& averages) = 0;
    // Board minus fixture (degC); meaningful only on a pass.
    virtual CaliResult startNtcCali(float& difference) = 0;
    // (drive current, photodiode value) per LED.
    virtual CaliResult startLedCali(int target, QList<QPair<int, int> >& leds) = 0;
    // ((T, V), average period in s) of channels 0-3.
    virtual CaliResult startPumpPeriodCali(QList<QPair<QPair<int, int>, float> >& pumps) = 0;
};
