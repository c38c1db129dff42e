#pragma once

// The image functions that score channels for the structure-locator method:
// red masks, the straightened reference strip, the base and the local stage.
// They belong to the analysis alone; they are declared here so the tests can
// measure each one by itself.

#include "Analyse/BloodType/bloodcheckconfig.h"

#include <opencv2/core.hpp>

#include <vector>

// How red and how dark the sample's blood is in the reference channel.
struct SReferenceColorBaseline
{
    bool valid = false;
    double rednessUpper = 0;   // upper percentile of Lab a* under the red mask
    double darknessMedian = 0; // median of Lab L under the red mask
};

struct SRedComponentMetrics
{
    int count = 0;                      // components of at least the minimum area
    double componentsPer100Columns = 0;
    double largestShare = 0;            // largest counted / all counted
};

// Separate red clumps of a reaction channel and the clear serum around them.
struct SAgglutinationMetrics
{
    int count = 0;
    double areaFraction = 0;
    double strongFraction = 0;
    double serumFraction = 0;
    double componentsPer100Columns = 0;
    bool continuousRedBand = false;
    cv::Mat acceptedMask; // empty when the component search did not run
};

// 255 where Lab a* reaches the red threshold, after a small opening; empty
// for an empty or not three-channel image.
cv::Mat makeRedMask(const cv::Mat& bgr, const DetectorConfig& config);
SRedComponentMetrics redComponentMetrics(const cv::Mat& mask, int minimumArea, cv::Mat* keptMask);

// Path sampling, neighbouring samples at most about one pixel apart.
void appendLine(std::vector<cv::Point2f>& path, const cv::Point2f& from, const cv::Point2f& to);
void appendArc(std::vector<cv::Point2f>& path, const cv::Point2f& from, const cv::Point2f& through,
               const cv::Point2f& to);
// The CH5 serpentine of the configured vertices scaled to an image of `size`.
std::vector<cv::Point2f> defaultReferencePath(const cv::Size& size, const DetectorConfig& config);

// The path straightened: `width` rows, one column per sample.
cv::Mat unwrapReferenceChannel(const cv::Mat& image, const std::vector<cv::Point2f>& path, int width);
// 0 on the strip columns whose samples lie in the exclusion rectangle.
cv::Mat referenceValidMask(const std::vector<cv::Point2f>& path, int width, const DetectorConfig& config);
// The longest blood-filled stretch of the strip; empty when there is none.
cv::Mat filledReferenceStrip(const cv::Mat& strip, const DetectorConfig& config, const cv::Mat& validMask,
                             int* start, int* length);

double percentileValue(const cv::Mat& values, const cv::Mat& mask, double p);
SReferenceColorBaseline referenceColorBaseline(const cv::Mat& bgr, const DetectorConfig& config);

// Feature normalisations, clamped to [0, 1]; NaN gives 0.
double normalizedForwardScore(double value, double low, double high);
double normalizedInverseScore(double value, double low, double high);
void logScoreFeature(int channel, const char* stage, const char* feature, double raw, double low, double high,
                     double normalized, double weight, double weightSum, double score, bool inverse);

// The local-stage score of a reaction channel from its local features.
double agglutinationScore(const ChannelResult& reaction, const DetectorConfig& config);
SAgglutinationMetrics agglutinationMetrics(const cv::Mat& image, const SReferenceColorBaseline& baseline,
                                           const DetectorConfig& config);
