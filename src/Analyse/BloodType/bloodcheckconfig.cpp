/*
 * Converts the analysis geometry from reference pixels to fractions of the image, scales such
 * fractions back to pixels for a given image size, and routes each detection to one of two
 * methods. The fractions are computed once, when a DetectorConfig is built, and BloodCheckConfig
 * keeps its own copy. The shorter detect overloads pass empty images on to the three-image one,
 * where useBloodBandMethod makes the choice.
 */
#include "Analyse/BloodType/bloodcheckconfig.h"

#include "Analyse/BloodType/bloodlog.h"

#include <cmath>

const int BLOOD_CHANNEL_IDS[3] = {1, 2, 5};

DetectorConfig::DetectorConfig()
{
    static const cv::Point2f path[14] = {{210, 322}, {482, 322}, {505, 300}, {482, 280}, {228, 281},
                                         {210, 260}, {228, 240}, {482, 240}, {505, 216}, {482, 196},
                                         {228, 198}, {210, 177}, {228, 156}, {505, 156}};
    // The member defaults are already set here. Changing the reference size or rectangles
    // afterwards leaves the fractions as computed.
    const float w = referenceWidth;
    const float h = referenceHeight;
    for (int i = 0; i < 2; ++i) {
        const RoiReference& r = reactionRoiReference[i];
        // The first rectangle gives x = 100/640 = 0.15625 and width = 375/640 = 0.5859375, so a
        // 1280-pixel-wide image gets x 200 and width 750.
        reactionRoiRelative[i] = cv::Rect2f(r.left / w, r.top / h, (r.right - r.left) / w, (r.bottom - r.top) / h);
    }
    for (int i = 0; i < 14; ++i) {
        ch5PathReference[i] = path[i];
        ch5PathRelative[i] = cv::Point2f(path[i].x / w, path[i].y / h);
    }
}

BloodCheckConfig::BloodCheckConfig() = default;

BloodCheckConfig::BloodCheckConfig(const DetectorConfig& config) : m_config(config) {}

cv::Rect BloodCheckConfig::makeRoi(const cv::Size& imageSize, const cv::Rect2f& relative) const
{
    // Single precision products, ties to even (the default rounding mode).
    const auto near = [](float v) { return int(std::nearbyint(v)); };
    const int x = near(float(imageSize.width) * relative.x);
    const int y = near(float(imageSize.height) * relative.y);
    const int w = near(float(imageSize.width) * relative.width);
    const int h = near(float(imageSize.height) * relative.height);
    if (w < 1 || h < 1 || imageSize.width < 1 || imageSize.height < 1)
        return cv::Rect();
    const cv::Rect clipped = cv::Rect(x, y, w, h) & cv::Rect(0, 0, imageSize.width, imageSize.height);
    return clipped.area() > 0 ? clipped : cv::Rect();
}

BloodResult BloodCheckConfig::detect(const cv::Mat& finishImage, const cv::Mat& locatorImage,
                                     const cv::Mat& compareImage) const
{
    if (m_config.useBloodBandMethod) {
        BLOOD_LOG(QStringLiteral("[BloodCheck] dispatch=bloodBand source=compare"));
        return detectByBloodBand(finishImage, locatorImage, compareImage);
    }
    BLOOD_LOG(QStringLiteral("[BloodCheck] dispatch=structureLocator"));
    return detectByStructureLocator(finishImage, locatorImage, compareImage);
}

BloodResult BloodCheckConfig::detect(const cv::Mat& finishImage, const cv::Mat& compareImage) const
{
    // The second image is the compare photograph, not the locator.
    return detect(finishImage, cv::Mat(), compareImage);
}

BloodResult BloodCheckConfig::detect(const cv::Mat& finishImage) const
{
    return detect(finishImage, cv::Mat());
}
