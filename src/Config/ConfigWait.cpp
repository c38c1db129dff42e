#include "Config/Config.h"

#include <QEventLoop>
#include <QTimer>

#include <climits>

void Config::msSleep(unsigned int ms)
{
    QEventLoop loop;
    QTimer::singleShot(int(qMin<unsigned int>(ms, unsigned(INT_MAX))), &loop, &QEventLoop::quit);
    loop.exec();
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
