#include "AreaConfigFixture.h"

#include "TestKeys.h"
#include "ZipWriter.h"

#include "Config/aes.h"

#include <cstring>

namespace tqtest {

namespace {

void putText(char* field, int size, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::memset(field, 0, size);
    std::memcpy(field, bytes.constData(), qMin(size, bytes.size()));
}

} // namespace

void sealAreaConfig(AreaConfig& config)
{
    config.crc16 = areaConfigCrc16(reinterpret_cast<const unsigned char*>(&config), 334);
}

AreaConfig makeAreaConfig(const QString& configType, const QString& languages)
{
    AreaConfig c;
    std::memset(&c, 0, sizeof c);
    putText(c.configType, sizeof c.configType, configType);
    c.serverType = 1;
    putText(c.serverAddr, sizeof c.serverAddr, QStringLiteral("cloud.example.test"));
    c.timeSync = c.wifiEnable = c.plexaEn = c.lisEn = 1;
    c.cloudBussEnable = c.otaEnable = c.updateTiming = c.uploadResult = 1;
    putText(c.languages, sizeof c.languages, languages);
    sealAreaConfig(c);
    return c;
}

QByteArray encipherAreaConfig(const AreaConfig& config)
{
    QByteArray data(reinterpret_cast<const char*>(&config), sizeof config);
    const QByteArray key = testConfigKey();
    encrypt_data_ecb(data, reinterpret_cast<const unsigned char*>(key.constData()));
    return data;
}

bool writeAreaConfigPackage(const QString& folder, const QString& baseName, const QByteArray& datBytes,
                            const QByteArray& logo)
{
    QList<QPair<QString, QByteArray>> entries = {{baseName + "/", {}}, {baseName + "/AreaConfig.dat", datBytes}};
    if (!logo.isEmpty())
        entries.append({baseName + "/bootlogo.bmp", logo});
    return writeZip(folder + "/" + baseName + ".zip", entries);
}

} // namespace tqtest
