/*
 * Averages ten fresh frames and judges the channel pressures and the ambient temperature against
 * limits chosen by the kind of check. pressureChk holds the board run, checkPressure gathers the
 * frames, and judge fills the values and gives the verdict. That verdict passes through run.end
 * before it is reported and before the run file is saved. The averaging keeps no state, and the
 * offset calibration uses it too.
 */
#include "Util/Production/pressurecheck.h"

#include "Util/Production/productionboard.h"
#include "log/Log.h"

#include <QCoreApplication>

namespace {

constexpr int kFrames = 10;

} // namespace

PressureCheck* PressureCheck::getInstance()
{
    static PressureCheck instance;
    return &instance;
}

QList<float> PressureCheck::startPressureChk(IParamCheck::PressureChkType type, QString& error)
{
    return pressureChk(type, error);
}

QList<float> PressureCheck::pressureChk(IParamCheck::PressureChkType type, QString& error)
{
    LOG_INFO("main", QStringLiteral("pressure check type %1").arg(int(type)));
    QList<float> values;
    const ProductionBoard::BoardRun run;
    if (!run.startFailure().isEmpty()) {
        error = run.startFailure();
        return values;
    }
    // The text run.end returns decides the result, for the caller and for the saved file alike;
    // values already measured stay in the list even when it is a failure.
    error = run.end(checkPressure(type, values));
    saveRawToCsv(error);
    return values;
}

bool PressureCheck::getDevRawData(SampleRawData& frame)
{
    return ProductionBoard::freshFrame(frame);
}

QString PressureCheck::checkPressure(IParamCheck::PressureChkType type, QList<float>& values)
{
    ProductionBoard::frame()->clearDataQueue();
    ProductionBoard::pause(1000);
    QList<SampleRawData> frames;
    for (int i = 0; i < kFrames; ++i) {
        SampleRawData f;
        if (!getDevRawData(f)) {
            // Nothing measured, no value: the last measured ones stand.
            return ProductionBoard::timeoutText();
        }
        frames.append(f);
        if (i + 1 < kFrames)
            ProductionBoard::pause(100);
    }
    return judge(type, frames, values);
}

QList<float> PressureCheck::channelMeans(const QList<SampleRawData>& frames)
{
    QList<float> means;
    for (int ch = 0; ch < 5; ++ch) {
        float sum = 0.0f;
        // Added in double and rounded back to float at each frame. A frame without this channel
        // adds 0 but still counts in the divisor, which pulls the mean toward 0.
        for (const SampleRawData& f : frames)
            sum = float(double(sum) + f.pressureList.value(ch).second);
        means.append(frames.isEmpty() ? 0.0f : sum / float(frames.size()));
    }
    return means;
}

QString PressureCheck::judge(IParamCheck::PressureChkType type, const QList<SampleRawData>& frames,
                             QList<float>& values)
{
    const QList<float> means = channelMeans(frames);
    for (int ch = 0; ch < means.size(); ++ch) {
        LOG_INFO("main", QStringLiteral("ch%1 preAvg:%2").arg(ch).arg(means.at(ch)));
        // Appended, not assigned: entries already in the caller's list stay in front.
        values.append(means.at(ch));
    }
    float tempSum = 0.0f;
    for (const SampleRawData& f : frames)
        tempSum = float(double(tempSum) + f.envTemp);
    const float tempAvg = frames.isEmpty() ? 0.0f : tempSum / float(frames.size());
    LOG_INFO("main", QStringLiteral("pre tempAvg:%2").arg(tempAvg));
    values.append(tempAvg);

    const bool normal = type == IParamCheck::NormalTempChk;
    const float limit = normal ? 17.0f : 34.0f;
    const float tempLow = normal ? 25.0f : 40.0f;
    const float tempHigh = normal ? 35.0f : 50.0f;
    // Pressure comes before temperature, so when both are out of range only the pressure text is
    // returned. The ends pass: a mean of 17 Pa is accepted in the normal check, while 20 Pa fails
    // there and passes in the high one.
    for (float m : means)
        if (m < -limit || m > limit)
            return QCoreApplication::translate("QObject", "压力超出范围");
    if (tempAvg < tempLow || tempAvg > tempHigh)
        return QCoreApplication::translate("QObject", "温度超出范围");
    return QString();
}

void PressureCheck::saveRawToCsv(const QString& error)
{
    ProductionBoard::saveRunFile(QStringLiteral("Pressure_CHK_"), error.isEmpty());
}
