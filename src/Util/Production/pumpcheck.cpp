#include "Util/Production/pumpcheck.h"

PumpCheck* PumpCheck::getInstance()
{
    static PumpCheck instance;
    return &instance;
}

// Interim: the check is not built yet, so every run fails.
QString PumpCheck::startPumpCheck(IAlgorithmApi*, QList<QPair<QPair<int, int>, float> >&)
{
    return QStringLiteral("pump check not available");
}
