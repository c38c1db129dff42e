// The program itself, started in a temporary root with the stand-in tools:
// the first-start road, the normal road (start-script install and restart,
// then the boot screen), and a regional package import with restart.

#include "TestSupport.h"
#include "AreaConfigFixture.h"
#include "TestDatabase.h"
#include "TestKeys.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/aes.h"

#include <QProcess>

namespace {

QString allMainLogs()
{
    QString text;
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        text += QString::fromUtf8(tqtest::readFile(it.next()));
    return text;
}

} // namespace

class TestStartRoads : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        QVERIFY(QFileInfo(tqtest::programFile()).isExecutable());
        QVERIFY(tqtest::provisionTestKeys());
        // The restarted program is a stand-in that records its start.
        QVERIFY(tqtest::writeFile(m_root->path("TQ310"), "#!/bin/sh\necho restarted >> \"$TQ310_ROOT/restarted\"\n"));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/etc/pointercal"), "calibrated"));
    }
    void cleanup()
    {
        if (m_process) {
            m_process->kill();
            m_process->waitForFinished(5000);
            m_process.reset();
        }
        m_root.reset();
    }

    void firstStartOpensTheWizardOnly()
    {
        tqtest::writeIni("DeviceOption", {"Reset"}, {true}, AppPaths::settingsFile());
        start();
        // The wizard's language page notes the language it preselects as it
        // is built; the window is built last: once the program then waits in
        // its event loop its start is over, and it stays.
        QTRY_VERIFY_WITH_TIMEOUT(allMainLogs().contains("Select lan:EN"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(waitsInItsEventLoop(), 15000);
        QCOMPARE(m_process->state(), QProcess::Running);
        const QString log = allMainLogs();
        QVERIFY(log.contains("sqlInit TQ310.db"));
        QVERIFY(!log.contains("netPage:"));
        QVERIFY(!log.contains("importAreaConfig"));
        QVERIFY(!QFile::exists(m_root->path("AutoStart.sh")));
        QVERIFY(QFile::exists(m_root->path("Database/TQ310.db")));
        QVERIFY(tqtest::ToolCalls::of("ntpdate").isEmpty());
        QVERIFY(tqtest::ToolCalls::of("unzip").isEmpty());
        QVERIFY(QFileInfo(m_root->path("selfCheckFile/Production")).isDir());
        // The time zone is still chosen on this road.
        QCOMPARE(Config::readIniPara("AreaConfig", "TimeZone", QString(), AppPaths::settingsFile()), QString("Asia/Shanghai"));
        QCOMPARE(tqtest::ToolCalls::of("hwclock").first(), QStringList({"--utc", "--systohc"}));
        QVERIFY(tqtest::ToolCalls::of("hwclock").contains(QStringList({"-u", "-s"})));
    }

    void normalStartInstallsTheScriptRestartsThenBoots()
    {
        start();
        QVERIFY(m_process->waitForFinished(30000));
        QCOMPARE(m_process->exitCode(), 0);
        QVERIFY(allMainLogs().contains("Upgrade AutoStart.sh file success,and restart"));
        QVERIFY(allMainLogs().contains("sync time log:MAC is emptynetPage:1;isWifiEnable:1;"));
        QVERIFY(QFileInfo(m_root->path("AutoStart.sh")).isExecutable());
        // The restart went through the installed script to the program.
        QTRY_COMPARE_WITH_TIMEOUT(tqtest::readFile(m_root->path("restarted")), QByteArray("restarted\n"), 15000);

        start();
        QTRY_VERIFY_WITH_TIMEOUT(allMainLogs().contains("m_barRange:225"), 20000);
        // The boot screen goes on to the board link, a second later.
        QTRY_VERIFY_WITH_TIMEOUT(allMainLogs().contains("initElec"), 20000);
        QCOMPARE(m_process->state(), QProcess::Running);
        const QString log = allMainLogs();
        QVERIFY(log.contains("importAreaConfig"));
        QVERIFY(log.contains("sqlInit TQ310.db"));
        QVERIFY(log.contains("V3."));
        QCOMPARE(keyFileFaults(), QList<QVariantList>());
    }

    // Without the key file the boot goes on, with the key-file fault open.
    void startWithoutKeyFileRecordsTheFault()
    {
        QVERIFY(QFile::remove(aesKeyFile()));
        start();
        QVERIFY(m_process->waitForFinished(30000));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(allMainLogs().contains("m_barRange:225"), 20000);
        QVERIFY(allMainLogs().contains(aesKeyFile()));
        QCOMPARE(keyFileFaults(), (QList<QVariantList>{{0}}));
    }

    // A newer start script and a package at the same start: the script
    // first, the package at the next start.
    void regionalPackageIsImportedAfterTheScript()
    {
        tqtest::writeIni("AreaConfig", {"ConfigType"}, {"001-6000-00"}, AppPaths::settingsFile());
        QVERIFY(tqtest::writeAreaConfigPackage(m_root->path("AreaConfig"), "AreaConfig_001-6000-00",
                                               tqtest::encipherAreaConfig(tqtest::makeAreaConfig("001-6000-00", "EN"))));
        start();
        QVERIFY(m_process->waitForFinished(30000));
        QCOMPARE(m_process->exitCode(), 0);
        QVERIFY(allMainLogs().contains("Upgrade AutoStart.sh file success,and restart"));
        QVERIFY(!allMainLogs().contains("importAreaConfig"));
        QVERIFY(QFile::exists(m_root->path("AreaConfig/AreaConfig_001-6000-00.zip")));

        start();
        QVERIFY(m_process->waitForFinished(30000));
        QCOMPARE(m_process->exitCode(), 0);
        QVERIFY(allMainLogs().contains("importAreaConfig success,and restart"));
        QCOMPARE(Config::readIniPara("AreaConfig", "Languages", QString(), AppPaths::settingsFile()), QString("EN"));
        QVERIFY(!QFileInfo::exists(m_root->path("AreaConfig")));
        QTRY_COMPARE_WITH_TIMEOUT(tqtest::readFile(m_root->path("restarted")), QByteArray("restarted\nrestarted\n"), 15000);
    }

private:
    // isSolve of every key-file fault row.
    static QList<QVariantList> keyFileFaults()
    {
        return tqtest::selectSql(tqtest::mainDatabaseFile(),
                                 "SELECT isSolve FROM FaultInfoTable WHERE faultCode = 'E001.9'");
    }
    void start()
    {
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TQ310_AUTOSTART_SLEEP", "0");
        m_process->setProcessEnvironment(env);
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->start(tqtest::programFile(), QStringList());
        QVERIFY(m_process->waitForStarted(10000));
    }
    bool waitsInItsEventLoop() const
    {
        return m_process->state() == QProcess::Running && tqtest::waitsInItsEventLoop(m_process->processId());
    }

    std::unique_ptr<tqtest::TestRoot> m_root;
    std::unique_ptr<QProcess> m_process;
};

TQ_TEST_MAIN(TestStartRoads)
#include "tst_startroads.moc"
