#include "LedBox/ledthreadctrl.h"

#include "Config/AppPaths.h"
#include "log/Log.h"

#include <QCoreApplication>

#include <atomic>

namespace {

// The link's worker waits inside its commands with nested event loops; it
// must end while the application object still exists, not when the
// singleton goes at the process's end.
void stopAtApplicationEnd()
{
    LedThreadCtrl* ctrl = LedThreadCtrl::getInstance();
    if (ctrl->isRunning())
        ctrl->stopThread();
}

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

LedThreadCtrl* LedThreadCtrl::getInstance()
{
    static LedThreadCtrl elecCtrl;
    g_created = true;
    return &elecCtrl;
}

bool LedThreadCtrl::created() { return g_created; }

LedThreadCtrl::LedThreadCtrl()
{
    connect(&m_thread, &QThread::started, &m_ledUart, &LedUart::startThread);
    m_ledUart.moveToThread(&m_thread);
}

LedThreadCtrl::~LedThreadCtrl()
{
    // The thread must not outlive its worker.
    if (m_thread.isRunning())
        stopThread();
}

void LedThreadCtrl::startThread(const QString& portName)
{
    LOG_INFO("led", QStringLiteral("startThread:") + portName);
    QString path = portName;
    if (path.startsWith(QLatin1String("/dev/")))
        path = AppPaths::sysPath(path);
    m_ledUart.setPortName(path);
    if (!m_stopRoutineAdded && QCoreApplication::instance()) {
        m_stopRoutineAdded = true;
        qAddPostRoutine(stopAtApplicationEnd);
    }
    m_thread.start(QThread::InheritPriority);
}

bool LedThreadCtrl::stopThread(unsigned long limitMs)
{
    LOG_INFO("led", QStringLiteral("stopThread"));
    m_thread.quit();
    return m_thread.wait(limitMs);
}
