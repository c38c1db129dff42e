#include "TestSupport.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <climits>
#include <sys/syscall.h>
#include <cstdlib>
#include <unistd.h>

namespace tqtest {

QString fakebinDir() { return QStringLiteral(TQ310_FAKEBIN_DIR); }

void putFakebinFirstOnPath()
{
    const QByteArray dir = fakebinDir().toLocal8Bit();
    const QByteArray path = qgetenv("PATH");
    // The colon keeps a folder whose name merely begins the same from counting as a match.
    // Repeated calls therefore leave PATH unchanged.
    if (path.startsWith(dir + ':') || path == dir)
        return;
    // With an empty PATH no colon is added, since an empty entry would mean the current folder.
    qputenv("PATH", path.isEmpty() ? dir : dir + ':' + path);
}

namespace {
// Every variable the constructor sets must be listed here, or the destructor will not restore it.
const char* const kVars[] = {"TQ310_ROOT", "TQ310_SYSROOT", "TQ310_FAKEBIN_LOG"};
}

TestRoot::TestRoot()
{
    if (!m_dir.isValid())
        qFatal("TestRoot: no temporary folder");
    // Set and unset variables are kept apart so that one set to an empty value comes back empty
    // rather than removed.
    for (const char* v : kVars) {
        if (qEnvironmentVariableIsSet(v))
            m_saved.append({QByteArray(v), qgetenv(v)});
        else
            m_unset.append(QByteArray(v));
    }
    QDir().mkpath(root());
    QDir().mkpath(sysroot());
    qputenv("TQ310_ROOT", root().toLocal8Bit());
    qputenv("TQ310_SYSROOT", sysroot().toLocal8Bit());
    qputenv("TQ310_FAKEBIN_LOG", toolLog().toLocal8Bit());
}

TestRoot::~TestRoot()
{
    for (const auto& p : qAsConst(m_saved))
        qputenv(p.first.constData(), p.second);
    for (const QByteArray& v : qAsConst(m_unset))
        qunsetenv(v.constData());
}

QString TestRoot::root() const { return m_dir.path() + QStringLiteral("/root/TQ310"); }
QString TestRoot::sysroot() const { return m_dir.path() + QStringLiteral("/sys"); }
QString TestRoot::toolLog() const { return m_dir.path() + QStringLiteral("/toolcalls.log"); }
QString TestRoot::path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
// Plain joining, so the argument must begin with a slash: "/tmp/a" becomes "<sysroot>/tmp/a".
QString TestRoot::sysPath(const QString& absolute) const { return sysroot() + absolute; }

namespace {

// The variable is read at each call, so the default follows the TestRoot now in force.
QString logFileOrDefault(const QString& logFile)
{
    return logFile.isEmpty() ? qEnvironmentVariable("TQ310_FAKEBIN_LOG") : logFile;
}

// Reads each backslash together with the character after it, so an escaped backslash followed by t
// gives a backslash and a t, not a tab. A lone backslash at the end is kept.
QString unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s.at(++i);
            out += n == QLatin1Char('t') ? QChar('\t') : n == QLatin1Char('n') ? QChar('\n') : n;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Each line is one call, its fields separated by tabs. Splitting comes before unescaping, so a tab
// inside an argument does not break it in two. A log that cannot be opened reads as no calls.
QList<QStringList> ToolCalls::all(const QString& logFile)
{
    QList<QStringList> calls;
    QFile f(logFileOrDefault(logFile));
    if (!f.open(QIODevice::ReadOnly))
        return calls;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // The newline that ends the last call leaves an empty piece after the split.
        if (line.isEmpty())
            continue;
        QStringList call;
        for (const QString& field : QString::fromUtf8(line).split(QLatin1Char('\t')))
            call.append(unescape(field));
        calls.append(call);
    }
    return calls;
}

QList<QStringList> ToolCalls::of(const QString& tool, const QString& logFile)
{
    QList<QStringList> args;
    // Splitting a line yields at least one field, so first() has something to return. A call
    // without arguments still counts, as an empty list.
    for (const QStringList& call : all(logFile))
        if (call.first() == tool)
            args.append(call.mid(1));
    return args;
}

void ToolCalls::clear(const QString& logFile) { QFile::remove(logFileOrDefault(logFile)); }

TimingScale::TimingScale(double boardScale) : m_savedBoard(BoardTiming::scale())
{
    BoardTiming::setScale(boardScale);
}

TimingScale::~TimingScale() { BoardTiming::setScale(m_savedBoard); }

namespace {
// Guards g_signals, since signals may be sent and read on different threads.
QMutex g_signalsLock;
QList<QPair<qint64, int>> g_signals;

void recordSignal(qint64 pid, int signal)
{
    QMutexLocker lock(&g_signalsLock);
    g_signals.append({pid, signal});
}
} // namespace

// recordSignal only notes the process id and number; no process receives the signal.
void SentSignals::install() { Config::setSignalSender(&recordSignal); }

// Returns a copy, so the caller can walk it without the lock.
QList<QPair<qint64, int>> SentSignals::all()
{
    QMutexLocker lock(&g_signalsLock);
    return g_signals;
}

void SentSignals::clear()
{
    QMutexLocker lock(&g_signalsLock);
    g_signals.clear();
}

bool waitForSignals(QSignalSpy& spy, int count, int limitMs)
{
    QElapsedTimer t;
    t.start();
    // Signals already in the spy count too. Each wait returns at the next emission or after 50 ms,
    // so the limit can be overrun by about that much.
    while (spy.size() < count && t.elapsed() < limitMs)
        spy.wait(50);
    return spy.size() >= count;
}

// Runs a nested event loop, so timers, queued calls and sockets of this thread keep working while
// it waits.
bool waitUntil(const std::function<bool()>& done, int limitMs)
{
    if (done())
        return true;
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // A nested loop does not by itself delete objects whose deleteLater was called outside it;
        // sending these events lets done wait for such an object to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done() || t.elapsed() > limitMs)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    // The condition is evaluated afresh, so it must stay true once met and have no side effects.
    return done();
}

// Blocks the thread without handling events, so only another thread or process can make the
// condition come true. It is tested before the limit, hence at least once.
bool holdUntil(const std::function<bool()>& done, int limitMs)
{
    const QDeadlineTimer bound(limitMs);
    while (!done()) {
        if (bound.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

// File times advance in coarse steps, so two quick changes can carry the same time. This rewrites
// the probe until its change time is later than that of path; a change made after that can be told
// apart. The probe must lie on the same file system and must not be path itself.
bool fileClockPast(const QString& path, const QString& probe)
{
    const QDateTime last = QFileInfo(path).metadataChangeTime();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        writeFile(probe, "p");
        if (QFileInfo(probe).metadataChangeTime() > last) {
            QFile::remove(probe);
            return true;
        }
        QThread::msleep(1);
    }
    return false;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(content) == content.size();
}

// An unreadable file gives the same result as an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Keys are relative to the folder, so the maps of two trees can be compared directly. Empty
// folders leave no entry.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

QByteArray linkText(const QString& path)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text.data(), size_t(text.size()));
    // readlink neither ends the text with a null nor reports a cut, so a completely filled buffer
    // is treated as a failure.
    if (n < 0 || n >= text.size())
        return QByteArray();
    text.truncate(int(n));
    return text;
}

TQFileInterface::TreeCopy wholeTree()
{
    using Tree = TQFileInterface::TreeCopy;
    return Tree(Tree::Links::AsLinks, TQFileInterface::Hidden::Take, Tree::Folders::Always, Tree::FolderLog::Quiet,
                nullptr, Tree::DestinationGone {}, nullptr);
}

// Builds a version 2 time zone file: one block with 4-byte times, one with 8-byte times, then the
// rule between newlines. Transitions must be in ascending order; true switches to BST, false to
// GMT.
QByteArray zoneFileData(const QList<QPair<qint64, bool>>& transitions, const QByteArray& rule)
{
    // Writes the low bytes of v, highest first: 3600 in four bytes is 00 00 0E 10.
    auto put = [](QByteArray& out, qint64 v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i)
            out.append(char((quint64(v) >> (8 * i)) & 0xFF));
    };
    // The length is explicit because the text contains null bytes.
    const QByteArray names("GMT\0BST\0", 8);
    auto block = [&](int timeBytes) {
        QByteArray b("TZif2");
        b.append(15, '\0');
        // The order is fixed by the format: three unused counts, then transitions, local time
        // types and name bytes.
        for (qint64 count : {0, 0, 0, int(transitions.size()), 2, int(names.size())})
            put(b, count, 4);
        for (const auto& t : transitions)
            put(b, t.first, timeBytes);
        for (const auto& t : transitions)
            b.append(char(t.second ? 1 : 0));
        // Type 0 is offset 0, no summer time, name at index 0 (GMT); type 1 is 3600 seconds,
        // summer time, name at index 4 (BST).
        put(b, 0, 4);
        b.append('\0').append('\0');
        put(b, 3600, 4);
        b.append('\1').append('\4');
        return b + names;
    };
    return block(4) + block(8) + '\n' + rule + '\n';
}

// Joins same-named logs from all folders below the log root in directory order, which need not be
// the order of time.
QString logText(const QString& logger)
{
    QString all;
    QDirIterator it(AppPaths::logRoot(), {logger + QStringLiteral(".txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all += QString::fromUtf8(readFile(it.next()));
    return all;
}

QString programFile()
{
    // Every test binary is two levels below the build folder.
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../src")).absoluteFilePath(
        QStringLiteral("TQ310"));
}

bool startDrivenProgram(QProcess& program, const QString& driverLib, const QByteArray& commands)
{
    const QString cmd = AppPaths::sysPath(QStringLiteral("/tmp/appdriver.cmd"));
    // Written under another name and then renamed, so the program cannot read half a file.
    // QFile::rename does not overwrite, so a command file still present makes the start fail.
    if (!writeFile(cmd + QStringLiteral(".new"), commands) || !QFile::rename(cmd + QStringLiteral(".new"), cmd))
        return false;
    // The child inherits the TestRoot variables, while the preload is set in this copy only.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), driverLib);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(programFile(), QStringList());
    return program.waitForStarted(20000);
}

bool waitsInItsEventLoop(qint64 pid)
{
    // The first field is the number of the system call the main thread is blocked in, or
    // "running", which fails the conversion and gives false, as does a process that is gone.
    const QByteArray call = readFile(QStringLiteral("/proc/%1/syscall").arg(pid)).split(' ').value(0);
    bool ok = false;
    const long nr = call.toLong(&ok);
    if (!ok)
        return false;
#ifdef SYS_poll
    // Some architectures, such as arm64, have only ppoll.
    if (nr == SYS_poll)
        return true;
#endif
    return nr == SYS_ppoll;
}

namespace {
int g_instrumentDecodeLimitMs = 0;
}

int ProcessSetup::instrumentDecodeLimitMs()
{
    return g_instrumentDecodeLimitMs;
}

ProcessSetup::ProcessSetup()
{
    putFakebinFirstOnPath();
    SentSignals::install();
    // Read before the call below replaces it, so tests can still ask for the instrument's own
    // limit.
    g_instrumentDecodeLimitMs = BloodTypeSimulationSupport::DecodeLimitMs();
    // A readable card code takes up to about half of the instrument's one
    // second here, and longer on a loaded machine: five seconds then.
    BloodTypeSimulationSupport::SetDecodeLimitMs(5000);
    // Only a default, which takes effect if it is set before the QApplication is created.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_root = std::make_unique<TestRoot>();
}

} // namespace tqtest
