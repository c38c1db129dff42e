#include "Database/TestReport.h"

#include "Database/Database.h"
#include "Database/qx/QxOrm.h"

#include <memory>

QX_REGISTER_CPP(TestReport)

namespace qx {
template <> void register_class(QxClass<TestReport>& t)
{
    t.id(&TestReport::id, "id");
    t.data(&TestReport::pid, "pid");
    t.data(&TestReport::animalType, "animalType");
    t.data(&TestReport::sampleType, "sampleType");
    t.data(&TestReport::testStartDT, "testStartDT");
    t.data(&TestReport::testEndDT, "testEndDT");
    t.data(&TestReport::Lot, "Lot");
    t.data(&TestReport::cardCode, "cardCode");
    t.data(&TestReport::itemName, "itemName");
    t.data(&TestReport::itemShortName, "itemShortName");
    t.data(&TestReport::userName, "userName");
    t.data(&TestReport::visible, "visible");
    t.data(&TestReport::animalName, "animalName");
    t.data(&TestReport::animalSexual, "animalSexual");
    t.data(&TestReport::animalAge, "animalAge");
    t.data(&TestReport::ownerName, "ownerName");
    t.data(&TestReport::productionDate, "productionDate");
    t.data(&TestReport::effectiveDate, "effectiveDate");
    t.data(&TestReport::QRCodeInformation, "QRCodeInformation");
    t.data(&TestReport::detectCardType, "detectCardType");
    t.data(&TestReport::testCardType, "testCardType", 1, 2); // coagulation, blood typing
    t.data(&TestReport::subItemName, "subItemName");
    t.data(&TestReport::testResult, "testResult");
    t.data(&TestReport::referenceRange, "referenceRange");
    t.data(&TestReport::sliderValue, "sliderValue");
    t.data(&TestReport::isSendPlexa, "isSendPlexa");
    t.data(&TestReport::isSendCloud, "isSendCloud");
    t.data(&TestReport::isSendLis, "isSendLis");
    t.data(&TestReport::isValid, "isValid");
    t.data(&TestReport::isError, "isError");
    t.data(&TestReport::isExpired, "isExpired");
    t.data(&TestReport::daysOfExpired, "daysOfExpired");
    t.data(&TestReport::isImport, "isImport");
}
} // namespace qx

QSqlError markSent(TestReport& report, SentMark receiver, bool sent)
{
    QString column;
    switch (receiver) {
    case SentMark::Lis:
        report.isSendLis = sent;
        column = QStringLiteral("isSendLis");
        break;
    case SentMark::Plexa:
        report.isSendPlexa = sent;
        column = QStringLiteral("isSendPlexa");
        break;
    case SentMark::Cloud:
        report.isSendCloud = sent;
        column = QStringLiteral("isSendCloud");
        break;
    }
    auto outcome = std::make_shared<QSqlError>();
    TestReport copy = report;
    if (!runOnWriter([copy, column, outcome]() mutable { *outcome = qx::dao::update_columns(copy, {column}); },
                     kMarkWaitMs))
        return QSqlError(QStringLiteral("mark of report %1 not written within %2 ms, still queued")
                             .arg(report.id)
                             .arg(kMarkWaitMs),
                         QString(), QSqlError::TransactionError);
    return *outcome;
}
