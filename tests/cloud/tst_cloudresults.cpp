// The reports the cloud library is offered, the JSON record of each and its
// upload status, as the library asks for them from its own thread.

#include "CloudLib.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Checks which reports the callback object offers for upload, the JSON text it builds for one
// report, and how the library's answer changes the stored row. Tests start from coagulation or
// bloodTyping, change the fields they are about and store the row with stored; idsFor, jsonOf and
// recordOf then ask for it on the library's thread. An answer counts just for a report that was
// listed or successfully read before, so the order of these calls is part of what is tested.
// Settings, database and registered object are new for each test.
Q_DECLARE_METATYPE(std::string)

namespace {

// All times lie on one day, 4 March 2026, so the tests differ in the time of day alone.
QDateTime at(int h, int m, int s = 0)
{
    return QDateTime(QDate(2026, 3, 4), QTime(h, m, s), Qt::LocalTime);
}

// A valid two-item coagulation report of a dog.
QSharedPointer<TestReport> coagulation()
{
    // Sub-items, results, ranges and slider values are parallel lists joined by semicolons, and a
    // test that changes the number of entries in one has to change the others too. PT at 5.1 lies
    // below its range 6.0~9.0, so the report carries one low result; aPTT at 15.2 lies inside
    // 12.0~20.0.
    auto r = QSharedPointer<TestReport>::create();
    r->pid = "S0007";
    r->animalType = "Dog";
    r->sampleType = "全血";
    r->animalName = "Bobby";
    r->animalSexual = "雄性";
    r->animalAge = "3";
    // Filled in so that the empty OwnerName in the record shows that the name is held back, not
    // that there was none.
    r->ownerName = "Owner kept local";
    r->Lot = "K24001";
    r->itemName = "aPTT/PT";
    r->itemShortName = "凝血二项";
    r->testCardType = 1;
    r->subItemName = "aPTT;PT";
    r->testResult = "15.2s;5.1s";
    r->referenceRange = "12.0~20.0;6.0~9.0";
    r->sliderValue = "33.33;-1";
    r->testEndDT = at(17, 5, 9);
    r->isValid = true;
    return r;
}

// Blood typing has one verdict and no sub-items, so the per-item columns are emptied. The rest,
// such as the animal's name and the end time, stays as in the coagulation report.
QSharedPointer<TestReport> bloodTyping(const QString& species)
{
    auto r = coagulation();
    r->animalType = species;
    r->testCardType = 2;
    r->itemName = "血型检测";
    r->itemShortName = "血型检测";
    r->subItemName = "";
    r->testResult = "DEA 1.1+";
    r->referenceRange = "";
    r->sliderValue = "";
    return r;
}

// Gives back the same object with its new id filled in, or a null pointer when the insert fails.
// Callers may therefore check the result and go on using the pointer they passed.
QSharedPointer<TestReport> stored(QSharedPointer<TestReport> r)
{
    if (qx::dao::insert(r).type() != QSqlError::NoError)
        return {};
    return r;
}

// A report for the selection: own or imported, sent or not, ended at end
// (no end time when end is invalid).
long report(const QDateTime& end, bool sent, bool imported)
{
    auto r = coagulation();
    r->testEndDT = end;
    r->isSendCloud = sent;
    r->isImport = imported;
    // An id of 0 means the report wasn't stored.
    return stored(r) ? r->id : 0;
}

// Reads the row anew, so a test sees what the callback wrote and not its own object; null when
// there is no such row.
QSharedPointer<TestReport> fetched(long id)
{
    auto r = QSharedPointer<TestReport>::create();
    r->id = id;
    return qx::dao::fetch_by_id(r).type() == QSqlError::NoError ? r : QSharedPointer<TestReport>();
}

// The factor turns the stored g/L into the chosen unit: 100 for mg/dL makes 250 of 2.50.
void setFibUnit(const QString& unit, int factor)
{
    tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {unit, factor}, AppPaths::settingsFile());
}

} // namespace

// The first three methods are helpers; they stand above the private slots because Qt Test would
// run a slot as a test. They return values, so they can't use QVERIFY and signal trouble through
// what they return.
class TestCloudResults : public QObject
{
    Q_OBJECT

    // The record of a stored report, fetched by id through the library.
    std::string jsonOf(long id, bool* ok = nullptr)
    {
        // A record that can't be built must come back as an empty text, which this preset makes
        // visible.
        std::string json = "left over";
        bool result = false;
        // The returned sentence is no JSON and isn't empty, so any comparison with a record or
        // with an empty text fails and shows the cause.
        if (!m_lib->call([&](HttpCommonLib& lib) { result = lib.getReportResultData(int(id), json); }))
            return "not called on the library thread";
        if (ok)
            *ok = result;
        return json;
    }
    // Text that doesn't parse gives an empty object, whose members read as undefined or as the
    // default passed in.
    QJsonObject recordOf(long id)
    {
        const std::string json = jsonOf(id);
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    }
    // The list is taken by value and serves as its starting content, so a test can see whether ids
    // are appended or the list is left alone. If the call doesn't run on the library's thread, the
    // result stays false.
    QList<int> idsFor(const std::string& dt, bool* result = nullptr, std::list<int> ids = {})
    {
        bool r = false;
        m_lib->call([&](HttpCommonLib& lib) { r = lib.getReportResultIdList(dt, ids); });
        if (result)
            *result = r;
        return QList<int>(ids.begin(), ids.end());
    }

private slots:
    void initTestCase()
    {
        // Fixes local time to a zone without daylight-saving jumps, so end times and the last
        // upload time compare the same on any machine.
        qputenv("TZ", "UTC");
        spdlog_init();
    }
    void cleanupTestCase()
    {
        // No callback may still be running when logging is shut down.
        HttpCommonStandIn::stopLibraryThread();
        spdlog_deinit();
    }

    void init()
    {
        QFile::remove(AppPaths::settingsFile());
        QFile::remove(tqtest::mainDatabaseFile());
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        // Created although most tests leave it empty, so that looking up limits finds no row
        // instead of failing on a missing table.
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        m_lib = std::make_unique<cloudlib::Registered>();
    }
    void cleanup()
    {
        // The callback object goes before the database that its queries need.
        m_lib.reset();
        m_db.reset();
    }

    // The whole text: members in the server's order, no blanks, limits with
    // three decimals, numbers and the flag as JSON numbers and boolean, the
    // owner's name not uploaded.
    void wholeRecord()
    {
        // Limits are stored for aPTT alone, so the record shows both cases: "150.000" and "5.000"
        // for aPTT, empty texts for PT.
        QVERIFY(tqtest::addRange("aPTT", "Dog", 12.0f, 20.0f, 5.0f, 150.0f, 1, "s"));
        const auto r = stored(coagulation());
        QVERIFY(r);
        bool ok = false;
        const std::string json = jsonOf(r->id, &ok);
        QVERIFY(ok);
        // Compared as raw text because parsing would hide the order of the members, blanks and the
        // way numbers are written. The id is the one part that varies. Tagging reads
        // 33.33000183105469 because 33.33 passes through a float before it is written as a double,
        // and PT carries the down arrow because 5.1 is below 6.0.
        const std::string expected =
            "{\"SampleInfo\":{\"SampleNum\":\"S0007\",\"PetName\":\"Bobby\",\"PetSex\":1,\"PetAge\":\"3\","
            "\"OwnerName\":\"\",\"AnimalType\":\"犬\",\"AnimalVarieties\":\"\"},"
            "\"TestInfo\":{\"TestResultID\":" + std::to_string(r->id) + ",\"SampType\":\"全血\","
            "\"TestTime\":\"2026-03-04 17:05:09\",\"KitNum\":\"\",\"KitName\":\"aPTT/PT\",\"KitBatchNum\":\"K24001\","
            "\"KitFullName\":\"凝血二项\",\"QRCode\":\"\",\"IsValidity\":1,\"ExpiredDay\":0,"
            "\"invalidReportView\":false},"
            "\"ItemInfo\":[{\"ItemAbbr\":\"aPTT\",\"ItemFullName\":\"活化部分凝血活酶时间\",\"Unit\":\"s\","
            "\"ReferenceRange\":\"12.0~20.0\",\"UpperLimit\":\"150.000\",\"LowerLimit\":\"5.000\",\"Result\":\"15.2\","
            "\"ResultTip\":\"\",\"TestType\":1,\"Tagging\":33.33000183105469},"
            "{\"ItemAbbr\":\"PT\",\"ItemFullName\":\"凝血酶原时间\",\"Unit\":\"s\",\"ReferenceRange\":\"6.0~9.0\","
            "\"UpperLimit\":\"\",\"LowerLimit\":\"\",\"Result\":\"5.1\",\"ResultTip\":\" ↓\",\"TestType\":1,"
            "\"Tagging\":-1.0}]}";
        QCOMPARE(json, expected);
    }

    void settingsInRecord()
    {
        // This setting reaches the record as invalidReportView; without the settings file the flag
        // is false, as the whole record above shows.
        tqtest::writeIni("Plexa", {"bIsUploadInvalid"}, {true}, AppPaths::settingsFile());
        auto r = coagulation();
        r->daysOfExpired = 12;
        QVERIFY(stored(r));
        const QJsonObject test = recordOf(r->id).value("TestInfo").toObject();
        QCOMPARE(test.value("invalidReportView"), QJsonValue(true));
        QCOMPARE(test.value("ExpiredDay"), QJsonValue(12));
    }

    // A stored card kind or count of days the program never writes (an
    // imported file): the record is built as from the fresh report's
    // value, and the value read is logged as a number.
    void storedNumbersOutsideTheirValues_data()
    {
        // The assignment is put into an SQL UPDATE as it stands, so the quotes in a row decide
        // whether a number or a text is stored.
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QStringList>("abbrs");
        QTest::addColumn<int>("expiredDay");
        QTest::addColumn<QString>("logged");
        const QStringList coag {"aPTT", "PT"};
        // This is 2 to the power of 32, plus 2. Cut down to 32 bits it would become 2 and turn a
        // coagulation report into blood typing, so the range must be checked on the full value.
        QTest::newRow("card kind beyond int") << "testCardType = 4294967298" << coag << 0
                                              << "TestReport.testCardType: stored 4294967298, none of 1 to 2; read as 1";
        QTest::newRow("card kind not whole") << "testCardType = 1.6" << coag << 0
                                             << "TestReport.testCardType: stored no whole number, none of 1 to 2; read as 1";
        QTest::newRow("card kind 0") << "testCardType = 0" << coag << 0
                                     << "TestReport.testCardType: stored 0, none of 1 to 2; read as 1";
        // A text that reads as a valid number is accepted: the report becomes blood typing and no
        // log line is expected.
        QTest::newRow("blood typing as text") << "testCardType = '2'" << QStringList {"BT"} << 0 << "";
        QTest::newRow("days below 0") << "daysOfExpired = -5" << coag << 0
                                      << "TestReport.daysOfExpired: stored -5, none of 0 to 3652059; read as 0";
        // Cut down to 32 bits this would pass as one day, so it must be refused before it is
        // narrowed.
        QTest::newRow("days beyond int") << "daysOfExpired = 4294967297" << coag << 0
                                         << "TestReport.daysOfExpired: stored 4294967297, none of 0 to 3652059; read as 0";
        // Fits an int but exceeds the upper bound of 3652059, so fitting the type isn't enough.
        QTest::newRow("days largest int") << "daysOfExpired = 2147483647" << coag << 0
                                          << "TestReport.daysOfExpired: stored 2147483647, none of 0 to 3652059; read as 0";
        // Forty years with ten leap days, 40 * 365 + 10 = 14610, lie well within the bound and are
        // kept.
        QTest::newRow("days of a card expired 40 years") << "daysOfExpired = 14610" << coag << 14610 << "";
    }
    void storedNumbersOutsideTheirValues()
    {
        QFETCH(QString, assignment);
        QFETCH(QStringList, abbrs);
        QFETCH(int, expiredDay);
        QFETCH(QString, logged);
        const auto r = stored(coagulation());
        QVERIFY(r);
        // Written with plain SQL because the report's own fields can't hold such values. The table
        // has one row, so no WHERE is needed.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"UPDATE TestReport SET " + assignment}));
        const QJsonObject record = recordOf(r->id);
        QStringList shown;
        for (const QJsonValue& item : record.value("ItemInfo").toArray())
            shown << item.toObject().value("ItemAbbr").toString();
        QCOMPARE(shown, abbrs);
        QCOMPARE(record.value("TestInfo").toObject().value("ExpiredDay"), QJsonValue(expiredDay));
        // Rows that expect no message check the record alone.
        if (!logged.isEmpty())
            QVERIFY(tqtest::logText("sql").contains(logged));
    }

    void kitNames_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("kitName");
        QTest::addColumn<QString>("kitFullName");
        QTest::newRow("panel of four") << "aPTT/PT/FIB/TT" << "凝血四项" << "aPTT/PT/FIB/TT" << "凝血四项";
        QTest::newRow("older panel spelling") << "APTT/PT/Fib/TT" << "凝血四项" << "APTT/PT/Fib/TT" << "凝血四项";
        // For a single item the full name repeats the item name; the stored group name is not
        // used.
        QTest::newRow("single item") << "aPTT" << "凝血一项" << "aPTT" << "aPTT";
        // The panel is cut out as the kit name, and what is left, with its blanks reduced, becomes
        // the full name "Panel 2". The short name "x" plays no part here.
        QTest::newRow("words around a panel") << "aPTT/PT  Panel   2 " << "x" << "aPTT/PT" << "Panel 2";
        // With nothing but the panel in the item name, the full name comes from the short name
        // with the panel removed, and there the two leading blanks stay.
        QTest::newRow("group name not simplified") << "aPTT/PT" << "aPTT/PT  凝血二项" << "aPTT/PT" << "  凝血二项";
        // This spelling isn't recognised as a panel, so the item name serves as both names.
        QTest::newRow("case-sensitive") << "apTT/pt" << "x" << "apTT/pt" << "apTT/pt";
    }
    void kitNames()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, shortName);
        QFETCH(QString, kitName);
        QFETCH(QString, kitFullName);
        auto r = coagulation();
        r->itemName = itemName;
        r->itemShortName = shortName;
        QVERIFY(stored(r));
        const QJsonObject test = recordOf(r->id).value("TestInfo").toObject();
        QCOMPARE(test.value("KitName").toString(), kitName);
        QCOMPARE(test.value("KitFullName").toString(), kitFullName);
    }

    // Blood typing: the species kit name, one item "BT" of test type 0 with
    // the verdict and no position on the slider.
    void bloodTypingRecord_data()
    {
        QTest::addColumn<QString>("species");
        QTest::addColumn<QString>("kit");
        QTest::newRow("cat") << "Cat" << "猫血型检测";
        QTest::newRow("dog") << "Dog" << "犬血型检测";
        // A horse gets the dog's kit name; of the species tried here, just the cat has its own.
        QTest::newRow("horse") << "Horse" << "犬血型检测";
    }
    void bloodTypingRecord()
    {
        QFETCH(QString, species);
        QFETCH(QString, kit);
        const auto r = stored(bloodTyping(species));
        QVERIFY(r);
        const std::string json = jsonOf(r->id);
        const QJsonObject record = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
        const QJsonObject test = record.value("TestInfo").toObject();
        QCOMPARE(test.value("KitName").toString(), kit);
        QCOMPARE(test.value("KitFullName").toString(), kit);
        const QJsonArray items = record.value("ItemInfo").toArray();
        QCOMPARE(items.size(), 1);
        // Takes all text after the member's name, so the order of the members and the written form
        // -1.0 are compared too, which a parsed object would not show.
        QCOMPARE(QString::fromStdString(json).section("\"ItemInfo\":", 1),
                 QString("[{\"ItemAbbr\":\"BT\",\"ItemFullName\":\"血型检测\",\"Unit\":\"\",\"ReferenceRange\":\"\","
                         "\"UpperLimit\":\"\",\"LowerLimit\":\"\",\"Result\":\"DEA 1.1+\",\"ResultTip\":\"\","
                         "\"TestType\":0,\"Tagging\":-1.0}]}"));
    }

    void validity_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<bool>("isValid");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<int>("validity");
        // The error state yields 2 for blood typing even when the report is also marked valid. For
        // coagulation the error flag changes nothing, and the valid flag alone decides between 1
        // and 0.
        QTest::newRow("blood typing, error") << 2 << true << true << 2;
        QTest::newRow("blood typing, valid") << 2 << true << false << 1;
        QTest::newRow("blood typing, invalid") << 2 << false << false << 0;
        QTest::newRow("coagulation, error, valid") << 1 << true << true << 1;
        QTest::newRow("coagulation, error, invalid") << 1 << false << true << 0;
    }
    void validity()
    {
        QFETCH(int, cardType);
        QFETCH(bool, isValid);
        QFETCH(bool, isError);
        QFETCH(int, validity);
        auto r = cardType == 2 ? bloodTyping("Dog") : coagulation();
        r->isValid = isValid;
        r->isError = isError;
        QVERIFY(stored(r));
        // The default -1 keeps a missing member from passing as 0.
        QCOMPARE(recordOf(r->id).value("TestInfo").toObject().value("IsValidity").toInt(-1), validity);
    }

    // A failed test: one item under the kit's names carrying the error text.
    void failedTestRecord()
    {
        auto r = coagulation();
        r->itemName = "aPTT/PT/FIB/TT";
        r->itemShortName = "凝血四项";
        r->isValid = false;
        r->isError = true;
        r->testResult = "E011:加样超时，请重新检测";
        // Four sub-items stand against one error text. For a normal report this mismatch would
        // prevent the record, but for a failed one the columns are not split and the text is the
        // result of a single item.
        r->subItemName = "aPTT;PT;FIB;TT";
        QVERIFY(stored(r));
        const QJsonArray items = recordOf(r->id).value("ItemInfo").toArray();
        QCOMPARE(items.size(), 1);
        const QJsonObject item = items.at(0).toObject();
        QCOMPARE(item.value("ItemAbbr").toString(), QString("aPTT/PT/FIB/TT"));
        QCOMPARE(item.value("ItemFullName").toString(), QString("凝血四项"));
        QCOMPARE(item.value("Result").toString(), QString("E011:加样超时，请重新检测"));
        QCOMPARE(item.value("TestType").toInt(), 1);
        QCOMPARE(item.value("Tagging").toDouble(), -1.0);
        // The default "missing" tells an absent member from one that is present and empty.
        for (const char* empty : {"Unit", "ReferenceRange", "UpperLimit", "LowerLimit", "ResultTip"})
            QCOMPARE(item.value(empty).toString("missing"), QString());
    }

    // A range row whose limit is no finite number once read (an imported
    // file): the record carries the limits of a sub-item without a range row.
    void limitsThatAreNoNumbers_data()
    {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        // This fits the column's double but becomes infinity as a float, and JSON has no way to
        // write infinity.
        QTest::newRow("beyond float") << "1e300" << "5";
        QTest::newRow("below float") << "150" << "-1e300";
        QTest::newRow("nan text") << "'nan'" << "5";
        QTest::newRow("inf text") << "150" << "'inf'";
    }
    void limitsThatAreNoNumbers()
    {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        // A usable row is stored first and then spoilt with SQL, since the float parameters of
        // addRange couldn't carry these values.
        QVERIFY(tqtest::addRange("aPTT", "Dog", 12.0f, 20.0f, 5.0f, 150.0f, 1, "s"));
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {QString("UPDATE ReferenceRangeTable SET upperLimit = %1, lowwerLimit = %2").arg(upper, lower)}));
        auto r = coagulation();
        QVERIFY(stored(r));
        const QJsonArray items = recordOf(r->id).value("ItemInfo").toArray();
        QCOMPARE(items.size(), 2);
        const QJsonObject aptt = items.at(0).toObject();
        QCOMPARE(aptt.value("Result").toString(), QString("15.2"));
        // Both limits are dropped even though one of them is a proper number in each row; the item
        // itself and its result stay.
        QCOMPARE(aptt.value("UpperLimit").toString(), QString());
        QCOMPARE(aptt.value("LowerLimit").toString(), QString());
    }

    // FIB in the user's unit: result, unit, range and limits; a NoCoag
    // result keeps its text and its stored range.
    void fibInUserUnit()
    {
        // With factor 100 the result 2.50 becomes 250, the range 1.50~4.00 becomes 150~400, and
        // the limits 10.0 and 0.5 become 1000.000 and 50.000.
        setFibUnit("mg/dL", 100);
        QVERIFY(tqtest::addRange("FIB", "Dog", 1.5f, 4.0f, 0.5f, 10.0f, 2, "g/L"));
        auto r = coagulation();
        r->itemName = "FIB";
        r->itemShortName = "FIB";
        r->subItemName = "FIB; FIB";
        // The second entry is a text without a number, so there is nothing to convert: its range
        // stays in the stored unit, its unit is empty and it gets no arrow.
        r->testResult = "2.50g/L;NoCoag";
        r->referenceRange = "1.50~4.00;1.50~4.00";
        r->sliderValue = "41.2;nan";
        // Invalid but without the error flag, so the record still lists its items one by one.
        r->isValid = false;
        QVERIFY(stored(r));
        const QJsonArray items = recordOf(r->id).value("ItemInfo").toArray();
        QCOMPARE(items.size(), 2);
        const QJsonObject fib = items.at(0).toObject();
        QCOMPARE(fib.value("Result").toString(), QString("250"));
        QCOMPARE(fib.value("Unit").toString(), QString("mg/dL"));
        QCOMPARE(fib.value("ReferenceRange").toString(), QString("150~400"));
        QCOMPARE(fib.value("UpperLimit").toString(), QString("1000.000"));
        QCOMPARE(fib.value("LowerLimit").toString(), QString("50.000"));
        QCOMPARE(fib.value("ResultTip").toString(), QString());
        const QJsonObject noCoag = items.at(1).toObject();
        QCOMPARE(noCoag.value("Result").toString(), QString("NoCoag"));
        QCOMPARE(noCoag.value("Unit").toString(), QString());
        QCOMPARE(noCoag.value("ReferenceRange").toString(), QString("1.50~4.00"));
        QCOMPARE(noCoag.value("ResultTip").toString(), QString());
        // "nan" is no position: 0, and the record is still written.
        QCOMPARE(noCoag.value("Tagging").toDouble(-5), 0.0);
    }

    void fourItemsInOrder()
    {
        auto r = coagulation();
        r->itemName = "aPTT/PT/FIB/TT";
        // The reverse of the order in the item name, which shows that the items follow this
        // column.
        r->subItemName = "TT;FIB;PT;aPTT";
        r->testResult = "25.0s;2.50g/L;7.5s;15.2s";
        r->referenceRange = "10.0~20.0;1.50~4.00;6.0~9.0;12.0~20.0";
        r->sliderValue = "1;2;3;4";
        QVERIFY(stored(r));
        const QJsonArray items = recordOf(r->id).value("ItemInfo").toArray();
        QStringList abbrs;
        QStringList tips;
        for (const QJsonValue& v : items) {
            abbrs << v.toObject().value("ItemAbbr").toString();
            tips << v.toObject().value("ResultTip").toString();
        }
        QCOMPARE(abbrs, QStringList({"TT", "FIB", "PT", "aPTT"}));
        // TT at 25.0 lies above 20.0 and gets the up arrow. The other three lie within their
        // ranges, so each result must have been matched with the range at its own position.
        QCOMPARE(tips, QStringList({" ↑", "", "", ""}));
    }

    // Per-item columns that do not fit: no record, nothing marked.
    void columnsDoNotFit()
    {
        auto r = coagulation();
        // One result is left for two sub-items, and the report isn't marked as failed, so the
        // results can't be matched to the items.
        r->testResult = "15.2s";
        QVERIFY(stored(r));
        bool ok = true;
        QCOMPARE(jsonOf(r->id, &ok), std::string());
        QVERIFY(!ok);
        QVERIFY(!fetched(r->id)->isSendCloud);
        const QString log = tqtest::logText("cloud");
        // The log gives the length of each column, so the odd one out, 1 among 2s, can be found.
        for (const char* line : {"subResultList size:1", "subRRList size:2", "TaggingList size:2",
                                 "subItemList size:2"})
            QVERIFY2(log.contains(line), line);
    }

    void unknownReport()
    {
        bool ok = true;
        // No row has this id: the text is emptied and the call answers false, with the failed
        // fetch in the log.
        QCOMPARE(jsonOf(4711, &ok), std::string());
        QVERIFY(!ok);
        QVERIFY(tqtest::logText("sql").contains("fetch_by_id Error:"));
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.updateResultReportStatus(4711, true); }));
        // The answer for an unknown id must not create a row. The L suffix matches the type of
        // count, since QCOMPARE wants both sides to be the same type.
        QCOMPARE(qx::dao::count<TestReport>(), 0L);
    }

    // An answer marks only a report this link listed or read for an upload:
    // a stored report it never offered keeps its status, and so does one
    // whose record could not be built.
    void answerForAReportNeverReadMarksNothing_data()
    {
        QTest::addColumn<bool>("readWithoutRecord");
        QTest::newRow("stored, never listed or read") << false;
        QTest::newRow("read, but no record was built") << true;
    }

    void answerForAReportNeverReadMarksNothing()
    {
        QFETCH(bool, readWithoutRecord);
        auto r = coagulation();
        if (readWithoutRecord)
            r->testResult = "15.2s"; // one result for two items: the columns do not fit
        QVERIFY(stored(r));
        // The library does ask for this report, but since no record came of it, the attempt must
        // not count as a read for an upload.
        if (readWithoutRecord) {
            bool ok = true;
            QCOMPARE(jsonOf(r->id, &ok), std::string());
            QVERIFY(!ok);
        }
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.updateResultReportStatus(int(r->id), true); }));
        QVERIFY(!fetched(r->id)->isSendCloud);
        QVERIFY(tqtest::logText("main").contains(
            QStringLiteral("cloud status of report %1 not marked: it was not read for an upload").arg(r->id)));
        // The report is still due. This check has to come last, because listing the id is itself
        // what allows a later answer to mark it.
        QCOMPARE(idsFor(""), QList<int>({int(r->id)}));
    }

    // Own reports not sent up to the last upload time, everything after it,
    // then the imported ones not sent; without a time every own one not sent.
    void selectionOrder()
    {
        const long a1 = report(at(9, 0), false, false);
        // Ends exactly at the last upload time and still counts as up to it, so it is listed
        // because it is unsent.
        const long a2 = report(at(10, 0), false, false); // at the last upload time
        report(at(9, 30), true, false);                  // sent before it: never again
        // Stored before b1 but ends later, so the expected order b1, b2 shows sorting by end time
        // and not by id.
        const long b2 = report(at(11, 0), true, false);   // sent, but ended after it
        const long b1 = report(at(10, 0, 1), false, false); // exactly at the bound
        const long b3 = report(at(12, 0), false, false);
        // Ends first of all the listed reports, yet comes last because imported ones follow the
        // own ones.
        const long d = report(at(8, 0), false, true);
        report(at(8, 30), true, true);                   // imported and sent: never
        // Without an end time it lies neither before nor after an upload time, so it is missing
        // when a time is given. It appears first when none is given, as the empty time sorts
        // lowest.
        const long noTime = report(QDateTime(), false, false);
        for (long id : {a1, a2, b1, b2, b3, d, noTime})
            QVERIFY(id > 0);

        bool ok = false;
        // The time is written as year, month, day, hour, minute and second without separators. The
        // sent report b2 is listed because it ended after 10:00:00.
        QCOMPARE(idsFor("20260304100000", &ok), QList<int>({int(a1), int(a2), int(b1), int(b2), int(b3), int(d)}));
        QVERIFY(ok);
        // Without a usable time just the unsent ones remain, so b2 drops out and the report with
        // no end time comes in.
        const QList<int> unsent{int(noTime), int(a1), int(a2), int(b1), int(b3), int(d)};
        QCOMPARE(idsFor("", &ok), unsent);
        QVERIFY(ok);
        // A time that does not read as one: as if nothing had been sent.
        QCOMPARE(idsFor("2026-03-04 10:00:00", &ok), unsent);
        // The shape is right but there is no month 13, so the text is treated like an empty one.
        QCOMPARE(idsFor("20261304100000", &ok), unsent);

        // Appended after what the list held.
        QCOMPARE(idsFor("", &ok, {-1, -2}), QList<int>({-1, -2}) + unsent);
    }

    void uploadSwitchedOff()
    {
        // One report is due, so an unchanged list can have no other cause than the switch.
        QVERIFY(report(at(9, 0), false, false) > 0);
        tqtest::writeIni("AreaConfig", {"UploadResult"}, {false}, AppPaths::settingsFile());
        bool ok = true;
        // The 5 put in beforehand must still be there alone: a refused request leaves the caller's
        // list as it was.
        QCOMPARE(idsFor("", &ok, {5}), QList<int>({5}));
        QVERIFY(!ok);
    }

    void nothingDue()
    {
        // Ends before the upload time used below; one that ended after it would be listed although
        // it is sent.
        report(at(9, 0), true, false);
        report(at(9, 0), true, true);
        bool ok = true;
        QCOMPARE(idsFor("", &ok, {5}), QList<int>({5}));
        // Finding nothing is answered with false, the same answer as when the upload is switched
        // off.
        QVERIFY(!ok);
        QCOMPARE(idsFor("20260304100000", &ok, {5}), QList<int>({5}));
        QVERIFY(!ok);
    }

    // The status is the cloud's column alone; false makes the report due again.
    void uploadStatus()
    {
        const long id = report(at(9, 0), false, false);
        const long other = report(at(9, 5), false, false);
        // The marks of the two other receivers are set beforehand, so a status update that wrote
        // more than its own column could be seen to clear them.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {QString("UPDATE TestReport SET isSendLis = 1, isSendPlexa = 1 WHERE id = %1").arg(id)}));
        // As the library asks: the list, then the report's answer.
        QCOMPARE(idsFor(""), QList<int>({int(id), int(other)}));
        // Takes effect because the listing just above included this id.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.updateResultReportStatus(int(id), true); }));
        auto row = fetched(id);
        QVERIFY(row->isSendCloud);
        QVERIFY(row->isSendLis);
        QVERIFY(row->isSendPlexa);
        QCOMPARE(row->pid, QString("S0007"));
        QVERIFY(!fetched(other)->isSendCloud);
        QCOMPARE(idsFor(""), QList<int>({int(other)}));

        // The report was listed earlier, so its answer still counts; a failure takes back the mark
        // and the next listing contains it again.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.updateResultReportStatus(int(id), false); }));
        QVERIFY(!fetched(id)->isSendCloud);
        QCOMPARE(idsFor(""), QList<int>({int(id), int(other)}));
    }

    void reportUrl()
    {
        // Preset to show that the callback replaces the text instead of adding to it.
        std::string url = "something else";
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getReportResultUrl(url); }));
        QCOMPARE(url, std::string("kelvra/report"));
    }

private:
    std::unique_ptr<tqtest::TestDatabase> m_db;
    // Declared last and so destroyed first, before the database that the callbacks read.
    std::unique_ptr<cloudlib::Registered> m_lib;
};

TQ_TEST_MAIN(TestCloudResults)
#include "tst_cloudresults.moc"
