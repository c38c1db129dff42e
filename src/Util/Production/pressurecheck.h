#pragma once

#include "ElecBox/samplerawdata.h"
#include "Util/Production/iparamcheck.h"

#include <QList>
#include <QString>

// The pressure check after the offset calibration: with no card in the slot
// the five channels must read near zero and the ambient temperature must
// suit the kind of check (normal 25-35 degC with +-17 Pa, high 40-50 degC
// with +-34 Pa; any kind other than NormalTempChk is judged as high). Runs
// in the check driver's pool thread.
class PressureCheck
{
public:
    static PressureCheck* getInstance();

    // Six values once measured, whatever the judgement: channels 0-4 (Pa),
    // then the ambient temperature (degC); none when the board did not send
    // its frames in time. error: empty on a pass, else the text to show.
    QList<float> startPressureChk(IParamCheck::PressureChkType type, QString& error);
    QList<float> pressureChk(IParamCheck::PressureChkType type, QString& error);
    // Measures ten fresh frames and judges them; appends the six values
    // (none on a time-out).
    QString checkPressure(IParamCheck::PressureChkType type, QList<float>& values);
    void saveRawToCsv(const QString& error);
    // One fresh frame; false when the board did not answer in time.
    bool getDevRawData(SampleRawData& frame);

    // The mean pressure of each of the five channels over the frames, summed
    // in single precision as the board's tools always did.
    static QList<float> channelMeans(const QList<SampleRawData>& frames);
    // The judgement of measured frames; appends the six values.
    static QString judge(IParamCheck::PressureChkType type, const QList<SampleRawData>& frames,
                         QList<float>& values);

private:
    PressureCheck() = default;
};
