#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"
#include "Analyse/BloodType/bloodtypesimulationdata.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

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
    // Tests only: the search time of DecodeDataMatrix in ms (1000 on the
    // instrument). On a loaded machine a readable code can take longer.
    static void SetDecodeLimitMs(int ms);
    // The search time DecodeDataMatrix gives the library, in ms.
    static int DecodeLimitMs();

    // The tasks of a folder of saved tests (a USB stick): every folder below
    // it that holds "compare.png" or "finish.png", by name, with its path
    // relative to `folder` as task id. A task or photograph that a link
    // carries out of `folder` is logged and left out.
    static QList<BloodTypeSimulationData> CollectTasks(const QString& folder);

    // Empty when `relative` names a place inside `root`; otherwise why not:
    // an empty or absolute path, a ".." step, or (where it exists) a link that
    // leads out of `root`. An empty root is checked by the text alone.
    static QString TaskPathProblem(const QString& root, const QString& relative);

    // The export of a re-analysis: a header line and one line per result,
    // its texts spreadsheet-safe (CsvCell).
    static QStringList ResultsCsv(const QList<BloodTypeSimulationResult>& results);

private:
    BloodTypeSimulationSupport() = default;
};
