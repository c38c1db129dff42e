// The structure-locator method: the located structures give the reaction
// rectangles and the CH5 path, the scoring judges every channel, and the
// finish photograph is annotated with what was found.

#include "Analyse/BloodType/bloodstructuremethod.h"

#include "Analyse/BloodType/bloodlog.h"
#include "Analyse/BloodType/bloodscoringfunctions.h"

#include <QString>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// OpenCV takes these in blue, green, red order, so the first is red and the third amber.
const cv::Scalar kYesColour(0, 0, 255);
const cv::Scalar kNoColour(0, 200, 0);
const cv::Scalar kUnsureColour(0, 200, 255);
const cv::Scalar kComponentColour(255, 255, 0);
const cv::Scalar kStructureColour(255, 0, 255);
constexpr double kTextScale = 0.45;

// Every conversion to an integer rounds to the nearest, ties to even.
int nearest(double v)
{
    return int(std::nearbyint(v));
}

QString real(double v)
{
    return QString::number(v, 'g', 6);
}

QString fixed8(double v)
{
    return QString::number(v, 'f', 8);
}

QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

QString rectText(const cv::Rect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
}

bool insideImage(const cv::Rect& r, const cv::Size& size)
{
    return (r & cv::Rect(0, 0, size.width, size.height)) == r;
}

void drawText(cv::Mat& image, const std::string& text, const cv::Point& origin, const cv::Scalar& colour)
{
    cv::putText(image, text, origin, cv::FONT_HERSHEY_SIMPLEX, kTextScale, colour, 1, cv::LINE_AA);
}

// Takes the half-open range from first to end. The caller must keep first <= end <= path.size(),
// since the unsigned difference would wrap around otherwise.
std::vector<cv::Point> roundedPoints(const std::vector<cv::Point2f>& path, size_t first, size_t end)
{
    std::vector<cv::Point> points;
    points.reserve(end - first);
    for (size_t i = first; i < end; ++i)
        points.emplace_back(nearest(path[i].x), nearest(path[i].y));
    return points;
}

// The offset moves the contours of a cut-out mask back to their place in the target. Only outer
// contours are drawn, so holes in a component do not show, and the clone keeps the search away
// from the caller's mask.
void drawExternalContours(cv::Mat& target, const cv::Mat& mask, const cv::Scalar& colour, int thickness,
                          const cv::Point& offset)
{
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, offset);
    cv::drawContours(target, contours, -1, colour, thickness, cv::LINE_AA);
}

// Reads the channel as it stands, so it must run after the states, the scores and the channel
// reference flags are settled. The reference channel is logged with the finish photograph as its
// source even when the other two were judged against the compare photograph.
void logFinalLine(const BloodResult& result, int index, const DetectorConfig& c)
{
    const ChannelResult& ch = result.channels[index];
    const bool reference = index == 2;
    const int id = BLOOD_CHANNEL_IDS[index];
    const QString source = !reference && result.referenceFromCompare
                               ? QStringLiteral("compare_ch%1").arg(id)
                               : QStringLiteral("finish_ch5");
    const bool channelReference = reference ? result.referenceValid : result.channelReferenceValid[index];
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreFinal stage=%2 roi=%3 beforeLocatorGate=%4 finalScore=%5 "
                             "state=%6 reason=%7 locatorValid=%8 strict=1 referenceValid=%9")
                  .arg(id)
                  .arg(reference ? QStringLiteral("base") : QStringLiteral("local"))
                  .arg(rectText(ch.roi))
                  .arg(fixed8(ch.score))
                  .arg(fixed8(ch.score))
                  .arg(QLatin1String(bloodChannelStateText(ch.state)))
                  .arg(QString::fromStdString(structureFinalReason(result, index)))
                  .arg(flag(result.locatorValid))
                  .arg(flag(result.referenceValid))
              + QStringLiteral(" continuousRedBand=%1 noThreshold=%2 yesThreshold=%3 referenceMaximumScore=%4 "
                               "minimumRedPixelRatio=%5 referenceSource=%6 channelReferenceValid=%7")
                    .arg(flag(ch.continuousRedBand))
                    .arg(fixed8(c.noThreshold))
                    .arg(fixed8(c.yesThreshold))
                    .arg(fixed8(c.referenceMaximumScore))
                    .arg(fixed8(c.minimumRedPixelRatio))
                    .arg(source)
                    .arg(flag(channelReference)));
}

// A usable reference: measured colour, enough red, and an even look.
bool usableReference(const SReferenceColorBaseline& baseline, const ChannelResult& reference,
                     const DetectorConfig& c)
{
    // Both limits are inclusive. The score here works the other way round from a reaction: a high
    // one disqualifies the channel as a reference.
    return baseline.valid && reference.redPixelRatio >= c.minimumRedPixelRatio
        && reference.score <= c.referenceMaximumScore;
}

void drawLocatedStructures(cv::Mat& annotated, const SReactionRoiOffset& located)
{
    for (int k = 0; k < 2; ++k)
        if (located.channelLocated[k] && located.structure[k].area() > 0)
            cv::rectangle(annotated, located.structure[k], kStructureColour, 2, cv::LINE_8);
}

} // namespace

// Rows to leave out at the top and at the bottom of a structure, so that its borders stay out of
// the measured rectangle.
int structureRoiInset(int structureHeight, float insetRatio)
{
    int inset = nearest(float(structureHeight) * insetRatio);
    inset = std::max(inset, 1);
    // The cap comes last and wins over the minimum of 1, so that at least one row remains. A
    // height of 60 with ratio 0.125 gives 7.5, rounded to 8; a height of 5 allows at most 2; a
    // height of 2 allows 0.
    return std::min(inset, std::max(0, (structureHeight - 1) / 2));
}

// Combines two sources: column and width come from the configured rectangle through the horizontal
// transform, row and height from the structure itself. A structure at row 200 with height 40 and
// ratio 0.125 gives rows from 205 and a height of 30. The result may lie outside the image;
// structureGeometry checks that.
cv::Rect structureReactionRoi(const cv::Rect& configured, const cv::Rect& structure, float insetRatio,
                              const cv::Point2f& transformScale, const cv::Point2f& transformOffset)
{
    const int inset = structureRoiInset(structure.height, insetRatio);
    const int x = nearest(transformOffset.x + float(configured.x) * transformScale.x);
    const int width = std::max(1, nearest(float(configured.width) * transformScale.x));
    const int height = std::max(1, structure.height - 2 * inset);
    return cv::Rect(x, structure.y + inset, width, height);
}

int structureChannelWidth(int rows, double channelWidthRatio, float transformScaleY)
{
    // An odd width has a centre pixel. Even widths go up by one and the smallest is 5, so rounding
    // does not make the channel narrower than that.
    const auto oddAtLeastFive = [](int w) { return w <= 5 ? 5 : (w % 2 == 0 ? w + 1 : w); };
    const int base = oddAtLeastFive(nearest(double(rows) * channelWidthRatio));
    // The rule is applied once more after scaling, which can make the width even or too small
    // again. With 1000 rows, a ratio of 0.02 gives 20, raised to 21; a vertical scale of 1.1 makes
    // it 23.1, which rounds to 23.
    return oddAtLeastFive(nearest(transformScaleY * float(base)));
}

// Shares the rows between the two reaction rectangles among five channel widths and the configured
// gaps. It needs both rectangles and the channel width set beforehand, and a gap wider than five
// channel widths, which structureGeometry checks first.
void structureLaneRows(const DetectorConfig& config, SStructureGeometry& g)
{
    const double top = std::max(0.0, config.topGapMillimeters);
    const double lane = std::max(0.0, config.laneGapMillimeters);
    const double bottom = std::max(0.0, config.bottomGapMillimeters);
    // Five lanes have four gaps between them, plus the gap above the top lane and the one below
    // the bottom lane.
    const double total = 4 * lane + top + bottom;
    const cv::Rect& first = g.reactionRoi[0];
    const cv::Rect& second = g.reactionRoi[1];
    const int gap = second.y - (first.y + first.height);
    // With no gaps configured there is nothing to divide by. The gap sizes below become 0 and the
    // lanes lie directly against each other, stacked up from the second rectangle.
    if (total <= 1e-6) {
        g.pixelsPerMillimeter = 1.0;
    } else {
        g.pixelsPerMillimeter = double(gap - 5 * g.channelWidth) / total;
        // Keeps the scale positive, so the gaps cannot turn negative and put the lanes in the
        // wrong order.
        if (g.pixelsPerMillimeter <= 0.1)
            g.pixelsPerMillimeter = 0.1;
    }
    g.topGapPixels = g.pixelsPerMillimeter * top;
    g.laneGapPixels = g.pixelsPerMillimeter * lane;
    g.bottomGapPixels = g.pixelsPerMillimeter * bottom;
    const float width = float(g.channelWidth);
    // Lane 0 is the lowest and each further lane lies higher. With the second rectangle at row
    // 500, a gap of 305, width 21 and gaps of 10, 5 and 10 mm, the scale is 200 / 40 = 5. The
    // centres start at 500 - 50 - 10.5 = 439.5 and rise by 46 to 255.5, whose upper edge at 245 is
    // 50 rows below the first rectangle.
    for (int i = 0; i < 5; ++i)
        g.laneRows[i] = float(second.y) - float(g.bottomGapPixels) - width / 2.0f
            - float(i) * (float(g.laneGapPixels) + width);
}

// Asks that a square of the channel width around every point fits in the image. For width 21 and
// an image 1000 wide, x must be at least 10.5 and below 989.5.
bool structurePathInside(const std::vector<cv::Point2f>& path, int channelWidth, const cv::Size& imageSize)
{
    // An empty path fails, which lets structureGeometry read the first and last point without
    // another test.
    if (path.empty())
        return false;
    const float h = float(channelWidth) / 2.0f;
    for (const cv::Point2f& p : path) {
        // Tested before the limits so that a NaN or infinite coordinate is turned down explicitly
        // and never reaches the rounding to pixels.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        if (p.x - h < 0 || p.y - h < 0 || !(p.x + h < float(imageSize.width)) || !(p.y + h < float(imageSize.height)))
            return false;
    }
    return true;
}

// Builds the reaction rectangles, the channel width and the CH5 path, in that order because each
// rests on the one before. An empty reason means success; after a failure the fields set so far
// remain but are not to be used. The caller must already have both structures and a plausible
// transform.
SStructureGeometry structureGeometry(const BloodCheckConfig& analysis, const cv::Size& imageSize,
                                     const SReactionRoiOffset& located)
{
    const DetectorConfig& c = analysis.config();
    SStructureGeometry g;
    for (int k = 0; k < 2; ++k) {
        const cv::Rect configured = analysis.makeRoi(imageSize, c.reactionRoiRelative[k]);
        const cv::Rect roi = structureReactionRoi(configured, located.structure[k], c.roiVerticalInsetRatio,
                                                  located.transformScale, located.transformOffset);
        if (!insideImage(roi, imageSize)) {
            g.reason = "reaction_geometry_invalid";
            return g;
        }
        g.reactionRoi[k] = roi;
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 geometryROI=%2 source=locator")
                      .arg(BLOOD_CHANNEL_IDS[k])
                      .arg(rectText(roi)));
    }

    g.channelWidth = structureChannelWidth(imageSize.height, c.channelWidthRatio, located.transformScale.y);
    const int gap = g.reactionRoi[1].y - (g.reactionRoi[0].y + g.reactionRoi[0].height);
    // With no more than five channel widths between the rectangles there is no room for any gap
    // between the lanes. The test must stay ahead of structureLaneRows, which would otherwise
    // raise a zero or negative scale to its minimum and place lanes over the rectangles.
    if (gap <= 5 * g.channelWidth) {
        g.reason = "reference_geometry_invalid";
        return g;
    }
    structureLaneRows(c, g);

    // Each vertex keeps its column; its row is a lane, or midway between two
    // lanes at the apex of a turn.
    const float lanePosition[14] = {0, 0, 0.5f, 1, 1, 1.5f, 2, 2, 2.5f, 3, 3, 3.5f, 4, 4};
    cv::Point2f vertex[14];
    // The configured path supplies only the columns, carried over by the horizontal transform. Its
    // rows are ignored in favour of the measured lanes.
    for (int j = 0; j < 14; ++j) {
        const float x = located.transformOffset.x
            + located.transformScale.x * float(imageSize.width) * c.ch5PathRelative[j].x;
        const float lane = lanePosition[j];
        // The halves are exact in a float, so comparing with the truncated value tells lanes from
        // turns reliably. The largest half is 3.5, which keeps below + 1 within the five lanes.
        const int below = int(lane);
        const float y = lane == float(below) ? g.laneRows[below] : (g.laneRows[below] + g.laneRows[below + 1]) / 2.0f;
        vertex[j] = cv::Point2f(x, y);
    }
    std::vector<cv::Point2f>& path = g.referencePath;
    appendLine(path, vertex[0], vertex[1]);
    // One line opens the path, then four rounds of a turn and a line follow, at j = 1, 4, 7 and
    // 10. Each round starts at the vertex where the last line ended, so the 14 vertices are used
    // up exactly and the path stays connected.
    for (int j = 1; j + 3 < 14; j += 3) {
        appendArc(path, vertex[j], vertex[j + 1], vertex[j + 2]);
        appendLine(path, vertex[j + 2], vertex[j + 3]);
    }
    // Checked on the finished path rather than on the vertices, since the points along a turn
    // count as well.
    if (!structurePathInside(path, g.channelWidth, imageSize)) {
        g.reason = "reference_geometry_invalid";
        return g;
    }

    const cv::Point2f& start = path.front();
    const cv::Point2f& end = path.back();
    BLOOD_LOG(QStringLiteral("[BloodCheck] CH5 pathAligned=1 scale=%1,%2 offset=%3,%4")
                  .arg(real(located.transformScale.x), real(located.transformScale.y),
                       real(located.transformOffset.x), real(located.transformOffset.y))
              + QStringLiteral(" start=%1,%2 end=%3,%4").arg(real(start.x), real(start.y), real(end.x), real(end.y))
              + QStringLiteral(" pixelsPerMillimeter=%1 topGapPixels=%2 laneGapPixels=%3 bottomGapPixels=%4 "
                               "topBoundary=%5 bottomBoundary=%6 lanePitchPixels=%7 channelWidth=%8 lanes=%9")
                    .arg(real(g.pixelsPerMillimeter), real(g.topGapPixels), real(g.laneGapPixels),
                         real(g.bottomGapPixels),
                         real(g.reactionRoi[0].y + g.reactionRoi[0].height + g.topGapPixels),
                         real(g.reactionRoi[1].y - g.bottomGapPixels), real(g.channelWidth + g.laneGapPixels),
                         QString::number(g.channelWidth), QStringLiteral("5")));
    return g;
}

// Does not ask for a usable CH5 directly: the channel flags already cover either source, the CH5
// of the finish photograph or the compare photograph. One unsure reaction channel makes the whole
// result invalid.
bool structureResultValid(const BloodResult& r)
{
    return r.channelReferenceValid[0] && r.channelReferenceValid[1] && r.locatorValid
        && r.channels[0].state != BloodChannelNoSure && r.channels[1].state != BloodChannelNoSure;
}

// A missing reference is named first, because the channel was then not scored and the red band
// flag says nothing about its state. Index 2 is the reference channel and has only the two
// reference words.
std::string structureFinalReason(const BloodResult& r, int index)
{
    if (index == 2)
        return r.referenceValid ? "reference_valid" : "reference_invalid";
    if (!r.channelReferenceValid[index])
        return "reference_invalid";
    return r.channels[index].continuousRedBand ? "continuous_red_band" : "score_threshold";
}

cv::Scalar structureStateColour(int state)
{
    if (state == BloodChannelYes)
        return kYesColour;
    if (state == BloodChannelNo)
        return kNoColour;
    // Every state other than yes and no ends up here, so an unexpected value is drawn as unsure.
    return kUnsureColour;
}

// The reference channel shows whether it is usable in place of its state. With id 2, a score of
// 0.5 and a good compare reference, the text ends in "0.50 REF:CMP2_OK".
std::string structureChannelText(const BloodResult& r, int index)
{
    const ChannelResult& ch = r.channels[index];
    const int id = BLOOD_CHANNEL_IDS[index];
    const std::string word = index == 2 ? (r.referenceValid ? "REF_OK" : "REF_INVALID")
                                        : bloodChannelStateText(ch.state);
    std::string text = "CH" + std::to_string(id) + " " + word + " "
        + QString::number(ch.score, 'f', 2).toStdString();
    if (index < 2 && r.referenceFromCompare)
        text += " REF:CMP" + std::to_string(id) + (r.channelReferenceValid[index] ? "_OK" : "_INVALID");
    return text;
}

cv::Point structureTextOrigin(const cv::Rect& roi)
{
    // The origin of putText is the lower left of the text, so it sits 4 rows above the rectangle.
    // At row 100 that gives 96; at row 5 the limit of 14 keeps the letters within the image.
    return cv::Point(roi.x, std::max(14, roi.y - 4));
}

std::string structureRejectedText(int index, bool located)
{
    return "CH" + std::to_string(index + 2) + " NOSURE 0.00 "
        + (located ? "LOCATOR_OK / TEST_INVALID" : "LOCATOR_FAILED");
}

// Passes a row of gates first: both structures located, a plausible transform, a usable geometry.
// After that it settles the reference, measures both reaction channels, applies the comparison,
// decides validity and finally draws. The drawing reads the finished states, so it has to stay
// last.
BloodResult BloodCheckConfig::detectByStructureLocator(const cv::Mat& finishImage, const cv::Mat& locatorImage,
                                                       const cv::Mat& compareImage) const
{
    const DetectorConfig& c = m_config;
    BloodResult result;
    if (finishImage.empty())
        return result;
    // All drawing goes into this copy. Scoring and the later masks read finishImage, so coloured
    // lines cannot be mistaken for red in the photograph.
    result.annotated = finishImage.clone();
    const cv::Size size(finishImage.cols, finishImage.rows);

    const SReactionRoiOffset located = locateReactionRoiOffset(size, locatorImage);
    result.locatorValid = located.channelLocated[0] && located.channelLocated[1];
    BLOOD_LOG(QStringLiteral("[BloodCheck] locatorGate source=locator strict=1 valid=%1 CH1=%2 CH2=%3")
                  .arg(flag(result.locatorValid), flag(located.channelLocated[0]), flag(located.channelLocated[1])));

    // The only way out before scoring: every channel unsure, nothing judged.
    const auto reject = [&](const std::string& reason) {
        // Leaves annotated and locatorValid as they are and resets the three channels, so nothing
        // half measured gets out. A structure that was located is still framed to show which side
        // failed.
        result.valid = false;
        result.reason = reason;
        const QString r = QString::fromStdString(reason);
        BLOOD_LOG(QStringLiteral("[BloodCheck] formalResultRejected reason=%1 businessCH2Locator=%2 "
                                 "businessCH3Locator=%3 analysisSkipped=1 referenceSelectionSkipped=1")
                      .arg(r, flag(located.channelLocated[0]), flag(located.channelLocated[1])));
        for (int i = 0; i < 3; ++i) {
            result.channels[i] = ChannelResult();
            result.channels[i].channel = BLOOD_CHANNEL_IDS[i];
            BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreFinal stage=skipped roi=0,0,0,0 finalScore=0.00000000 "
                                     "state=NOSURE reason=%2 analysisPerformed=0")
                          .arg(BLOOD_CHANNEL_IDS[i])
                          .arg(r));
        }
        for (int k = 0; k < 2; ++k) {
            if (located.channelLocated[k])
                cv::rectangle(result.annotated, located.structure[k], kStructureColour, 2, cv::LINE_8);
            // The two lines sit at rows 22 and 44, with the overall reason below them at 66.
            drawText(result.annotated, structureRejectedText(k, located.channelLocated[k]), cv::Point(8, 22 + 22 * k),
                     kUnsureColour);
        }
        drawText(result.annotated, "INVALID: " + reason + " / CH5 NOT_EVALUATED", cv::Point(8, 66), kUnsureColour);
        return result;
    };

    // The order matters: the transform is only fitted when both structures were found, and
    // structureGeometry relies on both.
    if (!result.locatorValid)
        return reject("locator_invalid");
    if (!located.transformValid)
        return reject("geometry_invalid");
    const SStructureGeometry geometry = structureGeometry(*this, size, located);
    if (!geometry.reason.empty())
        return reject(geometry.reason);

    // Reference channel CH5 of the finish photograph.
    SReferenceColorBaseline finishBaseline;
    result.channels[2] = detectReferenceChannel(finishImage, &finishBaseline, geometry.referencePath,
                                                geometry.channelWidth);
    // Read after detectReferenceChannel, which is handed the baseline to fill. The same baseline
    // then serves both reaction channels if CH5 is usable.
    result.referenceValid = usableReference(finishBaseline, result.channels[2], c);
    // The compare photograph is a substitute only: a usable CH5 is preferred even when one was
    // given. Without either, both channel flags stay false and both channels end up unsure.
    result.referenceFromCompare = !result.referenceValid && !compareImage.empty();
    // The rectangles found in the finish photograph are cut from the compare photograph unchanged,
    // so the sizes must match exactly. A mismatch does not go back to CH5; it leaves both channels
    // without a reference.
    const bool compareImageValid = !compareImage.empty() && compareImage.rows == finishImage.rows
        && compareImage.cols == finishImage.cols && compareImage.type() == CV_8UC3;
    BLOOD_LOG(QStringLiteral("[BloodCheck] referenceSelection finishCH5Valid=%1 source=%2 compareImageValid=%3")
                  .arg(flag(result.referenceValid),
                       result.referenceFromCompare ? QStringLiteral("compare_same_channel")
                                                   : QStringLiteral("finish_ch5"),
                       flag(compareImageValid)));

    // Without a usable CH5 each reaction channel is compared with itself in
    // the compare photograph, before the reaction changed it.
    SReferenceColorBaseline baselines[2];
    ChannelResult references[2];
    for (int k = 0; k < 2; ++k) {
        const int id = BLOOD_CHANNEL_IDS[k];
        baselines[k] = finishBaseline;
        references[k] = result.channels[2];
        result.channelReferenceValid[k] = result.referenceValid;
        if (!result.referenceFromCompare)
            continue;
        // Clears the CH5 values copied above, so a channel whose compare rectangle fails is not
        // measured against an unusable CH5.
        baselines[k] = SReferenceColorBaseline();
        references[k] = ChannelResult();
        result.channelReferenceValid[k] = false;
        const cv::Rect& roi = geometry.reactionRoi[k];
        const bool geometryValid = compareImageValid && roi.width > 0 && roi.height > 0
            && insideImage(roi, cv::Size(compareImage.cols, compareImage.rows));
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 compareReference source=compare_ch%1 roi=%2 geometryValid=%3")
                      .arg(id)
                      .arg(rectText(roi), flag(geometryValid)));
        if (geometryValid) {
            // A view into the compare photograph without a copy. The measured region starts at
            // 0,0, which is why the original rectangle is handed to analyzeChannel along with it.
            const cv::Mat view = compareImage(roi);
            baselines[k] = referenceColorBaseline(view, c);
            references[k] = analyzeChannel(view, id, roi);
            // The same test that CH5 has to pass, here applied to each channel separately, so one
            // channel may have a reference while the other has none.
            result.channelReferenceValid[k] = usableReference(baselines[k], references[k], c);
        }
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 compareReferenceResult valid=%2 baselineValid=%3 redPixelRatio=%4 "
                                 "score=%5 minimumRedPixelRatio=%6 referenceMaximumScore=%7 rednessUpper=%8 "
                                 "darknessMedian=%9")
                      .arg(id)
                      .arg(flag(result.channelReferenceValid[k]), flag(baselines[k].valid),
                           fixed8(references[k].redPixelRatio), fixed8(references[k].score),
                           fixed8(c.minimumRedPixelRatio), fixed8(c.referenceMaximumScore),
                           fixed8(baselines[k].rednessUpper), fixed8(baselines[k].darknessMedian)));
    }

    QString alignment = QStringLiteral("[BloodCheck] ROI alignment valid=%1 transformValid=%2 transformScale=(%3,%4) "
                                       "transformOffset=(%5,%6)")
                            .arg(flag(located.valid), flag(located.transformValid), real(located.transformScale.x),
                                 real(located.transformScale.y), real(located.transformOffset.x),
                                 real(located.transformOffset.y));
    for (int k = 0; k < 2; ++k) {
        const cv::Rect& s = located.structure[k];
        alignment += QStringLiteral(" CH%1 valid=%2 source=locator scale=(%3,%4) offset=(%5,%6) "
                                    "purpleStructure=%7,%8,%9")
                         .arg(QString::number(BLOOD_CHANNEL_IDS[k]), flag(located.channelLocated[k]),
                              real(located.channelScale[k].x), real(located.channelScale[k].y),
                              real(located.channelOffset[k].x), real(located.channelOffset[k].y),
                              QString::number(s.x), QString::number(s.y), QString::number(s.width))
            + QStringLiteral(",%1 purpleBGR=(255,0,255) thickness=2").arg(s.height);
    }
    BLOOD_LOG(alignment);

    for (int k = 0; k < 2; ++k) {
        const int id = BLOOD_CHANNEL_IDS[k];
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 originalROI=%2")
                      .arg(id)
                      .arg(rectText(makeRoi(size, c.reactionRoiRelative[k]))));
        // Runs even for a channel without a valid reference, so its rectangle and other
        // measurements are there to log and draw. Its score and state are overwritten further
        // down.
        result.channels[k] = detectReactionChannel(finishImage, id, geometry.reactionRoi[k], baselines[k]);
        BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 finalROI=%2").arg(id).arg(rectText(geometry.reactionRoi[k])));
    }

    // The reference channel gets no reaction verdict. Its state only steers colour and log: no for
    // usable, unsure for unusable.
    result.channels[2].state = result.referenceValid ? BloodChannelNo : BloodChannelNoSure;
    for (int k = 0; k < 2; ++k) {
        if (result.channelReferenceValid[k]) {
            applyReferenceComparison(result.channels[k], references[k]);
        } else {
            BLOOD_LOG(QStringLiteral("[BloodCheck] CH%1 scoreSkipped stage=local reason=reference_invalid "
                                     "score=0.00000000")
                          .arg(BLOOD_CHANNEL_IDS[k]));
            // Only score and state are replaced. The score of 0 is a placeholder, and the unsure
            // state is what makes the overall result invalid.
            result.channels[k].score = 0;
            result.channels[k].state = BloodChannelNoSure;
        }
    }
    // Must follow the loop above, as it reads the final states of both reaction channels.
    result.valid = structureResultValid(result);

    for (int i = 0; i < 3; ++i) {
        logFinalLine(result, i, c);
        const ChannelResult& ch = result.channels[i];
        const cv::Scalar colour = structureStateColour(ch.state);
        if (i < 2) {
            // OpenCV refuses a cut-out that reaches beyond the image, so the rectangle is clipped
            // and tested before the mask is computed.
            const cv::Rect r = ch.roi & cv::Rect(0, 0, finishImage.cols, finishImage.rows);
            if (ch.roi.width > 0 && ch.roi.height > 0 && r.width > 0 && r.height > 0) {
                // Computed again with the channel's own baseline to obtain the mask. It covers
                // just the cut-out, so its contours are shifted by the corner of r.
                const SAgglutinationMetrics metrics = agglutinationMetrics(finishImage(r), baselines[i], c);
                if (!metrics.acceptedMask.empty())
                    drawExternalContours(result.annotated, metrics.acceptedMask, kComponentColour, 1, r.tl());
            }
            cv::rectangle(result.annotated, ch.roi, colour, 2, cv::LINE_8);
        } else {
            const std::vector<cv::Point2f>& path = geometry.referencePath;
            const size_t n = path.size();
            if (n >= 2) {
                // The filled stretch of the strip, with the red components
                // counted in it.
                const cv::Mat strip = unwrapReferenceChannel(finishImage, path, geometry.channelWidth);
                const cv::Mat valid = referenceValidMask(path, geometry.channelWidth, c);
                // The values -1 and 0 stand for no filled stretch, so the drawing is skipped
                // unless the call sets both.
                int start = -1;
                int length = 0;
                const cv::Mat filled = filledReferenceStrip(strip, c, valid, &start, &length);
                if (!filled.empty() && start >= 0 && length > 0) {
                    // Positions along the unwrapped strip are used as indexes into the path and
                    // held within it. With 500 points, a start of 480 and a length of 40 give the
                    // range 480 to 500.
                    const size_t first = std::min(size_t(start), n - 1);
                    const size_t end = std::min(first + size_t(length), n);
                    // A line needs two points, so a stretch of one is not drawn.
                    if (end - first > 1) {
                        cv::Mat stretch = cv::Mat::zeros(finishImage.size(), CV_8UC1);
                        // Painting the path at channel width makes a mask of the filled part of
                        // the channel in image coordinates.
                        cv::polylines(stretch, std::vector<std::vector<cv::Point>>{roundedPoints(path, first, end)},
                                      false, cv::Scalar(255), geometry.channelWidth, cv::LINE_8);
                        const cv::Mat red = makeRedMask(finishImage, c);
                        if (!red.empty()) {
                            cv::Mat kept;
                            // Limits the red mask, made from the whole photograph, to the filled
                            // stretch, so red in the reaction channels is not outlined here.
                            cv::bitwise_and(red, stretch, kept);
                            cv::Mat components;
                            redComponentMetrics(kept, c.minimumComponentArea, &components);
                            drawExternalContours(result.annotated, components, kComponentColour, 1, cv::Point());
                        }
                    }
                }
                // The path is painted as a thick line on an empty mask and its outer contour
                // traced, which gives the border of the winding channel instead of its centre
                // line.
                cv::Mat outline = cv::Mat::zeros(result.annotated.size(), CV_8UC1);
                cv::polylines(outline, std::vector<std::vector<cv::Point>>{roundedPoints(path, 0, n)}, false,
                              cv::Scalar(255), geometry.channelWidth, cv::LINE_AA);
                drawExternalContours(result.annotated, outline, colour, 2, cv::Point());
            }
        }
        drawText(result.annotated, structureChannelText(result, i), structureTextOrigin(ch.roi), colour);
    }
    // Drawn last so that the structure frames stay visible on top of the channel rectangles and
    // labels.
    drawLocatedStructures(result.annotated, located);
    return result;
}
