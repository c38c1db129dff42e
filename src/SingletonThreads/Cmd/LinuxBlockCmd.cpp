#include "SingletonThreads/Cmd/LinuxBlockCmd.h"

#include "log/Log.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

// Output as UTF-8 text up to the first NUL byte.
QString text(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

} // namespace

LinuxBlockCmd::LinuxBlockCmd() : QThread(nullptr) {}

bool LinuxBlockCmd::allSucceeded() const
{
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
            m_exitCodes.append(-1);
            continue;
        }
        QProcess process;
        process.setProgram(cmd.first());
        process.setArguments(cmd.mid(1));
        process.start(QIODevice::ReadWrite);
        int code = -1;
        if (process.waitForStarted(30000)) {
            // Polled so that a stop request ends a hanging command at once.
            QElapsedTimer clock;
            clock.start();
            while (!process.waitForFinished(50)) {
                if (process.state() == QProcess::NotRunning || clock.elapsed() >= m_timeoutMs
                    || isInterruptionRequested())
                    break;
            }
            if (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit)
                code = process.exitCode();
        }
        const QString out = text(process.readAllStandardOutput());
        const QString err = text(process.readAllStandardError());
        if (!err.isEmpty()) {
            LOG_INFO("main", QStringLiteral("cmd info:") + out);
            LOG_INFO("main", QStringLiteral("cmd error:") + err);
        }
        m_result += out;
        m_result += err;
        if (process.state() != QProcess::NotRunning) {
            LOG_INFO("main", QStringLiteral("cmd %1 killed").arg(cmd.first()));
            process.kill();
            process.waitForFinished(100);
            code = -1;
        }
        m_exitCodes.append(code);
        if (!isInterruptionRequested())
            QThread::msleep(100);
    }
}
