// libFuzzer target: the record of a regional configuration package (336
// bytes, AES-enciphered, CRC-16) as the instrument reads it from an
// unpacked package, stores it in the settings and reads the settings back.
// The first byte picks what the rest is: even, the .dat file as it lies in
// the package; odd, the record's plain bytes (cut or padded to 336), sealed
// with their CRC and enciphered as a package maker would, so the fuzzer
// also reaches the settings with texts and switches of its own.
//
// With TQ310_FUZZ_SEEDS set to a folder, the initialisation writes the
// seeds there: records of valid packages made by tests/support's fixture.
#include "fuzzcheck.h"

#include "AreaConfigFixture.h"
#include "TestKeys.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString g_package;

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void writeSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    AreaConfig standard = tqtest::makeAreaConfig(QStringLiteral("001-6000-00"), QStringLiteral("CHN;EN"));
    AreaConfig varnel = tqtest::makeAreaConfig(QStringLiteral("001-6000-03"), QStringLiteral("EN;DE;FRFR"));
    varnel.editionTag = kVarnelEditionTag;
    varnel.editionFlag = 1;
    varnel.wifiEnable = 0;
    varnel.timeSync = 2;
    tqtest::sealAreaConfig(varnel);
    // Fields filled to their ends, no NUL.
    AreaConfig full = tqtest::makeAreaConfig(QString(50, QLatin1Char('t')), QString(100, QLatin1Char('L')));
    std::memset(full.serverAddr, 'a', sizeof full.serverAddr);
    tqtest::sealAreaConfig(full);
    const auto plain = [](const AreaConfig& c) { return QByteArray(reinterpret_cast<const char*>(&c), sizeof c); };
    const QByteArray even(1, '\0');
    const QByteArray odd(1, '\1');
    writeBytes(folder + QStringLiteral("/standard"), even + tqtest::encipherAreaConfig(standard));
    writeBytes(folder + QStringLiteral("/varnel"), even + tqtest::encipherAreaConfig(varnel));
    writeBytes(folder + QStringLiteral("/full"), even + tqtest::encipherAreaConfig(full));
    writeBytes(folder + QStringLiteral("/short"), even + tqtest::encipherAreaConfig(standard).left(335));
    writeBytes(folder + QStringLiteral("/plain"), odd + plain(standard));
    writeBytes(folder + QStringLiteral("/plainvarnel"), odd + plain(varnel));
}

QString stored(const char* key)
{
    return Config::readIniPara(QStringLiteral("AreaConfig"), QString::fromLatin1(key), QStringLiteral("<absent>"),
                               AppPaths::settingsFile());
}

bool storedSwitch(const char* key)
{
    // The default is the opposite of what any write would be compared with
    // only when the key is missing, which a save never leaves.
    return Config::readIniPara(QStringLiteral("AreaConfig"), QString::fromLatin1(key), false,
                               AppPaths::settingsFile());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Settings writes and the key loader log to standard output; libFuzzer
    // reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout))
        abort();
    // Every settings write is synced to disk: in memory where it can be.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/fuzz_areaconfig-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fuzz_areaconfig-XXXXXX"));
    if (!dir.isValid())
        abort();
    qputenv("TQ310_ROOT", dir.path().toUtf8());
    // Every settings write syncs through a tool: with no tool on PATH
    // nothing of the host runs.
    const QString noTools = dir.filePath(QStringLiteral("no-tools"));
    QDir().mkpath(noTools);
    qputenv("PATH", noTools.toUtf8());
    if (!tqtest::provisionTestKeys())
        abort();
    g_package = dir.filePath(QStringLiteral("AreaConfig/AreaConfig_001-6000-00"));
    QDir().mkpath(g_package);
    if (qEnvironmentVariableIsSet("TQ310_FUZZ_SEEDS"))
        writeSeeds(QString::fromLocal8Bit(qgetenv("TQ310_FUZZ_SEEDS")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzApplication("fuzz_areaconfig");

    if (size == 0)
        return 0;
    const bool sealed = data[0] & 1;
    QByteArray rest(reinterpret_cast<const char*>(data + 1), int(size - 1));
    AreaConfig plain;
    QByteArray file;
    if (sealed) {
        rest = rest.left(int(sizeof plain));
        rest.append(QByteArray(int(sizeof plain) - rest.size(), '\0'));
        std::memcpy(&plain, rest.constData(), sizeof plain);
        tqtest::sealAreaConfig(plain);
        file = tqtest::encipherAreaConfig(plain);
    } else {
        file = rest;
    }
    check(writeBytes(g_package + QStringLiteral("/AreaConfig.dat"), file));

    AreaConfig got;
    QString error;
    const bool ok = parseConfig(g_package, got, error);
    // A reason exactly when it is refused.
    check(ok == error.isEmpty());
    // Only a whole record of 336 bytes is read.
    if (file.size() != 336)
        check(!ok);
    // A sealed record always reads, as it was.
    if (sealed) {
        check(ok);
        check(std::memcmp(&got, &plain, sizeof got) == 0);
    }
    if (!ok)
        return 0;
    // What was read is the record the file enciphers, its CRC intact.
    check(tqtest::encipherAreaConfig(got) == file);
    check(areaConfigCrc16(reinterpret_cast<const unsigned char*>(&got), 334) == got.crc16);

    // Stored key by key and read back as the record says.
    check(saveConfigToIni(got));
    check(stored("ConfigType") == areaConfigText(got.configType, sizeof got.configType));
    check(stored("ServerAddr") == areaConfigText(got.serverAddr, sizeof got.serverAddr));
    check(stored("Languages") == areaConfigText(got.languages, sizeof got.languages));
    check(Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("ServerType"), -1, AppPaths::settingsFile())
          == int(got.serverType));
    check(storedSwitch("TimeSync") == (got.timeSync != 0));
    check(storedSwitch("WifiEnable") == (got.wifiEnable != 0));
    check(storedSwitch("PlexaEn") == (got.plexaEn != 0));
    check(storedSwitch("LisEn") == (got.lisEn != 0));
    check(storedSwitch("CloudBussEnable") == (got.cloudBussEnable != 0));
    check(storedSwitch("OtaEnable") == (got.otaEnable != 0));
    check(storedSwitch("UpdateTiming") == (got.updateTiming != 0));
    check(storedSwitch("UploadResult") == (got.uploadResult != 0));
    // The customer edition: tag 0x564E0001 and flag 1, nothing else.
    const bool varnel = got.editionTag == 0x564E0001u && got.editionFlag == 1;
    check(IsVarnelEdition(got) == varnel);
    check(IsVarnelEdition() == varnel);
    return 0;
}
