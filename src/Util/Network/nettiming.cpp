/*
 * Holds one atomic factor for the whole process, which scaled() applies to the pauses.
 */
#include "Util/Network/nettiming.h"

#include "Config/Config.h"

#include <QtGlobal>

#include <atomic>
#include <cmath>

namespace {
std::atomic<double> g_scale{1.0};
}

void NetTiming::setScale(double scale) { g_scale = scale > 0 ? scale : 1.0; }

double NetTiming::scale() { return g_scale; }

int NetTiming::scaled(int ms)
{
    if (ms <= 0)
        return 0;
    // At scale 0.001, 200 ms rounds to 0 and becomes 1.
    return qMax(1, int(std::lround(ms * g_scale.load())));
}

void NetTiming::sleep(int ms) { Config::msSleep(unsigned(scaled(ms))); }
