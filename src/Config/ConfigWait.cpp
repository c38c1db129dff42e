#include "Config/Config.h"

#include "Config/StopRequest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <climits>

void Config::msSleep(unsigned int ms)
{
    // A coarse timer may fire up to 5 % early; callers count on a pause
    // lasting at least its length (board power-up waits, for one).
    const int length = int(qMin<unsigned int>(ms, unsigned(INT_MAX)));
    const QDeadlineTimer deadline(length, Qt::PreciseTimer);
    const QCoreApplication* app = QCoreApplication::instance();
    const bool guiThread = app && app->thread() == QThread::currentThread();
    // Once the program is to stop, the GUI thread pauses no more: each step
    // that would follow the pause is skipped or ends the program.
    if (guiThread && StopRequest::requested())
        return;
    do {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(int(qMax<qint64>(deadline.remainingTime(), 0)));
        loop.exec();
        // Ended before its timer in a worker: its thread was told to quit,
        // which ends every loop it runs from then on. The pause ends too, or
        // a stopping worker would spin through it. The GUI thread keeps its
        // pause: code after a quit there counts on it (a reboot's wait),
        // unless the quit came from a stop request.
        if (timer.isActive() && (!guiThread || StopRequest::requested()))
            return;
    } while (!deadline.hasExpired());
}

bool Config::waitUntilFlag(bool& flag, int limitMs)
{
    if (flag)
        return true;
    const int n = limitMs / 100;
    for (int i = 0; i < n; ++i) {
        msSleep(100);
        if (flag)
            return true;
    }
    return false;
}
