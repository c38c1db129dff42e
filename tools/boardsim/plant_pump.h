#pragma once

#include <QByteArray>
#include <QStringList>

class ProductionPlant;

// The pumps: while "on", a test start streams frames (status 5, indexes
// from 10001, LEDs and pump voltages a run's checks accept) in which, after
// 100 frames at rest, each of the four channels' pressures oscillates (800 Pa
// sine) with a period that follows the channel's drive values in use,
// T (ids 26-29) and V (ids 66-69):
//
//   period(ch) = base(ch) + 0.1 s x (T - 20) - 0.5 s x (V - 4)
//
// rising with T and falling with V, as the calibration's adjustment expects
// (a short period raises T and lowers V). One T step (2) moves the period by
// 0.2 s, less than the narrowest +-5 % band (0.33 s at 3.3 s), so the search
// cannot step over its band. The default bases start channel 0 a little
// short (3.08 s: T up once), channel 1 a little long (3.52 s: T down once),
// channel 2 more than 20 % short (3.5 s: T up and V down once) and channel
// 3 on its target (5.4 s: kept at T 20, V 4); the search then ends at
// (22, 4) 3.28 s, (18, 4) 3.32 s, (22, 3) 4.2 s and (20, 4) 5.4 s. The
// period never falls below 1.6 s. The phase runs on continuously when the
// period changes.
//
// Control words (after "plant pump"):
//   on | off                      test starts stream the pumps' frames or not (default off)
//   base <ch> <s>                 the channel's period at T 20, V 4
//   period <ch> <s>|follow        a fixed period whatever T and V are / follow them again
//   valleys <ch> <n>              the channel oscillates for n valleys after the test start,
//                                 then rests at 0 Pa (0: no limit; 5: the five-valley mode)
// "plant reset" brings back the defaults (off).
class PlantPump
{
public:
    PlantPump();
    bool command(const QStringList& words);
    // A test start: true when this area streams the test's frames.
    bool testStarts(const ProductionPlant& plant);
    // The payload of frame index of the stream (1 for the first).
    QByteArray frame(int index, const ProductionPlant& plant);
    void testStopped();
    void reset();

    // The period channel ch has with drive values t and v.
    double periodOf(int ch, int t, int v) const;

private:
    struct Channel
    {
        double base = 3.3;
        double fixed = 0.0;   // > 0: the period whatever T and V are
        int valleyLimit = 0;  // 0: no limit
        double phase = 0.0;   // in periods
        int valleys = 0;      // valleys passed since the test start
    };
    bool m_on = false;
    Channel m_ch[4];
};
