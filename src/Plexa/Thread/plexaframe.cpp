/*
 * Builds the payloads sent to the hub, cuts them into frames and reads frames back from TCP bytes
 * and datagrams. On the way in, receive appends new bytes to a buffer the caller owns, then takes
 * frames until one is incomplete or refused; the parse functions read the unscrambled payloads.
 * Drop counts and refusals are kept in ReceiveResult or a Discovery status. Nothing is stored here
 * between calls, so the caller must pass the same buffer for one connection and a codec with the
 * hub's scrambling byte.
 */
#include "Plexa/Thread/plexaframe.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Plexa/Thread/plexaobj.h"
#include "log/Log.h"

namespace plexaframe {

namespace {

// No terminating zero, so the length 2 has to be given wherever this is used as a byte array.
const char kHead[] = {char(0x7E), char(0x7A)};

// text as Latin-1 in exactly width bytes: cut, or padded with zero bytes.
QByteArray fixedLatin1(const QString& text, int width)
{
    QByteArray out = text.toLatin1().left(width);
    // The cut above keeps out.size() at or below width, so the count is never negative.
    out.append(width - out.size(), '\0');
    return out;
}

} // namespace

quint8 scrambleByteSetting()
{
    bool ok = false;
    const QString text = Config::readIniPara(QStringLiteral("Plexa"), QStringLiteral("ScrambleByte"),
                                             QString::number(kDefaultScrambleByte), AppPaths::settingsFile());
    // Base 10 only: "165" is accepted, while "0xA5" fails and gives the default.
    const int value = text.trimmed().toInt(&ok, 10);
    if (ok && value >= 0 && value <= 255)
        return quint8(value);
    LOG_INFO("plexa", QStringLiteral("Plexa ScrambleByte invalid:%1, using %2").arg(text).arg(kDefaultScrambleByte));
    return kDefaultScrambleByte;
}

// The payload is taken by value because packetCmd scrambles it in place; the caller's bytes stay
// readable.
QByteArrayList cutIntoFrames(PlexaObj& codec, QByteArray payload)
{
    QByteArrayList frames;
    // Rounds up: 2500 bytes give 3523 / 1024 = 3 frames of 1024, 1024 and 452 bytes.
    const int count = (payload.size() + kMaxPayload - 1) / kMaxPayload;
    for (int k = 0; k < count; ++k) {
        const int offset = k * kMaxPayload;
        const int len = qMin(kMaxPayload, payload.size() - offset);
        frames << codec.packetCmd(payload.data() + offset, len, count, k + 1);
    }
    return frames;
}

QByteArray loginPayload(const LoginInfo& info)
{
    QByteArray p;
    p.append(char(kCmdLogin)).append(char(0x00)).append(char(0x05));
    p.append(fixedLatin1(info.snCode, 12));
    // An invalid date turns into an empty string and goes out as eight zero bytes.
    p.append(fixedLatin1(info.loginDate.toString(QStringLiteral("yyyyMMdd")), 8));
    p.append(fixedLatin1(info.reserved, 20));
    return p;
}

QByteArray statusPayload(int deviceState)
{
    QByteArray p;
    p.append(char(kCmdStatus)).append(char(0x00)).append(char(quint8(deviceState)));
    return p;
}

QByteArray recordRequestAnswer()
{
    QByteArray p;
    p.append(char(kCmdRecordRequest)).append(char(0x00)).append(char(0x02)).append(char(0x00));
    return p;
}

void appendReceived(QByteArray& buffer, const QByteArray& newBytes, ReceiveResult& result)
{
    if (newBytes.isEmpty())
        return;
    // A first head byte held from the last read: the head only if this read
    // goes on with the second one.
    if (buffer.size() == 1 && buffer.at(0) == kHead[0]) {
        if (newBytes.at(0) == kHead[1]) {
            buffer.append(newBytes);
            return;
        }
        // With the buffer empty again, the new bytes go through the head search below.
        buffer.clear();
        result.droppedBeforeHead += 1;
    }
    if (!buffer.isEmpty()) {
        buffer.append(newBytes);
        return;
    }
    const int head = newBytes.indexOf(QByteArray::fromRawData(kHead, 2));
    if (head < 0) {
        // A read can end between the two head bytes.
        if (newBytes.endsWith(kHead[0])) {
            // Of five bytes ending in 7E, four are counted and one is held.
            result.droppedNoHead += newBytes.size() - 1;
            buffer = QByteArray(1, kHead[0]);
        } else {
            result.droppedNoHead += newBytes.size();
        }
        return;
    }
    result.droppedBeforeHead += head;
    buffer = newBytes.mid(head);
}

bool takeFrame(PlexaObj& codec, QByteArray& buffer, ReceivedFrame& frame, ReceiveResult& result)
{
    // isCmdValid reads the length from bytes 14 and 15, so the whole header must be there first.
    if (buffer.size() < kHeaderSize)
        return false;
    int len = 0;
    if (!PlexaObj::isCmdValid(buffer.data(), len)) {
        result.invalidHeader = true;
        buffer.clear();
        return false;
    }
    // A 43-byte payload makes 16 + 43 + 2 = 61 bytes.
    const int size = kHeaderSize + len + kCrcSize;
    if (buffer.size() < size)
        return false;
    // The CRC covers the scrambled payload, so it must be checked before encryption changes the
    // bytes.
    if (!PlexaObj::checkCRC16(buffer.data() + kHeaderSize, len + kCrcSize)) {
        result.crcError = true;
        buffer.clear();
        return false;
    }
    frame.payload = buffer.mid(kHeaderSize, len);
    buffer.remove(0, size);
    // XOR with the same byte undoes itself, so the sending routine also unscrambles.
    codec.encryption(frame.payload.data(), frame.payload.size());
    frame.command = frame.payload.isEmpty() ? -1 : quint8(frame.payload.at(0));
    frame.frameSize = size;
    return true;
}

ReceiveResult receive(PlexaObj& codec, QByteArray& buffer, const QByteArray& newBytes)
{
    ReceiveResult result;
    appendReceived(buffer, newBytes, result);
    ReceivedFrame frame;
    // Each success removes at least 18 bytes, so the loop ends.
    while (takeFrame(codec, buffer, frame, result))
        result.frames << frame;
    return result;
}

std::optional<LoginReply> parseLoginReply(const QByteArray& payload)
{
    if (payload.size() < 6)
        return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(payload.constData());
    LoginReply r;
    // High byte first: 01 2C gives 300.
    r.tcpCycle = quint16((b[3] << 8) | b[4]);
    r.keepTime = b[5];
    return r;
}

std::optional<quint8> parseResultByte(const QByteArray& payload)
{
    if (payload.size() < 2)
        return std::nullopt;
    return quint8(payload.at(1));
}

std::optional<RecordRequest> parseRecordRequest(const QByteArray& payload)
{
    if (payload.size() < 16)
        return std::nullopt;
    RecordRequest r;
    r.text = QString::fromLatin1(payload.constData() + 2, 14);
    r.time = QDateTime::fromString(r.text, QStringLiteral("yyyyMMddHHmmss"));
    return r;
}

Discovery parseDiscovery(PlexaObj& codec, const QByteArray& datagram)
{
    Discovery d;
    d.size = datagram.size();
    if (datagram.size() < kHeaderSize) {
        d.status = Discovery::TooShort;
        return d;
    }
    // A copy, because unscrambling writes in place and the datagram is const.
    QByteArray frame = datagram;
    int len = 0;
    if (!PlexaObj::isCmdValid(frame.data(), len)) {
        d.status = Discovery::InvalidHeader;
        return d;
    }
    // A datagram gets no later bytes, so a shortage is refused here, where takeFrame would wait.
    if (frame.size() < kHeaderSize + len + kCrcSize) {
        d.status = Discovery::Truncated;
        return d;
    }
    if (!PlexaObj::checkCRC16(frame.data() + kHeaderSize, len + kCrcSize)) {
        d.status = Discovery::CrcError;
        return d;
    }
    d.crcValid = true;
    // Byte 45 is the last one read, hence 46; crcValid is already true on this refusal.
    if (len < 46) {
        d.status = Discovery::PayloadTooShort;
        return d;
    }
    char* payload = frame.data() + kHeaderSize;
    codec.encryption(payload, len);
    auto* b = reinterpret_cast<uchar*>(payload);
    d.ip = PlexaObj::arrayToIp(b + 40);
    d.port = quint16((b[44] << 8) | b[45]);
    d.status = Discovery::Ok;
    return d;
}

} // namespace plexaframe
