/*
 * Holds the signal that asked the program to stop in one atomic number, 0 meaning none.
 */
#include "Config/StopRequest.h"

#include <atomic>

namespace {
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set() runs in a signal handler");
} // namespace

void StopRequest::set(int signal)
{
    // Only 0 is replaced: after TERM (15), a later INT (2) leaves 15.
    int none = 0;
    g_signal.compare_exchange_strong(none, signal);
}

int StopRequest::signal() { return g_signal.load(); }

void StopRequest::clear() { g_signal.store(0); }
