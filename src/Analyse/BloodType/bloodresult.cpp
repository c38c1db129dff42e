#include "Analyse/BloodType/bloodresult.h"

const char* bloodChannelStateText(int state)
{
    switch (state) {
    case BloodChannelNo:
        return "NO";
    case BloodChannelYes:
        return "YES";
    case BloodChannelNoSure:
        return "NOSURE";
    default:
        return "UNKNOWN";
    }
}

const char* bloodHctText(int hct)
{
    if (hct == 0)
        return "LOW";
    if (hct == 2)
        return "HIGH";
    return "NORMAL";
}

EBloodTypeResult mapBloodResult(const BloodResult& result, EBloodTypeProject project)
{
    if (!result.valid || !result.locatorValid)
        return BloodResultInvalid;
    const int ch1 = result.channels[0].state;
    const int ch2 = result.channels[1].state;
    // Unsure, or a state that is no state at all, gives no type.
    auto definite = [](int s) { return s == BloodChannelNo || s == BloodChannelYes; };
    if (!definite(ch1) || !definite(ch2))
        return BloodResultInvalid;
    const bool yes1 = ch1 == BloodChannelYes;
    const bool yes2 = ch2 == BloodChannelYes;

    if (project == BloodProjectDog) {
        // An agglutinated second channel on a dog card is not a pattern of
        // either DEA 1.1 type.
        if (yes2)
            return BloodResultInvalid;
        return yes1 ? BloodResultDeaPositive : BloodResultDeaNegative;
    }
    if (project == BloodProjectCat) {
        if (yes1 && yes2)
            return BloodResultAB;
        if (yes1)
            return BloodResultA;
        if (yes2)
            return BloodResultB;
        return BloodResultInvalid;
    }
    return BloodResultInvalid;
}
