#pragma once

// Markers for checks that something did NOT happen: instead of waiting a
// fixed time, a marker goes through the same thread (and its timers) as the
// unwanted event would, and the check is made once the marker is back on the
// calling thread. Whatever the thread had posted or timed before the marker
// has been handled by then, however slow the machine.

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>

namespace tqtest {

namespace detail {

inline bool waitForFlag(const std::shared_ptr<std::atomic<bool>>& flag, int limitMs)
{
    return QTest::qWaitFor([flag] { return flag->load(); }, limitMs);
}

// Sets the flag through the calling thread's queue, so that whatever the
// other thread sent before reaches this thread first.
inline void raiseOn(QObject* home, const std::shared_ptr<std::atomic<bool>>& flag)
{
    QMetaObject::invokeMethod(home, [flag] { *flag = true; }, Qt::QueuedConnection);
}

} // namespace detail

// True once every event posted to the thread of obj before the call has been
// handled there and what it sent back to this thread has arrived; false after
// limitMs.
inline bool passQueue(QObject* obj, int limitMs = 10000)
{
    auto flag = std::make_shared<std::atomic<bool>>(false);
    QPointer<QObject> home = QCoreApplication::instance();
    QMetaObject::invokeMethod(obj, [flag, home] {
        if (home)
            detail::raiseOn(home, flag);
    }, Qt::QueuedConnection);
    return detail::waitForFlag(flag, limitMs);
}

// True once a timer of delayMs started now on the thread of obj has fired
// there and the news is back on this thread: every shorter timer that thread
// had started before has fired by then, and what it sent to this thread has
// arrived. False after limitMs.
inline bool passTimers(QObject* obj, int delayMs, int limitMs = 10000)
{
    auto flag = std::make_shared<std::atomic<bool>>(false);
    QPointer<QObject> home = QCoreApplication::instance();
    QPointer<QObject> target = obj;
    QMetaObject::invokeMethod(obj, [flag, home, target, delayMs] {
        if (!target)
            return;
        QTimer::singleShot(delayMs, Qt::PreciseTimer, target.data(), [flag, home] {
            if (home)
                detail::raiseOn(home, flag);
        });
    }, Qt::QueuedConnection);
    return detail::waitForFlag(flag, limitMs);
}

} // namespace tqtest
