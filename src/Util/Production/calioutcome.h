#pragma once

#include <QString>

// How a calibration ended, as the production record keeps it: a failure
// after which the board keeps what it had differs from one after which its
// stored values are not known, and from one that stored nothing at all. A
// value beside the failure text, never read out of the text.
enum class CaliOutcome {
    Passed,
    // Failed after its saved write: the values the board had are saved again
    // and the board confirmed them.
    Failed,
    // Failed before anything was saved, the values in use confirmed back:
    // this run changed nothing the board keeps.
    NothingStored,
    // What the board keeps, or has in use, is not known.
    StoredUnknown,
};

// What every calibration returns: how it ended and the failure text to show
// (empty on a pass).
struct [[nodiscard]] CaliResult
{
    CaliOutcome outcome = CaliOutcome::NothingStored;
    QString text;
};
