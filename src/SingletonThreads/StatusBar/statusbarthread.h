#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

// The status-bar refresher: a thread that refreshes the record of status
// icons every second and reports it with sigRefreshIcon(). Readers take a
// copy with getBarIcon().
//
// Only the LIS icon is checked yet (the link's connected flag); the USB
// stick, Wi-Fi, wired network and fault icons keep their initial state.
class StatusBarThread : public QThread
{
    Q_OBJECT

public:
    // Six pairs of a show flag and an icon path: USB stick, Wi-Fi, wired
    // network, fault, an unused pair, LIS.
    struct BarIcon
    {
        bool udiskShow = false;
        QString udiskIcon;
        bool wifiShow = false;
        QString wifiIcon;
        bool networkShow = false;
        QString networkIcon;
        bool faultShow = false;
        QString faultIcon;
        bool spareShow = false;
        QString spareIcon;
        bool lisShow = false;
        QString lisIcon;
    };

    static StatusBarThread* getInstance();
    ~StatusBarThread() override;

    // A consistent copy of the icon record.
    BarIcon getBarIcon() const;
    void setBarIcon(const BarIcon& icon);

    // Asks the loop to stop and waits for the thread.
    void stopThread();

    // The refresh period (1000 ms by default).
    void setInterval(int ms) { m_intervalMs = ms; }
    int interval() const { return m_intervalMs; }

signals:
    void sigRefreshIcon();

protected:
    void run() override;

private:
    StatusBarThread();
    void refreshIcon();

    mutable QMutex m_mutex;
    BarIcon m_icon;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_intervalMs{1000};
};
