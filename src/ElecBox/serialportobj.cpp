/*
 * Shared base of the serial workers: computes the frame checksum, passes send requests on and
 * releases the port and timers. A request enters through emitSendDataSig, whose signal leads to
 * the virtual sendDataSlot; the base version ignores the data, so writing is left to a derived
 * class. crc32 works bit by bit on words, while crc32Bytes reaches the same value through a lookup
 * table.
 */
#include "ElecBox/serialportobj.h"

#include <QSerialPort>
#include <QTimer>

SerialPortObj::SerialPortObj()
    : QObject(nullptr)
{
    // The slot is virtual, so an override in a derived worker receives the signal. With the
    // default connection type, an emit from another thread is queued to this object's thread.
    connect(this, &SerialPortObj::sendDataSig, this, &SerialPortObj::sendDataSlot);
}

SerialPortObj::~SerialPortObj()
{
    if (m_serialPort) {
        if (m_serialPort->isOpen())
            m_serialPort->close();
        delete m_serialPort;
        m_serialPort = nullptr;
    }
}

quint32 SerialPortObj::crc32(const quint32* words, int count)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i) {
        crc ^= words[i];
        for (int b = 0; b < 32; ++b)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
    }
    return crc;
}

namespace {

// Byte-wise table of the same CRC: feeding a little-endian word's bytes from
// its most significant one down equals the word-wise computation.
struct CrcTable
{
    quint32 t[256];
    CrcTable()
    {
        // Each entry is the CRC effect of one top byte: for i = 1 the bit reaches the top after
        // seven shifts and the eighth yields 0x04C11DB7.
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i << 24;
            for (int b = 0; b < 8; ++b)
                c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : (c << 1);
            t[i] = c;
        }
    }
};

const CrcTable& table()
{
    static const CrcTable tab;
    return tab;
}

inline quint32 step(quint32 crc, quint8 byte, const quint32* t)
{
    return (crc << 8) ^ t[((crc >> 24) ^ byte) & 0xFFu];
}

} // namespace

quint32 SerialPortObj::crc32Bytes(const char* data, int size)
{
    const quint32* t = table().t;
    const auto* p = reinterpret_cast<const quint8*>(data);
    quint32 crc = 0xFFFFFFFFu;
    int i = 0;
    for (; i + 4 <= size; i += 4) {
        // Bytes 01 02 03 04 form the word 0x04030201, so they are fed as 04, 03, 02, 01.
        crc = step(crc, p[i + 3], t);
        crc = step(crc, p[i + 2], t);
        crc = step(crc, p[i + 1], t);
        crc = step(crc, p[i], t);
    }
    if (i < size) {
        quint8 w[4] = {0, 0, 0, 0};
        for (int k = 0; i + k < size; ++k)
            w[k] = p[i + k];
        for (int k = 3; k >= 0; --k)
            crc = step(crc, w[k], t);
    }
    return crc;
}

void SerialPortObj::appendCrc32(QByteArray& data)
{
    // Taken before the first append, so the checksum does not cover itself.
    const quint32 crc = crc32Bytes(data);
    data.append(char(crc >> 24));
    data.append(char(crc >> 16));
    data.append(char(crc >> 8));
    data.append(char(crc));
}

void SerialPortObj::emitSendDataSig(QByteArray data, bool retry)
{
    emit sendDataSig(data, retry);
}

void SerialPortObj::sendDataSlot(QByteArray, bool) {}

void SerialPortObj::finishThread()
{
    // Nulling each pointer makes a second call, or the destructor afterwards, skip what is already
    // gone.
    if (m_sendTimer) {
        m_sendTimer->stop();
        delete m_sendTimer;
        m_sendTimer = nullptr;
    }
    if (m_recvTimer) {
        m_recvTimer->stop();
        delete m_recvTimer;
        m_recvTimer = nullptr;
    }
    if (m_serialPort) {
        if (m_serialPort->isOpen())
            m_serialPort->close();
        delete m_serialPort;
        m_serialPort = nullptr;
    }
}

QString hexDump(const QByteArray& bytes)
{
    static const char digits[] = "0123456789abcdef";
    QString out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) {
        // Without the unsigned cast a negative char would give a negative index.
        const auto b = quint8(c);
        out += QLatin1Char(digits[b >> 4]);
        out += QLatin1Char(digits[b & 0xF]);
        out += QLatin1Char(' ');
    }
    return out;
}
