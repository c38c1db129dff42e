#pragma once

// Synthetic measurement frames of a coagulation card, for tests, benchmarks
// and the simulated board.
//
// A run is: sample-intake (status 2), fixed-sample (3) and waste (4) frames,
// then measuring frames (status 5) whose frame index starts at 10000, at
// 50 frames per second. Each of the four optical channels oscillates (a sine
// of `periodPoints` frames) with an amplitude that stays at its baseline and
// then rises linearly by `rise` x baseline over `riseSeconds`, placed so that
// the amplitude reaches 1.2 x baseline at the channel's clotting time as the
// analysis counts it (seconds from the first rising zero crossing, plus 2 s).
// The amplitude stays at its baseline while the analysis measures the
// baseline (to `baselineEnd`); a clotting time too short for that (under
// about 11.5 s with the defaults) gets a steeper rise begun there.
// Channel 5 carries pressure noise only. Noise is Gaussian and seeded.

#include "ElecBox/samplerawdata.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace tqtest {

struct SyntheticChannel
{
    double clotSeconds = -1.0;   // < 0: the amplitude never rises
    double amplitude = 300.0;    // Pa, baseline amplitude of the oscillation
    double rise = 1.0;           // the amplitude grows to (1 + rise) x baseline
    double riseSeconds = 30.0;   // duration of that growth
    double noise = 0.0;          // Pa, standard deviation
    bool oscillates = true;      // false: no oscillation (an empty or blocked channel)
    double offset = 0.0;         // Pa added to every value
    double stopSeconds = -1.0;   // >= 0: from then on the pressure is held at 1600 Pa
};

struct SyntheticRun
{
    QList<SyntheticChannel> channels {SyntheticChannel(), SyntheticChannel(), SyntheticChannel(),
                                      SyntheticChannel()};
    double measureSeconds = 360.0;
    int framesPerSecond = 50;
    int periodPoints = 100;      // frames per oscillation (>= 76)
    std::uint32_t seed = 1;
    int intakeFrames = 100;      // status 2 (0 leaves the stage out)
    int fixedFrames = 150;       // status 3: pumps moving, then 50 stable frames
    int wasteFrames = 100;       // status 4
};

class SyntheticFrames
{
public:
    explicit SyntheticFrames(const SyntheticRun& run);

    // Every frame of the run, in board order.
    QList<SampleRawData> all() const;
    // The frames of the sample-handling stages (status 2, 3, 4).
    QList<SampleRawData> stageFrames() const;
    // Measuring frame k (0-based; frame index 10000 + k).
    SampleRawData measuringFrame(int k) const;
    int measuringFrameCount() const;

    // A frame that passes every on-line check, with the given status,
    // frame index and channel pressures.
    static SampleRawData plainFrame(int status, int frameIndex, const QList<double>& pressures = {});

    // The 69-byte payload of the board's sample report that the link decodes
    // to this frame, at the wire's resolution (about 1 Pa, 0.01 degC).
    static QByteArray boardPayload(const SampleRawData& frame);
    // Writes every frame of the run as the simulated board's stream file
    // (one payload per line in hexadecimal); false when it cannot be written.
    bool writeBoardStream(const QString& path) const;

    // The measuring index at which the amplitude of a channel with this
    // clotting time reaches 1.2 x its baseline.
    static double clotIndex(double clotSeconds, int periodPoints);
    // The measuring index up to which the amplitude stays at its baseline.
    static double baselineEnd(int periodPoints);

private:
    double channelValue(int ch, int k) const;
    double gauss(std::uint64_t key) const;

    SyntheticRun m_run;
};

} // namespace tqtest
