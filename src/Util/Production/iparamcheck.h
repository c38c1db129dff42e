#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The five production checks of a calibrated main board, as the check page
// runs them; the same calling rules as IParamGeneration.
class IParamCheck
{
public:
    enum PressureChkType
    {
        NormalTempChk = 0,
        HighTempChk = 1,
    };

    virtual ~IParamCheck() = default;
    // Pressures of channels 1-5 and the temperature, in both outcomes of a
    // measurement; none when nothing was measured (a time-out).
    virtual QList<float> startPressureChk(PressureChkType type, QString& err) = 0;
    // The board's mean heater temperature (degC); meaningful only when err is empty.
    virtual float startNtcChk(QString& err) = 0;
    virtual QList<QPair<int, int> > startLedChk(int target, QString& err) = 0;
    virtual QList<QPair<QPair<int, int>, float> > startPumpPeriodChk(QString& err) = 0;
};
