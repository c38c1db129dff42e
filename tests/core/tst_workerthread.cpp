// The program's threads are listed where they are made, so its end stops
// and waits for each one still running.

#include "TestSupport.h"

#include "Config/Config.h"
#include "Config/StopRequest.h"
#include "Config/WorkerThread.h"
#include "log/Log.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSemaphore>

#include <atomic>

namespace {

// Works until it is asked to stop, as a copy looks between its chunks
// (a chunk here is only a yield: no pause of its own).
class Looping : public WorkerThread
{
public:
    Looping() : WorkerThread(QStringLiteral("looping")) {}

protected:
    void run() override
    {
        while (!isInterruptionRequested())
            QThread::yieldCurrentThread();
    }
};

// Waits in a loop of its own until its thread is asked to stop (the stop
// ends the thread's loops; one asked before it runs returns at once).
void untilStopped()
{
    QEventLoop loop;
    loop.exec();
}

} // namespace

class TestWorkerThread : public QObject
{
    Q_OBJECT

private slots:
    void init() { spdlog_init(); }
    void cleanup() { spdlog_deinit(); }

    // Threads of every kind the program makes: a service's event loop, a
    // loop that looks at its stop, a function of its own, a long pause on
    // a worker; one on the stack, one on the heap.
    void stopAllStopsEveryRunningThread()
    {
        WorkerThread loop(QStringLiteral("event loop"));
        auto looping = std::make_unique<Looping>();
        const std::unique_ptr<WorkerThread> pause
            = WorkerThread::create(QStringLiteral("pause"), [] { Config::msSleep(600000); });
        WorkerThread idle(QStringLiteral("never started"));
        loop.start();
        looping->start();
        pause->start();
        QTRY_VERIFY(loop.isRunning() && looping->isRunning() && pause->isRunning());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(WorkerThread::stopAll(20000));
        QVERIFY(loop.isFinished());
        QVERIFY(looping->isFinished());
        QVERIFY(pause->isFinished());
        QVERIFY(!idle.isRunning());
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }

    // A thread that starts another as it stops: that one is stopped too.
    void aThreadStartedWhileStoppingIsStoppedToo()
    {
        Looping second;
        const std::unique_ptr<WorkerThread> first = WorkerThread::create(QStringLiteral("first"), [&second] {
            untilStopped();
            second.start();
        });
        first->start();
        QTRY_VERIFY(first->isRunning());
        QVERIFY(WorkerThread::stopAll(20000));
        QVERIFY(first->isFinished());
        QVERIFY(second.isFinished());
    }

    // One that does not end in time is named in the log; stopAll says so.
    void aThreadThatDoesNotEndIsNamed()
    {
        QSemaphore release;
        const std::unique_ptr<WorkerThread> stubborn =
            WorkerThread::create(QStringLiteral("stubborn"), [&release] { release.acquire(); });
        stubborn->start();
        QTRY_VERIFY(stubborn->isRunning());
        QVERIFY(!WorkerThread::stopAll(200));
        QVERIFY(tqtest::logText("main").contains("threads still running: stubborn"));
        release.release();
        QVERIFY(stubborn->wait(20000));
    }

    // The end asks every worker before it waits for any: one that only
    // looks at stopAsked() between its files ends while it is waited for,
    // one started after the ask sees it at once, and the end is over once
    // stopAll returns.
    void askAllAsksBeforeAnyWait()
    {
        const std::unique_ptr<WorkerThread> copying = WorkerThread::create(QStringLiteral("copying"), [] {
            while (!WorkerThread::stopAsked())
                QThread::yieldCurrentThread();
        });
        copying->start();
        QTRY_VERIFY(copying->isRunning());
        WorkerThread::askAll();
        QVERIFY(copying->wait(20000));
        std::atomic<int> seen{-1};
        const std::unique_ptr<WorkerThread> later =
            WorkerThread::create(QStringLiteral("later"), [&seen] { seen = WorkerThread::stopAsked() ? 1 : 0; });
        later->start();
        QVERIFY(later->wait(20000));
        QCOMPARE(int(seen), 1);
        QVERIFY(WorkerThread::stopAll(20000));
        QVERIFY(!WorkerThread::stopAsked());
    }

    // A wait for other work ends on the program's stop or on its own.
    void stopAskedSeesBothStops()
    {
        QVERIFY(!WorkerThread::stopAsked());
        StopRequest::set(15);
        QVERIFY(WorkerThread::stopAsked());
        StopRequest::clear();
        std::atomic<int> seen{-1};
        const std::unique_ptr<WorkerThread> t = WorkerThread::create(QStringLiteral("asked"), [&seen] {
            untilStopped();
            seen = WorkerThread::stopAsked() ? 1 : 0;
        });
        t->start();
        QTRY_VERIFY(t->isRunning());
        t->stopWork();
        QVERIFY(t->wait(20000));
        QCOMPARE(int(seen), 1);
    }

    // No thread of the program is made around the list: a plain QThread
    // (derived, held, created) would outlive the end's "worker threads
    // stopped".
    void noThreadIsMadeAroundTheList()
    {
        const QRegularExpression raw(
            QStringLiteral("public\\s+QThread\\b|\\bQThread\\s+[A-Za-z_]\\w*\\s*[;{(]|QThread::create\\b|new\\s+QThread\\b"));
        QStringList found;
        QDirIterator it(QStringLiteral(TQ_SRC_DIR "/src"), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).baseName() == QLatin1String("WorkerThread"))
                continue;
            const QStringList lines = QString::fromUtf8(tqtest::readFile(path)).split('\n');
            for (int i = 0; i < lines.size(); ++i)
                if (raw.match(lines.at(i)).hasMatch())
                    found << QStringLiteral("%1:%2: %3").arg(path).arg(i + 1).arg(lines.at(i).trimmed());
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
};

TQ_TEST_MAIN(TestWorkerThread)
#include "tst_workerthread.moc"
