/*
 * Maps a finished QC run onto its table, one column for each member. The ORM knows the columns by
 * the strings, so changing a string separates the code from databases already written.
 */
#include "Database/QCReport.h"

QX_REGISTER_CPP(QCReport)

namespace qx {
template <> void register_class(QxClass<QCReport>& t)
{
    t.id(&QCReport::id, "id");
    t.data(&QCReport::qualityControlDetectProject, "qualityControlDetectProject");
    t.data(&QCReport::qualityControlDetectProjectShortName, "qualityControlDetectProjectShortName");
    t.data(&QCReport::qualityControlLotNumber, "qualityControlLotNumber");
    t.data(&QCReport::qualityControlLevel, "qualityControlLevel", 1, 2);
    t.data(&QCReport::qualityControlCode, "qualityControlCode");
    t.data(&QCReport::qualityControlCardLotNumber, "qualityControlCardLotNumber");
    t.data(&QCReport::qualityControlCardCode, "qualityControlCardCode");
    t.data(&QCReport::qualityControlDetectTime, "qualityControlDetectTime");
    t.data(&QCReport::subItemName, "subItemName");
    t.data(&QCReport::detectResult, "detectResult");
    t.data(&QCReport::referenceRange, "referenceRange");
    t.data(&QCReport::QCResult, "QCResult");
    // A bool stored apart from the text in QCResult; nothing here keeps the two in step.
    t.data(&QCReport::qualityControlDetectExperimentResult, "qualityControlDetectExperimentResult");
    t.data(&QCReport::visible, "visible");
}
} // namespace qx
