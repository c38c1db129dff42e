/*
 * Scales the waits of the board links by one process-wide factor and polls flags in scaled steps.
 */
#include "ElecBox/boardtiming.h"

#include "Config/Config.h"

#include <cmath>

namespace {
std::atomic<double> g_scale{1.0};
std::function<void(unsigned)> g_sleeper;
}

void BoardTiming::setScale(double scale)
{
    g_scale = scale > 0.0 ? scale : 1.0;
}

double BoardTiming::scale()
{
    return g_scale;
}

unsigned BoardTiming::scaled(unsigned ms)
{
    const double v = std::round(double(ms) * g_scale.load());
    // A tiny scale still gives 1 ms: 100 ms at 0.001 rounds to 0 and becomes 1.
    return v < 1.0 ? 1u : unsigned(v);
}

void BoardTiming::sleep(unsigned ms)
{
    if (g_sleeper)
        g_sleeper(scaled(ms));
    else
        Config::msSleep(scaled(ms));
}

void BoardTiming::setSleeper(std::function<void(unsigned)> fn)
{
    g_sleeper = std::move(fn);
}

bool BoardTiming::waitUntilFlag(const std::atomic<bool>& flag, int ms)
{
    if (flag.load())
        return true;
    // Whole rounds only: 250 gives two, anything below 100 gives none.
    const int rounds = ms / 100;
    for (int i = 0; i < rounds; ++i) {
        sleep(100);
        if (flag.load())
            return true;
    }
    return false;
}
