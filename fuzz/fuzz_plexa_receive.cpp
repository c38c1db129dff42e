// libFuzzer target: the data-hub receive paths. The input after its first
// two bytes is the TCP byte stream, read in chunks whose size those bytes
// pick (1..2048); every chunk is also taken as one discovery datagram. Each
// frame taken is read as the worker reads it, by its command code.
#include "fuzzcheck.h"

#include "Plexa/Thread/plexaframe.h"
#include "Plexa/Thread/plexaobj.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The scrambling byte comes from the settings file: a throw-away one,
    // with the byte the seeds were scrambled with.
    fuzzSettingsRoot("[Plexa]\nScrambleByte=90\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzApplication("fuzz_plexa_receive");
    static PlexaObj* codec = new PlexaObj;
    check(codec->scrambleByte() == 90);

    if (size < 2)
        return 0;
    const int chunk = ((data[0] << 8) | data[1]) % 2048 + 1;
    const char* stream = reinterpret_cast<const char*>(data) + 2;
    const int length = int(size - 2);

    QByteArray buffer;
    for (int off = 0; off < length; off += chunk) {
        // A copy, so the sanitizer sees the end of each read.
        const QByteArray read(stream + off, qMin(chunk, length - off));

        const plexaframe::ReceiveResult r = plexaframe::receive(*codec, buffer, read);
        check(buffer.size() < plexaframe::kMaxFrame);
        check(!(r.invalidHeader || r.crcError) || buffer.isEmpty());
        for (const plexaframe::ReceivedFrame& f : r.frames) {
            check(f.payload.size() <= plexaframe::kMaxPayload);
            check(f.frameSize == f.payload.size() + plexaframe::kHeaderSize + plexaframe::kCrcSize);
            check((f.command < 0) == f.payload.isEmpty());
            switch (f.command) {
            case plexaframe::kCmdLogin:
                check(plexaframe::parseLoginReply(f.payload).has_value() == (f.payload.size() >= 6));
                break;
            case plexaframe::kCmdStatus:
            case plexaframe::kCmdRecords:
                check(plexaframe::parseResultByte(f.payload).has_value() == (f.payload.size() >= 2));
                break;
            case plexaframe::kCmdRecordRequest: {
                const auto req = plexaframe::parseRecordRequest(f.payload);
                check(req.has_value() == (f.payload.size() >= 16));
                check(!req || req->text.size() == 14);
                break;
            }
            default:
                break;
            }
        }

        const plexaframe::Discovery d = plexaframe::parseDiscovery(*codec, read);
        check(d.size == read.size());
        check(!d.ok() || (d.crcValid && !d.ip.isEmpty() && d.ip.count('.') == 3));
        check(d.ok() || (d.ip.isEmpty() && d.port == 0));
    }
    return 0;
}
