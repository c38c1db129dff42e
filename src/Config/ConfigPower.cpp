/*
 * Carries out device-level actions: setting the clocks, dimming the back-light, rebooting,
 * powering off and restarting the program. External commands and device nodes below sysPath() do
 * the work, and msSleep() gives a step time to take effect before QCoreApplication::quit() is
 * called. The back-light sender and the power-off pause can be replaced from outside and are
 * atomic; the restart progress hooks belong to the GUI thread. Power-off quits only once its
 * command is accepted, whereas the reboot and the restarts quit in any case.
 */
#include "Config/Config.h"

#include "Config/AppPaths.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <atomic>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

std::atomic<int> g_shutDownPauseMs{10000};

QList<QStringList> dateCommand(const QDateTime& dt)
{
    // Formatted as given: date reads it in the system's time zone.
    return {{QStringLiteral("date"), QStringLiteral("-s"), dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}};
}

} // namespace

bool Config::saveTimeToRtc(const QDateTime& dt)
{
    // The order matters: hwclock copies the system clock into the hardware clock, so date must
    // have set the system clock first.
    QList<QStringList> cmds = dateCommand(dt);
    cmds.append({QStringLiteral("hwclock"), QStringLiteral("--utc"), QStringLiteral("--systohc")});
    return runCmdInThread(cmds, 1000, true);
}

bool Config::saveTimeToLinux(const QDateTime& dt)
{
    return runCmdInThread(dateCommand(dt), 1000, true);
}

unsigned long Config::backlightValue(int level)
{
    // The level is shifted by 10 and held to 10..100, so the lowest level still leaves some light:
    // 0 gives 10, 50 gives 60, and 95 would give 105 but is cut to 100.
    const int v = qBound(10, level + 10, 100);
    return static_cast<unsigned long>(v);
}

namespace {

std::atomic<Config::BacklightSender> g_backlightSender{nullptr};

} // namespace

void Config::setBacklightSender(BacklightSender sender) { g_backlightSender = sender; }

void Config::setLightToLinux(int level)
{
    // Loaded once into a local, so the pointer tested is the pointer called even if another thread
    // replaces it meanwhile. A set sender takes the place of the device node entirely; null leads
    // to the ioctl below.
    if (const BacklightSender sender = g_backlightSender.load()) {
        sender(backlightValue(level));
        return;
    }
    const QByteArray dev = QFile::encodeName(AppPaths::sysPath(QStringLiteral("/dev/disp")));
    const int fd = ::open(dev.constData(), O_RDONLY);
    if (fd < 0)
        return;
    unsigned long args[3] = {0, backlightValue(level), 0};
    ::ioctl(fd, 0x102, args);
    ::close(fd);
}

void Config::forceCloseBL()
{
    // Writes the value 0x0ba0c100 to the register 0x01c2090c of the display
    // platform, which switches the LCD back-light off.
    QFile node(AppPaths::sysPath(QStringLiteral("/sys/class/sunxi_dump/write")));
    if (node.open(QIODevice::WriteOnly))
        node.write("0x01c2090c 0x0ba0c100\n");
}

void Config::reboot()
{
    LOG_INFO("main", QStringLiteral("reboot"));
    forceCloseBL();
    runTool(QStringLiteral("reboot"), {}, 30000);
    // Runs even when the reboot command failed, as its result is not looked at. On the GUI thread
    // a stop request cuts this pause short.
    msSleep(500);
    QCoreApplication::quit();
}

// Negative values become 0 because shutDownPauseMs() converts to unsigned, where -1 would turn
// into a pause of about 49 days.
void Config::setShutDownRetryPause(int ms) { g_shutDownPauseMs = qMax(0, ms); }

namespace {

// Runs of the whole program shorten the pause through the environment; only
// values up to the default count.
unsigned shutDownPauseMs()
{
    // Tells a real 0 from an unset or non-numeric variable, which also reads as 0. So "0" means no
    // pause, while "abc" or "20000" falls through to the value set in the program.
    bool number = false;
    const int ms = qEnvironmentVariableIntValue("TQ310_SHUTDOWN_PAUSE_MS", &number);
    if (number && ms >= 0 && ms <= 10000)
        return unsigned(ms);
    return unsigned(g_shutDownPauseMs.load());
}

} // namespace

void Config::shutDown()
{
    LOG_INFO("main", QStringLiteral("shutDown"));
    forceCloseBL();
    for (int i = 0; i < 3; ++i) {
        if (runTool(QStringLiteral("poweroff"), {}, 30000).succeeded()) {
            // The system is going down: the program ends in order, its
            // threads stopped, before the power goes.
            LOG_INFO("main", QStringLiteral("poweroff accepted, quitting"));
            QCoreApplication::quit();
            return;
        }
        // Follows each failed attempt, the last one too: at the default of 10000 ms, three
        // failures add up to 30 s of pauses before the final log line.
        msSleep(shutDownPauseMs());
    }
    LOG_INFO("main", QStringLiteral("poweroff did not happen"));
}

namespace {

// Detached, so that the script outlives the program it restarts.
void startStartScript()
{
    const QString script = AppPaths::appPath(QStringLiteral("AutoStart.sh"));
    if (!QProcess::startDetached(script, QStringList()))
        LOG_INFO("main", QStringLiteral("start script not started: ") + script);
}

} // namespace

void Config::restartApp()
{
    // Flushes written data to storage before a second instance starts and this one ends.
    sync();
    startStartScript();
    msSleep(200);
    QCoreApplication::quit();
}

namespace {

// GUI thread only, like restartInbar itself.
Config::RestartProgress g_restartProgress;

} // namespace

void Config::setRestartProgress(const RestartProgress& progress) { g_restartProgress = progress; }

void Config::restartInbar()
{
    sync();
    if (g_restartProgress.show)
        g_restartProgress.show(4000);
    // The two pauses after this add up to the 4000 ms given to show(): 3500 ms, then fill() and
    // 500 ms more. Both hooks are optional.
    startStartScript();
    msSleep(3500);
    if (g_restartProgress.fill)
        g_restartProgress.fill();
    msSleep(500);
    // Blanks the screen by zeroing the frame buffer. No count is given, so dd stops only when the
    // target takes no more, which it reports as an error; the result is therefore no sign of
    // failure.
    runTool(QStringLiteral("dd"), {QStringLiteral("if=/dev/zero"),
                                   QStringLiteral("of=") + AppPaths::sysPath(QStringLiteral("/dev/fb0"))},
            30000);
    QCoreApplication::quit();
}

QString Config::getTimeZoneFromLan(int lan)
{
    QString zone;
    switch (lan) {
    case 0:
    case 11:
        zone = QStringLiteral("Asia/Shanghai");
        break;
    case 2:
    case 3:
    case 5:
    case 6:
        zone = QStringLiteral("Europe/Paris");
        break;
    case 4:
        zone = QStringLiteral("America/New_York");
        break;
    case 7:
        zone = QStringLiteral("Europe/Istanbul");
        break;
    case 8:
        zone = QStringLiteral("Asia/Bangkok");
        break;
    case 9:
        zone = QStringLiteral("Europe/Moscow");
        break;
    // Takes in 1 and 10, which have no case of their own, and numbers outside the list.
    default:
        zone = QStringLiteral("Europe/London");
        break;
    }
    LOG_INFO("main", QStringLiteral("tzId:%1").arg(zone));
    return zone;
}
