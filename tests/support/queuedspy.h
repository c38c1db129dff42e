#pragma once

#include <QCoreApplication>
#include <QMetaMethod>
#include <QSignalSpy>

namespace tqtest {

// A QSignalSpy for a signal emitted on another thread. QSignalSpy records
// each emission directly, on the emitting thread, while the test reads it
// on its own; this one takes each emission queued to the thread that made
// it, so the records are written where they are read. The test's event loop
// (wait(), waitForSignals, the QTRY macros) delivers them. The signal's
// argument types must be known to the meta-type system, as for any queued
// connection.
class QueuedSpy : public QSignalSpy
{
public:
    template <typename Func>
    QueuedSpy(const typename QtPrivate::FunctionPointer<Func>::Object* sender, Func signal)
        : QSignalSpy(sender, signal)
    {
        if (!isValid())
            return;
        // QSignalSpy records in the first method after QObject's own,
        // connected directly; the same method, queued, replaces it.
        const int signalIndex = QMetaMethod::fromSignal(signal).methodIndex();
        const int record = QObject::staticMetaObject.methodCount();
        QMetaObject::disconnect(sender, signalIndex, this, record);
        QMetaObject::connect(sender, signalIndex, this, record, Qt::QueuedConnection);
    }

    // The records once every emission queued so far is taken in: what a
    // check that a signal did not come reads, as the emission it looks for
    // may still wait in the queue.
    const QueuedSpy& delivered()
    {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        return *this;
    }
};

} // namespace tqtest
