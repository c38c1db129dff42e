#pragma once

#include "Analyse/Sample/ialgorithmapi.h"
#include "ElecBox/elecframe.h"
#include "Util/Production/pumprun.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The pump period check: the saved drive values give each channel a steady
// period inside its window. Writes no board parameter.
class PumpCheck
{
public:
    static PumpCheck* getInstance();
    // Empty when every channel passed (four entries appended), else the text
    // of the first failure (results untouched). api: not owned.
    QString startPumpCheck(IAlgorithmApi* api, QList<QPair<QPair<int, int>, float> >& results);

    // The steps of a run. init reads the stored drive values: false when the
    // board did not send them.
    bool init();
    QString pumpCheckRunning();
    void checkPeriod(QString& error);
    void saveRawToCsv(QString error);
    [[nodiscard]] std::optional<McuParamBlock> getElecParam();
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
