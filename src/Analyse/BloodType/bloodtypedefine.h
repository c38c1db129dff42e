#pragma once

#include <QMetaType>
#include <QString>

// Which kind of blood-typing card is tested. Only 1 and 2 are projects; 0 is
// what the parsed card-code record holds for every other card.
enum EBloodTypeProject {
    BloodProjectNone = 0,
    BloodProjectDog = 1, // DEA 1.1 typing
    BloodProjectCat = 2  // A/B typing
};

// The verdict of a blood-typing test. A dog card only gives 1, 2 or 6, a cat
// card only 3, 4, 5 or 6; 0 means the run ended before a verdict.
enum EBloodTypeResult {
    BloodResultNone = 0,
    BloodResultDeaPositive = 1,
    BloodResultDeaNegative = 2,
    BloodResultA = 3,
    BloodResultB = 4,
    BloodResultAB = 5,
    BloodResultInvalid = 6
};

// What a finished blood-typing run hands back to the testing page. A
// non-empty error is a failed test whatever result holds; an error that
// begins with "E0" is an instrument fault code.
struct SBloodTypeResult
{
    QString taskId;    // the run's task id, "yyyyMMddhhmmss" from the testing page
    QString error;     // empty on success; a failure text or a fault code "E0..."
    QString imagePath; // full path of the run's "finish.png", empty when it failed early
    int result = BloodResultNone; // EBloodTypeResult; 0 unless the analysis ran to its end
};

Q_DECLARE_METATYPE(SBloodTypeResult)

