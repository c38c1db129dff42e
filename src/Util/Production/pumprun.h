#pragma once

#include "Analyse/Sample/ialgorithmapi.h"
#include "Analyse/Sample/samplealgorithm.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// What the pump period calibration and check share: the run's algorithm
// interface and signal toolkit, the four channel records, the channel
// targets, the measuring loop over the board's test frames, the periods
// between valleys and the board stop with the run file. Runs in the calling
// (pool) thread; one run at a time.
class PumpRun
{
public:
    // Target period of channel index ch in seconds.
    static float chTarget(int ch);

    // Stores api, clears the error code, sets running, initialises the api
    // and routes the toolkit's log texts to it.
    void begin(IAlgorithmApi* api);
    void log(const QString& text) const;
    // The api is the caller's and may go with the run: nothing keeps it.
    void end();

    struct Loop
    {
        int passes = 0;             // the pass counter's start
        unsigned frameSleepMs = 10; // pause after a pass that took a frame
        QString exhaustedText;      // result when the passes run out (empty: none)
        bool skipEnded = false;     // a finished channel is not evaluated again
        bool stopWhenAllEnd = false;
        bool logDataSize = false;
        // After a channel's extremes were refreshed; a non-empty text ends the run.
        std::function<QString(int ch, ChannelParam& working)> evaluate;
    };
    // Clears the frame queue, starts the board's test of all channels and
    // takes its frames until running is cleared, a failure or the end of the
    // passes; the board test keeps running. Empty, or the failure text.
    QString collect(const Loop& loop);

    // Periods between consecutive valleys (index difference / 50 s), each
    // logged, sorted, the two shortest and the two longest dropped. False
    // when none is left (fewer than six valleys).
    bool trimmedPeriods(int ch, const QList<QPair<int, float> >& valleys, float& minPeriod, float& maxPeriod,
                        float& avg) const;

    // Sample stop, 500 ms, test stop of all channels.
    void stop();
    // stop(), then the run file of prefix (its result is not used).
    void stopAndSave(const QString& prefix, bool pass);

    bool running = false;
    IAlgorithmApi* algoApi = nullptr;
    SampleAlgorithm sampleAlgorithm;
    QList<ChannelParam> chParamList;
    QString errorCode;

private:
    void updateChannel(int ch, const QPair<int, double>& pressure, const Loop& loop, QString& result);
    ChannelMap m_points;
};
