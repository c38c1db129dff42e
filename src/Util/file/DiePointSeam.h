#pragma once

// A test's seam into a step of several parts (an import, a factory reset,
// a file's replace): the point set is asked at each part, with what the
// step tells of it, and, answering true, ends the step there as a power cut
// would. Unset in the program.

#include <QMutex>
#include <QMutexLocker>

#include <functional>

template <typename... Args>
class DiePointSeamOf
{
public:
    using Point = std::function<bool(Args...)>;

    void set(const Point& point)
    {
        QMutexLocker lock(&m_mutex);
        m_point = point;
    }
    bool reached(Args... args)
    {
        QMutexLocker lock(&m_mutex);
        return m_point && m_point(args...);
    }

private:
    QMutex m_mutex;
    Point m_point;
};

using DiePointSeam = DiePointSeamOf<>;
