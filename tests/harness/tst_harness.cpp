// The test harness itself: stand-in tools and throw-away roots.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "ElecBox/boardtiming.h"

#include <QProcess>
#include <QStandardPaths>

class TestHarness : public QObject
{
    Q_OBJECT

private slots:
    void destructiveToolsResolveToStandIns_data()
    {
        QTest::addColumn<QString>("tool");
        for (const char* t : {"reboot", "poweroff", "hwclock", "date", "ifconfig", "mount", "dd", "kill",
                              "udhcpc", "wpa_cli", "ntpdate", "amixer", "sync"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void destructiveToolsResolveToStandIns()
    {
        QFETCH(QString, tool);
        const QString found = QStandardPaths::findExecutable(tool);
        QCOMPARE(QFileInfo(found).absolutePath(), QDir(tqtest::fakebinDir()).absolutePath());
    }

    void rebootLandsInTheRecorder()
    {
        tqtest::TestRoot root;
        QProcess p;
        p.start(QStringLiteral("reboot"), {QStringLiteral("-f")});
        // The log is read only after the process has ended; a tool that cannot start, or runs past
        // 10 s, fails here.
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        const QList<QStringList> calls = tqtest::ToolCalls::all(root.toolLog());
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first(), (QStringList{"reboot", "-f"}));
    }

    void argumentsSurviveRecording()
    {
        tqtest::TestRoot root;
        // Separators, escapes, quotes and an empty argument would each break a log that merely
        // joined its fields. No shell is involved, so the tool receives these six strings
        // unchanged.
        const QStringList args{"a b", "tab\there", "line\nfeed", "back\\slash", "", "\"quoted\""};
        QCOMPARE(QProcess::execute(QStringLiteral("ifconfig"), args), 0);
        // Here the tool's name is left out of each call, while ToolCalls::all puts it first, as in
        // "reboot", "-f".
        QCOMPARE(tqtest::ToolCalls::of(QStringLiteral("ifconfig")), (QList<QStringList>{args}));
    }

    void answersAreSetThroughTheEnvironment()
    {
        tqtest::TestRoot root;
        qputenv("TQ310_FAKE_HWCLOCK_STDOUT", "2026-12-16 10:00:00");
        qputenv("TQ310_FAKE_HWCLOCK_EXIT", "3");
        QProcess p;
        p.start(QStringLiteral("hwclock"), {QStringLiteral("-r")});
        QVERIFY(p.waitForFinished(10000));
        // The child took its environment at start, so the variables can go now. A failing QCOMPARE
        // returns at once and would leave them set for later tests.
        qunsetenv("TQ310_FAKE_HWCLOCK_STDOUT");
        qunsetenv("TQ310_FAKE_HWCLOCK_EXIT");
        QCOMPARE(p.exitCode(), 3);
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("2026-12-16 10:00:00"));
    }

    void fileToolsWorkOnlyInsideTheRoots()
    {
        tqtest::TestRoot root;
        const QString inside = root.path(QStringLiteral("x.txt"));
        QVERIFY(tqtest::writeFile(inside, "x"));
        QCOMPARE(QProcess::execute(QStringLiteral("rm"), {inside}), 0);
        // Exit code 0 alone would not show that the file was really removed.
        QVERIFY(!QFile::exists(inside));
        // A path outside the roots is refused before the real tool runs.
        QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("/nonexistent-tq310-harness")}), 1);
        // The target is inside the root; the source outside it is enough for a refusal.
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("/etc/hostname"), inside}), 1);
    }

    void rootsComeFromTheEnvironment()
    {
        tqtest::TestRoot root;
        QCOMPARE(AppPaths::root(), root.root());
        QCOMPARE(AppPaths::settingsFile(), root.path(QStringLiteral("initFile/init.ini")));
        QCOMPARE(AppPaths::sysPath(QStringLiteral("/dev/ttyS5")), root.sysPath(QStringLiteral("/dev/ttyS5")));
        {
            tqtest::TestRoot inner;
            QCOMPARE(AppPaths::root(), inner.root());
        }
        QCOMPARE(AppPaths::root(), root.root());
    }

    void timingScaleIsPutBack()
    {
        QCOMPARE(BoardTiming::scale(), 1.0);
        {
            tqtest::TimingScale outer(0.25);
            QCOMPARE(BoardTiming::scaled(1000), 250u);
            // A test function left early, as a failed check leaves it.
            const auto leftEarly = [] {
                // The inner scale replaces the outer one: 1000 * 0.01 = 10, where multiplying both
                // would give 2.5.
                tqtest::TimingScale inner(0.01);
                return BoardTiming::scaled(1000);
            };
            QCOMPARE(leftEarly(), 10u);
            QCOMPARE(BoardTiming::scaled(1000), 250u); // the scale it found, not 1
        }
        QCOMPARE(BoardTiming::scaled(1000), 1000u);
    }

    void defaultsWithoutOverrides()
    {
        // Both values are saved and put back before the comparisons, which return early on
        // failure.
        const QByteArray r = qgetenv("TQ310_ROOT"), s = qgetenv("TQ310_SYSROOT");
        qunsetenv("TQ310_ROOT");
        qunsetenv("TQ310_SYSROOT");
        const QString root = AppPaths::root(), dev = AppPaths::sysPath(QStringLiteral("/dev/fb0"));
        qputenv("TQ310_ROOT", r);
        qputenv("TQ310_SYSROOT", s);
        QCOMPARE(root, QStringLiteral("/root/TQ310"));
        QCOMPARE(dev, QStringLiteral("/dev/fb0"));
    }
};

TQ_TEST_MAIN(TestHarness)
#include "tst_harness.moc"
