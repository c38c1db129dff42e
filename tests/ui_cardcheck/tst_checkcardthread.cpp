// The card-check worker against frames put straight into the main board's
// frame queue: when the first pump's drive counts as settled, the pressure
// and LED limits of the board's threshold block (limits inclusive, every
// collected frame tested, the first failure wins), the time-out after 300
// polls, a stop (no result, no file, sample stop still sent), the
// self-check card, and a new check while the last run is still returning.

#include "cardcheckfixture.h"
#include "queuedspy.h"

#include "ElecBox/boardtiming.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "TestKeys.h"
#include "Util/file/csvfile.h"
#include "log/Log.h"

#include <QDir>
#include <QThreadPool>

#include <atomic>

using cardtest::frame;

namespace {

constexpr qint16 kLedLow = 1000;
constexpr qint16 kLedHigh = 3000;
constexpr qint16 kPressure = 500;

const QString kE013 = QStringLiteral("E013:此检测卡已使用或流道压力异常\n 请拔卡重试或更换检测卡");
const QString kE018 = QStringLiteral("E018:检测卡反射率超出范围\n 请拔卡重试或更换检测卡");
const QString kE030 = QStringLiteral("E030:检测卡校验失败\n请拔卡重试或更换检测卡");

CheckCardThread* worker() { return CheckCardThread::getInstance(); }

QStringList cardCheckFiles()
{
    QThreadPool::globalInstance()->waitForDone();
    return QDir(CsvFile::selfCheckRoot()).entryList({"*_CardCheck.csv"}, QDir::Files);
}

QList<SampleRawData> repeat(int n, const SampleRawData& f)
{
    QList<SampleRawData> l;
    for (int i = 0; i < n; ++i)
        l << f;
    return l;
}

} // namespace

Q_DECLARE_METATYPE(QList<SampleRawData>)

class TestCheckCardThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        QVERIFY(tqtest::provisionTestKeys()); // the run files are enciphered
        cardtest::setThresholds(kLedLow, kLedHigh, kPressure);
    }
    void cleanupTestCase()
    {
        worker()->stopCheck();
        worker()->wait();
        BoardTiming::setSleeper({});
        spdlog_deinit();
    }
    void init()
    {
        QDir().mkpath(CsvFile::selfCheckRoot());
        for (const QString& f : cardCheckFiles())
            QFile::remove(CsvFile::selfCheckRoot() + "/" + f);
    }
    void cleanup()
    {
        worker()->stopCheck();
        QVERIFY(worker()->wait(5000));
        BoardTiming::setSleeper({});
    }

    // The frames arrive while the worker polls: all of them come in during
    // the sleep after the first (empty) poll, so poll k takes frame k - 1.
    void result_data()
    {
        QTest::addColumn<QList<SampleRawData>>("frames");
        QTest::addColumn<QString>("expected");

        QTest::newRow("four equal PWM values are not settled") << repeat(4, frame(1, 100)) << kE030;
        QTest::newRow("the fifth equal one settles, and its frame is tested")
            << (repeat(4, frame(1, 100)) << frame(1, 100, 501)) << kE013;
        QTest::newRow("only the first PWM value counts")
            << QList<SampleRawData>{frame(1, 100, 0, 2000, 1), frame(1, 100, 0, 2000, 2), frame(1, 100, 0, 2000, 3),
                                    frame(1, 100, 0, 2000, 4), frame(1, 100, 0, 2000, 5)}
            << QString();
        QTest::newRow("a changed first PWM value starts the count again")
            << (repeat(3, frame(1, 100)) << repeat(4, frame(1, 120))) << kE030;
        QTest::newRow("frames of another status do not count towards five")
            << (repeat(2, frame(1, 100)) << frame(2, 100) << frame(5, 100) << repeat(2, frame(1, 100))) << kE030;
        QTest::newRow("frames of another status are never tested")
            << (repeat(2, frame(1, 100)) << frame(2, 100, 9000, 0) << repeat(3, frame(1, 100))) << QString();
        QTest::newRow("pressure exactly at the limit passes") << repeat(5, frame(1, 100, 500)) << QString();
        QTest::newRow("negative pressure exactly at the limit passes") << repeat(5, frame(1, 100, -500)) << QString();
        QTest::newRow("pressure one above fails") << repeat(5, frame(1, 100, 501)) << kE013;
        QTest::newRow("negative pressure one beyond fails") << repeat(5, frame(1, 100, -501)) << kE013;
        QTest::newRow("pressure a fraction above fails") << repeat(5, frame(1, 100, 500.5)) << kE013;
        QTest::newRow("LED at the low limit passes") << repeat(5, frame(1, 100, 0, 1000)) << QString();
        QTest::newRow("LED at the high limit passes") << repeat(5, frame(1, 100, 0, 3000)) << QString();
        QTest::newRow("LED one below fails") << repeat(5, frame(1, 100, 0, 999)) << kE018;
        QTest::newRow("LED one above fails") << repeat(5, frame(1, 100, 0, 3001)) << kE018;
        QTest::newRow("pressure failure of the first frame, before the drive settled")
            << (QList<SampleRawData>{frame(1, 40, -620)} << repeat(5, frame(1, 100))) << kE013;
        QTest::newRow("pressure wins over LED in one frame") << repeat(5, frame(1, 100, 501, 4000)) << kE013;
        QTest::newRow("an earlier frame's LED wins over a later pressure")
            << (QList<SampleRawData>{frame(1, 40, 0, 999)} << repeat(5, frame(1, 100, 501))) << kE018;
    }
    void result()
    {
        QFETCH(QList<SampleRawData>, frames);
        QFETCH(QString, expected);
        BoardTiming::setSleeper([frames, fed = std::make_shared<bool>(false)](unsigned) {
            if (!*fed)
                cardtest::queue(frames);
            *fed = true;
        });
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QTRY_VERIFY_WITH_TIMEOUT(end.count() >= 1, 10000);
        QCOMPARE(end.count(), 1);
        QCOMPARE(end.first().first().toString(), expected);
    }

    // The failing frame and channel are logged with their indexes: frame 0
    // is the one that came before the drive settled.
    void failureLogNamesFrameAndChannel()
    {
        SampleRawData first = frame(1, 40);
        first.pressureList[2].second = -620.25;
        QList<SampleRawData> frames = QList<SampleRawData>{first} << repeat(5, frame(1, 100));
        frames[3].ledList[7] = 3100;
        BoardTiming::setSleeper([frames, fed = std::make_shared<bool>(false)](unsigned) {
            if (!*fed)
                cardtest::queue(frames);
            *fed = true;
        });
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QTRY_VERIFY_WITH_TIMEOUT(end.count() >= 1, 10000);
        QCOMPARE(end.first().first().toString(), kE013);
        QVERIFY(tqtest::logText("main").contains("index:0 ch2 pressure:-620.25"));
        QVERIFY(!tqtest::logText("main").contains("led7"));
        for (int i = 1; i <= 5; ++i)
            QVERIFY(tqtest::logText("main").contains(QStringLiteral("rawData%1 pwm0:100").arg(i)));
    }

    // No frames at all: E030 after the 300 polls, the card-check file
    // written, sample stop sent after the check command.
    void noFramesTimesOut()
    {
        std::atomic<int> sleeps{0};
        std::atomic<unsigned> longest{0};
        BoardTiming::setSleeper([&sleeps, &longest](unsigned ms) {
            longest = qMax(longest.load(), ms);
            ++sleeps;
        });
        cardtest::SentCommands sent;
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QTRY_VERIFY_WITH_TIMEOUT(end.count() >= 1, 10000);
        QCOMPARE(end.first().first().toString(), kE030);
        QVERIFY(worker()->wait(5000));
        QCOMPARE(sleeps.load(), 300);
        QCOMPARE(longest.load(), 50u);
        QVERIFY(tqtest::logText("main").contains("CheckCardThread wTisk >= timeout"));
        QCOMPARE(cardCheckFiles().size(), 1);
        QTRY_COMPARE(sent.words, (QList<quint16>{0xCD0C, 0xCD17}));
    }

    // The 300th poll may still find the drive settled: the check's own
    // result stands. One frame later it is the time-out.
    void lastPoll_data()
    {
        QTest::addColumn<int>("otherStatus");
        QTest::addColumn<QString>("expected");
        // Poll 1 is empty; poll k takes frame k - 1, so frame 299 (the fifth
        // status-1 frame after 294 others) comes with poll 300.
        QTest::newRow("settled on poll 300") << 294 << kE018;
        QTest::newRow("would settle on poll 301") << 295 << kE030;
    }
    void lastPoll()
    {
        QFETCH(int, otherStatus);
        QFETCH(QString, expected);
        const QList<SampleRawData> frames = repeat(otherStatus, frame(3, 100)) << repeat(5, frame(1, 100, 0, 3500));
        BoardTiming::setSleeper([frames, fed = std::make_shared<bool>(false)](unsigned) {
            if (!*fed)
                cardtest::queue(frames);
            *fed = true;
        });
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QTRY_VERIFY_WITH_TIMEOUT(end.count() >= 1, 10000);
        QCOMPARE(end.first().first().toString(), expected);
    }

    // The self-check card: once settled, no limits apply.
    void selfCheckCardGetsNoLimits()
    {
        const QList<SampleRawData> frames = repeat(5, frame(1, 100, 9000, 0));
        BoardTiming::setSleeper([frames, fed = std::make_shared<bool>(false)](unsigned) {
            if (!*fed)
                cardtest::queue(frames);
            *fed = true;
        });
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::CardType(0)));
        QTRY_VERIFY_WITH_TIMEOUT(end.count() >= 1, 10000);
        QCOMPARE(end.first().first().toString(), QString());
    }

    // Frames queued before the check started are not the card's.
    void startEmptiesTheQueue()
    {
        cardtest::queue(repeat(5, frame(1, 100, 900)));
        BoardTiming::setSleeper([fed = std::make_shared<bool>(false)](unsigned) {
            if (!*fed)
                cardtest::queue(repeat(5, frame(1, 100)));
            *fed = true;
        });
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QTRY_VERIFY_WITH_TIMEOUT(end.count() >= 1, 10000);
        QCOMPARE(end.first().first().toString(), QString());
    }

    // A stop while polling: no result, no file, sample stop still sent.
    void stopWhilePolling()
    {
        std::atomic<int> sleeps{0};
        BoardTiming::setSleeper([&sleeps](unsigned) {
            if (++sleeps == 3)
                worker()->stopCheck();
        });
        cardtest::SentCommands sent;
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QVERIFY(worker()->wait(5000));
        QCOMPARE(sleeps.load(), 3);
        QCOMPARE(end.count(), 0); // the run has returned: nothing can follow
        QVERIFY(cardCheckFiles().isEmpty());
        QVERIFY(tqtest::logText("main").contains("m_isRunning is false"));
        QTRY_COMPARE(sent.words, (QList<quint16>{0xCD0C, 0xCD17}));
        QVERIFY(!worker()->isChecking());
    }

    // Stopped, then started again before the stopped run has seen its stop:
    // the new check waits for it and only the new check reports.
    void restartAfterStopWaitsForLastRun()
    {
        tqtest::TimingScale scale(1.0);
        // The first run stays in its poll's sleep until the new start waits
        // for it; the new run's polls are real 50-ms sleeps.
        // (Shared: the sleeper may outlive a failed check's return.)
        const QString waiting = QStringLiteral("CheckCardThread::startCheck wait for last run");
        const int waitedBefore = tqtest::logText("main").count(waiting);
        auto polls = std::make_shared<std::atomic<int>>(0);
        BoardTiming::setSleeper([polls, waiting, waitedBefore](unsigned ms) {
            if ((*polls)++ > 0) {
                QThread::msleep(ms);
                return;
            }
            tqtest::holdUntil([&] { return tqtest::logText("main").count(waiting) != waitedBefore; }, 10000);
        });
        cardtest::SentCommands sent;
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QTRY_VERIFY_WITH_TIMEOUT(polls->load() >= 1, 5000);
        worker()->stopCheck();
        QVERIFY(worker()->isRunning());
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QVERIFY(worker()->isChecking());
        cardtest::queue(repeat(5, frame(1, 100, 0, 999)));
        QTRY_VERIFY_WITH_TIMEOUT(end.count() >= 1, 5000);
        QVERIFY(worker()->wait(5000)); // the new run has returned: nothing can follow
        QCOMPARE(end.count(), 1);
        QCOMPARE(end.first().first().toString(), kE018);
        // Two whole runs, one after the other.
        QTRY_COMPARE(sent.words, (QList<quint16>{0xCD0C, 0xCD17, 0xCD0C, 0xCD17}));
    }

    // A check that was not stopped keeps the frames: a second start is
    // refused and the first one still reports.
    void startWhileCheckingIsRefused()
    {
        tqtest::TimingScale scale(1.0);
        auto polls = std::make_shared<std::atomic<int>>(0);
        BoardTiming::setSleeper([polls](unsigned ms) {
            ++*polls;
            QThread::msleep(ms); // a real 50-ms poll: 300 of them outlast the refused start's wait
        });
        tqtest::QueuedSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        QTRY_VERIFY_WITH_TIMEOUT(polls->load() >= 1, 5000); // it polls
        QVERIFY(!worker()->startCheck(CheckCardThread::TestCard));
        QVERIFY(tqtest::logText("main").contains("CheckCardThread::startCheck refused"));
        QVERIFY(worker()->isChecking());
        cardtest::queue(repeat(5, frame(1, 100, 501)));
        QTRY_VERIFY_WITH_TIMEOUT(end.count() >= 1, 5000);
        QCOMPARE(end.first().first().toString(), kE013);
    }
};

TQ_TEST_MAIN(TestCheckCardThread)
#include "tst_checkcardthread.moc"
