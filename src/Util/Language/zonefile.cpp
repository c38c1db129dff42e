/*
 * Decides from the bytes of a compiled zone file (TZif) whether summer time applies at a UTC
 * moment, and what the local time is then called. Both public functions go through localTimeAt,
 * which checks the header, prefers the 64-bit data block where the version has one, and locates
 * the tables by the header's counts. Moments from the last listed transition on are answered by
 * Rule, which parses the POSIX rule text at the file's end; earlier ones, or a rule it cannot
 * read, are answered from the transition table.
 */
#include "Util/Language/zonefile.h"

#include <QDate>
#include <QDateTime>
#include <QList>

namespace {

// The counts in the order in which the file header stores them; bodySize derives the length of the
// data block from them.
struct Header
{
    int isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;
};

// Reads 4 or 8 bytes; the caller makes sure they exist. The quint8 cast stops a negative char from
// spilling into the higher bits.
qint64 bigEndian(const char* p, int bytes)
{
    quint64 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(p[i]);
    // Four-byte values are signed and need sign extension: FF FF FF FF must give -1, not
    // 4294967295.
    if (bytes == 4)
        return qint64(qint32(quint32(v)));
    return qint64(v);
}

bool readHeader(const QByteArray& d, int at, Header& h)
{
    // A header is 44 bytes: 4 of magic, 1 of version, 15 reserved and six 4-byte counts, which
    // therefore start at offset 20.
    if (d.size() < at + 44 || d.mid(at, 4) != "TZif")
        return false;
    const char* c = d.constData() + at + 20;
    h.isutcnt = int(bigEndian(c, 4));
    h.isstdcnt = int(bigEndian(c + 4, 4));
    h.leapcnt = int(bigEndian(c + 8, 4));
    h.timecnt = int(bigEndian(c + 12, 4));
    h.typecnt = int(bigEndian(c + 16, 4));
    h.charcnt = int(bigEndian(c + 20, 4));
    // At least one type is required because type 0 serves as the default. Transitions refer to
    // types by a single byte, hence the bound on typecnt.
    return h.isutcnt >= 0 && h.isstdcnt >= 0 && h.leapcnt >= 0 && h.timecnt >= 0 && h.typecnt > 0 &&
           h.charcnt >= 0 && h.timecnt < 100000 && h.typecnt < 256 && h.leapcnt < 100000;
}

// Each transition takes its time plus one index byte, each type 6 bytes. Two transitions, two
// types and 8 name characters with 4-byte times make 2*5 + 2*6 + 8 = 30 bytes.
qint64 bodySize(const Header& h, int timeBytes)
{
    return qint64(h.timecnt) * (timeBytes + 1) + qint64(h.typecnt) * 6 + h.charcnt +
           qint64(h.leapcnt) * (timeBytes + 4) + h.isstdcnt + h.isutcnt;
}

// The rule line: "std offset [dst [offset] [,start[/time],end[/time]]]".
class Rule
{
public:
    explicit Rule(const QByteArray& text) : m_s(text) {}

    // -1: a rule not understood. The name is the one in force then.
    int isDaylightTime(qint64 utcSecs, QByteArray& abbreviation)
    {
        // Offsets follow POSIX and count westward: "EST5EDT" gives 18000, so UTC is local time
        // plus the offset.
        qint64 stdOff = 0, dstOff = 0;
        QByteArray stdName, dstName;
        if (!name(stdName) || !offset(stdOff))
            return -1;
        abbreviation = stdName;
        if (atEnd() || !name(dstName))
            return 0;
        // Without its own offset, summer time is one hour ahead of standard time: 18000 becomes
        // 14400 for "EST5EDT".
        dstOff = stdOff - 3600;
        if (!atEnd() && peek() != ',' && !offset(dstOff))
            return -1;
        // A zone with summer time and no rule takes the US rule.
        QByteArray rules = m_s.mid(m_i);
        Rule r(rules.isEmpty() ? QByteArray(",M3.2.0,M11.1.0") : rules);
        Date start, end;
        if (!r.eat(',') || !r.date(start) || !r.eat(',') || !r.date(end) || !r.atEnd())
            return -1;
        // Start in local standard time, end in local summer time; the
        // year is the local one.
        const int year = QDateTime::fromSecsSinceEpoch(utcSecs - stdOff, Qt::UTC).date().year();
        // The neighbouring years matter because a summer can span New Year: a January moment in
        // the south belongs to the period that began the previous October.
        for (int y : {year - 1, year, year + 1}) {
            // For "EST5EDT,M3.2.0,M11.1.0" in 2024 the start is 10 March 02:00 + 18000 s = 07:00
            // UTC, and the end is 3 November 02:00 + 14400 s = 06:00 UTC.
            const qint64 from = start.secsInYear(y) + stdOff;
            const qint64 to = end.secsInYear(y) + dstOff;
            const qint64 toNext = end.secsInYear(y + 1) + dstOff;
            // A start later than the end within one year is the southern case, where the period
            // runs to the end date of the following year. The start second is included, the end
            // second is not.
            if (from < to ? (utcSecs >= from && utcSecs < to) : (utcSecs >= from && utcSecs < toNext)) {
                abbreviation = dstName;
                return 1;
            }
        }
        return 0;
    }

private:
    struct Date
    {
        char kind = 0; // 'M', 'J' or 'n'
        int month = 0, week = 0, day = 0, number = 0;
        // 02:00, the time that applies when the rule gives none.
        qint64 time = 7200;

        // Local seconds since the epoch of this date and time in year y.
        qint64 secsInYear(int y) const
        {
            QDate d;
            if (kind == 'M') {
                const QDate first(y, month, 1);
                // Qt counts Monday 1 to Sunday 7, the rule Sunday 0 to Saturday 6; the modulo
                // aligns them. March 2024 starts on a Friday, so M3.2.0 gives (0 - 5 + 7) % 7 = 2,
                // and 2 + 7 days after the 1st is the 10th.
                const int toDay = (day - first.dayOfWeek() % 7 + 7) % 7;
                d = first.addDays(toDay + 7 * (week - 1));
                // Week 5 means the last such weekday. M10.5.0 in 2024 first lands on 3 November
                // and steps back to 27 October.
                while (d.month() != month)
                    d = d.addDays(-7);
            } else if (kind == 'J') {
                // Day 1..365, 29 February never counted.
                d = QDate(y, 1, 1).addDays(number - 1);
                // Day 60 is 1 March in every year, so from there on a leap year needs one day
                // more.
                if (QDate::isLeapYear(y) && number >= 60)
                    d = d.addDays(1);
            } else {
                // The form without a letter counts from 0 and includes 29 February.
                d = QDate(y, 1, 1).addDays(number);
            }
            return QDateTime(d, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() + time;
        }
    };

    bool atEnd() const { return m_i >= m_s.size(); }
    // Returning NUL at the end lets the parsing methods stop without a bounds check of their own.
    char peek() const { return atEnd() ? '\0' : m_s.at(m_i); }
    bool eat(char c)
    {
        if (peek() != c)
            return false;
        ++m_i;
        return true;
    }
    // Digits past maxDigits stay unread, so an overlong number fails at the next expected
    // character. The limit also keeps v far from overflow.
    bool number(int& v, int maxDigits = 3)
    {
        int n = 0;
        v = 0;
        while (n < maxDigits && peek() >= '0' && peek() <= '9') {
            v = v * 10 + (m_s.at(m_i++) - '0');
            ++n;
        }
        return n > 0;
    }
    // "EST" or "<-03>"; the brackets are not part of the name.
    bool name(QByteArray& text)
    {
        const bool quoted = eat('<');
        const int from = m_i;
        if (quoted) {
            while (!atEnd() && peek() != '>')
                ++m_i;
        } else {
            while ((peek() >= 'A' && peek() <= 'Z') || (peek() >= 'a' && peek() <= 'z'))
                ++m_i;
        }
        text = m_s.mid(from, m_i - from);
        // An unquoted name needs three letters or more; a quoted one needs its closing bracket.
        return quoted ? eat('>') : text.size() >= 3;
    }
    // [+-]hh[:mm[:ss]] in seconds.
    bool offset(qint64& secs)
    {
        // The comma expression swallows an optional '+'. The sign covers the whole value: "-5:30"
        // gives -(18000 + 1800) = -19800.
        const int sign = eat('-') ? -1 : (eat('+'), 1);
        int h = 0, m = 0, s = 0;
        if (!number(h))
            return false;
        if (eat(':') && !number(m, 2))
            return false;
        if (eat(':') && !number(s, 2))
            return false;
        secs = sign * (qint64(h) * 3600 + m * 60 + s);
        return true;
    }
    bool date(Date& d)
    {
        if (eat('M')) {
            d.kind = 'M';
            if (!number(d.month, 2) || !eat('.') || !number(d.week, 1) || !eat('.') || !number(d.day, 1))
                return false;
            if (d.month < 1 || d.month > 12 || d.week < 1 || d.week > 5 || d.day > 6)
                return false;
        } else {
            d.kind = eat('J') ? 'J' : 'n';
            if (!number(d.number) || d.number > 365 || (d.kind == 'J' && d.number < 1))
                return false;
        }
        // The time shares the offset syntax, so it may be negative or exceed 24 hours: "/-1" means
        // 23:00 on the day before.
        if (eat('/'))
            return offset(d.time);
        return true;
    }

    QByteArray m_s;
    int m_i = 0;
};

// The local time type in force at utcSecs; false for data that is not a
// zone file.
bool localTimeAt(const QByteArray& data, qint64 utcSecs, bool& dst, QByteArray& abbreviation)
{
    Header h;
    if (!readHeader(data, 0, h))
        return false;
    int at = 44;
    int timeBytes = 4;
    QByteArray footer;
    // From version 2 on, the 32-bit block is followed by a second header and a block with 8-byte
    // times. The first block is skipped, and h then holds the second header's counts.
    if (data.at(4) >= '2') {
        at += int(bodySize(h, 4));
        if (!readHeader(data, at, h))
            return false;
        at += 44;
        timeBytes = 8;
        const qint64 end = at + bodySize(h, 8);
        // The rule text stands between two newlines right after the data. If either is missing the
        // footer stays empty and the table alone decides.
        if (end < data.size() && data.at(int(end)) == '\n') {
            const int close = data.indexOf('\n', int(end) + 1);
            if (close > 0)
                footer = data.mid(int(end) + 1, close - int(end) - 1);
        }
    }
    // All pointers below rely on this check that the complete block is present.
    if (data.size() < at + bodySize(h, timeBytes))
        return false;
    const char* times = data.constData() + at;
    const char* indexes = times + qint64(h.timecnt) * timeBytes;
    const char* types = indexes + h.timecnt;
    const char* names = types + qint64(h.typecnt) * 6;

    const qint64 last = h.timecnt > 0 ? bigEndian(times + qint64(h.timecnt - 1) * timeBytes, timeBytes) : 0;
    if (!footer.isEmpty() && (h.timecnt == 0 || utcSecs >= last)) {
        const int r = Rule(footer).isDaylightTime(utcSecs, abbreviation);
        if (r >= 0) {
            dst = r == 1;
            return true;
        }
    }
    // Type 0 holds before the first transition. The loop relies on ascending times and stops at
    // the first one after the moment.
    int type = 0;
    for (int i = 0; i < h.timecnt; ++i) {
        if (bigEndian(times + qint64(i) * timeBytes, timeBytes) > utcSecs)
            break;
        type = quint8(indexes[i]);
    }
    dst = false;
    // A rule that failed halfway may have left its standard name here.
    abbreviation.clear();
    if (type >= h.typecnt)
        return true;
    dst = types[type * 6 + 4] != 0;
    // The name runs from its index to the next NUL, inside the names block.
    const int from = quint8(types[type * 6 + 5]);
    if (from < h.charcnt) {
        const QByteArray block(names, h.charcnt);
        const int nul = block.indexOf('\0', from);
        // With "LMT", "EDT" and "EST" each closed by a NUL, index 4 yields "EDT". Without a NUL
        // the rest of the block is taken.
        abbreviation = block.mid(from, nul < 0 ? -1 : nul - from);
    }
    return true;
}

} // namespace

// Data that cannot be read counts as no summer time.
bool ZoneFile::isDaylightTime(const QByteArray& data, qint64 utcSecs)
{
    bool dst = false;
    QByteArray abbreviation;
    return localTimeAt(data, utcSecs, dst, abbreviation) && dst;
}

// Gives whichever name is in force, so in winter a standard one such as "EST".
QString ZoneFile::abbreviationAt(const QByteArray& data, qint64 utcSecs)
{
    bool dst = false;
    QByteArray abbreviation;
    if (!localTimeAt(data, utcSecs, dst, abbreviation))
        return QString();
    return QString::fromLatin1(abbreviation);
}
