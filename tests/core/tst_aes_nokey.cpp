// Without a valid key file nothing is enciphered and nothing leaks through
// in the clear. Its own process: the keys, once loaded, stay for the process.

#include "AreaConfigFixture.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "Config/aes.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/WirelessNetworkReport.h"
#include "Global/testvarsingleton.h"
#include "Util/file/csvfile.h"
#include "Util/result/errorcodeinterface.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <cstring>

class TestAesNoKey : public QObject
{
    Q_OBJECT

private slots:
    void missingOrMalformedKeyFileRefuses_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("one line") << QByteArray("2b7e151628aed2a6abf7158809cf4f3c\n") << true;
        QTest::newRow("short key") << QByteArray("2b7e151628aed2a6abf7158809cf4f\n2b7e151628aed2a6abf7158809cf4f3c\n")
                                   << true;
        QTest::newRow("not hex") << QByteArray("2b7e151628aed2a6abf7158809cf4fzz\n2b7e151628aed2a6abf7158809cf4f3c\n")
                                 << true;
    }
    void missingOrMalformedKeyFileRefuses()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFile::remove(aesKeyFile());
        if (present)
            QVERIFY(tqtest::writeFile(aesKeyFile(), content));
        QVERIFY(!getAesKey());
        QVERIFY(!getConfigKey());
        QByteArray data("plain text");
        QVERIFY(!encrypt_data_ecb(data));
        QCOMPARE(data, QByteArray("plain text"));
        QByteArray block(32, 'z');
        QVERIFY(!decrypt_data_ecb(block));
        QCOMPARE(block, QByteArray(32, 'z'));
    }

    // The record is enciphered with the data key, so a fallback to that key
    // would read it: only the configuration key may open it.
    void areaRecordNeedsTheConfigKey_data()
    {
        QTest::addColumn<QByteArray>("keyFile"); // empty: no key file
        QTest::newRow("no key file") << QByteArray();
        QTest::newRow("data key only") << QByteArray(tqtest::testDataKey().toHex() + '\n');
    }
    void areaRecordNeedsTheConfigKey()
    {
        QFETCH(QByteArray, keyFile);
        tqtest::TestRoot root;
        spdlog_init();
        if (!keyFile.isEmpty())
            QVERIFY(tqtest::writeFile(aesKeyFile(), keyFile));
        AreaConfig c = tqtest::makeAreaConfig("001-6000-00", "EN");
        QByteArray bytes(reinterpret_cast<const char*>(&c), sizeof c);
        const QByteArray dataKey = tqtest::testDataKey();
        QVERIFY(encrypt_data_ecb(bytes, reinterpret_cast<const unsigned char*>(dataKey.constData())));
        QVERIFY(tqtest::writeFile(root.path("pkg/AreaConfig.dat"), bytes));

        AreaConfig read;
        std::memset(&read, 0x5A, sizeof read);
        const AreaConfig untouched = read;
        QString why;
        QVERIFY(!parseConfig(root.path("pkg"), read, why));
        QCOMPARE(why, QString::fromUtf8("配置数据解密失败"));
        QCOMPARE(std::memcmp(&read, &untouched, sizeof read), 0);

        // Through the import: nothing of the record reaches the settings.
        const QString ini = AppPaths::settingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, ini);
        QVERIFY(tqtest::writeAreaConfigPackage(root.path("AreaConfig"), "AreaConfig_001-6000-00", bytes));
        QVERIFY(!importAreaConfig());
        QVERIFY(tqtest::logText("main").contains("parseConfig failed"));
        QCOMPARE(QSettings(ini, QSettings::IniFormat).allKeys(), QStringList({"AreaConfig/ConfigType"}));
        spdlog_deinit();
    }

    // Without the data key a Wi-Fi password is not stored at all, never in
    // the clear; the rest of the row is.
    void wifiPasswordWithoutKeyIsNotStored_data()
    {
        QTest::addColumn<bool>("olderRow");
        QTest::newRow("new row") << false;
        QTest::newRow("older row saved again") << true;
    }
    void wifiPasswordWithoutKeyIsNotStored()
    {
        QFETCH(bool, olderRow);
        tqtest::DatabaseTestRoot env;
        tqtest::TestDatabase db;
        QCOMPARE(qx::dao::create_table<WirelessNetworkReport>().type(), QSqlError::NoError);
        const QString secret = QStringLiteral("clear-pass-42");

        WirelessNetworkReport w;
        w.networkName = QStringLiteral("lab");
        w.password = QStringLiteral("{AES}earlier");
        QVERIFY(!w.setClearPassword(secret));
        QCOMPARE(w.password, QStringLiteral("{AES}earlier"));

        if (olderRow) {
            QVERIFY(tqtest::execSql(db.file(), {"INSERT INTO WirelessNetworkReport (networkName, password) "
                                                "VALUES ('lab', '" + secret + "')"}));
            QList<QSharedPointer<WirelessNetworkReport>> rows;
            QCOMPARE(qx::dao::fetch_all(rows).type(), QSqlError::NoError);
            QCOMPARE(rows.size(), 1);
            rows.at(0)->connectTime = QDateTime(QDate(2026, 5, 6), QTime(7, 8));
            QCOMPARE(qx::dao::save(rows.at(0)).type(), QSqlError::NoError);
        } else {
            w.password = secret; // a caller that skipped the protection
            QCOMPARE(qx::dao::save(w).type(), QSqlError::NoError);
        }
        const auto rows =
            tqtest::selectSql(db.file(), "SELECT networkName, password, connectTime FROM WirelessNetworkReport");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("lab"));
        QVERIFY(rows.at(0).at(1).isNull());
        if (olderRow)
            QVERIFY(!rows.at(0).at(2).isNull());
        else // the file never held it: no trace of it anywhere
            QVERIFY(!tqtest::readFile(db.file()).contains(secret.toUtf8()));
        QVERIFY(tqtest::logText("sql").contains("wifi password not stored: no data key"));
    }

    // A missing key file is an open stop fault of the boot kind with its own
    // text; the boot check does not solve it, and it is recorded once.
    void missingKeyFileIsAnOpenFault()
    {
        tqtest::DatabaseTestRoot env;
        spdlog_init();
        tqtest::TestDatabase db;
        QCOMPARE(qx::dao::create_table<DeviceSelfCheckReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        QFile::remove(aesKeyFile());
        TestVarSingleton::getInstance()->devState = 1;

        QVERIFY(!ErrorCodeInterface::checkCipherKey());
        QVERIFY(tqtest::logText("main").contains(aesKeyFile()));
        QVERIFY(!ErrorCodeInterface::checkCipherKey());
        ErrorCodeInterface::saveSelfCheckToDb(DeviceSelfCheckReport::BootSelfCheck, {}, {});
        const auto rows = tqtest::selectSql(db.file(), "SELECT faultCode, faultDesc, faultLevel, checkType, isSolve "
                                                       "FROM FaultInfoTable");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("E001.9"));
        QCOMPARE(rows.at(0).at(1).toString(), QString::fromUtf8("数据加密密钥文件缺失或无法读取"));
        QCOMPARE(rows.at(0).at(2).toInt(), 0);
        QCOMPARE(rows.at(0).at(3).toInt(), 1);
        QCOMPARE(rows.at(0).at(4).toInt(), 0);
        QCOMPARE(int(TestVarSingleton::getInstance()->devState), 3);
        QVERIFY(!ErrorCodeInterface::isDevStateOk());

        // Every refused run file is named in the log.
        const QString file = AppPaths::appPath("selfCheckFile/SelfCheck_1.csv");
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(!CsvFile::getInstance()->saveCsvFile(file, {"a", "b"}, true));
        QVERIFY(!QFile::exists(file));
        QVERIFY(tqtest::logText("main").contains("csv file refused, not written: " + file));
        spdlog_deinit();
    }

    // Last: provisioned later, the keys are found at the next use; a key file
    // left open to others is restricted to its owner.
    void keysProvisionedLaterAreUsed()
    {
        QVERIFY(tqtest::provisionTestKeys());
        QFile::setPermissions(aesKeyFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther);
        QVERIFY(getAesKey());
        QByteArray data("plain text");
        QVERIFY(encrypt_data_ecb(data));
        QCOMPARE(data.size(), 16);
        QCOMPARE(QFile::permissions(aesKeyFile()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                                     | QFile::WriteOther),
                 QFile::Permissions());
    }
};

TQ_TEST_MAIN(TestAesNoKey)
#include "tst_aes_nokey.moc"
