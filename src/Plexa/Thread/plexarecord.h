#pragma once

// The JSON records the data hub takes: one RecordInfom per stored report,
// with its sample part and one ResultParameter per measured sub-item. Texts
// are UTF-8. The member lists give the hub's keys, in this order.

#include "Cloud/jsonhelper.h"

#include <QByteArray>

#include <list>
#include <string>

class TestReport;

struct ResultParameter
{
    std::string ItemAbbr;
    std::string ItemFullName;
    float UpperLimit = 0.0f;
    float LowerLimit = 0.0f;
    std::string Result;
    int ResultTip = 0;
    float Tagging = 0.0f;
    std::string Unit;
    std::string ReferenceRange;

    JSON_HELPER(ItemAbbr, ItemFullName, UpperLimit,LowerLimit, Result, ResultTip, Tagging, Unit, ReferenceRange)
};

struct SampleInfom
{
    std::string SampleNumber;
    std::string Name;
    std::string PetType;
    int PetGender = 0;
    std::string PetAge;
    std::string OwnerName;
    std::string Kit;
    std::string Lot;
    int Effectiveness = 0;
    std::string TestType;
    std::string DetectionTime;

    JSON_HELPER(SampleNumber, Name, PetType, PetGender,PetAge,OwnerName,Kit,Lot,Effectiveness, TestType, DetectionTime)
};

struct RecordInfom
{
    std::string RecordID;
    SampleInfom SampleInfo;
    std::list<ResultParameter> ResultParameters;

    JSON_HELPER(RecordID, SampleInfo, ResultParameters)
};

struct RecordInfoList
{
    std::list<RecordInfom> RecordInfo;

    JSON_HELPER(RecordInfo)
};

namespace JsonHelperPrivate {

template <>
bool GetMembers<std::list<ResultParameter>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                            Allocator& allocator, const std::list<ResultParameter>& value,
                                            std::string& error);
template <>
bool GetMembers<std::list<RecordInfom>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                        Allocator& allocator, const std::list<RecordInfom>& value,
                                        std::string& error);

} // namespace JsonHelperPrivate

namespace PlexaRecord {

enum class Build {
    Built,
    ShortLists // a result, range or slider list shorter than the sub-items
};

// Fills record from a report in the UI language of the moment; only reads
// the report (and the reference ranges). ShortLists leaves no record to send.
Build fromTestReport(const TestReport& report, RecordInfom& record);

// The records as the hub reads them: the bare JSON array of the record
// objects, compact, UTF-8; empty when the records cannot be written.
QByteArray jsonText(const RecordInfoList& list);

// The records message before it is cut into frames: command 0x03, 0x00,
// 20 reserved zero bytes, the record count (low 8 bits), then jsonText.
QByteArray recordsPayload(const RecordInfoList& list);

} // namespace PlexaRecord
