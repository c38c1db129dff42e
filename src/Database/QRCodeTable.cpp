/*
 * Maps a calibration code onto its table.
 */
#include "Database/QRCodeTable.h"

QX_REGISTER_CPP(QRCodeTable)

namespace qx {
template <> void register_class(QxClass<QRCodeTable>& t)
{
    t.id(&QRCodeTable::id, "id");
    t.data(&QRCodeTable::cardLot, "cardLot");
    // The spelling is part of the column's name; correcting it would no longer match existing
    // databases.
    t.data(&QRCodeTable::produdctionDate, "produdctionDate");
    t.data(&QRCodeTable::effectivenDate, "effectivenDate");
    t.data(&QRCodeTable::qrCode, "qrCode");
    t.data(&QRCodeTable::uVersion, "uVersion");
}
} // namespace qx
