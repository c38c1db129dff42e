// Blood-typing verdicts from whole photographs: the analysis of a synthetic
// card's compare and finish photographs and the verdict rule, for dog and cat
// cards and every outcome, over placements, lighting and noise.

#include "Analyse/BloodType/bloodcheckconfig.h"
#include "Analyse/BloodType/bloodresult.h"
#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "SyntheticCard.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

using tqtest::BloodCardPlan;
using tqtest::BloodReaction;
using tqtest::BloodSpecies;
using tqtest::SyntheticCard;

// Judges synthetic cards in memory, with no files or threads between the card and its verdict.
// Each case describes a card as a BloodCardPlan; analyse draws its two photographs and runs the
// detection, and mapBloodResult combines the outcome with the project into the final verdict. The
// table tests cover the outcomes on a card at its nominal place and then a smaller set under other
// placements and lighting. The rest check a card that moved too far, the printed code, and that a
// seed gives repeatable photographs, on which all the other cases depend.
Q_DECLARE_METATYPE(tqtest::BloodReaction)
Q_DECLARE_METATYPE(tqtest::BloodSpecies)
Q_DECLARE_METATYPE(tqtest::BloodCardPlan)

namespace {

// Detection does not take the species; it matters only when the channel states are turned into a
// verdict, which is why the tests pass the project separately.
EBloodTypeProject projectOf(BloodSpecies s)
{
    return s == BloodSpecies::Dog ? BloodProjectDog : BloodProjectCat;
}

// Uses a newly made configuration each time, so no case can affect the next. The finish photograph
// goes first, and swapping the two would compare the card backwards.
BloodResult analyse(const BloodCardPlan& plan)
{
    return BloodCheckConfig().detect(SyntheticCard::finish(plan), SyntheticCard::compare(plan));
}

// What the band method saw, for the failure message.
QString describe(const BloodResult& r)
{
    QString s = QStringLiteral("valid=%1 reason=%2 edge=%3").arg(r.valid).arg(QString::fromStdString(r.reason))
                    .arg(r.pairEdgeScore, 0, 'f', 2);
    // Goes over whatever bands were reported, so a result rejected early gives a shorter text
    // instead of failing here.
    for (const BloodBandVerdict& v : r.bandVerdicts)
        s += QStringLiteral("\n  %1 state=%2 reason=%3 score=%4 dRing=%5 dChan=%6 cmpRed=%7 finRed=%8 dBand=%9")
                 .arg(QString::fromStdString(v.name))
                 .arg(bloodChannelStateText(v.state))
                 .arg(QString::fromStdString(v.reason))
                 .arg(v.score, 0, 'f', 3)
                 .arg(v.dRing, 0, 'f', 2)
                 .arg(v.dChan, 0, 'f', 2)
                 .arg(v.compareRedPercent, 0, 'f', 1)
                 .arg(v.finishRedPercent, 0, 'f', 1)
                 .arg(v.dBand, 0, 'f', 2);
    return s;
}

} // namespace

class TestBloodVerdicts : public QObject
{
    Q_OBJECT

private slots:
    // Every verdict of both cards from a card at its nominal place.
    void verdicts_data()
    {
        // The enum types can be columns only because they are declared as meta types at the top.
        QTest::addColumn<BloodSpecies>("species");
        QTest::addColumn<BloodReaction>("ch1");
        QTest::addColumn<BloodReaction>("ch2");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("reason"); // empty: a valid, located result
        const auto Yes = BloodReaction::Yes, No = BloodReaction::No, Unsure = BloodReaction::Unsure;
        const auto Dog = BloodSpecies::Dog, Cat = BloodSpecies::Cat;
        QTest::newRow("dog DEA 1.1 positive") << Dog << Yes << No << int(BloodResultDeaPositive) << QString();
        QTest::newRow("dog DEA 1.1 negative") << Dog << No << No << int(BloodResultDeaNegative) << QString();
        // Both channels are read properly, so no reason is given; it is the dog rule that turns a
        // reaction in the second channel into an invalid verdict.
        QTest::newRow("dog second channel agglutinated") << Dog << No << Yes << int(BloodResultInvalid) << QString();
        QTest::newRow("dog both agglutinated") << Dog << Yes << Yes << int(BloodResultInvalid) << QString();
        QTest::newRow("cat A") << Cat << Yes << No << int(BloodResultA) << QString();
        QTest::newRow("cat B") << Cat << No << Yes << int(BloodResultB) << QString();
        QTest::newRow("cat AB") << Cat << Yes << Yes << int(BloodResultAB) << QString();
        QTest::newRow("cat neither") << Cat << No << No << int(BloodResultInvalid) << QString();
        // An unsure channel is still a valid, located reading. The verdict is invalid even though
        // the other channel is clear.
        QTest::newRow("dog first reaction unsure") << Dog << Unsure << No << int(BloodResultInvalid) << QString();
        QTest::newRow("cat second reaction unsure") << Cat << Yes << Unsure << int(BloodResultInvalid) << QString();
        QTest::newRow("dog no blood") << Dog << BloodReaction::Empty << BloodReaction::Empty
                                      << int(BloodResultInvalid) << QStringLiteral("band_pair_not_found");
        // One dry channel is enough to lose the pair, so the clear reaction in the first channel
        // must not lead to type A.
        QTest::newRow("cat second channel dry") << Cat << Yes << BloodReaction::Empty << int(BloodResultInvalid)
                                                << QStringLiteral("band_pair_not_found");
    }
    void verdicts()
    {
        QFETCH(BloodSpecies, species);
        QFETCH(BloodReaction, ch1);
        QFETCH(BloodReaction, ch2);
        QFETCH(int, verdict);
        QFETCH(QString, reason);
        BloodCardPlan plan;
        plan.species = species;
        plan.ch1 = ch1;
        plan.ch2 = ch2;
        // The reference is drawn as soon as one channel holds blood: true for the cat with a dry
        // second channel, false for the dog card with none at all.
        plan.reference = ch1 != BloodReaction::Empty || ch2 != BloodReaction::Empty;
        const BloodResult r = analyse(plan);
        const QString seen = describe(r);
        QCOMPARE(QString::fromStdString(r.reason), reason);
        // A reason and a valid result exclude each other, and the locator has to agree: both flags
        // are true exactly when the reason is empty.
        QVERIFY2(r.valid == reason.isEmpty() && r.locatorValid == reason.isEmpty(), qPrintable(seen));
        // A rejected card has no channel states worth comparing; its reason has been checked
        // above.
        if (r.valid) {
            // Each channel judged as the card shows it.
            const BloodReaction shown[2] = {ch1, ch2};
            for (int i = 0; i < 2; ++i) {
                // Only an unsure reaction reaches the last case, because the rows with an empty
                // channel expect a reason and are not valid.
                const int state = shown[i] == BloodReaction::Yes ? BloodChannelYes
                    : shown[i] == BloodReaction::No              ? BloodChannelNo
                                                                 : BloodChannelNoSure;
                QVERIFY2(r.channels[i].state == state, qPrintable(seen));
                // The state alone is not enough: the doubt has to come from the unfinished
                // reaction and not from some other trouble with the band.
                if (state == BloodChannelNoSure)
                    QCOMPARE(r.bandVerdicts[i].reason, std::string("reaction_incomplete"));
            }
            QVERIFY2(r.ch5BandFound, qPrintable(seen));
        }
        // Also checked for rejected results, which must map to invalid whatever the species.
        QCOMPARE(int(mapBloodResult(r, projectOf(species))), verdict);
    }

    // The same verdicts with the card placed, lit and photographed otherwise.
    void variations_data()
    {
        QTest::addColumn<BloodSpecies>("species");
        QTest::addColumn<BloodReaction>("ch1");
        QTest::addColumn<BloodReaction>("ch2");
        QTest::addColumn<BloodCardPlan>("look"); // placement, lighting, noise and seed only
        QTest::addColumn<int>("verdict");
        const auto Yes = BloodReaction::Yes, No = BloodReaction::No;
        const auto Dog = BloodSpecies::Dog, Cat = BloodSpecies::Cat;
        struct Look
        {
            const char* name;
            // The values in the table below follow this order. The finish shift moves the second
            // photograph only, while the first shift and the angle place the card as a whole.
            double shiftX, shiftY, angle, finishX, finishY, brightness, falloff, greenCast, noise;
        };
        // Brightness 1 and noise 2 are the resting values, and zeros leave the rest alone. The
        // last row mixes milder amounts, since effects that pass singly may fail together.
        const Look looks[] = {
            {"shifted right and up", 10, -6, 0, 0, 0, 1, 0, 0, 2},
            {"shifted left and down", -9, 7, 0, 0, 0, 1, 0, 0, 2},
            {"turned clockwise", 0, 0, 0.6, 0, 0, 1, 0, 0, 2},
            {"turned anticlockwise and shifted", 4, 3, -0.6, 0, 0, 1, 0, 0, 2},
            {"moved between the photographs", 0, 0, 0, 3, -2, 1, 0, 0, 2},
            {"dim", 0, 0, 0, 0, 0, 0.8, 0, 0, 2},
            {"bright", 0, 0, 0, 0, 0, 1.15, 0, 0, 2},
            {"uneven light", 0, 0, 0, 0, 0, 1.05, 0.2, 0, 2},
            {"green cast", 0, 0, 0, 0, 0, 1, 0, 22, 2},
            {"noisy", 0, 0, 0, 0, 0, 1, 0, 0, 6},
            {"all at once", -5, 4, 0.4, -2, 1, 0.9, 0.1, 0, 4},
        };
        struct Card
        {
            const char* name;
            BloodSpecies species;
            BloodReaction ch1, ch2;
            int verdict;
        };
        // Invalid outcomes are left out on purpose: a card that could not be located also maps to
        // invalid, and such a row would pass for the wrong reason.
        const Card cards[] = {
            {"dog positive", Dog, Yes, No, BloodResultDeaPositive},
            {"dog negative", Dog, No, No, BloodResultDeaNegative},
            {"cat B", Cat, No, Yes, BloodResultB},
            {"cat AB", Cat, Yes, Yes, BloodResultAB},
        };
        // Raised before use, so the 44 rows get the seeds 101 to 144 and no two share their noise.
        // A look inserted in the middle changes the seeds of all rows after it.
        quint32 seed = 100;
        for (const Look& l : looks)
            for (const Card& c : cards) {
                BloodCardPlan look;
                look.shiftX = l.shiftX;
                look.shiftY = l.shiftY;
                look.angle = l.angle;
                look.finishShiftX = l.finishX;
                look.finishShiftY = l.finishY;
                look.brightness = l.brightness;
                look.falloff = l.falloff;
                look.greenCast = l.greenCast;
                look.noise = l.noise;
                look.seed = ++seed;
                // Builds names such as "dog positive, dim", so a failure shows both the card and
                // the condition.
                QTest::addRow("%s, %s", c.name, l.name) << c.species << c.ch1 << c.ch2 << look << c.verdict;
            }
    }
    void variations()
    {
        QFETCH(BloodSpecies, species);
        QFETCH(BloodReaction, ch1);
        QFETCH(BloodReaction, ch2);
        QFETCH(BloodCardPlan, look);
        QFETCH(int, verdict);
        // The look brings placement, lighting, noise and seed; species and reactions are laid over
        // it here.
        BloodCardPlan plan = look;
        plan.species = species;
        plan.ch1 = ch1;
        plan.ch2 = ch2;
        const BloodResult r = analyse(plan);
        QVERIFY2(int(mapBloodResult(r, projectOf(species))) == verdict, qPrintable(describe(r)));
    }

    // A card that moved beyond the alignment's reach between the photographs
    // cannot be judged.
    void cardMovedTooFar()
    {
        BloodCardPlan plan;
        plan.ch1 = BloodReaction::Yes;
        // The variations move the finish photograph by 3 and -2 and still expect a verdict; 20
        // must be refused.
        plan.finishShiftX = 20;
        const BloodResult r = analyse(plan);
        QCOMPARE(r.reason, std::string("finish_ring_alignment_failed"));
        // The first channel did react, so a verdict drawn from misaligned photographs could have
        // been a positive one.
        QCOMPARE(int(mapBloodResult(r, BloodProjectDog)), int(BloodResultInvalid));
    }

    // The printed code reads back as the card it was made for.
    void codeArea_data()
    {
        QTest::addColumn<BloodSpecies>("species");
        QTest::addColumn<int>("project");
        QTest::newRow("dog") << BloodSpecies::Dog << int(BloodProjectDog);
        QTest::newRow("cat") << BloodSpecies::Cat << int(BloodProjectCat);
    }
    void codeArea()
    {
        QFETCH(BloodSpecies, species);
        QFETCH(int, project);
        BloodCardPlan plan;
        plan.species = species;
        const QString code = SyntheticCard::code(species, QDate(2025, 11, 30), 24);
        // The first four characters alone tell the species, so they are checked before the code
        // goes through the image.
        QCOMPARE(code.left(4), species == BloodSpecies::Dog ? QStringLiteral("2011") : QStringLiteral("2021"));
        plan.code = code;
        // Reads the code back from the drawn photograph, so the printing and the decoding are
        // tested together.
        QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(SyntheticCard::toImage(SyntheticCard::compare(plan))),
                 code);
        // Starts as neither project, so a parser that reports success without setting it cannot
        // pass.
        EBloodTypeProject parsed = BloodProjectNone;
        QDate made;
        QVERIFY(BloodTypeSimulationSupport::ParseProject(code, parsed, made));
        QCOMPARE(int(parsed), project);
        // The production date has to survive the whole way from the date given above through the
        // printed code.
        QCOMPARE(made, QDate(2025, 11, 30));
    }

    // Photographs follow the seed alone.
    void seeded()
    {
        BloodCardPlan plan;
        plan.ch1 = BloodReaction::Yes;
        plan.seed = 7;
        const cv::Mat a = SyntheticCard::finish(plan), b = SyntheticCard::finish(plan);
        // The infinity norm is the largest difference of any pixel value, so zero means that the
        // two photographs are identical.
        QCOMPARE(cv::norm(a, b, cv::NORM_INF), 0.0);
        plan.seed = 8;
        // Only the seed differs from the first photograph. Without this check a generator that
        // ignored the seed would pass, and the variations would all share one noise pattern.
        QVERIFY(cv::norm(a, SyntheticCard::finish(plan), cv::NORM_INF) > 0.0);
    }
};

TQ_TEST_MAIN(TestBloodVerdicts)
#include "tst_bloodverdicts.moc"
