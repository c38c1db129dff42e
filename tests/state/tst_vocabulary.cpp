// Species, sex and item words, result flags and panel splitting.

#include "StateFixture.h"

#include "Util/result/resultinterface.h"

namespace {
ResultInterface* ri() { return ResultInterface::getInstance(); }
} // namespace

// Data-driven checks of the lookups and parsers in ResultInterface, all called on the shared
// instance or on the class itself. Most rows pin down what happens to input that does not match,
// since these functions answer with an empty text, 0, -1 or false.
class TestVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void speciesFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("db");
        // These codes are not the enum values: cat is 0 in the enum but 2 here, and horse is 2 but
        // 4. A cast from one to the other would give wrong species.
        QTest::addColumn<int>("lis");
        QTest::addColumn<QString>("kind");
        QTest::newRow("狗") << "狗" << 1 << "狗" << "Dog" << 1 << "犬";
        QTest::newRow("Canine") << "Canine" << 1 << "狗" << "Dog" << 1 << "犬";
        QTest::newRow("Dog") << "Dog" << 1 << "狗" << "Dog" << 1 << "犬";
        QTest::newRow("猫") << "猫" << 0 << "猫" << "Cat" << 2 << "猫";
        QTest::newRow("Feline") << "Feline" << 0 << "猫" << "Cat" << 2 << "猫";
        QTest::newRow("Cat") << "Cat" << 0 << "猫" << "Cat" << 2 << "猫";
        QTest::newRow("马") << "马" << 2 << "马" << "Horse" << 4 << "马";
        QTest::newRow("Equine") << "Equine" << 2 << "马" << "Horse" << 4 << "马";
        QTest::newRow("Horse") << "Horse" << 2 << "马" << "Horse" << 4 << "马";
        QTest::newRow("其它") << "其它" << 3 << "其它" << "Other" << 3 << "其它";
        QTest::newRow("其它动物") << "其它动物" << 3 << "其它" << "Other" << 3 << "其它";
        QTest::newRow("Other") << "Other" << 3 << "其它" << "Other" << 3 << "其它";
        // Words must match exactly, including case and blanks. A miss gives -1, empty texts and
        // code 0 instead of falling back to the "other" species.
        QTest::newRow("lower-case dog") << "dog" << -1 << "" << "" << 0 << "";
        QTest::newRow("blank around") << " Dog" << -1 << "" << "" << 0 << "";
        // The words for unknown are output only. The enum value -1 prints as them, but reading
        // them back counts as a miss.
        QTest::newRow("Unknown") << "Unknown" << -1 << "" << "" << 0 << "";
        QTest::newRow("未知") << "未知" << -1 << "" << "" << 0 << "";
        QTest::newRow("empty") << "" << -1 << "" << "" << 0 << "";
    }
    void speciesFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QString, show);
        QFETCH(QString, db);
        QFETCH(int, lis);
        QFETCH(QString, kind);
        QCOMPARE(int(ri()->getAnimalTypeEnum(text)), type);
        QCOMPARE(ri()->getAnimalTypeShow(text), show);
        QCOMPARE(ri()->getAnimalTypeDb(text), db);
        QCOMPARE(ri()->localAnimalToLis(text), lis);
        QCOMPARE(ri()->getAnimalKindString(text), kind);
    }

    void speciesFromEnum_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("db");
        // By enum, -1 has words of its own, unlike a failed lookup by text, which gives an empty
        // string.
        QTest::newRow("unknown") << -1 << "未知" << "Unknown";
        QTest::newRow("cat") << 0 << "猫" << "Cat";
        QTest::newRow("dog") << 1 << "狗" << "Dog";
        QTest::newRow("horse") << 2 << "马" << "Horse";
        QTest::newRow("other") << 3 << "其它" << "Other";
        // Values on either side of the enum give empty texts.
        QTest::newRow("4") << 4 << "" << "";
        QTest::newRow("-2") << -2 << "" << "";
    }
    void speciesFromEnum()
    {
        QFETCH(int, type);
        QFETCH(QString, show);
        QFETCH(QString, db);
        // The cast selects the overload that takes the enum instead of a text.
        QCOMPARE(ri()->getAnimalTypeShow(EAnimalType(type)), show);
        QCOMPARE(ri()->getAnimalTypeDb(EAnimalType(type)), db);
    }

    void sexCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("male") << "雄性" << 1;
        // Being neutered adds one to the code of the sex: male goes from 1 to 2, female from 3 to
        // 4. Bracket style and word order make no difference.
        QTest::newRow("castrated ascii") << "雄性(已绝育)" << 2;
        QTest::newRow("castrated words") << "已绝育的雄性" << 2;
        QTest::newRow("female") << "雌性" << 3;
        QTest::newRow("spayed full-width") << "雌性（已绝育）" << 4;
        QTest::newRow("spayed ascii") << "雌性(已绝育)" << 4;
        QTest::newRow("english") << "Male" << 0;
        QTest::newRow("empty") << "" << 0;
        // Without a sex word the neutered mark alone means nothing, so the code stays 0.
        QTest::newRow("neutered only") << "已绝育" << 0;
    }
    void sexCodes()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(ri()->genderToInt(text), code);
    }

    void itemNames_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("full");
        QTest::newRow("APTT") << "APTT" << "活化部分凝血活酶时间";
        QTest::newRow("aPTT") << "aPTT" << "活化部分凝血活酶时间";
        QTest::newRow("PT") << "PT" << "凝血酶原时间";
        QTest::newRow("FIB") << "FIB" << "纤维蛋白原";
        QTest::newRow("Fib") << "Fib" << "纤维蛋白原";
        QTest::newRow("TT") << "TT" << "凝血酶时间";
        QTest::newRow("ACT") << "ACT" << "活化凝血时间";
        // Only the listed spellings are known; other mixes of case give an empty name.
        QTest::newRow("Tt") << "Tt" << "";
        QTest::newRow("fib") << "fib" << "";
        QTest::newRow("empty") << "" << "";
    }
    void itemNames()
    {
        QFETCH(QString, item);
        QFETCH(QString, full);
        QCOMPARE(ri()->subNameToFullName(item), full);
    }

    void firstWord()
    {
        // Leading blanks are skipped and the text is cut at the next blank, which leaves the short
        // panel name.
        QCOMPARE(ri()->getItemName("  aPTT/PT 凝血二项"), QStringLiteral("aPTT/PT"));
        QCOMPARE(ri()->getItemName("FIB"), QStringLiteral("FIB"));
        // Text made only of blanks has no word to return and comes back unchanged, not empty.
        QCOMPARE(ri()->getItemName("   "), QStringLiteral("   "));
        QCOMPARE(ri()->getItemName(""), QString());
    }

    void numberAndUnit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("unit");
        // The blank between number and unit stays with the number, so a caller that needs a bare
        // number has to trim it.
        QTest::newRow("with blank") << "12.5 s" << "12.5 " << "s";
        // A limit sign belongs to the number part as well.
        QTest::newRow("upper limit") << ">150.0 s" << ">150.0 " << "s";
        QTest::newRow("no blank") << "2.35g/L" << "2.35" << "g/L";
        // Without digits the whole text lands in the unit.
        QTest::newRow("no number") << "NoCoag" << "" << "NoCoag";
    }
    void numberAndUnit()
    {
        QFETCH(QString, text);
        QFETCH(QString, num);
        QFETCH(QString, unit);
        // Both outputs start filled to show how they differ: the number is appended to what is
        // there, while the unit is replaced. A caller reusing its number string has to clear it
        // first.
        QString n = QStringLiteral("pre:");
        QString u = QStringLiteral("old");
        ri()->grapNumAndUint(text, n, u);
        QCOMPARE(n, QStringLiteral("pre:") + num);
        QCOMPARE(u, unit);
    }

    void resultFlags_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("range");
        // 0 means within the range, 1 above it and 2 below it; the bounds themselves count as
        // within.
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("arrow");
        QTest::newRow("inside") << "12" << "10~14" << 0 << "";
        QTest::newRow("at lower bound") << "10" << "10~14" << 0 << "";
        QTest::newRow("at upper bound") << "14" << "10~14" << 0 << "";
        QTest::newRow("above") << "14.1" << "10~14" << 1 << " \u2191";
        QTest::newRow("below") << "9.9" << "10~14" << 2 << " \u2193";
        // A limit sign decides before any comparison: <100 is low although 100 lies above 14, and
        // >1 is high although 1 lies below 10.
        QTest::newRow("less-than wins") << "<100" << "10~14" << 2 << " \u2193";
        QTest::newRow("greater-than wins") << ">1" << "10~14" << 1 << " \u2191";
        // Without two usable bounds the outcome is that of a range from 0 to 0, so 3 is flagged
        // high and 0 is not flagged. The row with 10~ shows that its single bound is not used
        // either.
        QTest::newRow("empty range, positive") << "3" << "" << 1 << " \u2191";
        QTest::newRow("empty range, zero") << "0" << "" << 0 << "";
        QTest::newRow("one-part range") << "3" << "10~" << 1 << " \u2191";
    }
    void resultFlags()
    {
        QFETCH(QString, result);
        QFETCH(QString, range);
        QFETCH(int, tip);
        QFETCH(QString, arrow);
        QCOMPARE(ri()->getResultTip(result, range), tip);
        // The arrow follows the tip and brings its own leading blank, so it can be appended
        // directly to a result.
        QCOMPARE(ri()->addArrowFlag(result, range), arrow);
    }

    void inRange_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("in");
        QTest::newRow("lower bound") << 1.5f << "1.5~4" << true;
        QTest::newRow("upper bound") << 4.0f << "1.5~4" << true;
        QTest::newRow("above") << 4.01f << "1.5~4" << false;
        QTest::newRow("no tilde") << 2.0f << "1.5-4" << false;
        // A range needs exactly two non-empty parts. Three give false even when the value would
        // fit between some of them.
        QTest::newRow("three parts") << 2.0f << "1~2~3" << false;
        // Empty parts are dropped before counting, which leaves 1 and 3, and 2 lies between them.
        QTest::newRow("empty parts dropped") << 2.0f << "~1~~3~" << true;
    }
    void inRange()
    {
        QFETCH(float, value);
        QFETCH(QString, range);
        QFETCH(bool, in);
        QCOMPARE(ri()->isInRange(value, range), in);
    }

    void subItems_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("ok");
        QTest::newRow("four") << "aPTT/PT/FIB/TT" << QStringList{"aPTT", "PT", "FIB", "TT"} << true;
        // Five items are too many, yet the list is still filled. The return value alone tells the
        // caller that the panel was refused.
        QTest::newRow("five") << "a/b/c/d/e" << QStringList{"a", "b", "c", "d", "e"} << false;
        QTest::newRow("doubled slash") << "aPTT//PT" << QStringList{"aPTT", "PT"} << true;
        // An empty panel is accepted and yields an empty list.
        QTest::newRow("empty") << "" << QStringList{} << true;
    }
    void subItems()
    {
        QFETCH(QString, panel);
        QFETCH(QStringList, items);
        QFETCH(bool, ok);
        // The old entry must be gone afterwards, which shows that the list is replaced and not
        // extended.
        QStringList got{"stale"};
        QCOMPARE(ri()->getSubItemList(panel, got), ok);
        QCOMPARE(got, items);
    }

    void bloodTypeTextForwards()
    {
        // Called on the class, without the instance; the texts are the ones the blood type support
        // gives for an invalid and a missing verdict.
        QCOMPARE(ResultInterface::BloodTypeText(BloodResultInvalid), QStringLiteral("无效"));
        QCOMPARE(ResultInterface::BloodTypeText(BloodResultNone), QString());
    }
};

TQ_TEST_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
