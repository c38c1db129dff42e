#pragma once

#include "ElecBox/serialportobj.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

// Command words of the LED board.
enum LedElecCommand : quint16 {
    LED_VERSION = 0xCD02,
    LED_STATUS = 0xCD03,
    LED_UPDATE_START = 0xCD10,
    LED_UPDATE_EXCHANGE = 0xCD11,
};

// The protocol layer of the LED and status-light board link. Built without a
// parent and not moved: its status-light timers run in the thread that built
// the link (the GUI thread).
class LedFrame : public QObject
{
    Q_OBJECT
public:
    // State of the status light.
    enum HorseLampStatus {
        LampNone = 0,
        LampStartUp = 1,
        LampReady = 2,
        LampBusy = 3,
        LampFault = 4,
        LampState5 = 5,
        LampState6 = 6,
    };
    Q_ENUM(HorseLampStatus)

    explicit LedFrame(QObject* parent = nullptr);

    static QByteArray pack(LedElecCommand cmd, const QByteArray& data);
    // The colour byte sent for a state; -1 for none (state 0, above 6).
    static int colourByte(int status);

    bool verionCmd();
    bool ledStatusCmd(const QByteArray& data);
    // Callable from any thread: the frame leaves 10 ms later.
    void setHorseLEDColor(LedFrame::HorseLampStatus status);
    void setLedColor(LedFrame::HorseLampStatus status);
    QString getLEDVersion();
    void parseFrame(QByteArray frame, Ack& ack);
    bool ledUpdateStartCmd(int packetCount);
    void calcFileCrc(QByteArray& data);
    int setLedUpdateFile(const QString& path);

signals:
    void sendDataSig(QByteArray data, bool retry);

public:
    std::atomic<bool> m_replyFlag{false};
    int m_packetCount = 0;
    QByteArray m_updateData;
    QMutex m_mutex;
    QString m_mcuVersion;
};
