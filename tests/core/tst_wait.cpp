// Waiting without blocking: the caller's event loop keeps running.

#include "TestSupport.h"

#include "Config/Config.h"

#include <QElapsedTimer>

#include <atomic>

class TestWait : public QObject
{
    Q_OBJECT

private slots:
    void msSleepKeepsTheEventLoopRunning()
    {
        int fired = 0;
        QTimer t;
        t.setInterval(10);
        connect(&t, &QTimer::timeout, [&] { ++fired; });
        t.start();
        QElapsedTimer clock;
        clock.start();
        Config::msSleep(200);
        QVERIFY(clock.elapsed() >= 200);
        QVERIFY2(fired >= 5, qPrintable(QString::number(fired)));
    }

    // A pause may end late on a busy machine, never early. Lengths that a
    // coarse timer would round to a nearby boundary (it may move them by up
    // to 5 %), several times over so that one early end is sure to show.
    void pausesNeverEndEarly_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("210 ms") << 210;
        QTest::newRow("330 ms") << 330;
        QTest::newRow("1010 ms") << 1010;
    }
    void pausesNeverEndEarly()
    {
        QFETCH(int, ms);
        const int rounds = qMax(1, 1500 / ms);
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            Config::msSleep(unsigned(ms));
            const qint64 ns = clock.nsecsElapsed();
            QVERIFY2(ns >= qint64(ms) * 1000000, qPrintable(QString("%1 ns for %2 ms").arg(ns).arg(ms)));
        }
    }

    void msSleepZeroHandlesPendingEvents()
    {
        bool delivered = false;
        QMetaObject::invokeMethod(this, [&] { delivered = true; }, Qt::QueuedConnection);
        Config::msSleep(0);
        QVERIFY(delivered);
    }

    void nestedSleepsReturn()
    {
        bool inner = false;
        QTimer::singleShot(20, [&] { Config::msSleep(50); inner = true; });
        Config::msSleep(150);
        QVERIFY(inner);
    }

    void flagSetBeforeReturnsAtOnceWithoutEvents()
    {
        bool delivered = false;
        QMetaObject::invokeMethod(this, [&] { delivered = true; }, Qt::QueuedConnection);
        bool flag = true;
        QVERIFY(Config::waitUntilFlag(flag, 1000));
        QVERIFY(!delivered);
        QCoreApplication::processEvents();
        QVERIFY(delivered);
    }

    void shortLimitReturnsFalseWithoutPause()
    {
        bool flag = false;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Config::waitUntilFlag(flag, 50));
        QVERIFY(clock.elapsed() < 40);
    }

    void flagSetByAHandlerDuringTheWait()
    {
        bool flag = false;
        QTimer::singleShot(250, [&] { flag = true; });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Config::waitUntilFlag(flag, 1000));
        QVERIFY(clock.elapsed() >= 250 && clock.elapsed() < 900);
    }

    void flagNeverSetEndsAfterTheLimit()
    {
        bool flag = false;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Config::waitUntilFlag(flag, 350));
        // Three pauses of 100 ms, the remainder is dropped.
        QVERIFY(clock.elapsed() >= 295 && clock.elapsed() < 700);
    }

    // A thread told to quit ends its pauses, the one under way and those
    // after it, instead of sitting them out: a stopping worker ends in time.
    void quitOfTheThreadEndsItsPauses()
    {
        std::atomic<bool> pausing{false};
        std::atomic<int> pausesEnded{0};
        bool flag = false;
        QThread* th = QThread::create([&] {
            pausing = true;
            Config::msSleep(60000);
            ++pausesEnded;
            Config::msSleep(60000);
            ++pausesEnded;
            Config::waitUntilFlag(flag, 60000);
            ++pausesEnded;
        });
        th->start();
        QTRY_VERIFY_WITH_TIMEOUT(pausing.load(), 10000);
        th->quit();
        QVERIFY(th->wait(20000));
        delete th;
        QCOMPARE(pausesEnded.load(), 3);
    }

    void worksInAWorkerThread()
    {
        bool result = false;
        QThread* th = QThread::create([&] {
            bool flag = false;
            QTimer::singleShot(120, [&] { flag = true; });
            result = Config::waitUntilFlag(flag, 1000);
        });
        th->start();
        QVERIFY(th->wait(5000));
        delete th;
        QVERIFY(result);
    }
};

TQ_TEST_MAIN(TestWait)
#include "tst_wait.moc"
