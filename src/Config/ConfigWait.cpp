#include "Config/Config.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <climits>

void Config::msSleep(unsigned int ms)
{
    // A coarse timer may fire up to 5 % early; callers count on a pause
    // lasting at least its length (board power-up waits, for one).
    const int length = int(qMin<unsigned int>(ms, unsigned(INT_MAX)));
    const QDeadlineTimer deadline(length, Qt::PreciseTimer);
    do {
        QEventLoop loop;
        QTimer::singleShot(int(qMax<qint64>(deadline.remainingTime(), 0)), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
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
