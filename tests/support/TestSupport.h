#pragma once

// Fixtures shared by every test: a throw-away application root and system
// root, the stand-in tools of tests/fakebin first on PATH, and the reader of
// the calls those tools recorded.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "FixtureIni.h"
#include "Resource/Resources.h"
#include "Util/file/TQFileInterface.h"

#include <functional>
#include <memory>

class QProcess;

namespace tqtest {

// The folder of the stand-in tools.
QString fakebinDir();

// Puts fakebinDir() first on PATH (once per process).
void putFakebinFirstOnPath();

// A fresh TQ310_ROOT, TQ310_SYSROOT and tool-call log in a temporary folder,
// set in the environment for as long as the object lives; the previous
// values come back when it goes.
class TestRoot
{
public:
    TestRoot();
    ~TestRoot();
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    QString root() const;        // TQ310_ROOT
    QString sysroot() const;     // TQ310_SYSROOT
    QString toolLog() const;     // TQ310_FAKEBIN_LOG
    QString path(const QString& relative) const; // root() + "/" + relative
    QString sysPath(const QString& absolute) const; // sysroot() + absolute

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, QByteArray>> m_saved;
    QList<QByteArray> m_unset;
};

// The calls recorded by the stand-in tools: one entry per call, the tool's
// name first, then its arguments.
class ToolCalls
{
public:
    static QList<QStringList> all(const QString& logFile = QString());
    // The argument lists of every call of one tool.
    static QList<QStringList> of(const QString& tool, const QString& logFile = QString());
    static void clear(const QString& logFile = QString());
};

// Sets the process-wide timing scale of the board links while it lives and
// puts back the scale it found when it goes, so a failed check (which
// returns from the test function) cannot hand a changed scale to the next
// test function. Nest one for a different scale within a test.
class TimingScale
{
public:
    explicit TimingScale(double boardScale);
    ~TimingScale();
    TimingScale(const TimingScale&) = delete;
    TimingScale& operator=(const TimingScale&) = delete;

private:
    double m_savedBoard;
};

// The signals Config::killProcess sent, as (pid, signal); TQ_TEST_MAIN puts
// this recorder in place of kill(2), so no test signals a real process.
class SentSignals
{
public:
    static void install();
    static QList<QPair<qint64, int>> all();
    static void clear();
};

// Files stamped within one tick of the file clock tie on their change time:
// this returns once a file written now (the probe, removed after) is stamped
// later than path; false after 10 s.
bool fileClockPast(const QString& path, const QString& probe);

// Writes a file, creating its folder; false when it could not be written.
bool writeFile(const QString& path, const QByteArray& content);

// Waits until the spy holds at least count signals, for at most limitMs.
// Unlike QSignalSpy::wait, a signal emitted on another thread just before
// the wait began counts.
bool waitForSignals(QSignalSpy& spy, int count, int limitMs);

// Runs the event loop until done() holds, for at most limitMs; true when it
// holds. Unlike QTest::qWait and the QTRY macros, which sleep 10 ms between
// passes and so hold this thread's fine timers (a 2-ms countdown tick) to
// about 100 a second, timers here fire when they are due.
bool waitUntil(const std::function<bool()>& done, int limitMs);
// The same for a thread that must run no events while it waits (a worker a
// test holds, a test's own helper thread): done() is looked at every
// millisecond, for at most limitMs; true when it holds.
bool holdUntil(const std::function<bool()>& done, int limitMs);
QByteArray readFile(const QString& path);
// Every file below folder, hidden ones too, by its path relative to it,
// with its content.
QMap<QString, QByteArray> filesBelow(const QString& folder);

// The target text of a symbolic link as written in it; empty when path is
// no link.
QByteArray linkText(const QString& path);

// A tree copied as it stands (links as links, hidden entries, empty
// folders, nothing watched), as the program's copy worker copies.
TQFileInterface::TreeCopy wholeTree();

// A compiled zone file (the format of /usr/share/zoneinfo, version 2) with
// two local time types, standard (UTC) and summer (UTC+1): the transitions
// are (UTC seconds, summer from then on) in time order; the rule line, when
// given, takes over after the last transition.
QByteArray zoneFileData(const QList<QPair<qint64, bool>>& transitions, const QByteArray& rule = QByteArray());

// Everything the named logger ("sql", "main", ...) wrote below the current log
// root (a child process writes a file of its own).
QString logText(const QString& logger);

// The program as built (build/src/TQ310), for tests that start it whole.
QString programFile();
// Starts the program as built with the test driver `driverLib` preloaded,
// which plays `commands` (its lines, as in tools/appdriver) in it, written
// whole to $TQ310_SYSROOT/tmp/appdriver.cmd first; the program's output goes
// nowhere, its errors to the test's. False when it did not start.
bool startDrivenProgram(QProcess& program, const QString& driverLib, const QByteArray& commands);
// True while the process pid waits in its event loop (its main thread is
// blocked in poll()): a start that got there is over.
bool waitsInItsEventLoop(qint64 pid);

// Sets up the process for a test: fake PATH, offscreen platform, one
// TestRoot for the whole run (tests that need a fresh one make their own).
class ProcessSetup
{
public:
    ProcessSetup();
    // The code-search time the program starts with, before the tests' own.
    static int instrumentDecodeLimitMs();
private:
    std::unique_ptr<TestRoot> m_root;
};

} // namespace tqtest

// Use in place of QTEST_MAIN.
#define TQ_TEST_MAIN(TestObject)                                   \
    int main(int argc, char** argv)                                \
    {                                                              \
        tqtest::ProcessSetup tqSetup;                              \
        QApplication app(argc, argv);                              \
        initTQResources();                                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);                   \
        TestObject tc;                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return QTest::qExec(&tc, argc, argv);                      \
    }
