/*
 * Runs the periodic housekeeping of a worker thread: clock, night-time restart, default route and
 * name server, in that order. startThread creates the timer and then blocks in an event loop; each
 * timeout runs the four steps one after another. They share little state beyond a guard for the
 * running tick and what each step remembers from earlier ticks. The current time, the waits and
 * the network probes are replaceable, and are to be set before the timer starts.
 */
#include "Cloud/cloudthread.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/Network/networkinterface.h"
#include "log/Log.h"

#include <QEventLoop>
#include <QFile>
#include <QFuture>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString kCloud = QStringLiteral("CloudService");
const QString kUsb0 = QStringLiteral("usb0");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString ini() { return AppPaths::settingsFile(); }

// The built-in public addresses; both can be changed in the settings file.
const QStringList kDefaultNtpServers{QStringLiteral("ntp.aliyun.com"), QStringLiteral("ntp.tencent.com"),
                                     QStringLiteral("pool.ntp.org"), QStringLiteral("time.windows.com")};
const QString kDefaultPublicDns = QStringLiteral("114.114.114.114");

// A host name or dotted address; nothing that ntpdate could take for an
// option.
bool isHostName(const QString& text)
{
    // One to 253 characters with a letter or digit at both ends, so "-q" is refused and
    // "pool.ntp.org" passes.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$"));
    return re.match(text).hasMatch();
}

// A tool's output as text, up to the first NUL byte.
QString outputText(const QByteArray& output)
{
    const int nul = output.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? output : output.left(nul));
}

struct NtpAttempt
{
    QString log;
    bool ok = false;
};

// Runs on a pool thread and hands everything back by value, so it touches no member of the worker.
// Success is judged by the tool's text, and ok also needs the hardware clock to be written.
NtpAttempt runNtpdate(const QString& server, int finishMs)
{
    NtpAttempt attempt;
    const ToolRun run = runTool(QStringLiteral("ntpdate"), {server}, finishMs);
    const QString info = outputText(run.output);
    attempt.log += QStringLiteral("info:%1;").arg(info);
    const QDateTime now = QDateTime::currentDateTime();
    // ntpdate slews a small offset ("adjust time") and steps a large one
    // ("step time"); either way the clock is now right.
    if (info.contains(QLatin1String("adjust time")) || info.contains(QLatin1String("step time"))) {
        attempt.log += QStringLiteral("Update time ok ");
        if (Config::saveTimeToRtc(now)) {
            attempt.log += QStringLiteral("Set time ok");
            attempt.ok = true;
        } else {
            attempt.log += QStringLiteral("Set time false");
        }
    }
    return attempt;
}

} // namespace

CloudThread::CloudThread(QObject* parent)
    : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); })
{
    m_probe.isNetcardRunning = [](const QString& card) { return NetWorkInterface::isNetcardRunning(card); };
    m_probe.getgw = [](const QString& card) { return NetWorkInterface::getgw(card); };
    m_probe.isNetValid = [](const QString& address) { return NetWorkInterface::isNetValid(address); };
}

CloudThread::~CloudThread() { delete m_timer; }

QStringList CloudThread::ntpServers()
{
    const QVariant value = Config::readIniPara(kCloud, QStringLiteral("NtpServers"), QVariant(), ini());
    if (!value.isValid())
        return kDefaultNtpServers;
    QStringList servers;
    // A list in the file, or one text with the names separated by blanks.
    for (const QString& item : value.toStringList()) {
        for (const QString& name : item.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (isHostName(name))
                servers << name;
            else
                LOG_INFO("cloud", QStringLiteral("ntp server refused:") + name);
        }
    }
    return servers.isEmpty() ? kDefaultNtpServers : servers;
}

QString CloudThread::publicDns()
{
    const QString dns = Config::readIniPara(kCloud, QStringLiteral("PublicDns"), kDefaultPublicDns, ini()).trimmed();
    if (NetWorkInterface::isIPValid(dns))
        return dns;
    LOG_INFO("cloud", QStringLiteral("public dns refused:") + dns);
    return kDefaultPublicDns;
}

void CloudThread::startThread()
{
    LOG_INFO("cloud", QStringLiteral("CloudThread::startThread"));
    // The timer has to be created in the thread whose loop will fire it, so this happens here and
    // not in the constructor.
    init();
    // Ends when the thread is asked to quit (QThread::quit ends every event
    // loop of the thread).
    QEventLoop loop;
    loop.exec();
    finishThread();
}

void CloudThread::finishThread()
{
    LOG_INFO("cloud", QStringLiteral("CloudThread::finishThread"));
    if (m_timer) {
        m_timer->stop();
        delete m_timer;
        // Clearing the pointer makes a second call, and the later delete in the destructor, do
        // nothing.
        m_timer = nullptr;
    }
}

void CloudThread::init()
{
    m_timer = new QTimer;
    m_timer->setInterval(m_timings.tickMs);
    connect(m_timer, &QTimer::timeout, this, &CloudThread::taskOnTimeOut);
    m_timer->start();
}

void CloudThread::taskOnTimeOut()
{
    // A plain bool is enough: the nested call comes from the event loop on the same thread, not
    // from another one.
    if (m_inTick) {
        LOG_INFO("cloud", QStringLiteral("tick skipped, the previous one still runs"));
        return;
    }
    // The steps handle their own failures and return here, so the flag is cleared below; a return
    // added in between would leave every later tick skipped.
    m_inTick = true;
    updateTimeTask();
    restartToUpgrade();
    addStaticRoute();
    updateDns();
    m_inTick = false;
}

void CloudThread::updateTimeTask()
{
    if (!Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("TimeSync"), true, ini()) || m_bIsSetTime)
        return;
    QString log;
    if (updateTimeFromNtp(log))
        m_bIsSetTime = true;
    LOG_INFO("cloud", QStringLiteral("setTimeLog:") + log);
}

// Each server gets a run of its own on the global thread pool, and the first success ends the
// round. With four servers and 10 s each, a round can wait about 40 s, longer than the 15 s tick.
bool CloudThread::updateTimeFromNtp(QString& log)
{
    log += QStringLiteral("updateTimeFromNtp ");
    const int finishMs = m_timings.ntpFinishMs;
    for (const QString& server : ntpServers()) {
        QFuture<NtpAttempt> task = QtConcurrent::run(&runNtpdate, server, finishMs);
        while (!task.isFinished())
            Config::msSleep(100);
        const NtpAttempt attempt = task.result();
        log += attempt.log;
        if (attempt.ok)
            return true;
    }
    log += QStringLiteral("Update time failed ");
    return false;
}

void CloudThread::restartToUpgrade()
{
    const QDateTime now = m_clock();
    const int hour = now.time().hour();
    // Open from 03:00 to 04:59. Leaving the window, or devState 2, sets the count back to 0, so
    // the ticks counted are consecutive.
    if (hour < 3 || hour > 4 || TestVarSingleton::getInstance()->devState == 2) {
        m_timeTisk = 0;
        return;
    }
    // Ten ticks are only counted and the eleventh acts, so at 15 s a tick the action falls about
    // 150 s after the first one counted.
    if (m_timeTisk < 10) {
        ++m_timeTisk;
        return;
    }
    m_timeTisk = 0;
    if (Config::readIniPara(kCloud, QStringLiteral("isUpgradeOk"), false, ini())) {
        Config::reboot();
        return;
    }
    const QString stored = Config::readIniPara(kCloud, QStringLiteral("ResetLogDate"), QString(), ini());
    const QDate today = now.date();
    // A missing or unreadable date parses to an invalid QDate, which differs from today, so the
    // loggers are restarted.
    if (QDate::fromString(stored, kDateFormat) == today)
        return;
    LOG_INFO("cloud", QStringLiteral("Reset log"));
    spdlog_deinit();
    Config::msSleep(unsigned(m_timings.logRestartMs));
    spdlog_init();
    // A lost date only restarts the logs once more at the next pass.
    (void)Config::writeIniPara(kCloud, {QStringLiteral("ResetLogDate")}, {today.toString(kDateFormat)}, ini());
}

void CloudThread::addStaticRoute()
{
    if (!m_probe.isNetcardRunning(kUsb0))
        return;
    // An empty answer is not kept: the gateway is asked for again at the next tick that finds usb0
    // running.
    if (m_usb0Gateway.isEmpty()) {
        m_usb0Gateway = m_probe.getgw(kUsb0);
        LOG_INFO("cloud", QStringLiteral("usb0Gateway:%1").arg(m_usb0Gateway));
    }
    const QString dns = publicDns();
    const int cmdMs = m_timings.routeCmdMs;
    // Wired before wireless, with usb0 last. If eth0 fails the probe and wlan0 passes, eth0 loses
    // its default route, wlan0 keeps its own and the function returns before usb0 is given one.
    for (const QString& card : {QStringLiteral("eth0"), QStringLiteral("wlan0")}) {
        if (!m_probe.isNetcardRunning(card))
            continue;
        // A default route left on usb0 could let the probe succeed over that link and hide a dead
        // card.
        runTool(QStringLiteral("ip"), {"route", "del", "default", "dev", kUsb0}, cmdMs);
        if (m_probe.isNetValid(dns))
            return;
        LOG_INFO("cloud", QStringLiteral("Network card %1 is not working").arg(card));
        runTool(QStringLiteral("ip"), {"route", "del", "default", "dev", card}, cmdMs);
    }
    runTool(QStringLiteral("ip"), {"route", "add", "default", "via", m_usb0Gateway, "dev", kUsb0}, cmdMs);
    if (!m_probe.isNetValid(dns))
        runTool(QStringLiteral("udhcpc"), {"-i", kUsb0}, m_timings.dhcpMs);
}

void CloudThread::updateDns()
{
    const QString path = AppPaths::sysPath(QStringLiteral("/tmp/resolv.conf"));
    // A file in /tmp: the wait is bounded only so a hung tool cannot stop
    // the housekeeping for good.
    const ToolRun run = runTool(QStringLiteral("cat"), {QStringLiteral("--"), path}, 30000);
    // split gives at least one element even for empty output, so first() is valid and a file that
    // cannot be read is written anew.
    const QStringList lines = outputText(run.output).split(QLatin1Char('\n'));
    const QString dns = publicDns();
    if (lines.first().contains(dns))
        return;
    LOG_INFO("cloud", QStringLiteral("upate dns to ") + dns);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LOG_INFO("cloud", QStringLiteral("Create resolv.conf failed"));
        return;
    }
    file.write(QStringLiteral("nameserver %1 # all\n").arg(dns).toUtf8());
}

void CloudThread::setUpgradeStatus(QString zipName, EM_UpgaradeStatus status, QString errInfo)
{
    LOG_INFO("cloud", QStringLiteral("setUpgradeStatus zipName:%1 status:%2 errInfo:%3")
                          .arg(zipName)
                          .arg(int(status))
                          .arg(errInfo));
    UpgradeStateInfo info;
    info.status = int(status);
    info.errorText = errInfo.toStdString();
    // The system time of this call, not m_clock, so a clock set for the night step does not show
    // here.
    info.time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    setUpdateStatus(zipName.toStdString(), info);
    Config::sync();
}
