#include "Util/Production/productionstatus.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <limits>

namespace {

void say(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
    LOG_INFO("main", text);
}

qint16 clamp16(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (v <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return qint16(std::trunc(v));
}

} // namespace

qint16 productionScaled(float v)
{
    return clamp16(double(v * 100.0f));
}

qint16 productionClamped(double v)
{
    return clamp16(v);
}

QString StatusSave::statusFile()
{
    return AppPaths::appPath(QStringLiteral("initFile/ProStatus.dat"));
}

StatusSave* StatusSave::getInstance()
{
    static StatusSave keeper;
    return &keeper;
}

StatusSave::StatusSave()
{
    readStatusFile();
}

ProductionStatus StatusSave::getProStatus()
{
    say(QStringLiteral("getProStatus"));
    return m_status;
}

bool StatusSave::saveProStatus(const ProductionStatus& status)
{
    QMutexLocker lock(&m_mutex);
    say(QStringLiteral("saveProStatus"));
    const QString path = statusFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        say(QStringLiteral("Can not open ") + path);
        return false;
    }
    say(QStringLiteral("wData size:%1").arg(int(sizeof(ProductionStatus))));
    const qint64 written = file.write(reinterpret_cast<const char*>(&status), sizeof(ProductionStatus));
    if (written != qint64(sizeof(ProductionStatus)) || !file.commit()) {
        say(QStringLiteral("Can not write ") + path);
        return false;
    }
    m_status = status;
    Config::sync();
    return true;
}

void StatusSave::readStatusFile()
{
    QMutexLocker lock(&m_mutex);
    say(QStringLiteral("readStatusFile"));
    const QString path = statusFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("Can not open ") + path);
        return;
    }
    // One byte more than the record tells a longer file without reading all of it.
    const QByteArray data = file.read(qint64(sizeof(ProductionStatus)) + 1);
    file.close();
    say(QStringLiteral("ProductionStatus size:%1").arg(int(sizeof(ProductionStatus))));
    say(QStringLiteral("rData size:%1").arg(data.size()));
    if (data.size() <= int(sizeof(ProductionStatus)))
        std::memcpy(reinterpret_cast<char*>(&m_status), data.constData(), size_t(data.size()));
}
