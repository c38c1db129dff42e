#pragma once

#include "Analyse/Sample/ialgorithmapi.h"
#include "ElecBox/elecframe.h"
#include "Util/Production/pumprun.h"

#include <QList>
#include <QPair>
#include <QString>

// The pump period check: the saved drive values give each channel a steady
// period inside its window. Writes no board parameter.
class PumpCheck
{
public:
    static PumpCheck* getInstance();
    // Empty when every channel passed (four entries appended), else the text
    // of the first failure (results untouched). api: not owned.
    QString startPumpCheck(IAlgorithmApi* api, QList<QPair<QPair<int, int>, float> >& results);

    // The steps of a run.
    void init();
    QString pumpCheckRunning();
    void checkPeriod(QString& error);
    void saveRawToCsv(QString error);
    McuParamBlock getElecParam();
    static float getChTarget(int ch) { return PumpRun::chTarget(ch); }
    // The window of the average period of channel index ch, both inclusive.
    static void chWindow(int ch, float& low, float& high);

    // The channel records of the last run.
    const QList<ChannelParam>& channels() const { return m_run.chParamList; }

private:
    PumpCheck() = default;
    void log(const QString& text) const { m_run.log(text); }

    PumpRun m_run;
};
