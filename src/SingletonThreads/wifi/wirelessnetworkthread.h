#pragma once

#include "SingletonThreads/wifi/wifiinfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>

class QMutex;
class QTimer;

// Orders the strongest signal first.
bool listCompare(const WifiInfo& a, const WifiInfo& b);

// The Wi-Fi service's worker. It lives on the service's thread; every slot
// and step below runs there, and so does every connection attempt. Once
// asked to scan it scans every few seconds, publishes the visible networks
// (strongest first, the connected one at the front), joins saved networks by
// itself when "wifi_auto" is on and watches the link of the joined network.
// Log lines go to "main"; a passphrase never does.
class WirelessNetworkThread : public QObject
{
    Q_OBJECT

public:
    // lock guards currentWifi; it is the service's mutex.
    explicit WirelessNetworkThread(QMutex* lock);
    ~WirelessNetworkThread() override;

    // Scanning on or off, 100 ms later on the worker thread.
    void startScan();
    void stopScan();
    // One connection attempt for the network (passphrase in info.password),
    // after any attempt that runs now; the outcome comes with
    // sigFinishConnect.
    void startConnect(WifiInfo info);
    // Publishes the last scan result again 10 ms later, without scanning.
    void refreshWifiList();

    // Copy of the current connection, taken under the lock.
    WifiInfo currentWifiInfo() const;
    // Back to no connection (empty texts, signal -150, flags clear).
    void resetCurrentWifi();

    // The steps of a scan cycle.
    void wifiScan();
    // The scan-only supplicant configuration; false when it was not written.
    bool writeScanConf();
    void run_wpa_supplicant();
    void wifiStartScan();
    QString getScanInfo();
    // The usable lines of a "wpa_cli scan_results" text, one record per
    // network name, keeping the strongest signal (the first line on a tie);
    // hidden networks (empty or all-zero names) are left out.
    static void parseWifiInfo(const QString& text, QMap<QString, WifiInfo>& map);
    // The bytes of a scan name field with its \xHH escapes decoded.
    static QByteArray decodeSsid(const QString& field);
    // Publishes scanList sorted, with the current network first.
    void sortWifiInfoList();
    // Queues saved networks of the list to be joined by themselves.
    void createAutoList(const QList<WifiInfo>& list);
    void autoConnectWifi();

    // For the service's tests and the pages' tests: the worker's lists.
    QList<WifiInfo> scanResults() const { return scanList; }
    void setScanResults(const QList<WifiInfo>& list) { scanList = list; }
    QList<WifiInfo> autoConnectQueue() const { return autoConnectList; }
    // An attempt runs or has been asked for.
    bool isConnectPending() const;
    // Tests: scan cycles begun and ended so far.
    int scanCyclesBegun() const { return m_cyclesBegun.load(); }
    int scanCyclesEnded() const { return m_cyclesEnded.load(); }
    // Sets the current connection as an attempt leaves it (the tests of the
    // pages and of this service).
    void setCurrentWifi(const WifiInfo& info);

signals:
    void sigFinishScan(const QList<WifiInfo>& infoList);
    void sigFinishConnect(WifiInfo info);
    void sigWifiStatus(bool flag);
    void sigStartConnect(WifiInfo info);

public slots:
    void startThread();
    void slotStartScan();
    void slotStopScan();
    void slotStartConnect(WifiInfo wifiInfo);
    void onScanTimeout();
    void onCheckStatus();
    void finishThread();

private:
    // One attempt and its outcome signal.
    void runAttempt(WifiInfo request);

    // Requests made by startConnect and not yet carried out; with
    // m_inAttempt this is the pending-connection state the scan cycle
    // yields to.
    std::atomic<int> m_requests{0};
    std::atomic<bool> m_inAttempt{false};
    std::atomic<int> m_cyclesBegun{0};
    std::atomic<int> m_cyclesEnded{0};
    WifiInfo currentWifi;
    QList<WifiInfo> autoConnectList;
    QList<WifiInfo> scanList;
    QTimer* checkTimer = nullptr;
    QTimer* scanTimer = nullptr;
    // Consecutive link checks that found the card not running.
    int tiskCount = 0;
    bool m_scanOn = false;
    // Requests that arrived while an attempt ran, in order.
    QList<WifiInfo> m_waitingRequests;
    QMutex* m_lock;
};
