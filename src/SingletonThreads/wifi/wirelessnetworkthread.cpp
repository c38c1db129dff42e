/*
 * Keeps a list of the Wi-Fi networks in range and joins one when asked, by running wpa_cli and
 * wpa_supplicant and by handing joins to WifiConnect. Each tick of scanTimer either scans or,
 * while autoConnectList has entries, tries the next of them. A scan's text is parsed into
 * scanList, published through sigFinishScan and then used to fill autoConnectList. Joins come in
 * through startConnect, are carried out one by one and make a running scan give way. The timers
 * and lists belong to the worker's thread, while currentWifi is shared with callers and needs
 * m_lock.
 */
#include "SingletonThreads/wifi/wirelessnetworkthread.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/WirelessNetworkReport.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/Network/nettiming.h"
#include "Util/Network/wlannetcard.h"
#include "Util/file/FileReplace.h"
#include "Util/wifi/wificonnect.h"
#include "log/Log.h"

#include <QFile>
#include <QMutexLocker>
#include <QTimer>

#include <openssl/crypto.h>

#include <algorithm>

namespace {

const QString kCard = QStringLiteral("wlan0");

QString text(const QByteArray& bytes)
{
    // Cut at the first zero byte, as a C string would be: "ab\0cd" gives "ab", and bytes without a
    // zero are taken whole.
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

// One "wpa_cli -i wlan0 <command>"; its standard output.
QString wpaCli(const QString& command)
{
    return text(runTool(QStringLiteral("wpa_cli"), {QStringLiteral("-i"), kCard, command}, 2000).output);
}

int hexDigit(QChar c)
{
    // 'b' gives 98 - 97 + 10 = 11. Any other character gives -1, which decodeSsid tells from a
    // digit by its sign.
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Runs the worker's slot ms later on its thread. The timer is made there: a
// timer made on the calling thread and moved over is never freed when the
// thread ends before it fires.
void later(WirelessNetworkThread* worker, int ms, void (WirelessNetworkThread::*slot)())
{
    QMetaObject::invokeMethod(
        worker, [worker, ms, slot] { QTimer::singleShot(ms, worker, slot); }, Qt::QueuedConnection);
}

} // namespace

// Strictly greater, as a sort needs: -50 comes before -70, and two equal levels count as
// equivalent, so a stable sort leaves them in their order.
bool listCompare(const WifiInfo& a, const WifiInfo& b) { return a.signal > b.signal; }

WirelessNetworkThread::WirelessNetworkThread(QMutex* lock) : QObject(nullptr), m_lock(lock)
{
    // A WifiInfo can pass through a queued signal only once its type is registered, so this comes
    // before any signal is sent.
    registerWifiInfoMetaTypes();
    // Queued when asked from another thread, direct on the worker's own.
    connect(this, &WirelessNetworkThread::sigStartConnect, this, &WirelessNetworkThread::slotStartConnect);
}

WirelessNetworkThread::~WirelessNetworkThread() = default;

void WirelessNetworkThread::startScan()
{
    // The 100 ms start when the worker's event loop takes up the queued call, not when the caller
    // returns.
    later(this, 100, &WirelessNetworkThread::slotStartScan);
}

void WirelessNetworkThread::stopScan()
{
    later(this, 100, &WirelessNetworkThread::slotStopScan);
}

void WirelessNetworkThread::startConnect(WifiInfo info)
{
    LOG_INFO("main", QStringLiteral("WirelessNetworkThread::startConnect"));
    // Counted before the signal goes out, so that a scan running on the worker sees the request at
    // its next isConnectPending() check, even while the signal still waits in the queue.
    ++m_requests;
    emit sigStartConnect(info);
}

void WirelessNetworkThread::refreshWifiList()
{
    later(this, 10, &WirelessNetworkThread::sortWifiInfoList);
}

WifiInfo WirelessNetworkThread::currentWifiInfo() const
{
    // The returned copy is made before the locker is destroyed, so a caller never gets half of an
    // update.
    QMutexLocker lock(m_lock);
    return currentWifi;
}

void WirelessNetworkThread::resetCurrentWifi()
{
    QMutexLocker lock(m_lock);
    currentWifi = WifiInfo();
}

void WirelessNetworkThread::setCurrentWifi(const WifiInfo& info)
{
    QMutexLocker lock(m_lock);
    currentWifi = info;
}

// The count covers a request from the moment startConnect is called; the flag covers an attempt
// started by calling slotStartConnect directly, which is not counted. Both are atomic, so other
// threads may ask.
bool WirelessNetworkThread::isConnectPending() const { return m_inAttempt || m_requests.load() > 0; }

void WirelessNetworkThread::startThread()
{
    LOG_INFO("main", QStringLiteral("WirelessNetworkThread::startThread "));
    // Made here and not in the constructor: this slot runs on the worker's thread once that has
    // started, and a QTimer must be started and stopped on the thread it lives on. Neither timer
    // runs before slotStartScan.
    scanTimer = new QTimer(this);
    checkTimer = new QTimer(this);
    connect(scanTimer, &QTimer::timeout, this, &WirelessNetworkThread::onScanTimeout);
    connect(checkTimer, &QTimer::timeout, this, &WirelessNetworkThread::onCheckStatus);
}

void WirelessNetworkThread::finishThread()
{
    LOG_INFO("main", QStringLiteral("WirelessNetworkThread::finishThread "));
    // Timers have to be deleted on their own thread, which is still the current one here. The null
    // pointers then make slotStopScan and the re-arming in onScanTimeout skip them.
    delete scanTimer;
    delete checkTimer;
    scanTimer = nullptr;
    checkTimer = nullptr;
    // On the worker's thread, before the service's wait for it returns: the
    // key derivation's per-thread state, which OpenSSL would otherwise free
    // only once the thread is gone, possibly after the process's leak check.
    OPENSSL_thread_stop();
}

void WirelessNetworkThread::slotStartScan()
{
    LOG_INFO("main", QStringLiteral("slotStartScan"));
    // Covers a call made before the thread's start has created the timers.
    if (!scanTimer)
        startThread();
    m_scanOn = true;
    // Only the first tick comes this soon; onScanTimeout re-arms the timer with the longer
    // interval after each cycle. checkTimer simply repeats.
    scanTimer->start(NetTiming::scaled(1000));
    checkTimer->start(NetTiming::scaled(5000));
}

void WirelessNetworkThread::slotStopScan()
{
    LOG_INFO("main", QStringLiteral("slotStopScan"));
    m_scanOn = false;
    if (scanTimer)
        scanTimer->stop();
    if (checkTimer)
        checkTimer->stop();
}

void WirelessNetworkThread::onScanTimeout()
{
    // The timer is left running here, so the next tick asks again once the attempt is over.
    if (isConnectPending())
        return;
    // Begun and ended differ by one while a cycle runs; a tick that gave way above counts in
    // neither.
    ++m_cyclesBegun;
    // Stopped for the length of the cycle, so the pause before the next one is counted from this
    // one's end.
    scanTimer->stop();
    if (autoConnectList.isEmpty())
        wifiScan();
    else
        autoConnectWifi();
    // A stop asked for during the cycle holds.
    if (m_scanOn && scanTimer)
        scanTimer->start(NetTiming::scaled(5000));
    ++m_cyclesEnded;
}

void WirelessNetworkThread::wifiScan()
{
    // Asked again after each slow step below, so that a join does not have to wait for the whole
    // scan. A cycle given up this way leaves scanList as it was and publishes nothing.
    if (isConnectPending())
        return;
    if (!WifiConnect::isDriverLoaded())
        WifiConnect::loadDriver(3000);

    if (isConnectPending())
        return;
    QString state;
    if (!WifiConnect::supplicantState(wpaCli(QStringLiteral("status")), state)) {
        // No supplicant answers on wlan0: start one that only scans. A
        // running one (possibly joined) is left alone.
        if (!WLANNetCard::getInstance()->getWlanStatus())
            WLANNetCard::getInstance()->setWlanStatus(true);
        // The order matters: the old process is ended before its control socket is removed, and
        // the configuration is written before the new process reads it.
        Config::killProcess(QStringLiteral("wpa_supplicant"));
        QFile::remove(WifiConnect::ctrlSocketPath());
        writeScanConf();
        NetTiming::sleep(500);
        run_wpa_supplicant();
        NetTiming::sleep(1000);
    }

    if (isConnectPending())
        return;
    // This only triggers the scan; the results are read after the pause with a command of their
    // own.
    wifiStartScan();
    NetTiming::sleep(2000);

    if (isConnectPending())
        return;
    const QString scan = getScanInfo();
    if (scan.isEmpty())
        return;
    QMap<QString, WifiInfo> map;
    parseWifiInfo(scan, map);
    if (map.isEmpty())
        return;
    // The map hands its values over in name order, so networks of equal signal stay in name order
    // through the stable sort.
    scanList = map.values();
    sortWifiInfoList();
    // Takes scanList and not the published list, whose first name may carry a suffix and would
    // then match no saved name.
    createAutoList(scanList);
}

bool WirelessNetworkThread::writeScanConf()
{
    FileReplace::Options options;
    options.permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    options.syncFileSystem = false;
    // The text has no network block, so the supplicant can scan but joins nothing; ctrl_interface
    // is what lets wpa_cli reach it.
    const FileReplace::Result result =
        FileReplace::replace(WifiConnect::confPath(), "ctrl_interface=/var/run/wpa_supplicant", options);
    if (!result.ok()) {
        LOG_INFO("main", QStringLiteral("Can not open wpa_supplicant.conf"));
        return false;
    }
    return true;
}

void WirelessNetworkThread::run_wpa_supplicant()
{
    // -B sends the supplicant to the background, so the started command returns while the
    // supplicant runs on.
    runTool(QStringLiteral("wpa_supplicant"),
            {QStringLiteral("-D"), QStringLiteral("nl80211"), QStringLiteral("-i"), kCard, QStringLiteral("-c"),
             WifiConnect::confPath(), QStringLiteral("-B")},
            3000);
}

void WirelessNetworkThread::wifiStartScan() { wpaCli(QStringLiteral("scan")); }

QString WirelessNetworkThread::getScanInfo() { return wpaCli(QStringLiteral("scan_results")); }

QByteArray WirelessNetworkThread::decodeSsid(const QString& field)
{
    // The inverse of the supplicant's text form of a name: \xHH for a byte
    // outside the printable range, and \\ \" \e \n \r \t. Other text is
    // taken as its UTF-8 bytes, a run at a time so characters outside the
    // basic plane stay whole.
    QByteArray bytes;
    QString plainRun;
    // Has to run before a decoded byte is appended, or the text collected so far would end up
    // behind that byte.
    const auto flush = [&] {
        bytes += plainRun.toUtf8();
        plainRun.clear();
    };
    const int n = field.size();
    for (int i = 0; i < n;) {
        const QChar c = field.at(i);
        // A backslash at the very end starts no escape and is kept as text.
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            plainRun += c;
            ++i;
            continue;
        }
        const QChar e = field.at(i + 1);
        if (e == QLatin1Char('x')) {
            // Cut short at the end: decoded as far as it went.
            if (i + 3 >= n)
                break;
            // "\xe4" gives 14 * 16 + 4 = 228, one raw byte. The bytes of a multi-byte character
            // come as separate escapes and only form the character again when the caller reads the
            // whole array as UTF-8.
            const int hi = hexDigit(field.at(i + 2));
            const int lo = hexDigit(field.at(i + 3));
            if (hi >= 0 && lo >= 0) {
                flush();
                bytes += char(hi * 16 + lo);
            } else {
                // Not two hex digits: all four characters stay as text.
                plainRun += field.mid(i, 4);
            }
            i += 4;
            continue;
        }
        // Zero marks an unknown escape; it is free for that because none of the known ones stands
        // for a zero byte.
        char plain = 0;
        switch (e.unicode()) {
        case '\\': plain = '\\'; break;
        case '"': plain = '"'; break;
        case 'e': plain = '\033'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        default: break;
        }
        if (plain) {
            flush();
            bytes += plain;
            i += 2;
        } else {
            // Only the backslash is taken; the next round handles the character after it, so "\q"
            // stays "\q".
            plainRun += c;
            ++i;
        }
    }
    flush();
    return bytes;
}

void WirelessNetworkThread::parseWifiInfo(const QString& text, QMap<QString, WifiInfo>& map)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& rawLine : lines) {
        QString line = rawLine;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A tab inside a name arrives escaped as \t, so it does not split the field.
        const QStringList fields = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        // bssid, frequency, signal level, flags, name; the header and a
        // line without a name have fewer.
        if (fields.size() != 5)
            continue;
        const QByteArray name = decodeSsid(fields.at(4));
        // Three zero bytes give 3 == 3 and are skipped; "a" followed by a zero byte gives 1
        // against 2 and is kept.
        if (name.count('\0') == name.size())
            continue; // hidden network (also an empty name)
        WifiInfo info;
        // All bytes: a zero byte inside a name does not end it.
        info.ssid = QString::fromUtf8(name.constData(), name.size());
        if (info.ssid.isEmpty())
            continue; // nothing but a byte-order mark
        info.bssid = fields.at(0);
        bool isNumber = false;
        info.signal = fields.at(2).toInt(&isNumber);
        if (!isNumber)
            info.signal = 0;
        // "WPA" is also found in "[WPA2-PSK-CCMP][ESS]", while a plain "[ESS]" counts as open.
        info.encrypted = fields.at(3).contains(QLatin1String("WPA")) || fields.at(3).contains(QLatin1String("WEP"));
        // Several access points can share a name: after one at -70, one at -55 replaces the whole
        // record, bssid included.
        const auto found = map.constFind(info.ssid);
        if (found == map.constEnd() || info.signal > found->signal)
            map.insert(info.ssid, info);
    }
}

void WirelessNetworkThread::sortWifiInfoList()
{
    // A copy, so the suffix and the connected flag set below never reach scanList; otherwise each
    // refresh would add the suffix once more.
    QList<WifiInfo> list = scanList;
    std::stable_sort(list.begin(), list.end(), listCompare);
    const WifiInfo current = currentWifiInfo();
    if (!current.ssid.isEmpty()) {
        int at = -1;
        for (int i = 0; i < list.size() && at < 0; ++i)
            if (list.at(i).ssid == current.ssid)
                at = i;
        if (at >= 0) {
            if (current.connected) {
                WifiInfo& entry = list[at];
                entry.ssid += QObject::tr("(已保存)");
                entry.connected = true;
                // Held only for these two fields and released before the signal below, so a
                // directly connected receiver can call currentWifiInfo(); the mutex is not
                // recursive. This also replaces the provisional signal set by runAttempt.
                QMutexLocker lock(m_lock);
                currentWifi.signal = entry.signal;
                currentWifi.bssid = entry.bssid;
            }
            list.move(at, 0);
        }
    }
    emit sigFinishScan(list);
}

void WirelessNetworkThread::createAutoList(const QList<WifiInfo>& list)
{
    if (!Config::readIniPara(QStringLiteral("WIFI"), QStringLiteral("wifi_auto"), false, AppPaths::settingsFile()))
        return;
    // Filled only when empty, so a queue still being worked through does not get the same networks
    // twice.
    if (currentWifiInfo().connected || !autoConnectList.isEmpty())
        return;
    QList<WirelessNetworkReport_ptr> saved;
    qx::QxSqlQuery query(QStringLiteral("ORDER BY connectTime DESC"));
    qx::dao::fetch_by_query(query, saved);
    for (const WirelessNetworkReport_ptr& network : qAsConst(saved)) {
        if (!network)
            continue;
        for (const WifiInfo& entry : list) {
            if (entry.ssid != network->networkName)
                continue;
            // A remembered passphrase that cannot be read back is no
            // passphrase: never try such a network as an open one.
            QString password;
            // Leaves only the inner loop; the next saved network is still looked at.
            if (!network->clearPassword(password))
                break;
            LOG_INFO("main", QStringLiteral("Add auto connect wifi:") + network->networkName);
            WifiInfo queued = entry;
            queued.password = password;
            autoConnectList.append(queued);
            break;
        }
        // Tested after an entry was added, so the queue ends at 11 entries at most, those joined
        // most recently.
        if (autoConnectList.size() > 10)
            break;
    }
}

void WirelessNetworkThread::autoConnectWifi()
{
    if (autoConnectList.isEmpty())
        return;
    LOG_INFO("main", QStringLiteral("autoConnectWifi"));
    // Taken out before the attempt, so a network that fails is not tried again until a later scan
    // refills the queue. On the worker's thread the signal is a direct call, so this returns after
    // the attempt.
    startConnect(autoConnectList.takeFirst());
}

void WirelessNetworkThread::slotStartConnect(WifiInfo wifiInfo)
{
    // One attempt at a time: a request let in by a pause of the running
    // attempt waits for its end.
    if (m_inAttempt) {
        m_waitingRequests.append(wifiInfo);
        return;
    }
    m_inAttempt = true;
    WifiInfo request = wifiInfo;
    for (;;) {
        runAttempt(request);
        // Lowered only after the attempt, so the pending state has no gap. With one running and
        // two waiting the count goes 3, 2, 1, 0. The test keeps it from going below zero when the
        // slot was called without startConnect.
        if (m_requests.load() > 0)
            --m_requests;
        if (m_waitingRequests.isEmpty())
            break;
        request = m_waitingRequests.takeFirst();
    }
    m_inAttempt = false;
}

void WirelessNetworkThread::runAttempt(WifiInfo request)
{
    LOG_INFO("main", QStringLiteral("slotStartConnect ") + request.ssid);
    request.connected = false;
    WifiConnect attempt(request.ssid, request.password);
    WifiConnect::ConnectInfo info;
    // Zero is read below as a wrong password, so the value starts at something else: a failure
    // that sets no reason is reported as the other kind.
    info.reason = 1;
    if (attempt.doConnect(info)) {
        LOG_INFO("main", request.ssid + QStringLiteral(" connectd ok"));
        {
            QMutexLocker lock(m_lock);
            currentWifi.ssid = request.ssid;
            currentWifi.password = request.password;
            // A provisional level, until sortWifiInfoList finds the network in the scan results
            // and puts the measured one here.
            currentWifi.signal = -50;
            currentWifi.connected = true;
        }
        request.connected = true;
        // The network is joined, so the saved ones still queued must not be tried; the next tick
        // scans again.
        autoConnectList.clear();
    } else if (info.reason == 0) {
        LOG_INFO("main", request.ssid + QStringLiteral(" connectd failed PASSWORD_INCORRECT"));
        request.failReason = QStringLiteral("INCORRECT");
    } else {
        LOG_INFO("main", request.ssid + QStringLiteral(" connectd failed OTHRE_REASON"));
        request.failReason = QStringLiteral("OTHRE");
    }
    emit sigFinishConnect(request);
}

void WirelessNetworkThread::onCheckStatus()
{
    if (!currentWifiInfo().connected)
        return;
    if (WLANNetCard::getInstance()->isWlanRunning()) {
        tiskCount = 0;
        return;
    }
    // The first three failed checks in a row raise the count from 0 to 3, and the fourth declares
    // the link lost. One good check in between starts the count anew.
    if (tiskCount <= 2) {
        ++tiskCount;
        return;
    }
    tiskCount = 0;
    QString name;
    {
        QMutexLocker lock(m_lock);
        // Kept for the log line, since the next statement clears it.
        name = currentWifi.ssid;
        currentWifi.ssid.clear();
        currentWifi.password.clear();
        currentWifi.signal = -200;
        // With this false the next check returns at the top, so a loss is signalled once, and
        // createAutoList may queue saved networks again.
        currentWifi.connected = false;
    }
    LOG_INFO("main", name + QStringLiteral(" disconnect"));
    emit sigWifiStatus(false);
}
