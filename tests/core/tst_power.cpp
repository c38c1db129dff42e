// Clocks, back-light, power and restart: what reaches the tools and the
// device nodes (all below the test roots, tools are the recording stand-ins).

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "log/Log.h"

#include <QElapsedTimer>

namespace {

// Searches the log root at any depth and reads the first main.txt found. Without one it returns an
// empty string, so a caller's contains() check is simply false.
QString mainLog()
{
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main.txt")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QString::fromUtf8(tqtest::readFile(it.next())) : QString();
}

} // namespace

class TestPower : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        // Logging runs only within the life of the root: it starts after the root is made, and
        // cleanup() ends it before the root goes.
        spdlog_init();
    }
    void cleanup()
    {
        spdlog_deinit();
        m_root.reset();
    }

    void saveTimeToRtcSetsBothClocks()
    {
        // The leap day and the one-digit month, hour, minute and second check that the fields are
        // zero-padded.
        QVERIFY(Config::saveTimeToRtc(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 3))));
        const QList<QStringList> calls = tqtest::ToolCalls::all();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0), QStringList({"date", "-s", "2024-02-29 08:05:03"}));
        // hwclock --systohc copies the system clock into the hardware clock, so it has to come
        // after date; the other way round it would store the old time.
        QCOMPARE(calls.at(1), QStringList({"hwclock", "--utc", "--systohc"}));
    }

    void clockSettersReportFailingTools_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("rtc");
        // There is no hwclock row for the Linux setter because that one runs date alone.
        QTest::newRow("date fails, rtc") << QByteArray("TQ310_FAKE_DATE_EXIT") << true;
        QTest::newRow("hwclock fails, rtc") << QByteArray("TQ310_FAKE_HWCLOCK_EXIT") << true;
        QTest::newRow("date fails, linux") << QByteArray("TQ310_FAKE_DATE_EXIT") << false;
    }
    void clockSettersReportFailingTools()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, rtc);
        qputenv(variable.constData(), "1");
        const QDateTime dt(QDate(2025, 1, 2), QTime(3, 4, 5));
        const bool ok = rtc ? Config::saveTimeToRtc(dt) : Config::saveTimeToLinux(dt);
        // Unset before the check, since a failing QVERIFY returns at once and would leave the tool
        // failing for the tests that follow.
        qunsetenv(variable.constData());
        QVERIFY(!ok);
    }

    void saveTimeToLinuxSetsOnlyTheSystemClock()
    {
        QVERIFY(Config::saveTimeToLinux(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))));
        QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>({{"date", "-s", "2025-01-02 03:04:05"}}));
    }

    void backlightValue_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("value");
        // The value is the level plus 10, held between 10 and 100: 50 gives 60, 90 just reaches
        // 100, and 120 stays at 100, while -5 is raised to 10.
        QTest::newRow("-5") << -5 << 10;
        QTest::newRow("0") << 0 << 10;
        QTest::newRow("50") << 50 << 60;
        QTest::newRow("89") << 89 << 99;
        QTest::newRow("90") << 90 << 100;
        QTest::newRow("120") << 120 << 100;
    }
    void backlightValue()
    {
        QFETCH(int, level);
        QFETCH(int, value);
        QCOMPARE(int(Config::backlightValue(level)), value);
    }

    void setLightWithoutDisplayDriverDoesNothing()
    {
        Config::setLightToLinux(50);
        QVERIFY(tqtest::writeFile(m_root->sysPath("/dev/disp"), ""));
        Config::setLightToLinux(50); // not a driver: the request fails quietly
    }

    void forceCloseBLWritesTheRegister()
    {
        // Opening a file for writing can create the file but not its folder, so the folder has to
        // be there first.
        QVERIFY(QDir().mkpath(m_root->sysPath("/sys/class/sunxi_dump")));
        Config::forceCloseBL();
        QCOMPARE(tqtest::readFile(m_root->sysPath("/sys/class/sunxi_dump/write")),
                 QByteArray("0x01c2090c 0x0ba0c100\n"));
    }

    void rebootSwitchesTheBacklightOffFirst()
    {
        QVERIFY(QDir().mkpath(m_root->sysPath("/sys/class/sunxi_dump")));
        Config::reboot();
        QCOMPARE(tqtest::ToolCalls::of("reboot").size(), 1);
        // The file is not there beforehand, so its presence shows that the back-light write took
        // place.
        QVERIFY(QFile::exists(m_root->sysPath("/sys/class/sunxi_dump/write")));
        QVERIFY(mainLog().contains("reboot"));
    }

    // A power-off that succeeds quits the application (no more attempts);
    // one that fails is tried three times, then the caller goes on.
    void shutDownTriesUntilThePowerGoes_data()
    {
        QTest::addColumn<QByteArray>("poweroffExit");
        QTest::addColumn<int>("calls");
        QTest::addColumn<bool>("quits");
        QTest::newRow("succeeds") << QByteArray("0") << 1 << true;
        QTest::newRow("fails") << QByteArray("1") << 3 << false;
    }
    void shutDownTriesUntilThePowerGoes()
    {
        QFETCH(QByteArray, poweroffExit);
        QFETCH(int, calls);
        QFETCH(bool, quits);
        qputenv("TQ310_FAKE_POWEROFF_EXIT", poweroffExit);
        // A short pause keeps the row with three failing attempts quick.
        Config::setShutDownRetryPause(20);
        QVERIFY(QDir().mkpath(m_root->sysPath("/sys/class/sunxi_dump")));
        // In the event loop, as from the settings menu: a quit ends the loop
        // with 0; a return lets the next event end it with 7.
        bool returned = false;
        // The zero timer fires only once exec() is running. A quit() called before that would have
        // no effect and the loop would not end.
        QTimer::singleShot(0, [&returned] {
            Config::shutDown();
            returned = true;
            QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
        });
        // Ends the loop with 99 after a minute, a code neither row expects, so a hang becomes a
        // failure.
        QTimer bound;
        bound.setSingleShot(true);
        connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        bound.start(60000);
        const int code = QCoreApplication::exec();
        // The pause and the exit code are put back before the first check, which may leave the
        // function.
        Config::setShutDownRetryPause(10000);
        qunsetenv("TQ310_FAKE_POWEROFF_EXIT");
        QVERIFY(returned);
        // With poweroff exiting 0 there is one call and code 0; with 1 there are three calls,
        // shutDown() returns with the loop still running, and the queued exit gives 7.
        QCOMPARE(code, quits ? 0 : 7);
        QCOMPARE(tqtest::ToolCalls::of("poweroff").size(), calls);
        QVERIFY(QFile::exists(m_root->sysPath("/sys/class/sunxi_dump/write")));
        QCOMPARE(mainLog().contains("poweroff did not happen"), !quits);
    }

    void restartStartsTheStartScript()
    {
        const QString marker = m_root->path("started");
        QVERIFY(tqtest::writeFile(m_root->path("AutoStart.sh"), "#!/bin/sh\necho run > \"" + marker.toUtf8() + "\"\n"));
        // A newly written file is not executable, and the script is to be started as a program.
        QFile::setPermissions(m_root->path("AutoStart.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Config::restartApp();
        // The script may still be running when restartApp() returns, so the marker is polled for
        // up to five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
    }

    void restartWithoutScriptStillReturns()
    {
        // No AutoStart.sh is written here; the flush still has to happen once and the call has to
        // come back.
        Config::restartApp();
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
    }

    void restartWithProgressBlanksTheScreen()
    {
        QWidget parent;
        parent.show();
        DialogSingleton::getInstance()->init(&parent);
        // The shell expands $TQ310_ROOT when the script runs, so the marker lands in the root only
        // if the script inherits the environment.
        QVERIFY(tqtest::writeFile(m_root->path("AutoStart.sh"), "#!/bin/sh\necho run > \"$TQ310_ROOT/started\"\n"));
        QFile::setPermissions(m_root->path("AutoStart.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Config::restartInbar();
        // of() gives the arguments without the tool's name, unlike all(), whose entries begin with
        // it.
        QCOMPARE(tqtest::ToolCalls::of("dd"), QList<QStringList>({{"if=/dev/zero", "of=" + m_root->sysPath("/dev/fb0")}}));
        // Checked without waiting: the script has to have run by the time restartInbar() returns.
        QVERIFY(QFile::exists(m_root->path("started")));
        QVERIFY(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg)->isVisible());
        DialogSingleton::getInstance()->hideDlg();
        // The parent is a local widget that dies with this function, while the singleton lives on,
        // so it is handed null instead.
        DialogSingleton::getInstance()->init(nullptr);
    }

    // Without the UI library: the progress seam sees the bar started over
    // 4000 ms, then filled 3500 ms later, before the screen is blanked.
    void restartWithProgressDrivesTheGivenBar()
    {
        QList<int> shown;
        // Both -1 values stay if fill is never called, and then the checks below fail.
        qint64 filledAt = -1;
        int blanksBeforeFill = -1;
        QElapsedTimer clock;
        Config::RestartProgress progress;
        progress.show = [&](int runMs) { shown.append(runMs); };
        progress.fill = [&] {
            filledAt = clock.elapsed();
            blanksBeforeFill = tqtest::ToolCalls::of("dd").size();
        };
        Config::setRestartProgress(progress);
        clock.start();
        Config::restartInbar();
        // The callbacks hold references to locals of this test, so they must be taken out before
        // it returns.
        Config::setRestartProgress({});
        QCOMPARE(shown, QList<int>({4000}));
        // The clock starts just before the call, so this is a lower bound; a slow machine can only
        // make the time longer.
        QVERIFY2(filledAt >= 3500, qPrintable(QString::number(filledAt)));
        QCOMPARE(blanksBeforeFill, 0);
        QCOMPARE(tqtest::ToolCalls::of("dd").size(), 1);
    }

    void timeZoneOfLanguage_data()
    {
        QTest::addColumn<int>("lan");
        QTest::addColumn<QString>("zone");
        // The index is the language number, so the order of the entries matters; the loop bound of
        // 13 has to match their count.
        const char* zones[] = {"Asia/Shanghai", "Europe/London", "Europe/Paris", "Europe/Paris",
                               "America/New_York", "Europe/Paris", "Europe/Paris", "Europe/Istanbul",
                               "Asia/Bangkok", "Europe/Moscow", "Europe/London", "Asia/Shanghai",
                               "Europe/London"};
        for (int i = 0; i < 13; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i << QString(zones[i]);
        // Numbers just outside the table, on either side, fall back to London.
        QTest::newRow("13") << 13 << "Europe/London";
        QTest::newRow("-1") << -1 << "Europe/London";
    }
    void timeZoneOfLanguage()
    {
        QFETCH(int, lan);
        QFETCH(QString, zone);
        QCOMPARE(Config::getTimeZoneFromLan(lan), zone);
        QVERIFY(mainLog().contains("tzId:" + zone));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestPower)
#include "tst_power.moc"
