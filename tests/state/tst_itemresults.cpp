// The item results of a run: channel rules, limits, no-clot, dog correction.

#include "StateFixture.h"

#include "Util/result/resultinterface.h"

namespace {
// The tests hand their limits to each call, so this class sets up no range table or database.
ResultInterface* ri() { return ResultInterface::getInstance(); }

using Limits = ResultInterface::ItemLimits;

Limits lim(float lo, float hi, int dec, const QString& unit) { return Limits{lo, hi, Decimals(dec), unit}; }

// The expected texts follow from these limits, decimals and units: with kFib, 2.5 reads "2.50g/L"
// and 9 becomes ">8.00g/L".
const Limits kAptt = lim(10.0f, 150.0f, 1, "s");
const Limits kPt = lim(7.0f, 100.0f, 1, "s");
const Limits kFib = lim(0.5f, 8.0f, 2, "g/L");
const Limits kTt = lim(5.0f, 80.0f, 1, "s");
const Limits kAct = lim(50.0f, 600.0f, 0, "s");

} // namespace

// The tests go from the inside out: first the rule that merges two channels, then the one for the
// four ACT channels, then whole runs in which buildItemResults() picks channels by panel and lot,
// corrects for dogs and applies the limits. In all of them -1 stands for a channel without a clot.
class TestItemResults : public QObject
{
    Q_OBJECT

private slots:
    // Dual-channel rule, one row per cell of its grid (and the symmetric twin).
    void dualChannel_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // limits 10..150, one decimal, "s"
        QTest::newRow("both within: mean") << 30.0 << 31.0 << 30.5 << "30.5s";
        // A channel within the limits wins over one that failed or is out of range, and its value
        // is taken alone: 31.0, not a mean.
        QTest::newRow("no clot + within") << -1.0 << 31.0 << 31.0 << "31.0s";
        QTest::newRow("within + no clot") << 30.0 << -1.0 << 30.0 << "30.0s";
        QTest::newRow("below + within") << 5.0 << 31.0 << 31.0 << "31.0s";
        QTest::newRow("above + within") << 200.0 << 31.0 << 31.0 << "31.0s";
        QTest::newRow("both no clot") << -1.0 << -1.0 << -1.0 << "NoCoag";
        // Readings beyond opposite limits contradict each other, so neither limit is reported and
        // the result is no clot.
        QTest::newRow("below + above") << 5.0 << 200.0 << -1.0 << "NoCoag";
        QTest::newRow("above + below") << 200.0 << 5.0 << -1.0 << "NoCoag";
        // Out-of-range results carry the limit itself as value, not the reading: 5 and 6 give 10.0
        // with the text "<10.0s".
        QTest::newRow("both below") << 5.0 << 6.0 << 10.0 << "<10.0s";
        // Here the channel without a clot yields to the one beyond a limit.
        QTest::newRow("below + no clot") << 5.0 << -1.0 << 10.0 << "<10.0s";
        QTest::newRow("no clot + below") << -1.0 << 5.0 << 10.0 << "<10.0s";
        QTest::newRow("both above") << 200.0 << 300.0 << 150.0 << ">150.0s";
        QTest::newRow("above + no clot") << 200.0 << -1.0 << 150.0 << ">150.0s";
        // Both limits count as within, so the two are averaged: (10 + 150) / 2 = 80.
        QTest::newRow("limits are within") << 10.0 << 150.0 << 80.0 << "80.0s";
        QTest::newRow("-1.0005 is no clot") << -1.0005 << 31.0 << 31.0 << "31.0s";
    }
    void dualChannel()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, value);
        QFETCH(QString, text);
        double v = 0;
        QString t;
        ri()->fixDualChnResult(a, b, 10.0, 150.0, Decimals(1), "s", v, t);
        QCOMPARE(v, value);
        QCOMPARE(t, text);
    }

    // The rule depends on how many channels clotted. With four the middle pair counts, with three
    // all of them if they are close enough, with two their mean, with one its own value. The
    // limits are applied to the outcome.
    void act_data()
    {
        QTest::addColumn<QList<double>>("channels");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // limits 50..600, no decimals
        QTest::newRow("middle pair differs by exactly 10")
            << QList<double>{130, 300, 100, 120} << true << 125.0 << "125s";
        // Sorted, the middle pair is 110 and 300. Their ratio of about 0.37 is too low for a mean,
        // so the result is no clot although all four channels clotted.
        QTest::newRow("middle pair ratio too low") << QList<double>{100, 110, 300, 400} << true << -1.0 << "NoCoag";
        // The smallest of the three is 100 and the largest 200, a ratio of exactly 0.5, which
        // still passes. The mean is 404 / 3 = 134.67, shown as "135s" without decimals.
        QTest::newRow("one no clot, ratio exactly 0.5")
            << QList<double>{200, -1, 100, 104} << true << (100.0 + 104.0 + 200.0) / 3.0 << "135s";
        QTest::newRow("one no clot, ratio 1/3") << QList<double>{100, 150, -1, 300} << true << -1.0 << "NoCoag";
        QTest::newRow("two no clot") << QList<double>{-1, 100, -1, 108} << true << 104.0 << "104s";
        QTest::newRow("three no clot") << QList<double>{-1, -1, 99, -1} << true << 99.0 << "99s";
        QTest::newRow("four no clot") << QList<double>{-1, -1, -1, -1} << true << -1.0 << "NoCoag";
        QTest::newRow("below lower limit") << QList<double>{-1, -1, 20, -1} << true << 50.0 << "<50s";
        QTest::newRow("upper limit is measured") << QList<double>{-1, -1, 600, -1} << true << 600.0 << "600s";
        QTest::newRow("above upper limit") << QList<double>{-1, -1, 700, -1} << true << 600.0 << ">600s";
        // Any count other than four is refused with false, even when no channel clotted, as in the
        // last row.
        QTest::newRow("five values") << QList<double>{100, 101, 102, 103, 104} << false << 0.0 << "";
        QTest::newRow("three values") << QList<double>{100, 101, 102} << false << 0.0 << "";
        QTest::newRow("five no clot") << QList<double>{-1, -1, -1, -1, -1} << false << 0.0 << "";
    }
    void act()
    {
        QFETCH(QList<double>, channels);
        QFETCH(bool, ok);
        QFETCH(double, value);
        QFETCH(QString, text);
        double v = 0;
        QString t;
        QCOMPARE(ri()->getActSingleResult(channels, 50.0f, 600.0f, Decimals(0), "s", v, t), ok);
        if (!ok)
            return;
        // An absolute tolerance, since 404 / 3 has no exact double form and may differ in the last
        // digits with the order of the sum.
        QVERIFY2(qAbs(v - value) < 1e-9, qPrintable(QString::number(v)));
        QCOMPARE(t, text);
    }

    // Whole runs: panel, species, card lot and the four channel values.
    void runs_data()
    {
        // Species 0 is the cat and 1 the dog, as the row names show. The texts are rounded to the
        // item's decimals, while the values keep the full reading.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("species");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QList<double>>("channels");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<float>>("values");

        // Channels 0 and 3 belong to aPTT (30 and 31, mean 30.5), 1 and 2 to PT (12 and 13, mean
        // 12.5). The four numbers differ, so a wrong pairing shows in the result.
        const QList<double> twoItem{30, 12, 13, 31};
        QTest::newRow("aPTT/PT cat: pairs 0+3 and 1+2")
            << "aPTT/PT" << 0 << "1041XX0000" << twoItem << QStringList{"30.5s", "12.5s"}
            << QList<float>{30.5f, 12.5f};
        // Only PT is corrected: 12.5 + 4 = 16.5, while aPTT stays at 30.5.
        QTest::newRow("aPTT/PT dog: PT reads 4 s longer")
            << "aPTT/PT" << 1 << "1041XX0000" << twoItem << QStringList{"30.5s", "16.5s"}
            << QList<float>{30.5f, 16.5f};
        // For this lot each item has a single channel, so the readings 13 and 31 must not enter
        // the result.
        QTest::newRow("lot 1041CA1912 uses positions 0 and 1")
            << "aPTT/PT" << 0 << "1041CA1912" << twoItem << QStringList{"30.0s", "12.0s"}
            << QList<float>{30.0f, 12.0f};
        QTest::newRow("lot 1042CI1218 dog uses positions 0 and 1")
            << "aPTT/PT" << 1 << "1042CI1218" << twoItem << QStringList{"30.0s", "16.0s"}
            << QList<float>{30.0f, 16.0f};
        // The correction must skip channels without a clot: -1 + 4 = 3 would pass for a reading
        // below the lower limit of 7 and give "<7.0s" instead of "NoCoag".
        QTest::newRow("dog: no-clot PT stays no clot")
            << "aPTT/PT" << 1 << "1041XX0000" << QList<double>{30, -1, -1, 31}
            << QStringList{"30.5s", "NoCoag"} << QList<float>{30.5f, -1.0f};
        // Both readings are close enough to -1 to count as no clot, and the value reported is
        // exactly -1.0.
        QTest::newRow("dog: within-tolerance no clot stays no clot")
            << "aPTT/PT" << 1 << "1041XX0000" << QList<double>{30, -1.0009, -0.9995, 31}
            << QStringList{"30.5s", "NoCoag"} << QList<float>{30.5f, -1.0f};
        QTest::newRow("dog: one PT channel failed, the other corrected")
            << "aPTT/PT" << 1 << "1041XX0000" << QList<double>{30, -1, 13, 31}
            << QStringList{"30.5s", "17.0s"} << QList<float>{30.5f, 17.0f};
        // With four items each has one channel, in panel order. The FIB text is rounded to 2.35,
        // but its value stays 2.346.
        QTest::newRow("four items cat") << "aPTT/PT/FIB/TT" << 0 << "L" << QList<double>{30, 12, 2.346, 20}
                                        << QStringList{"30.0s", "12.0s", "2.35g/L", "20.0s"}
                                        << QList<float>{30.0f, 12.0f, 2.346f, 20.0f};
        QTest::newRow("four items dog: position 1 corrected")
            << "aPTT/PT/FIB/TT" << 1 << "L" << QList<double>{30, 12, 2.346, 20}
            << QStringList{"30.0s", "16.0s", "2.35g/L", "20.0s"} << QList<float>{30.0f, 16.0f, 2.346f, 20.0f};
        QTest::newRow("four items dog: no-clot PT not corrected")
            << "aPTT/PT/FIB/TT" << 1 << "L" << QList<double>{30, -1, 2.346, 20}
            << QStringList{"30.0s", "NoCoag", "2.35g/L", "20.0s"} << QList<float>{30.0f, -1.0f, 2.346f, 20.0f};
        // One case per item: 5 is below 10, 100 equals the upper PT limit and counts as measured,
        // 9 is above 8. -1.002 is too far from -1 to mean no clot, so it is a reading below 5.
        QTest::newRow("four items: limits, and -1.002 is a value")
            << "aPTT/PT/FIB/TT" << 0 << "L" << QList<double>{5, 100, 9, -1.002}
            << QStringList{"<10.0s", "100.0s", ">8.00g/L", "<5.0s"}
            << QList<float>{10.0f, 100.0f, 8.0f, 5.0f};
        // The fourth channel has no item here, so its 99 must leave no trace.
        QTest::newRow("three items") << "aPTT/PT/FIB" << 0 << "L" << QList<double>{30, 12, 3, 99}
                                     << QStringList{"30.0s", "12.0s", "3.00g/L"} << QList<float>{30.0f, 12.0f, 3.0f};
        // A panel without items is not an error: the call succeeds with empty lists.
        QTest::newRow("empty panel") << "" << 1 << "L" << QList<double>{1, 2, 3, 4} << QStringList{}
                                     << QList<float>{};
        // Single item: channels 1+2, with channels 3+4 in reserve.
        QTest::newRow("FIB: 1+2 within, mean") << "FIB" << 0 << "L" << QList<double>{2, 3, 7, 7}
                                               << QStringList{"2.50g/L"} << QList<float>{2.5f};
        QTest::newRow("FIB: one of 1+2 within") << "FIB" << 0 << "L" << QList<double>{-1, 3, 7, 7}
                                                << QStringList{"3.00g/L"} << QList<float>{3.0f};
        // The reserve pair is used only when 1+2 give no value within the limits; in the two rows
        // before, its 7s must not appear.
        QTest::newRow("FIB: 1+2 no clot, reserve within") << "FIB" << 0 << "L" << QList<double>{-1, -1, 4, 6}
                                                          << QStringList{"5.00g/L"} << QList<float>{5.0f};
        // With no clot in 1+2, even a limit from the reserve is better than nothing and is
        // reported.
        QTest::newRow("FIB: 1+2 no clot, reserve a limit")
            << "FIB" << 0 << "L" << QList<double>{-1, -1, 0.1, 0.2} << QStringList{"<0.50g/L"} << QList<float>{0.5f};
        QTest::newRow("FIB: 1+2 no clot, reserve no clot") << "FIB" << 0 << "L" << QList<double>{-1, -1, -1, -1}
                                                           << QStringList{"NoCoag"} << QList<float>{-1.0f};
        QTest::newRow("FIB: 1+2 below, reserve within") << "FIB" << 0 << "L" << QList<double>{0.1, 0.2, 4, 6}
                                                        << QStringList{"5.00g/L"} << QList<float>{5.0f};
        // The reserve reads above the range, 1+2 below it. A reserve that is not within the limits
        // does not replace a limit already found, so "<0.50g/L" stays.
        QTest::newRow("FIB: 1+2 below, reserve a limit") << "FIB" << 0 << "L" << QList<double>{0.1, 0.2, 9, 9}
                                                         << QStringList{"<0.50g/L"} << QList<float>{0.5f};
        QTest::newRow("FIB: 1+2 above, reserve within") << "FIB" << 0 << "L" << QList<double>{9, -1, 4, -1}
                                                        << QStringList{"4.00g/L"} << QList<float>{4.0f};
        QTest::newRow("FIB: 1+2 above, reserve no clot") << "FIB" << 0 << "L" << QList<double>{9, 10, -1, -1}
                                                         << QStringList{">8.00g/L"} << QList<float>{8.0f};
        // ACT uses all four channels at once: the middle pair 120 and 130 gives 125. The species
        // is dog, yet nothing is added, as the correction is for PT only.
        QTest::newRow("ACT panel") << "ACT" << 1 << "L" << QList<double>{100, 120, 130, 300}
                                   << QStringList{"125s"} << QList<float>{125.0f};
    }
    void runs()
    {
        QFETCH(QString, panel);
        QFETCH(int, species);
        QFETCH(QString, lot);
        QFETCH(QList<double>, channels);
        QFETCH(QStringList, texts);
        QFETCH(QList<float>, values);

        // buildItemResults() needs one entry per sub-item in the order of getSubItemList(), so the
        // list is built from that call; refusedRuns() shows that too short a list is refused.
        QList<Limits> limits;
        QStringList subs;
        ri()->getSubItemList(panel, subs);
        for (const QString& s : subs) {
            if (s == "aPTT")
                limits << kAptt;
            else if (s == "PT")
                limits << kPt;
            else if (s == "FIB")
                limits << kFib;
            else if (s == "TT")
                limits << kTt;
            else
                limits << kAct;
        }
        // The dog correction must work on a copy: the caller's channel values have to be the same
        // after the call.
        const QList<double> before = channels;
        QList<float> gotValues;
        QStringList gotTexts;
        QVERIFY(ri()->buildItemResults(panel, species, lot, channels, limits, gotValues, gotTexts));
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotValues, values);
        QCOMPARE(channels, before);
    }

    void refusedRuns()
    {
        // Filled beforehand, so that a refused call that clears or appends to its output lists is
        // noticed; the caller's earlier results must survive.
        QList<float> v{7.0f};
        QStringList t{"kept"};
        // fewer than four values
        QVERIFY(!ri()->buildItemResults("aPTT/PT", 0, "L", {1, 2, 3}, {kAptt, kPt}, v, t));
        // five sub-items
        QVERIFY(!ri()->buildItemResults("a/b/c/d/e", 0, "L", {1, 2, 3, 4}, {kAptt, kPt, kFib, kTt, kAct}, v, t));
        // a sub-item without range row
        QVERIFY(!ri()->buildItemResults("aPTT/PT", 0, "L", {1, 2, 3, 4}, {kAptt}, v, t));
        // an ACT list that does not fit
        QVERIFY(!ri()->buildItemResults("ACT", 0, "L", {1, 2, 3, 4, 5}, {kAct}, v, t));
        QCOMPARE(v, QList<float>{7.0f});
        QCOMPARE(t, QStringList{"kept"});
    }
};

TQ_TEST_MAIN(TestItemResults)
#include "tst_itemresults.moc"
