#pragma once

// A board that restarts during a calibration, as every calibration test
// drives it with its own runs: the run in hand ends saying so and passes on
// nothing it did not measure on its own values; the next run starts the
// board afresh (the link's power cycle and log-in) and ends as on a fresh
// start. A block the board never sends holds up one run, not every later one.
// Beside it, without a restart, the save's own confirmation: other values go
// in use before the saved write, so that its read-back tells.

#include "boardfixture.h"
#include "productionplant.h"

#include "Config/AppPaths.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/elecframe.h"
#include "ElecBox/elecuart.h"
#include "Global/testvarsingleton.h"
#include "Util/Production/calioutcome.h"

#include <QDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace logintest {

// The scenario's rows, the same for every calibration.
enum class Row {
    RestartMeasuring,  // the board restarts while the run measures or searches
    RestartBeforeSave, // right after the put-back before the saved write
    RestartReadBack,   // right after it took the saved write
    NoBlock,           // the start read is answered without its block, then three runs
    LostPutBackSame,   // a failing run's put-back lost, a fresh start, then a run at the values kept
    LostPutBackRefused, // the same, then a run at the values tried, its save refused
    RestartFailingPutBack, // a failing run: the board restarts right after its put-back
    PutBackPastBound,  // the board restarts and its log-in never goes through
    FreshStartNotBack, // the fresh start's board does not log in
    BlockJustBefore,   // a block asked for just before the run comes within the link's bound
};

inline void addRows()
{
    QTest::addColumn<int>("row");
    QTest::newRow("restart while measuring") << int(Row::RestartMeasuring);
    QTest::newRow("restart between the put-back and the save") << int(Row::RestartBeforeSave);
    QTest::newRow("restart during the read-back") << int(Row::RestartReadBack);
    QTest::newRow("block answered without its block, then three runs") << int(Row::NoBlock);
    QTest::newRow("put-back lost, a fresh start, a run at the same values") << int(Row::LostPutBackSame);
    QTest::newRow("restart during a failing run's put-back") << int(Row::RestartFailingPutBack);
    QTest::newRow("fresh start, the board does not log in") << int(Row::FreshStartNotBack);
    QTest::newRow("a block asked just before the run") << int(Row::BlockJustBefore);
}

// The rows whose road after the calibration's own is the one every
// calibration shares (the put-back, its fresh start, the save): one
// calibration's table has them.
inline void addSharedRows()
{
    QTest::newRow("put-back lost, a fresh start, the values tried refused") << int(Row::LostPutBackRefused);
    QTest::newRow("restart, its log-in never through") << int(Row::PutBackPastBound);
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
    // A run that reaches its save with exactly the values setOld keeps
    // (none: the row is skipped).
    std::function<CaliResult()> runToOld;
    // The plant line that loses runFailing's put-back and its re-sends.
    QString dropPutBack;
    // The prefix of the run files named after the run's outcome (empty where
    // the file names its measurement only).
    QString runFile;
    // The plant lines that restart the board while runToSave measures (or
    // searches), and right after the put-back before its saved write.
    QString restartMeasuring;
    QString restartBeforeSave;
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

// The fresh starts the program made so far (its log says each).
inline int freshStarts()
{
    return boardtest::loggedText("main").count(QStringLiteral("the board is started afresh"));
}

// The run files named passed so far.
inline int passFiles(const QString& prefix)
{
    return QDir(AppPaths::appPath(QStringLiteral("selfCheckFile/Production")))
        .entryList({prefix + QStringLiteral("Pass_*.csv")}, QDir::Files)
        .size();
}

inline const QString& restarted()
{
    static const QString text = QStringLiteral("板卡已重启，请重新进行此项");
    return text;
}

// The writes in use before the put-back of runFailing: the last number of
// its dropPutBack line ("plant drop write 4 <after>").
inline int writesBeforePutBack(const Calibration& c)
{
    return c.dropPutBack.split(QLatin1Char(' ')).last().toInt();
}

// The board restarts (it then uses what it keeps and asks for a log-in) at
// a point of a run, or owes a block it will never send. The run in hand
// never passes and saves nothing it measured on values it did not put in
// use; it says the board restarted. The next run begins with the link's own
// power cycle and log-in and ends as on a fresh start.
inline void boardRestarts(const boardtest::Bench& bench, ElecFrame* link, const Calibration& c, Row row)
{
    ProductionPlant* plant = bench.sim()->plant();
    if (row == Row::LostPutBackSame || row == Row::LostPutBackRefused) {
        if (row == Row::LostPutBackSame && !c.runToOld)
            QSKIP("no run that arrives at the values kept");
        // Else the link's recovery of the lost put-back would start the
        // board afresh, not the run.
        QVERIFY(spendRecovery(bench, link));
    }
    c.setOld();
    const QList<int> old = values(plant, c.ids, true);
    QCOMPARE(values(plant, c.ids, false), old);
    int powerOns = bench.sim()->powerOnCount();
    const int startsBefore = freshStarts();
    const auto freshPass = [&](int starts) {
        const CaliResult r = c.runToSave();
        QVERIFY2(r.outcome == CaliOutcome::Passed, qPrintable(describe(r)));
        QVERIFY(bench.linkDelivered(link));
        // The link's own start power-cycled the board (once for the rows).
        QCOMPARE(freshStarts(), startsBefore + starts);
        QVERIFY(bench.sim()->powerOnCount() > powerOns);
        QCOMPARE(values(plant, c.ids, false), values(plant, c.ids, true));
        QVERIFY(values(plant, c.ids, true) != old);
    };
    // The run in hand said the board restarted and saved nothing: the board
    // keeps its old values and has them in use.
    const auto restartedNothingSaved = [&](const CaliResult& r, const char* savedWrite) {
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(describe(r)));
        QCOMPARE(r.text, restarted());
        for (const auto& w : plant->paramWrites())
            QVERIFY2(!w.first, savedWrite);
        QCOMPARE(values(plant, c.ids, true), old);
        QCOMPARE(values(plant, c.ids, false), old);
    };

    switch (row) {
    case Row::RestartMeasuring:
    case Row::RestartBeforeSave: {
        // The board restarts while the run measures, or right after it took
        // the put-back before the saved write: the saved write never goes
        // out, and the board has what it keeps in use.
        bench.command(row == Row::RestartMeasuring ? c.restartMeasuring : c.restartBeforeSave);
        restartedNothingSaved(c.runToSave(), "a saved write after the board restarted");
        break;
    }
    case Row::RestartReadBack: {
        // The saved write went out before the board asked: not known.
        bench.command(QStringLiteral("plant restart after save 1"));
        const int passed = c.runFile.isEmpty() ? 0 : passFiles(c.runFile);
        const CaliResult r = c.runToSave();
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(r.outcome == CaliOutcome::StoredUnknown, qPrintable(describe(r)));
        QCOMPARE(r.text, restarted() + QStringLiteral("\n板卡保存的参数未知"));
        // Its run file is no pass either.
        if (!c.runFile.isEmpty())
            QCOMPARE(passFiles(c.runFile), passed);
        break;
    }
    case Row::NoBlock: {
        bench.command(QStringLiteral("plant drop block 1"));
        const CaliResult r = c.runToSave();
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(describe(r)));
        QCOMPARE(values(plant, c.ids, true), old);
        // The block never comes: the first of three runs starts the board
        // afresh, the other two need no start.
        for (int i = 0; i < 3; ++i) {
            freshPass(1);
            if (QTest::currentTestFailed())
                return;
        }
        return;
    }
    case Row::RestartFailingPutBack: {
        // The board restarts right after it took the failing run's put-back:
        // nothing was saved, it uses what it keeps, and the put-back read
        // back after the log-in confirms that: the run says the board
        // restarted, and nothing else.
        bench.command(QStringLiteral("plant restart after write %1").arg(writesBeforePutBack(c) + 1));
        restartedNothingSaved(c.runFailing(), "a saved write in a failing run");
        break;
    }
    case Row::PutBackPastBound: {
        // The board restarts while the run measures, and the log-in it asks
        // for never goes through: the put-back, which must follow it, is
        // given up at its bound. Nothing was saved: the program starts the
        // board afresh, which does not log in either, and says both. (The
        // waits are shortened: the fresh start tries its log-in five times.)
        QVERIFY(spendRecovery(bench, link));
        powerOns = bench.sim()->powerOnCount();
        bench.command(QStringLiteral("deaf login on"));
        bench.command(c.restartMeasuring);
        CaliResult r;
        {
            tqtest::TimingScale shorter(0.15);
            r = c.runToSave();
        }
        bench.command(QStringLiteral("deaf login off"));
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(describe(r)));
        QCOMPARE(r.text, restarted() + QStringLiteral("\n板卡重启后未恢复连接\n板卡正在使用的参数未知，请重启仪器后再进行测试"));
        QVERIFY2(boardtest::loggedText("main").contains(QStringLiteral("nothing put back")),
                 "the put-back did not wait for the log-in");
        QCOMPARE(freshStarts(), startsBefore + 1);
        QVERIFY(bench.sim()->powerOnCount() > powerOns);
        for (const auto& w : plant->paramWrites())
            QVERIFY2(!w.first, "a saved write after the board restarted");
        QCOMPARE(values(plant, c.ids, true), old);
        return;
    }
    case Row::FreshStartNotBack: {
        // The board asked for a log-in: the run's fresh start power-cycles
        // it, and it does not log in again. The run touches nothing and says
        // the board did not come back. (The start's waits are shortened: the
        // link tries its log-in five times.)
        QVERIFY(boardAsksForLogIn(bench, link));
        bench.command(QStringLiteral("deaf login on"));
        plant->clearRecords();
        CaliResult r;
        {
            tqtest::TimingScale shorter(0.15);
            r = c.runToSave();
        }
        bench.command(QStringLiteral("deaf login off"));
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(describe(r)));
        QCOMPARE(r.text, QStringLiteral("超时\n板卡重启后未恢复连接"));
        QCOMPARE(freshStarts(), startsBefore + 1);
        QVERIFY(bench.sim()->powerOnCount() > powerOns);
        QVERIFY(plant->paramWrites().isEmpty());
        QCOMPARE(values(plant, c.ids, true), old);
        QCOMPARE(values(plant, c.ids, false), old);
        return;
    }
    case Row::BlockJustBefore: {
        // A block asked for just before the run, held by the board for a
        // moment: the run waits for it, and needs no fresh start.
        bench.command(QStringLiteral("plant hold block 1"));
        const int reads = bench.framesOf(0xCD20).size();
        link->getElecParamCmd();
        QVERIFY(QTest::qWaitFor([&] { return bench.framesOf(0xCD20).size() > reads; }, 10000));
        QVERIFY(link->paramsOwed());
        QTimer::singleShot(int(BoardTiming::scaled(ElecUart::kFrameBoundMs / 4)),
                           [&bench] { bench.command(QStringLiteral("plant release")); });
        const CaliResult r = c.runToSave();
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(r.outcome == CaliOutcome::Passed, qPrintable(describe(r)));
        QCOMPARE(freshStarts(), startsBefore);
        QCOMPARE(bench.sim()->powerOnCount(), powerOns);
        QCOMPARE(values(plant, c.ids, false), values(plant, c.ids, true));
        return;
    }
    case Row::LostPutBackSame:
    case Row::LostPutBackRefused: {
        // A failing run whose put-back and its re-sends are lost saved
        // nothing: the board keeps its old values, and the program starts it
        // afresh so that it uses them again. The run says what it found and
        // no more.
        bench.command(c.dropPutBack);
        const CaliResult r = c.runFailing();
        QVERIFY(bench.linkDelivered(link));
        bench.command(QStringLiteral("plant drop none"));
        QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(describe(r)));
        QVERIFY2(!r.text.contains(QStringLiteral("参数未知")) && !r.text.isEmpty(), qPrintable(describe(r)));
        QCOMPARE(freshStarts(), startsBefore + 1);
        QVERIFY(bench.sim()->powerOnCount() > powerOns);
        for (const auto& w : plant->paramWrites())
            QVERIFY2(!w.first, "a saved write in a failing run");
        QCOMPARE(values(plant, c.ids, true), old);
        QCOMPARE(values(plant, c.ids, false), old);
        powerOns = bench.sim()->powerOnCount();
        plant->clearRecords();
        // What is in use is known to be kept: the next run needs no start of
        // its own. At the values kept it saves them and passes; at the
        // values the lost put-back tried, its save refused, the old values
        // are confirmed again and it fails plainly.
        CaliResult next;
        if (row == Row::LostPutBackSame) {
            next = c.runToOld();
        } else {
            bench.command(QStringLiteral("plant refuse save on"));
            next = c.runToLeft();
            bench.command(QStringLiteral("plant refuse save off"));
        }
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(next.outcome == (row == Row::LostPutBackSame ? CaliOutcome::Passed : CaliOutcome::Failed),
                 qPrintable(describe(next)));
        if (row == Row::LostPutBackRefused)
            QCOMPARE(next.text, QStringLiteral("超时"));
        QCOMPARE(freshStarts(), startsBefore + 1);
        QCOMPARE(bench.sim()->powerOnCount(), powerOns);
        QCOMPARE(values(plant, c.ids, true), old);
        QCOMPARE(values(plant, c.ids, false), old);
        return;
    }
    }
    // A check in restartedNothingSaved that failed ends the row there too.
    if (QTest::currentTestFailed())
        return;
    // The next run starts the board afresh first.
    freshPass(1);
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

// No saved write of exactly these values.
inline bool savedNever(ProductionPlant* plant, const QList<int>& ids, const QList<int>& v)
{
    for (const auto& w : plant->paramWrites())
        if (w.first && written(w.second, ids) == v)
            return false;
    return true;
}

// The save's rows, the same for every calibration; no log-in request in them.
enum class SaveRow {
    PutBackLost,     // the put-back before the saved write and its re-sends lost, the save refused
    PutBackRefused,  // the put-back before the saved write answered but not taken, the save refused
    SameAgain,       // a run passes, the next arrives at the values it saved
    SameRefused,     // as SameAgain, the second save refused
    BeforeTakenLost, // the put-back before the saved write taken, its read-back and the next put-back lost
    BeforeTakenLostInTest, // the same while a patient test runs
};

inline void addSaveRows()
{
    QTest::addColumn<int>("row");
    QTest::newRow("put-back before the save lost, save refused") << int(SaveRow::PutBackLost);
    QTest::newRow("put-back before the save not taken, save refused") << int(SaveRow::PutBackRefused);
    QTest::newRow("same values again") << int(SaveRow::SameAgain);
    QTest::newRow("same values again, save refused") << int(SaveRow::SameRefused);
    QTest::newRow("put-back before the save taken, then the link lost") << int(SaveRow::BeforeTakenLost);
}

// The same during a patient test: the road after the put-back is the one
// every calibration shares, so one calibration's table has it.
inline void addSaveRowInTest()
{
    QTest::newRow("put-back before the save taken, then the link lost, in a test") << int(SaveRow::BeforeTakenLostInTest);
}

// The saved write's read-back confirms it: a put-back before it that is
// lost saves nothing and never ends Passed; a run at the very values in use
// (those the run before saved) saves them and ends Passed.
inline void saveConfirms(const boardtest::Bench& bench, ElecFrame* link, const Calibration& c, SaveRow row)
{
    ProductionPlant* plant = bench.sim()->plant();
    if (row == SaveRow::SameAgain || row == SaveRow::SameRefused) {
        c.setOld();
        const CaliResult first = c.runToSave();
        QVERIFY2(first.outcome == CaliOutcome::Passed, qPrintable(describe(first)));
        const QList<int> kept = values(plant, c.ids, true);
        QVERIFY(bench.linkDelivered(link));
        plant->clearRecords();
        if (row == SaveRow::SameRefused)
            bench.command(QStringLiteral("plant refuse save on"));
        const CaliResult again = c.runToSave();
        bench.command(QStringLiteral("plant refuse save off"));
        QVERIFY(bench.linkDelivered(link));
        QVERIFY2(!savedNever(plant, c.ids, kept), "the run did not save the same values");
        // Refused: the board answered every write and still keeps (and,
        // after the put-back, uses) what it had, so the run knows it failed.
        QVERIFY2(again.outcome == (row == SaveRow::SameAgain ? CaliOutcome::Passed : CaliOutcome::Failed),
                 qPrintable(describe(again)));
        QCOMPARE(values(plant, c.ids, true), kept);
        QCOMPARE(values(plant, c.ids, false), kept);
        return;
    }
    QVERIFY(spendRecovery(bench, link));
    const bool taken = row == SaveRow::BeforeTakenLost || row == SaveRow::BeforeTakenLostInTest;
    // At the values kept the put-back before the saved write is other than
    // both: what nobody chose.
    const auto runOnce = [&c, taken] { return taken ? c.runToOld() : c.runToSave(); };
    if (taken && !c.runToOld)
        QSKIP("no run that arrives at the values kept");
    // A run to its save counts the writes in use before it; the last of
    // them is the put-back. Its read-back is the next block asked for.
    c.setOld();
    plant->clearRecords();
    const int framesBefore = bench.sim()->mainFrames().size();
    const CaliResult counted = runOnce();
    QVERIFY2(counted.outcome == CaliOutcome::Passed, qPrintable(describe(counted)));
    int inUse = 0;
    for (const auto& w : plant->paramWrites()) {
        if (w.first)
            break;
        ++inUse;
    }
    QVERIFY(inUse > 0);
    int readsBefore = 0;
    {
        const QList<BoardSim::HostFrame> frames = bench.sim()->mainFrames().mid(framesBefore);
        int writes = 0;
        for (const auto& f : frames) {
            if (f.cmd == 0xCD21)
                ++writes;
            else if (f.cmd == 0xCD20 && writes < inUse)
                ++readsBefore;
        }
    }
    if (taken) {
        c.setOld();
        QVERIFY(bench.linkDelivered(link));
        const QList<int> old = values(plant, c.ids, true);
        plant->clearRecords();
        const int starts = freshStarts();
        const int powerOns = bench.sim()->powerOnCount();
        // The put-back before the save is taken, its read-back never comes,
        // the put-back after it and its re-sends are lost: the board uses
        // what nobody chose. Nothing was saved: the program starts it afresh
        // so that it uses what it keeps, or, during a test, says what to do.
        bench.command(QStringLiteral("plant drop block 1 %1").arg(readsBefore));
        bench.command(QStringLiteral("plant drop write 4 %1").arg(inUse));
        const bool inTest = row == SaveRow::BeforeTakenLostInTest;
        if (inTest)
            TestVarSingleton::getInstance()->devState = 2;
        const CaliResult r = runOnce();
        TestVarSingleton::getInstance()->devState = 1;
        // The put-back's last re-send may still be on its way.
        QVERIFY(bench.linkDelivered(link));
        bench.command(QStringLiteral("plant drop none"));
        QVERIFY2(r.outcome == CaliOutcome::NothingStored, qPrintable(describe(r)));
        for (const auto& w : plant->paramWrites())
            QVERIFY2(!w.first, "a saved write after the put-back before it not confirmed");
        QCOMPARE(values(plant, c.ids, true), old);
        if (inTest) {
            QCOMPARE(r.text, QStringLiteral("超时\n板卡正在使用的参数未知，请重启仪器后再进行测试"));
            QCOMPARE(freshStarts(), starts);
            QCOMPARE(bench.sim()->powerOnCount(), powerOns);
            QVERIFY(values(plant, c.ids, false) != old);
        } else {
            QCOMPARE(r.text, QStringLiteral("超时"));
            QCOMPARE(freshStarts(), starts + 1);
            QVERIFY(bench.sim()->powerOnCount() > powerOns);
            QCOMPARE(values(plant, c.ids, false), old);
        }
        return;
    }
    c.setOld();
    QVERIFY(bench.linkDelivered(link));
    const QList<int> old = values(plant, c.ids, true);
    plant->clearRecords();
    if (row == SaveRow::PutBackLost)
        bench.command(QStringLiteral("plant drop write 4 %1").arg(inUse - 1));
    else
        bench.command(QStringLiteral("plant refuse write 1 %1").arg(inUse - 1));
    bench.command(QStringLiteral("plant refuse save on"));
    const CaliResult refused = c.runToSave();
    bench.command(QStringLiteral("plant refuse save off"));
    bench.command(QStringLiteral("plant drop none"));
    QVERIFY(bench.linkDelivered(link));
    QVERIFY2(refused.outcome != CaliOutcome::Passed, qPrintable(describe(refused)));
    QCOMPARE(values(plant, c.ids, true), old);
    // Lost or not taken, its read-back shows the write not in use: no saved
    // write goes out, and the values of the start are back in use.
    QVERIFY2(refused.outcome == CaliOutcome::NothingStored, qPrintable(describe(refused)));
    QCOMPARE(refused.text, QStringLiteral("超时"));
    for (const auto& w : plant->paramWrites())
        QVERIFY2(!w.first, "a saved write after a put-back not confirmed");
    QCOMPARE(values(plant, c.ids, false), old);
}

// A production check whose parameter read is answered without its block
// (drop: the plant line that loses it) fails with the time-out, and the
// block stays owed; the next check starts the board afresh (the link's own
// power cycle and log-in) and passes; a further one passes without another
// start. check runs one check to its end, the plant set up for it: empty
// when it passed, else its failure text. A check writes no parameter.
inline void checkAfterNoBlock(const boardtest::Bench& bench, ElecFrame* link, const QString& drop,
                              const std::function<QString()>& check)
{
    const int starts = freshStarts();
    const int powerOns = bench.sim()->powerOnCount();
    bench.command(drop);
    const QString failed = check();
    QVERIFY(bench.linkDelivered(link));
    QCOMPARE(failed, QStringLiteral("超时"));
    QVERIFY2(link->paramsOwed(), "the lost block is not owed: the row tests nothing");
    QCOMPARE(freshStarts(), starts);
    QCOMPARE(bench.sim()->powerOnCount(), powerOns);

    const QString next = check();
    QVERIFY(bench.linkDelivered(link));
    QCOMPARE(next, QString());
    QCOMPARE(freshStarts(), starts + 1);
    const int cycled = bench.sim()->powerOnCount();
    QVERIFY(cycled > powerOns);

    const QString further = check();
    QVERIFY(bench.linkDelivered(link));
    QCOMPARE(further, QString());
    QCOMPARE(freshStarts(), starts + 1);
    QCOMPARE(bench.sim()->powerOnCount(), cycled);
    QVERIFY(bench.sim()->plant()->paramWrites().isEmpty());
}

// A production check during which the board restarts (restart: the plant
// line) ends saying so, whatever it measured; the next check starts the
// board afresh and passes. check as for checkAfterNoBlock.
inline void checkAfterRestart(const boardtest::Bench& bench, ElecFrame* link, const QString& restart,
                              const std::function<QString()>& check)
{
    const int starts = freshStarts();
    bench.command(restart);
    const QString failed = check();
    QVERIFY(bench.linkDelivered(link));
    QCOMPARE(failed, restarted());
    QCOMPARE(freshStarts(), starts);

    const int powerOns = bench.sim()->powerOnCount();
    const QString next = check();
    QVERIFY(bench.linkDelivered(link));
    QCOMPARE(next, QString());
    QCOMPARE(freshStarts(), starts + 1);
    QVERIFY(bench.sim()->powerOnCount() > powerOns);
    QVERIFY(bench.sim()->plant()->paramWrites().isEmpty());
}

} // namespace logintest
