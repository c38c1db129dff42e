#pragma once

#include "ElecBox/samplerawdata.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

#include <atomic>

// The check of an inserted card by the main board: the board runs its
// card-check stage and streams frames; once the first pump's drive has
// settled (five equal first PWM values in a row), every collected frame is
// tested for channel pressure and LED reflectance against the board's own
// threshold block. One check at a time; the result (empty: passed, else
// "Exxx:" and the message) is sent with sigCheckCardEnd, never after a stop.
class CheckCardThread : public WorkerThread
{
    Q_OBJECT
public:
    // Any value but TestCard is the self-check card: no limits applied.
    enum CardType {
        SelfCard = 0,
        TestCard = 1,
    };

    static CheckCardThread* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~CheckCardThread() override;

    // Starts one check and returns at once. A run that was stopped but has
    // not yet seen its stop is waited for (bounded); false, with nothing
    // started, when an earlier run is still going after that wait.
    bool startCheck(CheckCardThread::CardType type);
    // The running check ends within one poll and reports nothing.
    void stopCheck();

    bool isChecking() const { return m_isRunning; }

    // "E030:" and its message: the card could not be checked.
    static QString checkFailedText();

    // Polls of the frame queue before the check gives up, and their spacing
    // (before scaling).
    static constexpr int kMaxPolls = 300;
    static constexpr unsigned kPollMs = 50;
    // How long startCheck waits for an earlier run to return.
    static constexpr unsigned long kPreviousRunWaitMs = 2000;

signals:
    void sigCheckCardEnd(QString stateInfo);

protected:
    void run() override;

private:
    CheckCardThread();
    void init();
    bool isPwmStable();
    QString checkTestCard();
    QString checkSelfCardState();

    QList<SampleRawData> m_rawDataList;
    QByteArray m_thParam;
    CardType m_cardType = TestCard;
    std::atomic<bool> m_isRunning{false};
};
