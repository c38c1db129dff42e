#include "Util/Production/pumpcali.h"

PumpCali* PumpCali::getInstance()
{
    static PumpCali instance;
    return &instance;
}

// Interim: the calibration is not built yet, so every run fails.
QString PumpCali::startPumpCali(IAlgorithmApi*, QList<QPair<QPair<int, int>, float> >&)
{
    return QStringLiteral("pump calibration not available");
}
