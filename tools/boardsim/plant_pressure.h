#pragma once

#include <QStringList>

struct SampleRawData;
class ProductionPlant;

// The five pressure sensors at rest: each reads its zero error minus the
// offset in use.
class PlantPressure
{
public:
    // Words after "plant pressure"; false when not understood.
    bool command(const QStringList& words);
    void fill(SampleRawData& frame, const ProductionPlant& plant);
    void reset();
};
