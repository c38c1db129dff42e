#pragma once

#include "LedBox/leduart.h"

#include <QObject>
#include <QThread>

#include "Config/WorkerThread.h"

#include <climits>

// The process-wide owner of the LED board link. Others use
//   LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame
// (setHorseLEDColor, getLEDVersion).
class LedThreadCtrl : public QObject
{
    Q_OBJECT
public:
    static LedThreadCtrl* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~LedThreadCtrl() override;

    void startThread(const QString& portName);
    // Ends the link thread and waits for it, at most limitMs; false when it
    // still runs.
    bool stopThread(unsigned long limitMs = ULONG_MAX);
    bool isRunning() const { return m_thread.isRunning(); }

    WorkerThread m_thread{QStringLiteral("LED board link")};
    bool m_stopRoutineAdded = false;
    LedUart m_ledUart;

private:
    LedThreadCtrl();
};
