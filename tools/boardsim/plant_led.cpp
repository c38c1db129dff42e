#include "plant_led.h"

#include "productionplant.h"

// Interim: the LED area is not built yet; frames keep the resting values.
bool PlantLed::command(const QStringList&)
{
    return false;
}

void PlantLed::fill(SampleRawData&, const ProductionPlant&)
{
}

void PlantLed::reset()
{
}
