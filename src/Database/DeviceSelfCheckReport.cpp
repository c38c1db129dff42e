/*
 * Maps a self-check run onto its table, with the faults it recorded attached as a relation.
 */
#include "Database/DeviceSelfCheckReport.h"

#include "Database/FaultInfoTable.h"

QX_REGISTER_CPP(DeviceSelfCheckReport)

namespace qx {
template <> void register_class(QxClass<DeviceSelfCheckReport>& t)
{
    t.id(&DeviceSelfCheckReport::check_id, "check_id");
    t.data(&DeviceSelfCheckReport::checkType, "checkType");
    t.data(&DeviceSelfCheckReport::selfCheckTime, "selfCheckTime");
    t.data(&DeviceSelfCheckReport::selfCheckResult, "selfCheckResult");
    t.data(&DeviceSelfCheckReport::selfCheckDetail, "selfCheckDetail");
    t.data(&DeviceSelfCheckReport::isSendCloud, "isSendCloud");
    // The last string is the name under which FaultInfoTable registers its many-to-one side; both
    // must stay equal.
    t.relationOneToMany(&DeviceSelfCheckReport::fault_id, "fault_id", "check_id");
}
} // namespace qx
