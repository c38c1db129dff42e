#pragma once

#include <QByteArray>
#include <QString>

// The three AT exchanges of the 4G modem test and the reader of the modem's
// replies. Pure functions: the page owns the port and the waiting.
//
// The modem answers one command at a time; a reply ends with its final
// result line ("OK", "ERROR", "+CME ERROR: n", "+CMS ERROR: n"). A reply
// that came too late for its own exchange may still be in the stream in
// front of the next command's reply, so the reader picks the reply that
// belongs to the command asked: the one that echoes it, or, without an echo
// of another command, the one that carries its information marker. A late
// reply of the same command comes before the command's own one, so the last
// reply of the command is taken.
namespace ModemReply {

enum Query
{
    Iccid,  // AT+QCCID
    Status, // AT+COPS?
    Signal, // AT+CSQ
};

// The command as written to the port, with CR LF.
QByteArray command(Query query);

struct Found
{
    bool found = false;    // a reply of this command is in the stream
    bool complete = false; // ... and it has its final result line
    QByteArray reply;      // from its first byte through its final line
    int completeCount = 0; // complete replies of this command in the stream
};

// The last reply in the stream that belongs to the command.
Found find(Query query, const QByteArray& stream);

// The answer shown for a reply (empty reply: none came): the ICCID, the
// registration text or the signal value.
QString answer(Query query, const QByteArray& reply);

} // namespace ModemReply
