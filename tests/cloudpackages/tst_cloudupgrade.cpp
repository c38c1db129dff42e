// Upgrade packages from the cloud: which offers are wanted, the checks of a
// finished download, the staging for the night-time restart (what the start
// script and the main-board link will find), and that a failed staging
// leaves an earlier staged package and its settings as they were.

#include "FakeTools.h"
#include "InstrumentFreeSpace.h"
#include "TestSupport.h"
#include "UpgradePackages.h"

#include "Cloud/cloudupgrade.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "log/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

// Every file below a folder, by its path relative to it, with its content.
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), tqtest::readFile(path));
    }
    return files;
}

QString setting(const QString& key)
{
    return Config::readIniPara(QStringLiteral("CloudService"), key, QVariant(), AppPaths::settingsFile()).toString();
}

bool upgradeWaits()
{
    return Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("isUpgradeOk"), false,
                               AppPaths::settingsFile());
}

} // namespace

class TestCloudUpgrade : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tqtest::TestRoot> m_root;

    QString app(const QString& rel) const { return m_root->path(rel); }

    // Writes a downloaded package to the library's download folder.
    QString download(const QString& fileName, const tqtest::ZipEntries& entries)
    {
        const QString path = app("download/") + fileName;
        if (!tqtest::writeZip(path, entries))
            qWarning() << "cannot write" << path;
        return path;
    }

    // A sync that, once the program and firmware are in the fresh staging
    // folder, puts a file where its rootfs folder is to be copied.
    void blockRootfsCopy(tqtest::FakeToolEnv& env)
    {
        const QString bin = app("syncbin");
        QVERIFY(tqtest::writeFile(bin + "/sync", "#!/bin/sh\nd=\"$TQ310_ROOT\"/Upgrade.new\n"
                                                 "if [ -f \"$d/TQ310_MCU.bin\" ] && [ ! -e \"$d/rootfs\" ]; then\n"
                                                 "  : > \"$d/rootfs\"\nfi\nexit 0\n"));
        QVERIFY(QFile::setPermissions(bin + "/sync", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        env.set("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
    }

    QString stageSound(const QString& fileName, const QByteArray& tag)
    {
        QString error = QStringLiteral("x");
        const bool ok = CloudUpgrade::notifyUpgradeTaskOver(download(fileName, tqtest::upgradeEntries(fileName, tag)),
                                                           3, error);
        return ok ? error : QStringLiteral("failed: ") + error;
    }

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
        QDir().mkpath(app("CloudUpgrade"));
        QDir().mkpath(app("Upgrade"));
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("ConfigType")},
                             {QStringLiteral("001-6000-00")}, AppPaths::settingsFile());
        // The instrument's own regional package, waiting for the next start.
        QVERIFY(tqtest::writeFile(app("AreaConfig/AreaConfig_001-6000-00_0.zip"), "installed regional"));
        tqtest::ToolCalls::clear();
    }
    void cleanup()
    {
        spdlog_deinit();
        m_root.reset();
    }

    // Name first, then the regional switch, then the main version digit.
    void offerRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("otaEnable");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("V3.0.0 older than installed") << "Kelvra_V3.0.0.zip" << true << true << "";
        QTest::newRow("V3.0.14.13 with more fields") << "Kelvra_X_V3.0.14.13.zip" << true << true << "";
        QTest::newRow("V4.1") << "Kelvra_V4.1.zip" << true << true << "";
        QTest::newRow("V2.9.9") << "Kelvra_V2.9.9.zip" << true << false << "Outdated Version";
        QTest::newRow("V10.0 main digit 1") << "Kelvra_V10.0.zip" << true << false << "Outdated Version";
        QTest::newRow("no digit") << "Kelvra_x.zip" << true << false << "Outdated Version";
        QTest::newRow("no letter") << "Kelvra_3.0.1.zip" << true << false << "Outdated Version";
        QTest::newRow("lower-case kelvra_") << "kelvra_V3.1.zip" << true << false << "Upgrade package name error";
        QTest::newRow("disabled") << "Kelvra_V3.0.0.zip" << false << false << "Upgrade Disable";
        QTest::newRow("disabled, bad name") << "kelvra_V3.1.zip" << false << false << "Upgrade package name error";
    }
    void offerRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, otaEnable);
        QFETCH(bool, wanted);
        QFETCH(QString, reason);
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("OtaEnable")}, {otaEnable},
                             AppPaths::settingsFile());
        QString error = QStringLiteral("as passed");
        QCOMPARE(CloudUpgrade::setUpdateFileDownloadState(name, error), wanted);
        QCOMPARE(error, wanted ? QStringLiteral("as passed") : reason);
    }

    // The regional check of an unpacked package: the configuration id, or
    // the one the serial number gives, anywhere in a regional package's
    // name; an "AreaConfigCh" package fits every instrument and, marked
    // "999", hands over its id.
    void regionalCheck_data()
    {
        QTest::addColumn<QString>("configType");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("storedType");
        QTest::newRow("own id") << "001-6000-00" << "" << "AreaConfig_001-6000-00_1.zip" << true << "001-6000-00";
        QTest::newRow("id inside a longer one") << "001-6000-00" << "" << "AreaConfig_001-6000-001_1.zip" << true
                                                << "001-6000-00";
        QTest::newRow("other id") << "001-6000-00" << "" << "AreaConfig_001-6000-01_1.zip" << false << "001-6000-00";
        QTest::newRow("id from serial 620") << "" << "620001" << "AreaConfig_001-6000-02_1.zip" << true
                                            << "001-6000-02";
        QTest::newRow("serial 610 gives none") << "" << "610001" << "AreaConfig_001-6000-00_1.zip" << false << "";
        QTest::newRow("Ch fits any") << "" << "610001" << "AreaConfigCh_001-6000-05.zip" << true << "";
        QTest::newRow("Ch 999 hands over its id") << "001-6000-00" << "" << "AreaConfigCh_001-6000-03_999.zip" << true
                                                  << "001-6000-03";
        QTest::newRow("not a zip") << "001-6000-00" << "" << "AreaConfig_001-6000-00_1.dat" << false << "001-6000-00";
    }
    void regionalCheck()
    {
        QFETCH(QString, configType);
        QFETCH(QString, serial);
        QFETCH(QString, package);
        QFETCH(bool, fits);
        QFETCH(QString, storedType);
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("ConfigType")}, {configType},
                             AppPaths::settingsFile());
        tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {serial},
                             AppPaths::settingsFile());
        const QString unpacked = app("CloudUpgrade/Kelvra_V3.0.0");
        QVERIFY(tqtest::writeFile(unpacked + "/rootfs/root/TQ310/AreaConfig/" + package, "regional"));
        QCOMPARE(DevVersion::getInstance()->checkAreaConfig(unpacked), fits);
        QCOMPARE(Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType"), "",
                                     AppPaths::settingsFile()),
                 storedType);
    }

    // A sound package is staged as the start script and the main-board link
    // read it: Upgrade/TQ310, TQ310_MCU.bin, MD5 and rootfs (without a
    // carried start script), and the settings record it. The instrument's
    // waiting regional folder goes: the package brings its own in rootfs,
    // and the start-up import must not pick the old one.
    void stagesACheckedPackage()
    {
        const QString name = QStringLiteral("Kelvra_V3.0.0.zip");
        const tqtest::ZipEntries entries = tqtest::upgradeEntries(name, "A");
        const QString path = download(name, entries);
        QString error = QStringLiteral("as passed");
        QVERIFY(CloudUpgrade::notifyUpgradeTaskOver(path, 3, error));
        QCOMPARE(error, QString());

        const QMap<QString, QByteArray> staged = tree(app("Upgrade"));
        QCOMPARE(staged.keys(), QStringList({"MD5", "TQ310", "TQ310_MCU.bin", "rootfs/etc/A",
                                             "rootfs/root/TQ310/AreaConfig/AreaConfig_001-6000-00_1.zip"}));
        QCOMPARE(staged.value("TQ310"), QByteArray("program A"));
        QCOMPARE(staged.value("TQ310_MCU.bin"), QByteArray("firmware A"));
        QCOMPARE(staged.value("MD5"), "TQ310_MD5=" + tqtest::md5Hex("program A") + "\nTQ310_MCU_MD5="
                                          + tqtest::md5Hex("firmware A") + "\n");
        QVERIFY(upgradeWaits());
        QCOMPARE(setting("ZipName"), name);
        QVERIFY(!QFileInfo::exists(app("AreaConfig")));
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
        QVERIFY(!QFileInfo::exists(app("Upgrade.old")));

        // The downloaded path is copied as a path, never as an option.
        const QList<QStringList> cps = tqtest::ToolCalls::of("cp");
        QVERIFY(!cps.isEmpty());
        QCOMPARE(cps.first(), QStringList({"--", path, app("CloudUpgrade/") + name}));
        const QString copy = app("CloudUpgrade/") + name;
        QCOMPARE(tqtest::ToolCalls::of("unzip"),
                 QList<QStringList>({{"-l", copy}, {"-o", "-qq", copy, "-d", app("CloudUpgrade/.TQ310-unzip")}}));
        QVERIFY(!QFileInfo::exists(app("CloudUpgrade/.TQ310-unzip")));
    }

    // The download end checks its own arguments and the downloaded name
    // again; nothing is touched on a refusal.
    void downloadEndRefusals_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty path") << "" << 3 << "upgradeFilePath is empty";
        QTest::newRow("empty path, type 2") << "" << 2 << "upgradeFilePath is empty";
        QTest::newRow("type 2") << "Kelvra_V3.1.0.zip" << 2 << "UpgradeTaskOverType is not Successed";
        QTest::newRow("lower-case name") << "kelvra_V3.1.0.zip" << 3 << "Upgrade package name error";
        QTest::newRow("V2.9.9") << "Kelvra_V2.9.9.zip" << 3 << "Outdated Version";
        QTest::newRow("V10.0") << "Kelvra_V10.0.zip" << 3 << "Outdated Version";
    }
    void downloadEndRefusals()
    {
        QFETCH(QString, fileName);
        QFETCH(int, type);
        QFETCH(QString, reason);
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QString());
        const QMap<QString, QByteArray> before = tree(app("Upgrade"));
        tqtest::ToolCalls::clear();

        const QString path = fileName.isEmpty() ? QString() : download(fileName, tqtest::upgradeEntries(fileName, "B"));
        QString error = QStringLiteral("as passed");
        QVERIFY(!CloudUpgrade::notifyUpgradeTaskOver(path, type, error));
        QCOMPARE(error, reason);
        QCOMPARE(tree(app("Upgrade")), before);
        QCOMPARE(setting("ZipName"), QStringLiteral("Kelvra_V3.0.0.zip"));
        QVERIFY(tqtest::ToolCalls::of("cp").isEmpty());
    }

    // The package already staged is not staged again.
    void theStagedPackageIsNotStagedTwice()
    {
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QString());
        tqtest::ToolCalls::clear();
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QStringLiteral("The upgrade has been completed"));
        QVERIFY(tqtest::ToolCalls::of("cp").isEmpty());
        QVERIFY(tqtest::ToolCalls::of("unzip").isEmpty());
    }

    // A hand-edited record without a name stages the package.
    void aRecordWithoutANameDoesNotCountAsStaged()
    {
        tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                             {true, QString()}, AppPaths::settingsFile());
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QString());
        QCOMPARE(tqtest::readFile(app("Upgrade/TQ310")), QByteArray("program A"));
        QCOMPARE(setting("ZipName"), QStringLiteral("Kelvra_V3.0.0.zip"));
    }

    // Another package replaces the staged one as a whole.
    void anotherPackageReplacesTheStagedOne()
    {
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QString());
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.1.0.zip"), "B"), QString());
        const QMap<QString, QByteArray> staged = tree(app("Upgrade"));
        QCOMPARE(staged.value("TQ310"), QByteArray("program B"));
        QCOMPARE(staged.value("TQ310_MCU.bin"), QByteArray("firmware B"));
        QVERIFY(staged.contains("rootfs/etc/B"));
        QVERIFY(!staged.contains("rootfs/etc/A"));
        QCOMPARE(setting("ZipName"), QStringLiteral("Kelvra_V3.1.0.zip"));
    }

    // While the start script's mark of renames under way stands, with the
    // tree it puts that install back with or without it, a downloaded
    // package is refused: the staging folder and its record stay.
    void nothingIsStagedOverAnInstallTheScriptOwes_data()
    {
        QTest::addColumn<bool>("tag");
        QTest::newRow("mark with its staging") << true;
        QTest::newRow("mark without its staging") << false;
    }
    void nothingIsStagedOverAnInstallTheScriptOwes()
    {
        QFETCH(bool, tag);
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QString());
        QVERIFY(tqtest::writeFile(app("AutoStart.renaming"), QByteArray()));
        if (tag)
            QVERIFY(tqtest::writeFile(app("Upgrade/rootfs/.tq310walk"), QByteArray()));
        const QMap<QString, QByteArray> staged = tree(app("Upgrade"));
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.1.0.zip"), "B"),
                 QStringLiteral("failed: The last upgrade is not finished"));
        QCOMPARE(tree(app("Upgrade")), staged);
        QCOMPARE(setting("ZipName"), QStringLiteral("Kelvra_V3.0.0.zip"));
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
        QVERIFY(!QFileInfo::exists(app("Upgrade.old")));
    }

    // Every check is made before the staging folder is touched: a second
    // package that fails leaves the first one staged, files and settings.
    void aFailedSecondStagingKeepsTheFirst_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("program changed") << "program" << "Md5 error";
        QTest::newRow("firmware changed") << "firmware" << "Md5 error";
        QTest::newRow("upper-case sums") << "upper" << "Md5 error";
        QTest::newRow("no firmware sum") << "nomcusum" << "Md5 error";
        QTest::newRow("blanks around =") << "blanks" << "Md5 error";
        QTest::newRow("no firmware") << "nomcu" << "Upgrade file does not exist";
        QTest::newRow("no checksum file") << "nomd5" << "Upgrade file does not exist";
        QTest::newRow("no rootfs") << "norootfs" << "Check AreaConfig failed";
        QTest::newRow("other region") << "region" << "Check AreaConfig failed";
        QTest::newRow("not a zip") << "notzip" << "Unzip failed";
        // Only the folder named like the package is unpacked.
        QTest::newRow("top folder misnamed") << "top" << "Unzip failed";
        QTest::newRow("rootfs copy fails") << "rootfs" << "Copy failed";
        // An upgrade unpacks to 256 MiB at most, and to no more than half
        // the room left above the 64 MiB kept free.
        QTest::newRow("inflating entry, declared") << "inflating" << "Unzip failed";
        QTest::newRow("inflating entry, understated") << "understated" << "Unzip failed";
    }
    void aFailedSecondStagingKeepsTheFirst()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QString());
        const QMap<QString, QByteArray> before = tree(app("Upgrade"));
        QCOMPARE(before.value("TQ310"), QByteArray("program A"));
        const int unzipsBefore = tqtest::ToolCalls::of("unzip").size();
        // A regional package waiting again: a refused package leaves it.
        QVERIFY(tqtest::writeFile(app("AreaConfig/AreaConfig_001-6000-00_0.zip"), "installed regional"));

        const QString name = QStringLiteral("Kelvra_V3.1.0.zip");
        tqtest::ZipEntries e = tqtest::upgradeEntries(name, "B", fault == QLatin1String("region")
                                                                     ? QStringLiteral("AreaConfig_001-6000-01_1.zip")
                                                                     : QStringLiteral("AreaConfig_001-6000-00_1.zip"));
        const QByteArray appSum = tqtest::md5Hex("program B");
        const QByteArray mcuSum = tqtest::md5Hex("firmware B");
        if (fault == QLatin1String("program"))
            tqtest::setEntry(e, "/TQ310_APP_V3", "program B, damaged");
        else if (fault == QLatin1String("firmware"))
            tqtest::setEntry(e, "/TQ310_MCU_V1.2.bin", "firmware B, damaged");
        else if (fault == QLatin1String("upper"))
            tqtest::setEntry(e, "/MD5", "TQ310_MD5=" + appSum.toUpper() + "\nTQ310_MCU_MD5=" + mcuSum.toUpper() + "\n");
        else if (fault == QLatin1String("nomcusum"))
            tqtest::setEntry(e, "/MD5", "TQ310_MD5=" + appSum + "\n");
        else if (fault == QLatin1String("blanks"))
            tqtest::setEntry(e, "/MD5", "TQ310_MD5 = " + appSum + "\nTQ310_MCU_MD5=" + mcuSum + "\n");
        else if (fault == QLatin1String("nomcu"))
            tqtest::setEntry(e, "/TQ310_MCU_V1.2.bin", QByteArray());
        else if (fault == QLatin1String("nomd5"))
            tqtest::setEntry(e, "/MD5", QByteArray());
        else if (fault == QLatin1String("norootfs"))
            e.erase(std::remove_if(e.begin(), e.end(), [](const auto& p) { return p.first.contains("/rootfs/"); }),
                    e.end());
        else if (fault == QLatin1String("top"))
            for (auto& p : e)
                p.first.replace(QStringLiteral("Kelvra_V3.1.0/"), QStringLiteral("Kelvra/"));

        const QString path = app("download/") + name;
        const bool inflating = fault == QLatin1String("inflating") || fault == QLatin1String("understated");
        if (fault == QLatin1String("notzip"))
            QVERIFY(tqtest::writeFile(path, "not a zip archive"));
        else if (inflating)
            // 1 GiB of zeros in the root file system, packed into about 1 MB.
            QVERIFY(tqtest::writeInflatingZip(path, e, {{QStringLiteral("Kelvra_V3.1.0/rootfs/usr/lib/big.so"),
                                                          qint64(1) << 30,
                                                          fault == QLatin1String("understated") ? 90 : -1}}));
        else
            QVERIFY(tqtest::writeZip(path, e));
        QString error;
        {
            // The rootfs copy fails on a file where its folder is to go.
            tqtest::FakeToolEnv env;
            if (fault == QLatin1String("rootfs"))
                blockRootfsCopy(env);
            // 32 MiB of room: the understated entry is stopped at 16 MiB.
            std::unique_ptr<tqtest::InstrumentFreeSpace> room;
            if (fault == QLatin1String("understated"))
                room = std::make_unique<tqtest::InstrumentFreeSpace>(qint64(96) << 20);
            QVERIFY(!CloudUpgrade::notifyUpgradeTaskOver(path, 3, error));
        }
        QCOMPARE(error, reason);
        if (inflating) {
            // Nothing of it was left unpacked.
            QCOMPARE(QDir(app("CloudUpgrade")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{name});
            QCOMPARE(tqtest::ToolCalls::of("unzip").size() - unzipsBefore,
                     fault == QLatin1String("understated") ? 2 : 1);
        }
        QCOMPARE(tree(app("Upgrade")), before);
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
        QCOMPARE(tqtest::readFile(app("AreaConfig/AreaConfig_001-6000-00_0.zip")), QByteArray("installed regional"));
        QVERIFY(upgradeWaits());
        QCOMPARE(setting("ZipName"), QStringLiteral("Kelvra_V3.0.0.zip"));
    }

    // A root file system with symbolic links (to a folder, to a file, and
    // one that points nowhere in the package) is staged with the links as
    // links, their targets as written.
    void stagesAPackageWithLinks()
    {
        const QString name = QStringLiteral("Kelvra_V3.0.0.zip");
        const QString top = QStringLiteral("Kelvra_V3.0.0/rootfs/");
        tqtest::ZipEntries e = tqtest::upgradeEntries(name, "A");
        e.append({top + "usr/lib/libcard.so.1", "library"});
        e.append({top + "lib", "usr/lib"});
        e.append({top + "usr/lib/libcard.so", "libcard.so.1"});
        e.append({top + "etc/localtime", "/usr/share/zoneinfo/Asia/Shanghai"});
        QVERIFY(tqtest::writeZip(app("download/") + name, e,
                                 {top + "lib", top + "usr/lib/libcard.so", top + "etc/localtime"}));
        QString error = QStringLiteral("as passed");
        QVERIFY(CloudUpgrade::notifyUpgradeTaskOver(app("download/") + name, 3, error));
        QCOMPARE(error, QString());

        const QString rootfs = app("Upgrade/rootfs/");
        QCOMPARE(tqtest::readFile(rootfs + "usr/lib/libcard.so.1"), QByteArray("library"));
        QVERIFY(!QFileInfo(rootfs + "usr/lib").isSymLink());
        for (const auto& link : {qMakePair(QStringLiteral("lib"), QByteArray("usr/lib")),
                                 qMakePair(QStringLiteral("usr/lib/libcard.so"), QByteArray("libcard.so.1")),
                                 qMakePair(QStringLiteral("etc/localtime"),
                                           QByteArray("/usr/share/zoneinfo/Asia/Shanghai"))}) {
            QVERIFY2(QFileInfo(rootfs + link.first).isSymLink(), qPrintable(link.first));
            QCOMPARE(tqtest::linkText(rootfs + link.first), link.second);
        }
        QCOMPARE(tqtest::readFile(app("Upgrade/TQ310")), QByteArray("program A"));
        QVERIFY(upgradeWaits());
        QCOMPARE(setting("ZipName"), name);
    }

    // A staging the settings cannot record is a failure: the staging folder
    // goes back to what the settings still describe.
    void aFailedSettingsWriteIsAFailure_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("nothing staged before") << false;
        QTest::newRow("another package staged") << true;
    }
    void aFailedSettingsWriteIsAFailure()
    {
        QFETCH(bool, earlier);
        if (earlier)
            QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QString());
        const QMap<QString, QByteArray> before = tree(app("Upgrade"));
        const QByteArray settings = tqtest::readFile(AppPaths::settingsFile());

        // A folder where the settings file should be: nothing can be written
        // (nor read: a regional package for every instrument passes the
        // regional check without the configuration type).
        const QString name = QStringLiteral("Kelvra_V3.1.0.zip");
        const QString path = download(name, tqtest::upgradeEntries(name, "B", "AreaConfigCh_001-6000-05.zip"));
        QVERIFY(QFile::remove(AppPaths::settingsFile()));
        QVERIFY(QDir().mkpath(AppPaths::settingsFile()));
        QString error;
        const bool ok = CloudUpgrade::notifyUpgradeTaskOver(path, 3, error);
        QVERIFY(QDir().rmdir(AppPaths::settingsFile()));
        QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), settings));

        QVERIFY(!ok);
        QCOMPARE(error, QStringLiteral("Save upgrade state failed"));
        QCOMPARE(tree(app("Upgrade")), before);
        QCOMPARE(upgradeWaits(), earlier);
        QCOMPARE(setting("ZipName"), earlier ? QStringLiteral("Kelvra_V3.0.0.zip") : QString());
        // The flag is free again and the next staging goes through.
        QCOMPARE(stageSound(name, "B"), QString());
        QCOMPARE(tqtest::readFile(app("Upgrade/TQ310")), QByteArray("program B"));
    }

    // The staged program is checked again after the copy: a copy that does
    // not match the checksum file (here a sync that damages it) is no staging.
    void theStagedCopyIsCheckedAgain()
    {
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.0.0.zip"), "A"), QString());
        const QMap<QString, QByteArray> before = tree(app("Upgrade"));

        const QString bin = app("syncbin");
        QVERIFY(tqtest::writeFile(bin + "/sync", "#!/bin/sh\nfor f in \"$TQ310_ROOT\"/Upgrade.new/TQ310; do\n"
                                                 "  [ -f \"$f\" ] && printf x >> \"$f\"\ndone\nexit 0\n"));
        QVERIFY(QFile::setPermissions(bin + "/sync", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        {
            tqtest::FakeToolEnv env;
            env.set("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
            QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.1.0.zip"), "B"), QStringLiteral("failed: Md5 error"));
        }
        QCOMPARE(tree(app("Upgrade")), before);
        QCOMPARE(setting("ZipName"), QStringLiteral("Kelvra_V3.0.0.zip"));
    }

    // One staging at a time: a second download end while one stages is
    // answered at once, and the first one finishes.
    void aSecondStagingWhileOneRunsIsRefused()
    {
        const QString first = download(QStringLiteral("Kelvra_V3.0.0.zip"),
                                       tqtest::upgradeEntries(QStringLiteral("Kelvra_V3.0.0.zip"), "A"));
        const QString second = download(QStringLiteral("Kelvra_V3.1.0.zip"),
                                        tqtest::upgradeEntries(QStringLiteral("Kelvra_V3.1.0.zip"), "B"));
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_CP_SLEEP", "1");
        QString firstError;
        QFuture<bool> running = QtConcurrent::run([&] { return CloudUpgrade::handleCloudUpgradeFile(first, firstError); });
        QTRY_VERIFY_WITH_TIMEOUT(!tqtest::ToolCalls::of("cp").isEmpty(), 10000);
        QString error;
        QVERIFY(!CloudUpgrade::notifyUpgradeTaskOver(second, 3, error));
        QCOMPARE(error, QStringLiteral("The upgrade is in progress"));
        running.waitForFinished();
        QVERIFY(running.result());
        QCOMPARE(tqtest::readFile(app("Upgrade/TQ310")), QByteArray("program A"));
        QCOMPARE(setting("ZipName"), QStringLiteral("Kelvra_V3.0.0.zip"));
        // The flag is free again.
        QCOMPARE(stageSound(QStringLiteral("Kelvra_V3.1.0.zip"), "B"), QString());
    }
};

TQ_TEST_MAIN(TestCloudUpgrade)
#include "tst_cloudupgrade.moc"
