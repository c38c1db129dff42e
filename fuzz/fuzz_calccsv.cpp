// The R&D page's re-analysis file: any bytes as a raw-data file, the frames
// its lines give and what the page relies on of them.

#include "fuzzcheck.h"

#include "Util/Production/calccsv.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QStringList lines = CalcCsv::linesOf(bytes);
    check(lines.size() <= bytes.size());
    const QList<SampleRawData> frames = CalcCsv::framesOf(lines);
    check(frames.size() <= lines.size() + CalcCsv::kFillerFrames);

    int data_frames = 0;
    for (const QString& line : lines)
        data_frames += line.count(QLatin1Char(',')) >= CalcCsv::kFrameFields - 1 ? 1 : 0;
    check(frames.size() >= data_frames);
    const int fillers = frames.size() - data_frames;
    check(fillers == 0 || fillers == CalcCsv::kFillerFrames);

    // Every frame carries the five pressures the algorithm reads, each with
    // the frame's index; a data frame its drive and optical values.
    for (int i = 0; i < frames.size(); ++i) {
        const SampleRawData& f = frames.at(i);
        check(f.pressureList.size() == 5);
        for (const auto& p : f.pressureList)
            check(p.first == f.pressureList.first().first);
        if (i < data_frames) {
            check(f.pwmList.size() == 5);
            check(f.ledList.size() == 11);
        } else {
            check(f.status == 0 && f.pwmList.isEmpty() && f.ledList.isEmpty());
            // Numbered on from the last frame, without wrapping.
            check(qint64(f.pressureList.first().first) == qint64(frames.at(data_frames - 1).pressureList.first().first)
                                                      + (i - data_frames + 1));
        }
    }
    return 0;
}
