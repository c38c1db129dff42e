// libFuzzer target: the reader of an upgrade package's MD5 file, on any
// bytes a package could carry.
#include "Util/file/TQFileInterface.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkAt(bool ok, int line)
{
    if (!ok) {
        fprintf(stderr, "check at line %d\n", line);
        abort();
    }
}
#define check(x) checkAt((x), __LINE__)

bool hasLine(const QByteArray& text, const QByteArray& name)
{
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(name + '='))
            return true;
    return false;
}

void checkValue(const QByteArray& v)
{
    check(!v.contains('\r') && !v.contains('\n') && !v.contains('\0') && !v.contains('='));
    check(v == v.trimmed());
    check(!v.contains("  "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // A value never holds "=": this cannot come out of the content.
    const QByteArray sentinel("un=set");
    QByteArray app = sentinel;
    QByteArray mcu = sentinel;
    TQFileInterface::getAllMd5(bytes, app, mcu);

    // Only what comes before a NUL counts.
    const int nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    check((app != sentinel) == hasLine(text, "TQ310_MD5"));
    check((mcu != sentinel) == hasLine(text, "TQ310_MCU_MD5"));
    if (app != sentinel)
        checkValue(app);
    if (mcu != sentinel)
        checkValue(mcu);

    // The same content reads the same.
    QByteArray app2 = sentinel;
    QByteArray mcu2 = sentinel;
    TQFileInterface::getAllMd5(bytes, app2, mcu2);
    check(app2 == app && mcu2 == mcu);
    return 0;
}
