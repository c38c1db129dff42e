#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

#include <atomic>

// The controller of the wired card "eth0". Its thread body is the DHCP
// worker: it waits for the card to be up, runs the DHCP client and reports
// with sigDhcpEnd. While the DHCP client runs the controller is busy: it
// refuses changes to the card and answers questions from the values it saw
// last, so nothing else changes "eth0" during the negotiation and callers
// never wait behind it. May be called from any thread. Log lines go to
// "main".
class WiredNetCard : public WorkerThread
{
    Q_OBJECT

public:
    static WiredNetCard* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();

    // Starts the DHCP worker unless it runs already (then only logs).
    void startDhcp();
    // NetWorkInterface::setNetwordInfo on "eth0"; false while busy.
    bool setWiredInfo(const QString& ip, const QString& mask, const QString& gw);
    // NetWorkInterface::setMacAddr on "eth0"; false while busy.
    bool setWiredMacAddr(const QString& mac);
    // NetWorkInterface::setNetCardStatus on "eth0"; false while busy.
    bool setWiredStatus(bool up);
    // The card's values, remembered; while busy the remembered ones.
    void getWiredInfo(QString& ip, QString& mask, QString& gw, QString& mac);
    // The card is up / has a link / shows an IPv6 address; remembered, and
    // while busy the remembered answers.
    bool getWiredStatus();
    bool isWiredRunning();
    bool isWiredIPV6Enable();
    // Removes the card's addresses; nothing while busy.
    void clearIP();

    bool isBusy() const { return m_isBusy; }

signals:
    // One DHCP run ended; true when the DHCP client ended within its wait.
    void sigDhcpEnd(bool flag);

protected:
    void run() override;

private:
    WiredNetCard();
    ~WiredNetCard() override;
    bool askOrRemembered(const char* what, bool& remembered, bool (*ask)(const QString&));

    std::atomic<bool> m_isBusy{false};
    QMutex m_valuesLock;  // the remembered values below
    QMutex m_startLock;   // one start of the worker at a time
    QString pIp;
    QString pMask;
    QString pGw;
    QString pMac;
    bool m_status = false;
    bool m_running = false;
    bool m_ipv6 = false;
};
