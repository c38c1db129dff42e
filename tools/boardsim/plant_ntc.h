#pragma once

#include <QString>
#include <QStringList>

struct SampleRawData;
class ProductionPlant;

// The heater sensor's error against the true temperature, and the reference
// thermometer fixture that reads the true temperature, on its own
// pseudo-terminal <sysroot>/dev/ttyXRUSB1.
class PlantNtc
{
public:
    bool start(const QString& sysroot, ProductionPlant* plant, QString* error);
    void stop();
    // Words after "plant ntc" or "plant fixture" (words[0] says which).
    bool command(const QStringList& words);
    void fill(SampleRawData& frame, const ProductionPlant& plant);
    void reset();
};
