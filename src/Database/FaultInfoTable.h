#pragma once

#include "Database/DeviceSelfCheckReport.h"
#include "Database/qx/QxClass.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// One fault, open or solved, linked to the self-check run that recorded it.
class FaultInfoTable
{
public:
    enum FaultLevel {
        StopLevel = 0,
        WarningLevel = 1,  // "E001.6" and "E001.8"
    };

    FaultInfoTable() = default;
    FaultInfoTable(const FaultInfoTable&) = default;
    FaultInfoTable& operator=(const FaultInfoTable&) = default;
    virtual ~FaultInfoTable() = default;

    long fault_id = 0;
    DeviceSelfCheckReport::SelfCheckType checkType = DeviceSelfCheckReport::SelfCheckCard;
    QString faultCode;
    QString faultDesc;
    FaultLevel faultLevel = StopLevel;
    QDateTime occurTime;
    QDateTime resolutionTime;
    bool isSolve = false;
    bool isSendCloud = false;
    // Many-to-one: stored as the run's key; a read sets only that key.
    QSharedPointer<DeviceSelfCheckReport> check_id;
};

using FaultInfoTable_ptr = QSharedPointer<FaultInfoTable>;

QX_REGISTER_HPP(FaultInfoTable)
QX_REGISTER_ENUM_RANGE(FaultInfoTable::FaultLevel, FaultInfoTable::StopLevel, FaultInfoTable::WarningLevel)
