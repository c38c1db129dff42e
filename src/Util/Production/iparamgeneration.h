#pragma once

#include "Util/Production/calioutcome.h"

#include <QList>
#include <QPair>
#include <QString>

// The four factory calibrations of the main board, as the calibration page
// runs them. Each runs as a pool task and returns when it has ended, the GUI
// thread's events running meanwhile; err comes back empty on a pass, else
// with the failure text to show, and outcome with how it ended, which the
// record keeps.
class IParamGeneration
{
public:
    virtual ~IParamGeneration() = default;
    // The five pressure channels' averages (Pa), also on failure; none when
    // nothing was measured.
    virtual QList<float> startPressureCali(QString& err, CaliOutcome& outcome) = 0;
    // Board minus fixture (degC); meaningful only when err is empty.
    virtual float startNtcCali(QString& err, CaliOutcome& outcome) = 0;
    // (drive current, photodiode value) per LED.
    virtual QList<QPair<int, int> > startLedCali(int target, QString& err, CaliOutcome& outcome) = 0;
    // ((T, V), average period in s) of channels 0-3.
    virtual QList<QPair<QPair<int, int>, float> > startPumpPeriodCali(QString& err, CaliOutcome& outcome) = 0;
};
