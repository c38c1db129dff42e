#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The regional configuration record: 336 bytes, packed, little-endian, as
// carried (AES-enciphered) in a configuration package.
#pragma pack(push, 1)
struct AreaConfig
{
    char configType[50];
    uint16_t serverType;
    char serverAddr[50];
    uint16_t timeSync;
    uint16_t wifiEnable;
    uint16_t plexaEn;
    uint16_t lisEn;
    uint16_t cloudBussEnable;
    uint16_t otaEnable;
    uint16_t updateTiming;
    uint16_t uploadResult;
    char languages[100];
    uint32_t editionTag;
    uint16_t editionFlag;
    uint8_t reserved[110];
    uint16_t crc16;
};
#pragma pack(pop)

static_assert(sizeof(AreaConfig) == 336, "the record is 336 bytes");

constexpr uint32_t kVarnelEditionTag = 0x564E0001u;

// The record's own CRC-16 over the first `len` bytes (167 words for a
// record): start 0xFFFF, each little-endian word XORed in, then 16 left
// shifts with 0xA001 when bit 15 was set.
uint16_t areaConfigCrc16(const unsigned char* data, int len);

// The text of a fixed-size field: up to the first NUL or the field's end.
QString areaConfigText(const char* field, int size);

// Reads the record of an unpacked package in dir ("AreaConfig*.dat", 336
// enciphered bytes, CRC checked). False with a translated reason in error;
// config must then not be used.
bool parseConfig(const QString& dir, AreaConfig& config, QString& error);

// Whether the settings file can hold the record's texts as they are
// (Config::settingsCanHold).
bool areaConfigStorable(const AreaConfig& config);

// Writes every key of the record into the group "AreaConfig" in one
// settings write, so all or none. False (logged) when it failed, or when
// the texts are not areaConfigStorable (then nothing is written); the
// settings file is then the earlier one.
[[nodiscard]] bool saveConfigToIni(const AreaConfig& config);

// The customer edition: the record's tag and flag, or the stored switch
// AreaConfig/VarnelEdition (default false).
bool IsVarnelEdition(const AreaConfig& config);
bool IsVarnelEdition();

// The configuration type of a serial number, by prefix; empty when unknown.
QString GetAreaConfigIdBySn(const QString& sn);

// Package import: the steps take their folder so that a USB stick can be
// searched the same way. Each reports a translated reason in error.
bool findConfigFile(const QString& folder, QString& packagePath, QString& error);
// Unpacks the package's top folder (named like the package) into destDir,
// bounded as PackageUnzip::unpackFolder bounds a regional package; the rest
// of the archive and a refused package leave nothing behind.
bool unzipFile(const QString& destDir, const QString& packagePath, QString& unzipPath, QString& error);
// A start-up picture is copied beside its place under a temporary name,
// checked (a BMP no larger than the screen) and only then renamed over the
// old one, so a failed copy or a bad picture keeps the old picture.
bool importLogo(const QString& unzipPath, QString& error);
bool importSwLogo(const QString& unzipPath, QString& error);
bool importKlLogo(const QString& unzipPath, QString& error);
// The steps on an unpacked package folder, in order: read its record, check
// that the settings can hold its texts, install both pictures, store the
// record. On the first failure its step is logged, error holds the reason
// and no key has been stored; on success record holds what was stored.
// unusable (when not null) tells a record the settings cannot hold: such a
// package never imports, and nothing of it was installed.
bool applyAreaConfigPackage(const QString& unzipPath, AreaConfig& record, QString& error, bool* unusable = nullptr);
// On a folder holding packages: find the package, unpack it into that
// folder, then applyAreaConfigPackage. A package that never imports has its
// path given in unusable (when not null).
bool importAreaConfigPackage(const QString& folder, AreaConfig& record, QString& error,
                             QString* unusable = nullptr);
// The start-up import from "AreaConfig" below the application folder; true
// only when a package was applied completely (the caller then restarts). A
// package that can never import is removed with what was unpacked of it, so
// that the next start does not try it again.
bool importAreaConfig();
