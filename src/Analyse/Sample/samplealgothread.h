#pragma once

#include "Analyse/Sample/ialgorithmapi.h"
#include "Analyse/Sample/samplealgorithm.h"

#include <QList>
#include <QThread>

#include "Config/WorkerThread.h"

#include <atomic>

// The one worker thread that turns the measurement frames of a coagulation
// card into one clotting time per channel and reports exactly one
// ResutlParam per run through IAlgorithmApi::calcResultEnd. It serves patient
// tests, QC runs and the re-analysis of stored frames (simulation).
class SampleAlgoThread : public WorkerThread
{
public:
    static SampleAlgoThread* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();

    // Starts a run on the caller's thread; false (and nothing changed) while
    // an earlier run is still going.
    bool startThread(IAlgorithmApi* api, int chCount, bool simulation);
    // Ends the run: the thread finishes its pass, evaluates the unfinished
    // channels and reports. Returns at once.
    void stopThread();

    // Waits of the run loop, in milliseconds: between live passes (10), when
    // no frame is waiting and between simulation passes (1), and before the
    // result is reported (500). Tests and benchmarks shorten them; set only
    // while the thread is not running.
    void setDelays(int livePassMs, int idleMs, int endMs);

    // One clotting-time evaluation of channel ch (0-based).
    void calcPerid(ALGO_TYPE algo, int ch, ChannelParam& param);
    int getJumpPointFlag(ALGO_TYPE algo, QList<QPair<int, float>> ampliList, int avg, int start, double th);
    int getJumpPoint(ALGO_TYPE algo, QList<QPair<int, float>> ampliList, int avg, int start, double level);
    int getFitStart(QList<QPair<int, float>> ampliList, int R);
    int getFitEnd(QList<QPair<int, float>> ampliList, int R);
    void resultEnd(int ch, double x, ChannelParam& param);
    void resultError(int ch, int code, ChannelParam& param);

    // The channel records of the current (or last) run, channel 1 first.
    QList<ChannelParam> channelParams() const { return m_chParamList; }

protected:
    void run() override;

private:
    SampleAlgoThread();
    ~SampleAlgoThread() override;

    void init(int chCount);
    void algoThreadRunning();
    void calcUnfinishCh();
    void fibTTResult();
    void algoCompleted();
    void printfParam();
    void algoLog(const QString& text);

    std::atomic<bool> m_bRunning {false};
    IAlgorithmApi* m_pApi = nullptr;
    SampleAlgorithm m_algorithm;
    QList<ChannelParam> m_chParamList;
    int m_chCount = 0;
    bool m_bSimulation = false;
    QString m_ErrorCode;

    int m_livePassMs = 10;
    int m_idleMs = 1;
    int m_endMs = 500;
};
