// The blood-typing run thread against a fake camera and a scripted board:
// the whole run (calibration, compare and finish photographs, image folder,
// verdict), start refusals, stops, every failure road, the exposure
// calibration (measurement, next exposure, whole calibrations) and the
// pruning of the image folders. Long waits run on a scaled clock.

#include "TestSupport.h"

#include "Analyse/BloodType/bloodtypealgothread.h"
#include "Analyse/Sample/ialgorithmapi.h"
#include "CardCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "ElecBox/samplerawdata.h"
#include "SteadyBoardApi.h"
#include "log/Log.h"

#include <QPainter>
#include <QThreadPool>

#include <opencv2/core.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using Measurement = BloodTypeAlgoThread::ExposureMeasurement;

const QString kTimeout = QStringLiteral("血型检测拍照超时");
const QString kCaptureFailed = QStringLiteral("血型检测拍照失败");
const QString kSilent = QStringLiteral("血型检测采样数据接收超时");
const QString kBadFrame = QStringLiteral("血型检测采样数据格式错误");
const QString kSaveFailed = QStringLiteral("血型检测图像保存失败");
const QString kAnalysisTimeout = QStringLiteral("血型算法执行超时");
const QString kAnalysisFailed = QStringLiteral("血型算法执行失败");

using tqtest::BoardScript;
using tqtest::wellFormedFrame;

// A photograph that is constant along every row: the window search finds
// no dark edge and the default code area is measured, its upper half at
// `black`, its lower half at `white`.
QImage rowCard(int black, int white, QSize size = QSize(640, 480), int background = 120)
{
    const int w = size.width();
    const int h = size.height();
    const int top = 185 * h / 480;
    const int height = 115 * h / 480;
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        int v = background;
        if (y >= top && y < top + height)
            v = y < top + height / 2 ? black : white;
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(v, v, v);
    }
    return img;
}

QImage solid(const QColor& c)
{
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QImage cardImage()
{
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::gray);
    return img;
}

BloodResult verdictResult(int ch1, int ch2)
{
    BloodResult r;
    r.valid = true;
    r.locatorValid = true;
    r.channels[0].state = ch1;
    r.channels[1].state = ch2;
    r.annotated = cv::Mat(480, 640, CV_8UC3, cv::Scalar(10, 20, 30));
    return r;
}

QString imageFolder(const QString& task) { return AppPaths::appPath("BloodTypeImages/" + task); }

// The board as the run reads it, with a hook called on each read (on the
// run's thread).
class WatchedBoardApi : public tqtest::SteadyBoardApi
{
public:
    WatchedBoardApi(std::shared_ptr<BoardScript> script, const std::function<void()>* onRead)
        : SteadyBoardApi(std::move(script)), m_onRead(onRead)
    {
    }
    bool getRawData(SampleRawData& frame) override
    {
        if (*m_onRead)
            (*m_onRead)();
        return SteadyBoardApi::getRawData(frame);
    }

private:
    const std::function<void()>* m_onRead;
};

// The thread with a fake camera that answers each request (or not at all),
// and a record of everything it emitted. The camera answers on the run's
// own thread as it asks: in time however busy the machine. An answer
// `late` by some ms comes from a timer on this thread.
class Harness : public QObject
{
public:
    Harness()
    {
        thread.setApiFactory([this] { return std::make_unique<WatchedBoardApi>(board, &onBoardRead); });
        thread.setAnalysisFunction([](const cv::Mat&, const cv::Mat&) { return verdictResult(1, 0); });
        connect(&thread, &BloodTypeAlgoThread::CameraSessionBeginRequested, this, [this](const QString& id) {
            begins << id;
            if (onBegin)
                onBegin(id);
        }, Qt::QueuedConnection);
        connect(&thread, &BloodTypeAlgoThread::CameraSessionEndRequested, this,
                [this](const QString& id) { ends << id; }, Qt::QueuedConnection);
        connect(&thread, &BloodTypeAlgoThread::CameraExposureSelected, this,
                [this](const QString& id, int e, bool q) {
                    QCOMPARE(id, task);
                    selected << e;
                    qualified << q;
                }, Qt::QueuedConnection);
        connect(&thread, &BloodTypeAlgoThread::ProgressChanged, this, [this](int s) {
            progress << s;
            events << "P" + QString::number(s);
        }, Qt::QueuedConnection);
        connect(&thread, &BloodTypeAlgoThread::Completed, this,
                [this](const SBloodTypeResult& r) {
                    completed << r;
                    completedAt = clock.elapsed();
                }, Qt::QueuedConnection);
        connect(&thread, &BloodTypeAlgoThread::CaptureRequested, this, [this](const QString& key, int exposure) {
            const QString name = key.mid(key.indexOf('/') + 1);
            requests << name;
            events << "R" + name;
            exposures << exposure;
            requestAt << clock.elapsed();
        }, Qt::QueuedConnection);
        connect(&thread, &BloodTypeAlgoThread::CaptureRequested, this, [this](const QString& key, int exposure) {
            const QString name = key.mid(key.indexOf('/') + 1);
            const std::optional<QImage> img = photo(name, exposure);
            if (!img)
                return;
            const QImage answer = *img;
            if (const int ms = late(name)) {
                QMetaObject::invokeMethod(this, [this, key, answer, ms] {
                    QTimer::singleShot(ms, this, [this, key, answer] {
                        thread.ReceiveImage(key, answer);
                        ++lateAnswers;
                    });
                }, Qt::QueuedConnection);
                return;
            }
            // From the finish photograph on the run's limits are the
            // instrument's own: the analysis has its 30 s however busy the
            // machine.
            if (name == "finish" && analysisOnRealClock)
                BoardTiming::setScale(1.0);
            thread.ReceiveImage(key, answer);
        }, Qt::DirectConnection);
    }

    // The run calls the camera and board hooks below: it ends before they go.
    ~Harness() override
    {
        thread.Stop();
        thread.wait();
    }

    bool start(EBloodTypeProject project = BloodProjectDog)
    {
        clock.start();
        return thread.Start(task, project, cardImage());
    }
    // Waits until the run has ended and its queued signals are in.
    bool finish(int ms = 30000)
    {
        QElapsedTimer t;
        t.start();
        while (!thread.isFinished() || thread.isRunning()) {
            if (t.elapsed() > ms)
                return false;
            QTest::qWait(5);
        }
        // The run's signals were posted before it ended: a marker posted
        // now is handled after them.
        auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(this, [reached] { *reached = true; }, Qt::QueuedConnection);
        return QTest::qWaitFor([reached] { return *reached; }, ms);
    }
    int indexOf(const QString& name) const { return requests.indexOf(name); }

    QString task = QStringLiteral("T1");
    BloodTypeAlgoThread thread;
    std::shared_ptr<BoardScript> board = std::make_shared<BoardScript>();
    // The answer to a request (called on the run's thread); none: no answer at all.
    std::function<std::optional<QImage>(const QString& name, int exposure)> photo =
        [](const QString& name, int) -> std::optional<QImage> {
        if (name.startsWith("exposure_cal_"))
            return rowCard(30, 152);
        return solid(name == "compare" ? QColor(255, 0, 0) : QColor(0, 0, 255));
    };
    std::function<int(const QString&)> late = [](const QString&) { return 0; };
    std::function<void(const QString&)> onBegin;
    bool analysisOnRealClock = true;
    std::function<void()> onBoardRead;
    std::atomic<int> lateAnswers {0};

    QElapsedTimer clock;
    QStringList begins, ends, requests;
    // Progress ("P30") and requests ("Rcompare") in the order emitted.
    QStringList events;
    QList<int> exposures, selected, progress;
    QList<bool> qualified;
    QList<qint64> requestAt;
    qint64 completedAt = -1;
    QList<SBloodTypeResult> completed;
};

// The progress values reported before the request `name`, in order.
QList<int> progressBefore(const QStringList& events, const QString& name)
{
    QList<int> out;
    for (const QString& e : events) {
        if (e == "R" + name)
            return out;
        if (e.startsWith('P'))
            out << e.mid(1).toInt();
    }
    return {};
}

ElecFrame& boardQueue() { return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

QString algoLog() { return tqtest::logText("algo"); }
QString mainLog() { return tqtest::logText("main"); }

// A folder of `mib` MiB (sparse: only its size counts).
void makeFolder(const QString& path, qint64 mib)
{
    QVERIFY(QDir().mkpath(path));
    QFile f(path + "/finish.png");
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(mib * 1048576));
}

} // namespace

class TestBloodTypeAlgoThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        qRegisterMetaType<SBloodTypeResult>();
    }
    void init()
    {
        m_scale = std::make_unique<tqtest::TimingScale>(0.01); // 180 s is 1.8 s
        QFile::remove(AppPaths::settingsFile());
        QFile::remove(AppPaths::appPath("BloodTypeImages"));
        QDir(AppPaths::appPath("BloodTypeImages")).removeRecursively();
        boardQueue().clearDataQueue();
    }
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        m_scale.reset();
    }

    // The whole run: one calibration photograph that meets the target,
    // compare after 29 s, finish after 179 s, three images in the task
    // folder, the verdict, progress capped at 180, the session closed.
    void wholeRun()
    {
        Harness h;
        std::atomic<bool> ordered {false};
        h.thread.setAnalysisFunction([&ordered](const cv::Mat& finish, const cv::Mat& compare) {
            // Finish first, compare second, both BGR.
            ordered = finish.size() == cv::Size(640, 480) && finish.at<cv::Vec3b>(0, 0) == cv::Vec3b(255, 0, 0)
                      && compare.at<cv::Vec3b>(0, 0) == cv::Vec3b(0, 0, 255);
            return verdictResult(1, 0);
        });
        // A photograph too small to measure: the calibration ends at once
        // (no symbol search), so the compare time is the run's own.
        h.photo = [normal = h.photo](const QString& name, int e) -> std::optional<QImage> {
            if (name.startsWith("exposure_cal_"))
                return rowCard(30, 152, QSize(100, 80));
            return normal(name, e);
        };
        // A camera failure of another task changes nothing.
        h.onBegin = [&h](const QString&) { h.thread.ReceiveCameraError("T0", "camera_busy"); };
        const qint64 second = BoardTiming::scaled(1000);
        QVERIFY(h.start());
        QVERIFY(h.finish());

        QCOMPARE(h.completed.size(), 1);
        const SBloodTypeResult r = h.completed.first();
        QCOMPARE(r.taskId, QStringLiteral("T1"));
        QCOMPARE(r.error, QString());
        QCOMPARE(r.result, int(BloodResultDeaPositive));
        QCOMPARE(r.imagePath, imageFolder("T1") + "/finish.png");
        QVERIFY(ordered);

        QCOMPARE(h.requests, (QStringList{"exposure_cal_0", "compare", "finish"}));
        QCOMPARE(h.exposures, (QList<int>{80, -1, -1}));
        QCOMPARE(h.selected, QList<int>{80});
        QCOMPARE(h.qualified, QList<bool>{false});
        QVERIFY2(h.requestAt.at(1) >= 30 * second, qPrintable(QString::number(h.requestAt.at(1))));
        QVERIFY2(h.requestAt.at(2) >= 180 * second, qPrintable(QString::number(h.requestAt.at(2))));
        // Each photograph is taken in the first pass whose whole seconds
        // exceed its time: the progress of that pass, reported just before
        // the request, is the first above 29 (compare) or the first of 180
        // (finish, the capped value); no earlier pass got there.
        const QList<int> beforeCompare = progressBefore(h.events, "compare");
        QVERIFY2(!beforeCompare.isEmpty() && beforeCompare.last() > 29, qPrintable(h.events.join(' ')));
        for (int i = 0; i + 1 < beforeCompare.size(); ++i)
            QVERIFY2(beforeCompare.at(i) <= 29, qPrintable(h.events.join(' ')));
        const QList<int> beforeFinish = progressBefore(h.events, "finish");
        QVERIFY2(!beforeFinish.isEmpty() && beforeFinish.last() == 180, qPrintable(h.events.join(' ')));
        QVERIFY2(beforeFinish.count(180) == 1, qPrintable(h.events.join(" ")));
        QCOMPARE(h.begins, QStringList{"T1"});
        QCOMPARE(h.ends, QStringList{"T1"});

        QCOMPARE(h.progress.first(), 0);
        QCOMPARE(h.progress.last(), 180);
        for (int i = 1; i < h.progress.size(); ++i)
            QVERIFY(h.progress.at(i) > h.progress.at(i - 1) && h.progress.at(i) <= 180);

        QCOMPARE(QDir(imageFolder("T1")).entryList(QDir::Files, QDir::Name),
                 (QStringList{"annotated.png", "compare.png", "finish.png"}));
        QCOMPARE(QImage(imageFolder("T1") + "/compare.png").pixelColor(5, 5), QColor(255, 0, 0));
        QCOMPARE(QImage(imageFolder("T1") + "/finish.png").pixelColor(5, 5), QColor(0, 0, 255));
        // The analysis draws in BGR; the file is RGB.
        QCOMPARE(QImage(imageFolder("T1") + "/annotated.png").pixelColor(5, 5), QColor(30, 20, 10));

        const QString log = algoLog();
        for (const QString& line :
             {QString("Blood capture requested: T1/exposure_cal_0"), QString("Blood capture requested: T1/compare"),
              QString("Blood capture received: T1/finish null=0"), QString("Blood task=T1 result=1 reason="),
              QString("Blood exposure iter=0 exp=80 valid=0 dmtx=0 roi=(0,0,0,0) white=0.0 black=0.0 "
                      "contrast=0.0 whiteRGB=(0.0,0.0,0.0) blackRGB=(0.0,0.0,0.0) qualified=0 err=1000000000.00"),
              QString("Blood exposure finalized: exp=80 qualified=0 bestErr=1000000000.00")})
            QVERIFY2(log.contains(line), qPrintable(line));
        QVERIFY(!log.contains("Blood camera error: task=T0"));
    }

    // The two limits on the board clock, as the frame watch and the
    // analysis wait apply them; the silent-board and slow-analysis roads of
    // `failures` run through them.
    void timeLimits_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("overdue");
        QTest::newRow("10000 ms") << 1.0 << 10000 << false << false;
        QTest::newRow("10001 ms") << 1.0 << 10001 << true << false;
        QTest::newRow("30000 ms") << 1.0 << 30000 << true << false;
        QTest::newRow("30001 ms") << 1.0 << 30001 << true << true;
        QTest::newRow("scaled 0.01, 100 ms") << 0.01 << 100 << false << false;
        QTest::newRow("scaled 0.01, 101 ms") << 0.01 << 101 << true << false;
        QTest::newRow("scaled 0.01, 301 ms") << 0.01 << 301 << true << true;
    }
    void timeLimits()
    {
        QFETCH(double, scale);
        QFETCH(int, ms);
        QFETCH(bool, silent);
        QFETCH(bool, overdue);
        tqtest::TimingScale clock(scale);
        QCOMPARE(BloodTypeAlgoThread::boardSilenceExceeded(ms), silent);
        QCOMPARE(BloodTypeAlgoThread::analysisTimeExceeded(ms), overdue);
    }

    void startRefusals_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<int>("project");
        QTest::addColumn<bool>("image");
        QTest::newRow("empty task id") << "" << 1 << true;
        QTest::newRow("null card image") << "T1" << 1 << false;
        QTest::newRow("project 0") << "T1" << 0 << true;
        QTest::newRow("project 3") << "T1" << 3 << true;
        QTest::newRow("id leaving the image folder") << "../T1" << 2 << true;
    }
    void startRefusals()
    {
        QFETCH(QString, task);
        QFETCH(int, project);
        QFETCH(bool, image);
        Harness h;
        QVERIFY(!h.thread.Start(task, EBloodTypeProject(project), image ? cardImage() : QImage()));
        // Never started: neither running nor ended.
        QVERIFY(!h.thread.isRunning());
        QVERIFY(!h.thread.isFinished());
        QVERIFY(h.begins.isEmpty());
    }

    // A second start while a run goes on is refused; right after a stop it
    // waits for the run to end (on the real clock: 500 ms).
    void startWhileRunningAndAfterStop()
    {
        tqtest::TimingScale real(1.0);
        Harness h;
        h.photo = [](const QString&, int) { return std::nullopt; };
        QVERIFY(h.start());
        QTRY_VERIFY_WITH_TIMEOUT(h.begins == QStringList{"T1"}, 30000);
        QVERIFY(!h.thread.Start("T2", BloodProjectDog, cardImage()));
        h.thread.Stop();
        h.task = "T2";
        QVERIFY(h.thread.Start("T2", BloodProjectCat, cardImage()));
        QTRY_VERIFY_WITH_TIMEOUT(h.begins.contains("T2"), 30000);
        h.thread.Stop();
        QVERIFY(h.finish());
        QVERIFY(h.completed.isEmpty());
        QCOMPARE(h.ends, (QStringList{"T1", "T2"}));
    }

    // A stop at any point ends the run with the session closed and without
    // Completed.
    void stopEndsWithoutCompleted_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("calibration photo awaited") << "calibration";
        QTest::newRow("between photographs") << "phase";
        QTest::newRow("analysis awaited") << "analysis";
    }
    void stopEndsWithoutCompleted()
    {
        QFETCH(QString, when);
        // The stop must come while the run waits: there the run's limits
        // are the instrument's own (an unanswered photograph would
        // otherwise time out in 80 ms; the analysis runs on that clock).
        std::unique_ptr<tqtest::TimingScale> realClock;
        if (when == "calibration")
            realClock = std::make_unique<tqtest::TimingScale>(1.0);
        Harness h;
        std::atomic<bool> analysing {false};
        if (when == "calibration")
            h.photo = [](const QString&, int) { return std::nullopt; };
        // Slow: done only once the run is stopped.
        const auto released = std::make_shared<std::atomic<bool>>(false);
        h.thread.setAnalysisFunction([&analysing, released](const cv::Mat&, const cv::Mat&) {
            analysing = true;
            tqtest::holdUntil([&] { return bool(*released); }, 20000);
            return verdictResult(1, 0);
        });
        QVERIFY(h.start());
        if (when == "calibration")
            QTRY_VERIFY_WITH_TIMEOUT(!h.requests.isEmpty(), 30000);
        else if (when == "phase")
            QTRY_VERIFY_WITH_TIMEOUT(h.requests.contains("compare"), 30000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(analysing, 30000);
        h.thread.Stop();
        *released = true;
        QVERIFY(h.finish());
        QVERIFY(h.completed.isEmpty());
        QCOMPARE(h.ends, QStringList{"T1"});
        QVERIFY(h.selected.size() <= 1);
    }

    // Every failure ends the run through Completed with its text (or the
    // board's code), verdict 0 and the image path as far as reached.
    void failures_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("imagePath");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("no calibration photo") << "no calibration photo" << kTimeout << false
                                              << "Blood exposure calibration capture failed: iter=0 error=" + kTimeout;
        QTest::newRow("compare answered too late") << "late compare" << kTimeout << false
                                                   << "Blood capture requested: T1/compare";
        QTest::newRow("compare late while the board is read") << "late during read" << kTimeout << false
                                                              << "Blood capture requested: T1/compare";
        QTest::newRow("null calibration photo") << "null calibration photo" << kCaptureFailed << false
                                                << "Blood capture received: T1/exposure_cal_0 null=1";
        QTest::newRow("null finish photo") << "null finish" << kCaptureFailed << false
                                           << "Blood capture received: T1/finish null=1";
        QTest::newRow("camera session failed") << "session failed" << kCaptureFailed << false
                                               << "Blood camera error: task=T1 reason=session_start_rejected";
        QTest::newRow("silent board") << "silent" << kSilent << false << "";
        QTest::newRow("frame of 10 LED values") << "bad frame" << kBadFrame << false << "";
        QTest::newRow("fault code after compare") << "fault" << "E003.1" << false << "";
        QTest::newRow("fault in the calibration pause") << "fault in pause" << "E003.3" << false << "";
        QTest::newRow("analysis over 30 s") << "slow analysis" << kAnalysisTimeout << true << "";
        QTest::newRow("analysis throws") << "throws" << kAnalysisFailed << true << "";
        QTest::newRow("execution failure") << "execution" << kAnalysisFailed << true << "";
        QTest::newRow("image folder not writable") << "folder" << kSaveFailed << false << "";
    }
    void failures()
    {
        QFETCH(QString, road);
        QFETCH(QString, error);
        QFETCH(bool, imagePath);
        QFETCH(QString, logLine);
        Harness h;
        const int photoWait = int(BoardTiming::scaled(7999));
        const auto normal = h.photo;
        if (road == "no calibration photo")
            h.photo = [](const QString&, int) { return std::nullopt; };
        if (road == "late compare")
            h.late = [photoWait](const QString& name) { return name == "compare" ? 2 * photoWait : 0; };
        // The run is busy reading the board when the late photograph comes:
        // it is still too late.
        const auto armed = std::make_shared<std::atomic<bool>>(false);
        if (road == "late during read") {
            h.late = [photoWait](const QString& name) { return name == "compare" ? photoWait + photoWait / 2 : 0; };
            h.photo = [normal, armed](const QString& name, int e) {
                if (name == "compare")
                    *armed = true;
                return normal(name, e);
            };
            h.onBoardRead = [&h, armed] {
                if (!armed->exchange(false))
                    return;
                tqtest::holdUntil([&] { return h.lateAnswers != 0; }, 30000);
            };
        }
        if (road == "null calibration photo" || road == "null finish")
            h.photo = [normal, road](const QString& name, int e) -> std::optional<QImage> {
                if ((road == "null finish") == (name == "finish"))
                    return QImage();
                return normal(name, e);
            };
        if (road == "session failed")
            h.onBegin = [&h](const QString& id) { h.thread.ReceiveCameraError(id, "session_start_rejected"); };
        if (road == "silent")
            h.board->silent = true;
        if (road == "bad frame") {
            // The run's own interface on the main board's frame queue.
            h.thread.setApiFactory({});
            SampleRawData f = wellFormedFrame();
            f.ledList.removeLast();
            boardQueue().setDataToQueue(f);
        }
        if (road == "fault")
            h.photo = [normal, &h](const QString& name, int e) {
                if (name == "compare")
                    h.board->setFault("E003.1");
                return normal(name, e);
            };
        if (road == "fault in pause") {
            h.photo = [&h](const QString&, int) -> std::optional<QImage> {
                // Set from the test's thread a little after the answer,
                // well inside the pause that follows it.
                QMetaObject::invokeMethod(&h, [&h] {
                    QTimer::singleShot(15, &h, [&h] { h.board->setFault("E003.3"); });
                }, Qt::QueuedConnection);
                return rowCard(80, 200);
            };
        }
        if (road == "slow analysis") {
            h.analysisOnRealClock = false;
            h.thread.setAnalysisFunction([](const cv::Mat&, const cv::Mat&) {
                QThread::msleep(BoardTiming::scaled(60000));
                return verdictResult(1, 0);
            });
        }
        if (road == "throws")
            h.thread.setAnalysisFunction(
                [](const cv::Mat&, const cv::Mat&) -> BloodResult { throw std::runtime_error("out of memory"); });
        if (road == "execution")
            h.thread.setAnalysisFunction([](const cv::Mat&, const cv::Mat&) {
                BloodResult r = verdictResult(1, 0);
                r.reason = "execution:bad_alloc";
                return r;
            });
        if (road == "folder")
            QVERIFY(tqtest::writeFile(AppPaths::appPath("BloodTypeImages"), "not a folder"));

        const int logMark = algoLog().size();
        const qint64 silenceLimit = BoardTiming::scaled(10000);
        std::unique_ptr<tqtest::TimingScale> pauseScale;
        if (road == "fault in pause")
            pauseScale = std::make_unique<tqtest::TimingScale>(1.0); // a 500-ms pause
        QVERIFY(h.start());
        QVERIFY(h.finish());
        QCOMPARE(h.completed.size(), 1);
        const SBloodTypeResult r = h.completed.first();
        QCOMPARE(r.taskId, QStringLiteral("T1"));
        QCOMPARE(r.error, error);
        QCOMPARE(r.result, 0);
        QCOMPARE(r.imagePath.isEmpty(), !imagePath);
        if (imagePath) {
            QCOMPARE(r.imagePath, imageFolder("T1") + "/finish.png");
            QVERIFY(QFileInfo::exists(imageFolder("T1") + "/compare.png"));
        } else if (road != "folder") {
            QVERIFY(!QFileInfo::exists(imageFolder("T1")));
        }
        QCOMPARE(h.ends, QStringList{"T1"});
        if (!logLine.isEmpty())
            QVERIFY2(algoLog().mid(logMark).contains(logLine), qPrintable(logLine));
        if (road == "throws")
            QVERIFY(!algoLog().mid(logMark).contains("Blood task=T1"));
        if (road == "fault in pause") {
            QCOMPARE(h.requests, QStringList{"exposure_cal_0"});
            QVERIFY(h.selected.isEmpty());
        }
        if (road == "late compare" || road == "late during read")
            QVERIFY(!h.requests.contains("finish"));
        // Silent from the start: not before the silence limit has passed.
        if (road == "silent")
            QVERIFY2(h.completedAt >= silenceLimit, qPrintable(QString::number(h.completedAt)));
    }

    // The analysis' outcome: its reason only fails the run when it begins
    // with "execution:"; an annotated image that cannot be written keeps the
    // verdict and reports no image path.
    void analysisOutcome_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("annotatedWritable");
        QTest::addColumn<int>("project");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<bool>("imagePath");
        QTest::newRow("cat card, A") << "" << true << 2 << int(BloodResultA) << true;
        QTest::newRow("execution: later in the reason") << "band_weak execution:late" << true << 1
                                                        << int(BloodResultDeaPositive) << true;
        QTest::newRow("annotated image not written") << "" << false << 1 << int(BloodResultDeaPositive) << false;
    }
    void analysisOutcome()
    {
        QFETCH(QString, reason);
        QFETCH(bool, annotatedWritable);
        QFETCH(int, project);
        QFETCH(int, verdict);
        QFETCH(bool, imagePath);
        Harness h;
        const std::string why = reason.toStdString();
        h.thread.setAnalysisFunction([why, annotatedWritable](const cv::Mat&, const cv::Mat&) {
            if (!annotatedWritable)
                QDir().mkpath(imageFolder("T1") + "/annotated.png");
            BloodResult r = verdictResult(1, 0);
            r.reason = why;
            return r;
        });
        QVERIFY(h.start(EBloodTypeProject(project)));
        QVERIFY(h.finish());
        QCOMPARE(h.completed.size(), 1);
        QCOMPARE(h.completed.first().error, QString());
        QCOMPARE(h.completed.first().result, verdict);
        QCOMPARE(h.completed.first().imagePath.isEmpty(), !imagePath);
        QVERIFY(algoLog().contains(QString("Blood task=T1 result=%1 reason=%2").arg(verdict).arg(reason)));
        if (!annotatedWritable)
            QVERIFY(algoLog().contains("Blood annotated image not saved: " + imageFolder("T1") + "/annotated.png"));
    }

    // The default analysis of this build runs on the pool and maps to a verdict.
    void defaultAnalysis()
    {
        Harness h;
        h.thread.setAnalysisFunction({});
        QVERIFY(h.start());
        QVERIFY(h.finish());
        QCOMPARE(h.completed.size(), 1);
        QCOMPARE(h.completed.first().error, QString());
        QCOMPARE(h.completed.first().result, int(BloodResultInvalid));
    }

    // ---- exposure calibration ------------------------------------------------

    void measurement_data()
    {
        QTest::addColumn<QImage>("photo");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QRect>("roi");
        QTest::addColumn<double>("white");
        QTest::addColumn<double>("black");
        QTest::addColumn<bool>("qualified");
        QTest::addColumn<double>("err");
        const QRect area(22, 185, 82, 115);
        QTest::newRow("152/30 meets the target") << rowCard(30, 152) << true << area << 152.0 << 30.0 << true << 2.0;
        QTest::newRow("152/40: contrast 112") << rowCard(40, 152) << true << area << 152.0 << 40.0 << false << 14.0;
        QTest::newRow("200/80") << rowCard(80, 200) << true << area << 200.0 << 80.0 << false << 65.0;
        QTest::newRow("130/20: contrast 110") << rowCard(20, 130) << true << area << 130.0 << 20.0 << false << 35.0;
        QTest::newRow("white 159 within tolerance") << rowCard(20, 159) << true << area << 159.0 << 20.0 << true << 9.0;
        QTest::newRow("white 161 outside") << rowCard(20, 161) << true << area << 161.0 << 20.0 << false << 11.0;
        QTest::newRow("black 75 over 70") << rowCard(75, 200) << true << area << 200.0 << 75.0 << false << 57.5;
        QTest::newRow("320 x 240: scaled code area")
            << rowCard(30, 152, QSize(320, 240)) << true << QRect(11, 92, 41, 57) << 152.0 << 30.0 << true << 2.0;
        QTest::newRow("160 x 120 is measured")
            << rowCard(30, 152, QSize(160, 120)) << true << QRect(5, 46, 20, 28) << 152.0 << 30.0 << true << 2.0;
        QTest::newRow("159 x 120 is too small")
            << rowCard(30, 152, QSize(159, 120)) << false << QRect(0, 0, 0, 0) << 0.0 << 0.0 << false << 1e9;
        QTest::newRow("160 x 119 is too small")
            << rowCard(30, 152, QSize(160, 119)) << false << QRect(0, 0, 0, 0) << 0.0 << 0.0 << false << 1e9;
        QTest::newRow("null") << QImage() << false << QRect(0, 0, 0, 0) << 0.0 << 0.0 << false << 1e9;
    }
    void measurement()
    {
        QFETCH(QImage, photo);
        QFETCH(bool, valid);
        QFETCH(QRect, roi);
        QFETCH(double, white);
        QFETCH(double, black);
        QFETCH(bool, qualified);
        QFETCH(double, err);
        const Measurement m = BloodTypeAlgoThread::measureExposure(photo);
        QCOMPARE(m.valid, valid);
        QVERIFY(!m.dmtx);
        QCOMPARE(m.roi, roi);
        QVERIFY(qAbs(m.white - white) < 1e-6);
        QVERIFY(qAbs(m.black - black) < 1e-6);
        QVERIFY(qAbs(m.contrast - (white - black)) < 1e-6);
        QCOMPARE(m.qualified, qualified);
        QVERIFY2(qAbs(m.err - err) < 1e-6, qPrintable(QString::number(m.err)));
    }

    // Colour means and luma weights: a green code area.
    void measurementColours()
    {
        QImage img = rowCard(30, 152);
        for (int y = 243; y < 300; ++y)
            for (int x = 0; x < 640; ++x)
                img.setPixel(x, y, qRgb(100, 200, 50)); // luma 0.299*100 + 0.587*200 + 0.114*50 = 153
        const Measurement m = BloodTypeAlgoThread::measureExposure(img);
        QVERIFY(qAbs(m.white - 153.0) < 1e-6);
        QCOMPARE(m.whiteRGB[0], 100.0);
        QCOMPARE(m.whiteRGB[1], 200.0);
        QCOMPARE(m.whiteRGB[2], 50.0);
        QCOMPARE(m.blackRGB[1], 30.0);
    }

    // Without a readable code the dark printed area in the window is found
    // from its edges; a Data Matrix symbol gives its own area with a margin.
    void measuredRegion()
    {
        QImage patch = solid(QColor(200, 200, 200));
        for (int y = 200; y < 260; ++y)
            for (int x = 40; x < 90; ++x)
                if (((x / 2) + (y / 2)) % 2 == 0)
                    patch.setPixel(x, y, qRgb(30, 30, 30));
        const Measurement found = BloodTypeAlgoThread::measureExposure(patch);
        QVERIFY(found.valid);
        QVERIFY(!found.dmtx);
        QVERIFY2(found.roi.contains(QRect(41, 201, 48, 58)) && QRect(30, 190, 70, 80).contains(found.roi),
                 qPrintable(QString("%1 %2 %3 %4").arg(found.roi.x()).arg(found.roi.y()).arg(found.roi.width())
                                .arg(found.roi.height())));
        QCOMPARE(found.black, 30.0);
        QCOMPARE(found.white, 200.0);

        const QImage symbol = tqtest::CardCodes::symbol("2011AB0101XYZ", 4);
        QVERIFY(!symbol.isNull());
        QImage card = solid(QColor(230, 230, 230));
        {
            QPainter p(&card);
            p.drawImage(60, 200, symbol);
        }
        const Measurement m = BloodTypeAlgoThread::measureExposure(card);
        QVERIFY(m.valid);
        QVERIFY(m.dmtx);
        const double margin = 0.08 * symbol.width();
        const QRect expected(int(60 - margin), int(200 - margin), int(symbol.width() + 2 * margin),
                             int(symbol.height() + 2 * margin));
        QVERIFY2(qAbs(m.roi.left() - expected.left()) <= 3 && qAbs(m.roi.top() - expected.top()) <= 3
                     && qAbs(m.roi.width() - expected.width()) <= 4 && qAbs(m.roi.height() - expected.height()) <= 4,
                 qPrintable(QString("%1 %2 %3 %4").arg(m.roi.x()).arg(m.roi.y()).arg(m.roi.width()).arg(m.roi.height())));
    }

    void nextExposure_data()
    {
        QTest::addColumn<int>("exposure");
        QTest::addColumn<double>("white");
        QTest::addColumn<double>("black");
        QTest::addColumn<int>("next");
        QTest::newRow("200/80: 0.85 L") << 80 << 200.0 << 80.0 << 68;
        QTest::newRow("200/80 near the bottom: L - 4, at least 20") << 23 << 200.0 << 80.0 << 20;
        QTest::newRow("155/50: contrast 105 is too bright") << 80 << 155.0 << 50.0 << 68;
        QTest::newRow("white 10: 2.2 L") << 80 << 10.0 << 5.0 << 176;
        QTest::newRow("white 10: at most 250") << 150 << 10.0 << 5.0 << 250;
        QTest::newRow("white 10 at 250 stays") << 250 << 10.0 << 5.0 << 250;
        QTest::newRow("white 40: k over 2.2") << 80 << 40.0 << 10.0 << 176;
        QTest::newRow("130/20: k 1.108") << 80 << 130.0 << 20.0 << 89;
        QTest::newRow("130/20 small step: L + 4") << 20 << 130.0 << 20.0 << 24;
        QTest::newRow("160/20: k 0.956") << 100 << 160.0 << 20.0 << 96;
        QTest::newRow("160/20 small step: L - 4") << 40 << 160.0 << 20.0 << 36;
        QTest::newRow("white 150: k 1") << 80 << 150.0 << 20.0 << 80;
        QTest::newRow("exposure clamped first") << 300 << 130.0 << 20.0 << 250;
    }
    void nextExposure()
    {
        QFETCH(int, exposure);
        QFETCH(double, white);
        QFETCH(double, black);
        QFETCH(int, next);
        Measurement m;
        m.valid = true;
        m.white = white;
        m.black = black;
        m.contrast = white - black;
        QCOMPARE(BloodTypeAlgoThread::nextExposure(exposure, m), next);
    }

    // Whole calibrations through the run: photographs asked for, exposure
    // selected (and whether it met the target).
    void calibration_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<QList<QImage>>("photos");
        QTest::addColumn<QList<int>>("exposures");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("qualified");
        QTest::newRow("first photo meets the target") << 0 << QList<QImage>{rowCard(30, 152)} << QList<int>{80} << 80
                                                      << true;
        QTest::newRow("four photos: smallest err")
            << 0 << QList<QImage>{rowCard(80, 200), rowCard(20, 130), rowCard(10, 40), rowCard(80, 200)}
            << QList<int>{80, 68, 75, 165} << 68 << false;
        QTest::newRow("second photo meets the target")
            << 120 << QList<QImage>{rowCard(80, 200), rowCard(30, 152)} << QList<int>{120, 102} << 102 << true;
        QTest::newRow("first photo not measurable") << 0 << QList<QImage>{rowCard(30, 152, QSize(100, 80))}
                                                    << QList<int>{80} << 80 << false;
        QTest::newRow("250 calls for more light") << 250 << QList<QImage>{rowCard(5, 10)} << QList<int>{250} << 250
                                                  << false;
        QTest::newRow("saved value out of range") << 300 << QList<QImage>{rowCard(30, 152)} << QList<int>{80} << 80
                                                  << true;
    }
    void calibration()
    {
        QFETCH(int, saved);
        QFETCH(QList<QImage>, photos);
        QFETCH(QList<int>, exposures);
        QFETCH(int, selected);
        QFETCH(bool, qualified);
        // Each photo without a code uses up the 350-ms symbol search: the
        // calibration window is the instrument's own 22 s, so four of them
        // fit however busy the machine.
        tqtest::TimingScale slower(1.0);
        if (saved)
            tqtest::writeIni("DeviceOption", {"BloodExposureValue"}, {saved}, AppPaths::settingsFile());
        Harness h;
        const int logMark = algoLog().size();
        h.photo = [photos](const QString& name, int) -> std::optional<QImage> {
            if (!name.startsWith("exposure_cal_"))
                return std::nullopt;
            return photos.value(name.mid(13).toInt());
        };
        QVERIFY(h.start());
        QTRY_VERIFY_WITH_TIMEOUT(!h.selected.isEmpty(), 30000);
        h.thread.Stop();
        QVERIFY(h.finish());
        QCOMPARE(h.requests.filter("exposure_cal_").size(), exposures.size());
        QCOMPARE(h.exposures.mid(0, exposures.size()), exposures);
        QCOMPARE(h.selected, QList<int>{selected});
        QCOMPARE(h.qualified, QList<bool>{qualified});
        QVERIFY(algoLog().mid(logMark).contains(
            QString("Blood exposure finalized: exp=%1 qualified=%2").arg(selected).arg(qualified)));
        if (QByteArray(QTest::currentDataTag()) == "first photo meets the target")
            QVERIFY(algoLog().mid(logMark).contains(
                "Blood exposure iter=0 exp=80 valid=1 dmtx=0 roi=(22,185,82,115) white=152.0 black=30.0 contrast=122.0 "
                "whiteRGB=(152.0,152.0,152.0) blackRGB=(30.0,30.0,30.0) qualified=1 err=2.00"));
    }

    // No iteration begins once the run clock has passed 22 s: three slow
    // iterations use up the window. Plain grey photographs leave the
    // symbol search nothing to follow, so it does not use up its time.
    void calibrationWindow()
    {
        // Window 4400 ms, pause 100 ms: an iteration that takes 1440 ms
        // more leaves time for a third, three take the run past the window.
        // The time goes in the board read after each photograph, so no
        // photograph comes near its own limit.
        tqtest::TimingScale slower(0.2);
        Harness h;
        const auto slowRead = std::make_shared<std::atomic<bool>>(false);
        h.photo = [slowRead](const QString& name, int) -> std::optional<QImage> {
            if (!name.startsWith("exposure_cal_"))
                return std::nullopt;
            *slowRead = true;
            return solid(QColor(150, 150, 150));
        };
        h.onBoardRead = [slowRead] {
            if (slowRead->exchange(false))
                QThread::msleep(1440);
        };
        QVERIFY(h.start());
        QTRY_VERIFY_WITH_TIMEOUT(!h.selected.isEmpty(), 30000);
        h.thread.Stop();
        QVERIFY(h.finish());
        // (The run may get to its compare photograph before the stop.)
        QCOMPARE(h.requests.filter("exposure_cal_").size(), 3);
        QCOMPARE(h.exposures.mid(0, 3), (QList<int>{80, 68, 58}));
        QCOMPARE(h.selected, QList<int>{80}); // equal errors: the earliest
        QCOMPARE(h.qualified, QList<bool>{false});
    }

    // ---- image folders ---------------------------------------------------------

    // Entries "days:MiB" (a task folder named that many days before now),
    // "word:MiB" (a folder not named by a time) or "loose:MiB" (a file in
    // the image folder itself); the survivors by the same names.
    void pruning_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<QStringList>("survivors");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("499 MiB a year old: nothing goes") << QStringList{"365:499"} << "" << QStringList{"365"}
                                                          << "DeleteOlderImages totalSize:499 MB; limitSize:500 MB";
        QTest::newRow("500 MiB: 180 days go, 179 stay") << QStringList{"180:500", "179:0"} << "" << QStringList{"179"}
                                                        << "Blood type image dir:%180 days:180";
        QTest::newRow("every old folder goes, however much that frees")
            << QStringList{"181:300", "180:300", "179:100"} << "" << QStringList{"179"} << "";
        QTest::newRow("a word is skipped") << QStringList{"notes:0", "200:500"} << "" << QStringList{"notes"}
                                           << "DeleteOlderImages skip dir:notes";
        QTest::newRow("future folder stays") << QStringList{"-2:0", "400:500"} << "" << QStringList{"-2"} << "";
        QTest::newRow("loose files count, never go") << QStringList{"loose:450", "10:0", "190:60"} << ""
                                                     << QStringList{"loose", "10"} << "";
        QTest::newRow("young folders: the oldest go until below the limit")
            << QStringList{"10:300", "20:300", "5:100"} << "" << QStringList{"10", "5"}
            << "Blood type image dir:%20 days:20";
        QTest::newRow("never the kept task") << QStringList{"10:300", "20:300", "5:100"} << "20"
                                             << QStringList{"20", "5"} << "";
        QTest::newRow("the cap stops below the limit, old ones go first")
            << QStringList{"200:100", "30:250", "20:250", "10:100"} << "" << QStringList{"20", "10"} << "";
        QTest::newRow("missing folder") << QStringList{} << "" << QStringList{}
                                        << "DeleteOlderImages totalSize:0 MB; limitSize:500 MB";
    }
    void pruning()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, keep);
        QFETCH(QStringList, survivors);
        QFETCH(QString, logLine);
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0, 0));
        auto nameOf = [&now](const QString& label) {
            bool number = false;
            const int days = label.toInt(&number);
            return number ? now.addDays(-days).toString("yyyyMMddhhmmss") : label;
        };
        const QString dir = AppPaths::appPath("BloodTypeImages");
        for (const QString& e : entries) {
            const QString label = e.section(':', 0, 0);
            const qint64 mib = e.section(':', 1, 1).toLongLong();
            if (label == "loose") {
                QVERIFY(QDir().mkpath(dir));
                QFile f(dir + "/loose.bin");
                QVERIFY(f.open(QIODevice::WriteOnly));
                QVERIFY(f.resize(mib * 1048576));
            } else {
                makeFolder(dir + "/" + nameOf(label), mib);
            }
        }
        BloodTypeAlgoThread::pruneImageFolders(dir, now, keep.isEmpty() ? QString() : nameOf(keep));
        QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        QStringList expected;
        for (const QString& s : survivors)
            expected << (s == "loose" ? QString("loose.bin") : nameOf(s));
        expected.sort();
        QCOMPARE(left, expected);
        if (!logLine.isEmpty()) {
            QString line = logLine;
            const int at = line.indexOf('%');
            if (at >= 0) {
                const int end = line.indexOf(' ', at);
                line.replace(at, end - at, nameOf(line.mid(at + 1, end - at - 1)));
            }
            QVERIFY2(mainLog().contains(line), qPrintable(line));
        }
    }

    // The start-up entry prunes the application's image folder.
    void startUpPruning()
    {
        const QString dir = AppPaths::appPath("BloodTypeImages");
        const QString old = QDateTime::currentDateTime().addDays(-200).toString("yyyyMMddhhmmss");
        const QString young = QDateTime::currentDateTime().addDays(-1).toString("yyyyMMddhhmmss");
        makeFolder(dir + "/" + old, 500);
        makeFolder(dir + "/" + young, 1);
        BloodTypeAlgoThread::DeleteOlderImages();
        QCOMPARE(QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{young});
    }

private:
    std::unique_ptr<tqtest::TimingScale> m_scale;
};

TQ_TEST_MAIN(TestBloodTypeAlgoThread)
#include "tst_bloodtypealgothread.moc"
