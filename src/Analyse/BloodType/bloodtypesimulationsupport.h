#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"

#include <QString>

// Helpers of the blood-typing analysis shared by the run and the offline
// simulation. So far only the verdict texts.
class BloodTypeSimulationSupport
{
public:
    // The translated text of a verdict; empty for 0 and any value outside 1..6.
    static QString ResultText(EBloodTypeResult result);

private:
    BloodTypeSimulationSupport() = default;
};
