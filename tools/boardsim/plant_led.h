#pragma once

#include <QStringList>

struct SampleRawData;
class ProductionPlant;

// The LEDs: each photodiode value follows its LED's drive current in use.
class PlantLed
{
public:
    bool command(const QStringList& words);
    void fill(SampleRawData& frame, const ProductionPlant& plant);
    void reset();
};
