#pragma once

#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

// Installs every card-code package "Code<lot>-<version>[-...].zip" in the
// top folder of the USB stick: of one lot only the highest version, lots in
// key order, stopping at the first that fails (those before stay).
class InstallCodeThread : public WorkerThread
{
    Q_OBJECT

public:
    static InstallCodeThread* getInstance();
    ~InstallCodeThread() override;

    // Starts a run; does nothing while one runs.
    void startThread();

    void installCode();
    bool install(const QString& zipPath, const QString& usbRoot);

    // Where packages are unpacked: on the instrument, never on the stick.
    static QString workFolder();

signals:
    void sigBarRange(int range);
    void sigImporting(int index);
    void sigImportMsg(int type, QString msg);

protected:
    void run() override;

private:
    InstallCodeThread();
};
