#pragma once

// The payloads the instrument sends to the data hub, the cutting of a long
// message into frames, the taking of frames out of the TCP byte stream and
// the reading of the hub's replies and discovery datagrams. Pure helpers of
// the link worker: of the traffic they log only the refusals of PlexaObj's
// frame checks; they report what happened and the worker logs it (sizes and
// command codes, never whole frames).
// Nothing here reads a received frame or payload beyond its end.

#include "Plexa/Thread/logininfo.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class PlexaObj;

namespace plexaframe {

constexpr int kHeaderSize = 16;   // head .. length field
constexpr int kCrcSize = 2;
constexpr int kMaxPayload = 1024;
constexpr int kMaxFrame = kHeaderSize + kMaxPayload + kCrcSize;

// Command codes (first payload byte).
constexpr quint8 kCmdLogin = 0x01;
constexpr quint8 kCmdStatus = 0x02;
constexpr quint8 kCmdRecords = 0x03;
constexpr quint8 kCmdRecordRequest = 0x82;

// The scrambling byte: key "ScrambleByte" (0..255) of group "Plexa" in the
// settings file, the same value as the hub's. 0xA5 flips every other bit of
// each payload byte, so no payload byte goes out as it is.
constexpr quint8 kDefaultScrambleByte = 0xA5;
// The setting, or the default when it is missing or outside 0..255 (logged).
quint8 scrambleByteSetting();

// The frames of one message: pieces of at most 1024 bytes, the last holding
// the rest, numbered from 1 of their count. An empty payload gives no frame.
QByteArrayList cutIntoFrames(PlexaObj& codec, QByteArray payload);

// Log-in (43 bytes): 01 00 05, serial number (12), date "yyyyMMdd" (8),
// reserved (20); each text Latin-1, cut to its width or padded with zeros.
QByteArray loginPayload(const LoginInfo& info);
// Status (3 bytes): 02 00 and the device state (1 normal, 2 testing, 3 fault).
QByteArray statusPayload(int deviceState);
// Answer to the hub's record request (4 bytes): 82 00 02 00.
QByteArray recordRequestAnswer();

// One frame taken from the stream, payload unscrambled.
struct ReceivedFrame
{
    int command = -1;       // first payload byte; -1 for an empty payload
    QByteArray payload;     // from the command code on
    int frameSize = 0;      // bytes on the wire (payload + 18)
};

// What one receive step did, in the order the worker logs it.
struct ReceiveResult
{
    QList<ReceivedFrame> frames; // taken, in stream order
    int droppedNoHead = 0;       // a read without head (buffer was empty), but a held 7E
    int droppedBeforeHead = 0;   // junk before the head (buffer was empty)
    bool invalidHeader = false;  // buffer emptied
    bool crcError = false;       // buffer emptied
};

// Puts newly read bytes into the receive buffer: into an empty buffer only
// from the first head 7E 7A on. A read that ends in 7E without a head before
// it leaves that byte buffered, so a head split between two reads is found;
// the byte goes (counted before the head) when the next read does not begin
// with 7A. Fills the drop counts of result.
void appendReceived(QByteArray& buffer, const QByteArray& newBytes, ReceiveResult& result);

// Takes the first frame out of the buffer when it is whole and its CRC is
// right. False when the buffer holds no whole frame (it is kept for the next
// read) or when the header or the CRC is wrong (the buffer is emptied and
// result says which). Taking one frame at a time lets a worker whose
// dispatch runs nested event loops keep the stream order.
bool takeFrame(PlexaObj& codec, QByteArray& buffer, ReceivedFrame& frame, ReceiveResult& result);

// appendReceived, then takeFrame until it stops. Afterwards the buffer holds
// less than one frame of the longest length.
ReceiveResult receive(PlexaObj& codec, QByteArray& buffer, const QByteArray& newBytes);

// Replies of the hub; each refuses a payload too short for it.
struct LoginReply
{
    quint16 tcpCycle = 0; // heartbeat period, s
    quint8 keepTime = 0;  // silence tolerated, s
};
std::optional<LoginReply> parseLoginReply(const QByteArray& payload);
// The result byte of a status reply or a record acknowledgement.
std::optional<quint8> parseResultByte(const QByteArray& payload);
struct RecordRequest
{
    QString text;    // the 14 characters as sent
    QDateTime time;  // text read as "yyyyMMddHHmmss"; invalid when it is no date
};
std::optional<RecordRequest> parseRecordRequest(const QByteArray& payload);

// A discovery datagram: the hub's address, taken only when head, length
// and CRC are right and the payload holds the address.
struct Discovery
{
    enum Status {
        Ok,
        TooShort,        // fewer than the 16 header bytes
        InvalidHeader,   // head or length field refused
        Truncated,       // fewer bytes than the length field announces
        CrcError,
        PayloadTooShort, // fewer than 46 payload bytes
    };
    Status status = TooShort;
    int size = 0;           // bytes of the datagram
    bool crcValid = false;  // the CRC was checked and is right
    QString ip;             // payload bytes 40-43
    quint16 port = 0;       // payload bytes 44-45
    bool ok() const { return status == Ok; }
};
Discovery parseDiscovery(PlexaObj& codec, const QByteArray& datagram);

} // namespace plexaframe
