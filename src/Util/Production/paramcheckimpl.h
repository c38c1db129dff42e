#pragma once

#include "Util/Production/iparamcheck.h"

// Runs the five checks as pool tasks; measures nothing itself.
class ParamCheckImpl : public IParamCheck
{
public:
    QList<float> startPressureChk(PressureChkType type, QString& err) override;
    float startNtcChk(QString& err) override;
    QList<QPair<int, int> > startLedChk(int target, QString& err) override;
    QList<QPair<QPair<int, int>, float> > startPumpPeriodChk(QString& err) override;
};
