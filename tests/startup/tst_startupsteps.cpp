// The start-up steps: working folders, time zone on a first start, core-dump
// pruning, network start-up and the start-up log texts.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "main/startup.h"

namespace {

QString ini() { return AppPaths::settingsFile(); }

QDateTime dateSetTo()
{
    const QList<QStringList> calls = tqtest::ToolCalls::of("date");
    for (const QStringList& c : calls)
        if (c.size() == 2 && c.at(0) == "-s")
            return QDateTime::fromString(c.at(1), "yyyy-MM-dd hh:mm:ss");
    return QDateTime();
}

} // namespace

class TestStartupSteps : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<tqtest::TestRoot>(); }
    void cleanup()
    {
        QDir::setCurrent(QDir::tempPath());
        m_root.reset();
    }

    void initDirCreatesTheWorkingFolders()
    {
        initDir();
        for (const char* f : {"csvFile", "Upgrade", "DiskUpgrade", "IMG", "initFile", "qcCsvFile", "selfCheckFile",
                              "selfCheckFile/Production", "Dump", "AreaConfig"})
            QVERIFY2(QFileInfo(m_root->path(f)).isDir(), f);
        QCOMPARE(QDir::currentPath(), QDir(m_root->root()).canonicalPath());
    }

    void firstZoneFollowsTheLanguage_data()
    {
        QTest::addColumn<int>("lan");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("shiftHours");
        QTest::newRow("ES") << 3 << "Europe/London" << 0;
        QTest::newRow("CHT") << 11 << "Asia/Shanghai" << -8;
        QTest::newRow("20 counts as CHN") << 20 << "Asia/Shanghai" << -8;
    }
    void firstZoneFollowsTheLanguage()
    {
        QFETCH(int, lan);
        QFETCH(QString, zone);
        QFETCH(int, shiftHours);
        Config::writeIniPara("DeviceOption", {"CurLan"}, {lan}, ini());
        const QDateTime before = QDateTime::currentDateTime();
        setTimeZone();
        QCOMPARE(Config::readIniPara("AreaConfig", "TimeZone", QString(), ini()), zone);
        const QDateTime set = dateSetTo();
        QVERIFY(set.isValid());
        QVERIFY(qAbs(before.addSecs(shiftHours * 3600).secsTo(set)) < 60);
        QCOMPARE(tqtest::ToolCalls::of("hwclock"), QList<QStringList>({{"--utc", "--systohc"}}));
    }

    void storedZoneLeavesTheClocksAlone()
    {
        Config::writeIniPara("AreaConfig", {"TimeZone"}, {"Europe/Paris"}, ini());
        setTimeZone();
        QVERIFY(!dateSetTo().isValid());
        QVERIFY(tqtest::ToolCalls::of("hwclock").isEmpty());
    }

    void dumpsArePruned()
    {
        QVERIFY(QDir().mkpath(m_root->path("Dump")));
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < 5; ++i) {
            const QString f = m_root->path(QString("Dump/dump-TQ310-%1").arg(i));
            QVERIFY(tqtest::writeFile(f, "core"));
            QFile file(f);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(now.addSecs(-600 + i * 60), QFileDevice::FileModificationTime));
        }
        checkDump();
        QCOMPARE(QDir(m_root->path("Dump")).entryList(QDir::Files, QDir::Name),
                 QStringList({"dump-TQ310-3", "dump-TQ310-4"}));
    }

    void oldDumpGoesEvenWhenFew()
    {
        QVERIFY(QDir().mkpath(m_root->path("Dump")));
        QVERIFY(tqtest::writeFile(m_root->path("Dump/old"), "core"));
        QVERIFY(tqtest::writeFile(m_root->path("Dump/new"), "core"));
        QFile old(m_root->path("Dump/old"));
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addMonths(-2), QFileDevice::FileModificationTime));
        old.close();
        checkDump();
        QCOMPARE(QDir(m_root->path("Dump")).entryList(QDir::Files), QStringList({"new"}));
        checkDump(); // again, and without a folder
        QVERIFY(QDir(m_root->path("Dump")).removeRecursively());
        checkDump();
    }

    void network_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wifi");
        QTest::addColumn<int>("pageAfter");
        QTest::addColumn<QString>("log");
        QTest::newRow("wifi road") << 2 << true << 2 << "MAC is emptynetPage:2;isWifiEnable:1;";
        QTest::newRow("wifi not allowed") << 1 << false << 0
                                          << "MAC is emptynetPage:1;isWifiEnable:0;ipType:1;Ethernet   ip=10.0.0.5"
                                             "Ethernet   mask=255.255.255.0Ethernet   gw=10.0.0.1";
        QTest::newRow("page 2, wifi not allowed") << 2 << false << 2
                                                  << "MAC is emptynetPage:2;isWifiEnable:0;ipType:1;Ethernet   "
                                                     "ip=10.0.0.5Ethernet   mask=255.255.255.0Ethernet   gw=10.0.0.1";
    }
    void network()
    {
        QFETCH(int, page);
        QFETCH(bool, wifi);
        QFETCH(int, pageAfter);
        QFETCH(QString, log);
        Config::writeIniPara("Network", {"NetworkPage"}, {page}, ini());
        Config::writeIniPara("AreaConfig", {"WifiEnable"}, {wifi}, ini());
        Config::writeIniPara("Ethernet", {"ipMethodType", "ip", "mask", "gw"}, {1, "10.0.0.5", "255.255.255.0", "10.0.0.1"},
                             ini());
        QCOMPARE(initNetWork(), log);
        QCOMPARE(Config::readIniPara("Network", "NetworkPage", -1, ini()), pageAfter);
    }

    void macAddressMovesToItsNewPlace()
    {
        Config::writeIniPara("Ethernet", {"MacAddr"}, {"02:00:00:00:00:01"}, ini());
        Config::writeIniPara("Network", {"NetworkPage"}, {1}, ini());
        QCOMPARE(initNetWork(), QString("netPage:1;isWifiEnable:1;"));
        QCOMPARE(Config::readIniPara("DeviceOption", "MacAddr", QString(), ini()), QString("02:00:00:00:00:01"));
    }

    void emptyMacIsWrittenEmpty()
    {
        initNetWork();
        QVERIFY(Config::readIniPara("DeviceOption", "MacAddr", QVariant(), ini()).isValid());
        QCOMPARE(Config::readIniPara("DeviceOption", "MacAddr", QString("x"), ini()), QString());
    }

    void cloudAndTimeTexts()
    {
        Config::writeIniPara("AreaConfig", {"CloudBussEnable"}, {false}, ini());
        const QString g = init4GNet();
        QVERIFY2(g.startsWith("CloudSingleton::initNet bIsCloudBussEnable false initNet false init4GNet start "), qPrintable(g));
        QVERIFY(g.endsWith(' '));
        const QString t = sync_time();
        QVERIFY(t.startsWith("sync_time start "));
        QVERIFY(t.contains(" sync_time end"));
        QVERIFY(QDateTime::fromString(t.mid(16, 23), "yyyy-MM-dd hh:mm:ss.zzz").isValid());
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestStartupSteps)
#include "tst_startupsteps.moc"
