#pragma once

#include "Analyse/Sample/ialgorithmapi.h"
#include "ElecBox/elecframe.h"
#include "Util/Production/productionboard.h"
#include "Util/Production/pumprun.h"

#include <QList>
#include <QPair>
#include <QString>

// The pump period calibration: drive values T and V of the four channels
// adjusted until each channel's pressure oscillation has its target period
// within 5 %, then stored with the board's save flag. While it searches it
// writes without the save flag, so a failed run leaves the kept values alone,
// and the drive values in use go back to those of the start. It passes only
// once the board's block read back holds the stored values.
class PumpCali
{
public:
    static PumpCali* getInstance();
    // How it ended; on a pass four entries appended to results (untouched
    // otherwise). api: the run's algorithm interface, not owned.
    CaliResult startPumpCali(IAlgorithmApi* api, QList<QPair<QPair<int, int>, float> >& results);

    // The steps of a run.
    void init();
    QString pumpCaliRunning();
    QString caliPeriod(int ch, ChannelParam& record);
    bool isPeriodEnough(int ch) const;
    void fitPumpPeriod(int ch, float period, ChannelParam& record);
    void setPumpParam(int ch, int t, int v);
    // The saved write of all channels through inUse, confirmed by the block
    // read back.
    CaliResult setAllChPumpParam(ProductionBoard::InUseRestore& inUse);
    void clearChParam(int ch, ChannelParam& record);
    static float getChTarget(int ch) { return PumpRun::chTarget(ch); }

    // The channel records of the last run.
    const QList<ChannelParam>& channels() const { return m_run.chParamList; }

private:
    PumpCali() = default;
    void log(const QString& text) const { m_run.log(text); }

    PumpRun m_run;
    // Period, T and V of every channel as the board had them at the start:
    // what a save that is not confirmed puts back.
    QList<QPair<McuParamId, int> > m_before;
};
