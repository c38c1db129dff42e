#include "Config/AreaConfig.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/aes.h"
#include "Util/file/DiePointSeam.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cstdio>
#include <cstring>

namespace {

const QString kGroup = QStringLiteral("AreaConfig");

DiePointSeam& saveSeam()
{
    static DiePointSeam seam;
    return seam;
}

bool cutHere() { return saveSeam().reached(); }

// rename(2): the destination is replaced in one step.
bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString valueText(const QVariant& value)
{
    return value.type() == QVariant::StringList ? value.toStringList().join(QChar(0x1f)) : value.toString();
}

QMap<QString, QString> texts(const QMap<QString, QVariant>& values)
{
    QMap<QString, QString> out;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        out.insert(it.key(), valueText(it.value()));
    return out;
}

// True when file holds every key of earlier with its value, but for the
// given keys of the group, which it holds with the given values.
bool holdsGroup(const QString& file, const QString& earlier, const QStringList& keys, const QList<QVariant>& values)
{
    QMap<QString, QVariant> expected = Config::readIniFile(earlier);
    for (int i = 0; i < keys.size(); ++i)
        expected.insert(kGroup + QLatin1Char('/') + keys.at(i), values.at(i));
    return texts(Config::readIniFile(file)) == texts(expected);
}

} // namespace

uint16_t areaConfigCrc16(const unsigned char* data, int len)
{
    uint16_t reg = 0xFFFF;
    for (int i = 0; i + 1 < len; i += 2) {
        reg ^= uint16_t(data[i] | (uint16_t(data[i + 1]) << 8));
        for (int k = 0; k < 16; ++k)
            reg = (reg & 0x8000) ? uint16_t((reg << 1) ^ 0xA001) : uint16_t(reg << 1);
    }
    return reg;
}

QString areaConfigText(const char* field, int size)
{
    int n = 0;
    while (n < size && field[n] != '\0')
        ++n;
    return QString::fromUtf8(field, n);
}

bool parseConfig(const QString& dir, AreaConfig& config, QString& error)
{
    const QStringList datList =
        TQFileInterface::findFile(dir, QStringLiteral("AreaConfig"), QStringLiteral("*.dat"), false);
    if (datList.isEmpty()) {
        LOG_INFO("main", QStringLiteral("datList.isEmpty()"));
        error = QCoreApplication::translate("AreaConfig", "未找到区域配置文件");
        return false;
    }
    QFile file(datList.last());
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_INFO("main", QStringLiteral("file open false"));
        error = QCoreApplication::translate("AreaConfig", "无法打开配置文件");
        return false;
    }
    // One byte more than a record, so a longer file is seen as such.
    QByteArray data = file.read(sizeof(AreaConfig) + 1);
    file.close();
    if (data.size() != int(sizeof(AreaConfig))) {
        error = QCoreApplication::translate("AreaConfig", "读取配置文件失败");
        return false;
    }
    const unsigned char* key = getConfigKey();
    if (!key || !decrypt_data_ecb(data, key)) {
        error = QCoreApplication::translate("AreaConfig", "配置数据解密失败");
        return false;
    }
    AreaConfig record;
    std::memcpy(&record, data.constData(), sizeof(AreaConfig));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (areaConfigCrc16(bytes, 334) != uint16_t(bytes[334] | (uint16_t(bytes[335]) << 8))) {
        LOG_INFO("main", QStringLiteral("crc16 false"));
        error = QCoreApplication::translate("AreaConfig", "配置文件CRC校验失败");
        return false;
    }
    config = record;
    return true;
}

void setAreaConfigSaveDiePoint(const std::function<bool()>& point)
{
    saveSeam().set(point);
}

bool saveConfigToIni(const AreaConfig& config)
{
    const QPair<const char*, QVariant> fields[] = {
        {"ConfigType", areaConfigText(config.configType, sizeof(config.configType))},
        {"ServerType", int(config.serverType)},
        {"ServerAddr", areaConfigText(config.serverAddr, sizeof(config.serverAddr))},
        {"TimeSync", config.timeSync != 0},
        {"WifiEnable", config.wifiEnable != 0},
        {"PlexaEn", config.plexaEn != 0},
        {"LisEn", config.lisEn != 0},
        {"CloudBussEnable", config.cloudBussEnable != 0},
        {"OtaEnable", config.otaEnable != 0},
        {"UpdateTiming", config.updateTiming != 0},
        {"UploadResult", config.uploadResult != 0},
        {"Languages", areaConfigText(config.languages, sizeof(config.languages))},
        {"VarnelEdition", IsVarnelEdition(config)},
    };
    QStringList keys;
    QList<QVariant> values;
    for (const auto& field : fields) {
        keys << QString::fromLatin1(field.first);
        values << field.second;
    }
    // The keys go into a copy of the settings file, which then takes the
    // file's place in one rename: a key that cannot be written, or a cut,
    // leaves the earlier configuration whole instead of half replaced.
    const QString ini = AppPaths::settingsFile();
    const QString copy = ini + QStringLiteral(".part");
    const QString next = ini + QStringLiteral(".next");
    auto fail = [&](const QString& why) {
        LOG_INFO("main", why);
        QFile::remove(copy);
        QFile::remove(next);
        return false;
    };
    for (const QString& left : {copy, next}) {
        QFile::remove(left); // left by an import that was cut off
        if (QFileInfo(left).exists() || QFileInfo(left).isSymLink())
            return fail(QStringLiteral("%1 is in the way").arg(left));
    }
    // Without a settings file yet the copy starts empty.
    if (QFileInfo::exists(ini) && !TQFileInterface::copyFile(ini, copy))
        return fail(QStringLiteral("Failed to copy %1 to %2").arg(ini, copy));
    if (cutHere())
        return false;
    if (!Config::writeIniPara(kGroup, keys, values, copy))
        return fail(QStringLiteral("%1 not written").arg(copy));
    if (cutHere())
        return false;
    // Read back under a second name: the settings library serves a file it
    // wrote itself from memory, and Qt 5 commits a file whose tail a full
    // storage refused without reporting it.
    if (!renameOver(copy, next))
        return fail(QStringLiteral("Failed to rename %1 to %2").arg(copy, next));
    if (!holdsGroup(next, ini, keys, values))
        return fail(QStringLiteral("%1 does not read back").arg(next));
    if (cutHere())
        return false;
    if (!renameOver(next, ini))
        return fail(QStringLiteral("Failed to rename %1 to %2").arg(next, ini));
    if (cutHere())
        return false;
    Config::sync();
    return true;
}

bool IsVarnelEdition(const AreaConfig& config)
{
    return config.editionTag == kVarnelEditionTag && config.editionFlag == 1;
}

bool IsVarnelEdition()
{
    return Config::readIniPara(kGroup, QStringLiteral("VarnelEdition"), false, AppPaths::settingsFile());
}

QString GetAreaConfigIdBySn(const QString& sn)
{
    static const struct
    {
        const char* prefix;
        const char* type;
    } table[] = {{"60000", "001-6000-00"}, {"60010", "001-6000-01"}, {"620", "001-6000-02"}, {"630", "001-6000-03"}};
    for (const auto& row : table)
        if (sn.startsWith(QLatin1String(row.prefix)))
            return QString::fromLatin1(row.type);
    return QString();
}
