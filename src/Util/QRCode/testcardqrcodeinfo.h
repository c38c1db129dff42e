#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"

#include <QList>
#include <QString>
#include <QStringList>

// The parsed code of a test card. Only the card-code parser fills it; every
// other user reads it. A plain value: copied member by member.
class TestCardQRcodeInfo
{
public:
    int cardType = 0;                                      // 1 coagulation, 2 blood typing, 0 none/self-check card
    EBloodTypeProject bloodTypeProject = BloodProjectNone; // blood-typing cards only
    QString rawCodeStr;      // the whole text handed to the parser
    QString cardLot;         // empty or ten characters
    QString cardCode;
    QString crcCode;         // empty or eight upper-case hex digits
    QString platformCodeStr;
    QString itemName;        // "APTT", "APTT-PT", ..., "InstrumentSelfCheck", "BloodType"
    int detectLength = 0;    // number of calibration parameters
    QString sampleTypeStr;   // translated at parse time
    QString startDate;       // "yyyyMMdd"
    int effectiveMonths = 0;
    QString endDate;         // "yyyyMMdd", empty when the production date is invalid
    QList<float> parameterVec;
    QStringList configIdList;
    bool hasConfigId = false;

    // Back to the empty record.
    void init();
    // Writes the record to standard output and the "main" log, line by line.
    void printAll() const;
    // The lines printAll() writes, in order.
    QStringList printLines() const;
};
