#pragma once

#include "LedBox/leduart.h"

#include <QObject>
#include <QThread>

// The process-wide owner of the LED board link. Others use
//   LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame
// (setHorseLEDColor, getLEDVersion).
class LedThreadCtrl : public QObject
{
    Q_OBJECT
public:
    static LedThreadCtrl* getInstance();
    ~LedThreadCtrl() override;

    void startThread(const QString& portName);
    void stopThread();
    bool isRunning() const { return m_thread.isRunning(); }

    QThread m_thread;
    bool m_stopRoutineAdded = false;
    LedUart m_ledUart;

private:
    LedThreadCtrl();
};
