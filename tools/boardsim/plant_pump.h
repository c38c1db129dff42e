#pragma once

#include <QByteArray>
#include <QStringList>

class ProductionPlant;

// The pumps: during a test each channel's pressure oscillates with a period
// that follows its drive values T and V in use.
class PlantPump
{
public:
    bool command(const QStringList& words);
    // A test start: true when this area streams the test's frames.
    bool testStarts(const ProductionPlant& plant);
    // The payload of frame index of the stream.
    QByteArray frame(int index, const ProductionPlant& plant);
    void testStopped();
    void reset();
};
