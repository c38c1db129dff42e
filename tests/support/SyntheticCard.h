#pragma once

// Synthetic camera photographs of a blood-typing card, for tests, the
// simulated camera and the desktop run.
//
// The card is drawn as the camera sees it at the calibrated exposure, in a
// 640 x 480 photograph with the card at its nominal place:
//  - light grey card plastic (luma about 155), its printed code area at the
//    left: a Data Matrix symbol of the card code, 6 pixels a module, centred
//    at column 62, row 243, on a label; at the camera's starting exposure
//    its light part has a luma of about 152 and its dark part about 20, as
//    the exposure calibration wants them;
//  - two straight reaction channels, the upper one over rows 141..168
//    (centre 154.5), the lower one over rows 381..409 (centre 395), both from
//    column 92 to 494; each widens into a round reaction well at column 288
//    whose bright moulded rim gives the ring its vertical edges;
//  - the serpentine reference channel CH5 between them: five runs at rows
//    192, 233, 274, 315, 356 joined by U-turns of radius 20.5 at columns 230
//    and 485, 22 pixels wide.
// The compare photograph (30 s) shows every filled channel evenly red. In the
// finish photograph (180 s) a channel that did not react still is; one that
// agglutinated has turned pale, the red cells gathered into small dark-red
// clusters along it and its reaction well cleared; one whose reaction is
// left unsure holds a diluted, even red in the compare photograph and in the
// finish photograph a strong red column in its first third only (the blood
// went back and never reached the well again). CH5 stays red.
//
// Placement, lighting and noise are per photograph: the card may sit shifted
// and turned (about the image centre), move a little more by the finish
// photograph, be lit brighter or darker, with a horizontal fall-off and a
// green cast; each photograph is slightly blurred and gets its own Gaussian
// noise. Everything follows the seed: equal plans give equal photographs.

#include <QDate>
#include <QImage>
#include <QString>

#include <opencv2/core.hpp>

#include <vector>

namespace tqtest {

enum class BloodSpecies { Dog, Cat };

// What one reaction channel shows.
enum class BloodReaction {
    No,     // not agglutinated: stays evenly red
    Yes,    // agglutinated
    Unsure, // the reaction is left incomplete
    Empty   // no blood reached the channel
};

struct BloodCardPlan
{
    BloodSpecies species = BloodSpecies::Dog;
    BloodReaction ch1 = BloodReaction::No; // upper reaction channel (card label CH2)
    BloodReaction ch2 = BloodReaction::No; // lower reaction channel (card label CH3)
    bool reference = true;                 // CH5 holds blood
    QString code;                          // text of the code; empty: SyntheticCard::code(species)
    int clusters = 14;                     // red-cell clusters of an agglutinated channel

    double shiftX = 0.0;       // card offset in the compare photograph (pixels)
    double shiftY = 0.0;
    double angle = 0.0;        // card rotation (degrees, clockwise on screen)
    double finishShiftX = 0.0; // further movement of the card by the finish photograph
    double finishShiftY = 0.0;
    double brightness = 1.0;   // gain of the whole photograph
    double falloff = 0.0;      // the right edge is lit this fraction darker than the left
    double greenCast = 0.0;    // levels added to green
    double noise = 2.0;        // standard deviation of the noise (levels)
    double blur = 0.6;         // sigma of the optics' blur (pixels), 0 none
    quint32 seed = 1;
};

// One ribbed structure of a locator image: 2-pixel ribs every `pitch`
// columns, the first 2 columns right of `left`, over rows top..bottom (inclusive) in
// grey `level` on the plain background (grey 100). The edge search sees it as
// a band from row top - 1 to row bottom + 1.
struct BloodLocatorStructure
{
    int top = 0;
    int bottom = 0;
    int left = 238;   // the defaults span every window the locator slides
    int right = 338;  // exclusive
    int level = 180;
    int pitch = 6;    // each rib gives one edge pixel a row
};

class SyntheticCard
{
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    // The code of a blood-typing card: "20", the species digit (1 dog,
    // 2 cat), "1", year letter (A = 2022), month letter (A = January), two day
    // digits and two digits of validity months. Empty for a date outside
    // 2022..2047 or months outside 1..99.
    static QString code(BloodSpecies species, const QDate& made = QDate(2024, 3, 1), int months = 18);

    // The photographs, 8-bit BGR 640 x 480; null images when the code cannot
    // be written as a symbol.
    static cv::Mat compare(const BloodCardPlan& plan);
    static cv::Mat finish(const BloodCardPlan& plan);

    // A calibration image for the structure locator, 8-bit grey 640 x 480,
    // with the card at its place in the finish photograph: over each
    // reaction channel a ribbed band (edges in every row) between dark walls,
    // reaching 4 pixels beyond the channel at the top and the bottom
    // (upper channel: rows about 136..173, lower one 376..414). The
    // photographs themselves hold no such band.
    static cv::Mat locator(const BloodCardPlan& plan);

    // A locator image: 8-bit grey, `size`, the structures drawn in order.
    static cv::Mat locatorTemplate(const std::vector<BloodLocatorStructure>& structures,
                                   const cv::Size& size = cv::Size(Width, Height));

    // A BGR photograph as the camera service delivers it (RGB888).
    static QImage toImage(const cv::Mat& bgr);

    // Writes "compare.png" and "finish.png" into the folder (made when
    // missing); false when a photograph cannot be made or written.
    static bool writePhotos(const BloodCardPlan& plan, const QString& folder);

    // Names used by command lines: "dog"/"cat", "yes"/"no"/"unsure"/"empty".
    static bool speciesOf(const QString& word, BloodSpecies& species);
    static bool reactionOf(const QString& word, BloodReaction& reaction);
};

} // namespace tqtest
