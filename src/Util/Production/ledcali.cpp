#include "Util/Production/ledcali.h"

LedCali* LedCali::getInstance()
{
    static LedCali instance;
    return &instance;
}

// Interim: the calibration is not built yet, so every run fails.
QString LedCali::startLedCali(int, QList<QPair<int, int> >&)
{
    return QStringLiteral("LED calibration not available");
}
