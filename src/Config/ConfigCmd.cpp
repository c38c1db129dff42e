#include "Config/Config.h"

#include "SingletonThreads/Cmd/LinuxBlockCmd.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "SingletonThreads/Copy/CopyFileThread.h"
#include "Config/WorkerThread.h"
#include "log/Log.h"

#include <QThread>

#include <atomic>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

void sendSignal(qint64 pid, int signal) { ::kill(pid_t(pid), signal); }

std::atomic<Config::SignalSender> g_signalSender{&sendSignal};

// Starts the worker and waits for it in steps of 100 ms while the caller's
// events keep running; true when it was seen ended after fewer than
// limitMs / 100 pauses. On a time-out the worker is asked to stop and waited
// for to its end (events still running): it stops between commands or
// chunks, so nothing it was doing goes on after the caller has been told.
// The same when the program or the calling worker is asked to stop.
bool boundedWait(QThread& worker, int limitMs)
{
    const int n = limitMs / 100;
    worker.start(QThread::InheritPriority);
    for (int k = 0; k < n && !WorkerThread::stopAsked(); ++k) {
        if (!worker.isRunning()) {
            worker.wait();
            return true;
        }
        Config::msSleep(100);
    }
    worker.requestInterruption();
    // A stopping caller's pauses end at once: it simply waits.
    if (WorkerThread::stopAsked())
        worker.wait();
    while (worker.isRunning())
        Config::msSleep(50);
    worker.wait();
    return false;
}

QString toolOutput(const QString& program, const QStringList& args)
{
    return QString::fromUtf8(runTool(program, args, 30000).output);
}

} // namespace

bool Config::runCmdInThread(const QList<QStringList>& cmds, int limitMs, bool requireSuccess, QString* output)
{
    LinuxBlockCmd worker;
    worker.m_cmdList = cmds;
    worker.m_timeoutMs = limitMs;
    const bool inTime = boundedWait(worker, limitMs);
    if (!inTime)
        LOG_INFO("main", QStringLiteral("linux cmd run timeout"));
    if (output)
        *output = worker.m_result;
    if (inTime && requireSuccess && !worker.allSucceeded()) {
        LOG_INFO("main", QStringLiteral("linux cmd failed"));
        return false;
    }
    return inTime;
}

bool Config::upzipInThread(const QList<QStringList>& cmds, int limitMs)
{
    LinuxBlockCmd worker;
    worker.m_cmdList = cmds;
    worker.m_timeoutMs = limitMs;
    if (!boundedWait(worker, limitMs)) {
        LOG_INFO("main", QStringLiteral("unzip timeout"));
        return false;
    }
    LOG_INFO("main", QStringLiteral("unzip info:") + worker.m_result);
    const bool ok = worker.allSucceeded();
    if (!ok) {
        QStringList codes;
        for (int c : qAsConst(worker.m_exitCodes))
            codes.append(QString::number(c));
        LOG_INFO("main", QStringLiteral("unzip error, exit codes ") + codes.join(QLatin1Char(',')));
    }
    return ok;
}

bool Config::copyInThread(const QStringList& src, const QStringList& dst, int limitMs)
{
    CopyFileThread worker;
    worker.setPath(src, dst);
    if (!boundedWait(worker, limitMs)) {
        LOG_INFO("main", WorkerThread::stopAsked() ? QStringLiteral("copy stopped") : QStringLiteral("copy run timeout"));
        return false;
    }
    // The flush runs on a worker too, so a caller on the GUI thread takes a
    // stop signal during it; a flush that did not end fails the copy.
    if (!runCmdInThread({{QStringLiteral("sync")}}, limitMs, true)) {
        LOG_INFO("main", QStringLiteral("copy flush failed"));
        return false;
    }
    return worker.copyOk();
}

bool Config::isModExist(const QString& name)
{
    return toolOutput(QStringLiteral("lsmod"), {}).contains(name);
}

void Config::setSignalSender(SignalSender sender) { g_signalSender = sender ? sender : &sendSignal; }

bool Config::killProcess(const QString& name)
{
    LOG_INFO("main", QStringLiteral("kill ") + name);
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!toolOutput(QStringLiteral("ps"), {}).contains(name))
            return true;
        const QStringList pids =
            toolOutput(QStringLiteral("pidof"), {name}).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& text : pids) {
            bool isNumber = false;
            const qlonglong pid = text.trimmed().toLongLong(&isNumber);
            // Never init, never ourselves.
            if (isNumber && pid > 1 && pid != qlonglong(::getpid()))
                g_signalSender.load()(pid, SIGKILL);
        }
        msSleep(100);
    }
    LOG_INFO("main", QStringLiteral("kill ") + name + QStringLiteral(" failed"));
    return false;
}
