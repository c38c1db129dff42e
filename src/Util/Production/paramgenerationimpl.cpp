#include "Util/Production/paramgenerationimpl.h"

// Interim: the drivers are not built yet, so every calibration fails.
QList<float> ParamGenerationImpl::startPressureCali(QString& err)
{
    err = QStringLiteral("pressure calibration not available");
    return {};
}

float ParamGenerationImpl::startNtcCali(QString& err)
{
    err = QStringLiteral("NTC calibration not available");
    return 0.0f;
}

QList<QPair<int, int> > ParamGenerationImpl::startLedCali(int, QString& err)
{
    err = QStringLiteral("LED calibration not available");
    return {};
}

QList<QPair<QPair<int, int>, float> > ParamGenerationImpl::startPumpPeriodCali(QString& err)
{
    err = QStringLiteral("pump calibration not available");
    return {};
}
