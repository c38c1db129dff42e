/*
 * Builds the program's paths from two environment variables read at each call, trimming slashes
 * where the parts are joined.
 */
#include "Config/AppPaths.h"

#include <QtGlobal>

namespace AppPaths {

QString root()
{
    QString r = qEnvironmentVariable("TQ310_ROOT");
    if (r.isEmpty())
        r = QStringLiteral("/root/TQ310");
    // "/tmp/t//" becomes "/tmp/t"; the size test keeps a root of "/" from becoming empty.
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}

QString appPath(const QString& relative)
{
    QString rel = relative;
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return root() + QLatin1Char('/') + rel;
}

QString sysPath(const QString& absolute)
{
    QString prefix = qEnvironmentVariable("TQ310_SYSROOT");
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    // A prefix made only of slashes is empty by now and counts as none, so the path is returned
    // unchanged.
    if (prefix.isEmpty())
        return absolute;
    return absolute.startsWith(QLatin1Char('/')) ? prefix + absolute
                                                 : prefix + QLatin1Char('/') + absolute;
}

QString settingsFile() { return appPath(QStringLiteral("initFile/init.ini")); }

QString hospitalInfoFile() { return appPath(QStringLiteral("initFile/hospitalInformation.ini")); }

QString logRoot() { return appPath(QStringLiteral("logs")); }

} // namespace AppPaths
