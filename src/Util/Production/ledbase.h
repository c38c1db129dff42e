#pragma once

#include "ElecBox/elecframe.h"
#include "ElecBox/samplerawdata.h"

#include <QList>
#include <QPair>
#include <QString>

// What the LED calibration and the LED check share: heating with a card in
// the slot, the temperature gate, LED reads and drive-current steps.
class LedBase
{
protected:
    LedBase() = default;
};
