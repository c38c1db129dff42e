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

// The start-up as a row of steps. A signal asks the program to stop at any
// moment; from then on every step is skipped and the program ends as from
// its event loop: windows gone, worker threads stopped, 128 plus the
// signal's number.
class StartSteps
{
public:
    explicit StartSteps(std::unique_ptr<TQApplication> app) : m_app(std::move(app)) {}

    TQApplication& app() { return *m_app; }

    // Runs step unless the program is to stop; false then.
    template <typename Step>
    bool run(Step&& step)
    {
        if (stopping())
            return false;
        step();
        return true;
    }

    // The logs of this start (after the clock is set: their folder is named
    // by the time).
    void startLog()
    {
        spdlog_init();
        m_logging = true;
    }

    bool stopping()
    {
        if (!m_app->stopping())
            return false;
        if (!m_logging) {
            // Taken before the logs were up: said again into them.
            startLog();
            LOG_INFO("main", QStringLiteral("signal %1, stopping").arg(m_app->stopSignal()));
        }
        if (!m_stopLogged) {
            m_stopLogged = true;
            LOG_INFO("main", QStringLiteral("start-up stopped"));
        }
        return true;
    }

    // The event loop, unless the program is to stop already (the loop's own
    // waits have ended then, and exec would start afresh); then the window
    // goes, the worker threads stop and the application object goes.
    template <typename Window>
    int finish(std::unique_ptr<Window>& window)
    {
        const int code = stopping() ? 0 : m_app->exec();
        window.reset();
        return end(code);
    }

    // An end before the event loop: a restart asked for, or a stop.
    int end(int code = 0)
    {
        // A signal no event loop took is taken here.
        const bool stopped = m_app->stopping();
        if (!m_logging) {
            startLog();
            if (stopped)
                LOG_INFO("main", QStringLiteral("signal %1, stopping").arg(m_app->stopSignal()));
        }
        stopWorkerThreads();
        // A stop asked for by a signal ends the program as a shell expects,
        // with 128 plus the signal's number.
        const int signal = m_app->stopSignal();
        m_app.reset();
        return signal != 0 ? 128 + signal : code;
    }

private:
    std::unique_ptr<TQApplication> m_app;
    bool m_logging = false;
    bool m_stopLogged = false;
};

} // namespace

int tqMain(int& argc, char** argv)
{
    auto made = std::make_unique<TQApplication>(argc, argv);
    made->stopOnSignals();
    StartSteps steps(std::move(made));
    steps.run([] {
        initTQResources();
        // The database may not ask the language service itself (a higher layer).
        setIsEnLanguageCheck([] { return MultiLanguage::getInstance()->isEnLanguage(); });
        initDir();
    });
    steps.run(setTimeZone);
    steps.run([] { runTool(QStringLiteral("hwclock"), {QStringLiteral("-u"), QStringLiteral("-s")}, 30000); });
    steps.run(checkDump);
    if (steps.stopping())
        return steps.end();

    // A factory reset cut short is done again whole before the data is used;
    // the instrument then starts as a reset one. One that ran to its end
    // with paths left is only told, at every start (showUnfinishedReset).
    const bool resetPending = TQFileInterface::resetPending();
    if (resetPending || Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("Reset"), false, ini())) {
        std::unique_ptr<StartMainWidget> wizard;
        steps.run([&steps] {
            steps.startLog();
            LOG_INFO("main", QStringLiteral("first start"));
        });
        steps.run([] {
            MultiLanguage::getInstance()->init(-1);
            sqlInit(QStringLiteral("TQ310.db"));
        });
        if (resetPending)
            steps.run(finishPendingReset);
        steps.run(showUnfinishedReset);
        // A reset keeps the staged tree of a walk the start script still
        // owes, and so the script's record of a put-back it refused.
        steps.run(showUnfinishedInstall);
        steps.run([&wizard] {
            wizard = std::make_unique<StartMainWidget>();
            wizard->show();
        });
        return steps.finish(wizard);
    }

    QString log;
    steps.run([&log] { log += initNetWork(); });
    steps.run([&log] { log += init4GNet(); });
    steps.run([&log] {
        if (Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("TimeSync"), true, ini())) {
            log += QStringLiteral("bSyncTime true ");
            log += sync_time();
        } else {
            log += QStringLiteral("bSyncTime false ");
        }
    });
    steps.run([&steps, &log] {
        steps.startLog();
        // Statements to "main" also reach standard output.
        LOG_INFO("main", DevVersion::getInstance()->m_appVersion);
        LOG_INFO("main", QStringLiteral("Curdir:") + QDir::currentPath());
        LOG_INFO("main", QStringLiteral("sync time log:") + log);
    });
    if (steps.stopping())
        return steps.end();

    if (DevVersion::getInstance()->upgradeShellFile(QStringLiteral("AutoStart.sh"),
                                                    AppPaths::appPath(QStringLiteral("AutoStart.sh")))) {
        LOG_INFO("main", QStringLiteral("Upgrade AutoStart.sh file success,and restart"));
        Config::restartApp();
        return steps.end();
    }
    if (importAreaConfig()) {
        LOG_INFO("main", QStringLiteral("importAreaConfig success,and restart"));
        Config::restartApp();
        return steps.end();
    }

    steps.run([] {
        MultiLanguage::getInstance()->init(-1);
        sqlInit(QStringLiteral("TQ310.db"));
        CsvFile::getInstance()->initCsvPath();
    });
    // Without the key file every run file is refused: an open fault the
    // operator sees, not only a log line.
    steps.run(ErrorCodeInterface::checkCipherKey);
    steps.run([] {
        BloodTypeAlgoThread::DeleteOlderImages();
        QThreadPool::globalInstance()->setMaxThreadCount(20);
    });

    steps.run(showUnfinishedReset);
    steps.run(showUnfinishedInstall);
    std::unique_ptr<BootWidget> boot;
    steps.run([&boot] {
        boot = std::make_unique<BootWidget>();
        boot->show();
    });
    return steps.finish(boot);
}
