#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What a tool run by runTool() left behind.
struct ToolRun
{
    // The program could be started at all.
    bool started = false;
    // It was still running at the time limit and was killed.
    bool timedOut = false;
    // It was still running when the caller asked to stop and was killed.
    bool stopped = false;
    // It printed more than the caller's output bound and was killed.
    bool overflowed = false;
    // Exit code of a normal exit; -1 when it did not start, crashed or was
    // killed.
    int exitCode = -1;
    QByteArray output; // standard output
    QByteArray error;  // standard error

    // Started, ended by itself in time and exited with 0.
    bool succeeded() const { return started && !timedOut && !stopped && !overflowed && exitCode == 0; }
};

// The one way the program runs a system tool and waits for it: the program
// by name (found on PATH) and its arguments as a list, so no shell ever
// sees them, its standard input empty. Waits up to limitMs for the end; a
// tool still running then is killed. When stop is given it is asked at
// least every 50 ms, and a true answer kills the tool at once. With
// maxOutput >= 0, output and error together keep at most that many bytes,
// and a tool that prints more is killed (what it prints comes from outside
// as often as not). Blocks the calling thread (no events are handled).
ToolRun runTool(const QString& program, const QStringList& args, int limitMs,
                const std::function<bool()>& stop = {}, qint64 maxOutput = -1);
