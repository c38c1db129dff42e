// libFuzzer target: the production status file reader, on any bytes of any
// length. At most 92 bytes fill the start of the record and leave the rest
// as it was; a longer file is ignored whole.
#include "fuzzcheck.h"

#include "Util/Production/productionstatus.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void put(const QByteArray& bytes)
{
    QFile f(StatusSave::statusFile());
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(f.write(bytes) == bytes.size());
}

QByteArray current()
{
    const ProductionStatus s = StatusSave::getInstance()->getProStatus();
    return QByteArray(reinterpret_cast<const char*>(&s), int(sizeof(s)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir root;
    qputenv("TQ310_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(QFileInfo(StatusSave::statusFile()).absolutePath());
    // The reader reports each read on standard output.
    if (!freopen("/dev/null", "w", stdout))
        return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // A record of known bytes first, so both "filled" and "left" show.
    QByteArray before(92, '\0');
    for (int i = 0; i < 92; ++i)
        before[i] = char(0xA0 ^ i);
    put(before);
    StatusSave::getInstance()->readStatusFile();
    check(current() == before);

    put(bytes);
    StatusSave::getInstance()->readStatusFile();
    const QByteArray after = current();
    check(after.size() == 92);
    if (bytes.size() > 92)
        check(after == before);
    else
        check(after == bytes + before.mid(bytes.size()));
    return 0;
}
