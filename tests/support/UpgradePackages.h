#pragma once

// Upgrade packages for tests, in the layout the instrument reads: a zip
// "<top>.zip" holding "<top>/TQ310_APP...", "<top>/TQ310_MCU....bin",
// "<top>/MD5" and "<top>/rootfs/..." with a regional package.

#include "ZipWriter.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPair>
#include <QString>

namespace tqtest {

using ZipEntries = QList<QPair<QString, QByteArray>>;

inline QByteArray md5Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

// The entries of a sound package named fileName ("Kelvra_V3.0.0.zip"),
// whose program and firmware carry `tag` so packages can be told apart.
inline ZipEntries upgradeEntries(const QString& fileName, const QByteArray& tag,
                                 const QString& areaPackage = QStringLiteral("AreaConfig_001-6000-00_1.zip"))
{
    QString top = fileName;
    top.remove(QStringLiteral(".zip"));
    const QByteArray app = "program " + tag;
    const QByteArray mcu = "firmware " + tag;
    return {
        {top + QStringLiteral("/TQ310_APP_V3"), app},
        {top + QStringLiteral("/TQ310_MCU_V1.2.bin"), mcu},
        {top + QStringLiteral("/MD5"), "TQ310_MD5=" + md5Hex(app) + "\nTQ310_MCU_MD5=" + md5Hex(mcu) + "\n"},
        {top + QStringLiteral("/rootfs/root/TQ310/AreaConfig/") + areaPackage, "regional " + tag},
        {top + QStringLiteral("/rootfs/root/TQ310/AutoStart.sh"), "#!/bin/sh\n#V9.9.9\n"},
        {top + QStringLiteral("/rootfs/etc/") + QString::fromLatin1(tag), tag},
    };
}

// Replaces the content of the entry whose name ends with suffix; removes it
// when content is null.
inline void setEntry(ZipEntries& entries, const QString& suffix, const QByteArray& content)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).first.endsWith(suffix)) {
            if (content.isNull())
                entries.removeAt(i);
            else
                entries[i].second = content;
            return;
        }
    }
}

} // namespace tqtest
