#include "ElecBox/electhreadctrl.h"

#include "Config/AppPaths.h"
#include "log/Log.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>

namespace {

// The link's worker waits inside its commands with nested event loops; it
// must end while the application object still exists, not when the
// singleton goes at the process's end.
void stopAtApplicationEnd()
{
    ElecThreadCtrl* ctrl = ElecThreadCtrl::getInstance();
    if (ctrl->isRunning())
        ctrl->stopThread();
}

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

ElecThreadCtrl* ElecThreadCtrl::getInstance()
{
    static ElecThreadCtrl elecCtrl;
    g_created = true;
    return &elecCtrl;
}

bool ElecThreadCtrl::created() { return g_created; }

ElecThreadCtrl::ElecThreadCtrl()
{
    connect(&m_thread, &QThread::started, &m_elecUart, &ElecUart::startThread);
    m_elecUart.moveToThread(&m_thread);
}

ElecThreadCtrl::~ElecThreadCtrl()
{
    if (m_thread.isRunning())
        stopThread();
}

void ElecThreadCtrl::startThread(const QString& port)
{
    const QString text = QStringLiteral("Start Thread:") + port;
    LOG_INFO("main", text);
    QString path = port;
    if (path.startsWith(QLatin1String("/dev/")))
        path = AppPaths::sysPath(path);
    m_elecUart.setPortName(path);
    if (!m_stopRoutineAdded && QCoreApplication::instance()) {
        m_stopRoutineAdded = true;
        qAddPostRoutine(stopAtApplicationEnd);
    }
    m_thread.start(QThread::InheritPriority);
}

bool ElecThreadCtrl::stopThread(unsigned long limitMs)
{
    LOG_INFO("main", QStringLiteral("stopThread"));
    // Its pauses end, and a power cycle under way sees the stop.
    m_thread.stopWork();
    return m_thread.wait(limitMs);
}
