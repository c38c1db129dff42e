// The package maker of tools/upgradepackage, run on stand-in files of the
// least sizes the instrument stages: the zip and its one top folder follow
// the package naming, the checksum file matches the files, by default the
// package is of a version above the built one that the packed program then
// reports, it fits the instruments it is made for (by default the one whose
// settings it is given or whose stick it is written to, and no id handed to
// an instrument without one), its regional package imports at the next start
// where it should, and files below the least sizes are refused.

#include "AreaConfigFixture.h"
#include "TestKeys.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace {

// The least sizes of the staging dialog: 60 frames of 512 KiB and of 1 KiB.
const int kAppLeast = 59 * 524288 + 1;
const int kMcuLeast = 60417;

QByteArray md5(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
}

// A file of the given size that starts with a tag, so two differ.
QByteArray standIn(const QByteArray& tag, int size)
{
    QByteArray b = tag;
    b.append(QByteArray(size - tag.size(), '\x5a'));
    return b;
}

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList& args)
{
    ToolRun run;
    QProcess p;
    p.start(QStringLiteral(TQ310_UPGRADE_TOOL), args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        run.err = QStringLiteral("the tool did not end");
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// Entry names of a zip, as unzip lists them.
QStringList zipEntries(const QString& zip)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    if (!p.waitForFinished(30000))
        return {QStringLiteral("<unzip did not end>")};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString ini(const QString& group, const QString& key)
{
    return Config::readIniPara(group, key, QStringLiteral("<none>"), AppPaths::settingsFile());
}

// The text of a version as the program holds it: UTF-16 units.
QByteArray unitsOf(const QString& version)
{
    return QByteArray(reinterpret_cast<const char*>(version.utf16()), version.size() * 2);
}

// About shows a version without its last number.
QString shownOnAbout(const QString& version)
{
    return version.left(version.lastIndexOf(QLatin1Char('.')));
}

} // namespace

class TestUpgradePackageTool : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
        QVERIFY(tqtest::provisionTestKeys());
    }
    void cleanup() { m_root.reset(); }

    void makes_data()
    {
        QTest::addColumn<QString>("config");     // --config, empty: none given
        QTest::addColumn<QString>("instrument"); // the instrument's ConfigType
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("settings");   // how the tool finds them: "", "option" or "stick"
        QTest::addColumn<QString>("version");    // --version, empty: none given
        QTest::addColumn<bool>("ownFirmware");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("idAfter");    // ConfigType after the check and the import
        QTest::addColumn<bool>("imports");       // the start-up import takes the regional package
        // Without an instrument's settings the package fits any and hands no id.
        QTest::newRow("defaults, no settings") << "" << "" << "" << "" << "" << false << true << "" << false;
        QTest::newRow("defaults, no settings, instrument with an id")
            << "" << "001-6000-02" << "" << "" << "" << false << true << "001-6000-02" << false;
        QTest::newRow("the id of the run whose stick it is")
            << "" << "001-6000-02" << "" << "stick" << "" << false << true << "001-6000-02" << true;
        QTest::newRow("the id of the serial number in the settings")
            << "" << "" << "63012345" << "option" << "" << false << true << "001-6000-03" << true;
        QTest::newRow("for one id") << "001-6000-02" << "001-6000-02" << "" << "" << "" << false << true
                                    << "001-6000-02" << true;
        QTest::newRow("own firmware and version") << "001-6000-01" << "001-6000-01" << "" << "" << "V3.0.16" << true
                                                  << true << "001-6000-01" << true;
        QTest::newRow("for another instrument") << "001-6000-02" << "001-6000-01" << "" << "" << "" << false << false
                                                << "001-6000-01" << false;
    }

    void makes()
    {
        QFETCH(QString, config);
        QFETCH(QString, instrument);
        QFETCH(QString, serial);
        QFETCH(QString, settings);
        QFETCH(QString, version);
        QFETCH(bool, ownFirmware);
        QFETCH(bool, fits);
        QFETCH(QString, idAfter);
        QFETCH(bool, imports);
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("ConfigType")}, {instrument},
                             AppPaths::settingsFile());
        tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {serial},
                             AppPaths::settingsFile());
        // A desktop run's tree: the stick below its system root, the
        // application root with the settings and keys beside it.
        const QString tree = m_root->path("run/sys");
        QString stick = m_root->path("stick");
        if (settings == QLatin1String("stick")) {
            stick = tree + QStringLiteral("/mnt/usb/sdb1");
            QVERIFY(QDir().mkpath(tree + QStringLiteral("/root/TQ310/initFile")));
            QVERIFY(QFile::copy(AppPaths::settingsFile(), tree + QStringLiteral("/root/TQ310/initFile/init.ini")));
            QVERIFY(QFile::copy(QFileInfo(AppPaths::settingsFile()).absolutePath() + QStringLiteral("/aes.key"),
                                tree + QStringLiteral("/root/TQ310/initFile/aes.key")));
        }

        // A stand-in program that holds the built version as the program does.
        const QString built = DevVersion::getInstance()->m_appVersion;
        QByteArray app = standIn("program " + version.toLatin1() + ' ' + unitsOf(built) + ' ', kAppLeast);
        QVERIFY(tqtest::writeFile(m_root->path("in/TQ310"), app));
        QByteArray mcu = standIn("firmware", kMcuLeast);
        QStringList args = {QStringLiteral("--app"), m_root->path("in/TQ310"), QStringLiteral("--out"), stick};
        if (ownFirmware) {
            QVERIFY(tqtest::writeFile(m_root->path("in/mcu.bin"), mcu));
            args << QStringLiteral("--mcu") << m_root->path("in/mcu.bin");
        }
        if (settings == QLatin1String("option"))
            args << QStringLiteral("--settings") << AppPaths::settingsFile();
        const bool ownVersion = !version.isEmpty();
        if (ownVersion)
            args << QStringLiteral("--version") << version;
        if (!config.isEmpty())
            args << QStringLiteral("--config") << config;

        const ToolRun run = runTool(args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList written = QDir(stick).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(written.size(), 1);
        const QString name = written.first();
        if (!ownVersion) {
            // Above the built version, and About shows the difference.
            version = getUpdateVersion(name);
            QVERIFY2(versionSort(name, QStringLiteral("Kelvra_TQ310_") + built + QStringLiteral(".zip")),
                     qPrintable(version));
            QVERIFY2(shownOnAbout(version) != shownOnAbout(built), qPrintable(version));
            QCOMPARE(version.size(), built.size());
            app.replace(unitsOf(built), unitsOf(version));
        }

        // One zip, named by the package rules, nothing else left behind.
        QVERIFY(name.startsWith(QLatin1String("Kelvra_")));
        QVERIFY(name.endsWith(QLatin1Char('_') + version + QStringLiteral(".zip")));
        QCOMPARE(getUpdateVersion(name), version);
        QVERIFY(DevVersion::getInstance()->compare(name));
        const QString zip = stick + QLatin1Char('/') + name;
        QCOMPARE(run.out.split(QLatin1Char('\n')).first(), zip);
        // An ordinary file, as any other this process writes.
        QVERIFY(tqtest::writeFile(m_root->path("probe"), "x"));
        QCOMPARE(QFileInfo(zip).permissions(), QFileInfo(m_root->path("probe")).permissions());

        // One top folder named like the zip, holding the three files and one
        // regional package.
        const QString top = QFileInfo(name).completeBaseName();
        QStringList files;
        for (const QString& e : zipEntries(zip)) {
            QVERIFY2(e.startsWith(top + QLatin1Char('/')), qPrintable(e));
            if (!e.endsWith(QLatin1Char('/')))
                files << e.mid(top.size() + 1);
        }
        files.sort();
        QCOMPARE(files.size(), 4);
        QCOMPARE(files.at(0), QStringLiteral("MD5"));
        QCOMPARE(files.at(1), QStringLiteral("TQ310_APP_") + version);
        QCOMPARE(files.at(2), QStringLiteral("TQ310_MCU_") + version + QStringLiteral(".bin"));
        QVERIFY(files.at(3).startsWith(QLatin1String("rootfs/root/TQ310/AreaConfig/AreaConfig")));
        QVERIFY(files.at(3).endsWith(QLatin1String(".zip")));
        QCOMPARE(files.at(3).count(QLatin1Char('/')), 4);

        // Unpacked as the instrument does it.
        const QString work = m_root->path("DiskUpgrade");
        QVERIFY(QDir().mkpath(work));
        QVERIFY(Config::upzipInThread({{QStringLiteral("unzip"), QStringLiteral("-o"), zip, QStringLiteral("-d"), work}},
                                      120000));
        const QString pkg = work + QLatin1Char('/') + top;
        // The program holds the package's version where it held the built
        // one (a version of another length leaves it as it was).
        QCOMPARE(tqtest::readFile(pkg + QStringLiteral("/TQ310_APP_") + version), app);
        const QByteArray mcuPacked = tqtest::readFile(pkg + QStringLiteral("/TQ310_MCU_") + version + QStringLiteral(".bin"));
        if (ownFirmware) {
            QCOMPARE(mcuPacked, mcu);
        } else {
            // The simulated board reports the version a stand-in names.
            QVERIFY(mcuPacked.size() >= kMcuLeast);
            QVERIFY(mcuPacked.startsWith("TQ310 control-board firmware stand-in " + version.toLatin1() + '\n'));
        }
        mcu = mcuPacked;
        QCOMPARE(tqtest::readFile(pkg + QStringLiteral("/MD5")),
                 "TQ310_MD5=" + md5(app) + "\nTQ310_MCU_MD5=" + md5(mcu) + "\n");
        QVERIFY(TQFileInterface::chkUpgradeMd5(pkg));

        QCOMPARE(DevVersion::getInstance()->checkAreaConfig(pkg), fits);
        QCOMPARE(ini(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType")), idAfter);
        if (!fits)
            return;

        // The start script's copy over "/" puts the regional package where
        // the start-up import looks; the import takes it.
        const QString areaDir = AppPaths::appPath(QStringLiteral("AreaConfig"));
        QVERIFY(QDir().mkpath(areaDir));
        const QString regional = pkg + QLatin1Char('/') + files.at(3);
        QVERIFY(QFile::copy(regional, areaDir + QLatin1Char('/') + QFileInfo(regional).fileName()));
        QCOMPARE(importAreaConfig(), imports);
        QCOMPARE(ini(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType")), idAfter);
        if (!imports)
            return;
        // The record keeps the program's defaults: every link and feature on,
        // every language offered.
        for (const char* key : {"TimeSync", "WifiEnable", "PlexaEn", "LisEn", "CloudBussEnable", "OtaEnable",
                                "UpdateTiming", "UploadResult"})
            QVERIFY2(Config::readIniPara(QStringLiteral("AreaConfig"), QString::fromLatin1(key), false,
                                         AppPaths::settingsFile()),
                     key);
        QCOMPARE(ini(QStringLiteral("AreaConfig"), QStringLiteral("Languages")), QString());
        QCOMPARE(ini(QStringLiteral("AreaConfig"), QStringLiteral("VarnelEdition")), QStringLiteral("false"));
        QVERIFY(!QFileInfo::exists(areaDir));
    }

    // The maker finds the built version in the program as its UTF-16 text,
    // held once, to put the package's version in its place.
    void builtProgramHoldsItsVersionOnce()
    {
        const QByteArray program = tqtest::readFile(QStringLiteral(TQ310_PROGRAM));
        QVERIFY(program.size() > kAppLeast);
        QCOMPARE(program.count(unitsOf(DevVersion::getInstance()->m_appVersion)), 1);
    }

    void refuses_data()
    {
        QTest::addColumn<int>("appSize");
        QTest::addColumn<int>("mcuSize"); // 0: no --mcu, -1: a missing file
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("says");
        QTest::newRow("program one byte short") << kAppLeast - 1 << 0 << "" << "bytes";
        QTest::newRow("firmware one byte short") << kAppLeast << kMcuLeast - 1 << "" << "bytes";
        QTest::newRow("firmware missing") << kAppLeast << -1 << "" << "firmware";
        QTest::newRow("program missing") << -1 << 0 << "" << "program";
        QTest::newRow("version without V") << kAppLeast << 0 << "--version=3.0.15" << "version";
        QTest::newRow("version with a field break") << kAppLeast << 0 << "--version=V3_0" << "version";
        QTest::newRow("id with a field break") << kAppLeast << 0 << "--config=001_6000" << "configuration id";
    }

    void refuses()
    {
        QFETCH(int, appSize);
        QFETCH(int, mcuSize);
        QFETCH(QString, extra);
        QFETCH(QString, says);
        if (appSize >= 0)
            QVERIFY(tqtest::writeFile(m_root->path("in/TQ310"), standIn("program", appSize)));
        QStringList args = {QStringLiteral("--app"), m_root->path("in/TQ310"), QStringLiteral("--out"),
                            m_root->path("stick")};
        if (mcuSize > 0)
            QVERIFY(tqtest::writeFile(m_root->path("in/mcu.bin"), standIn("firmware", mcuSize)));
        if (mcuSize != 0)
            args << QStringLiteral("--mcu") << m_root->path("in/mcu.bin");
        if (!extra.isEmpty())
            args << extra;
        const ToolRun run = runTool(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(QLatin1String("make-upgrade-package: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        QVERIFY(QDir(m_root->path("stick")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestUpgradePackageTool)
#include "tst_upgradepackagetool.moc"
