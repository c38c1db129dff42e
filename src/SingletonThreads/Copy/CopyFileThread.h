#pragma once

#include <QStringList>
#include <QThread>

#include "Config/WorkerThread.h"

// Copies a list of files and folders in a thread of its own: source i goes
// to destination i. A stop request ends the copy between chunks; the pair
// in progress leaves nothing behind (a folder it created is removed).
class CopyFileThread : public WorkerThread
{
    Q_OBJECT

public:
    CopyFileThread();

    void setPath(const QStringList& src, const QStringList& dst);

    QStringList m_src;
    QStringList m_dst;

    // The verdict of the last run (also sent with sigCopyEnd).
    bool copyOk() const { return m_ok; }

signals:
    void sigCopyEnd(bool ok);

protected:
    void run() override;

private:
    bool m_ok = false;
};
