#pragma once

#include "Config/Config.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

// Runs work as a task on the global pool and returns when it has ended; the
// calling (GUI) thread keeps handling its events in steps of stepMs.
inline void runPoolTask(const std::function<void()>& work, unsigned stepMs = 100)
{
    QFuture<void> task = QtConcurrent::run(QThreadPool::globalInstance(), work);
    while (task.isRunning() || !task.isFinished())
        Config::msSleep(stepMs);
}
