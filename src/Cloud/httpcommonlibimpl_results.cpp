// Result selection, the JSON record of a result and the upload status.

#include "Cloud/cloudresultrecord.h"
#include "Cloud/httpcommonlibimpl.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/qx/QxOrm.h"
#include "Util/result/reportentries.h"
#include "Util/result/resultdetail.h"
#include "Util/result/resultinterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace JsonHelperPrivate {

// Sends the parameter list to GetListMembers. The general GetMembers would treat the list itself
// as a record and ask it for JsonMemberList, which std::list does not have.
template <>
bool GetMembers<std::list<ResultParameterClass>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                                 Allocator& allocator, const std::list<ResultParameterClass>& value,
                                                 std::string& error)
{
    return GetListMembers(names, index, object, allocator, value, error);
}

} // namespace JsonHelperPrivate

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Runs one selection with both flags bound to true, which is why the texts write "not sent" as !=
// :bSend plus a null test. With wholeQuery the text is a complete select; otherwise it is only the
// part from WHERE on. An SQL error is logged and the list returned as it stands, so callers get no
// error sign of their own.
QList<TestReport_ptr> runList(const QString& text, const QDateTime* lastDT, bool wholeQuery)
{
    qx::QxSqlQuery query(text);
    query.bind(QStringLiteral(":bSend"), true);
    query.bind(QStringLiteral(":bImportFlag"), true);
    // Only the texts with a time bound hold this placeholder; the others pass a null pointer.
    if (lastDT)
        query.bind(QStringLiteral(":lastDT"), *lastDT);
    QList<TestReport_ptr> reports;
    const QSqlError e = wholeQuery ? qx::dao::execute_query(query, reports) : qx::dao::fetch_by_query(query, reports);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("fetch_by_query Error:") + e.text());
    return reports;
}

// The kit name without the panel names that an item name may carry.
QString kitFullNameOf(const TestReport& report)
{
    // The longer panel name has to go before its own beginning: removing "APTT/PT" first would
    // turn "APTT/PT/Fib/TT" into "/Fib/TT". The comparison is case-sensitive, hence the two
    // spellings of each panel.
    const auto withoutPanels = [](QString text) {
        for (const char* panel : {"APTT/PT/Fib/TT", "APTT/PT", "aPTT/PT/FIB/TT", "aPTT/PT"})
            text.remove(QLatin1String(panel));
        return text;
    };
    // An item name made of nothing but panels and blanks ends up empty here, and the short name,
    // stripped in the same way, takes its place.
    const QString name = withoutPanels(report.itemName).simplified();
    return name.isEmpty() ? withoutPanels(report.itemShortName) : name;
}

// Builds one ItemInfo entry from the texts standing at the same position in the report's columns.
// The result is converted to the display unit first, because the choice of branch below looks at
// the converted text.
ResultParameterClass subItemParameter(const TestReport& report, const QString& name, const QString& result,
                                      const QString& range, const QString& slider)
{
    ResultInterface* results = ResultInterface::getInstance();
    ResultParameterClass p;
    p.ItemAbbr = utf8(name);
    p.ItemFullName = utf8(results->subNameToFullName(name));
    float lower = 0.0f;
    float upper = 0.0f;
    // Without limits for this item and animal type, both limit fields stay as the record type
    // initialises them. Limits are sent with three decimals, so 33.5 becomes "33.500".
    if (sentLimits(name, report.animalType, lower, upper)) {
        p.UpperLimit = utf8(QString::number(double(upper), 'f', 3));
        p.LowerLimit = utf8(QString::number(double(lower), 'f', 3));
    }
    const QString shown = results->resultConverOfUnit(name, result);
    // A no-coagulation text holds no number to split or compare, so it is sent whole with the
    // range unconverted, and neither unit nor tip is set.
    if (shown.contains(QLatin1String(resultdetail::kNoCoag))) {
        p.Result = utf8(shown);
        p.ReferenceRange = utf8(range);
    } else {
        QString number;
        QString unit;
        results->grapNumAndUint(shown, number, unit);
        const QString shownRange = results->refConverOfUnit(name, range);
        p.Result = utf8(number);
        p.Unit = utf8(unit);
        p.ReferenceRange = utf8(shownRange);
        // The flag compares the converted number with the converted range; mixing in the stored
        // range could compare two different units.
        p.ResultTip = utf8(results->addArrowFlag(number, shownRange));
    }
    p.TestType = 1;
    // A text that is no number reads as 0.
    p.Tagging = sentNumber(slider.toFloat());
    return p;
}

} // namespace

// Fills sample and test data, then exactly one of three forms of ItemInfo: a single blood-type
// entry, a single entry for an invalid run, or one entry per sub-item. The report is dereferenced
// at once and must not be null.
std::string HttpCommonLibImpl::resultDataToJson(QSharedPointer<TestReport> report)
{
    ResultInterface* results = ResultInterface::getInstance();
    const TestReport& r = *report;
    LOG_INFO("cloud", QStringLiteral("resultDataToJson:") + r.testEndDT.toString(kTimeFormat));

    ResultDataClass record;
    SampleInfoClass& s = record.SampleInfo;
    s.SampleNum = utf8(r.pid);
    s.PetName = utf8(r.animalName);
    s.PetSex = results->genderToInt(r.animalSexual);
    s.PetAge = utf8(r.animalAge);
    s.AnimalType = utf8(results->getAnimalKindString(r.animalType));

    TestInfoClass& t = record.TestInfo;
    t.TestResultID = int(r.id);
    t.SampType = utf8(r.sampleType);
    t.TestTime = utf8(r.testEndDT.toString(kTimeFormat));
    t.KitName = utf8(results->getItemName(r.itemName));
    t.KitBatchNum = utf8(r.Lot);
    t.KitFullName = utf8(kitFullNameOf(r));
    t.IsValidity = r.isValid ? 1 : 0;
    t.ExpiredDay = r.daysOfExpired;
    t.invalidReportView = Config::readIniPara(QStringLiteral("Plexa"), QStringLiteral("bIsUploadInvalid"), false,
                                              AppPaths::settingsFile());

    if (r.testCardType == 2) {
        // Only the animal type numbered 0 gets the cat text; every other one gets the dog text.
        const bool cat = results->getAnimalTypeEnum(r.animalType) == 0;
        const std::string kit = utf8(cat ? QCoreApplication::translate("QObject", "猫血型检测")
                                         : QCoreApplication::translate("QObject", "犬血型检测"));
        t.KitName = kit;
        t.KitFullName = kit;
        // Replaces the 0 or 1 set from isValid above, so an error on this card type is sent as 2
        // either way.
        if (r.isError)
            t.IsValidity = 2;
        ResultParameterClass p;
        p.ItemAbbr = "BT";
        p.ItemFullName = utf8(QCoreApplication::translate("QObject", "血型检测"));
        p.Result = utf8(r.testResult);
        p.TestType = 0;
        p.Tagging = -1.0f;
        record.ItemInfo.push_back(p);
    } else if (!r.isValid && !r.testResult.contains(QLatin1String(resultdetail::kNoCoag))) {
        // An invalid run is sent as one entry under the kit's names. If its text holds the
        // no-coagulation marker, it takes the per-item branch instead.
        ResultParameterClass p;
        p.ItemAbbr = t.KitName;
        p.ItemFullName = t.KitFullName;
        p.Result = utf8(r.testResult);
        p.TestType = 1;
        p.Tagging = -1.0f;
        record.ItemInfo.push_back(p);
    } else {
        const ReportEntries entries = ReportEntries::of(r);
        LOG_INFO("cloud", QStringLiteral("subItemName:") + entries.subItemText);
        if (!entries.linesUp()) {
            for (const QString& line : entries.sizeLines())
                LOG_INFO("cloud", line);
            return std::string();
        }
        // One index runs through four lists, so the linesUp() test has to stay ahead of this loop.
        for (int i = 0; i < entries.subItems.size(); ++i)
            record.ItemInfo.push_back(subItemParameter(r, entries.subItems.at(i), entries.results.at(i),
                                                       entries.ranges.at(i), entries.sliders.at(i)));
    }

    std::string json;
    // The result needs no check: a failed conversion leaves json empty, and getReportResultData
    // turns an empty text into false.
    JsonHelper::ObjectToJson(record, json);
    LOG_INFO("cloud", QStringLiteral("Cloud Send Json:") + QString::fromStdString(json));
    return json;
}

// Appends the ids of the due reports without clearing the list first. False means either that
// uploading is switched off or that nothing is due.
bool HttpCommonLibImpl::getReportResultIdList(std::string dt, std::list<int>& ids)
{
    const QString dtText = QString::fromStdString(dt);
    LOG_INFO("cloud", QStringLiteral("getReportResultIdList dt:%1").arg(dtText));
    const bool enabled = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("UploadResult"), true,
                                             AppPaths::settingsFile());
    LOG_INFO("cloud", QStringLiteral("Upload report Enable:%1").arg(enabled ? 1 : 0));
    if (!enabled)
        return false;

    // The number first: a file put in place meanwhile gives the marks up,
    // never an id of one file with the number of another.
    const qint64 readFrom = databaseEpoch();
    QList<TestReport_ptr> due;
    // An empty or unreadable dt gives an invalid time, which selects the branch without a time
    // bound.
    const QDateTime last = QDateTime::fromString(dtText, QStringLiteral("yyyyMMddhhmmss"));
    if (!dtText.isEmpty() && !last.isValid())
        LOG_INFO("cloud", QStringLiteral("dt not a time, every report not sent is offered"));
    if (last.isValid()) {
        // The bound lies one second after dt. For dt 20240305101530 it is 10:15:31: a report that
        // ended at 10:15:30 is offered only if not yet sent, while one from 10:15:31 on is offered
        // whatever its sent flag says.
        const QDateTime lastDT = last.addSecs(1);
        // Not sent and older than the bound, then everything from the bound
        // on: a report that ended exactly at the bound is in the second list.
        due += runList(QStringLiteral("WHERE TestReport.testEndDT < :lastDT And ( TestReport.isSendCloud != :bSend "
                                      "OR TestReport.isSendCloud is null ) And ( TestReport.isImport != :bImportFlag "
                                      "OR TestReport.isImport is null ) Order By testEndDT"),
                       &lastDT, false);
        due += runList(QStringLiteral("WHERE TestReport.testEndDT >= :lastDT And ( TestReport.isImport != "
                                      ":bImportFlag OR TestReport.isImport is null ) Order By testEndDT"),
                       &lastDT, false);
    } else {
        due += runList(QStringLiteral("select * from TestReport WHERE ( isSendCloud != :bSend OR isSendCloud is "
                                      "null ) And ( isImport != :bImportFlag OR isImport is null ) Order By "
                                      "testEndDT"),
                       nullptr, true);
    }
    // Imported reports are offered by this query alone, with no time bound and only while unsent.
    // The queries above exclude them, so the lists do not overlap.
    due += runList(QStringLiteral("WHERE ( TestReport.isSendCloud != :bSend OR TestReport.isSendCloud is null ) "
                                  "And  TestReport.isImport = :bImportFlag Order By testEndDT"),
                   nullptr, false);

    for (const TestReport_ptr& report : due) {
        ids.push_back(int(report->id));
        noteReadFrom(int(report->id), readFrom);
        LOG_INFO("cloud", QStringLiteral("report->id:%1").arg(report->id));
    }
    return !due.isEmpty();
}

bool HttpCommonLibImpl::getReportResultData(int id, std::string& json)
{
    LOG_INFO("cloud", QStringLiteral("getReportResultData id:%1").arg(id));
    TestReport_ptr report(new TestReport);
    // fetch_by_id takes the key from the object, so the id has to be set before the call.
    report->id = id;
    const QSqlError e = qx::dao::fetch_by_id(report);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("fetch_by_id Error:") + e.text());
        json.clear();
        return false;
    }
    json = resultDataToJson(report);
    // What is uploaded is what this read found: its answer marks that file.
    if (!json.empty())
        noteReadFrom(id, report->readFrom);
    return !json.empty();
}

void HttpCommonLibImpl::noteReadFrom(int id, qint64 epoch)
{
    QMutexLocker lock(&m_readFromMutex);
    // insert() replaces an earlier number for the same id, so the latest read decides which file
    // an answer may mark.
    m_readFrom.insert(id, epoch);
}

void HttpCommonLibImpl::updateResultReportStatus(int id, bool ok)
{
    LOG_INFO("cloud", QStringLiteral("updateResultReportStatus id:%1").arg(id));
    qint64 readFrom = 0;
    {
        // The mutex covers only the lookup; the database work below runs without it, so other
        // threads can note ids meanwhile. The entry stays in place after the lookup.
        QMutexLocker lock(&m_readFromMutex);
        const auto it = m_readFrom.constFind(id);
        if (it == m_readFrom.constEnd()) {
            lock.unlock();
            LOG_INFO("main", QStringLiteral("cloud status of report %1 not marked: it was not read for an upload").arg(id));
            return;
        }
        readFrom = it.value();
    }
    TestReport_ptr report(new TestReport);
    report->id = id;
    const QSqlError e = qx::dao::fetch_by_id(report);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("fetch_by_id Error:") + e.text());
        return;
    }
    // The id is that of the file it was read from: on another file (an
    // import since) the mark is given up, logged.
    report->readFrom = readFrom;
    // This column alone: the LIS and data-hub links mark theirs on the same
    // row meanwhile.
    const QSqlError u = markSent(*report, SentMark::Cloud, ok);
    // isValid() on a QSqlError is true when there is an error, not when all went well.
    if (u.isValid())
        LOG_INFO("sql", QStringLiteral("update TestReport Error:") + u.text());
}

void HttpCommonLibImpl::getReportResultUrl(std::string& url)
{
    LOG_INFO("cloud", QStringLiteral("getReportResultUrl"));
    url = "kelvra/report";
}
