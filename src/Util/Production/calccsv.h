#pragma once

#include "ElecBox/samplerawdata.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The raw-data files the R&D page runs again through the coagulation
// algorithm: plain text, one frame a line in the raw-data column order
// (status, index, ch1..ch5, pwm1..pwm5, led1..led11, then columns that are
// not read), the header line included.
namespace CalcCsv {

// Fields a line needs to become a frame.
constexpr int kFrameFields = 23;
// Empty frames after a file's last frame, so the algorithm sees its end.
constexpr int kFillerFrames = 500;
// The longest run (540 s at 100 frames a second) written in the widest
// number forms stays below 25 MB: a larger file is none of the
// instrument's and is refused before it is read.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

enum class Read { Ok, Unreadable, TooLarge };

// The file's lines (line ends removed); nothing for a file that cannot be
// opened or is larger than kMaxFileBytes.
Read readLines(const QString& path, QStringList& lines);

// The lines of a file's bytes, as readLines gives them.
QStringList linesOf(const QByteArray& bytes);

// The frames the lines give: one per line of at least kFrameFields fields
// (fields that are not numbers read as 0), then, when the last line has
// that many fields, kFillerFrames empty frames numbered on from its index.
// A last index too close to the top of int for them gives no fillers.
QList<SampleRawData> framesOf(const QStringList& lines);

} // namespace CalcCsv
