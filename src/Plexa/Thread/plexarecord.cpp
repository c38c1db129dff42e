/*
 * Turns a finished test report into the record the hub receives and packs records into a command
 * payload. fromTestReport fills the sample data, then picks one of three shapes for the results: a
 * single blood typing entry, a single entry for an invalid test, or one entry per sub-item.
 * recordsPayload takes the filled list, has jsonText turn it into a bare JSON array and puts a
 * fixed binary head before it. Nothing is kept between calls; names, units and reference ranges
 * come from the ResultInterface singleton.
 */
#include "Plexa/Thread/plexarecord.h"

#include "Database/TestReport.h"
#include "Util/result/reportentries.h"
#include "Util/result/resultdetail.h"
#include "Util/result/resultinterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QSharedPointer>
#include <QStringList>

namespace JsonHelperPrivate {

// Routes this list type to the list writer. Both specialisations must be declared before jsonText
// calls ObjectToJson, since a template may not be specialised after its first implicit
// instantiation.
template <>
bool GetMembers<std::list<ResultParameter>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                            Allocator& allocator, const std::list<ResultParameter>& value,
                                            std::string& error)
{
    return GetListMembers(names, index, object, allocator, value, error);
}

template <>
bool GetMembers<std::list<RecordInfom>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                        Allocator& allocator, const std::list<RecordInfom>& value,
                                        std::string& error)
{
    return GetListMembers(names, index, object, allocator, value, error);
}

} // namespace JsonHelperPrivate

namespace {

// The JSON text starts right behind the head, at index 23; the head's last byte, index 22, holds
// the record count.
constexpr int kHeadSize = 23;
constexpr char kRecordsCommand = 0x03;

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The panel names that an item name may carry besides its own words.
QString withoutPanelNames(QString text)
{
    // Each longer name comes before its own beginning: removing "APTT/PT" first would leave
    // "/Fib/TT" behind. The match is case-sensitive, hence both spellings.
    for (const char* panel : {"APTT/PT/Fib/TT", "APTT/PT", "aPTT/PT/FIB/TT", "aPTT/PT"})
        text.remove(QLatin1String(panel));
    return text;
}

ResultParameter bloodTypingParameter(const TestReport& report)
{
    ResultParameter p;
    p.ItemAbbr = "BT";
    p.ItemFullName = utf8(QCoreApplication::translate("QObject", "血型检测"));
    p.Result = utf8(report.testResult);
    // There is no slider value to send here, so the field takes a fixed -1, as it does for an
    // invalid test.
    p.Tagging = -1.0f;
    return p;
}

ResultParameter invalidParameter(const TestReport& report)
{
    ResultParameter p;
    p.ItemAbbr = utf8(ResultInterface::getInstance()->getItemName(report.itemName));
    QString fullName = withoutPanelNames(report.itemName).simplified();
    // An item name made up of panel names and blanks alone is empty by now, so the short name
    // takes over.
    if (fullName.isEmpty())
        fullName = withoutPanelNames(report.itemShortName);
    p.ItemFullName = utf8(fullName);
    p.Result = utf8(report.testResult);
    p.Tagging = -1.0f;
    return p;
}

ResultParameter subItemParameter(const TestReport& report, const QString& subItem, const QString& result,
                                 const QString& range, const QString& slider)
{
    ResultInterface* results = ResultInterface::getInstance();
    ResultParameter p;
    p.ItemAbbr = utf8(subItem);
    p.ItemFullName = utf8(results->subNameToFullName(subItem));

    sentLimits(subItem, report.animalType, p.LowerLimit, p.UpperLimit);

    // Result and range are both converted before they are compared, so the arrow and the tip are
    // worked out from the converted values.
    const QString shown = results->resultConverOfUnit(subItem, result);
    const QString shownRange = results->refConverOfUnit(subItem, range);
    // A no-coagulation text is sent whole, with no unit or arrow and tip 0, as it is not split
    // into number and unit.
    if (shown.contains(QLatin1String(resultdetail::kNoCoag))) {
        p.Result = utf8(shown);
        p.ResultTip = 0;
    } else {
        QString number;
        QString unit;
        results->grapNumAndUint(shown, number, unit);
        p.Result = utf8(number + results->addArrowFlag(number, shownRange));
        p.Unit = utf8(unit);
        p.ResultTip = results->getResultTip(number, shownRange);
    }
    p.Tagging = sentNumber(float(slider.toDouble()));
    p.ReferenceRange = utf8(shownRange);
    LOG_INFO("plexa", QStringLiteral("subItem:%1").arg(subItem));
    LOG_INFO("plexa", QStringLiteral("subRange:%1").arg(shownRange));
    return p;
}

} // namespace

namespace PlexaRecord {

Build fromTestReport(const TestReport& report, RecordInfom& record)
{
    // Clears whatever the caller's record held, so a reused one carries no old results over.
    record = RecordInfom();
    ResultInterface* results = ResultInterface::getInstance();
    LOG_INFO("plexa", QStringLiteral("result testtime:") + report.testEndDT.toString("yyyy-MM-dd hh:mm:ss"));

    const bool bloodTyping = report.testCardType == 2;
    SampleInfom& s = record.SampleInfo;
    record.RecordID = std::to_string(report.id);
    s.SampleNumber = utf8(report.pid);
    s.Name = utf8(report.animalName);
    s.PetType = utf8(results->getAnimalKindString(report.animalType));
    s.PetGender = results->genderToInt(report.animalSexual);
    s.PetAge = utf8(report.animalAge);
    s.OwnerName = utf8(report.ownerName);
    if (bloodTyping) {
        const bool cat = results->getAnimalTypeEnum(report.animalType) == 0;
        s.Kit = utf8(cat ? QCoreApplication::translate("QObject", "猫血型检测")
                         : QCoreApplication::translate("QObject", "犬血型检测"));
    } else {
        s.Kit = utf8(results->getItemName(report.itemName));
    }
    s.Lot = utf8(report.Lot);
    s.Effectiveness = report.isValid ? 1 : 0;
    s.TestType = utf8(report.sampleType);
    // Digits without separators: 5 March 2024, 14:07:09 becomes 20240305140709.
    s.DetectionTime = utf8(report.testEndDT.toString(QStringLiteral("yyyyMMddHHmmss")));

    const ReportEntries entries = ReportEntries::of(report);
    LOG_INFO("plexa", QStringLiteral("subItemName:") + entries.subItemText);

    // Comes before the validity check, so a blood typing report gets its single entry even when it
    // is marked invalid.
    if (bloodTyping) {
        record.ResultParameters.push_back(bloodTypingParameter(report));
        return Build::Built;
    }
    // An invalid report whose result holds the no-coagulation text passes on to the sub-items
    // below.
    if (!report.isValid && !report.testResult.contains(QLatin1String(resultdetail::kNoCoag))) {
        LOG_INFO("plexa", QStringLiteral("invaled result"));
        record.ResultParameters.push_back(invalidParameter(report));
        return Build::Built;
    }

    LOG_INFO("plexa", QStringLiteral("valed resule"));
    // The loop below uses one index for all four lists, so they have to line up first. Otherwise
    // the record is emptied again and the caller gets ShortLists instead of a half-filled record.
    if (!entries.linesUp()) {
        for (const QString& line : entries.sizeLines())
            LOG_INFO("plexa", line);
        record = RecordInfom();
        return Build::ShortLists;
    }
    for (int i = 0; i < entries.subItems.size(); ++i)
        record.ResultParameters.push_back(subItemParameter(report, entries.subItems.at(i), entries.results.at(i),
                                                           entries.ranges.at(i), entries.sliders.at(i)));
    return Build::Built;
}

// Returns an empty array when the conversion fails, after logging the reason.
QByteArray jsonText(const RecordInfoList& list)
{
    std::string json;
    std::string error;
    if (!JsonHelper::ObjectToJson(list, json, &error)) {
        LOG_INFO("plexa", QStringLiteral("json failed:") + QString::fromStdString(error));
        return QByteArray();
    }
    // The hub takes the bare array of the records.
    static const std::string prefix = "{\"RecordInfo\":";
    // {"RecordInfo":[...]} loses its first 14 characters here and its closing brace below, which
    // leaves [...].
    if (json.compare(0, prefix.size(), prefix) == 0)
        json.erase(0, prefix.size());
    // pop_back on an empty string is undefined, hence the check.
    if (!json.empty())
        json.pop_back();
    LOG_INFO("plexa", QStringLiteral("jsonArray:%1").arg(json.size()));
    return QByteArray::fromStdString(json);
}

QByteArray recordsPayload(const RecordInfoList& list)
{
    QByteArray payload(kHeadSize, '\0');
    payload[0] = kRecordsCommand;
    // One byte holds the count, so only its low 8 bits are sent: 3 records give 0x03. The bytes
    // between the command and the count stay zero.
    payload[kHeadSize - 1] = char(list.RecordInfo.size() & 0xFF);
    payload += jsonText(list);
    LOG_INFO("plexa", QStringLiteral("bodyLen:%1").arg(payload.size()));
    return payload;
}

} // namespace PlexaRecord
