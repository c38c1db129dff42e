#pragma once

#include <QVector>
#include <QtGlobal>

#include <functional>

// The touch debounce of the on-screen keyboards. Every delivered key holds
// the guard for 100 ms of its own: while the last key that counted was
// delivered and none of these spans has ended since, the next key is
// dropped, and dropping it uses the guard up. So taps at 0, 50 and 80 ms
// give delivered, dropped, delivered. The spans are time stamps, not
// timers: a keyboard that dies or hides while one runs leaves nothing
// behind.
class KeyGuard
{
public:
    // Asks to send a key. False: the key is dropped. True: the guard is
    // raised; the caller sends the key and calls delivered(), or calls
    // refused() when there was nobody to type into, which leaves the guard
    // as it was.
    bool admit();
    void delivered();
    void refused();
    void reset();

    // 1 while the next key would be dropped, else 0.
    int count() const;
    // A delivered key's 100 ms are still running.
    bool running() const;

    // The monotonic milliseconds every guard reads (default: a steady
    // clock); an empty function restores the default.
    static void setClock(std::function<qint64()> clock);

private:
    void settle(qint64 now);

    int m_counter = 0;
    // Where the spans still running end, oldest first.
    QVector<qint64> m_ends;
};
