#include "Config/Config.h"

#include "SingletonThreads/Cmd/LinuxBlockCmd.h"
#include "SingletonThreads/Copy/CopyFileThread.h"
#include "log/Log.h"

#include <QProcess>

#include <atomic>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

void sendSignal(qint64 pid, int signal) { ::kill(pid_t(pid), signal); }

std::atomic<Config::SignalSender> g_signalSender{&sendSignal};

// How long a stopped worker may take to end before it is left to finish on
// its own (it then deletes itself).
constexpr int kStopGraceMs = 5000;

// Starts the worker and waits for it; true when it ended in time. On a
// time-out the worker is asked to stop and waited for while events keep
// running; a worker that still has not ended is released. Returns whether
// the worker may be read and deleted by the caller.
bool boundedWait(QThread* worker, int limitMs, bool& inTime)
{
    const int n = limitMs / 100;
    worker->start(QThread::InheritPriority);
    inTime = false;
    for (int k = 0; k < n; ++k) {
        if (!worker->isRunning()) {
            inTime = true;
            break;
        }
        Config::msSleep(100);
    }
    if (inTime)
        return true;
    worker->requestInterruption();
    for (int waited = 0; worker->isRunning() && waited < kStopGraceMs; waited += 50)
        Config::msSleep(50);
    if (!worker->isRunning()) {
        worker->wait();
        return true;
    }
    LOG_INFO("main", QStringLiteral("worker still busy after stop request, released"));
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    if (worker->isFinished()) {
        worker->wait();
        return true;
    }
    return false;
}

QByteArray runBlocking(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return QByteArray();
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

} // namespace

bool Config::runCmdInThread(const QList<QStringList>& cmds, int limitMs, bool requireSuccess, QString* output)
{
    auto* worker = new LinuxBlockCmd;
    worker->m_cmdList = cmds;
    worker->m_timeoutMs = limitMs;
    bool inTime = false;
    const bool owned = boundedWait(worker, limitMs, inTime);
    bool ok = inTime;
    if (!inTime)
        LOG_INFO("main", QStringLiteral("linux cmd run timeout"));
    if (owned) {
        if (output)
            *output = worker->m_result;
        if (ok && requireSuccess && !worker->allSucceeded()) {
            LOG_INFO("main", QStringLiteral("linux cmd failed"));
            ok = false;
        }
        delete worker;
    }
    return ok;
}

bool Config::upzipInThread(const QList<QStringList>& cmds, int limitMs)
{
    auto* worker = new LinuxBlockCmd;
    worker->m_cmdList = cmds;
    worker->m_timeoutMs = limitMs;
    bool inTime = false;
    const bool owned = boundedWait(worker, limitMs, inTime);
    if (!inTime) {
        LOG_INFO("main", QStringLiteral("unzip timeout"));
        if (owned)
            delete worker;
        return false;
    }
    LOG_INFO("main", QStringLiteral("unzip info:") + worker->m_result);
    const bool ok = worker->allSucceeded();
    if (!ok) {
        QStringList codes;
        for (int c : qAsConst(worker->m_exitCodes))
            codes.append(QString::number(c));
        LOG_INFO("main", QStringLiteral("unzip error, exit codes ") + codes.join(QLatin1Char(',')));
    }
    delete worker;
    return ok;
}

bool Config::copyInThread(const QStringList& src, const QStringList& dst, int limitMs)
{
    auto* worker = new CopyFileThread;
    worker->setPath(src, dst);
    bool inTime = false;
    const bool owned = boundedWait(worker, limitMs, inTime);
    if (!inTime) {
        LOG_INFO("main", QStringLiteral("copy run timeout"));
        if (owned)
            delete worker;
        return false;
    }
    sync();
    const bool ok = worker->copyOk();
    delete worker;
    return ok;
}

bool Config::isModExist(const QString& name)
{
    return QString::fromUtf8(runBlocking(QStringLiteral("lsmod"), {})).contains(name);
}

void Config::setSignalSender(SignalSender sender) { g_signalSender = sender ? sender : &sendSignal; }

bool Config::killProcess(const QString& name)
{
    LOG_INFO("main", QStringLiteral("kill ") + name);
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!QString::fromUtf8(runBlocking(QStringLiteral("ps"), {})).contains(name))
            return true;
        const QStringList pids =
            QString::fromUtf8(runBlocking(QStringLiteral("pidof"), {name})).split(QLatin1Char(' '), Qt::SkipEmptyParts);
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
