/*
 * Supplies two fixed cipher keys and writes them as text to the key file, whose folder depends on
 * the application root in force at the call.
 */
#include "TestKeys.h"

#include "Config/aes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tqtest {

// Kept equal to the keys written by scripts/run-desktop.
QByteArray testDataKey() { return QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c"); }
QByteArray testConfigKey() { return QByteArray::fromHex("a0fafe1788542cb123a339392a6c7605"); }

bool provisionTestKeys()
{
    const QString path = aesKeyFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Access is narrowed before any key byte is written.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Two lines of 32 hex digits, the data key first.
    const QByteArray text = testDataKey().toHex() + '\n' + testConfigKey().toHex() + '\n';
    return f.write(text) == text.size();
}

} // namespace tqtest
