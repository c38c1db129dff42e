#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

#include <atomic>
#include <climits>
#include <memory>

struct WifiInfo;

// The status-bar refresher: once a second (a pause after each refresh) it
// works out what the status band shows - a USB stick, the chosen network
// link (Wi-Fi with its signal, or wired), the blinking fault picture and the
// LIS link - keeps the USB stick's folder for the import and export threads,
// and in the wired arrangement watches "eth0": brings it up again and asks
// for DHCP when it has a link but no address.
//
// The record and the USB folder are stored under one mutex at the end of
// each refresh; readers on any thread get copies.
class StatusBarThread : public WorkerThread
{
    Q_OBJECT

public:
    // One show flag and picture per status icon. The USB, wired and LIS
    // pictures are the main window's own.
    struct BarIcon
    {
        bool usbShow = false;
        QString usbIcon;
        bool wifiShow = false;
        QString wifiIcon;
        bool netShow = false;
        QString netIcon;
        bool faultShow = false;
        QString faultIcon;
        bool lisShow = false;
        QString lisIcon;
    };

    // What the refresher asks of the network side; by default the wired-card
    // controller and the Wi-Fi service. Tests hand in their own.
    class Sources
    {
    public:
        virtual ~Sources() = default;
        virtual bool getWiredStatus() = 0;
        virtual void setWiredStatus(bool up) = 0;
        virtual bool isWiredRunning() = 0;
        virtual void getWiredInfo(QString& ip, QString& mask, QString& gw, QString& mac) = 0;
        virtual void startDhcp() = 0;
        virtual WifiInfo currentWifiInfo() = 0;
    };

    static StatusBarThread* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~StatusBarThread() override;

    BarIcon getBarIcon() const;
    void setBarIcon(const BarIcon& icon);
    // The USB stick's folder at the last refresh ("/" at the end), empty
    // without one.
    QString getUdiskPath() const;

    // Asks the loop to stop and waits for it: at most the refresh under way,
    // and at most limitMs. False when it still runs.
    bool stopThread(unsigned long limitMs = ULONG_MAX);

    // The pause after each refresh (1000 ms).
    void setInterval(int ms) { m_intervalMs = ms; }
    int interval() const { return m_intervalMs; }
    // How long a refresh looks for the USB stick (2000 ms).
    void setUdiskWait(int ms) { m_udiskWaitMs = ms; }
    // Null puts the default sources back. Only while the thread is stopped.
    void setSources(std::unique_ptr<Sources> sources);

    // One refresh: the four steps, then the record and the folder stored.
    // From the refresher's thread, or from a test while it is stopped.
    void refresh();

    // The steps of a refresh; they work on the refresh's own copy.
    void getDiskIcon();
    void getNetIcon();
    void refreshWifiIcon();
    void refreshNetIcon();
    void getFaultIcon();
    void getLisIcon();
    static QString getWifiIcon(const WifiInfo& info);
    // The level of the newest unsolved fault; 0 without one or when the
    // table cannot be read.
    static int getLastFaultLevel();

    // Watchdog and blink state, as the steps leave it.
    int chkNetTisk = 0;
    int dhcpTryTisk = 0;
    bool bIsClearEn = false;
    bool bShowFault = false;

signals:
    void sigRefreshIcon();

protected:
    void run() override;

private:
    StatusBarThread();

    mutable QMutex m_mutex;
    BarIcon m_barIcon;
    QString m_udiskPath;
    // The record a refresh builds; only the refreshing thread touches it.
    BarIcon m_work;
    QString m_workUdisk;
    std::unique_ptr<Sources> m_sources;
    std::atomic<int> m_intervalMs{1000};
    std::atomic<int> m_udiskWaitMs{2000};
};
