/*
 * Creates the single cloud object, ties the housekeeping worker to its thread and runs the two
 * start steps. The enable setting is asked in both steps: it gates the library calls, but not the
 * start of the thread. Shutdown goes through stopThread, which the destructor also uses.
 */
#include "Cloud/cloudsingleton.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "log/Log.h"

#include <atomic>

namespace {

bool isCloudBussEnable()
{
    return Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("CloudBussEnable"), true,
                               AppPaths::settingsFile());
}

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

CloudSingleton* CloudSingleton::getInstance()
{
    static CloudSingleton instance;
    g_created = true;
    return &instance;
}

bool CloudSingleton::created() { return g_created; }

CloudSingleton::CloudSingleton()
{
    m_workThread.setObjectName(QStringLiteral("CloudThread"));
    connect(&m_workThread, &QThread::started, &m_cloudThread, &CloudThread::startThread);
    // The worker now belongs to the thread that emits started, so startThread runs there and not
    // on the thread that built this object.
    m_cloudThread.moveToThread(&m_workThread);
}

CloudSingleton::~CloudSingleton()
{
    // Waits without a limit, because destroying a QThread that is still running aborts the
    // program.
    stopThread();
}

bool CloudSingleton::stopThread(unsigned long limitMs)
{
    // quit() only ends the event loop; a slot already running finishes first, and that can use up
    // limitMs.
    m_workThread.quit();
    return m_workThread.wait(limitMs);
}

bool CloudSingleton::initNet(QString& log)
{
    log += QStringLiteral("CloudSingleton::initNet ");
    if (!isCloudBussEnable()) {
        log += QStringLiteral("bIsCloudBussEnable false ");
        return false;
    }
    log += QStringLiteral("setHttpCommonLib ");
    // Registered before the network control starts, so the library has its callback object from
    // then on.
    setHttpCommonLib(&m_httpCommonLibImpl);
    log += QStringLiteral("startNetWorkControl ");
    startNetWorkControl();
    DevVersion::getInstance()->m_cloudLibVersion = QString::fromStdString(getHttpCommonLibVersions());
    return true;
}

bool CloudSingleton::initYum(int type, QString ip, QString port)
{
    LOG_INFO("cloud", QStringLiteral("CloudSingleton::initYum"));
    LOG_INFO("cloud", QStringLiteral("Cloud server type:%1 ip:%2 port:%3").arg(type).arg(ip, port));
    if (isCloudBussEnable()) {
        LOG_INFO("cloud", QStringLiteral("setYunServerPlatform:type:%1;ip:%2;port:%3").arg(type).arg(ip, port));
        setYunServerPlatform(static_cast<unsigned char>(type), ip.toStdString(), port.toStdString());
        LOG_INFO("cloud", QStringLiteral("setDNSHandling 0"));
        setDNSHandling(0);
        LOG_INFO("cloud", QStringLiteral("startHttpBusiness"));
        startHttpBusiness();
    }
    m_workThread.start(QThread::InheritPriority);
    return true;
}
