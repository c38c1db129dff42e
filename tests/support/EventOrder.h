#pragma once

// Waits that prove something did NOT happen without trusting wall time: each
// returns once a marker has come that would come after the unwanted thing,
// so a loaded machine only makes them slower, never wrong.

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <QtTest/QtTest>

namespace tqtest {

// Every event posted to this thread before the call (a queued signal from
// another thread included) has been handled and its handler has returned:
// posted events are delivered in the order they were posted.
inline bool postedEventsHandled(int limitMs = 10000)
{
    QObject marker;
    bool reached = false;
    QMetaObject::invokeMethod(&marker, [&reached] { reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; }, limitMs);
}

// The same, and every timer of this thread that falls due within ms from
// now has fired and its handler returned: timers fire in the order they
// fall due. Give ms a margin over the timer in question (coarse timers may
// fire 5 % late).
inline bool timersDueWithinHandled(int ms, int limitMs = 10000)
{
    if (!postedEventsHandled(limitMs))
        return false;
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    bool reached = false;
    QObject::connect(&marker, &QTimer::timeout, [&reached] { reached = true; });
    marker.start(ms);
    return QTest::qWaitFor([&reached] { return reached; }, limitMs);
}

} // namespace tqtest
