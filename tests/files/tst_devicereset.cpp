// The factory reset of files and settings: the settings file keeps only the
// device's identity, cloud and regional groups and gets the two reset keys;
// the data folders (the blood-typing photographs among them) are emptied
// but stay, with their dot entries; the three ini files go, other files of
// the settings folder stay; the tables stay and are empty.

#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/QRCodeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QSettings>

namespace {

// The folders a reset empties, below the application folder, and one
// system folder.
const QStringList kAppFolders = {"qcCsvFile",    "csvFile", "selfCheckFile", "IMG",         "logs", "httplog",
                                 "CloudUpgrade", "Upgrade", "DiskUpgrade",   "CloudQRCode", "Dump", "BloodTypeImages"};

QStringList emptiedFolders()
{
    QStringList out;
    for (const QString& f : kAppFolders)
        out << AppPaths::appPath(f);
    out << AppPaths::sysPath("/opt/http_upgrade");
    return out;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

int rows(const QString& table)
{
    const auto r = tqtest::selectSql(tqtest::mainDatabaseFile(), QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return r.isEmpty() ? -1 : r.first().first().toInt();
}

QSettings* openIni()
{
    auto* s = new QSettings(AppPaths::settingsFile(), QSettings::IniFormat);
    s->setIniCodec("UTF-8");
    return s;
}

} // namespace

class TestDeviceReset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setDbPauseMs(0); }

    void init()
    {
        m_env = std::make_unique<tqtest::DatabaseTestRoot>();
        m_db = std::make_unique<tqtest::TestDatabase>();
        sqlInit(QStringLiteral("TQ310.db"));
    }

    void cleanup()
    {
        m_db.reset();
        m_env.reset();
    }

    void resetKeepsIdentityAndEmptiesData()
    {
        const QString ini = AppPaths::settingsFile();
        Config::writeIniPara("DeviceOption", {"SNcode", "LanguageType", "Reset"}, {"60000123", 2, false}, ini);
        Config::writeIniPara("CloudService", {"ServiceType", "IsImportDb", "Url"}, {0, false, "https://x.test"}, ini);
        Config::writeIniPara("AreaConfig", {"ConfigType", "CloudBussEnable"}, {"001-6000-00", true}, ini);
        Config::writeIniPara("SystemSetting", {"KbVoiceValue"}, {5}, ini);
        Config::writeIniPara("Network", {"NetworkPage"}, {0}, ini);
        Config::writeIniPara("QcSetting", {"Lot"}, {"L1"}, ini);
        Config::writeIniPara("Deviceoption", {"Case"}, {"other case is another group"}, ini);

        for (const char* f : {"initFile/hospitalInformation.ini", "initFile/hospitalInformation-reset.ini",
                              "initFile/init-reset.ini", "initFile/ProStatus.dat"})
            QVERIFY(tqtest::writeFile(AppPaths::appPath(f), "x"));
        // Outside every emptied folder; a link to it inside one must go as
        // a link only.
        QVERIFY(tqtest::writeFile(AppPaths::appPath("outside/kept.txt"), "kept"));
        for (const QString& folder : emptiedFolders()) {
            QVERIFY(tqtest::writeFile(folder + "/data.csv", "d"));
            QVERIFY(tqtest::writeFile(folder + "/sub/deeper/file.bin", "d"));
            QVERIFY(tqtest::writeFile(folder + "/sub/.hidden-inside", "d"));
            QVERIFY(tqtest::writeFile(folder + "/.keep", "dot"));
            QVERIFY(tqtest::writeFile(folder + "/.cache/entry", "dot"));
            QVERIFY(QFile::link(AppPaths::appPath("outside"), folder + "/link-to-outside"));
        }
        QVERIFY(tqtest::writeFile(AppPaths::appPath("BloodTypeImages/20260101120000/finish.png"), "photo"));

        TestReport t;
        t.pid = "p1";
        QCOMPARE(qx::dao::insert(t).type(), QSqlError::NoError);
        QCReport q;
        QCOMPARE(qx::dao::insert(q).type(), QSqlError::NoError);
        QRCodeTable code;
        code.cardLot = "L1";
        QCOMPARE(qx::dao::save(code).type(), QSqlError::NoError);
        const QStringList tablesBefore = tqtest::tableNames(tqtest::mainDatabaseFile());

        TQFileInterface::deviceFormatting();

        std::unique_ptr<QSettings> s(openIni());
        QStringList groups = s->childGroups();
        groups.sort();
        QCOMPARE(groups, QStringList({"AreaConfig", "CloudService", "DeviceOption"}));
        QCOMPARE(s->value("DeviceOption/SNcode").toString(), QString("60000123"));
        QCOMPARE(s->value("DeviceOption/LanguageType").toInt(), 2);
        QCOMPARE(s->value("AreaConfig/ConfigType").toString(), QString("001-6000-00"));
        QCOMPARE(s->value("CloudService/Url").toString(), QString("https://x.test"));
        QCOMPARE(Config::readIniPara("CloudService", "ServiceType", 0, ini), 1);
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini), true);

        for (const char* f :
             {"initFile/hospitalInformation.ini", "initFile/hospitalInformation-reset.ini", "initFile/init-reset.ini"})
            QVERIFY2(!QFileInfo::exists(AppPaths::appPath(f)), f);
        QVERIFY(QFileInfo::exists(AppPaths::appPath("initFile/ProStatus.dat")));
        for (const QString& folder : emptiedFolders()) {
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
            QCOMPARE(entries(folder), QStringList({".cache", ".keep"}));
            QCOMPARE(entries(folder + "/.cache"), QStringList({"entry"}));
        }
        QCOMPARE(tqtest::readFile(AppPaths::appPath("outside/kept.txt")), QByteArray("kept"));

        QCOMPARE(tqtest::tableNames(tqtest::mainDatabaseFile()), tablesBefore);
        for (const QString& table : tablesBefore)
            QVERIFY2(rows(table) == 0, qPrintable(table + " not empty"));
        QCOMPARE(rows("TestReport"), 0);
        QCOMPARE(rows("QCReport"), 0);
        QCOMPARE(rows("QRCodeTable"), 0);
    }

    // Nothing to remove: every step still runs, the keys are written.
    void resetOnAnEmptyInstrument()
    {
        TQFileInterface::deviceFormatting();
        QCOMPARE(Config::readIniPara("CloudService", "ServiceType", 0, AppPaths::settingsFile()), 1);
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, AppPaths::settingsFile()), true);
        QCOMPARE(rows("TestReport"), 0);
        // The self-check tables are made anew.
        QVERIFY(tqtest::tableNames(tqtest::mainDatabaseFile()).contains("DeviceSelfCheckReport"));
        QVERIFY(tqtest::tableNames(tqtest::mainDatabaseFile()).contains("FaultInfoTable"));
    }

private:
    std::unique_ptr<tqtest::DatabaseTestRoot> m_env;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestDeviceReset)
#include "tst_devicereset.moc"
