// Reference ranges from the database: lookup by sub-item and species, range
// texts, slider positions and the item results of a stored-range run.

#include "StateFixture.h"

#include "Global/testvarsingleton.h"
#include "log/Log.h"
#include "TestDatabase.h"
#include "Util/result/resultinterface.h"

namespace {
// Checks range lookups against a database built anew for each test, from single rows up to whole
// panels, slider positions and result texts. The lookups take sub-item and species as arguments,
// and getResultInfoList() takes a run record, but getSliderValues() reads panel and species from
// the shared sampleVar, which therefore has to be filled first. Much of the checking is about
// failure: which outputs stay as they were and which keep a partial result. Horse has rows for two
// sub-items only, so a four-item panel fails part way through.
ResultInterface* ri() { return ResultInterface::getInstance(); }
} // namespace

class TestRanges : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The old file goes before the new TestDatabase is made, so no rows of an earlier test
        // survive.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        QVERIFY(statetest::addStandardRanges());
        // Horse: aPTT and PT only.
        QVERIFY(statetest::addRange("aPTT", "Horse", 30.0f, 40.0f, 10.0f, 150.0f, 2, "s"));
        // After the species come the reference range, the limits, the decimals and the unit; the 2
        // is why this range later reads "8.00~11.00".
        QVERIFY(statetest::addRange("PT", "Horse", 8.0f, 11.0f, 5.0f, 100.0f, 2, "s"));
        // The singleton outlives each test, so it is reset here and again in cleanup().
        TestVarSingleton::getInstance()->sampleVar.init();
    }
    void cleanup()
    {
        TestVarSingleton::getInstance()->sampleVar.init();
        m_db.reset();
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<int>("species");
        QTest::addColumn<bool>("found");
        QTest::addColumn<float>("lowRef");
        QTest::newRow("aPTT dog") << "aPTT" << 1 << true << 12.0f;
        QTest::newRow("aPTT horse") << "aPTT" << 2 << true << 30.0f;
        QTest::newRow("FIB horse missing") << "FIB" << 2 << false << 0.0f;
        // No row exists for this species unless a test adds one, as zeroWidthReferenceRange()
        // does.
        QTest::newRow("other species") << "aPTT" << 3 << false << 0.0f;
        QTest::newRow("unknown species") << "aPTT" << -1 << false << 0.0f;
        QTest::newRow("sub-item exact case") << "APTT" << 1 << false << 0.0f;
    }
    void lookup()
    {
        QFETCH(QString, sub);
        QFETCH(int, species);
        QFETCH(bool, found);
        QFETCH(float, lowRef);
        QSharedPointer<ReferenceRangeTable> row;
        QCOMPARE(ri()->getReference(row, sub, EAnimalType(species)), found);
        // Even a failed lookup hands back a row object, with id 0, an empty name and a zero
        // reference, so callers must go by the return value or the id and not by the pointer.
        QVERIFY(row);
        QCOMPARE(row->lowwerReference, lowRef);
        if (!found) {
            QCOMPARE(row->id, 0L);
            QVERIFY(row->subItemName.isEmpty());
        }
        // The text form goes through the species words.
        const QString text = ri()->getAnimalTypeDb(EAnimalType(species));
        QSharedPointer<ReferenceRangeTable> row2;
        QCOMPARE(ri()->getReference(row2, sub, text), found && species != -1);
    }

    void panelsStopAtTheFirstMissingSubItem()
    {
        QList<QSharedPointer<ReferenceRangeTable>> rows;
        QVERIFY(!ri()->getRangeInfoList("aPTT/PT/FIB/TT", ANIMAL_HORSE, rows));
        // aPTT and PT were found before FIB failed, and those two rows stay in the list despite
        // the false result.
        QCOMPARE(rows.size(), 2);
        QStringList ranges{"kept"};
        QVERIFY(!ri()->getRangeStrList("aPTT/PT/FIB/TT", ANIMAL_HORSE, ranges));
        // The text list, by contrast, is all or nothing: a failure leaves it as it was.
        QCOMPARE(ranges, QStringList{"kept"});

        // Drops the two horse rows so that the count of 4 comes from the dog lookup.
        rows.clear();
        QVERIFY(ri()->getRangeInfoList("aPTT/PT/FIB/TT", ANIMAL_DOG, rows));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(2)->subItemName, QStringLiteral("FIB"));
        QVERIFY(ri()->getRangeStrList("aPTT/PT/FIB/TT", ANIMAL_DOG, ranges));
        // Texts are appended after what the list held, each with its own row's decimals: 1.50~4.00
        // for FIB, one decimal for the others.
        QCOMPARE(ranges, (QStringList{"kept", "12.0~20.0", "6.0~9.0", "1.50~4.00", "10.0~20.0"}));
        ranges.clear();
        QVERIFY(ri()->getRangeStrList("aPTT/PT", ANIMAL_HORSE, ranges));
        QCOMPARE(ranges, (QStringList{"30.00~40.00", "8.00~11.00"}));
        QVERIFY(!ri()->getRangeInfoList("a/b/c/d/e", ANIMAL_DOG, rows));
    }

    void sliderPositions_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("position");
        // aPTT dog: limits 10..150, reference 12..20
        QTest::newRow("lower limit") << 10.0f << "0.00";
        // The scale has three bands: limit to reference, the reference range, reference to limit,
        // meeting at 33.33 and 66.66. Here (11 - 10) / (12 - 10) is half of the first band, 16.67.
        QTest::newRow("half way to the range") << 11.0f << "16.67";
        QTest::newRow("lower reference") << 12.0f << "33.33";
        // (17 - 12) / (20 - 12) = 0.625 of the middle band: 33.33 + 0.625 * 33.33 = 54.16.
        QTest::newRow("in the range") << 17.0f << "54.16";
        QTest::newRow("upper reference") << 20.0f << "66.66";
        QTest::newRow("upper limit") << 150.0f << "100.00";
        // -1.00 stands for "no position" and is still appended, so positions keep matching the
        // values by index.
        QTest::newRow("below the limit") << 9.9f << "-1.00";
        QTest::newRow("above the limit") << 151.0f << "-1.00";
        QTest::newRow("no clot") << -1.0f << "-1.00";
    }
    void sliderPositions()
    {
        QFETCH(float, value);
        QFETCH(QString, position);
        SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
        test.itemName = "aPTT";
        test.animalType = ANIMAL_DOG;
        QStringList positions{"kept"};
        QVERIFY(ri()->getSliderValues({value}, positions));
        QCOMPARE(positions, (QStringList{"kept", position}));
    }

    void sliderRefusals()
    {
        SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
        test.itemName = "aPTT/PT/FIB/TT";
        test.animalType = ANIMAL_CAT;
        QStringList positions;
        // Three values for four sub-items are refused before anything is appended.
        QVERIFY(!ri()->getSliderValues({30.0f, 12.0f, 2.0f}, positions));
        QVERIFY(positions.isEmpty());
        test.animalType = ANIMAL_HORSE;
        // aPTT and PT have horse ranges, yet no position is appended for them once FIB has none.
        QVERIFY(!ri()->getSliderValues({30.0f, 12.0f, 2.0f, 12.0f}, positions));
        QVERIFY(positions.isEmpty());
        test.animalType = ANIMAL_CAT;
        QVERIFY(ri()->getSliderValues({30.0f, 7.0f, 3.0f, 12.0f}, positions));
        QCOMPARE(positions, (QStringList{"69.22", "44.44", "53.33", "40.00"}));
    }

    void resultsOfBothRunRecords()
    {
        // A local record is enough, because getResultInfoList() works from its argument.
        SampleTestVar test;
        test.itemName = "aPTT/PT/FIB/TT";
        test.animalType = ANIMAL_CAT;
        test.cardLot = "1041XX0000";
        const QList<double> channels{30, 12, 2.5, 15};
        QList<float> values;
        QStringList texts;
        QVERIFY(ri()->getResultInfoList(test, channels, values, texts));
        QCOMPARE(texts, (QStringList{"30.0s", "12.0s", "2.50g/L", "15.0s"}));

        // QC runs are evaluated as dog: the PT position reads 4 s longer.
        QCTestVar qc;
        qc.qcProject = "aPTT/PT/FIB/TT";
        qc.cardLot = "1041XX0000";
        // Results are appended, so the cat's must be cleared before the QC run's are compared.
        values.clear();
        texts.clear();
        QVERIFY(ri()->getResultInfoList(qc, channels, values, texts));
        QCOMPARE(texts, (QStringList{"30.0s", "16.0s", "2.50g/L", "15.0s"}));
        QCOMPARE(values, (QList<float>{30.0f, 16.0f, 2.5f, 15.0f}));

        // No range row for the species: refused, nothing appended.
        test.animalType = ANIMAL_HORSE;
        QVERIFY(!ri()->getResultInfoList(test, channels, values, texts));
        // The four entries are those of the QC run above.
        QCOMPARE(texts.size(), 4);
        test.animalType = ANIMAL_DOG;
        // Dog has all the ranges, so it is the three channels that cause this refusal.
        QVERIFY(!ri()->getResultInfoList(test, QList<double>{1, 2, 3}, values, texts));
        QCOMPARE(values.size(), 4);
    }

    void zeroWidthReferenceRange()
    {
        // A reference "range" of one value puts that value at its band start.
        QVERIFY(statetest::addRange("TT", "Other", 15.0f, 15.0f, 5.0f, 80.0f, 1, "s"));
        SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
        test.itemName = "TT";
        test.animalType = ANIMAL_OTHER;
        QStringList positions;
        // Lower and upper reference are both 15, so interpolating inside the band would divide 0
        // by 0; the expected position is the start of the middle band.
        QVERIFY(ri()->getSliderValues({15.0f}, positions));
        QCOMPARE(positions, QStringList{"33.33"});
    }

    void unreadableTableIsNoRange()
    {
        // Logging has to be running before the query fails, or the "sql" log would lack the error
        // checked below.
        spdlog_init();
        QVERIFY(tqtest::execSql(m_db->file(), {"DROP TABLE ReferenceRangeTable"}));
        QSharedPointer<ReferenceRangeTable> row;
        QVERIFY(!ri()->getReference(row, "aPTT", ANIMAL_DOG));
        // A query error looks to the caller like a missing range: false, and an empty row instead
        // of a null pointer.
        QVERIFY(row && row->id == 0);
        QVERIFY(statetest::logText("sql").contains("query Error:"));
        spdlog_deinit();
    }

private:
    // Made by init() and released by cleanup(), so its lifetime is one test or one data row.
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestRanges)
#include "tst_ranges.moc"
