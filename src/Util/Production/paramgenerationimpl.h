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

    QList<float> startPressureCali(QString& err, CaliOutcome& outcome) override;
    float startNtcCali(QString& err, CaliOutcome& outcome) override;
    QList<QPair<int, int> > startLedCali(int target, QString& err, CaliOutcome& outcome) override;
    QList<QPair<QPair<int, int>, float> > startPumpPeriodCali(QString& err, CaliOutcome& outcome) override;

    // Runs in the pool task. The old offsets are taken out in RAM only while
    // the board measures; they come back when the calibration fails. It
    // passes only once the board has confirmed the new ones saved. Nothing
    // is written when the offsets in use cannot be read.
    QList<float> pressureCali(QString& err, CaliOutcome& outcome);
    bool getDevRawData(SampleRawData& frame);

    // Empty when every average may become an offset (-105..105 Pa, ends
    // included), else the failure text.
    static QString judgeOffsets(const QList<float>& averages);
};
