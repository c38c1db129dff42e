// Storing of test, blood-typing and QC reports.

#include "Util/result/resultinterface.h"

#include "Analyse/Sample/ialgorithmapi.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Util/file/csvfile.h"
#include "log/Log.h"

#include <QObject>

namespace {

// The visible reports (and those of older files without the flag), oldest
// by the time column first.
RetentionRule retentionRule(const char* orderBy)
{
    return RetentionRule {QStringLiteral("visible = :bVisible OR visible is null"), QString::fromLatin1(orderBy),
                          {{QStringLiteral(":bVisible"), true}}};
}

// A report counts as stored only when the insert reported no error and the
// database handed out a key.
bool inserted(const QSqlError& e, long id) { return e.type() == QSqlError::NoError && id > 0; }

// Callers may pass a null pointer when they do not need the answer. The save methods set false on
// entry and true just for a failed insert, so an empty report with the flag still false means the
// run was given up before anything was inserted.
void tellInsertFailed(bool* insertFailed, bool failed)
{
    if (insertFailed)
        *insertFailed = failed;
}

// The card panel a blood-typing card can give, and the species it is for.
bool verdictFitsCard(const SampleTestVar& record, EBloodTypeResult verdict)
{
    // Card type 2 is the blood-typing card; SaveBloodTypeResult writes the same number into
    // testCardType.
    if (record.cardType != 2)
        return false;
    const int project = record.cardInfo.bloodTypeProject;
    const int v = verdict;
    // Panel, verdict and species must all agree. An AB verdict on a dog panel is refused, and so
    // is a DEA verdict when the record names another animal; an invalid verdict is accepted on
    // either panel if the species fits.
    if (project == BloodProjectDog)
        return (v == BloodResultDeaPositive || v == BloodResultDeaNegative || v == BloodResultInvalid)
               && record.animalType == ANIMAL_DOG;
    if (project == BloodProjectCat)
        return (v == BloodResultA || v == BloodResultB || v == BloodResultAB || v == BloodResultInvalid)
               && record.animalType == ANIMAL_CAT;
    return false;
}

} // namespace

// Called after the insert, so a newly stored report takes part in the pruning. saveTestResultToDb
// calls it even when the insert failed, SaveBloodTypeResult just after a successful one.
void ResultInterface::trimTestReports()
{
    pruneOlderResult<TestReport>(2000, retentionRule("testEndDT"));
}

// saveQCResultToDb stamps the detect time with the current time before inserting, which places the
// new report at the recent end of this ordering.
void ResultInterface::trimQCReports()
{
    pruneOlderResult<QCReport>(100, retentionRule("qualityControlDetectTime"));
}

// Fills what can be taken from the record and its card. The sub-item names, results, ranges,
// slider values, isError and isValid are left to the caller, which must set them before the
// insert.
QSharedPointer<TestReport> ResultInterface::testReportOf(const SampleTestVar& record)
{
    const TestCardQRcodeInfo& card = record.cardInfo;
    // Turns a card date into midnight of that day: "20250131" becomes 2025-01-31 00:00:00. An
    // empty or malformed date gives an invalid QDateTime, not an error.
    auto cardDate = [](const QString& yyyyMMdd) {
        return QDateTime::fromString(yyyyMMdd + QStringLiteral(" 00:00:00"), QStringLiteral("yyyyMMdd hh:mm:ss"));
    };
    QSharedPointer<TestReport> report = QSharedPointer<TestReport>::create();
    report->pid = record.pid;
    report->animalType = getInstance()->getAnimalTypeDb(record.animalType);
    report->sampleType = record.sampleType;
    report->testStartDT = record.testStartDT;
    report->testEndDT = record.testEndDT;
    report->Lot = record.cardLot;
    report->cardCode = record.cardCode;
    report->itemName = record.itemName;
    report->itemShortName = record.itemShortName;
    report->userName = QStringLiteral("Admin");
    report->visible = true;
    report->animalName = record.animalName;
    report->animalSexual = record.animalSexual;
    report->animalAge = record.animalAge;
    report->ownerName = record.ownerName;
    report->productionDate = cardDate(card.startDate);
    report->effectiveDate = cardDate(card.endDate);
    // Platform code and sample type joined by '#'; blood-typing reports store the raw card code in
    // this field instead.
    report->QRCodeInformation = card.platformCodeStr + QLatin1Char('#') + card.sampleTypeStr;
    report->detectCardType = card.itemName;
    // Test and blood-typing reports share one table, and this number tells them apart: 1 here, 2
    // in SaveBloodTypeResult.
    report->testCardType = 1;
    report->isSendPlexa = false;
    report->isSendCloud = false;
    report->isSendLis = false;
    report->isExpired = record.isExpired;
    report->daysOfExpired = record.daysOfExpired;
    report->isImport = false;
    return report;
}

// Copies the run's identity, not its outcome: sub-items, results, ranges, flags and the overall
// verdict are added by the caller. detectTime must be set beforehand, because it is copied here.
QSharedPointer<QCReport> ResultInterface::qcReportOf(const QCTestVar& qc)
{
    QSharedPointer<QCReport> report = QSharedPointer<QCReport>::create();
    report->qualityControlDetectProject = qc.qcProject + QLatin1Char(' ') + qc.qcItemName;
    report->qualityControlDetectProjectShortName = qc.qcItemName;
    report->qualityControlLotNumber = qc.qcLotNumber;
    report->qualityControlLevel = qc.qcLevel;
    report->qualityControlCode = qc.qcLotNumber;
    report->qualityControlCardLotNumber = qc.cardLot;
    report->qualityControlCardCode = qc.cardCode;
    report->qualityControlDetectTime = qc.detectTime;
    report->visible = true;
    return report;
}

// Gathers sub-items, ranges, values with texts, and slider positions before it builds the report.
// When one of these steps fails, it returns an empty pointer with nothing inserted and
// insertFailed false; a failed insert also returns empty, but with the flag true.
QSharedPointer<TestReport> ResultInterface::saveTestResultToDb(ResutlParam param, bool* insertFailed)
{
    tellInsertFailed(insertFailed, false);
    LOG_INFO("main", QStringLiteral("saveTestResultToDb"));
    // A reference, not a copy: the result texts and the end time set below go into the shared
    // record, and getSliderValues reads its item and species from the same record.
    SampleTestVar& live = TestVarSingleton::getInstance()->sampleVar;

    QStringList subItems;
    if (!getSubItemList(live.itemName, subItems)) {
        LOG_INFO("main", QStringLiteral("getSubItemList false"));
        return {};
    }
    QStringList ranges;
    if (!getRangeStrList(live.itemName, live.animalType, ranges)) {
        LOG_INFO("main", QStringLiteral("getRangeStrList false"));
        return {};
    }
    QList<float> values;
    QStringList texts;
    // The results are worked out on a snapshot of the live record; the QC path passes a QCTestVar
    // the same way.
    if (!getResultInfoList(SampleTestVar(live), param.results, values, texts)) {
        LOG_INFO("main", QStringLiteral("getResultInfoList false"));
        return {};
    }
    // Set before the slider step, so the live record keeps the texts even if that step gives up.
    live.resultList = texts;
    QStringList sliders;
    // This also acts as the count check: it refuses when the number of values differs from the
    // number of reference rows.
    if (!getSliderValues(values, sliders)) {
        LOG_INFO("main", QStringLiteral("getSliderValues false"));
        return {};
    }

    // The end time has to be set before testReportOf copies it into the report.
    live.testEndDT = QDateTime::currentDateTime();
    QSharedPointer<TestReport> report = testReportOf(live);
    report->subItemName = subItems.join(QLatin1Char(';'));
    report->testResult = texts.join(QLatin1Char(';'));
    report->referenceRange = ranges.join(QLatin1Char(';'));
    report->sliderValue = sliders.join(QLatin1Char(';'));
    report->isError = false;
    // The search runs over the joined texts, so one sub-item without clotting makes the whole
    // report invalid. isError stays false, as this is an outcome of the test.
    report->isValid = !report->testResult.contains(QLatin1String("NoCoag"));

    const QSqlError e = qx::dao::insert(report);
    const bool stored = inserted(e, report->id);
    if (!stored)
        LOG_INFO("sql", QStringLiteral("insert TestReport daoError:") + e.text());
    trimTestReports();
    // The run's raw data is kept whether or not the report could be stored.
    CsvFile::getInstance()->saveTestCsvInThread();
    if (!stored) {
        tellInsertFailed(insertFailed, true);
        return {};
    }
    return report;
}

// Returns an empty pointer with insertFailed false when the verdict does not fit the card; in that
// case neither the database nor the live record is touched.
QSharedPointer<TestReport> ResultInterface::SaveBloodTypeResult(const SampleTestVar& record,
                                                                EBloodTypeResult verdict, bool* insertFailed)
{
    tellInsertFailed(insertFailed, false);
    if (!verdictFitsCard(record, verdict))
        return {};

    const TestCardQRcodeInfo& card = record.cardInfo;
    // One moment serves as both start and end of the test: the start time of the record, or now
    // when the record has no valid one.
    const QDateTime when = record.testStartDT.isValid() ? record.testStartDT : QDateTime::currentDateTime();
    // Built here and not through testReportOf, because the item name comes from the card, the code
    // is stored raw, and there is no reference range or slider value.
    QSharedPointer<TestReport> report = QSharedPointer<TestReport>::create();
    report->pid = record.pid;
    report->animalType = getAnimalTypeDb(record.animalType);
    report->sampleType = record.sampleType;
    report->testStartDT = when;
    report->testEndDT = when;
    report->Lot = record.cardLot;
    report->cardCode = record.cardCode;
    report->itemName = card.itemName;
    report->itemShortName = record.itemShortName;
    report->userName = QStringLiteral("Admin");
    report->visible = true;
    report->animalName = record.animalName;
    report->animalSexual = record.animalSexual;
    report->animalAge = record.animalAge;
    report->ownerName = record.ownerName;
    report->productionDate = QDateTime::fromString(card.startDate, QStringLiteral("yyyyMMdd"));
    report->effectiveDate = QDateTime::fromString(card.endDate, QStringLiteral("yyyyMMdd"));
    report->QRCodeInformation = card.rawCodeStr;
    report->detectCardType = card.itemName;
    report->testCardType = 2;
    report->subItemName = card.itemName;
    report->testResult = BloodTypeText(verdict);
    report->isSendPlexa = false;
    report->isSendCloud = false;
    report->isSendLis = false;
    // An invalid card is still stored as a report, marked as not valid, and does not count as an
    // error.
    report->isValid = verdict != BloodResultInvalid;
    report->isError = false;
    report->isExpired = record.isExpired;
    report->daysOfExpired = record.daysOfExpired;
    report->isImport = false;

    SampleTestVar& live = TestVarSingleton::getInstance()->sampleVar;
    // The live record takes the verdict before the insert, so it holds the result even if storing
    // fails. resultList is cleared first and ends up with exactly one text.
    live.bloodTypeResult = verdict;
    live.testEndDT = report->testEndDT;
    live.resultList.clear();
    live.resultList << report->testResult;

    const QSqlError e = qx::dao::insert(report);
    if (!inserted(e, report->id)) {
        LOG_INFO("sql", QStringLiteral("SaveBloodTypeResult: ") + e.text());
        // The raw data is saved on this path too, since the early return would otherwise skip the
        // call below.
        CsvFile::getInstance()->saveTestCsvInThread();
        tellInsertFailed(insertFailed, true);
        return {};
    }
    trimTestReports();
    CsvFile::getInstance()->saveTestCsvInThread();
    return report;
}

// Follows the same pattern as saveTestResultToDb, but works on the live QC record and judges each
// sub-item against the QC ranges through judgeQCItems. Giving up before the insert leaves
// insertFailed false.
QSharedPointer<QCReport> ResultInterface::saveQCResultToDb(ResutlParam param, bool* insertFailed)
{
    tellInsertFailed(insertFailed, false);
    LOG_INFO("main", QStringLiteral("saveQCResultToDb"));
    QCTestVar& qc = TestVarSingleton::getInstance()->qcVar;

    QStringList subItems;
    if (!getSubItemList(qc.qcProject, subItems)) {
        LOG_INFO("main", QStringLiteral("getSubItemList false"));
        return {};
    }
    QList<QSharedPointer<ReferenceRangeTable>> rows;
    if (!getRangeInfoList(qc.qcProject, EAnimalType(qc.animalType), rows)) {
        LOG_INFO("main", QStringLiteral("getRangeInfoList false"));
        return {};
    }
    QList<float> values;
    QStringList texts;
    if (!getResultInfoList(QCTestVar(qc), param.results, values, texts)) {
        LOG_INFO("main", QStringLiteral("getResultInfoList false"));
        return {};
    }
    LOG_INFO("main", QStringLiteral("qcRange:") + qc.qcRanges);
    // Empty parts are dropped, so a trailing ';' does no harm. A range left blank in the middle
    // makes the list shorter: "a~b;;c~d" gives two entries, and the count check below refuses it
    // for three sub-items.
    const QStringList qcRanges = qc.qcRanges.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const int n = subItems.size();
    // Longer lists are accepted, shorter ones are not, because judgeQCItems reads each list up to
    // index n - 1.
    if (values.size() < n || texts.size() < n || qcRanges.size() < n || rows.size() < n) {
        LOG_INFO("main", QStringLiteral("subResultList size:%1").arg(values.size()));
        LOG_INFO("main", QStringLiteral("qcRangeList size:%1").arg(qcRanges.size()));
        LOG_INFO("main", QStringLiteral("subItemList size:%1").arg(n));
        LOG_INFO("main", QStringLiteral("rangeList size:%1").arg(rows.size()));
        return {};
    }
    // getRangeInfoList appends one row per sub-item in sub-item order, so these limits line up
    // with subItems by index.
    QList<ItemLimits> limits;
    for (const QSharedPointer<ReferenceRangeTable>& r : rows)
        limits << ItemLimits{r->lowwerLimit, r->upperLimit, r->decPrecision, r->uint};

    QStringList storedRanges;
    QStringList resultTexts;
    QStringList flags;
    judgeQCItems(subItems, qc.qcLevel, values, texts, limits, qcRanges, storedRanges, resultTexts, flags);

    // Must be set before qcReportOf, which copies it into the report.
    qc.detectTime = QDateTime::currentDateTime();
    QSharedPointer<QCReport> report = qcReportOf(qc);
    report->subItemName = subItems.join(QLatin1Char(';'));
    report->detectResult = resultTexts.join(QLatin1Char(';'));
    report->referenceRange = storedRanges.join(QLatin1Char(';'));
    report->QCResult = flags.join(QLatin1Char(';'));
    // The flags are "1" or "0" joined by ';', so finding one '0' means that a sub-item failed:
    // "1;1" passes the run and "1;0;1" fails it.
    report->qualityControlDetectExperimentResult = !report->QCResult.contains(QLatin1Char('0'));

    const QSqlError e = qx::dao::insert(report);
    const bool stored = inserted(e, report->id);
    if (!stored)
        LOG_INFO("sql", QStringLiteral("saveQCResultToDb: insert QCReport failed: ") + e.text());

    // The live record receives the judged outcome whether or not the insert worked, and before the
    // raw data is saved.
    qc.subItemNames = report->subItemName;
    qc.detectResults = report->detectResult;
    qc.qcRanges = report->referenceRange;
    qc.qcPassed = report->qualityControlDetectExperimentResult;
    // The run's raw data is kept whether or not the report could be stored.
    CsvFile::getInstance()->saveQCCsvInThread();
    trimQCReports();
    if (!stored) {
        tellInsertFailed(insertFailed, true);
        return {};
    }
    return report;
}
