// The camera service against the simulated camera: card-code scans with
// their retry, the stored photographs, the exposure and the blood-image
// sessions.

#include "TestSupport.h"
#include "FakeTools.h"
#include "FileCalls.h"
#include "camfixture.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "log/Log.h"
#include "boardsim.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

const QString kCardCode =
    "1071BG061210001010451017701011001011701012701000701010501011441112701000701020230706";

QString cardPicture() { return QString(TQ_CAMSIM_CARDS) + "/coagulation-card.png"; }
QString imgFolder() { return AppPaths::appPath("IMG"); }

QStringList storedPhotos()
{
    return QDir(imgFolder()).entryList({"*.png"}, QDir::Files, QDir::Name);
}

QRCodeSingleton* service() { return QRCodeSingleton::getInstance(); }

// A timer of `ms` on the service's thread has fired: every timer the service
// set before it with a shorter time has fired first, and everything posted
// before it has been handled.
bool timerPassed(int ms)
{
    auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(ms, service(), [fired] { *fired = true; });
    return QTest::qWaitFor([fired] { return *fired; }, ms + 30000);
}

bool fileClockPast(const QString& path)
{
    return tqtest::fileClockPast(path, QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/clock.probe");
}

} // namespace

class TestCamService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(camtest::preloaded(), "the simulated camera must be preloaded");
        qRegisterMetaType<QImage>();
        spdlog_init();
        QVERIFY(QFileInfo::exists(cardPicture()));
    }

    void init()
    {
        QDir(imgFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(imgFolder()));
        QFile::remove(AppPaths::settingsFile());
        TestVarSingleton::getInstance()->closeCamera = false;
        // The last test's capture thread may still be saving and reading its
        // photograph after the code came (slowly on a loaded machine).
        QTRY_VERIFY_WITH_TIMEOUT(!service()->cameraBusy(), 30000);
    }

    void scanReadsInsertedCard()
    {
        camtest::control({"image " + cardPicture()});
        QSignalSpy code(service(), &QRCodeSingleton::sigSendCode);
        QSignalSpy fail(service(), &QRCodeSingleton::sigScanCodeFail);
        service()->startScan();
        QVERIFY(tqtest::waitForSignals(code, 1, 30000));
        QCOMPARE(code.first().first().toString(), kCardCode);
        QCOMPARE(service()->lastCode, kCardCode);
        QCOMPARE(service()->lastImage.size(), QSize(640, 480));
        QCOMPARE(fail.size(), 0);
        QCOMPARE(camtest::calls("OPEN").size(), 1);
        // One photograph, named by its local time.
        const QStringList photos = storedPhotos();
        QCOMPARE(photos.size(), 1);
        QVERIFY2(QRegularExpression("^\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.png$").match(photos.first()).hasMatch(),
                 qPrintable(photos.first()));
        QCOMPARE(QImage(imgFolder() + "/" + photos.first()).size(), QSize(640, 480));
        // The saved exposure (80 without a stored value) went to the device.
        QCOMPARE(camtest::calls("S_CTRL").last(), (QStringList{"S_CTRL", "0x009a0902", "80"}));
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
    }

    // No code in the photograph: one more capture 500 ms later, then failure.
    void oneRetry_data()
    {
        QTest::addColumn<QStringList>("ctl");
        QTest::addColumn<bool>("photos");
        QTest::newRow("card without code") << QStringList{"image " + camtest::greyPicture(230)} << true;
        QTest::newRow("busy device") << QStringList{"fail open"} << false;
    }
    void oneRetry()
    {
        QFETCH(QStringList, ctl);
        QFETCH(bool, photos);
        camtest::control(ctl);
        const int nullBefore = tqtest::logText("main").count("image.isNull");
        QSignalSpy code(service(), &QRCodeSingleton::sigSendCode);
        QSignalSpy fail(service(), &QRCodeSingleton::sigScanCodeFail);
        service()->startScan();
        QVERIFY(tqtest::waitForSignals(fail, 1, 30000));
        // A third attempt would be set off by a timer started with the
        // failure; one started now for twice the pause fires after it.
        QVERIFY(timerPassed(1000));
        QVERIFY(!service()->captureBusy);
        QTRY_VERIFY_WITH_TIMEOUT(!service()->cameraBusy(), 30000);
        QCOMPARE(fail.size(), 1);
        QCOMPARE(code.size(), 0);
        QCOMPARE(service()->lastCode, QString());
        const QList<qint64> opens = camtest::callTimes("OPEN");
        QCOMPARE(opens.size(), 2);
        QVERIFY2(opens.at(1) - opens.at(0) >= 500, qPrintable(QString::number(opens.at(1) - opens.at(0))));
        if (photos) {
            QVERIFY(storedPhotos().size() >= 1 && storedPhotos().size() <= 2);
        } else {
            QCOMPARE(storedPhotos().size(), 0);
            QCOMPARE(tqtest::logText("main").count("image.isNull") - nullBefore, 2);
        }
    }

    // The board simulator's card insertion and the camera's picture go
    // together: the inserted card's code is read, an empty slot reads none.
    void boardInsertionShowsTheCard()
    {
        camtest::control({"rate 20"});
        BoardSimRunner board;
        QVERIFY(board.start(QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT"))));
        board.sim()->command("insert " + cardPicture());
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(tqtest::readFile(camtest::ctlFile())).contains("image " + cardPicture()), 30000);
        QVERIFY(QString::fromUtf8(tqtest::readFile(camtest::ctlFile())).contains("rate 20"));
        QSignalSpy code(service(), &QRCodeSingleton::sigSendCode);
        QSignalSpy fail(service(), &QRCodeSingleton::sigScanCodeFail);
        service()->startScan();
        QVERIFY(tqtest::waitForSignals(code, 1, 30000));
        QCOMPARE(code.first().first().toString(), kCardCode);

        board.sim()->command("pull");
        QTRY_VERIFY_WITH_TIMEOUT(!QString::fromUtf8(tqtest::readFile(camtest::ctlFile())).contains("image "), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
        service()->startScan();
        QVERIFY(tqtest::waitForSignals(fail, 1, 30000));
        QCOMPARE(code.size(), 1);
    }

    void cameraSwitchedOff()
    {
        camtest::control({"image " + cardPicture()});
        TestVarSingleton::getInstance()->closeCamera = true;
        QSignalSpy code(service(), &QRCodeSingleton::sigSendCode);
        service()->startScan();
        QCOMPARE(code.size(), 1);
        QCOMPARE(code.first().first().toString(), kCardCode);
        QCOMPARE(code.first().first().toString().size(), 84);
        // Nothing was started, not even through the event queue.
        QVERIFY(timerPassed(0));
        QVERIFY(!service()->cameraBusy());
        QCOMPARE(camtest::calls("OPEN").size(), 0);
        QCOMPARE(storedPhotos().size(), 0);
    }

    void folderPrunedTo90()
    {
        for (int i = 0; i < 100; ++i)
            QVERIFY(tqtest::writeFile(imgFolder() + QString("/old_%1.png").arg(i, 3, 10, QChar('0')), "x"));
        QVERIFY(fileClockPast(imgFolder() + "/old_099.png"));
        camtest::control({"image " + cardPicture()});
        QSignalSpy code(service(), &QRCodeSingleton::sigSendCode);
        service()->startScan();
        QVERIFY(tqtest::waitForSignals(code, 1, 30000));
        const QStringList photos = storedPhotos();
        QCOMPARE(photos.size(), 90);
        QCOMPARE(photos.filter(QRegularExpression("^old_")).size(), 89);
        QVERIFY(!photos.contains("old_000.png"));
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
    }

    void savedExposure_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("none") << QString() << 80;
        QTest::newRow("in range") << "120" << 120;
        QTest::newRow("lowest") << "20" << 20;
        QTest::newRow("highest") << "250" << 250;
        QTest::newRow("too high") << "300" << 80;
        QTest::newRow("too low") << "10" << 80;
        QTest::newRow("text") << "bright" << 80;
    }
    void savedExposure()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        if (!stored.isEmpty())
            tqtest::writeIni("DeviceOption", {"BloodExposureValue"}, {stored}, AppPaths::settingsFile());
        QCOMPARE(service()->GetSavedExposureValue(), read);
    }

    void saveExposureClamps_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("300") << 300 << 250;
        QTest::newRow("5") << 5 << 20;
        QTest::newRow("150") << 150 << 150;
    }
    void saveExposureClamps()
    {
        QFETCH(int, value);
        QFETCH(int, stored);
        service()->SaveExposureValue(value);
        const QString ini = AppPaths::settingsFile();
        QCOMPARE(Config::readIniPara("DeviceOption", "BloodExposureValue", 0, ini), stored);
        QCOMPARE(Config::readIniPara("DeviceOption", "BloodExposureCalibrated", false, ini), true);
        // A scan applies the stored value.
        camtest::control({"image " + cardPicture()});
        QSignalSpy code(service(), &QRCodeSingleton::sigSendCode);
        service()->startScan();
        QVERIFY(tqtest::waitForSignals(code, 1, 30000));
        QCOMPARE(camtest::calls("S_CTRL").last(), (QStringList{"S_CTRL", "0x009a0902", QString::number(stored)}));
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
    }

    // Request ids a session accepts and those it answers at once with a null image.
    void sessionRequests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("served");
        QTest::newRow("own task") << "T1/compare" << true;
        QTest::newRow("longer task id") << "T10/compare" << false;
        QTest::newRow("no task") << "compare" << false;
        QTest::newRow("other case") << "t1/compare" << false;
    }
    void sessionRequests()
    {
        QFETCH(QString, request);
        QFETCH(bool, served);
        camtest::control({"image " + cardPicture()});
        QSignalSpy images(service(), &QRCodeSingleton::BloodImageCaptured);
        QSignalSpy failed(service(), &QRCodeSingleton::BloodSessionFailed);
        service()->BeginBloodSession("T1");
        service()->CaptureBloodImage(request);
        if (served) {
            // A second request while one waits is answered at once.
            service()->CaptureBloodImage("T1/finish");
            QCOMPARE(images.size(), 1);
            QCOMPARE(images.first().at(0).toString(), QString("T1/finish"));
            QVERIFY(images.first().at(1).value<QImage>().isNull());
            QVERIFY(tqtest::waitForSignals(images, 2, 30000));
            QCOMPARE(images.at(1).at(0).toString(), request);
            QCOMPARE(images.at(1).at(1).value<QImage>().size(), QSize(640, 480));
        } else {
            QCOMPARE(images.size(), 1);
            QCOMPARE(images.first().at(0).toString(), request);
            QVERIFY(images.first().at(1).value<QImage>().isNull());
        }
        // A scan is refused while the session is open, without touching the camera.
        QSignalSpy scanFail(service(), &QRCodeSingleton::sigScanCodeFail);
        service()->startScan();
        QCOMPARE(scanFail.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("STREAMON").isEmpty(), 30000);
        service()->EndBloodSession("T1");
        // Idle once the thread's end is handled: a failure would come there.
        QTRY_VERIFY_WITH_TIMEOUT(!service()->cameraBusy(), 30000);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(camtest::calls("OPEN").size(), 1);
    }

    void endWithPendingRequest()
    {
        camtest::control({"rate 300"});
        QSignalSpy images(service(), &QRCodeSingleton::BloodImageCaptured);
        QSignalSpy failed(service(), &QRCodeSingleton::BloodSessionFailed);
        service()->BeginBloodSession("T2");
        service()->CaptureBloodImage("T2/compare");
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("STREAMON").isEmpty(), 30000);
        service()->EndBloodSession("T2");
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
        // The session's frames and its end are handled in order: idle, none is left.
        QTRY_VERIFY_WITH_TIMEOUT(!service()->cameraBusy(), 30000);
        QCOMPARE(images.size(), 0);
        QCOMPARE(failed.size(), 0);
        // Idle again: a new session opens.
        camtest::control({});
        service()->BeginBloodSession("T3");
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("STREAMON").isEmpty(), 30000);
        service()->EndBloodSession("T3");
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!service()->cameraBusy(), 30000);
        QCOMPARE(failed.size(), 0);
    }

    void beginWhileScanning()
    {
        camtest::control({"image " + cardPicture(), "rate 100"});
        QSignalSpy code(service(), &QRCodeSingleton::sigSendCode);
        QSignalSpy failed(service(), &QRCodeSingleton::BloodSessionFailed);
        service()->startScan();
        service()->BeginBloodSession("T4");
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(), QString("T4"));
        QCOMPARE(failed.first().at(1).toString(), QString("camera_busy"));
        QVERIFY(tqtest::waitForSignals(code, 1, 30000));
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
    }

    // Sessions the camera ends: the reason, then a null image for the waiting request.
    void sessionEndedByCamera_data()
    {
        QTest::addColumn<QStringList>("ctl");
        QTest::addColumn<bool>("request");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cannot open") << QStringList{"fail open"} << false << "open_or_format_failed";
        QTest::newRow("vanishes with a request") << QStringList{"vanish 2"} << true << "dequeue_failed errno=19";
    }
    void sessionEndedByCamera()
    {
        QFETCH(QStringList, ctl);
        QFETCH(bool, request);
        QFETCH(QString, reason);
        camtest::control(ctl);
        QList<QString> order;
        QSignalSpy images(service(), &QRCodeSingleton::BloodImageCaptured);
        QSignalSpy failed(service(), &QRCodeSingleton::BloodSessionFailed);
        QMetaObject::Connection a = connect(service(), &QRCodeSingleton::BloodSessionFailed, this,
                                            [&] { order << "failed"; });
        QMetaObject::Connection b = connect(service(), &QRCodeSingleton::BloodImageCaptured, this,
                                            [&] { order << "image"; });
        service()->BeginBloodSession("T5");
        if (request)
            service()->CaptureBloodImage("T5/compare");
        QVERIFY(tqtest::waitForSignals(failed, 1, 30000));
        QTRY_VERIFY_WITH_TIMEOUT(!service()->cameraBusy(), 30000);
        disconnect(a);
        disconnect(b);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(), QString("T5"));
        QCOMPARE(failed.first().at(1).toString(), reason);
        if (request) {
            QCOMPARE(order, (QList<QString>{"failed", "image"}));
            QCOMPARE(images.first().at(0).toString(), QString("T5/compare"));
            QVERIFY(images.first().at(1).value<QImage>().isNull());
        } else {
            QCOMPARE(images.size(), 0);
        }
        // Idle again: a scan is taken.
        camtest::control({"image " + cardPicture()});
        QSignalSpy code(service(), &QRCodeSingleton::sigSendCode);
        service()->startScan();
        QVERIFY(tqtest::waitForSignals(code, 1, 30000));
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
    }

    void selectedExposureStoredAndApplied()
    {
        camtest::control({});
        service()->BeginBloodSession("T6");
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("STREAMON").isEmpty(), 30000);
        const QString ini = AppPaths::settingsFile();
        // An exposure that missed the target is kept, not marked calibrated.
        service()->SelectBloodExposure("T6", 120, false);
        QCOMPARE(Config::readIniPara("DeviceOption", "BloodExposureValue", 0, ini), 120);
        QCOMPARE(Config::readIniPara("DeviceOption", "BloodExposureCalibrated", false, ini), false);
        service()->SelectBloodExposure("T7", 200); // other task: ignored
        service()->SelectBloodExposure("T6", 300);
        QCOMPARE(Config::readIniPara("DeviceOption", "BloodExposureCalibrated", false, ini), true);
        QCOMPARE(Config::readIniPara("DeviceOption", "BloodExposureValue", 0, ini), 250);
        QTRY_VERIFY_WITH_TIMEOUT(camtest::calls("S_CTRL").contains(QStringList{"S_CTRL", "0x009a0902", "250"}), 30000);
        QVERIFY(!camtest::calls("S_CTRL").contains(QStringList{"S_CTRL", "0x009a0902", "200"}));
        service()->EndBloodSession("T6");
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("CLOSE").isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!service()->cameraBusy(), 30000);
    }

    // The exposure a run chooses is stored on the GUI thread while the run
    // goes on. With a flush of all storage held the store still returns
    // and the GUI thread goes on serving events; the value reads back, and
    // the file and then its folder reach storage (a power cut right after
    // keeps it).
    void selectedExposureDoesNotWaitForAFlushOfAllStorage()
    {
        camtest::control({});
        service()->BeginBloodSession("T9");
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("STREAMON").isEmpty(), 30000);
        const QString ini = AppPaths::settingsFile();
        // Made at start-up on the instrument.
        QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
        const QString folder = QFileInfo(QFileInfo(ini).absolutePath()).canonicalFilePath();
        const QString hold = AppPaths::appPath("sync.held");
        QVERIFY(tqtest::writeFile(hold, "held"));
        tqtest::FakeToolEnv tools;
        tools.set("TQ310_FAKE_SYNC_HOLD", hold.toLocal8Bit());
        tqtest::ToolCalls::clear();
        tqtest::FileCalls::watch(folder);
        // A flush of all storage that starts before the store has returned
        // holds the GUI thread: noted, and let go so that the test goes on.
        std::atomic<bool> stored{false};
        std::atomic<bool> done{false};
        std::atomic<bool> storeWaitedForTheFlush{false};
        std::unique_ptr<QThread> watcher(QThread::create([&] {
            // The watcher's own event loop waits, bounded; the test's end
            // (done) ends it too.
            const auto flushing = [] { return !tqtest::ToolCalls::of("sync").isEmpty(); };
            if (!tqtest::waitUntil([&] { return done || flushing(); }, 40000) || !flushing())
                return;
            storeWaitedForTheFlush = !stored;
            QFile::remove(hold);
        }));
        const auto release = qScopeGuard([&] {
            done = true;
            watcher->wait();
            QFile::remove(hold);
            tqtest::FileCalls::clear();
            service()->EndBloodSession("T9");
        });
        watcher->start();
        // Handed over as the testing page does: queued to the service.
        QMetaObject::invokeMethod(
            service(),
            [&] {
                service()->SelectBloodExposure("T9", 140, true);
                stored = true;
            },
            Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(stored, 30000);
        QVERIFY(!storeWaitedForTheFlush);
        QVERIFY(timerPassed(10));
        QVERIFY(QFileInfo::exists(hold));
        QCOMPARE(Config::readIniPara("DeviceOption", "BloodExposureValue", 0, ini), 140);
        QCOMPARE(Config::readIniPara("DeviceOption", "BloodExposureCalibrated", false, ini), true);
        const QStringList calls = tqtest::FileCalls::recorded();
        const int movedIn = calls.indexOf(QRegularExpression("^rename .* .*/init\\.ini$"));
        QVERIFY2(movedIn >= 0 && calls.indexOf("fsync " + folder, movedIn) > movedIn, qPrintable(calls.join('\n')));
        QTRY_VERIFY_WITH_TIMEOUT(camtest::calls("S_CTRL").contains(QStringList{"S_CTRL", "0x009a0902", "140"}), 30000);
    }

    // With no session open an exposure choice is nobody's: an empty task id
    // (equal to the empty session id) stores and applies nothing, and so does
    // the task of a session that has ended.
    void exposureWithoutSessionIsNotStored_data()
    {
        QTest::addColumn<QString>("task");
        QTest::newRow("empty task id") << QString();
        QTest::newRow("ended session's task") << QStringLiteral("T8");
    }
    void exposureWithoutSessionIsNotStored()
    {
        QFETCH(QString, task);
        camtest::control({});
        service()->BeginBloodSession("T8");
        QTRY_VERIFY_WITH_TIMEOUT(!camtest::calls("STREAMON").isEmpty(), 30000);
        service()->EndBloodSession("T8");
        QTRY_VERIFY_WITH_TIMEOUT(!service()->cameraBusy(), 30000);
        const QString ini = AppPaths::settingsFile();
        QFile::remove(ini);
        service()->SetCameraExposure(90);
        service()->SelectBloodExposure(task, 140);
        QVERIFY(!QFileInfo::exists(ini));
        QCOMPARE(service()->GetSavedExposureValue(), 80);
        // Nothing was handed on either: the next scan still starts from 90.
        QCOMPARE(service()->exposure.load(), 90);
    }
};

TQ_TEST_MAIN(TestCamService)
#include "tst_camservice.moc"
