#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class TestReport;

// The HL7 2.3.1 "ORU^R01" result message of one stored report, as the LIS
// peers of this instrument parse it: MSH, PID, OBR and one OBX per sub-item
// (a single OBX for blood typing), each segment ended by a carriage return.

struct MshSegment
{
    int sendingFacility = 8;
    QDateTime messageTime;
    QString messageType = QStringLiteral("ORU^R01");
    int controlId = 1;
    QString processingId = QStringLiteral("P");
    QString versionId = QStringLiteral("2.3.1");
    QString sequenceNumber;
    int ackType = 0;
    QString charset = QStringLiteral("utf-8");
};

struct PidSegment
{
    int setId = 1;
    QString patientId;
    QString patientName;
    QString age;
    int sex = 0;
    int species = 0;
};

struct ObrSegment
{
    int setId = 1;
    QString placerOrderNumber;
    QString fillerOrderNumber;
    QDateTime observationTime;
    QString specimenSource;
};

struct ObxSegment
{
    int setId = 1;
    bool noNumbers = false; // OBX-8, 22 and 23 written empty
    QString valueType = QStringLiteral("ED");
    QString identifier;
    QString subId;
    QString units;
    QString refRange;
    int abnormalFlag = 0;
    bool valid = false;
    int accessChecks = 2;
    QString value;
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
};

class HL7Message
{
public:
    enum class Build {
        Built,
        NotValid,  // a coagulation report that is not valid
        ShortLists // a result, range or slider list shorter than the sub-items
    };

    MshSegment mshSegment;
    PidSegment pidSegment;
    ObrSegment obrSegment;
    QList<ObxSegment> obxSegments;

    // Builds the message of a report; only reads it. The outcome says
    // whether message holds anything.
    static Build fromTestReport(const TestReport& report, const QString& serialNumber, HL7Message& message);

    // The segments, each followed by a carriage return.
    QString toString() const;
    // 0x0B, the text in UTF-8, 0x1C 0x0D.
    QByteArray toFrame() const;

    // The flag of a value against a "lo~hi" range: 1 within (or no usable
    // range), 2 above, 3 below, 4 for ">", 5 for "<".
    static int abnormalFlagOf(const QString& value, const QString& range);
    // A field text with the separators and the escape character written as
    // HL7 escapes, and every control character (CR, LF, the frame bytes 0x0B
    // and 0x1C among them) as the hex escape of its UTF-8 bytes, so a text
    // can neither shift fields, start a segment nor end the frame.
    static QString escapeText(const QString& text);
};
