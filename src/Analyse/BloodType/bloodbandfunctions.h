#pragma once

// The image functions of the band method. They belong to the analysis alone;
// they are declared here so the tests can measure each one by itself.

#include "Analyse/BloodType/bloodcheckconfig.h"

#include <opencv2/core.hpp>

#include <QString>

#include <string>
#include <vector>

// A run of rows with enough red pixels: a reaction band.
struct BloodBand
{
    int startRow = 0;
    int endRow = 0; // inclusive
    int height = 0;
    int pixelCount = 0;
    int minX = 0;
    int maxX = 0;
    double centerY = 0;
};

// One reaction channel strip measured into redness figures.
struct SChannelProfile
{
    bool valid = false;
    cv::Rect roi;
    cv::Rect zoneRoi;
    double meanRg = 0;
    double redPercent = 0;
    double headMeanRg = 0;
    double headRedPercent = 0;
    double zoneMeanRg = 0;
    double zoneCoreMeanRg = 0;
    int windowStart = 0;
    double windowMeanRg = 0;
    double windowRedPercent = 0;
    int weightedWindowStart = 0;
    double weightedWindowMeanRg = 0;
    double weightedWindowRedPercent = 0;
    double peakMeanRg = 0;
    int headSpotCount = 0;
    int headSpotArea = 0;
    int spotCount = 0;
    int spotArea = 0;
    int bandStart = -1;
    int bandEnd = -1;
    std::vector<double> columnRg;
    std::vector<double> coreRg;
};

// The located pair of reaction bands in the compare photograph.
struct SReactionBandPair
{
    BloodBand upper; // card label "CH2"
    BloodBand lower; // card label "CH3"
    double ringX = 0;
    double edgeScore = 0;
    double uniqueness = 0;
    bool localBaseline = false;
};

// Green cast removed; the input itself (shared) when there is none.
cv::Mat bloodCompensateGreenCast(const cv::Mat& image);
// 255 where a pixel counts as red blood; empty for an unusable input.
cv::Mat bloodRedMask(const cv::Mat& image);

// The CH5 serpentine: centre line (110 points), one U-turn, and the mask.
std::vector<cv::Point2f> bloodCh5Centerline(const BloodCh5Geom& geom);
void bloodAppendArc(std::vector<cv::Point2f>& points, double cx, double cy, double radius, double endDegrees);
cv::Mat bloodCh5ShapeMask(const cv::Size& size, const std::vector<cv::Point2f>& centerline,
                          const cv::Point2f& offset, float width);

SChannelProfile bloodExtractChannelProfile(const cv::Mat& image, const cv::Rect& roi, const cv::Rect& zoneRoi,
                                           int windowLength);

void bloodReactionBandsBidirectional(const cv::Mat& image, int minBandPixels, int minBandRows, int minRowPixels,
                                     bool localBaseline, std::vector<BloodBand>& forward,
                                     std::vector<BloodBand>& backward);

// Horizontal gradient of the grey image, 32-bit float.
cv::Mat bloodRingEdges(const cv::Mat& image);
bool bloodLocatePair(const cv::Mat& compare, const BloodBandParams& params, SReactionBandPair& pair,
                     std::string& reason);
bool bloodAlignFinishRing(const cv::Mat& compareEdges, const cv::Mat& finishEdges, const cv::Point& anchor,
                          const BloodBandParams& params, cv::Point& shift, double* score, double* margin);

// One band's alignment of the finish photograph: the shift of the finish
// content against the compare photograph, its correlation peak and margin.
struct SRingAlignment
{
    cv::Point shift;
    double score = 0;
    double margin = 0;
    bool ok = false;
};
// Whether the two band alignments together place the finish photograph.
bool bloodAcceptRingAlignment(const SRingAlignment& upper, const SRingAlignment& lower);

// The card offset from a located pair: rounded column and row offset, and the
// unrounded row offset the default CH5 rows are placed with.
cv::Point bloodCardOffset(const SReactionBandPair& pair, const BloodBandParams& params);
double bloodCardOffsetYRaw(const SReactionBandPair& pair, const BloodBandParams& params);

// The reference (CH5) band between the two reaction bands, searched in the
// red mask of the compensated compare photograph.
struct SCh5Band
{
    cv::Rect roi;
    bool found = false;
    int pixels = 0; // red pixels of the candidates kept, shown as n
};
SCh5Band bloodFindCh5Band(const cv::Mat& redMask, const SReactionBandPair& pair, int offsetX, double offsetYRaw,
                          const BloodBandParams& params);

// The decision on one reaction channel from its compare and finish profiles
// and those of the other channel. Profiles that were not measured leave the
// verdict with "roi_out_of_bounds" and its name only.
BloodBandVerdict bloodJudgeChannel(const SChannelProfile& pc, const SChannelProfile& pf,
                                   const SChannelProfile& otherPc, const SChannelProfile& otherPf,
                                   const BloodBand& band, bool upper, bool localBaseline,
                                   const BloodBandParams& params);

// Everything the last stage needs besides the verdicts already in the result.
struct SBandAnalysis
{
    SReactionBandPair pair;
    cv::Point offset;         // card offset (offsetX, offsetY)
    cv::Point shift[2];       // finish alignment, upper then lower channel
    SCh5Band ch5;
};
// Channel results, reference and pair fields, drawings on result.annotated
// and the summary log lines; the result comes out valid.
void bloodCompleteResult(const SBandAnalysis& analysis, const BloodBandParams& params, BloodResult& result);

// The drawing shift of the whole card: the rounded mean of the two shifts.
cv::Point bloodDrawingShift(const cv::Point& upper, const cv::Point& lower);
// Texts and their places on the annotated image.
std::string bloodVerdictLabel(const BloodBandVerdict& verdict);
cv::Point bloodVerdictLabelOrigin(const cv::Rect& roi, const cv::Point& shift);
std::string bloodCh5Label(bool found, int pixels);
std::string bloodPairLabel(double edgeScore, const cv::Point& offset);
// The log line of one verdict.
QString bloodVerdictLogLine(const BloodBandVerdict& verdict);
