// The self-check worker's judging of the main board's frames: every limit of
// the boot check and of the self-check-card check at and around its edge.

#include "ElecBox/electhreadctrl.h"
#include "SingletonThreads/SelfCheck/selfcheckthread.h"
#include "TestSupport.h"
#include "log/Log.h"

#include <functional>

namespace {

using Frames = QList<SampleRawData>;
using Change = std::function<void(Frames&)>;

// One frame with the same pressure and pwm on all five channels and the same level on all eleven
// LEDs. The pump value of 10.0 passes both checks, so a test sees a pump fault only where it sets
// one.
SampleRawData frame(int pwm, double pressure, int led, double heat)
{
    SampleRawData f;
    f.status = 3;
    for (int i = 0; i < 5; ++i) {
        f.pressureList << qMakePair(i, pressure);
        f.pwmList << pwm;
        f.pumpVolList << 10.0;
    }
    for (int i = 0; i < 11; ++i)
        f.ledList << led;
    f.heatTemp = heat;
    return f;
}

// A healthy boot run: the LEDs are lit after the first ten frames.
Frames bootRun(int n = 250)
{
    // The values keep well clear of the boot limits: the LEDs rise by 2000 where 400 is enough, 0
    // Pa is in the middle of -150..150, and 25 degC is between 5 and 45.
    Frames out;
    for (int k = 0; k < n; ++k)
        out << frame(1350, 0.0, k < 10 ? 1000 : 3000, 25.0);
    return out;
}

// A healthy card run: pump level 400 then 600, 300 frames each, pressure
// built up to 1500 Pa and held, heater rising 0.01 degC a frame.
Frames cardRun(int perLevel = 300, int secondLevel = -1)
{
    // Without a second length both levels get the same one, so a row's perLevel of 300 makes 600
    // frames.
    if (secondLevel < 0)
        secondLevel = perLevel;
    Frames out;
    // Frame 99 has 1485 Pa and from frame 100 on it is 1500. The heater stands at 38.5 at frame
    // 250, 2.5 above the start.
    for (int k = 0; k < perLevel + secondLevel; ++k)
        out << frame(k < perLevel ? 400 : 600, k < 100 ? 15.0 * k : 1500.0, 3000, 36.0 + 0.01 * k);
    return out;
}

// Changes channel 2 alone, which shows that one bad channel is enough for the code. The frames
// [first, first + count) must exist in the list; nothing here checks that.
void setPump(Frames& f, int first, int count, double v)
{
    for (int k = first; k < first + count; ++k)
        f[k].pumpVolList[2] = v;
}

// `led` counts from 0, so 10 is the last of the eleven.
void setLed(Frames& f, int first, int count, int led, int v)
{
    for (int k = first; k < first + count; ++k)
        f[k].ledList[led] = v;
}

// Pressure of one channel over frames [first, first + count).
void setPressure(Frames& f, int first, int count, int ch, double v)
{
    for (int k = first; k < first + count; ++k)
        f[k].pressureList[ch].second = v;
}

// Runs one check directly in the test's thread and returns its codes in the order in which they
// were added. The queue is emptied first, otherwise frames of an earlier row would be judged along
// with these.
QStringList judge(const Frames& frames, bool card)
{
    ElecFrame& link = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    link.clearDataQueue();
    for (const SampleRawData& f : frames)
        link.setDataToQueue(f);
    QStringList codes;
    if (card)
        SelfCheckThread::getInstance()->cardSelfCheck(codes);
    else
        SelfCheckThread::getInstance()->bootSelfCheck(codes);
    return codes;
}

// Frames that differ in nothing but the pwm, so the result of getStablePwm() depends on the given
// list alone.
QList<SampleRawData> pwmFrames(const QList<int>& pwms)
{
    Frames out;
    for (int p : pwms)
        out << frame(p, 0.0, 3000, 25.0);
    return out;
}

} // namespace

// Lets a test table hold a function as a column. It has to stand outside the unnamed namespace,
// because it specialises a Qt template.
Q_DECLARE_METATYPE(Change)

class TstSelfCheckLimits : public QObject
{
    Q_OBJECT
private slots:
    // The checks write to the log, and bootLedLogNamesStartAndEndMeans() reads it back, so logging
    // must be up first.
    void initTestCase() { spdlog_init(); }
    void cleanupTestCase() { spdlog_deinit(); }
    void bootCheck_data();
    void bootCheck();
    void bootLedLogNamesStartAndEndMeans();
    void cardCheck_data();
    void cardCheck();
    void stablePwm_data();
    void stablePwm();
    void checksTakeTheWholeQueue();
};

void TstSelfCheckLimits::bootCheck_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("codes");
    const Change none = [](Frames&) {};
    QTest::newRow("healthy") << 250 << none << QStringList();
    // Below 20 frames nothing is measured and E001.5 is the only code, even though the frames
    // themselves are healthy.
    QTest::newRow("19 frames: no measurement") << 19 << none << QStringList{"E001.5"};
    QTest::newRow("no frames") << 0 << none << QStringList{"E001.5"};
    // 20 frames are enough to be judged: the answer is the heater fault and no longer E001.5.
    QTest::newRow("20 frames, heater 50") << 20 << Change([](Frames& f) { f[7].heatTemp = 50.0; })
                                          << QStringList{"E001.7"};
    // 20 itself is still allowed. With the next rows this fixes both sides of the rule: the value
    // must be above 20, and in at least five frames.
    QTest::newRow("pump 20 in five frames") << 250 << Change([](Frames& f) { setPump(f, 100, 5, 20.0); })
                                            << QStringList();
    QTest::newRow("pump above 20 in five frames") << 250 << Change([](Frames& f) { setPump(f, 100, 5, 20.5); })
                                                  << QStringList{"E001.1"};
    // Frames 245 to 249, the end of the run, so a loop that stopped early would miss them.
    QTest::newRow("pump above 20 in the last five") << 250 << Change([](Frames& f) { setPump(f, 245, 5, 25.0); })
                                                    << QStringList{"E001.1"};
    QTest::newRow("pump above 20 in four frames") << 250 << Change([](Frames& f) { setPump(f, 100, 4, 25.0); })
                                                  << QStringList();
    // The same five frames at 15 fail the card check, whose pump limit is lower.
    QTest::newRow("pump 15 passes at boot") << 250 << Change([](Frames& f) { setPump(f, 100, 5, 15.0); })
                                            << QStringList();
    // The LED goes from 1000 to 1400; a change of exactly 400 is enough.
    QTest::newRow("LED rise of exactly 400") << 250 << Change([](Frames& f) { setLed(f, 10, 240, 3, 1400); })
                                             << QStringList();
    // One of the last ten frames is 1 lower, so their mean is 1399.9 and the rise 399.9. The mean
    // must be kept as a fraction: rounded to 1400 it would pass.
    QTest::newRow("LED rise of 399.9") << 250 << Change([](Frames& f) {
        setLed(f, 10, 240, 3, 1400);
        f[249].ledList[3] = 1399;
    }) << QStringList{"E001.2"};
    // A fall counts like a rise: the size of the change matters, not its direction.
    QTest::newRow("LED fall of exactly 400") << 250 << Change([](Frames& f) {
        setLed(f, 0, 10, 0, 3000);
        setLed(f, 10, 240, 0, 2600);
    }) << QStringList();
    // Frame 240 is the first of the last ten, and 249 in the row for the rise is the last, so the
    // two rows together pin both ends of the averaged window. Here the mean is 2600.1 and the fall
    // 399.9.
    QTest::newRow("LED fall of 399.9") << 250 << Change([](Frames& f) {
        setLed(f, 0, 10, 0, 3000);
        setLed(f, 10, 240, 0, 2600);
        f[240].ledList[0] = 2601;
    }) << QStringList{"E001.2"};
    QTest::newRow("last LED unchanged") << 250 << Change([](Frames& f) { setLed(f, 0, 250, 10, 3000); })
                                        << QStringList{"E001.2"};
    // Both limits are themselves allowed, here on the first and the last channel.
    QTest::newRow("pressure -150 and 150") << 250 << Change([](Frames& f) {
        setPressure(f, 20, 1, 0, -150.0);
        setPressure(f, 21, 1, 4, 150.0);
    }) << QStringList();
    // One frame on one channel is enough; unlike the pump, the pressure has no minimum number of
    // bad frames.
    QTest::newRow("pressure -150.1") << 250 << Change([](Frames& f) { setPressure(f, 20, 1, 1, -150.1); })
                                     << QStringList{"E001.3"};
    QTest::newRow("pressure 150.1") << 250 << Change([](Frames& f) { setPressure(f, 249, 1, 4, 150.1); })
                                    << QStringList{"E001.3"};
    // 5 * 250 = 1250 bad values still give the code once.
    QTest::newRow("many bad pressures, one code") << 250 << Change([](Frames& f) {
        for (int ch = 0; ch < 5; ++ch)
            setPressure(f, 0, 250, ch, 900.0);
    }) << QStringList{"E001.3"};
    QTest::newRow("heater 5 and 45") << 250 << Change([](Frames& f) {
        f[30].heatTemp = 5.0;
        f[31].heatTemp = 45.0;
    }) << QStringList();
    QTest::newRow("heater 4.99") << 250 << Change([](Frames& f) { f[30].heatTemp = 4.99; }) << QStringList{"E001.7"};
    // The very first frame counts too; no settling time is left out for the heater.
    QTest::newRow("heater 45.01") << 250 << Change([](Frames& f) { f[0].heatTemp = 45.01; })
                                  << QStringList{"E001.7"};
    // The order of the codes is part of the result, since the lists are compared element by
    // element.
    QTest::newRow("every fault, in test order") << 250 << Change([](Frames& f) {
        for (SampleRawData& r : f)
            r.heatTemp = 60.0;
        setPressure(f, 0, 250, 2, -400.0);
        setLed(f, 0, 250, 5, 3000);
        setPump(f, 0, 250, 30.0);
    }) << QStringList{"E001.1", "E001.2", "E001.3", "E001.7"};
}

void TstSelfCheckLimits::bootCheck()
{
    QFETCH(int, frames);
    QFETCH(Change, change);
    QFETCH(QStringList, codes);
    Frames f = bootRun(frames);
    // The row's change works on a healthy run, so a code in the result comes from that change, or
    // from the run being too short.
    change(f);
    QCOMPARE(judge(f, false), codes);
}

void TstSelfCheckLimits::bootLedLogNamesStartAndEndMeans()
{
    Frames f = bootRun();
    // LED 4 rises by 250 only, from a mean of 2000 to one of 2250; these are the two numbers
    // expected in the log.
    setLed(f, 0, 10, 4, 2000);
    setLed(f, 10, 240, 4, 2250);
    setLed(f, 10, 240, 6, 2250); // a later LED that also fails is not named
    QCOMPARE(judge(f, false), QStringList{"E001.2"});
    const QString log = tqtest::logText(QStringLiteral("main"));
    QVERIFY2(log.contains(QStringLiteral("Led 4 fault avg1:2000 avg2:2250")), qPrintable(log.right(600)));
    QVERIFY(!log.contains(QStringLiteral("Led 6 fault")));
}

void TstSelfCheckLimits::cardCheck_data()
{
    QTest::addColumn<int>("perLevel");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("codes");
    const Change none = [](Frames&) {};
    QTest::newRow("healthy") << 300 << none << QStringList();
    // Two levels of 10 frames make 20, and one is removed.
    QTest::newRow("19 frames: no measurement") << 10 << Change([](Frames& f) { f.removeLast(); })
                                               << QStringList{"E001.5"};
    QTest::newRow("pump 12 in five frames") << 300 << Change([](Frames& f) { setPump(f, 50, 5, 12.0); })
                                            << QStringList();
    QTest::newRow("pump 15 in five frames") << 300 << Change([](Frames& f) { setPump(f, 50, 5, 15.0); })
                                            << QStringList{"E001.1"};
    QTest::newRow("pump 15 in four frames") << 300 << Change([](Frames& f) { setPump(f, 50, 4, 15.0); })
                                            << QStringList();
    // Both ends of the range 2000..4095 are allowed, even over the whole run.
    QTest::newRow("LED 2000 and 4095") << 300 << Change([](Frames& f) {
        setLed(f, 0, 600, 1, 2000);
        setLed(f, 0, 600, 2, 4095);
    }) << QStringList();
    // As with the pump, five bad frames make the fault and four do not.
    QTest::newRow("LED 1999 in five frames") << 300 << Change([](Frames& f) { setLed(f, 400, 5, 1, 1999); })
                                             << QStringList{"E002.2"};
    QTest::newRow("LED 4096 in five frames") << 300 << Change([](Frames& f) { setLed(f, 595, 5, 10, 4096); })
                                             << QStringList{"E002.2"};
    QTest::newRow("LED 1999 in four frames") << 300 << Change([](Frames& f) { setLed(f, 400, 4, 1, 1999); })
                                             << QStringList();
    // avg1: A[150..159]; avg2: the last ten of A; avg3: B[150..159]; avg4: the last ten of B.
    QTest::newRow("build-up to 1000") << 300 << Change([](Frames& f) { setPressure(f, 100, 500, 2, 1000.0); })
                                      << QStringList{"E002.1"};
    // The build-up must be above 1000, not equal to it. From frame 100 the pressure is flat, so
    // all four means are 1001 and the hold cannot fail.
    QTest::newRow("build-up to 1001") << 300 << Change([](Frames& f) { setPressure(f, 100, 500, 2, 1001.0); })
                                      << QStringList();
    // Frames 290 to 299 are the last ten of the first level: 1500 - 1200 = 300 already fails,
    // while 299 in the next row passes.
    QTest::newRow("hold drops by 300") << 300 << Change([](Frames& f) { setPressure(f, 290, 10, 4, 1200.0); })
                                       << QStringList{"E002.1"};
    QTest::newRow("hold drops by 299") << 300 << Change([](Frames& f) { setPressure(f, 290, 10, 4, 1201.0); })
                                       << QStringList();
    // On the second level a rise counts as well: from 1500 to 1800 is 300.
    QTest::newRow("second level rises by 300") << 300 << Change([](Frames& f) { setPressure(f, 590, 10, 0, 1800.0); })
                                               << QStringList{"E002.1"};
    QTest::newRow("second level rises by 299") << 300 << Change([](Frames& f) { setPressure(f, 590, 10, 0, 1799.0); })
                                               << QStringList();
    QTest::newRow("mean over A[150..159]") << 300 << Change([](Frames& f) {
        setPressure(f, 150, 10, 1, 900.0); // only these ten frames are low
    }) << QStringList{"E002.1"};
    // Frame 450 is 300 + 150, so these ten are the start window of the second level. Its mean of
    // 1100 is 400 away from the 1500 at the end.
    QTest::newRow("mean over B[150..159]") << 300 << Change([](Frames& f) {
        setPressure(f, 450, 10, 1, 1100.0);
    }) << QStringList{"E002.1"};
    // The pressure stays at 0 and would fail, but a first level of 100 or less leaves the test
    // out; 101 in the next row brings it back.
    QTest::newRow("first level pwm 100: no pressure test") << 300 << Change([](Frames& f) {
        for (int k = 0; k < 300; ++k)
            f[k].pwmList[0] = 100;
        setPressure(f, 0, 600, 0, 0.0);
    }) << QStringList();
    QTest::newRow("first level pwm 101") << 300 << Change([](Frames& f) {
        for (int k = 0; k < 300; ++k)
            f[k].pwmList[0] = 101;
        setPressure(f, 0, 600, 0, 0.0);
    }) << QStringList{"E002.1"};
    // A level of 170 frames (the other 300): no pressure test.
    QTest::newRow("170 frames at the first level")
        << 470 << Change([](Frames& f) { f = cardRun(170, 300); setPressure(f, 0, 470, 0, 0.0); }) << QStringList();
    // The change replaces the whole run, so the 470 given as perLevel has no effect on the frames
    // that are judged.
    QTest::newRow("170 frames at the second level")
        << 470 << Change([](Frames& f) { f = cardRun(300, 170); setPressure(f, 0, 470, 0, 0.0); }) << QStringList();
    // 171 is the shortest level that is tested, and it must be reached on both levels; a pressure
    // of 0 then fails.
    QTest::newRow("171 frames at each level")
        << 171 << Change([](Frames& f) { setPressure(f, 0, 342, 0, 0.0); }) << QStringList{"E002.1"};
    // 2 * 125 = 250 frames end at index 249, so there is no frame 250 to judge and a heater that
    // does not warm up goes unreported.
    QTest::newRow("250 frames: no heater test") << 125 << Change([](Frames& f) {
        for (SampleRawData& r : f)
            r.heatTemp = 36.0;
    }) << QStringList();
    // 2 * 126 - 1 = 251 frames, the shortest run with a frame 250. A rise of exactly 1.0 is too
    // little; 1.1 in the next row passes.
    QTest::newRow("251 frames, 36.0 to 37.0") << 126 << Change([](Frames& f) {
        f.removeLast();
        f[0].heatTemp = 36.0;
        f[250].heatTemp = 37.0;
    }) << QStringList{"E002.7"};
    QTest::newRow("251 frames, 36.0 to 37.1") << 126 << Change([](Frames& f) {
        f.removeLast();
        f[0].heatTemp = 36.0;
        f[250].heatTemp = 37.1;
    }) << QStringList();
    // Only 0.5 above the 36.0 at the start, although frame 249 is at 38.49: the single frame
    // decides, not the highest value.
    QTest::newRow("heater judged at frame 250") << 300 << Change([](Frames& f) {
        f[250].heatTemp = 36.5; // rises before and after, not at 250
    }) << QStringList{"E002.7"};
    // The LED code E002.2 comes before the pressure code E002.1: the list follows the order of the
    // tests, not of the numbers.
    QTest::newRow("every fault, in test order") << 300 << Change([](Frames& f) {
        setPump(f, 0, 600, 14.0);
        setLed(f, 0, 600, 0, 5000);
        setPressure(f, 0, 600, 3, 200.0);
        for (SampleRawData& r : f)
            r.heatTemp = 30.0;
    }) << QStringList{"E001.1", "E002.2", "E002.1", "E002.7"};
}

void TstSelfCheckLimits::cardCheck()
{
    QFETCH(int, perLevel);
    QFETCH(Change, change);
    QFETCH(QStringList, codes);
    Frames f = cardRun(perLevel);
    change(f);
    QCOMPARE(judge(f, true), codes);
}

void TstSelfCheckLimits::stablePwm_data()
{
    QTest::addColumn<QList<int>>("pwms");
    QTest::addColumn<int>("excluded");
    QTest::addColumn<int>("stable");
    // Three frames at 300, four at 450 and three at 0. The second argument names a level to pass
    // over: with 0 the search gives 300, with 300 it goes on to 450.
    const QList<int> twoLevels{300, 300, 300, 450, 450, 450, 450, 0, 0, 0};
    QTest::newRow("first level") << twoLevels << 0 << 300;
    QTest::newRow("second level") << twoLevels << 300 << 450;
    // Passing over 300 does not lead to a later level here; the answer is 0, the same number that
    // means nothing was found.
    QTest::newRow("repeated 0 first") << QList<int>{0, 0, 300, 300, 300, 300, 300, 300, 300, 300} << 300 << 0;
    // A frame can start a level only if five more follow it, so five frames have no start and six
    // have exactly one.
    QTest::newRow("five frames") << QList<int>{300, 300, 300, 300, 300} << 0 << 0;
    QTest::newRow("six frames") << QList<int>{300, 300, 300, 300, 300, 300} << 0 << 300;
    // The first 70 is frame 5 of 10 and has just four frames after it, so it does not count
    // although it repeats.
    QTest::newRow("last five never start") << QList<int>{10, 20, 30, 40, 50, 70, 70, 70, 70, 70} << 0 << 0;
    // The value need not hold in between: frames 0 and 4 agree, and that is enough. One frame
    // further apart, in the next row, it is not.
    QTest::newRow("repeat four frames on") << QList<int>{300, 1, 2, 3, 300, 5, 6, 7, 8, 9} << 0 << 300;
    QTest::newRow("repeat five frames on") << QList<int>{300, 1, 2, 3, 4, 300, 6, 7, 8, 9} << 0 << 0;
    QTest::newRow("nothing repeats") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 0 << 0;
}

void TstSelfCheckLimits::stablePwm()
{
    QFETCH(QList<int>, pwms);
    QFETCH(int, excluded);
    QFETCH(int, stable);
    QCOMPARE(SelfCheckThread::getStablePwm(excluded, pwmFrames(pwms)), stable);
}

void TstSelfCheckLimits::checksTakeTheWholeQueue()
{
    // The check empties the queue; the run's whole list (for the CSV file) stays.
    ElecFrame& link = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    // 30 healthy frames are enough for a run without codes.
    QCOMPARE(judge(bootRun(30), false), QStringList());
    SampleRawData left;
    // False means that the queue had nothing left to give.
    QVERIFY(!link.getDataFromQueue(left));
    // Exactly the 30 frames of this run: the check took nothing from this list, and frames of
    // earlier runs are gone since judge() cleared the link.
    QCOMPARE(link.getAllChRawList().size(), 30);
}

TQ_TEST_MAIN(TstSelfCheckLimits)
#include "tst_selfchecklimits.moc"
