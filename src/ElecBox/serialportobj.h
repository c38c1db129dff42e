#pragma once

#include <QByteArray>
#include <QObject>

#include <atomic>

class QSerialPort;
class QTimer;

// Acknowledgement record of a serial worker: 1 while the frame written last
// is not acknowledged, anything else once it is.
struct Ack
{
    std::atomic<qint32> state{1};
};

// The abstract serial worker of both board links.
class SerialPortObj : public QObject
{
    Q_OBJECT
public:
    SerialPortObj();
    ~SerialPortObj() override;

    // CRC-32 of the boards (polynomial 0x04C11DB7, initial 0xFFFFFFFF, no
    // reflection, no final XOR) over count 32-bit words; 0xFFFFFFFF for none.
    static quint32 crc32(const quint32* words, int count);
    // The same over bytes: zero-padded to whole words, each group of four
    // read as a little-endian word.
    static quint32 crc32Bytes(const char* data, int size);
    static quint32 crc32Bytes(const QByteArray& data) { return crc32Bytes(data.constData(), data.size()); }
    // Appends the CRC of data to data, most significant byte first.
    static void appendCrc32(QByteArray& data);

    virtual void emitSendDataSig(QByteArray data, bool retry);

signals:
    void sendDataSig(QByteArray data, bool retry);
    void sendErrSig(QByteArray frame);

public slots:
    virtual void startThread() = 0;
    virtual void readSerialPort() = 0;
    virtual void sendDataSlot(QByteArray data, bool retry);
    // Stops and deletes both timers and closes and deletes the port (in the
    // worker's thread, where they were made).
    void finishThread();

public:
    QSerialPort* m_serialPort = nullptr;
    QTimer* m_sendTimer = nullptr;
    QTimer* m_recvTimer = nullptr;
    QByteArray m_recvBuffer;
    Ack m_ack;
};

// Lower-case hexadecimal dump, every byte followed by one space.
QString hexDump(const QByteArray& bytes);
