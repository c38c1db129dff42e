#pragma once

#include "Database/DatabaseEpoch.h"
#include "Database/qx/QxClass.h"

#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// One finished patient test, coagulation or blood typing. Multi-value texts hold
// one entry per sub-item, joined with ";", in the same order in every column.
class TestReport
{
public:
    TestReport() = default;
    TestReport(const TestReport&) = default;
    TestReport& operator=(const TestReport&) = default;
    virtual ~TestReport() = default;

    long id = 0;
    QString pid;
    QString animalType;
    QString sampleType;
    QDateTime testStartDT;
    QDateTime testEndDT;
    QString Lot;
    QString cardCode;
    QString itemName;
    QString itemShortName;
    QString userName;
    bool visible = false;
    QString animalName;
    QString animalSexual;
    QString animalAge;
    QString ownerName;
    QDateTime productionDate;
    QDateTime effectiveDate;
    QString QRCodeInformation;
    QString detectCardType;
    int testCardType = 1;
    QString subItemName;
    QString testResult;
    QString referenceRange;
    QString sliderValue;
    bool isSendPlexa = false;
    bool isSendCloud = false;
    bool isSendLis = false;
    bool isValid = false;
    bool isError = false;
    bool isExpired = false;
    int daysOfExpired = 0;
    bool isImport = false;

    // Not stored: the database the report was made or read on (a record is
    // made as it is read). A sent mark goes to that database only.
    qint64 readFrom = databaseEpoch();
};

using TestReport_ptr = QSharedPointer<TestReport>;

QX_REGISTER_HPP(TestReport)

class QSqlError;

// The receivers of results, each keeping its own sent mark on the report.
enum class SentMark { Lis, Plexa, Cloud };

// A receiver that refuses a report or does not take it this many times has
// it leave that receiver's queue unmarked, so one report it will never take
// holds up no later one. (The LIS link counts refusals and drops apart, and
// a drop only once the LIS had shown itself up.)
constexpr int kSendsPerReport = 4;

// Sets the receiver's mark on the report and writes that column alone on the
// row with the report's key. The receivers mark the same row from their own
// threads, each from a copy of its own, so no mark writes back the others'
// columns; a row deleted meanwhile stays deleted. The write goes through
// the database's writer (the thread that runs the prunes), so a prune never
// makes it meet a lock; the caller waits for it at most markWaitMs (an
// error past it: the mark stays queued and is written all the same). A
// report read from a database that has been replaced since (an import) is
// not marked: its key may be another report's in the file there now (an
// error, and the main log says so).
QSqlError markSent(TestReport& report, SentMark receiver, bool sent = true);
constexpr int kMarkWaitMs = 60000;
