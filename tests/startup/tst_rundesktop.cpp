// scripts/run-desktop whole, as a developer runs it: the built program under
// xvfb-run against the simulated boards, restarts through the start script.
// Only its set-up tools answer as stand-ins (the packages are there, the
// build is up to date), so a run neither installs nor builds anything.

#include "TestSupport.h"

#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The first start installs the start script and restarts through it: the
// copy it starts is up within this, even on a loaded machine.
constexpr int kRestartLimitMs = 45000;
// The first-start wizard is shown within a few seconds of the start.
constexpr int kWizardLimitMs = 30000;
// A run stops the program that is up, its boards and itself within this.
constexpr int kEndLimitMs = 45000;

const char* const kWizardShown = "Layout root: StartMainWidget";

QString runDesktop() { return QStringLiteral(TQ_SRC_DIR "/scripts/run-desktop"); }

// The processes whose program file is file.
QList<qint64> processesOf(const QString& file)
{
    QList<qint64> pids;
    const QString target = QFileInfo(file).canonicalFilePath();
    if (target.isEmpty())
        return pids;
    for (const QFileInfo& d : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = d.fileName().toLongLong(&number);
        if (number && QFileInfo(d.filePath() + "/exe").canonicalFilePath() == target)
            pids.append(pid);
    }
    return pids;
}

// True while process pid runs the program file (no other process that
// took its pid).
bool runs(qint64 pid, const QString& file)
{
    return pid != 0
           && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == QFileInfo(file).canonicalFilePath();
}

// The stand-ins of the set-up tools: every package reported installed, the
// build already done. In a folder of their own before the host's tools.
class SetupTools
{
public:
    SetupTools()
    {
        m_ok = m_dir.isValid();
        for (const char* tool : {"dpkg-query", "cmake"})
            m_ok = m_ok && QFile::link(tqtest::fakebinDir() + "/fake-tool", m_dir.filePath(tool));
    }
    bool ok() const { return m_ok; }
    QString dir() const { return m_dir.path(); }
    QString log() const { return m_dir.filePath("calls.log"); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// One call of scripts/run-desktop on a run tree.
class DesktopRun
{
public:
    DesktopRun(const SetupTools& tools, const QString& runRoot, const QStringList& settings)
        : m_runRoot(runRoot)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // xvfb-run and the time limit, as without a desktop.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // The script puts the stand-in system tools first itself, after it
        // has copied the program and its files from the build.
        QStringList path{tools.dir()};
        for (const QString& p : env.value("PATH").split(':'))
            if (QDir(p) != QDir(tqtest::fakebinDir()))
                path.append(p);
        env.insert("PATH", path.join(':'));
        env.insert("TQ310_FAKEBIN_LOG", tools.log());
        env.insert("TQ310_FAKE_DPKG_QUERY_STDOUT", "install ok installed");
        env.insert("BUILD_DIR", QDir(TQ_SRC_DIR).relativeFilePath(TQ_BUILD_DIR));
        env.insert("RUN_ROOT", runRoot);
        for (const QString& s : settings)
            env.insert(s.section('=', 0, 0), s.section('=', 1));
        // The crash rows send SEGV as a crash would come. Under the address
        // sanitizer its handler would take the signal for a finding of its
        // own and end the program with its report and code 1, not by SEGV.
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":handle_segv=0");
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(runDesktop(), QStringList());
    }
    ~DesktopRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(kEndLimitMs))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
        for (qint64 pid : programs())
            ::kill(pid_t(pid), SIGKILL);
    }
    bool started() { return m_process.waitForStarted(10000); }
    qint64 pid() const { return m_process.processId(); }
    bool ended() const { return m_process.state() == QProcess::NotRunning; }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

    // Everything the run and its program printed so far.
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }
    bool said(const QString& text) { return output().contains(text); }
    // The pid in "run-desktop: <what> (pid N)"; 0 before the line.
    qint64 pidOf(const QString& what)
    {
        const QRegularExpression line("run-desktop: " + QRegularExpression::escape(what) + " \\(pid (\\d+)\\)");
        return line.match(output()).captured(1).toLongLong();
    }
    // The running programs of the run: the first copy, which the run
    // starts from the build, and the copies in its tree.
    QList<qint64> programs()
    {
        QList<qint64> pids = processesOf(programCopy());
        const qint64 first = pidOf("program started");
        if (runs(first, tqtest::programFile()))
            pids.prepend(first);
        return pids;
    }
    QString programCopy() const { return m_runRoot + "/root/TQ310/TQ310"; }

private:
    QString m_runRoot;
    QProcess m_process;
    QString m_output;
};

// Inode and change time: a file copied or written over is another file.
QPair<qint64, qint64> identity(const QString& path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {-1, -1};
    return {qint64(st.st_ino), qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

} // namespace

class TestRunDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(runDesktop()).isExecutable());
        QVERIFY(QFileInfo(tqtest::programFile()).isExecutable());
        // The start script allows core files; a crashed copy must not write
        // one into the source tree, where the run starts it.
        const rlimit none = {0, 0};
        QCOMPARE(::setrlimit(RLIMIT_CORE, &none), 0);
    }

    // The run ends with the code of the program's own end, whichever copy
    // was running: a crash as a shell reports it, a stop by the run's time
    // limit taken in order as 0, and a TERM or Ctrl-C to the run as a shell
    // expects of it. No copy of the program is left.
    void runEndsAsTheProgramEnded_data();
    void runEndsAsTheProgramEnded();
    // A second run on a tree that a live run holds is refused at once and
    // touches nothing of it; the live run goes on and ends in order, and
    // then the tree is free for the next run.
    void secondRunOnALiveTreeIsRefused();
};

void TestRunDesktop::runEndsAsTheProgramEnded_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::addColumn<int>("seconds");
    // Who gets the signal: "restarted" the copy the start script started,
    // "first" the copy the run started, "run" the run itself; "" none.
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");

    QTest::newRow("restarted copy crashes")
        << false << 600 << "restarted" << int(SIGSEGV) << 128 + SIGSEGV
        << QStringLiteral("program ended with %1 (signal %2, SEGV)").arg(128 + SIGSEGV).arg(SIGSEGV);
    QTest::newRow("first copy crashes")
        << true << 600 << "first" << int(SIGSEGV) << 128 + SIGSEGV
        << QStringLiteral("program ended with %1 (signal %2, SEGV)").arg(128 + SIGSEGV).arg(SIGSEGV);
    // The wizard takes the time limit's TERM in order at once.
    QTest::newRow("time limit") << true << 8 << "" << 0 << 0
                                << QStringLiteral("program ended with %1 (signal %2, TERM)").arg(128 + SIGTERM).arg(SIGTERM);
    QTest::newRow("TERM to the run") << true << 600 << "run" << int(SIGTERM) << 128 + SIGTERM
                                     << QStringLiteral("program ended with %1").arg(128 + SIGTERM);
    QTest::newRow("Ctrl-C") << true << 600 << "run" << int(SIGINT) << 128 + SIGINT
                            << QStringLiteral("program ended with %1").arg(128 + SIGINT);
}

void TestRunDesktop::runEndsAsTheProgramEnded()
{
    QFETCH(bool, firstStart);
    QFETCH(int, seconds);
    QFETCH(QString, target);
    QFETCH(int, signal);
    QFETCH(int, code);
    QFETCH(QString, said);
    SetupTools tools;
    QVERIFY(tools.ok());
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    QStringList settings{QStringLiteral("RUN_SECONDS=%1").arg(seconds)};
    if (firstStart)
        settings.append("RUN_RESET=true");
    DesktopRun run(tools, tree.path(), settings);
    QVERIFY(run.started());

    qint64 victim = 0;
    if (target == "restarted") {
        // Up, its start logged: no longer the run's child.
        QTRY_VERIFY_WITH_TIMEOUT(run.pidOf("program restarted by the start script") != 0 || run.ended(), kRestartLimitMs);
        victim = run.pidOf("program restarted by the start script");
        QVERIFY2(victim != 0, qPrintable(run.output()));
        const int restarted = run.output().indexOf("program restarted by the start script");
        QTRY_VERIFY_WITH_TIMEOUT(run.output().indexOf("TQ310 start", restarted) > 0 || run.ended(), kRestartLimitMs);
    } else if (!target.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(run.said(kWizardShown) || run.ended(), kWizardLimitMs);
        victim = target == "first" ? run.pidOf("program started") : run.pid();
    }
    if (victim != 0) {
        QVERIFY2(!run.ended(), qPrintable(run.output()));
        QCOMPARE(::kill(pid_t(victim), signal), 0);
    }

    QTRY_VERIFY_WITH_TIMEOUT(run.ended(), (target.isEmpty() ? seconds * 1000 : 0) + kEndLimitMs);
    const QString out = run.output();
    QVERIFY2(out.contains(said), qPrintable(out));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), code);
    QVERIFY2(out.contains("run-desktop: boards stopped"), qPrintable(out));
    if (target.isEmpty()) {
        // Stopped by the limit, and only once the wizard was up.
        const int shown = out.indexOf(kWizardShown);
        QVERIFY2(shown >= 0 && shown < out.indexOf(QStringLiteral("time limit of %1 s reached").arg(seconds)), qPrintable(out));
    }
    QCOMPARE(run.programs(), QList<qint64>());
}

void TestRunDesktop::secondRunOnALiveTreeIsRefused()
{
    SetupTools tools;
    QVERIFY(tools.ok());
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    std::unique_ptr<DesktopRun> live(new DesktopRun(tools, tree.path(), {"RUN_RESET=true", "RUN_SECONDS=600"}));
    QVERIFY(live->started());
    QTRY_VERIFY_WITH_TIMEOUT(live->said(kWizardShown) || live->ended(), kWizardLimitMs);
    QVERIFY2(!live->ended(), qPrintable(live->output()));
    const qint64 program = live->pidOf("program started");
    QVERIFY(program != 0);
    const QString root = tree.path() + "/root/TQ310";
    const QStringList kept{live->programCopy(), root + "/initFile/init.ini", root + "/AutoStart.sh",
                           tree.path() + "/sys/etc/pointercal", tree.path() + "/run.lock"};
    QList<QPair<qint64, qint64>> before;
    for (const QString& f : kept)
        before.append(identity(f));
    const QByteArray settings = tqtest::readFile(root + "/initFile/init.ini");

    // Another language and the normal road: a run that went ahead would
    // write the settings and copy the program.
    {
        DesktopRun second(tools, tree.path(), {"RUN_LANGUAGE=DE", "RUN_SECONDS=5"});
        QVERIFY(second.started());
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), 30000);
        const QString out = second.output();
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() != 0, qPrintable(out));
        QVERIFY2(out.contains(tree.path() + " is in use by a live run"), qPrintable(out));
        QVERIFY2(!out.contains("install-deps") && !out.contains("program started"), qPrintable(out));
    }
    QVERIFY(!live->ended());
    QCOMPARE(live->programs(), QList<qint64>{program});
    for (int i = 0; i < kept.size(); ++i)
        QVERIFY2(identity(kept.at(i)) == before.at(i), qPrintable(kept.at(i)));
    QCOMPARE(tqtest::readFile(root + "/initFile/init.ini"), settings);
    QVERIFY(QFileInfo::exists(tree.path() + "/sys/tmp/boardsim.ctl"));

    // The live run ends in order, its program by the TERM.
    QCOMPARE(::kill(pid_t(live->pid()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(live->ended(), kEndLimitMs);
    QVERIFY2(live->said(QStringLiteral("program ended with %1").arg(128 + SIGTERM)), qPrintable(live->output()));
    QCOMPARE(live->exitCode(), 128 + SIGTERM);
    live.reset();

    // The ended run let the tree go.
    DesktopRun next(tools, tree.path(), {"RUN_RESET=true", "RUN_SECONDS=5"});
    QVERIFY(next.started());
    QTRY_VERIFY_WITH_TIMEOUT(next.ended(), 5000 + kEndLimitMs);
    QVERIFY2(next.said("program started"), qPrintable(next.output()));
    QCOMPARE(next.exitCode(), 0);
}

TQ_TEST_MAIN(TestRunDesktop)
#include "tst_rundesktop.moc"
