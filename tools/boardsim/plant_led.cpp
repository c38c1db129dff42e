/*
 * Computes the LED values of each sample frame from settings made by text commands. command()
 * stores the settings per LED, and fill() then picks one source for each value: a cycle list
 * first, then a fixed value, then the model driven by the plant's current. fill() also counts down
 * to a card pull and raises a flag, which takePull() hands over once. Noise comes from one
 * generator shared by the LEDs, so its sequence depends on the order in which they are filled.
 */
#include "plant_led.h"

#include "productionplant.h"

#include "ElecBox/samplerawdata.h"

#include <QtGlobal>

#include <cmath>

PlantLed::PlantLed()
{
    reset();
}

void PlantLed::reset()
{
    for (Led& l : m_leds)
        l = Led();
    m_noise = 0;
    m_seed = 1;
    m_pullAt = 0;
    m_pullWhenLed = -1;
    m_pullWhenCurrent = 0;
    m_pullNow = false;
}

// An empty list is the error result: a word that is neither "all" nor a number in 0..10 selects
// nothing, and command() then rejects the line.
QList<int> PlantLed::ledsOf(const QString& word) const
{
    if (word == QLatin1String("all")) {
        QList<int> all;
        for (int i = 0; i < kLeds; ++i)
            all << i;
        return all;
    }
    bool ok = false;
    const int led = word.toInt(&ok);
    if (!ok || led < 0 || led >= kLeds)
        return {};
    return {led};
}

bool PlantLed::command(const QStringList& words)
{
    const QString what = words.value(0);
    if (what == QLatin1String("reset")) {
        reset();
        return true;
    }
    bool ok = false;
    if (what == QLatin1String("noise")) {
        const int amplitude = words.value(1).toInt(&ok);
        if (!ok || amplitude < 0)
            return false;
        m_noise = amplitude;
        const quint32 seed = words.value(2).toUInt(&ok);
        // A missing, unreadable or zero seed becomes 1, so "noise 5" and "noise 5 1" give the same
        // run.
        m_seed = ok && seed != 0 ? seed : 1;
        return true;
    }
    if (what == QLatin1String("pullat")) {
        const int n = words.value(1).toInt(&ok);
        if (!ok || n < 0)
            return false;
        m_pullAt = n;
        m_pullWhenLed = -1;
        if (words.value(2) == QLatin1String("when")) {
            bool okCurrent = false;
            const int led = words.value(3).toInt(&ok);
            const int current = words.value(4).toInt(&okCurrent);
            if (!ok || !okCurrent || led < 0 || led >= kLeds)
                return false;
            m_pullWhenLed = led;
            m_pullWhenCurrent = current;
        }
        return true;
    }
    // The keywords handled above take no LED as their first argument; from here on word 1 must
    // name one LED or "all".
    const QList<int> leds = ledsOf(words.value(1));
    if (leds.isEmpty())
        return false;
    const QString arg = words.value(2);
    if (what == QLatin1String("gain")) {
        const double gain = arg.toDouble(&ok);
        if (!ok || gain < 0.0)
            return false;
        for (int i : leds)
            m_leds[i].gain = gain;
        return true;
    }
    if (what == QLatin1String("offset")) {
        const int offset = arg.toInt(&ok);
        if (!ok)
            return false;
        for (int i : leds)
            m_leds[i].offset = offset;
        return true;
    }
    if (what == QLatin1String("fixed")) {
        // "off" is stored as -1, which fill() reads as no fixed value. ok stays false in that
        // case, hence the second test for "off" below.
        const int value = arg == QLatin1String("off") ? -1 : arg.toInt(&ok);
        if (arg != QLatin1String("off") && (!ok || value < 0 || value > 65535))
            return false;
        for (int i : leds)
            m_leds[i].fixed = value;
        return true;
    }
    if (what == QLatin1String("neverhold")) {
        if (arg != QLatin1String("on") && arg != QLatin1String("off"))
            return false;
        for (int i : leds) {
            m_leds[i].neverHold = arg == QLatin1String("on");
            // Restarting the count puts the first raised value on the third frame after this
            // command.
            m_leds[i].frames = 0;
        }
        return true;
    }
    if (what == QLatin1String("cycle")) {
        QList<int> values;
        if (arg != QLatin1String("off")) {
            // The values start after the keyword and the LED. They are all parsed before an LED is
            // touched, so a bad one leaves the old cycle in place; "off" passes on an empty list,
            // which ends cycling.
            for (const QString& w : words.mid(2)) {
                const int v = w.toInt(&ok);
                if (!ok || v < 0 || v > 65535)
                    return false;
                values << v;
            }
            if (values.isEmpty())
                return false;
        }
        for (int i : leds) {
            m_leds[i].cycle = values;
            m_leds[i].frames = 0;
        }
        return true;
    }
    return false;
}

int PlantLed::noise()
{
    if (m_noise <= 0)
        return 0;
    // A small linear congruential generator: the same seed gives the same run.
    m_seed = m_seed * 1103515245u + 12345u;
    // Amplitude 5 gives a span of 11: the remainder 0..10 less 5 is -5..5. The shift drops the low
    // bits, which repeat after short periods in such a generator.
    const int span = 2 * m_noise + 1;
    return int((m_seed >> 8) % quint32(span)) - m_noise;
}

void PlantLed::fill(SampleRawData& frame, const ProductionPlant& plant)
{
    // The indexed writes below need existing entries, so a short list is padded first; entries
    // beyond the eleventh are left alone.
    while (frame.ledList.size() < kLeds)
        frame.ledList.append(0);
    for (int i = 0; i < kLeds; ++i) {
        Led& l = m_leds[i];
        int value = 0;
        if (!l.cycle.isEmpty()) {
            // Three values are read at indexes 0, 1, 2, 0 and so on. Noise is not added here, so
            // the frames hold exactly the values given.
            value = l.cycle.at(l.frames++ % l.cycle.size());
        } else if (l.fixed >= 0) {
            value = l.fixed + noise();
        } else {
            // The byte the board holds is the current it drives.
            const int current = plant.param(i + 1);
            value = int(std::lround(l.offset + l.gain * current)) + noise();
            // The counter moves only while neverHold is set and the model is in use; frames 3, 6,
            // 9 get the extra 300.
            if (l.neverHold && ++l.frames % 3 == 0)
                value += 300;
        }
        frame.ledList[i] = qBound(0, value, 65535);
    }
    // Clearing the LED latches the condition, so the count goes on even if the current changes
    // later. This runs before the countdown, so the matching frame counts too: with n = 1 it is
    // the one that sets the flag.
    if (m_pullWhenLed >= 0 && plant.param(m_pullWhenLed + 1) == m_pullWhenCurrent)
        m_pullWhenLed = -1;
    if (m_pullWhenLed < 0 && m_pullAt > 0 && --m_pullAt == 0)
        m_pullNow = true;
}

bool PlantLed::takePull()
{
    const bool pull = m_pullNow;
    m_pullNow = false;
    return pull;
}
