#pragma once

#include "ElecBox/samplerawdata.h"

#include <QList>

// The fault service: fault tests on measurement frames, fault and self-check
// records, and the device state with its status lamp. Class-level only.
class ErrorCodeInterface
{
public:
    // A pump voltage above threshold in each of the last five frames.
    static bool isPumpVotFault(QList<SampleRawData> frames, int threshold);
    // An LED reading outside [low, high] in each of the last five frames.
    static bool isLedFault(QList<SampleRawData> frames, int low, int high);
    // A channel pressure of magnitude above 2900 Pa in each of the last five frames.
    static bool isPressureFault(QList<SampleRawData> frames);

private:
    ErrorCodeInterface() = default;
};
