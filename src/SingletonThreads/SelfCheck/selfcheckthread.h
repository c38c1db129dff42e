#pragma once

#include "ElecBox/samplerawdata.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include "Config/WorkerThread.h"

// The hardware self-check run together with the main board: the board is
// asked for its self-check, streams frames for a fixed time, and the frames
// are judged against fixed limits. One run at a time; the codes found are
// reported with sigSelfCheckEnd (empty: no fault). The frames are stored as
// a self-check CSV file; the receivers store the records.
class SelfCheckThread : public WorkerThread
{
    Q_OBJECT
public:
    // The run kind, also the board's mode byte. Any value but 0 runs the
    // self-check-card check.
    enum SelfCheckType {
        BootCheck = 0,
        SelfCheckCard = 1,
    };

    static SelfCheckThread* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~SelfCheckThread() override;

    // Starts a run of this kind; while a run is going nothing happens.
    // True when this call started a run, so a caller can tell its own
    // result from the late one of a run it did not start.
    bool startSelfCheck(SelfCheckThread::SelfCheckType type);
    bool isBusy() const;

    // The checks: they take every frame queued by the main-board link and
    // append the codes found.
    void bootSelfCheck(QStringList& errCodeList);
    void cardSelfCheck(QStringList& errCodeList);

    // The first PWM value that repeats within the next four frames and is
    // not the excluded one; 0 when there is none.
    static int getStablePwm(int excluded, const QList<SampleRawData>& frames);
    // The frames, in order, whose first PWM value is pwm.
    static QList<SampleRawData> getSamePwmRaw(int pwm, const QList<SampleRawData>& frames);

    // Time the board streams before the frames are judged (before scaling).
    static constexpr unsigned kBootRunMs = 5000;
    static constexpr unsigned kCardRunMs = 25000;

signals:
    void sigSelfCheckEnd(QStringList errCodeList);

protected:
    void run() override;

private:
    SelfCheckThread();
    // The frames for a check; false (with "E001.5" appended) when too few
    // arrived to judge anything.
    bool takeFrames(QList<SampleRawData>& frames, QStringList& errCodeList);

    SelfCheckType m_checkType = BootCheck;
    mutable QMutex m_startMutex;
    bool m_busy = false;
};
