#pragma once

#include "Util/Production/productionstatus.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class StatusButton;

// What the calibration and check pages share of a step: the card-code read
// that picks the LED target, the bounded wait for the card check, the
// warning box and the record's save.
namespace ProductionStep {

// The framed look of a page's status line.
QString frameStyle();

// A step row of a page: the status button with its object name and least
// size.
StatusButton* stepRow(QWidget* parent, const char* name, int width, int height);

// The shared modal warning box (button shown).
void warn(const QString& text);

// One code scan and up to four reads of the camera service's last code,
// 1000 ms apart; the code read (empty when none came). Logs "Led card code:".
// Empty too when the page went away meanwhile.
QString readCardCode(QPointer<QWidget> page);

// The LED target of a card code: 2800 for "1991" and "BIZZ", 1400 for
// "BIZY" (case-sensitive); 0 for any other code.
int ledTarget(const QString& code);

// The card check's result outlasts its own limit by far: a check whose
// result never arrives ends the step as a card error after this long (on
// the board's scaled clock).
constexpr int kCardCheckLimitMs = 60000;

// Waits in 100-ms rounds (scaled) while state() is 0; the state then, or -1
// after kCardCheckLimitMs or when the page went away.
int waitCardCheck(QPointer<QWidget> page, const std::function<int()>& state);

// A card check of the page's own: results still queued for the page go by
// first, then the check is started with own set and waited for until the
// page's result slot has set state (1 passed, 2 failed). 2 when the check
// would not start or timed out (then stopped), -1 when the page went away.
// The page's slot takes a result only while own is set, and clears it.
int runCardCheck(QWidget* page, bool& own, int& state);

// Saves the record and shows the stored status on the row. A failed write
// leaves the stored record as it was: the row then says "保存失败" and keeps
// the stored badge. False on a failed write.
bool save(const ProductionStatus& status, StatusButton* row, int shown);

} // namespace ProductionStep
