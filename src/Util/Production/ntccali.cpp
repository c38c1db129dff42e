#include "Util/Production/ntccali.h"

NtcCali* NtcCali::getInstance()
{
    static NtcCali instance;
    return &instance;
}

// Interim: the measurement is not built yet, so every run fails.
QString NtcCali::startNtcCali(int, float&)
{
    return QStringLiteral("NTC calibration not available");
}
