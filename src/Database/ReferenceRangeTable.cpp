/*
 * Maps a species' range for one sub-item onto its table.
 */
#include "Database/ReferenceRangeTable.h"

QX_REGISTER_CPP(ReferenceRangeTable)

namespace qx {
template <> void register_class(QxClass<ReferenceRangeTable>& t)
{
    t.id(&ReferenceRangeTable::id, "id");
    t.data(&ReferenceRangeTable::mainItemName, "mainItemName");
    // The queries in ReferenceRange.cpp name this column and animalType in their WHERE clauses, so
    // a rename here has to be repeated there.
    t.data(&ReferenceRangeTable::subItemName, "subItemName");
    t.data(&ReferenceRangeTable::animalType, "animalType");
    t.data(&ReferenceRangeTable::lowwerReference, "lowwerReference");
    t.data(&ReferenceRangeTable::upperReference, "upperReference");
    t.data(&ReferenceRangeTable::lowwerLimit, "lowwerLimit");
    t.data(&ReferenceRangeTable::upperLimit, "upperLimit");
    t.data(&ReferenceRangeTable::decPrecision, "decPrecision");
    t.data(&ReferenceRangeTable::uint, "uint");
}
} // namespace qx
