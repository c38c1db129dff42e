// libFuzzer target: the card-code .dat file reader, on any bytes a stick or
// a download could hold.
#include "fuzzcheck.h"

#include "Util/file/TQFileInterface.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir* g_dir = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader logs every step to standard output; libFuzzer reports on
    // standard error.
    if (!std::freopen("/dev/null", "w", stdout))
        abort();
    static QTemporaryDir dir;
    if (!dir.isValid())
        abort();
    g_dir = &dir;
    qputenv("TQ310_ROOT", dir.path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzApplication("fuzz_cardcodefile");

    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString path = g_dir->filePath(QStringLiteral("code.dat"));
    {
        QFile f(path);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(bytes) == bytes.size());
    }
    // A decoded code never holds a NUL: this cannot come out of the file.
    const QString sentinel = QStringLiteral("untouched") + QChar(0);
    QString code = sentinel;
    const bool ok = TQFileInterface::chkQRCodeFile(path, code);
    // A file above 8 KiB is refused before anything is read out.
    if (bytes.size() > 8192) {
        check(!ok);
        check(code == sentinel);
        return 0;
    }
    const int cr = bytes.indexOf('\r');
    if (cr < 0) {
        // Without a CR nothing is read out.
        check(!ok);
        check(code == sentinel);
        return 0;
    }
    const QByteArray text = bytes.left(cr);
    const int next = bytes.indexOf('\r', cr + 1);
    const QByteArray sum = bytes.mid(cr + 1, next < 0 ? -1 : next - cr - 1);
    // The code is always read out once a CR is there; never with a NUL.
    check(code != sentinel);
    check(!code.contains(QChar(0)));
    // Two hex digits per byte; a byte that is no UTF-8 becomes U+FFFD.
    check(code.toUtf8().size() <= 3 * ((text.size() + 1) / 2));
    // Valid exactly when the sum piece is the lower-case MD5 of the text.
    check(ok == (sum == QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex()));
    if (ok)
        check(isMd5Text(sum));
    // The same file reads the same.
    QString again;
    check(TQFileInterface::chkQRCodeFile(path, again) == ok);
    check(again == code);
    return 0;
}
