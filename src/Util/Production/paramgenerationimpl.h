#pragma once

#include "ElecBox/samplerawdata.h"
#include "Util/Production/iparamgeneration.h"

#include <QObject>

// Runs the four calibrations as pool tasks; carries the pressure-offset
// calibration itself.
class ParamGenerationImpl : public QObject, public IParamGeneration
{
    Q_OBJECT
public:
    ParamGenerationImpl() = default;

    QList<float> startPressureCali(QString& err) override;
    float startNtcCali(QString& err) override;
    QList<QPair<int, int> > startLedCali(int target, QString& err) override;
    QList<QPair<QPair<int, int>, float> > startPumpPeriodCali(QString& err) override;
};
