#pragma once

#include "ElecBox/serialportobj.h"
#include "LedBox/ledframe.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QTimer;

// The serial worker of the LED board; lives in the LED link thread.
class LedUart : public SerialPortObj
{
    Q_OBJECT
public:
    LedUart();
    ~LedUart() override;

    void setPortName(const QString& name);
    void initTimer();
    bool seriaPortInit();
    void getVersion();

    // Cuts whole frames out of newly read bytes into m_recQueue.
    void cutFrames(const QByteArray& bytes);

    // Frames cut but not parsed yet are capped (the parser takes 20 a second);
    // the drops are logged.
    static constexpr int kMaxRecQueue = 1024;

signals:
    void sendListDataSig(QByteArray data, bool retry);

public slots:
    void startThread() override;
    void readSerialPort() override;
    void sendDataSlot(QByteArray data, bool retry) override;
    void getSendDataTimeout();
    void sendListDataSlot(QByteArray sendData, bool isRetry);
    void handleRecTimerout();

public:
    QList<QByteArray> m_sendList;
    LedFrame m_ledFrame;
    bool m_isSending = false;
    QString m_portName;
    QList<QByteArray> m_recQueue;
};
