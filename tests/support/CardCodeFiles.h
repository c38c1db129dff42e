#pragma once

// Card-code packages for tests, in the cloud's form: "Code<lot>-<version>.zip"
// holding a .dat file of the code as hex text, a CR and the lower-case MD5
// of that hex text.

#include "ZipWriter.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace tqtest {

inline QByteArray cardCodeDat(const QString& code)
{
    const QByteArray hex = code.toUtf8().toHex();
    return hex + '\r' + QCryptographicHash::hash(hex, QCryptographicHash::Md5).toHex();
}

// Writes folder/fileName holding "<base name>/<base name>.dat" with dat.
inline QString writeCardCodePackage(const QString& folder, const QString& fileName, const QByteArray& dat)
{
    QString base = fileName;
    base.chop(4); // ".zip"
    const QString path = folder + QLatin1Char('/') + fileName;
    writeZip(path, {{base + QLatin1Char('/') + base + QStringLiteral(".dat"), dat}});
    return path;
}

} // namespace tqtest
