#pragma once

// A test's seam into a step of several parts (an import, a factory reset):
// the point set is asked at each part and, answering true, ends the step
// there as a power cut would. Unset in the program.

#include <QMutex>
#include <QMutexLocker>

#include <functional>

class DiePointSeam
{
public:
    using Point = std::function<bool()>;

    void set(const Point& point)
    {
        QMutexLocker lock(&m_mutex);
        m_point = point;
    }
    bool reached()
    {
        QMutexLocker lock(&m_mutex);
        return m_point && m_point();
    }

private:
    QMutex m_mutex;
    Point m_point;
};
