#include "plant_pressure.h"

#include "productionplant.h"

// Interim: the pressure area is not built yet; frames keep the resting values.
bool PlantPressure::command(const QStringList&)
{
    return false;
}

void PlantPressure::fill(SampleRawData&, const ProductionPlant&)
{
}

void PlantPressure::reset()
{
}
