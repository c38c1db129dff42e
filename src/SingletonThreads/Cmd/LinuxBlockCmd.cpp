/*
 * Runs the listed commands in turn through runTool() and gathers their texts and exit codes. A
 * failed command doesn't hold back the next; only a stop request makes run() skip the rest.
 */
#include "SingletonThreads/Cmd/LinuxBlockCmd.h"

#include "SingletonThreads/Cmd/ToolRunner.h"
#include "log/Log.h"

namespace {

// Output as UTF-8 text up to the first NUL byte.
QString text(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

} // namespace

LinuxBlockCmd::LinuxBlockCmd() : WorkerThread(QStringLiteral("command")) {}

bool LinuxBlockCmd::allSucceeded() const
{
    // Fewer codes than commands means that the run has not finished. An empty list counts as
    // success.
    if (m_exitCodes.size() != m_cmdList.size())
        return false;
    for (int code : m_exitCodes)
        if (code != 0)
            return false;
    return true;
}

void LinuxBlockCmd::run()
{
    m_result.clear();
    m_exitCodes.clear();
    for (const QStringList& cmd : qAsConst(m_cmdList)) {
        if (cmd.isEmpty() || isInterruptionRequested()) {
            // Skipped commands get a code too, so m_exitCodes keeps the same positions as
            // m_cmdList.
            m_exitCodes.append(-1);
            continue;
        }
        // A stop request ends a hanging command at once.
        const ToolRun run = runTool(cmd.first(), cmd.mid(1), m_timeoutMs, [this] { return isInterruptionRequested(); });
        const QString out = text(run.output);
        const QString err = text(run.error);
        if (!err.isEmpty()) {
            LOG_INFO("main", QStringLiteral("cmd info:") + out);
            LOG_INFO("main", QStringLiteral("cmd error:") + err);
        }
        m_result += out;
        m_result += err;
        if (run.timedOut || run.stopped)
            LOG_INFO("main", QStringLiteral("cmd %1 killed").arg(cmd.first()));
        m_exitCodes.append(run.exitCode);
        // A pause after each command, left out once a stop is asked for so the thread ends sooner.
        if (!isInterruptionRequested())
            QThread::msleep(100);
    }
}
