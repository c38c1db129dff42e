#pragma once

#include <QObject>
#include <QString>

// Outcomes of an upgrade as the cloud library numbers them.
enum EM_UpgaradeStatus {
    UPGRADE_DONE = 3,
    UPGRADE_FAILED = 4,
    UPGRADE_FILE_MISSING = 6,
};

// The cloud worker. The cloud library is not part of this build: the
// upgrade status is logged (and the file system flushed) but reaches no
// server, and nothing claims that it did.
class CloudThread : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void setUpgradeStatus(QString zipName, EM_UpgaradeStatus status, QString errInfo);
    // Network time: not available in this build; appends that to log and
    // returns false without touching the clocks.
    bool updateTimeFromNtp(QString& log);
};
