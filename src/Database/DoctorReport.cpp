/*
 * Registers the key and the three plain columns of DoctorReport with the ORM; it has no relations.
 */
#include "Database/DoctorReport.h"

QX_REGISTER_CPP(DoctorReport)

namespace qx {
template <> void register_class(QxClass<DoctorReport>& t)
{
    t.id(&DoctorReport::id, "id");
    t.data(&DoctorReport::doctorName, "doctorName");
    t.data(&DoctorReport::doctorType, "doctorType");
    t.data(&DoctorReport::isDefaultUser, "isDefaultUser");
}
} // namespace qx
