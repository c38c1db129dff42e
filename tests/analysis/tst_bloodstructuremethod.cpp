// The structure-locator method of the blood-typing analysis: its geometry
// from the located structures, its gate and rejections, the result's
// validity, its texts and drawing, and whole synthetic cards through
// detect() with the band method switched off.

#include "Analyse/BloodType/bloodcheckconfig.h"
#include "Analyse/BloodType/bloodstructuremethod.h"
#include "log/Log.h"
#include "SyntheticCard.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

// Qt stores the cells of a data table by metatype, and it knows nothing of OpenCV's types.
// addColumn and QFETCH for rectangles, points and images need these declarations, which must stand
// at global scope, outside the anonymous namespace, and ahead of their first use.
Q_DECLARE_METATYPE(cv::Rect)
Q_DECLARE_METATYPE(cv::Point2f)
Q_DECLARE_METATYPE(cv::Mat)

namespace {

using tqtest::BloodCardPlan;
using tqtest::BloodReaction;
using tqtest::BloodSpecies;
using tqtest::SyntheticCard;

// Returns a fresh configuration on each call, so a test can change the channel width ratio or the
// gaps in its own copy without affecting another test.
DetectorConfig structureConfig()
{
    DetectorConfig c;
    c.useBloodBandMethod = false;
    return c;
}

// A located pair as the locator reports it: both channels found at these
// structures, the transform accepted.
SReactionRoiOffset located(const cv::Rect& s1, const cv::Rect& s2, cv::Point2f scale = {1, 1},
                           cv::Point2f offset = {0, 0})
{
    // Filling the locator's result by hand lets the geometry tests choose exact rows. Structure
    // tops of 116 and 367 then give exact expected numbers, with no image search in between.
    SReactionRoiOffset r;
    r.valid = true;
    r.channelLocated[0] = r.channelLocated[1] = true;
    r.structure[0] = s1;
    r.structure[1] = s2;
    r.transformValid = true;
    r.transformScale = scale;
    r.transformOffset = offset;
    return r;
}

// A locator calibration image: plain grey with a ribbed band between dark
// walls (rows top .. top + height - 1) per structure; a height of 0 leaves
// the channel without one.
cv::Mat locatorImage(int top1, int height1, int top2, int height2)
{
    // The matrix constructor takes rows before columns, so this is 640 wide and 480 high, the same
    // size as the cv::Size(640, 480) of the geometry tests.
    cv::Mat image(480, 640, CV_8UC1, cv::Scalar(155));
    for (const auto& band : {std::make_pair(top1, height1), std::make_pair(top2, height2)}) {
        if (band.second <= 0)
            continue;
        // The dark block fills columns 200 to 399. The ribs drawn next start and end two rows
        // inside it, and those two uncovered rows at the top and bottom are the walls.
        cv::rectangle(image, cv::Rect(200, band.first, 200, band.second), cv::Scalar(60), cv::FILLED);
        // Ribs 4 columns wide at a step of 8 give 25 bright and 25 dark stripes. With a height of
        // 36 each rib is 32 rows high; a height of 4 or less would leave no rib at all, so a
        // positive height must be larger than that.
        for (int x = 200; x < 400; x += 8)
            cv::rectangle(image, cv::Rect(x, band.first + 2, 4, band.second - 4), cv::Scalar(205), cv::FILLED);
    }
    // A zero kernel size makes OpenCV derive the kernel from the sigma of 0.7. The light blur
    // turns the hard drawn steps into short ramps.
    cv::GaussianBlur(image, image, cv::Size(0, 0), 0.7);
    return image;
}

// Returns the log text from a position taken earlier with logSize(). Tests take the position just
// before the call they examine, so a line written by an earlier test cannot satisfy a check, and
// counts cover that call alone.
QString logSince(int from)
{
    return tqtest::logText("main").mid(from);
}

// The size is in QString characters, the same unit that mid() uses in logSince(), so it can be
// passed on as a position unchanged.
int logSize()
{
    return tqtest::logText("main").size();
}

// Counts the pixels that match the colour exactly in all three channels, so a blended edge pixel
// does not count. An empty area means the whole image; any other area must lie inside it. The
// image must be 8-bit with three channels, because at<cv::Vec3b> reads it as such.
int countColour(const cv::Mat& bgr, const cv::Vec3b& colour, const cv::Rect& area = cv::Rect())
{
    // Taking a sub-rectangle makes a view on the same pixels, not a copy. The loops below
    // therefore count from the area's own corner.
    const cv::Mat m = area.area() > 0 ? bgr(area) : bgr;
    int n = 0;
    for (int y = 0; y < m.rows; ++y)
        for (int x = 0; x < m.cols; ++x)
            n += m.at<cv::Vec3b>(y, x) == colour;
    return n;
}

// The drawing colours in OpenCV's order of blue, green, red. Red, green and orange must equal what
// structureStateColour() returns for states 1, 0 and anything else; magenta marks the outline of a
// located structure.
const cv::Vec3b kMagenta(255, 0, 255);
const cv::Vec3b kOrange(0, 200, 255);
const cv::Vec3b kGreen(0, 200, 0);
const cv::Vec3b kRed(0, 0, 255);

// The three photographs of one synthetic card. The member order is not the argument order of
// detect(), which takes finish, locator, compare; since all three have the same type, the compiler
// would not notice a swap.
struct Card
{
    cv::Mat finish, compare, locator;
};

// All three images come from the same plan, so they describe the same card. The braces fill the
// members in their declared order, so reordering Card means reordering this line too.
Card makeCard(const BloodCardPlan& plan)
{
    return Card {SyntheticCard::finish(plan), SyntheticCard::compare(plan), SyntheticCard::locator(plan)};
}

// Sets the species and the two reactions and leaves the rest of the plan at its defaults. Tests
// that need a shift, a turn, other lighting or a card without reference blood change those fields
// afterwards.
BloodCardPlan plan(BloodSpecies species, BloodReaction ch1, BloodReaction ch2)
{
    BloodCardPlan s;
    s.species = species;
    s.ch1 = ch1;
    s.ch2 = ch2;
    return s;
}

// Gives the project number that mapBloodResult() needs, 1 for dog and 2 for cat. The number
// matters because the same reactions read differently: YES and NO give verdict 1 for a dog but 3
// for a cat.
EBloodTypeProject project(BloodSpecies s)
{
    return s == BloodSpecies::Dog ? EBloodTypeProject(1) : EBloodTypeProject(2);
}

} // namespace

// The tests climb from single functions to the whole method: first the geometry helpers with
// hand-made rectangles, then the gate that turns a card away, the validity rule and the texts, and
// last complete cards through detect(). Qt Test pairs each slot with the one of the same name
// ending in _data, which must keep that suffix, and runs the test once per row. Checks on the log
// take a position with logSize() before the call and read on from there with logSince().
class TestBloodStructureMethod : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so logging is set up before any test
    // reads the log.
    void initTestCase() { spdlog_init(); }

    // --- geometry --------------------------------------------------------

    void inset_data()
    {
        // The inset is the fraction of the height, rounded, and limited to (height - 1) / 2 in
        // whole numbers. For 3 rows, 0.6 rounds to 1 and the limit is also 1; for 2 rows, 0.4
        // rounds to 0. The limit keeps at least one row of the structure.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("inset");
        QTest::newRow("5 rows: 0.2 x 5 = 1") << 5 << 1;
        QTest::newRow("2 rows keep their height") << 2 << 0;
        QTest::newRow("3 rows: at most (3 - 1) / 2") << 3 << 1;
        QTest::newRow("1 row") << 1 << 0;
        QTest::newRow("40 rows") << 40 << 8;
        QTest::newRow("37 rows: 7.4") << 37 << 7;
        QTest::newRow("38 rows: 7.6") << 38 << 8;
    }
    void inset()
    {
        QFETCH(int, height);
        QFETCH(int, inset);
        // The inset is checked twice, on its own here and then through the rectangle that
        // structureReactionRoi() builds from it, so the two cannot drift apart.
        QCOMPARE(structureRoiInset(height, 0.2f), inset);
        const cv::Rect roi = structureReactionRoi(cv::Rect(100, 98, 375, 25), cv::Rect(263, 200, 50, height), 0.2f,
                                                  {1, 1}, {0, 0});
        QCOMPARE(roi.y, 200 + inset);
        // The inset is taken off at both ends: 5 rows with inset 1 keep 3, and 40 rows with inset
        // 8 keep 24.
        QCOMPARE(roi.height, std::max(1, height - 2 * inset));
    }

    void reactionRoi_data()
    {
        QTest::addColumn<cv::Point2f>("scale");
        QTest::addColumn<cv::Point2f>("offset");
        QTest::addColumn<cv::Rect>("expected");
        // Columns from the configured strip (100, width 375), rows from the
        // structure (116, 30 rows, inset 6).
        QTest::newRow("identity") << cv::Point2f(1, 1) << cv::Point2f(0, 0) << cv::Rect(100, 122, 375, 18);
        // The x offset moves the strip from 100 to 93, while the y offset of 4 changes nothing.
        // The rows come from the structure, which was found in the image itself and needs no
        // transform.
        QTest::newRow("offset x") << cv::Point2f(1, 1) << cv::Point2f(-7, 4) << cv::Rect(93, 122, 375, 18);
        // 0.5 + 50 = 50.5 and 187.5 go to the even neighbours.
        QTest::newRow("ties to even") << cv::Point2f(0.5f, 1) << cv::Point2f(0.5f, 0) << cv::Rect(50, 122, 188, 18);
        // Scale and offset in y are both set here and the rows still stay at 122 to 139. Applying
        // them would move a position that has already been measured.
        QTest::newRow("y scale leaves rows alone") << cv::Point2f(1, 1.2f) << cv::Point2f(0, 30)
                                                   << cv::Rect(100, 122, 375, 18);
    }
    void reactionRoi()
    {
        QFETCH(cv::Point2f, scale);
        QFETCH(cv::Point2f, offset);
        QFETCH(cv::Rect, expected);
        QCOMPARE(structureReactionRoi(cv::Rect(100, 98, 375, 25), cv::Rect(263, 116, 50, 30), 0.2f, scale, offset),
                 expected);
    }

    void channelWidth_data()
    {
        // The width is the row count times the ratio and the y scale, rounded to a whole number,
        // raised to the next odd one and held at 5 or more. 500 rows give 26.04, so 26 and then
        // 27; a scale of 0.1 gives 2.5, which ends at the minimum of 5.
        QTest::addColumn<int>("rows");
        QTest::addColumn<float>("scaleY");
        QTest::addColumn<int>("width");
        QTest::newRow("480 rows, scale 1") << 480 << 1.0f << 25;
        QTest::newRow("scale 1.04: 26, made odd") << 480 << 1.04f << 27;
        QTest::newRow("scale 0.5: 12.5 to 12, made odd") << 480 << 0.5f << 13;
        QTest::newRow("tiny scale: at least 5") << 480 << 0.1f << 5;
        QTest::newRow("500 rows: 26 made odd") << 500 << 1.0f << 27;
        QTest::newRow("96 rows: base 5") << 96 << 1.0f << 5;
    }
    void channelWidth()
    {
        QFETCH(int, rows);
        QFETCH(float, scaleY);
        QFETCH(int, width);
        // The ratio is written as 25 / 480 so that an image of 480 rows at scale 1 gives exactly
        // 25, the width on which most geometry numbers in these tests rest.
        QCOMPARE(structureChannelWidth(rows, 25.0 / 480.0, scaleY), width);
    }

    void pathInside_data()
    {
        // A point needs half a channel width of room on all four sides, but the borders differ.
        // Left and top accept equality, so 12.5 passes. Right and bottom do not: 627.5 + 12.5 =
        // 640 equals the image width and fails, while 627.4 passes.
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<bool>("inside");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // Channel width 25: half a width is 12.5.
        QTest::newRow("half a width from the left") << 12.5f << 200.0f << true;
        QTest::newRow("half a width from the top") << 300.0f << 12.5f << true;
        QTest::newRow("closer to the left") << 12.4f << 200.0f << false;
        QTest::newRow("closer to the top") << 300.0f << 12.0f << false;
        QTest::newRow("x + h equals the width") << 627.5f << 200.0f << false;
        QTest::newRow("x + h just below the width") << 627.4f << 200.0f << true;
        QTest::newRow("y + h equals the height") << 300.0f << 467.5f << false;
        QTest::newRow("not a number") << nan << 200.0f << false;
        QTest::newRow("infinite") << 300.0f << inf << false;
    }
    void pathInside()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(bool, inside);
        // The point under test stands between two good ones, so a check of the path's ends alone
        // would not notice it.
        const std::vector<cv::Point2f> path {{300, 200}, {x, y}, {310, 200}};
        QCOMPARE(structurePathInside(path, 25, cv::Size(640, 480)), inside);
        // An empty path counts as not inside, so a path that could not be built is not mistaken
        // for one that fits.
        QVERIFY(!structurePathInside({}, 25, cv::Size(640, 480)));
    }

    // Structures at the reference tops 116 and 367, 30 rows each: the worked
    // numbers of the lanes and the path.
    void geometryAtReference()
    {
        // The channel width ratio is left at its configured value here, which has to give 25 for
        // 480 rows; the expected numbers below depend on that.
        const BloodCheckConfig analysis(structureConfig());
        const int from = logSize();
        const SStructureGeometry g = structureGeometry(analysis, cv::Size(640, 480),
                                                       located(cv::Rect(263, 116, 50, 30), cv::Rect(263, 367, 50, 30)));
        // An empty reason is how structureGeometry() reports success; a failure puts its name
        // there.
        QCOMPARE(g.reason, std::string());
        // A structure of 30 rows loses 6 at each end, so the tops 116 and 367 become 122 and 373
        // and 18 rows remain. The first rectangle therefore ends at 140, the start of the gap used
        // below.
        QCOMPARE(g.reactionRoi[0], cv::Rect(100, 122, 375, 18));
        QCOMPARE(g.reactionRoi[1], cv::Rect(100, 373, 375, 18));
        QCOMPARE(g.channelWidth, 25);
        // gap 373 - 140 = 233; (233 - 125) / (4 x 0.89 + 1.07 + 0.89) = 108 / 5.52
        const double ppm = 108.0 / 5.52;
        // The scale is what is left of the gap after five channel widths, divided by the
        // millimetres of four lane gaps, the top gap and the bottom gap: about 19.565 pixels per
        // millimetre. The values are doubles, hence the tight tolerance; the lane rows and path
        // points below are floats and get 1e-3.
        QVERIFY(std::fabs(g.pixelsPerMillimeter - ppm) < 1e-9);
        QVERIFY(std::fabs(g.topGapPixels - 1.07 * ppm) < 1e-9);
        QVERIFY(std::fabs(g.laneGapPixels - 0.89 * ppm) < 1e-9);
        QVERIFY(std::fabs(g.bottomGapPixels - 0.89 * ppm) < 1e-9);
        // Lanes are given by their centre lines and counted upwards from the second rectangle.
        // Lane 0 lies one bottom gap and half a channel width above row 373: 373 - 17.413 - 12.5 =
        // 343.087.
        const double lane0 = 373 - 0.89 * ppm - 12.5;
        // From one centre line to the next is one lane gap plus one channel width, 42.413 rows.
        // Lane 4 so lies at 173.435, which is also the end of the first rectangle, 140, plus the
        // top gap of 20.935 and half a width; the five lanes fill the gap exactly.
        const double pitch = 0.89 * ppm + 25;
        for (int i = 0; i < 5; ++i)
            QVERIFY2(std::fabs(g.laneRows[i] - (lane0 - i * pitch)) < 1e-3, qPrintable(QString::number(i)));
        // Vertex 0 (210, lane 0) starts the path, vertex 13 (505, lane 4)
        // ends it; the arc apices lie midway between lanes.
        QVERIFY(!g.referencePath.empty());
        QVERIFY(std::fabs(g.referencePath.front().x - 210) < 1e-3);
        QVERIFY(std::fabs(g.referencePath.front().y - lane0) < 1e-3);
        QVERIFY(std::fabs(g.referencePath.back().x - 505) < 1e-3);
        QVERIFY(std::fabs(g.referencePath.back().y - (lane0 - 4 * pitch)) < 1e-3);
        // The ends of the path do not show whether a turn bulges beyond them. The largest x over
        // all points must stay at 505, because the distance to the right border is judged on these
        // points.
        float maxX = 0;
        for (const cv::Point2f& p : g.referencePath)
            maxX = std::max(maxX, p.x);
        QVERIFY(std::fabs(maxX - 505) < 0.5f);

        const QString log = logSince(from);
        QVERIFY(log.contains(QLatin1String("[BloodCheck] CH1 geometryROI=100,122,375,18 source=locator")));
        QVERIFY(log.contains(QLatin1String("[BloodCheck] CH2 geometryROI=100,373,375,18 source=locator")));
        // The log prints six significant digits, so the two lane rows are formatted the same way
        // before they are compared: about 343.087 at the start and 173.435 at the end.
        QVERIFY2(log.contains(QStringLiteral("[BloodCheck] CH5 pathAligned=1 scale=1,1 offset=0,0 start=210,%1 end=505,%2 "
                                             "pixelsPerMillimeter=19.5652 topGapPixels=20.9348 laneGapPixels=17.413 "
                                             "bottomGapPixels=17.413 topBoundary=160.935 bottomBoundary=355.587 "
                                             "lanePitchPixels=42.413 channelWidth=25 lanes=5")
                                  .arg(QString::number(lane0, 'g', 6), QString::number(lane0 - 4 * pitch, 'g', 6))),
                 qPrintable(log));
    }

    void geometryRejects_data()
    {
        QTest::addColumn<cv::Rect>("s1");
        QTest::addColumn<cv::Rect>("s2");
        QTest::addColumn<cv::Point2f>("offset");
        QTest::addColumn<double>("widthRatio");
        QTest::addColumn<QString>("reason");
        // Channel width 25: the gap must be more than 125 rows.
        QTest::newRow("gap of exactly five widths") << cv::Rect(263, 100, 50, 30) << cv::Rect(263, 243, 50, 30)
                                                    << cv::Point2f(0, 0) << 25.0 / 480 << "reference_geometry_invalid";
        // One row further down the gap is 126. The single spare row gives a very small but
        // positive scale, and the geometry is accepted.
        QTest::newRow("gap one row more") << cv::Rect(263, 100, 50, 30) << cv::Rect(263, 244, 50, 30)
                                          << cv::Point2f(0, 0) << 25.0 / 480 << "";
        // The reaction rectangle would cover rows 466 to 483, and the image ends at row 479.
        QTest::newRow("second rectangle below the image") << cv::Rect(263, 100, 50, 30)
                                                          << cv::Rect(263, 460, 50, 30) << cv::Point2f(0, 0)
                                                          << 25.0 / 480 << "reaction_geometry_invalid";
        // The strip would end at 100 + 200 + 375 = 675, beyond the width of 640. The path would
        // leave the image as well, at 705, so the reason also shows that the reaction rectangles
        // are judged before the path.
        QTest::newRow("moved out at the right") << cv::Rect(263, 100, 50, 30) << cv::Rect(263, 367, 50, 30)
                                                << cv::Point2f(200, 0) << 25.0 / 480 << "reaction_geometry_invalid";
        // The right turns of the path (x 505) moved by 125 come within half a
        // width (12.5) of the border; the reaction strips still fit.
        QTest::newRow("path past the right border") << cv::Rect(263, 100, 50, 30) << cv::Rect(263, 367, 50, 30)
                                                    << cv::Point2f(125, 0) << 25.0 / 480
                                                    << "reference_geometry_invalid";
        // The right turns lie at 505 + 122 = 627, and 627 + 12.5 = 639.5 is still below 640. Three
        // pixels more, as in the row above, make 642.5 and fail.
        QTest::newRow("path just inside") << cv::Rect(263, 100, 50, 30) << cv::Rect(263, 367, 50, 30)
                                          << cv::Point2f(122, 0) << 25.0 / 480 << "";
        // A channel as wide as a third of the image: 161 x 5 > any gap here.
        QTest::newRow("wide channels") << cv::Rect(263, 100, 50, 30) << cv::Rect(263, 367, 50, 30)
                                       << cv::Point2f(0, 0) << 160.0 / 480 << "reference_geometry_invalid";
    }
    void geometryRejects()
    {
        QFETCH(cv::Rect, s1);
        QFETCH(cv::Rect, s2);
        QFETCH(cv::Point2f, offset);
        QFETCH(double, widthRatio);
        QFETCH(QString, reason);
        DetectorConfig c = structureConfig();
        c.channelWidthRatio = widthRatio;
        // The ratio is set before the configuration object is built, and the offset goes in
        // through the transform, so a row can upset the width and the position independently.
        const SStructureGeometry g = structureGeometry(BloodCheckConfig(c), cv::Size(640, 480),
                                                       located(s1, s2, {1, 1}, offset));
        QCOMPARE(QString::fromStdString(g.reason), reason);
    }

    void noGapParameters()
    {
        // With all three gaps at zero there are no millimetres to divide the spare rows by. The
        // scale then falls back to 1 instead of dividing by zero.
        DetectorConfig c = structureConfig();
        c.topGapMillimeters = 0;
        c.laneGapMillimeters = -1; // counts as 0
        c.bottomGapMillimeters = 0;
        // Two distances, with gaps of 166 and 233 rows, show that the fallback does not depend on
        // the room available.
        for (int top2 : {300, 367}) {
            const SStructureGeometry g = structureGeometry(BloodCheckConfig(c), cv::Size(640, 480),
                                                           located(cv::Rect(263, 116, 50, 30), cv::Rect(263, top2, 50, 30)));
            QCOMPARE(g.pixelsPerMillimeter, 1.0);
            QCOMPARE(g.laneGapPixels, 0.0);
            // Lanes touch: one channel width apart, lane 0 half a width above.
            QCOMPARE(g.laneRows[0], float(top2 + 6) - 12.5f);
            // Four steps of one channel width make 100 rows. For a top of 300 the lanes run from
            // 293.5 up to 193.5, and the spare rows remain above lane 4.
            QCOMPARE(g.laneRows[4], float(top2 + 6) - 12.5f - 100.0f);
        }
    }

    // --- gate and rejection through detect ----------------------------------

    void emptyFinish()
    {
        const int from = logSize();
        const BloodResult r = BloodCheckConfig(structureConfig()).detect(cv::Mat(), cv::Mat());
        QVERIFY(!r.valid);
        // An empty photograph ends the work before the gate, so no rejection reason is set. A
        // caller cannot tell this case from a successful one by the reason and has to look at
        // valid.
        QVERIFY(r.reason.empty());
        QVERIFY(!r.locatorValid);
        QVERIFY(r.annotated.empty());
        // Channel number 0 shows that the entries were not filled in at all. State 2, undecided,
        // is what an untouched result holds, so it cannot be read as a negative.
        for (const ChannelResult& ch : r.channels) {
            QCOMPARE(ch.state, 2);
            QCOMPARE(ch.channel, 0);
        }
        const QString log = logSince(from);
        QVERIFY(log.contains(QLatin1String("[BloodCheck] dispatch=structureLocator")));
        // The dispatch line is the one line allowed: any further line would mean that analysis
        // went on with an empty image.
        QCOMPARE(log.count(QLatin1String("[BloodCheck]")), 1);
    }

    // The program's callers: default parameters, no locator image.
    void defaultsLocateNothing()
    {
        const Card card = makeCard(plan(BloodSpecies::Dog, BloodReaction::Yes, BloodReaction::No));
        const int from = logSize();
        // This form of detect() takes the finish and the compare photograph and no locator image.
        // The card itself is a good one, so the rejection comes from the locator alone.
        const BloodResult r = BloodCheckConfig(structureConfig()).detect(card.finish, card.compare);
        QCOMPARE(r.reason, std::string("locator_invalid"));
        QVERIFY(!r.valid);
        QVERIFY(!r.locatorValid);
        QVERIFY(!r.referenceValid && !r.referenceFromCompare);
        QVERIFY(!r.channelReferenceValid[0] && !r.channelReferenceValid[1]);
        // Unlike after an empty photograph, the channels carry their numbers here. Score and
        // rectangle stay at zero and the state undecided, because no channel was measured.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r.channels[i].channel, BLOOD_CHANNEL_IDS[i]);
            QCOMPARE(r.channels[i].state, 2);
            QCOMPARE(r.channels[i].score, 0.0);
            QCOMPARE(r.channels[i].roi, cv::Rect());
        }
        QCOMPARE(mapBloodResult(r, EBloodTypeProject(1)), EBloodTypeResult(6));
        QCOMPARE(r.annotated.size(), card.finish.size());
        QCOMPARE(countColour(r.annotated, kMagenta), 0);
        // The three texts at the top left; nothing else drawn.
        QVERIFY(cv::norm(r.annotated(cv::Rect(0, 0, 300, 70)), card.finish(cv::Rect(0, 0, 300, 70))) > 0);
        // Everything from row 80 down must equal the photograph pixel for pixel, so no outline of
        // a strip or path was drawn at a guessed place.
        QVERIFY(cv::norm(r.annotated(cv::Rect(0, 80, 640, 400)), card.finish(cv::Rect(0, 80, 640, 400))) == 0);

        const QString log = logSince(from);
        QVERIFY(log.contains(QLatin1String("[BloodCheck] locatorGate source=locator strict=1 valid=0 CH1=0 CH2=0")));
        QVERIFY(log.contains(QLatin1String("[BloodCheck] formalResultRejected reason=locator_invalid "
                                           "businessCH2Locator=0 businessCH3Locator=0 analysisSkipped=1 "
                                           "referenceSelectionSkipped=1")));
        for (int id : {1, 2, 5})
            QVERIFY(log.contains(QStringLiteral("[BloodCheck] CH%1 scoreFinal stage=skipped roi=0,0,0,0 "
                                                "finalScore=0.00000000 state=NOSURE reason=locator_invalid "
                                                "analysisPerformed=0")
                                     .arg(id)));
        // The rejection line contains referenceSelectionSkipped, so the search text keeps the
        // prefix in front and the space behind; it then matches only the line of an actual
        // selection.
        QVERIFY(!log.contains(QLatin1String("[BloodCheck] referenceSelection ")));
    }

    void rejections_data()
    {
        QTest::addColumn<cv::Mat>("locator");
        QTest::addColumn<double>("widthRatio");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("ch1Located");
        QTest::addColumn<bool>("ch2Located");
        QTest::newRow("second structure missing") << locatorImage(120, 36, 0, 0) << 25.0 / 480 << "locator_invalid"
                                                  << true << false;
        QTest::newRow("first structure missing") << locatorImage(0, 0, 370, 36) << 25.0 / 480 << "locator_invalid"
                                                 << false << true;
        // Tops 60 and 400: y scale 340 / 251, outside 0.75 .. 1.25.
        QTest::newRow("transform rejected") << locatorImage(60, 36, 400, 36) << 25.0 / 480 << "geometry_invalid"
                                            << true << true;
        // The doubled ratio makes channels of about 50 rows, so five need some 250. The tops are
        // 250 apart, and the height of the first rectangle comes off that, so the lanes cannot fit
        // although both structures and the transform are good.
        QTest::newRow("gap too small for the lanes") << locatorImage(120, 36, 370, 36) << 50.0 / 480
                                                     << "reference_geometry_invalid" << true << true;
    }
    void rejections()
    {
        QFETCH(cv::Mat, locator);
        QFETCH(double, widthRatio);
        QFETCH(QString, reason);
        QFETCH(bool, ch1Located);
        QFETCH(bool, ch2Located);
        DetectorConfig c = structureConfig();
        c.channelWidthRatio = widthRatio;
        const BloodCheckConfig analysis(c);
        const Card card = makeCard(plan(BloodSpecies::Cat, BloodReaction::Yes, BloodReaction::No));
        // The locator is asked directly first, to know where outlines must appear. This happens
        // before the log position is taken, so the log examined below belongs to detect() alone.
        const SReactionRoiOffset where = analysis.locateReactionRoiOffset(card.finish.size(), locator);
        QCOMPARE(where.channelLocated[0], ch1Located);
        QCOMPARE(where.channelLocated[1], ch2Located);

        const int from = logSize();
        const BloodResult r = analysis.detect(card.finish, locator, card.compare);
        QCOMPARE(QString::fromStdString(r.reason), reason);
        QVERIFY(!r.valid);
        // This flag says that both structures were found, not that the card was accepted. The
        // rejected transform and the narrow gap both leave it true next to a reason and an invalid
        // result.
        QCOMPARE(r.locatorValid, ch1Located && ch2Located);
        // Even with both structures found, a rejected card hands out no reaction rectangles and no
        // decided state, so nothing half-measured reaches the caller.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r.channels[i].state, 2);
            QCOMPARE(r.channels[i].roi, cv::Rect());
        }
        QVERIFY(!r.referenceValid && !r.channelReferenceValid[0] && !r.channelReferenceValid[1]);
        // A located structure is outlined; a missing one is not.
        for (int k = 0; k < 2; ++k) {
            const cv::Rect& s = where.structure[k];
            if (where.channelLocated[k])
                QCOMPARE(r.annotated.at<cv::Vec3b>(s.y + s.height / 2, s.x), kMagenta);
        }
        QCOMPARE(countColour(r.annotated, kMagenta) > 0, ch1Located || ch2Located);
        const QString log = logSince(from);
        QVERIFY(log.contains(QStringLiteral("[BloodCheck] locatorGate source=locator strict=1 valid=%1 CH1=%2 CH2=%3")
                                 .arg(int(ch1Located && ch2Located))
                                 .arg(int(ch1Located))
                                 .arg(int(ch2Located))));
        // The first structure appears in the log as CH2 and the second as CH3, while the gate line
        // above calls them CH1 and CH2. Searching a log needs both numberings in mind.
        QVERIFY(log.contains(QStringLiteral("[BloodCheck] formalResultRejected reason=%1 businessCH2Locator=%2 "
                                            "businessCH3Locator=%3 analysisSkipped=1")
                                 .arg(reason)
                                 .arg(int(ch1Located))
                                 .arg(int(ch2Located))));
        // Exactly three such lines, one per channel, each with the same reason: a rejection stops
        // all channels together.
        QCOMPARE(log.count(QStringLiteral("scoreFinal stage=skipped roi=0,0,0,0 finalScore=0.00000000 state=NOSURE "
                                          "reason=%1 analysisPerformed=0")
                               .arg(reason)),
                 3);
        QCOMPARE(mapBloodResult(r, EBloodTypeProject(2)), EBloodTypeResult(6));
    }

    void rejectedTexts()
    {
        // The index counts from 0, but these texts call the two channels CH2 and CH3, whereas
        // structureChannelText() calls the same indices CH1 and CH2. The first word pair after
        // NOSURE 0.00 tells whether this channel's own structure was found.
        QCOMPARE(structureRejectedText(0, true), std::string("CH2 NOSURE 0.00 LOCATOR_OK / TEST_INVALID"));
        QCOMPARE(structureRejectedText(1, true), std::string("CH3 NOSURE 0.00 LOCATOR_OK / TEST_INVALID"));
        QCOMPARE(structureRejectedText(0, false), std::string("CH2 NOSURE 0.00 LOCATOR_FAILED"));
        QCOMPARE(structureRejectedText(1, false), std::string("CH3 NOSURE 0.00 LOCATOR_FAILED"));
    }

    // --- validity, reasons, texts -------------------------------------------

    void validity_data()
    {
        // A result is valid when both channel references and the locator are good and both
        // reaction states are decided. NO is a decision like YES, so two negatives are valid;
        // state 2 in either channel is not.
        QTest::addColumn<bool>("ref1");
        QTest::addColumn<bool>("ref2");
        QTest::addColumn<bool>("locatorValid");
        QTest::addColumn<int>("state1");
        QTest::addColumn<int>("state2");
        QTest::addColumn<bool>("valid");
        QTest::newRow("all usable") << true << true << true << 1 << 0 << true;
        QTest::newRow("both NO") << true << true << true << 0 << 0 << true;
        QTest::newRow("first reference missing") << false << true << true << 1 << 0 << false;
        QTest::newRow("second reference missing") << true << false << true << 1 << 0 << false;
        QTest::newRow("not located") << true << true << false << 1 << 0 << false;
        QTest::newRow("first unsure, reference kept") << true << true << true << 2 << 0 << false;
        QTest::newRow("second unsure") << true << true << true << 1 << 2 << false;
    }
    void validity()
    {
        QFETCH(bool, ref1);
        QFETCH(bool, ref2);
        QFETCH(bool, locatorValid);
        QFETCH(int, state1);
        QFETCH(int, state2);
        QFETCH(bool, valid);
        // A result filled by hand is enough, since the rule is tested on its fields and needs no
        // image.
        BloodResult r;
        r.channelReferenceValid[0] = ref1;
        r.channelReferenceValid[1] = ref2;
        r.locatorValid = locatorValid;
        r.channels[0].state = state1;
        r.channels[1].state = state2;
        r.channels[2].state = 2; // CH5 does not enter
        QCOMPARE(structureResultValid(r), valid);
    }

    void finalReason()
    {
        BloodResult r;
        // Both conditions hold at once here, to fix their order: without a usable reference the
        // red band is not given as the reason, as nothing could be compared.
        r.channelReferenceValid[0] = false;
        r.channels[0].continuousRedBand = true;
        QCOMPARE(structureFinalReason(r, 0), std::string("reference_invalid"));
        r.channelReferenceValid[0] = true;
        QCOMPARE(structureFinalReason(r, 0), std::string("continuous_red_band"));
        r.channels[0].continuousRedBand = false;
        QCOMPARE(structureFinalReason(r, 0), std::string("score_threshold"));
        // For index 2 the reason follows referenceValid, the state of CH5 itself. The channel
        // reference set true above belongs to the first channel and has no influence.
        QCOMPARE(structureFinalReason(r, 2), std::string("reference_invalid"));
        r.referenceValid = true;
        QCOMPARE(structureFinalReason(r, 2), std::string("reference_valid"));
    }

    void channelText_data()
    {
        // Scores are printed with two decimals, so 0.234 becomes 0.23. The REF suffix appears on
        // the two reaction channels when the reference came from the compare photograph, and it
        // names that channel's own comparison. CH5 shows REF_OK or REF_INVALID in place of a state
        // word and gets no suffix.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("score");
        QTest::addColumn<bool>("referenceValid");
        QTest::addColumn<bool>("fromCompare");
        QTest::addColumn<bool>("channelReference");
        QTest::addColumn<QString>("text");
        QTest::newRow("CH1 YES") << 0 << 1 << 0.234 << true << false << true << "CH1 YES 0.23";
        QTest::newRow("CH2 NO") << 1 << 0 << 0.0 << true << false << true << "CH2 NO 0.00";
        QTest::newRow("CH2 NOSURE") << 1 << 2 << 0.1 << true << false << true << "CH2 NOSURE 0.10";
        // A state other than 0, 1 or 2 is written as UNKNOWN rather than taken for one of the
        // three.
        QTest::newRow("state out of range") << 0 << 7 << 0.5 << true << false << true << "CH1 UNKNOWN 0.50";
        QTest::newRow("CH1 compare reference usable") << 0 << 1 << 0.655 << false << true << true
                                                      << "CH1 YES 0.66 REF:CMP1_OK";
        QTest::newRow("CH2 compare reference unusable") << 1 << 2 << 0.0 << false << true << false
                                                        << "CH2 NOSURE 0.00 REF:CMP2_INVALID";
        QTest::newRow("CH5 passed") << 2 << 0 << 0.12 << true << false << true << "CH5 REF_OK 0.12";
        QTest::newRow("CH5 failed, compare used") << 2 << 2 << 0.85 << false << true << true << "CH5 REF_INVALID 0.85";
    }
    void channelText()
    {
        QFETCH(int, index);
        QFETCH(int, state);
        QFETCH(double, score);
        QFETCH(bool, referenceValid);
        QFETCH(bool, fromCompare);
        QFETCH(bool, channelReference);
        QFETCH(QString, text);
        BloodResult r;
        r.referenceValid = referenceValid;
        r.referenceFromCompare = fromCompare;
        r.channelReferenceValid[0] = r.channelReferenceValid[1] = channelReference;
        r.channels[index].channel = BLOOD_CHANNEL_IDS[index];
        r.channels[index].state = state;
        r.channels[index].score = score;
        QCOMPARE(QString::fromStdString(structureChannelText(r, index)), text);
    }

    void textOrigin()
    {
        // The text starts at the rectangle's left edge, 4 rows above its top, but not higher than
        // row 14, since OpenCV draws text upwards from its origin. A top of 18 gives exactly 14; a
        // top of 17 would give 13 and is held at 14.
        QCOMPARE(structureTextOrigin(cv::Rect(100, 143, 375, 23)), cv::Point(100, 139));
        QCOMPARE(structureTextOrigin(cv::Rect(100, 18, 375, 23)), cv::Point(100, 14));
        QCOMPARE(structureTextOrigin(cv::Rect(40, 17, 375, 23)), cv::Point(40, 14));
        QCOMPARE(structureTextOrigin(cv::Rect(40, 0, 10, 10)), cv::Point(40, 14));
    }

    void stateColours()
    {
        QCOMPARE(structureStateColour(1), cv::Scalar(0, 0, 255));
        QCOMPARE(structureStateColour(0), cv::Scalar(0, 200, 0));
        QCOMPARE(structureStateColour(2), cv::Scalar(0, 200, 255));
        // Whatever is neither 1 nor 0 gets the undecided colour, so an unexpected state cannot
        // look like a reaction or its absence.
        QCOMPARE(structureStateColour(-1), cv::Scalar(0, 200, 255));
    }

    // --- whole cards ----------------------------------------------------------

    void verdicts_data()
    {
        QTest::addColumn<int>("species");
        QTest::addColumn<int>("ch1");
        QTest::addColumn<int>("ch2");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("state1");
        QTest::addColumn<int>("state2");
        // The enums travel through the table as plain integers, because no metatype is declared
        // for them; verdicts() casts them back.
        const int dog = int(BloodSpecies::Dog), cat = int(BloodSpecies::Cat);
        const int yes = int(BloodReaction::Yes), no = int(BloodReaction::No);
        QTest::newRow("dog DEA 1.1+") << dog << yes << no << 1 << 1 << 0;
        QTest::newRow("dog DEA 1.1-") << dog << no << no << 2 << 0 << 0;
        // Decided channels do not guarantee a usable verdict. This combination is measured without
        // fault, and the result is valid, yet it maps to 6 because it has no meaning for a dog.
        // The cat with two negatives ends the same way.
        QTest::newRow("dog second channel agglutinated: invalid") << dog << no << yes << 6 << 0 << 1;
        QTest::newRow("cat A") << cat << yes << no << 3 << 1 << 0;
        QTest::newRow("cat B") << cat << no << yes << 4 << 0 << 1;
        QTest::newRow("cat AB") << cat << yes << yes << 5 << 1 << 1;
        QTest::newRow("cat neither: invalid") << cat << no << no << 6 << 0 << 0;
    }
    void verdicts()
    {
        QFETCH(int, species);
        QFETCH(int, ch1);
        QFETCH(int, ch2);
        QFETCH(int, verdict);
        QFETCH(int, state1);
        QFETCH(int, state2);
        const BloodCardPlan s = plan(BloodSpecies(species), BloodReaction(ch1), BloodReaction(ch2));
        const Card card = makeCard(s);
        const int from = logSize();
        const BloodResult r = BloodCheckConfig(structureConfig()).detect(card.finish, card.locator, card.compare);
        const QString log = logSince(from);
        // When a card fails, the last 3000 characters of the log are printed, which shows at which
        // stage the decision went wrong.
        QVERIFY2(r.valid, qPrintable(log.right(3000)));
        QVERIFY(r.reason.empty());
        QVERIFY(r.locatorValid);
        QVERIFY(r.referenceValid);
        // With blood in CH5 the finish photograph supplies its own reference. The compare
        // photograph is given too, and the log checks below make sure it was recognised as usable
        // but not consulted.
        QVERIFY(!r.referenceFromCompare);
        QVERIFY(r.channelReferenceValid[0] && r.channelReferenceValid[1]);
        QCOMPARE(r.channels[0].state, state1);
        QCOMPARE(r.channels[1].state, state2);
        // The reference channel holds state 0 when it has passed, which is also why its outline is
        // green.
        QCOMPARE(r.channels[2].state, 0);
        QCOMPARE(int(mapBloodResult(r, project(BloodSpecies(species)))), verdict);

        QVERIFY(log.contains(QLatin1String("[BloodCheck] referenceSelection finishCH5Valid=1 source=finish_ch5 "
                                           "compareImageValid=1")));
        QVERIFY(!log.contains(QLatin1String("compareReference")));
        QVERIFY(log.contains(QLatin1String("[BloodCheck] CH5 scoreFinal stage=base ")));
        QVERIFY(log.contains(QLatin1String(" state=NO reason=reference_valid locatorValid=1 strict=1 referenceValid=1 ")));
        QVERIFY(log.contains(QLatin1String("[BloodCheck] ROI alignment valid=1 transformValid=1 ")));
        QVERIFY(log.contains(QLatin1String("[BloodCheck] CH1 originalROI=100,98,375,25")));
        // The configured strip is logged as originalROI and the rectangle actually measured as
        // finalROI. The latter is built from the result, so the log and the returned data must
        // agree.
        QVERIFY(log.contains(QStringLiteral("[BloodCheck] CH1 finalROI=%1,%2,%3,%4")
                                 .arg(r.channels[0].roi.x)
                                 .arg(r.channels[0].roi.y)
                                 .arg(r.channels[0].roi.width)
                                 .arg(r.channels[0].roi.height)));

        // The drawing: each reaction rectangle in its state colour, CH5
        // outlined green, the structures over everything.
        for (int k = 0; k < 2; ++k) {
            // The pixel sampled is on the left edge at half height, away from the corners and from
            // the text above the rectangle.
            const cv::Rect& roi = r.channels[k].roi;
            const cv::Vec3b colour = r.channels[k].state == 1 ? kRed : kGreen;
            QCOMPARE(r.annotated.at<cv::Vec3b>(roi.y + roi.height / 2, roi.x), colour);
        }
        // The area spans the path's columns 210 to 505 and lies between the two reaction
        // rectangles of a card at the reference position, so a green reaction outline is not
        // counted as the CH5 outline.
        QVERIFY(countColour(r.annotated, kGreen, cv::Rect(190, 172, 340, 200)) > 200);
        const SReactionRoiOffset where = BloodCheckConfig(structureConfig()).locateReactionRoiOffset(card.finish.size(),
                                                                                                   card.locator);
        for (int k = 0; k < 2; ++k) {
            const cv::Rect& s = where.structure[k];
            // Where the structure's left side crosses the reaction rectangle's top.
            QCOMPARE(r.annotated.at<cv::Vec3b>(r.channels[k].roi.y, s.x), kMagenta);
        }
    }

    // Moved, turned and lit differently: the locator follows the card.
    void verdictOfAPlacedCard()
    {
        // The No and Yes pair maps to verdict 4, which needs both channels right. Swapped channels
        // would give 3, so a misplaced rectangle cannot pass by luck as easily as with two equal
        // reactions.
        BloodCardPlan s = plan(BloodSpecies::Cat, BloodReaction::No, BloodReaction::Yes);
        s.shiftX = 3;
        s.shiftY = -4;
        s.angle = 0.3;
        s.finishShiftY = 2;
        s.brightness = 0.92;
        s.seed = 7;
        const Card card = makeCard(s);
        const BloodResult r = BloodCheckConfig(structureConfig()).detect(card.finish, card.locator, card.compare);
        QVERIFY(r.valid);
        QCOMPARE(mapBloodResult(r, EBloodTypeProject(2)), EBloodTypeResult(4));
    }

    // CH5 without blood: the reaction channels are compared with themselves
    // in the compare photograph.
    void referenceFromCompare()
    {
        BloodCardPlan s = plan(BloodSpecies::Dog, BloodReaction::Yes, BloodReaction::No);
        // This takes the blood out of CH5 alone; the two reaction channels stay as planned.
        s.reference = false;
        const Card card = makeCard(s);
        const int from = logSize();
        const BloodResult r = BloodCheckConfig(structureConfig()).detect(card.finish, card.locator, card.compare);
        const QString log = logSince(from);
        QVERIFY(!r.referenceValid);
        QVERIFY(r.referenceFromCompare);
        QVERIFY(r.channelReferenceValid[0] && r.channelReferenceValid[1]);
        QCOMPARE(r.channels[2].state, 2);
        // A failed CH5 does not make the result invalid. Validity asks for a usable reference per
        // reaction channel, and the compare photograph has supplied both.
        QVERIFY(r.valid);
        QCOMPARE(mapBloodResult(r, EBloodTypeProject(1)), EBloodTypeResult(1));
        QVERIFY(log.contains(QLatin1String("[BloodCheck] referenceSelection finishCH5Valid=0 "
                                           "source=compare_same_channel compareImageValid=1")));
        for (int id : {1, 2}) {
            // The channel number stands twice in the pattern, and a single arg() replaces both
            // places, so the source must be the same channel as the one examined.
            QVERIFY(log.contains(QStringLiteral("[BloodCheck] CH%1 compareReference source=compare_ch%1 roi=").arg(id)));
            QVERIFY(log.contains(QStringLiteral("[BloodCheck] CH%1 compareReferenceResult valid=1 baselineValid=1 ").arg(id)));
            QVERIFY(log.contains(QStringLiteral(" referenceSource=compare_ch%1 channelReferenceValid=1").arg(id)));
        }
        QVERIFY(log.contains(QLatin1String(" state=NOSURE reason=reference_invalid locatorValid=1 strict=1 "
                                           "referenceValid=0 ")));
        // A failed CH5 is outlined in orange.
        QVERIFY(countColour(r.annotated, kOrange, cv::Rect(190, 172, 340, 200)) > 200);
        // The second channel is NO and drawn in green, so the count keeps to the rows between the
        // reaction rectangles. Any green there would mean that CH5 was still drawn as passed.
        QCOMPARE(countColour(r.annotated, kGreen, cv::Rect(190, 180, 340, 190)), 0);
    }

    void referenceMissing_data()
    {
        QTest::addColumn<int>("compareRows"); // 0: no compare photograph
        QTest::addColumn<bool>("fromCompare");
        QTest::newRow("no compare photograph") << 0 << false;
        // A compare photograph of another size is still chosen as the source, so fromCompare is
        // true, but its geometry is refused and neither channel gets a reference.
        QTest::newRow("compare of another size") << 240 << true;
    }
    void referenceMissing()
    {
        QFETCH(int, compareRows);
        QFETCH(bool, fromCompare);
        BloodCardPlan s = plan(BloodSpecies::Cat, BloodReaction::Yes, BloodReaction::No);
        s.reference = false;
        const Card card = makeCard(s);
        cv::Mat compare;
        // The width follows from the ratio 4 to 3: 240 rows give 320 columns, half of the card's
        // 640 by 480. Content and proportions remain, and the size alone differs.
        if (compareRows > 0)
            cv::resize(card.compare, compare, cv::Size(compareRows * 4 / 3, compareRows));
        const int from = logSize();
        const BloodResult r = BloodCheckConfig(structureConfig()).detect(card.finish, card.locator, compare);
        const QString log = logSince(from);
        QVERIFY(!r.valid);
        // The reason field is for cards turned away at the gate. This card passed the gate, so the
        // reason is empty although the result is invalid.
        QVERIFY(r.reason.empty());
        QVERIFY(r.locatorValid);
        QCOMPARE(r.referenceFromCompare, fromCompare);
        QVERIFY(!r.channelReferenceValid[0] && !r.channelReferenceValid[1]);
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(r.channels[k].state, 2);
            QCOMPARE(r.channels[k].score, 0.0);
            QVERIFY(log.contains(QStringLiteral("[BloodCheck] CH%1 scoreSkipped stage=local reason=reference_invalid "
                                                "score=0.00000000")
                                     .arg(k + 1)));
            // The comparison with fromCompare works in both directions: with the small photograph
            // the line with geometryValid=0 must be there, without any photograph it must not. The
            // rectangle printed is the channel's own, which is kept here, unlike after a
            // rejection.
            QCOMPARE(log.contains(QStringLiteral("[BloodCheck] CH%1 compareReference source=compare_ch%1 roi=%2,%3,%4,%5 "
                                                 "geometryValid=0")
                                      .arg(k + 1)
                                      .arg(r.channels[k].roi.x)
                                      .arg(r.channels[k].roi.y)
                                      .arg(r.channels[k].roi.width)
                                      .arg(r.channels[k].roi.height)),
                     fromCompare);
        }
        QCOMPARE(log.contains(QLatin1String("compareReference")), fromCompare);
        QCOMPARE(mapBloodResult(r, EBloodTypeProject(2)), EBloodTypeResult(6));
    }
};

// The class has Q_OBJECT and is defined in a source file, so the moc output included below has to
// come after the class definition for its meta-object code to compile.
TQ_TEST_MAIN(TestBloodStructureMethod)
#include "tst_bloodstructuremethod.moc"
