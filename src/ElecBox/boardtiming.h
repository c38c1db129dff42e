#pragma once

#include <atomic>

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
// Config::waitUntilFlag's rule on an atomic flag: true at once when set,
// else up to ms / 100 rounds of sleep(100), true after the first round that
// finds it set.
bool waitUntilFlag(const std::atomic<bool>& flag, int ms);

} // namespace BoardTiming
