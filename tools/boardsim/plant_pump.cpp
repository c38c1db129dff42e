#include "plant_pump.h"

#include "productionplant.h"

// Interim: the pump area is not built yet; test starts stream as before.
bool PlantPump::command(const QStringList&)
{
    return false;
}

bool PlantPump::testStarts(const ProductionPlant&)
{
    return false;
}

QByteArray PlantPump::frame(int, const ProductionPlant&)
{
    return QByteArray();
}

void PlantPump::testStopped()
{
}

void PlantPump::reset()
{
}
