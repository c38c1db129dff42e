#pragma once

#include <QList>
#include <QPair>
#include <QString>

class IAlgorithmApi;

// The pump period check: the saved drive values give each channel a period
// inside its window.
class PumpCheck
{
public:
    static PumpCheck* getInstance();
    QString startPumpCheck(IAlgorithmApi* api, QList<QPair<QPair<int, int>, float> >& results);

private:
    PumpCheck() = default;
};
