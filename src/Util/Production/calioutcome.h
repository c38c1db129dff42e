#pragma once

// How a calibration ended, as the production record keeps it: a failure
// after which the board keeps what it had differs from one after which its
// stored values are not known. A value beside the failure text, never read
// out of the text.
enum class CaliOutcome {
    Passed,
    Failed,
    StoredUnknown,
};
