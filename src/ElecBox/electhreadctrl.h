#pragma once

#include "ElecBox/elecuart.h"

#include <QObject>
#include <QThread>

#include "Config/WorkerThread.h"

#include <climits>

// The process-wide owner of the main-board link: its thread and its worker.
// Everyone reaches the board through
//   ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame
// (commands, sample queue, sigInsertCard / sigPullCard, parameter blocks).
class ElecThreadCtrl : public QObject
{
    Q_OBJECT
public:
    static ElecThreadCtrl* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~ElecThreadCtrl() override;

    // Sets the port (under TQ310_SYSROOT for device paths) and starts the
    // link thread; returns at once.
    void startThread(const QString& port);
    // Ends the link thread and waits for it, at most limitMs; the port is
    // closed after. False when it still runs.
    bool stopThread(unsigned long limitMs = ULONG_MAX);
    bool isRunning() const { return m_thread.isRunning(); }

    WorkerThread m_thread{QStringLiteral("main board link")};
    bool m_stopRoutineAdded = false;
    ElecUart m_elecUart;

private:
    ElecThreadCtrl();
};
