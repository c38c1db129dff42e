#include "Util/Network/wirednetcard.h"

#include "SingletonThreads/Cmd/LinuxBlockCmd.h"
#include "Util/Network/networkinterface.h"
#include "Util/Network/nettiming.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <atomic>
#include <memory>

namespace {
const QString kCard = QStringLiteral("eth0");

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};
} // namespace

WiredNetCard* WiredNetCard::getInstance()
{
    static WiredNetCard instance;
    g_created = true;
    return &instance;
}

bool WiredNetCard::created() { return g_created; }

WiredNetCard::WiredNetCard() : WorkerThread(QStringLiteral("wired card")) {}

WiredNetCard::~WiredNetCard()
{
    // The worker bounds its own waits to a few seconds.
    wait();
}

void WiredNetCard::startDhcp()
{
    LOG_INFO("main", QStringLiteral("startDhcp"));
    QMutexLocker lock(&m_startLock);
    if (isRunning()) {
        LOG_INFO("main", QStringLiteral("startDhcp isRunning"));
        return;
    }
    start(QThread::InheritPriority);
}

bool WiredNetCard::setWiredInfo(const QString& ip, const QString& mask, const QString& gw)
{
    if (m_isBusy) {
        LOG_INFO("main", QStringLiteral("setWiredInfo Busy"));
        return false;
    }
    return NetWorkInterface::setNetwordInfo(kCard, ip, mask, gw);
}

bool WiredNetCard::setWiredMacAddr(const QString& mac)
{
    if (m_isBusy) {
        LOG_INFO("main", QStringLiteral("setWiredMacAddr Busy"));
        return false;
    }
    return NetWorkInterface::setMacAddr(kCard, mac);
}

bool WiredNetCard::setWiredStatus(bool up)
{
    if (m_isBusy) {
        LOG_INFO("main", QStringLiteral("setWiredStatus Busy"));
        return false;
    }
    return NetWorkInterface::setNetCardStatus(kCard, up);
}

void WiredNetCard::getWiredInfo(QString& ip, QString& mask, QString& gw, QString& mac)
{
    if (m_isBusy) {
        LOG_INFO("main", QStringLiteral("getWiredInfo Busy"));
        QMutexLocker lock(&m_valuesLock);
        ip = pIp;
        mask = pMask;
        gw = pGw;
        mac = pMac;
        return;
    }
    NetWorkInterface::getNetworkInfo(kCard, ip, mask, gw, mac);
    QMutexLocker lock(&m_valuesLock);
    pIp = ip;
    pMask = mask;
    pGw = gw;
    pMac = mac;
}

// While DHCP runs the card is not asked; the value last read stands in.
bool WiredNetCard::askOrRemembered(const char* what, bool& remembered, bool (*ask)(const QString&))
{
    if (m_isBusy) {
        LOG_INFO("main", QString::fromLatin1(what) + QStringLiteral(" Busy"));
        QMutexLocker lock(&m_valuesLock);
        return remembered;
    }
    const bool value = ask(kCard);
    QMutexLocker lock(&m_valuesLock);
    remembered = value;
    return value;
}

bool WiredNetCard::getWiredStatus()
{
    return askOrRemembered("getWiredStatus", m_status, &NetWorkInterface::getNetcardStatus);
}

bool WiredNetCard::isWiredRunning()
{
    return askOrRemembered("isWiredRunning", m_running, &NetWorkInterface::isNetcardRunning);
}

bool WiredNetCard::isWiredIPV6Enable()
{
    return askOrRemembered("isWiredIPV6Enable", m_ipv6, &NetWorkInterface::isIPV6Enable);
}

void WiredNetCard::clearIP()
{
    if (m_isBusy)
        return;
    NetWorkInterface::clearIP(kCard);
}

void WiredNetCard::run()
{
    // The card must be up: 31 questions, a 100 ms pause after each "no" but
    // the last.
    bool up = false;
    for (int ask = 0; ask < 31; ++ask) {
        up = getWiredStatus();
        if (up || ask == 30)
            break;
        NetTiming::sleep(100);
    }
    if (!up) {
        LOG_INFO("main", QStringLiteral("WiredStatus false"));
        return;
    }
    m_isBusy = true;

    // The command thread may outlive this wait: a DHCP client that has no
    // lease yet keeps trying, and the next run's killall ends it. It is never
    // ended by force here; once it has finished it deletes itself in the
    // application's thread.
    auto* dhcp = new LinuxBlockCmd;
    dhcp->m_cmdList = {{QStringLiteral("killall"), QStringLiteral("udhcpc")},
                       {QStringLiteral("udhcpc"), QStringLiteral("-i"), kCard}};
    auto done = std::make_shared<std::atomic<bool>>(false);
    connect(dhcp, &QThread::finished, dhcp, [done] { *done = true; }, Qt::DirectConnection);
    dhcp->start(QThread::InheritPriority);

    // In time when seen ended after at most 29 pauses of 100 ms.
    bool inTime = false;
    for (int check = 0; check <= 30; ++check) {
        if (*done) {
            inTime = check <= 29;
            break;
        }
        if (check == 30)
            break;
        NetTiming::sleep(100);
    }
    if (*done) {
        dhcp->wait();
        delete dhcp;
    } else {
        if (QCoreApplication* app = QCoreApplication::instance())
            dhcp->moveToThread(app->thread());
        connect(dhcp, &QThread::finished, dhcp, &QObject::deleteLater);
        // It may have ended between the last look and the connection.
        if (*done)
            QMetaObject::invokeMethod(dhcp, &QObject::deleteLater, Qt::QueuedConnection);
    }
    if (inTime) {
        LOG_INFO("main", QStringLiteral("run dhcp ok"));
    } else {
        LOG_INFO("main", QStringLiteral("run dhcp timeout"));
    }
    emit sigDhcpEnd(inTime);
    m_isBusy = false;
}
