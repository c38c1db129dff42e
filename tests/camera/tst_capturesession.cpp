// Capture sessions of ImageCapture against the simulated camera. Time
// limits run on the object's scaled clock.

#include "TestSupport.h"
#include "camfixture.h"

#include "SingletonThreads/Camera/imagecapture.h"
#include "log/Log.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

QString devPath() { return QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/dev/video0"; }

// Frame sequence numbers stamped by the simulated camera (grey level of pixel 0).
int stampOf(const QImage& img) { return qRed(img.pixel(0, 0)); }

struct Session
{
    ImageCapture cam{devPath()};
    QSignalSpy frames{&cam, &ImageCapture::SessionFrameReady};
    QSignalSpy finished{&cam, &ImageCapture::SessionFinished};

    QString reason(int timeoutMs = 30000)
    {
        if (!tqtest::waitForSignals(finished, 1, timeoutMs))
            return "<not finished>";
        return finished.first().at(1).toString();
    }
};

} // namespace

class TestCaptureSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(camtest::preloaded(), "the simulated camera must be preloaded");
        qRegisterMetaType<QImage>();
        spdlog_init();
    }

    void startRules()
    {
        // The camera holds its frames until the refusals have been tried:
        // the first request cannot be served in between.
        QVERIFY(camtest::control({"frames 0"}));
        Session s;
        QVERIFY(!s.cam.StartSession(QString()));
        QVERIFY(!s.cam.isDevRunning());
        QVERIFY(s.cam.StartSession("T1"));
        QVERIFY(!s.cam.StartSession("T2"));
        s.cam.startCapture(); // dropped while the session runs
        QVERIFY(s.cam.RequestSessionFrame("T1", "T1/a"));
        QVERIFY(!s.cam.RequestSessionFrame("T1", "T1/b"));  // one waits already
        QVERIFY(!s.cam.RequestSessionFrame("T2", "T2/a"));  // other session
        QVERIFY(camtest::setControl({}));
        QVERIFY(tqtest::waitForSignals(s.frames, 1, 30000));
        QCOMPARE(s.frames.first().at(0).toString(), QString("T1"));
        QCOMPARE(s.frames.first().at(1).toString(), QString("T1/a"));
        // Another session's stop is ignored: the session still takes and
        // serves a request.
        s.cam.StopSession("T2");
        QVERIFY(s.cam.RequestSessionFrame("T1", "T1/b"));
        QVERIFY(tqtest::waitForSignals(s.frames, 2, 30000));
        QCOMPARE(s.frames.at(1).at(1).toString(), QString("T1/b"));
        QVERIFY(s.finished.isEmpty());
        s.cam.StopSession("T1");
        QCOMPARE(s.reason(), QString());
        QCOMPARE(s.frames.size(), 2);
        QCOMPARE(camtest::calls("OPEN").size(), 1);
        QCOMPARE(camtest::calls("CLOSE").size(), 1);
    }

    // A request is served by the frame after bufferCount + 2 complete frames.
    void skipCount_data()
    {
        QTest::addColumn<int>("buffers");
        QTest::addColumn<int>("deliveredSeq");
        QTest::newRow("three buffers") << 3 << 5;
        QTest::newRow("two buffers") << 2 << 4;
        QTest::newRow("five buffers") << 5 << 7;
    }
    void skipCount()
    {
        QFETCH(int, buffers);
        QFETCH(int, deliveredSeq);
        const QStringList lines{"stamp", QString("buffers %1").arg(buffers), "image " + camtest::greyPicture(200)};
        // The camera holds its frames back until the session has surely
        // taken the request up: a frame dequeued before that only restarts
        // the count, and on a busy machine the session's thread may get to
        // its loop before the test gets to its request.
        QVERIFY(camtest::control(lines + QStringList{"frames 0"}));
        Session s;
        QVERIFY(s.cam.StartSession("T1"));
        QVERIFY(s.cam.RequestSessionFrame("T1", "T1/compare"));
        // Each exposure change is applied at the start of a pass of the
        // session's loop, after it has read the pending request: the second
        // one is applied by a pass that began after the request.
        const auto lastExposure = [] {
            const QList<QStringList> ctrl = camtest::calls("S_CTRL");
            return ctrl.isEmpty() ? QString() : ctrl.last().last();
        };
        for (int value : {81, 80}) {
            const int before = camtest::calls("S_CTRL").size();
            s.cam.setExposureValue(value);
            QTRY_VERIFY_WITH_TIMEOUT(camtest::calls("S_CTRL").size() > before && lastExposure() == QString::number(value),
                                     30000);
        }
        QVERIFY(camtest::setControl(lines));
        QVERIFY(tqtest::waitForSignals(s.frames, 1, 30000));
        const QImage img = s.frames.first().at(2).value<QImage>();
        QCOMPARE(img.size(), QSize(640, 480));
        QCOMPARE(img.format(), QImage::Format_RGB888);
        QCOMPARE(stampOf(img), deliveredSeq);
        QCOMPARE(qRed(img.pixel(320, 240)), 200);
        s.cam.StopSession("T1");
        QCOMPARE(s.reason(), QString());
    }

    void incompleteFramesAreNotCounted_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("error flag") << "errorframes";
        QTest::newRow("short frame") << "buflen 614396";
    }
    void incompleteFramesAreNotCounted()
    {
        // Only incomplete frames: nothing is delivered and the frame timer
        // (1000 ms here) runs out, though far more frames came than a
        // request skips.
        QFETCH(QString, damage);
        QVERIFY(camtest::control({damage, "rate 10"}));
        Session s;
        s.cam.setTimeScale(5);
        QVERIFY(s.cam.StartSession("T1"));
        QVERIFY(s.cam.RequestSessionFrame("T1", "T1/a"));
        QCOMPARE(s.reason(), QString("frame_timeout"));
        QCOMPARE(s.frames.size(), 0);
        QVERIFY(camtest::calls("DQBUF").size() > 5);
    }

    void exposureChangeRestartsFlush()
    {
        const QStringList ctl{"stamp", "rate 100", "image " + camtest::greyPicture(100)};
        QVERIFY(camtest::control(ctl));
        Session s;
        QVERIFY(s.cam.StartSession("T1"));
        QTRY_VERIFY_WITH_TIMEOUT(camtest::calls("DQBUF").size() >= 6, 30000); // streaming, settled
        // The camera holds back (a frame being dequeued may still come), so
        // the request's flush cannot end before the exposure changes, however
        // late we get there; then two more frames count towards it.
        QVERIFY(camtest::setControl(ctl + QStringList{"frames 0"}));
        QVERIFY(s.cam.RequestSessionFrame("T1", "T1/a"));
        const int atRequest = camtest::calls("DQBUF").size();
        QVERIFY(camtest::setControl(ctl + QStringList{"frames 2"}));
        QTRY_VERIFY_WITH_TIMEOUT(camtest::calls("DQBUF").size() >= atRequest + 2, 30000);
        s.cam.setExposureValue(160);
        QTRY_VERIFY_WITH_TIMEOUT(camtest::calls("S_CTRL").contains(QStringList{"S_CTRL", "0x009a0902", "160"}), 30000);
        QCOMPARE(s.frames.size(), 0);
        QVERIFY(camtest::setControl(ctl));
        QVERIFY(tqtest::waitForSignals(s.frames, 1, 30000));
        // The frames dequeued after the new exposure was set: five dropped, the sixth delivered.
        const QList<QStringList> all = camtest::calls();
        int ctrlAt = -1;
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i).join(' ') == "S_CTRL 0x009a0902 160")
                ctrlAt = i;
        QVERIFY(ctrlAt >= 0);
        QList<int> seqAfter;
        for (int i = ctrlAt + 1; i < all.size(); ++i)
            if (all.at(i).first() == "DQBUF")
                seqAfter << all.at(i).at(2).toInt();
        QVERIFY(seqAfter.size() >= 6);
        const QImage img = s.frames.first().at(2).value<QImage>();
        QCOMPARE(stampOf(img), seqAfter.at(5));
        QCOMPARE(qRed(img.pixel(320, 240)), 200); // twice as bright at 160
        s.cam.StopSession("T1");
        QCOMPARE(s.reason(), QString());
    }

    // "then": the early picture until its time after STREAMON, the late one
    // from then on; a new stream shows the early one again. Frames are judged
    // by when they were asked for and received (the camera's log clock), so a
    // slow machine only takes longer.
    void pictureSwitchesInTheStream()
    {
        QCOMPARE(QElapsedTimer::clockType(), QElapsedTimer::MonotonicClock);
        const auto now = [] {
            QElapsedTimer t;
            t.start();
            return t.msecsSinceReference();
        };
        QVERIFY(camtest::control({"rate 20", "image " + camtest::greyPicture(60, "early.png"),
                                  "then 1500 " + camtest::greyPicture(200, "late.png")}));
        for (int stream = 0; stream < 2; ++stream) {
            Session s;
            QVERIFY(s.cam.StartSession("T1"));
            QTRY_VERIFY_WITH_TIMEOUT(!camtest::callTimes("STREAMON").isEmpty(), 30000);
            const qint64 switchAt = camtest::callTimes("STREAMON").last() + 1500;
            bool early = false, late = false;
            // Each request waits out the flush of several frames, so the
            // stream moves on between requests.
            for (int i = 0; i < 200 && !late; ++i) {
                const qint64 asked = now();
                QVERIFY(s.cam.RequestSessionFrame("T1", QString("T1/%1").arg(i)));
                QVERIFY(tqtest::waitForSignals(s.frames, i + 1, 30000));
                const qint64 received = now();
                const int level = qRed(s.frames.last().at(2).value<QImage>().pixel(320, 240));
                if (received < switchAt) {
                    QCOMPARE(level, 60);
                    early = true;
                } else if (asked >= switchAt) {
                    QCOMPARE(level, 200);
                    late = true;
                }
            }
            QVERIFY(early && late);
            s.cam.StopSession("T1");
            QCOMPARE(s.reason(), QString());
            QFile::remove(camtest::callLog());
        }
    }

    // The request could be served only five frames of a second each after
    // the stream is on, long after the stop.
    void stopWithWaitingRequest()
    {
        QVERIFY(camtest::control({"rate 1000"}));
        Session s;
        QVERIFY(s.cam.StartSession("T1"));
        QVERIFY(s.cam.RequestSessionFrame("T1", "T1/a"));
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("STREAMON").isEmpty(), 30000);
        s.cam.StopSession("T1");
        QCOMPARE(s.reason(), QString());
        // The end is the thread's last signal: no frame can follow it.
        QTRY_VERIFY_WITH_TIMEOUT(!s.cam.isDevRunning(), 30000);
        QCOMPARE(s.frames.size(), 0);
        QVERIFY(!s.cam.RequestSessionFrame("T1", "T1/b"));
    }

    void requestPostponedTooLong()
    {
        // Exposure changes every 10 ms keep the five-frame flush (250 ms)
        // from ever ending; they come from a thread of their own, so a busy
        // event loop does not let a flush through.
        QVERIFY(camtest::control({"rate 50"}));
        Session s;
        s.cam.setTimeScale(10);
        QVERIFY(s.cam.StartSession("T1"));
        QVERIFY(s.cam.RequestSessionFrame("T1", "T1/finish"));
        std::atomic<bool> changing{true};
        std::thread changer([&] {
            for (int exp = 81; changing; exp = (exp == 80 ? 81 : 80)) {
                s.cam.setExposureValue(exp);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        QElapsedTimer t;
        t.start();
        const QString reason = s.reason();
        changing = false;
        changer.join();
        QCOMPARE(reason, QString("frame_request_timeout req=T1/finish"));
        // 6000 ms on a clock ten times fast.
        QVERIFY2(t.elapsed() >= 590 && t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(s.frames.size(), 0);
    }

    // How sessions end, each with its reason text.
    void endings_data()
    {
        QTest::addColumn<QStringList>("ctl");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("reason");
        QTest::newRow("busy device") << QStringList{"fail open"} << false << "open_or_format_failed";
        QTest::newRow("unsupported format") << QStringList{"format 640 480 YUYV 1344"} << false
                                            << "open_or_format_failed";
        QTest::newRow("exposure control") << QStringList{"fail exposure"} << false << "exposure_failed";
        QTest::newRow("buffers refused") << QStringList{"fail reqbufs"} << false << "stream_start_failed";
        QTest::newRow("stream on") << QStringList{"fail streamon"} << false << "stream_start_failed";
        QTest::newRow("camera stops sending") << QStringList{"frames 3"} << true << "frame_timeout";
        QTest::newRow("camera vanishes") << QStringList{"vanish 3"} << true << "dequeue_failed errno=19";
        QTest::newRow("dequeue error") << QStringList{"fail dqbuf"} << true << "dequeue_failed errno=5";
        QTest::newRow("buffer index past the end") << QStringList{"badindex 3"} << true << "invalid_buffer_index";
        QTest::newRow("buffer index 0xffffffff") << QStringList{"badindex 0xffffffff"} << true
                                                 << "invalid_buffer_index";
    }
    void endings()
    {
        QFETCH(QStringList, ctl);
        QFETCH(bool, opened);
        QFETCH(QString, reason);
        QVERIFY(camtest::control(ctl));
        const QString openedLine = "Blood camera session opened: E1";
        const QString closedLine = "Blood camera session closed: E1 reason=" + reason;
        const int openedBefore = tqtest::logText("main").count(openedLine);
        const int closedBefore = tqtest::logText("main").count(closedLine);
        Session s;
        s.cam.setTimeScale(20);
        QVERIFY(s.cam.StartSession("E1"));
        QCOMPARE(s.reason(), reason);
        if (reason == "frame_timeout") {
            // 5000 ms after the last frame on a clock 20 times fast.
            const qint64 lastFrame = camtest::callTimes("DQBUF").last();
            const qint64 closed = camtest::callTimes("CLOSE").last();
            QVERIFY2(closed - lastFrame >= 245 && closed - lastFrame < 2000,
                     qPrintable(QString::number(closed - lastFrame)));
        }
        QCOMPARE(s.finished.first().at(0).toString(), QString("E1"));
        QCOMPARE(s.finished.size(), 1);
        QCOMPARE(tqtest::logText("main").count(openedLine) - openedBefore, opened ? 1 : 0);
        QCOMPARE(tqtest::logText("main").count(closedLine) - closedBefore, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!s.cam.isDevRunning(), 30000);
        QCOMPARE(camtest::calls("MUNMAP").size(), camtest::calls("MMAP").size());
    }

    // The two time limits as the session loop applies them: a request
    // not served within 6000 ms (more than 5999), no complete frame for
    // 5000 ms (more than 4999); the request's limit is looked at first.
    void timeLimits_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<qint64>("requestWait");
        QTest::addColumn<qint64>("sinceFrame");
        QTest::addColumn<QString>("reason");
        QTest::newRow("frame 4999 ms ago") << QString() << qint64(0) << qint64(4999) << QString();
        QTest::newRow("frame 5000 ms ago") << QString() << qint64(0) << qint64(5000) << "frame_timeout";
        QTest::newRow("request 5999 ms") << "T1/a" << qint64(5999) << qint64(0) << QString();
        QTest::newRow("request 6000 ms") << "T1/a" << qint64(6000) << qint64(0) << "frame_request_timeout req=T1/a";
        QTest::newRow("both over: the request's") << "T1/a" << qint64(6000) << qint64(6000)
                                                  << "frame_request_timeout req=T1/a";
        QTest::newRow("request 5999 ms, frame 5000 ms ago") << "T1/a" << qint64(5999) << qint64(5000)
                                                             << "frame_timeout";
        QTest::newRow("no request waits") << QString() << qint64(9000) << qint64(0) << QString();
    }
    void timeLimits()
    {
        QFETCH(QString, request);
        QFETCH(qint64, requestWait);
        QFETCH(qint64, sinceFrame);
        QFETCH(QString, reason);
        QCOMPARE(ImageCapture::sessionTimeoutReason(request, requestWait, sinceFrame), reason);
    }

    void vanishMidSessionWithRequest()
    {
        // The camera goes away while a request waits: the session ends, no
        // frame. It sends two frames, too few to serve the request, and
        // then holds until it goes.
        QVERIFY(camtest::control({"rate 100", "frames 2"}));
        Session s;
        QVERIFY(s.cam.StartSession("V1"));
        QVERIFY(s.cam.RequestSessionFrame("V1", "V1/a"));
        QTRY_VERIFY_WITH_TIMEOUT(camtest::calls("DQBUF").size() >= 2, 30000);
        QVERIFY(camtest::setControl({"rate 100", "vanish 0"}));
        QCOMPARE(s.reason(), QString("dequeue_failed errno=19"));
        QCOMPARE(s.frames.size(), 0);
        QCOMPARE(camtest::calls("CLOSE").size(), 1);
    }

    void stopBeforeStart()
    {
        // A stop between StartSession and the thread's first look ends it untouched.
        QVERIFY(camtest::control({}));
        Session s;
        QVERIFY(s.cam.StartSession("S1"));
        s.cam.stopCapture();
        QCOMPARE(s.reason(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!s.cam.isDevRunning(), 30000);
    }
};

TQ_TEST_MAIN(TestCaptureSession)
#include "tst_capturesession.moc"
