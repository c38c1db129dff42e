#pragma once

#include "Analyse/BloodType/bloodresult.h"

#include <opencv2/core.hpp>

#include <string>

// Centre-line geometry of the serpentine reference channel CH5, in pixels of
// a photograph with the card at its nominal place.
struct BloodCh5Geom
{
    double runY[5] = {192, 233, 274, 315, 356};
    double turnRadius = 20.5;
    double leftX = 230;
    double rightX = 485;
};

// Positions, limits and weights of the band method.
struct BloodBandParams
{
    int stripLeft = 100;
    int stripRight = 474;
    int bandWindowWidth = 100;
    int ringLeft = 258;
    int ringRight = 318;
    int upperRingTop = 136;
    int upperRingBottom = 172;
    int lowerRingTop = 374;
    int lowerRingBottom = 416;
    int ch5Left = 198;
    int ch5Right = 517;
    float ch5Width = 28.0f;
    BloodCh5Geom ch5Geom;
    double ringWeight = 0.6;
    double bandWeight = 0.4;
    double ringDropScale = 8.0;
    double bandDropScale = 6.0;
    double upperYesScore = 0.5;
    double upperNoScore = 0.45;
    double lowerYesScore = 0.62;
    double lowerNoScore = 0.45;
    int minBandPixels = 300;
    int minBandRows = 4;
    int minRowPixels = 40;
    int maxBandHeight = 42;
    int minBandSpan = 160;
    double gapTolerance = 24.0;
    double minEdgePeak = 2.2;
    double minEdgeUniqueness = 0.35;
    int ringSearchRadius = 16;
    double minRingCorrelation = 0.45;
    double minRingMargin = 0.1;
    int minCh5RunPixels = 150;
    int minCh5Pixels = 1500;
    int ch5BandMargin = 5;
    double upperBandCenterY = 154.5;
    double lowerBandCenterY = 395.0;
    double ch5DefaultTop = 305.0;
    double ch5DefaultBottom = 367.0;
    bool annotateFinish = true;
};

// Colour baseline of the reference blood (channel scoring).
struct SReferenceColorBaseline;

// Every constant of the blood-typing image analysis. The analysis always runs
// with the defaults; nothing of the settings file reaches this record.
struct DetectorConfig
{
    DetectorConfig();

    struct RoiReference { float left, top, right, bottom; };

    float referenceWidth = 640;
    float referenceHeight = 480;
    RoiReference reactionRoiReference[2] = {{100, 98, 475, 123}, {100, 349, 475, 374}};
    cv::Point2f ch5PathReference[14];
    bool referenceExclusionEnabled = true;
    float referenceExclusionLeft = 226;
    float referenceExclusionTop = 130;
    float referenceExclusionRight = 436;
    float referenceExclusionBottom = 339;
    cv::Rect2f reactionRoiRelative[2];
    cv::Point2f ch5PathRelative[14];
    double channelWidthRatio = 25.0 / 480.0;
    double topGapMillimeters = 1.07;
    double laneGapMillimeters = 0.89;
    double bottomGapMillimeters = 0.89;
    float roiVerticalInsetRatio = 0.2f;
    bool locatorEnabled = true;
    std::string locatorTemplatePath;
    cv::Mat locatorTemplate;
    double structureMinHeightRatio = 0.45;
    double structureMaxHeightRatio = 0.85;
    int locatorMarginMin = 25;
    int locatorMarginMax = 50;
    int structureMinimumGap = 2;
    bool darkBoundaryFallbackEnabled = true;
    int darkBoundarySearchMargin = 25;
    double darkBoundaryMinimumContrast = 4.0;
    cv::Rect2f locatorSearchRoi1 {263, 92, 50, 58};
    cv::Rect2f locatorSearchRoi2 {263, 346, 50, 58};
    cv::Point2f locatorReferenceTopLeft1 {263, 116};
    cv::Point2f locatorReferenceTopLeft2 {263, 367};
    int minimumArea = 1500;
    int redAThreshold = 129;
    double minimumRedPixelRatio = 0.08;
    int minimumComponentArea = 20;
    double columnFillRatio = 0.2;
    int columnCloseWidth = 9;
    double densityLow = 0.2, densityHigh = 0.55;
    double coverageLow = 0.4, coverageHigh = 0.75;
    double continuityLow = 0.2, continuityHigh = 0.45;
    int uniformityGridRows = 2;
    int uniformityGridCols = 16;
    double uniformityLow = 0.84, uniformityHigh = 0.96;
    double serumAreaLow = 0.3, serumAreaHigh = 0.6;
    double componentAreaLow = 0.25, componentAreaHigh = 0.75;
    double componentCountLow = 0.5, componentCountHigh = 3.0;
    double referenceMaximumScore = 0.3;
    double noThreshold = 0.05;
    double yesThreshold = 0.15;
    double rednessUpperPercentile = 0.75;
    double darknessMedianPercentile = 0.5;
    double rednessThresholdOffset = 0.0;
    double rednessBaselineDrop = 30.0;
    double localRednessContrast = 2.0;
    double localDarknessContrast = 5.0;
    int localBlurSize = 11;
    int componentRingSize = 11;
    double minimumRingSerumFraction = 0.35;
    double wideComponentWidthRatio = 0.35;
    double wideComponentHeightRatio = 0.4;
    double localAreaLow = 0.005, localAreaHigh = 0.05;
    double localStrongLow = 0.07, localStrongHigh = 0.3;
    double localCountLow = 0.2, localCountHigh = 0.8;
    double localSerumLow = 0.35, localSerumHigh = 0.75;
    double localAreaWeight = 0.3;
    double localStrongWeight = 0.35;
    double localCountWeight = 0.2;
    double localSerumWeight = 0.15;
    int redOpenKernelWidth = 3;
    int redOpenKernelHeight = 3;
    double densityWeight = 0.15;
    double coverageWeight = 0.15;
    double continuityWeight = 0.15;
    double uniformityWeight = 0.05;
    double serumAreaWeight = 0.1;
    double componentAreaWeight = 0.25;
    double componentCountWeight = 0.15;
    bool useBloodBandMethod = true;
    BloodBandParams bandParams;
};

// Where the structure locator found the two reaction channels' structures,
// and the vertical placement of the card that follows from them.
struct SReactionRoiOffset
{
    bool valid = false;                 // both reaction channels located
    bool channelLocated[2] = {false, false};
    cv::Point2f channelOffset[2] = {{0, 0}, {0, 0}}; // y: located top - reference top
    cv::Point2f channelScale[2] = {{1, 1}, {1, 1}};
    bool transformValid = false;
    cv::Point2f transformScale {1, 1};
    cv::Point2f transformOffset {0, 0};
    cv::Rect structure[2];
};

// The two reaction channels, then the reference channel.
extern const int BLOOD_CHANNEL_IDS[3];

// The blood-typing image analysis. Immutable after construction; every
// analysis builds its own object and runs on its caller's thread.
class BloodCheckConfig
{
public:
    BloodCheckConfig();
    explicit BloodCheckConfig(const DetectorConfig& config);

    const DetectorConfig& config() const { return m_config; }

    // A relative rectangle as pixels of an image of `imageSize`, clipped to it.
    cv::Rect makeRoi(const cv::Size& imageSize, const cv::Rect2f& relative) const;

    // The single entry: finish photograph (180 s), optional locator image,
    // compare photograph (30 s).
    BloodResult detect(const cv::Mat& finishImage, const cv::Mat& locatorImage, const cv::Mat& compareImage) const;
    BloodResult detect(const cv::Mat& finishImage, const cv::Mat& compareImage) const;
    BloodResult detect(const cv::Mat& finishImage) const;

    // The structure-locator method (bloodstructuremethod.cpp).
    BloodResult detectByStructureLocator(const cv::Mat& finishImage, const cv::Mat& locatorImage,
                                         const cv::Mat& compareImage) const;

    // The band method (the default).
    BloodResult detectByBloodBand(const cv::Mat& finishImage, const cv::Mat& locatorImage,
                                  const cv::Mat& compareImage) const;

    // --- Channel scoring of the structure method (bloodscoring.cpp) ---
    // Base stage of a channel image already cut out; roi is only recorded.
    ChannelResult analyzeChannel(const cv::Mat& image, int channel, const cv::Rect& roi) const;
    // Base stage of the part of a card image inside roi.
    ChannelResult detectChannel(const cv::Mat& image, int channel, const cv::Rect& roi) const;
    // CH5 measured along its path (empty: the default path; width below 1:
    // the default width); baseline may be null.
    ChannelResult detectReferenceChannel(const cv::Mat& image, SReferenceColorBaseline* baseline,
                                         const std::vector<cv::Point2f>& path, int pathWidth) const;
    // Base stage plus the local features of a reaction channel.
    ChannelResult detectReactionChannel(const cv::Mat& image, int channel, const cv::Rect& roi,
                                        const SReferenceColorBaseline& baseline) const;
    // Final score and state of a reaction channel from its local stage.
    void applyReferenceComparison(ChannelResult& reaction, const ChannelResult& reference) const;
    // --- end of channel scoring ---

    // The structures of the two reaction channels in `locatorImage` (the
    // configured template when empty), which must have `imageSize`.
    SReactionRoiOffset locateReactionRoiOffset(const cv::Size& imageSize, const cv::Mat& locatorImage) const;
    SReactionRoiOffset LocateReactionRoi(const cv::Size& imageSize, const cv::Mat& locatorImage) const;

private:
    DetectorConfig m_config;
};
