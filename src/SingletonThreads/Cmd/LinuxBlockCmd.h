#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include "Config/WorkerThread.h"

// Runs a list of commands one after another in a thread of its own and
// collects their output. Each command is a program followed by its
// arguments; no shell is involved, so values inside an argument can never
// change what runs. The fields are set before start() and read after the
// thread has ended.
class LinuxBlockCmd : public WorkerThread
{
    Q_OBJECT

public:
    LinuxBlockCmd();

    // Program first, then its arguments; run in list order.
    QList<QStringList> m_cmdList;
    // Standard output then standard error of every command, in order.
    QString m_result;
    // How long each command may take before it is killed.
    int m_timeoutMs = 30000;
    // Exit code per command; -1 when it did not start, crashed, was killed
    // or was skipped after a stop request.
    QList<int> m_exitCodes;

    // True when every command ran and exited with 0.
    bool allSucceeded() const;

protected:
    void run() override;
};
