#pragma once

#include <QByteArray>
#include <QString>

// Reads a compiled zone file (the format of /usr/share/zoneinfo, versions 1
// to 4): its transition table and, past the table's end, the rule line at
// its end. Summer time and its name are asked of the file itself, so the
// answer comes from the zone the instrument's zone link names and from no
// other zone.
namespace ZoneFile {

// Summer time in force at utcSecs (seconds since 1970-01-01 00:00 UTC);
// false for data that is not a zone file.
bool isDaylightTime(const QByteArray& data, qint64 utcSecs);

// The name of the local time in force at utcSecs ("BST", "EST", "-03");
// empty for data that is not a zone file.
QString abbreviationAt(const QByteArray& data, qint64 utcSecs);

} // namespace ZoneFile
