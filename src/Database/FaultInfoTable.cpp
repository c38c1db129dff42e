/*
 * Maps a fault onto its table, including the link back to its self-check run.
 */
#include "Database/FaultInfoTable.h"

QX_REGISTER_CPP(FaultInfoTable)

namespace qx {
template <> void register_class(QxClass<FaultInfoTable>& t)
{
    t.id(&FaultInfoTable::fault_id, "fault_id");
    t.data(&FaultInfoTable::checkType, "checkType");
    t.data(&FaultInfoTable::faultCode, "faultCode");
    t.data(&FaultInfoTable::faultDesc, "faultDesc");
    t.data(&FaultInfoTable::faultLevel, "faultLevel");
    t.data(&FaultInfoTable::occurTime, "occurTime");
    t.data(&FaultInfoTable::resolutionTime, "resolutionTime");
    t.data(&FaultInfoTable::isSolve, "isSolve");
    t.data(&FaultInfoTable::isSendCloud, "isSendCloud");
    // DeviceSelfCheckReport names this column as the foreign key of its fault list, so a rename
    // here must be made there too.
    t.relationManyToOne(&FaultInfoTable::check_id, "check_id");
}
} // namespace qx
