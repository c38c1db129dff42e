// tq310-cardphoto: the compare and finish photographs of a synthetic
// blood-typing card, e.g.
//   tq310-cardphoto --out DIR --card dog --ch1 yes --ch2 no
// writes DIR/compare.png and DIR/finish.png and prints the card code.
#include "SyntheticCard.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

bool pair(const QString& text, double& a, double& b)
{
    const QStringList p = text.split(QLatin1Char(','));
    bool ok1 = false, ok2 = false;
    if (p.size() == 2) {
        a = p.at(0).toDouble(&ok1);
        b = p.at(1).toDouble(&ok2);
    }
    return ok1 && ok2;
}

bool number(const QString& text, double& v)
{
    bool ok = false;
    // Text that is not a number sets v to 0, so the result decides whether v may be used.
    v = text.toDouble(&ok);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Photographs of a synthetic blood-typing card"));
    parser.addHelpOption();
    // The options with a default always yield a text below. For out and code there is none: an
    // empty out is refused, and code is worked out from the species.
    parser.addOptions({
        {QStringLiteral("out"), QStringLiteral("Folder for compare.png and finish.png."), QStringLiteral("dir")},
        {QStringLiteral("card"), QStringLiteral("dog or cat."), QStringLiteral("species"), QStringLiteral("dog")},
        {QStringLiteral("ch1"), QStringLiteral("First reaction channel: yes, no, unsure or empty."),
         QStringLiteral("reaction"), QStringLiteral("no")},
        {QStringLiteral("ch2"), QStringLiteral("Second reaction channel: yes, no, unsure or empty."),
         QStringLiteral("reaction"), QStringLiteral("no")},
        {QStringLiteral("code"), QStringLiteral("Text of the card's code (default: a valid code of the species)."),
         QStringLiteral("text")},
        {QStringLiteral("no-blood"), QStringLiteral("No sample at all: every channel empty.")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the card's details and noise."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("shift"), QStringLiteral("Card offset in pixels."), QStringLiteral("x,y"),
         QStringLiteral("0,0")},
        {QStringLiteral("finish-shift"), QStringLiteral("Further movement by the finish photograph."),
         QStringLiteral("x,y"), QStringLiteral("0,0")},
        {QStringLiteral("angle"), QStringLiteral("Card rotation in degrees."), QStringLiteral("deg"),
         QStringLiteral("0")},
        {QStringLiteral("brightness"), QStringLiteral("Gain of the lighting."), QStringLiteral("gain"),
         QStringLiteral("1")},
        {QStringLiteral("noise"), QStringLiteral("Standard deviation of the noise."), QStringLiteral("levels"),
         QStringLiteral("2")},
    });
    // Prints the help or an error and ends the program itself for --help and for unknown options.
    parser.process(app);

    tqtest::BloodCardPlan plan;
    const QString out = parser.value(QStringLiteral("out"));
    // Stops at the first bad value and leaves the rest of the plan unfilled, which does no harm
    // because the program then ends before the plan is used.
    bool ok = !out.isEmpty() && tqtest::SyntheticCard::speciesOf(parser.value(QStringLiteral("card")), plan.species)
        && tqtest::SyntheticCard::reactionOf(parser.value(QStringLiteral("ch1")), plan.ch1)
        && tqtest::SyntheticCard::reactionOf(parser.value(QStringLiteral("ch2")), plan.ch2)
        && pair(parser.value(QStringLiteral("shift")), plan.shiftX, plan.shiftY)
        && pair(parser.value(QStringLiteral("finish-shift")), plan.finishShiftX, plan.finishShiftY)
        && number(parser.value(QStringLiteral("angle")), plan.angle)
        && number(parser.value(QStringLiteral("brightness")), plan.brightness)
        && number(parser.value(QStringLiteral("noise")), plan.noise);
    bool seedOk = false;
    // toUInt refuses negative numbers and text, hence the separate flag.
    plan.seed = parser.value(QStringLiteral("seed")).toUInt(&seedOk);
    if (!ok || !seedOk) {
        fprintf(stderr, "tq310-cardphoto: bad or missing option (see --help)\n");
        // Exit status 2 means bad options and 1 means the photographs could not be written, so a
        // script can tell them apart.
        return 2;
    }
    if (parser.isSet(QStringLiteral("no-blood"))) {
        // Comes after the options are parsed, so it overrides ch1 and ch2; their values still have
        // to be valid.
        plan.ch1 = plan.ch2 = tqtest::BloodReaction::Empty;
        plan.reference = false;
    }
    // Needs the species, so it follows the parsing of card. A code given by the user is taken as
    // it is, even if it is empty.
    plan.code = parser.isSet(QStringLiteral("code")) ? parser.value(QStringLiteral("code"))
                                                     : tqtest::SyntheticCard::code(plan.species);
    if (!tqtest::SyntheticCard::writePhotos(plan, out)) {
        fprintf(stderr, "tq310-cardphoto: cannot write the photographs to %s\n", qPrintable(out));
        return 1;
    }
    // Printed once the files are written, and errors go to stderr, so a script that reads stdout
    // gets nothing but the code.
    printf("%s\n", qPrintable(plan.code));
    return 0;
}
