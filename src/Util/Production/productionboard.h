#pragma once

#include "ElecBox/elecframe.h"
#include "ElecBox/samplerawdata.h"
#include "Util/Production/calioutcome.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// What every production calibration and check shares of the main board:
// fresh frames with a bounded wait, the parameter block, pauses on the
// scaled clock and the run file. Called from the measuring pool task.
namespace ProductionBoard {

ElecFrame* frame();

// The failure text of a board or fixture that does not answer in time.
QString timeoutText();

// Said when the board did not log in after the program's own restart of it.
QString notBackText();

// Said when what the board uses is not known to be what it keeps, and the
// program could not start it afresh: what the operator does about it.
QString inUseUnknownText();

// Said when the link did not start the board afresh because a patient test
// or QC run began: the run is done again after it.
QString testRunsText();

// No card in the slot (the card status the board link keeps is 0).
bool cardOut();

// One fresh sample frame: empties the sample queue, asks for one sample
// (0xCD60) and polls the queue every 20 ms until a frame came and the queue
// is empty again; the newest frame taken goes to out. False when none came
// within timeoutMs (scaled by BoardTiming): out is left as it was.
bool freshFrame(SampleRawData& out, int timeoutMs = 2000);

// A parameter block the board has not sent within this (ms, scaled) is
// missing: by then the link has re-sent a request whose answer was lost
// twice. The wait ends as soon as the block is in.
constexpr int kParamReplyMs = 5000;
// While the link holds its sends (it power-cycles the board and logs in
// again after a frame it gave up on), no request goes out: that time is not
// counted against kParamReplyMs, and is itself bounded by this (ms, scaled).
// Without it one fault would be confirmed or not by whether the link's
// recovery, which runs once a process, fell into the wait.
constexpr int kLinkHoldMs = 30000;

// Asks for the parameter block and returns the board's answer to this
// request, waiting at most waitMs (scaled) besides the link's hold. The
// request goes out only once the board owes no block asked for earlier
// (ElecFrame::askParams), so that a late answer to an earlier request is
// never taken for this one. Nothing when no answer came in time: the frame
// layer's copy is then an older block (zeros before the first), which no
// caller may take for the board's values.
[[nodiscard]] std::optional<McuParamBlock> freshParams(int waitMs = kParamReplyMs);

// Writes pairs with the save flag (or, save false, in use only), pauses
// settleMs (scaled), reads the block back and compares every written value.
// Empty when the board holds them all; the time-out text when no block came
// within waitMs or one differs.
[[nodiscard]] QString saveParams(const QList<QPair<McuParamId, int> >& pairs, unsigned settleMs,
                                 int waitMs = kParamReplyMs, bool save = true);

using ParamPairs = QList<QPair<McuParamId, int> >;

// Saves pairs (saveParams); when they are not confirmed, old (the values the
// board had saved) goes out with the save flag in their place and is
// confirmed the same way, so that a failure leaves the board as it was, also
// after its next power-up. Passed when pairs are confirmed; Failed with the
// time-out text when old is back; StoredUnknown with the time-out text, a new
// line and storedUnknownText() when old is not confirmed either, or when old
// holds a value in use that is not known to be the kept one (a put-back or a
// store of it was not confirmed since the link last power-cycled the board;
// a log-in the board asks for changes nothing): saving that again would
// keep what the board never had.
// inUseBefore, when given, are values confirmed in use just before the
// saved write, each other than the one pairs saves: when both read-backs
// show them all, neither saved write was taken and the board keeps old
// (Failed, with beforeInUse set: the caller puts its values back in use).
CaliResult saveOrRestore(const ParamPairs& pairs, const ParamPairs& old, unsigned settleMs,
                         int waitMs = kParamReplyMs, const ParamPairs& inUseBefore = {},
                         bool* beforeInUse = nullptr);

// Said when neither the new values nor the old ones were confirmed: what the
// board keeps over a power-up is not known.
QString storedUnknownText();

// The values a calibration changes in use, as the board had them at its
// start. Every road out of the calibration puts them back in use (unsaved)
// and reads them back, as a save is. A put-back that is not confirmed where
// no saved write went out starts the board afresh, so that it uses what it
// keeps (keptBackInUse()); where that fails, or after a saved write, the
// values in use are not taken for the kept ones by a later calibration
// (saveOrRestore). The roads out go through fail() or store(); the guard's
// end puts them back only after a road that did neither (logged).
class InUseRestore
{
public:
    explicit InUseRestore(ParamPairs atStart);
    ~InUseRestore();
    InUseRestore(const InUseRestore&) = delete;
    InUseRestore& operator=(const InUseRestore&) = delete;

    // A failure before anything was saved: the values of the start go back
    // in use and are read back. NothingStored with text when they are; when
    // not, NothingStored with keptBackInUse(text).
    CaliResult fail(const QString& text, unsigned settleMs = 0);
    // The store. First every id the saved write carries is put in use with
    // a value other than the one to save (the value of the start, or one
    // below it where the two are the same; an id the run did not change
    // only where old is the value to save) and read back, so that the block
    // read back after the saved write shows whether it was taken, also when
    // the values to save are those in use. Not confirmed: nothing is saved,
    // and the run ends as fail() does. Then saveOrRestore(pairs, old). After
    // a pass the new values are in use, after a confirmed restore the old
    // ones, after two saved writes not taken those of the start again (not
    // confirmed: Failed with keptBackInUse()); when the stored values are
    // not known the values of the start are put back once more. When the
    // write before the saved one is not confirmed and its put-back neither,
    // nothing is stored: keptBackInUse(). When the board asked for a log-in during the run
    // (boardAskedDuringRun()), before that write or by its read-back, the
    // saved write does not go out: fail(restartedText()).
    CaliResult store(const ParamPairs& pairs, const ParamPairs& old, unsigned settleMs,
                     int waitMs = kParamReplyMs);

private:
    // Puts them back, pauses settleMs (scaled) and reads them back; true
    // when the board has them in use. The guard is done.
    [[nodiscard]] bool putBack(unsigned settleMs = 0);
    // After a put-back not confirmed where the board keeps what it kept at
    // the start: the link starts the board afresh (never during a test), so
    // that it uses what it keeps. text when it logged in again; else text,
    // on lines of their own notBackText() where the board did not log in
    // again, and inUseUnknownText(). BoardRun::end keeps those lines.
    QString keptBackInUse(const QString& text);

    ParamPairs m_atStart;
    bool m_done = false;
};

// A board that keeps asking for log-ins is started afresh by this many runs
// in a row at most; a run the board lets end without asking counts again
// from 0. Past it a run goes on without a fresh start.
constexpr int kOwnStartsInARow = 3;

// One production calibration or check, made first in it, before it reads
// or writes anything, and kept to its end. When the board asked for a log-in
// since the link last started it itself (it may have restarted: the values
// it uses are not known, a block it owed will not come), or a parameter
// block has been owed past the link's own bound (ElecUart::kFrameBoundMs),
// the link first power-cycles the board and logs in, as its recovery does:
// a new epoch, in which nothing owed from before is awaited and the first
// block read shows what the board keeps. Never while a patient test or QC
// run is in progress, and at most kOwnStartsInARow runs in a row.
class BoardRun
{
public:
    BoardRun();
    ~BoardRun();
    BoardRun(const BoardRun&) = delete;
    BoardRun& operator=(const BoardRun&) = delete;

    // Empty when the run may go on; else the failure text: the fresh start
    // did not end in time ("超时"), or its log-in failed (that and, on a
    // line of its own, notBackText()), or the link refused it because a test
    // began (testRunsText()); nothing was touched.
    const QString& startFailure() const { return m_failure; }
    // The board asked for a log-in since the run began.
    bool boardAsked() const;
    // How the run ends: when the board asked during it, the text says it
    // restarted and the run must be done again, and a saved write that went
    // out (a pass, or a failure whose restore went out) is not known.
    CaliResult end(CaliResult result) const;
    QString end(const QString& text) const;

private:
    quint32 m_requests = 0;
    QString m_failure;
};

// The board asked for a log-in since the run in progress began (false
// outside a run).
bool boardAskedDuringRun();

// Said when the board asked for a log-in during a run.
QString restartedText();

// A pause on the board's scaled clock (BoardTiming::sleep) that keeps the
// calling thread's events running.
void pause(unsigned ms);

// "selfCheckFile/Production/" + prefix + "Pass"|"Fail" + "_" + local
// yyyyMMdd_hhmmss + ".csv".
QString runFilePath(const QString& prefix, bool pass);

// Writes the frames collected since the queue was last cleared, enciphered,
// to the run file of prefix (named failed when the board asked for a log-in
// during the run), then clears the queue. False when the file could not be
// written.
bool saveRunFile(const QString& prefix, bool pass);

} // namespace ProductionBoard
