#pragma once

// A log-in the board asks for between calibration runs, as every
// calibration test drives it with its own runs: the board asks, nothing
// says it restarted, so a block it owes may still come and the values in
// use that were not known to be kept are still not known. The runs after it
// never save the values a failed run left in use (or a late block brought)
// as the old ones, and never end "failed, the board keeps what it had"
// while what it keeps is not known.

#include "boardfixture.h"
#include "productionplant.h"

#include "ElecBox/elecframe.h"
#include "Util/Production/calioutcome.h"

#include <QtTest>

#include <functional>

namespace logintest {

// The two ways a run leaves the values in use not known.
enum class Unknown {
    ReadBackHeld, // its save's read-back comes late
    PutBackLost,  // a failed run's put-back and its re-sends are lost
};

// The last run of the scenario.
enum class Last {
    NewRefused,  // it reaches its save with new values, the save refused
    SameRefused, // it arrives at the values left in use, the save refused
    SameTaken,   // the same, the save taken
    // Not after a log-in request: the put-back before a saved write and its
    // re-sends are lost, the save refused.
    PutBackBeforeSaveLost,
    // Not after a log-in request: a run passes and the next run arrives at
    // the values the first one saved, which are those in use.
    SameAfterFreshStart,
};

// The scenario's rows, "how" and "last", the same for every calibration.
inline void addRows()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("last");
    QTest::newRow("read-back held") << int(Unknown::ReadBackHeld) << int(Last::NewRefused);
    QTest::newRow("put-back lost") << int(Unknown::PutBackLost) << int(Last::NewRefused);
    QTest::newRow("put-back lost, same values refused") << int(Unknown::PutBackLost) << int(Last::SameRefused);
    QTest::newRow("put-back lost, same values taken") << int(Unknown::PutBackLost) << int(Last::SameTaken);
    QTest::newRow("put-back before the save lost, save refused")
        << int(Unknown::PutBackLost) << int(Last::PutBackBeforeSaveLost);
    QTest::newRow("same values again") << int(Unknown::PutBackLost) << int(Last::SameAfterFreshStart);
}

// What a calibration gives the scenario; every run sets the plant up for
// itself (card, readings) and runs the real calibration to its end.
struct Calibration
{
    // The calibration's parameter ids, in a fixed order.
    QList<int> ids;
    // Saves the values the board keeps (and has in use) before the first run.
    std::function<void()> setOld;
    // A run that reaches its save with new values.
    std::function<CaliResult()> runToSave;
    // A run that fails after it changed values in use.
    std::function<CaliResult()> runFailing;
    // A run that reaches its save with exactly the values runFailing leaves
    // in use (for the rows that meet them).
    std::function<CaliResult()> runToLeft;
    // The plant line that holds runToSave's read-back of its save.
    QString holdReadBack;
    // The plant line that loses runFailing's put-back and its re-sends.
    QString dropPutBack;
};

inline QList<int> values(ProductionPlant* plant, const QList<int>& ids, bool saved)
{
    QList<int> out;
    for (int id : ids)
        out << (saved ? plant->savedParam(id) : plant->param(id));
    return out;
}

inline QString describe(const CaliResult& r)
{
    return QStringLiteral("outcome %1: %2").arg(int(r.outcome)).arg(r.text);
}

// The link gives up on a frame once, so that its recovery (a power cycle
// and log-in of its own, once a process) is spent, whoever spent it.
inline bool spendRecovery(const boardtest::Bench& bench, ElecFrame* link)
{
    const int given = boardtest::loggedText("elec").count(QStringLiteral("slotSendErr:"));
    bench.command(QStringLiteral("ignore 4"));
    link->getElecThParamCmd();
    return QTest::qWaitFor(
               [given] { return boardtest::loggedText("elec").count(QStringLiteral("slotSendErr:")) > given; }, 30000)
           && bench.linkDelivered(link);
}

// The board asks for a new log-in and the link has logged in.
inline bool boardAsksForLogIn(const boardtest::Bench& bench, ElecFrame* link)
{
    const int logins = bench.framesOf(ELEC_LOGIN).size();
    bench.command(QStringLiteral("relogin now"));
    return QTest::qWaitFor([&] { return bench.framesOf(ELEC_LOGIN).size() > logins; }, 10000)
           && bench.linkDelivered(link);
}

// The values of the ids in one write, in the order of ids (fewer when the
// write lacks one).
inline QList<int> written(const QList<QPair<int, qint32> >& pairs, const QList<int>& ids)
{
    QList<int> out;
    for (int id : ids)
        for (const auto& p : pairs)
            if (p.first == id)
                out << p.second;
    return out;
}

inline QList<int> firstSaved(ProductionPlant* plant, const QList<int>& ids)
{
    for (const auto& w : plant->paramWrites())
        if (w.first)
            return written(w.second, ids);
    return {};
}

// No saved write of exactly these values.
inline bool savedNever(ProductionPlant* plant, const QList<int>& ids, const QList<int>& v)
{
    for (const auto& w : plant->paramWrites())
        if (w.first && written(w.second, ids) == v)
            return false;
    return true;
}

// A run leaves the values in use not known, the board asks for a log-in,
// then a run fails and a run's save is refused. What the board keeps stays
// what it had before the first run; neither later run ends Failed (what
// the board keeps is not known), so the page keeps saying "unknown".
// When the last run arrives at the very values a lost put-back left in use,
// other values go in use before its saved write: taken, it ends Passed;
// refused, "unknown", never Passed; the board keeps what the saved write
// left.
inline void logInRequestForgetsNothing(const boardtest::Bench& bench, ElecFrame* link, const Calibration& c,
                                       Unknown how, Last last = Last::NewRefused)
{
    QVERIFY(last == Last::NewRefused || how == Unknown::PutBackLost);
    ProductionPlant* plant = bench.sim()->plant();
    if (last == Last::SameAfterFreshStart) {
        c.setOld();
        const CaliResult first = c.runToSave();
        QVERIFY2(first.outcome == CaliOutcome::Passed, qPrintable(describe(first)));
        const QList<int> kept = values(plant, c.ids, true);
        QVERIFY(bench.linkDelivered(link));
        plant->clearRecords();
        const CaliResult again = c.runToSave();
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(!savedNever(plant, c.ids, kept), "the run did not save the same values");
        QVERIFY2(again.outcome == CaliOutcome::Passed, qPrintable(describe(again)));
        QCOMPARE(values(plant, c.ids, true), kept);
        QCOMPARE(values(plant, c.ids, false), kept);
        return;
    }
    if (last == Last::PutBackBeforeSaveLost) {
        QVERIFY(spendRecovery(bench, link));
        // A run to its save counts the writes in use before it; the last of
        // them is the put-back.
        c.setOld();
        plant->clearRecords();
        const CaliResult counted = c.runToSave();
        QVERIFY2(counted.outcome == CaliOutcome::Passed, qPrintable(describe(counted)));
        int inUse = 0;
        for (const auto& w : plant->paramWrites()) {
            if (w.first)
                break;
            ++inUse;
        }
        QVERIFY(inUse > 0);
        c.setOld();
        QVERIFY(bench.linkDelivered(link));
        const QList<int> old = values(plant, c.ids, true);
        plant->clearRecords();
        bench.command(QStringLiteral("plant drop write 4 %1").arg(inUse - 1));
        bench.command(QStringLiteral("plant refuse save on"));
        const CaliResult refused = c.runToSave();
        bench.command(QStringLiteral("plant refuse save off"));
        bench.command(QStringLiteral("plant drop none"));
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(refused.outcome != CaliOutcome::Passed, qPrintable(describe(refused)));
        QCOMPARE(values(plant, c.ids, true), old);
        // Failed or nothing stored: the board has the old values in use too.
        if (refused.outcome != CaliOutcome::StoredUnknown)
            QCOMPARE(values(plant, c.ids, false), old);
        return;
    }
    if (how == Unknown::PutBackLost)
        QVERIFY(spendRecovery(bench, link));
    c.setOld();
    const QList<int> old = values(plant, c.ids, true);
    QCOMPARE(values(plant, c.ids, false), old);

    QList<int> left;
    if (how == Unknown::ReadBackHeld) {
        bench.command(c.holdReadBack);
        const CaliResult first = c.runToSave();
        QVERIFY2(first.outcome == CaliOutcome::StoredUnknown, qPrintable(describe(first)));
        QVERIFY(bench.linkDelivered(link));
        // What the held block brings when it comes: the values the run tried.
        left = firstSaved(plant, c.ids);
        QCOMPARE(left.size(), c.ids.size());
        QVERIFY(left != old);
    } else {
        bench.command(c.dropPutBack);
        const CaliResult first = c.runFailing();
        QVERIFY2(first.outcome == CaliOutcome::StoredUnknown, qPrintable(describe(first)));
        QVERIFY(bench.linkDelivered(link));
        left = values(plant, c.ids, false);
        QVERIFY(left != old);
    }
    QCOMPARE(values(plant, c.ids, true), old);

    QVERIFY(boardAsksForLogIn(bench, link));
    // A late block comes just before the answer to the next read, if one
    // is asked.
    if (how == Unknown::ReadBackHeld)
        bench.command(QStringLiteral("plant release onread"));
    plant->clearRecords();

    const CaliResult failing = c.runFailing();
    QVERIFY2(failing.outcome == CaliOutcome::NothingStored || failing.outcome == CaliOutcome::StoredUnknown,
             qPrintable(describe(failing)));
    QVERIFY(bench.linkDelivered(link));
    QCOMPARE(values(plant, c.ids, true), old);

    if (last != Last::NewRefused)
        QCOMPARE(values(plant, c.ids, false), left);
    if (last != Last::SameTaken)
        bench.command(QStringLiteral("plant refuse save on"));
    const CaliResult refused = last == Last::NewRefused ? c.runToSave() : c.runToLeft();
    bench.command(QStringLiteral("plant refuse save off"));
    QVERIFY(bench.linkDelivered(link));
    if (last != Last::NewRefused) {
        QVERIFY2(!savedNever(plant, c.ids, left), "the run did not save the values left in use");
        QCOMPARE(values(plant, c.ids, true), last == Last::SameTaken ? left : old);
        if (last == Last::SameTaken) {
            // Other values went in use before the saved write: its read-back
            // shows it taken.
            QVERIFY2(refused.outcome == CaliOutcome::Passed, qPrintable(describe(refused)));
            QCOMPARE(values(plant, c.ids, false), left);
            return;
        }
        // Refused, and the values in use at its start were not known to be
        // kept: not saved as the old ones.
        QVERIFY2(refused.outcome == CaliOutcome::StoredUnknown, qPrintable(describe(refused)));
        QVERIFY(refused.text.endsWith(QStringLiteral("板卡保存的参数未知")));
        return;
    }
    if (how == Unknown::PutBackLost) {
        // It reached its save: the old values it found in use are not known
        // to be kept, so they are not saved in their place.
        QVERIFY2(refused.outcome == CaliOutcome::StoredUnknown, qPrintable(describe(refused)));
        QVERIFY(refused.text.endsWith(QStringLiteral("板卡保存的参数未知")));
    } else {
        // The block owed from before has not come: no read is asked, the run
        // stores nothing (the page's "unknown" stands).
        QVERIFY2(refused.outcome == CaliOutcome::NothingStored, qPrintable(describe(refused)));
    }
    QVERIFY2(savedNever(plant, c.ids, left), "the values left in use were saved as the old ones");
    QCOMPARE(values(plant, c.ids, true), old);
}

} // namespace logintest
