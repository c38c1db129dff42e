#pragma once

#include <QDateTime>

#include <functional>

// The 30-day dust-filter reminder. The time of the last replacement is kept
// in UTC in the group "DustFilterReminder" of the settings file.
class DustFilterReminder
{
public:
    // True when more than 30 days have passed since the stored time. A
    // missing or broken stored time is replaced by now (no reminder).
    static bool needsReminder();
    // Stores now as the replacement time; false when the clock is invalid
    // or the file could not be written.
    [[nodiscard]] static bool markReplaced();

    // The clock used by both operations (default: the system clock in UTC);
    // an empty function restores the default.
    static void setClock(std::function<QDateTime()> clock);

    static constexpr qint64 kIntervalSeconds = 2592000;

private:
    DustFilterReminder() = default;
};
