// The LED calibration against the simulated board's LEDs through the real
// main-board link: the current steps (far off halfway toward an end of the
// range, near one step toward the target, never out of the range), the
// search over ten LEDs and the saved parameters in LED order, and that a
// failed or interrupted calibration leaves the saved currents as they were
// and puts the ones in use back; a save the board does not confirm fails
// and saves the old currents and feedback values again.

#include "ledbench.h"
#include "loginrequest.h"

#include "ElecBox/boardtiming.h"

#include "Util/Production/ledbase.h"
#include "Util/Production/ledcali.h"

using ledtest::LedBench;
using ledtest::Pairs;
using ledtest::Write;

namespace {

// The steps are the base's protected members.
struct Stepper : LedBase
{
    using LedBase::setNewLedCur;
};

const QList<int> kStoredCurrents{20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

QString cardPulled() { return QStringLiteral("LED校准失败,中途拔卡"); }
QString timeout() { return QStringLiteral("超时"); }

} // namespace

class TestLedCali : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_bench.start(); }
    void cleanupTestCase() { m_bench.stop(); }
    void init() { m_bench.reset(); }

    void nextCurrent_data();
    void nextCurrent();
    void stepIsWrittenUnsaved();
    void calibratesAndSavesInLedOrder();
    void ledThatNeverHoldsTimesOut();
    void cardPulledDuringLastHoldSavesNothing();
    void cardPulledWhileHeating();
    void heaterNeverReady();
    void temperatureNotSettled();
    void unconfirmedSaveFails_data();
    void unconfirmedSaveFails();
    void failedSearchThenLostReadBack();
    void searchedCurrentConfirmed_data();
    void searchedCurrentConfirmed();
    void lostBlockTimesOutAtTheSharedBound_data();
    void lostBlockTimesOutAtTheSharedBound();
    void boardRestarts_data();
    void boardRestarts();
    void saveConfirms_data();
    void saveConfirms();
    void boardSilentTimesOut();

private:
    // The calibration as the shared scenarios drive it.
    logintest::Calibration calibration();
    QString calibrate(int target, Pairs& results)
    {
        return m_bench.run([target, &results] { return LedCali::getInstance()->startLedCali(target, results).text; });
    }
    // Nothing saved, and the currents in use back at the stored ones.
    void verifyBoardUnchanged()
    {
        QCOMPARE(LedBench::describe(m_bench.savedWrites()), QString());
        QCOMPARE(m_bench.currents(true), kStoredCurrents);
        QTRY_COMPARE_WITH_TIMEOUT(m_bench.currents(false), kStoredCurrents, 10000);
    }

    LedBench m_bench;
};

void TestLedCali::nextCurrent_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("next");
    // Just inside 20 % in single precision: one step.
    QTest::newRow("2240 of 2800") << 28 << 2240 << 2800 << 29;
    // Just outside: halfway toward the bottom.
    QTest::newRow("3360 of 2800") << 30 << 3360 << 2800 << 20;
    QTest::newRow("dark, 40 at 1000") << 40 << 1000 << 2800 << 50;
    QTest::newRow("bright, 40 at 4000") << 40 << 4000 << 2800 << 25;
    QTest::newRow("bright, 11 at 4000") << 11 << 4000 << 2800 << 10;
    QTest::newRow("dark, 1400 target") << 20 << 1000 << 1400 << 40;
    // Below the target raises, whether inside 50 or not.
    QTest::newRow("target - 50") << 30 << 2750 << 2800 << 31;
    QTest::newRow("target - 10") << 30 << 2790 << 2800 << 31;
    QTest::newRow("target - 100") << 30 << 2700 << 2800 << 31;
    QTest::newRow("target + 50") << 30 << 2850 << 2800 << 29;
    QTest::newRow("target + 100") << 30 << 2900 << 2800 << 29;
    QTest::newRow("on target") << 30 << 2800 << 2800 << 30;
    // Never beyond the range.
    QTest::newRow("top, one up") << 60 << 2700 << 2800 << 60;
    QTest::newRow("bottom, one down") << 10 << 2900 << 2800 << 10;
    QTest::newRow("top, far dark") << 60 << 100 << 2800 << 60;
    QTest::newRow("bottom, far bright") << 10 << 9000 << 2800 << 10;
}

void TestLedCali::nextCurrent()
{
    QFETCH(int, current);
    QFETCH(int, value);
    QFETCH(int, target);
    QFETCH(int, next);
    QCOMPARE(LedBase::nextCurrent(current, value, target), next);
}

void TestLedCali::stepIsWrittenUnsaved()
{
    Stepper stepper;
    int current = 28;
    m_bench.run([&stepper, &current] {
        stepper.setNewLedCur(3, 2240, 2800, current);
        return QString();
    });
    QCOMPARE(current, 29);
    // LED 3 is id 4; the board uses it and keeps its stored 23.
    QTRY_COMPARE_WITH_TIMEOUT(m_bench.plant()->param(4), 29, 10000);
    QCOMPARE(m_bench.plant()->savedParam(4), 23);
    const QList<Write> w = m_bench.writes();
    QVERIFY(!w.isEmpty());
    for (const Write& one : w)
        QCOMPARE(one, Write(false, {qMakePair(4, 29)}));
}

void TestLedCali::calibratesAndSavesInLedOrder()
{
    // Each LED's value per unit of current (and the start it finds) makes
    // it take a different road to 2800.
    m_bench.command(QStringLiteral("plant led gain 1 140"));   // 21 -> 2940: one down
    m_bench.plant()->setRamBlockField(2, QByteArray(1, '\0')); // LED 2 stored at 0: starts at 10
    m_bench.command(QStringLiteral("plant led gain 3 70"));    // 23 -> 1610: halfway up, then down
    m_bench.command(QStringLiteral("plant led fixed 4 2800")); // holds at once
    m_bench.command(QStringLiteral("plant led gain 5 280"));   // far too bright: down to the bottom
    m_bench.command(QStringLiteral("plant led gain 6 46.5"));  // dim: up to the top
    // 29 -> 2660, 30 -> 2750 (50 below: must go up), 31 -> 2840.
    m_bench.command(QStringLiteral("plant led gain 9 90"));
    m_bench.command(QStringLiteral("plant led offset 9 50"));

    Pairs results;
    QCOMPARE(calibrate(2800, results), QString());
    const Pairs expected{{28, 2800}, {20, 2800}, {28, 2800}, {40, 2800}, {24, 2800},
                         {10, 2800}, {60, 2790}, {28, 2800}, {28, 2800}, {31, 2840}};
    QCOMPARE(results, expected);

    // One save (the link may re-send it) of twenty pairs: LED i's current
    // as id i + 1, then its value as id i + 47.
    QList<QPair<int, qint32> > order;
    for (int i = 0; i < 10; ++i)
        order << qMakePair(i + 1, qint32(expected[i].first)) << qMakePair(i + 47, qint32(expected[i].second));
    const QList<Write> saved = m_bench.savedWrites();
    QVERIFY(!saved.isEmpty());
    for (const Write& w : saved)
        QCOMPARE(w.second, order);
    // The save is the last write, the steps before it were not saved.
    QCOMPARE(m_bench.writes().last().first, true);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(m_bench.plant()->savedParam(i + 1), expected[i].first);
        QCOMPARE(m_bench.plant()->savedParam(i + 47), expected[i].second);
    }

    // LED 2 went to 10 unsaved before its first step; no step left 10..60.
    // The write just before the save puts the currents the board had back
    // in use (LED 2's 0 too); it is no step.
    const QList<Write> writes = m_bench.writes();
    int firstSaved = 0;
    while (firstSaved < writes.size() && !writes.at(firstSaved).first)
        ++firstSaved;
    QVERIFY(firstSaved > 0);
    QList<QPair<int, qint32> > restored;
    for (int i = 0; i < 10; ++i)
        restored << qMakePair(i + 1, qint32(i == 2 ? 0 : kStoredCurrents.at(i)));
    // Where the board had the current the save carries, another one: the
    // read-back then shows whether the save was taken.
    const Write pre = writes.at(firstSaved - 1);
    QCOMPARE(pre.first, false);
    for (const auto& r : restored) {
        const qint32 toSave = order.at(order.indexOf(qMakePair(r.first, qint32(expected[r.first - 1].first)))).second;
        bool found = false;
        for (const auto& p : pre.second) {
            if (p.first != r.first)
                continue;
            found = true;
            if (r.second != toSave)
                QCOMPARE(p.second, r.second);
            else
                QVERIFY2(p.second != toSave, qPrintable(QStringLiteral("LED %1 at %2").arg(r.first).arg(p.second)));
        }
        QVERIFY(found);
    }
    QList<QPair<int, qint32> > steps;
    for (int i = 0; i < firstSaved - 1; ++i)
        steps << writes.at(i).second;
    QVERIFY(steps.contains(qMakePair(3, qint32(10))));
    QVERIFY(steps.indexOf(qMakePair(3, qint32(10))) < steps.indexOf(qMakePair(3, qint32(35))));
    for (const auto& s : steps)
        QVERIFY2(s.second >= 10 && s.second <= 60, qPrintable(QStringLiteral("id %1 at %2").arg(s.first).arg(s.second)));
    QVERIFY(LedBench::logged(QStringLiteral("Led cur out range cur:0")) >= 1);

    QCOMPARE(LedBench::runFiles(QStringLiteral("LED_CALI_Pass_")).size(), 1);
    QCOMPARE(LedBench::allRunFiles().size(), 1);
}

void TestLedCali::ledThatNeverHoldsTimesOut()
{
    m_bench.command(QStringLiteral("plant led neverhold 0 on"));
    const int stepsBefore = LedBench::logged(QStringLiteral("Led0 ledCur:"));
    const int nextLed = LedBench::logged(QStringLiteral("Cali led1"));
    Pairs results;
    QCOMPARE(calibrate(2800, results), timeout());
    QCOMPARE(results, Pairs());
    // 120 steps, then the end.
    QCOMPARE(LedBench::logged(QStringLiteral("Led0 ledCur:")) - stepsBefore, 120);
    QCOMPARE(LedBench::logged(QStringLiteral("Cali led1")), nextLed);
    verifyBoardUnchanged();
    QCOMPARE(LedBench::runFiles(QStringLiteral("LED_CALI_Fail_")).size(), 1);
    QCOMPARE(LedBench::allRunFiles().size(), 1);
}

void TestLedCali::cardPulledDuringLastHoldSavesNothing()
{
    // LED 0 steps from 20 to 28; LEDs 1 to 8 hold at once; LED 9 reads 2900
    // at its stored 29, steps to 28 and holds, and the card goes during
    // that hold.
    const int lastLed = LedBench::logged(QStringLiteral("Cali led9"));
    for (int i = 1; i < 9; ++i)
        m_bench.command(QStringLiteral("plant led fixed %1 2800").arg(i));
    m_bench.command(QStringLiteral("plant led pullat 4 when 9 28"));
    Pairs results;
    QCOMPARE(calibrate(2800, results), cardPulled());
    QCOMPARE(results.size(), 9);
    QCOMPARE(results.first(), qMakePair(28, 2800));
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
    QCOMPARE(LedBench::logged(QStringLiteral("Cali led9")), lastLed + 1);
    verifyBoardUnchanged();
    QCOMPARE(LedBench::runFiles(QStringLiteral("LED_CALI_Fail_")).size(), 1);
}

void TestLedCali::cardPulledWhileHeating()
{
    // A heater still short of its target when the card is found missing.
    m_bench.command(QStringLiteral("heatstep 100000"));
    m_bench.setCard(false);
    Pairs results;
    QCOMPARE(calibrate(2800, results), cardPulled());
    QCOMPARE(results, Pairs());
    QCOMPARE(LedBench::describe(m_bench.writes()), QString());
    QCOMPARE(LedBench::allRunFiles(), QStringList());
}

void TestLedCali::heaterNeverReady()
{
    m_bench.command(QStringLiteral("heat silent on"));
    // 1800 rounds of 100 ms: on a faster clock.
    tqtest::TimingScale quick(0.01);
    Pairs results;
    QCOMPARE(calibrate(2800, results), QStringLiteral("加热超时"));
    QCOMPARE(LedBench::describe(m_bench.writes()), QString());
    QCOMPARE(LedBench::allRunFiles(), QStringList());
}

void TestLedCali::temperatureNotSettled()
{
    // The heater reports its target while the frames read 30 degC.
    m_bench.command(QStringLiteral("heatstep 100000"));
    m_bench.plant()->setHeaterTemperature(30.0);
    const int loops = LedBench::logged(QStringLiteral("loopLedCali"));
    Pairs results;
    QString text;
    auto done = std::make_shared<std::atomic<bool> >(false);
    QThreadPool::globalInstance()->start([&results, &text, done] {
        text = LedCali::getInstance()->startLedCali(2800, results).text;
        *done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!m_bench.bench().framesOf(0xCD0D).isEmpty(), 10000);
    m_bench.command(QStringLiteral("heatreport 2 30"));
    QTRY_VERIFY_WITH_TIMEOUT(done->load(), 60000);
    QCOMPARE(text, QStringLiteral("温度不稳定"));
    QCOMPARE(LedBench::logged(QStringLiteral("loopLedCali")), loops);
    QCOMPARE(LedBench::describe(m_bench.writes()), QString());
    QCOMPARE(LedBench::runFiles(QStringLiteral("LED_CALI_Fail_")).size(), 1);
    QCOMPARE(LedBench::allRunFiles().size(), 1);
}

void TestLedCali::unconfirmedSaveFails_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("failure");
    // What the board keeps after the run: the saved values before it plus this.
    QTest::addColumn<int>("keptAbove");
    // One read per LED and the check of the values in use before the save go
    // through; the save's read-back is the twelfth.
    QTest::newRow("saved write answered, not kept") << "plant refuse save on" << timeout() << 0;
    // A block the board owes may still come: no later block confirms the
    // old values saved again.
    QTest::newRow("block read back lost") << "plant drop block 1 11" << timeout() + QStringLiteral("\n板卡保存的参数未知") << 0;
    QTest::newRow("block read back late") << "plant hold block 1 11" << timeout() + QStringLiteral("\n板卡保存的参数未知") << 0;
    QTest::newRow("block read back changed") << "plant alter save 1" << timeout() << 0;
    QTest::newRow("old values not confirmed either")
        << "plant drop block 2 11" << timeout() + QStringLiteral("\n板卡保存的参数未知") << 0;
    // Both saved writes kept one above: the searched currents in use go back
    // to those of the start all the same.
    QTest::newRow("both saved writes changed")
        << "plant alter save 2" << timeout() + QStringLiteral("\n板卡保存的参数未知") << 1;
}

void TestLedCali::unconfirmedSaveFails()
{
    // LED i reads gain x current, 2800 at the current it ends on, one below
    // the one the board keeps (each steps down once and holds); the board
    // keeps 3000 + i as its feedback values. Whatever became of the saved
    // write, the currents and feedback values the board had, not the
    // searched ones, are saved again and in use.
    QFETCH(QString, line);
    QFETCH(QString, failure);
    QFETCH(int, keptAbove);
    const QList<int> searched{10, 14, 16, 20, 25, 28, 35, 40, 50, 56};
    QList<int> stored;
    QList<QPair<int, qint32> > storedPairs;
    for (int i = 0; i < 10; ++i) {
        stored << searched.at(i) + 1;
        storedPairs << qMakePair(i + 1, qint32(stored.last()));
        m_bench.command(QStringLiteral("plant led gain %1 %2").arg(i).arg(2800 / searched.at(i)));
    }
    m_bench.plant()->setParams(true, storedPairs);
    m_bench.plant()->clearRecords();
    m_bench.command(line);
    Pairs results;
    QCOMPARE(calibrate(2800, results), failure);
    QCOMPARE(results.size(), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(results.at(i), qMakePair(searched.at(i), 2800));
    m_bench.command(QStringLiteral("plant release"));
    QVERIFY(m_bench.bench().linkDelivered(ledtest::board()));
    const QList<Write> saved = m_bench.savedWrites();
    QCOMPARE(saved.size(), 2);
    QList<QPair<int, qint32> > written, old;
    for (int i = 0; i < 10; ++i) {
        written << qMakePair(i + 1, qint32(searched.at(i))) << qMakePair(i + 47, qint32(2800));
        old << qMakePair(i + 1, qint32(stored.at(i))) << qMakePair(i + 47, qint32(3000 + i));
    }
    QCOMPARE(saved.at(0).second, written);
    QCOMPARE(saved.at(1).second, old);
    QList<int> kept;
    for (int i = 0; i < 10; ++i) {
        // The feedback values are not searched: in use they are what was
        // saved last.
        QCOMPARE(m_bench.plant()->savedParam(i + 47), 3000 + i + keptAbove);
        QCOMPARE(m_bench.plant()->param(i + 47), 3000 + i + keptAbove);
        kept << stored.at(i) + keptAbove;
    }
    QCOMPARE(m_bench.currents(true), kept);
    QCOMPARE(m_bench.currents(false), stored);
    QCOMPARE(LedBench::runFiles(QStringLiteral("LED_CALI_Fail_")).size(), 1);
    QCOMPARE(LedBench::allRunFiles().size(), 1);
}

void TestLedCali::failedSearchThenLostReadBack()
{
    // LED 0 steps until it gives up; then a run whose save's read-back is
    // lost saves again what the board had before the first run.
    QList<qint32> feedback;
    for (int i = 0; i < 10; ++i)
        feedback << m_bench.plant()->savedParam(i + 47);
    m_bench.command(QStringLiteral("plant led neverhold 0 on"));
    Pairs results;
    QCOMPARE(calibrate(2800, results), timeout());
    verifyBoardUnchanged();

    m_bench.command(QStringLiteral("plant led neverhold 0 off"));
    m_bench.command(QStringLiteral("plant led fixed all 2800"));
    m_bench.plant()->clearRecords();
    m_bench.command(QStringLiteral("plant drop block 1 11"));
    results.clear();
    // The lost block may still come: what the board keeps is not confirmed.
    QCOMPARE(calibrate(2800, results), timeout() + QStringLiteral("\n板卡保存的参数未知"));
    QVERIFY(m_bench.bench().linkDelivered(ledtest::board()));
    QCOMPARE(m_bench.currents(true), kStoredCurrents);
    QCOMPARE(m_bench.currents(false), kStoredCurrents);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(m_bench.plant()->savedParam(i + 47), feedback.at(i));
        QCOMPARE(m_bench.plant()->param(i + 47), feedback.at(i));
    }
}

void TestLedCali::searchedCurrentConfirmed_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("save refused") << true;
    QTest::newRow("save taken") << false;
}

void TestLedCali::searchedCurrentConfirmed()
{
    // LED 1 steps from 21 (2940) to 20 (2800), the others hold at once at
    // their stored currents; the values the board keeps are the ones the
    // search finds. Only LED 1's current shows whether the save was taken:
    // in use it is 20 after the search.
    QFETCH(bool, refused);
    m_bench.command(QStringLiteral("plant led fixed all 2800"));
    m_bench.command(QStringLiteral("plant led fixed 1 off"));
    m_bench.command(QStringLiteral("plant led gain 1 140"));
    QList<QPair<int, qint32> > values;
    for (int i = 0; i < 10; ++i)
        values << qMakePair(i + 47, qint32(2800));
    m_bench.plant()->setParams(true, values);
    m_bench.plant()->clearRecords();
    if (refused)
        m_bench.command(QStringLiteral("plant refuse save on"));
    Pairs results;
    QCOMPARE(calibrate(2800, results), refused ? timeout() : QString());
    QCOMPARE(results.size(), 10);
    QCOMPARE(results.at(1), qMakePair(20, 2800));
    QVERIFY(!m_bench.savedWrites().isEmpty());
    QList<int> kept = kStoredCurrents;
    if (!refused)
        kept[1] = 20;
    QCOMPARE(m_bench.currents(true), kept);
    QTRY_COMPARE_WITH_TIMEOUT(m_bench.currents(false), kept, 10000);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(m_bench.plant()->savedParam(i + 47), 2800);
    QCOMPARE(LedBench::runFiles(refused ? QStringLiteral("LED_CALI_Fail_") : QStringLiteral("LED_CALI_Pass_")).size(), 1);
    QCOMPARE(LedBench::allRunFiles().size(), 1);
}

void TestLedCali::lostBlockTimesOutAtTheSharedBound_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("searched");
    QTest::newRow("LED 0's read") << "plant drop block 1" << false;
    // One read per LED and the check of the values in use before the save go
    // through; the save's read-back is lost.
    QTest::newRow("the save's read-back") << "plant drop block 1 11" << true;
}

void TestLedCali::lostBlockTimesOutAtTheSharedBound()
{
    // A block that does not come ends the calibration after the 5000 ms
    // every parameter block is given.
    QFETCH(QString, line);
    QFETCH(bool, searched);
    m_bench.command(QStringLiteral("plant led fixed all 2800"));
    m_bench.command(line);
    const QString bound = QStringLiteral("no parameter block within %1 ms").arg(BoardTiming::scaled(5000));
    const int before = LedBench::logged(bound);
    Pairs results;
    // After the lost read-back no block confirms the old values either.
    QCOMPARE(calibrate(2800, results), searched ? timeout() + QStringLiteral("\n板卡保存的参数未知") : timeout());
    QCOMPARE(results.size(), searched ? 10 : 0);
    QCOMPARE(LedBench::logged(bound), before + 1);
    if (!searched)
        QCOMPARE(LedBench::describe(m_bench.writes()), QString());
    QCOMPARE(LedBench::runFiles(QStringLiteral("LED_CALI_Fail_")).size(), 1);
}

void TestLedCali::boardRestarts_data()
{
    logintest::addRows();
}

logintest::Calibration TestLedCali::calibration()
{
    // The other LEDs hold at once at their stored currents; the feedback
    // values kept are 2800. In the run that saves LED 1 steps from its
    // stored 21 (2940) to 20 (2800). In the run that fails it steps to 22
    // (2794), and the card goes once it is there: with its put-back (the
    // second write in use) lost, 22 stays in use. The board restarts after
    // the third sample, or after the second write in use (the put-back
    // before the saved write). With LED 1 fixed too every LED holds at once
    // at its stored current: the run saves what the board keeps.
    const auto run = [this](int gain, const QString& pull, bool follows = true) {
        m_bench.setCard(true);
        m_bench.command(QStringLiteral("plant led fixed all 2800"));
        if (follows)
            m_bench.command(QStringLiteral("plant led fixed 1 off"));
        m_bench.command(QStringLiteral("plant led gain 1 %1").arg(gain));
        m_bench.command(QStringLiteral("plant led pullat ") + pull);
        CaliResult result;
        m_bench.run([&result] {
            Pairs leds;
            result = LedCali::getInstance()->startLedCali(2800, leds);
            return result.text;
        });
        return result;
    };
    logintest::Calibration c;
    for (int i = 0; i < 10; ++i)
        c.ids << i + 1 << i + 47;
    c.setOld = [this] {
        // The currents as the board stores them by default (20..29), so
        // that every run starts from the same ones.
        QList<QPair<int, qint32> > kept;
        for (int i = 0; i < 10; ++i)
            kept << qMakePair(i + 1, qint32(20 + i)) << qMakePair(i + 47, qint32(2800));
        m_bench.plant()->setParams(true, kept);
        m_bench.plant()->clearRecords();
    };
    c.runToSave = [run] { return run(140, QStringLiteral("0")); };
    c.runToOld = [run] { return run(140, QStringLiteral("0"), false); };
    c.runFailing = [run] { return run(127, QStringLiteral("4 when 1 22")); };
    c.runToLeft = [this, run] {
        m_bench.command(QStringLiteral("plant led offset 1 6"));
        return run(127, QStringLiteral("0"));
    };
    c.runFile = QStringLiteral("LED_CALI_");
    c.dropPutBack = QStringLiteral("plant drop write 4 1");
    c.restartMeasuring = QStringLiteral("plant restart after sample 3");
    c.restartBeforeSave = QStringLiteral("plant restart after write 2");
    return c;
}

void TestLedCali::boardRestarts()
{
    QFETCH(int, row);
    logintest::boardRestarts(m_bench.bench(), ledtest::board(), calibration(), logintest::Row(row));
}

void TestLedCali::saveConfirms_data()
{
    logintest::addSaveRows();
}

void TestLedCali::saveConfirms()
{
    QFETCH(int, row);
    logintest::saveConfirms(m_bench.bench(), ledtest::board(), calibration(), logintest::SaveRow(row));
}

// Last: the link goes into its recovery after the silence.
void TestLedCali::boardSilentTimesOut()
{
    m_bench.command(QStringLiteral("plant led neverhold 0 on"));
    const int steps = LedBench::logged(QStringLiteral("Led0 ledCur:"));
    const int noFrame = LedBench::logged(QStringLiteral("no sample frame within"));
    Pairs results;
    QString text;
    auto done = std::make_shared<std::atomic<bool> >(false);
    QThreadPool::globalInstance()->start([&results, &text, done] {
        text = LedCali::getInstance()->startLedCali(2800, results).text;
        *done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(LedBench::logged(QStringLiteral("Led0 ledCur:")) > steps, 30000);
    m_bench.command(QStringLiteral("silent on"));
    QTRY_VERIFY_WITH_TIMEOUT(done->load(), 60000);
    QCOMPARE(text, timeout());
    QVERIFY(LedBench::logged(QStringLiteral("no sample frame within")) > noFrame);
    QVERIFY(LedBench::logged(QStringLiteral("Led0 ledCur:")) - steps < 120);
    QCOMPARE(LedBench::describe(m_bench.savedWrites()), QString());
    QCOMPARE(m_bench.plant()->savedParam(1), 20);
    QCOMPARE(LedBench::runFiles(QStringLiteral("LED_CALI_Fail_")).size(), 1);
    m_bench.command(QStringLiteral("silent off"));
}

TQ_TEST_MAIN(TestLedCali)
#include "tst_ledcali.moc"
