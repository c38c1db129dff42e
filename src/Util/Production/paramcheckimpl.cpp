#include "Util/Production/paramcheckimpl.h"

// Interim: the drivers are not built yet, so every check fails.
QList<float> ParamCheckImpl::startPressureChk(PressureChkType, QString& err)
{
    err = QStringLiteral("pressure check not available");
    return {};
}

float ParamCheckImpl::startNtcChk(QString& err)
{
    err = QStringLiteral("NTC check not available");
    return 0.0f;
}

QList<QPair<int, int> > ParamCheckImpl::startLedChk(int, QString& err)
{
    err = QStringLiteral("LED check not available");
    return {};
}

QList<QPair<QPair<int, int>, float> > ParamCheckImpl::startPumpPeriodChk(QString& err)
{
    err = QStringLiteral("pump check not available");
    return {};
}
