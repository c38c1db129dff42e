#pragma once

#include "Database/DeviceSelfCheckReport.h"
#include "ElecBox/samplerawdata.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// The fault service: fault tests on measurement frames, fault and self-check
// records, and the device state with its status lamp. Class-level only.
class ErrorCodeInterface
{
public:
    // --- Fault tests on frames (any thread) ---------------------------------

    // A pump voltage above threshold in each of the last five frames.
    static bool isPumpVotFault(QList<SampleRawData> frames, int threshold);
    // An LED reading outside [low, high] in each of the last five frames.
    static bool isLedFault(QList<SampleRawData> frames, int low, int high);
    // A channel pressure of magnitude above 2900 Pa in each of the last five frames.
    static bool isPressureFault(QList<SampleRawData> frames);

    // --- Open faults and the device state -----------------------------------

    // True when no unsolved fault of the type is stored.
    static bool checkFaultCode(DeviceSelfCheckReport::SelfCheckType type);
    // checkFaultCode for types 0, 1 and 2, stopping at the first false.
    static bool isDevStateOk();
    // Device state 1 (lamp ready) or 3 (lamp fault) from the open faults. When
    // the fault table cannot be read the previous state stays.
    static void updateDevState();

    // --- Recording ----------------------------------------------------------

    // Stores one self-check (or test-fault) report, keeps at most 100
    // reports, records the new faults, solves the ones no longer reported and
    // updates the device state.
    static void saveSelfCheckToDb(DeviceSelfCheckReport::SelfCheckType type, QStringList codes,
                                  QMap<QString, QString> descriptions);
    static void saveErrCodeToDb(QStringList codes, QMap<QString, QString> descriptions,
                                std::shared_ptr<DeviceSelfCheckReport> report);
    static void solveFault(DeviceSelfCheckReport::SelfCheckType type, QStringList codes);

    // At start-up: without a usable cipher key file every run file is
    // refused, so its absence is an open boot fault (kCipherKeyFault) until
    // a start with the key solves it. Returns whether the key is there.
    static bool checkCipherKey();

    // The boot check's texts of "E001.1" to "E001.8" and of the key-file
    // fault (translated). They describe such a code when the caller's own
    // table has no text for it.
    static QMap<QString, QString> bootCheckTexts();

    static constexpr const char* kCipherKeyFault = "E001.9";

private:
    ErrorCodeInterface() = default;
};
