#pragma once

#include <HttpCommonLib.h>

#include <QObject>
#include <QString>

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
