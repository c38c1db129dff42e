/*
 * Decodes the enciphered regional record and moves its contents into the settings. parseConfig()
 * reads, deciphers and checks the record; saveConfigToIni() then turns its fixed-size fields into
 * one group of settings keys, with areaConfigText() extracting the texts and areaConfigStorable()
 * vetting them first. The edition is worked out from the record once, at saving, and later read
 * from the settings alone. GetAreaConfigIdBySn() supplies a configuration type for an instrument
 * that has none stored.
 */
#include "Config/AreaConfig.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/aes.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace {

// The package import reads and writes ConfigType in this group through its own literal, so the two
// names must stay equal.
const QString kGroup = QStringLiteral("AreaConfig");

} // namespace

// Works on whole words: an odd last byte is left out, and a len below 2 returns the start value
// 0xFFFF. The casts drop the bit shifted out at the top, so 0x8000 becomes 0xA001 and 0x0001
// becomes 0x0002. A first word of 0xFFFF brings the register to 0.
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

// A field filled to its last byte has no NUL, so the size has to bound the scan: 50 used bytes of
// configType give all 50 and never run on into serverType.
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
    // Deciphers data in place; the copy and the checksum below both work on the plain bytes. The
    // 336 bytes are exactly 21 AES blocks of 16.
    if (!key || !decrypt_data_ecb(data, key)) {
        error = QCoreApplication::translate("AreaConfig", "配置数据解密失败");
        return false;
    }
    AreaConfig record;
    // The fields are taken over byte for byte, which gives right numbers only on a little-endian
    // machine with the packed layout.
    std::memcpy(&record, data.constData(), sizeof(AreaConfig));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // 334 is the offset of crc16, the record's last two bytes, so the sum covers all that precedes
    // it. A new field has to come out of reserved to keep this offset.
    if (areaConfigCrc16(bytes, 334) != uint16_t(bytes[334] | (uint16_t(bytes[335]) << 8))) {
        LOG_INFO("main", QStringLiteral("crc16 false"));
        error = QCoreApplication::translate("AreaConfig", "配置文件CRC校验失败");
        return false;
    }
    // Assigned only after the checksum holds, so a failed call leaves the caller's config as it
    // was.
    config = record;
    return true;
}

bool areaConfigStorable(const AreaConfig& config)
{
    return Config::settingsCanHold(areaConfigText(config.configType, sizeof(config.configType)))
           && Config::settingsCanHold(areaConfigText(config.serverAddr, sizeof(config.serverAddr)))
           && Config::settingsCanHold(areaConfigText(config.languages, sizeof(config.languages)));
}

bool saveConfigToIni(const AreaConfig& config)
{
    if (!areaConfigStorable(config)) {
        LOG_INFO("main", QStringLiteral("saveConfigToIni: the record's texts cannot be stored, nothing written"));
        return false;
    }
    // Switches are stored as booleans, any non-zero word being true, while ServerType keeps its
    // number. VarnelEdition is no field of the record but the outcome of its tag and flag.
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
    // keys and values are parallel lists, so each pass must append to both.
    for (const auto& field : fields) {
        keys << QString::fromLatin1(field.first);
        values << field.second;
    }
    // All or none: a key that cannot be written, or a cut, leaves the
    // earlier configuration whole instead of half replaced.
    return Config::writeIniPara(kGroup, keys, values, AppPaths::settingsFile());
}

bool IsVarnelEdition(const AreaConfig& config)
{
    return config.editionTag == kVarnelEditionTag && config.editionFlag == 1;
}

// Answers from what saveConfigToIni() last stored, so a record that was parsed but not saved does
// not count.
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
    // No prefix in the table begins another, so the order of the rows does not matter. "6201234"
    // gives "001-6000-02"; "60020" fits no row and gives an empty text.
    for (const auto& row : table)
        if (sn.startsWith(QLatin1String(row.prefix)))
            return QString::fromLatin1(row.type);
    return QString();
}
