// FIB unit conversion of results, values and ranges.

#include "StateFixture.h"

#include "Config/Config.h"
#include "Util/result/resultinterface.h"

namespace {
ResultInterface* ri() { return ResultInterface::getInstance(); }

// Starts from no settings file each time, so no key from an earlier call survives. A null unit
// stops there and leaves the defaults in force; any other unit is written together with its
// factor.
void setFibUnit(const QString& unit, const QVariant& factor)
{
    QFile::remove(AppPaths::settingsFile());
    if (unit.isNull())
        return;
    tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {unit, factor}, AppPaths::settingsFile());
}
} // namespace

// Each test writes a unit and a factor to the settings file, then calls the shared ResultInterface
// and compares what comes back. Values are stored in g/L; the display direction multiplies by the
// factor and the storage direction divides by it.
class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void init() { QDir().mkpath(AppPaths::appPath("initFile")); }
    // The file is removed after each test so that its unit cannot leak into the next one.
    void cleanup() { QFile::remove(AppPaths::settingsFile()); }

    void onlyFibHasTwoUnits_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("multi");
        QTest::newRow("FIB") << "FIB" << true;
        QTest::newRow("Fib") << "Fib" << true;
        // Matching is case-sensitive: only the two spellings above count, and the conversions
        // below follow the same rule.
        QTest::newRow("fib") << "fib" << false;
        QTest::newRow("PT") << "PT" << false;
    }
    void onlyFibHasTwoUnits()
    {
        QFETCH(QString, item);
        QFETCH(bool, multi);
        QCOMPARE(ri()->isMuitlUnitItem(item), multi);
    }

    void resultTexts_data()
    {
        QTest::addColumn<QString>("unit"); // null: no settings at all
        // A QVariant lets one column carry a number, nothing at all, or text that is not a number.
        QTest::addColumn<QVariant>("factor");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // 2.35 times 100 gives 235. For mg/dL the result has no decimals, and the blank before the
        // unit goes away.
        QTest::newRow("mg/dL") << "mg/dL" << QVariant(100) << "FIB" << "2.35 g/L" << "235mg/dL";
        QTest::newRow("mg/dL no blank") << "mg/dL" << QVariant(100) << "FIB" << "2.35g/L" << "235mg/dL";
        // The limit sign stays in front while the number behind it is converted: 0.50 becomes 50.
        QTest::newRow("mg/dL below limit") << "mg/dL" << QVariant(100) << "FIB" << "<0.50 g/L" << "<50mg/dL";
        QTest::newRow("mg/dL above limit") << "mg/dL" << QVariant(100) << "Fib" << ">8.00g/L" << ">800mg/dL";
        QTest::newRow("NoCoag any case") << "mg/dL" << QVariant(100) << "FIB" << "nocoag" << "nocoag";
        QTest::newRow("lower-case item") << "mg/dL" << QVariant(100) << "fib" << "2.35g/L" << "2.35g/L";
        QTest::newRow("other item") << "mg/dL" << QVariant(100) << "PT" << "12.0s" << "12.0s";
        QTest::newRow("g/L ignores factor") << "g/L" << QVariant(100) << "FIB" << "2.35g/L" << "2.35g/L";
        QTest::newRow("no settings") << QString() << QVariant() << "FIB" << "2.35g/L" << "2.35g/L";
        // A unit other than mg/dL keeps two decimals, so 2.35 times 10 reads 23.50.
        QTest::newRow("other unit") << "x/y" << QVariant(10) << "FIB" << "2.35g/L" << "23.50x/y";
        // With a factor that cannot be read, the text keeps both its number and its old unit.
        QTest::newRow("broken factor") << "mg/dL" << QVariant("abc") << "FIB" << "2.35g/L" << "2.35g/L";
    }
    void resultTexts()
    {
        QFETCH(QString, unit);
        QFETCH(QVariant, factor);
        QFETCH(QString, item);
        QFETCH(QString, in);
        QFETCH(QString, out);
        setFibUnit(unit, factor);
        QCOMPARE(ri()->resultConverOfUnit(item, in), out);
    }

    void rangesAndValues_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("back");
        QTest::newRow("mg/dL") << "mg/dL" << 100 << "FIB" << "1.50~4.00" << "150~400" << "1.50~4.00";
        QTest::newRow("g/L") << "g/L" << 100 << "FIB" << "1.50~4.00" << "1.50~4.00" << "1.50~4.00";
        // The way back restores the numbers but not the spelling: 1.5~4 is shown as 15.00~40.00
        // and returns as 1.50~4.00.
        QTest::newRow("other unit") << "x" << 10 << "FIB" << "1.5~4" << "15.00~40.00" << "1.50~4.00";
        // Text without a tilde passes through unchanged in both directions.
        QTest::newRow("not a range") << "mg/dL" << 100 << "FIB" << "1.5" << "1.5" << "1.5";
        QTest::newRow("other item") << "mg/dL" << 100 << "PT" << "10~14" << "10~14" << "10~14";
    }
    void rangesAndValues()
    {
        QFETCH(QString, unit);
        QFETCH(int, factor);
        QFETCH(QString, item);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, back);
        setFibUnit(unit, factor);
        QCOMPARE(ri()->refConverOfUnit(item, stored), shown);
        // The input is the shown text, so the pair of calls checks a round trip.
        QCOMPARE(ri()->refConverToUnit(item, shown), back);
    }

    void singleValues()
    {
        setFibUnit("mg/dL", 100);
        QCOMPARE(ri()->valueConverToShow("FIB", 2.5f), 250.0f);
        QCOMPARE(ri()->valueConverToDb("FIB", 250.0f), 2.5f);
        // Other items, and the lower-case spelling on the next line, ignore the factor.
        QCOMPARE(ri()->valueConverToShow("PT", 2.5f), 2.5f);
        QCOMPARE(ri()->valueConverToDb("fib", 250.0f), 250.0f);
        // Changing the unit between calls on the same instance must take effect at once; here 2.5
        // stays 2.5 despite the factor of 100.
        setFibUnit("g/L", 100);
        QCOMPARE(ri()->valueConverToShow("FIB", 2.5f), 2.5f);
        QCOMPARE(ri()->valueConverToDb("FIB", 2.5f), 2.5f);
        // A factor of 0 never divides: the stored value stays as it was.
        setFibUnit("mg/dL", 0);
        QCOMPARE(ri()->valueConverToDb("FIB", 2.5f), 2.5f);
        QCOMPARE(ri()->refConverToUnit("FIB", "150~400"), QStringLiteral("150~400"));
    }
};

TQ_TEST_MAIN(TestUnits)
#include "tst_units.moc"
