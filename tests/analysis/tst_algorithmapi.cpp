// The instrument side of the algorithm: run records, item equations with the
// card's coefficients, the PT lot corrections, the end-of-run signal and the
// on-line run checks.

#include "TestSupport.h"
#include "queuedspy.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Global/testvarsingleton.h"
#include "Util/result/resultinterface.h"
#include "SyntheticFrames.h"


#include <cmath>

namespace {

using tqtest::SyntheticFrames;

// The board thresholds of the stage checks, set by the test.
class ThresholdApi : public AlgorithmApiImpl
{
public:
    // Set these before feeding frames. With come = -5 and leave = 5, as in fixedSample(), a
    // falling LED reading counts as the sample coming and a rising one as it leaving.
    int come = 0;
    int leave = 0;
    int air = 0;

protected:
    void boardThresholds(int& c, int& l, int& a) const override
    {
        c = come;
        l = leave;
        a = air;
    }
};

// Puts the card where the algorithm looks it up, since calcEquResult() and adjResult() are not
// handed one. Mode 1 fills the QC record, any other mode the sample record. The species goes to
// the sample record in either mode, which lets a QC run be tested with a cat left in that record.
void setCard(int testMode, const QString& item, const QList<float>& coefficients, int species = ANIMAL_DOG)
{
    TestVarSingleton* s = TestVarSingleton::getInstance();
    s->testMode = testMode;
    TestCardQRcodeInfo& card = testMode == 1 ? s->qcVar.cardInfo : s->sampleVar.cardInfo;
    card.itemName = item;
    card.parameterVec = coefficients;
    s->sampleVar.animalType = EAnimalType(species);
}

// Frames of one stage, each from a template the caller adjusts.
QList<SampleRawData> stage(int status, int count, const std::function<void(int, SampleRawData&)>& shape)
{
    QList<SampleRawData> out;
    for (int i = 0; i < count; ++i) {
        SampleRawData f = SyntheticFrames::plainFrame(status, i + 1);
        // The drive values climb by 10 per frame and fall back after nine, for example 480 to 400
        // on the first pump, so no two neighbouring frames are equal and the pumps never look
        // held.
        for (int p = 0; p < 5; ++p)
            f.pwmList[p] = 400 + (i % 9) * 10 + p;   // pumps moving
        // The caller's changes come last, so they can overwrite the moving drive values with held
        // ones.
        shape(i, f);
        out.append(f);
    }
    return out;
}

// Feeds frames until the first code and returns it, or an empty string when none came. Frames
// after that code are not fed, so a test that needs the verdict of a later frame must call
// checkError() itself.
QString feed(AlgorithmApiImpl& api, const QList<SampleRawData>& frames)
{
    QString last;
    for (const SampleRawData& f : frames) {
        last = api.checkError(f);
        if (!last.isEmpty())
            return last;
    }
    return last;
}

QList<float> fiveItemCoefficients()
{
    // APTT p0..p2, PT p3 p4, FIB p5 p6, TT1 p7 p8, TT2 p9 p10
    return {0.01f, 1.2f, 3.0f, 1.5f, -2.0f, 5.0f, -1.0f, 0.5f, 4.0f, 4.0f, -0.5f};
}

} // namespace

class TestAlgorithmApi : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and data row. The singleton outlives the test's own objects,
    // so a card, species or mode left in it would reach the next row.
    void cleanup()
    {
        TestVarSingleton* s = TestVarSingleton::getInstance();
        s->testMode = 0;
        s->sampleVar.init();
        s->qcVar.init();
    }

    void runRecords()
    {
        AlgorithmApiImpl api;
        // Two used channels go in, one marked as ended and one with a peak. initParam() must
        // replace them and not just fill up to four, or the old marks would survive into the next
        // run.
        QList<ChannelParam> list {ChannelParam(), ChannelParam()};
        list[0].bIsChEnd = true;
        list[1].peakList.append({1, 2.0f});
        api.initParam(list);
        QCOMPARE(list.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // The start threshold depends on the position: 0.4 for the first two channels, 0.25
            // for the other two. The remaining limits are the same for the four.
            QCOMPARE(list[i].thValue, i < 2 ? 0.4 : 0.25);
            QCOMPARE(list[i].thValueEnd, 0.1);
            QCOMPARE(list[i].thJumpCh, 0.2);
            QCOMPARE(list[i].fitTarget, 0.2);
            QVERIFY(!list[i].bIsChEnd && list[i].peakList.isEmpty() && list[i].timeResult == 0.0);
        }
        api.rtCheckDataList.append(SampleRawData());
        api.init();
        QVERIFY(api.rtCheckDataList.isEmpty());
        // init() makes an entry for each of the statuses 2 to 5; frames of another status have no
        // stage list to go to.
        QCOMPARE(api.statusDataMap.keys(), (QList<int>{2, 3, 4, 5}));
    }

    void resultReachesTheGuiThreadQueued()
    {
        AlgorithmApiImpl api;
        // A queued signal copies its arguments through the meta-type system, so the parameter type
        // has to be registered by the time the algorithm object exists.
        QVERIFY(QMetaType::type("ResutlParam") != QMetaType::UnknownType);
        tqtest::QueuedSpy spy(&api, &AlgorithmApiImpl::sigAlgorithmEnd);
        ResutlParam r;
        r.results = {12.5, -1, 3, 4};
        r.codes = {0, 2, 0, 0};
        // The signal is raised in the worker while the algorithm object belongs to the test's
        // thread. The lambda holds references to local variables, so the worker must be waited for
        // before they go out of scope.
        QThread* worker = QThread::create([&] { api.calcResultEnd(r); });
        worker->start();
        QVERIFY(tqtest::waitForSignals(spy, 1, 30000));
        worker->wait();
        delete worker;
        const ResutlParam got = spy.at(0).at(0).value<ResutlParam>();
        QCOMPARE(got.results, r.results);
        QCOMPARE(got.codes, r.codes);
        // The object also keeps the result. It is read only after the worker was waited for, so no
        // other thread is writing it.
        QCOMPARE(api.resultParam.codes, r.codes);
    }

    // The column y is the value written through the last parameter, answer the value returned. PT
    // and TT1 are linear: 1.5 * 12 - 2 = 16. APTT and ACT are quadratic: 0.01 * 900 + 1.2 * 30 + 3
    // = 48. FIB and TT2 are a power of the time, exp(p0) * t^p1: exp(5) / 20 is about 7.42.
    void itemEquation_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<float>>("coef");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("answer");
        QTest::newRow("PT") << "PT" << QList<float>{1.5f, -2.0f} << 12.0f << 16.0f << 16.0f;
        QTest::newRow("TT1") << "TT1" << QList<float>{0.5f, 4.0f} << 20.0f << 14.0f << 14.0f;
        QTest::newRow("APTT") << "APTT" << QList<float>{0.01f, 1.2f, 3.0f} << 30.0f << 48.0f << 48.0f;
        QTest::newRow("ACT") << "ACT" << QList<float>{0.0f, 2.0f, 10.0f} << 100.0f << 210.0f << 210.0f;
        // The missing constant counts as 0: 9 + 36 = 45. A quadratic item therefore works with two
        // coefficients, while the linear PT with one does not.
        QTest::newRow("APTT with two coefficients") << "APTT" << QList<float>{0.01f, 1.2f} << 30.0f << 45.0f << 45.0f;
        QTest::newRow("FIB") << "FIB" << QList<float>{5.0f, -1.0f} << 20.0f << float(std::exp(5.0) / 20)
                             << float(std::exp(5.0) / 20);
        QTest::newRow("TT2") << "TT2" << QList<float>{4.0f, -0.5f} << 25.0f << float(std::exp(4.0) / 5)
                             << float(std::exp(4.0) / 5);
        // Zero is calculated like any other time: 1.5 * 0 - 2 = -2. Only a time below zero stands
        // for a failed channel.
        QTest::newRow("zero time is a time") << "PT" << QList<float>{1.5f, -2.0f} << 0.0f << -2.0f << -2.0f;
        // The equation would give -2.75; the -1 in both columns shows that it was not applied.
        QTest::newRow("negative time fails") << "PT" << QList<float>{1.5f, -2.0f} << -0.5f << -1.0f << -1.0f;
        // Two failures that differ: with too few coefficients the output keeps its 99 and 0 is
        // returned, while for an unknown item the untouched output is itself returned.
        QTest::newRow("too few coefficients") << "PT" << QList<float>{1.5f} << 12.0f << 99.0f << 0.0f;
        QTest::newRow("unknown item") << "XYZ" << QList<float>{1.5f, -2.0f} << 12.0f << 99.0f << 99.0f;
    }
    void itemEquation()
    {
        QFETCH(QString, item);
        QFETCH(QList<float>, coef);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, answer);
        AlgorithmApiImpl api;
        // A start value that none of the equations in the table produces, so an output left alone
        // can be told from one that was written.
        float out = 99.0f;
        const float r = api.calculateFunction(item, coef, x, out);
        // The tolerance is relative for values above 1 and absolute below, since the expected
        // numbers are rounded to float.
        QVERIFY2(std::fabs(out - y) < 1e-4f * std::max(1.0f, std::fabs(y)), qPrintable(QString::number(out)));
        QVERIFY(std::fabs(r - answer) < 1e-4f * std::max(1.0f, std::fabs(answer)));
    }

    // The times of the four channels go in and are replaced by the results. When the call is
    // refused, the list must come back empty.
    void panels_data()
    {
        QTest::addColumn<int>("testMode");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<float>>("coef");
        QTest::addColumn<int>("species");
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<double>>("results");

        const QList<float> five = fiveItemCoefficients();
        const double fib30 = std::exp(5.0) / 30;     // FIB of ch3 with p5 p6
        const double tt2of25 = std::exp(4.0) / 5;    // TT2 of ch4 with p9 p10
        // Channel 1 is APTT (30 gives 48), channel 2 PT (12 gives 16), channel 3 FIB (exp(5) / 30,
        // about 4.95) and channel 4 TT1 (0.5 * 25 + 4 = 16.5).
        QTest::newRow("five items, dog: FIB from ch3") << 0 << "APTT-PT-FIB-TT1-TT2" << five << int(ANIMAL_DOG)
            << QList<double>{30, 12, 30, 25} << true << QList<double>{48, 16, fib30, 16.5};
        // For a cat the third result is TT2, worked out from the time of channel 4: exp(4) /
        // sqrt(25), about 10.92. Channel 4 still gives its TT1, so the original time must remain
        // available for both.
        QTest::newRow("five items, cat: TT2 from ch4") << 0 << "APTT-PT-FIB-TT1-TT2" << five << int(ANIMAL_CAT)
            << QList<double>{30, 12, 30, 25} << true << QList<double>{48, 16, tt2of25, 16.5};
        // In a QC run the species in the sample record must not count, so the third result is FIB
        // although a cat is stored there.
        QTest::newRow("five items, QC run of a cat record: FIB") << 1 << "APTT-PT-FIB-TT1-TT2" << five
            << int(ANIMAL_CAT) << QList<double>{30, 12, 30, 25} << true << QList<double>{48, 16, fib30, 16.5};
        // The eleventh coefficient belongs to TT2, which a dog's results do not show; the panel is
        // refused without it all the same.
        QTest::newRow("five items, ten coefficients") << 0 << "APTT-PT-FIB-TT1-TT2" << five.mid(0, 10)
            << int(ANIMAL_DOG) << QList<double>{30, 12, 30, 25} << false << QList<double>{};
        // A failed channel stays -1 and does not spoil the others or the return value.
        QTest::newRow("five items, failed channel") << 0 << "APTT-PT-FIB-TT1-TT2" << five << int(ANIMAL_DOG)
            << QList<double>{-1, 12, 30, 25} << true << QList<double>{-1, 16, fib30, 16.5};
        // The outer channels are APTT and the inner ones PT: 20 on channel 4 gives 4 + 24 + 3 =
        // 31, and 10 on channel 3 gives 1.5 * 10 - 2 = 13.
        QTest::newRow("APTT-PT") << 0 << "APTT-PT" << five.mid(0, 5) << int(ANIMAL_DOG)
            << QList<double>{30, 12, 10, 20} << true << QList<double>{48, 16, 13, 31};
        // With a quadratic coefficient of 0 the equation is 2 * t + 10, so 110 gives 230.
        QTest::newRow("ACT uses p0..p2 on every channel") << 0 << "ACT" << QList<float>{0.0f, 2.0f, 10.0f}
            << int(ANIMAL_DOG) << QList<double>{100, 110, -1, 90} << true << QList<double>{210, 230, -1, 190};
        QTest::newRow("three times") << 0 << "APTT-PT" << five.mid(0, 5) << int(ANIMAL_DOG)
            << QList<double>{30, 12, 10} << false << QList<double>{};
        // The coefficients are enough for the item, so it is the panel name that is refused here;
        // calculateFunction() itself does know APTT and PT.
        QTest::newRow("single APTT card has no equation") << 0 << "APTT" << five << int(ANIMAL_DOG)
            << QList<double>{30, 12, 10, 20} << false << QList<double>{};
        QTest::newRow("single PT card has no equation") << 0 << "PT" << five << int(ANIMAL_DOG)
            << QList<double>{30, 12, 10, 20} << false << QList<double>{};

        // On a FIB card the first two coefficients serve channels 1 and 2, the last two channels 3
        // and 4. The exponent -1 makes the first curve exp(5) / t, and -0.5 makes the second
        // exp(4) / sqrt(t).
        const QList<float> fib {5.0f, -1.0f, 4.0f, -0.5f};
        const auto f12 = [](double t) { return std::exp(5.0) / t; };
        const auto f34 = [](double t) { return std::exp(4.0) / std::sqrt(t); };
        // The channels are judged in pairs. Times of 20 and 39 (ratio 1.95) agree, while 20 and 41
        // (ratio 2.05) in the next row do not.
        QTest::newRow("FIB: ch1 ch2 agree") << 0 << "FIB" << fib << int(ANIMAL_DOG) << QList<double>{20, 39, 16, 25}
            << true << QList<double>{f12(20), f12(39), f34(16), f34(25)};
        // A pair that disagrees turns to -1 as a whole, and the other pair keeps its values: 16
        // gives exp(4) / 4.
        QTest::newRow("FIB: ch1 ch2 too far apart, ch3 ch4") << 0 << "FIB" << fib << int(ANIMAL_DOG)
            << QList<double>{20, 41, 16, 25} << true << QList<double>{-1, -1, f34(16), f34(25)};
        // A failed time does not make its pair disagree. Channel 1 stays -1 and channel 2 is
        // calculated from 90 alone.
        QTest::newRow("FIB: ch1 failed counts as usable") << 0 << "FIB" << fib << int(ANIMAL_DOG)
            << QList<double>{-1, 90, 16, 25} << true << QList<double>{-1, f12(90), f34(16), f34(25)};
        // With 10 against 25 the second pair disagrees too. The call still succeeds: four results
        // of -1 are an answer, unlike the empty list of a refusal.
        QTest::newRow("FIB: neither pair") << 0 << "FIB" << fib << int(ANIMAL_DOG) << QList<double>{20, 41, 10, 25}
            << true << QList<double>{-1, -1, -1, -1};
        QTest::newRow("FIB: three coefficients") << 0 << "FIB" << fib.mid(0, 3) << int(ANIMAL_DOG)
            << QList<double>{20, 39, 16, 25} << false << QList<double>{};
    }
    void panels()
    {
        QFETCH(int, testMode);
        QFETCH(QString, item);
        QFETCH(QList<float>, coef);
        QFETCH(int, species);
        QFETCH(QList<double>, times);
        QFETCH(bool, ok);
        QFETCH(QList<double>, results);
        setCard(testMode, item, coef, species);
        AlgorithmApiImpl api;
        // The call works in place, so the fetched times are copied first.
        QList<double> list = times;
        QCOMPARE(api.calcEquResult(list), ok);
        // Comes before the loop, which indexes the list by the expected size.
        QCOMPARE(list.size(), results.size());
        for (int i = 0; i < results.size(); ++i)
            QVERIFY2(std::fabs(list.at(i) - results.at(i)) < 1e-3 * std::max(1.0, std::fabs(results.at(i))),
                     qPrintable(QString("%1: %2 for %3").arg(i).arg(list.at(i)).arg(results.at(i))));
    }

    // The correction looks at the lot and changes PT values only: in the first row 12 becomes 16
    // while 30, 3 and 4 stay. The amount depends on the lot, as 12 becomes 17 or 15 with others.
    void lotCorrection_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QVariant>("lot");
        QTest::addColumn<QList<double>>("in");
        QTest::addColumn<QList<double>>("out");
        const QString five = "APTT-PT-FIB-TT1-TT2";
        QTest::newRow("1041AL3112") << five << QVariant("1041AL3112") << QList<double>{30, 12, 3, 4} << QList<double>{30, 16, 3, 4};
        QTest::newRow("1042AL2912") << five << QVariant("1042AL2912") << QList<double>{30, 12} << QList<double>{30, 17};
        QTest::newRow("1072BA0312") << five << QVariant("1072BA0312") << QList<double>{30, 12} << QList<double>{30, 17};
        // With this lot a PT of 12 stays 12.
        QTest::newRow("1071AK0112") << five << QVariant("1071AK0112") << QList<double>{30, 12} << QList<double>{30, 12};
        QTest::newRow("1071BA0512") << five << QVariant("1071BA0512") << QList<double>{30, 12} << QList<double>{30, 17};
        QTest::newRow("1071BA2912") << five << QVariant("1071BA2912") << QList<double>{30, 12} << QList<double>{30, 15};
        // One digit away from the lot of the first row, so the whole lot text has to match.
        QTest::newRow("other lot") << five << QVariant("1041AL3113") << QList<double>{30, 12} << QList<double>{30, 12};
        // A failed channel must not be shifted into a value that looks like a measured time.
        QTest::newRow("failed PT stays failed") << five << QVariant("1041AL3112") << QList<double>{30, -1} << QList<double>{30, -1};
        QTest::newRow("no lot") << five << QVariant() << QList<double>{30, 12} << QList<double>{30, 12};
        // PT is the second entry. With a single entry there is none to correct, and the 12 in
        // first place must not be mistaken for it.
        QTest::newRow("one result") << five << QVariant("1041AL3112") << QList<double>{12} << QList<double>{12};
        // Both PT channels of a two-item card, each on its own.
        QTest::newRow("APTT-PT both PT channels") << "APTT-PT" << QVariant("1041AL3112") << QList<double>{30, 12, 12, 31}
                                                  << QList<double>{30, 16, 16, 31};
        // The shift is not constant within a lot: 12 gains 5 and 16 gains 4, so each channel has
        // to be corrected from its own value.
        QTest::newRow("APTT-PT 1071BA0512") << "APTT-PT" << QVariant("1071BA0512") << QList<double>{30, 12, 16, 31}
                                            << QList<double>{30, 17, 20, 31};
        QTest::newRow("APTT-PT failed channel") << "APTT-PT" << QVariant("1041AL3112") << QList<double>{30, 12, -1, 31}
                                                << QList<double>{30, 16, -1, 31};
    }
    void lotCorrection()
    {
        QFETCH(QString, panel);
        QFETCH(QVariant, lot);
        QFETCH(QList<double>, in);
        QFETCH(QList<double>, out);
        // Only the panel name matters here, as it decides which channels are PT; the correction
        // works on finished results, so no coefficients are given.
        setCard(0, panel, {});
        AlgorithmApiImpl api;
        api.adjResult(lot, in);
        QCOMPARE(in, out);
    }

    // The reported PT of a two-item card is the mean of both corrected
    // channels: 12 s on each with lot 1041AL3112 reads 16.0 s.
    void correctedPtIsReported()
    {
        setCard(0, "APTT-PT", {});
        // Channels 1 and 4 are APTT and average (30 + 31) / 2 = 30.5. Channels 2 and 3 are PT and
        // each become 16 before they are averaged.
        QList<double> results{30, 12, 12, 31};
        AlgorithmApiImpl().adjResult(QVariant("1041AL3112"), results);
        const QList<ResultInterface::ItemLimits> limits{{10.0f, 150.0f, Decimals(1), "s"}, {5.0f, 100.0f, Decimals(1), "s"}};
        QList<float> values;
        QStringList texts;
        QVERIFY(ResultInterface::getInstance()->buildItemResults("aPTT/PT", ANIMAL_CAT, "1041AL3112", results, limits,
                                                                 values, texts));
        QCOMPARE(texts, (QStringList{"30.5s", "16.0s"}));
    }

    // ---- on-line checks -------------------------------------------------

    void realTimeChecks_data()
    {
        // One row per kind of fault, then two with a pair of faults on the same frame. Together
        // these fix the rank: pump voltage goes before LED, and LED before pressure.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("code");
        QTest::newRow("pump voltage") << "pump" << "E003.1";
        QTest::newRow("LED") << "led" << "E003.2";
        QTest::newRow("pressure") << "pressure" << "E003.3";
        QTest::newRow("pump and LED") << "pump+led" << "E003.1";
        QTest::newRow("LED and pressure") << "led+pressure" << "E003.2";
    }
    void realTimeChecks()
    {
        QFETCH(QString, fault);
        QFETCH(QString, code);
        SampleRawData f = SyntheticFrames::plainFrame(7, 1);
        // The name is searched, not compared, so "pump+led" sets both faults. One bad entry in a
        // list is enough to count.
        if (fault.contains("pump"))
            f.pumpVolList[2] = 20.5;
        if (fault.contains("led"))
            f.ledList[4] = 799;
        if (fault.contains("pressure"))
            f.pressureList[1].second = -2900.5;
        AlgorithmApiImpl api;
        api.init();
        // A fault has to last: only the fifth frame in a row gives the code, so a single disturbed
        // reading does not stop a run.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(api.checkError(f), QString());   // four frames never raise a code
        QCOMPARE(api.checkError(f), code);
        QVERIFY(api.statusDataMap.value(5).isEmpty());  // status 7 enters no stage list
    }

    void realTimeListIsClearedAt10000()
    {
        SampleRawData good = SyntheticFrames::plainFrame(1, 1);
        SampleRawData bad = good;
        bad.pumpVolList[0] = 25;
        AlgorithmApiImpl api;
        api.init();
        // The counts are chosen to reach the limit: 9994 good and 4 bad frames make 9998, the
        // fifth bad one is number 9999 and still gives its code.
        for (int i = 0; i < 9994; ++i)
            QCOMPARE(api.checkError(good), QString());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(api.checkError(bad), QString());
        QCOMPARE(api.checkError(bad), QString("E003.1"));
        QCOMPARE(api.rtCheckDataList.size(), 9999);
        QCOMPARE(api.checkError(bad), QString());        // the 10000th empties the list untested
        QVERIFY(api.rtCheckDataList.isEmpty());
        // After the list was emptied the count of bad frames begins again, so four more stay
        // silent and the fifth gives the code.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(api.checkError(bad), QString());
        QCOMPARE(api.checkError(bad), QString("E003.1"));
    }

    void stageCodeReplacesARealTimeCode()
    {
        ThresholdApi api;
        api.init();
        // Waste stage with held pumps and a pump-voltage fault on the same frame.
        const QList<SampleRawData> frames = stage(4, 11, [](int, SampleRawData& f) {
            // The pumps are held from the first frame, yet the stage code cannot come before the
            // eleventh, when the stage check starts.
            f.pwmList = {600, 600, 600, 600, 600};
            f.pumpVolList[0] = 30;
        });
        // Frames 5 to 10 give the real-time code, so the eleventh shows that the stage verdict
        // takes its place and does not merely fill an empty one.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(api.checkError(frames.at(i)), i < 4 ? QString() : QString("E003.1"));
        QCOMPARE(api.checkError(frames.at(10)), QString("E007"));
        // The frames that gave a real-time code were stored in the stage list too. If they were
        // dropped, the stage check would start later.
        QCOMPARE(api.statusDataMap.value(4).size(), 11);
    }

    void waste()
    {
        ThresholdApi api;
        api.init();
        QList<SampleRawData> frames = stage(4, 11, [](int i, SampleRawData& f) {
            // Indexes 6 to 10 are the last five of the eleven frames, just the stretch that has to
            // be held.
            if (i >= 6)
                f.pwmList = {600, 600, 600, 600, 600};
        });
        QCOMPARE(feed(api, frames), QString("E007"));

        // Empties the stage list; otherwise the second pass would be judged together with the
        // frames of the first.
        api.init();
        frames[8].pwmList[3] = 601;   // one changed value among the last five
        QCOMPARE(feed(api, frames), QString());
    }

    // Each row gives the verdict of its last frame. "Held" shapes stall the pumps over the last
    // five frames, and the pressure before the stall then decides between E014 and E019.
    void sampleIntake_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("airTh");
        QTest::addColumn<QString>("code");
        QTest::newRow("ten frames do nothing") << "held, low pressure" << 10 << 200 << "";
        QTest::newRow("abnormal initial pressure") << "bad start" << 11 << 200 << "E021";
        // Four of the five pressures are out of range in each of the first five frames. One good
        // channel is enough to avoid E021.
        QTest::newRow("four pressures out is fine") << "four out" << 11 << 200 << "";
        QTest::newRow("bounds are inside") << "on bounds" << 11 << 200 << "";
        // The same start as the E021 row with 20 frames more. Frames 11 to 30 may still give the
        // code, which is why only the last verdict counts.
        QTest::newRow("initial pressure only checked to 30 frames") << "bad start" << 31 << 200 << "";
        QTest::newRow("stall with low pressure: clotted") << "held, low pressure" << 11 << 200 << "E014";
        // With a threshold of 200 the turning point is -300: exactly -300 gives E019, and the next
        // row's -300.5 gives E014.
        QTest::newRow("stall at the bound: no sample") << "held, -300" << 11 << 200 << "E019";
        QTest::newRow("stall below the bound: clotted") << "held, -300.5" << 11 << 200 << "E014";
        QTest::newRow("stall overrides E021") << "bad start, held" << 11 << 200 << "E019";
        // The lowest drive value lies at index 3, too early for a mean to be formed. This row and
        // the next differ only in the threshold, so it still decides the verdict without a mean.
        QTest::newRow("minimum too early: no mean") << "held early" << 11 << 200 << "E019";
        QTest::newRow("minimum too early, negative threshold") << "held early" << 11 << -101 << "E014";
    }
    void sampleIntake()
    {
        QFETCH(QString, shape);
        QFETCH(int, frames);
        QFETCH(int, airTh);
        QFETCH(QString, code);
        ThresholdApi api;
        api.air = airTh;
        api.init();
        const QList<SampleRawData> list = stage(2, frames, [&](int i, SampleRawData& f) {
            // The values -301 and 501 lie just outside the range whose ends the "on bounds" shape
            // uses. Index 2 is left good, so one normal frame among the first five does not
            // prevent E021.
            if (shape.startsWith("bad start") && i < 5 && i != 2)
                for (auto& p : f.pressureList)
                    p.second = i % 2 ? 501 : -301;
            if (shape == "four out" && i < 5)
                for (int c = 0; c < 4; ++c)
                    f.pressureList[c].second = 800;
            if (shape == "on bounds" && i < 5)
                for (int c = 0; c < 5; ++c)
                    f.pressureList[c].second = c % 2 ? 500 : -300;
            // Held pumps over the last five frames, the fifth drive value
            // lowest from the first of them (position 6 of 11): the mean
            // fifth pressure of positions 1..5 decides.
            if (shape.contains("held") && i >= frames - 5)
                f.pwmList = {600, 600, 600, 600, 50};
            // The suffix "-300.5" does not end with "-300", so the two shapes stay apart; "low
            // pressure" falls through to -400. Indexes 1 to 5 are the frames whose mean is taken.
            if (shape.startsWith("held, ") && i >= 1 && i <= 5)
                f.pressureList[4].second = shape.endsWith("-300") ? -300.0 : shape.endsWith("-300.5") ? -300.5 : -400.0;
            // A value of 10 is below the 50 of the held frames, which moves the minimum from index
            // 6 to index 3.
            if (shape == "held early" && i == 3)
                f.pwmList[4] = 10;
        });
        // The verdict of the last frame; up to the tenth nothing is examined.
        QString got;
        // feed() would stop at the first code. Here the loop runs on, because a later frame can
        // give another verdict, as in the row with 31 frames.
        for (int i = 0; i < list.size(); ++i) {
            got = api.checkError(list.at(i));
            if (i < 10)
                QCOMPARE(got, QString());
        }
        QCOMPARE(got, code);
        QCOMPARE(api.statusDataMap.value(2).size(), frames);
    }

    // The first five intake frames all out of range, pumps moving: the
    // check runs from the 11th status-2 frame while the stage holds at most
    // 30 frames, so the 11th to the 30th give "E021" and the 31st on nothing.
    void initialPressureUpTo30Frames()
    {
        ThresholdApi api;
        api.air = 200;
        api.init();
        const QList<SampleRawData> list = stage(2, 40, [](int i, SampleRawData& f) {
            // Unlike "bad start" above, index 2 is out of range too, and the verdict of each frame
            // is checked, not just the last one.
            if (i < 5)
                for (auto& p : f.pressureList)
                    p.second = i % 2 ? 501 : -301;
        });
        for (int k = 1; k <= list.size(); ++k)
            QCOMPARE(api.checkError(list.at(k - 1)), QString(k >= 11 && k <= 30 ? "E021" : ""));
    }

    // Index 8 in the LED list is LED9. The "arrive" rows judge what was seen once the pumps hold;
    // the others keep the pumps moving and judge whether the sample leaves LED9.
    void fixedSample_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("code");
        QTest::newRow("sample arrives everywhere") << "arrive all" << "";
        // The place decides the code: when only LED9 sees the sample the verdict is E014, and when
        // LED9 or one other channel misses it, E020.
        QTest::newRow("nothing arrives on LED1..7") << "arrive only led9" << "E014";
        QTest::newRow("LED9 never arrives") << "arrive but led9" << "E020";
        QTest::newRow("one channel never arrives") << "arrive but led5" << "E020";
        // A window spans 10 frames, so 49 frames give 40 windows, enough for E006. The 48 frames
        // of the next row give 39 and no code.
        QTest::newRow("leaves LED9: 40 counted windows") << "leave 40" << "E006";
        QTest::newRow("leaves LED9: 39 counted windows") << "leave 39" << "";
        QTest::newRow("leaves LED9, a come slope restarts") << "leave come" << "";
        // The reading creeps by 1 per frame for 49 frames. That makes 40 windows as well, but none
        // is a leave slope, so the counting never begins.
        QTest::newRow("between the thresholds without a leave") << "between" << "";
    }
    void fixedSample()
    {
        QFETCH(QString, shape);
        QFETCH(QString, code);
        ThresholdApi api;
        api.come = -5;
        api.leave = 5;
        api.init();
        QList<SampleRawData> list;
        if (shape.startsWith("arrive")) {
            // Pumps move for 30 frames with falling readings where the sample
            // arrives, then hold for 10.
            list = stage(3, 40, [&](int i, SampleRawData& f) {
                // Only the even indexes are shaped; the other LED readings keep the template's
                // values.
                for (int led : {0, 2, 4, 6, 8}) {
                    const bool arrives = shape == "arrive all" || (shape == "arrive only led9" && led == 8)
                        || (shape == "arrive but led9" && led != 8) || (shape == "arrive but led5" && led != 4);
                    // A drop of 10 per frame is steeper than the come threshold of -5. The reading
                    // levels off at 2700 from frame 30 on, when the pumps stop, and a channel
                    // without sample stays flat at 3000.
                    f.ledList[led] = arrives ? 3000 - 10 * std::min(i, 30) : 3000;
                }
                if (i >= 30)
                    f.pwmList = {600, 600, 600, 600, 600};
            });
        } else {
            // Pumps keep moving; LED9 rises (leave slope 20 per frame) for 10
            // frames, then creeps up (slope 1, between the thresholds).
            // n frames give n - 9 windows, every one of them counted.
            const int n = shape == "leave 39" ? 48 : 49;
            list = stage(3, n, [&](int i, SampleRawData& f) {
                int v = 1000;
                if (shape == "between")
                    v = 1000 + i;
                else
                    v = i < 10 ? 1000 + 20 * i : 1180 + (i - 9);
                // Starts at 1196, the value the creeping reading has at frame 25, and falls by 20
                // per frame, well past the come threshold. Counting starts over, and the frames
                // left after it are too few for 40 windows.
                if (shape == "leave come" && i >= 25 && i < 35)
                    v = 1180 + 16 - 20 * (i - 25);
                f.ledList[8] = v;
            });
        }
        QCOMPARE(feed(api, list), code);
    }

    void ledSlopesAndPumpCounts()
    {
        AlgorithmApiImpl api;
        QList<SampleRawData> frames;
        for (int i = 0; i < 10; ++i) {
            SampleRawData f = SyntheticFrames::plainFrame(3, i);
            f.ledList[8] = 1000 + 7 * i;
            frames.append(f);
        }
        // Nine frames do not fill a window of 10, so there is no slope; the tenth frame gives the
        // first one. This is the n - 9 on which the frame counts in fixedSample() rest.
        QCOMPARE(api.getLedSlope(8, 10, frames.mid(0, 9)).size(), 0);
        const QList<double> one = api.getLedSlope(8, 10, frames);
        QCOMPARE(one.size(), 1);
        // The reading rises by 7 per frame and the slope comes out as 7, so slopes, and with them
        // the come and leave thresholds, are in counts per frame.
        QVERIFY(std::fabs(one.at(0) - 7.0) < 1e-9);

        // Repeats the last frame, which brings the list to eleven. These frames do not come from
        // stage(), so its moving drive values are not put on them.
        frames.append(frames.last());
        QCOMPARE(api.chkPwmStableCount(frames), 5);
        // Only the newest frame loses a value, yet the whole count falls to 0: an incomplete frame
        // must not pass as held pumps.
        frames.last().pwmList.removeLast();
        QCOMPARE(api.chkPwmStableCount(frames), 0);    // a short drive list
    }
};

TQ_TEST_MAIN(TestAlgorithmApi)
#include "tst_algorithmapi.moc"
