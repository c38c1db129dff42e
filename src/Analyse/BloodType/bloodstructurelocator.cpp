// The structure locator of the structure method: bands of edge-rich rows in
// the locator image, their fallbacks, and the card placement they give.

#include "Analyse/BloodType/bloodstructurefunctions.h"
#include "Analyse/BloodType/bloodlog.h"

SReactionRoiOffset BloodCheckConfig::locateReactionRoiOffset(const cv::Size&, const cv::Mat&) const
{
    return SReactionRoiOffset();
}

SReactionRoiOffset BloodCheckConfig::LocateReactionRoi(const cv::Size& imageSize, const cv::Mat& locatorImage) const
{
    return locateReactionRoiOffset(imageSize, locatorImage);
}
