#include "ElecBox/electhreadctrl.h"

#include "Config/AppPaths.h"
#include "log/Log.h"

#include <cstdio>

ElecThreadCtrl* ElecThreadCtrl::getInstance()
{
    static ElecThreadCtrl elecCtrl;
    return &elecCtrl;
}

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
    m_thread.start(QThread::InheritPriority);
}

void ElecThreadCtrl::stopThread()
{
    LOG_INFO("main", QStringLiteral("stopThread"));
    m_thread.quit();
    m_thread.wait();
}
