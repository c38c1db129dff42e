#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One saved test to re-analyse offline.
struct BloodTypeSimulationData
{
    QString taskId;      // the task folder relative to the scanned folder; names the output sub-folder
    QString comparePath; // full path of "compare.png"
    QString finishPath;  // full path of "finish.png"
    bool valid = true;   // false: reported as failed with `error`, nothing loaded
    QString error;
};

// The outcome of one re-analysed task.
struct BloodTypeSimulationResult
{
    QString taskId;
    bool success = false;        // a verdict other than invalid
    bool codeReadFailed = false; // no blood-typing code in compare.png; analysed as a cat card
    int result = BloodResultInvalid; // EBloodTypeResult
    QString resultText;
    QString error;               // empty on success
    double seconds = 0;
};

Q_DECLARE_METATYPE(BloodTypeSimulationResult)
Q_DECLARE_METATYPE(QList<BloodTypeSimulationResult>)
