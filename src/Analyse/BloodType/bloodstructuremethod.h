#pragma once

// The stages of the structure-locator method. They belong to the analysis
// alone; they are declared here so the tests can check each one by itself.

#include "Analyse/BloodType/bloodcheckconfig.h"

#include <opencv2/core.hpp>

#include <string>
#include <vector>

// The pixel geometry that the located structures give the finish photograph.
struct SStructureGeometry
{
    std::string reason;          // empty when usable, else the rejection word
    cv::Rect reactionRoi[2];     // channel ids 1 and 2
    int channelWidth = 0;        // odd, at least 5
    double pixelsPerMillimeter = 0;
    double topGapPixels = 0;
    double laneGapPixels = 0;
    double bottomGapPixels = 0;
    float laneRows[5] = {0, 0, 0, 0, 0}; // CH5 lane centres, lane 0 just above the second channel
    std::vector<cv::Point2f> referencePath;
};

// Rows taken off the top and off the bottom of a located structure.
int structureRoiInset(int structureHeight, float insetRatio);
// A reaction rectangle: the configured strip's columns moved and scaled by
// the transform, the structure's rows less the inset.
cv::Rect structureReactionRoi(const cv::Rect& configured, const cv::Rect& structure, float insetRatio,
                              const cv::Point2f& transformScale, const cv::Point2f& transformOffset);
// Width of a channel and of the CH5 strip: odd, at least 5.
int structureChannelWidth(int rows, double channelWidthRatio, float transformScaleY);
// Lane centre rows and the gap figures of `geometry` from the reaction
// rectangles and the channel width already in it.
void structureLaneRows(const DetectorConfig& config, SStructureGeometry& geometry);
// The CH5 path keeps half a channel width from every border.
bool structurePathInside(const std::vector<cv::Point2f>& path, int channelWidth, const cv::Size& imageSize);
// Everything above in order, with its log lines; stops at the first fault
// and names it in `reason`.
SStructureGeometry structureGeometry(const BloodCheckConfig& analysis, const cv::Size& imageSize,
                                     const SReactionRoiOffset& located);

// Both reaction channels have a usable reference, the locator found both,
// and neither channel is unsure.
bool structureResultValid(const BloodResult& result);
// The reason word of a channel's final log line.
std::string structureFinalReason(const BloodResult& result, int index);

// Drawing colours (BGR) of a channel state.
cv::Scalar structureStateColour(int state);
// "CH1 YES 0.23", with " REF:CMP1_OK" or " REF:CMP1_INVALID" when the
// references come from the compare photograph; CH5 reads REF_OK/REF_INVALID.
std::string structureChannelText(const BloodResult& result, int index);
// Where a channel's text goes: above its rectangle, at least at row 14.
cv::Point structureTextOrigin(const cv::Rect& roi);
// The line of a reaction channel (index 0 or 1) on a rejected analysis.
std::string structureRejectedText(int index, bool located);
