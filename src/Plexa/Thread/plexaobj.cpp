#include "Plexa/Thread/plexaobj.h"

#include "Plexa/Thread/plexaframe.h"
#include "log/Log.h"

#include <QDateTime>

#include <array>

namespace {

// The two byte tables of the table-driven Modbus CRC (reflected 0x8005):
// one step per input byte, high and low byte of the register apart.
struct CrcTables
{
    std::array<quint8, 256> hi{};
    std::array<quint8, 256> lo{};
};

constexpr CrcTables makeCrcTables()
{
    CrcTables t;
    for (int i = 0; i < 256; ++i) {
        quint16 r = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1) ? quint16((r >> 1) ^ 0xA001) : quint16(r >> 1);
        t.hi[size_t(i)] = quint8(r >> 8);
        t.lo[size_t(i)] = quint8(r & 0xFF);
    }
    return t;
}

constexpr CrcTables kCrc = makeCrcTables();

void putBigEndian(char* out, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out[i] = char(value & 0xFF);
        value >>= 8;
    }
}

} // namespace

PlexaObj::PlexaObj(QObject* parent)
    : QObject(parent)
    , m_scrambleByte(plexaframe::scrambleByteSetting())
{
}

QByteArray PlexaObj::packetCmd(char* payload, int len, int frameCount, int frameNo)
{
    if (len < 0)
        len = 0;
    encryption(payload, len);
    const quint64 ms = quint64(QDateTime::currentMSecsSinceEpoch());
    const quint16 crc = CRC16(payload, ushort(len));

    QByteArray frame(len + plexaframe::kHeaderSize + plexaframe::kCrcSize, '\0');
    char* p = frame.data();
    p[0] = char(0x7E);
    p[1] = char(0x7A);
    putBigEndian(p + 2, ms, 8);
    putBigEndian(p + 10, quint16(frameCount), 2);
    putBigEndian(p + 12, quint16(frameNo), 2);
    putBigEndian(p + 14, quint16(len), 2);
    if (len > 0)
        memcpy(p + plexaframe::kHeaderSize, payload, size_t(len));
    putBigEndian(p + plexaframe::kHeaderSize + len, crc, 2);
    return frame;
}

quint16 PlexaObj::CRC16(const char* data, ushort len)
{
    quint8 hi = 0xFF;
    quint8 lo = 0xFF;
    for (ushort i = 0; i < len; ++i) {
        const quint8 index = quint8(lo ^ quint8(data[i]));
        lo = quint8(hi ^ kCrc.lo[index]);
        hi = kCrc.hi[index];
    }
    return quint16((hi << 8) | lo);
}

void PlexaObj::encryption(char* data, int len)
{
    for (int i = 0; i < len; ++i)
        data[i] = char(quint8(data[i]) ^ m_scrambleByte);
}

bool PlexaObj::isCmdValid(char* frame, int& len)
{
    const auto* b = reinterpret_cast<const uchar*>(frame);
    len = (b[14] << 8) | b[15];
    if (b[0] == 0x7E && b[1] == 0x7A && len <= plexaframe::kMaxPayload)
        return true;
    LOG_INFO("plexa", QStringLiteral("Tag:") + QString::number((b[0] << 8) | b[1], 16));
    LOG_INFO("plexa", QStringLiteral("PackLength:") + QString::number(len));
    return false;
}

bool PlexaObj::checkCRC16(char* payload, int n)
{
    if (n < plexaframe::kCrcSize)
        return false;
    const int len = n - plexaframe::kCrcSize;
    const auto* b = reinterpret_cast<const uchar*>(payload);
    const quint16 received = quint16((b[len] << 8) | b[len + 1]);
    const quint16 computed = CRC16(payload, ushort(len));
    if (received == computed)
        return true;
    LOG_INFO("plexa", QStringLiteral("recCRC:0x") + QString::number(received, 16));
    LOG_INFO("plexa", QStringLiteral("calcCRC:0x") + QString::number(computed, 16));
    return false;
}

QString PlexaObj::arrayToIp(uchar* bytes)
{
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}
