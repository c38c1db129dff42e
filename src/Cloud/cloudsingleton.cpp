#include "Cloud/cloudsingleton.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "log/Log.h"

#include <QDateTime>

CloudSingleton* CloudSingleton::getInstance()
{
    static CloudSingleton instance;
    return &instance;
}

void CloudThread::setUpgradeStatus(QString zipName, EM_UpgaradeStatus status, QString errInfo)
{
    LOG_INFO("cloud", QStringLiteral("setUpgradeStatus zipName:%1 status:%2 errInfo:%3")
                          .arg(zipName)
                          .arg(int(status))
                          .arg(errInfo));
    LOG_INFO("cloud", QStringLiteral("cloud library not available, upgrade status at %1 not delivered")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    Config::sync();
}

bool CloudSingleton::initNet(QString& log)
{
    log += QStringLiteral("CloudSingleton::initNet ");
    if (!Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("CloudBussEnable"), true,
                             AppPaths::settingsFile())) {
        log += QStringLiteral("bIsCloudBussEnable false ");
        return false;
    }
    log += QStringLiteral("cloud library not available ");
    return false;
}

bool CloudThread::updateTimeFromNtp(QString& log)
{
    log += QStringLiteral("network time not available ");
    return false;
}
