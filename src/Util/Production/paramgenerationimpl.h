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

    CaliResult startPressureCali(QList<float>& averages) override;
    CaliResult startNtcCali(float& difference) override;
    CaliResult startLedCali(int target, QList<QPair<int, int> >& leds) override;
    CaliResult startPumpPeriodCali(QList<QPair<QPair<int, int>, float> >& pumps) override;

    // Runs in the pool task. The old offsets are taken out in RAM only while
    // the board measures; they come back when the calibration fails. It
    // passes only once the board has confirmed the new ones saved. Nothing
    // is written when the offsets in use cannot be read.
    // averages: the five channels' (Pa), also on failure; none when nothing
    // was measured.
    CaliResult pressureCali(QList<float>& averages);
    bool getDevRawData(SampleRawData& frame);

    // Empty when every average may become an offset (-105..105 Pa, ends
    // included), else the failure text.
    static QString judgeOffsets(const QList<float>& averages);
};
