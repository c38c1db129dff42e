#pragma once

// The LEDs: each photodiode value follows its LED's drive current in use
// (parameter id led + 1): value = offset + gain x current, plus noise,
// within 0..65535. Defaults: gain 100 per unit of current, offset 0, no
// noise, so the board's stored currents 20..29 read 2000..2900.
//
// Control words (after "plant led"; <led> is 0..10 or "all"):
//   gain <led> <per-unit>       value per unit of drive current (may be 0: a dead LED)
//   offset <led> <value>        value at current 0
//   noise <amplitude> [seed]    each value off by a pseudo-random amount in
//                               -amplitude..+amplitude (0: none; fixed seed, so a
//                               run repeats)
//   fixed <led> <value>|off     the LED reads that value whatever its current
//   neverhold <led> on|off      every third frame of that LED reads 300 above
//                               its model, so no ten frames in a row stay near
//                               any value
//   cycle <led> <v1> <v2>...|off  the LED's frames read these values in turn,
//                               again and again (so any run of as many frames holds
//                               each once)
//   pullat <n> [when <led> <current>]
//                               the card is pulled right after the n-th sample reply
//                               from now (1: the next one), or from the first reply
//                               with that LED's current in use at <current>; 0 cancels
//   reset                       the defaults
// Runs in the simulator's thread (commands and frames alike).

#include <QList>
#include <QStringList>

struct SampleRawData;
class ProductionPlant;

class PlantLed
{
public:
    static constexpr int kLeds = 11;

    PlantLed();
    bool command(const QStringList& words);
    void fill(SampleRawData& frame, const ProductionPlant& plant);
    void reset();
    // True once when the card is to be pulled after the frame just filled.
    bool takePull();

private:
    struct Led
    {
        double gain = 100.0;
        int offset = 0;
        int fixed = -1;        // < 0: follows the current
        bool neverHold = false;
        QList<int> cycle;
        int frames = 0;        // frames filled, for neverhold and cycle
    };
    // The LEDs a word names; empty when it names none.
    QList<int> ledsOf(const QString& word) const;
    int noise();

    Led m_leds[kLeds];
    int m_noise = 0;
    quint32 m_seed = 1;
    int m_pullAt = 0;
    int m_pullWhenLed = -1;    // counting starts once this LED's current is m_pullWhenCurrent
    int m_pullWhenCurrent = 0;
    bool m_pullNow = false;
};
