// Commands and copies on worker threads: time limits, exit codes, stopping
// after a time-out, unpacking, copying, module and process lookups.

#include "TestSupport.h"
#include "ZipWriter.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "log/Log.h"

#include <QElapsedTimer>
#include <QProcess>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace {

QString mainLog()
{
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main.txt")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QString::fromUtf8(tqtest::readFile(it.next())) : QString();
}

// Sets fake-tool answers for one test and removes them afterwards.
class FakeEnv
{
public:
    ~FakeEnv()
    {
        for (const QByteArray& k : qAsConst(m_keys))
            qunsetenv(k.constData());
    }
    void set(const char* key, const QByteArray& value)
    {
        qputenv(key, value);
        m_keys.append(key);
    }

private:
    QList<QByteArray> m_keys;
};

// Feeds a FIFO that a timed copy reads, coming only once the copy's limit is
// past: the caller's 20-ms timer ticks inside the copy's pauses of 100 ms, at
// most six times in each, so after kLate ticks the time-out has come while
// the worker hung opening the FIFO (the worker cannot end before the writer
// comes). Its open then waits for the reader, and it writes until the reader
// leaves, far more than the pipe holds: each write waits while the pipe is
// full.
class LateFifoWriter
{
public:
    static constexpr int kLate = 40;

    explicit LateFifoWriter(const QString& fifo) : m_fifo(QFile::encodeName(fifo))
    {
        // A reader that goes away makes the writer's next write fail.
        ::signal(SIGPIPE, SIG_IGN);
        m_thread = std::thread([this] { feed(); });
    }
    ~LateFifoWriter() { join(); }
    void join()
    {
        returned();
        if (!m_thread.joinable())
            return;
        // A writer still waiting in its open for a reader that never came is
        // let go by one that reads nothing, and then writes nothing.
        int letGo = -1;
        if (m_opening && !m_opened) {
            m_letGo = true;
            letGo = ::open(m_fifo.constData(), O_RDONLY | O_NONBLOCK);
        }
        m_thread.join();
        if (letGo >= 0)
            ::close(letGo);
    }
    // Counts a tick of the caller's timer inside the copy.
    void tick()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_ticks;
        }
        m_changed.notify_all();
    }
    // The copy has returned.
    void returned()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_returned = true;
        }
        m_changed.notify_all();
    }
    // The writer came because the caller's timer had ticked kLate times
    // (its events ran while the copy hung), not on its own bound.
    bool cameLate() const { return m_late; }
    bool opened() const { return m_opened; }
    bool readerLeft() const { return m_readerLeft; }

private:
    void feed()
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_ticks >= kLate || m_returned; });
            m_late = m_ticks >= kLate;
            if (m_returned)
                return;
            m_opening = true;
        }
        const int fd = ::open(m_fifo.constData(), O_WRONLY);
        if (fd < 0)
            return;
        m_opened = true;
        const QByteArray chunk(16 * 1024, 'x');
        for (int i = 0; i < 1200 && !m_letGo; ++i) {
            if (::write(fd, chunk.constData(), size_t(chunk.size())) < 0) {
                m_readerLeft = errno == EPIPE;
                break;
            }
        }
        ::close(fd);
    }

    QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_ticks = 0;         // guarded by m_mutex
    bool m_returned = false; // guarded by m_mutex
    std::atomic<bool> m_late{false};
    std::atomic<bool> m_opening{false};
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_letGo{false};
    std::atomic<bool> m_readerLeft{false};
    std::thread m_thread;
};

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
    }
    void cleanup()
    {
        spdlog_deinit();
        m_root.reset();
    }

    // The one runner behind every tool call: exit code and output of a
    // tool that ends, nothing of one that cannot start.
    void runnerReportsHowTheToolEnded_data()
    {
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("exit 0") << QByteArray("0") << 0 << true;
        QTest::newRow("exit 3") << QByteArray("3") << 3 << false;
    }
    void runnerReportsHowTheToolEnded()
    {
        QFETCH(QByteArray, exitCode);
        QFETCH(int, expectedCode);
        QFETCH(bool, succeeded);
        FakeEnv env;
        env.set("TQ310_FAKE_IFCONFIG_STDOUT", "eth0 up");
        env.set("TQ310_FAKE_IFCONFIG_STDERR", "warn");
        env.set("TQ310_FAKE_IFCONFIG_EXIT", exitCode);
        const ToolRun run = runTool("ifconfig", {"eth0", "a b"}, 30000);
        QVERIFY(run.started);
        QVERIFY(!run.timedOut);
        QCOMPARE(run.exitCode, expectedCode);
        QCOMPARE(run.succeeded(), succeeded);
        QCOMPARE(run.output, QByteArray("eth0 up\n"));
        QCOMPARE(run.error, QByteArray("warn\n"));
        QCOMPARE(tqtest::ToolCalls::of("ifconfig"), QList<QStringList>({{"eth0", "a b"}}));

        const ToolRun missing = runTool("tq310-no-such-program", {}, 5000);
        QVERIFY(!missing.started);
        QCOMPARE(missing.exitCode, -1);
        QVERIFY(!missing.succeeded());
    }

    // A tool still running at the limit is killed: the script would write
    // its marker after one second, but never gets there.
    void runnerKillsAToolAtTheLimit()
    {
        const QString script = m_root->path("slow.sh");
        const QString marker = m_root->path("finished");
        QVERIFY(tqtest::writeFile(script, "#!/bin/sh\necho begun $$\nsleep 1\necho done > \"" + marker.toUtf8() + "\"\n"));
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const ToolRun run = runTool(script, {}, 300);
        QVERIFY(run.started);
        QVERIFY(run.timedOut);
        QCOMPARE(run.exitCode, -1);
        QVERIFY(!run.succeeded());
        QVERIFY2(run.output.startsWith("begun ") && run.output.endsWith('\n'), run.output.constData());
        bool ok = false;
        const pid_t pid = pid_t(run.output.mid(6).trimmed().toInt(&ok));
        QVERIFY(ok && pid > 0);
        // The script itself is gone (reaped, or ended and waiting for it),
        // so nothing is left that could write the marker.
        auto gone = [pid] {
            if (::kill(pid, 0) != 0)
                return errno == ESRCH;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                return true;
            const QByteArray line = stat.readAll();
            return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
        };
        QTRY_VERIFY_WITH_TIMEOUT(gone(), 10000);
        QVERIFY(!QFile::exists(marker));
    }

    // A stop request ends a waiting tool long before its limit: it is asked
    // for once the tool is on record, that is, has begun its wait.
    void runnerStopsOnRequest()
    {
        FakeEnv env;
        env.set("TQ310_FAKE_NTPDATE_SLEEP", "20");
        const ToolRun run =
            runTool("ntpdate", {}, 60000, [] { return !tqtest::ToolCalls::of("ntpdate").isEmpty(); });
        QVERIFY(run.started);
        QVERIFY(run.stopped);
        QVERIFY(!run.timedOut);
        QVERIFY(!run.succeeded());
    }

    // With an output bound, a tool that prints without end is killed once
    // its output and error together pass it, and no more than the bound is
    // kept; one that stays within it runs as without.
    void runnerBoundsWhatAToolPrints_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("overflowed");
        QTest::addColumn<int>("kept");
        QTest::newRow("endless output") << QByteArray("while :; do echo 0123456789abcdef; done") << true << 65536;
        QTest::newRow("endless error") << QByteArray("while :; do echo 0123456789abcdef >&2; done") << true << 65536;
        QTest::newRow("both, within") << QByteArray("echo out; echo err >&2") << false << 8;
    }
    void runnerBoundsWhatAToolPrints()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, overflowed);
        QFETCH(int, kept);
        const QString path = m_root->path("talk.sh");
        QVERIFY(tqtest::writeFile(path, "#!/bin/sh\n" + script + "\n"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const ToolRun run = runTool(path, {}, 60000, {}, 65536);
        QVERIFY(run.started);
        QCOMPARE(run.overflowed, overflowed);
        QVERIFY(!run.timedOut);
        QCOMPARE(run.output.size() + run.error.size(), kept);
        QCOMPARE(run.succeeded(), !overflowed);
    }

    void commandsRunInOrderWithTheirArguments()
    {
        QString out;
        QVERIFY(Config::runCmdInThread({{"hwclock", "--utc", "--systohc"}, {"date", "-s", "2024-02-29 08:05:03"}},
                                       30000, true, &out));
        const QList<QStringList> calls = tqtest::ToolCalls::all();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0), QStringList({"hwclock", "--utc", "--systohc"}));
        // The blank stays inside its argument: no splitting, no shell.
        QCOMPARE(calls.at(1), QStringList({"date", "-s", "2024-02-29 08:05:03"}));
    }

    void shellCharactersAreNotInterpreted()
    {
        const QString marker = m_root->path("should-not-exist");
        QVERIFY(Config::runCmdInThread({{"echo", "x; touch " + marker, "$(touch " + marker + ")"}}, 30000));
        QVERIFY(!QFile::exists(marker));
    }

    void outputIsCollected()
    {
        FakeEnv env;
        env.set("TQ310_FAKE_IFCONFIG_STDOUT", "eth0 up");
        env.set("TQ310_FAKE_IFCONFIG_STDERR", "warn");
        QString out;
        QVERIFY(Config::runCmdInThread({{"ifconfig"}}, 30000, false, &out));
        QCOMPARE(out, QString("eth0 up\nwarn\n"));
        QVERIFY(mainLog().contains("cmd error:warn"));
    }

    void exitCodeCountsOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("checked");
        QTest::newRow("success") << QByteArray("0") << true << true;
        QTest::newRow("failure") << QByteArray("3") << true << false;
    }
    void exitCodeCountsOnlyWhenAsked()
    {
        QFETCH(QByteArray, exitCode);
        QFETCH(bool, plain);
        QFETCH(bool, checked);
        FakeEnv env;
        env.set("TQ310_FAKE_MOUNT_EXIT", exitCode);
        QCOMPARE(Config::runCmdInThread({{"mount", "-t", "vfat"}}, 30000), plain);
        QCOMPARE(Config::runCmdInThread({{"mount", "-t", "vfat"}}, 30000, true), checked);
    }

    void missingProgramDoesNotStopTheList()
    {
        QVERIFY(Config::runCmdInThread({{"tq310-no-such-program"}, {"sync"}}, 30000));
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
        QVERIFY(!Config::runCmdInThread({{"tq310-no-such-program"}, {"sync"}}, 30000, true));
    }

    void limitBelowOneStepIsATimeOut()
    {
        QVERIFY(!Config::runCmdInThread({{"sync"}}, 99));
        QVERIFY(mainLog().contains("linux cmd run timeout"));
    }

    // The worker sleeps 100 ms after each command: a command of about 850 ms
    // misses a limit of 1000 ms.
    void commandNearTheLimitTimesOut()
    {
        FakeEnv env;
        env.set("TQ310_FAKE_HWCLOCK_SLEEP", "0.85");
        QVERIFY(!Config::runCmdInThread({{"hwclock"}}, 1000));
    }

    // The tool would sleep a minute: a return within half of it shows it was
    // stopped. A 20-ms timer fires at least once in each of the three
    // pauses of 100 ms before the time-out (after which the worker logs the
    // tool's kill).
    void timeOutStopsTheWorkerAndKeepsEventsRunning()
    {
        FakeEnv env;
        env.set("TQ310_FAKE_NTPDATE_SLEEP", "60");
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ticks += mainLog().contains("cmd ntpdate killed") ? 0 : 1; });
        timer.start(20);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Config::runCmdInThread({{"ntpdate", "a"}, {"ntpdate", "b"}}, 300));
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
        // The second command was skipped after the stop request.
        QCOMPARE(tqtest::ToolCalls::of("ntpdate").size(), 1);
    }

    void unzipJudgedByExitCode()
    {
        const QString zip = m_root->path("pkg.zip");
        QVERIFY(tqtest::writeZip(zip, {{"pkg/", {}}, {"pkg/invalid short read.txt", "x"}}));
        const QString dest = m_root->path("out");
        QVERIFY(QDir().mkpath(dest));
        QVERIFY(Config::upzipInThread({{"unzip", "-o", zip, "-d", dest}}, 30000));
        QVERIFY(QFile::exists(dest + "/pkg/invalid short read.txt"));

        QVERIFY(tqtest::writeFile(m_root->path("broken.zip"), "PK\x03\x04 not a zip"));
        QVERIFY(!Config::upzipInThread({{"unzip", "-o", m_root->path("broken.zip"), "-d", dest}}, 10000));
        QVERIFY(mainLog().contains("unzip error"));
    }

    void unzipTimeOut()
    {
        FakeEnv env;
        env.set("TQ310_FAKE_UNZIP_SLEEP", "5");
        QVERIFY(!Config::upzipInThread({{"unzip", "x.zip"}}, 200));
        QVERIFY(mainLog().contains("unzip timeout"));
    }

    // A folder goes as it stands: links as links, hidden entries, empty
    // folders.
    void copiesFilesAndFolders()
    {
        QVERIFY(tqtest::writeFile(m_root->path("src/a.txt"), "A"));
        QVERIFY(tqtest::writeFile(m_root->path("src/tree/sub/b.txt"), "B"));
        QVERIFY(tqtest::writeFile(m_root->path("src/tree/.profile"), "P"));
        QVERIFY(QDir().mkpath(m_root->path("src/tree/mnt/usb")));
        QVERIFY(QFile::link("sub", m_root->path("src/tree/lib")));
        QVERIFY(tqtest::writeFile(m_root->path("dst/a2.txt"), "old"));
        QVERIFY(Config::copyInThread({m_root->path("src/a.txt"), m_root->path("src/tree")},
                                     {m_root->path("dst/a2.txt"), m_root->path("dst/tree")}, 30000));
        QCOMPARE(tqtest::readFile(m_root->path("dst/a2.txt")), QByteArray("A"));
        QCOMPARE(tqtest::readFile(m_root->path("dst/tree/sub/b.txt")), QByteArray("B"));
        QCOMPARE(tqtest::readFile(m_root->path("dst/tree/.profile")), QByteArray("P"));
        QVERIFY(QFileInfo(m_root->path("dst/tree/mnt/usb")).isDir());
        QCOMPARE(tqtest::linkText(m_root->path("dst/tree/lib")), QByteArray("sub"));
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
    }

    void copyFailureStopsAtTheFailingPair()
    {
        QVERIFY(tqtest::writeFile(m_root->path("src/c.txt"), "C"));
        QVERIFY(!Config::copyInThread({m_root->path("src/missing.txt"), m_root->path("src/c.txt")},
                                      {m_root->path("dst/m.txt"), m_root->path("dst/c.txt")}, 5000));
        QVERIFY(!QFile::exists(m_root->path("dst/c.txt")));
        QVERIFY(mainLog().contains("Copy file in thread faild src:" + m_root->path("src/missing.txt")));
    }

    void copyListsOfDifferentLengths()
    {
        QVERIFY(!Config::copyInThread({"a", "b"}, {"c"}, 5000));
        QVERIFY(mainLog().contains("m_src.size() != m_dst.size()"));
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
    }

    // A copy that reported a time-out never completes later. The first
    // source is a FIFO whose writer comes only after the limit and then
    // feeds it without end; the worker is blocked until then, so the caller
    // has to wait for it (events running) before it may answer.
    void copyTimeOutLeavesNoDestination()
    {
        const QString fifo = m_root->path("src/slow");
        QVERIFY(QDir().mkpath(m_root->path("src")));
        QVERIFY(QDir().mkpath(m_root->path("dst")));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(tqtest::writeFile(m_root->path("src/next.txt"), "N"));

        LateFifoWriter writer(fifo);
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&writer] { writer.tick(); });
        timer.start(20);
        const bool ok = Config::copyInThread({fifo, m_root->path("src/next.txt")},
                                             {m_root->path("dst/slow"), m_root->path("dst/next.txt")}, 300);
        const bool openedAtReturn = writer.opened();
        const bool lateAtReturn = writer.cameLate();
        writer.returned();
        const QStringList leftAtReturn =
            QDir(m_root->path("dst")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        writer.join();
        QVERIFY(!ok);
        // The caller waited, its events running, for the worker it had
        // stopped: that one ended only after the writer came.
        QVERIFY(lateAtReturn);
        QVERIFY(openedAtReturn);
        // Neither the file in progress (nor its partial copy) nor the next
        // pair, at the return or after the writer has ended.
        QCOMPARE(leftAtReturn, QStringList());
        QCOMPARE(QDir(m_root->path("dst")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        // The worker stopped reading: the writer was cut off.
        QVERIFY(writer.readerLeft());
        const QString log = mainLog();
        QVERIFY(log.contains("Copy thread stopped in " + fifo));
        QVERIFY(log.contains("copy run timeout"));
        // No file-system flush after a time-out.
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 0);
    }

    // A stopped folder copy removes the folder it created.
    void copyTimeOutRemovesAFolderItCreated()
    {
        const QString fifo = m_root->path("src/tree/sub/slow");
        QVERIFY(tqtest::writeFile(m_root->path("src/tree/a.txt"), "A"));
        QVERIFY(QDir().mkpath(m_root->path("src/tree/sub")));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        LateFifoWriter writer(fifo);
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&writer] { writer.tick(); });
        timer.start(20);
        const bool ok = Config::copyInThread({m_root->path("src/tree")}, {m_root->path("dst/tree")}, 200);
        writer.join();
        QVERIFY(!ok);
        QVERIFY(writer.cameLate());
        QVERIFY(writer.opened());
        QVERIFY(!QFile::exists(m_root->path("dst/tree")));
    }

    void moduleLookup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("part of a longer name") << "8723bu" << true;
        QTest::newRow("absent") << "8188eu" << false;
    }
    void moduleLookup()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        FakeEnv env;
        env.set("TQ310_FAKE_LSMOD_STDOUT", "Module Size Used\nr8723bu_usb 1000 0");
        env.set("TQ310_FAKE_LSMOD_EXIT", "0");
        QCOMPARE(Config::isModExist(name), found);
    }

    void killProcessNotRunning()
    {
        FakeEnv env;
        env.set("TQ310_FAKE_PS_STDOUT", "PID CMD\n1 init");
        env.set("TQ310_FAKE_PS_EXIT", "0");
        tqtest::SentSignals::clear();
        QVERIFY(Config::killProcess("wpa_supplicant"));
        QVERIFY(tqtest::SentSignals::all().isEmpty());
        QCOMPARE(tqtest::ToolCalls::of("ps").size(), 1);
        QCOMPARE(tqtest::ToolCalls::of("pidof").size(), 0);
    }

    // pidof keeps naming the same processes, so all five rounds run; each
    // round sends signal 9 to every listed pid but init and the program
    // itself. The pid lies above any the system hands out.
    void killProcessKillsThePidsItIsGiven()
    {
        tqtest::SentSignals::clear();
        FakeEnv env;
        env.set("TQ310_FAKE_PS_STDOUT", "PID CMD\n99 tq310-target");
        env.set("TQ310_FAKE_PS_EXIT", "0");
        env.set("TQ310_FAKE_PIDOF_STDOUT", "2147480001 1 x " + QByteArray::number(QCoreApplication::applicationPid()));
        env.set("TQ310_FAKE_PIDOF_EXIT", "0");
        QVERIFY(!Config::killProcess("tq310-target"));
        const QList<QPair<qint64, int>> round{{2147480001, 9}};
        QCOMPARE(tqtest::SentSignals::all(), round + round + round + round + round);
        QCOMPARE(tqtest::ToolCalls::of("ps").size(), 5);
        QCOMPARE(tqtest::ToolCalls::of("pidof").first(), QStringList({"tq310-target"}));
        QVERIFY(mainLog().contains("kill tq310-target failed"));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
