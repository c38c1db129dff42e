/*
 * Runs the calibrations as pool tasks while the caller waits in runPoolTask; the pressure one is
 * carried out here, the others by their own singletons. The pressure run reads the offsets in use,
 * sets them to 0, averages ten fresh frames per channel and stores the averages as the new offsets
 * if they are within the limit. The old offsets are held throughout, so a failed run can put them
 * back.
 */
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

// Channel n goes to the id n places after McuParam_pressuerSensorCaliValue, so the five ids must
// be consecutive. A missing entry counts as 0: a list of three values gives channels 3 and 4 an
// offset of 0.
QList<QPair<McuParamId, int> > offsetPairs(const QList<int>& values)
{
    QList<QPair<McuParamId, int> > pairs;
    for (int ch = 0; ch < 5; ++ch)
        pairs.append(qMakePair(McuParamId(McuParam_pressuerSensorCaliValue + ch), values.value(ch)));
    return pairs;
}

} // namespace

CaliResult ParamGenerationImpl::startPressureCali(QList<float>& averages)
{
    LOG_INFO("main", QStringLiteral("startPressureCali"));
    CaliResult result;
    runPoolTask([&] { result = pressureCali(averages); });
    return result;
}

CaliResult ParamGenerationImpl::startNtcCali(float& difference)
{
    LOG_INFO("main", QStringLiteral("ParamGenerationImpl::startNtcCali"));
    CaliResult result;
    runPoolTask([&] { result = NtcCali::getInstance()->startNtcCali(0, difference); });
    return result;
}

CaliResult ParamGenerationImpl::startLedCali(int target, QList<QPair<int, int> >& leds)
{
    LOG_INFO("main", QStringLiteral("startLedCali"));
    CaliResult result;
    runPoolTask([&] { result = LedCali::getInstance()->startLedCali(target, leds); });
    return result;
}

CaliResult ParamGenerationImpl::startPumpPeriodCali(QList<QPair<QPair<int, int>, float> >& pumps)
{
    LOG_INFO("main", QStringLiteral("startPumpPeriodCali"));
    CaliResult result;
    std::unique_ptr<IAlgorithmApi> api(new AlgorithmApiImpl);
    // The task gets a plain pointer; api keeps ownership and must stay alive until runPoolTask
    // returns.
    IAlgorithmApi* raw = api.get();
    runPoolTask([&] { result = PumpCali::getInstance()->startPumpCali(raw, pumps); });
    return result;
}

bool ParamGenerationImpl::getDevRawData(SampleRawData& frame)
{
    return ProductionBoard::freshFrame(frame);
}

// The first channel beyond the limit decides. An average of 105.4 fails although it would be cut
// to 105 when stored. An empty list passes, so the caller must have measured before asking.
QString ParamGenerationImpl::judgeOffsets(const QList<float>& averages)
{
    for (float avg : averages)
        if (avg < -kLimit || avg > kLimit)
            return QCoreApplication::translate("QObject", "压力超出范围");
    return QString();
}

CaliResult ParamGenerationImpl::pressureCali(QList<float>& averages)
{
    LOG_INFO("main", QStringLiteral("pressureCali"));
    ElecFrame* elec = ProductionBoard::frame();
    averages.clear();
    // Once the run has started, a result must go through run.end, and what that returns is the one
    // to report.
    const ProductionBoard::BoardRun run;
    if (!run.startFailure().isEmpty())
        return {CaliOutcome::NothingStored, run.startFailure()};

    // What the board uses now, to put back when no new offsets come. Without
    // it nothing is touched: an older copy would put stale offsets back.
    const std::optional<McuParamBlock> before = ProductionBoard::freshParams();
    if (!before) {
        // A failed start leaves no run file; from here on each way out saves one.
        ProductionBoard::saveRunFile(QStringLiteral("Pressure_CALI_"), false);
        return run.end({CaliOutcome::NothingStored, ProductionBoard::timeoutText()});
    }
    QList<int> old;
    for (int ch = 0; ch < 5; ++ch)
        old.append(before->pressuerSensorCaliValue[ch]);

    CaliResult result;
    {
        // Built before the zeros are sent, so the old offsets are already in its hands when a
        // later step fails. The enclosing block ends its life before run.end is called.
        ProductionBoard::InUseRestore inUse(offsetPairs(old));
        elec->setElecParamCmd(false, offsetPairs({0, 0, 0, 0, 0}));
        ProductionBoard::pause(3000);
        // Frames queued up to now may have been measured with the old offsets, so the queue is
        // emptied after the wait and not before it.
        elec->clearDataQueue();

        QList<SampleRawData> frames;
        QString failure;
        while (frames.size() < kFrames) {
            SampleRawData f;
            if (!getDevRawData(f)) {
                // One time-out gives up the whole run; averages was cleared at the start and stays
                // empty.
                failure = ProductionBoard::timeoutText();
                break;
            }
            frames.append(f);
            if (frames.size() < kFrames)
                ProductionBoard::pause(100);
        }

        if (failure.isEmpty()) {
            averages = PressureCheck::channelMeans(frames);
            for (int ch = 0; ch < averages.size(); ++ch)
                LOG_INFO("main", QStringLiteral("ch%1 preAvg:%2").arg(ch).arg(averages.at(ch)));
            failure = judgeOffsets(averages);
        }

        if (!failure.isEmpty()) {
            result = inUse.fail(failure);
        } else {
            QList<int> values;
            for (int ch = 0; ch < averages.size(); ++ch) {
                LOG_INFO("main", QStringLiteral("ch%1 preValue:%2").arg(ch).arg(averages.at(ch)));
                // The cast cuts toward zero: 12.9 becomes 12 and -12.9 becomes -12.
                values.append(int(averages.at(ch)));
            }
            // The offsets in use are 0 now: a new 0 would read back as if the
            // board had kept it.
            result = inUse.store(offsetPairs(values), offsetPairs(old), 500);
        }
    }
    result = run.end(result);

    // Judged by the outcome after run.end, so the file is marked with the same result the caller
    // gets.
    ProductionBoard::saveRunFile(QStringLiteral("Pressure_CALI_"), result.outcome == CaliOutcome::Passed);
    return result;
}
