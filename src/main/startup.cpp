#include "main/startup.h"

#include "Analyse/BloodType/bloodtypealgothread.h"
#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Global/devversion.h"
#include "Resource/Resources.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/Language/multilanguage.h"
#include "Util/file/TQFileInterface.h"
#include "Util/file/csvfile.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/bootwidget.h"
#include "Widget/tq310.h"
#include "Widget/Setting/Start/startmainwidget.h"
#include "log/Log.h"
#include "main/tqapplication.h"

#include <QDir>
#include <QThreadPool>

#include <memory>

namespace {

QString ini() { return AppPaths::settingsFile(); }

// A stop asked for by a signal ends the program as a shell expects, with
// 128 plus the signal's number.
int exitCode(const TQApplication& app, int code)
{
    return app.stopSignal() != 0 ? 128 + app.stopSignal() : code;
}

// The event loop, unless a signal came during the start-up already: the
// loop's own waits end then, and exec would start afresh.
int runLoop(TQApplication& app)
{
    return exitCode(app, app.stopSignal() != 0 ? 0 : app.exec());
}

} // namespace

int tqMain(int& argc, char** argv)
{
    auto app = std::make_unique<TQApplication>(argc, argv);
    app->stopOnSignals();
    initTQResources();
    // The database may not ask the language service itself (a higher layer).
    setIsEnLanguageCheck([] { return MultiLanguage::getInstance()->isEnLanguage(); });
    initDir();
    setTimeZone();
    runTool(QStringLiteral("hwclock"), {QStringLiteral("-u"), QStringLiteral("-s")}, 30000);
    checkDump();

    // A factory reset cut short is done again whole before the data is used;
    // the instrument then starts as a reset one.
    const bool resetPending = TQFileInterface::resetPending();
    if (resetPending || Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("Reset"), false, ini())) {
        spdlog_init();
        LOG_INFO("main", QStringLiteral("first start"));
        MultiLanguage::getInstance()->init(-1);
        sqlInit(QStringLiteral("TQ310.db"));
        if (resetPending)
            finishPendingReset();
        auto wizard = std::make_unique<StartMainWidget>();
        wizard->show();
        const int code = runLoop(*app);
        wizard.reset();
        stopWorkerThreads();
        app.reset();
        return code;
    }

    QString log;
    log += initNetWork();
    log += init4GNet();
    if (Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("TimeSync"), true, ini())) {
        log += QStringLiteral("bSyncTime true ");
        log += sync_time();
    } else {
        log += QStringLiteral("bSyncTime false ");
    }
    spdlog_init();
    // Statements to "main" also reach standard output.
    LOG_INFO("main", DevVersion::getInstance()->m_appVersion);
    LOG_INFO("main", QStringLiteral("Curdir:") + QDir::currentPath());
    LOG_INFO("main", QStringLiteral("sync time log:") + log);
    if (app->stopSignal() != 0) {
        stopWorkerThreads();
        const int code = exitCode(*app, 0);
        app.reset();
        return code;
    }

    if (DevVersion::getInstance()->upgradeShellFile(QStringLiteral("AutoStart.sh"),
                                                    AppPaths::appPath(QStringLiteral("AutoStart.sh")))) {
        LOG_INFO("main", QStringLiteral("Upgrade AutoStart.sh file success,and restart"));
        Config::restartApp();
        stopWorkerThreads();
        app.reset();
        return 0;
    }
    if (importAreaConfig()) {
        LOG_INFO("main", QStringLiteral("importAreaConfig success,and restart"));
        Config::restartApp();
        stopWorkerThreads();
        app.reset();
        return 0;
    }

    MultiLanguage::getInstance()->init(-1);
    sqlInit(QStringLiteral("TQ310.db"));
    CsvFile::getInstance()->initCsvPath();
    // Without the key file every run file is refused: an open fault the
    // operator sees, not only a log line.
    ErrorCodeInterface::checkCipherKey();
    BloodTypeAlgoThread::DeleteOlderImages();
    QThreadPool::globalInstance()->setMaxThreadCount(20);

    auto boot = std::make_unique<BootWidget>();
    boot->show();
    const int code = runLoop(*app);
    boot.reset();
    stopWorkerThreads();
    app.reset();
    return code;
}
