// The band method: locate the reaction-band pair in the compare photograph,
// align the finish photograph to it, measure each reaction channel in both
// photographs and judge it by how its redness changed.

#include "Analyse/BloodType/bloodbandfunctions.h"

#include "Analyse/BloodType/bloodlog.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Nearest integer, halves to even (the default rounding mode).
int roundEven(double v)
{
    // std::nearbyint follows the current rounding mode, so 2.5 gives 2 and 3.5 gives 4 only while
    // that mode is left at its default.
    return int(std::nearbyint(v));
}

double nominalRingX(const BloodBandParams& p)
{
    // Dividing by 2.0 keeps the half column: edges at 154 and 223 give 188.5, not 188.
    return (p.ringLeft + p.ringRight) / 2.0;
}

double nominalBandDistance(const BloodBandParams& p)
{
    return p.lowerBandCenterY - p.upperBandCenterY;
}

// Columns searched for the ring, and the wider range the combined profile
// is built over.
struct RingWindow
{
    int lo = 0, hi = 0, loW = 0, hiW = 0;
};

// With a nominal centre of 188.5 and 400 columns, lo and hi become 118 and 258, loW and hiW 88 and
// 288. The margin of 30 columns at both sides keeps the 50-column sums in testPair inside the
// profile. hi is inclusive, hiW exclusive.
RingWindow ringWindow(int cols, const BloodBandParams& p)
{
    const double c = nominalRingX(p);
    RingWindow w;
    w.lo = std::max(30, roundEven(c - 70));
    w.hi = std::min(cols - 30, roundEven(c + 70));
    w.loW = std::max(30, w.lo - 30);
    w.hiW = std::min(cols - 30, w.hi + 30);
    return w;
}

// The span only has to overlap the window lo..hi, not lie within it: for 118..258 a band from
// column 250 to 300 takes part, one from 260 to 300 does not.
bool bandTakesPart(const BloodBand& b, const BloodBandParams& p, const RingWindow& w)
{
    return b.height <= p.maxBandHeight && b.maxX - b.minX >= p.minBandSpan && b.minX <= w.hi && b.maxX >= w.lo;
}

// Mean clipped edge strength per column over the 37 rows around the band;
// false when those rows do not fit into the photograph.
bool edgeProfile(const cv::Mat& edges, const BloodBand& b, std::vector<double>& profile)
{
    const int r0 = roundEven(b.centerY);
    // The loop reads rows r0 - 18 to r0 + 18, so the first centre accepted is row 18 and the last
    // is rows - 19.
    if (r0 <= 17 || r0 + 18 >= edges.rows)
        return false;
    profile.assign(size_t(edges.cols), 0.0);
    for (int r = r0 - 18; r <= r0 + 18; ++r) {
        const float* row = edges.ptr<float>(r);
        // The sign is dropped so that dark-to-light and light-to-dark edges count alike. The cap
        // of 40 keeps a single very strong row from carrying the whole column.
        for (int x = 0; x < edges.cols; ++x)
            profile[size_t(x)] += std::min(double(std::fabs(row[x])), 40.0) / 37.0;
    }
    return true;
}

// The rules of one search pass. localBaseline takes no part in the pair test itself; it is only
// noted in the accepted pair, where the channel judgement later reads it.
struct PairAttempt
{
    double maxDistance = 0;
    bool toleranceTest = true;
    bool firstOnly = false;
    bool localBaseline = false;
};

// Tests one candidate pair, the cheap geometric conditions first and the edge profiles after. pair
// is written only once every condition holds, so a refused candidate leaves an earlier accepted
// one in place.
bool testPair(const cv::Mat& edges, const BloodBand& u, const BloodBand& l, const BloodBandParams& p,
              const RingWindow& w, const PairAttempt& attempt, SReactionBandPair& pair)
{
    const double distance = l.centerY - u.centerY;
    if (!bandTakesPart(l, p, w) || distance > attempt.maxDistance)
        return false;
    // In the strict attempt maxDistance already is the nominal distance plus the tolerance, so
    // this test adds the lower limit: with 260 and 20, only 240 to 280 rows pass.
    if (attempt.toleranceTest && std::fabs(distance - nominalBandDistance(p)) > p.gapTolerance)
        return false;

    std::vector<double> pu, pl;
    if (!edgeProfile(edges, u, pu) || !edgeProfile(edges, l, pl))
        return false;

    // Both bands must show the ring's edges at the same columns.
    std::vector<double> combined(size_t(edges.cols), 0.0);
    // Each column gets the mean over the 50 columns around it, taken from the weaker band. Sums of
    // 500 and 100 give 2.0, so an edge seen in one band alone scores low.
    for (int x = w.loW; x < w.hiW; ++x) {
        double su = 0, sl = 0;
        for (int k = x - 25; k <= x + 24; ++k) {
            su += pu[size_t(k)];
            sl += pl[size_t(k)];
        }
        combined[size_t(x)] = std::min(su, sl) / 50.0;
    }

    double best = 0;
    int bestX = -1;
    // combined is filled only up to hiW - 1, and near the right border hi can equal hiW. The
    // strict comparison below keeps the leftmost of equal peaks, and bestX stays -1 when no column
    // has any edge.
    const int peakEnd = std::min(w.hi, w.hiW - 1);
    for (int x = w.lo; x <= peakEnd; ++x) {
        if (combined[size_t(x)] > best) {
            best = combined[size_t(x)];
            bestX = x;
        }
    }
    if (bestX < 0 || best < p.minEdgePeak)
        return false;

    // The rival peak must lie more than 60 columns away. The summing windows are 50 wide, so the
    // two share no columns and the best peak's own flank cannot count as a rival.
    double second = 0;
    for (int x = w.lo; x <= peakEnd; ++x)
        if (std::abs(x - bestX) > 60)
            second = std::max(second, combined[size_t(x)]);
    if (best - second < p.minEdgeUniqueness)
        return false;

    // The ring centre is a weighted mean of the columns near the peak. The weaker band's strength
    // less 1 is the weight, so faint noise counts for nothing: strengths 5 and 3 weigh 2.
    double total = 0, weighted = 0;
    for (int x = bestX - 30; x <= bestX + 30; ++x) {
        if (x < 0 || x >= edges.cols)
            continue;
        const double weight = std::max(std::min(pu[size_t(x)], pl[size_t(x)]) - 1.0, 0.0);
        total += weight;
        weighted += x * weight;
    }
    // Too little edge gives no dependable centre; this also keeps the division below away from
    // zero.
    if (total < 25)
        return false;
    const double ringX = weighted / total;
    // The peak lies within about 70 columns of the nominal centre, but the weighted mean can drift
    // up to 30 further, hence a limit of its own.
    if (std::fabs(ringX - nominalRingX(p)) > 80)
        return false;

    pair.upper = u;
    pair.lower = l;
    pair.ringX = ringX;
    pair.edgeScore = best;
    pair.uniqueness = best - second;
    pair.localBaseline = attempt.localBaseline;
    return true;
}

// Returns how many pairs passed, at most 1 with firstOnly. When several pass, pair holds the last
// of them, so the caller has to look at the count before using it.
int searchPairs(const cv::Mat& edges, const std::vector<BloodBand>& uppers, const std::vector<BloodBand>& lowers,
                const BloodBandParams& p, const PairAttempt& attempt, SReactionBandPair& pair)
{
    const RingWindow w = ringWindow(edges.cols, p);
    // Happens when the photograph is too narrow, or the nominal ring lies too far outside it, for
    // the margins to leave a column.
    if (w.hi < w.lo)
        return 0;
    int accepted = 0;
    for (const BloodBand& u : uppers) {
        if (!bandTakesPart(u, p, w))
            continue;
        // The lower list runs from the bottom upward: once a candidate lies
        // less than 224 rows below, all further ones do too.
        for (const BloodBand& l : lowers) {
            if (l.centerY - u.centerY < 224)
                break;
            if (testPair(edges, u, l, p, w, attempt, pair)) {
                ++accepted;
                if (attempt.firstOnly)
                    return 1;
            }
        }
    }
    return accepted;
}

} // namespace

// Horizontal derivative of the grey image, strong at upright edges. The 3x3 Sobel weights add up
// to 8 for a slope of one grey level per column, so the factor 0.125 returns exactly 1. The float
// type keeps the sign, which the template match uses.
cv::Mat bloodRingEdges(const cv::Mat& image)
{
    cv::Mat grey, edges;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    cv::Sobel(grey, edges, CV_32F, 1, 0, 3, 0.125, 0, cv::BORDER_DEFAULT);
    return edges;
}

// Runs up to four attempts: strict then loose with localBaseline off, then the same with it on.
// The first attempt that finds anything ends the search. On failure pair may still hold a
// candidate, so only the return value tells whether it counts.
bool bloodLocatePair(const cv::Mat& compare, const BloodBandParams& params, SReactionBandPair& pair,
                     std::string& reason)
{
    // Edges come from the photograph as taken, while the bands are searched in the
    // colour-compensated copy.
    const cv::Mat edges = bloodRingEdges(compare);
    const cv::Mat compensated = bloodCompensateGreenCast(compare);
    pair = SReactionBandPair();

    const double near = nominalBandDistance(params) + params.gapTolerance;
    std::vector<BloodBand> uppers, lowers;
    for (bool localBaseline : {false, true}) {
        bloodReactionBandsBidirectional(compensated, params.minBandPixels, params.minBandRows, params.minRowPixels,
                                        localBaseline, uppers, lowers);
        // The strict attempt keeps to the tolerance and counts every match, so that doubt shows.
        // The loose one takes the first pair 224 to 360 rows apart and can never be ambiguous.
        const PairAttempt attempts[2] = {{near, true, false, localBaseline}, {360, false, true, localBaseline}};
        for (const PairAttempt& attempt : attempts) {
            const int found = searchPairs(edges, uppers, lowers, params, attempt, pair);
            if (found == 1) {
                reason.clear();
                return true;
            }
            // Several strict matches end the search at once; the loose attempt would merely pick
            // the first of them.
            if (found > 1) {
                reason = "band_pair_ambiguous";
                return false;
            }
        }
    }
    reason = "band_pair_not_found";
    return false;
}

// Cuts a 71 by 45 patch around the anchor from the compare edges and looks for it in the finish
// edges, up to ringSearchRadius away in each direction. shift is written only after a usable peak
// was found, but then also when the result is too weak for true.
bool bloodAlignFinishRing(const cv::Mat& compareEdges, const cv::Mat& finishEdges, const cv::Point& anchor,
                          const BloodBandParams& params, cv::Point& shift, double* score, double* margin)
{
    // Zeroed before the early returns, so an alignment that was never measured fails the score and
    // margin limits in bloodAcceptRingAlignment.
    if (score)
        *score = 0;
    if (margin)
        *margin = 0;
    const int r = params.ringSearchRadius;
    const cv::Rect templ(anchor.x - 35, anchor.y - 22, 71, 45);
    // The intersection equals the rectangle only when it lies wholly inside. A region reaching
    // past the border would make OpenCV throw.
    if ((templ & cv::Rect(0, 0, compareEdges.cols, compareEdges.rows)) != templ)
        return false;
    // Growing the patch by r on every side makes the match map 2r + 1 wide and high, with index r
    // standing for no shift at all.
    const cv::Rect area(anchor.x - 35 - r, anchor.y - 22 - r, 71 + 2 * r, 45 + 2 * r);
    if ((area & cv::Rect(0, 0, finishEdges.cols, finishEdges.rows)) != area)
        return false;

    const cv::Mat t = compareEdges(templ);
    cv::Scalar mean, stddev;
    cv::meanStdDev(t, mean, stddev);
    // An almost flat patch has no structure to match, and the normalised correlation would divide
    // by nearly zero.
    if (stddev[0] < 1.0)
        return false;

    cv::Mat match;
    cv::matchTemplate(finishEdges(area), t, match, cv::TM_CCOEFF_NORMED);
    double best = 0;
    cv::Point p;
    cv::minMaxLoc(match, nullptr, &best, nullptr, &p);
    // A peak on the border may have a better one beyond the searched range.
    if (!std::isfinite(best) || p.x == 0 || p.y == 0 || p.x == match.cols - 1 || p.y == match.rows - 1)
        return false;

    // The 9 by 9 surroundings of the peak are overwritten with -1, the lowest correlation, so that
    // the second maximum is a different place and not the slope of the same peak.
    const cv::Rect around = cv::Rect(p.x - 4, p.y - 4, 9, 9) & cv::Rect(0, 0, match.cols, match.rows);
    match(around).setTo(-1.0);
    double second = 0;
    cv::minMaxLoc(match, nullptr, &second);

    // With r = 10, a peak at column 12 means the finish content lies 2 columns further right than
    // in the compare photograph.
    shift = cv::Point(p.x - r, p.y - r);
    if (score)
        *score = best;
    if (margin)
        *margin = best - second;
    // The height of the peak alone is not enough: a repeating pattern can score high in several
    // places, which shows as a small margin.
    return best >= params.minRingCorrelation && best - second >= params.minRingMargin;
}

// Decides on both alignments together. Shifts of (4,1) and (2,-1) differ by 2 each way and may
// pass, while a difference of 4 in either direction is refused whatever the scores.
bool bloodAcceptRingAlignment(const SRingAlignment& upper, const SRingAlignment& lower)
{
    const cv::Point d = upper.shift - lower.shift;
    if (std::abs(d.x) > 3 || std::abs(d.y) > 3)
        return false;
    if (upper.ok && lower.ok)
        return true;
    // One strong alignment carries a weak one that agrees with it.
    if (upper.ok && upper.score >= 0.8 && lower.score >= 0.2 && lower.margin >= 0.04)
        return true;
    if (lower.ok && lower.score >= 0.8 && upper.score >= 0.2 && upper.margin >= 0.04)
        return true;
    // Without a strong partner both must reach a middling score and margin, and the permitted
    // disagreement shrinks from 3 to 2 pixels.
    return std::abs(d.x) <= 2 && std::abs(d.y) <= 2 && upper.score >= 0.35 && upper.margin >= 0.06
           && lower.score >= 0.35 && lower.margin >= 0.06;
}

// Mean vertical offset of the two bands from their nominal rows: 4 and 6 rows too low give 5. It
// stays unrounded because the CH5 fallback adds its default rows before cutting to whole ones.
double bloodCardOffsetYRaw(const SReactionBandPair& pair, const BloodBandParams& params)
{
    return ((pair.upper.centerY - params.upperBandCenterY) + (pair.lower.centerY - params.lowerBandCenterY)) / 2;
}

// Columns come from the ring centre and rows from the bands, each rounded separately. Added to
// nominal coordinates, the result gives positions in the compare photograph.
cv::Point bloodCardOffset(const SReactionBandPair& pair, const BloodBandParams& params)
{
    return cv::Point(roundEven(pair.ringX - nominalRingX(params)), roundEven(bloodCardOffsetYRaw(pair, params)));
}

// Collects runs of red rows between the two reaction bands within the CH5 columns. When they hold
// too few pixels in all, the region falls back to default rows, yet pixels keeps the count found.
SCh5Band bloodFindCh5Band(const cv::Mat& redMask, const SReactionBandPair& pair, int offsetX, double offsetYRaw,
                          const BloodBandParams& params)
{
    const int x0 = std::max(params.ch5Left + offsetX, 0);
    const int x1 = std::min(params.ch5Right + offsetX, redMask.cols);
    const double top = std::min(pair.upper.centerY, pair.lower.centerY);
    const double bottom = std::max(pair.upper.centerY, pair.lower.centerY);

    SCh5Band ch5;
    int firstRow = 0, endRow = 0;
    bool any = false;
    if (x1 - x0 > 1 && !redMask.empty()) {
        const cv::Mat cols = redMask.colRange(x0, x1);
        std::vector<int> counts(size_t(cols.rows));
        for (int y = 0; y < cols.rows; ++y)
            counts[size_t(y)] = cv::countNonZero(cols.row(y));
        // A run is an unbroken series of rows with at least 3 red pixels each; one weaker row ends
        // it. y already stands behind the run when its length is checked, so continue cannot loop
        // forever.
        int y = 0;
        while (y < cols.rows) {
            if (counts[size_t(y)] < 3) {
                ++y;
                continue;
            }
            const int first = y;
            int pixels = 0;
            while (y < cols.rows && counts[size_t(y)] >= 3)
                pixels += counts[size_t(y++)];
            const int last = y - 1;
            if (last - first + 1 < params.minBandRows || pixels < params.minCh5RunPixels)
                continue;
            const double center = (first + last) / 2.0;
            // The centre must keep a margin from both reaction bands, otherwise their own red rows
            // would be taken for CH5.
            if (!(center > top + params.ch5BandMargin && center < bottom - params.ch5BandMargin))
                continue;
            // Accepted runs are merged: rows 100 to 110 and 130 to 140 give a region from 100 up
            // to, but not including, 141. The gap is covered, but its pixels are not counted.
            ch5.pixels += pixels;
            firstRow = any ? std::min(firstRow, first) : first;
            endRow = any ? std::max(endRow, last + 1) : last + 1;
            any = true;
        }
    }
    ch5.found = any && ch5.pixels >= params.minCh5Pixels;
    if (!ch5.found) {
        firstRow = int(offsetYRaw + params.ch5DefaultTop);
        endRow = int(offsetYRaw + params.ch5DefaultBottom);
    }
    ch5.roi = cv::Rect(x0, firstRow, std::max(x1 - x0, 0), std::max(endRow - firstRow, 0));
    return ch5;
}

// Compares one channel's finish profile with its compare profile and also reads the other
// channel's, to tell a real change from one both share. Rules choose the state first; the score is
// then bounded to agree with a yes or no.
BloodBandVerdict bloodJudgeChannel(const SChannelProfile& pc, const SChannelProfile& pf,
                                   const SChannelProfile& otherPc, const SChannelProfile& otherPf,
                                   const BloodBand& band, bool upper, bool localBaseline,
                                   const BloodBandParams& params)
{
    BloodBandVerdict v;
    v.name = upper ? "CH2" : "CH3";
    if (!pc.valid || !pf.valid) {
        v.reason = "roi_out_of_bounds";
        return v;
    }

    // All differences are finish minus compare, so a negative value means that red was lost.
    const double dRing = pf.zoneMeanRg - pc.zoneMeanRg;
    const double dCore = pf.zoneCoreMeanRg - pc.zoneCoreMeanRg;
    double dMean = pf.meanRg - pc.meanRg;
    const double dHead = pf.headMeanRg - pc.headMeanRg;
    const double dWindow = pf.windowMeanRg - pc.windowMeanRg;
    const double dBand = pf.weightedWindowMeanRg - pc.weightedWindowMeanRg;
    const double dPeak = pf.peakMeanRg - pc.peakMeanRg;
    const double maxCompareRg = std::max(pc.meanRg, otherPc.meanRg);
    const double maxCompareBandRg = std::max(pc.weightedWindowMeanRg, otherPc.weightedWindowMeanRg);

    // Haematocrit class: reported only.
    if (localBaseline || (pc.redPercent < 20 && pc.meanRg < 16 && pc.windowRedPercent < 25))
        v.hct = 0;
    else if (pc.redPercent >= 50 || pf.redPercent >= 48 || pc.windowRedPercent >= 65)
        v.hct = 2;
    else
        v.hct = 1;

    // Redness change of the strip outside the ring zone, where the compare
    // photograph shows blood.
    double outsideShift = 0;
    // Keeps "too few columns to tell" apart from a measured shift of 0; dropRule asks for it
    // explicitly.
    bool enoughColumns = false;
    if (pc.bandStart >= 0 && pf.bandStart >= 0 && pc.columnRg.size() == pf.columnRg.size()
        && pc.coreRg.size() == pf.coreRg.size()) {
        const int length = int(pc.columnRg.size());
        // Only columns inside the band in both photographs are compared. Both ends are inclusive,
        // so the upper one is held to the last valid index of both column arrays.
        const int from = std::max({pc.bandStart, pf.bandStart, 0});
        const int to = std::min({pc.bandEnd, pf.bandEnd, length - 1, int(pc.coreRg.size()) - 1});
        double sum = 0;
        int count = 0;
        for (int x = from; x <= to; ++x) {
            if (x >= 154 && x <= 222)
                continue;
            if (pc.coreRg[size_t(x)] >= 2.0 && pf.coreRg[size_t(x)] >= 0) {
                sum += pf.columnRg[size_t(x)] - pc.columnRg[size_t(x)];
                ++count;
            }
        }
        // At least 80 columns are needed for the mean to count. A sum of -320 over 80 columns
        // gives -4, just enough for the -3.8 limit in dropRule.
        if (count >= 80) {
            enoughColumns = true;
            outsideShift = sum / count;
        }
    }

    // The other channel's ring redness can bleed into this one's compare ring.
    const double otherRingExcess = otherPc.zoneMeanRg - pc.zoneMeanRg;
    // Example: compare rings of 5 here and 9 there give an excess of 4. With finish rings of 2 and
    // 7 the correction is 2.6, and the ring change goes from -3 to -5.6.
    const double crossTalk =
        (otherRingExcess >= 3.0 && pf.zoneMeanRg < 2.5 && otherPf.zoneMeanRg >= 6.0) ? 0.65 * otherRingExcess : 0;
    double adjRing = dRing - crossTalk;

    // Here the compare ring shows hardly any red and the finish ring is below zero, so its own
    // difference says little. The redder channel's compare mean serves as the start instead: -2
    // against 3 gives -5. std::min never weakens a drop.
    if (localBaseline && pc.zoneMeanRg < 1.2 && pf.zoneMeanRg < -1.5 && pf.meanRg < 0) {
        adjRing = std::min(adjRing, pf.zoneMeanRg - maxCompareRg);
        dMean = std::min(dMean, pf.meanRg - maxCompareRg);
    }

    // Positive when the band lost red. Both cases below can only lower it. In the first, a finish
    // peak still strongly red replaces the band's loss by the peak's, which is at most 3 there: a
    // loss of 6 with dPeak at -2 leaves 2.
    double bandDrop = -dBand;
    if (pf.peakMeanRg >= 15 && dPeak >= -3 && pf.windowRedPercent >= 45
        && ((pc.redPercent < 48 && adjRing > -2.2) || (dHead >= 8 && dCore > -2.8)))
        bandDrop = std::min(bandDrop, std::max(-dPeak, 0.0));
    else if (pf.spotCount == 0 && pf.windowStart > 219 && pf.windowMeanRg >= 22 && pf.windowRedPercent >= 70
             && dCore > -3.5)
        bandDrop = std::min(bandDrop, std::max(-0.5 * dWindow, 0.0));

    // Checked ahead of the yes and no outcomes further down, so it wins even when the
    // agglutination rules also hold.
    const bool incomplete = !localBaseline && pf.windowStart == 0 && pf.headSpotCount == 0 && pf.redPercent >= 30
                            && pf.redPercent < 45 && pf.weightedWindowMeanRg >= 23 && dBand >= -1
                            && (dHead >= 10 || (dRing <= -4 && dMean > -6.5));

    // The other channel lost its red while this one stays clearly red.
    const bool staysRed = otherPf.weightedWindowMeanRg <= 9 && otherPf.zoneMeanRg <= 1
                          && pf.weightedWindowMeanRg - otherPf.weightedWindowMeanRg >= 3.2
                          && pf.zoneMeanRg - otherPf.zoneMeanRg >= 2.5 && bandDrop < 3.8;

    // Red gathered into spots: besides a ring and band loss, the finish must show at least two
    // spots and more than the compare photograph did, in the whole strip or in its head.
    const bool spotRule =
        adjRing <= -1.2 && (bandDrop >= 3.5 || dWindow <= -9)
        && ((pf.spotCount > pc.spotCount && pf.spotCount > 1 && pf.spotArea >= 15)
            || (pf.redPercent < 45 && pf.headSpotCount > pc.headSpotCount && pf.headSpotCount > 1));

    // Loss of red without spots. With adjRing at -2.5 and a bandDrop of 4.6, a window 60 percent
    // red passes but one of 75 percent does not, unless bandDrop exceeds 5. The second half serves
    // samples that began strongly red and accepts smaller drops.
    const bool dropRule =
        (adjRing <= -2.0
         && ((bandDrop >= 4.5 && (pf.windowRedPercent < 72 || bandDrop > 5))
             || (enoughColumns && outsideShift <= -3.8 && bandDrop >= 2.0)))
        || (pc.redPercent >= 45 && dCore <= -2.2 && adjRing <= -1.5
            && ((dWindow <= -9.5 && dMean <= -9.5)
                || (pf.weightedWindowMeanRg < 29.8 && bandDrop >= 3.25 && (adjRing <= -2.0 || bandDrop >= 6.5))));

    const bool strongDrop = adjRing <= -2.2 || dCore <= -3.0;
    const bool redLeft = pf.headRedPercent >= 25 || (pf.headMeanRg >= 8.5 && pf.windowRedPercent >= 12)
                         || (dHead > -6 && dPeak > -6 && pf.redPercent >= 22 && bandDrop < 2.4);
    // A strong drop with no red left needs no further rule. The upper channel also passes when its
    // head keeps less than half the other's red, for example 29 against 60 percent. Everything
    // else depends on the two rules, and staysRed vetoes each path.
    bool agglutinated;
    if (strongDrop && !redLeft)
        agglutinated = !staysRed;
    else if (strongDrop && upper && pf.zoneMeanRg <= 2.4 && dCore <= -3.0 && otherPf.headRedPercent >= 50
             && pf.headRedPercent < 0.5 * otherPf.headRedPercent)
        agglutinated = !staysRed;
    else
        agglutinated = (spotRule || dropRule) && !staysRed;

    // Pale samples change less: their drops count more.
    double damping = 1;
    if (localBaseline || (pc.meanRg < 12 && pc.weightedWindowMeanRg < 14)) {
        // The factor runs from 0.4 to 1. A band value of 9 gives s = 0.5 and a damping of 0.7, so
        // with a scale of 5 a drop of 2.1 yields 0.6 instead of 0.42. The other channel's band
        // sets a floor at 85 percent.
        const double s = (std::max(pc.weightedWindowMeanRg, 0.85 * maxCompareBandRg) - 4) / 10;
        damping = s < 0 ? 0.4 : (s <= 1 ? 0.4 + 0.6 * s : 1.0);
    }
    // A gain in red counts as 0 and a large loss as no more than 1, so neither term can outweigh
    // its share.
    const double ringTerm = std::clamp(-adjRing / (params.ringDropScale * damping), 0.0, 1.0);
    // Takes the larger of the band's loss and the loss outside the ring; the latter is 0 when too
    // few columns were measured.
    const double bandTerm = std::clamp(std::max(bandDrop, -outsideShift) / (params.bandDropScale * damping), 0.0, 1.0);
    double score = params.ringWeight * ringTerm + params.bandWeight * bandTerm;

    const double maxRg = std::max({pc.meanRg, pf.meanRg, pc.zoneMeanRg, pf.zoneMeanRg});

    // An unsure channel keeps its raw score. A yes is raised to at least 0.75 and 0.15 above its
    // threshold, so a threshold of 0.65 gives 0.8 or more. A no is held down to its own limit.
    if (incomplete) {
        v.state = BloodChannelNoSure;
        v.reason = "reaction_incomplete";
    } else if (agglutinated) {
        const double yes = upper ? params.upperYesScore : params.lowerYesScore;
        v.state = BloodChannelYes;
        v.reason = "agglutinated";
        score = std::max(score, std::max(yes + 0.15, 0.75));
    } else {
        v.state = BloodChannelNo;
        v.reason = "not_agglutinated";
        score = std::min(score, upper ? params.upperNoScore : params.lowerNoScore);
    }
    v.decided = true;

    // For a no, the reported change and percentages come from the weighted band window; for other
    // states they come from the whole strip.
    const bool no = v.state == BloodChannelNo;
    v.score = score;
    v.dRing = dRing;
    v.dChan = no ? dBand : dMean;
    v.compareRedPercent = no ? pc.weightedWindowRedPercent : pc.redPercent;
    v.finishRedPercent = no ? pf.weightedWindowRedPercent : pf.redPercent;
    v.maxRg = maxRg;
    v.roi = pc.roi;
    v.ringRoi = pc.zoneRoi;
    // The window's start is taken from the finish profile but set on the compare strip, so the
    // caller has to add the channel's shift when drawing on the finish photograph.
    v.bandWindow = cv::Rect(pc.roi.x + pf.weightedWindowStart, pc.roi.y,
                            std::max(1, std::min(pc.roi.width, params.bandWindowWidth)), pc.roi.height);
    v.dBand = dBand;
    v.finishBandRedPercent = pf.weightedWindowRedPercent;
    v.bandFound = true;
    v.bandPixelCount = band.pixelCount;
    v.dy = band.centerY - (upper ? params.upperBandCenterY : params.lowerBandCenterY);
    return v;
}

cv::Point bloodDrawingShift(const cv::Point& upper, const cv::Point& lower)
{
    // Halves go to the even number here too: shifts of 3 and 4 give 4, while 2 and 3 give 2.
    return cv::Point(roundEven((upper.x + lower.x) / 2.0), roundEven((upper.y + lower.y) / 2.0));
}

std::string bloodVerdictLabel(const BloodBandVerdict& verdict)
{
    char score[32];
    std::snprintf(score, sizeof score, "%.2f", verdict.score);
    return verdict.name + " " + bloodChannelStateText(verdict.state) + " " + score + " band";
}

cv::Point bloodVerdictLabelOrigin(const cv::Rect& roi, const cv::Point& shift)
{
    // The text's baseline sits 6 rows above the box. The floor of 14 rows keeps the label visible
    // when the box touches the top edge.
    return cv::Point(std::max(roi.x + shift.x, 0), std::max(roi.y + shift.y - 6, 14));
}

std::string bloodCh5Label(bool found, int pixels)
{
    return std::string("CH5 ") + (found ? "band" : "fb") + " n" + std::to_string(pixels);
}

std::string bloodPairLabel(double edgeScore, const cv::Point& offset)
{
    char text[96];
    std::snprintf(text, sizeof text, "compare pair OK edge=%.3f off=(%d,%d)", edgeScore, offset.x, offset.y);
    return text;
}

QString bloodVerdictLogLine(const BloodBandVerdict& v)
{
    const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    // Each arg call fills the lowest-numbered marker still left, so the calls below must stay in
    // the order of the numbers.
    return QStringLiteral("[BloodBand] %1 hct=%2 state=%3 score=%4 dRing=%5 dChan=%6 cmpRed%%=%7 finRed%%=%8 "
                          "maxRg=%9 band=%10 n=%11 dy=%12 roi=(%13,%14,%15,%16) reason=%17 "
                          "ringRoi=(%18,%19,%20,%21) bandWin=(%22,%23) dBand=%24 finBandRed%%=%25")
        .arg(QString::fromStdString(v.name))
        .arg(QString::fromLatin1(bloodHctText(v.hct)))
        .arg(QString::fromLatin1(bloodChannelStateText(v.state)))
        .arg(fixed(v.score, 3))
        .arg(fixed(v.dRing, 2))
        .arg(fixed(v.dChan, 2))
        .arg(fixed(v.compareRedPercent, 1))
        .arg(fixed(v.finishRedPercent, 1))
        .arg(fixed(v.maxRg, 2))
        .arg(v.bandFound ? 1 : 0)
        .arg(v.bandPixelCount)
        .arg(fixed(v.dy, 2))
        .arg(v.roi.x)
        .arg(v.roi.y)
        .arg(v.roi.width)
        .arg(v.roi.height)
        .arg(QString::fromStdString(v.reason))
        .arg(v.ringRoi.x)
        .arg(v.ringRoi.y)
        .arg(v.ringRoi.width)
        .arg(v.ringRoi.height)
        .arg(v.bandWindow.x)
        .arg(v.bandWindow.width)
        .arg(fixed(v.dBand, 2))
        .arg(fixed(v.finishBandRedPercent, 1));
}

namespace {

// Colours are in OpenCV's blue, green, red order, so (0, 0, 255) is red.
const cv::Scalar kCh5Found(255, 160, 0);
const cv::Scalar kCh5Missing(140, 140, 140);
const cv::Scalar kPairColour(0, 200, 0);

cv::Scalar stateColour(int state)
{
    if (state == BloodChannelNo)
        return cv::Scalar(0, 200, 0);
    if (state == BloodChannelYes)
        return cv::Scalar(0, 0, 255);
    return cv::Scalar(0, 200, 255);
}

void drawCh5(cv::Mat& image, const SBandAnalysis& a, const BloodBandParams& p, const cv::Point& s)
{
    const cv::Scalar colour = a.ch5.found ? kCh5Found : kCh5Missing;
    std::vector<cv::Point2f> line = bloodCh5Centerline(p.ch5Geom);
    // The centre line is given for a card in nominal position; it moves by the card's offset and
    // then by the drawing shift.
    const cv::Point2f move(float(a.offset.x + s.x), float(a.offset.y + s.y));
    for (cv::Point2f& pt : line)
        pt += move;
    const cv::Mat mask = bloodCh5ShapeMask(image.size(), line, cv::Point2f(0, 0), p.ch5Width);
    if (!mask.empty()) {
        cv::Mat overlay = image.clone();
        overlay.setTo(colour, mask);
        // Outside the mask the overlay equals the image, and 0.3 plus 0.7 leaves those pixels as
        // they were. Only the shape itself is tinted.
        cv::addWeighted(overlay, 0.3, image, 0.7, 0, image);
        std::vector<std::vector<cv::Point>> contours;
        cv::findContours(mask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
        for (size_t i = 0; i < contours.size(); ++i)
            if (cv::contourArea(contours[i]) > 500)
                cv::drawContours(image, contours, int(i), colour, 1, cv::LINE_AA);
    }
    const cv::Rect& r = a.ch5.roi;
    if (r.width > 0 && r.height > 0)
        cv::rectangle(image, cv::Rect(r.x + s.x, std::max(r.y + s.y - 1, 0), r.width, r.height + 1), colour, 1,
                      cv::LINE_AA);
}

void drawChannel(cv::Mat& image, const BloodBandVerdict& v, const cv::Point& shift)
{
    const cv::Scalar colour = stateColour(v.state);
    cv::rectangle(image, v.roi + shift, colour, 1, cv::LINE_AA);
    cv::rectangle(image, v.ringRoi + shift, colour, 1, cv::LINE_AA);
    // The band window is drawn just for a no, the state whose reported figures are taken from it.
    if (v.state == BloodChannelNo)
        cv::rectangle(image, v.bandWindow + shift, colour, 2, cv::LINE_AA);
    cv::putText(image, bloodVerdictLabel(v), bloodVerdictLabelOrigin(v.roi, shift), cv::FONT_HERSHEY_SIMPLEX, 0.45,
                colour, 1, cv::LINE_AA);
}

} // namespace

// Turns a finished analysis into the public result, then draws and logs it. Both verdicts must
// have been judged before, as valid is set here without looking at them again.
void bloodCompleteResult(const SBandAnalysis& a, const BloodBandParams& p, BloodResult& result)
{
    for (int i = 0; i < 2; ++i) {
        const BloodBandVerdict& v = result.bandVerdicts[i];
        ChannelResult& c = result.channels[i];
        c = ChannelResult();
        c.channel = BLOOD_CHANNEL_IDS[i];
        c.roi = v.roi;
        c.state = v.state;
        c.score = v.score;
        c.maxRg = v.maxRg;
        // The verdict holds percent, the channel result a fraction: 45 becomes 0.45.
        c.redPixelRatio = v.compareRedPercent / 100;
    }

    // On the finish photograph the drawings follow its content.
    const bool shifted = p.annotateFinish;
    const cv::Point cardShift = shifted ? bloodDrawingShift(a.shift[0], a.shift[1]) : cv::Point();
    const cv::Point channelShift[2] = {shifted ? a.shift[0] : cv::Point(), shifted ? a.shift[1] : cv::Point()};

    result.ch5Roi = a.ch5.roi;
    result.ch5BandFound = a.ch5.found;
    // The third entry carries only the CH5 region. It gets no yes or no, and the same found flag
    // serves as reference for both reaction channels.
    result.channels[2] = ChannelResult();
    result.channels[2].channel = BLOOD_CHANNEL_IDS[2];
    result.channels[2].roi = a.ch5.roi;
    result.channels[2].state = BloodChannelNoSure;
    result.referenceValid = a.ch5.found;
    result.channelReferenceValid[0] = a.ch5.found;
    result.channelReferenceValid[1] = a.ch5.found;
    result.referenceFromCompare = false;
    result.pairEdgeScore = a.pair.edgeScore;
    result.pairUniqueness = a.pair.uniqueness;
    result.valid = true;
    result.locatorValid = true;
    result.comparePairFound = true;

    // A reference, so the drawing lands in the result itself. The tinted CH5 shape goes first,
    // because blending it later would also tint the boxes and labels.
    cv::Mat& image = result.annotated;
    if (!image.empty()) {
        drawCh5(image, a, p, cardShift);
        for (int i = 0; i < 2; ++i)
            drawChannel(image, result.bandVerdicts[i], channelShift[i]);
        const cv::Rect& r = a.ch5.roi;
        cv::putText(image, bloodCh5Label(a.ch5.found, a.ch5.pixels),
                    cv::Point(std::max(r.x + cardShift.x, 0), std::min(r.y + r.height + cardShift.y + 12, image.rows - 2)),
                    cv::FONT_HERSHEY_SIMPLEX, 0.4, a.ch5.found ? kCh5Found : kCh5Missing, 1, cv::LINE_AA);
        cv::putText(image, bloodPairLabel(a.pair.edgeScore, a.offset), cv::Point(8, 22), cv::FONT_HERSHEY_SIMPLEX,
                    0.45, kPairColour, 1, cv::LINE_AA);
    }

    const cv::Rect& c5 = a.ch5.roi;
    BLOOD_LOG(QStringLiteral("[BloodBand] source=compare pair=%1 edge=%2 uniq=%3 off=(%4,%5) locatorValid=%6 "
                             "ch5Band=%7 ch5Roi=(%8,%9,%10,%11) upperBand=%12 lowerBand=%13")
                  .arg(1)
                  .arg(QString::number(a.pair.edgeScore, 'f', 3))
                  .arg(QString::number(a.pair.uniqueness, 'f', 3))
                  .arg(a.offset.x)
                  .arg(a.offset.y)
                  .arg(result.locatorValid ? 1 : 0)
                  .arg(result.ch5BandFound ? 1 : 0)
                  .arg(c5.x)
                  .arg(c5.y)
                  .arg(c5.width)
                  .arg(c5.height)
                  .arg(1)
                  .arg(1));
    BLOOD_LOG(QStringLiteral("[BloodBand] gap=%1 ringX=%2 finishCH2=(%3,%4) finishCH3=(%5,%6)")
                  .arg(QString::number(a.pair.lower.centerY - a.pair.upper.centerY, 'f', 1))
                  .arg(QString::number(a.pair.ringX, 'f', 1))
                  .arg(a.shift[0].x)
                  .arg(a.shift[0].y)
                  .arg(a.shift[1].x)
                  .arg(a.shift[1].y));
    for (const BloodBandVerdict& v : result.bandVerdicts)
        BLOOD_LOG(bloodVerdictLogLine(v));
}

// Runs the whole method: pair, card offset, finish alignment, CH5, profiles, verdicts. A step that
// fails returns early with its reason and without reaching bloodCompleteResult, leaving an undrawn
// photograph in annotated once the inputs were accepted. The unnamed second image is not used.
BloodResult BloodCheckConfig::detectByBloodBand(const cv::Mat& finishImage, const cv::Mat&,
                                                const cv::Mat& compareImage) const
{
    const BloodBandParams& p = m_config.bandParams;
    BloodResult result;
    // The later steps convert from three-channel BGR, so any other pixel type is turned away here
    // before OpenCV can throw.
    if (finishImage.empty() || compareImage.empty() || finishImage.type() != CV_8UC3
        || compareImage.type() != CV_8UC3) {
        result.reason = "image_load_failed";
        BLOOD_LOG(QStringLiteral("[BloodBand] rejected reason=image_load_failed"));
        return result;
    }
    // Cloned because cv::Mat copies share their pixels, and the drawings would otherwise end up in
    // the caller's photograph.
    result.annotated = (p.annotateFinish ? finishImage : compareImage).clone();

    SBandAnalysis a;
    if (!bloodLocatePair(compareImage, p, a.pair, result.reason)) {
        BLOOD_LOG(QStringLiteral("[BloodBand] rejected source=compare reason=%1")
                      .arg(QString::fromStdString(result.reason)));
        return result;
    }
    a.offset = bloodCardOffset(a.pair, p);
    const double offsetYRaw = bloodCardOffsetYRaw(a.pair, p);

    const cv::Mat compareEdges = bloodRingEdges(compareImage);
    const cv::Mat finishEdges = bloodRingEdges(finishImage);
    const BloodBand* bands[2] = {&a.pair.upper, &a.pair.lower};
    SRingAlignment align[2];
    for (int i = 0; i < 2; ++i) {
        // Both patches share the ring's column, but each is centred on its own band's row, so the
        // two shifts are measured separately.
        const cv::Point anchor(roundEven(a.pair.ringX), roundEven(bands[i]->centerY));
        align[i].ok = bloodAlignFinishRing(compareEdges, finishEdges, anchor, p, align[i].shift, &align[i].score,
                                           &align[i].margin);
    }
    if (!bloodAcceptRingAlignment(align[0], align[1])) {
        result.reason = "finish_ring_alignment_failed";
        BLOOD_LOG(QStringLiteral("[BloodBand] rejected reason=finish_ring_alignment_failed"));
        return result;
    }
    a.shift[0] = align[0].shift;
    a.shift[1] = align[1].shift;

    const cv::Mat gc = bloodCompensateGreenCast(compareImage);
    const cv::Mat gf = bloodCompensateGreenCast(finishImage);
    // CH5 is searched in the compare photograph, so the finish shift plays no part in its
    // position.
    a.ch5 = bloodFindCh5Band(bloodRedMask(gc), a.pair, a.offset.x, offsetYRaw, p);

    SChannelProfile pc[2], pf[2];
    const int ringRows[2][2] = {{p.upperRingTop, p.upperRingBottom}, {p.lowerRingTop, p.lowerRingBottom}};
    const double nominalY[2] = {p.upperBandCenterY, p.lowerBandCenterY};
    for (int i = 0; i < 2; ++i) {
        const BloodBand& b = *bands[i];
        // Ring rows follow their own band, while columns follow the card. A band found at 304.5
        // instead of 300 moves a ring top of 280 to 284.5, rounded to 284.
        const double dy = b.centerY - nominalY[i];
        // endRow is the band's last row, so one is added to include it in the height.
        const cv::Rect strip(p.stripLeft + a.offset.x, b.startRow, p.stripRight - p.stripLeft, b.endRow + 1 - b.startRow);
        const int r0 = roundEven(ringRows[i][0] + dy);
        const int r1 = roundEven(ringRows[i][1] + dy);
        const cv::Rect ring(p.ringLeft + a.offset.x, r0, p.ringRight - p.ringLeft, r1 - r0);
        pc[i] = bloodExtractChannelProfile(gc, strip, ring, p.bandWindowWidth);
        // The finish strip has the compare strip's size and differs only by its channel's shift,
        // so equal column indexes mean the same place on the card.
        pf[i] = bloodExtractChannelProfile(gf, strip + a.shift[i], ring + a.shift[i], p.bandWindowWidth);
    }
    // A loop of its own, since each verdict also reads the other channel's profiles and all four
    // must exist first.
    for (int i = 0; i < 2; ++i)
        result.bandVerdicts[i] = bloodJudgeChannel(pc[i], pf[i], pc[1 - i], pf[1 - i], *bands[i], i == 0,
                                                   a.pair.localBaseline, p);

    // One channel without valid profiles rejects the whole result, even if the other could be
    // judged.
    if (result.bandVerdicts[0].reason == "roi_out_of_bounds" || result.bandVerdicts[1].reason == "roi_out_of_bounds") {
        result.reason = "roi_out_of_bounds";
        BLOOD_LOG(QStringLiteral("[BloodBand] rejected reason=roi_out_of_bounds"));
        return result;
    }
    bloodCompleteResult(a, p, result);
    return result;
}
