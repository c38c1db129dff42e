#include "Util/Production/ledcheck.h"

LedCheck* LedCheck::getInstance()
{
    static LedCheck instance;
    return &instance;
}

// Interim: the check is not built yet, so every run fails.
QString LedCheck::startLedChk(int, QList<QPair<int, int> >&)
{
    return QStringLiteral("LED check not available");
}
