// Image functions of the band method: green-cast compensation, red masks,
// the reaction bands, the channel profile and the CH5 serpentine mask.

#include "Analyse/BloodType/bloodbandfunctions.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lets through nothing but non-empty 8-bit three-channel images. The pixel loops below read rows
// as cv::Vec3b, which is valid for that type alone, so the functions that take an unchecked image
// call this first.
bool isColourImage(const cv::Mat& image)
{
    return !image.empty() && image.type() == CV_8UC3;
}

// Halves go to even: the default rounding mode.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

uchar clampToByte(double v)
{
    if (v <= 0)
        return 0;
    if (v >= 255)
        return 255;
    // Dropping the fraction means 12.9 becomes 12 and 254.5 becomes 254; rounding here would shift
    // corrected pixels by one level.
    return uchar(v); // cut, not rounded
}

// A rectangle that sticks out by even one pixel shrinks in the intersection and no longer equals
// itself. The caller rejects zero and negative sizes before asking.
bool insideImage(const cv::Rect& r, const cv::Mat& image)
{
    return (r & cv::Rect(0, 0, image.cols, image.rows)) == r;
}

// Best sum of `w` adjacent values among the starts 0 .. lastStart; the
// earliest start wins ties.
double bestWindow(const std::vector<double>& v, int w, int lastStart, int* bestStart)
{
    // Needs w values from start 0 and lastStart + w no larger than the vector, since no index is
    // checked here.
    double sum = 0;
    for (int i = 0; i < w; ++i)
        sum += v[size_t(i)];
    double best = sum;
    int start = 0;
    for (int s = 1; s <= lastStart; ++s) {
        // The sum slides by adding the entering value and dropping the leaving one. For {1, 5, 5,
        // 2} with w = 2 the sums run 6, 10, 7, so start 1 wins with 10.
        sum = sum + v[size_t(s + w - 1)] - v[size_t(s - 1)];
        if (sum > best) {
            best = sum;
            start = s;
        }
    }
    if (bestStart)
        *bestStart = start;
    return best;
}

// The caller keeps from + count within the vector. A count of zero gives 0 instead of a division
// by zero.
double meanOf(const std::vector<double>& v, int from, int count)
{
    double sum = 0;
    for (int i = from; i < from + count; ++i)
        sum += v[size_t(i)];
    return count > 0 ? sum / count : 0.0;
}

// Mean R - G over a rectangle, per pixel in single precision.
double meanRedness(const cv::Mat& image, const cv::Rect& r)
{
    cv::Mat channels[3];
    cv::split(image(r), channels);
    cv::Mat g, red;
    // Float channels keep the sign of R - G. Subtracting the 8-bit channels would saturate at 0
    // and lift the mean wherever green is stronger than red.
    channels[1].convertTo(g, CV_32F);
    channels[2].convertTo(red, CV_32F);
    cv::Mat rg = red - g;
    return cv::mean(rg)[0];
}

// Marks pixels that are darker and redder than the background on both sides in their own row,
// joins them into connected components and counts those of spot size. It adds to the counters in
// p, so p must arrive with them at zero; a strip that is too small leaves them there.
void countSpots(const cv::Mat& image, const cv::Rect& roi, const cv::Rect& zoneRoi, SChannelProfile& p)
{
    const cv::Rect bounds(0, 0, image.cols, image.rows);
    const cv::Rect s = roi & bounds;
    if (!(s.width > 24 && s.height > 8))
        return;
    // Trims rows at the top and bottom so the strip's borders stay out. A height of 40 gives m =
    // 8, leaves 24 rows, and then allows spots up to 14 rows high.
    const int m = std::max(4, s.height / 5);
    if (!(s.height - 2 * m > 3))
        return;
    const cv::Rect t = cv::Rect(s.x, s.y + m, s.width, s.height - 2 * m) & bounds;
    if (!(t.width > 24 && t.height > 3))
        return;
    const int maxSpotHeight = std::max(6, int(t.height * 0.6));

    // Columns within 6 of the zone's column range are the ring: no spots there.
    const int zoneFrom = zoneRoi.x - 6;
    const int zoneTo = zoneRoi.x + zoneRoi.width + 6;

    cv::Mat candidates = cv::Mat::zeros(t.size(), CV_8UC1);
    for (int y = 0; y < t.height; ++y) {
        const cv::Vec3b* row = image.ptr<cv::Vec3b>(t.y + y) + t.x;
        uchar* out = candidates.ptr<uchar>(y);
        // Keeping 12 columns free at either end guarantees background samples at distances 5 to 12
        // on both sides; those up to 15 depend on the position.
        for (int i = 12; i <= t.width - 13; ++i) {
            const int imageX = t.x + i;
            if (imageX >= zoneFrom && imageX <= zoneTo)
                continue;
            const int g = row[i][1];
            const int rg = int(row[i][2]) - g;
            const int rb = int(row[i][2]) - int(row[i][0]);
            if (rg < 13 || rb < 12)
                continue;
            double leftG = 0, leftRg = 0, rightG = 0, rightRg = 0;
            int leftN = 0, rightN = 0;
            // The nearest four columns on each side are left out, so a narrow spot does not count
            // as its own background. Near the strip's ends one side may have 8 samples instead of
            // 11, which is why each side is divided by its own count.
            for (int d = 5; d <= 15; ++d) {
                if (i - d >= 0) {
                    const cv::Vec3b& q = row[i - d];
                    leftG += q[1];
                    leftRg += int(q[2]) - int(q[1]);
                    ++leftN;
                }
                if (i + d < t.width) {
                    const cv::Vec3b& q = row[i + d];
                    rightG += q[1];
                    rightRg += int(q[2]) - int(q[1]);
                    ++rightN;
                }
            }
            if (leftN == 0 || rightN == 0)
                continue;
            leftG /= leftN;
            leftRg /= leftN;
            rightG /= rightN;
            rightRg /= rightN;
            // Darkness is judged on green, where blood absorbs: a pixel with g = 100 needs a mean
            // green of at least 112 on both sides. One side alone would also accept the edge of a
            // larger dark area.
            const bool darker = g <= leftG - 12 && g <= rightG - 12;
            const bool redder = rg >= leftRg + 3 && rg >= rightRg + 3;
            // Sides of clearly different redness mean the pixel sits on a colour step rather than
            // on an even background.
            const bool evenBackground = std::abs(leftRg - rightRg) < 5.5;
            if (darker && redder && evenBackground)
                out[i] = 255;
        }
    }

    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(candidates, labels, stats, centroids, 8, CV_32S);
    // Label 0 is the background, so the spots start at 1.
    for (int label = 1; label < n; ++label) {
        const int height = stats.at<int>(label, cv::CC_STAT_HEIGHT);
        const int width = stats.at<int>(label, cv::CC_STAT_WIDTH);
        const int area = stats.at<int>(label, cv::CC_STAT_AREA);
        // Drops specks of up to 3 pixels and shapes too tall or too wide for a spot, such as
        // streaks along or across the strip.
        if (height > maxSpotHeight || area <= 3 || width > 20)
            continue;
        ++p.spotCount;
        p.spotArea += area;
        // The centroid is measured in the trimmed strip, whose left edge is that of the roi, so
        // 265 is a distance from the start of the strip and not an image column.
        if (centroids.at<double>(label, 0) < 265) {
            ++p.headSpotCount;
            p.headSpotArea += area;
        }
    }
}

// A run of rows top .. bottom as a band, unless it is too short or holds too
// few marked pixels.
bool formBand(const cv::Mat& mask, const std::vector<int>& counts, int top, int bottom, int minBandPixels,
              int minBandRows, BloodBand& band)
{
    // Both limits are inclusive, hence the + 1: rows 10 to 13 are 4 rows with their centre at
    // 11.5.
    if (bottom - top + 1 < minBandRows)
        return false;
    int pixels = 0;
    int minX = mask.cols;
    int maxX = -1;
    for (int y = top; y <= bottom; ++y) {
        // counts must hold the marked pixels per row of this same mask; the loop below reads the
        // mask again just for the column limits.
        pixels += counts[size_t(y)];
        const uchar* row = mask.ptr<uchar>(y);
        for (int x = 0; x < mask.cols; ++x) {
            if (row[x]) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    }
    // On a rejection band keeps its former content, so callers must not use it after a false
    // result.
    if (pixels <= 0 || maxX < 0 || pixels < minBandPixels)
        return false;
    band.startRow = top;
    band.endRow = bottom;
    band.height = bottom - top + 1;
    band.pixelCount = pixels;
    band.minX = minX;
    band.maxX = maxX;
    band.centerY = (top + bottom) / 2.0;
    return true;
}

// Compares the column ranges, not the marked pixels themselves. With inclusive limits a difference
// of 30 means 31 shared columns: 50..100 and 70..120 give 100 - 70 = 30 and pass. Separate ranges
// give a negative value and fail.
bool overlapsEnough(const BloodBand& a, const BloodBand& b)
{
    return std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX) > 29;
}

} // namespace

// Decides from the median R - G of a central window whether the photograph has a green cast, then
// lowers green and blue pixel by pixel using the colour 18 rows above and below. Red is never
// changed. When the input is returned its pixel data is shared, so writing to the result would
// then alter the input too.
cv::Mat bloodCompensateGreenCast(const cv::Mat& image)
{
    if (!isColourImage(image))
        return image;
    const int rows = image.rows;
    const int cols = image.cols;
    // Smaller images are sampled over whatever part of the window they have. With 50 rows or
    // fewer, or 100 columns or fewer, nothing is left to sample and the image goes back as it is.
    const int rowFrom = std::min(rows, 50);
    const int rowTo = std::min(rows, 430);
    const int colFrom = 100;
    const int colTo = std::min(cols, 480);
    if (rowFrom >= rowTo || colFrom >= colTo)
        return image;

    // R - G runs from -255 to 255, and adding 255 makes it an index from 0 to 510. Bin 240
    // therefore stands for -15.
    int histogram[511] = {};
    long long sampled = 0;
    for (int y = rowFrom; y < rowTo; ++y) {
        const cv::Vec3b* row = image.ptr<cv::Vec3b>(y);
        for (int x = colFrom; x < colTo; ++x) {
            ++histogram[int(row[x][2]) - int(row[x][1]) + 255];
            ++sampled;
        }
    }
    const long long half = sampled / 2;
    long long running = 0;
    int median = -1;
    for (int bin = 0; bin < 511; ++bin) {
        running += histogram[bin];
        // The first bin whose running total passes half the samples holds the median; with 5
        // samples half is 2, so the third one decides.
        if (running > half) {
            median = bin;
            break;
        }
    }
    // A cast only when green stands 15 or more above red on the median pixel.
    if (median < 0 || median > 240)
        return image;

    // A separate output is needed because row y still reads row y - 18 of the input. Working in
    // place would base the correction on rows already corrected.
    cv::Mat out(image.size(), image.type());
    for (int y = 0; y < rows; ++y) {
        // Near the top and bottom the neighbour row is held at the first or last row of the image.
        const cv::Vec3b* up = image.ptr<cv::Vec3b>(std::max(y - 18, 0));
        const cv::Vec3b* down = image.ptr<cv::Vec3b>(std::min(y + 18, rows - 1));
        const cv::Vec3b* src = image.ptr<cv::Vec3b>(y);
        cv::Vec3b* dst = out.ptr<cv::Vec3b>(y);
        for (int x = 0; x < cols; ++x) {
            const int upRg = int(up[x][2]) - int(up[x][1]);
            const int downRg = int(down[x][2]) - int(down[x][1]);
            const int upRb = int(up[x][2]) - int(up[x][0]);
            const int downRb = int(down[x][2]) - int(down[x][0]);
            // With R - G of -30 above and -20 below, the mean is -25 and dG is -21, so green drops
            // by 21. A positive value is set to 0, so green is never raised. The pixel's own
            // redness does not enter away from the image edges, which lets a thin red band keep
            // its contrast.
            double dG = (upRg + downRg) / 2.0 + 4;
            if (dG >= 0)
                dG = 0;
            // Blue works alike but with the 4 on the other side: a mean R - B of -30 lowers blue
            // by 34, and a mean of 3 still lowers it by 1.
            double dB = (upRb + downRb) / 2.0 - 4;
            if (dB >= 0)
                dB = 0;
            dst[x][0] = clampToByte(src[x][0] + dB);
            dst[x][1] = clampToByte(src[x][1] + dG);
            dst[x][2] = src[x][2];
        }
    }
    return out;
}

// A pixel is red if it passes either the hue test or the channel difference test, so dull blood
// with a weak hue and strong blood with little difference can both be marked.
cv::Mat bloodRedMask(const cv::Mat& image)
{
    if (!isColourImage(image))
        return cv::Mat();
    cv::Mat hsv;
    cv::cvtColor(image, hsv, cv::COLOR_BGR2HSV);
    cv::Mat bgr[3], hsvChannels[3];
    cv::split(image, bgr);
    cv::split(hsv, hsvChannels);
    cv::Mat b, g, r, h, s, v;
    bgr[0].convertTo(b, CV_16S);
    bgr[1].convertTo(g, CV_16S);
    bgr[2].convertTo(r, CV_16S);
    hsvChannels[0].convertTo(h, CV_16S);
    hsvChannels[1].convertTo(s, CV_16S);
    hsvChannels[2].convertTo(v, CV_16S);

    // OpenCV stores 8-bit hue as 0 to 179 and red lies around the wrap, hence the two ends of the
    // range. The saturation and brightness floors keep out grey and near-black pixels, whose hue
    // is unstable.
    const cv::Mat hueTest = ((h <= 12) | (h >= 168)) & (s >= 60) & (v >= 40);
    const cv::Mat differenceTest = ((r - g) >= 22) & ((r - b) >= 20);
    return hueTest | differenceTest;
}

// Marks reddish pixels, counts them per row, and turns runs of well-filled rows into bands,
// merging close neighbours. forward is filled from the top down and backward from the bottom up,
// so both lists start at the outer edge of the card. Both are cleared first and stay empty for an
// unusable image.
void bloodReactionBandsBidirectional(const cv::Mat& image, int minBandPixels, int minBandRows, int minRowPixels,
                                     bool localBaseline, std::vector<BloodBand>& forward,
                                     std::vector<BloodBand>& backward)
{
    forward.clear();
    backward.clear();
    if (!isColourImage(image) || image.cols < 2)
        return;

    cv::Mat bgr[3];
    cv::split(image, bgr);
    cv::Mat b, g, r;
    // The differences need signed values: the local baseline below works with negative redness
    // down to -4, which 8-bit channels would cut to 0.
    bgr[0].convertTo(b, CV_16S);
    bgr[1].convertTo(g, CV_16S);
    bgr[2].convertTo(r, CV_16S);

    const int rows = image.rows;
    const int cols = image.cols;
    cv::Mat mask;
    if (!localBaseline) {
        mask = ((r - g) >= 10) & ((r - b) >= 8);
    } else {
        const cv::Mat rg = r - g;
        const cv::Mat rb = r - b;
        mask = cv::Mat::zeros(image.size(), CV_8UC1);
        for (int y = 0; y < rows; ++y) {
            // Where no row exists 18 away, the row itself stands in, so its own redness then
            // raises its baseline.
            const int upRow = y >= 18 ? y - 18 : y;
            const int downRow = y + 18 < rows ? y + 18 : y;
            const short* rgRow = rg.ptr<short>(y);
            const short* rbRow = rb.ptr<short>(y);
            const short* rgUp = rg.ptr<short>(upRow);
            const short* rgDown = rg.ptr<short>(downRow);
            uchar* out = mask.ptr<uchar>(y);
            for (int x = 0; x < cols; ++x) {
                // Negative redness of the neighbours counts as no less than -4.
                const int sum = std::max<int>(rgUp[x], -4) + std::max<int>(rgDown[x], -4);
                // Floor and integer division differ for negative sums: -3 gives -2 here, not -1.
                // With neighbours at 2 and -9 the sum is 2 - 4 = -2 and the base -1, so the pixel
                // needs a redness of at least 3.
                const int base = int(std::floor(sum / 2.0));
                if (rbRow[x] > 11 && rgRow[x] > 0 && rgRow[x] - base > 3)
                    out[x] = 255;
            }
        }
    }

    std::vector<int> counts(size_t(rows), 0);
    for (int y = 0; y < rows; ++y)
        counts[size_t(y)] = cv::countNonZero(mask.row(y));

    // The middle of the card (rows 200 .. 299) holds CH5, never a reaction band.
    const int forwardEnd = rows < 200 ? rows : 200; // exclusive
    // An image of 300 rows or fewer has no rows for the backward scan, so backward stays empty.
    const int backwardStop = rows < 200 ? rows : 300; // lowest row index scanned

    BloodBand band;
    // The loop head has no step; the body moves y past each weak row or whole run. A run that
    // reaches the limit is cut there, so a band crossing row 200 keeps just its upper part.
    for (int y = 0; y < forwardEnd;) {
        if (counts[size_t(y)] < minRowPixels) {
            ++y;
            continue;
        }
        const int top = y;
        while (y < forwardEnd && counts[size_t(y)] >= minRowPixels)
            ++y;
        // y already stands on the first row after the run, hence y - 1. A rejected run is dropped
        // before the merge and cannot bridge two bands.
        if (!formBand(mask, counts, top, y - 1, minBandPixels, minBandRows, band))
            continue;
        if (!forward.empty()) {
            BloodBand& last = forward.back();
            // Joins a band broken by up to 5 weak rows, as long as the whole stays within 42 rows.
            // Rows 100..110 and 116..130 merge into 31 rows; a following 136..145 would make 46
            // and starts a band of its own.
            if (band.startRow - last.endRow <= 6 && band.endRow - last.startRow + 1 <= 42
                && overlapsEnough(last, band)) {
                last.endRow = band.endRow;
                last.height = band.endRow - last.startRow + 1;
                // Marked pixels in the gap rows are not added, so the count covers the accepted
                // runs alone.
                last.pixelCount += band.pixelCount;
                last.minX = std::min(last.minX, band.minX);
                last.maxX = std::max(last.maxX, band.maxX);
                last.centerY = (last.startRow + band.endRow) / 2.0;
                continue;
            }
        }
        forward.push_back(band);
    }

    for (int y = rows - 1; y >= backwardStop;) {
        if (counts[size_t(y)] < minRowPixels) {
            --y;
            continue;
        }
        const int bottom = y;
        while (y >= backwardStop && counts[size_t(y)] >= minRowPixels)
            --y;
        if (!formBand(mask, counts, y + 1, bottom, minBandPixels, minBandRows, band))
            continue;
        if (!backward.empty()) {
            BloodBand& last = backward.back();
            // The mirror of the forward merge: the new band lies above the last one, so the start
            // row moves up and the end row stays.
            if (last.startRow - band.endRow <= 6 && last.endRow - band.startRow + 1 <= 42
                && overlapsEnough(last, band)) {
                last.startRow = band.startRow;
                last.height = last.endRow - band.startRow + 1;
                last.pixelCount += band.pixelCount;
                last.minX = std::min(last.minX, band.minX);
                last.maxX = std::max(last.maxX, band.maxX);
                last.centerY = (band.startRow + last.endRow) / 2.0;
                continue;
            }
        }
        backward.push_back(band);
    }
}

// Reduces the strip to one redness value per column, then derives means, best windows, band limits
// and spot counts from those columns. If the image or a rectangle is unusable, the result carries
// the two rectangles with valid still false.
SChannelProfile bloodExtractChannelProfile(const cv::Mat& image, const cv::Rect& roi, const cv::Rect& zoneRoi,
                                           int windowLength)
{
    SChannelProfile p;
    p.roi = roi;
    p.zoneRoi = zoneRoi;
    if (!isColourImage(image) || roi.width <= 0 || roi.height <= 0 || zoneRoi.width <= 0 || zoneRoi.height <= 0)
        return p;
    if (!insideImage(roi, image) || !insideImage(zoneRoi, image))
        return p;
    p.valid = true;

    const int W = roi.width;
    const int H = roi.height;
    // The core is the middle half of the rows: a height of 20 gives rows 5 to 14. The max calls
    // keep coreCount at 1 or more for very flat strips, so the division below cannot be by zero.
    const int q = std::max(1, H / 4);
    const int coreEnd = std::max(q + 1, H - q);
    const int coreCount = coreEnd - q;

    const size_t columns = size_t(W);
    std::vector<double> sum(columns, 0.0), core(columns, 0.0), red(columns, 0.0);
    for (int y = 0; y < H; ++y) {
        const cv::Vec3b* row = image.ptr<cv::Vec3b>(roi.y + y) + roi.x;
        const bool coreRow = y >= q && y < coreEnd;
        for (int x = 0; x < W; ++x) {
            const int rg = int(row[x][2]) - int(row[x][1]);
            const int rb = int(row[x][2]) - int(row[x][0]);
            sum[size_t(x)] += rg;
            if (coreRow)
                core[size_t(x)] += rg;
            // Adding 100 per red pixel makes the later division by H a percentage: 5 red rows out
            // of 20 give 25.
            if (rg > 15 && rb > 11 && row[x][2] > 59)
                red[size_t(x)] += 100;
        }
    }

    std::vector<double> columnRg(columns), coreRg(columns), share(columns), weighted(columns);
    for (int x = 0; x < W; ++x) {
        columnRg[size_t(x)] = sum[size_t(x)] / H;
        coreRg[size_t(x)] = core[size_t(x)] / coreCount;
        share[size_t(x)] = red[size_t(x)] / H;
        // The far end of the strip counts less.
        double weight = 1.0;
        if (x >= 235) {
            const double t = (x - 235) / 40.0;
            // The weight falls linearly from 1 at column 235 to 0.64 at column 275 and stays
            // there; column 255 gets 0.82.
            weight = t < 1 ? 1.0 - 0.36 * t : 0.64;
        }
        weighted[size_t(x)] = columnRg[size_t(x)] * weight;
    }

    if (W >= 10) {
        int first = -1;
        int last = -1;
        for (int s = 0; s <= W - 10; ++s) {
            double coreSum = 0, columnSum = 0;
            for (int i = s; i < s + 10; ++i) {
                coreSum += coreRg[size_t(i)];
                columnSum += columnRg[size_t(i)];
            }
            // A sum of 30 over 10 columns is a mean redness of 3, reached either in the core rows
            // or over the full height.
            if (coreSum >= 30 || columnSum >= 30) {
                if (first < 0)
                    first = s;
                last = s + 9;
            }
        }
        if (first >= 0) {
            // The ends are pulled inwards unless they lie near the strip's own ends. For W = 280
            // with first = 40 and last = 200 the band is 55 to 182. The min and max keep the start
            // from passing the end on short bands; with no qualifying window both stay -1.
            p.bandStart = first <= 15 ? first : std::min(first + 15, last);
            p.bandEnd = last >= W - 15 ? last : std::max(last - 18, p.bandStart);
        }
    }

    // Where a strong red column ends abruptly, the weighted profile must not
    // reward the edge.
    if (W >= 215) {
        // Looks for the first place where 15 nearly colourless core columns follow a column of
        // redness 12 or more within the 25 before them. The width check above keeps the first 15
        // columns read inside the strip.
        for (int k = 200; k <= W - 15; ++k) {
            if (meanOf(coreRg, k, 15) >= 1.0)
                continue;
            double strongest = coreRg[size_t(k - 25)];
            for (int j = k - 25; j < k; ++j)
                strongest = std::max(strongest, coreRg[size_t(j)]);
            if (strongest < 12)
                continue;
            // The replacement level comes from the columns before the edge zone. For k = 220 it is
            // the mean of columns 165 to 191, and columns 192 to 224 are capped at it. Values
            // already lower stay, and columnRg is untouched, so the unweighted figures do not
            // change.
            const int a = std::max(k - 55, 0);
            const int b = std::max(a + 1, k - 28);
            const double base = meanOf(weighted, a, b - a);
            for (int j = std::max(k - 28, 0); j < std::min(k + 5, W); ++j)
                weighted[size_t(j)] = std::min(weighted[size_t(j)], base);
            break;
        }
    }

    p.meanRg = meanOf(columnRg, 0, W);
    p.redPercent = meanOf(share, 0, W);
    // The head figures cover the first 240 columns, or the whole strip if it is shorter.
    const int head = std::min(W, 240);
    p.headMeanRg = meanOf(columnRg, 0, head);
    p.headRedPercent = meanOf(share, 0, head);

    // Keeps the window between 1 and the strip width, so the last start W - w is never negative.
    const int w = std::max(1, std::min(windowLength, W));
    const double bestSum = bestWindow(columnRg, w, W - w, &p.windowStart);
    p.windowMeanRg = bestSum / w;
    // The red share is read at the window chosen by redness; it is not the highest share in the
    // strip.
    p.windowRedPercent = meanOf(share, p.windowStart, w);
    const double bestWeighted = bestWindow(weighted, w, W - w, &p.weightedWindowStart);
    p.weightedWindowMeanRg = bestWeighted / w;
    p.weightedWindowRedPercent = meanOf(share, p.weightedWindowStart, w);

    // In wide strips the starts end at 165, so the peak looks at columns 0 to 254 and ignores the
    // far end. Strips under 90 columns have no full window and use their overall mean.
    if (W >= 255)
        p.peakMeanRg = bestWindow(columnRg, 90, 165, nullptr) / 90;
    else if (W >= 90)
        p.peakMeanRg = bestWindow(columnRg, 90, W - 90, nullptr) / 90;
    else
        p.peakMeanRg = meanOf(columnRg, 0, W);

    const cv::Rect bounds(0, 0, image.cols, image.rows);
    const cv::Rect zone = zoneRoi & bounds;
    p.zoneMeanRg = meanRedness(image, zone);
    // Takes a quarter of the height off both sides: a zone of 16 rows keeps its middle 8.
    const int inset = zone.height / 4;
    const cv::Rect zoneCore =
        cv::Rect(zone.x, zone.y + inset, zone.width, std::max(1, zone.height - 2 * inset)) & bounds;
    p.zoneCoreMeanRg = zoneCore.area() > 0 ? meanRedness(image, zoneCore) : 0.0;

    countSpots(image, roi, zoneRoi, p);

    // The vectors are moved out, so this must stay after the last use of them.
    p.columnRg = std::move(columnRg);
    p.coreRg = std::move(coreRg);
    return p;
}

// Appends 26 points from the top of the circle at -90 degrees to endDegrees, both ends included.
// As y grows downwards, an end of -270 passes the left side and an end of 90 the right side, and
// both finish at the bottom.
void bloodAppendArc(std::vector<cv::Point2f>& points, double cx, double cy, double radius, double endDegrees)
{
    for (int i = 0; i <= 25; ++i) {
        const double degrees = -90.0 + (i / 25.0) * (endDegrees + 90.0);
        const double a = degrees * (CV_PI / 180.0);
        points.emplace_back(float(cx + radius * std::cos(a)), float(cy + radius * std::sin(a)));
    }
}

// Five runs are joined by four half circles, alternately on the left and the right. The order of
// the points is the drawing order. Each arc ends two radii below its run, so a run is level only
// if runY grows by 2 * turnRadius from one entry to the next.
std::vector<cv::Point2f> bloodCh5Centerline(const BloodCh5Geom& geom)
{
    const double r = geom.turnRadius;
    const double left = geom.leftX;
    const double right = geom.rightX;
    const double* y = geom.runY;
    std::vector<cv::Point2f> points;
    points.reserve(110);
    // The first run starts one radius beyond the right turn, and the last one ends one radius
    // beyond the left turn.
    points.emplace_back(float(right + r), float(y[0]));
    points.emplace_back(float(left), float(y[0]));
    bloodAppendArc(points, left, y[0] + r, r, -270);
    points.emplace_back(float(right), float(y[1]));
    bloodAppendArc(points, right, y[1] + r, r, 90);
    points.emplace_back(float(left), float(y[2]));
    bloodAppendArc(points, left, y[2] + r, r, -270);
    points.emplace_back(float(right), float(y[3]));
    bloodAppendArc(points, right, y[3] + r, r, 90);
    points.emplace_back(float(left - r), float(y[4]));
    return points;
}

cv::Mat bloodCh5ShapeMask(const cv::Size& size, const std::vector<cv::Point2f>& centerline, const cv::Point2f& offset,
                          float width)
{
    // A negative size has no matrix at all: give the empty one, as for a zero size.
    if (size.width <= 0 || size.height <= 0)
        return cv::Mat();
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    if (centerline.empty())
        return mask;
    std::vector<cv::Point> points;
    points.reserve(centerline.size());
    for (const cv::Point2f& p : centerline) {
        const float x = p.x + offset.x;
        const float y = p.y + offset.y;
        // The offset is added before the rounding, so position and offset are rounded once
        // together; rounding them apart could move a point by a pixel.
        points.emplace_back(roundEven(x), roundEven(y));
    }
    // The line is drawn with an even thickness of at least 2: a width of 9 gives half = 4 and a
    // thickness of 8.
    const int half = std::max(1, roundEven(width * 0.5));
    const cv::Point* data = points.data();
    const int count = int(points.size());
    // An open line is drawn, so the last point is not joined to the first. Smoothing leaves values
    // between 0 and 255 along the edges, so a test for non-zero covers a slightly wider shape than
    // a test for 255.
    cv::polylines(mask, &data, &count, 1, false, cv::Scalar(255), 2 * half, cv::LINE_AA, 0);
    cv::circle(mask, points.front(), half, cv::Scalar(255), cv::FILLED, cv::LINE_AA);
    cv::circle(mask, points.back(), half, cv::Scalar(255), cv::FILLED, cv::LINE_AA);
    return mask;
}
