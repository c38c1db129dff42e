// Single captures of ImageCapture against the simulated camera, and the
// YUV conversions.

#include "TestSupport.h"
#include "camfixture.h"

#include "SingletonThreads/Camera/imagecapture.h"
#include "log/Log.h"

#include <QElapsedTimer>
#include <QMutex>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

namespace {

// Collects the callback's images (camera thread) for the test thread.
struct Catcher
{
    // Guards images only. The counter is atomic so that a test can poll it without taking the
    // lock.
    QMutex mutex;
    QList<QImage> images;
    std::atomic<int> count{0};

    void install(ImageCapture& cam)
    {
        // The callback holds a bare pointer to this Catcher, so no image may be delivered once the
        // Catcher is gone. The deep copy keeps the stored pixels independent of whatever memory
        // img refers to. The count goes up after the append and under the lock, so a test that has
        // seen count 1 will find that image in last().
        cam.setGetFunc([this](QImage& img) {
            QMutexLocker lock(&mutex);
            images.append(img.copy());
            ++count;
        });
    }
    // A null result means either that nothing has arrived or that a null image was delivered.
    // Tests therefore check count before they judge the image.
    QImage last()
    {
        QMutexLocker lock(&mutex);
        return images.isEmpty() ? QImage() : images.last();
    }
};

// Reads the environment on every call, so the result depends on TQ310_SYSROOT being set at that
// moment.
QString devPath() { return QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/dev/video0"; }

// Counts over the whole text of the main log, which also holds lines from earlier rows. Callers
// take the count before the capture and compare the difference.
int mainLogCount(const QString& text) { return tqtest::logText("main").count(text); }

} // namespace

// Checks the pixel conversions with fixed numbers and single captures through the simulated
// camera's call log. A typical camera test writes the camera's behaviour with camtest::control,
// installs a Catcher, starts the capture, waits for count to reach 1 and only then looks at the
// image and the logged calls. The order matters: the capture runs on another thread, so the
// callback has to be in place before the start, and the log is complete only once the capture has
// ended.
class TestCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the remaining test functions, so none of them runs
        // against a real device or a missing one.
        QVERIFY2(camtest::preloaded(), "the simulated camera must be preloaded");
        spdlog_init();
    }

    void yuvPixel_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("packed");
        QTest::newRow("mid grey") << 128 << 128 << 128 << 0x808080;
        // Packed with R in the low byte, G in the next and B above it. Here R and B would go past
        // 255 and are clamped, while G loses from both chroma terms and ends at 123.
        QTest::newRow("all 255") << 255 << 255 << 255 << (255 | 123 << 8 | 255 << 16);
        QTest::newRow("all 0") << 0 << 0 << 0 << (0 | 132 << 8 | 0 << 16);
        // V is 72 above the middle value 128 and adds 98.69 to R: 198.69 is cut to 198, not
        // rounded. G is 100 - 23.9 = 76.1, so 76. B is 100 - 135.1, below zero and clamped to 0.
        QTest::newRow("100 50 200") << 100 << 50 << 200 << (198 | 76 << 8 | 0 << 16);
    }
    void yuvPixel()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(int, packed);
        QCOMPARE(convert_yuv_to_rgb_pixel(y, u, v), packed);
    }

    void yuvBuffer()
    {
        // Y0 U Y1 V: the first pixel from (Y0, U, V), the second from (Y1, U, V), R G B each.
        unsigned char yuyv[8] = {128, 128, 100, 128, 100, 50, 0, 200};
        unsigned char rgb[12];
        // The fill value appears nowhere in the expected bytes, so an output byte the conversion
        // leaves unwritten fails the comparison.
        std::memset(rgb, 0xee, sizeof rgb);
        QCOMPARE(convert_yuv_to_rgb_buffer(yuyv, rgb, 4, 1), 0);
        const unsigned char want[12] = {128, 128, 128, 100, 100, 100, 198, 76, 0, 0, 0, 0};
        // (0, 50, 200): R = 98.69, G = -23.9 -> 0, B = -135.1 -> 0
        const unsigned char second[3] = {98, 0, 0};
        // Only the first three pixels are taken from want; its last three zeros are not compared.
        // The fourth pixel is checked against second, on the next line.
        QCOMPARE(QByteArray((const char*)rgb, 9), QByteArray((const char*)want, 9));
        QCOMPARE(QByteArray((const char*)rgb + 9, 3), QByteArray((const char*)second, 3));
    }

    void yuv420Planes()
    {
        // 4 x 2 frame: Y plane of all eight samples, U and V from the even row only.
        char src[16] = {1, 10, 2, 20, 3, 11, 4, 21,   5, 90, 6, 91, 7, 92, 8, 93};
        char dst[12];
        std::memset(dst, 0, sizeof dst);
        yuv422to420p(src, dst, 4, 2);
        // Eight Y samples, then U 10 11, then V 20 21: 8 + 2 + 2 = 12 bytes for 4 x 2 pixels. The
        // odd row's chroma, 90 to 93, must not show up anywhere.
        const char want[12] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 20, 21};
        QCOMPARE(QByteArray(dst, 12), QByteArray(want, 12));
    }

    // Format negotiation: what the device reports, whether a set-format call
    // follows and whether the capture goes on.
    void negotiation_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("sfmt");
        QTest::addColumn<QString>("setCall");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("already yuyv 640x480/1280") << "640 480 YUYV 1280" << "" << "" << true;
        // A YUYV line of 640 pixels takes 1280 bytes; here 64 more are reported. Size and pixel
        // format already match, so no set-format call is expected, yet the capture must be
        // refused.
        QTest::newRow("yuyv 640x480 padded lines") << "640 480 YUYV 1344" << "" << "" << false;
        QTest::newRow("mjpeg") << "640 480 MJPG 0" << "" << "640 480 0x56595559" << true;
        QTest::newRow("other size") << "320 240 YUYV 640" << "" << "640 480 0x56595559" << true;
        // The set call itself succeeds but answers 320 x 240, so the capture has to judge the
        // answer and not just the return value.
        QTest::newRow("set answers another size") << "1280 720 YUYV 2560" << "320 240" << "640 480 0x56595559"
                                                  << false;
    }
    void negotiation()
    {
        QFETCH(QString, format);
        QFETCH(QString, sfmt);
        QFETCH(QString, setCall);
        QFETCH(bool, accepted);
        QStringList ctl{"format " + format};
        if (!sfmt.isEmpty())
            ctl << "sfmt " + sfmt;
        camtest::control(ctl);
        const int refusedBefore = mainLogCount("Unsupported camera image format");

        ImageCapture cam(devPath());
        Catcher c;
        c.install(cam);
        cam.startCapture();
        // A refused format still produces one callback, with a null image, so the same wait serves
        // both outcomes.
        QTRY_COMPARE_WITH_TIMEOUT(c.count.load(), 1, 30000);
        QCOMPARE(!c.last().isNull(), accepted);

        const QList<QStringList> sets = camtest::calls("S_FMT");
        if (setCall.isEmpty()) {
            QCOMPARE(sets.size(), 0);
        } else {
            QCOMPARE(sets.size(), 1);
            // mid(1) drops the call's name and leaves its arguments: width, height and pixel
            // format.
            QCOMPARE(sets.first().mid(1).join(' '), setCall);
        }
        QCOMPARE(mainLogCount("Unsupported camera image format") - refusedBefore, accepted ? 0 : 1);
        QCOMPARE(camtest::calls("CLOSE").size(), 1);
    }

    // The delivered photograph: 640 x 480 RGB888, brightness from the
    // exposure set through the manual exposure controls.
    void exposureApplied_data()
    {
        QTest::addColumn<int>("exposure");
        QTest::addColumn<int>("grey");
        // Exposure 80 is the neutral point and brightness is proportional to it: 128 * 40 / 80 =
        // 64 and 128 * 120 / 80 = 192.
        QTest::newRow("80 shows the picture as it is") << 80 << 128;
        QTest::newRow("40 half as bright") << 40 << 64;
        QTest::newRow("120") << 120 << 192;
    }
    void exposureApplied()
    {
        QFETCH(int, exposure);
        QFETCH(int, grey);
        camtest::control({"image " + camtest::greyPicture(128)});
        ImageCapture cam(devPath());
        Catcher c;
        c.install(cam);
        cam.setExposureValue(exposure);
        cam.startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(c.count.load(), 1, 30000);
        const QImage img = c.last();
        QCOMPARE(img.size(), QSize(640, 480));
        QCOMPARE(img.format(), QImage::Format_RGB888);
        // 640 * 480 * 3 = 921600, so the lines carry no padding.
        QCOMPARE(int(img.sizeInBytes()), 921600);
        QCOMPARE(img.pixel(320, 240), qRgb(grey, grey, grey));

        const QList<QStringList> ctrls = camtest::calls("S_CTRL");
        QCOMPARE(ctrls.size(), 2);
        // The order is part of the check: the switch to manual exposure has to come before the
        // absolute value, which is meant for manual mode.
        QCOMPARE(ctrls.at(0), (QStringList{"S_CTRL", "0x009a0901", "1"}));
        QCOMPARE(ctrls.at(1), (QStringList{"S_CTRL", "0x009a0902", QString::number(exposure)}));
        // Three buffers asked for, each mapped with a whole YUYV frame and unmapped again.
        QCOMPARE(camtest::calls("REQBUFS").first().mid(1, 1), QStringList{"3"});
        const QList<QStringList> maps = camtest::calls("MMAP");
        QCOMPARE(maps.size(), 3);
        // 640 * 480 * 2 = 614400 bytes, two per YUYV pixel.
        for (const QStringList& m : maps)
            QCOMPARE(m.at(2), QString("614400"));
        QCOMPARE(camtest::calls("MUNMAP").size(), 3);
        // Two stale frames flushed before the one delivered.
        QCOMPARE(camtest::calls("DQBUF").size(), 3);
    }

    // The buffer request: up to ten attempts, 50 ms apart.
    void bufferRequestRetries_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("image");
        QTest::newRow("granted at the fourth attempt") << 3 << 4 << true;
        QTest::newRow("granted at the tenth attempt") << 9 << 10 << true;
        QTest::newRow("refused ten times") << 10 << 10 << false;
        // A negative number stands for a failure without a limit: the control line is then written
        // without a count.
        QTest::newRow("refused for good") << -1 << 10 << false;
    }
    void bufferRequestRetries()
    {
        QFETCH(int, failures);
        QFETCH(int, attempts);
        QFETCH(bool, image);
        camtest::control({failures < 0 ? QString("fail reqbufs") : QString("fail reqbufs %1").arg(failures)});
        const int finalBefore = mainLogCount("VIDIOC_REQBUFS final failed");
        const int lastTryBefore = mainLogCount("(attempt 10/10)");
        ImageCapture cam(devPath());
        Catcher c;
        c.install(cam);
        QElapsedTimer t;
        t.start();
        cam.startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(c.count.load(), 1, 30000);
        QCOMPARE(!c.last().isNull(), image);

        // Takes only requests for three buffers, so a REQBUFS call with another count would not be
        // mistaken for an attempt.
        QList<qint64> times = camtest::callTimes("REQBUFS", "3");
        QCOMPARE(times.size(), attempts);
        // Starts at 1 because each time is compared with the one before it. The bound allows one
        // millisecond less than the nominal 50.
        for (int i = 1; i < times.size(); ++i)
            QVERIFY2(times.at(i) - times.at(i - 1) >= 49, qPrintable(QString::number(times.at(i) - times.at(i - 1))));
        QCOMPARE(mainLogCount("VIDIOC_REQBUFS final failed") - finalBefore, image ? 0 : 1);
        // This line is logged only when the tenth attempt itself fails. With 9 failures the tenth
        // is granted, so the count must stay unchanged.
        QCOMPARE(mainLogCount("(attempt 10/10)") - lastTryBefore, failures >= 10 || failures < 0 ? 1 : 0);
        // Ten attempts have nine gaps between them, 450 ms in all; the bound asks for 50 ms more
        // before the null image arrives.
        if (!image)
            QVERIFY(t.elapsed() >= 500);
        QCOMPARE(camtest::calls("CLOSE").size(), 1);
    }

    // Every failing step ends in a closed device and a null image.
    void failuresGiveNullImage_data()
    {
        QTest::addColumn<QStringList>("ctl");
        QTest::addColumn<QString>("logged");
        QTest::newRow("busy device") << QStringList{"fail open"} << "failed errno=16";
        QTest::newRow("format unreadable") << QStringList{"fail gfmt"} << "VIDIOC_G_FMT failed ret:-1 errno:22";
        QTest::newRow("format refused") << QStringList{"format 640 480 MJPG 0", "fail sfmt"}
                                        << "VIDIOC_S_FMT failed ret:-1 errno:22";
        // The log prints the control id in decimal: 10094849 is 0x009a0901, and 10094850 in the
        // next row is 0x009a0902. The value 80 there is the exposure used when a test sets none.
        QTest::newRow("auto exposure control") << QStringList{"fail exposure"}
                                               << "Camera exposure control=10094849 value=1 errno=22";
        QTest::newRow("absolute exposure control") << QStringList{"fail exposureabs"}
                                                   << "Camera exposure control=10094850 value=80 errno=22";
        QTest::newRow("buffer query") << QStringList{"fail querybuf"} << "VIDIOC_QUERYBUF failed errno=22";
        QTest::newRow("mapping") << QStringList{"fail mmap"} << "!(v4l2Buf[buf.index].start)";
        QTest::newRow("queueing") << QStringList{"fail qbuf"} << "VIDIOC_QBUF failed errno=22";
        QTest::newRow("stream on") << QStringList{"fail streamon"} << "VIDIOC_STREAMON failed errno=22";
        QTest::newRow("no frame") << QStringList{"frames 0"} << "select ret < 0";
        QTest::newRow("dequeue") << QStringList{"fail dqbuf 2"} << "VIDIOC_DQBUF ret < 0";
        // Four bytes short of the 614400 of a whole frame. An empty text in the second column
        // means that no log line is checked for the row.
        QTest::newRow("short buffer") << QStringList{"buflen 614396"} << "";
        QTest::newRow("no buffers granted") << QStringList{"buffers 0"} << "";
        // The driver's index is unsigned: one read as a negative int passes a signed test.
        QTest::newRow("buffer index past the end") << QStringList{"badindex 3"} << "";
        QTest::newRow("buffer index 0xffffffff") << QStringList{"badindex 0xffffffff"} << "";
        QTest::newRow("buffer index 0x80000000") << QStringList{"badindex 0x80000000"} << "";
    }
    void failuresGiveNullImage()
    {
        QFETCH(QStringList, ctl);
        QFETCH(QString, logged);
        camtest::control(ctl);
        const int before = logged.isEmpty() ? 0 : mainLogCount(logged);
        ImageCapture cam(devPath());
        // Speeds up the object's clock, so that the row whose camera sends no frame does not wait
        // out the full time limit.
        cam.setTimeScale(50);
        Catcher c;
        c.install(cam);
        cam.startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(c.count.load(), 1, 30000);
        QVERIFY(c.last().isNull());
        if (!logged.isEmpty())
            QCOMPARE(mainLogCount(logged) - before, 1);
        // Whatever was set up is released again.
        QCOMPARE(camtest::calls("MUNMAP").size(), camtest::calls("MMAP").size());
        // A STREAMON that fails is logged as a call too, but it leaves no stream to switch off, so
        // one is taken off for that row.
        QCOMPARE(camtest::calls("STREAMOFF").size(), camtest::calls("STREAMON").size() - (ctl.contains("fail streamon") ? 1 : 0));
        // When the open fails there is no descriptor to close, so the CLOSE count is left
        // unchecked.
        if (!ctl.contains("fail open"))
            QCOMPARE(camtest::calls("CLOSE").size(), 1);
        // The callback comes from the capture thread while it may still be finishing, so the
        // running state can outlast the image for a moment.
        QVERIFY(!cam.isDevRunning() || QTest::qWaitFor([&] { return !cam.isDevRunning(); }));
    }

    void interruptedControlIsRepeated()
    {
        camtest::control({"eintr 3"});
        ImageCapture cam(devPath());
        Catcher c;
        c.install(cam);
        cam.startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(c.count.load(), 1, 30000);
        QVERIFY(!c.last().isNull());
        const QList<QStringList> ctrls = camtest::calls("S_CTRL");
        // Two controls are set, and the three interrupted calls are logged as well: 2 + 3 = 5. The
        // last one must be the absolute exposure, which shows that the sequence was carried
        // through.
        QCOMPARE(ctrls.size(), 5);
        QCOMPARE(ctrls.last(), (QStringList{"S_CTRL", "0x009a0902", "80"}));
    }

    void secondStartIsDropped()
    {
        // Frames 100 ms apart keep the first capture busy while the second start is made.
        camtest::control({"rate 100"});
        ImageCapture cam(devPath());
        Catcher c;
        c.install(cam);
        cam.startCapture();
        cam.startCapture();
        QVERIFY(cam.isDevRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!cam.isDevRunning(), 30000);
        // A start kept for later would come through the event queue: once
        // a marker posted behind it is handled, nothing runs.
        bool marker = false;
        QMetaObject::invokeMethod(&cam, [&marker] { marker = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(marker, 30000);
        QVERIFY(!cam.isDevRunning());
        QCOMPARE(c.count.load(), 1);
        QCOMPARE(camtest::calls("OPEN").size(), 1);
    }

    void destructionWaitsForCapture()
    {
        camtest::control({"rate 100"});
        // Declared outside the inner block so that it outlives the camera, whose callback writes
        // to it, and can be read afterwards.
        Catcher c;
        {
            ImageCapture cam(devPath());
            c.install(cam);
            cam.startCapture();
            QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("STREAMON").isEmpty(), 30000);
        }
        // Compared at once, without a waiting macro: the destructor must not return before the
        // image is delivered and the device is closed and unmapped.
        QCOMPARE(c.count.load(), 1);
        QCOMPARE(camtest::calls("CLOSE").size(), 1);
        QCOMPARE(camtest::calls("MUNMAP").size(), 3);
    }

    // Everything but the simulated device reaches the C library unchanged.
    void otherCallsPassThrough()
    {
        camtest::control({"image " + camtest::greyPicture(128)});
        int p[2];
        QCOMPARE(::pipe(p), 0);
        // The byte waiting in the pipe makes the read end ready at once, so select and poll must
        // each report exactly one descriptor without using up their 100 ms.
        QCOMPARE(::write(p[1], "x", 1), ssize_t(1));
        fd_set rd;
        FD_ZERO(&rd);
        FD_SET(p[0], &rd);
        timeval tv{0, 100000};
        QCOMPARE(::select(p[0] + 1, &rd, nullptr, nullptr, &tv), 1);
        QVERIFY(FD_ISSET(p[0], &rd));
        pollfd pf{p[0], POLLIN, 0};
        QCOMPARE(::poll(&pf, 1, 100), 1);
        QVERIFY(pf.revents & POLLIN);
        ::close(p[0]);
        ::close(p[1]);

        // Without a system root the device path is an ordinary, missing file.
        const QString path = devPath();
        const QByteArray sysroot = qgetenv("TQ310_SYSROOT");
        // The path was built before this, because devPath() reads the same variable.
        qunsetenv("TQ310_SYSROOT");
        errno = 0;
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
        // errno is saved before qputenv can change it. The variable is put back before the
        // comparisons, since a failing QCOMPARE returns from the function and would leave later
        // tests without a system root.
        const int err = errno;
        qputenv("TQ310_SYSROOT", sysroot);
        QCOMPARE(fd, -1);
        QCOMPARE(err, ENOENT);
        QCOMPARE(camtest::calls().size(), 0);
    }

    void stopBeforeFrame()
    {
        // A stop asked for during the buffer request ends it before any frame.
        camtest::control({"fail reqbufs"});
        ImageCapture cam(devPath());
        Catcher c;
        c.install(cam);
        cam.startCapture();
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("REQBUFS").isEmpty(), 30000);
        cam.stopCapture();
        QTRY_COMPARE_WITH_TIMEOUT(c.count.load(), 1, 30000);
        QVERIFY(c.last().isNull());
        // Fewer than ten requests shows that the stop, and not the attempt limit, ended the loop.
        // A null image is still delivered in that case.
        QVERIFY(camtest::calls("REQBUFS").size() < 10);
        QCOMPARE(camtest::calls("STREAMON").size(), 0);
    }
};

TQ_TEST_MAIN(TestCapture)
#include "tst_capture.moc"
