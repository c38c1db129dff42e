#pragma once

#include "ElecBox/elecframe.h"
#include "ElecBox/samplerawdata.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// What the LED calibration and the LED check share: heating with a card in
// the slot, the temperature gate, LED reads and drive-current steps. Every
// step blocks the calling pool thread; its pauses run on the board's scaled
// clock with the thread's events kept running. A board that sends no frame
// in time ends the step as timed out.
class LedBase
{
public:
    // The outcome of a judgement over fresh frames.
    enum class Outcome { Pass, Fail, TimedOut };

    // The drive-current range of an LED.
    static constexpr int kMinCurrent = 10;
    static constexpr int kMaxCurrent = 60;

    // The next drive current of an LED reading value against target: far off
    // (more than 20 %) halfway toward the top of the range when too dark or
    // toward its bottom when too bright, else one step toward the target;
    // kept within the range.
    static int nextCurrent(int current, int value, int target);

protected:
    LedBase() = default;

    // A sample frame waited for at most this long (ms, scaled): it may take
    // the link's own re-sends of the request.
    static constexpr int kFrameWaitMs = 10000;

    // Asks for the parameter block and returns it once the reply came;
    // nothing when none came within the bound every parameter block has.
    [[nodiscard]] std::optional<McuParamBlock> getElecParam();
    // The newest frame after a sample request; false when none came in time.
    bool getDevRawData(SampleRawData& out);
    // Heats to 37.50 degC with a card in the slot; empty when the heater
    // reached its target.
    QString waitHeat();
    // count heater temperatures above 35 degC spread less than 1 degC.
    Outcome checkTemp(int count);
    // count values of LED led within 50 of target; on Fail value holds the
    // first value outside.
    Outcome checkLedValue(int led, int target, int count, int& value);
    // Writes one LED current (id led + 1).
    void setLedCur(bool save, int led, int current);
    // current = nextCurrent(current, value, target), written unsaved.
    void setNewLedCur(int led, int value, int target, int& current);
    // LEDs 0 to 9 over ten frames: the eight middle values of each within
    // 200 of target. Empty when all pass; one (current, mean) pair per LED
    // that passed before the first failure.
    QString checkAllLed(int target, QList<QPair<int, int> >& results);
    // After heating: the temperature gate (ten values), then measure, then
    // the run file of prefix, Pass when the outcome is empty.
    QString measureAfterHeat(const QString& prefix, const std::function<QString()>& measure);

    static QString cardPulledText();      // untranslated: the heating's text
    static QString cardPulledTextTr();    // translated: the search's text
    static QString tempUnstableText();
};
