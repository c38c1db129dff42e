#pragma once

// Codes and pictures of coagulation test cards, for tests and the simulated
// board.
//
// A card code is its ten-character lot, six characters per calibration
// parameter and the production date as eight digits "yyyyMMdd". The lot is
// the platform "1", the two-digit project, the sample type digit, the
// production date as year letter (A = 2022 ... Z = 2047), month letter
// (A = January ... L = December) and two day digits, and two digits of
// validity months. A parameter is sign digit (0 negative), three mantissa
// digits d.dd, exponent sign digit (0 negative) and exponent digit. Any
// configuration ids follow the code after "_", separated by "&".
//
// Mind the lots the instrument treats specially: six lots whose codes it
// replaces by built-in ones (all with 18 months' validity), "1021DL3118"
// (plasma whatever its sample digit says) and six lots whose PT it corrects
// (produced in 2022 and early 2023). Cards made with 12 months' validity from
// a production date after March 2023 meet none of them.

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace tqtest {

// The sample-type digit of a card.
enum class CardSample { Citrated = 1, Fresh = 2, Plasma = 3, Serum = 4 };

struct CardSpec
{
    QString panel = QStringLiteral("APTT-PT"); // item name, or "InstrumentSelfCheck"
    CardSample sample = CardSample::Fresh;
    QDate made;                                // production date, 2022-01-01 or later
    int months = 12;                           // validity, 0..99
    QList<double> parameters;                  // empty: the panel's defaults
    QStringList configIds;                     // empty: none
};

class CardCodes
{
public:
    // Every item name a card can carry: "APTT", "PT", "FIB", "TT", "APTT-PT",
    // "APTT-PT-FIB-TT1", "APTT-PT-FIB-TT2", "APTT-PT-FIB-TT1-TT2", "ACT",
    // "InstrumentSelfCheck".
    static QStringList panels();
    // The item name for a name as an operator types it (any case;
    // "selfcheck" for the self-check card); empty when there is none.
    static QString panelOf(const QString& name);
    static int projectCode(const QString& panel);    // -1: no such panel
    static int parameterCount(const QString& panel); // -1: no such panel
    // Calibration parameters of a plausible lot, in card order:
    // APTT a, b, c (a t^2 + b t + c) = 0, 0.25, 19; PT a, b (a t + b) = 0.3, 13;
    // FIB a, b (exp(a + b ln t)) = 2.25, -0.45; TT1 = 0.2, 12.8; TT2 = 2.25,
    // -0.45; ACT = 0, 1, 0. A FIB card carries FIB twice (channels 1-2, 3-4),
    // a TT card TT1.
    static QList<double> defaultParameters(const QString& panel);

    // A card of this panel made `age` days before `today`, valid 12 months.
    static CardSpec card(const QString& panel, const QDate& today, int age = 30,
                         CardSample sample = CardSample::Fresh);

    // Six characters for a parameter, rounded to three significant digits;
    // empty when the magnitude is 10^10 or more. Below 10^-9 it is 0.
    static QString encodeParameter(double value);
    // The value the instrument decodes from encodeParameter(value).
    static float decodedParameter(double value);
    // Every parameter of the card as the instrument decodes it.
    static QList<float> decodedParameters(const CardSpec& card);

    static QString lot(const CardSpec& card);
    // The whole text of the card's symbol; empty for an unknown panel, a date
    // before 2022 or a parameter that cannot be written.
    static QString code(const CardSpec& card);
    // Production date plus the validity months.
    static QDate endDate(const CardSpec& card);
    // The eight upper-case hex digits of the check code the instrument keeps
    // for a code text (over the code, without configuration ids, less its
    // last eight characters).
    static QString checkCode(const QString& code);

    // The item value of a clotting time t (s) by the item's equation; -1 for
    // t < 0.
    static double itemValue(const QString& item, const QList<float>& coefficients, double t);
    // The four results a run of this card gives for four clotting times
    // (-1 no clot): APTT-PT, FIB, ACT and the five-item panel; for a cat
    // the five-item panel's third result is TT2. Empty for a panel whose run
    // gives no results (a single APTT, PT or TT card, the other panels).
    static QList<double> expectedResults(const QString& panel, const QList<float>& coefficients,
                                         const QList<double>& clots, bool cat = false);

    // The Data Matrix symbol of a text, `module` pixels per module, without
    // a margin; null when libdmtx cannot encode it.
    static QImage symbol(const QString& text, int module = 4);
    // What the camera sees of the card: a light 640 x 480 picture with the
    // symbol in the middle.
    static QImage picture(const QString& text);
    static bool writePicture(const QString& text, const QString& path);
};

} // namespace tqtest
