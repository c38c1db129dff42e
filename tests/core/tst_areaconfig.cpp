// The regional configuration record (layout, CRC-16, edition, serial
// numbers, storing, all or none) and the package import end to end in a
// temporary root.

#include "TestSupport.h"
#include "FileSizeLimit.h"
#include "AreaConfigFixture.h"
#include "TestKeys.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/aes.h"
#include "ZipWriter.h"
#include "Config/Config.h"
#include "log/Log.h"

#include <QScopeGuard>

#include <csignal>
#include <optional>
#include <cstddef>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Asked for afresh on each call, not kept in a constant, because init() gives every test and every
// data row a root of its own.
QString ini() { return AppPaths::settingsFile(); }

// Takes the first main.txt found at any depth below the log root. With no log the text is empty,
// so a check that something was not logged says little alone; the tests below pair it with a line
// that must be there.
QString mainLog()
{
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main.txt")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QString::fromUtf8(tqtest::readFile(it.next())) : QString();
}

// The "<absent>" default tells a key that was never stored from one stored with an empty value.
// Tests that expect nothing written compare with "<absent>", while emptyLanguagesAreStoredEmpty
// compares with the empty string.
QString area(const char* key) { return Config::readIniPara("AreaConfig", key, QString("<absent>"), ini()); }

} // namespace

// Qt Test runs each private slot between init() and cleanup(), once per row where a function of
// the same name ending in _data supplies rows. No test may therefore lean on settings, packages or
// log lines left by an earlier one; each writes the settings and packages it needs first.
class TestAreaConfig : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The root comes first: the keys, the log and every path used by a test depend on it.
        m_root = std::make_unique<tqtest::TestRoot>();
        QVERIFY(tqtest::provisionTestKeys());
        spdlog_init();
    }
    void cleanup()
    {
        // The log is closed before the root is dropped, as its file lies inside that root.
        spdlog_deinit();
        m_root.reset();
    }

    // The record is enciphered, checksummed and compared as raw bytes, so a shifted field changes
    // the file format. The offsets also fix widths: languages takes 218 - 118 = 100 bytes, the
    // reserved area runs from 224 to 333, and the CRC covers the 334 bytes before it. With its own
    // two bytes the record is 336 long.
    void layout()
    {
        QCOMPARE(offsetof(AreaConfig, serverType), size_t(50));
        QCOMPARE(offsetof(AreaConfig, serverAddr), size_t(52));
        QCOMPARE(offsetof(AreaConfig, timeSync), size_t(102));
        QCOMPARE(offsetof(AreaConfig, uploadResult), size_t(116));
        QCOMPARE(offsetof(AreaConfig, languages), size_t(118));
        QCOMPARE(offsetof(AreaConfig, editionTag), size_t(218));
        QCOMPARE(offsetof(AreaConfig, editionFlag), size_t(222));
        QCOMPARE(offsetof(AreaConfig, reserved), size_t(224));
        QCOMPARE(offsetof(AreaConfig, crc16), size_t(334));
    }

    // Both inputs have the length the CRC covers: 334 zeros, and 3 + 331 = 334 bytes with text in
    // front. Zeros do not give 0, so a record wiped to zeros, its CRC field included, does not
    // check out.
    void crcKnownValues()
    {
        QByteArray zeros(334, '\0');
        QCOMPARE(areaConfigCrc16(reinterpret_cast<const unsigned char*>(zeros.constData()), 334), uint16_t(0x8412));
        QByteArray abc = QByteArray("abc") + QByteArray(331, '\0');
        QCOMPARE(areaConfigCrc16(reinterpret_cast<const unsigned char*>(abc.constData()), 334), uint16_t(0xD790));
    }

    // Tag and flag must both match. The "flag 2" row shows that the flag has to equal 1, unlike
    // the on/off fields such as lisEn, where any non-zero value counts as on.
    void edition_data()
    {
        QTest::addColumn<uint>("tag");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("varnel");
        QTest::newRow("customer") << 0x564E0001u << 1 << true;
        QTest::newRow("flag 0") << 0x564E0001u << 0 << false;
        QTest::newRow("flag 2") << 0x564E0001u << 2 << false;
        QTest::newRow("other tag") << 0x564E0002u << 1 << false;
    }
    void edition()
    {
        QFETCH(uint, tag);
        QFETCH(int, flag);
        QFETCH(bool, varnel);
        AreaConfig c = tqtest::makeAreaConfig("001-6000-00");
        c.editionTag = tag;
        c.editionFlag = uint16_t(flag);
        QCOMPARE(IsVarnelEdition(c), varnel);
        // Bytes 01 00 4E 56 on disk for the customer tag.
        if (tag == 0x564E0001u)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(&c) + 218, 4), QByteArray("\x01\x00\x4e\x56", 4));
        // The record is not sealed again after its edition fields were changed, and the save still
        // takes it: checking the CRC is the work of parseConfig, not of saveConfigToIni. The call
        // without an argument on the next line then judges the stored setting instead of a record.
        QVERIFY(saveConfigToIni(c));
        QCOMPARE(IsVarnelEdition(), varnel);
    }

    // Nothing has been stored in this fresh root, so a missing edition setting has to count as the
    // standard edition.
    void editionDefaultsToStandard() { QVERIFY(!IsVarnelEdition()); }

    // The leading digits choose the type, and each row is named after the prefix it tries. "62012"
    // begins with 620 and gives type 02, and "630" shows that the prefix alone is enough. A number
    // with no known prefix gives an empty type, which callers must treat as "none".
    void serialNumbers_data()
    {
        QTest::addColumn<QString>("sn");
        QTest::addColumn<QString>("type");
        QTest::newRow("60000") << "600001234" << "001-6000-00";
        QTest::newRow("60010") << "600105555" << "001-6000-01";
        QTest::newRow("620") << "62012" << "001-6000-02";
        QTest::newRow("630") << "630" << "001-6000-03";
        QTest::newRow("61") << "61000" << "";
        QTest::newRow("empty") << "" << "";
    }
    void serialNumbers()
    {
        QFETCH(QString, sn);
        QFETCH(QString, type);
        QCOMPARE(GetAreaConfigIdBySn(sn), type);
    }

    void parseAndStoreARecord()
    {
        AreaConfig c = tqtest::makeAreaConfig("001-6000-00", "CHN;EN");
        c.lisEn = 2; // any non-zero value is on
        c.otaEnable = 0;
        std::memset(c.languages, 'L', sizeof c.languages); // exactly 100 characters, no NUL
        // Sealing has to follow the last change to a field, since the CRC covers all bytes before
        // it. A field set after this line would make parseConfig refuse the record.
        tqtest::sealAreaConfig(c);
        QVERIFY(tqtest::writeFile(m_root->path("pkg/AreaConfig_x.dat"), tqtest::encipherAreaConfig(c)));
        AreaConfig read;
        QString error;
        QVERIFY2(parseConfig(m_root->path("pkg"), read, error), qPrintable(error));
        // The whole struct is compared, CRC and reserved bytes included, so deciphering has to
        // return the record byte for byte and not just the fields that are stored later.
        QCOMPARE(std::memcmp(&read, &c, sizeof c), 0);
        QVERIFY(saveConfigToIni(read));
        QCOMPARE(area("ConfigType"), QString("001-6000-00"));
        QCOMPARE(area("ServerType"), QString("1"));
        QCOMPARE(area("ServerAddr"), QString("cloud.example.test"));
        QCOMPARE(area("LisEn"), QString("true"));
        QCOMPARE(area("OtaEnable"), QString("false"));
        // The field is full and has no terminator, so the text has to end at the field's width.
        // Reading on to the next NUL would run into the bytes that follow, where editionTag
        // begins.
        QCOMPARE(area("Languages"), QString(100, 'L'));
        QCOMPARE(area("VarnelEdition"), QString("false"));
    }

    void emptyLanguagesAreStoredEmpty()
    {
        QVERIFY(saveConfigToIni(tqtest::makeAreaConfig("001-6000-00")));
        // An empty field still writes its key. Were the key left out, area() would return
        // "<absent>" and this would fail.
        QCOMPARE(area("Languages"), QString());
    }

    // The corrupted bytes are the first one, one in the reserved area (224 to 333) and the last
    // one the CRC covers, so no part of the record escapes the check. A wrong key deciphers to
    // other bytes and ends in the same CRC error, while a wrong length is refused earlier, with
    // the read error.
    void badRecordsAreRefused_data()
    {
        QTest::addColumn<int>("corruptByte"); // -1: none
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("wrongKey");
        QTest::addColumn<QString>("error");
        const QString crc = QString::fromUtf8("配置文件CRC校验失败");
        const QString read = QString::fromUtf8("读取配置文件失败");
        QTest::newRow("byte 0") << 0 << 336 << false << crc;
        QTest::newRow("reserved area") << 300 << 336 << false << crc;
        QTest::newRow("byte 333") << 333 << 336 << false << crc;
        QTest::newRow("wrong key") << -1 << 336 << true << crc;
        QTest::newRow("335 bytes") << -1 << 335 << false << read;
        QTest::newRow("337 bytes") << -1 << 337 << false << read;
    }
    void badRecordsAreRefused()
    {
        QFETCH(int, corruptByte);
        QFETCH(int, length);
        QFETCH(bool, wrongKey);
        QFETCH(QString, error);
        AreaConfig c = tqtest::makeAreaConfig("001-6000-00");
        if (corruptByte >= 0)
            reinterpret_cast<unsigned char*>(&c)[corruptByte] ^= 0x01; // CRC left as it was
        QByteArray bytes(reinterpret_cast<const char*>(&c), sizeof c);
        const QByteArray key = wrongKey ? tqtest::testDataKey() : tqtest::testConfigKey();
        QVERIFY(encrypt_data_ecb(bytes, reinterpret_cast<const unsigned char*>(key.constData())));
        // The length is changed after enciphering, because the cipher works on whole 16-byte
        // blocks and 336 is 21 of them. For 336 the second branch appends nothing and the file
        // stays as enciphered.
        bytes = length < 336 ? bytes.left(length) : bytes + QByteArray(length - 336, 'x');
        QVERIFY(tqtest::writeFile(m_root->path("pkg/AreaConfig.dat"), bytes));
        AreaConfig read;
        QString why;
        QVERIFY(!parseConfig(m_root->path("pkg"), read, why));
        QCOMPARE(why, error);
    }

    // The folder does not exist at all, and this is reported like a folder without a record: an
    // error text for the caller and a line in the log.
    void noRecordFile()
    {
        AreaConfig read;
        QString why;
        QVERIFY(!parseConfig(m_root->path("nothing"), read, why));
        QCOMPARE(why, QString::fromUtf8("未找到区域配置文件"));
        QVERIFY(mainLog().contains("datList.isEmpty()"));
    }

    void importEndToEnd()
    {
        // The stored ConfigType decides which package is looked for, so it has to match the number
        // in the package's name.
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini());
        QVERIFY(QDir().mkpath(m_root->path("logo")));
        QVERIFY(tqtest::writeFile(m_root->path("logo/bootlogo.bmp"), "old picture"));
        AreaConfig c = tqtest::makeAreaConfig("001-6000-00", "EN");
        c.editionTag = kVarnelEditionTag;
        c.editionFlag = 1;
        // The edition fields were changed after makeAreaConfig built the record, so it needs a new
        // CRC before it is enciphered.
        tqtest::sealAreaConfig(c);
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(c), tqtest::makeBmp(16, 9)));
        QVERIFY(importAreaConfig());
        QCOMPARE(area("Languages"), QString("EN"));
        QVERIFY(IsVarnelEdition());
        QCOMPARE(tqtest::readFile(m_root->path("logo/bootlogo.bmp")), tqtest::makeBmp(16, 9));
        // A successful import removes the whole package folder, so the next start finds nothing to
        // import again.
        QVERIFY(!QFileInfo::exists(m_root->path("AreaConfig")));
        // Listed first, then unpacked beside the package; each path one argument.
        const QString zip = m_root->path("AreaConfig/AreaConfig_001-6000-00.zip");
        QCOMPARE(tqtest::ToolCalls::of("unzip"),
                 QList<QStringList>({{"-l", zip}, {"-o", "-qq", zip, "-d", m_root->path("AreaConfig/.TQ310-unzip")}}));
        const QList<QStringList> mount = tqtest::ToolCalls::of("mount");
        QCOMPARE(mount.size(), 1);
        QCOMPARE(mount.first(), QStringList({"-t", "vfat", m_root->sysPath("/dev/mmcblk0p2"), m_root->path("logo/")}));
        QCOMPARE(tqtest::ToolCalls::of("umount").size(), 1);
        QVERIFY(mainLog().contains("importAreaConfigs ok"));
    }

    // The package is written without a picture, so the import has to succeed on the record alone.
    // Neither the mount nor the logo folder may appear, as both belong to installing a picture.
    void importWithoutLogoTouchesNoLogoPlace()
    {
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini());
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(tqtest::makeAreaConfig("001-6000-00"))));
        QVERIFY(importAreaConfig());
        QVERIFY(tqtest::ToolCalls::of("mount").isEmpty());
        QVERIFY(!QFileInfo::exists(m_root->path("logo")));
    }

    void badCrcImportsNothing()
    {
        tqtest::writeIni("AreaConfig", {"ConfigType", "LisEn"}, {"001-6000-00", false}, ini());
        QVERIFY(QDir().mkpath(m_root->path("logo")));
        AreaConfig c = tqtest::makeAreaConfig("001-6000-00");
        // The byte at offset 224 + 5 = 229 changes after the CRC was made and no seal follows, so
        // the stored CRC no longer fits. The rest of the package is left as it should be found,
        // which puts the refusal down to the CRC.
        c.reserved[5] = 7;
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(c), "BM picture"));
        QVERIFY(!importAreaConfig());
        QCOMPARE(area("LisEn"), QString("false"));
        // The key was not in the settings before, so "<absent>" shows that no part of the record
        // was stored. LisEn above shows the same for a key that already had a value.
        QCOMPARE(area("Languages"), QString("<absent>"));
        QVERIFY(!QFileInfo::exists(m_root->path("logo/bootlogo.bmp")));
        // The package stays after a CRC failure, unlike one whose texts cannot be stored, which
        // the start-up import removes.
        QVERIFY(QFileInfo::exists(m_root->path("AreaConfig/AreaConfig_001-6000-00.zip")));
        QVERIFY(mainLog().contains("crc16 false"));
        QVERIFY(mainLog().contains("parseConfig failed"));
    }

    void failedMountWritesNoLogo()
    {
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini());
        QVERIFY(QDir().mkpath(m_root->path("logo")));
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(tqtest::makeAreaConfig("001-6000-00")),
                                               tqtest::makeBmp(16, 9)));
        qputenv("TQ310_FAKE_MOUNT_EXIT", "32");
        const bool ok = importAreaConfig();
        // Unset before the first check, because a failing QVERIFY returns from the function at
        // once and the variable would then make the mounts of later tests fail too.
        qunsetenv("TQ310_FAKE_MOUNT_EXIT");
        QVERIFY(!ok);
        QVERIFY(mainLog().contains("importKlLogo failed"));
        QCOMPARE(area("ConfigType"), QString("001-6000-00"));
        // The settings are stored after the pictures, so a failed mount leaves them as they were.
        // TimeSync is a good witness because only a stored record writes it here.
        QCOMPARE(area("TimeSync"), QString("<absent>"));
        // Nothing was mounted, so nothing may be unmounted.
        QVERIFY(tqtest::ToolCalls::of("umount").isEmpty());
    }

    // A start-up picture replaces the old one only when it is a BMP that fits
    // the 800 x 1280 screen and was copied whole.
    void logoRule_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("how"); // "" / "leftover" of a cut import / "full storage"
        QTest::addColumn<bool>("taken");
        const QByteArray bmp = tqtest::makeBmp(16, 9);
        QByteArray core = tqtest::makeBmp(1, 1).left(14); // a 12-byte core header: 16-bit sizes
        // The 12 bytes after the 14-byte file header are little-endian: the header's own size,
        // then the width 20 03 = 0x0320 = 800 and the height 00 05 = 0x0500 = 1280, which just
        // fits the screen.
        core.append(QByteArray::fromHex("0c000000" "2003" "0005" "0100" "1800"));
        QByteArray coreTooWide = core;
        // Byte 18 is the low byte of the width, 14 bytes of file header plus 4 of header size.
        // Making it 0x21 turns 0x0320 into 0x0321, one pixel more than the screen has.
        coreTooWide[18] = char(0x21); // 801
        QTest::newRow("small") << bmp << "" << true;
        QTest::newRow("the whole screen") << tqtest::makeBmp(800, 1280) << "" << true;
        // A negative height marks a BMP stored from the top row down. The limit applies to its
        // size without the sign: -1280 fits and -1281 does not.
        QTest::newRow("top-down, the whole screen") << tqtest::makeBmp(800, -1280) << "" << true;
        QTest::newRow("core header 800x1280") << core << "" << true;
        QTest::newRow("one pixel too wide") << tqtest::makeBmp(801, 1) << "" << false;
        QTest::newRow("one pixel too tall") << tqtest::makeBmp(1, 1281) << "" << false;
        QTest::newRow("top-down, too tall") << tqtest::makeBmp(1, -1281) << "" << false;
        QTest::newRow("core header too wide") << coreTooWide << "" << false;
        QTest::newRow("no width") << tqtest::makeBmp(0, 5) << "" << false;
        // Only the first 8 bytes are replaced and the rest is still a good BMP of 16 x 9, so the
        // refusal has to come from the signature.
        QTest::newRow("not a BMP") << QByteArray("\x89PNG\r\n\x1a\n") + bmp.mid(8) << "" << false;
        // 20 bytes hold the file header and 6 bytes of the info header, which ends inside the
        // width, so the size cannot be read.
        QTest::newRow("header cut short") << bmp.left(20) << "" << false;
        // Only the info header's size field, bytes 14 to 17, is changed, to 32. A header of
        // unknown length is refused although the width and height behind it would fit.
        QTest::newRow("unknown info header") << bmp.left(14) + QByteArray::fromHex("20000000") + bmp.mid(18) << ""
                                             << false;
        QTest::newRow("left-over temporary file") << bmp << "leftover" << true;
        QTest::newRow("copy fails") << bmp << "full storage" << false;
    }
    void logoRule()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QString, how);
        QFETCH(bool, taken);
        const QString logo = m_root->path("logo/bootlogo.bmp");
        // The earlier picture has another size than any of the new ones, so the comparison at the
        // end tells for certain which of the two is in place.
        const QByteArray old = tqtest::makeBmp(2, 2, 0x010203);
        QVERIFY(tqtest::writeFile(logo, old));
        QVERIFY(tqtest::writeFile(m_root->path("pkg/bootlogo.bmp"), picture));
        if (how == "leftover")
            QVERIFY(tqtest::writeFile(m_root->path("logo/.bootlogo.bmp.Xy12ab.part"), "half a picture"));
        QString error;
        bool imported = false;
        {
            // The storage takes half the picture.
            std::optional<tqtest::FileSizeLimit> full;
            // The limit holds only while the optional lives. It ends with the block, so the checks
            // and the log afterwards can write freely, and the result is kept in a variable to be
            // judged outside.
            if (how == "full storage")
                full.emplace(picture.size() / 2);
            imported = importSwLogo(m_root->path("pkg"), error);
        }
        QCOMPARE(imported, taken);
        // The caller gets the same text whether the picture was refused or could not be copied;
        // the two cases differ only in the cause.
        QCOMPARE(error, taken ? QString() : QString::fromUtf8("复制logo文件失败"));
        QCOMPARE(tqtest::readFile(logo), taken ? picture : old);
        // Hidden files are listed because the temporary copy has a name starting with a dot.
        // Whatever the outcome, only the picture may remain: a failed copy cleans up after itself,
        // and a left-over from an earlier cut is swept away.
        QCOMPARE(QDir(m_root->path("logo")).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {"bootlogo.bmp"});
    }

    void refusedLogoStopsTheImport()
    {
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini());
        QVERIFY(tqtest::writeFile(m_root->path("logo/bootlogo.bmp"), "old picture"));
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(tqtest::makeAreaConfig("001-6000-00")),
                                               tqtest::makeBmp(1024, 768)));
        // 1024 pixels are wider than the 800 of the screen. The picture is judged before anything
        // is mounted or stored, so this one refusal stops the whole import, even though the record
        // itself is good.
        QVERIFY(!importAreaConfig());
        QVERIFY(mainLog().contains("importSwLogo failed"));
        QCOMPARE(tqtest::readFile(m_root->path("logo/bootlogo.bmp")), QByteArray("old picture"));
        QCOMPARE(area("TimeSync"), QString("<absent>"));
        QVERIFY(tqtest::ToolCalls::of("mount").isEmpty());
    }

    void configTypeFromTheSerialNumber()
    {
        tqtest::writeIni("DeviceOption", {"SNcode"}, {"62055"}, ini());
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(tqtest::makeAreaConfig("001-6000-00"))));
        QVERIFY(!importAreaConfig()); // no package of type 02
        // 62055 begins with 620, which gives type 02. The derived type is written to the settings
        // before the search, so it stays there although no package of that type is found, and the
        // package of type 00 is left alone.
        QCOMPARE(area("ConfigType"), QString("001-6000-02"));
        QVERIFY(tqtest::ToolCalls::of("unzip").isEmpty());
    }

    void unknownSerialNumberStopsBeforeSearching()
    {
        tqtest::writeIni("DeviceOption", {"SNcode"}, {"61000"}, ini());
        QVERIFY(!importAreaConfig());
        QVERIFY(mainLog().contains("Unable to initialize ConfigType by SN:61000"));
        // This is the line the search logs when it finds no package, as noPackageFolder shows. Its
        // absence proves that the import stopped at the serial number.
        QVERIFY(!mainLog().contains("fileList.isEmpty()"));
    }

    void noPackageFolder()
    {
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini());
        QVERIFY(!importAreaConfig());
        QVERIFY(mainLog().contains("fileList.isEmpty()"));
        QVERIFY(mainLog().contains("findConfigFile failed"));
    }

    void packageNamesOfAnotherFormAreRefused()
    {
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini());
        QVERIFY(tqtest::writeZip(m_root->path("AreaConfig/AreaConfig 001-6000-00 -d x.zip"), {{"a/", {}}}));
        QString path;
        QString error;
        QVERIFY(!findConfigFile(m_root->path("AreaConfig"), path, error));
        // The suffix may be in either case, and the badly named package still lying in the folder
        // must not hinder the good one. The name comes back spelled as on disk.
        QVERIFY(tqtest::writeZip(m_root->path("AreaConfig/AreaConfig_001-6000-00.ZIP"), {{"a/", {}}}));
        QVERIFY(findConfigFile(m_root->path("AreaConfig"), path, error));
        QCOMPARE(QFileInfo(path).fileName(), QString("AreaConfig_001-6000-00.ZIP"));
    }

    void emptyConfigTypeOnThePage()
    {
        QVERIFY(tqtest::writeZip(m_root->path("usb/AreaConfig_001-6000-00.zip"), {{"a/", {}}}));
        QString path;
        QString error;
        // findConfigFile reads the ConfigType from the settings itself and nothing has been stored
        // here. It therefore refuses even with a well-named package present, and the caller has to
        // see to the type beforehand.
        QVERIFY(!findConfigFile(m_root->path("usb"), path, error));
        QCOMPARE(error, QString::fromUtf8("仪器配置编号为空"));
    }

    // Only the folder named like the package is unpacked: without it the
    // unpacking fails and no record is read.
    void zipWithAnotherTopFolderFindsNoRecord()
    {
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini());
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "Other",
                                               tqtest::encipherAreaConfig(tqtest::makeAreaConfig("001-6000-00"))));
        // Renaming changes the file's name but not the folder "Other" inside the zip, so the
        // search accepts the package and the unpacking is what fails.
        QVERIFY(QFile::rename(m_root->path("AreaConfig/Other.zip"), m_root->path("AreaConfig/AreaConfig_001-6000-00.zip")));
        QVERIFY(!importAreaConfig());
        QVERIFY(mainLog().contains("unzipFile failed"));
        QVERIFY(!mainLog().contains("parseConfig failed"));
    }

    // A regional package unpacks to 8 MiB at most (the record and a logo of
    // the screen's size): a logo that inflates to 64 MiB is refused, from
    // the listing or while unzip writes it, and nothing of it stays.
    void anInflatingPackageImportsNothing_data()
    {
        QTest::addColumn<qint64>("declared");
        QTest::newRow("declared") << qint64(64) * 1024 * 1024;
        // A listing that claims 90 bytes passes the 8 MiB limit, so this row can only be stopped
        // while unzip is writing.
        QTest::newRow("understated") << qint64(90);
    }
    void anInflatingPackageImportsNothing()
    {
        QFETCH(qint64, declared);
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini());
        QVERIFY(tqtest::writeFile(m_root->path("logo/bootlogo.bmp"), "old picture"));
        const QString zip = m_root->path("AreaConfig/AreaConfig_001-6000-00.zip");
        const QByteArray dat = tqtest::encipherAreaConfig(tqtest::makeAreaConfig("001-6000-00"));
        QVERIFY(tqtest::writeInflatingZip(
            zip, {{"AreaConfig_001-6000-00/", {}}, {"AreaConfig_001-6000-00/AreaConfig.dat", dat}},
            {{"AreaConfig_001-6000-00/bootlogo.bmp", qint64(64) * 1024 * 1024, declared}}));
        QVERIFY(!importAreaConfig());
        QVERIFY(mainLog().contains("unzipFile failed"));
        QCOMPARE(area("TimeSync"), QString("<absent>"));
        QCOMPARE(tqtest::readFile(m_root->path("logo/bootlogo.bmp")), QByteArray("old picture"));
        QVERIFY(tqtest::ToolCalls::of("mount").isEmpty());
        // Declared, it is refused from its listing before unzip unpacks it.
        QCOMPARE(tqtest::ToolCalls::of("unzip").size(), declared > 90 ? 1 : 2);
        // The package waits for the next start; nothing unpacked beside it.
        QCOMPARE(QDir(m_root->path("AreaConfig")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"AreaConfig_001-6000-00.zip"});
    }

    // A record whose texts the settings file cannot hold (it drops each
    // character beyond U+FFFF, and a U+FEFF after an escape): refused
    // at start-up before either picture is installed, the settings as they
    // were, and the package removed so that no later start tries it again.
    void aRecordTheSettingsCannotHoldIsRefusedBeforeAnyPicture_data()
    {
        QTest::addColumn<QString>("configType");
        QTest::addColumn<QString>("serverAddr");
        QTest::addColumn<QString>("languages");
        const QString type = QStringLiteral("001-6000-00");
        const QString addr = QStringLiteral("cloud.example.test");
        const QString smile = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("languages, U+1F600") << type << addr << QStringLiteral("EN;") + smile;
        QTest::newRow("address, U+1F600 first") << type << smile + addr << "EN";
        QTest::newRow("type, U+10FFFF last") << type + QString::fromUcs4(U"\U0010FFFF") << addr << "EN";
        // A U+FEFF that starts the field's bytes is no character of the text.
        QTest::newRow("languages, U+FEFF after a tab") << type << addr << QStringLiteral("EN\t") + QChar(0xFEFF);
    }
    void aRecordTheSettingsCannotHoldIsRefusedBeforeAnyPicture()
    {
        QFETCH(QString, configType);
        QFETCH(QString, serverAddr);
        QFETCH(QString, languages);
        QVERIFY(tqtest::writeFile(ini(), "[AreaConfig]\nConfigType=001-6000-00\nLanguages=EN\nLisEn=false\n"));
        const QByteArray before = tqtest::readFile(ini());
        QVERIFY(tqtest::writeFile(m_root->path("logo/bootlogo.bmp"), "old picture"));
        AreaConfig c = tqtest::makeAreaConfig(configType, languages);
        // The field is cleared first because only the bytes of the new address are copied, without
        // a terminator; remains of a longer earlier address would otherwise be read as part of it.
        std::memset(c.serverAddr, 0, sizeof c.serverAddr);
        const QByteArray addr = serverAddr.toUtf8();
        std::memcpy(c.serverAddr, addr.constData(), size_t(addr.size()));
        // The CRC has to be right, so that the refusal comes from the texts and not from a failed
        // check.
        tqtest::sealAreaConfig(c);
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(c), tqtest::makeBmp(16, 9)));
        QVERIFY(!importAreaConfig());
        QCOMPARE(tqtest::readFile(m_root->path("logo/bootlogo.bmp")), QByteArray("old picture"));
        QVERIFY(tqtest::ToolCalls::of("mount").isEmpty());
        QCOMPARE(tqtest::readFile(ini()), before);
        QVERIFY(mainLog().contains("record texts cannot be stored"));
        // Neither the package nor what was unpacked of it is left to retry.
        QCOMPARE(QDir(m_root->path("AreaConfig")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        const int unzipCalls = tqtest::ToolCalls::of("unzip").size();
        // A second start finds no package any more. The unchanged count of unzip calls shows that
        // it gave up before unpacking, and the settings stay as they were.
        QVERIFY(!importAreaConfig());
        QCOMPARE(tqtest::ToolCalls::of("unzip").size(), unzipCalls);
        QCOMPARE(tqtest::readFile(ini()), before);

        // The same package on a stick: refused with the reason, and the
        // operator's stick keeps its package.
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("usb"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(c), tqtest::makeBmp(16, 9)));
        AreaConfig record;
        QString error;
        QVERIFY(!importAreaConfigPackage(m_root->path("usb"), record, error));
        QCOMPARE(error, QString::fromUtf8("区域配置包含无法保存的字符"));
        QVERIFY(QFileInfo::exists(m_root->path("usb/AreaConfig_001-6000-00.zip")));
        QCOMPARE(tqtest::readFile(ini()), before);
        QCOMPARE(tqtest::readFile(m_root->path("logo/bootlogo.bmp")), QByteArray("old picture"));
    }

    // The texts the settings file holds as they are, beyond ASCII included:
    // stored and read back equal.
    void textsTheSettingsHoldAreStored_data()
    {
        QTest::addColumn<QString>("serverAddr");
        QTest::addColumn<QByteArray>("languages"); // the field's bytes
        QTest::newRow("CJK, accents") << QString::fromUtf8("云.例子.测试") << QByteArray("CHN;\xC3\xA9;\xC3\xBC");
        // U+FFFF is the last character the settings file keeps. The surrogate's bytes are not
        // valid UTF-8, so what has to come back is the text they decode to, as the last comparison
        // expects, not the bytes themselves.
        QTest::newRow("U+FFFD, U+FFFF, a surrogate's bytes")
            << QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBF") << QByteArray("EN\xED\xA0\x80");
        // The literal is split after \x01 because the compiler would otherwise take the F as
        // another hex digit of the escape. The spaces at both ends have to survive as well.
        QTest::newRow("quotes, separators, escapes")
            << QStringLiteral("\"a\",b;c=d\\e") << QByteArray(" @x,\t\x01" "F ");
    }
    void textsTheSettingsHoldAreStored()
    {
        QFETCH(QString, serverAddr);
        QFETCH(QByteArray, languages);
        AreaConfig c = tqtest::makeAreaConfig("001-6000-00");
        std::memcpy(c.languages, languages.constData(), size_t(languages.size()));
        const QByteArray addr = serverAddr.toUtf8();
        std::memset(c.serverAddr, 0, sizeof c.serverAddr);
        std::memcpy(c.serverAddr, addr.constData(), size_t(addr.size()));
        tqtest::sealAreaConfig(c);
        // Checks the promise from its other side: whatever areaConfigStorable accepts has to come
        // back unchanged from the settings file after the save.
        QVERIFY(areaConfigStorable(c));
        QVERIFY(saveConfigToIni(c));
        QCOMPARE(area("ServerAddr"), serverAddr);
        QCOMPARE(area("Languages"), QString::fromUtf8(languages));
    }

    // Storage that refuses a write part-way (a file-size limit, swept from
    // the earlier file's size up in steps shorter than any key's line, so
    // that each of the 13 keys is once the one refused): the save says so
    // and the settings file is exactly the earlier one; only a limit the
    // whole group fits under lets it through.
    void aRefusedKeyKeepsTheEarlierConfiguration()
    {
        // Larger than the lock file the settings library writes beside it,
        // so that the limits refuse the keys, not the lock.
        QVERIFY(tqtest::writeFile(ini(), "[AreaConfig]\nConfigType=001\n\n[DeviceOption]\nSNcode=600001234567\n"
                                         "MacAddr=00:1a:2b:3c:4d:5e\nCurLan=1\n\n[Lis]\nServerIP=192.168.10.20\n"
                                         "ServerPort=5100\n\n[Personalise]\nPidNumberType=0\nPidPrefix=CLINIC-A\n"
                                         "PidStartUpType=1\nPreviousPid=CLINIC-A0041\nFibUnit=g/L\n\n"
                                         "[SystemSetting]\nLightValue=80\nVoiceValue=50\nKbVoiceValue=50\n"
                                         "AddVoiceValue=50\n\n[WIFI]\nwifi_sw=1\nwifi_auto=1\n"));
        const QByteArray before = tqtest::readFile(ini());
        const AreaConfig c = newRecord();
        bool stored = false;
        int refused = 0;
        for (qint64 limit = before.size(); !stored; limit += 8) {
            // Ends the sweep after 4096 / 8 = 512 steps, so a save that fails for some other
            // reason cannot keep the loop running for ever.
            QVERIFY2(limit < before.size() + 4096, "the group never fitted");
            // The save's result travels as an exit code, 0 for stored and 1 for refused. Any other
            // code means that the save did not end in the ordinary way, and the next line fails on
            // it.
            const int code = tqtest::exitCodeUnderFileSizeLimit(limit, [&c] { return saveConfigToIni(c) ? 0 : 1; });
            QVERIFY(code == 0 || code == 1);
            stored = code == 0;
            if (!stored) {
                ++refused;
                QCOMPARE(tqtest::readFile(ini()), before);
                QCOMPARE(settingsFiles(), QStringList{"init.ini"});
            }
        }
        // Each step is shorter than a key's line, so every one of the 13 keys has to account for
        // at least one refused limit. Fewer refusals would mean that some key was skipped by the
        // sweep.
        QVERIFY2(refused >= 13, qPrintable(QString::number(refused)));
        QCOMPARE(newGroup(), kNewGroup);
        QCOMPARE(Config::readIniPara("WIFI", "wifi_auto", QString(), ini()), QString("1"));
        QCOMPARE(Config::readIniPara("Personalise", "PreviousPid", QString(), ini()), QString("CLINIC-A0041"));
    }

    // The start-up import cut at each part of storing the group, as a power
    // cut would: up to the rename the settings file is the earlier one, byte
    // for byte, after it the new group whole; the package stays, and the
    // next start imports it completely.
    void aCutImportIsWholeAtTheNextStart_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("copy made") << 1 << false;
        QTest::newRow("copy written") << 2 << false;
        QTest::newRow("copy read back, not moved in") << 3 << false;
        QTest::newRow("moved in, not flushed") << 4 << true;
    }
    void aCutImportIsWholeAtTheNextStart()
    {
        QFETCH(int, point);
        QFETCH(bool, replaced);
        QVERIFY(tqtest::writeFile(ini(), "[AreaConfig]\nConfigType=001-6000-00\nLanguages=EN\nLisEn=false\n\n"
                                         "[DeviceOption]\nSNcode=600001234567\n"));
        const QByteArray before = tqtest::readFile(ini());
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(newRecord())));
        int seen = 0;
        // The callback is asked at each part of a write and cuts it by returning true. The group
        // is tested first, so writes to other groups do not advance the counter and point 3 is the
        // third part of storing this record.
        Config::setIniWriteDiePoint(
            [&seen, point](const Config::IniWrite& w) { return w.group == "AreaConfig" && ++seen == point; });
        // The callback holds a reference to the local counter, so it has to be removed on every
        // way out, including the early return of a failing check.
        const auto unset = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
        QVERIFY(!importAreaConfig());
        // The count stops at the cut, so no further part of the group was attempted after it.
        QCOMPARE(seen, point);
        // Only the cut at point 4 comes after the rename. The import still reports failure there,
        // which keeps the package, and importing the same record once more at the next start does
        // no harm.
        if (replaced) {
            QCOMPARE(newGroup(), kNewGroup);
            QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini()), QString("600001234567"));
        } else {
            QCOMPARE(tqtest::readFile(ini()), before);
        }
        QVERIFY(QFileInfo::exists(m_root->path("AreaConfig/AreaConfig_001-6000-00.zip")));

        // The next start, with every part asked and none cut.
        seen = 0;
        // The counter only grows from 0, so the comparison with a negative number is false each
        // time: the parts are counted but none is cut.
        Config::setIniWriteDiePoint([&seen](const Config::IniWrite& w) { return w.group == "AreaConfig" && ++seen < 0; });
        QVERIFY(importAreaConfig());
        // If storing the group ever takes more or fewer parts, this fails and the table needs its
        // rows brought into line.
        QCOMPARE(seen, 4); // the table above has a row for each
        QCOMPARE(newGroup(), kNewGroup);
        QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini()), QString("600001234567"));
        QVERIFY(!QFileInfo::exists(m_root->path("AreaConfig")));
        QCOMPARE(settingsFiles(), QStringList{"init.ini"});
    }

private:
    // A record of the new configuration, each field other than the earlier.
    static AreaConfig newRecord()
    {
        AreaConfig c = tqtest::makeAreaConfig("001-6000-00", "CHN;DE;AR");
        c.serverType = 1;
        c.timeSync = 0;
        c.plexaEn = 0;
        c.uploadResult = 0;
        c.editionTag = 0x564E0001u;
        c.editionFlag = 1;
        // Needed for the tests that pack this record: the import checks the CRC, and the fields
        // above were set after makeAreaConfig made it.
        tqtest::sealAreaConfig(c);
        return c;
    }
    // The settings file and whatever was made beside it.
    QStringList settingsFiles() const
    {
        // The pattern has a star on both sides, so a copy or lock named with something before or
        // after init.ini is found too, hidden ones included.
        return QDir(m_root->path("initFile")).entryList({"*init.ini*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // The 13 keys of the group as stored, in record order.
    static QString newGroup()
    {
        // A key that is missing shows as "<absent>" in the joined text, so a single comparison
        // finds a lost key as well as a wrong value.
        QStringList stored;
        for (const char* key : {"ConfigType", "ServerType", "ServerAddr", "TimeSync", "WifiEnable", "PlexaEn", "LisEn",
                                "CloudBussEnable", "OtaEnable", "UpdateTiming", "UploadResult", "Languages",
                                "VarnelEdition"})
            stored << area(key);
        return stored.join('|');
    }
    // Has to follow newRecord() and the key order in newGroup(). WifiEnable, LisEn,
    // CloudBussEnable, OtaEnable and UpdateTiming are true because makeAreaConfig sets them so,
    // and a change there has to be carried over here.
    const QString kNewGroup = QStringLiteral("001-6000-00|1|cloud.example.test|false|true|false|true|true|true|true|"
                                             "false|CHN;DE;AR|true");

    // Owned for the length of one test: made in init() and dropped in cleanup().
    std::unique_ptr<tqtest::TestRoot> m_root;
};

// The include below it is needed because a class with Q_OBJECT is defined in this source file and
// not in a header, so its generated code has to be compiled here.
TQ_TEST_MAIN(TestAreaConfig)
#include "tst_areaconfig.moc"
