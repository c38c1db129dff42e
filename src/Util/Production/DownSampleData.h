#pragma once

#include <QtGlobal>

// One simulated sample of the R&D simulation, built from a line of a stored
// raw-data file: five pressure sensor counts, then eleven further raw values,
// sent to the main board in this order.
struct DownSampleData
{
    quint16 pressure[5] = {0, 0, 0, 0, 0};
    quint16 values[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};
