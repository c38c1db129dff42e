/*
 * Keeps the production record in memory, mirrors it byte for byte in the status file, and turns
 * measured values into the 16-bit numbers the record holds. The first getInstance call builds the
 * keeper, whose constructor loads the file. From then on callers fetch a copy, change it and hand
 * it back to be saved. Both conversions end in one clamp, so a value out of range saturates.
 */
#include "Util/Production/productionstatus.h"

#include "Config/AppPaths.h"
#include "Util/file/FileReplace.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// NaN must go first: it fails both comparisons and would reach the cast, which is undefined for
// it. The range checks guard the same cast and also settle infinities.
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
    // Below 1e6 there are at most six integer digits, so the hundredths stay under 1e8 and fit a
    // 32-bit long. Infinities and NaN have no digits to read.
    if (!std::isfinite(v) || std::fabs(v) >= 1e6f)
        return clamp16(double(v) * 100.0);
    // The shortest decimal that reads back as v, e.g. "4.2" for 4.2f, whose
    // binary value is 4.1999998: its hundredths are cut from the digits.
    char text[64];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
    if (r.ec != std::errc())
        return clamp16(double(v) * 100.0);
    const char* p = text;
    const char* const end = r.ptr;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // "-4.256" gives 4, then 42, then 425, and the sign makes it -425. "7" has no point, and its
    // missing digits count as zeros: 700.
    long hundredths = 0;
    while (p < end && *p != '.')
        hundredths = hundredths * 10 + (*p++ - '0');
    if (p < end)
        ++p; // the point
    for (int i = 0; i < 2; ++i)
        hundredths = hundredths * 10 + (p < end ? *p++ - '0' : 0);
    return clamp16(double(negative ? -hundredths : hundredths));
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
    LOG_INFO("main", QStringLiteral("getProStatus"));
    return m_status;
}

bool StatusSave::saveProStatus(const ProductionStatus& status)
{
    QMutexLocker lock(&m_mutex);
    LOG_INFO("main", QStringLiteral("saveProStatus"));
    const QString path = statusFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    LOG_INFO("main", QStringLiteral("wData size:%1").arg(int(sizeof(ProductionStatus))));
    const FileReplace::Result result = FileReplace::replace(
        path, QByteArray(reinterpret_cast<const char*>(&status), int(sizeof(ProductionStatus))));
    if (result.failure == FileReplace::Failure::Create) {
        LOG_INFO("main", QStringLiteral("Can not open ") + path);
        return false;
    }
    if (!result.ok()) {
        LOG_INFO("main", QStringLiteral("Can not write ") + path + QStringLiteral(": ") + result.text());
        return false;
    }
    m_status = status;
    return true;
}

void StatusSave::readStatusFile()
{
    QMutexLocker lock(&m_mutex);
    LOG_INFO("main", QStringLiteral("readStatusFile"));
    const QString path = statusFile();
    QFile file(path);
    // Without a readable file the record keeps what it had, which is zeros while the keeper is
    // being built.
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_INFO("main", QStringLiteral("Can not open ") + path);
        return;
    }
    // One byte more than the record tells a longer file without reading all of it.
    const QByteArray data = file.read(qint64(sizeof(ProductionStatus)) + 1);
    file.close();
    LOG_INFO("main", QStringLiteral("ProductionStatus size:%1").arg(int(sizeof(ProductionStatus))));
    LOG_INFO("main", QStringLiteral("rData size:%1").arg(data.size()));
    // A 10-byte file sets the first ten bytes and leaves the rest as they were; 93 bytes read
    // means a longer file, and nothing is copied.
    if (data.size() <= int(sizeof(ProductionStatus)))
        std::memcpy(reinterpret_cast<char*>(&m_status), data.constData(), size_t(data.size()));
}
