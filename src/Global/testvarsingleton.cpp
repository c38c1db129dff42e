/*
 * Resets the records of a patient test and of a QC run, and creates the one object that holds
 * both. Its constructor runs both init methods, so the first run starts from the same values as
 * any later one.
 */
#include "Global/testvarsingleton.h"

#include "log/Log.h"

void SampleTestVar::init()
{
    LOG_INFO("main", QStringLiteral("SampleTestVar::init()"));
    pid.clear();
    sampleType.clear();
    animalName.clear();
    animalSexual.clear();
    animalAge.clear();
    ownerName.clear();
    animalType = ANIMAL_UNKNOWN;
    // A default QDateTime is invalid, which marks the time as not set.
    testStartDT = QDateTime();
    testEndDT = QDateTime();
    itemName.clear();
    itemShortName.clear();
    cardLot.clear();
    cardCode.clear();
    cardInfo.init();
    cardType = 0;
    bloodTypeResult = BloodResultNone;
    cardImage = QImage();
    resultList.clear();
    isExpired = false;
    daysOfExpired = 0;
}

void QCTestVar::init()
{
    qcProject.clear();
    qcItemName.clear();
    qcLotNumber.clear();
    qcLevel = 1;
    cardLot.clear();
    cardCode.clear();
    cardInfo.init();
    subItemNames.clear();
    detectResults.clear();
    qcRanges.clear();
    qcPassed = false;
}

TestVarSingleton::TestVarSingleton()
{
    sampleVar.init();
    qcVar.init();
}

TestVarSingleton* TestVarSingleton::getInstance()
{
    // Built on the first call, thread-safe since C++11; callers must not delete it.
    static TestVarSingleton instance;
    return &instance;
}
