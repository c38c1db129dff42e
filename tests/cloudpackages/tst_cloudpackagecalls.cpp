// The log, upgrade and card-code operations of the callback object as the
// cloud library calls them: from the stand-in library's own thread, with
// the library's records and UTF-8 texts.

#include "CardCodeFiles.h"
#include "CardCodes.h"
#include "CloudLib.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "UpgradePackages.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>

#include <memory>

class TestCloudPackageCalls : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tqtest::DatabaseTestRoot> m_root;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    // Declared last, so even without cleanup() the members would be destroyed in the order
    // library, database, root.
    std::unique_ptr<cloudlib::Registered> m_lib;

    QString app(const QString& rel) const { return m_root->testRoot().path(rel); }
    // The library's interface takes std::string, so paths and names are converted explicitly as
    // UTF-8 and do not depend on the local 8-bit encoding.
    static std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

private slots:
    // Qt Test runs this once, after the last test. The library's thread is therefore stopped here
    // and not in cleanup(), which runs between tests too.
    void cleanupTestCase() { HttpCommonStandIn::stopLibraryThread(); }

    // Runs before each test function and again before each data row, so upgradeOffers() gets four
    // separate fixtures.
    void init()
    {
        // The root comes first: app() dereferences m_root, and the folders and test files below
        // are placed through it.
        m_root = std::make_unique<tqtest::DatabaseTestRoot>();
        m_db = std::make_unique<tqtest::TestDatabase>();
        QVERIFY(createTable<QRCodeTable>(QStringLiteral("QRCodeTable")));
        for (const char* folder : {"CloudUpgrade", "Upgrade", "CloudQRCode", "CloudLog", "LogTemp", "download"})
            QDir().mkpath(app(folder));
        // The serial number becomes the start of the archive name: "SN9" and the request id
        // "REQ-7" give "SN9-REQ-7.tar.gz".
        tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {QStringLiteral("SN9")},
                             AppPaths::settingsFile());
        // The regional check compares this id with the regional package inside an upgrade; with
        // another id the staging test would end in a refusal.
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("ConfigType")},
                             {QStringLiteral("001-6000-00")}, AppPaths::settingsFile());
        m_lib = std::make_unique<cloudlib::Registered>();
    }
    void cleanup()
    {
        // Taken down in reverse order of init(): the registration goes while the database and
        // folders its callbacks work on still exist.
        m_lib.reset();
        m_db.reset();
        m_root.reset();
    }

    // The archive record, the archive itself and its deletion.
    void logArchiveRoundTrip()
    {
        QVERIFY(tqtest::writeFile(app("logs/20240102/20240102_090000/cloud.txt"), "cloud lines\n"));
        LogFileUploadInfo info;
        // Starts as the opposite of the expected answer, so a lambda that never ran cannot pass
        // for a success. The result of call() is checked separately from the callback's own
        // answer.
        bool ok = false;
        const std::vector<std::string> paths{utf8(app("logs/20240102"))};
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getLogFile("REQ-7", paths, info); }));
        QVERIFY(ok);
        QCOMPARE(info.fileName, std::string("SN9-REQ-7.tar.gz"));
        // The folder ends with a slash, so folder and name can be joined without adding one.
        QCOMPARE(info.filePath, utf8(app("CloudLog/")));
        QVERIFY(info.fileReady);
        const ToolRun list =
            runTool(QStringLiteral("tar"), {QStringLiteral("-tzf"), app("CloudLog/SN9-REQ-7.tar.gz")}, 30000);
        // The listing must hold the full absolute path, as the archive stores its members with the
        // leading slash.
        QVERIFY(QString::fromUtf8(list.output).contains(app("logs/20240102/20240102_090000/cloud.txt")));

        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.deleteLogFile(info.filePath, info.fileName); }));
        QVERIFY(ok);
        QVERIFY(!QFile::exists(app("CloudLog/SN9-REQ-7.tar.gz")));
        // Deleting what is not there is still answered true.
        ok = false;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.deleteLogFile(info.filePath, info.fileName); }));
        QVERIFY(ok);
    }

    // A refused request leaves the record as the library passed it.
    void refusedLogRequestsLeaveTheRecord()
    {
        LogFileUploadInfo info;
        info.fileName = "as passed";
        info.filePath = "/as/passed/";
        bool ok = true;
        const std::vector<std::string> paths{utf8(app("initFile/init.ini"))};
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getLogFile("ID", paths, info); }));
        QVERIFY(!ok);
        // An empty path list is no ground for refusal, as it packs the placeholder folder; it is
        // the id "../ID" that is refused here, for its dots and slash.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getLogFile("../ID", {}, info); }));
        QVERIFY(!ok);
        QCOMPARE(info.fileName, std::string("as passed"));
        QCOMPARE(info.filePath, std::string("/as/passed/"));
        QVERIFY(!info.fileReady);

        ok = false;
        // This request is answered true although it provides no archive: the record stays
        // untouched and fileReady stays false, so the bool alone does not mean that there is a
        // file to upload.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getOskeldLogFile("a", "b", "c", info); }));
        QVERIFY(ok);
        QCOMPARE(info.fileName, std::string("as passed"));
        QCOMPARE(info.filePath, std::string("/as/passed/"));
        QVERIFY(!info.fileReady);
    }

    // Only the first digit of the version counts: "V10.0" is read as 1 and is refused like
    // "V2.9.9", while "V3.0.0" passes. "kelvra_V3.1.zip" would pass by its version, so its row
    // shows that the name is matched with regard to case. A wanted offer leaves the reason text
    // alone.
    void upgradeOffers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("V3.0.0") << "Kelvra_V3.0.0.zip" << true << "as passed";
        QTest::newRow("V2.9.9") << "Kelvra_V2.9.9.zip" << false << "Outdated Version";
        QTest::newRow("V10.0") << "Kelvra_V10.0.zip" << false << "Outdated Version";
        QTest::newRow("kelvra_") << "kelvra_V3.1.zip" << false << "Upgrade package name error";
    }
    void upgradeOffers()
    {
        QFETCH(QString, name);
        QFETCH(bool, wanted);
        QFETCH(QString, reason);
        std::string error = "as passed";
        bool ok = !wanted;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.setUpdateFileDownloadState(utf8(name), error); }));
        QCOMPARE(ok, wanted);
        QCOMPARE(QString::fromStdString(error), reason);
    }

    // A finished download is staged while the library's thread waits.
    void aFinishedDownloadIsStaged()
    {
        const QString name = QStringLiteral("Kelvra_V3.0.0.zip");
        const QString path = app("download/") + name;
        // The entries are built from the package name because only a top folder named like the
        // package is unpacked. The tag "L" marks the contents, so the staged files can be traced
        // to this package.
        QVERIFY(tqtest::writeZip(path, tqtest::upgradeEntries(name, "L")));
        std::string error = "as passed";
        bool ok = true;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            // Any value that is not the success value will do here; the refusal must come before
            // staging, so the same path can be used again below.
            ok = lib.notifyUpgradeTaskOver(utf8(path), EM_UpgradeTaskOverType(2), error);
        }));
        QVERIFY(!ok);
        QCOMPARE(error, std::string("UpgradeTaskOverType is not Successed"));
        QVERIFY(!QFile::exists(app("Upgrade/TQ310")));

        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            ok = lib.notifyUpgradeTaskOver(utf8(path), UPGRADE_TASK_SUCCEEDED, error);
        }));
        QVERIFY(ok);
        // Success clears the text, here the reason left by the refused call. An accepted offer, by
        // contrast, leaves it as passed.
        QCOMPARE(error, std::string());
        QCOMPARE(tqtest::readFile(app("Upgrade/TQ310")), QByteArray("program L"));
        QCOMPARE(tqtest::readFile(app("Upgrade/TQ310_MCU.bin")), QByteArray("firmware L"));
        QVERIFY(QFile::exists(app("Upgrade/MD5")));
        // This recorded name is what lets the next call recognise the package as already staged.
        QCOMPARE(Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("ZipName"), "",
                                     AppPaths::settingsFile()),
                 name);

        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            ok = lib.notifyUpgradeTaskOver(utf8(path), UPGRADE_TASK_SUCCEEDED, error);
        }));
        QVERIFY(ok);
        // A repeat is answered true but with a text, so a filled error text does not by itself
        // mean failure.
        QCOMPARE(error, std::string("The upgrade has been completed"));
    }

    // An offered card-code file, downloaded and installed.
    void aCardCodeFileIsOfferedAndInstalled()
    {
        tqtest::CardSpec card;
        card.panel = QStringLiteral("PT");
        card.made = QDate(2024, 1, 5);
        card.months = 1;
        const QString code = tqtest::CardCodes::code(card);
        const QString lot = tqtest::CardCodes::lot(card);
        // File name, batch number and the later table query all use the same lot, and the "V2.0"
        // in the name agrees with m_version.
        const QString fileName = QStringLiteral("Code%1-V2.0.zip").arg(lot);

        ItemFileInfo info;
        info.m_fileName = utf8(fileName);
        info.m_version = "V2.0";
        info.m_kitName = "PT";
        info.m_kitBatchNumber = utf8(QStringLiteral("Code") + lot);
        info.m_releaseDate = "2024-01-31";
        info.m_updateStatus = 1;
        std::string error = "as passed";
        bool ok = false;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getIsDownloadItemFileState(info, error); }));
        QVERIFY(ok);
        QCOMPARE(error, std::string("as passed"));

        // A damaged file first: its sum in upper case.
        QByteArray dat = tqtest::cardCodeDat(code);
        // The sum follows the first carriage return. Only that part is changed: "X\rab12" would
        // become "X\rAB12", so the code itself stays intact and the refusal comes from comparing
        // the sum with regard to case.
        const int cr = dat.indexOf('\r');
        const QString broken =
            tqtest::writeCardCodePackage(app("download"), fileName, dat.left(cr + 1) + dat.mid(cr + 1).toUpper());
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            ok = lib.updateItemFileToDatebase(utf8(broken), "2024-01-31", error);
        }));
        QVERIFY(!ok);
        QCOMPARE(error, std::string("md5 failed"));

        // Uses the same folder and file name as the damaged package, so it may be written only
        // after that one has been tried.
        const QString sound = tqtest::writeCardCodePackage(app("download"), fileName, dat);
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            ok = lib.updateItemFileToDatebase(utf8(sound), "2024-01-31", error);
        }));
        QVERIFY(ok);
        QCOMPARE(error, std::string());
        QList<QRCodeTable_ptr> rows;
        qx::QxSqlQuery query("WHERE cardLot = :lot");
        query.bind(":lot", lot);
        QCOMPARE(qx::dao::fetch_by_query(query, rows).type(), QSqlError::NoError);
        // Exactly one row also shows that the damaged file left none behind.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->qrCode, code);
        QCOMPARE(rows.first()->uVersion, QStringLiteral("V2.0"));
        // A one-month card made on 5 January 2024 is stored with the last day of February, the
        // 29th in a leap year; counting 30 days from its making would give 4 February.
        QCOMPARE(rows.first()->effectivenDate, QDate(2024, 2, 29));

        // The same release offered again is not wanted any more.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getIsDownloadItemFileState(info, error); }));
        QVERIFY(!ok);
        // The table now holds V2.0 for this lot, and an equal version counts as old, not just a
        // lower one.
        QCOMPARE(error, std::string("QR code of the old version"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
TQ_TEST_MAIN(TestCloudPackageCalls)
#include "tst_cloudpackagecalls.moc"
