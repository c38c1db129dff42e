#pragma once

// A fixture's settings write, for tests and the screenshot tool.

#include "Config/Config.h"

#include <QtGlobal>

namespace tqtest {

// Stores keys as Config::writeIniPara does, and must hold: a failure ends
// the program with the group and keys, so no fixture drops the result.
inline void writeIni(const QString& group, const QStringList& keys, const QList<QVariant>& values,
                     const QString& file)
{
    if (!Config::writeIniPara(group, keys, values, file))
        qFatal("the fixture's settings write of %s/%s to %s failed", qPrintable(group),
               qPrintable(keys.join(QLatin1Char(','))), qPrintable(file));
}

} // namespace tqtest
