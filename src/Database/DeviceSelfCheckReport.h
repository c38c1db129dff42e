#pragma once

#include "Database/qx/QxClass.h"

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>

class FaultInfoTable;

// One self-check run and, through their check_id, the faults it recorded.
class DeviceSelfCheckReport
{
public:
    // Stored as INTEGER in checkType here and in FaultInfoTable.
    enum SelfCheckType {
        SelfCheckCard = 0,  // with the self-check card, from the self-check page
        BootSelfCheck = 1,  // at boot
        TestSelfCheck = 2,  // fault found during a patient test or QC run
    };

    DeviceSelfCheckReport() = default;
    DeviceSelfCheckReport(const DeviceSelfCheckReport&) = default;
    DeviceSelfCheckReport& operator=(const DeviceSelfCheckReport&) = default;
    virtual ~DeviceSelfCheckReport() = default;

    long check_id = 0;
    SelfCheckType checkType = SelfCheckCard;
    QDateTime selfCheckTime;
    bool selfCheckResult = false;
    QString selfCheckDetail;
    bool isSendCloud = false;
    // One-to-many, in memory only: no column in this table.
    QList<QSharedPointer<FaultInfoTable>> fault_id;
};

using DeviceSelfCheckReport_ptr = QSharedPointer<DeviceSelfCheckReport>;

QX_REGISTER_HPP(DeviceSelfCheckReport)
QX_REGISTER_ENUM_RANGE(DeviceSelfCheckReport::SelfCheckType, DeviceSelfCheckReport::SelfCheckCard,
                       DeviceSelfCheckReport::TestSelfCheck)
