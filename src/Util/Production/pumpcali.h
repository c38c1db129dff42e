#pragma once

#include <QList>
#include <QPair>
#include <QString>

class IAlgorithmApi;

// The pump period calibration: drive values T and V of the four channels
// adjusted until each channel's pressure oscillation has its target period.
class PumpCali
{
public:
    static PumpCali* getInstance();
    // Empty on success (four entries appended), else the failure text
    // (results untouched). api: the run's algorithm interface, not owned.
    QString startPumpCali(IAlgorithmApi* api, QList<QPair<QPair<int, int>, float> >& results);

private:
    PumpCali() = default;
};
