/*
 * Turns record members into rapidjson values and a finished document into compact text. For each
 * record, FillObject in the header splits the member list with SplitNames, then pairs each name
 * with its member through GetMembers, which stores the value by SetMember. Once the whole tree
 * stands, WriteCompact sends it through CompactWriter, which leaves the layout of floating-point
 * numbers to numberText. Keys and strings are copied into the document's allocator, so the tree
 * does not depend on the name lists.
 */
#include "Cloud/jsonhelper.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// A finite double in the writer's layout: a fraction part always ("0.0",
// "-1.0"), an exponent only when the value is below 1e-6 or from 1e21 on,
// with the shortest digits that read back to the same double.
std::string numberText(double d)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    std::string sign;
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    // Scientific form always has an 'e' for a finite value, and Double() turns away the others
    // before this point.
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits = text.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1); // the point after the first digit
    const int n = int(digits.size());
    const int k = exponent - n + 1; // value = digits x 10^k
    // kk is the place of the decimal point counted from the first digit. 33.5 gives digits "335",
    // exponent 1, k = -1 and kk = 2, hence "33.5"; 1500 gives "15", k = 2 and kk = 4, hence
    // "1500.0"; 0.25 gives kk = 0, hence "0.25".
    const int kk = n + k;
    std::string out;
    if (k >= 0 && kk <= 21)
        out = digits + std::string(std::size_t(k), '0') + ".0";
    else if (kk > 0 && kk <= 21)
        out = digits.substr(0, std::size_t(kk)) + "." + digits.substr(std::size_t(kk));
    else if (kk > -6 && kk <= 0)
        out = "0." + std::string(std::size_t(-kk), '0') + digits;
    else if (n == 1)
        out = digits + "e" + std::to_string(kk - 1);
    else
        out = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(kk - 1);
    return sign + out;
}

// rapidjson's compact writer with the numbers of numberText: its own digits
// are not always the shortest (12.3f came out as 12.300000190734864).
class CompactWriter : public rapidjson::Writer<rapidjson::StringBuffer>
{
public:
    using rapidjson::Writer<rapidjson::StringBuffer>::Writer;

    bool Double(double d)
    {
        // Returning false ends Accept(), and WriteCompact then reports the failure.
        if (!std::isfinite(d))
            return false;
        const std::string text = numberText(d);
        return RawValue(text.data(), text.size(), rapidjson::kNumberType);
    }
};

} // namespace

namespace JsonHelperPrivate {

// Cuts at every comma, so a blank part between two commas still yields an empty name and counts in
// the pairing with the members. A null list gives no names.
Names SplitNames(const char* list)
{
    Names names;
    const std::string text(list ? list : "");
    const auto trimmed = [](std::string part) {
        const std::size_t first = part.find_first_not_of(' ');
        if (first == std::string::npos)
            return std::string();
        part = part.substr(first, part.find_last_not_of(' ') - first + 1);
        const std::size_t q = part.find_first_not_of('"');
        if (q == std::string::npos)
            return std::string();
        return part.substr(q, part.find_last_not_of('"') - q + 1);
    };
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            // The text after the last comma names a member only when there is one.
            if (start < text.size())
                names.push_back(trimmed(text.substr(start)));
            break;
        }
        names.push_back(trimmed(text.substr(start, comma - start)));
        start = comma + 1;
    }
    return names;
}

void SetMember(const std::string& name, rapidjson::Value& object, Allocator& allocator, rapidjson::Value& value)
{
    const rapidjson::Value key(name.data(), rapidjson::SizeType(name.size()));
    const auto existing = object.FindMember(key);
    // AddMember does not look for an existing key, so without this removal the object would carry
    // the name twice. EraseMember, unlike RemoveMember, keeps the order of the rest.
    if (existing != object.MemberEnd())
        object.EraseMember(existing);
    // The key is copied because name belongs to a list that is gone once FillObject returns.
    // AddMember moves value, leaving it null for the caller.
    object.AddMember(rapidjson::Value(name.data(), rapidjson::SizeType(name.size()), allocator), value, allocator);
}

template <>
bool GetMembers<std::string>(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                             const std::string& value, std::string&)
{
    rapidjson::Value v(value.data(), rapidjson::SizeType(value.size()), allocator);
    SetMember(names[index], object, allocator, v);
    return true;
}

template <>
bool GetMembers<int>(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                     const int& value, std::string&)
{
    rapidjson::Value v(value);
    SetMember(names[index], object, allocator, v);
    return true;
}

template <>
bool GetMembers<bool>(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                      const bool& value, std::string&)
{
    rapidjson::Value v(value);
    SetMember(names[index], object, allocator, v);
    return true;
}

template <>
bool GetMembers<float>(const Names& names, std::size_t index, rapidjson::Value& object, Allocator& allocator,
                       const float& value, std::string&)
{
    // Widening is exact. A non-finite float gets through here and is refused only when the
    // document is written.
    rapidjson::Value v(static_cast<double>(value));
    SetMember(names[index], object, allocator, v);
    return true;
}

bool WriteCompact(const rapidjson::Document& document, std::string& json)
{
    rapidjson::StringBuffer buffer;
    CompactWriter writer(buffer);
    if (!document.Accept(writer))
        return false;
    // Reached only after a complete write, so a refused document leaves json untouched.
    json.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

} // namespace JsonHelperPrivate
