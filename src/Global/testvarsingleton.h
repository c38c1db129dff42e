#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"
#include "Global/animaltype.h"
#include "Util/QRCode/testcardqrcodeinfo.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>

// The patient test in progress. Copied member by member: the testing page,
// the report writers and the raw-data file take copies so that later changes
// of the live record do not reach them.
class SampleTestVar
{
public:
    QString pid;
    QString sampleType;      // sample type text of the card code
    QString animalName;
    QString animalSexual;    // text of the sex choice
    QString animalAge;       // typed age and its unit, empty without age
    QString ownerName;       // no page sets it
    EAnimalType animalType = ANIMAL_UNKNOWN;
    QDateTime testStartDT;
    QDateTime testEndDT;
    QString itemName;        // the panel, sub-items separated by "/"
    QString itemShortName;
    QString cardLot;
    QString cardCode;
    TestCardQRcodeInfo cardInfo;
    int cardType = 0;        // 1 coagulation, 2 blood typing
    EBloodTypeResult bloodTypeResult = BloodResultNone;
    QImage cardImage;        // locating image of a blood-typing card
    QStringList resultList;  // outcome texts of the run
    bool isExpired = false;
    int daysOfExpired = 0;

    // Back to the reset values (logs "SampleTestVar::init()").
    void init();
};

// The QC run in progress.
class QCTestVar
{
public:
    QString qcProject;      // the panel, sub-items separated by "/"
    QString qcItemName;     // short name of the panel
    QString qcLotNumber;
    int qcLevel = 1;        // 1 or 2
    QString cardLot;
    QString cardCode;
    TestCardQRcodeInfo cardInfo;
    QDateTime detectTime;   // kept by init()
    QString subItemNames;   // ";"-joined, of the stored result
    QString detectResults;  // ";"-joined, of the stored result
    QString qcRanges;       // "lo~hi;" per item, replaced by the stored ranges
    bool qcPassed = false;
    int animalType = ANIMAL_DOG; // kept by init(): QC runs are evaluated as dog

    // Back to the reset values; detectTime and animalType are kept.
    void init();
};

// The one process-wide record of what the instrument is doing right now.
// Members are used directly by name. The card status and the device state
// are written from several threads (board link, pages, fault service) and
// are atomic; the rest is written in the GUI thread, or is complete before a
// worker that reads it starts.
class TestVarSingleton
{
public:
    static TestVarSingleton* getInstance();

    // 0 no card, 1 inserted and not taken up, 2 put aside, 3 check passed.
    std::atomic<int> cardStatus{0};
    // 0 patient test, 1 QC run, 2 self-check.
    int testMode = 0;
    // 1 normal, 2 a run is in progress, 3 fault; 0 until the boot screen.
    std::atomic<int> devState{0};
    // R&D switches.
    bool closeCamera = false;
    bool showVer = false;
    bool showDst = false;
    SampleTestVar sampleVar;
    QCTestVar qcVar;
    bool selfCheckCardRead = false;
    bool fromFaultPage = false;

    TestVarSingleton(const TestVarSingleton&) = delete;
    TestVarSingleton& operator=(const TestVarSingleton&) = delete;

private:
    TestVarSingleton();
};
