#pragma once

#include <QCoreApplication>
#include <QMetaMethod>
#include <QSignalSpy>

namespace tqtest {

// A QSignalSpy for a signal emitted on another thread. QSignalSpy records
// each emission directly, on the emitting thread, while the test reads the
// records on its own; this one takes each emission queued to the thread that
// made it, so the records are written where they are read. Each read below
// first takes in what is queued, so it sees every emission made before it,
// as a direct spy would; the test's event loop (wait(), waitForSignals, the
// QTRY macros) delivers them as well. The signal's argument types must be
// known to the meta-type system, as for any queued connection.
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

    int count() { return delivered().QSignalSpy::count(); }
    int size() { return delivered().QSignalSpy::size(); }
    bool isEmpty() { return delivered().QSignalSpy::isEmpty(); }
    const QList<QVariant>& at(int i) { return delivered().QSignalSpy::at(i); }
    const QList<QVariant>& first() { return delivered().QSignalSpy::first(); }
    const QList<QVariant>& last() { return delivered().QSignalSpy::last(); }
    QList<QVariant> takeFirst() { return delivered().QSignalSpy::takeFirst(); }

private:
    QueuedSpy& delivered()
    {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        return *this;
    }
};

} // namespace tqtest
