/*
 * Builds the modem's query commands and reads its answers out of a byte stream that may hold
 * several replies. find cuts the stream into replies, keeps those that belong to the query and
 * returns the last one; answer then turns that reply's text into what is shown. Nothing is kept
 * between calls, so the caller passes the whole stream collected so far each time.
 */
#include "Util/Production/modemreply.h"

#include <QList>

namespace {

const char* marker(ModemReply::Query query)
{
    switch (query) {
    case ModemReply::Iccid:
        return "+QCCID:";
    case ModemReply::Status:
        return "+COPS:";
    case ModemReply::Signal:
        return "+CSQ:";
    }
    return "";
}

bool isFinalLine(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    return t == "OK" || t == "ERROR" || t.startsWith("+CME ERROR") || t.startsWith("+CMS ERROR");
}

bool isEcho(const QByteArray& line)
{
    return line.trimmed().toUpper().startsWith("AT");
}

struct Reply
{
    QByteArray text;
    QList<QByteArray> echoes; // trimmed, upper case
    bool complete = false;
};

// The stream cut into replies: a reply ends after its final line, and an
// echoed command always begins a new one.
QList<Reply> replies(const QByteArray& stream)
{
    QList<Reply> out;
    Reply current;
    int pos = 0;
    while (pos < stream.size()) {
        int nl = stream.indexOf('\n', pos);
        const int end = nl < 0 ? stream.size() : nl + 1;
        const QByteArray line = stream.mid(pos, end - pos);
        pos = end;
        // Blank lines ahead of an echo stay with the reply it opens; any other text before it is
        // closed off as an incomplete reply.
        if (isEcho(line) && !current.text.trimmed().isEmpty()) {
            out.append(current);
            current = Reply();
        }
        current.text += line;
        if (isEcho(line))
            current.echoes.append(line.trimmed().toUpper());
        // The line end is required: a stream stopping at "OK" without its line feed is still
        // incomplete.
        if (nl >= 0 && isFinalLine(line)) {
            current.complete = true;
            out.append(current);
            current = Reply();
        }
    }
    if (!current.text.isEmpty())
        out.append(current);
    return out;
}

bool belongs(ModemReply::Query query, const Reply& reply)
{
    // An echo outweighs the marker, so a reply that echoes another command is refused even if it
    // carries this query's marker.
    if (!reply.echoes.isEmpty())
        return reply.echoes.contains(ModemReply::command(query).trimmed().toUpper());
    return reply.text.contains(marker(query));
}

} // namespace

QByteArray ModemReply::command(Query query)
{
    switch (query) {
    case Iccid:
        return QByteArrayLiteral("AT+QCCID\r\n");
    case Status:
        return QByteArrayLiteral("AT+COPS?\r\n");
    case Signal:
        return QByteArrayLiteral("AT+CSQ\r\n");
    }
    return QByteArray();
}

ModemReply::Found ModemReply::find(Query query, const QByteArray& stream)
{
    Found f;
    for (const Reply& r : replies(stream)) {
        if (belongs(query, r)) {
            f.found = true;
            // Describes the latest match, so it can be false while completeCount already counts an
            // earlier, finished reply.
            f.complete = r.complete;
            f.reply = r.text;
            if (r.complete)
                ++f.completeCount;
        }
    }
    return f;
}

QString ModemReply::answer(Query query, const QByteArray& reply)
{
    const QString text = QString::fromUtf8(reply);
    switch (query) {
    case Iccid: {
        QString iccid;
        if (text.contains(QLatin1String("+QCCID:"))) {
            const QStringList parts = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
            // The information is expected on the second line, after the echo or the blank line
            // that opens a reply: "AT+QCCID", then "+QCCID: 123", gives "123".
            if (parts.size() >= 2)
                iccid = QString(parts.at(1)).remove(QStringLiteral("+QCCID:")).simplified();
        }
        return iccid;
    }
    case Status:
        return text.contains(QLatin1String("CHINA MOBILE")) ? QString::fromUtf8("已注册中国移动")
                                                            : QString::fromUtf8("未注册运营商");
    case Signal: {
        if (!text.contains(QLatin1String("+CSQ:")))
            return QStringLiteral("0");
        // The part before the first comma can still hold the echo: "AT+CSQ", a line break and
        // "+CSQ: 24,99" come down to "24".
        QString first = text.split(QLatin1Char(','), Qt::KeepEmptyParts).first();
        return first.remove(QStringLiteral("AT+CSQ")).remove(QStringLiteral("+CSQ:")).simplified();
    }
    }
    return QString();
}
