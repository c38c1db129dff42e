/*
 * Builds regional configuration records in memory and packs them into zip packages for tests. The
 * path runs from makeAreaConfig(), which fills and seals a record, through encipherAreaConfig(),
 * which turns it into bytes, to writeAreaConfigPackage(), which zips those bytes. makeBmp()
 * supplies the optional logo. A record changed after it was made needs sealAreaConfig() again if
 * its CRC is to match.
 */
#include "AreaConfigFixture.h"

#include "TestKeys.h"
#include "ZipWriter.h"

#include "Config/aes.h"

#include <cstring>

namespace tqtest {

namespace {

// Text longer than the field is cut at size bytes, and text that fills it leaves no terminating
// zero.
void putText(char* field, int size, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::memset(field, 0, size);
    std::memcpy(field, bytes.constData(), qMin(size, bytes.size()));
}

void putLe(QByteArray& b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray makeBmp(int width, int height, quint32 rgb)
{
    const int rows = qAbs(height);
    // Rows are padded to a multiple of four bytes, as BMP requires: a width of 5 gives 15 pixel
    // bytes and a stride of 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray b("BM");
    putLe(b, quint32(54 + stride * rows), 4);
    putLe(b, 0, 4);
    putLe(b, 54, 4);
    putLe(b, 40, 4);
    putLe(b, quint32(width), 4);
    putLe(b, quint32(height), 4);
    putLe(b, 1, 2);
    putLe(b, 24, 2);
    putLe(b, 0, 4);
    putLe(b, quint32(stride * rows), 4);
    putLe(b, 2835, 4);
    putLe(b, 2835, 4);
    putLe(b, 0, 4);
    putLe(b, 0, 4);
    QByteArray row;
    // Low byte first gives BMP's blue, green, red order: 0x336699 is stored as 99 66 33.
    for (int x = 0; x < width; ++x)
        putLe(row, rgb, 3);
    row.append(QByteArray(stride - width * 3, '\0'));
    for (int y = 0; y < rows; ++y)
        b.append(row);
    return b;
}

void sealAreaConfig(AreaConfig& config)
{
    config.crc16 = areaConfigCrc16(reinterpret_cast<const unsigned char*>(&config), 334);
}

AreaConfig makeAreaConfig(const QString& configType, const QString& languages)
{
    AreaConfig c;
    // Zeroing the whole record gives unset bytes a fixed value, as they go through the cipher too.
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
