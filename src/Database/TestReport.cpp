/*
 * Maps TestReport onto its database columns and updates a single sent mark of a stored report. The
 * mark is first set in the caller's report, then a copy of that report goes to the database's
 * writer as a job, and the caller waits for it up to a time limit. The returned QSqlError is the
 * update's own result if the job ran in time, otherwise one built here that says why no result is
 * known.
 */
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
    // 1 coagulation card, 2 blood-typing card.
    t.data(&TestReport::testCardType, "testCardType", 1, 2);
    t.data(&TestReport::subItemName, "subItemName");
    t.data(&TestReport::testResult, "testResult");
    t.data(&TestReport::referenceRange, "referenceRange");
    t.data(&TestReport::sliderValue, "sliderValue");
    // markSent repeats these three column names as literals, so a rename here has to be made there
    // too.
    t.data(&TestReport::isSendPlexa, "isSendPlexa");
    t.data(&TestReport::isSendCloud, "isSendCloud");
    t.data(&TestReport::isSendLis, "isSendLis");
    t.data(&TestReport::isValid, "isValid");
    t.data(&TestReport::isError, "isError");
    t.data(&TestReport::isExpired, "isExpired");
    // Days from a card's last valid day to the check, both eight-digit
    // dates: at most from 31 Dec of year 0 to 31 Dec 9999.
    t.data(&TestReport::daysOfExpired, "daysOfExpired", 0, 3652059);
    t.data(&TestReport::isImport, "isImport");
}
} // namespace qx

QSqlError markSent(TestReport& report, SentMark receiver, bool sent)
{
    QString column;
    // Member and column are picked together: Plexa with sent false clears isSendPlexa and names
    // just that column for the update.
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
    // Copied after the switch, so it carries the new mark. The job holds this copy and a share of
    // outcome because it may run after a timeout has ended this call, when the caller's report may
    // be gone.
    TestReport copy = report;
    const WriterJob job {report.readFrom, QStringLiteral("sent mark %1 of report %2").arg(column).arg(report.id),
                         [copy, column, outcome]() mutable { *outcome = qx::dao::update_columns(copy, {column}); }};
    switch (runOnWriter(job, kMarkWaitMs)) {
    case JobOutcome::Done:
        break;
    // outcome stays unread here, as the writer may still assign it. The caller's report keeps the
    // new mark despite the error.
    case JobOutcome::Queued:
        return QSqlError(QStringLiteral("mark of report %1 not written within %2 ms, still queued")
                             .arg(report.id)
                             .arg(kMarkWaitMs),
                         QString(), QSqlError::TransactionError);
    case JobOutcome::GivenUp:
        return QSqlError(QStringLiteral("mark of report %1 not written: the database it was read from has been "
                                        "replaced")
                             .arg(report.id),
                         QString(), QSqlError::TransactionError);
    }
    // Reached once the job is done, so reading the shared result no longer races with the writer.
    return *outcome;
}
