#pragma once

#include "Plexa/Thread/logininfo.h"
#include "Plexa/Thread/plexarecord.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>

#include <atomic>

class QTcpSocket;
class QTimer;
class QUdpSocket;
class TestReport;

// The instrument's side of the data-hub link: frame operations (build, CRC,
// scrambling, checks) and the link worker that lives on the hub thread. It
// learns the hub's address from discovery datagrams (automatic mode) or
// takes a set one, connects at the 10 s watchdog tick, logs in, keeps the
// heartbeat the hub asks for and dispatches the hub's frames. A discovery
// port it could not bind is tried again at each tick and each reset.
//
// Every frame: 7E 7A, 8-byte time stamp (ms since the epoch), frame count,
// frame number, payload length N (0..1024), N scrambled payload bytes and
// the CRC-16/MODBUS of those scrambled bytes; all big-endian.
//
// Sockets and timers are made on the hub thread without parent and deleted
// there by finishThread(). The pauses after each frame and after a reset
// run nested event loops, so handlers can run inside one another.
class PlexaObj : public QObject
{
    Q_OBJECT

public:
    using Reports = QList<QSharedPointer<TestReport>>;

    // The link's periods and waits in ms. Tests shrink them; set before the
    // hub thread starts.
    struct Timings
    {
        int watchdogMs = 10000;     // reconnect tick
        int readPollMs = 100;       // receive poll while connected
        int heartbeatUnitMs = 1000; // one second of the hub's TcpCycle
        int connectWaitMs = 3000;   // blocking wait of one attempt
        int framePauseMs = 100;     // after each frame written
        int resetPauseMs = 500;     // after a reset's disconnect
    };

    // Takes the scrambling byte from the "Plexa" group of the settings file
    // once: it is shared with the hub and does not change while running.
    explicit PlexaObj(QObject* parent = nullptr);

    quint8 scrambleByte() const { return m_scrambleByte; }

    // One frame around len (0..1024) payload bytes. The caller's buffer is
    // scrambled in place first and keeps the scrambled bytes.
    QByteArray packetCmd(char* payload, int len, int frameCount, int frameNo);

    // CRC-16/MODBUS of len bytes (0xFFFF for none), as a number; it goes on
    // the wire high byte first.
    static quint16 CRC16(const char* data, ushort len);

    // XORs len bytes with the scrambling byte in place; the same call undoes it.
    void encryption(char* data, int len);

    // Head and length field of a frame holding at least its 16 header bytes;
    // len gets the length field whatever the result. Logs a refusal.
    static bool isCmdValid(char* frame, int& len);

    // payload points at the first payload byte, n is the payload length + 2:
    // true when the CRC of the n - 2 bytes equals the two bytes behind them
    // (high byte first). Logs a mismatch.
    static bool checkCRC16(char* payload, int n);

    // The four bytes as "a.b.c.d".
    static QString arrayToIp(uchar* bytes);

    // Before the hub thread starts.
    void setLoginInfo(LoginInfo info);
    // type true: address from discovery; false: ip and port.
    void setTcpInfo(bool type, QString ip, int port);
    void setTimings(const Timings& timings) { m_timings = timings; }
    void setUdpPort(int port) { udpPort = port; }

    // Any thread: a new mode and address, carried out on the hub thread.
    void resetTcpInfo(bool type, QString ip, int port);
    // Any thread: the address in use while connected; otherwise ip is
    // emptied and port left as it is.
    void getTcpInfo(QString& ip, int& port);

    // Any thread: queues the reports behind those still waiting (a report
    // already queued or awaiting its acknowledgement, by its key, is not
    // queued again) and starts the upload on the hub thread.
    void uploadResult(Reports list);

    // Tests: watchdog and heartbeat ticks handled so far; what a tick does
    // is done once it counts.
    int watchdogTicks() const { return m_watchdogTicks.load(); }
    int heartbeatTicks() const { return m_heartbeatTicks.load(); }

    // Hub thread; also called by the record upload for a deferred heartbeat.
    void sendStatusCmd();

signals:
    void sigResetTcpInfo(bool type, QString ip, int port);
    void sigTcpConnect(QString ip, int port);
    void sigTcpSend(QByteArrayList sendList, bool bRetry);
    void sigUploadResult();
    void sigGetRecord(QDateTime time);
    void sigSendSingleRecord(bool bSendOk);
    void sigTcpConnected(bool bConnected);
    void sigUploadResultEnd(bool bSuccess);

public slots:
    // Runs the link on the hub thread until the thread is told to quit.
    void startThread();
    void udpReceived();
    void tcpConnectedSlot();
    void tcpDisconnectedSlot();
    void tcpsocketErrorSlot(QAbstractSocket::SocketError error);
    void slotReadTcp();
    void slotTcpSend(QByteArrayList sendDataList, bool bWait);
    void upStatusTimeout();
    // The record upload: one record at a time, the next one after the
    // reply to it.
    void slotUploadResult();
    void slotGetRecord(QDateTime time);
    void slotSendSingleRecord(bool bSendOk);
    void slotTcpConnect(QString ip, int port);
    void slotResetTcpInfo(bool type, QString ip, int port);

private:
    void connectTimeout();
    void udpInit();
    void bindUdp();
    void udpUnInit();
    void tcpInit();
    void tcpUnInit();
    void finishThread();
    void login();
    void linkDown();
    void dispatch(int command, const QByteArray& payload, quint64 frameStart);
    bool takeAnswer(int command, quint64 frameStart);
    void clearPending();
    bool isWaiting(long id) const;
    void setConnected(bool value);
    void pause(int ms);
    void createJsonAndSend(RecordInfoList list);
    void statusReplied();
    void moveUploadOn();
    void requeuePending();

    quint8 m_scrambleByte;
    Timings m_timings;

    int udpPort = 52055;
    QUdpSocket* udpSocket = nullptr;
    // The kinds of bind failure logged since the socket was made or last
    // bound (QAbstractSocket::SocketError).
    QSet<int> udpBindFailures;
    bool connected = false;
    QTcpSocket* tcpSocket = nullptr;
    QTimer* readTimer = nullptr;
    QByteArray recvBuffer;
    // Bytes read on this connection; recvBuffer holds their unread tail.
    quint64 receivedBytes = 0;
    LoginInfo loginInfo;
    QTimer* heartbeatTimer = nullptr;
    // The command whose reply the last message sent awaits (0: none), and
    // where in the received stream that reply can begin: the hub's replies
    // name no record, so only the reply of the awaited kind that the hub
    // sent after the whole message reached it answers the message. Other
    // frames (a record request, a reply that came earlier or twice) leave
    // it awaited.
    int awaitedCommand = 0;
    quint64 answersFrom = 0;
    bool heartbeatDeferred = false;
    bool autoMode = true;
    QString serverIp;
    int serverPort = 0;
    bool loggedIn = false;    // a log-in reply came on this connection
    int loginWaitTicks = 0;   // watchdog ticks connected without it
    int missedBeats = 0;
    int missedLimit = 0;
    QTimer* reconnectTimer = nullptr;
    std::atomic<int> m_watchdogTicks{0};
    std::atomic<int> m_heartbeatTicks{0};
    // Guards connected, serverIp and serverPort: the GUI thread reads them.
    QMutex tcpInfoMutex;

    // The record upload. allUploadResultList and uploadEndPending are
    // guarded by uploadMutex (uploadResult runs on the caller's thread), and
    // so are the changes of pendingReports, which uploadResult reads; the
    // rest belongs to the hub thread.
    Reports allUploadResultList;
    Reports pendingReports; // sent, acknowledgement awaited
    bool uploadEndPending = false;
    QByteArrayList lastFrames;
    int resendCount = 0;
    mutable QMutex uploadMutex;
};
