#include "Util/Production/paramgenerationimpl.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Util/Production/ledcali.h"
#include "Util/Production/ntccali.h"
#include "Util/Production/pooltask.h"
#include "Util/Production/pressurecheck.h"
#include "Util/Production/productionboard.h"
#include "Util/Production/pumpcali.h"
#include "log/Log.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr int kFrames = 10;
constexpr float kLimit = 105.0f;

QList<QPair<McuParamId, int> > offsetPairs(const QList<int>& values)
{
    QList<QPair<McuParamId, int> > pairs;
    for (int ch = 0; ch < 5; ++ch)
        pairs.append(qMakePair(McuParamId(McuParam_pressuerSensorCaliValue + ch), values.value(ch)));
    return pairs;
}

} // namespace

QList<float> ParamGenerationImpl::startPressureCali(QString& err, CaliOutcome& outcome)
{
    LOG_INFO("main", QStringLiteral("startPressureCali"));
    QList<float> result;
    runPoolTask([&] { result = pressureCali(err, outcome); });
    return result;
}

float ParamGenerationImpl::startNtcCali(QString& err, CaliOutcome& outcome)
{
    LOG_INFO("main", QStringLiteral("ParamGenerationImpl::startNtcCali"));
    float value = 0.0f;
    runPoolTask([&] { err = NtcCali::getInstance()->startNtcCali(0, value, &outcome); });
    return value;
}

QList<QPair<int, int> > ParamGenerationImpl::startLedCali(int target, QString& err, CaliOutcome& outcome)
{
    LOG_INFO("main", QStringLiteral("startLedCali"));
    QList<QPair<int, int> > list;
    runPoolTask([&] { err = LedCali::getInstance()->startLedCali(target, list, &outcome); });
    return list;
}

QList<QPair<QPair<int, int>, float> > ParamGenerationImpl::startPumpPeriodCali(QString& err, CaliOutcome& outcome)
{
    LOG_INFO("main", QStringLiteral("startPumpPeriodCali"));
    QList<QPair<QPair<int, int>, float> > list;
    std::unique_ptr<IAlgorithmApi> api(new AlgorithmApiImpl);
    IAlgorithmApi* raw = api.get();
    runPoolTask([&] { err = PumpCali::getInstance()->startPumpCali(raw, list, &outcome); });
    return list;
}

bool ParamGenerationImpl::getDevRawData(SampleRawData& frame)
{
    return ProductionBoard::freshFrame(frame);
}

QString ParamGenerationImpl::judgeOffsets(const QList<float>& averages)
{
    for (float avg : averages)
        if (avg < -kLimit || avg > kLimit)
            return QCoreApplication::translate("QObject", "压力超出范围");
    return QString();
}

QList<float> ParamGenerationImpl::pressureCali(QString& err, CaliOutcome& outcome)
{
    LOG_INFO("main", QStringLiteral("pressureCali"));
    ElecFrame* elec = ProductionBoard::frame();
    outcome = CaliOutcome::Failed;

    // What the board uses now, to put back when no new offsets come. Without
    // it nothing is touched: an older copy would put stale offsets back.
    const std::optional<McuParamBlock> before = ProductionBoard::freshParams();
    if (!before) {
        err = ProductionBoard::timeoutText();
        ProductionBoard::saveRunFile(QStringLiteral("Pressure_CALI_"), false);
        return QList<float>();
    }
    QList<int> old;
    for (int ch = 0; ch < 5; ++ch)
        old.append(before->pressuerSensorCaliValue[ch]);

    QList<float> averages;
    {
        ProductionBoard::InUseRestore inUse(offsetPairs(old));
        elec->setElecParamCmd(false, offsetPairs({0, 0, 0, 0, 0}));
        ProductionBoard::pause(3000);
        elec->clearDataQueue();

        QList<SampleRawData> frames;
        while (frames.size() < kFrames) {
            SampleRawData f;
            if (!getDevRawData(f)) {
                err = ProductionBoard::timeoutText();
                break;
            }
            frames.append(f);
            if (frames.size() < kFrames)
                ProductionBoard::pause(100);
        }

        if (err.isEmpty()) {
            averages = PressureCheck::channelMeans(frames);
            for (int ch = 0; ch < averages.size(); ++ch)
                LOG_INFO("main", QStringLiteral("ch%1 preAvg:%2").arg(ch).arg(averages.at(ch)));
            err = judgeOffsets(averages);
        }

        if (err.isEmpty()) {
            QList<int> values;
            for (int ch = 0; ch < averages.size(); ++ch) {
                LOG_INFO("main", QStringLiteral("ch%1 preValue:%2").arg(ch).arg(averages.at(ch)));
                values.append(int(averages.at(ch)));
            }
            // The offsets in use are 0 now: a new 0 would read back as if the
            // board had kept it.
            const ProductionBoard::Stored stored = inUse.store(offsetPairs(values), offsetPairs(old), 500);
            err = stored.text;
            outcome = stored.outcome;
        }
    }

    ProductionBoard::saveRunFile(QStringLiteral("Pressure_CALI_"), outcome == CaliOutcome::Passed);
    return averages;
}
