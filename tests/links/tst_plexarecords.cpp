// The data hub's JSON records: the mapper's text (keys, types, number forms,
// escapes), the records payload, and how a stored report fills a record in
// each of its three forms.

#include "TestSupport.h"

#include "ReviewReports.h"
#include "TestDatabase.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Plexa/Thread/plexarecord.h"
#include "log/Log.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

// A record type of a later link, declared the way such types are added:
// its member list names one member fewer than it has, so it cannot be
// converted.
struct BrokenEntry
{
    std::string A;
    std::string B;
    static const char* JsonMemberList() { return "A"; }
    template <typename AllocatorT>
    bool JsonFillMembers(const JsonHelperPrivate::Names& names, rapidjson::Value& object, AllocatorT& allocator,
                         std::string& error) const
    {
        // Two values are passed against the single name in the member list, so SetMembers runs out
        // of names at B and the conversion fails at run time, not when compiling.
        return JsonHelperPrivate::SetMembers(names, 0, object, allocator, error, A, B);
    }
};

// Names trimmed of blanks and double quotes; a name given twice keeps the
// later value.
struct HandNamed
{
    std::string First;
    int Count = 0;
    int Other = 0;
    std::string Second;
    // After trimming, the four names are Name, Count, Other and Name, matched by position with
    // First, Count, Other and Second. First and Second therefore compete for one key, and Second,
    // coming later, wins.
    static const char* JsonMemberList() { return " \"Name\" ,Count,Other,  Name "; }
    template <typename AllocatorT>
    bool JsonFillMembers(const JsonHelperPrivate::Names& names, rapidjson::Value& object, AllocatorT& allocator,
                         std::string& error) const
    {
        return JsonHelperPrivate::SetMembers(names, 0, object, allocator, error, First, Count, Other, Second);
    }
};

// Converts while Entries is empty, since no BrokenEntry is touched then. With one entry in the
// list the conversion fails, which gives the mapper an error below the top level.
struct BrokenHolder
{
    int Id = 1;
    std::list<BrokenEntry> Entries;
    JSON_HELPER(Id, Entries)
};

// Adds one more level around BrokenHolder, so that an error has to travel through two members and
// pick up both names on its way out.
struct NestedHolder
{
    BrokenHolder Inner;
    JSON_HELPER(Inner)
};

namespace JsonHelperPrivate {
// Sends the list to GetListMembers, which is how a list of a new record type is hooked into the
// mapper. The specialization has to stand in the mapper's namespace and be declared before the
// ObjectToJson calls below cause it to be instantiated.
template <>
bool GetMembers<std::list<BrokenEntry>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                        Allocator& allocator, const std::list<BrokenEntry>& value,
                                        std::string& error)
{
    return GetListMembers(names, index, object, allocator, value, error);
}
} // namespace JsonHelperPrivate

namespace {

// Builds a local time on one fixed day, so expected texts can be written out in full: at(17, 5, 9)
// is "20260304170509" as a DetectionTime.
QDateTime at(int h, int m, int s)
{
    return QDateTime(QDate(2026, 3, 4), QTime(h, m, s), Qt::LocalTime);
}

// Copies a ready-made coagulation report and replaces its four lists. They are parallel and split
// at semicolons: part n of results, ranges and sliders belongs to part n of the sub-item names.
// Everything not set here, such as the species, comes from the ready-made report.
TestReport coagulation(const QString& subItems, const QString& results, const QString& ranges,
                       const QString& sliders)
{
    TestReport r = *tqtest::reviewCoagulation(QStringLiteral("P0001"), at(17, 5, 9), 2);
    r.id = 42;
    r.subItemName = subItems;
    r.testResult = results;
    r.referenceRange = ranges;
    r.sliderValue = sliders;
    return r;
}

// Wraps the record in a list of one, because the writer takes lists. The text is thus an array
// with one element, or empty when the record holds a number that cannot be written.
QByteArray textOf(const RecordInfom& record)
{
    RecordInfoList list;
    list.RecordInfo.push_back(record);
    return PlexaRecord::jsonText(list);
}

// The record of a report as the hub parses it.
QJsonObject recordOf(const TestReport& report)
{
    // An empty object stands for every kind of failure here: the record was not built, the text
    // did not parse, or it was not an array. Callers that need to tell these apart call
    // fromTestReport themselves.
    RecordInfom record;
    if (PlexaRecord::fromTestReport(report, record) != PlexaRecord::Build::Built)
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(textOf(record), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return QJsonObject();
    return doc.array().at(0).toObject();
}

// Gives an empty array when the record could not be built as well as when it has no parameters, so
// a caller should check the size before it trusts values read by index.
QJsonArray parametersOf(const TestReport& report)
{
    return recordOf(report).value("ResultParameters").toArray();
}

// Reads one key from each parameter as text, so numbers and strings can be compared with the same
// kind of list: 80.0 becomes "80" and 36.5 stays "36.5". The JSON type is lost on the way, and a
// missing key shows as an empty string.
QStringList column(const QJsonArray& parameters, const QString& key)
{
    QStringList values;
    for (const QJsonValue& p : parameters)
        values << p.toObject().value(key).toVariant().toString();
    return values;
}

// Removes the settings file first, so nothing from an earlier call remains. An empty unit stops
// there and leaves no file, in which case the factor is ignored; otherwise a new file holds the
// unit and its factor.
void setFibUnit(const QString& unit, int factor)
{
    QFile::remove(AppPaths::settingsFile());
    if (!unit.isEmpty())
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {unit, factor}, AppPaths::settingsFile());
}

} // namespace

class TestPlexaRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The zone is set before any test or data function builds a local time, so times made by
        // at() do not depend on the machine's zone or on daylight saving.
        qputenv("TZ", "UTC");
        spdlog_init();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        // Runs before each test and each data row. The old database file is deleted before the new
        // TestDatabase is made, and the FIB unit is cleared, so rows and settings of an earlier
        // test cannot affect this one. The range table is then created, as several tests add rows
        // to it.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        setFibUnit(QString(), 0);
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
    }
    void cleanup()
    {
        // Connections are closed before the object behind the test database is destroyed. The
        // settings file goes too, so a display unit set by one test does not outlive it.
        qx::QxSqlDatabase::closeAllDatabases();
        m_db.reset();
        setFibUnit(QString(), 0);
    }

    // The whole text of a small record: keys in order, integers, numbers with
    // a fraction part, UTF-8 bytes, no "RecordInfo" key.
    void compactText()
    {
        // PetType, OwnerName, TestType and ItemFullName are left unset on purpose: the expected
        // text shows that unset strings are written as "" and their keys are not dropped.
        RecordInfom r;
        r.RecordID = "7";
        r.SampleInfo.SampleNumber = "S1";
        // The record's strings hold UTF-8 bytes, so the name is converted explicitly. The
        // comparison below is made on bytes for the same reason.
        r.SampleInfo.Name = QString("咪咪").toUtf8().toStdString();
        r.SampleInfo.PetGender = 3;
        r.SampleInfo.PetAge = "2";
        r.SampleInfo.Kit = "aPTT";
        r.SampleInfo.Lot = "L1";
        r.SampleInfo.Effectiveness = 1;
        r.SampleInfo.DetectionTime = "20260304170509";
        ResultParameter p;
        p.ItemAbbr = "PT";
        p.UpperLimit = 12.3f;
        p.LowerLimit = 0.0f;
        p.Result = "7.5";
        p.ResultTip = 2;
        p.Tagging = -1.0f;
        p.Unit = "s";
        p.ReferenceRange = "6.0~9.0";
        r.ResultParameters.push_back(p);
        // The first parameter has already been copied into the record, so p can be reused.
        // LowerLimit, Result, Unit and ReferenceRange keep their values and appear again in the
        // second parameter.
        p.ItemAbbr = "TT";
        p.UpperLimit = 20.0f;
        p.Tagging = 36.5f;
        p.ResultTip = 0;
        r.ResultParameters.push_back(p);

        // The limits are floats widened to double before writing, which is why 12.3f appears as
        // 12.300000190734863. Whole values keep ".0", while PetGender, Effectiveness and ResultTip
        // are integers and have no fraction.
        const QString expected = QStringLiteral(
            "[{\"RecordID\":\"7\",\"SampleInfo\":{\"SampleNumber\":\"S1\",\"Name\":\"咪咪\",\"PetType\":\"\","
            "\"PetGender\":3,\"PetAge\":\"2\",\"OwnerName\":\"\",\"Kit\":\"aPTT\",\"Lot\":\"L1\","
            "\"Effectiveness\":1,\"TestType\":\"\",\"DetectionTime\":\"20260304170509\"},"
            "\"ResultParameters\":["
            "{\"ItemAbbr\":\"PT\",\"ItemFullName\":\"\",\"UpperLimit\":12.300000190734863,\"LowerLimit\":0.0,"
            "\"Result\":\"7.5\",\"ResultTip\":2,\"Tagging\":-1.0,\"Unit\":\"s\",\"ReferenceRange\":\"6.0~9.0\"},"
            "{\"ItemAbbr\":\"TT\",\"ItemFullName\":\"\",\"UpperLimit\":20.0,\"LowerLimit\":0.0,"
            "\"Result\":\"7.5\",\"ResultTip\":0,\"Tagging\":36.5,\"Unit\":\"s\",\"ReferenceRange\":\"6.0~9.0\"}"
            "]}]");
        QCOMPARE(textOf(r), expected.toUtf8());

        // push_back copies r, so the later change to "8" and the cleared parameters affect the
        // second record only. A record without parameters still has its key, with an empty array.
        RecordInfoList two;
        two.RecordInfo.push_back(r);
        r.RecordID = "8";
        r.ResultParameters.clear();
        two.RecordInfo.push_back(r);
        const QByteArray text = PlexaRecord::jsonText(two);
        QVERIFY(text.startsWith("[{\"RecordID\":\"7\""));
        QVERIFY(text.contains("},{\"RecordID\":\"8\""));
        QVERIFY(text.endsWith("\"ResultParameters\":[]}]"));
        // An empty list is valid text, "[]", and so differs from the empty text that stands for a
        // failed write.
        QCOMPARE(PlexaRecord::jsonText(RecordInfoList()), QByteArray("[]"));
    }

    // Shortest digits that read back to the same double, with a fraction part.
    void numbers_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // The digits are those of the float after widening to double, not of the decimal typed
        // here. Near 123456789 neighbouring floats are 8 apart, so the value held is 123456792.
        // Small values stay in plain notation at 2.5e-5 but switch to an exponent at 1e-7, and
        // 1e21 has an exponent as well.
        QTest::newRow("12.3") << 12.3f << "12.300000190734863";
        QTest::newRow("0") << 0.0f << "0.0";
        QTest::newRow("-1") << -1.0f << "-1.0";
        QTest::newRow("0.1") << 0.1f << "0.10000000149011612";
        QTest::newRow("36.5") << 36.5f << "36.5";
        QTest::newRow("123456789") << 123456789.0f << "123456792.0";
        QTest::newRow("2.5e-5") << 2.5e-5f << "0.00002499999936844688";
        QTest::newRow("1e-7") << 1e-7f << "1.0000000116860974e-7";
        QTest::newRow("1e21") << 1e21f << "1.0000000200408773e21";
        QTest::newRow("-0") << -0.0f << "-0.0";
    }
    void numbers()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        RecordInfom r;
        ResultParameter p;
        p.Tagging = value;
        r.ResultParameters.push_back(p);
        const QByteArray json = textOf(r);
        const QByteArray key = "\"Tagging\":";
        // Cuts out the raw number between the key and the next comma. This relies on Tagging not
        // being the last key of a parameter: Unit follows it.
        const int at = json.indexOf(key) + key.size();
        QCOMPARE(QString::fromUtf8(json.mid(at, json.indexOf(',', at) - at)), text);
        // Narrowing the parsed double back to float must give the starting value. Floats are
        // compared loosely here and -0 equals 0, so the sign of "-0.0" is held by the text check
        // above alone.
        QCOMPARE(float(QJsonDocument::fromJson(json).array().at(0).toObject().value("ResultParameters")
                           .toArray().at(0).toObject().value("Tagging").toDouble()), value);
    }

    void payloadHead_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("countByte");
        // The count has a single byte, so it is the number of records modulo 256: 256 records give
        // 0 and 257 give 1. The JSON text still holds all of them.
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("256") << 256 << 0;
        QTest::newRow("257") << 257 << 1;
    }
    void payloadHead()
    {
        QFETCH(int, records);
        QFETCH(int, countByte);
        RecordInfoList list;
        for (int i = 0; i < records; ++i) {
            RecordInfom r;
            r.RecordID = std::to_string(i);
            list.RecordInfo.push_back(r);
        }
        const QByteArray payload = PlexaRecord::recordsPayload(list);
        const QByteArray json = PlexaRecord::jsonText(list);
        // The head is 23 bytes: 0x03 first, the count in the last byte, and zeros in the 21
        // between. Comparing it as hex makes a wrong byte readable in the failure message.
        QByteArray head(23, '\0');
        head[0] = 0x03;
        head[22] = char(countByte);
        QCOMPARE(payload.left(23).toHex(), head.toHex());
        QCOMPARE(payload.mid(23), json);
        QVERIFY(json.startsWith("[{\"RecordID\":\"0\""));
        // The logged length covers the whole payload, so it is 23 more than the size of the JSON
        // text.
        QVERIFY(tqtest::logText("plexa").contains(QStringLiteral("bodyLen:%1").arg(payload.size())));
    }

    // A number the writer cannot write leaves the text empty, never cut off:
    // the message then holds its head alone.
    void numberThatCannotBeWritten()
    {
        RecordInfom r;
        ResultParameter p;
        // JSON has no form for infinity or NaN. One such value spoils the text of the whole list
        // and not just its own field, which is why tagging() and limitsThatAreNoNumbers() expect
        // such input to be turned into 0 before it gets this far.
        p.Tagging = std::numeric_limits<float>::infinity();
        r.ResultParameters.push_back(p);
        QCOMPARE(textOf(r), QByteArray());
        RecordInfoList list;
        list.RecordInfo.push_back(r);
        QCOMPARE(PlexaRecord::recordsPayload(list).size(), 23);
        p.Tagging = std::nanf("");
        // The record holds its own copy of the parameter, so the changed p has to be assigned back
        // into it.
        r.ResultParameters.back() = p;
        QCOMPARE(textOf(r), QByteArray());
    }

    void mapperNamesAndErrors()
    {
        std::string json;
        std::string error;
        HandNamed named;
        named.First = "first";
        named.Count = 3;
        named.Other = 4;
        named.Second = "second";
        QVERIFY(JsonHelper::ObjectToJson(named, json, &error));
        // The repeated name loses its first place as well as its first value: Name now stands
        // last, where Second was added.
        QCOMPARE(QByteArray::fromStdString(json), QByteArray("{\"Count\":3,\"Other\":4,\"Name\":\"second\"}"));

        BrokenHolder holder;
        QVERIFY(JsonHelper::ObjectToJson(holder, json, &error));
        QCOMPARE(QByteArray::fromStdString(json), QByteArray("{\"Id\":1,\"Entries\":[]}"));

        holder.Entries.push_back(BrokenEntry());
        // The marker shows that a failed conversion leaves the output string as it was, so a
        // caller never sees half a text. It is checked again after the nested failure below.
        json = "old";
        QVERIFY(!JsonHelper::ObjectToJson(holder, json, &error));
        QCOMPARE(json, std::string("old"));
        QVERIFY2(QString::fromStdString(error).startsWith("[Entries] "), error.c_str());

        NestedHolder nested;
        nested.Inner = holder;
        QVERIFY(!JsonHelper::ObjectToJson(nested, json, &error));
        // Each level puts its member name in front of the error from below, so the text reads from
        // the outermost member inwards, as a path to the value that failed.
        QVERIFY2(QString::fromStdString(error).startsWith("[Inner] [Entries] "), error.c_str());
        QCOMPARE(json, std::string("old"));
    }

    void forms_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("abbrs");
        QTest::addColumn<int>("effectiveness");
        QTest::addColumn<QString>("logged");
        const QString error = "E011:加样超时，请重新检测";
        // Card type 2 gives one BT parameter whatever the validity or result; validity only sets
        // Effectiveness. For the other card type, a valid report, or an invalid one whose results
        // contain "NoCoag" in exactly this case, gives one parameter per sub-item. Any other
        // invalid report, "nocoag" included, gives a single parameter named after the panel.
        QTest::newRow("blood typing") << 2 << true << "DEA 1.1+" << QStringList{"BT"} << 1 << "";
        QTest::newRow("blood typing, invalid") << 2 << false << "DEA 1.1-" << QStringList{"BT"} << 0 << "";
        QTest::newRow("blood typing, NoCoag") << 2 << false << "NoCoag" << QStringList{"BT"} << 0 << "";
        // The log phrases are matched letter for letter, so they must stay exactly as the code
        // writes them. Neither one is contained in the other, so each search finds only its own
        // phrase.
        QTest::newRow("valid") << 1 << true << "15.2s;7.5s" << QStringList{"aPTT", "PT"} << 1 << "valed resule";
        QTest::newRow("invalid, NoCoag") << 1 << false << "NoCoag;7.5s" << QStringList{"aPTT", "PT"} << 0
                                         << "valed resule";
        QTest::newRow("invalid, nocoag") << 1 << false << "nocoag;7.5s" << QStringList{"aPTT/PT"} << 0
                                         << "invaled result";
        QTest::newRow("invalid") << 1 << false << error << QStringList{"aPTT/PT"} << 0 << "invaled result";
    }
    void forms()
    {
        QFETCH(int, cardType);
        QFETCH(bool, valid);
        QFETCH(QString, result);
        QFETCH(QStringList, abbrs);
        QFETCH(int, effectiveness);
        QFETCH(QString, logged);
        TestReport r = coagulation("aPTT;PT", result, "12.0~20.0;6.0~9.0", "43.33;49.99");
        r.testCardType = cardType;
        r.isValid = valid;
        // The log keeps growing across data rows, so its length is noted first and only the part
        // added by this row is searched.
        const int logBefore = tqtest::logText("plexa").size();
        const QJsonObject record = recordOf(r);
        QVERIFY(!record.isEmpty());
        const QJsonArray parameters = record.value("ResultParameters").toArray();
        QCOMPARE(column(parameters, "ItemAbbr"), abbrs);
        QCOMPARE(record.value("SampleInfo").toObject().value("Effectiveness"), QJsonValue(effectiveness));
        const QString log = tqtest::logText("plexa").mid(logBefore);
        // Both phrases are checked in every row, so the wrong one must be absent as well. For
        // blood typing, where logged is empty, neither may appear.
        QCOMPARE(log.contains("valed resule"), logged == "valed resule");
        QCOMPARE(log.contains("invaled result"), logged == "invaled result");
        // A blood typing record has no measured quantity: the result text passes through
        // unchanged, Tagging is -1, and limits, tip, unit and range are zero or empty.
        if (cardType == 2) {
            const QJsonObject bt = parameters.at(0).toObject();
            QCOMPARE(bt.value("ItemFullName").toString(), QString("血型检测"));
            QCOMPARE(bt.value("Result").toString(), result);
            QCOMPARE(bt.value("Tagging").toDouble(), -1.0);
            QCOMPARE(bt.value("UpperLimit").toDouble(), 0.0);
            QCOMPARE(bt.value("LowerLimit").toDouble(), 0.0);
            QCOMPARE(bt.value("ResultTip"), QJsonValue(0));
            QCOMPARE(bt.value("Unit").toString(), QString());
            QCOMPARE(bt.value("ReferenceRange").toString(), QString());
        }
    }

    void invalidForm_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("abbr");
        QTest::addColumn<QString>("fullName");
        // The abbreviation is the first word of the item name. The full name is the item name
        // without its panel part; when nothing is left, as here, the short name is used instead.
        QTest::newRow("panel only") << "APTT/PT" << "凝血二项" << "APTT/PT" << "凝血二项";
        // The four-part panel begins with the two-part one, so it has to be looked for first.
        // Otherwise "APTT/PT" would be cut out and "/Fib/TT" would remain.
        QTest::newRow("four first") << "APTT/PT/Fib/TT" << "凝血四项" << "APTT/PT/Fib/TT" << "凝血四项";
        QTest::newRow("lower-case four") << "aPTT/PT/FIB/TT" << "凝血四项" << "aPTT/PT/FIB/TT" << "凝血四项";
        QTest::newRow("words kept, simplified") << "  凝血四项   aPTT/PT/FIB/TT " << "x" << "凝血四项" << "凝血四项";
        // Runs of blanks and tabs in the item name shrink to one blank before it is split, so the
        // first word is "Coag" and the rest without the panel is "Coag panel".
        QTest::newRow("two words") << "Coag  panel\t APTT/PT" << "x" << "Coag" << "Coag panel";
        // The short name only has the panel cut out. Its own blanks stay, so the full name keeps
        // one on each side.
        QTest::newRow("short name not simplified") << "aPTT/PT" << " 凝血二项 aPTT/PT" << "aPTT/PT" << " 凝血二项 ";
        QTest::newRow("no panel") << "ACT" << "ACT" << "ACT" << "ACT";
        // "apTT/pt" is none of the known spellings, so it is not cut out. The item name is then
        // not empty without it and the short name "x" is not used.
        QTest::newRow("case-sensitive") << "apTT/pt" << "x" << "apTT/pt" << "apTT/pt";
    }
    void invalidForm()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, shortName);
        QFETCH(QString, abbr);
        QFETCH(QString, fullName);
        TestReport r = *tqtest::reviewError("E0001", at(9, 0, 0));
        r.itemName = itemName;
        r.itemShortName = shortName;
        const QJsonArray parameters = parametersOf(r);
        QCOMPARE(parameters.size(), 1);
        const QJsonObject p = parameters.at(0).toObject();
        QCOMPARE(p.value("ItemAbbr").toString(), abbr);
        QCOMPARE(p.value("ItemFullName").toString(), fullName);
        // In this form the report's error text becomes the result as it is, and the other fields
        // take the same neutral values as for blood typing.
        QCOMPARE(p.value("Result").toString(), QString("E011:加样超时，请重新检测"));
        QCOMPARE(p.value("UpperLimit").toDouble(), 0.0);
        QCOMPARE(p.value("LowerLimit").toDouble(), 0.0);
        QCOMPARE(p.value("ResultTip"), QJsonValue(0));
        QCOMPARE(p.value("Tagging").toDouble(), -1.0);
        QCOMPARE(p.value("Unit").toString(), QString());
        QCOMPARE(p.value("ReferenceRange").toString(), QString());
    }

    // Arrows and tips against the range, the NoCoag text, limits from the
    // reference row's limits, the slider value.
    void subItemFields()
    {
        // The first pair of numbers is the reference range and the second the limits. Only the
        // second pair, 5 and 100, is expected in LowerLimit and UpperLimit.
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        QVERIFY(tqtest::addRange("TT", "Cat", 10.0f, 20.0f, 3.0f, 60.0f, 1, "s")); // another species
        // PT 12.3 is above 9.0: up arrow and tip 1. aPTT has the NoCoag text: no arrow, no unit,
        // tip 0. FIB 2.50 lies within 1.50~4.00: tip 0, while its slider "abc" gives 0. TT 5.0 is
        // below 10.0: down arrow and tip 2.
        const TestReport r = coagulation("PT;aPTT;FIB;TT", "12.3s;NoCoag;2.50g/L;5.0s",
                                         "6.0~9.0;12.0~20.0;1.50~4.00;10.0~20.0", "80.00;100.00;abc;36.5");
        const QJsonArray p = parametersOf(r);
        QCOMPARE(p.size(), 4);
        QCOMPARE(column(p, "ItemAbbr"), QStringList({"PT", "aPTT", "FIB", "TT"}));
        QCOMPARE(column(p, "ItemFullName"),
                 QStringList({"凝血酶原时间", "活化部分凝血活酶时间", "纤维蛋白原", "凝血酶时间"}));
        QCOMPARE(column(p, "Result"), QStringList({"12.3 ↑", "NoCoag", "2.50", "5.0 ↓"}));
        QCOMPARE(column(p, "Unit"), QStringList({"s", "", "g/L", "s"}));
        QCOMPARE(column(p, "ResultTip"), QStringList({"1", "0", "0", "2"}));
        QCOMPARE(column(p, "ReferenceRange"), QStringList({"6.0~9.0", "12.0~20.0", "1.50~4.00", "10.0~20.0"}));
        QCOMPARE(column(p, "Tagging"), QStringList({"80", "100", "0", "36.5"}));
        // Only PT has a matching row. aPTT and FIB have none and the TT row is for another
        // species, so their limits are 0 and do not fall back to the range in the report.
        QCOMPARE(column(p, "UpperLimit"), QStringList({"100", "0", "0", "0"}));
        QCOMPARE(column(p, "LowerLimit"), QStringList({"5", "0", "0", "0"}));
        // column() has turned the tips into text, so their JSON type is checked separately: the
        // hub must get numbers, not strings.
        for (const QJsonValue& v : p)
            QVERIFY(v.toObject().value("ResultTip").isDouble());

        const QString log = tqtest::logText("plexa");
        QVERIFY(log.contains("subItemName:PT;aPTT;FIB;TT"));
        QVERIFY(log.contains("subItem:FIB"));
        QVERIFY(log.contains("subRange:1.50~4.00"));
        QVERIFY(log.contains("result testtime:2026-03-04 17:05:09"));
    }

    void tagging_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<double>("tagging");
        // The value passes through a float, so the expected one does too: double(43.33f) differs
        // from 43.33 by more than the comparison allows.
        QTest::newRow("number") << "43.33" << double(43.33f);
        // Zero is used only for text that gives no finite float. A negative position is an
        // ordinary number and passes through.
        QTest::newRow("outside the limits") << "-1.00" << -1.0;
        QTest::newRow("blanks") << " 36.5 " << 36.5;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        QTest::newRow("inf") << "inf" << 0.0;
        // 1e39 is a valid double but beyond the largest float, about 3.4e38, so it would become
        // infinity and empty the whole text. It has to be caught after the range of float is taken
        // into account.
        QTest::newRow("beyond float") << "1e39" << 0.0;
    }
    void tagging()
    {
        QFETCH(QString, slider);
        QFETCH(double, tagging);
        const QJsonArray p = parametersOf(coagulation("PT", "7.5s", "6.0~9.0", slider));
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).toObject().value("Tagging").toDouble(), tagging);
    }

    // A range row whose limit is no finite number once read (an imported
    // file): the record is still written, with the limits a report without
    // a range row carries.
    void limitsThatAreNoNumbers_data()
    {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        // One bad limit resets both: here the lower limit 5 is fine by itself, yet both are
        // expected as 0.
        QTest::newRow("beyond float") << "1e300" << "5";
        QTest::newRow("below float") << "100" << "-1e300";
        // The inner quotes belong to the SQL statement, so these rows store text in the limit
        // column and not a number.
        QTest::newRow("nan text") << "'nan'" << "5";
        QTest::newRow("inf text") << "100" << "'inf'";
    }
    void limitsThatAreNoNumbers()
    {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        // The row is first added with good limits and then overwritten by SQL, since addRange
        // takes floats and could not carry text or 1e300. The update has no condition, as the
        // table holds just this row.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {QString("UPDATE ReferenceRangeTable SET upperLimit = %1, lowwerLimit = %2").arg(upper, lower)}));
        const QJsonArray p = parametersOf(coagulation("PT", "7.5s", "6.0~9.0", "40.00"));
        QCOMPARE(p.size(), 1);
        const QJsonObject pt = p.at(0).toObject();
        QCOMPARE(pt.value("Result").toString(), QString("7.5"));
        QCOMPARE(pt.value("UpperLimit").toDouble(-5), 0.0);
        QCOMPARE(pt.value("LowerLimit").toDouble(-5), 0.0);
    }

    // The result, range and limits in the configured FIB unit.
    void fibInDisplayUnit()
    {
        // With a factor of 100, 2.50 becomes 250, the range 1.50~4.00 becomes 150~400, and the
        // limits 0.5 and 8.0 become 50 and 800. Result and range are scaled together, so the tip
        // stays 0; scaling only one of them would flag a normal value.
        setFibUnit("mg/dL", 100);
        QVERIFY(tqtest::addRange("FIB", "Dog", 1.5f, 4.0f, 0.5f, 8.0f, 2, "g/L"));
        const TestReport r = coagulation("FIB", "2.50g/L", "1.50~4.00", "46.66");
        const QJsonObject p = parametersOf(r).at(0).toObject();
        QCOMPARE(p.value("Result").toString(), QString("250"));
        QCOMPARE(p.value("Unit").toString(), QString("mg/dL"));
        QCOMPARE(p.value("ReferenceRange").toString(), QString("150~400"));
        QCOMPARE(p.value("UpperLimit").toDouble(), 800.0);
        QCOMPARE(p.value("LowerLimit").toDouble(), 50.0);
        QCOMPARE(p.value("ResultTip"), QJsonValue(0));
    }

    void lists_data()
    {
        QTest::addColumn<QString>("subItems");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<QString>("sliders");
        QTest::addColumn<QStringList>("abbrs"); // null: not built
        QTest::addColumn<QStringList>("values");
        const QString two = "6.0~9.0;12.0~20.0";
        QTest::newRow("two") << "PT;APTT" << "7.5s;15.0s" << two << "1;2" << QStringList{"PT", "APTT"}
                             << QStringList{"7.5", "15.0"};
        // Blanks are removed inside names as well as around them: "AP TT" becomes "APTT".
        QTest::newRow("blanks in names") << " PT; AP TT " << "7.5s;15.0s" << two << "1;2"
                                         << QStringList{"PT", "APTT"} << QStringList{"7.5", "15.0"};
        // Empty parts are dropped before the lists are matched up, so "PT;;APTT;" holds two names
        // and APTT still pairs with the second result.
        QTest::newRow("empty part of names") << "PT;;APTT;" << "7.5s;15.0s" << two << "1;2"
                                             << QStringList{"PT", "APTT"} << QStringList{"7.5", "15.0"};
        QTest::newRow("empty parts elsewhere") << "PT;APTT" << ";7.5s;;15.0s" << ";" + two << "1;;2;"
                                               << QStringList{"PT", "APTT"} << QStringList{"7.5", "15.0"};
        // Longer lists are accepted and the surplus is ignored; only a list shorter than the names
        // stops the build.
        QTest::newRow("more ranges") << "PT;APTT" << "7.5s;15.0s" << two + ";1.0~2.0" << "1;2"
                                     << QStringList{"PT", "APTT"} << QStringList{"7.5", "15.0"};
        // Without names no list can be too short, so the record is built with no parameters.
        QTest::newRow("no sub-items") << "" << "7.5s" << two << "1" << QStringList{} << QStringList{};
        // Counted by its separators this list would have three parts, but only "7.5s" is left once
        // the empty ones are dropped, which is too few for two names.
        QTest::newRow("short results") << "PT;APTT" << "7.5s;;" << two << "1;2" << QStringList() << QStringList();
        QTest::newRow("short ranges") << "PT;APTT" << "7.5s;15.0s" << "6.0~9.0" << "1;2" << QStringList()
                                      << QStringList();
        QTest::newRow("short sliders") << "PT;APTT" << "7.5s;15.0s" << two << "1;" << QStringList()
                                       << QStringList();
    }
    void lists()
    {
        QFETCH(QString, subItems);
        QFETCH(QString, results);
        QFETCH(QString, ranges);
        QFETCH(QString, sliders);
        QFETCH(QStringList, abbrs);
        QFETCH(QStringList, values);
        const TestReport r = coagulation(subItems, results, ranges, sliders);
        RecordInfom record;
        // The old value shows whether a failed build clears the record it was given, so that data
        // of an earlier report cannot be sent under a new one.
        record.RecordID = "stale";
        const int logBefore = tqtest::logText("plexa").size();
        const PlexaRecord::Build b = PlexaRecord::fromTestReport(r, record);
        // Empty abbreviations mean two things in the data: no names were given, which is built, or
        // names were given and a list was too short, which is not. The sub-item text tells them
        // apart.
        if (abbrs.isEmpty() && !subItems.isEmpty()) {
            QCOMPARE(b, PlexaRecord::Build::ShortLists);
            QVERIFY(record.RecordID.empty());
            const QString log = tqtest::logText("plexa").mid(logBefore);
            const QStringList e = {"subResultList size:", "subRRList size:", "TaggingList size:", "subItemList size:"};
            for (const QString& line : e)
                QVERIFY2(log.contains(line), qPrintable(line));
            QVERIFY(log.contains("subItemList size:2"));
            return;
        }
        QCOMPARE(b, PlexaRecord::Build::Built);
        const QByteArray text = textOf(record);
        if (abbrs.isEmpty())
            QVERIFY2(text.contains("\"ResultParameters\":[]"), text.constData());
        const QJsonArray p = QJsonDocument::fromJson(text).array().at(0).toObject().value("ResultParameters").toArray();
        QCOMPARE(column(p, "ItemAbbr"), abbrs);
        QCOMPARE(column(p, "Result"), values);
    }

    void sampleFields_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<QString>("species");
        QTest::addColumn<QString>("kit");
        QTest::addColumn<QString>("petType");
        // The blood typing kit depends on the species alone: "Cat", "猫" and "Feline" give the cat
        // kit, and anything else, horse and unknown species included, gives the dog kit. PetType
        // is looked up separately and is empty for a species it does not know.
        QTest::newRow("cat blood typing") << 2 << "Cat" << "猫血型检测" << "猫";
        QTest::newRow("猫 blood typing") << 2 << "猫" << "猫血型检测" << "猫";
        QTest::newRow("Feline blood typing") << 2 << "Feline" << "猫血型检测" << "猫";
        QTest::newRow("dog blood typing") << 2 << "Dog" << "犬血型检测" << "犬";
        QTest::newRow("horse blood typing") << 2 << "Equine" << "犬血型检测" << "马";
        QTest::newRow("other blood typing") << 2 << "其它动物" << "犬血型检测" << "其它";
        QTest::newRow("unknown blood typing") << 2 << "Bird" << "犬血型检测" << "";
        // Species names are matched with their case, so "cat" gets neither the cat kit nor a
        // PetType.
        QTest::newRow("lower-case cat") << 2 << "cat" << "犬血型检测" << "";
        QTest::newRow("cat coagulation") << 1 << "Cat" << "凝血二项" << "猫";
    }
    void sampleFields()
    {
        QFETCH(int, cardType);
        QFETCH(QString, species);
        QFETCH(QString, kit);
        QFETCH(QString, petType);
        // Both kinds of report get the same field values below, so one set of checks serves them.
        // Only the item name differs: blood typing keeps its own, while the coagulation name has
        // blanks and a panel that must be gone from Kit.
        TestReport r = cardType == 2 ? *tqtest::reviewBloodTyping("B0001", at(17, 5, 9))
                                     : coagulation("aPTT;PT", "15.2s;7.5s", "12.0~20.0;6.0~9.0", "43.33;49.99");
        r.id = 1234567;
        r.pid = "B0001";
        r.itemName = cardType == 2 ? r.itemName : QString("  凝血二项 aPTT/PT");
        r.animalType = species;
        r.animalSexual = "雌性";
        r.animalAge = "3岁";
        r.animalName = "Lucky";
        r.ownerName = "王先生";
        r.Lot = "1044DA0302";
        r.sampleType = "全血";
        r.testEndDT = at(17, 5, 9);
        const QJsonObject record = recordOf(r);
        QCOMPARE(record.keys().size(), 3);
        // The numeric id is sent as a JSON string, unlike PetGender and Effectiveness, which are
        // numbers.
        QCOMPARE(record.value("RecordID"), QJsonValue("1234567"));
        const QJsonObject s = record.value("SampleInfo").toObject();
        QCOMPARE(s.value("SampleNumber").toString(), QString("B0001"));
        QCOMPARE(s.value("Name").toString(), QString("Lucky"));
        QCOMPARE(s.value("PetType").toString(), petType);
        QCOMPARE(s.value("PetGender"), QJsonValue(3));
        QCOMPARE(s.value("PetAge").toString(), QString("3岁"));
        QCOMPARE(s.value("OwnerName").toString(), QString("王先生"));
        QCOMPARE(s.value("Kit").toString(), kit);
        QCOMPARE(s.value("Lot").toString(), QString("1044DA0302"));
        QCOMPARE(s.value("Effectiveness"), QJsonValue(1));
        QCOMPARE(s.value("TestType").toString(), QString("全血"));
        QCOMPARE(s.value("DetectionTime").toString(), QString("20260304170509"));
    }

    void genderAndTime_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("time");
        // With the 3 for "雌性" in sampleFields(), these rows cover all the gender codes tested, 0
        // standing for text that is not recognised. The neutered forms occur with plain and with
        // full-width brackets. The times show a 24-hour clock with leading zeros.
        QTest::newRow("male, after midnight") << "雄性" << 1 << at(0, 0, 1) << "20260304000001";
        QTest::newRow("castrated, noon") << "雄性(已绝育)" << 2 << at(12, 30, 0) << "20260304123000";
        QTest::newRow("spayed, evening") << "雌性（已绝育）" << 4 << at(23, 59, 59) << "20260304235959";
        // A report without an end time gives an empty string and not a zero date.
        QTest::newRow("unknown, no time") << "?" << 0 << QDateTime() << "";
    }
    void genderAndTime()
    {
        QFETCH(QString, sex);
        QFETCH(int, gender);
        QFETCH(QDateTime, end);
        QFETCH(QString, time);
        TestReport r = coagulation("aPTT", "15.2s", "12.0~20.0", "43.33");
        r.animalSexual = sex;
        r.testEndDT = end;
        const QJsonObject s = recordOf(r).value("SampleInfo").toObject();
        QCOMPARE(s.value("PetGender"), QJsonValue(gender));
        QCOMPARE(s.value("DetectionTime").toString(), time);
    }

    // Names with quotes, backslashes and control characters stay inside their
    // strings; the log carries the text's size, never the names.
    void hostileNames()
    {
        // The pet name would close its string, object and array early if the quotes were not
        // escaped, and it carries line breaks and other control characters that JSON does not
        // allow raw.
        const QString pet = QStringLiteral("Tom \"}]\" \\cat\\ \n\t\r\x01\x1f end");
        // The backslash followed by u0041 is plain text in the name. It must come back as those
        // six characters and not turn into "A", so the backslash itself has to be escaped.
        const QString owner = QStringLiteral("O'Brien\",\"Name\":\"x\\u0041 \x7f 😀");
        TestReport r = coagulation("aPTT", "15.2s", "12.0~20.0", "43.33");
        r.animalName = pet;
        r.ownerName = owner;
        r.pid = QStringLiteral("{\"RecordInfo\":");
        RecordInfom record;
        QCOMPARE(PlexaRecord::fromTestReport(r, record), PlexaRecord::Build::Built);
        RecordInfoList list;
        list.RecordInfo.push_back(record);
        const QByteArray payload = PlexaRecord::recordsPayload(list);
        const QByteArray json = payload.mid(23);
        // The cast matters where char is signed: bytes of UTF-8 characters would be negative and
        // fail the comparison with 0x20.
        for (const char c : json)
            QVERIFY2(uchar(c) >= 0x20, "raw control character in the text");
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.array().size(), 1);
        const QJsonObject s = doc.array().at(0).toObject().value("SampleInfo").toObject();
        QCOMPARE(s.value("Name").toString(), pet);
        QCOMPARE(s.value("OwnerName").toString(), owner);
        QCOMPARE(s.value("SampleNumber").toString(), r.pid);
        // SampleInfo has eleven keys. Together with the exact values above, this shows that the
        // "Name" inside the owner's name did not become a key of its own.
        QCOMPARE(s.keys().size(), 11);

        const QString log = tqtest::logText("plexa");
        // This size is that of the JSON text alone, without the 23 bytes of the head that bodyLen
        // includes.
        QVERIFY(log.contains(QStringLiteral("jsonArray:%1").arg(json.size())));
        QVERIFY(!log.contains("O'Brien"));
        QVERIFY(!log.contains("\\cat\\"));
    }

private:
    // Made anew in init() and released in cleanup(), so it is set only while a test runs.
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

// The moc output is included below because the Q_OBJECT class is defined in a source file; without
// it the class's meta-object code would be missing at link time.
TQ_TEST_MAIN(TestPlexaRecords)
#include "tst_plexarecords.moc"
