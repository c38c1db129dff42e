#include "Analyse/BloodType/bloodbandfunctions.h"

// Placeholder until the band method lands: never a valid result.
BloodResult BloodCheckConfig::detectByBloodBand(const cv::Mat&, const cv::Mat&, const cv::Mat&) const
{
    BloodResult result;
    result.reason = "band_method_unavailable";
    return result;
}
