#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"

#include <QDate>
#include <QImage>
#include <QString>

// Helpers shared by the blood-typing run, the offline re-analysis, the
// result service, the card-code parser and the camera service's code reading.
class BloodTypeSimulationSupport
{
public:
    // The translated text of a verdict; empty for 0 and any value outside 1..6.
    static QString ResultText(EBloodTypeResult result);

    // Checks a blood-typing card code ("20", species, "1", year and month
    // letters, day, validity months; the first line before any "_"). On
    // success gives the project and the production date; on failure false
    // with project 0 and a null date.
    static bool ParseProject(const QString& code, EBloodTypeProject& project, QDate& productionDate);

    // The text of the first Data Matrix symbol found in the image within one
    // second, empty when none was decoded.
    static QString DecodeDataMatrix(const QImage& image);

private:
    BloodTypeSimulationSupport() = default;
};
