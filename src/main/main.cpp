// The program's entry. The start-up roads (first start and normal start) are
// built on the services set up here.

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "log/Log.h"
#include "Resource/Resources.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    initTQResources();

    QDir().mkpath(AppPaths::appPath(QStringLiteral("initFile")));
    QDir::setCurrent(AppPaths::root());
    spdlog_init();

    const bool reset = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("Reset"), false,
                                           AppPaths::settingsFile());
    LOG_INFO("main", QStringLiteral("application folder %1, Reset %2")
                         .arg(AppPaths::root(), reset ? QStringLiteral("true") : QStringLiteral("false")));
    LOG_INFO("main", QStringLiteral("nothing more to start yet, exiting"));
    spdlog_deinit();
    return 0;
}
