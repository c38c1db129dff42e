#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The instrument's side of the data-hub link. For now it holds the frame
// operations only (build, CRC, scrambling, checks); the link worker's
// sockets, timers, heartbeat and their slots come with the worker.
//
// Every frame: 7E 7A, 8-byte time stamp (ms since the epoch), frame count,
// frame number, payload length N (0..1024), N scrambled payload bytes and
// the CRC-16/MODBUS of those scrambled bytes; all big-endian.
class PlexaObj : public QObject
{
    Q_OBJECT

public:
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

private:
    quint8 m_scrambleByte;
};
