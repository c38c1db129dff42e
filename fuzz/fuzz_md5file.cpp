// libFuzzer target: the reader of an upgrade package's MD5 file, on any
// bytes a package could carry.
#include "fuzzcheck.h"

#include "Util/file/TQFileInterface.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The lines that begin with name and "=".
QList<QByteArray> linesOf(const QByteArray& text, const QByteArray& name)
{
    QList<QByteArray> found;
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(name + '='))
            found.append(line);
    return found;
}

// A sum is taken only from a file within the bound and without a NUL, and
// then it is the one line of its name, less a CR at the end.
void checkSum(const QByteArray& bytes, const QByteArray& name, const QByteArray& got, const QByteArray& sentinel)
{
    const QList<QByteArray> lines = linesOf(bytes, name);
    if (got == sentinel) {
        // Not taken: the file, the count of lines or the value is wrong.
        if (bytes.size() <= 4096 && !bytes.contains('\0') && lines.size() == 1) {
            QByteArray v = lines.first().mid(name.size() + 1);
            if (v.endsWith('\r'))
                v.chop(1);
            check(!isMd5Text(v));
        }
        return;
    }
    check(bytes.size() <= 4096 && !bytes.contains('\0'));
    check(isMd5Text(got));
    check(lines.size() == 1);
    check(lines.first() == name + '=' + got || lines.first() == name + '=' + got + '\r');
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
    checkSum(bytes, "TQ310_MD5", app, sentinel);
    checkSum(bytes, "TQ310_MCU_MD5", mcu, sentinel);

    // The same content reads the same.
    QByteArray app2 = sentinel;
    QByteArray mcu2 = sentinel;
    TQFileInterface::getAllMd5(bytes, app2, mcu2);
    check(app2 == app && mcu2 == mcu);
    return 0;
}
