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
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

namespace ProductionBoard {

namespace {

// The ids whose value in use is not known to be the one the board keeps: a
// put-back or a store of them was not confirmed. A confirmed saved write of
// an id ends it, and so does a start the link made itself (its power cycle
// and log-in; the board then uses what it keeps): the marks hold for one
// epoch of the link. A log-in the board asks for ends none.
QMutex g_unsureMutex;
QSet<int> g_unsure;
quint32 g_unsureEpoch = 0;

// Under g_unsureMutex.
void dropMarksOfEarlierStarts()
{
    const quint32 epoch = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.paramEpoch();
    if (epoch != g_unsureEpoch) {
        g_unsure.clear();
        g_unsureEpoch = epoch;
    }
}

void setInUseKnown(const ParamPairs& pairs, bool known)
{
    QMutexLocker lock(&g_unsureMutex);
    dropMarksOfEarlierStarts();
    for (const auto& p : pairs) {
        if (known)
            g_unsure.remove(int(p.first));
        else
            g_unsure.insert(int(p.first));
    }
}

bool inUseKnown(const ParamPairs& pairs)
{
    QMutexLocker lock(&g_unsureMutex);
    dropMarksOfEarlierStarts();
    for (const auto& p : pairs)
        if (g_unsure.contains(int(p.first)))
            return false;
    return true;
}

// The log-ins the board had asked for when the run in progress began.
std::atomic<bool> g_inRun{false};
std::atomic<quint32> g_runRequests{0};
// Runs in a row that started the board afresh.
std::atomic<int> g_ownStartsInARow{0};

// Polls every 20 ms (turning the event loop) while busy() holds, at most
// limitMs (already scaled): false when it still holds then.
bool waitWhile(const std::function<bool()>& busy, qint64 limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (busy()) {
        if (clock.elapsed() > limitMs)
            return false;
        Config::msSleep(20);
    }
    return true;
}

// What became of the link's own power cycle and log-in.
enum class FreshStart {
    LoggedIn,
    NotLoggedIn,
    // The link came to it as a patient test or QC run was in progress: it
    // power-cycled nothing.
    Refused,
    // The link did not come to it within the bound: the ask is withdrawn, no
    // power cycle follows with nobody waiting for it.
    NotTaken,
    // Taken, but not ended within twice its bound.
    NotEnded,
};

// The link's own power cycle and log-in (why for the log).
FreshStart startAfresh(const QString& why)
{
    ElecUart& link = ElecThreadCtrl::getInstance()->m_elecUart;
    LOG_INFO("main", QStringLiteral("ProductionBoard: %1: the board is started afresh").arg(why));
    const quint32 taken = link.ownStartsTaken();
    const quint32 done = link.ownStarts();
    link.askOwnStart();
    // The link may first end its recovery's start and the send in hand.
    const qint64 takeLimit = BoardTiming::scaled(ElecUart::kOwnStartBoundMs + ElecUart::kFrameBoundMs);
    if (!waitWhile([&link, taken] { return link.ownStartsTaken() == taken; }, takeLimit)
        && link.withdrawOwnStart()) {
        LOG_INFO("main", QStringLiteral("ProductionBoard: the link did not come to the fresh start within %1 ms: "
                                        "asked no more")
                             .arg(takeLimit));
        return FreshStart::NotTaken;
    }
    // A start taken ends within its own bound; twice that leaves room for a
    // loaded link.
    const qint64 limit = BoardTiming::scaled(2 * ElecUart::kOwnStartBoundMs);
    if (!waitWhile([&link, done] { return link.ownStarts() == done; }, limit)) {
        LOG_INFO("main", QStringLiteral("ProductionBoard: the fresh start did not end within %1 ms").arg(limit));
        return FreshStart::NotEnded;
    }
    switch (link.ownStartResult()) {
    case ElecUart::OwnStart::LoggedIn:
        return FreshStart::LoggedIn;
    case ElecUart::OwnStart::Refused:
        LOG_INFO("main", QStringLiteral("ProductionBoard: a test runs: no fresh start"));
        return FreshStart::Refused;
    case ElecUart::OwnStart::NotLoggedIn:
        break;
    }
    LOG_INFO("main", QStringLiteral("ProductionBoard: the fresh start did not log in"));
    return FreshStart::NotLoggedIn;
}

// The fresh start of BoardRun; empty when the run may go on.
QString startAfreshIfDue()
{
    ElecFrame* elec = frame();
    // A block asked for just before may still come within the link's bound.
    waitWhile([elec] { return elec->paramsOwed() && !elec->paramOwedLongerThan(ElecUart::kFrameBoundMs); },
              BoardTiming::scaled(ElecUart::kFrameBoundMs));
    const bool asked = elec->askedForLogInSinceOwnStart();
    const bool owed = elec->paramsOwed();
    if (!asked && !owed)
        return QString();
    const QString why = asked ? QStringLiteral("the board asked for a log-in") : QStringLiteral("a parameter block is owed");
    if (TestVarSingleton::getInstance()->devState == 2) {
        LOG_INFO("main", QStringLiteral("ProductionBoard: %1, a test runs: no fresh start").arg(why));
        return QString();
    }
    if (g_ownStartsInARow >= kOwnStartsInARow) {
        LOG_INFO("main", QStringLiteral("ProductionBoard: %1 again after %2 fresh starts in a row: no fresh start")
                             .arg(why)
                             .arg(g_ownStartsInARow.load()));
        return QString();
    }
    switch (startAfresh(why)) {
    case FreshStart::LoggedIn:
        ++g_ownStartsInARow;
        return QString();
    case FreshStart::NotLoggedIn:
        ++g_ownStartsInARow;
        return timeoutText() + QLatin1Char('\n') + notBackText();
    case FreshStart::NotEnded:
        ++g_ownStartsInARow;
        return timeoutText();
    case FreshStart::NotTaken:
        return timeoutText();
    case FreshStart::Refused:
        // A test began after the check above: the board was not started
        // afresh, and a run on it would measure what nobody knows.
        break;
    }
    return testRunsText();
}

// The lines the put-back's fresh start added to the failure of the run in
// progress (empty outside a run): BoardRun::end keeps them where it says
// the board restarted. Set and read by the run's own task.
QMutex g_noteMutex;
QString g_runNote;

void setRunNote(const QString& note)
{
    QMutexLocker lock(&g_noteMutex);
    g_runNote = note;
}

QString runNote()
{
    QMutexLocker lock(&g_noteMutex);
    return g_runNote;
}

} // namespace

BoardRun::BoardRun()
{
    setRunNote(QString());
    m_failure = startAfreshIfDue();
    m_requests = frame()->logInRequests();
    g_runRequests = m_requests;
    g_inRun = true;
}

BoardRun::~BoardRun()
{
    g_inRun = false;
    setRunNote(QString());
    if (m_failure.isEmpty() && !boardAsked())
        g_ownStartsInARow = 0;
}

bool BoardRun::boardAsked() const
{
    return frame()->logInRequests() != m_requests;
}

CaliResult BoardRun::end(CaliResult result) const
{
    if (!boardAsked())
        return result;
    LOG_INFO("main", QStringLiteral("ProductionBoard: the board asked for a log-in during the run"));
    // What the put-back's fresh start found stays said: the board may not
    // be back, or use what nobody chose.
    if (result.outcome == CaliOutcome::NothingStored)
        return {CaliOutcome::NothingStored, restartedText() + runNote()};
    return {CaliOutcome::StoredUnknown, restartedText() + QLatin1Char('\n') + storedUnknownText() + runNote()};
}

QString BoardRun::end(const QString& text) const
{
    if (!boardAsked())
        return text;
    LOG_INFO("main", QStringLiteral("ProductionBoard: the board asked for a log-in during the check"));
    return restartedText();
}

bool boardAskedDuringRun()
{
    return g_inRun && frame()->logInRequests() != g_runRequests;
}

QString restartedText()
{
    return QCoreApplication::translate("QObject", "板卡已重启，请重新进行此项");
}

ElecFrame* frame()
{
    return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
}

QString timeoutText()
{
    return QCoreApplication::translate("QObject", "超时");
}

QString testRunsText()
{
    return QCoreApplication::translate("QObject", "正在测试，板卡未能重启，请在测试结束后重新进行此项");
}

QString notBackText()
{
    return QCoreApplication::translate("QObject", "板卡重启后未恢复连接");
}

QString inUseUnknownText()
{
    return QCoreApplication::translate("QObject", "板卡正在使用的参数未知，请重启仪器后再进行测试");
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
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = BoardTiming::scaled(unsigned(qMax(1, waitMs)));
    const qint64 holdLimit = BoardTiming::scaled(unsigned(kLinkHoldMs));
    // Time the link holds its sends does not count: the request is not out.
    qint64 held = 0;
    qint64 last = 0;
    // Asked only while the board owes no block: the next block is then the
    // answer to this request, whenever an earlier one would have come.
    std::optional<ElecFrame::ParamTicket> ticket;
    for (;;) {
        if (!ticket) {
            if (!elec->paramsOwed())
                ticket = elec->askParams();
        } else {
            McuParamBlock block;
            const ElecFrame::ParamAnswer answer = elec->paramAnswer(*ticket, block);
            if (answer == ElecFrame::ParamAnswer::Answered)
                return block;
            if (answer == ElecFrame::ParamAnswer::Superseded)
                ticket.reset();
        }
        const qint64 now = clock.elapsed();
        if (link.sendsHeld())
            held += now - last;
        last = now;
        if (now - held > limit || held > holdLimit) {
            LOG_INFO("main", ticket ? QStringLiteral("ProductionBoard: no parameter block within %1 ms").arg(limit)
                                    : QStringLiteral("ProductionBoard: a parameter block asked for earlier has not "
                                                     "come within %1 ms: not asked again")
                                          .arg(limit));
            return std::nullopt;
        }
        Config::msSleep(20);
    }
}

namespace {

// Writes pairs, pauses settleMs (scaled) and reads the block back: empty
// when no block came within waitMs.
std::optional<McuParamBlock> writeAndRead(const ParamPairs& pairs, unsigned settleMs, int waitMs, bool save)
{
    frame()->setElecParamCmd(save, pairs);
    pause(settleMs);
    const std::optional<McuParamBlock> block = freshParams(waitMs);
    if (!block)
        LOG_INFO("main", QStringLiteral("ProductionBoard: written parameters not confirmed"));
    return block;
}

// Every value of pairs is the one in block.
bool holds(const McuParamBlock& block, const ParamPairs& pairs, bool logDiffer)
{
    for (const auto& p : pairs) {
        qint64 held = 0;
        if (!ElecFrame::paramValue(block, p.first, held) || held != p.second) {
            if (logDiffer)
                LOG_INFO("main", QStringLiteral("ProductionBoard: written parameter %1 reads %2, not %3")
                                     .arg(int(p.first))
                                     .arg(held)
                                     .arg(p.second));
            return false;
        }
    }
    return true;
}

} // namespace

QString saveParams(const QList<QPair<McuParamId, int> >& pairs, unsigned settleMs, int waitMs, bool save)
{
    const std::optional<McuParamBlock> block = writeAndRead(pairs, settleMs, waitMs, save);
    if (!block || !holds(*block, pairs, true))
        return timeoutText();
    if (save)
        setInUseKnown(pairs, true);
    return QString();
}

CaliResult saveOrRestore(const ParamPairs& pairs, const ParamPairs& old, unsigned settleMs, int waitMs,
                         const ParamPairs& inUseBefore, bool* beforeInUse)
{
    if (beforeInUse)
        *beforeInUse = false;
    const std::optional<McuParamBlock> block = writeAndRead(pairs, settleMs, waitMs, true);
    if (block && holds(*block, pairs, true)) {
        setInUseKnown(pairs, true);
        return {CaliOutcome::Passed, QString()};
    }
    const QString failure = timeoutText();
    const QString unknown = failure + QLatin1Char('\n') + storedUnknownText();
    if (old.isEmpty() || !inUseKnown(old)) {
        LOG_INFO("main", QStringLiteral("ProductionBoard: the values the board kept are not known, not saved again"));
        return {CaliOutcome::StoredUnknown, unknown};
    }
    // The board answered with every value it had in use before, each other
    // than the one to save: it did not take the saved write.
    const bool notTaken = block && !inUseBefore.isEmpty() && holds(*block, inUseBefore, false);
    // The saved write may have been taken though its read-back was lost,
    // late or wrong: the old values are saved again.
    LOG_INFO("main", QStringLiteral("ProductionBoard: saving the old parameters again"));
    const std::optional<McuParamBlock> again = writeAndRead(old, settleMs, waitMs, true);
    if (again && holds(*again, old, true)) {
        setInUseKnown(old, true);
        return {CaliOutcome::Failed, failure};
    }
    // Neither saved write was taken: the board still keeps old.
    if (notTaken && again && holds(*again, inUseBefore, false)) {
        LOG_INFO("main", QStringLiteral("ProductionBoard: neither saved write taken, the old parameters stay"));
        if (beforeInUse)
            *beforeInUse = true;
        return {CaliOutcome::Failed, failure};
    }
    LOG_INFO("main", QStringLiteral("ProductionBoard: old parameters not confirmed, stored values unknown"));
    return {CaliOutcome::StoredUnknown, unknown};
}

QString storedUnknownText()
{
    return QCoreApplication::translate("QObject", "板卡保存的参数未知");
}

InUseRestore::InUseRestore(ParamPairs atStart) : m_atStart(std::move(atStart)) {}

InUseRestore::~InUseRestore()
{
    if (m_done)
        return;
    LOG_INFO("main", QStringLiteral("ProductionBoard: a road out without its put-back"));
    if (!putBack())
        LOG_INFO("main", QStringLiteral("ProductionBoard: the values in use at the start not confirmed back"));
}

bool InUseRestore::putBack(unsigned settleMs)
{
    m_done = true;
    if (m_atStart.isEmpty())
        return true;
    // After the log-in the board asked for, the link writes the frame it
    // saved once more, maybe a write of this run: the put-back goes after it.
    const qint64 bound = BoardTiming::scaled(ElecUart::kFrameBoundMs);
    if (!waitWhile([] { return frame()->logInAskedNotDone(); }, bound)) {
        LOG_INFO("main", QStringLiteral("ProductionBoard: the log-in the board asked for not done within %1 ms: "
                                        "nothing put back")
                             .arg(bound));
        setInUseKnown(m_atStart, false);
        return false;
    }
    LOG_INFO("main", QStringLiteral("ProductionBoard: the values in use at the start put back"));
    if (saveParams(m_atStart, settleMs, kParamReplyMs, false).isEmpty())
        return true;
    // What the board uses now may be what this run tried: not what it keeps.
    setInUseKnown(m_atStart, false);
    return false;
}

QString InUseRestore::keptBackInUse(const QString& text)
{
    // No saved write went out: the board keeps what it kept at the start,
    // and uses, maybe, a write of this run that nobody chose. Its own start
    // makes it use what it keeps before any test does.
    const FreshStart start = TestVarSingleton::getInstance()->devState == 2
                                 ? FreshStart::Refused
                                 : startAfresh(QStringLiteral("the values in use are not known"));
    if (start == FreshStart::LoggedIn)
        return text;
    LOG_INFO("main", QStringLiteral("ProductionBoard: the values in use not brought back to the kept ones"));
    QString note;
    if (start == FreshStart::NotLoggedIn)
        note = QLatin1Char('\n') + notBackText();
    note += QLatin1Char('\n') + inUseUnknownText();
    setRunNote(note);
    return text + note;
}

CaliResult InUseRestore::fail(const QString& text, unsigned settleMs)
{
    if (putBack(settleMs))
        return {CaliOutcome::NothingStored, text};
    // Nothing was saved: what the board keeps is known, what it uses is
    // brought back to it.
    return {CaliOutcome::NothingStored, keptBackInUse(text)};
}

CaliResult InUseRestore::store(const ParamPairs& pairs, const ParamPairs& old, unsigned settleMs, int waitMs)
{
    // A board that asked for a log-in may have restarted: what was measured
    // is not known to be on the values this run put in use.
    if (boardAskedDuringRun())
        return fail(restartedText(), settleMs);
    // Before the saved write every id it carries has, confirmed in use, a
    // value other than the one to save, so that the block read back shows
    // the saved value only when the saved write was taken. An id the run
    // changed goes in use with its value of the start, or one below it
    // where the two are the same; an id it did not change has in use what
    // the run found (old), and goes in use one below it only where that is
    // the value to save (and then back with the others on every road).
    ParamPairs before = m_atStart;
    ParamPairs expected;
    bool nudged = false;
    for (const auto& p : pairs) {
        const auto sameId = [&p](const QPair<McuParamId, int>& b) { return b.first == p.first; };
        auto at = std::find_if(before.begin(), before.end(), sameId);
        if (at == before.end()) {
            const auto o = std::find_if(old.cbegin(), old.cend(), sameId);
            if (o == old.cend())
                continue;
            if (o->second != p.second) {
                expected << *o;
                continue;
            }
            m_atStart << *o;
            before << *o;
            at = before.end() - 1;
        }
        if (at->second == p.second) {
            at->second -= 1;
            nudged = true;
        }
    }
    expected = before + expected;
    m_done = true;
    if (!before.isEmpty() && !saveParams(before, 0, waitMs, false).isEmpty()) {
        // Nothing saved yet: a failure before the save.
        LOG_INFO("main", QStringLiteral("ProductionBoard: the values in use before the saved write not confirmed: "
                                        "not saved"));
        if (putBack())
            return {CaliOutcome::NothingStored, timeoutText()};
        return {CaliOutcome::NothingStored, keptBackInUse(timeoutText())};
    }
    // The board may have restarted during that write or its read-back: the
    // saved write does not go out.
    if (boardAskedDuringRun())
        return fail(restartedText(), settleMs);
    bool beforeInUse = false;
    CaliResult stored = saveOrRestore(pairs, old, settleMs, waitMs, expected, &beforeInUse);
    // Neither saved write was taken: the board keeps old, and the value one
    // below the one to save, in use, goes back to it.
    if (beforeInUse && nudged && !putBack())
        return {CaliOutcome::Failed, keptBackInUse(stored.text)};
    if (stored.outcome == CaliOutcome::StoredUnknown) {
        // Neither value is known to be kept; in use go the values of the start.
        setInUseKnown(pairs, false);
        setInUseKnown(old, false);
        if (!putBack())
            LOG_INFO("main", QStringLiteral("ProductionBoard: the values in use at the start not confirmed back"));
    }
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
    // A board that asked for a log-in during the run ends it failed (or
    // unknown), whatever the run found.
    const QString path = runFilePath(prefix, pass && !boardAskedDuringRun());
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool ok = CsvFile::getInstance()->saveRawCsvInThread(path, frame()->getAllChRawList(), true);
    if (!ok)
        LOG_INFO("main", QStringLiteral("ProductionBoard: run file %1 not written").arg(path));
    frame()->clearDataQueue();
    return ok;
}

} // namespace ProductionBoard
