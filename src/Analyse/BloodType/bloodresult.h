#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"

#include <opencv2/core.hpp>

#include <string>

// The outcome of one image analysis of a blood-typing card. Reaction channels
// have the ids 1 and 2 (labelled "CH2" and "CH3" on the card), the reference
// channel the id 5 ("CH5").

// Channel states everywhere in the analysis.
enum EBloodChannelState { BloodChannelNo = 0, BloodChannelYes = 1, BloodChannelNoSure = 2 };

// "NO", "YES", "NOSURE"; "UNKNOWN" for any other value.
const char* bloodChannelStateText(int state);
// Haematocrit class of a band verdict: "LOW", "NORMAL", "HIGH"; any other
// value prints as "NORMAL".
const char* bloodHctText(int hct);

struct ChannelResult
{
    int channel = 0; // 1, 2 or 5 once an analysis wrote it
    cv::Rect roi;
    double score = 0;
    double redPixelRatio = 0;
    double coverage = 0;
    double continuity = 0;
    double uniformity = 0;
    double serumArea = 0;
    int redComponentCount = 0;
    double componentCount = 0;
    double componentArea = 0;
    double localArea = 0;
    double localStrong = 0;
    double localSerum = 0;
    int localComponentCount = 0;
    double localCount = 0;
    bool continuousRedBand = false;
    double maxRg = 0; // band method only
    int state = BloodChannelNoSure;
};

// The band method's verdict on one reaction channel.
struct BloodBandVerdict
{
    std::string name; // "CH2" or "CH3"
    int hct = 1;      // 0 LOW, 1 NORMAL, 2 HIGH
    int state = BloodChannelNoSure;
    std::string reason; // empty for a channel never judged
    double score = 0;
    double dRing = 0;
    double dChan = 0;
    double compareRedPercent = 0;
    double finishRedPercent = 0;
    double maxRg = 0;
    cv::Rect roi;
    cv::Rect ringRoi;
    cv::Rect bandWindow;
    double dBand = 0;
    double finishBandRedPercent = 0;
    bool decided = false;
    bool bandFound = false;
    int bandPixelCount = 0;
    double dy = 0;
};

// A copy shares the annotated image's pixels with its source (cv::Mat is
// reference-counted): whoever keeps a result after handing it on must not
// draw into it.
struct BloodResult
{
    bool valid = false;
    std::string reason; // why the result is not valid; "execution:..." when the analysis threw
    bool referenceValid = false;
    bool referenceFromCompare = false;   // structure method only
    bool channelReferenceValid[2] = {false, false};
    bool locatorValid = false;
    ChannelResult channels[3];           // CH1 (id 1), CH2 (id 2), CH5 (id 5)
    BloodBandVerdict bandVerdicts[2];    // band method only: "CH2", "CH3"
    bool ch5BandFound = false;           // band method only
    cv::Rect ch5Roi;                     // band method only
    bool comparePairFound = false;       // band method only
    double pairEdgeScore = 0;            // band method only
    double pairUniqueness = 0;           // band method only
    cv::Mat annotated;                   // 8-bit BGR, empty by default
};

// The verdict rule: reads only valid, locatorValid and the states of the two
// reaction channels. The live run and the offline re-analysis both use it.
EBloodTypeResult mapBloodResult(const BloodResult& result, EBloodTypeProject project);
