#include "plant_ntc.h"

#include "productionplant.h"

// Interim: the heater sensor and the fixture are not built yet.
bool PlantNtc::start(const QString&, ProductionPlant*, QString*)
{
    return true;
}

void PlantNtc::stop()
{
}

bool PlantNtc::command(const QStringList&)
{
    return false;
}

void PlantNtc::fill(SampleRawData&, const ProductionPlant&)
{
}

void PlantNtc::reset()
{
}
