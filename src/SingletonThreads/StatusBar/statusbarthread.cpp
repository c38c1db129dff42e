/*
 * Keeps the status band's record up to date from a loop on its own thread. Each pass of run() has
 * refresh() copy the published record into m_work, lets the disk, network, fault and LIS steps
 * change that copy, then stores it with the USB folder before sigRefreshIcon goes out, so a
 * receiver that calls getBarIcon() finds the new state. The watchdog counters and blink flag carry
 * over from pass to pass without a lock, so the steps must run on one thread at a time.
 */
#include "SingletonThreads/StatusBar/statusbarthread.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/FaultInfoTable.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Lis/listhread.h"
#include "SingletonThreads/wifi/wirelessnetworksingleton.h"
#include "Util/Network/networkinterface.h"
#include "Util/Network/wirednetcard.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QMutexLocker>

#include <atomic>

namespace {

// The wired-card controller and the Wi-Fi service.
class DefaultSources : public StatusBarThread::Sources
{
public:
    // The services are looked up at each call, so building the refresher calls neither
    // getInstance().
    bool getWiredStatus() override { return WiredNetCard::getInstance()->getWiredStatus(); }
    void setWiredStatus(bool up) override { WiredNetCard::getInstance()->setWiredStatus(up); }
    bool isWiredRunning() override { return WiredNetCard::getInstance()->isWiredRunning(); }
    void getWiredInfo(QString& ip, QString& mask, QString& gw, QString& mac) override
    {
        WiredNetCard::getInstance()->getWiredInfo(ip, mask, gw, mac);
    }
    void startDhcp() override { WiredNetCard::getInstance()->startDhcp(); }
    WifiInfo currentWifiInfo() override { return WirelessNetworkSingleton::getInstance()->currentWifiInfo(); }
};

QString ini() { return AppPaths::settingsFile(); }

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

StatusBarThread* StatusBarThread::getInstance()
{
    static StatusBarThread instance;
    g_created = true;
    return &instance;
}

bool StatusBarThread::created() { return g_created; }

StatusBarThread::StatusBarThread() : WorkerThread(QStringLiteral("status bar")), m_sources(new DefaultSources) {}

StatusBarThread::~StatusBarThread()
{
    // Must come before the members go: run() still uses the mutex and the records, and Qt aborts
    // when a running QThread is destroyed. With the default limit this waits until the loop has
    // ended.
    stopThread();
}

StatusBarThread::BarIcon StatusBarThread::getBarIcon() const
{
    QMutexLocker lock(&m_mutex);
    return m_barIcon;
}

void StatusBarThread::setBarIcon(const BarIcon& icon)
{
    QMutexLocker lock(&m_mutex);
    m_barIcon = icon;
}

QString StatusBarThread::getUdiskPath() const
{
    QMutexLocker lock(&m_mutex);
    return m_udiskPath;
}

void StatusBarThread::setSources(std::unique_ptr<Sources> sources)
{
    m_sources = sources ? std::move(sources) : std::unique_ptr<Sources>(new DefaultSources);
}

bool StatusBarThread::stopThread(unsigned long limitMs)
{
    if (!isRunning())
        return true;
    requestInterruption();
    return wait(limitMs);
}

void StatusBarThread::run()
{
    while (!isInterruptionRequested()) {
        refresh();
        emit sigRefreshIcon();
        // In short steps, so a stop is served soon after the refresh.
        for (int waited = 0; waited < m_intervalMs && !isInterruptionRequested(); waited += 20)
            msleep(static_cast<unsigned long>(qMin(20, m_intervalMs - waited)));
    }
}

void StatusBarThread::refresh()
{
    {
        QMutexLocker lock(&m_mutex);
        // Starting from the published record keeps the fields no step writes, such as usbIcon,
        // netIcon and lisIcon, as setBarIcon() left them.
        m_work = m_barIcon;
    }
    // The steps run without the mutex because the USB look, database query and network calls can
    // take long; readers get the previous record meanwhile.
    getDiskIcon();
    getNetIcon();
    getFaultIcon();
    getLisIcon();
    QMutexLocker lock(&m_mutex);
    m_barIcon = m_work;
    m_udiskPath = m_workUdisk;
}

void StatusBarThread::getDiskIcon()
{
    m_workUdisk = TQFileInterface::getUdiskPath(m_udiskWaitMs);
    m_work.usbShow = !m_workUdisk.isEmpty();
}

void StatusBarThread::getNetIcon()
{
    // Page 1, also the default, means Wi-Fi. Each branch clears the other's show flag, and the
    // wired watchdog runs only in the other branch.
    if (Config::readIniPara(QStringLiteral("Network"), QStringLiteral("NetworkPage"), 1, ini()) == 1)
        refreshWifiIcon();
    else
        refreshNetIcon();
}

void StatusBarThread::refreshWifiIcon()
{
    m_work.netShow = false;
    if (!Config::readIniPara(QStringLiteral("WIFI"), QStringLiteral("wifi_sw"), false, ini())) {
        m_work.wifiShow = false;
        return;
    }
    const WifiInfo info = m_sources->currentWifiInfo();
    m_work.wifiShow = true;
    m_work.wifiIcon = getWifiIcon(info);
}

// Each limit belongs to the stronger picture: -70 gives wifi-4, -71 gives wifi-3, and -150, the
// value for no reading, gives wifi-1.
QString StatusBarThread::getWifiIcon(const WifiInfo& info)
{
    if (!info.connected)
        return QStringLiteral(":/Icon/Setting/Network/wifi-failed.png");
    const int signal = info.signal;
    if (signal < -150)
        return QStringLiteral(":/Icon/Setting/Network/wifi-0.png");
    if (signal < -120)
        return QStringLiteral(":/Icon/Setting/Network/wifi-1.png");
    if (signal < -100)
        return QStringLiteral(":/Icon/Setting/Network/wifi-2.png");
    if (signal < -70)
        return QStringLiteral(":/Icon/Setting/Network/wifi-3.png");
    return QStringLiteral(":/Icon/Setting/Network/wifi-4.png");
}

void StatusBarThread::refreshNetIcon()
{
    m_work.wifiShow = false;

    // The card itself, every eleventh tick.
    if (chkNetTisk > 9) {
        // Ten ticks count from 0 to 10; the eleventh finds 10 > 9, starts over and looks at the
        // card.
        chkNetTisk = 0;
        if (!m_sources->getWiredStatus())
            m_sources->setWiredStatus(true);
    } else {
        ++chkNetTisk;
    }

    const bool automatic = Config::readIniPara(QStringLiteral("Ethernet"), QStringLiteral("ipMethodType"), 0, ini()) == 0;
    if (m_sources->isWiredRunning()) {
        bIsClearEn = true;
        // With a fixed address the link alone is enough to show the icon; only DHCP needs the
        // address check below.
        if (!automatic) {
            m_work.netShow = true;
            return;
        }
        QString ip, mask, gw, mac;
        m_sources->getWiredInfo(ip, mask, gw, mac);
        if (NetWorkInterface::isIPValid(ip)) {
            m_work.netShow = true;
            return;
        }
        m_work.netShow = false;
        // At most 15 requests after the link comes up.
        if (dhcpTryTisk < 15)
            m_sources->startDhcp();
        ++dhcpTryTisk;
        return;
    }

    // Reached only without a link, so the next link gets its full 15 requests. A valid address
    // does not reset the count.
    dhcpTryTisk = 0;
    // True only on the first tick after a running link, so a cable left unplugged causes one
    // request, not one per tick.
    if (bIsClearEn) {
        bIsClearEn = false;
        // The cable was pulled: a fresh lease for the next link.
        if (automatic)
            m_sources->startDhcp();
    }
    m_work.netShow = false;
}

void StatusBarThread::getFaultIcon()
{
    if (TestVarSingleton::getInstance()->devState != 3) {
        m_work.faultShow = false;
        bShowFault = false;
        return;
    }
    m_work.faultShow = true;
    // The flag starts false, so the first refresh in state 3 shows no picture, the second shows
    // one, and so on. The fault table is read only on the refreshes that show one.
    if (bShowFault)
        m_work.faultIcon = getLastFaultLevel() == 0 ? QStringLiteral(":/Icon/SelfCheck/fault_level_stop.png")
                                                    : QStringLiteral(":/Icon/SelfCheck/fault_level_warning.png");
    else
        m_work.faultIcon.clear();
    bShowFault = !bShowFault;
}

int StatusBarThread::getLastFaultLevel()
{
    qx::QxSqlQuery query(QStringLiteral("WHERE isSolve = :isSolve ORDER BY occurTime DESC"));
    query.bind(QStringLiteral(":isSolve"), false);
    QList<QSharedPointer<FaultInfoTable>> rows;
    const QSqlError e = qx::dao::fetch_by_query(query, rows);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("fetch_by_query Error:") + e.text());
        return 0;
    }
    // The newest fault comes first through the descending sort. No rows gives 0, the same as a
    // failed query, and getFaultIcon() then picks the stop picture.
    return rows.isEmpty() ? 0 : int(rows.first()->faultLevel);
}

void StatusBarThread::getLisIcon()
{
    m_work.lisShow = LisThread::getInstance()->isConnected();
}
