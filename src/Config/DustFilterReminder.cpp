/*
 * Decides whether the dust filter is due by comparing the clock with a replacement time kept in
 * the settings file. Both public operations take the time from nowUtc() and refuse to work with an
 * implausible clock, so no such time is ever stored. A missing, unreadable or future stored time
 * starts a new period from now instead of raising a reminder.
 */
#include "Config/DustFilterReminder.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "log/Log.h"

#include <QSettings>
#include <QTextCodec>

namespace {

std::function<QDateTime()>& injectedClock()
{
    // Built on first use, so setClock() works even during static initialisation of another source
    // file.
    static std::function<QDateTime()> c;
    return c;
}

QDateTime nowUtc()
{
    return injectedClock() ? injectedClock()().toUTC() : QDateTime::currentDateTimeUtc();
}

// Statements to "main" also reach standard output.
void say(const QString& text) { LOG_INFO("main", text); }

const QString kGroup = QStringLiteral("DustFilterReminder");

bool isCurrentTimeValid(const QDateTime& time)
{
    // A clock before 2020 counts as not set. Were such a time stored, the filter would look years
    // overdue as soon as the clock was corrected.
    return time.isValid() && time.toUTC().date() >= QDate(2020, 1, 1);
}

[[nodiscard]] bool saveReplacementTime(const QDateTime& time)
{
    // The flag and the time go out in one call because needsReminder() accepts the time only when
    // both are present. The UTC text ends in "Z", so it reads back as the same instant whatever
    // the local zone.
    if (!Config::writeIniPara(kGroup, {QStringLiteral("Initialized"), QStringLiteral("ReplacedTime")},
                              {true, time.toUTC().toString(Qt::ISODate)}, AppPaths::settingsFile())) {
        say(QStringLiteral("DustFilterReminder save replacement time failed"));
        return false;
    }
    return true;
}

bool resetInvalidReplacementTime(const QDateTime& now, const QString& reason)
{
    say(QStringLiteral("DustFilterReminder reset replacement time: ") + reason);
    // Lost (and logged): the next start finds the broken time again and
    // retries; until one write holds, no reminder is due.
    (void)saveReplacementTime(now);
    // Constantly false, so that needsReminder() can return the call directly as "not due".
    return false;
}

} // namespace

void DustFilterReminder::setClock(std::function<QDateTime()> c) { injectedClock() = std::move(c); }

bool DustFilterReminder::needsReminder()
{
    const QDateTime now = nowUtc();
    if (!isCurrentTimeValid(now)) {
        say(QStringLiteral("DustFilterReminder skipped: current time is invalid"));
        return false;
    }
    bool hasInitialized = false;
    bool initialized = false;
    bool hasTime = false;
    QString stored;
    QSettings::Status status = QSettings::NoError;
    {
        QSettings settings(AppPaths::settingsFile(), QSettings::IniFormat);
        settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
        settings.beginGroup(kGroup);
        hasInitialized = settings.contains(QStringLiteral("Initialized"));
        initialized = settings.value(QStringLiteral("Initialized"), false).toBool();
        hasTime = settings.contains(QStringLiteral("ReplacedTime"));
        stored = settings.value(QStringLiteral("ReplacedTime")).toString();
        settings.endGroup();
        // Taken after the reads and still inside the block, which closes settings before a new
        // time is written to the same file.
        status = settings.status();
    }
    // Tested before the keys: after a failed read they may merely seem absent, and the log would
    // report a first start instead of an error.
    if (status != QSettings::NoError)
        return resetInvalidReplacementTime(now, QStringLiteral("read configuration failed"));
    if (!hasInitialized || !initialized || !hasTime) {
        say(QStringLiteral("DustFilterReminder initialized without reminder"));
        // Lost (and logged): the next start begins the period again.
        (void)saveReplacementTime(now);
        return false;
    }
    const QDateTime replaced = QDateTime::fromString(stored, Qt::ISODate);
    if (!replaced.isValid())
        return resetInvalidReplacementTime(now, QStringLiteral("stored replacement time is invalid"));
    const qint64 elapsed = replaced.toUTC().secsTo(now);
    // Happens when the clock was set back after the last replacement; kept as it is, the stored
    // time would delay the reminder by that difference as well.
    if (elapsed < 0)
        return resetInvalidReplacementTime(now, QStringLiteral("stored replacement time is later than current time"));
    // Strictly more than the interval: stored on 1 March 00:00 UTC, the reminder is not yet due on
    // 31 March 00:00 (exactly 2592000 s) but is one second later.
    return elapsed > kIntervalSeconds;
}

bool DustFilterReminder::markReplaced()
{
    const QDateTime now = nowUtc();
    if (!isCurrentTimeValid(now)) {
        say(QStringLiteral("DustFilterReminder replacement ignored: current time is invalid"));
        return false;
    }
    if (!saveReplacementTime(now))
        return false;
    say(QStringLiteral("DustFilterReminder replacement time updated"));
    return true;
}
