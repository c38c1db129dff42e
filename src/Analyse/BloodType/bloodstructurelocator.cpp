// The structure locator of the structure method: bands of edge-rich rows in
// the locator image, their fallbacks, and the card placement they give.

#include "Analyse/BloodType/bloodimage.h"
#include "Analyse/BloodType/bloodstructurefunctions.h"
#include "Analyse/BloodType/bloodlog.h"

#include <opencv2/imgproc.hpp>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Follows the current rounding mode, which is to nearest by default: 2.5 becomes 2 and 3.5 becomes
// 4.
int nearest(float v)
{
    return int(std::nearbyint(v)); // ties to even
}

// Clipping to the image must leave the rectangle unchanged. An empty rectangle away from the
// origin fails, because the intersection collapses to all zeros; an all-zero one passes, so
// callers that need an area have to check the size themselves.
bool insideImage(const cv::Rect& rect, const cv::Mat& image)
{
    return (rect & cv::Rect(0, 0, image.cols, image.rows)) == rect;
}

QString rectText(const cv::Rect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
}

// Image files are read through Qt, as everywhere in the program; the grey
// levels follow OpenCV's weights.
cv::Mat readGrayImage(const std::string& path)
{
    return bloodGrayFromImage(QImage(QString::fromStdString(path)));
}

// Tops and bottoms may each differ by 2 rows. The relation does not chain: tops 10, 12 and 14
// agree pairwise next to each other but 10 and 14 do not, so a group needs every pair compared.
bool agree(const cv::Rect& a, const cv::Rect& b)
{
    return std::abs(a.y - b.y) <= 2 && std::abs((a.y + a.height) - (b.y + b.height)) <= 2;
}

// A channel search that did not end with a structure carries its reason;
// an empty reason means nothing is logged (the window does not fit).
struct SChannelSearch
{
    bool found = false;
    cv::Rect structure;
    QString reason;
};

// Tries the window with growing vertical margins and, for each margin, first without and then with
// the wider bridging. The first pass that holds exactly one band of allowed height, and no tall
// enough band at the window's edge, wins. An ambiguous pass ends the search at once; only when all
// passes end without either outcome do the fallbacks get their turn.
SChannelSearch searchChannel(const DetectorConfig& config, const cv::Mat& gray, int channelId,
                             const cv::Rect2f& searchRoi)
{
    SChannelSearch search;
    const cv::Rect R(nearest(searchRoi.x), nearest(searchRoi.y), nearest(searchRoi.width),
                     nearest(searchRoi.height));
    // Returns with found false and an empty reason, before any limit or log line is made. The side
    // test also keeps out the all-zero rectangle that insideImage lets through.
    if (!insideImage(R, gray) || R.width <= 9 || R.height <= 9)
        return search;

    const SStructureSearchLimits limits = structureSearchLimits(config, R.height);
    const cv::Rect imageRect(0, 0, gray.cols, gray.rows);
    for (int m : limits.margins) {
        // R already lies in the image, so clipping can shorten only the top or bottom margin. The
        // gaps below are measured against the clipped window E, so a band at the image border
        // counts as clipped too.
        const cv::Rect E = cv::Rect(R.x, R.y - m, R.width, R.height + 2 * m) & imageRect;
        for (int p = 0; p < 2; ++p) {
            // The height basis stays R.height whatever the margin, so the number of supporting
            // rows asked of a bridge does not change as the window grows.
            const std::vector<cv::Rect> candidates = findStructureRois(gray, E, p == 1, R.height, false);
            int qualified = 0;
            bool boundaryEvidence = false;
            cv::Rect chosen;
            for (const cv::Rect& c : candidates) {
                const int topGap = c.y - E.y;
                const int bottomGap = (E.y + E.height) - (c.y + c.height);
                const bool clipped = topGap <= limits.edgeGap || bottomGap <= limits.edgeGap;
                BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 locatorCandidate margin=%2 bridge=%3 structure=%4 "
                                         "topGap=%5 bottomGap=%6 clipped=%7")
                              .arg(channelId).arg(m).arg(p).arg(rectText(c))
                              .arg(topGap).arg(bottomGap).arg(int(clipped)));
                // A clipped band of allowed height is counted here as well. One such band beside a
                // free one therefore makes the pass ambiguous rather than leaving the free one
                // accepted.
                if (c.height >= limits.minHeight && c.height <= limits.maxHeight) {
                    ++qualified;
                    chosen = c;
                }
                // There is no upper height limit here: a band that is too tall but runs into the
                // edge still shows that the window may be cutting a structure, and blocks
                // acceptance in this pass.
                if (clipped && c.height >= limits.minHeight)
                    boundaryEvidence = true;
            }
            // The value of chosen is meaningful only with exactly one qualified band, since each
            // further one overwrites it. In the reason, ambiguity takes precedence over boundary
            // evidence.
            const bool accepted = qualified == 1 && !boundaryEvidence;
            const char* reason = qualified > 1 ? "ambiguous"
                                 : accepted    ? "accepted"
                                 : boundaryEvidence ? "boundary_clipped"
                                                    : "no_qualified_candidate";
            BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 locatorSearch margin=%2 bridge=%3 search=%4 heightBasis=%5 "
                                     "heightRange=%6,%7 candidates=%8 boundaryEvidence=%9 accepted=%10 reason=%11")
                          .arg(channelId).arg(m).arg(p).arg(rectText(E)).arg(R.height)
                          .arg(limits.minHeight).arg(limits.maxHeight).arg(qualified)
                          .arg(int(boundaryEvidence)).arg(int(accepted)).arg(QLatin1String(reason)));
            if (accepted) {
                search.found = true;
                search.structure = chosen;
                break;
            }
            // A non-empty reason stops the margin loop and also keeps the fallbacks below from
            // running, so two plausible bands are never settled by a weaker method.
            if (qualified > 1) {
                search.reason = QStringLiteral("ambiguous");
                break;
            }
            if (boundaryEvidence)
                break; // the band reaches the window's edge: widen the window
        }
        if (search.found || !search.reason.isEmpty())
            break;
    }

    // Reached when every margin was tried without a single or an ambiguous result. The fallbacks
    // work from the unwidened window R and add the largest margin themselves.
    if (!search.found && search.reason.isEmpty()) {
        if (config.darkBoundaryFallbackEnabled) {
            const SStructureFallback fallback = runStructureFallbacks(
                config, gray, R, limits.minHeight, limits.maxHeight, limits.edgeGap, limits.largestMargin, channelId);
            search.found = fallback.found;
            search.structure = fallback.structure;
            search.reason = QString::fromStdString(fallback.reason);
        } else {
            search.reason = QStringLiteral("search_exhausted");
        }
    }

    if (!search.found) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 locatorStructureRejected source=locator reason=%2 heightRange=%3,%4")
                      .arg(channelId).arg(search.reason).arg(limits.minHeight).arg(limits.maxHeight));
        return search;
    }
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 locatorStructure source=locator candidate=%2 structure=%3 heightRatio=%4")
                  .arg(channelId).arg(rectText(R)).arg(rectText(search.structure))
                  .arg(double(search.structure.height) / double(R.height)));
    return search;
}

} // namespace

// Counts Canny edge pixels row by row, marks the rows that reach the strong threshold, fills short
// weak gaps between solid runs, and turns each run of marked rows into a rectangle. Even one
// strong row yields a band, so filtering by height is left to the callers. The rectangles are in
// coordinates of the whole image, not of the window.
std::vector<cv::Rect> findStructureRois(const cv::Mat& image, const cv::Rect& rect, bool recoveryStage,
                                        int heightBasis, bool relaxedThreshold)
{
    std::vector<cv::Rect> bands;
    const cv::Rect roi = rect & cv::Rect(0, 0, image.cols, image.rows);
    if (roi.width <= 0 || roi.height <= 0)
        return bands;

    cv::Mat edges;
    // Canny needs 8-bit input, which locateReactionRoiOffset provides. It sees only the window, so
    // row i of the edge map is image row roi.y + i.
    cv::Canny(image(roi), edges, 10, 30, 3, false);
    const int height = roi.height;
    std::vector<int> count(static_cast<size_t>(height));
    for (int i = 0; i < height; ++i)
        count[size_t(i)] = cv::countNonZero(edges.row(i));

    // A width of 80 gives strong 10 and weak 8, or 9 and 7 when relaxed. A width of 24 gives 3,
    // which takes the other branch: strong stays 3 and weak stays 1. Strong is thus at least 3 and
    // above weak, and a row without edges is never weak.
    int strong = roi.width / 8 - (relaxedThreshold ? 1 : 0);
    int weak = 1;
    if (strong > 3)
        weak = strong - 2;
    else
        strong = 3;
    // A bridge needs this many strong rows on both sides: a height basis of 60 asks for 6, one of
    // 25 still asks for 3.
    const int support = std::max(heightBasis / 10, 3);
    const int bridgeLength = recoveryStage ? 4 : 1;
    const int maxWeakRows = recoveryStage ? 2 : 1;

    const auto isStrong = [&](int i) { return count[size_t(i)] >= strong; };
    const auto isWeak = [&](int i) { return count[size_t(i)] >= weak && count[size_t(i)] < strong; };
    // Does no bounds check of its own. The limits of the bridging loop keep both i - support and j
    // + support inside the window.
    const auto allStrong = [&](int from, int to) {
        for (int r = from; r <= to; ++r)
            if (!isStrong(r))
                return false;
        return true;
    };

    // Marks are kept apart from the counts, so a bridged row does not count as strong and cannot
    // serve as support for another bridge.
    std::vector<bool> mark(static_cast<size_t>(height));
    for (int i = 0; i < height; ++i)
        mark[size_t(i)] = isStrong(i);

    // Short gaps inside a band: weak rows between runs of strong ones.
    for (int i = support; i <= height - support - 1; ++i) {
        // A gap may start only at a weak row directly after a full run of strong ones. With strong
        // 10, weak 8, support 3 and counts 12 12 12 9 11 8 12 12 12, row 3 starts a gap. The
        // recovery stage passes the strong row 4 and fills rows 3 to 5 once it finds rows 6 to 8
        // strong; the primary stage looks at row 3 alone and leaves the band split.
        if (!isWeak(i) || !allStrong(i - support, i - 1))
            continue;
        // Stopping at height - support keeps the look-ahead to j + support within the counts.
        const int end = std::min(i + bridgeLength, height - support);
        int weakRows = 0;
        // A row below the weak threshold ends the attempt, so a gap without enough edge pixels is
        // not bridged however strong its surroundings are.
        for (int j = i; j < end && count[size_t(j)] >= weak; ++j) {
            if (isStrong(j))
                continue;
            // The primary stage cannot reach this limit, as its reach is one row. In recovery a
            // third weak row gives up the gap.
            if (++weakRows > maxWeakRows)
                break;
            if (allStrong(j + 1, j + support)) {
                for (int r = i; r <= j; ++r)
                    mark[size_t(r)] = true;
                break;
            }
        }
    }

    // Collected for the log alone; the marks already hold the result.
    QStringList bridged;
    for (int i = 0; i < height; ++i)
        if (mark[size_t(i)] && count[size_t(i)] < strong)
            bridged << QStringLiteral("%1:%2").arg(roi.y + i).arg(count[size_t(i)]);
    if (!bridged.isEmpty())
        BLOOD_LOG(QStringLiteral("[BloodCheck] locatorWeakBridge candidate=%1 rows=%2 strongThreshold=%3 "
                                 "weakThreshold=%4 supportRows=%5 stage=%6")
                      .arg(rectText(roi), bridged.join(QLatin1Char(','))).arg(strong).arg(weak).arg(support)
                      .arg(QLatin1String(recoveryStage ? "recovery" : "primary")));

    for (int i = 0; i < height;) {
        if (!mark[size_t(i)]) {
            ++i;
            continue;
        }
        const int a = i;
        while (i < height && mark[size_t(i)])
            ++i;
        const int b = i - 1;
        // The band takes one extra row on each side, clamped to the window. Marked rows 10 to 19
        // give t = 9 and e = 21, a height of 12, so height limits and edge gaps apply to the run
        // plus these two rows.
        const int t = std::max(a - 1, 0);
        const int e = std::min(b + 2, height);
        bands.emplace_back(roi.x, roi.y + t, roi.width, e - t);
    }
    return bands;
}

// Positive when the middle of the band is brighter than its borders. An inside mean of 180 between
// strips of 120 and 140 gives 180 - 130 = 50.
double darkBoundaryContrast(const cv::Mat& gray, const cv::Rect& band)
{
    if (band.width <= 9 || band.height <= 5)
        return 0;
    const cv::Rect b = band & cv::Rect(0, 0, gray.cols, gray.rows);
    if (b.empty())
        return 0;
    // The strips are a quarter of the height, between 1 and 3 rows: a height of 6 gives 1, 8 gives
    // 2, and 12 or more gives 3. A band cut down by the image may leave no middle, hence the test
    // that follows.
    const int t = std::min(std::max(b.height / 4, 1), 3);
    if (b.height - 2 * t <= 0)
        return 0;
    const double top = cv::mean(gray(cv::Rect(b.x, b.y, b.width, t)))[0];
    const double bottom = cv::mean(gray(cv::Rect(b.x, b.y + b.height - t, b.width, t)))[0];
    const double inside = cv::mean(gray(cv::Rect(b.x, b.y + t, b.width, b.height - 2 * t)))[0];
    return inside - (top + bottom) / 2;
}

std::vector<cv::Rect> selectDarkBoundaryCandidates(std::vector<SDarkBoundaryCandidate> candidates, int windowWidth)
{
    // The stable sort keeps equal contrasts in the order found, left to right, so the result does
    // not depend on the sort's internals.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const SDarkBoundaryCandidate& a, const SDarkBoundaryCandidate& b) {
                         return a.contrast > b.contrast;
                     });
    std::vector<cv::Rect> taken;
    for (const SDarkBoundaryCandidate& c : candidates) {
        // Compared only with bands already taken, which have at least the same contrast. For a
        // window width of 60, a band at x 130 repeats one at x 100 when top and height match
        // within 2, while one at x 132 is kept as a separate candidate.
        const bool duplicate = std::any_of(taken.begin(), taken.end(), [&](const cv::Rect& t) {
            return std::abs(t.y - c.rect.y) <= 2 && std::abs(t.height - c.rect.height) <= 2
                   && std::abs(t.x - c.rect.x) <= windowWidth / 2;
        });
        if (!duplicate)
            taken.push_back(c.rect);
    }
    return taken;
}

// Slides the window over the area and collects the recovery-stage bands that pass height, edge and
// contrast tests. The same structure shows up at many positions, so the list means little until
// selectDarkBoundaryCandidates has merged the repeats.
std::vector<cv::Rect> findDarkBoundaryRois(const cv::Mat& gray, const cv::Rect& searchArea, int windowWidth,
                                           int heightBasis, int minHeight, int maxHeight, int edgeGap,
                                           double minimumContrast)
{
    const cv::Rect& F = searchArea;
    if (F.width <= 0 || F.height <= 0 || windowWidth <= 9 || windowWidth > F.width)
        return {};
    std::vector<SDarkBoundaryCandidate> kept;
    // Moves two columns at a time and stays within the area: from x 10, a width of 100 and a
    // window of 60 give the positions 10, 12 up to 50.
    for (int x = F.x; x <= F.x + F.width - windowWidth; x += 2) {
        const cv::Rect W(x, F.y, windowWidth, F.height);
        for (const cv::Rect& B : findStructureRois(gray, W, true, heightBasis, false)) {
            if (B.height < minHeight || B.height > maxHeight)
                continue;
            // A band near the edge is skipped here and does not spoil the other bands of the
            // window, unlike in recoverWeakConsensus.
            if (B.y - F.y <= edgeGap || (F.y + F.height) - (B.y + B.height) <= edgeGap)
                continue;
            const double contrast = darkBoundaryContrast(gray, B);
            if (contrast >= minimumContrast)
                kept.push_back({B, contrast});
        }
    }
    return selectDarkBoundaryCandidates(std::move(kept), windowWidth);
}

// Looks for one band in each of three shifted windows with the relaxed threshold. A single window
// that leaves the image, holds no band, holds two, or shows a tall enough band at its edge ends
// the attempt.
cv::Rect recoverWeakConsensus(const cv::Mat& gray, const cv::Rect& roi, int minHeight, int maxHeight, int edgeGap,
                              int verticalMargin, int shift)
{
    // Without a shift the three windows would be the same one, and their agreement would prove
    // nothing.
    if (shift <= 0)
        return cv::Rect();
    cv::Rect bands[3];
    const int offsets[3] = {-shift, 0, shift};
    for (int k = 0; k < 3; ++k) {
        const cv::Rect V(roi.x + offsets[k], roi.y - verticalMargin, roi.width, roi.height + 2 * verticalMargin);
        if (!insideImage(V, gray))
            return cv::Rect();
        bool held = false;
        for (const cv::Rect& B : findStructureRois(gray, V, true, roi.height, true)) {
            if (B.height < minHeight)
                continue;
            // Tested before the maximum height on purpose: an overlong band at the edge rejects
            // everything, while an overlong band clear of both edges is only skipped.
            if (B.y - V.y <= edgeGap || (V.y + V.height) - (B.y + B.height) <= edgeGap)
                return cv::Rect();
            if (B.height > maxHeight)
                continue;
            if (held)
                return cv::Rect();
            bands[k] = B;
            held = true;
        }
        if (!held)
            return cv::Rect();
    }
    if (!agree(bands[0], bands[1]) || !agree(bands[0], bands[2]) || !agree(bands[1], bands[2]))
        return cv::Rect();
    // The middle band is the one found at the unshifted column of roi.
    return bands[1];
}

// Steps the window sideways across roi and asks for three neighbouring positions in a row that see
// the same band. Windows that fail leave a hole instead of ending the search, except that two
// qualifying bands in one window reject it all.
cv::Rect recoverAdjacentStructure(const cv::Mat& gray, const cv::Rect& roi, int minHeight, int maxHeight,
                                  int edgeGap, int verticalMargin, int horizontalMargin)
{
    // A margin of at least one step gives three positions or more. A width of 60 and a margin of
    // 20 give steps of 6 and seven positions, at offsets -20, -14, -8, -2, 4, 10 and 16.
    const int step = std::max(roi.width / 10, 1);
    if (horizontalMargin < step)
        return cv::Rect();

    std::vector<cv::Rect> positions;
    for (int x = roi.x - horizontalMargin; x <= roi.x + horizontalMargin; x += step) {
        // The empty entry goes in before any test, so that list neighbours stay neighbours in the
        // image and a failed window breaks the triples across it.
        positions.emplace_back();
        const cv::Rect W(x, roi.y - verticalMargin, roi.width, roi.height + 2 * verticalMargin);
        if (!insideImage(W, gray))
            continue;
        bool clipped = false;
        bool held = false;
        cv::Rect band;
        for (const cv::Rect& B : findStructureRois(gray, W, true, roi.height, true)) {
            if (B.height < minHeight)
                continue;
            if (B.y - W.y <= edgeGap || (W.y + W.height) - (B.y + B.height) <= edgeGap)
                clipped = true;
            if (B.height > maxHeight)
                continue;
            if (held) {
                BLOOD_LOG(QStringLiteral("[BloodCheck] adjacentRecoveryRejected reason=ambiguous_window x=%1").arg(x));
                return cv::Rect();
            }
            band = B;
            held = true;
        }
        if (held && !clipped)
            positions.back() = band;
    }

    // Expects a non-empty list, as it starts from the first element. It bounds the whole spread of
    // tops and of bottoms, not just the steps between neighbours.
    const auto spansAtMost2 = [](const std::vector<cv::Rect>& rects) {
        int top0 = rects.front().y, top1 = top0;
        int bottom0 = rects.front().y + rects.front().height, bottom1 = bottom0;
        for (const cv::Rect& r : rects) {
            top0 = std::min(top0, r.y);
            top1 = std::max(top1, r.y);
            bottom0 = std::min(bottom0, r.y + r.height);
            bottom1 = std::max(bottom1, r.y + r.height);
        }
        return top1 - top0 <= 2 && bottom1 - bottom0 <= 2;
    };

    std::vector<cv::Rect> consensus;
    for (size_t i = 2; i < positions.size(); ++i) {
        const std::vector<cv::Rect> triple {positions[i - 2], positions[i - 1], positions[i]};
        if (std::any_of(triple.begin(), triple.end(), [](const cv::Rect& r) { return r.empty(); }))
            continue;
        if (spansAtMost2(triple))
            consensus.push_back(positions[i - 1]);
    }
    if (consensus.empty()) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] adjacentRecoveryRejected reason=insufficient_support"));
        return cv::Rect();
    }
    // Guards against a slow drift that each triple tolerates. Tops of 100 to 105 rising by one
    // pass in every triple, but the middles 101 to 104 spread over 3 rows and are rejected.
    if (!spansAtMost2(consensus)) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] adjacentRecoveryRejected reason=conflicting_edges"));
        return cv::Rect();
    }
    cv::Rect best = consensus.front();
    // Prefers the position closest to the configured column; on a tie the strict comparison keeps
    // the one further left.
    for (const cv::Rect& r : consensus)
        if (std::abs(r.x - roi.x) < std::abs(best.x - roi.x))
            best = r;
    return best;
}

SStructureSearchLimits structureSearchLimits(const DetectorConfig& config, int roiHeight)
{
    SStructureSearchLimits limits;
    // The ratios are forced into 0.1 to 1.0 and up to 1.5, with the maximum not below the minimum.
    // Rounding goes inwards: a height of 45 with ratios 0.5 and 1.25 allows bands of 23 to 56
    // rows.
    const double minRatio = std::min(std::max(config.structureMinHeightRatio, 0.1), 1.0);
    const double maxRatio = std::max(std::min(config.structureMaxHeightRatio, 1.5), minRatio);
    limits.minHeight = int(std::ceil(roiHeight * minRatio));
    limits.maxHeight = int(std::floor(maxRatio * roiHeight));

    const int m1 = std::min(std::max(config.locatorMarginMin, 0), 50);
    const int m2 = std::max(std::min(config.locatorMarginMax, 50), m1);
    // The margins never decrease, so comparing with the last one is enough to drop repeats: 10 and
    // 10 give 0, 10, while 0 and 0 give just 0.
    for (int m : {0, m1, m2})
        if (limits.margins.empty() || limits.margins.back() != m)
            limits.margins.push_back(m);
    limits.largestMargin = m2;
    limits.edgeGap = std::max(config.structureMinimumGap, 2);
    return limits;
}

// Runs the dark-boundary search, then the weak consensus, then the adjacent recovery, each only
// when the one before found nothing. Several dark-boundary bands end it as ambiguous instead of
// passing on to the later steps.
SStructureFallback runStructureFallbacks(const DetectorConfig& config, const cv::Mat& gray, const cv::Rect& roi,
                                         int minHeight, int maxHeight, int edgeGap, int verticalMargin,
                                         int channelId)
{
    SStructureFallback fallback;
    // With a margin of 0 the dark-boundary search has a single column to look at, and the two
    // later recoveries return empty because they need sideways room.
    const int dm = std::min(std::max(config.darkBoundarySearchMargin, 0), 50);

    const cv::Rect F = cv::Rect(roi.x - dm, roi.y - verticalMargin, roi.width + 2 * dm,
                                roi.height + 2 * verticalMargin)
                       & cv::Rect(0, 0, gray.cols, gray.rows);
    const std::vector<cv::Rect> dark = findDarkBoundaryRois(gray, F, roi.width, roi.height, minHeight, maxHeight,
                                                            edgeGap, config.darkBoundaryMinimumContrast);
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 darkBoundaryFallback search=%2 candidates=%3 contrast=%4")
                  .arg(channelId).arg(rectText(F)).arg(int(dark.size())).arg(config.darkBoundaryMinimumContrast));
    if (dark.size() == 1) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 darkBoundaryFallbackAccepted structure=%2")
                      .arg(channelId).arg(rectText(dark.front())));
        fallback.found = true;
        fallback.structure = dark.front();
        return fallback;
    }
    if (dark.size() > 1) {
        fallback.reason = "ambiguous";
        return fallback;
    }

    // The shift is a fifth of the width, limited by the margin: a width of 60 and a margin of 20
    // give 12.
    const cv::Rect weak = recoverWeakConsensus(gray, roi, minHeight, maxHeight, edgeGap, verticalMargin,
                                               std::min(roi.width / 5, dm));
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 weakConsensusRecovery accepted=%2 structure=%3")
                  .arg(channelId).arg(int(!weak.empty())).arg(rectText(weak)));
    if (!weak.empty()) {
        fallback.found = true;
        fallback.structure = weak;
        return fallback;
    }

    const cv::Rect adjacent = recoverAdjacentStructure(gray, roi, minHeight, maxHeight, edgeGap, verticalMargin, dm);
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 adjacentRecovery accepted=%2 structure=%3")
                  .arg(channelId).arg(int(!adjacent.empty())).arg(rectText(adjacent)));
    if (!adjacent.empty()) {
        fallback.found = true;
        fallback.structure = adjacent;
        return fallback;
    }
    fallback.reason = "search_exhausted";
    return fallback;
}

void fitReactionGeometryTransform(const cv::Point2f& referenceTopLeft1, const cv::Point2f& referenceTopLeft2,
                                  SReactionRoiOffset& result)
{
    BLOOD_LOG(QStringLiteral("[BloodCheck] geometryHorizontal source=calibration measured=0 searchX=%1,%2")
                  .arg(result.structure[0].x).arg(result.structure[1].x));
    const float x1 = referenceTopLeft1.x, y1 = referenceTopLeft1.y;
    const float x2 = referenceTopLeft2.x, y2 = referenceTopLeft2.y;
    const float t1 = float(result.structure[0].y), t2 = float(result.structure[1].y);

    const float sx = (result.channelScale[0].x + result.channelScale[1].x) / 2.0f;
    // References at rows 100 and 500 found at 110 and 518 give 408 / 400 = 1.02. Reference rows
    // that nearly coincide cannot define a scale, so the mean channel scale is used and no
    // division by zero occurs.
    const float sy = std::fabs(y2 - y1) > 0.001f ? (t2 - t1) / (y2 - y1)
                                                 : (result.channelScale[0].y + result.channelScale[1].y) / 2.0f;
    // Each offset is the mean of what the two points ask for. In the example of 1.02 both ask for
    // 8 rows: 110 - 102 and 518 - 510. The columns are compared with themselves, so a horizontal
    // scale of 1 gives an offset of 0.
    const float ox = ((x1 - sx * x1) + (x2 - sx * x2)) / 2.0f;
    const float oy = ((t1 - sy * y1) + (t2 - sy * y2)) / 2.0f;
    const auto residual = [&](float x, float y, float t) {
        const double dx = double(x - (sx * x + ox));
        const double dy = double(t - (sy * y + oy));
        return std::sqrt(dx * dx + dy * dy);
    };
    const double r1 = residual(x1, y1, t1);
    const double r2 = residual(x2, y2, t2);

    const auto plausible = [](float s) { return s >= 0.75f && s <= 1.25f; };
    // A scale taken from the two tops fits them almost exactly, so it is mainly the scale range
    // that rejects it; the 8-pixel limit matters when a mean scale is used. On rejection the
    // transform fields keep the values they came with.
    if (r1 <= 8.0 && r2 <= 8.0 && plausible(sx) && plausible(sy)) {
        result.transformValid = true;
        result.transformScale = cv::Point2f(sx, sy);
        result.transformOffset = cv::Point2f(ox, oy);
        BLOOD_LOG(QStringLiteral("[BloodCheck] geometryTransform refTopLeft1=%1,%2 refTopLeft2=%3,%4 "
                                 "matchedTopLeft1=%5,%6 matchedTopLeft2=%7,%8 scale=%9,%10 offset=%11,%12 "
                                 "residual=%13,%14")
                      .arg(double(x1)).arg(double(y1)).arg(double(x2)).arg(double(y2))
                      .arg(double(x1)).arg(double(t1)).arg(double(x2)).arg(double(t2))
                      .arg(double(sx)).arg(double(sy)).arg(double(ox)).arg(double(oy)).arg(r1).arg(r2));
    } else {
        BLOOD_LOG(QStringLiteral("[BloodCheck] geometryTransform rejected scale=%1,%2 residual=%3,%4")
                      .arg(double(sx)).arg(double(sy)).arg(r1).arg(r2));
    }
}

SReactionRoiOffset BloodCheckConfig::locateReactionRoiOffset(const cv::Size& imageSize,
                                                             const cv::Mat& locatorImage) const
{
    SReactionRoiOffset result;
    if (!m_config.locatorEnabled || imageSize.width <= 0 || imageSize.height <= 0)
        return result;

    cv::Mat image = locatorImage;
    if (image.empty())
        image = m_config.locatorTemplate;
    if (image.empty() && !m_config.locatorTemplatePath.empty())
        image = readGrayImage(m_config.locatorTemplatePath);
    // The search windows and the structures found are pixel positions applied to the photograph,
    // so the locator image must have exactly its size.
    if (image.empty() || image.cols != imageSize.width || image.rows != imageSize.height) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] locatorRejected source=locator reason=missing_or_size_mismatch"));
        return result;
    }

    const int channels = image.channels();
    if (channels != 1 && channels != 3 && channels != 4)
        return result;
    const int depth = image.depth();
    if (depth != CV_8U && depth != CV_16U && depth != CV_32F) {
        // Depths the colour conversion does not take are brought to 8 bits first.
        image.convertTo(image, CV_8U, 1, 0);
    }
    cv::Mat gray;
    if (channels == 1)
        gray = image;
    else
        cv::cvtColor(image, gray, channels == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
    // The scale is 1, so this conversion saturates: grey values above 255 become 255.
    if (gray.depth() != CV_8U)
        gray.convertTo(gray, CV_8U, 1, 0);

    const cv::Rect2f* windows[2] = {&m_config.locatorSearchRoi1, &m_config.locatorSearchRoi2};
    const cv::Point2f* references[2] = {&m_config.locatorReferenceTopLeft1, &m_config.locatorReferenceTopLeft2};
    // Both channels are searched even if the first fails, so that the caller can still show the
    // one that was located.
    for (int k = 0; k < 2; ++k) {
        const SChannelSearch search = searchChannel(m_config, gray, BLOOD_CHANNEL_IDS[k], *windows[k]);
        if (!search.found)
            continue;
        result.channelLocated[k] = true;
        result.structure[k] = search.structure;
        // Only the row is measured: a structure top at 110 against a reference of 100 gives an
        // offset of 10, and the column offset is 0.
        result.channelOffset[k] = cv::Point2f(0.0f, float(search.structure.y) - references[k]->y);
    }
    if (!result.channelLocated[0] || !result.channelLocated[1])
        return result;

    // Says that both structures were found, not that the transform is usable; callers must look at
    // transformValid as well.
    result.valid = true;
    fitReactionGeometryTransform(*references[0], *references[1], result);
    return result;
}

SReactionRoiOffset BloodCheckConfig::LocateReactionRoi(const cv::Size& imageSize, const cv::Mat& locatorImage) const
{
    return locateReactionRoiOffset(imageSize, locatorImage);
}
