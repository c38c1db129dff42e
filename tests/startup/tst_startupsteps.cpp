// The start-up steps: working folders, time zone on a first start, core-dump
// pruning, network start-up and the start-up log texts.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Language/zonefile.h"
#include "main/startup.h"

#include <QScopeGuard>

namespace {

QString ini() { return AppPaths::settingsFile(); }

// Every time the clocks were set, in order.
QList<QDateTime> datesSet()
{
    QList<QDateTime> out;
    // Calls of another form are skipped, but a "-s" text that doesn't parse is still added as an
    // invalid time, so the list's size stays the number of settings.
    for (const QStringList& c : tqtest::ToolCalls::of("date"))
        if (c.size() == 2 && c.at(0) == "-s")
            out.append(QDateTime::fromString(c.at(1), "yyyy-MM-dd hh:mm:ss"));
    return out;
}

// The zone files of the system root, in summer or standard time now; the
// zone link the program sets then names one of them.
void putZoneFile(const tqtest::TestRoot& root, const QString& zone, bool summerNow)
{
    // Both changes lie in the past, two days and one day ago, so the second is in force whenever
    // the test runs. With summerNow true, standard time starts 48 hours ago and summer time 24
    // hours ago.
    const qint64 dayAgo = QDateTime::currentSecsSinceEpoch() - 86400;
    QVERIFY(tqtest::writeFile(root.sysPath("/usr/share/zoneinfo/" + zone),
                              tqtest::zoneFileData({{dayAgo - 86400, !summerNow}, {dayAgo, summerNow}})));
    // The tests look for the localtime link in this folder, and a link can't be made in a folder
    // that isn't there.
    QVERIFY(QDir().mkpath(root.sysPath("/etc")));
}

} // namespace

// Each test writes settings or files into a root of its own, calls one start-up function directly,
// and reads the outcome from the settings, the folders, the zone link, the returned text or the
// recorded date and hwclock calls.
class TestStartupSteps : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row too, so the rows don't see each other's settings. The
    // checks that count tool calls rely on that fresh start.
    void init() { m_root = std::make_unique<tqtest::TestRoot>(); }
    void cleanup()
    {
        // initDir() makes the root the current folder; the process steps out of it before the root
        // object is destroyed, so the next test doesn't start there.
        QDir::setCurrent(QDir::tempPath());
        m_root.reset();
    }

    void initDirCreatesTheWorkingFolders()
    {
        initDir();
        for (const char* f : {"csvFile", "Upgrade", "DiskUpgrade", "IMG", "initFile", "qcCsvFile", "selfCheckFile",
                              "selfCheckFile/Production", "Dump", "AreaConfig"})
            QVERIFY2(QFileInfo(m_root->path(f)).isDir(), f);
        // The root is made canonical because the system reports the current folder with symbolic
        // links resolved, and a temporary folder may be reached through one.
        QCOMPARE(QDir::currentPath(), QDir(m_root->root()).canonicalPath());
    }

    // The summer-time step asks the zone file the link names, never the
    // zone of the machine the test runs on.
    void firstZoneFollowsTheLanguage_data()
    {
        QTest::addColumn<int>("lan");
        QTest::addColumn<QString>("zone");
        // Hours added to the present time for the first setting: with -8, a start at 12:00 sets
        // 04:00.
        QTest::addColumn<int>("shiftHours");
        QTest::addColumn<bool>("summer");
        QTest::newRow("ES") << 3 << "Europe/London" << 0 << false;
        QTest::newRow("ES, summer time") << 3 << "Europe/London" << 0 << true;
        QTest::newRow("CHT") << 11 << "Asia/Shanghai" << -8 << false;
        QTest::newRow("20 counts as CHN") << 20 << "Asia/Shanghai" << -8 << false;
        // Shanghai keeps no summer time today. The made-up file says it does, so this row passes
        // only if that file is what decides.
        QTest::newRow("CHN, summer time") << 0 << "Asia/Shanghai" << -8 << true;
    }
    void firstZoneFollowsTheLanguage()
    {
        QFETCH(int, lan);
        QFETCH(QString, zone);
        QFETCH(int, shiftHours);
        QFETCH(bool, summer);
        putZoneFile(*m_root, zone, summer);
        // Only the language is stored. The missing TimeZone key is what makes this a first start;
        // storedZoneLeavesTheClocksAlone() covers the other case.
        tqtest::writeIni("DeviceOption", {"CurLan"}, {lan}, ini());
        const QDateTime before = QDateTime::currentDateTime();
        setTimeZone();
        QCOMPARE(Config::readIniPara("AreaConfig", "TimeZone", QString(), ini()), zone);
        // The link itself lies under the test root, but its target is the plain system path
        // without the root in front.
        QCOMPARE(QFile::symLinkTarget(m_root->sysPath("/etc/localtime")), "/usr/share/zoneinfo/" + zone);
        const QList<QDateTime> set = datesSet();
        // One setting is for the zone and a second for summer time. A shift of 0 still sets the
        // clock once, as the ES row shows.
        QCOMPARE(set.size(), summer ? 2 : 1);
        QVERIFY(set.first().isValid());
        // The minute of slack covers the run time of setTimeZone() and the fraction of a second
        // that the date text drops.
        QVERIFY(qAbs(before.addSecs(shiftHours * 3600).secsTo(set.first())) < 60);
        // The recorded date call doesn't move the real clock, so the second setting starts from
        // the same present time. For CHN in summer at 12:00 the settings are 04:00 and then 11:00,
        // not 03:00.
        if (summer) // taken again, one hour back
            QVERIFY(qAbs(before.addSecs(-3600).secsTo(set.last())) < 60);
        // The hardware clock is written once for each setting of the date. Comparing the whole
        // list also rules out further hwclock calls.
        QList<QStringList> hwclock;
        for (int i = 0; i < set.size(); ++i)
            hwclock.append(QStringList{"--utc", "--systohc"});
        QCOMPARE(tqtest::ToolCalls::of("hwclock"), hwclock);
    }

    // The first zone cannot be stored: it is applied for this run, but the
    // clock is not set for it, or every start would set it back again.
    void unstoredFirstZoneLeavesTheClocksAlone()
    {
        putZoneFile(*m_root, "Asia/Shanghai", false);
        tqtest::writeIni("DeviceOption", {"CurLan"}, {0}, ini());
        // Only the write that holds the TimeZone key is stopped; other settings can still be
        // stored.
        Config::setIniWriteDiePoint([](const Config::IniWrite& w) { return w.keys.contains("TimeZone"); });
        // The die point is set in Config itself and would outlast this test. The guard also clears
        // it when a failed check returns early.
        const auto unset = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
        setTimeZone();
        // The default can't be mistaken for a stored value, so getting it back shows that the key
        // is absent and not merely empty.
        QCOMPARE(Config::readIniPara("AreaConfig", "TimeZone", QString("<none>"), ini()), QString("<none>"));
        QCOMPARE(QFile::symLinkTarget(m_root->sysPath("/etc/localtime")), QString("/usr/share/zoneinfo/Asia/Shanghai"));
        QVERIFY(datesSet().isEmpty());
        QVERIFY(tqtest::ToolCalls::of("hwclock").isEmpty());
    }

    void storedZoneLeavesTheClocksAlone()
    {
        // Summer time is in force here on purpose: on a first start it would bring a second
        // setting, with a stored zone it must bring none.
        putZoneFile(*m_root, "Europe/Paris", true);
        tqtest::writeIni("AreaConfig", {"TimeZone"}, {"Europe/Paris"}, ini());
        setTimeZone();
        QCOMPARE(QFile::symLinkTarget(m_root->sysPath("/etc/localtime")), QString("/usr/share/zoneinfo/Europe/Paris"));
        QVERIFY(datesSet().isEmpty());
        QVERIFY(tqtest::ToolCalls::of("hwclock").isEmpty());
    }

    // Summer time and the name in force from a zone file: its table (the
    // fixture's types are GMT and BST), and past the table the rule line
    // (London: last Sunday of March 01:00 UTC to last Sunday of October
    // 01:00 UTC; Sydney: first Sunday of October 02:00 local standard time
    // to first Sunday of April 03:00 local summer time).
    void summerTimeOfAZoneFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<bool>("summer");
        QTest::addColumn<QString>("name");
        auto utc = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
        };
        // With an empty table each answer has to come from the rule line alone.
        const QByteArray london = tqtest::zoneFileData({}, "GMT0BST,M3.5.0/1,M10.5.0");
        QTest::newRow("London, before the March change") << london << utc(2025, 3, 30, 0, 59, 59) << false << "GMT";
        QTest::newRow("London, March change") << london << utc(2025, 3, 30, 1, 0, 0) << true << "BST";
        // October 2025 has only four Sundays, so week 5 in M10.5.0 has to be read as the last one,
        // the 26th. The rule gives no hour there, which means 02:00 local time, or 01:00 UTC.
        QTest::newRow("London, before the October change") << london << utc(2025, 10, 26, 0, 59, 59) << true << "BST";
        QTest::newRow("London, October change") << london << utc(2025, 10, 26, 1, 0, 0) << false << "GMT";
        QTest::newRow("London, 2024 March change") << london << utc(2024, 3, 31, 1, 0, 0) << true << "BST";
        QTest::newRow("London, January") << london << utc(2025, 1, 10, 12, 0, 0) << false << "GMT";
        const QByteArray sydney = tqtest::zoneFileData({}, "AEST-10AEDT,M10.1.0,M4.1.0/3");
        // In the south summer runs over the new year: the rule's start month, 10, comes after its
        // end month, 4, and January lies inside.
        QTest::newRow("Sydney, January") << sydney << utc(2025, 1, 10, 12, 0, 0) << true << "AEDT";
        QTest::newRow("Sydney, July") << sydney << utc(2025, 7, 1, 12, 0, 0) << false << "AEST";
        QTest::newRow("Sydney, before the October change") << sydney << utc(2025, 10, 4, 15, 59, 59) << false << "AEST";
        // The first Sunday is 5 October; 02:00 at UTC+10 is 16:00 UTC on the 4th.
        QTest::newRow("Sydney, October change") << sydney << utc(2025, 10, 4, 16, 0, 0) << true << "AEDT";
        QTest::newRow("Sydney, before the April change") << sydney << utc(2025, 4, 5, 15, 59, 59) << true << "AEDT";
        // The first Sunday is 6 April; 03:00 at UTC+11 is 16:00 UTC on the 5th.
        QTest::newRow("Sydney, April change") << sydney << utc(2025, 4, 5, 16, 0, 0) << false << "AEST";
        QTest::newRow("no summer time") << tqtest::zoneFileData({}, "CST-8") << utc(2025, 7, 1, 12, 0, 0) << false
                                        << "CST";
        // Nuuk's rule of 2023: names in angle brackets, changes at -02:00 and
        // -01:00 local time, so 26 March and 29 October 2023, 01:00 UTC.
        const QByteArray nuuk = tqtest::zoneFileData({}, "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1");
        QTest::newRow("quoted names, summer") << nuuk << utc(2023, 7, 1, 12, 0, 0) << true << "-02";
        QTest::newRow("quoted names, before the March change") << nuuk << utc(2023, 3, 26, 0, 59, 59) << false << "-03";
        // An hour of -2 counts back from Sunday's midnight: Saturday 22:00 at UTC-3 is Sunday
        // 01:00 UTC.
        QTest::newRow("quoted names, March change") << nuuk << utc(2023, 3, 26, 1, 0, 0) << true << "-02";
        QTest::newRow("quoted names, October change") << nuuk << utc(2023, 10, 29, 1, 0, 0) << false << "-03";
        const QByteArray table = tqtest::zoneFileData({{1000000, true}, {2000000, false}}, "GMT0BST,M3.5.0/1,M10.5.0");
        QTest::newRow("table, before its first change")
            << table << QDateTime::fromSecsSinceEpoch(999999, Qt::UTC) << false << "GMT";
        // A change holds from its own second on: 999999 is still GMT, 1000000 is BST.
        QTest::newRow("table, summer") << table << QDateTime::fromSecsSinceEpoch(1000000, Qt::UTC) << true << "BST";
        QTest::newRow("table, back") << table << QDateTime::fromSecsSinceEpoch(2000000, Qt::UTC) << false << "GMT";
        // The table ends in standard time, so BST can only come from the rule.
        QTest::newRow("table, then the rule") << table << utc(2025, 7, 1, 12, 0, 0) << true << "BST";
        QTest::newRow("table, then the rule in winter") << table << utc(2025, 1, 10, 12, 0, 0) << false << "GMT";
        // A rule that is not understood leaves the table's last type in force.
        const QByteArray unread = tqtest::zoneFileData({{1000000, false}, {2000000, true}}, "GMT0BST,X");
        // The London rule would give GMT in January; BST shows that the last table entry still
        // stands.
        QTest::newRow("table, rule not understood") << unread << utc(2025, 1, 10, 12, 0, 0) << true << "BST";
        // Data that can't be read as a zone file gives no summer time and an empty name.
        QTest::newRow("not a zone file") << QByteArray("TZif2 and nothing") << utc(2025, 7, 1, 12, 0, 0) << false
                                         << "";
    }
    void summerTimeOfAZoneFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QDateTime, when);
        QFETCH(bool, summer);
        QFETCH(QString, name);
        QCOMPARE(ZoneFile::isDaylightTime(file, when.toSecsSinceEpoch()), summer);
        QCOMPARE(ZoneFile::abbreviationAt(file, when.toSecsSinceEpoch()), name);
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
            // The time is set after the content, since writing would renew it. File 0 becomes 600
            // seconds old and file 4 360 seconds, so a higher number means a newer dump.
            QVERIFY(file.setFileTime(now.addSecs(-600 + i * 60), QFileDevice::FileModificationTime));
        }
        // All five are only minutes old, so it is their number that removes them; the newest two
        // stay.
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
        // Two files are within the number that dumpsArePruned() sees kept, so only the age can
        // remove this one.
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
        // The stored page drops from 1 to 0, while the log still shows the 1 that was read.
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
        tqtest::writeIni("Network", {"NetworkPage"}, {page}, ini());
        tqtest::writeIni("AreaConfig", {"WifiEnable"}, {wifi}, ini());
        // The address is stored for every row but expected in the log only where wifi is not
        // allowed.
        tqtest::writeIni("Ethernet", {"ipMethodType", "ip", "mask", "gw"}, {1, "10.0.0.5", "255.255.255.0", "10.0.0.1"},
                             ini());
        QCOMPARE(initNetWork(), log);
        QCOMPARE(Config::readIniPara("Network", "NetworkPage", -1, ini()), pageAfter);
    }

    void macAddressMovesToItsNewPlace()
    {
        tqtest::writeIni("Ethernet", {"MacAddr"}, {"02:00:00:00:00:01"}, ini());
        tqtest::writeIni("Network", {"NetworkPage"}, {1}, ini());
        // The old address was found, so the text lacks "MAC is empty". WifiEnable isn't stored
        // here, and the 1 shows that a missing key counts as allowed.
        QCOMPARE(initNetWork(), QString("netPage:1;isWifiEnable:1;"));
        QCOMPARE(Config::readIniPara("DeviceOption", "MacAddr", QString(), ini()), QString("02:00:00:00:00:01"));
    }

    void emptyMacIsWrittenEmpty()
    {
        initNetWork();
        // A missing key would hand back the invalid default, so a valid value proves that the key
        // was written; the "x" below then proves it empty.
        QVERIFY(Config::readIniPara("DeviceOption", "MacAddr", QVariant(), ini()).isValid());
        QCOMPARE(Config::readIniPara("DeviceOption", "MacAddr", QString("x"), ini()), QString());
    }

    void cloudAndTimeTexts()
    {
        tqtest::writeIni("AreaConfig", {"CloudBussEnable"}, {false}, ini());
        const QString g = init4GNet();
        QVERIFY2(g.startsWith("CloudSingleton::initNet bIsCloudBussEnable false initNet false init4GNet start "), qPrintable(g));
        QVERIFY(g.endsWith(' '));
        const QString t = sync_time();
        QVERIFY(t.startsWith("sync_time start "));
        QVERIFY(t.contains(" sync_time end"));
        // "sync_time start " is 16 characters long, and the time with milliseconds after it takes
        // 23.
        QVERIFY(QDateTime::fromString(t.mid(16, 23), "yyyy-MM-dd hh:mm:ss.zzz").isValid());
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestStartupSteps)
#include "tst_startupsteps.moc"
