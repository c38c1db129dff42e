/*
 * Decides by time stamps whether a key goes out or is dropped. admit() first lets settle() retire
 * the ended spans, then tests the counter; the caller closes an admitted key with delivered(),
 * which starts its span, or refused(), which lowers the counter again.
 */
#include "Keyboard/Code/keyguard.h"

#include <chrono>

namespace {

// How long a delivered key holds the guard.
constexpr qint64 kSpanMs = 100;

std::function<qint64()>& injectedClock()
{
    static std::function<qint64()> c;
    return c;
}

qint64 nowMs()
{
    if (injectedClock())
        return injectedClock()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void KeyGuard::setClock(std::function<qint64()> clock)
{
    injectedClock() = std::move(clock);
}

void KeyGuard::settle(qint64 now)
{
    // Spans are appended in clock order, so the oldest is in front. One ending exactly now counts
    // as over: after a key at 0 ms, a key at 100 ms passes.
    while (!m_ends.isEmpty() && m_ends.first() <= now) {
        m_ends.removeFirst();
        if (m_counter > 0)
            --m_counter;
    }
}

bool KeyGuard::admit()
{
    settle(nowMs());
    if (m_counter > 0) {
        --m_counter;
        return false;
    }
    ++m_counter;
    return true;
}

void KeyGuard::delivered()
{
    m_ends.append(nowMs() + kSpanMs);
}

void KeyGuard::refused()
{
    if (m_counter > 0)
        --m_counter;
}

void KeyGuard::reset()
{
    m_counter = 0;
    m_ends.clear();
}

int KeyGuard::count() const
{
    // Any span that ended since the last key took the guard down.
    if (!m_ends.isEmpty() && m_ends.first() <= nowMs())
        return 0;
    return m_counter;
}

bool KeyGuard::running() const
{
    return !m_ends.isEmpty() && m_ends.last() > nowMs();
}
