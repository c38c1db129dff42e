// The band method of the blood-typing analysis: pair location, finish-ring
// alignment, the CH5 band search, the per-channel decision as arithmetic on
// profiles, and the result with its texts and log lines.

#include "Analyse/BloodType/bloodbandfunctions.h"
#include "log/Log.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <opencv2/imgproc.hpp>

#include <functional>

namespace {

// Red and green are equal in the background, so its redness R - G is 0 and any red measured on a
// card comes from the bands.
const cv::Vec3b kGrey(150, 150, 150);
// Blue, green, red order: R - G is 160 here, far above the faint bands with R - G = 6 used further
// down.
const cv::Scalar kRed(40, 40, 200);
const cv::Scalar kRing(50, 50, 50);

// A card photograph: red reaction bands (rows inclusive) across the given
// columns and a dark ring disk on each band at column 300.
cv::Mat card(std::vector<std::pair<int, int>> bands, int left = 100, int right = 474, cv::Scalar red = kRed)
{
    // 480 rows by 640 columns; the row limits in the tests below, such as the last row 479, follow
    // from this size.
    cv::Mat image(480, 640, CV_8UC3, cv::Scalar(kGrey[0], kGrey[1], kGrey[2]));
    // Both corners of the rectangle are filled, so the pair (146, 155) paints 10 rows and its
    // centre is 150.5.
    for (const auto& b : bands)
        cv::rectangle(image, cv::Point(left, b.first), cv::Point(right, b.second), red, cv::FILLED);
    // The disks need a loop of their own after all the bands. Drawn together with its band, a disk
    // of radius 16 could be painted over by the next band when two bands lie close, as rows 370 to
    // 379 and 386 to 396 do.
    for (const auto& b : bands)
        cv::circle(image, cv::Point(300, (b.first + b.second) / 2), 16, kRing, cv::FILLED);
    return image;
}

// The rows are inclusive, hence (146 + 155) / 2 = 150.5 and (386 + 396) / 2 = 391.0, a gap of
// 240.5 rows. Many expected rectangles and log lines below depend on these numbers.
cv::Mat standardCard()
{
    // Centres 150.5 and 391.0, ring at column 300.
    return card({{146, 155}, {386, 396}});
}

// The content moves by s: what lay at p lies at p + s.
cv::Mat moved(const cv::Mat& image, cv::Point s)
{
    cv::Mat out;
    // A forward matrix: warpAffine inverts it itself unless told otherwise, so positive values
    // move the content right and down.
    const cv::Mat m = (cv::Mat_<double>(2, 3) << 1, 0, s.x, 0, 1, s.y);
    // Whole-pixel shifts with nearest-neighbour sampling keep each colour value exact. Replicating
    // the border fills the uncovered strip with the edge pixels, so no black edge appears that an
    // edge search could take for a feature.
    cv::warpAffine(image, out, m, image.size(), cv::INTER_NEAREST, cv::BORDER_REPLICATE);
    return out;
}

// Upper half moved by s1, lower half by s2.
cv::Mat movedHalves(const cv::Mat& image, cv::Point s1, cv::Point s2)
{
    // The whole picture is moved by s2 first, then rows 0 to 269 are replaced by the copy moved by
    // s1. Row 270 lies between the bands of the standard card, so small shifts never cut through a
    // band or a ring disk.
    cv::Mat out = moved(image, s2);
    moved(image, s1).rowRange(0, 270).copyTo(out.rowRange(0, 270));
    return out;
}

// The common starting point of a channel: a readable strip of 374 x 10 pixels and a ring zone that
// covers strip columns 158 to 217 (270 - 112 = 158). The measured values keep their defaults, and
// each case sets what it needs.
SChannelProfile profile()
{
    SChannelProfile p;
    // Without this the decision stops at roi_out_of_bounds before it looks at any number.
    p.valid = true;
    p.roi = cv::Rect(112, 146, 374, 10);
    p.zoneRoi = cv::Rect(270, 132, 60, 36);
    return p;
}

// One channel's input to the decision: its own compare and finish profiles, then the same two of
// the other channel, which matter for cross talk, the veto and the damping.
struct Profiles
{
    // All four start from the same valid profile, so a case that leaves the other channel alone
    // still gets a readable one.
    SChannelProfile pc = profile(), pf = profile(), opc = profile(), opf = profile();
    BloodBand band;
    bool localBaseline = false;
};

// The worked example: ring drop 3, band drop 5, finish window red share 50,
// no caps, no veto, no damping; red is left at the head, so the drop rule
// decides.
Profiles example()
{
    // The arithmetic: 12 - 9 = 3 for the ring and 20 - 15 = 5 for the band give 0.6 x 3/8 + 0.4 x
    // 5/6 = 0.225 + 0.333 = 0.558. Most cases change one or two of these numbers, so a change here
    // shifts the expected values of many rows.
    Profiles p;
    p.pc.zoneMeanRg = 12;
    p.pf.zoneMeanRg = 9;
    p.pc.weightedWindowMeanRg = 20;
    p.pf.weightedWindowMeanRg = 15;
    // Must stay below 72: the case that raises it to 72 with the same band drop no longer meets
    // the drop rule.
    p.pf.windowRedPercent = 50;
    p.pc.meanRg = 20;
    p.pf.meanRg = 20;
    // Red left at the head keeps the strong ring drop from deciding alone; strongDropOnly() sets
    // it to 0 for that purpose.
    p.pf.headRedPercent = 30;
    p.opc.zoneMeanRg = 0; // no cross talk unless a case asks for it
    // A red finish ring in the other channel keeps the stays-red veto out; the veto cases lower
    // this value to 0.5.
    p.opf.zoneMeanRg = 12;
    p.opc.weightedWindowMeanRg = 20;
    p.opf.weightedWindowMeanRg = 20;
    p.band.pixelCount = 3540;
    // Four rows above 154.5, the centre for which the reported dy would be 0.
    p.band.centerY = 150.5;
    return p;
}

// The example without red at the head: a strong drop alone agglutinates.
Profiles strongDropOnly()
{
    // The ring drop stays 3 and the band drop shrinks to 1, which is too small for the drop rule.
    // The computed score is only 0.225 + 0.4 x 1/6 = 0.292, so an agglutinated result here comes
    // from the ring alone.
    Profiles p = example();
    p.pf.headRedPercent = 0;
    p.pf.weightedWindowMeanRg = 19; // band drop 1
    return p;
}

// Columns of the strip (374) where the compare core is red (>= 2) over
// [from, to); finish minus compare redness `delta` everywhere.
void outsideColumns(Profiles& p, int from, int to, double delta, int from2, int to2)
{
    // Must equal the strip width in profile(), since the columns are counted from the strip's left
    // edge.
    const size_t n = 374;
    p.pc.columnRg.assign(n, 10.0);
    p.pf.columnRg.assign(n, 10.0 + delta);
    // A compare core of 0 lies below the limit of 2, so a column counts only where one of the
    // loops below sets it to 5.
    p.pc.coreRg.assign(n, 0.0);
    // Zero is just allowed for the finish core; one case lowers a single column to -0.01 and loses
    // it.
    p.pf.coreRg.assign(n, 0.0);
    for (int x = from; x < to; ++x)
        p.pc.coreRg[size_t(x)] = 5.0;
    // An empty loop when both limits are 0. The second range lets a case add a single column to 79
    // others and so test whether exactly that column is counted.
    for (int x = from2; x < to2; ++x)
        p.pc.coreRg[size_t(x)] = 5.0;
    // Both bands cover the full strip, so the band limits exclude no column unless a case moves
    // them.
    p.pc.bandStart = p.pf.bandStart = 0;
    p.pc.bandEnd = p.pf.bandEnd = 373;
}

// Ring drop 2.1 (not a strong drop), band drop 2.5: only the outside shift
// can make the drop rule hold.
Profiles outsideBase(int from, int to, double delta, int from2 = 0, int to2 = 0)
{
    // The score without an outside shift is 0.6 x 2.1/8 + 0.4 x 2.5/6 = 0.1575 + 0.1667 = 0.324,
    // the value the rows expect whenever the shift does not count. With a shift of -3.7 the band
    // term uses 3.7 in place of 2.5; with -4 the result turns to agglutinated.
    Profiles p = example();
    p.pc.zoneMeanRg = 2.1;
    p.pf.zoneMeanRg = 0;
    p.pf.weightedWindowMeanRg = 17.5;
    outsideColumns(p, from, to, delta, from2, to2);
    return p;
}

// Ready for an incomplete reaction but for the finish red share.
Profiles incompleteBase(double finishRed)
{
    // Equal band windows of 23 give a band drop of 0, so the score is the ring term alone, 0.6 x
    // 3/8 = 0.225. The head mean of 10 supplies the head rise, and the finish red share then
    // decides: 30 up to but not including 45 is incomplete.
    Profiles p = example();
    p.pc.weightedWindowMeanRg = 23;
    p.pf.weightedWindowMeanRg = 23;
    p.pf.headMeanRg = 10;
    p.pf.redPercent = finishRed;
    return p;
}

// Uses the default parameters, so the weights 0.6 and 0.4 and the divisors 8 and 6 in the expected
// scores must be changed together with those defaults.
BloodBandVerdict judge(const Profiles& p, bool upper)
{
    return bloodJudgeChannel(p.pc, p.pf, p.opc, p.opf, p.band, upper, p.localBaseline, BloodBandParams());
}

// One row of the decision table. The profiles are built by a function, so each run starts from
// fresh data and a row can pass arguments to outsideBase() or incompleteBase().
struct JudgeCase
{
    const char* name;
    std::function<Profiles()> make;
    // True judges CH2, false CH3. The side also matters to the decision: an agglutinated score is
    // raised to 0.75 or 0.77, and the head-red comparison with the other channel works for the
    // upper one only.
    bool upper;
    // 0 is NO, 1 is YES and 2 is NOSURE, as the label texts further down show.
    int state;
    // The reported score, after the raise of an agglutinated result or the cap of 0.45 on one that
    // is not.
    double score;
    const char* reason;
};

const std::vector<JudgeCase>& judgeCases()
{
    // Built once on first use, so the data slot and the test slot see the same rows under the same
    // index. Expected scores are written as ring term plus band term where they are reported as
    // computed. A band drop of 4.4 gives 0.225 + 0.293 = 0.518, which is capped to 0.45 because
    // the result is not agglutinated.
    static const std::vector<JudgeCase> cases = {
        {"example upper: 0.558 raised to 0.75", example, true, 1, 0.75, "agglutinated"},
        {"example lower: 0.558 raised to 0.77", example, false, 1, 0.77, "agglutinated"},
        {"band drop 4.4: no drop rule, 0.518 capped", [] { Profiles p = example(); p.pf.weightedWindowMeanRg = 15.6; return p; },
         true, 0, 0.45, "not_agglutinated"},
        {"finish window red 72 and band drop 5 exactly: no drop rule",
         [] { Profiles p = example(); p.pf.windowRedPercent = 72; return p; }, true, 0, 0.45, "not_agglutinated"},
        {"computed 0.6 not agglutinated is reported 0.45",
         [] { Profiles p = example(); p.pf.zoneMeanRg = 6; p.pf.weightedWindowMeanRg = 17.75; return p; }, false, 0,
         0.45, "not_agglutinated"},
        {"small drops keep their own score",
         [] { Profiles p = example(); p.pf.zoneMeanRg = 11; p.pf.weightedWindowMeanRg = 19; return p; }, true, 0,
         0.6 / 8 + 0.4 / 6, "not_agglutinated"},
        {"strong drop without red left", strongDropOnly, true, 1, 0.75, "agglutinated"},
        {"stays-red veto with band drop 3.7",
         [] { Profiles p = strongDropOnly(); p.opf.zoneMeanRg = 0.5; p.opf.weightedWindowMeanRg = 5;
              // The band drop is 15.7 - 12 = 3.7. The other channel has turned pale in ring and
              // band (0.5 and 5) while this band is still at 12, which overrules the strong ring
              // drop. The computed 0.225 + 0.247 = 0.472 is then reported as 0.45.
              p.pf.weightedWindowMeanRg = 12; p.pc.weightedWindowMeanRg = 15.7; return p; },
         true, 0, 0.45, "not_agglutinated"},
        {"no veto when the other finish ring is 1.01",
         [] { Profiles p = strongDropOnly(); p.opf.zoneMeanRg = 1.01; p.opf.weightedWindowMeanRg = 5;
              // The same numbers as in the row before except for the other finish ring, so the
              // changed result can only come from the step from 0.5 to 1.01.
              p.pf.weightedWindowMeanRg = 12; p.pc.weightedWindowMeanRg = 15.7; return p; },
         true, 1, 0.75, "agglutinated"},
        {"no veto with band drop 5",
         [] { Profiles p = example(); p.opf.zoneMeanRg = 0.5; p.opf.weightedWindowMeanRg = 5;
              // The other channel is as pale as in the veto row, but the band drop is 17 - 12 = 5,
              // which is enough to keep the veto away. The score 0.558 is raised as usual.
              p.pf.weightedWindowMeanRg = 12; p.pc.weightedWindowMeanRg = 17; return p; },
         true, 1, 0.75, "agglutinated"},
        {"adjRing exactly -2.2 is a strong drop",
         [] { Profiles p = strongDropOnly(); p.pc.zoneMeanRg = 2.2; p.pf.zoneMeanRg = 0; p.pf.weightedWindowMeanRg = 20;
              // The limit itself belongs to the strong drop. The band drop is 0, so the computed
              // score is just 0.165 before it is raised to 0.75.
              return p; },
         true, 1, 0.75, "agglutinated"},
        {"adjRing -2.19 is not",
         [] { Profiles p = strongDropOnly(); p.pc.zoneMeanRg = 2.19; p.pf.zoneMeanRg = 0; p.pf.weightedWindowMeanRg = 20;
              // One hundredth less and the same profile is reported with its own score, 0.6 x
              // 2.19/8 = 0.164.
              return p; },
         true, 0, 0.6 * 2.19 / 8, "not_agglutinated"},
        {"dCore exactly -3 is a strong drop",
         [] { Profiles p = strongDropOnly(); p.pf.zoneMeanRg = 12; p.pc.zoneCoreMeanRg = 3; p.pf.weightedWindowMeanRg = 20;
              // The ring mean does not change at all (12 and 12); only the zone core falls, by 3.
              // This shows that the core alone is enough and that its limit is inclusive.
              return p; },
         true, 1, 0.75, "agglutinated"},
        {"cross talk deepens the ring drop",
         [] { Profiles p = example(); p.pc.zoneMeanRg = 4; p.pf.zoneMeanRg = 2; p.opc.zoneMeanRg = 8;
              // The ring's own drop is 2, and cross talk makes it count as 2 + 0.65 x 4 = 4.6, so
              // the score is 0.345 instead of 0.15. It stays not agglutinated because the band
              // drop is 0 and red is left at the head.
              p.opf.zoneMeanRg = 6; p.pf.weightedWindowMeanRg = 20; return p; },
         true, 0, 0.6 * (2 + 0.65 * 4) / 8, "not_agglutinated"},
        {"no cross talk when the other finish ring is below 6",
         [] { Profiles p = example(); p.pc.zoneMeanRg = 4; p.pf.zoneMeanRg = 2; p.opc.zoneMeanRg = 8;
              // Just under 6 the addition is left out completely, not scaled down: the ring counts
              // with its own drop of 2 and the score is 0.15.
              p.opf.zoneMeanRg = 5.99; p.pf.weightedWindowMeanRg = 20; return p; },
         true, 0, 0.6 * 2 / 8, "not_agglutinated"},
        {"outside shift -4 over 80 columns", [] { return outsideBase(0, 80, -4); }, true, 1, 0.75, "agglutinated"},
        {"outside shift over 79 columns counts as 0", [] { return outsideBase(0, 79, -4); }, true, 0,
         0.6 * 2.1 / 8 + 0.4 * 2.5 / 6, "not_agglutinated"},
        {"ring columns 154..222 are left out", [] { return outsideBase(100, 180, -4); }, true, 0,
         0.6 * 2.1 / 8 + 0.4 * 2.5 / 6, "not_agglutinated"},
        {"column 154 is left out", [] { return outsideBase(0, 79, -4, 154, 155); }, true, 0,
         0.6 * 2.1 / 8 + 0.4 * 2.5 / 6, "not_agglutinated"},
        {"column 222 is left out", [] { return outsideBase(0, 79, -4, 222, 223); }, true, 0,
         0.6 * 2.1 / 8 + 0.4 * 2.5 / 6, "not_agglutinated"},
        {"column 223 counts", [] { return outsideBase(0, 79, -4, 223, 224); }, true, 1, 0.75, "agglutinated"},
        {"column 153 counts", [] { return outsideBase(0, 79, -4, 153, 154); }, true, 1, 0.75, "agglutinated"},
        {"finish core below 0 is not used",
         [] { Profiles p = outsideBase(0, 80, -4); p.pf.coreRg[5] = -0.01; return p; }, true, 0,
         0.6 * 2.1 / 8 + 0.4 * 2.5 / 6, "not_agglutinated"},
        {"finish band starting one column later leaves 79",
         [] { Profiles p = outsideBase(0, 80, -4); p.pf.bandStart = 1; return p; }, true, 0,
         0.6 * 2.1 / 8 + 0.4 * 2.5 / 6, "not_agglutinated"},
        {"outside shift -3.7 only raises the band term", [] { return outsideBase(0, 80, -3.7); }, true, 0,
         0.6 * 2.1 / 8 + 0.4 * 3.7 / 6, "not_agglutinated"},
        {"cap A limits the band drop to the peak drop",
         [] { Profiles p = example(); p.pf.zoneMeanRg = 9.9; p.pf.peakMeanRg = 15; p.pc.peakMeanRg = 16; return p; },
         true, 0, 0.6 * 2.1 / 8 + 0.4 * 1 / 6, "not_agglutinated"},
        {"no cap A below peak 15",
         [] { Profiles p = example(); p.pf.zoneMeanRg = 9.9; p.pf.peakMeanRg = 14.99; p.pc.peakMeanRg = 16; return p; },
         true, 1, 0.75, "agglutinated"},
        {"no cap A at adjRing exactly -2.2",
         [] { Profiles p = example(); p.pc.zoneMeanRg = 2.2; p.pf.zoneMeanRg = 0; p.pf.peakMeanRg = 15;
              // The peak falls by only 1, which would limit the band drop of 5 to 1 as it does at
              // a ring drop of 2.1. At 2.2 the limit no longer applies, the band drop stays 5 and
              // the drop rule holds.
              p.pc.peakMeanRg = 16; return p; },
         true, 1, 0.75, "agglutinated"},
        {"spot rule", [] { Profiles p = example(); p.pf.zoneMeanRg = 10.5; p.pf.weightedWindowMeanRg = 16.5;
                           // A ring drop of 1.5 and a band drop of 3.5 meet neither the strong
                           // drop nor the drop rule, so the two spots with an area of 15 decide.
                           p.pf.spotCount = 2; p.pf.spotArea = 15; return p; },
         true, 1, 0.75, "agglutinated"},
        {"spots of 14 pixels are too small", [] { Profiles p = example(); p.pf.zoneMeanRg = 10.5;
                           // The same drops with one pixel less of spot area, so the plain score
                           // 0.1125 + 0.2333 = 0.346 is reported.
                           p.pf.weightedWindowMeanRg = 16.5; p.pf.spotCount = 2; p.pf.spotArea = 14; return p; },
         true, 0, 0.6 * 1.5 / 8 + 0.4 * 3.5 / 6, "not_agglutinated"},
        {"upper channel losing its head red against the other",
         [] { Profiles p = example(); p.pc.zoneMeanRg = 2; p.pf.zoneMeanRg = 2; p.pc.zoneCoreMeanRg = 3;
              // Ring mean and band are unchanged. What decides is the core drop of 3 together with
              // the head red, 30 here against 70 in the other channel.
              p.pf.weightedWindowMeanRg = 20; p.opf.headRedPercent = 70; return p; },
         true, 1, 0.75, "agglutinated"},
        {"the same on the lower channel is not",
         [] { Profiles p = example(); p.pc.zoneMeanRg = 2; p.pf.zoneMeanRg = 2; p.pc.zoneCoreMeanRg = 3;
              // The same profiles judged as the lower channel. Both drops in the score are 0, so
              // the expected score is exactly 0.
              p.pf.weightedWindowMeanRg = 20; p.opf.headRedPercent = 70; return p; },
         false, 0, 0, "not_agglutinated"},
        {"finish red 44.9 is incomplete", [] { return incompleteBase(44.9); }, true, 2, 0.6 * 3 / 8, "reaction_incomplete"},
        {"finish red 30 is incomplete", [] { return incompleteBase(30); }, true, 2, 0.6 * 3 / 8, "reaction_incomplete"},
        {"finish red 45 is not", [] { return incompleteBase(45); }, true, 0, 0.6 * 3 / 8, "not_agglutinated"},
        {"finish red 29.9 is not", [] { return incompleteBase(29.9); }, true, 0, 0.6 * 3 / 8, "not_agglutinated"},
        {"head rise 9 with ring drop 4 is incomplete",
         [] { Profiles p = incompleteBase(40); p.pf.headMeanRg = 9; p.pf.zoneMeanRg = 8; return p; }, true, 2,
         0.6 * 4 / 8, "reaction_incomplete"},
        {"head rise 9 with ring drop 3 is not",
         [] { Profiles p = incompleteBase(40); p.pf.headMeanRg = 9; return p; }, true, 0, 0.6 * 3 / 8,
         "not_agglutinated"},
        {"never incomplete in the local-baseline mode",
         [] { Profiles p = incompleteBase(40); p.localBaseline = true; p.opc.weightedWindowMeanRg = 0; return p; }, true,
         0, 0.6 * 3 / 8, "not_agglutinated"},
        {"pale sample: damping 0.76",
         [] { Profiles p = example(); p.pc.meanRg = 10; p.pc.weightedWindowMeanRg = 10; p.pf.weightedWindowMeanRg = 9;
              // Damping shrinks both divisors, so small drops weigh more on a pale sample: 0.6 /
              // 6.08 + 0.4 / 4.56 = 0.186 instead of 0.142. The other compare window is set to 0
              // because a red neighbour would switch the damping off.
              p.pf.zoneMeanRg = 11; p.opc.weightedWindowMeanRg = 0; return p; },
         true, 0, 0.6 / (8 * 0.76) + 0.4 / (6 * 0.76), "not_agglutinated"},
        {"pale sample beside a red one: no damping",
         [] { Profiles p = example(); p.pc.meanRg = 10; p.pc.weightedWindowMeanRg = 10; p.pf.weightedWindowMeanRg = 9;
              // Differs from the row before only in the other compare window, 20 instead of 0. The
              // divisors are back at 8 and 6 and the score at 0.142.
              p.pf.zoneMeanRg = 11; p.opc.weightedWindowMeanRg = 20; return p; },
         true, 0, 0.6 / 8 + 0.4 / 6, "not_agglutinated"},
        {"very pale sample: damping 0.4",
         [] { Profiles p = example(); p.pc.meanRg = 10; p.pc.weightedWindowMeanRg = 3; p.pf.weightedWindowMeanRg = 2;
              // A compare window of 3 gives the factor 0.4, so the divisors are 3.2 and 2.4 and
              // the score is 0.1875 + 0.1667 = 0.354, still below the cap of 0.45.
              p.pf.zoneMeanRg = 11; p.opc.weightedWindowMeanRg = 0; return p; },
         true, 0, 0.6 / (8 * 0.4) + 0.4 / (6 * 0.4), "not_agglutinated"},
    };
    return cases;
}

QString verdictLine()
{
    // Most numbers carry more digits than the log prints, so the expected text also checks the
    // rounding: -3.456 becomes -3.46 and 38.04 becomes 38.0. 1.005 is printed as 1.00 because the
    // nearest double lies slightly below it.
    BloodBandVerdict v;
    v.name = "CH3";
    v.hct = 1;
    v.state = 2;
    v.score = 0.1234;
    v.dRing = -3.456;
    v.dChan = 1.005;
    v.compareRedPercent = 42.5;
    v.finishRedPercent = 38.04;
    v.maxRg = 17.126;
    v.bandFound = true;
    v.bandPixelCount = 3540;
    v.dy = -4;
    v.roi = cv::Rect(112, 386, 374, 11);
    v.reason = "reaction_incomplete";
    v.ringRoi = cv::Rect(270, 370, 60, 42);
    v.bandWindow = cv::Rect(130, 386, 100, 11);
    v.dBand = -0.5;
    v.finishBandRedPercent = 61.24;
    return bloodVerdictLogLine(v);
}

} // namespace

// QtTest runs each private slot as a test and feeds it with the rows of the slot of the same name
// ending in _data. Cases are built on profiles first, then on drawn cards that go through the
// whole detection.
class TestBloodBand : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the other slots. Logging has to be running by then, since
    // several tests read back what was written to the main log.
    void initTestCase() { spdlog_init(); }

    void judgeChannel_data()
    {
        // Only the index goes through the table. A std::function column would need a registered
        // meta type, an int does not.
        QTest::addColumn<int>("index");
        const auto& cases = judgeCases();
        for (int i = 0; i < int(cases.size()); ++i)
            QTest::newRow(cases[size_t(i)].name) << i;
    }
    void judgeChannel()
    {
        QFETCH(int, index);
        const JudgeCase& c = judgeCases()[size_t(index)];
        const BloodBandVerdict v = judge(c.make(), c.upper);
        QCOMPARE(v.name, std::string(c.upper ? "CH2" : "CH3"));
        QCOMPARE(v.state, c.state);
        QCOMPARE(v.reason, std::string(c.reason));
        // An absolute tolerance, because QCOMPARE on doubles is a relative comparison, which is of
        // little use for the row that expects a score of 0.
        QVERIFY2(std::fabs(v.score - c.score) < 1e-9, qPrintable(QString::number(v.score, 'f', 6)));
        // An incomplete reaction counts as decided too. Its state 2 is shared with a strip outside
        // the image, and this flag tells the two apart.
        QVERIFY(v.decided);
        QVERIFY(v.bandFound);
    }

    void exampleScoreBeforeRaising()
    {
        // The raise of an agglutinated score has a floor of 0.75 however low
        // the yes score, and never lowers a score that is already higher.
        Profiles p = example();
        BloodBandParams params;
        // Both limits lie below the computed 0.558, so 0.75 in the result can come only from the
        // fixed floor.
        params.lowerYesScore = 0.3;
        params.upperYesScore = 0.3;
        const BloodBandVerdict v = bloodJudgeChannel(p.pc, p.pf, p.opc, p.opf, p.band, true, false, params);
        QCOMPARE(v.score, 0.75);
        params.ringWeight = 1.2; // 1.2 x 3/8 + 0.4 x 5/6 = 0.783
        // 0.783 is above both the yes score and the floor and has to come through unchanged.
        const BloodBandVerdict w = bloodJudgeChannel(p.pc, p.pf, p.opc, p.opf, p.band, true, false, params);
        QVERIFY(std::fabs(w.score - (1.2 * 3 / 8 + 0.4 * 5 / 6)) < 1e-9);
    }

    void verdictFields()
    {
        Profiles p = example();
        // Each red share gets its own number. The strip and window values are reported under the
        // same field names depending on the state, and equal numbers would hide a mix-up.
        p.pc.redPercent = 41;
        p.pf.redPercent = 33;
        p.pc.weightedWindowRedPercent = 61;
        p.pf.weightedWindowRedPercent = 52;
        p.pf.weightedWindowStart = 18;
        // 14 - 20 = -6 differs from the band difference of -5, so the checks on dChan can tell
        // which of the two was reported.
        p.pf.meanRg = 14; // dMean -6
        p.band.centerY = 150.5;

        const BloodBandVerdict yes = judge(p, true);
        QCOMPARE(yes.state, 1);
        QCOMPARE(yes.dRing, -3.0);
        QCOMPARE(yes.dChan, -6.0); // dMean when not NO
        QCOMPARE(yes.compareRedPercent, 41.0);
        QCOMPARE(yes.finishRedPercent, 33.0);
        QCOMPARE(yes.finishBandRedPercent, 52.0);
        QCOMPARE(yes.dBand, -5.0);
        QCOMPARE(yes.maxRg, 20.0);
        QCOMPARE(yes.roi, p.pc.roi);
        QCOMPARE(yes.ringRoi, p.pc.zoneRoi);
        QCOMPARE(yes.bandWindow, cv::Rect(112 + 18, 146, 100, 10));
        // The window start counts from the strip's left edge, so it is added to 112. Row and
        // height are those of the strip.
        QCOMPARE(yes.bandPixelCount, 3540);
        QCOMPARE(yes.dy, -4.0);

        // Switches the drop rule off while the band drop stays 5. The verdict turns to NO, and
        // dChan and both red shares must now come from the weighted window instead of the strip.
        p.pf.windowRedPercent = 72; // no drop rule: NO
        // The lower channel has its own nominal centre, 395, so 391 gives the same dy of -4 as
        // 150.5 does for the upper one.
        p.band.centerY = 391;
        const BloodBandVerdict no = judge(p, false);
        QCOMPARE(no.state, 0);
        QCOMPARE(no.dChan, -5.0); // dBand when NO
        QCOMPARE(no.compareRedPercent, 61.0);
        QCOMPARE(no.finishRedPercent, 52.0);
        QCOMPARE(no.dy, -4.0);

        // A strip narrower than the window length gives a window as wide.
        p.pc.roi.width = 60;
        QCOMPARE(judge(p, true).bandWindow.width, 60);
        // Even an empty strip gives a window one column wide, so the rectangle never has a width
        // of 0.
        p.pc.roi.width = 0;
        QCOMPARE(judge(p, true).bandWindow.width, 1);
    }

    void localBaselineDamping()
    {
        // A pale channel of a local-baseline pair whose finish ring went below
        // zero measures its drops against the redder compare strip.
        Profiles p = strongDropOnly();
        // Also forces the haematocrit class to 0, whatever the red shares are.
        p.localBaseline = true;
        p.pc.zoneMeanRg = 1;
        p.pf.zoneMeanRg = -2;
        p.pc.meanRg = 5;
        // Redder than this channel's own compare mean of 5. The finish mean of -1 is therefore set
        // against 8, which gives -9 where the channel's own strip would give -6.
        p.opc.meanRg = 8;
        p.pf.meanRg = -1;
        const BloodBandVerdict v = judge(p, true);
        QCOMPARE(v.state, 1);
        QCOMPARE(v.hct, 0);
        QCOMPARE(v.dRing, -3.0);  // reported without the damping
        QCOMPARE(v.dChan, -9.0);  // min(-6, -1 - 8)
    }

    void haematocrit_data()
    {
        QTest::addColumn<bool>("localBaseline");
        QTest::addColumn<double>("pcRed");
        QTest::addColumn<double>("pcMean");
        QTest::addColumn<double>("pcWindowRed");
        QTest::addColumn<double>("pfRed");
        QTest::addColumn<int>("hct");
        // With these red shares a normal card would be class 1; the local baseline overrides them.
        QTest::newRow("local baseline") << true << 40.0 << 30.0 << 40.0 << 40.0 << 0;
        // The low class needs its conditions together: raising the red share to 20 or the mean to
        // 16 in the next two rows is enough to leave it.
        QTest::newRow("pale") << false << 19.9 << 15.9 << 24.9 << 0.0 << 0;
        QTest::newRow("red share 20") << false << 20.0 << 15.9 << 24.9 << 0.0 << 1;
        QTest::newRow("mean 16") << false << 19.9 << 16.0 << 24.9 << 0.0 << 1;
        // For the high class one value at its limit is enough: 50 for the strip, 48 for the finish
        // strip or 65 for the compare window, each limit inclusive.
        QTest::newRow("compare red 50") << false << 50.0 << 30.0 << 40.0 << 40.0 << 2;
        QTest::newRow("finish red 48") << false << 40.0 << 30.0 << 40.0 << 48.0 << 2;
        QTest::newRow("compare window red 65") << false << 40.0 << 30.0 << 65.0 << 40.0 << 2;
        // Each value lies just under its limit for the high class, and values close to a limit do
        // not add up to it.
        QTest::newRow("normal") << false << 49.9 << 30.0 << 64.9 << 47.9 << 1;
    }
    void haematocrit()
    {
        QFETCH(bool, localBaseline);
        QFETCH(double, pcRed);
        QFETCH(double, pcMean);
        QFETCH(double, pcWindowRed);
        QFETCH(double, pfRed);
        QFETCH(int, hct);
        Profiles p;
        p.localBaseline = localBaseline;
        p.pc.redPercent = pcRed;
        p.pc.meanRg = pcMean;
        p.pc.windowRedPercent = pcWindowRed;
        p.pf.redPercent = pfRed;
        QCOMPARE(judge(p, true).hct, hct);
    }

    void outOfBoundsProfile()
    {
        Profiles p = example();
        // One unreadable strip is enough. The verdict still carries the channel name and neutral
        // values: class 1, state 2, score 0.
        p.pf.valid = false;
        const BloodBandVerdict v = judge(p, true);
        QCOMPARE(v.name, std::string("CH2"));
        QCOMPARE(v.reason, std::string("roi_out_of_bounds"));
        QCOMPARE(v.hct, 1);
        QCOMPARE(v.state, 2);
        QCOMPARE(v.score, 0.0);
        QVERIFY(!v.decided);
        QVERIFY(!v.bandFound);
        // Built anew so that only the compare profile is invalid in the second half.
        p = example();
        p.pc.valid = false;
        QCOMPARE(judge(p, false).reason, std::string("roi_out_of_bounds"));
    }

    void alignmentAcceptance_data()
    {
        QTest::addColumn<QPoint>("shift1");
        QTest::addColumn<double>("score1");
        QTest::addColumn<double>("margin1");
        QTest::addColumn<bool>("ok1");
        QTest::addColumn<QPoint>("shift2");
        QTest::addColumn<double>("score2");
        QTest::addColumn<double>("margin2");
        QTest::addColumn<bool>("ok2");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("both ok") << QPoint(1, 1) << 0.5 << 0.1 << true << QPoint(1, 1) << 0.5 << 0.1 << true << true;
        // The shifts differ by 3 in x and by 3 in y. Distance is taken per axis, so this passes
        // although the straight-line distance is about 4.2.
        QTest::newRow("both ok, 3 apart") << QPoint(3, 0) << 0.9 << 0.3 << true << QPoint(0, -3) << 0.9 << 0.3 << true
                                          << true;
        // Good scores do not make up for shifts that disagree: 4 columns apart is rejected even at
        // 0.95.
        QTest::newRow("strong but 4 apart in x") << QPoint(2, 0) << 0.95 << 0.5 << true << QPoint(-2, 1) << 0.95 << 0.5
                                                 << true << false;
        QTest::newRow("strong but 4 apart in y") << QPoint(0, 2) << 0.95 << 0.5 << true << QPoint(0, -2) << 0.95 << 0.5
                                                 << true << false;
        // One clear match can carry a weak one. The three rows after this each push one value just
        // under its limit: the weak margin, the strong score and the weak score.
        QTest::newRow("rule 3") << QPoint(0, 0) << 0.85 << 0.12 << true << QPoint(0, 0) << 0.25 << 0.05 << false << true;
        QTest::newRow("rule 3, weak margin 0.039")
            << QPoint(0, 0) << 0.85 << 0.12 << true << QPoint(0, 0) << 0.25 << 0.039 << false << false;
        QTest::newRow("rule 3, strong score 0.79")
            << QPoint(0, 0) << 0.79 << 0.12 << true << QPoint(0, 0) << 0.25 << 0.05 << false << false;
        QTest::newRow("rule 3, weak score 0.19")
            << QPoint(0, 0) << 0.85 << 0.12 << true << QPoint(0, 0) << 0.19 << 0.05 << false << false;
        // The same as rule 3 with the two rings exchanged, so the order of the arguments must not
        // matter.
        QTest::newRow("rule 4") << QPoint(0, 0) << 0.25 << 0.05 << false << QPoint(1, 0) << 0.85 << 0.12 << true << true;
        // Neither ring passes alone, but two middling matches that agree are accepted. The scores
        // and margins here sit exactly on their limits.
        QTest::newRow("rule 5") << QPoint(2, -2) << 0.35 << 0.06 << false << QPoint(0, 0) << 0.35 << 0.06 << false
                                << true;
        // Rule 5 demands closer agreement than the rule for two good matches: 3 apart fails here
        // even with better scores than in the row above.
        QTest::newRow("rule 5, 3 apart") << QPoint(3, 0) << 0.4 << 0.08 << false << QPoint(0, 0) << 0.4 << 0.08 << false
                                         << false;
        QTest::newRow("rule 5, score 0.349")
            << QPoint(0, 0) << 0.349 << 0.06 << false << QPoint(0, 0) << 0.35 << 0.06 << false << false;
        QTest::newRow("rule 5, margin 0.059")
            << QPoint(0, 0) << 0.35 << 0.06 << false << QPoint(0, 0) << 0.35 << 0.059 << false << false;
        QTest::newRow("neither") << QPoint(0, 0) << 0.0 << 0.0 << false << QPoint(0, 0) << 0.0 << 0.0 << false << false;
    }
    void alignmentAcceptance()
    {
        QFETCH(QPoint, shift1);
        QFETCH(double, score1);
        QFETCH(double, margin1);
        QFETCH(bool, ok1);
        QFETCH(QPoint, shift2);
        QFETCH(double, score2);
        QFETCH(double, margin2);
        QFETCH(bool, ok2);
        QFETCH(bool, accepted);
        // The table uses QPoint, which Qt can store and print without registration, and it is
        // converted to cv::Point only here.
        const SRingAlignment a {cv::Point(shift1.x(), shift1.y()), score1, margin1, ok1};
        const SRingAlignment b {cv::Point(shift2.x(), shift2.y()), score2, margin2, ok2};
        QCOMPARE(bloodAcceptRingAlignment(a, b), accepted);
    }

    void alignFinishRing_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<bool>("ok");
        // Whether the shift is set. On a failure the caller's old value has to survive.
        QTest::addColumn<bool>("written");
        QTest::newRow("in place") << QPoint(0, 0) << QPoint(300, 150) << true << true;
        QTest::newRow("moved (3,-2)") << QPoint(3, -2) << QPoint(300, 150) << true << true;
        // The largest shift tested that is still found. At 16 the best match lies on the border of
        // the search area, where the true maximum could be farther out, so it is refused.
        QTest::newRow("moved (-15,15)") << QPoint(-15, 15) << QPoint(300, 150) << true << true;
        QTest::newRow("moved 16 in x: on the border") << QPoint(16, 0) << QPoint(300, 150) << false << false;
        QTest::newRow("moved 16 in y: on the border") << QPoint(0, -16) << QPoint(300, 150) << false << false;
        QTest::newRow("anchor 30 from the left") << QPoint(0, 0) << QPoint(30, 150) << false << false;
        QTest::newRow("search area outside") << QPoint(0, 0) << QPoint(40, 150) << false << false;
        // Row 450 lies in the flat part of the picture, where there is no structure to match.
        QTest::newRow("flat template") << QPoint(0, 0) << QPoint(300, 450) << false << false;
    }
    void alignFinishRing()
    {
        QFETCH(QPoint, move);
        QFETCH(QPoint, anchor);
        QFETCH(bool, ok);
        QFETCH(bool, written);
        // Blurred noise over the upper part, flat below row 400.
        cv::Mat image(480, 640, CV_8UC3, cv::Scalar::all(128));
        cv::Mat noise(400, 640, CV_8UC3);
        // The fixed seed gives the same noise in each run, so scores near a limit cannot change
        // from run to run.
        cv::RNG rng(7);
        rng.fill(noise, cv::RNG::UNIFORM, 0, 255);
        // Blurring makes neighbouring pixels depend on each other, so the edge picture has
        // structure wider than a single pixel.
        cv::GaussianBlur(noise, noise, cv::Size(5, 5), 1.5);
        noise.copyTo(image.rowRange(0, 400));
        const cv::Mat compareEdges = bloodRingEdges(image);
        QCOMPARE(compareEdges.type(), CV_32FC1);
        QCOMPARE(compareEdges.size(), image.size());
        const cv::Mat finishEdges = bloodRingEdges(moved(image, cv::Point(move.x(), move.y())));

        // Values the function would not return, which makes visible what it writes. On failure the
        // shift must still be (99, 99), while score and margin are set to 0 rather than left at
        // -5.
        cv::Point shift(99, 99);
        double score = -5, margin = -5;
        const bool got = bloodAlignFinishRing(compareEdges, finishEdges, cv::Point(anchor.x(), anchor.y()),
                                              BloodBandParams(), shift, &score, &margin);
        QCOMPARE(got, ok);
        if (written) {
            QCOMPARE(shift, cv::Point(move.x(), move.y()));
            QVERIFY(score > 0.9);
            QVERIFY(margin >= 0.1);
        } else {
            QCOMPARE(shift, cv::Point(99, 99));
            QCOMPARE(score, 0.0);
            QCOMPARE(margin, 0.0);
        }
        // The pointers may be null.
        QCOMPARE(bloodAlignFinishRing(compareEdges, finishEdges, cv::Point(anchor.x(), anchor.y()), BloodBandParams(),
                                      shift, nullptr, nullptr),
                 ok);
    }

    void locatePair_data()
    {
        QTest::addColumn<int>("upperTop");
        QTest::addColumn<int>("upperBottom");
        QTest::addColumn<int>("lowerTop");
        QTest::addColumn<int>("lowerBottom");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nominal") << 146 << 155 << 386 << 396 << 100 << 474 << "";
        // The centres are 100.5 and 400.5, well away from the usual gap of 240.5, yet the pair is
        // still accepted. At 370 apart, in the next row, it is not.
        QTest::newRow("300 apart: second attempt") << 96 << 105 << 396 << 405 << 100 << 474 << "";
        QTest::newRow("370 apart") << 55 << 65 << 425 << 435 << 100 << 474 << "band_pair_not_found";
        // The span is last column minus first: 360 - 200 = 160 passes and 159 fails.
        QTest::newRow("span 160") << 146 << 155 << 386 << 396 << 200 << 360 << "";
        QTest::newRow("span 159") << 146 << 155 << 386 << 396 << 200 << 359 << "band_pair_not_found";
        // The baseline rows lie 18 above and below a band. From a centre on row 17 that would be
        // row -1, from row 18 it is row 0.
        QTest::newRow("upper centre on row 17") << 12 << 22 << 300 << 310 << 100 << 474 << "band_pair_not_found";
        QTest::newRow("upper centre on row 18") << 13 << 23 << 300 << 310 << 100 << 474 << "";
        // The centre is (457 + 467) / 2 = 462, and 462 + 18 = 480 is already past the last row
        // 479. Centre 461 in the next row just fits, which is why the limits at top and bottom
        // look uneven.
        QTest::newRow("lower centre 18 from the bottom") << 180 << 190 << 457 << 467 << 100 << 474
                                                         << "band_pair_not_found";
        QTest::newRow("lower centre 19 from the bottom") << 180 << 190 << 456 << 466 << 100 << 474 << "";
    }
    void locatePair()
    {
        QFETCH(int, upperTop);
        QFETCH(int, upperBottom);
        QFETCH(int, lowerTop);
        QFETCH(int, lowerBottom);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QString, reason);
        const cv::Mat image = card({{upperTop, upperBottom}, {lowerTop, lowerBottom}}, left, right);
        SReactionBandPair pair;
        // A success has to clear this text, not merely leave it alone.
        std::string why = "stale";
        const bool found = bloodLocatePair(image, BloodBandParams(), pair, why);
        QCOMPARE(QString::fromStdString(why), reason);
        QCOMPARE(found, reason.isEmpty());
        if (found) {
            QCOMPARE(pair.upper.startRow, upperTop);
            QCOMPARE(pair.lower.endRow, lowerBottom);
            QVERIFY2(std::fabs(pair.ringX - 300) < 1, qPrintable(QString::number(pair.ringX)));
            // The least edge score and uniqueness an accepted pair may have; the full detection
            // checks the same limits in its result.
            QVERIFY(pair.edgeScore >= 2.2);
            QVERIFY(pair.uniqueness >= 0.35);
            QVERIFY(!pair.localBaseline);
        }
    }

    void locatePairOffsetAndAmbiguity()
    {
        SReactionBandPair pair;
        std::string why;
        QVERIFY(bloodLocatePair(standardCard(), BloodBandParams(), pair, why));
        QCOMPARE(pair.upper.centerY, 150.5);
        QCOMPARE(pair.lower.centerY, 391.0);
        // The nominal card has its ring at column 288 and its bands at 154.5 and 395, so the
        // offset is 300 - 288 = 12 and 150.5 - 154.5 = 391 - 395 = -4.
        QCOMPARE(bloodCardOffset(pair, BloodBandParams()), cv::Point(12, -4));

        // Two lower bands that both pair with the upper one.
        QVERIFY(!bloodLocatePair(card({{146, 155}, {386, 396}, {370, 379}}), BloodBandParams(), pair, why));
        QCOMPARE(why, std::string("band_pair_ambiguous"));
        // Too faint for the plain colour test (R - G = 6), but redder than the
        // rows 18 above and below.
        const cv::Mat faint = card({{146, 155}, {386, 396}}, 100, 474, cv::Scalar(138, 144, 150));
        QVERIFY(bloodLocatePair(faint, BloodBandParams(), pair, why));
        QVERIFY(pair.localBaseline);
        // The same picture serves as finish and compare, so the rings align in place and the test
        // can look at the local-baseline class alone, which is LOW for both channels.
        const BloodResult r = BloodCheckConfig().detect(faint, faint);
        QVERIFY(r.valid);
        QCOMPARE(r.bandVerdicts[0].hct, 0);
        QCOMPARE(r.bandVerdicts[1].hct, 0);
        QVERIFY(tqtest::logText("main").contains(QLatin1String("] [BloodBand] CH3 hct=LOW ")));
        // No red at all.
        QVERIFY(!bloodLocatePair(cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(150)), BloodBandParams(), pair, why));
        QCOMPARE(why, std::string("band_pair_not_found"));
    }

    void cardOffsetRounding_data()
    {
        QTest::addColumn<double>("ringX");
        QTest::addColumn<double>("upperY");
        QTest::addColumn<double>("lowerY");
        QTest::addColumn<int>("offX");
        QTest::addColumn<int>("offY");
        QTest::newRow("example") << 300.2 << 150.5 << 391.0 << 12 << -4;
        // 300.5 - 288 = 12.5 goes to 12, while 13.5 in the next row goes to 14: halves are rounded
        // to the even neighbour, as cvRound does.
        QTest::newRow("x half to even down") << 300.5 << 154.5 << 395.0 << 12 << 0;
        QTest::newRow("x half to even up") << 301.5 << 154.5 << 395.0 << 14 << 0;
        // Both bands differ by -2.5 from their nominal rows. Rounding to even gives -2, where
        // rounding away from zero would give -3.
        QTest::newRow("y -2.5 to -2") << 288.0 << 152.0 << 392.5 << 0 << -2;
        QTest::newRow("y 1.5 to 2") << 288.0 << 156.0 << 396.5 << 0 << 2;
    }
    void cardOffsetRounding()
    {
        QFETCH(double, ringX);
        QFETCH(double, upperY);
        QFETCH(double, lowerY);
        QFETCH(int, offX);
        QFETCH(int, offY);
        SReactionBandPair pair;
        pair.ringX = ringX;
        pair.upper.centerY = upperY;
        pair.lower.centerY = lowerY;
        QCOMPARE(bloodCardOffset(pair, BloodBandParams()), cv::Point(offX, offY));
    }

    void ch5Band_data()
    {
        // Red rows between the bands (centres 150.5 and 391.0), as (first row,
        // rows), each row 100 pixels wide from column 250.
        QTest::addColumn<QList<QPoint>>("runs");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        // Without a band the default rows 305 to 367 are moved by the offset of -2.5 and cut to
        // 302 and 364. The bottom is the first row after the area.
        QTest::newRow("none: default rows") << QList<QPoint>() << false << 0 << 302 << 364;
        QTest::newRow("one run of 15 rows") << QList<QPoint> {{270, 15}} << true << 1500 << 270 << 285;
        // Neither run reaches 1500 pixels alone. They are added up, and the area reaches from the
        // first run's top to the last one's end.
        QTest::newRow("two runs") << QList<QPoint> {{250, 8}, {300, 8}} << true << 1600 << 250 << 308;
        // The count is reported even when it is too small, but the area falls back to the default
        // rows.
        QTest::newRow("1400 pixels: not found") << QList<QPoint> {{270, 14}} << false << 1400 << 302 << 364;
        // The short run adds neither its 300 pixels nor its rows; otherwise the area would reach
        // down to 333.
        QTest::newRow("3-row run is none") << QList<QPoint> {{270, 15}, {330, 3}} << true << 1500 << 270 << 285;
        QTest::newRow("centre 5 below the upper band is dropped")
            << QList<QPoint> {{152, 8}, {270, 15}} << true << 1500 << 270 << 285;
        QTest::newRow("centre 5.5 below is kept") << QList<QPoint> {{153, 8}, {270, 15}} << true << 2300 << 153 << 285;
        QTest::newRow("rows of 2 red pixels end a run")
            << QList<QPoint> {{270, 15}, {285, -1}, {285, -2}} << true << 1500 << 270 << 285;
        QTest::newRow("rows of 3 red pixels belong to it")
            << QList<QPoint> {{270, 15}, {285, -1}, {285, -2}, {285, -3}} << true << 1518 << 270 << 291;
        QTest::newRow("centre 5 above the lower band is dropped")
            << QList<QPoint> {{270, 15}, {383, 7}} << true << 1500 << 270 << 285;
    }
    void ch5Band()
    {
        QFETCH(QList<QPoint>, runs);
        QFETCH(bool, found);
        QFETCH(int, pixels);
        QFETCH(int, top);
        QFETCH(int, bottom);
        cv::Mat mask(480, 640, CV_8UC1, cv::Scalar(0));
        // A negative row count -n adds one red pixel at column 400 + n to each
        // of 6 rows.
        for (const QPoint& r : runs) {
            if (r.y() > 0)
                mask(cv::Rect(250, r.x(), 100, r.y())).setTo(255);
            else
                mask(cv::Rect(400 - r.y(), r.x(), 1, 6)).setTo(255);
        }
        // Red outside the searched columns never counts.
        mask(cv::Rect(0, 260, 180, 40)).setTo(255);
        SReactionBandPair pair;
        pair.upper.centerY = 150.5;
        pair.lower.centerY = 391.0;
        // The half row in the offset makes the default rows land on fractions, which checks that
        // they are cut.
        const SCh5Band ch5 = bloodFindCh5Band(mask, pair, 12, -2.5, BloodBandParams());
        QCOMPARE(ch5.found, found);
        QCOMPARE(ch5.pixels, pixels);
        QCOMPARE(ch5.roi, cv::Rect(210, top, 319, bottom - top));
    }

    void ch5Columns()
    {
        cv::Mat mask(480, 640, CV_8UC1, cv::Scalar(0));
        SReactionBandPair pair;
        pair.upper.centerY = 150.5;
        pair.lower.centerY = 391.0;
        // Shifted right the area ends at the image's edge, left at column 0.
        QCOMPARE(bloodFindCh5Band(mask, pair, 150, 0, BloodBandParams()).roi, cv::Rect(348, 305, 292, 62));
        // The nominal left column is 198, and 198 - 200 = -2 is cut off at 0. The right edge stays
        // where it was, so the width falls from 319 to 317.
        QCOMPARE(bloodFindCh5Band(mask, pair, -200, 0, BloodBandParams()).roi, cv::Rect(0, 305, 317, 62));
        // Cut toward zero, not rounded: 304.75 gives 304, 366.75 gives 366.
        QCOMPARE(bloodFindCh5Band(mask, pair, 0, -0.25, BloodBandParams()).roi, cv::Rect(198, 304, 319, 62));
        // 305.75 and 367.75 become 305 and 367. Rounding would have given 306 and 368.
        QCOMPARE(bloodFindCh5Band(mask, pair, 0, 0.75, BloodBandParams()).roi, cv::Rect(198, 305, 319, 62));
    }

    void texts()
    {
        BloodBandVerdict v;
        v.name = "CH2";
        v.state = 1;
        v.score = 0.75;
        QCOMPARE(bloodVerdictLabel(v), std::string("CH2 YES 0.75 band"));
        v.name = "CH3";
        v.state = 0;
        v.score = 0.126;
        QCOMPARE(bloodVerdictLabel(v), std::string("CH3 NO 0.13 band"));
        v.state = 2;
        QCOMPARE(bloodVerdictLabel(v), std::string("CH3 NOSURE 0.13 band"));
        // A state outside 0 to 2 must still give a readable label.
        v.state = 5;
        QCOMPARE(bloodVerdictLabel(v), std::string("CH3 UNKNOWN 0.13 band"));
        QCOMPARE(bloodPairLabel(4.125, cv::Point(12, -4)), std::string("compare pair OK edge=4.125 off=(12,-4)"));
        QCOMPARE(bloodCh5Label(true, 2300), std::string("CH5 band n2300"));
        // The mark changes from band to fb when the default rows are used, and the pixel count is
        // printed in both cases.
        QCOMPARE(bloodCh5Label(false, 1400), std::string("CH5 fb n1400"));

        // The text sits 6 rows above the strip but never higher than row 14, so that it stays
        // readable at the top of the picture: 5 - 6 would lie outside.
        QCOMPARE(bloodVerdictLabelOrigin(cv::Rect(112, 5, 374, 10), cv::Point(0, 0)), cv::Point(112, 14));
        // The shift is added first: 146 + 2 - 6 = 142, and 0 - 3 is limited to column 0.
        QCOMPARE(bloodVerdictLabelOrigin(cv::Rect(0, 146, 374, 10), cv::Point(-3, 2)), cv::Point(0, 142));
        QCOMPARE(bloodVerdictLabelOrigin(cv::Rect(112, 20, 374, 10), cv::Point(0, 0)), cv::Point(112, 14));
        QCOMPARE(bloodVerdictLabelOrigin(cv::Rect(112, 21, 374, 10), cv::Point(0, 0)), cv::Point(112, 15));

        // The mean of both shifts, rounded half to even: 2.5 becomes 2 and -1.5 becomes -2.
        QCOMPARE(bloodDrawingShift(cv::Point(3, -2), cv::Point(2, -1)), cv::Point(2, -2));
        QCOMPARE(bloodDrawingShift(cv::Point(4, 1), cv::Point(1, 2)), cv::Point(2, 2));
        QCOMPARE(bloodDrawingShift(cv::Point(-3, 0), cv::Point(0, 0)), cv::Point(-2, 0));
    }

    void verdictLogLine()
    {
        QCOMPARE(verdictLine(),
                 QStringLiteral("[BloodBand] CH3 hct=NORMAL state=NOSURE score=0.123 dRing=-3.46 dChan=1.00 "
                                "cmpRed%%=42.5 finRed%%=38.0 maxRg=17.13 band=1 n=3540 dy=-4.00 "
                                "roi=(112,386,374,11) reason=reaction_incomplete ringRoi=(270,370,60,42) "
                                "bandWin=(130,100) dBand=-0.50 finBandRed%%=61.2"));
        // A new verdict starts as NOSURE, so only the haematocrit class has to be set for this
        // check.
        BloodBandVerdict v;
        v.hct = 0;
        QVERIFY(bloodVerdictLogLine(v).contains(QLatin1String(" hct=LOW state=NOSURE ")));
        v.hct = 2;
        v.state = 3;
        QVERIFY(bloodVerdictLogLine(v).contains(QLatin1String(" hct=HIGH state=UNKNOWN ")));
    }

    void inputRejected()
    {
        const BloodCheckConfig check;
        const cv::Mat colour = standardCard();
        cv::Mat grey;
        cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
        // A one-channel finish picture, a missing compare picture and a missing finish picture all
        // end with the same reason and without an annotated picture.
        for (const auto& images : {std::make_pair(grey, colour), std::make_pair(colour, cv::Mat()),
                                   std::make_pair(cv::Mat(), colour)}) {
            const BloodResult r = check.detectByBloodBand(images.first, cv::Mat(), images.second);
            QCOMPARE(r.reason, std::string("image_load_failed"));
            QVERIFY(!r.valid);
            QVERIFY(r.annotated.empty());
        }
        QVERIFY(tqtest::logText("main").contains(QLatin1String("] [BloodBand] rejected reason=image_load_failed")));
    }

    void pairRejected()
    {
        DetectorConfig config;
        // Chooses the compare photograph as the one to draw on. The second half of this test uses
        // the default and gets the finish photograph back.
        config.bandParams.annotateFinish = false;
        const cv::Mat compare(480, 640, CV_8UC3, cv::Scalar::all(150));
        const cv::Mat finish = standardCard();
        const BloodResult r = BloodCheckConfig(config).detectByBloodBand(finish, cv::Mat(), compare);
        QCOMPARE(r.reason, std::string("band_pair_not_found"));
        QVERIFY(!r.valid);
        QVERIFY(!r.comparePairFound);
        // An undrawn deep copy of the compare photograph.
        QCOMPARE(cv::norm(r.annotated, compare, cv::NORM_INF), 0.0);
        // Equal pixels at a different address: the caller may draw on the result without changing
        // the input.
        QVERIFY(r.annotated.data != compare.data);
        QVERIFY(tqtest::logText("main").contains(
            QLatin1String("] [BloodBand] rejected source=compare reason=band_pair_not_found")));

        const BloodResult a = BloodCheckConfig().detectByBloodBand(
            finish, cv::Mat(), card({{146, 155}, {386, 396}, {370, 379}}));
        QCOMPARE(a.reason, std::string("band_pair_ambiguous"));
        QCOMPARE(cv::norm(a.annotated, finish, cv::NORM_INF), 0.0);
    }

    void alignmentRejected()
    {
        // The finish photograph shows nothing the ring could be matched to.
        const cv::Mat finish(480, 640, CV_8UC3, cv::Scalar::all(150));
        const BloodResult r = BloodCheckConfig().detectByBloodBand(finish, cv::Mat(), standardCard());
        QCOMPARE(r.reason, std::string("finish_ring_alignment_failed"));
        QVERIFY(!r.valid);
        // The channels are not judged after a failed alignment, so their verdicts stay empty.
        QCOMPARE(r.bandVerdicts[0].reason, std::string());
        QVERIFY(tqtest::logText("main").contains(
            QLatin1String("] [BloodBand] rejected reason=finish_ring_alignment_failed")));
    }

    void unchangedCard()
    {
        const cv::Mat compare = standardCard();
        // Each half has its own shift, one pixel apart in both directions. This is close enough to
        // be accepted and different enough to show that each channel uses its own.
        const cv::Mat finish = movedHalves(compare, cv::Point(3, -2), cv::Point(2, -1));
        const BloodResult r = BloodCheckConfig().detect(finish, compare);
        QCOMPARE(r.reason, std::string());
        QVERIFY(r.valid);
        QVERIFY(r.locatorValid);
        QVERIFY(r.comparePairFound);
        QVERIFY(!r.ch5BandFound);
        QVERIFY(!r.referenceValid);
        QVERIFY(!r.channelReferenceValid[0] && !r.channelReferenceValid[1]);
        // No red between the bands: the default CH5 rows at offY' -4.
        QCOMPARE(r.ch5Roi, cv::Rect(210, 301, 319, 62));
        QCOMPARE(r.channels[2].channel, 5);
        QCOMPARE(r.channels[2].roi, r.ch5Roi);
        QCOMPARE(r.channels[2].state, 2);
        QVERIFY(r.pairEdgeScore >= 2.2);
        QVERIFY(r.pairUniqueness >= 0.35);

        for (int i = 0; i < 2; ++i) {
            const BloodBandVerdict& v = r.bandVerdicts[i];
            const ChannelResult& c = r.channels[i];
            QCOMPARE(v.state, 0);
            QCOMPARE(v.reason, std::string("not_agglutinated"));
            // The channel numbers are 1 and 2 although the verdicts are named CH2 and CH3; the
            // third entry carries the number 5.
            QCOMPARE(c.channel, i + 1);
            QCOMPARE(c.state, v.state);
            QCOMPARE(c.roi, v.roi);
            QCOMPARE(c.score, v.score);
            QCOMPARE(c.maxRg, v.maxRg);
            // The verdict holds a percentage, the channel result a share from 0 to 1.
            QCOMPARE(c.redPixelRatio, v.compareRedPercent / 100);
        }
        QCOMPARE(r.bandVerdicts[0].roi, cv::Rect(112, 146, 374, 10));
        QCOMPARE(r.bandVerdicts[1].roi, cv::Rect(112, 386, 374, 11));
        QCOMPARE(r.bandVerdicts[0].ringRoi, cv::Rect(270, 132, 60, 36));  // rows round(136 - 4) .. round(172 - 4)
        // Rows 370 to 411 for the lower ring, a taller zone than the 36 rows of the upper one.
        QCOMPARE(r.bandVerdicts[1].ringRoi, cv::Rect(270, 370, 60, 42));
        QCOMPARE(int(mapBloodResult(r, BloodProjectDog)), 2);

        // Each channel is drawn where its content lies in the finish photograph.
        const auto at = [&](int x, int y) { return r.annotated.at<cv::Vec3b>(y, x); };
        QCOMPARE(at(200 + 3, 146 - 2), cv::Vec3b(0, 200, 0));
        // The last row of the lower strip is 386 + 11 - 1 = 396, and the shift of -1 puts the
        // drawn edge on 395.
        QCOMPARE(at(200 + 2, 386 + 11 - 1 - 1), cv::Vec3b(0, 200, 0));

        // The CH5 rectangle follows the mean of the two shifts, (2, -2): its
        // left edge (column 210 + 2) where no CH5 overlay lies.
        int darkest = 208;
        for (int x = 208; x < 218; ++x)
            if (at(x, 330)[0] < at(darkest, 330)[0])
                darkest = x;
        QCOMPARE(darkest, 212);
        QCOMPARE(at(212, 330), cv::Vec3b(141, 141, 141)); // grey: CH5 not found

        const QString log = tqtest::logText("main");
        QVERIFY(log.contains(QLatin1String("] [BloodCheck] dispatch=bloodBand source=compare")));
        // Edge score and uniqueness are matched by their format only, while the offset and the CH5
        // area have to be exact.
        QVERIFY(log.contains(QRegularExpression(QStringLiteral(
            R"(\] \[BloodBand\] source=compare pair=1 edge=\d+\.\d{3} uniq=\d+\.\d{3} off=\(12,-4\) locatorValid=1 )"
            R"(ch5Band=0 ch5Roi=\(210,301,319,62\) upperBand=1 lowerBand=1)"))));
        QVERIFY(log.contains(
            QRegularExpression(QStringLiteral(R"(\] \[BloodBand\] gap=240\.5 ringX=300\.\d finishCH2=\(3,-2\) )"
                                              R"(finishCH3=\(2,-1\))"))));
        // The finish picture is the compare card with its content moved, so after a correct
        // alignment each difference is zero. A wrong shift would show up here as a drop.
        QVERIFY(log.contains(QLatin1String("] [BloodBand] CH2 hct=HIGH state=NO score=0.000 dRing=0.00 dChan=0.00")));
        QVERIFY(log.contains(QLatin1String(" reason=not_agglutinated ringRoi=(270,370,60,42) bandWin=(112,100)")));
    }

    void compareAnnotation()
    {
        // Drawn on the compare photograph the rectangles lie exactly on the
        // measured ones, whatever the finish shift.
        DetectorConfig config;
        config.bandParams.annotateFinish = false;
        const cv::Mat compare = standardCard();
        const BloodResult r =
            BloodCheckConfig(config).detect(moved(compare, cv::Point(3, -2)), compare);
        QVERIFY(r.valid);
        const cv::Rect roi = r.bandVerdicts[0].roi;
        QCOMPARE(r.annotated.at<cv::Vec3b>(roi.y, 200), cv::Vec3b(0, 200, 0));
        QCOMPARE(r.annotated.at<cv::Vec3b>(roi.y + roi.height - 1, 200), cv::Vec3b(0, 200, 0));
        // The band window of a NO verdict is drawn twice as thick.
        const cv::Rect win = r.bandVerdicts[0].bandWindow;
        // The second row of the window is coloured as well, which a line one pixel wide would
        // leave untouched.
        QCOMPARE(r.annotated.at<cv::Vec3b>(win.y + 1, win.x + win.width / 2), cv::Vec3b(0, 200, 0));
    }

    void finishStripOutside()
    {
        // The finish photograph is narrower, and its upper half lies 3
        // columns further right: only the upper finish strip leaves it.
        const cv::Mat compare = standardCard();
        // The strip covers columns 112 to 485. Moved by 3 its upper copy ends at 488, beyond the
        // last finish column 486, while the unmoved lower strip still fits.
        const cv::Mat finish = movedHalves(compare, cv::Point(3, 0), cv::Point(0, 0)).colRange(0, 487).clone();
        const BloodResult r = BloodCheckConfig().detectByBloodBand(finish, cv::Mat(), compare);
        QCOMPARE(r.reason, std::string("roi_out_of_bounds"));
        QVERIFY(!r.valid);
        QCOMPARE(r.bandVerdicts[0].reason, std::string("roi_out_of_bounds"));
        QCOMPARE(r.bandVerdicts[0].name, std::string("CH2"));
        QCOMPARE(r.bandVerdicts[0].hct, 1);
        QVERIFY(!r.bandVerdicts[0].decided);
        // One strip outside rejects the whole result, but the other channel is still judged and
        // keeps its verdict for the log and the caller.
        QCOMPARE(r.bandVerdicts[1].reason, std::string("not_agglutinated"));
        QVERIFY(r.bandVerdicts[1].decided);
        QCOMPARE(r.channels[0].channel, 0); // channel results untouched
        QCOMPARE(cv::norm(r.annotated, finish, cv::NORM_INF), 0.0);
        QVERIFY(tqtest::logText("main").contains(QLatin1String("] [BloodBand] rejected reason=roi_out_of_bounds")));
    }
};

// The test class is declared in this source file, so the moc output has to be included after it or
// its meta object would be undefined at link time.
TQ_TEST_MAIN(TestBloodBand)
#include "tst_bloodband.moc"
