#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"
#include "Lis/lisanswer.h"

#include <atomic>
#include <climits>
#include <functional>

class QTcpSocket;
class QTimer;
class TestReport;

// The link to the clinic's laboratory information system: a TCP client to
// the address of group "Lis", one framed HL7 result message per finished
// report, each report marked isSendLis once the LIS took it: it accepted the
// message (MSA AA or CA with its control id), or, for a LIS never heard to
// answer, it kept the connection up and said nothing for the settle time
// after taking every byte. A LIS that has answered once (remembered for its
// address in the settings file) answers every message: a frame it leaves
// unanswered is not taken. A report not taken stays queued and goes again at
// the next tick, never sooner; the link connects again at once, so that
// hand-overs are taken meanwhile. Only the LIS's own word counts against a
// report: a refusal (AE, AR, CE, CR), an answer for another message then the
// close, or a frame not taken whole, always; a close with no answer, or a
// frame left unanswered, only when the LIS said something (any answer) on
// that connection or the one before: a forwarder with no LIS behind it holds
// and closes connections too. While the head's last try had no such word, the
// report behind it goes in its place, so that the LIS's answer to it tells.
// After kSendsPerReport counted tries the report leaves the queue unmarked.
// One process-wide object living on a thread of its own; the pages only queue
// reports, ask for a reconnect and read the connected flag.
class LisThread : public QObject
{
    Q_OBJECT

public:
    using Reports = QList<QSharedPointer<TestReport>>;

    static LisThread* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~LisThread() override;

    // Starts the worker thread when "LisEn" of group "AreaConfig" is set
    // (default true). A second call while it runs changes nothing.
    void start();
    // Ends the worker thread and waits for it, at most limitMs; false when
    // it still runs.
    bool stopThread(unsigned long limitMs = ULONG_MAX);

    // Queues the reports for sending and returns true, or returns false at
    // once while the LIS is not connected (nothing queued); the link's own
    // reconnection after a send the LIS did not take counts as connected. A manual call's
    // outcome is reported through sigSendEnd, whatever calls follow it.
    bool sendResultToLis(Reports reports, bool manual);

    // Drops the connection (10 ms later, on the worker thread); the next
    // tick connects with the settings as they are then.
    bool disconnect();

    bool isConnected() const { return m_isConnected.load(); }

    // Tests: ticks handled so far; what a tick does is done once it counts.
    int ticks() const { return m_ticks.load(); }

    // Tests: sees every hand-over, accepted or not.
    void setObserver(std::function<void(const Reports&, bool manual)> observer);
    // How long a frame to a LIS never heard to answer waits before it counts
    // as taken, and how long any frame's bytes may take to leave: a LIS that
    // drops a frame does so as it reads it. Less than a tick or a connect
    // limit.
    static constexpr int kSettleMs = 3000;
    // How long a frame to a LIS that answers waits for its answer: as long
    // as the acknowledgement limits of interface engines.
    static constexpr int kAnswerWaitMs = 30000;

    // Tests: the tick, the connect limit (5000 ms and 4000 ms), the settle
    // time and the answer wait, so the timing runs on a scaled clock. A tick
    // of 0 ticks only at tick(). Set before start().
    void setTimings(int tickMs, int connectLimitMs, int settleMs = kSettleMs, int answerWaitMs = kAnswerWaitMs);
    // Where a LIS that answers is remembered: group and key of the settings
    // file, the value its address as "ip:port".
    static const char* const kAnsweringGroup;
    static const char* const kAnsweringKey;
    // Tests: one tick now, on the worker thread.
    void tick();
    // Tests: the active network card, in place of asking "ifconfig".
    void setNetcardSource(std::function<QString()> source);
    // Tests: stops the worker thread and forgets the connection and queue,
    // so the next start() begins afresh.
    void stopForTest();

signals:
    void sigConnect(bool bConnected);
    // The end of a manual upload: whether it went out and the text to show.
    void sigSendEnd(bool bSuccess, QString message);

private:
    LisThread();

    void init();
    void build();
    void onTimeout();
    void connentToLis();
    bool isServerConnect(const QString& ip, int port) const;
    bool checkLisServer();
    // What became of one frame. NoLink: there was no connection to write it
    // to, so it was not sent at all; Stopped: the program's end cut the wait
    // short; the others are sends, and cause says why one was not taken.
    // Refused (AE, AR, CE, CR) and Misanswered (an answer for another
    // message, then the close) are answers. Dropped: the connection ended
    // with no answer at all. Unanswered: a LIS that answers left it without
    // an answer on an open connection. Stalled: the connection stayed up,
    // the frame not taken whole.
    struct Sent
    {
        enum Outcome { Taken, Refused, Misanswered, Dropped, Unanswered, Stalled, NoLink, Stopped } outcome;
        QString cause;
    };
    Sent socketSend(const QByteArray& frame, int controlId);
    void readAnswers();
    void sendAllResult();

    void onConnected();
    void onDisconnected();
    QString activeNetcard();
    // The LIS said something on this connection or the one before.
    bool lisSpoke() const { return m_framesThis > 0 || m_framesBefore > 0; }
    // A frame that answers a message: the LIS at this address answers.
    void noteAnswering();

    // A queued report and the sends it has had since it was handed over: a
    // hand-over of a report given up starts again from none. tries counts
    // every frame that went out; refusals those the LIS refused, answered
    // wrongly or left unread; drops those whose connection ended, or that a
    // LIS that answers left unanswered, when the LIS had spoken (lisSpoke()).
    // silent: its last try had no such word, so it told nothing against it.
    // refusedLast: its last try was refused. manual: a manual upload waits
    // for its answer on it.
    struct Queued
    {
        QSharedPointer<TestReport> report;
        int tries = 0;
        int refusals = 0;
        int drops = 0;
        bool silent = false;
        bool refusedLast = false;
        bool manual = false;
    };

    int getQueueSize();
    // Appends the reports that are not queued yet; those that are keep their
    // place and, for a manual upload, wait for its answer.
    void addQueueValue(const Reports& reports, bool manual);
    Queued queueAt(int index);
    // Which report goes next while the LIS has said nothing: the head, or,
    // when the head's last send told nothing, one behind it.
    int probeIndex();
    // An entry's counts after a send; the manual mark stays as it is now.
    void updateQueueAt(int index, const Queued& entry);
    Queued takeQueueAt(int index);
    // A queued report of the pending manual upload; refused: its last try
    // was refused.
    bool manualQueued(bool* refused = nullptr);
    // The answer of the pending manual upload, once.
    void endManual(bool ok, const char* text);
    // No connection is on its way with a manual upload's report queued.
    void manualWaits();
    // Closes the connection after a send the LIS did not take and connects
    // again at once; only inside a send run, whose end tells whether a
    // connection is on its way.
    void rejoin();

    WorkerThread m_thread{QStringLiteral("LIS")};
    QTimer* m_timer = nullptr;
    QTcpSocket* m_lisSocket = nullptr;
    std::atomic<bool> m_isConnected{false};
    QMutex m_mutex;
    QList<Queued> m_lisResultList;
    QSet<long> m_queuedIds; // of the stored reports in m_lisResultList
    std::atomic<bool> m_isManual{false}; // written under m_mutex
    int m_manualTaken = 0; // reports of the pending manual upload taken
    bool m_sending = false; // a send run is under way
    // A report was not taken: nothing goes out before the next tick.
    bool m_heldToTick = false;
    int m_framesThis = 0;   // answers read on this connection
    int m_framesBefore = 0; // on the connection before that carried a frame
    bool m_sentThis = false; // a frame went out on this connection
    QString m_address;       // "ip:port" of this connection
    bool m_answering = false; // the LIS at m_address answers
    // Hand-overs are queued: connected, or connecting again at once after
    // the link closed a connection itself.
    std::atomic<bool> m_accepting{false};
    QString m_netCardName;

    qint64 m_bytesWritten = 0; // of the frame being sent
    MllpReader m_answers;
    qint64 m_awaitedId = -1; // control id of the frame being sent
    LisAnswer::Code m_answer = LisAnswer::Code::None; // its answer so far
    QByteArray m_answerText; // and that answer's code as read
    int m_strayAnswers = 0; // answers for other ids during this frame
    int m_settleMs = kSettleMs;
    int m_answerWaitMs = kAnswerWaitMs;
    quint64 m_attempt = 0; // the connection attempt its limit belongs to
    int m_tickMs = 5000;
    std::atomic<int> m_ticks{0};
    int m_connectLimitMs = 4000;
    std::function<void(const Reports&, bool)> m_observer;
    std::function<QString()> m_netcardSource;
};
