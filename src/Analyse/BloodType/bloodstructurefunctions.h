#pragma once

// The image functions of the structure locator. They belong to the analysis
// alone; they are declared here so the tests can measure each one by itself.

#include "Analyse/BloodType/bloodcheckconfig.h"

#include <opencv2/core.hpp>

#include <string>
#include <vector>

// Every band of edge-rich rows inside `rect`, top first, as rectangles of the
// clipped window's width. The recovery stage bridges wider gaps; a relaxed
// threshold asks one edge pixel less of a strong row.
std::vector<cv::Rect> findStructureRois(const cv::Mat& image, const cv::Rect& rect, bool recoveryStage,
                                        int heightBasis, bool relaxedThreshold);

// One band of the dark-boundary search: brighter inside than at its top and
// bottom rows by `contrast` grey levels.
struct SDarkBoundaryCandidate
{
    cv::Rect rect;
    double contrast = 0;
};

// Inside mean less the mean of the top and bottom strips; 0 when the band is
// too small to measure.
double darkBoundaryContrast(const cv::Mat& gray, const cv::Rect& band);
// Highest contrast first; a candidate close to one already taken is dropped.
std::vector<cv::Rect> selectDarkBoundaryCandidates(std::vector<SDarkBoundaryCandidate> candidates,
                                                   int windowWidth);
// The surviving bands of a window of `windowWidth` slid across `searchArea`,
// in descending contrast.
std::vector<cv::Rect> findDarkBoundaryRois(const cv::Mat& gray, const cv::Rect& searchArea, int windowWidth,
                                           int heightBasis, int minHeight, int maxHeight, int edgeGap,
                                           double minimumContrast);

// The band three windows shifted by -shift, 0 and +shift agree on; empty when
// they do not.
cv::Rect recoverWeakConsensus(const cv::Mat& gray, const cv::Rect& roi, int minHeight, int maxHeight, int edgeGap,
                              int verticalMargin, int shift);
// The band neighbouring window positions agree on; empty when none.
cv::Rect recoverAdjacentStructure(const cv::Mat& gray, const cv::Rect& roi, int minHeight, int maxHeight,
                                  int edgeGap, int verticalMargin, int horizontalMargin);

// The limits one channel search works with, from the configuration and the
// height of the channel's window.
struct SStructureSearchLimits
{
    int minHeight = 0;
    int maxHeight = 0;
    std::vector<int> margins; // vertical margins, in the order tried
    int largestMargin = 0;    // the last of them, also the fallbacks' margin
    int edgeGap = 2;
};
SStructureSearchLimits structureSearchLimits(const DetectorConfig& config, int roiHeight);

// What ends a channel search after its margins: a structure, or a rejection
// with its reason word ("ambiguous", "search_exhausted").
struct SStructureFallback
{
    bool found = false;
    cv::Rect structure;
    std::string reason;
};
SStructureFallback runStructureFallbacks(const DetectorConfig& config, const cv::Mat& gray, const cv::Rect& roi,
                                         int minHeight, int maxHeight, int edgeGap, int verticalMargin,
                                         int channelId);

// Fits the vertical scale and offset that carry the two reference tops onto
// the located ones; sets the transform fields when it is plausible.
void fitReactionGeometryTransform(const cv::Point2f& referenceTopLeft1, const cv::Point2f& referenceTopLeft2,
                                  SReactionRoiOffset& result);
