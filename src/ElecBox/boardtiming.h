#pragma once

#include <atomic>
#include <functional>

// The long waits of the board links (acknowledgement polls, reply waits,
// power-cycle pauses) go through here, so a test can shrink them by one
// factor. The links' 10/20/50 ms ticks are not scaled. The scale is 1 on the
// instrument.
namespace BoardTiming {

void setScale(double scale);
double scale();
// ms scaled, at least 1.
unsigned scaled(unsigned ms);
// Config::msSleep of the scaled time.
void sleep(unsigned ms);
// Tests only: sleep() calls fn with the scaled time instead of sleeping, so a
// test can act at an exact poll of a wait. An empty fn restores the sleep.
// Set it while no link thread runs.
void setSleeper(std::function<void(unsigned)> fn);
// Config::waitUntilFlag's rule on an atomic flag: true at once when set,
// else up to ms / 100 rounds of sleep(100), true after the first round that
// finds it set.
bool waitUntilFlag(const std::atomic<bool>& flag, int ms);

} // namespace BoardTiming
