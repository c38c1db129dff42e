#pragma once

// Record objects to JSON over rapidjson.
//
// A record type names its members once, in key order:
//
//     struct Pet { std::string Name; int Age = 0; JSON_HELPER(Name, Age) };
//
// The list text ("Name, Age") gives the keys: it is split at commas and each
// name trimmed of blanks, then of double quotes; a trailing comma adds no
// name. The members give the values: std::string as a JSON string (UTF-8),
// int as an integer, bool as true or false, float as a number (widened to
// double: 33.33f is written 33.33000183105469, -1.0f as -1.0).
// A member of a record type becomes a nested object. A std::list of a record
// type becomes an array once its step is declared next to the type, in
// namespace JsonHelperPrivate:
//
//     template <> bool GetMembers<std::list<Pet>>(const Names&, std::size_t, rapidjson::Value&, Allocator&,
//                                                 const std::list<Pet>&, std::string&);
//
// and defined by calling GetListMembers.

#include <rapidjson/document.h>

#include <cstddef>
#include <list>
#include <string>
#include <vector>

// The parameter names are prefixed so that no member of a record hides them.
#define JSON_HELPER(...)                                                                                 \
    static const char* JsonMemberList() { return #__VA_ARGS__; }                                        \
    template <typename JsonAllocatorT>                                                                  \
    bool JsonFillMembers(const JsonHelperPrivate::Names& json_names, rapidjson::Value& json_object,     \
                         JsonAllocatorT& json_allocator, std::string& json_error) const                 \
    {                                                                                                   \
        return JsonHelperPrivate::SetMembers(json_names, 0, json_object, json_allocator, json_error,     \
                                             __VA_ARGS__);                                              \
    }

namespace JsonHelperPrivate {

using Allocator = rapidjson::Document::AllocatorType;
using Names = std::vector<std::string>;

// The names of a member list text.
Names SplitNames(const char* list);

// Sets member `name` of object to value, a member of that name being removed
// first; the other members keep their order.
void SetMember(const std::string& name, rapidjson::Value& object, Allocator& allocator, rapidjson::Value& value);

template <typename T>
bool FillObject(const T& value, rapidjson::Value& object, Allocator& allocator, std::string& error);

// One step: sets the member names[index] of object from value. False, with
// error set, when value cannot be converted.
// This primary form takes a record type and writes it as a nested object.
template <typename T>
bool GetMembers(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                const T& value, std::string& error)
{
    rapidjson::Value nested(rapidjson::kObjectType);
    if (!FillObject(value, nested, allocator, error)) {
        error = "[" + names[index] + "] " + error;
        return false;
    }
    SetMember(names[index], object, allocator, nested);
    return true;
}

template <>
bool GetMembers<std::string>(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                             const std::string& value, std::string& error);
template <>
bool GetMembers<int>(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                     const int& value, std::string& error);
template <>
bool GetMembers<bool>(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                      const bool& value, std::string& error);
template <>
bool GetMembers<float>(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                       const float& value, std::string& error);

// The array of a list of records, one object per element in list order.
template <typename T>
bool GetListMembers(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                    const std::list<T>& list, std::string& error)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (const T& element : list) {
        rapidjson::Value item(rapidjson::kObjectType);
        if (!FillObject(element, item, allocator, error)) {
            error = "[" + names[index] + "] " + error;
            return false;
        }
        array.PushBack(item, allocator);
    }
    SetMember(names[index], object, allocator, array);
    return true;
}

// The members in list order; the names and the members must pair up.
inline bool SetMembers(const Names& names, std::size_t index, rapidjson::Value&, Allocator&, std::string& error)
{
    if (index != names.size()) {
        error = "more names than members";
        return false;
    }
    return true;
}

template <typename T, typename... Rest>
bool SetMembers(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                std::string& error, const T& value, const Rest&... rest)
{
    if (index >= names.size()) {
        error = "more members than names";
        return false;
    }
    if (!GetMembers<T>(names, index, object, allocator, value, error))
        return false;
    return SetMembers(names, index + 1, object, allocator, error, rest...);
}

template <typename T>
bool FillObject(const T& value, rapidjson::Value& object, Allocator& allocator, std::string& error)
{
    const Names names = SplitNames(T::JsonMemberList());
    return value.JsonFillMembers(names, object, allocator, error);
}

// Writes a document with the compact writer; false when the writer refuses
// a value (a number that is not finite).
bool WriteCompact(const rapidjson::Document& document, std::string& json);

} // namespace JsonHelperPrivate

class JsonHelper
{
public:
    // The compact text of value: no blanks or line breaks, UTF-8, the
    // members of each object in the order of its record's list. On failure
    // json keeps what it held, the error text goes to *errorText when that
    // is given, and the result is false.
    template <typename T>
    static bool ObjectToJson(const T& value, std::string& json, std::string* errorText = nullptr)
    {
        std::string error;
        rapidjson::Document document;
        document.SetObject();
        if (JsonHelperPrivate::FillObject(value, document, document.GetAllocator(), error)) {
            std::string text;
            if (JsonHelperPrivate::WriteCompact(document, text)) {
                json = std::move(text);
                return true;
            }
            error = "a number cannot be written";
        }
        if (errorText)
            *errorText = error;
        return false;
    }
};
