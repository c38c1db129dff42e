#pragma once

#include <HttpCommonLib.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTimer;

// The cloud housekeeping worker. It lives in a thread of its own and every
// 15 s keeps the clock (network time until it succeeds once), restarts the
// instrument in the night window when a cloud upgrade is staged (or else
// restarts the loggers once a day), keeps a working default route with the
// 4G link as the fall-back and keeps the public name server first in
// "/tmp/resolv.conf".
//
// A tick that falls due while the previous one still waits (the NTP poll and
// the logger restart keep the thread's events running) is skipped, never run
// inside it.
class CloudThread : public QObject
{
    Q_OBJECT

public:
    // The waits of the worker; tests shorten them.
    struct Timings
    {
        int tickMs = 15000;       // housekeeping interval
        int ntpFinishMs = 10000;  // one ntpdate run
        int logRestartMs = 1000;  // pause between dropping and creating the loggers
        int routeCmdMs = 1000;    // each "ip route" command
        int dhcpMs = 4000;        // "udhcpc" on the 4G interface
    };

    // What the route step asks about the cards; NetWorkInterface by default.
    struct NetProbe
    {
        std::function<bool(const QString& card)> isNetcardRunning;
        std::function<QString(const QString& card)> getgw;
        std::function<bool(const QString& address)> isNetValid;
    };

    explicit CloudThread(QObject* parent = nullptr);
    ~CloudThread() override;

    // Before the thread starts.
    void setTimings(const Timings& timings) { m_timings = timings; }
    const Timings& timings() const { return m_timings; }
    // The local time the night step judges by.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setNetProbe(const NetProbe& probe) { m_probe = probe; }

    // Sets the system and hardware clocks from the first time server that
    // answers; appends its progress to log. Also called once at start-up.
    bool updateTimeFromNtp(QString& log);

    // Reports the outcome of a cloud-delivered upgrade to the cloud library
    // (called from the main-board link's thread; touches no worker state).
    void setUpgradeStatus(QString zipName, EM_UpgaradeStatus status, QString errInfo);

    // The time servers, tried in order: setting "CloudService"/"NtpServers"
    // (a list), entries that are no host name or address dropped; the
    // built-in four when the setting is missing or holds none.
    static QStringList ntpServers();
    // The public name server, also the target of the route step's probes:
    // setting "CloudService"/"PublicDns", an IPv4 address; the built-in one
    // when the setting is missing or no address.
    static QString publicDns();

    // The steps of one tick, in their order; each can also run alone.
    void updateTimeTask();   // network time until it has succeeded once
    void restartToUpgrade(); // the night window
    void addStaticRoute();   // the default route
    void updateDns();        // the name-server line

public slots:
    void startThread();
    void finishThread();
    void taskOnTimeOut();

private:
    void init();

    QTimer* m_timer = nullptr;
    Timings m_timings;
    std::function<QDateTime()> m_clock;
    NetProbe m_probe;
    // The worker lives for the whole process, so these last as long.
    bool m_inTick = false;
    bool m_bIsSetTime = false;   // the tick loop's time sync has succeeded
    int m_timeTisk = 0;          // consecutive ticks in the night window
    QString m_usb0Gateway;       // gateway of the 4G interface, taken once
};
