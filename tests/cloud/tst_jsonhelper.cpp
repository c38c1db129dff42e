// The object-to-JSON mapper: member lists, value types, nesting, order,
// escapes and failures.

#include "TestSupport.h"

#include "Cloud/jsonhelper.h"

#include <list>
#include <string>

namespace {

// Leaf record that also serves as list element. It has to stay buildable from a name and a float,
// since nestedRecords pushes {"second", 33.33f}. The 0.0f default is part of an expected text:
// stringEscapes sets no value and looks for "Value":0.0.
struct Item
{
    std::string Name;
    float Value = 0.0f;
    JSON_HELPER(Name, Value)
};

// Puts an int, a bool and a list side by side. The order given to JSON_HELPER is the order of the
// keys in the text, so changing it breaks nestedRecords.
struct Holder
{
    int Id = 0;
    bool Flag = false;
    std::list<Item> Items;
    JSON_HELPER(Id, Flag, Items)
};

struct Outer
{
    std::string Title;
    Holder Inner;
    JSON_HELPER(Title, Inner)
};

// Spells out by hand the two functions the mapper is given here: the list of names, and a fill
// function that hands over the values. The names differ from the fields on purpose, to show that
// keys come from the list.
struct TwoPlain
{
    std::string X;
    int Five = 0;
    static const char* JsonMemberList() { return names; }
    static const char* names;
    template <typename AllocatorT>
    bool JsonFillMembers(const JsonHelperPrivate::Names& n, rapidjson::Value& object, AllocatorT& allocator,
                         std::string& error) const
    {
        // Names and values are paired by position, starting at name 0: X goes out as "a" and Five
        // as "b". Swapping the arguments would swap the keys without a compile error.
        return JsonHelperPrivate::SetMembers(n, 0, object, allocator, error, X, Five);
    }
};
const char* TwoPlain::names = "a, b";

// One member more than its list names: it cannot be written.
struct Broken
{
    std::string A;
    std::string B;
    static const char* JsonMemberList() { return "A"; }
    template <typename AllocatorT>
    bool JsonFillMembers(const JsonHelperPrivate::Names& n, rapidjson::Value& object, AllocatorT& allocator,
                         std::string& error) const
    {
        // A takes name 0, and B would need name 1, which the list does not have. failureKeepsText
        // relies on this.
        return JsonHelperPrivate::SetMembers(n, 0, object, allocator, error, A, B);
    }
};

// Gives "Name" at positions 0 and 2 with Count between them, so repeatedName can see both which
// value survives and where it stands.
struct Twice
{
    std::string First;
    int Count = 0;
    std::string Second;
    static const char* JsonMemberList() { return "Name,Count,Name"; }
    template <typename AllocatorT>
    bool JsonFillMembers(const JsonHelperPrivate::Names& n, rapidjson::Value& object,
                         AllocatorT& allocator, std::string& error) const
    {
        return JsonHelperPrivate::SetMembers(n, 0, object, allocator, error, First, Count, Second);
    }
};

// Its own names and values match; a write fails through an element of Entries. With an empty list
// it writes normally, and the default Id of 1 shows up in that text.
struct BrokenList
{
    int Id = 1;
    std::list<Broken> Entries;
    JSON_HELPER(Id, Entries)
};

// Adds one more level, so that the error path has two names to put in order.
struct BrokenNested
{
    BrokenList Inner;
    JSON_HELPER(Inner)
};

} // namespace

namespace JsonHelperPrivate {
// Sends the list type to GetListMembers. A specialization has to be declared before the first use
// that would instantiate the general template, so it stands ahead of the test class, whose
// ObjectToJson calls bring that about.
template <>
bool GetMembers<std::list<Item>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                 Allocator& allocator, const std::list<Item>& value, std::string& error)
{
    return GetListMembers(names, index, object, allocator, value, error);
}
template <>
bool GetMembers<std::list<Broken>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                   Allocator& allocator, const std::list<Broken>& value, std::string& error)
{
    return GetListMembers(names, index, object, allocator, value, error);
}
} // namespace JsonHelperPrivate

// QTest columns and QFETCH need these types known to the meta-type system. The macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(JsonHelperPrivate::Names)

class TestJsonHelper : public QObject
{
    Q_OBJECT

private slots:
    void splitNames_data()
    {
        using Names = JsonHelperPrivate::Names;
        QTest::addColumn<std::string>("list");
        QTest::addColumn<Names>("names");
        QTest::newRow("blank after comma") << std::string("a, b") << Names{"a", "b"};
        QTest::newRow("declared form") << std::string("SampleNum, PetName, PetSex, PetAge,OwnerName")
                                       << Names{"SampleNum", "PetName", "PetSex", "PetAge", "OwnerName"};
        QTest::newRow("quoted with blanks") << std::string(" \"Name\" ,Count") << Names{"Name", "Count"};
        QTest::newRow("blanks inside quotes stay") << std::string("\" a \"") << Names{" a "};
        // An empty name between commas keeps its place, so the names after it still match their
        // values by position. A trailing comma, in the next row, adds no name.
        QTest::newRow("empty between commas") << std::string("a,,b") << Names{"a", "", "b"};
        QTest::newRow("trailing comma") << std::string("a,b,") << Names{"a", "b"};
        QTest::newRow("one name") << std::string(" single ") << Names{"single"};
        QTest::newRow("empty text") << std::string() << Names{};
    }
    void splitNames()
    {
        QFETCH(std::string, list);
        QFETCH(JsonHelperPrivate::Names, names);
        QCOMPARE(JsonHelperPrivate::SplitNames(list.c_str()), names);
    }

    // The list reads "a, b", so the expected key "b" also shows that the blank after the comma is
    // gone.
    void plainMembers()
    {
        TwoPlain r;
        r.X = "x";
        r.Five = 5;
        std::string json;
        QVERIFY(JsonHelper::ObjectToJson(r, json));
        QCOMPARE(json, std::string("{\"a\":\"x\",\"b\":5}"));
    }

    // Types, nesting, list order and an empty list.
    void nestedRecords()
    {
        Outer o;
        o.Title = "t";
        o.Inner.Id = 3;
        o.Inner.Flag = true;
        // Old text in the target shows that a successful write replaces it instead of appending.
        std::string json = "replaced";
        std::string error = "kept";
        QVERIFY(JsonHelper::ObjectToJson(o, json, &error));
        QCOMPARE(json, std::string("{\"Title\":\"t\",\"Inner\":{\"Id\":3,\"Flag\":true,\"Items\":[]}}"));

        o.Inner.Flag = false;
        o.Inner.Items.push_back({"second", 33.33f});
        // Pushed last but to the front, so the expected text proves list order and not order of
        // insertion.
        o.Inner.Items.push_front({"first", -1.0f});
        QVERIFY(JsonHelper::ObjectToJson(o, json));
        QCOMPARE(json, std::string("{\"Title\":\"t\",\"Inner\":{\"Id\":3,\"Flag\":false,\"Items\":["
                                   "{\"Name\":\"first\",\"Value\":-1.0},"
                                   "{\"Name\":\"second\",\"Value\":33.33000183105469}]}}"));
    }

    void floats_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<std::string>("text");
        // The float nearest to 33.33 is written with the digits of a double, hence
        // 33.33000183105469. Whole numbers keep a ".0", as the other rows show.
        QTest::newRow("33.33") << 33.33f << std::string("33.33000183105469");
        QTest::newRow("-1") << -1.0f << std::string("-1.0");
        QTest::newRow("0") << 0.0f << std::string("0.0");
        QTest::newRow("100") << 100.0f << std::string("100.0");
    }
    void floats()
    {
        QFETCH(float, value);
        QFETCH(std::string, text);
        Item i;
        i.Value = value;
        std::string json;
        QVERIFY(JsonHelper::ObjectToJson(i, json));
        QCOMPARE(json, "{\"Name\":\"\",\"Value\":" + text + "}");
    }

    void stringEscapes()
    {
        Item i;
        i.Name = "say \"hi\" \\ now\nnext 凝血四项 ↑";
        std::string json;
        QVERIFY(JsonHelper::ObjectToJson(i, json));
        QCOMPARE(json, std::string("{\"Name\":\"say \\\"hi\\\" \\\\ now\\nnext 凝血四项 ↑\",\"Value\":0.0}"));
    }

    // A name given twice: the later value wins and stands last.
    void repeatedName()
    {
        Twice t;
        t.First = "first";
        t.Count = 2;
        t.Second = "second";
        std::string json;
        QVERIFY(JsonHelper::ObjectToJson(t, json));
        // Had the second value been put into the first entry, "Name" would stand before "Count".
        QCOMPARE(json, std::string("{\"Count\":2,\"Name\":\"second\"}"));
    }

    // A failure leaves the caller's text; the error names the path from the
    // outside in.
    void failureKeepsText()
    {
        BrokenNested n;
        n.Inner.Entries.push_back(Broken());
        std::string json = "before";
        std::string error;
        QVERIFY(!JsonHelper::ObjectToJson(n, json, &error));
        QCOMPARE(json, std::string("before"));
        // rfind with position 0 tests for a prefix, so the wording after the path is left open.
        QVERIFY2(error.rfind("[Inner] [Entries] ", 0) == 0, error.c_str());
        // The same failure without an error pointer must also return false and leave the text
        // alone.
        QVERIFY(!JsonHelper::ObjectToJson(n, json));
        QCOMPARE(json, std::string("before"));

        // Without an element the broken type is never written.
        n.Inner.Entries.clear();
        QVERIFY(JsonHelper::ObjectToJson(n, json, &error));
        QCOMPARE(json, std::string("{\"Inner\":{\"Id\":1,\"Entries\":[]}}"));
    }
};

TQ_TEST_MAIN(TestJsonHelper)
#include "tst_jsonhelper.moc"
