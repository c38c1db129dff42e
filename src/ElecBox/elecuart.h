#pragma once

#include "Cloud/cloudthread.h"
#include "ElecBox/elecframe.h"
#include "ElecBox/serialportobj.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>

class QTimer;

// The serial worker of the main control board. Lives in the link thread;
// everything that touches the wire happens here.
class ElecUart : public SerialPortObj
{
    Q_OBJECT
public:
    ElecUart();
    ~ElecUart() override;

    void setPortName(const QString& name);
    bool seriaPortInit();
    void sendDataToUart(QByteArray data, bool retry);
    static void addCrc32(QByteArray& data);
    bool mcuLogin();
    void setRecQueue(const QByteArray& frame);
    QByteArray getRecQueue();

    // Start-up.
    void restartMcuPower();
    void elecLogin();
    void getVersion();
    void getElecParam();

    // Firmware update of the control board.
    void elecUprade();
    bool isUpgradeMcu();
    bool chkMcuMd5();
    void setCloudStatus(EM_UpgaradeStatus status, const QString& errInfo);

    // Cuts whole frames out of newly read bytes into m_recQueue.
    void cutFrames(const QByteArray& bytes);
    // Parses the oldest cut frame, if any; true when one was parsed.
    bool parseOneFrame();

    bool isInitDone() const { return m_isInitDone.load(); }
    // The board is power-cycled or logged in again: other frames wait.
    bool sendsHeld() const { return m_holdSends.load(); }
    QString statusText() const;
    void setStatusText(const QString& text);

    // A frame sent with its acknowledgement wait is written, then re-written
    // kReWrites times, each awaited for kAckPolls x kAckPollMs (scaled): past
    // that bound it is given up, and a reply it was owed will not come.
    static constexpr unsigned kAckPolls = 40;
    static constexpr unsigned kAckPollMs = 50;
    static constexpr int kReWrites = 3;
    static constexpr unsigned kFrameBoundMs = (kReWrites + 1) * kAckPolls * kAckPollMs;
    // A power cycle and log-in of the link's own (restartBoard) ends within
    // this (ms, scaled): 3 s off, 3 s on, then kLogInTries log-ins, each
    // awaited for its frame's bound at most and a tick beside.
    static constexpr unsigned kLogInTries = 5;
    static constexpr unsigned kOwnStartBoundMs = 3000 + 3000 + kLogInTries * (kFrameBoundMs + 1000);

    // Any thread: the link power-cycles the board and logs in, as its
    // recovery does, once no frame awaits its acknowledgement. ownStarts()
    // counts the asks ended: started (logged in or not) or refused, because
    // a patient test or QC run was in progress when the link came to it;
    // ownStartResult() tells the last. withdrawOwnStart() takes back an ask
    // the link has not come to: true when it did, and then none follows.
    enum class OwnStart { LoggedIn, NotLoggedIn, Refused };
    void askOwnStart();
    [[nodiscard]] bool withdrawOwnStart();
    quint32 ownStarts() const { return m_ownStarts.load(); }
    // The asks the link has come to (each then ends within kOwnStartBoundMs).
    quint32 ownStartsTaken() const { return m_ownStartsTaken.load(); }
    OwnStart ownStartResult() const { return m_ownStartResult.load(); }

    // Frames cut but not parsed yet are capped: a flood of tiny frames
    // cannot grow memory without bound (the parser takes ~100 per second).
    static constexpr int kMaxRecQueue = 4096;

    // The receive tick, 10 ms: one frame parsed per tick. Tests whose
    // simulated board streams on their scaled clock shorten it by the same
    // factor (at least 1 ms); it takes effect at the next tick.
    static void setReceiveTickMs(int ms);
    static int receiveTickMs();

public slots:
    void startThread() override;
    void readSerialPort() override;
    void sendDataSlot(QByteArray data, bool retry) override;
    void getSendDataTimeout();
    void recUartTimerout();
    void slotSendErr(QByteArray cmd);
    void slotElecUpdating(int index);

public:
    ElecFrame m_elecFrame;
    QString m_portName;
    QList<QByteArray> m_recQueue;
    int m_updateChunkCount = 0;
    bool m_isUpdateFinished = false;
    std::atomic<bool> m_isInitDone{false};
    QList<QByteArray> m_sendList;

private:
    void powerCycle(unsigned offMs, unsigned onMs);
    bool waitAck();
    // The board switched off and on again, then logged in (the recovery's
    // times): a new epoch of the frame layer. True when it logged in.
    bool restartBoard();
    // Writes a frame (with its CRC) once and logs it behind prefix and ':'.
    void writeFrame(const QByteArray& frame, const QString& prefix);

    mutable QMutex m_statusMutex;
    QString m_statusText;
    bool m_recoveryDone = false;  // the send-error recovery runs once per process
    std::atomic<bool> m_holdSends{false};  // board being power-cycled: only log-ins and answers to reports leave
    bool m_inSend = false;        // a frame is written or awaits its acknowledgement
    bool m_restarting = false;    // restartBoard() runs
    std::atomic<bool> m_ownStartAsked{false};
    std::atomic<quint32> m_ownStarts{0};
    std::atomic<quint32> m_ownStartsTaken{0};
    std::atomic<OwnStart> m_ownStartResult{OwnStart::NotLoggedIn};
};
