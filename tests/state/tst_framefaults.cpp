// Pump-voltage, LED and pressure faults over the last five frames.

#include "StateFixture.h"

#include "Util/result/errorcodeinterface.h"

namespace {

// Passes all three checks with the limits used below: 10.0 is under both pump thresholds (12 and
// 20), 3000 lies within 800..4095, and 100.0 is far below 2900. A test therefore only has to
// change the entries it is about.
SampleRawData normalFrame()
{
    SampleRawData f;
    for (int i = 0; i < 5; ++i) {
        f.pressureList << qMakePair(i, 100.0);
        f.pumpVolList << 10.0;
    }
    for (int i = 0; i < 11; ++i)
        f.ledList << 3000;
    return f;
}

// count frames; entry `index` of frame k takes values[k] (the rest normal).
QList<SampleRawData> frames(int count)
{
    QList<SampleRawData> list;
    for (int i = 0; i < count; ++i)
        list << normalFrame();
    return list;
}

} // namespace

// The checks work on plain lists of frames, so no database is needed. The rule behind all of them:
// one and the same entry must be out of range in each of the last five frames, and a single good
// reading in that window clears it.
class TestFrameFaults : public QObject
{
    Q_OBJECT

private slots:
    void pumpVoltage_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<double>>("lastValues"); // pump 2 of the last frames, oldest first
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("fault");
        // All four readings are far above the threshold, but fewer than five frames never make a
        // fault.
        QTest::newRow("four frames never") << 4 << QList<double>{99, 99, 99, 99} << 20 << false;
        // The comparison is strict: 20 against 20 passes, 20.01 does not.
        QTest::newRow("equal to threshold") << 5 << QList<double>{20, 20, 20, 20, 20} << 20 << false;
        QTest::newRow("just above in all five") << 5 << QList<double>{20.01, 20.01, 20.01, 20.01, 20.01} << 20
                                                << true;
        QTest::newRow("passes in one frame") << 5 << QList<double>{30, 30, 30, 30, 19} << 20 << false;
        // Eight frames: the first three keep the normal 10.0 and the last five read 13, which is
        // above 12 but would pass with 20.
        QTest::newRow("threshold 12") << 8 << QList<double>{13, 13, 13, 13, 13} << 12 << true;
    }
    void pumpVoltage()
    {
        QFETCH(int, count);
        QFETCH(QList<double>, lastValues);
        QFETCH(int, threshold);
        QFETCH(bool, fault);
        QList<SampleRawData> list = frames(count);
        // Aligns the values with the end of the list: with 8 frames and 5 values, k = 0 is frame 3
        // and k = 4 is frame 7. There must not be more values than frames, or the index turns
        // negative.
        for (int k = 0; k < lastValues.size(); ++k)
            list[count - lastValues.size() + k].pumpVolList[2] = lastValues.at(k);
        QCOMPARE(ErrorCodeInterface::isPumpVotFault(list, threshold), fault);
    }

    void led_data()
    {
        QTest::addColumn<QList<int>>("lastValues"); // LED 7 of the last five frames
        QTest::addColumn<bool>("fault");
        // The newest frame is back on the upper bound, which still passes, so the four readings
        // above it do not count.
        QTest::newRow("4096 four times, then 4095") << QList<int>{4096, 4096, 4096, 4096, 4095} << false;
        QTest::newRow("799 in all five") << QList<int>{799, 799, 799, 799, 799} << true;
        QTest::newRow("bounds pass") << QList<int>{800, 4095, 800, 4095, 800} << false;
        // The readings need not fail on the same side: 5000 is too high and 10 too low, and
        // together they fill all five frames.
        QTest::newRow("low and high mixed") << QList<int>{5000, 10, 5000, 10, 5000} << true;
    }
    void led()
    {
        QFETCH(QList<int>, lastValues);
        QFETCH(bool, fault);
        QList<SampleRawData> list = frames(5);
        for (int k = 0; k < 5; ++k)
            list[k].ledList[7] = lastValues.at(k);
        QCOMPARE(ErrorCodeInterface::isLedFault(list, 800, 4095), fault);
    }

    // The sign is ignored and the limit is strict: 2950 and -2950 are faults, 2900 and -2900 are
    // not. Unlike the other two checks, this one takes no limit from the caller.
    void pressure_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fault");
        QTest::newRow("-2950 magnitude counts") << -2950.0 << true;
        QTest::newRow("2950") << 2950.0 << true;
        QTest::newRow("2900 exactly") << 2900.0 << false;
        QTest::newRow("-2900 exactly") << -2900.0 << false;
    }
    void pressure()
    {
        QFETCH(double, value);
        QFETCH(bool, fault);
        QList<SampleRawData> list = frames(5);
        for (SampleRawData& f : list)
            f.pressureList[4].second = value;
        QCOMPARE(ErrorCodeInterface::isPressureFault(list), fault);
    }

    void onlyTheLastFiveCount()
    {
        // Frames 0..4 get bad readings in all three lists and frames 5..9 stay normal, so the
        // window holds no bad reading at all.
        QList<SampleRawData> list = frames(10);
        for (int k = 0; k < 5; ++k) {
            list[k].pumpVolList[0] = 50;
            list[k].ledList[0] = 0;
            list[k].pressureList[0].second = 5000;
        }
        QVERIFY(!ErrorCodeInterface::isPumpVotFault(list, 20));
        QVERIFY(!ErrorCodeInterface::isLedFault(list, 800, 4095));
        QVERIFY(!ErrorCodeInterface::isPressureFault(list));
        // Six of the ten frames are now bad for this pump, but only frame 9 lies in the window
        // 5..9.
        list[9].pumpVolList[0] = 50; // one frame of the last five is not enough
        QVERIFY(!ErrorCodeInterface::isPumpVotFault(list, 20));
    }

    void channelsFailingInTurnAreNoFault()
    {
        QList<SampleRawData> list = frames(5);
        // Frame k fails on pump k. Each frame has a bad reading, yet no pump has more than one, so
        // counting bad frames without regard to the pump would wrongly report a fault.
        for (int k = 0; k < 5; ++k)
            list[k].pumpVolList[k] = 50;
        QVERIFY(!ErrorCodeInterface::isPumpVotFault(list, 20));
    }

    void shortOrEmptyListsAreHandled()
    {
        QVERIFY(!ErrorCodeInterface::isPumpVotFault({}, 20));
        QList<SampleRawData> list = frames(5);
        for (SampleRawData& f : list)
            f.pumpVolList[4] = 50;
        // Pump entry 4 reads 50 in the other four frames. The missing entry counts as not failing
        // and must not be read past the end of the list.
        list[3].pumpVolList = {10.0}; // a frame without pump 5 has no reading there
        QVERIFY(!ErrorCodeInterface::isPumpVotFault(list, 20));
        list = frames(5);
        // Entry 0 is bad in the other four frames, but with an empty oldest frame there is no
        // entry to examine, hence no fault.
        list[0].ledList.clear(); // the oldest frame decides the entries examined
        for (SampleRawData& f : list)
            if (!f.ledList.isEmpty())
                f.ledList[0] = 0;
        QVERIFY(!ErrorCodeInterface::isLedFault(list, 800, 4095));
    }
};

TQ_TEST_MAIN(TestFrameFaults)
#include "tst_framefaults.moc"
