// libFuzzer target: the thermometer fixture's reply reader, on whatever a
// serial line can deliver, split into reads of any size.
#include "fuzzcheck.h"

#include "ElecBox/serialportobj.h"
#include "Util/Production/ntccali.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // First byte: which request the bytes answer, and the size of the reads.
    const quint16 cmd = (data[0] & 1) ? NtcCali::ToolTemperature : NtcCali::ToolStatus;
    const int chunk = int(data[0] >> 1) + 1;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const int length = int(size - 1);

    QByteArray rec;
    for (int at = 0; at < length; at += chunk) {
        rec.append(bytes + at, qMin(chunk, length - at));
        for (;;) {
            const NtcCali::ToolReply r = NtcCali::parseToolReply(rec, cmd);
            check(r.consumed >= 0 && r.consumed <= rec.size());
            if (r.state == NtcCali::ToolReply::Accepted) {
                // The first 7B 02 starts a whole frame of this request, sound by its CRC.
                const int at = rec.indexOf(QByteArray::fromHex("7b02"));
                check(at >= 0 && rec.size() >= at + 4);
                const int len = (quint8(rec.at(at + 2)) << 8) | quint8(rec.at(at + 3));
                check(at + len + 4 == r.consumed && len >= (cmd == NtcCali::ToolStatus ? 8 : 9));
                const QByteArray frame = rec.mid(at, len + 4);
                const quint32 crc = (quint32(quint8(frame.at(len))) << 24) | (quint32(quint8(frame.at(len + 1))) << 16)
                    | (quint32(quint8(frame.at(len + 2))) << 8) | quint32(quint8(frame.at(len + 3)));
                check(crc == SerialPortObj::crc32Bytes(frame.constData(), len));
                check(((quint8(frame.at(4)) << 8) | quint8(frame.at(5))) == cmd);
                check(r.value >= 0 && r.value <= (cmd == NtcCali::ToolStatus ? 0xFF : 0xFFFF));
                rec.remove(0, r.consumed);
                continue;
            }
            // A refused frame is passed over, so the reader always moves on.
            check(r.state == NtcCali::ToolReply::Incomplete || r.consumed > 0);
            rec.remove(0, r.consumed);
            if (r.state == NtcCali::ToolReply::Incomplete)
                break;
        }
        // What waits for more is one frame at most: nothing piles up.
        check(rec.size() <= 64 + 4);
        check(rec.isEmpty() || quint8(rec.at(0)) == 0x7B);
    }
    return 0;
}
