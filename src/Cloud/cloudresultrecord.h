/*
 * Nests three parts under ResultDataClass: one sample, one test and a list with an entry per
 * reported parameter. Each struct passes its fields to JSON_HELPER, so a new field has to be added
 * both as a member and in that list. Numbers and flags have initial values, so a field nobody
 * fills still holds a defined value.
 */
#pragma once

// The JSON record of one test result as the cloud server reads it. Member
// names and their order are the server's.

#include "Cloud/jsonhelper.h"

#include <list>
#include <string>

struct SampleInfoClass
{
    std::string SampleNum;
    std::string PetName;
    int PetSex = 0;
    std::string PetAge;
    std::string OwnerName;
    std::string AnimalType;
    std::string AnimalVarieties;

    JSON_HELPER(SampleNum, PetName, PetSex, PetAge,OwnerName,AnimalType,AnimalVarieties)
};

struct TestInfoClass
{
    int TestResultID = 0;
    std::string SampType;
    std::string TestTime;
    std::string KitNum;
    std::string KitName;
    std::string KitBatchNum;
    std::string KitFullName;
    std::string QRCode;
    int IsValidity = 0;
    int ExpiredDay = 0;
    bool invalidReportView = false;

    JSON_HELPER(TestResultID, SampType, TestTime, KitNum, KitName, KitBatchNum,KitFullName,QRCode,IsValidity,ExpiredDay,invalidReportView)
};

struct ResultParameterClass
{
    std::string ItemAbbr;
    std::string ItemFullName;
    std::string Unit;
    std::string ReferenceRange;
    std::string UpperLimit;
    std::string LowerLimit;
    std::string Result;
    std::string ResultTip;
    int TestType = 1;
    float Tagging = -1.0f;

    JSON_HELPER(ItemAbbr, ItemFullName, Unit,ReferenceRange, UpperLimit,LowerLimit,Result,ResultTip,TestType,Tagging)
};

namespace JsonHelperPrivate {

// Has to stand after ResultParameterClass, which it names, and before ResultDataClass: a
// specialization must be declared before the first use that would instantiate the general template
// for this list type.
template <>
bool GetMembers<std::list<ResultParameterClass>>(const Names& names, std::size_t index, rapidjson::Value& object,
                                                 Allocator& allocator, const std::list<ResultParameterClass>& value,
                                                 std::string& error);

} // namespace JsonHelperPrivate

struct ResultDataClass
{
    SampleInfoClass SampleInfo;
    TestInfoClass TestInfo;
    std::list<ResultParameterClass> ItemInfo;

    JSON_HELPER(SampleInfo, TestInfo, ItemInfo)
};
