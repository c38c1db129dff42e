/*
 * Turns colour crops of the channels into a score from 0 to 1 and a yes, no or unsure state. The
 * red mask feeds both stages: a base stage that measures how broken up the red area is, and a
 * local stage that looks for separate clumps. The reference channel goes first, because its curved
 * path is straightened into a strip whose filled part gives the colour baseline. A reaction
 * channel then gets its base result and, with a valid baseline, its local features. The reference
 * comparison comes last and replaces the base score and state with those of the local stage.
 */
#include "Analyse/BloodType/bloodscoringfunctions.h"

#include "Analyse/BloodType/bloodlog.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

const float kTwoPi = 6.28318530718f;

// An odd kernel size has a centre pixel, which keeps filtered edges in place and which the
// Gaussian blur requires. Even sizes grow by one, so 0 becomes 1 and 14 becomes 15.
int madeOdd(int size)
{
    return size % 2 == 0 ? size + 1 : size;
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Both limits are inclusive. The yes limit is tested first, so it wins if the two limits meet or
// overlap.
int stateOfScore(double score, const DetectorConfig& config)
{
    if (score >= config.yesThreshold)
        return BloodChannelYes;
    if (score <= config.noThreshold)
        return BloodChannelNo;
    return BloodChannelNoSure;
}

// 255 on the columns whose red pixels fill at least `columnFillRatio` of the
// rows; one row.
cv::Mat coveredColumns(const cv::Mat& red, double columnFillRatio)
{
    cv::Mat sums;
    // The sums need 32 bits, since a column adds 255 for each red pixel and would overflow 8 bits
    // at the second one. Dividing by 255 below turns the sum back into a pixel count, which holds
    // only for masks of 0 and 255.
    cv::reduce(red, sums, 0, cv::REDUCE_SUM, CV_32S);
    cv::Mat profile = cv::Mat::zeros(1, red.cols, CV_8U);
    // The limit stays fractional: with 11 rows and a ratio of 0.5 it is 5.5, so a column needs 6
    // red pixels.
    const double least = red.rows * columnFillRatio;
    for (int c = 0; c < red.cols; ++c)
        if (sums.at<int>(0, c) / 255 >= least)
            profile.at<uchar>(0, c) = 255;
    return profile;
}

// Closes or opens a profile along its columns. The default border value makes positions beyond the
// ends neutral, so runs touching an end are not eaten from outside. A closing of width 5 fills
// inner gaps of up to 4 columns. The width must be at least 1.
void morphRow(const cv::Mat& profile, cv::Mat& out, int op, int width)
{
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(width, 1));
    cv::morphologyEx(profile, out, op, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::morphologyDefaultBorderValue());
}

// Longest run of non-zero entries of a one-row profile; the first of equal runs.
void longestRun(const cv::Mat& profile, int& start, int& length)
{
    start = -1;
    length = 0;
    int runStart = 0;
    // The loop goes one step past the last column, and that step counts as off, so a run reaching
    // the end is also measured. For 0 1 1 0 1 the run at 1 is recorded with length 2 when c is 3,
    // and the final run of length 1 does not replace it. Without a set entry the result stays at
    // start -1 and length 0.
    for (int c = 0; c <= profile.cols; ++c) {
        const bool on = c < profile.cols && profile.at<uchar>(0, c) != 0;
        if (on)
            continue;
        if (c - runStart > length) {
            start = runStart;
            length = c - runStart;
        }
        runStart = c + 1;
    }
}

double normalized(double value, double low, double high, bool inverse)
{
    return inverse ? normalizedInverseScore(value, low, high) : normalizedForwardScore(value, low, high);
}

double clampedUnit(double v)
{
    if (std::isnan(v))
        return 0;
    return std::min(1.0, std::max(0.0, v));
}

} // namespace

cv::Mat makeRedMask(const cv::Mat& bgr, const DetectorConfig& config)
{
    if (bgr.empty() || bgr.channels() != 3)
        return cv::Mat();
    cv::Mat lab;
    cv::cvtColor(bgr, lab, cv::COLOR_BGR2Lab);
    std::vector<cv::Mat> planes;
    cv::split(lab, planes);
    if (planes.size() < 2)
        return cv::Mat();
    cv::Mat red;
    // The threshold test is strictly greater, so one is subtracted to let the configured value
    // itself pass: with 150, a pixel of 150 is above 149 and counts as red. In 8-bit Lab, a* is
    // stored with 128 added, so neutral grey lies at 128.
    cv::threshold(planes[1], red, config.redAThreshold - 1, 255, cv::THRESH_BINARY);
    const cv::Mat kernel = cv::getStructuringElement(
        cv::MORPH_ELLIPSE, cv::Size(std::max(1, config.redOpenKernelWidth), std::max(1, config.redOpenKernelHeight)));
    // Opening removes red specks that the ellipse does not fit into, while larger areas survive. A
    // configured kernel of 1 by 1 or less leaves the mask unchanged.
    cv::morphologyEx(red, red, cv::MORPH_OPEN, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::morphologyDefaultBorderValue());
    return red;
}

// Measures the 8-connected red areas that reach the minimum size. The kept mask, when asked for,
// is cleared before the input is read, so it must not be the input mask itself.
SRedComponentMetrics redComponentMetrics(const cv::Mat& mask, int minimumArea, cv::Mat* keptMask)
{
    SRedComponentMetrics metrics;
    if (keptMask)
        *keptMask = cv::Mat::zeros(mask.size(), CV_8U);
    if (mask.empty())
        return metrics;
    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    const int least = std::max(1, minimumArea);
    int largest = 0;
    long long sum = 0;
    // Label 0 is the background, so counting starts at 1.
    for (int i = 1; i < n; ++i) {
        const int area = stats.at<int>(i, cv::CC_STAT_AREA);
        if (area < least)
            continue;
        ++metrics.count;
        largest = std::max(largest, area);
        sum += area;
        if (keptMask)
            keptMask->setTo(255, labels == i);
    }
    // Relating the count to the width makes channels of different widths comparable: 3 components
    // in 250 columns give 1.2.
    if (n > 1)
        metrics.componentsPer100Columns = metrics.count * 100.0 / std::max(1, mask.cols);
    metrics.largestShare = sum != 0 ? double(largest) / double(sum) : 0.0;
    return metrics;
}

// Only an empty path receives the start point; otherwise the path is expected to end there
// already, which lets consecutive pieces join without a repeated sample. A length of 2.5 gives 3
// steps of about 0.83 pixels. A zero length still takes one step and adds the end point.
void appendLine(std::vector<cv::Point2f>& path, const cv::Point2f& from, const cv::Point2f& to)
{
    if (path.empty())
        path.push_back(from);
    const cv::Point2f d = to - from;
    const int n = std::max(1, int(std::ceil(std::hypot(double(d.x), double(d.y)))));
    // The last step uses the end point itself, so rounding does not shift the place where the next
    // piece begins.
    for (int i = 1; i <= n; ++i)
        path.push_back(i == n ? to : from + d * (float(i) / float(n)));
}

// Samples the circular arc from p0 through p1 to p2. It finds the centre of the circle through the
// three points, then walks the angle from p0 to p2 in the direction that passes p1.
void appendArc(std::vector<cv::Point2f>& path, const cv::Point2f& p0, const cv::Point2f& p1, const cv::Point2f& p2)
{
    // This is four times the signed area of the triangle of the three points. It is zero when they
    // lie on one line or two coincide; no single circle exists then, so two straight runs replace
    // the arc and the division below is avoided.
    const double D = 2.0 * (double(p1.x) * (p2.y - p0.y) + double(p0.x) * (p1.y - p2.y) + double(p2.x) * (p0.y - p1.y));
    const auto twoRuns = [&] {
        appendLine(path, p0, p1);
        appendLine(path, p1, p2);
    };
    if (std::abs(D) < 1e-6) {
        twoRuns();
        return;
    }
    const double s0 = double(p0.x) * p0.x + double(p0.y) * p0.y;
    const double s1 = double(p1.x) * p1.x + double(p1.y) * p1.y;
    const double s2 = double(p2.x) * p2.x + double(p2.y) * p2.y;
    const float cx = float(((p2.y - p0.y) * s1 + (p1.y - p2.y) * s0 + (p0.y - p1.y) * s2) / D);
    const float cy = float(((p0.x - p2.x) * s1 + (p2.x - p1.x) * s0 + (p1.x - p0.x) * s2) / D);
    const float r = std::hypot(p0.x - cx, p0.y - cy);
    if (r <= 1e-6f) {
        twoRuns();
        return;
    }
    if (path.empty())
        path.push_back(p0);
    const float a0 = std::atan2(p0.y - cy, p0.x - cx);
    const float a1 = std::atan2(p1.y - cy, p1.x - cx);
    const float a2 = std::atan2(p2.y - cy, p2.x - cx);
    // Brings an angle into the range from 0 up to, but not including, a full turn. A tiny negative
    // angle can round to exactly a full turn after the addition, which is why the last line maps
    // that case to 0.
    const auto wrapped = [](float a) {
        a = std::fmod(a, kTwoPi);
        if (a < 0)
            a += kTwoPi;
        return a >= kTwoPi ? 0.0f : a;
    };
    float sweep = wrapped(a2 - a0);
    const float mid = wrapped(a1 - a0);
    // Both angles are measured in the positive direction from p0. If p1 comes later than p2, the
    // arc must run the other way. With p0 at 0, p1 at -90 and p2 at 180 degrees, mid is 270 and
    // sweep is 180, so sweep becomes -180 and passes p1 halfway.
    if (mid > sweep + 1e-6f)
        sweep = -(kTwoPi - sweep);
    // Angle times radius is the arc length in pixels, so neighbouring samples are at most about
    // one pixel apart along the arc.
    const int n = std::max(2, int(std::ceil(std::abs(sweep) * r)));
    for (int i = 1; i <= n; ++i) {
        const float a = a0 + float(i) * sweep / float(n);
        path.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
}

// The 14 vertices are fractions of the image width and height. They make five straight runs joined
// by four arcs.
std::vector<cv::Point2f> defaultReferencePath(const cv::Size& size, const DetectorConfig& config)
{
    cv::Point2f p[14];
    for (int i = 0; i < 14; ++i)
        p[i] = cv::Point2f(config.ch5PathRelative[i].x * float(size.width),
                           config.ch5PathRelative[i].y * float(size.height));
    std::vector<cv::Point2f> path;
    appendLine(path, p[0], p[1]);
    // Each round takes three arc points and the end of the following run. The arcs start at
    // vertices 1, 4, 7 and 10, and the last run ends at vertex 13. Another number of vertices
    // needs this loop bound and the array size changed together.
    for (int turn = 1; turn <= 10; turn += 3) {
        appendArc(path, p[turn], p[turn + 1], p[turn + 2]);
        appendLine(path, p[turn + 2], p[turn + 3]);
    }
    return path;
}

// For each path sample, reads a line of pixels perpendicular to the path and stores it as one
// column. Strip column i therefore belongs to path sample i, which the valid mask relies on.
cv::Mat unwrapReferenceChannel(const cv::Mat& image, const std::vector<cv::Point2f>& path, int width)
{
    const int n = int(path.size());
    if (image.empty() || width < 1 || n < 2)
        return cv::Mat();
    cv::Mat mapX(width, n, CV_32F), mapY(width, n, CV_32F);
    // Centres the offsets on the path: a width of 5 gives offsets -2 to 2, and a width of 4 gives
    // -1.5 to 1.5.
    const float half = float(width - 1) / 2.0f;
    for (int i = 0; i < n; ++i) {
        // The direction comes from the samples on both sides; at the two ends the sample itself
        // stands in for the missing neighbour.
        const cv::Point2f t = path[std::min(i + 1, n - 1)] - path[std::max(i - 1, 0)];
        const float len = std::hypot(t.x, t.y);
        // If the neighbours coincide there is no direction to normalise, so the normal of a path
        // running to the right is used, which avoids a division by zero.
        const cv::Point2f normal = len >= 1e-6f ? cv::Point2f(-t.y / len, t.x / len) : cv::Point2f(0, 1);
        for (int j = 0; j < width; ++j) {
            const float offset = float(j) - half;
            mapX.at<float>(j, i) = path[i].x + offset * normal.x;
            mapY.at<float>(j, i) = path[i].y + offset * normal.y;
        }
    }
    cv::Mat strip;
    // Positions fall between pixels and are interpolated. Those outside the image repeat its edge
    // pixels, so a path close to the border does not bring in black.
    cv::remap(image, strip, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return strip;
}

// Only the path sample in the middle of a column is tested, and the whole column follows it. The
// rectangle is in image pixels, with the left and top edges inside and the right and bottom edges
// outside.
cv::Mat referenceValidMask(const std::vector<cv::Point2f>& path, int width, const DetectorConfig& config)
{
    if (width < 1 || path.empty())
        return cv::Mat();
    cv::Mat mask(width, int(path.size()), CV_8U, cv::Scalar(255));
    if (!config.referenceExclusionEnabled)
        return mask;
    for (int i = 0; i < int(path.size()); ++i) {
        const cv::Point2f& p = path[i];
        if (p.x >= config.referenceExclusionLeft && p.x < config.referenceExclusionRight
            && p.y >= config.referenceExclusionTop && p.y < config.referenceExclusionBottom)
            mask.col(i).setTo(0);
    }
    return mask;
}

cv::Mat filledReferenceStrip(const cv::Mat& strip, const DetectorConfig& config, const cv::Mat& validMask,
                             int* start, int* length)
{
    // The outputs are set to "nothing found" before the first early return, so a caller can read
    // them after a failure too.
    if (start)
        *start = -1;
    if (length)
        *length = 0;
    cv::Mat red = makeRedMask(strip, config);
    if (red.empty())
        return cv::Mat();
    // A mask of another size, such as an empty one, is ignored and the whole strip counts.
    if (validMask.size() == red.size())
        red.setTo(0, validMask == 0);
    cv::Mat profile = coveredColumns(red, config.columnFillRatio);
    // Closing comes before opening, so that pieces of a broken filling join before short ones are
    // dropped. With 11 rows the closing is at least 23 wide and bridges inner gaps of up to 22
    // columns, excluded columns among them. The opening is then 5 wide and removes inner runs
    // shorter than 5 columns.
    morphRow(profile, profile, cv::MORPH_CLOSE, std::max(2 * red.rows + 1, madeOdd(config.columnCloseWidth)));
    morphRow(profile, profile, cv::MORPH_OPEN, std::max(3, madeOdd(red.rows / 2)));
    int runStart = -1, runLength = 0;
    longestRun(profile, runStart, runLength);
    if (runLength < 1)
        return cv::Mat();
    if (start)
        *start = runStart;
    if (length)
        *length = runLength;
    // The cut comes from the colour strip, not the mask, so bridged gaps keep their real pixels.
    // The clone gives the result its own memory.
    return strip.colRange(runStart, runStart + runLength).clone();
}

// Interpolates between the two nearest sorted values; p is a fraction, not a percentage. For 10,
// 20, 30, 40 and p of 0.95 the position is 2.85, which gives 30 * 0.15 + 40 * 0.85 = 38.5. Both
// inputs must be 8-bit with one channel.
double percentileValue(const cv::Mat& values, const cv::Mat& mask, double p)
{
    if (values.empty() || mask.empty() || values.size() != mask.size())
        return 0;
    std::vector<uchar> v;
    for (int r = 0; r < values.rows; ++r)
        for (int c = 0; c < values.cols; ++c)
            if (mask.at<uchar>(r, c) != 0)
                v.push_back(values.at<uchar>(r, c));
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Written as a negated test so that NaN also becomes 0.
    if (!(p > 0))
        p = 0;
    p = std::min(p, 1.0);
    const double pos = double(v.size() - 1) * p;
    const size_t i = size_t(std::floor(pos));
    const double f = pos - double(i);
    // At p of 1 the position is already the last entry, so the upper neighbour must be held inside
    // the vector.
    const size_t j = std::min(i + 1, v.size() - 1);
    return v[i] * (1.0 - f) + v[j] * f;
}

// The baseline stays invalid when there is too little red to measure. Here the minimum component
// area limits the total number of red pixels, not the size of a single component. An invalid
// baseline switches off the local measurement of the reaction channels.
SReferenceColorBaseline referenceColorBaseline(const cv::Mat& bgr, const DetectorConfig& config)
{
    SReferenceColorBaseline baseline;
    if (bgr.empty() || bgr.channels() != 3)
        return baseline;
    const cv::Mat red = makeRedMask(bgr, config);
    if (red.empty() || cv::countNonZero(red) < config.minimumComponentArea)
        return baseline;
    cv::Mat lab;
    cv::cvtColor(bgr, lab, cv::COLOR_BGR2Lab);
    std::vector<cv::Mat> planes;
    cv::split(lab, planes);
    if (planes.size() < 2)
        return baseline;
    baseline.rednessUpper = percentileValue(planes[1], red, config.rednessUpperPercentile);
    baseline.darknessMedian = percentileValue(planes[0], red, config.darknessMedianPercentile);
    baseline.valid = true;
    return baseline;
}

// A limit pair that is equal or reversed gives 0 instead of a division by zero; the feature's
// weight still counts in the weight sum. With limits 0.2 and 0.6, a value of 0.3 gives 0.25 here
// and 0.75 in the inverse form.
double normalizedForwardScore(double value, double low, double high)
{
    return high > low ? clampedUnit((value - low) / (high - low)) : 0.0;
}

double normalizedInverseScore(double value, double low, double high)
{
    return high > low ? clampedUnit((high - value) / (high - low)) : 0.0;
}

// The contributions of a stage add up to its weighted total, and the percentage is the share of
// the score passed in. The weight sum must not be zero; both callers hold it at 1e-6 or more.
void logScoreFeature(int channel, const char* stage, const char* feature, double raw, double low, double high,
                     double normalized, double weight, double weightSum, double score, bool inverse)
{
    const double contribution = normalized * weight / weightSum;
    const double contributionPercent = score > 0 ? contribution / score * 100.0 : 0.0;
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreFeature stage=%2 feature=%3 raw=%4 low=%5 high=%6 direction=%7 "
                             "normalized=%8 weight=%9 weightPercent=%10 contribution=%11 contributionPercent=%12")
                  .arg(channel)
                  .arg(QLatin1String(stage), QLatin1String(feature), fixed(raw, 8), fixed(low, 8), fixed(high, 8),
                       QLatin1String(inverse ? "inverse" : "forward"), fixed(normalized, 8), fixed(weight, 8))
                  .arg(fixed(weight / weightSum * 100.0, 6), fixed(contribution, 8), fixed(contributionPercent, 6)));
}

// The base stage. The image is already the crop to be measured; the rectangle is merely stored in
// the result. Input that is too small or has no usable mask returns early, with the features,
// score and state as a new result has them.
ChannelResult BloodCheckConfig::analyzeChannel(const cv::Mat& image, int channel, const cv::Rect& roi) const
{
    const DetectorConfig& c = m_config;
    ChannelResult result;
    result.channel = channel;
    result.roi = roi;
    const int rows = image.rows;
    const int cols = image.cols;
    // The product is taken in double so that large sizes cannot overflow an int.
    if (image.empty() || cols < 10 || rows < 5 || double(rows) * cols < c.minimumArea) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreSkipped stage=base reason=invalid_source size=%2,%3 "
                                 "minimumArea=%4")
                      .arg(channel)
                      .arg(cols)
                      .arg(rows)
                      .arg(c.minimumArea));
        return result;
    }
    const cv::Mat red = makeRedMask(image, c);
    if (red.empty()) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreSkipped stage=base reason=empty_red_mask").arg(channel));
        return result;
    }

    const SRedComponentMetrics components = redComponentMetrics(red, c.minimumComponentArea, nullptr);
    // The plain count goes to redComponentCount, while componentCount holds the count per 100
    // columns and componentArea the largest component's share of the counted red, from 0 to 1.
    result.redComponentCount = components.count;
    result.componentCount = components.componentsPer100Columns;
    result.componentArea = components.largestShare;

    const double pixels = std::max(1.0, double(rows) * cols);
    const int redPixels = cv::countNonZero(red);
    result.redPixelRatio = redPixels / pixels;

    // Entropy of the red pixels over the grid: 1 when spread evenly.
    const int gridRows = std::max(1, std::min(rows, c.uniformityGridRows));
    const int gridCols = std::max(1, std::min(cols, c.uniformityGridCols));
    if (redPixels > 0 && gridRows * gridCols > 1) {
        double entropy = 0;
        for (int r = 0; r < gridRows; ++r) {
            for (int col = 0; col < gridCols; ++col) {
                // Cell edges are computed from the full size, so neighbouring cells share an edge
                // and the remainder is spread out: 10 columns in 4 cells start at 0, 2, 5 and 7.
                const int x = cols * col / gridCols;
                const int y = rows * r / gridRows;
                const cv::Rect cell(x, y, cols * (col + 1) / gridCols - x, rows * (r + 1) / gridRows - y);
                const double p = double(cv::countNonZero(red(cell))) / redPixels;
                if (p > 0)
                    entropy -= p * std::log(p);
            }
        }
        // The largest possible entropy is the logarithm of the cell count, so this scales the
        // result to 0 to 1. Red split equally over 2 of 4 cells gives ln 2 / ln 4 = 0.5, and red
        // in a single cell gives 0. A one-cell grid is left out above because its logarithm is 0.
        result.uniformity = entropy / std::log(double(gridRows * gridCols));
    }

    cv::Mat notRed, labels, stats, centroids;
    cv::bitwise_not(red, notRed);
    const int n = cv::connectedComponentsWithStats(notRed, labels, stats, centroids, 8, CV_32S);
    int largestSerum = 0;
    for (int i = 1; i < n; ++i)
        largestSerum = std::max(largestSerum, stats.at<int>(i, cv::CC_STAT_AREA));
    // The largest connected area that is not red, as a share of the whole crop.
    result.serumArea = largestSerum / pixels;

    cv::Mat profile = coveredColumns(red, c.columnFillRatio);
    morphRow(profile, profile, cv::MORPH_CLOSE, std::max(1, madeOdd(c.columnCloseWidth)));
    int runStart = -1, runLength = 0;
    longestRun(profile, runStart, runLength);
    // Coverage and continuity are read after the closing, so small bridged gaps count as filled.
    // Coverage counts the filled columns, while continuity takes the longest run alone.
    result.coverage = cv::countNonZero(profile) / double(std::max(1, cols));
    result.continuity = double(runLength) / cols;

    struct Feature
    {
        const char* name;
        double raw, low, high, weight;
        bool inverse;
    };
    // The last value marks an inverse feature. Dense, even, unbroken red thus lowers the score,
    // while a large area without red and many separate components raise it.
    const Feature features[7] = {
        {"density", result.redPixelRatio, c.densityLow, c.densityHigh, c.densityWeight, true},
        {"coverage", result.coverage, c.coverageLow, c.coverageHigh, c.coverageWeight, true},
        {"continuity", result.continuity, c.continuityLow, c.continuityHigh, c.continuityWeight, true},
        {"uniformity", result.uniformity, c.uniformityLow, c.uniformityHigh, c.uniformityWeight, true},
        {"serumArea", result.serumArea, c.serumAreaLow, c.serumAreaHigh, c.serumAreaWeight, false},
        {"componentArea", result.componentArea, c.componentAreaLow, c.componentAreaHigh, c.componentAreaWeight, true},
        {"componentCount", result.componentCount, c.componentCountLow, c.componentCountHigh, c.componentCountWeight,
         false},
    };
    double weightSum = 0;
    for (const Feature& f : features)
        weightSum += f.weight;
    // Keeps the division defined when the weights are all zero; the score is then 0.
    weightSum = std::max(weightSum, 1e-6);
    double norm[7];
    double score = 0;
    for (int i = 0; i < 7; ++i) {
        norm[i] = normalized(features[i].raw, features[i].low, features[i].high, features[i].inverse);
        score += features[i].weight * norm[i] / weightSum;
    }
    result.score = score;
    // Logged in a second loop because the percentages need the finished score.
    for (int i = 0; i < 7; ++i)
        logScoreFeature(channel, "base", features[i].name, features[i].raw, features[i].low, features[i].high, norm[i],
                        features[i].weight, weightSum, score, features[i].inverse);
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreAggregate stage=base weightSum=%2 weightedTotal=%3 score=%3")
                  .arg(channel)
                  .arg(fixed(weightSum, 8), fixed(score, 8)));
    result.state = stateOfScore(score, c);
    return result;
}

// Invalid input still goes through the analysis as an empty image, so the result carries its
// channel and rectangle and the skip is logged. A non-empty rectangle must lie inside the image,
// or OpenCV raises an error.
ChannelResult BloodCheckConfig::detectChannel(const cv::Mat& image, int channel, const cv::Rect& roi) const
{
    if (image.empty() || roi.width < 1 || roi.height < 1)
        return analyzeChannel(cv::Mat(), channel, roi);
    return analyzeChannel(image(roi).clone(), channel, roi);
}

// Measures channel 5 along its path and hands out the baseline that the reaction channels need, so
// it has to run before them. An empty path selects the configured one, and a width below 1 derives
// it from the image height.
ChannelResult BloodCheckConfig::detectReferenceChannel(const cv::Mat& image, SReferenceColorBaseline* baseline,
                                                       const std::vector<cv::Point2f>& path, int pathWidth) const
{
    if (baseline)
        *baseline = SReferenceColorBaseline();
    const std::vector<cv::Point2f> samples = path.empty() ? defaultReferencePath(image.size(), m_config) : path;
    int d = pathWidth;
    if (d < 1) {
        // With 480 rows and a ratio of 0.03 this gives 14.4, rounded to 14 and then made odd as
        // 15.
        d = std::max(5, int(std::nearbyint(image.rows * m_config.channelWidthRatio)));
        d = madeOdd(d);
    }
    // Half the strip width plus two pixels of margin. The rectangle built from it, cut to the
    // image, is for the result and the log; the measured pixels come from the strip.
    const int g = d / 2 + 2;
    cv::Rect bounds = samples.empty() ? cv::Rect() : cv::boundingRect(samples);
    bounds = cv::Rect(bounds.x - g, bounds.y - g, bounds.width + 2 * g, bounds.height + 2 * g)
             & cv::Rect(0, 0, image.cols, image.rows);

    const cv::Mat strip = unwrapReferenceChannel(image, samples, d);
    const cv::Mat valid = referenceValidMask(samples, d, m_config);
    const cv::Mat filled = filledReferenceStrip(strip, m_config, valid, nullptr, nullptr);
    const SReferenceColorBaseline measured = referenceColorBaseline(filled, m_config);
    if (baseline)
        *baseline = measured;
    // The features describe the filled stretch, so an unfilled rest of the path does not lower its
    // coverage.
    const ChannelResult result = analyzeChannel(filled, 5, bounds);
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH5 referenceROI=%1,%2,%3,%4 pathWidth=%5")
                  .arg(bounds.x)
                  .arg(bounds.y)
                  .arg(bounds.width)
                  .arg(bounds.height)
                  .arg(d));
    return result;
}

double agglutinationScore(const ChannelResult& reaction, const DetectorConfig& c)
{
    struct Feature
    {
        const char* name;
        double raw, low, high, weight;
    };
    // The order matters: the evidence test below reads entries 0 and 1 as area and strong.
    const Feature features[4] = {
        {"area", reaction.localArea, c.localAreaLow, c.localAreaHigh, c.localAreaWeight},
        {"strong", reaction.localStrong, c.localStrongLow, c.localStrongHigh, c.localStrongWeight},
        {"count", reaction.localCount, c.localCountLow, c.localCountHigh, c.localCountWeight},
        {"serum", reaction.localSerum, c.localSerumLow, c.localSerumHigh, c.localSerumWeight},
    };
    double weightSum = 0;
    for (const Feature& f : features)
        weightSum += f.weight;
    weightSum = std::max(weightSum, 1e-6);
    double norm[4];
    double weighted = 0;
    for (int i = 0; i < 4; ++i) {
        norm[i] = normalizedForwardScore(features[i].raw, features[i].low, features[i].high);
        weighted += features[i].weight * norm[i] / weightSum;
    }
    // Count and serum alone are no evidence of clumps.
    const bool evidenceValid = norm[0] > 0 || norm[1] > 0;
    const double score = evidenceValid ? weighted : 0.0;
    // The weighted total is passed instead of the final score, so the log still shows what each
    // feature would have added when the evidence test sets the score to 0.
    for (int i = 0; i < 4; ++i)
        logScoreFeature(reaction.channel, "local", features[i].name, features[i].raw, features[i].low,
                        features[i].high, norm[i], features[i].weight, weightSum, weighted, false);
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreAggregate stage=local weightSum=%2 weightedTotal=%3 "
                             "evidenceValid=%4 score=%5")
                  .arg(reaction.channel)
                  .arg(fixed(weightSum, 8), fixed(weighted, 8), QString::number(evidenceValid ? 1 : 0),
                       fixed(score, 8)));
    return score;
}

// Needs the local features from detectReactionChannel. It overwrites the base score, and the state
// is derived again at the end so that it matches. The reference takes effect earlier, through the
// baseline used to find the clumps.
void BloodCheckConfig::applyReferenceComparison(ChannelResult& reaction, const ChannelResult& reference) const
{
    Q_UNUSED(reference)
    reaction.score = agglutinationScore(reaction, m_config);
    // A continuous band overrides whatever the other clumps scored; the earlier score is logged
    // before it is lost.
    if (reaction.continuousRedBand) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreOverride reason=continuous_red_band previousScore=%2 "
                                 "score=0.00000000")
                      .arg(reaction.channel)
                      .arg(fixed(reaction.score, 8)));
        reaction.score = 0;
    }
    reaction.state = stateOfScore(reaction.score, m_config);
}

// Finds clumps that are red enough against the reference and have enough non-red pixels around
// them, then sums their pixels into fractions. Without a valid baseline the metrics stay zero and
// the accepted mask stays empty.
SAgglutinationMetrics agglutinationMetrics(const cv::Mat& image, const SReferenceColorBaseline& baseline,
                                           const DetectorConfig& c)
{
    SAgglutinationMetrics m;
    if (image.empty() || !baseline.valid)
        return m;

    const cv::Mat red = makeRedMask(image, c);
    cv::Mat region, strong;
    if (image.channels() == 3) {
        cv::Mat lab;
        cv::cvtColor(image, lab, cv::COLOR_BGR2Lab);
        std::vector<cv::Mat> planes;
        cv::split(lab, planes);
        if (planes.size() >= 2) {
            cv::Mat a, L, blurA, blurL;
            // Floats keep the contrast offsets below from being cut off at 0 or 255.
            planes[1].convertTo(a, CV_32F);
            planes[0].convertTo(L, CV_32F);
            const int k = std::max(3, madeOdd(c.localBlurSize));
            // The kernel is one row high, so a pixel is compared with its neighbours to the left
            // and right, not with those above and below.
            cv::GaussianBlur(a, blurA, cv::Size(k, 1), 0);
            cv::GaussianBlur(L, blurL, cv::Size(k, 1), 0);
            // The baseline can raise the fixed red threshold but not lower it. With a threshold of
            // 150, a drop of 20 and an offset of 5, an upper redness of 180 gives 165, while 160
            // would give 145 and stays at 150.
            const double t = std::max(double(c.redAThreshold),
                                      baseline.rednessUpper - c.rednessBaselineDrop + c.rednessThresholdOffset);
            region = a >= t;
            cv::Mat redderA, darkerL;
            cv::add(blurA, cv::Scalar(c.localRednessContrast), redderA);
            cv::subtract(blurL, cv::Scalar(c.localDarknessContrast), darkerL);
            // A strong pixel is both redder and darker than its blurred surroundings by the set
            // contrasts, and also lies in the region.
            strong = (a >= redderA) & (L <= darkerL) & region;
            // The region was found pixel by pixel; the opened red mask takes out the specks.
            region &= red;
            strong &= red;
        }
    }
    if (red.empty() || region.empty())
        return m;

    m.acceptedMask = cv::Mat::zeros(image.size(), CV_8U);
    cv::Mat notRed;
    cv::bitwise_not(red, notRed);
    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(region, labels, stats, centroids, 8, CV_32S);
    const int ringSize = std::max(3, madeOdd(c.componentRingSize));
    const cv::Mat ringKernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(ringSize, ringSize));
    const double width = std::max(1, image.cols);
    const double height = std::max(1, image.rows);
    long long areaSum = 0, strongSum = 0, ringSum = 0, serumSum = 0;
    for (int i = 1; i < n; ++i) {
        const int area = stats.at<int>(i, cv::CC_STAT_AREA);
        if (area < c.minimumComponentArea)
            continue;
        const int left = stats.at<int>(i, cv::CC_STAT_LEFT);
        const int top = stats.at<int>(i, cv::CC_STAT_TOP);
        const int w = stats.at<int>(i, cv::CC_STAT_WIDTH);
        const int h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
        const double widthRatio = w / width;
        const double heightRatio = h / height;
        if (widthRatio > c.wideComponentWidthRatio) {
            // A wide component is rejected only if it is tall as well. With limits of 0.6 and 0.5,
            // a component of 160 by 14 in a crop of 200 by 20 has ratios 0.8 and 0.7 and sets the
            // band flag, while one of 160 by 6 goes on to the ring test.
            const bool rejected = heightRatio >= c.wideComponentHeightRatio;
            BLOOD_LOG(QStringLiteral("[BloodCheck] wideComponent left=%1 top=%2 width=%3 height=%4 area=%5 "
                                     "widthRatio=%6 heightRatio=%7 rejected=%8")
                          .arg(left)
                          .arg(top)
                          .arg(w)
                          .arg(h)
                          .arg(area)
                          .arg(QString::number(widthRatio, 'g', 6), QString::number(heightRatio, 'g', 6),
                               QString::number(rejected ? 1 : 0)));
            if (rejected) {
                m.continuousRedBand = true;
                continue;
            }
        }
        const cv::Mat component = labels == i;
        cv::Mat grown;
        cv::dilate(component, grown, ringKernel);
        // The ring is what dilation adds around the component, about half the kernel size wide.
        // Its red pixels count against the clump even when they are too pale for the region, so a
        // darker spot inside a red area tends to fail: 10 non-red pixels of 40 give 0.25.
        const cv::Mat ring = grown & ~component;
        const cv::Mat serumRing = ring & notRed;
        const int ringPixels = cv::countNonZero(ring);
        const int serumPixels = cv::countNonZero(serumRing);
        if (double(serumPixels) / std::max(1, ringPixels) < c.minimumRingSerumFraction)
            continue;
        m.acceptedMask.setTo(255, component);
        ++m.count;
        areaSum += area;
        strongSum += cv::countNonZero(strong & component);
        ringSum += ringPixels;
        serumSum += serumPixels;
    }
    if (m.count > 0 && areaSum > 0) {
        // The fractions are formed from sums over the accepted clumps, so large clumps weigh more
        // than small ones. Where the rings of neighbouring clumps overlap, the shared pixels count
        // once for each clump.
        m.areaFraction = double(areaSum) / std::max(1.0, double(image.rows) * image.cols);
        m.strongFraction = double(strongSum) / double(areaSum);
        m.serumFraction = double(serumSum) / double(ringSum > 0 ? ringSum : 1);
        m.componentsPer100Columns = m.count * 100.0 / width;
    }
    return m;
}

// Runs the base stage, then adds the local features if there is a valid baseline. The score and
// state are still those of the base stage until applyReferenceComparison is called.
ChannelResult BloodCheckConfig::detectReactionChannel(const cv::Mat& image, int channel, const cv::Rect& roi,
                                                      const SReferenceColorBaseline& baseline) const
{
    ChannelResult result = detectChannel(image, channel, roi);
    if (!image.empty() && roi.width > 0 && roi.height > 0 && baseline.valid) {
        const SAgglutinationMetrics metrics = agglutinationMetrics(image(roi), baseline, m_config);
        result.localArea = metrics.areaFraction;
        result.localStrong = metrics.strongFraction;
        result.localSerum = metrics.serumFraction;
        result.localComponentCount = metrics.count;
        // This is the count per 100 columns, which the local score uses; the plain count is kept
        // in localComponentCount.
        result.localCount = metrics.componentsPer100Columns;
        result.continuousRedBand = metrics.continuousRedBand;
    }
    return result;
}
