#pragma once

#include <QByteArray>

// Reads a compiled zone file (the format of /usr/share/zoneinfo, versions 1
// to 4): its transition table and, past the table's end, the rule line at
// its end. Summer time is asked of the file itself, so the answer comes from
// the zone the instrument's zone link names and from no other zone.
namespace ZoneFile {

// Summer time in force at utcSecs (seconds since 1970-01-01 00:00 UTC);
// false for data that is not a zone file.
bool isDaylightTime(const QByteArray& data, qint64 utcSecs);

} // namespace ZoneFile
