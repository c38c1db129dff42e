/*
 * Each check runs as a task on the global pool through runPoolTask and hands its measured values
 * back, with the outcome text in err. The lambdas capture locals and the caller's err by
 * reference, which holds because runPoolTask returns only after the task has ended.
 */
#include "Util/Production/paramcheckimpl.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Util/Production/ledcheck.h"
#include "Util/Production/ntccali.h"
#include "Util/Production/pooltask.h"
#include "Util/Production/pressurecheck.h"
#include "Util/Production/pumpcheck.h"
#include "log/Log.h"

#include <memory>

QList<float> ParamCheckImpl::startPressureChk(PressureChkType type, QString& err)
{
    LOG_INFO("main", QStringLiteral("startPressureChk"));
    QList<float> result;
    runPoolTask([&] { result = PressureCheck::getInstance()->startPressureChk(type, err); });
    return result;
}

float ParamCheckImpl::startNtcChk(QString& err)
{
    LOG_INFO("main", QStringLiteral("startNtcChk"));
    // Stays 0 unless the check passes, since startNtcCali in mode 1 writes it only on a pass; err
    // tells a failure from a reading.
    float value = 0.0f;
    runPoolTask([&] { err = NtcCali::getInstance()->startNtcCali(1, value).text; });
    return value;
}

QList<QPair<int, int> > ParamCheckImpl::startLedChk(int target, QString& err)
{
    LOG_INFO("main", QStringLiteral("startLedChk"));
    QList<QPair<int, int> > list;
    runPoolTask([&] { err = LedCheck::getInstance()->startLedChk(target, list); });
    return list;
}

QList<QPair<QPair<int, int>, float> > ParamCheckImpl::startPumpPeriodChk(QString& err)
{
    LOG_INFO("main", QStringLiteral("startPumpPeriodChk"));
    QList<QPair<QPair<int, int>, float> > list;
    std::unique_ptr<IAlgorithmApi> api(new AlgorithmApiImpl);
    IAlgorithmApi* raw = api.get();
    // raw only borrows from api, which lives until this function returns and so outlasts the task.
    runPoolTask([&] { err = PumpCheck::getInstance()->startPumpCheck(raw, list); });
    return list;
}
