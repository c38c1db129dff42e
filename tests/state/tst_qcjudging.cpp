// QC results are the measured values, judged against the operator's ranges.

#include "StateFixture.h"

#include "Config/Config.h"
#include "Util/result/resultinterface.h"

#include <cmath>
#include <limits>

namespace {
// Runs rows of sample values through two ResultInterface calls: ConvertQCResult(), which accepts
// or refuses one measured value, and judgeQCItems(), which turns parallel lists of values, texts,
// limits and ranges into stored texts and pass flags. Each _data() slot fills a table whose
// columns the slot of the same name fetches by name and type. The FIB display unit is the one
// input that does not come as an argument: it is read from the settings file, so tests that need
// it write it before the call and init() removes it again.
ResultInterface* ri() { return ResultInterface::getInstance(); }
using Limits = ResultInterface::ItemLimits;
} // namespace

class TestQcJudging : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // mkpath() also succeeds when the folder is already there, so it can run before every row.
        QDir().mkpath(AppPaths::appPath("initFile"));
        // QtTest calls init() before each data row, so a FibUnit written by one row of
        // verdictAsShown() cannot reach the next row or another test.
        QFile::remove(AppPaths::settingsFile());
    }

    void convert_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("measured");
        QTest::addColumn<bool>("ok");
        // Blanks around the name and its case are ignored, unlike the range lookup by sub-item,
        // which needs the exact case.
        QTest::newRow("aptt with blanks, level 1") << " aptt " << 1 << 10.0 << true;
        QTest::newRow("APTT level 2") << "APTT" << 2 << 62.5 << true;
        QTest::newRow("PT") << "PT" << 1 << 20.0 << true;
        QTest::newRow("Fib matched as FIB") << "Fib" << 2 << 1.0 << true;
        QTest::newRow("TT") << "TT" << 2 << 20.0 << true;
        QTest::newRow("ACT") << "ACT" << 1 << 150.0 << true;
        // Zero is the lowest value accepted; -0.1 below is refused.
        QTest::newRow("zero accepted") << "PT" << 1 << 0.0 << true;
        // Only levels 1 and 2 pass, so the rows try the neighbour on each side, 3 and 0.
        QTest::newRow("level 3") << "APTT" << 3 << 10.0 << false;
        QTest::newRow("level 0") << "APTT" << 0 << 10.0 << false;
        QTest::newRow("negative") << "PT" << 1 << -0.1 << false;
        QTest::newRow("infinite") << "PT" << 1 << std::numeric_limits<double>::infinity() << false;
        // Every ordered comparison with NaN is false, so a check for "below zero" alone would let
        // it through; it has to be refused by a test of its own.
        QTest::newRow("NaN") << "PT" << 1 << std::nan("") << false;
        QTest::newRow("unknown item") << "XYZ" << 1 << 10.0 << false;
        QTest::newRow("empty item") << "" << 1 << 10.0 << false;
    }
    void convert()
    {
        QFETCH(QString, item);
        QFETCH(int, level);
        QFETCH(double, measured);
        QFETCH(bool, ok);
        // A marker that no row measures: it shows whether a refused call left the output
        // untouched.
        double converted = -123.0;
        QCOMPARE(ResultInterface::ConvertQCResult(item, level, measured, converted), ok);
        // An accepted value comes back unchanged, 62.5 as 62.5; a refused one must leave -123.0 in
        // place.
        QCOMPARE(converted, ok ? measured : -123.0);
    }

    // One sub-item per row: the item result of the run, its limits and the
    // operator's QC range decide the stored text and the pass flag.
    void judge_data()
    {
        // itemText is what the run produced for the sub-item, text is what gets stored; they
        // differ only where the value is refused.
        QTest::addColumn<QString>("sub");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<QString>("qcRange");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flag");
        // limits 10..150 "s" one decimal for every row but FIB (0.5..8 g/L)
        QTest::newRow("in QC range") << "aPTT" << 40.0f << "40.0s" << "35~55" << "35~55" << "40.0s" << "1";
        QTest::newRow("out of QC range: measured kept")
            << "aPTT" << 10.0f << "10.0s" << "35~55" << "35~55" << "10.0s" << "0";
        // The bounds belong to the range: 35.0 against 35~55 passes.
        QTest::newRow("on the QC bound") << "PT" << 35.0f << "35.0s" << "35~55" << "35~55" << "35.0s" << "1";
        QTest::newRow("upper limit text kept") << "aPTT" << 150.0f << ">150.0s" << "35~55" << "35~55" << ">150.0s"
                                               << "0";
        QTest::newRow("lower limit text kept") << "aPTT" << 10.0f << "<10.0s" << "35~55" << "35~55" << "<10.0s"
                                               << "0";
        // -1 with the no-clot text, in whatever case, is stored as 异常 and fails, just like a
        // refused value or an unknown item.
        QTest::newRow("NoCoag any case") << "aPTT" << -1.0f << "nOcOaG" << "35~55" << "35~55" << "异常" << "0";
        QTest::newRow("value refused") << "aPTT" << -5.0f << "-5.0s" << "35~55" << "35~55" << "异常" << "0";
        QTest::newRow("unknown item") << "XX" << 40.0f << "40.0s" << "35~55" << "35~55" << "异常" << "0";
        // A range that does not split into exactly two parts at "~" cannot be passed, but the
        // measured text is still kept.
        QTest::newRow("range without tilde") << "PT" << 40.0f << "40.0s" << "35-55" << "35-55" << "40.0s" << "0";
        QTest::newRow("range of three parts") << "PT" << 40.0f << "40.0s" << "1~2~3" << "1~2~3" << "40.0s" << "0";
        QTest::newRow("FIB in g/L") << "FIB" << 2.5f << "2.50g/L" << "2~3" << "2~3" << "2.50g/L" << "1";
    }
    void judge()
    {
        QFETCH(QString, sub);
        QFETCH(float, value);
        QFETCH(QString, itemText);
        QFETCH(QString, qcRange);
        QFETCH(QString, range);
        QFETCH(QString, text);
        QFETCH(QString, flag);
        // The fields are lower limit, upper limit, decimals and unit.
        const Limits l = sub == "FIB" ? Limits{0.5f, 8.0f, Decimals(2), "g/L"} : Limits{10.0f, 150.0f, Decimals(1), "s"};
        QStringList ranges, texts, flags;
        // The lists run in parallel by index, one entry per sub-item; comparing whole lists below
        // also catches an extra or missing entry.
        ri()->judgeQCItems({sub}, 1, {value}, {itemText}, {l}, {qcRange}, ranges, texts, flags);
        QCOMPARE(ranges, QStringList{range});
        QCOMPARE(texts, QStringList{text});
        QCOMPARE(flags, QStringList{flag});
    }

    // The verdict reads the value as the report shows it, rounded to its
    // display precision and in the shown FIB unit, against the limits as
    // shown: a value that shows on a limit is inside, one that rounds past
    // it is outside.
    void verdictAsShown_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("fibUnit");
        QTest::addColumn<QString>("qcRange"); // as the operator entered it
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flag");
        // aPTT: one decimal in "s"
        QTest::newRow("40.04 shows 40.0s on the upper limit") << "aPTT" << 40.04f << "g/L" << "25~40" << "40.0s"
                                                             << "1";
        // 40.06 rounds to 40.1, past 40; the row before has 40.04, which is above 40 as measured
        // but passes because it shows as 40.0.
        QTest::newRow("40.06 shows 40.1s past it") << "aPTT" << 40.06f << "g/L" << "25~40" << "40.1s" << "0";
        QTest::newRow("24.96 shows 25.0s on the lower limit") << "aPTT" << 24.96f << "g/L" << "25~40" << "25.0s"
                                                             << "1";
        QTest::newRow("24.94 shows 24.9s below it") << "aPTT" << 24.94f << "g/L" << "25~40" << "24.9s" << "0";
        // The limit is not rounded to the value's one decimal: 25.04 shows as 25.0, which is below
        // 25.05.
        QTest::newRow("limit finer than the value: 25.0s below 25.05") << "PT" << 25.04f << "g/L" << "25.05~40"
                                                                      << "25.0s" << "0";
        QTest::newRow("limit finer than the value: 25.1s above 25.05") << "PT" << 25.06f << "g/L" << "25.05~40"
                                                                      << "25.1s" << "1";
        // FIB: two decimals in g/L, shown in mg/dL at 100 per g/L when asked
        QTest::newRow("g/L: 1.996 shows 2.00 on the lower limit") << "FIB" << 1.996f << "g/L" << "2~3"
                                                                 << "2.00g/L" << "1";
        QTest::newRow("g/L: 3.006 shows 3.01 past the upper") << "FIB" << 3.006f << "g/L" << "2~3" << "3.01g/L"
                                                             << "0";
        QTest::newRow("mg/dL: 2.496 shows 250 on the lower limit") << "FIB" << 2.496f << "mg/dL" << "250~300"
                                                                  << "2.50g/L" << "1";
        // Rounding comes before the unit change: 2.549 becomes 2.55, times 100 is 255 and passes,
        // while the raw value would give 254.9 and fail. The stored text stays in g/L.
        QTest::newRow("mg/dL: 2.549 shows 255 on the lower limit") << "FIB" << 2.549f << "mg/dL" << "255~300"
                                                                  << "2.55g/L" << "1";
        QTest::newRow("mg/dL: 2.544 shows 254 below it") << "FIB" << 2.544f << "mg/dL" << "255~300" << "2.54g/L"
                                                        << "0";
        QTest::newRow("mg/dL: 3.006 shows 301 past the upper") << "FIB" << 3.006f << "mg/dL" << "250~300"
                                                              << "3.01g/L" << "0";
    }
    void verdictAsShown()
    {
        QFETCH(QString, sub);
        QFETCH(float, value);
        QFETCH(QString, fibUnit);
        QFETCH(QString, qcRange);
        QFETCH(QString, text);
        QFETCH(QString, flag);
        // Has to be written before judgeQCItems() is called; the coefficient is 1 for g/L and 100
        // for mg/dL.
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {fibUnit, fibUnit == "g/L" ? 1 : 100},
                             AppPaths::settingsFile());
        const Limits l = sub == "FIB" ? Limits{0.5f, 8.0f, Decimals(2), "g/L"} : Limits{10.0f, 150.0f, Decimals(1), "s"};
        QStringList ranges, texts, flags;
        // Builds the item text from the limits' own decimals and unit, so 40.04 goes in as
        // "40.0s".
        ri()->judgeQCItems({sub}, 1, {value}, {l.decPrecision.fixed(double(value)) + l.uint}, {l},
                           {qcRange}, ranges, texts, flags);
        QCOMPARE(texts, QStringList{text});
        QCOMPARE(flags, QStringList{flag});
    }

    void fibRangeEnteredInDisplayUnit()
    {
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {"mg/dL", 100}, AppPaths::settingsFile());
        QStringList ranges, texts, flags;
        // Only the FIB range is converted: 200~300 divided by 100 is stored as 2.00~3.00 with the
        // item's two decimals, while the PT range keeps the operator's spelling.
        ri()->judgeQCItems({"PT", "FIB"}, 2, {20.0f, 2.5f}, {"20.0s", "2.50g/L"},
                           {Limits{7.0f, 100.0f, Decimals(1), "s"}, Limits{0.5f, 8.0f, Decimals(2), "g/L"}}, {"15~32", "200~300"}, ranges,
                           texts, flags);
        QCOMPARE(ranges, (QStringList{"15~32", "2.00~3.00"}));
        QCOMPARE(texts, (QStringList{"20.0s", "2.50g/L"}));
        // 2.5 passes only because the range was converted; against 200~300 taken as g/L it would
        // fail.
        QCOMPARE(flags, (QStringList{"1", "1"}));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output must be included after it; QtTest
// finds the slots through that meta-object code.
TQ_TEST_MAIN(TestQcJudging)
#include "tst_qcjudging.moc"
