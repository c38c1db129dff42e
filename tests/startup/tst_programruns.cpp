// The program whole, as a desktop run has it: the built program against the
// simulated boards and camera, an operator's taps played by the preloaded
// driver, and restarts through the installed start script with the stand-in
// tools. Each instrument has roots of its own, so they run side by side: a
// boot spends half a minute in the board's power-up waits.

#include "TestKeys.h"
#include "TestSupport.h"
#include "boardsim.h"

#include <QProcess>

#include <csignal>
#include <memory>
#include <vector>

namespace {

// What Qt prints when a thread or its objects outlive the application or
// their thread.
const char* const kThreadWarnings[] = {"QEventLoop:", "QThread:", "QObject::killTimer", "QObject::startTimer",
                                       "QObject::~QObject", "QSocketNotifier:", "QBasicTimer", "another thread"};

// A boot reaches the main window after about 35 s (40 s or more on a loaded
// machine); a restart adds its own.
constexpr int kBootLimitMs = 120000;
// An orderly stop of a program that is up ends well within this. The waits
// are plain ones (tqtest::waitUntil), not QTRY_*, which waits twice as long
// again after a failure: a row that fails fails at its bound, a boot and a
// stop within a minute.
constexpr int kStopLimitMs = 20000;

class Instrument
{
public:
    // A fresh root with the carried start script installed and a copy of the
    // program in it, as a restart through the script starts that copy.
    explicit Instrument(bool firstStart)
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        m_planted = tqtest::provisionTestKeys() && plant(firstStart);
    }
    ~Instrument()
    {
        if (m_program) {
            m_program->kill();
            m_program->waitForFinished(10000);
        }
        for (qint64 pid : copies())
            ::kill(pid_t(pid), SIGKILL);
        m_boards.stop();
    }
    bool planted() const { return m_planted; }

    // The first copy: the program as built, as a desktop run starts it;
    // extra holds "NAME=value" entries of its environment.
    bool start(const QStringList& extra = QStringList())
    {
        if (!m_boards.start(m_root->sysroot()))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TQ310_ROOT", m_root->root());
        env.insert("TQ310_SYSROOT", m_root->sysroot());
        env.insert("TQ310_FAKEBIN_LOG", m_root->toolLog());
        // No pause: a restarted copy starts as soon as the script lets it.
        env.insert("TQ310_AUTOSTART_SLEEP", "0");
        env.insert("LD_PRELOAD", QStringLiteral(TQ310_CAMSIM_LIB ":" TQ310_APPDRIVER_LIB));
        for (const QString& e : extra)
            env.insert(e.section('=', 0, 0), e.section('=', 1));
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(env);
        // Every copy writes here: a restarted one inherits the file.
        m_program->setStandardOutputFile(output(), QIODevice::Append);
        m_program->setStandardErrorFile(output(), QIODevice::Append);
        m_program->start(tqtest::programFile(), QStringList());
        return m_program->waitForStarted(20000);
    }
    QProcess& first() { return *m_program; }

    // Hands the driver its lines (the first copy that looks takes them).
    bool drive(const QByteArray& lines)
    {
        const QString file = m_root->sysPath("/tmp/appdriver.cmd");
        return tqtest::writeFile(file + ".new", lines) && QFile::rename(file + ".new", file);
    }

    // The log of one start (0 the first), by logger.
    QString log(int start, const char* logger) const
    {
        const QStringList starts = startFolders();
        if (start >= starts.size())
            return QString();
        return QString::fromUtf8(tqtest::readFile(starts.at(start) + "/" + logger + ".txt"));
    }
    int starts() const { return startFolders().size(); }
    // Whether the simulated main board's supply is on.
    bool boardPowered() const { return m_boards.powered(); }
    QString sysPath(const QString& path) const { return m_root->sysPath(path); }
    // The calls of one stand-in tool made in this root.
    int toolCalls(const QString& tool) const { return calls(tool).size(); }
    // Their argument lists.
    QList<QStringList> calls(const QString& tool) const { return tqtest::ToolCalls::of(tool, m_root->toolLog()); }

    // The running copies of the program in the root (those the script
    // started).
    QList<qint64> copies() const
    {
        QList<qint64> pids;
        const QString program = m_root->path("TQ310");
        for (const QFileInfo& d : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const qint64 pid = d.fileName().toLongLong(&number);
            if (number && QFileInfo(d.filePath() + "/exe").canonicalFilePath() == QFileInfo(program).canonicalFilePath())
                pids.append(pid);
        }
        return pids;
    }
    // The driver's notes of a copy.
    QString driverLog(qint64 pid) const
    {
        return QString::fromUtf8(tqtest::readFile(m_root->sysPath(QStringLiteral("/tmp/appdriver.%1.log").arg(pid))));
    }
    // The driver of the first copy gave up a line (its widget never came).
    bool driverGaveUp() const
    {
        return m_program && driverLog(m_program->processId()).contains(QLatin1String("timed out"));
    }
    QStringList threadWarnings() const
    {
        QStringList found;
        for (const QString& line : QString::fromUtf8(tqtest::readFile(output())).split('\n'))
            for (const char* w : kThreadWarnings)
                if (line.contains(QLatin1String(w))) {
                    found.append(line);
                    break;
                }
        return found;
    }

private:
    bool plant(bool firstStart)
    {
        QFile script(":/Resource/Shell/AutoStart.sh");
        if (!script.open(QIODevice::ReadOnly) || !tqtest::writeFile(m_root->path("AutoStart.sh"), script.readAll()))
            return false;
        QFile::remove(m_root->path("TQ310"));
        const auto exe = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QByteArray ini = "[DeviceOption]\nCurLan=1\n";
        if (firstStart)
            ini += "Reset=true\n";
        return QFile::setPermissions(m_root->path("AutoStart.sh"), exe)
               && QFile::copy(tqtest::programFile(), m_root->path("TQ310"))
               && QFile::setPermissions(m_root->path("TQ310"), exe)
               && tqtest::writeFile(m_root->sysPath("/etc/pointercal"), "calibrated")
               && tqtest::writeFile(m_root->path("initFile/init.ini"), ini)
               && tqtest::writeFile(m_root->sysPath("/tmp/camsim.ctl"),
                                    "image " TQ_SRC_DIR "/tools/camsim/cards/coagulation-card.png\n");
    }
    QStringList startFolders() const
    {
        // A folder per day, in it a folder per start, both named by time.
        QStringList starts;
        QDir logs(m_root->path("logs"));
        for (const QString& day : logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            for (const QString& start : QDir(logs.filePath(day)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                starts.append(logs.filePath(day) + "/" + start);
        return starts;
    }
    QString output() const { return m_root->sysPath("/tmp/program.out"); }

    std::unique_ptr<tqtest::TestRoot> m_root;
    BoardSim m_boards;
    std::unique_ptr<QProcess> m_program;
    bool m_planted = false;
};

// The instruments of a test; the roots stack their environment, so they go
// in reverse order.
class Instruments
{
public:
    ~Instruments()
    {
        while (!m_all.empty())
            m_all.pop_back();
    }
    Instrument& add(bool firstStart)
    {
        m_all.push_back(std::make_unique<Instrument>(firstStart));
        return *m_all.back();
    }
    std::vector<std::unique_ptr<Instrument>>& all() { return m_all; }

private:
    std::vector<std::unique_ptr<Instrument>> m_all;
};

bool ended(QProcess& p) { return p.state() == QProcess::NotRunning; }

// The time stamp of the first line of a log that holds text; invalid when
// there is none.
QDateTime stampOf(const QString& log, const QString& text)
{
    for (const QString& line : log.split('\n'))
        if (line.contains(text))
            return QDateTime::fromString(line.mid(1, 23), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    return QDateTime();
}

// Workers that log their start and their thread's end, by logger.
struct ThreadLines
{
    const char* logger;
    const char* started;
    const char* ended;
};
const ThreadLines kThreadLines[] = {
    {"main", "SpeakerVoiceThread::startThread", "SpeakerVoiceThread::finishThread"},
    {"main", "WirelessNetworkThread::startThread", "WirelessNetworkThread::finishThread"},
    {"plexa", "PlexaThreadCtrl startThread", "Plexa finish Thread"},
    {"cloud", "CloudThread::startThread", "CloudThread::finishThread"},
};

// Every worker the first start ran (all of them when allRan) ended before
// the program let its application object go. Returns the failure, if any.
QString threadsEndedFirst(const Instrument& in, bool allRan)
{
    const QDateTime stopped = stampOf(in.log(0, "main"), QStringLiteral("worker threads stopped"));
    if (!stopped.isValid())
        return QStringLiteral("no end of the worker threads");
    for (const ThreadLines& t : kThreadLines) {
        const QString log = in.log(0, t.logger);
        if (!log.contains(QLatin1String(t.started))) {
            if (allRan)
                return QStringLiteral("never ran: ") + t.started;
            continue;
        }
        const QDateTime end = stampOf(log, QLatin1String(t.ended));
        if (!end.isValid() || end > stopped)
            return QStringLiteral("not ended before the application went: ") + t.ended;
    }
    return QString();
}

} // namespace

class TestProgramRuns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFileInfo(tqtest::programFile()).isExecutable()); }

    // A language change restarts the program through the start script; the
    // copy it starts comes up with both serial lines, the old copy having
    // ended first (by itself, and with every thread stopped).
    void restartAfterLanguageChangeFindsTheLinesFree();
    // The program ends from the first-start wizard, from the main window
    // just shown, and from the main window once every service (cloud
    // housekeeping included) runs; each end stops its threads first.
    void everyEndStopsItsThreadsFirst();
    // TERM, INT (Ctrl-C) and HUP end the running program as closing it does,
    // with 128 plus the signal's number.
    void signalEndsInOrder_data();
    void signalEndsInOrder();
    // A signal during the start-up skips every later step: the program ends
    // in order, soon, with the main board's supply on as any end leaves it.
    void signalDuringStartUpStopsIt_data();
    void signalDuringStartUpStopsIt();
    // Shut Down on the settings menu: a power-off that succeeds ends the
    // program in order; three that fail leave it running.
    void shutDownEndsOnceThePowerGoes_data();
    void shutDownEndsOnceThePowerGoes();
};

void TestProgramRuns::restartAfterLanguageChangeFindsTheLinesFree()
{
    Instruments instruments;
    // Two restarts side by side.
    for (int i = 0; i < 2; ++i) {
        Instrument& in = instruments.add(false);
        QVERIFY(in.planted());
        QVERIFY(in.drive("wait TQ310\n"
                         "click radioButton_Setting\n"
                         "click System\n"
                         "select comboBox_language Deutsch\n"
                         "click pushButton_OK\n"
                         // The box that says the settings were saved.
                         "click pushButton_OK\n"));
        QVERIFY(in.start());
    }
    const auto firstEnded = [&] {
        for (auto& in : instruments.all())
            if (!ended(in->first()) && !in->driverGaveUp())
                return false;
        return true;
    };
    QVERIFY2(tqtest::waitUntil([&] { return firstEnded(); }, kBootLimitMs), "firstEnded()");
    for (auto& in : instruments.all()) {
        QVERIFY(!in->driverGaveUp());
        QVERIFY(ended(in->first()));
        QCOMPARE(in->first().exitStatus(), QProcess::NormalExit);
        QCOMPARE(in->first().exitCode(), 0);
        QVERIFY(in->log(0, "main").contains("language changed, restart"));
        const QString failure = threadsEndedFirst(*in, false);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    // The restarted copy: both lines open, the LED board answers.
    const auto restartedUp = [&] {
        for (auto& in : instruments.all())
            if (!in->log(1, "led").contains("m_mcuVersion:"))
                return false;
        return true;
    };
    QVERIFY2(tqtest::waitUntil([&] { return restartedUp(); }, 60000), "restartedUp()");
    for (auto& in : instruments.all()) {
        QCOMPARE(in->starts(), 2);
        const QList<qint64> copies = in->copies();
        QCOMPARE(copies.size(), 1);
        const QString notes = in->driverLog(copies.first());
        QVERIFY2(notes.contains("start others:\n"), qPrintable(notes));
        QVERIFY(in->log(1, "led").contains("successful"));
        QVERIFY(!in->log(1, "elec").contains("can not open"));
        QVERIFY(in->log(1, "main").contains("Cur language: DE"));
        QCOMPARE(in->threadWarnings(), QStringList());
    }
}

void TestProgramRuns::everyEndStopsItsThreadsFirst()
{
    Instruments instruments;
    Instrument& wizard = instruments.add(true);
    Instrument& shown = instruments.add(false);
    Instrument& settled = instruments.add(false);
    for (auto& in : instruments.all()) {
        QVERIFY(in->planted());
        QVERIFY(in->start());
    }
    QVERIFY(wizard.drive("wait StartMainWidget\nquit\n"));
    QVERIFY(shown.drive("wait TQ310\nquit\n"));
    // The cloud page starts the housekeeping thread 10 s after it is built.
    QVERIFY2(tqtest::waitUntil(
                 [&] { return settled.log(0, "cloud").contains("CloudThread::startThread"); },
                 kBootLimitMs),
             "settled.log(0, \"cloud\").contains(\"CloudThread::startThread\")");
    QVERIFY(settled.drive("quit\n"));
    const auto allEnded = [&] {
        for (auto& in : instruments.all())
            if (!ended(in->first()) && !in->driverGaveUp())
                return false;
        return true;
    };
    QVERIFY2(tqtest::waitUntil([&] { return allEnded(); }, kBootLimitMs), "allEnded()");
    for (auto& in : instruments.all()) {
        QVERIFY(!in->driverGaveUp());
        QVERIFY(ended(in->first()));
        QCOMPARE(in->first().exitStatus(), QProcess::NormalExit);
        QCOMPARE(in->first().exitCode(), 0);
        QCOMPARE(in->threadWarnings(), QStringList());
        // Ended, not restarted.
        QCOMPARE(in->starts(), 1);
        const QString failure = threadsEndedFirst(*in, in.get() == &settled);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    QVERIFY(wizard.log(0, "main").contains("first start"));
    QVERIFY(shown.log(0, "main").contains("TQ310 show"));
}

void TestProgramRuns::signalEndsInOrder_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("code");
    QTest::newRow("TERM") << int(SIGTERM) << 143;
    QTest::newRow("INT") << int(SIGINT) << 130;
    // A hang-up from elsewhere is a stop too, not a power cut.
    QTest::newRow("HUP") << int(SIGHUP) << 129;
}

void TestProgramRuns::signalEndsInOrder()
{
    QFETCH(int, signal);
    QFETCH(int, code);
    Instruments instruments;
    Instrument& in = instruments.add(false);
    QVERIFY(in.planted());
    QVERIFY(in.start());
    // The main window is up, its services running.
    QVERIFY2(tqtest::waitUntil(
                 [&] { return in.log(0, "main").contains("TQ310 show") || ended(in.first()); },
                 kBootLimitMs),
             "in.log(0, \"main\").contains(\"TQ310 show\")");
    QVERIFY(!ended(in.first()));
    QCOMPARE(::kill(pid_t(in.first().processId()), signal), 0);
    QVERIFY2(tqtest::waitUntil([&] { return ended(in.first()); }, kStopLimitMs), "ended(in.first())");
    QCOMPARE(in.first().exitStatus(), QProcess::NormalExit);
    QCOMPARE(in.first().exitCode(), code);
    QCOMPARE(in.threadWarnings(), QStringList());
    QCOMPARE(in.starts(), 1);
    const QString failure = threadsEndedFirst(in, false);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestProgramRuns::signalDuringStartUpStopsIt_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("code");
    // The moment: a log line of that logger, or a call of the held tool
    // with the held argument among its arguments.
    QTest::addColumn<QString>("logger");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("heldTool");
    QTest::addColumn<QString>("heldArgument");
    // Lines of later steps, none of which may come.
    QTest::addColumn<QStringList>("later");
    // The main board's supply after the end: cut as the main window's end
    // cuts it, or never touched when no board was opened.
    QTest::addColumn<bool>("powered");
    // The system clock is read from the hardware clock before the network,
    // the logs and the boot screen: only the start-up's own steps can stop
    // there.
    QTest::newRow("before the boot screen")
        << int(SIGTERM) << 143 << QString() << QString() << QStringLiteral("hwclock") << QStringLiteral("-s")
        << QStringList{"sync time log:", "Curdir:", "Cur language", "startThread:/dev/ttyS3", "TQ310 show"} << true;
    // The kernel check asks uname before any board is opened.
    QTest::newRow("before the boards open")
        << int(SIGTERM) << 143 << QString() << QString() << QStringLiteral("uname") << QStringLiteral("-v")
        << QStringList{"startThread:/dev/ttyS3", "initBackLignt", "initElec", "initUI", "bootSelfCheck", "TQ310 show"}
        << true;
    // The main board's power-up waits.
    QTest::newRow("during the boot screen")
        << int(SIGINT) << 130 << QStringLiteral("main") << QStringLiteral("Start Thread:/dev/ttyS5") << QString()
        << QString() << QStringList{"Elec Init End", "initUI", "UI Init End", "bootSelfCheck", "TQ310 show"} << false;
    QTest::newRow("during the self-check")
        << int(SIGTERM) << 143 << QStringLiteral("elec") << QStringLiteral("bootSelfCheck") << QString() << QString()
        << QStringList{"BootWidget::slotSelfCheckEnd", "Boot self check failed", "TQ310 show"} << false;
}

void TestProgramRuns::signalDuringStartUpStopsIt()
{
    QFETCH(int, signal);
    QFETCH(int, code);
    QFETCH(QString, logger);
    QFETCH(QString, line);
    QFETCH(QString, heldTool);
    QFETCH(QString, heldArgument);
    QFETCH(QStringList, later);
    QFETCH(bool, powered);
    Instruments instruments;
    Instrument& in = instruments.add(false);
    QVERIFY(in.planted());
    QStringList env;
    const QString hold = in.sysPath("/tmp/hold." + heldTool);
    if (!heldTool.isEmpty()) {
        QVERIFY(tqtest::writeFile(hold, "held"));
        const QString key = heldTool.toUpper();
        env << QStringLiteral("TQ310_FAKE_%1_HOLD=%2").arg(key, hold)
            << QStringLiteral("TQ310_FAKE_%1_ONLY=%2").arg(key, heldArgument);
    }
    QVERIFY(in.start(env));
    const auto atMoment = [&] {
        if (heldTool.isEmpty())
            return in.log(0, logger.toLatin1().constData()).contains(line);
        for (const QStringList& args : in.calls(heldTool))
            if (args.contains(heldArgument))
                return true;
        return false;
    };
    QVERIFY2(tqtest::waitUntil([&] { return atMoment() || ended(in.first()); }, kBootLimitMs),
             "atMoment() || ended(in.first())");
    QVERIFY(!ended(in.first()));
    QCOMPARE(::kill(pid_t(in.first().processId()), signal), 0);
    if (!heldTool.isEmpty())
        QVERIFY(QFile::remove(hold));
    // Well before a boot would have reached the main window; a plain wait,
    // so a row that fails fails at this bound (the self-check row's moment
    // comes some 30 s into the boot).
    QVERIFY2(tqtest::waitUntil([&in] { return ended(in.first()); }, 12000), "still running after the signal");
    QCOMPARE(in.first().exitStatus(), QProcess::NormalExit);
    QCOMPARE(in.first().exitCode(), code);
    const QString main = in.log(0, "main");
    QVERIFY2(main.contains(QStringLiteral("signal %1, stopping").arg(signal)), qPrintable(main));
    QVERIFY(main.contains("worker threads stopped"));
    const QString all = main + in.log(0, "elec") + in.log(0, "led");
    for (const QString& step : later)
        QVERIFY2(!all.contains(step), qPrintable(step));
    // The simulator looks at the supply line every 10 ms.
    QTRY_COMPARE_WITH_TIMEOUT(in.boardPowered(), powered, 5000);
    QCOMPARE(in.threadWarnings(), QStringList());
    QCOMPARE(in.starts(), 1);
    const QString failure = threadsEndedFirst(in, false);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestProgramRuns::shutDownEndsOnceThePowerGoes_data()
{
    QTest::addColumn<int>("poweroffExit");
    QTest::newRow("poweroff succeeds") << 0;
    QTest::newRow("poweroff fails") << 1;
}

void TestProgramRuns::shutDownEndsOnceThePowerGoes()
{
    QFETCH(int, poweroffExit);
    Instruments instruments;
    Instrument& in = instruments.add(false);
    QVERIFY(in.planted());
    QVERIFY(in.drive("wait TQ310\n"
                     "click radioButton_Setting\n"
                     "click Shut Down\n"
                     // "Confirm shutdown?"
                     "click pushButton_OK\n"));
    // A short pause between the attempts keeps three failures within the
    // test's time.
    QVERIFY(in.start({QStringLiteral("TQ310_FAKE_POWEROFF_EXIT=%1").arg(poweroffExit),
                      QStringLiteral("TQ310_SHUTDOWN_PAUSE_MS=500")}));
    QVERIFY2(tqtest::waitUntil(
                 [&] { return in.log(0, "main").contains("shutDown") || ended(in.first()) || in.driverGaveUp(); },
                 kBootLimitMs),
             "in.log(0, \"main\").contains(\"shutDown\")");
    QVERIFY(!in.driverGaveUp());
    QVERIFY(in.log(0, "main").contains("shutDown"));
    if (poweroffExit == 0) {
        QVERIFY2(tqtest::waitUntil([&] { return ended(in.first()); }, kStopLimitMs), "ended(in.first())");
        QCOMPARE(in.first().exitStatus(), QProcess::NormalExit);
        QCOMPARE(in.first().exitCode(), 0);
        QCOMPARE(in.toolCalls(QStringLiteral("poweroff")), 1);
    } else {
        // All three fail: the menu comes back and the program runs on, until
        // it is ended.
        QVERIFY2(tqtest::waitUntil(
                     [&] { return in.log(0, "main").contains("poweroff did not happen") || ended(in.first()); },
                     kStopLimitMs),
                 "in.log(0, \"main\").contains(\"poweroff did not happen\")");
        QVERIFY(!ended(in.first()));
        QCOMPARE(in.toolCalls(QStringLiteral("poweroff")), 3);
        QCOMPARE(::kill(pid_t(in.first().processId()), SIGTERM), 0);
        QVERIFY2(tqtest::waitUntil([&] { return ended(in.first()); }, kStopLimitMs), "ended(in.first())");
        QCOMPARE(in.first().exitCode(), 143);
    }
    QCOMPARE(in.threadWarnings(), QStringList());
    QCOMPARE(in.starts(), 1);
    const QString failure = threadsEndedFirst(in, false);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

TQ_TEST_MAIN(TestProgramRuns)
#include "tst_programruns.moc"
