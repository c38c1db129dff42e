#include "Util/Production/productionboard.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/file/csvfile.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <utility>

namespace ProductionBoard {

ElecFrame* frame()
{
    return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
}

QString timeoutText()
{
    return QCoreApplication::translate("QObject", "超时");
}

bool cardOut()
{
    return TestVarSingleton::getInstance()->cardStatus == 0;
}

bool freshFrame(SampleRawData& out, int timeoutMs)
{
    ElecFrame* elec = frame();
    SampleRawData f;
    while (elec->getDataFromQueue(f)) {
    }
    elec->getSampleDataCmd();
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = BoardTiming::scaled(unsigned(qMax(1, timeoutMs)));
    bool got = false;
    SampleRawData last;
    for (;;) {
        bool took = false;
        while (elec->getDataFromQueue(f)) {
            last = f;
            took = got = true;
        }
        if (got && !took) {
            out = last;
            return true;
        }
        if (clock.elapsed() > limit) {
            if (got) {
                out = last;
                return true;
            }
            LOG_INFO("main", QStringLiteral("ProductionBoard: no sample frame within %1 ms").arg(limit));
            return false;
        }
        Config::msSleep(20);
    }
}

std::optional<McuParamBlock> freshParams(int waitMs)
{
    ElecFrame* elec = frame();
    const ElecUart& link = ElecThreadCtrl::getInstance()->m_elecUart;
    const quint32 before = elec->paramReplyCount();
    elec->getElecParamCmd();
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = BoardTiming::scaled(unsigned(qMax(1, waitMs)));
    const qint64 holdLimit = BoardTiming::scaled(unsigned(kLinkHoldMs));
    // Time the link holds its sends does not count: the request is not out.
    qint64 held = 0;
    qint64 last = 0;
    while (elec->paramReplyCount() == before) {
        const qint64 now = clock.elapsed();
        if (link.sendsHeld())
            held += now - last;
        last = now;
        if (now - held > limit || held > holdLimit) {
            LOG_INFO("main", QStringLiteral("ProductionBoard: no parameter block within %1 ms").arg(limit));
            return std::nullopt;
        }
        Config::msSleep(20);
    }
    return elec->getElecParam();
}

QString saveParams(const QList<QPair<McuParamId, int> >& pairs, unsigned settleMs, int waitMs)
{
    frame()->setElecParamCmd(true, pairs);
    pause(settleMs);
    const std::optional<McuParamBlock> block = freshParams(waitMs);
    if (!block) {
        LOG_INFO("main", QStringLiteral("ProductionBoard: saved parameters not confirmed"));
        return timeoutText();
    }
    for (const auto& p : pairs) {
        qint64 held = 0;
        if (!ElecFrame::paramValue(*block, p.first, held) || held != p.second) {
            LOG_INFO("main", QStringLiteral("ProductionBoard: saved parameter %1 reads %2, not %3")
                                 .arg(int(p.first))
                                 .arg(held)
                                 .arg(p.second));
            return timeoutText();
        }
    }
    return QString();
}

Stored saveOrRestore(const ParamPairs& pairs, const ParamPairs& old, unsigned settleMs, int waitMs)
{
    const QString failure = saveParams(pairs, settleMs, waitMs);
    if (failure.isEmpty())
        return Stored();
    // The saved write may have been taken though its read-back was lost,
    // late or wrong: the old values are saved again.
    LOG_INFO("main", QStringLiteral("ProductionBoard: saving the old parameters again"));
    if (!old.isEmpty() && saveParams(old, settleMs, waitMs).isEmpty())
        return Stored{CaliOutcome::Failed, failure};
    LOG_INFO("main", QStringLiteral("ProductionBoard: old parameters not confirmed, stored values unknown"));
    return Stored{CaliOutcome::StoredUnknown, failure + QLatin1Char('\n') + storedUnknownText()};
}

QString storedUnknownText()
{
    return QCoreApplication::translate("QObject", "板卡保存的参数未知");
}

InUseRestore::InUseRestore(ParamPairs atStart) : m_atStart(std::move(atStart)) {}

InUseRestore::~InUseRestore()
{
    if (!m_done)
        putBack();
}

void InUseRestore::putBack(unsigned settleMs)
{
    m_done = true;
    if (m_atStart.isEmpty())
        return;
    LOG_INFO("main", QStringLiteral("ProductionBoard: the values in use at the start put back"));
    frame()->setElecParamCmd(false, m_atStart);
    if (settleMs > 0)
        pause(settleMs);
}

Stored InUseRestore::store(const ParamPairs& pairs, const ParamPairs& old, unsigned settleMs, int waitMs)
{
    putBack();
    const Stored stored = saveOrRestore(pairs, old, settleMs, waitMs);
    m_done = stored.outcome != CaliOutcome::StoredUnknown;
    return stored;
}

void pause(unsigned ms)
{
    BoardTiming::sleep(ms);
}

QString runFilePath(const QString& prefix, bool pass)
{
    return AppPaths::appPath(QStringLiteral("selfCheckFile/Production/")) + prefix
           + (pass ? QStringLiteral("Pass") : QStringLiteral("Fail")) + QLatin1Char('_')
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".csv");
}

bool saveRunFile(const QString& prefix, bool pass)
{
    const QString path = runFilePath(prefix, pass);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool ok = CsvFile::getInstance()->saveRawCsvInThread(path, frame()->getAllChRawList(), true);
    if (!ok)
        LOG_INFO("main", QStringLiteral("ProductionBoard: run file %1 not written").arg(path));
    frame()->clearDataQueue();
    return ok;
}

} // namespace ProductionBoard
