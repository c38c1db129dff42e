#pragma once

// Stored QC runs as the QC lists show them, for tests and the screenshots:
// plain records, not yet stored (insert them with qx::dao::insert). All are
// visible; times are local.

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>

class QCReport;

namespace tqtest {

// A measured QC run of 1 (aPTT), 2 (aPTT, PT) or 4 (aPTT, PT, FIB, TT)
// sub-items, level 1, under the Chinese panel name; passed or failed.
QSharedPointer<QCReport> qcRun(const QString& lot, const QDateTime& time, int subItems = 4, bool passed = true);

// A QC run that ended in an error: the code, ":" and the message.
QSharedPointer<QCReport> qcError(const QString& lot, const QDateTime& time,
                                 const QString& text = QStringLiteral("E011:加样超时，请重新检测"));

// `count` runs, one hour apart going back from `newest`, cycling through
// four sub-items passed, two passed, one failed and an error; lots
// "QC0001" upwards, the newest first.
QList<QSharedPointer<QCReport>> qcMix(int count, const QDateTime& newest);

} // namespace tqtest
