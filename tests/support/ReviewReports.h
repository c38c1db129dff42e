#pragma once

// Stored patient results as the review lists show them, for tests, the
// screenshots and the benchmark: plain records, not yet stored (insert them
// with qx::dao::insert). All are visible; times are local.

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>

class TestReport;

namespace tqtest {

// A coagulation result of 1 (aPTT), 2 (aPTT, PT) or 4 (aPTT, PT, FIB, TT)
// sub-items inside their ranges, under the Chinese panel name.
QSharedPointer<TestReport> reviewCoagulation(const QString& pid, const QDateTime& end, int subItems = 4);

// A blood-typing result: card type 2 with its verdict text.
QSharedPointer<TestReport> reviewBloodTyping(const QString& pid, const QDateTime& end,
                                             const QString& verdict = QStringLiteral("DEA 1.1+"));

// A test that ended in an error: the code, ":" and the message, flagged.
QSharedPointer<TestReport> reviewError(const QString& pid, const QDateTime& end,
                                       const QString& text = QStringLiteral("E011:加样超时，请重新检测"));

// `count` results, one minute apart going back from `newest`, cycling
// through four sub-items, one, two, a blood typing and an error; sample IDs
// "R0001" upwards, the newest first.
QList<QSharedPointer<TestReport>> reviewMix(int count, const QDateTime& newest);

// Report i of an instrument's history as a data import brings it back: a
// test every 731 s from `first`, coagulation reports of four items and, one
// in ten, a blood typing, of every species, sent and unsent, a few expired
// or invalid.
QSharedPointer<TestReport> historyReport(int i, const QDateTime& first);

} // namespace tqtest
