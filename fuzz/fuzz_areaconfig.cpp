// libFuzzer target: the record of a regional configuration package (336
// bytes, AES-enciphered, CRC-16) as the instrument applies an unpacked
// package (the record read, its texts checked, the start-up picture
// installed, the record stored) and reads the settings back. A record whose
// texts the settings file can hold is stored and reads back as it is; one
// it cannot hold is refused before the picture or any key is written.
// A mount of the boot partition that cannot start (a machine out of
// processes) fails the import before any key is written; that failure is
// accepted only when the mount's stand-in did not run.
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
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString g_package;
QString g_logo;
// Made by the mount stand-in when it runs.
QString g_mountRan;
const QByteArray kOldLogo("old picture");

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Whether the settings library itself, on a file of its own, gives the
// text back: the check of the record is to refuse only what it cannot.
bool libraryHolds(const QString& text)
{
    static int n = 0;
    const QString file = QFileInfo(AppPaths::settingsFile()).absolutePath()
                         + QStringLiteral("/probe-%1.ini").arg(++n);
    {
        QSettings w(file, QSettings::IniFormat);
        w.setIniCodec("UTF-8");
        w.setValue(QStringLiteral("G/K"), text);
        w.sync();
    }
    // Read under another name: the library keeps what it wrote in memory.
    const QString other = file + QStringLiteral(".read");
    check(QFile::rename(file, other));
    QSettings r(other, QSettings::IniFormat);
    r.setIniCodec("UTF-8");
    const bool held = r.value(QStringLiteral("G/K")).toString() == text;
    QFile::remove(other);
    return held;
}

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
    // A start-up picture in the package; the boot partition's mount and
    // unmount are stand-ins that mount nothing, so both copies land in the
    // one logo folder. Each leaves a mark that it ran.
    if (!writeBytes(g_package + QStringLiteral("/bootlogo.bmp"), tqtest::makeBmp(2, 2)))
        abort();
    const QString ran = dir.filePath(QStringLiteral("ran"));
    QDir().mkpath(ran);
    g_mountRan = ran + QStringLiteral("/mount");
    for (const char* tool : {"mount", "umount"}) {
        const QString path = noTools + QLatin1Char('/') + QLatin1String(tool);
        const QString script = QStringLiteral("#!/bin/sh\n: >'%1/%2'\nexit 0\n").arg(ran, QLatin1String(tool));
        if (!writeBytes(path, script.toUtf8())
            || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
            abort();
    }
    g_logo = dir.filePath(QStringLiteral("logo/bootlogo.bmp"));
    QDir().mkpath(QFileInfo(g_logo).absolutePath());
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

    check(writeBytes(g_logo, kOldLogo));
    const QByteArray settingsBefore = fileBytes(AppPaths::settingsFile());

    AreaConfig got;
    QString error;
    const bool parsed = parseConfig(g_package, got, error);
    // A reason exactly when it is refused.
    check(parsed == error.isEmpty());
    // Only a whole record of 336 bytes is read.
    if (file.size() != 336)
        check(!parsed);
    // A sealed record always reads, as it was.
    if (sealed) {
        check(parsed);
        check(std::memcmp(&got, &plain, sizeof got) == 0);
    }
    if (parsed) {
        // What was read is the record the file enciphers, its CRC intact.
        check(tqtest::encipherAreaConfig(got) == file);
        check(areaConfigCrc16(reinterpret_cast<const unsigned char*>(&got), 334) == got.crc16);
    }

    AreaConfig applied;
    bool unusable = true;
    check(!QFileInfo::exists(g_mountRan) || QFile::remove(g_mountRan));
    const bool ok = applyAreaConfigPackage(g_package, applied, error, &unusable);
    check(ok == error.isEmpty());
    if (!parsed) {
        check(!ok && !unusable);
    } else {
        const QString texts[] = {areaConfigText(got.configType, sizeof got.configType),
                                 areaConfigText(got.serverAddr, sizeof got.serverAddr),
                                 areaConfigText(got.languages, sizeof got.languages)};
        const bool storable = areaConfigStorable(got);
        // The mount could not start: the import ends there, the first
        // picture in and no key written, and the package stays one that
        // can import (it is not removed as unusable).
        if (storable && !ok && !QFileInfo::exists(g_mountRan)) {
            check(!unusable);
            check(fileBytes(g_logo) == tqtest::makeBmp(2, 2));
            check(fileBytes(AppPaths::settingsFile()) == settingsBefore);
            return 0;
        }
        // Refused exactly when the settings cannot hold a text, and only
        // then: every refused record has a text the library would change,
        // save a U+FEFF, refused wherever it stands.
        check(ok == storable);
        check(unusable == !storable);
        if (!storable) {
            bool changed = false;
            for (const QString& t : texts)
                changed = changed || t.contains(QChar(0xFEFF)) || !libraryHolds(t);
            check(changed);
            // Neither the picture nor a key written.
            check(fileBytes(g_logo) == kOldLogo);
            check(fileBytes(AppPaths::settingsFile()) == settingsBefore);
            // Nor does the settings write itself take it.
            check(!saveConfigToIni(got));
            check(fileBytes(AppPaths::settingsFile()) == settingsBefore);
            return 0;
        }
    }
    if (!ok) {
        check(fileBytes(g_logo) == kOldLogo);
        check(fileBytes(AppPaths::settingsFile()) == settingsBefore);
        return 0;
    }
    check(std::memcmp(&applied, &got, sizeof got) == 0);
    check(fileBytes(g_logo) == tqtest::makeBmp(2, 2));

    // Stored key by key and read back as the record says.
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
