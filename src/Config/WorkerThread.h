#pragma once

#include <QThread>

#include <functional>
#include <memory>

// Every thread the program makes is a WorkerThread (or one made by
// create()): it is listed from its construction to its destruction, so the
// program's end stops and waits for each one still running, whatever made
// it and wherever it lives.
class WorkerThread : public QThread
{
    Q_OBJECT

public:
    // name: how the end's log names it when it does not end in time.
    explicit WorkerThread(const QString& name, QObject* parent = nullptr);
    ~WorkerThread() override;

    // A thread running fn, started by the caller.
    static std::unique_ptr<WorkerThread> create(const QString& name, std::function<void()> fn);

    // Asks the work to end at its next safe point. By default the thread's
    // interruption flag (which copies and loops of run() check) and the end
    // of its event loops (which ends its pauses).
    virtual void stopWork();

    // The program's end begins: every worker is asked to stop before any is
    // waited for. From now on stopAsked() holds in every thread, those made
    // later too, and each listed thread that runs has its interruption flag
    // set; event loops are left to their owners' stops, which come in their
    // order.
    static void askAll();

    // askAll(), then asks every listed thread that runs to stop, again as
    // long as any runs (one may start another), and waits until none runs;
    // false when some still ran after limitMs, each of them logged. The end
    // is over when it returns: stopAsked() no longer holds for it.
    static bool stopAll(unsigned long limitMs);

    // The calling thread was asked to stop: the program's stop or end, or a
    // stop of this thread as a worker. A wait for other work ends on it.
    static bool stopAsked();

protected:
    void run() override;

private:
    std::function<void()> m_fn;
};
