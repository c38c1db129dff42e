/*
 * Drives GPIO lines by writing short texts to the kernel's sysfs files. setMcuPowerSta() passes
 * its fixed line to setIoState(), which has exportIo() create the line's files when they are
 * absent and then writes the level. Write results are not passed on to callers.
 */
#include "Config/iocontrol.h"

#include "Config/AppPaths.h"
#include "log/Log.h"

#include <QFile>
#include <QRegularExpression>

namespace {

bool isLineNumber(const QString& io)
{
    // One to five digits, which keeps slashes and dots out of the paths built from the number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    return digits.match(io).hasMatch();
}

bool writeSysfs(const QString& path, const QByteArray& text)
{
    QFile f(path);
    // Unbuffered, so write() itself reports a refusal by the kernel instead of leaving it to a
    // later flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const bool ok = f.write(text) == text.size();
    f.close();
    return ok;
}

} // namespace

IoControl* IoControl::getInstance()
{
    static IoControl instance;
    return &instance;
}

void IoControl::exportIo(const QString& io, const QString& dir)
{
    LOG_INFO("main", QStringLiteral("export Io:%1 dir:%2").arg(io, dir));
    // The line goes into a sysfs path: only a plain number is accepted.
    if (!isLineNumber(io) || (dir != QLatin1String("out") && dir != QLatin1String("in"))) {
        LOG_INFO("main", QStringLiteral("export Io refused:%1 dir:%2").arg(io, dir));
        return;
    }
    // Must come first, as the export creates the gpio folder holding the direction file. The
    // kernel refuses to export a line twice; that is ignored, and the direction is still set.
    writeSysfs(AppPaths::sysPath(QStringLiteral("/sys/class/gpio/export")), io.toLatin1());
    writeSysfs(AppPaths::sysPath(QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(io)), dir.toLatin1());
}

void IoControl::setIoState(const QString& io, bool on)
{
    LOG_INFO("main", QStringLiteral("setIoState:%1 sta:%2").arg(io).arg(on ? 1 : 0));
    if (!isLineNumber(io)) {
        LOG_INFO("main", QStringLiteral("setIoState refused:%1").arg(io));
        return;
    }
    const QString value = AppPaths::sysPath(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(io));
    // A line already exported keeps its direction; only a new one is made an output here.
    if (!QFile::exists(value))
        exportIo(io, QStringLiteral("out"));
    writeSysfs(value, on ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
}

void IoControl::setMcuPowerSta(bool on)
{
    setIoState(QStringLiteral("271"), on);
}
