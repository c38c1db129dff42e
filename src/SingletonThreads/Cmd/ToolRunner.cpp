#include "SingletonThreads/Cmd/ToolRunner.h"

#include <QDeadlineTimer>
#include <QProcess>

ToolRun runTool(const QString& program, const QStringList& args, int limitMs, const std::function<bool()>& stop)
{
    ToolRun run;
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(30000))
        return run;
    run.started = true;
    const QDeadlineTimer deadline(qMax(0, limitMs));
    // Short steps only when a stop request must be seen in time.
    const int step = stop ? 50 : qMax(0, limitMs);
    while (process.state() != QProcess::NotRunning) {
        if (stop && stop()) {
            run.stopped = true;
            break;
        }
        if (deadline.hasExpired()) {
            run.timedOut = true;
            break;
        }
        process.waitForFinished(int(qMin<qint64>(step, deadline.remainingTime())));
    }
    run.output = process.readAllStandardOutput();
    run.error = process.readAllStandardError();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(100);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    return run;
}
