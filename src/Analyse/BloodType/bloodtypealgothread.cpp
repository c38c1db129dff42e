/*
 * Runs one blood-typing task on a worker thread: it reads board frames while it tunes the camera
 * exposure, takes a compare and a finish photograph at set times, and hands both to an analysis on
 * the thread pool. Photographs and camera errors arrive through fields guarded by a mutex, and a
 * request key decides which photograph is accepted. The waiting loops all call checkData, so a
 * board fault, a silent board or a stop request ends the run wherever it stands. A stopped run
 * closes the camera session but reports no result. Separately from a run, image folders are pruned
 * by age and total size.
 */
#include "Analyse/BloodType/bloodimage.h"
#include "Analyse/BloodType/bloodtypealgothread.h"

#include "Analyse/BloodType/bloodcheckconfig.h"
#include "Analyse/Sample/algorithmapiimpl.h"
#include "Config/AppPaths.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/samplerawdata.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <opencv2/imgproc.hpp>

#include <dmtx.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace {

// Both marks are compared with > against whole seconds, so the compare photograph falls due at
// second 30 and the finish photograph at second 180.
constexpr int kCompareAfterSeconds = 29;
constexpr int kFinishAfterSeconds = 179;
constexpr int kProgressCap = 180;
constexpr int kLoopPauseMs = 2;
// Bounds one checkData call, so a steady stream of frames cannot keep the caller from its
// photograph, its deadline or a stop request.
constexpr int kFramesPerWatch = 128;
constexpr unsigned kBoardSilenceMs = 10000;
constexpr unsigned kPhotoWaitMs = 7999;
constexpr int kPhotoPollMs = 5;
constexpr unsigned kAnalysisLimitMs = 30000;
constexpr int kAnalysisPollMs = 5;
constexpr unsigned kStoppingRunWaitMs = 500;

constexpr int kCalibrationPhotos = 4;
// Counted from the start of the run. A calibration photograph asked for at the very end of the
// window may take another 7999 ms, which still ends at about 29998 ms, just before the compare
// photograph is due.
constexpr unsigned kCalibrationWindowMs = 21999;
constexpr unsigned kCalibrationPauseMs = 500;
constexpr unsigned kCalibrationPauseStepMs = 10;
constexpr int kSymbolDeadlineMs = 350;
constexpr double kTargetWhite = 150;
constexpr double kWhiteTolerance = 10;
constexpr double kMinContrast = 120;
constexpr double kMaxBlack = 70;
// Weight of a missed contrast or black limit against the white error: ten levels short of the
// contrast count as much as white being 15 levels off.
constexpr double kPenalty = 1.5;
constexpr int kMinExposure = 20;
constexpr int kMaxExposure = 250;

constexpr qint64 kImageLimitBytes = 500LL * 1048576;
constexpr qint64 kImageMaxAgeDays = 180;

const QString kImageFolder = QStringLiteral("BloodTypeImages");
// Used to read the age of a folder back from its name; folders named otherwise are left alone by
// the pruning.
const QString kFolderNameForm = QStringLiteral("yyyyMMddhhmmss");

// ---- exposure measurement -------------------------------------------------------

struct QrPixelSample
{
    // Kept beside the colours so that sorting by brightness moves the whole pixel, and the colour
    // means come from the same pixels as the luma means.
    double luma;
    int red;
    int green;
    int blue;
};

// The weights add up to 1, so the result stays on the 0 to 255 scale and a grey pixel of 150 gives
// 150.
double lumaOf(int r, int g, int b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

int clampExposure(long v) { return int(std::min<long>(kMaxExposure, std::max<long>(kMinExposure, v))); }

struct DmtxDeleter
{
    // The libdmtx destroy functions want the address of a pointer and set it to null; the by-value
    // parameter serves as that variable.
    void operator()(DmtxImage* p) const { dmtxImageDestroy(&p); }
    void operator()(DmtxDecode* p) const { dmtxDecodeDestroy(&p); }
    void operator()(DmtxRegion* p) const { dmtxRegionDestroy(&p); }
};
// Declared in the order image, decoder, region, these are released in reverse, so nothing outlives
// the object it was made from.
template <typename T> using DmtxPtr = std::unique_ptr<T, DmtxDeleter>;

// The code area from the located Data Matrix symbol, with a margin of 0.08
// of the symbol on every side.
bool symbolRegion(const QImage& photo, QRect& roi)
{
    // Four bytes per pixel leave no padding at the row ends, which matches the packed layout named
    // to libdmtx. The image refers to these pixels without copying them, so argb has to outlive
    // the decoder and the region.
    QImage argb = photo.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    DmtxPtr<DmtxImage> image(dmtxImageCreate(argb.bits(), w, h, DmtxPack32bppXRGB));
    if (!image)
        return false;
    DmtxPtr<DmtxDecode> decoder(dmtxDecodeCreate(image.get(), 1));
    if (!decoder)
        return false;
    // An absolute point in time for the search. The check after the search also drops a region
    // that was found too late. The symbol is located here, its content is not decoded.
    DmtxTime deadline = dmtxTimeAdd(dmtxTimeNow(), kSymbolDeadlineMs);
    DmtxPtr<DmtxRegion> region(dmtxRegionFindNext(decoder.get(), &deadline));
    if (!region || dmtxTimeExceeded(deadline))
        return false;

    // fit2raw maps the unit square of the symbol to photograph pixels, so -0.08 and 1.08 lie just
    // outside it: a symbol 100 pixels wide gains 8 on either side. All four corners are mapped
    // because a tilted symbol can have its extremes at any of them.
    const double corners[4][2] = {{-0.08, -0.08}, {1.08, -0.08}, {-0.08, 1.08}, {1.08, 1.08}};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& c : corners) {
        DmtxVector2 p;
        p.X = c[0];
        p.Y = c[1];
        dmtxMatrix3VMultiplyBy(&p, region->fit2raw);
        // libdmtx counts rows from the bottom.
        const int x = int(std::lround(p.X));
        const int y = h - 1 - int(std::lround(p.Y));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // QRect built from two points includes both. A box wholly outside the photograph becomes empty
    // here and fails the minimum size below.
    const QRect box = QRect(QPoint(left, top), QPoint(right, bottom)).intersected(QRect(0, 0, w, h));
    // For a 640 x 480 photograph this accepts 30 to 320 pixels in width and in height, starting in
    // the left half. `roi` is written only after this test, so a refusal leaves the caller's value
    // alone.
    if (box.width() < 30 || box.width() > w / 2 || box.height() < 30 || box.height() > 2 * h / 3
        || box.left() >= w / 2)
        return false;
    roi = box;
    return true;
}

// Without a readable symbol: the dark printed area inside the window where
// the code sits on every card, or the nominal code area.
QRect fallbackRegion(const QImage& rgb)
{
    const int w = rgb.width();
    const int h = rgb.height();
    // Positions are given for 640 x 480 and scaled in integers: at 1280 x 960 the rectangle
    // becomes 44, 370, 164, 230.
    const QRect fallback(22 * w / 640, 185 * h / 480, 82 * w / 640, 115 * h / 480);
    // The columns stop one short of each photograph border because the edge test below reads the
    // neighbours at x - 1 and x + 1.
    const int x0 = std::max(1, 14 * w / 640);
    const int x1 = std::min(116 * w / 640, w - 2);
    const int y0 = std::max(1, 150 * h / 480);
    const int y1 = std::min(330 * h / 480, h - 2);
    if (x1 < x0 || y1 < y0)
        return fallback;

    const int cols = x1 - x0 + 1;
    std::vector<double> luma(size_t(cols) * size_t(y1 - y0 + 1));
    auto at = [&](int x, int y) {
        // Needs three bytes per pixel in the order red, green, blue, so the caller must pass
        // Format_RGB888.
        const uchar* p = rgb.constScanLine(y) + 3 * x;
        return lumaOf(p[0], p[1], p[2]);
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            luma[size_t(y - y0) * size_t(cols) + size_t(x - x0)] = at(x, y);
    std::vector<double> sorted = luma;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double p25 = sorted[n * 25 / 100];
    const double p75 = sorted[n * 75 / 100];
    // Dark is judged relative to the window: quartiles of 60 and 160 give 60 + 0.35 * 100 = 95.
    // The cap of 140 keeps a bright window from counting its light background as print; quartiles
    // of 130 and 200 would otherwise give 154.5.
    const double t = std::min(p25 + 0.35 * (p75 - p25), 140.0);

    std::vector<int> xs;
    std::vector<int> ys;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double v = luma[size_t(y - y0) * size_t(cols) + size_t(x - x0)];
            if (v > t)
                continue;
            // A dark pixel counts only beside a step of at least 8 to its left or right neighbour,
            // which passes over evenly dark areas such as a shadow.
            const double d = std::max(std::fabs(v - at(x - 1, y)), std::fabs(at(x + 1, y) - v));
            if (d >= 8) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
    }
    if (xs.size() < 40)
        return fallback;
    // Sorting the two lists apart breaks the x, y pairs, which is fine since from here each axis
    // needs only its own percentiles.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const int m = std::max(4, 6 * w / 640);
    const size_t k = xs.size();
    // Cutting 3 percent at each end keeps a few stray pixels from stretching the box: of 1000
    // pixels, entries 30 and 970 are used. The margin m then widens it, but not past the search
    // window.
    const int left = std::max(xs[k * 3 / 100] - m, x0);
    const int right = std::min(xs[k * 97 / 100] + m, x1);
    if (right - left <= 27)
        return fallback;
    const int top = std::max(ys[k * 3 / 100] - m, y0);
    const int bottom = std::min(ys[k * 97 / 100] + m, y1);
    if (bottom - top <= 27)
        return fallback;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Without a slash lastIndexOf gives -1, so the whole string is returned.
QString folderName(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool removeFolder(const QString& path)
{
    // A linked folder goes as a link; what it points to is not ours.
    if (QFileInfo(path).isSymLink())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

// Runs on a pool thread. Exceptions, those of the image conversion included, become a reason
// starting with "execution:", which processImages recognises. Note the order: this function takes
// compare first, while the analysis takes finish first. An empty `fn` means the detector with its
// default configuration.
BloodResult analyse(const BloodTypeAlgoThread::AnalysisFunction& fn, const QImage& compare, const QImage& finish)
{
    try {
        const cv::Mat finishMat = bloodBgrFromImage(finish);
        const cv::Mat compareMat = bloodBgrFromImage(compare);
        if (fn)
            return fn(finishMat, compareMat);
        return BloodCheckConfig(DetectorConfig()).detect(finishMat, compareMat);
    } catch (const std::exception& e) {
        BloodResult failed;
        failed.reason = std::string("execution:") + e.what();
        return failed;
    } catch (...) {
        BloodResult failed;
        failed.reason = "execution:unknown exception";
        return failed;
    }
}

// Keeps out slashes, dots and the empty string, so the id stays a single folder name below the
// image folder.
bool isPlainName(const QString& id)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z_-]+$"));
    return plain.match(id).hasMatch();
}

} // namespace

// ---- life cycle ---------------------------------------------------------------------

BloodTypeAlgoThread::BloodTypeAlgoThread(QObject* parent) : WorkerThread(QStringLiteral("blood typing"), parent)
{
    // Needed for a queued connection to carry the result from the run's thread to a receiver on
    // another one.
    qRegisterMetaType<SBloodTypeResult>("SBloodTypeResult");
    // Started once and not restarted, so the time of a request and the time of its photograph are
    // on the same scale.
    photoClock.start();
}

// The wait has no time limit: the members must stay alive until run() has returned.
BloodTypeAlgoThread::~BloodTypeAlgoThread()
{
    Stop();
    wait();
}

bool BloodTypeAlgoThread::IsAvailable()
{
    return true;
}

bool BloodTypeAlgoThread::Start(const QString& id, EBloodTypeProject cardProject, const QImage& image)
{
    // A run already told to stop gets a short while to finish, so that Start() soon after Stop()
    // need not fail. A run that is not stopping is refused at once.
    if (isRunning() && isInterruptionRequested())
        wait(BoardTiming::scaled(kStoppingRunWaitMs));
    if (isRunning())
        return false;
    // The id names the run's image folder: nothing but a plain name.
    if (!IsAvailable() || id.isEmpty() || !isPlainName(id) || image.isNull()
        || (cardProject != BloodProjectDog && cardProject != BloodProjectCat))
        return false;
    // run() reads these without the mutex, so they are set before start() and only while no run is
    // going.
    taskId = id;
    project = cardProject;
    // Read here, on the caller's thread, where the camera service lives.
    m_startExposure = QRCodeSingleton::getInstance()->GetSavedExposureValue();
    {
        // Clears what an earlier run left behind; an old cameraError would fail the very first
        // checkData of this one.
        QMutexLocker lock(&mutex);
        requestedKey.clear();
        cameraError.clear();
        frame = QImage();
        frameReady = false;
    }
    start(QThread::InheritPriority);
    return true;
}

// Returns without waiting for the thread. Clearing the key makes a photograph still on its way be
// ignored.
void BloodTypeAlgoThread::Stop()
{
    requestInterruption();
    QMutexLocker lock(&mutex);
    requestedKey.clear();
}

// Accepts a photograph only while its exact key is pending, so one for an earlier or abandoned
// request is dropped. A null image is accepted too; capture() then reports a failed photograph at
// once instead of waiting for the time limit.
void BloodTypeAlgoThread::ReceiveImage(const QString& requestId, const QImage& image)
{
    QMutexLocker lock(&mutex);
    if (requestId.isEmpty() || requestId != requestedKey)
        return;
    // A deep copy, so the frame does not depend on a pixel buffer the sender may reuse.
    frame = image.copy();
    frameReady = true;
    frameAt = photoClock.elapsed();
}

// Matched by task id, not by request key. The text stays set until the next Start(), and the run
// ends on it at its next checkData.
void BloodTypeAlgoThread::ReceiveCameraError(const QString& id, const QString& reason)
{
    QMutexLocker lock(&mutex);
    if (id.isEmpty() || id != taskId)
        return;
    LOG_INFO("algo", QStringLiteral("Blood camera error: task=%1 reason=%2").arg(id, reason));
    cameraError = tr("血型检测拍照失败");
}

// ---- frame watch and photographs -----------------------------------------------------

bool BloodTypeAlgoThread::boardSilenceExceeded(qint64 sinceFrameMs)
{
    // Strictly greater: a silence of exactly the limit still passes.
    return sinceFrameMs > qint64(BoardTiming::scaled(kBoardSilenceMs));
}

bool BloodTypeAlgoThread::analysisTimeExceeded(qint64 analysisMs)
{
    return analysisMs > qint64(BoardTiming::scaled(kAnalysisLimitMs));
}

// Returns false both on a fault, with the text in `error`, and on a stop request, which may leave
// `error` empty; callers have to tell the two apart. A good frame sets `error` to empty, so a
// caller must stop on an error before calling this again.
bool BloodTypeAlgoThread::checkData(IAlgorithmApi& api, QElapsedTimer& frameClock, QString& error)
{
    {
        QMutexLocker lock(&mutex);
        if (!cameraError.isEmpty()) {
            error = cameraError;
            return false;
        }
    }
    for (int i = 0; i < kFramesPerWatch; ++i) {
        if (isInterruptionRequested())
            break;
        SampleRawData data;
        if (!api.getRawData(data))
            break;
        // The list sizes are checked before checkError sees the frame, so it is handed only
        // complete frames.
        if (data.pressureList.size() != 5 || data.pwmList.size() != 5 || data.ledList.size() != 11
            || data.pumpVolList.size() != 5) {
            error = tr("血型检测采样数据格式错误");
            return false;
        }
        // Silence is counted from the last well-formed frame, across calls, since the caller owns
        // the clock.
        frameClock.restart();
        error = api.checkError(data);
        if (!error.isEmpty())
            return false;
    }
    // Reached also when no frame was waiting, which by itself is no fault until the silence limit
    // has passed.
    if (boardSilenceExceeded(frameClock.elapsed())) {
        error = tr("血型检测采样数据接收超时");
        return false;
    }
    return !isInterruptionRequested();
}

// Asks for one photograph and blocks until it is there, watching the board meanwhile. A null image
// means failure or a stop request. The key is the task id and the name, as in T1/compare, so each
// photograph of a run has its own.
QImage BloodTypeAlgoThread::capture(const QString& name, IAlgorithmApi& api, QElapsedTimer& frameClock,
                                    QString& error, int exposure)
{
    const QString key = taskId + QLatin1Char('/') + name;
    LOG_INFO("algo", QStringLiteral("Blood capture requested: ") + key);
    {
        // The key is set before the signal goes out: a photograph delivered during the emit would
        // otherwise find no pending request and be lost.
        QMutexLocker lock(&mutex);
        requestedKey = key;
        frameReady = false;
        frame = QImage();
    }
    emit CaptureRequested(key, exposure);
    const qint64 askedAt = photoClock.elapsed();
    const qint64 limit = BoardTiming::scaled(kPhotoWaitMs);
    for (;;) {
        bool overdue = false;
        {
            // Judged by when the photograph came, not by when this thread
            // gets to look: on a busy machine it may wake late.
            QMutexLocker lock(&mutex);
            // Asked at 1000 with a limit of 7999, a photograph that came at 8500 is in time even
            // if this thread first looks at 9500.
            overdue = (frameReady ? frameAt : photoClock.elapsed()) - askedAt > limit;
        }
        // A stop request also gets the timeout text, but it is not reported, because run() sends
        // no result once interrupted.
        if (isInterruptionRequested() || overdue) {
            QMutexLocker lock(&mutex);
            requestedKey.clear();
            error = tr("血型检测拍照超时");
            return QImage();
        }
        // Called with the lock released, since checkData takes the same mutex.
        if (!checkData(api, frameClock, error))
            return QImage();
        QMutexLocker lock(&mutex);
        if (!frameReady) {
            // Unlocked before sleeping, so that ReceiveImage can deliver without waiting out the
            // pause.
            lock.unlock();
            msleep(kPhotoPollMs);
            continue;
        }
        // Going round again meets the overdue test at the top, which clears the key and sets the
        // error.
        if (frameAt - askedAt > limit)
            continue; // came while the board was read, too late
        requestedKey.clear();
        LOG_INFO("algo", QStringLiteral("Blood capture received: %1 null=%2").arg(key).arg(frame.isNull() ? 1 : 0));
        if (frame.isNull())
            error = tr("血型检测拍照失败");
        return frame;
    }
}

// Emits once per new second. `lastSecond` is shared with the loop in run(), so calibration and
// main loop do not report the same second twice.
void BloodTypeAlgoThread::reportProgress(const QElapsedTimer& runClock, int& lastSecond)
{
    const int seconds = int(runClock.elapsed() / qint64(BoardTiming::scaled(1000)));
    if (seconds != lastSecond) {
        lastSecond = seconds;
        emit ProgressChanged(std::min(seconds, kProgressCap));
    }
}

// ---- the run ---------------------------------------------------------------------------

void BloodTypeAlgoThread::run()
{
    // Life of a run: open the camera session, calibrate, take both photographs, analyse, close the
    // session, report. Errors travel in result.error, and a break from the loop leads to the
    // common ending below.
    SBloodTypeResult result;
    result.taskId = taskId;
    // A fresh api for each run, from the factory if one is set.
    std::unique_ptr<IAlgorithmApi> api = m_apiFactory ? m_apiFactory() : std::make_unique<AlgorithmApiImpl>();
    api->init();
    QElapsedTimer runClock;
    QElapsedTimer frameClock;
    runClock.start();
    frameClock.start();
    QImage compare;
    QImage finish;
    int lastSecond = -1;
    const qint64 second = BoardTiming::scaled(1000);

    emit CameraSessionBeginRequested(taskId);
    bool firstPass = true;
    while (!isInterruptionRequested() && checkData(*api, frameClock, result.error)) {
        const int seconds = int(runClock.elapsed() / second);
        if (seconds != lastSecond) {
            lastSecond = seconds;
            emit ProgressChanged(std::min(seconds, kProgressCap));
        }
        if (firstPass) {
            firstPass = false;
            // False means a stop request or a fault already written to result.error; both are
            // dealt with after the loop.
            if (!calibrateExposure(*api, runClock, frameClock, lastSecond, result.error))
                break;
        }
        // The finish photograph is not asked for until a compare photograph exists, as the
        // analysis needs the pair.
        if (seconds > kCompareAfterSeconds && compare.isNull()) {
            compare = capture(QStringLiteral("compare"), *api, frameClock, result.error, -1);
            if (compare.isNull())
                break;
            // `seconds` dates from the start of this pass. If the finish was already due then, it
            // is taken straight away; otherwise a later pass takes it.
            if (seconds > kFinishAfterSeconds) {
                finish = capture(QStringLiteral("finish"), *api, frameClock, result.error, -1);
                break;
            }
        } else if (seconds > kFinishAfterSeconds) {
            finish = capture(QStringLiteral("finish"), *api, frameClock, result.error, -1);
            break;
        }
        msleep(kLoopPauseMs);
    }

    // Begin and end of the camera session are paired on this path too; only Completed is left out.
    if (isInterruptionRequested()) {
        emit CameraSessionEndRequested(taskId);
        return;
    }
    // A finish photograph implies a compare photograph, so both are valid here.
    if (result.error.isEmpty() && !finish.isNull())
        processImages(*api, frameClock, compare, finish, result);
    emit CameraSessionEndRequested(taskId);
    // Asked again because a stop may have come during the analysis.
    if (!isInterruptionRequested())
        emit Completed(result);
}

// Saves both photographs before the analysis starts, so they remain on disk even if it fails or
// runs out of time. Faults are returned in result.error; a stop request just returns early.
void BloodTypeAlgoThread::processImages(IAlgorithmApi& api, QElapsedTimer& frameClock, const QImage& compare,
                                        const QImage& finish, SBloodTypeResult& result)
{
    try {
        const QString folder = AppPaths::appPath(kImageFolder + QLatin1Char('/') + taskId);
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            result.error = tr("血型检测图像保存失败");
            return;
        }
        if (!compare.save(folder + QStringLiteral("/compare.png"), "PNG")
            || !finish.save(folder + QStringLiteral("/finish.png"), "PNG")) {
            result.error = tr("血型检测图像保存失败");
            return;
        }
        result.imagePath = folder + QStringLiteral("/finish.png");

        // The task keeps its own copies; an abandoned one ends on the pool
        // and its result goes with its future.
        QFuture<BloodResult> task =
            QtConcurrent::run(QThreadPool::globalInstance(), analyse, m_analysis, compare, finish);
        QElapsedTimer taskClock;
        taskClock.start();
        while (!task.isFinished()) {
            if (!checkData(api, frameClock, result.error))
                break;
            if (analysisTimeExceeded(taskClock.elapsed())) {
                result.error = tr("血型算法执行超时");
                break;
            }
            msleep(kAnalysisPollMs);
        }
        // Must come before task.result(), which would block until an abandoned analysis had ended.
        if (isInterruptionRequested() || !result.error.isEmpty())
            return;
        // Covers frames that came after the last poll, and the case where the task was finished
        // before the loop ran at all.
        if (!checkData(api, frameClock, result.error))
            return;

        const BloodResult analysis = task.result();
        // rfind with position 0 tests for the prefix alone. Any other reason is an outcome of the
        // analysis and goes on to be mapped.
        if (analysis.reason.rfind("execution:", 0) == 0) {
            result.error = tr("血型算法执行失败");
            return;
        }
        result.result = mapBloodResult(analysis, EBloodTypeProject(project));
        if (!analysis.annotated.empty()) {
            const QImage annotated = bloodImageFromBgr(analysis.annotated);
            const QString path = folder + QStringLiteral("/annotated.png");
            // The verdict stands without its drawing.
            if (!annotated.save(path, "PNG")) {
                LOG_INFO("algo", QStringLiteral("Blood annotated image not saved: ") + path);
                result.imagePath.clear();
            }
        }
        LOG_INFO("algo", QStringLiteral("Blood task=%1 result=%2 reason=%3")
                             .arg(taskId)
                             .arg(result.result)
                             .arg(QString::fromStdString(analysis.reason)));
    } catch (const std::exception& e) {
        LOG_INFO("algo", QStringLiteral("Blood image processing exception: ") + QString::fromUtf8(e.what()));
        result.error = tr("血型算法执行失败");
    }
}

// ---- exposure calibration ----------------------------------------------------------------

BloodTypeAlgoThread::ExposureMeasurement BloodTypeAlgoThread::measureExposure(const QImage& photo)
{
    ExposureMeasurement m;
    if (photo.isNull() || photo.width() <= 159 || photo.height() <= 119)
        return m;
    QRect roi;
    const bool dmtx = symbolRegion(photo, roi);
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    if (!dmtx)
        roi = fallbackRegion(rgb);
    // The scan below reads rows directly, so the area has to lie inside the image.
    roi = roi.intersected(rgb.rect());
    if (roi.width() < 16 || roi.height() < 16)
        return m;

    std::vector<QrPixelSample> samples;
    samples.reserve(size_t(roi.width()) * size_t(roi.height()));
    for (int y = roi.top(); y <= roi.bottom(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = roi.left(); x <= roi.right(); ++x) {
            const uchar* p = line + 3 * x;
            samples.push_back({lumaOf(p[0], p[1], p[2]), p[0], p[1], p[2]});
        }
    }
    const size_t n = samples.size();
    if (n <= 99)
        return m;
    std::sort(samples.begin(), samples.end(),
              [](const QrPixelSample& a, const QrPixelSample& b) { return a.luma < b.luma; });

    // Averages the sorted samples from `from` up to but not including `to`. The band must not be
    // empty, or the division is by zero; the callers ensure at least one sample.
    auto bandMean = [&](size_t from, size_t to, double& luma, double rgbMean[3]) {
        double l = 0, r = 0, g = 0, b = 0;
        for (size_t i = from; i < to; ++i) {
            l += samples[i].luma;
            r += samples[i].red;
            g += samples[i].green;
            b += samples[i].blue;
        }
        const double count = double(to - from);
        luma = l / count;
        rgbMean[0] = r / count;
        rgbMean[1] = g / count;
        rgbMean[2] = b / count;
    };
    // Of 1000 samples black is the mean of entries 100 to 249 and white that of 750 to 899. The
    // outer tenths are left out, so specks and glare weigh little.
    bandMean(n * 10 / 100, std::max(n * 25 / 100, n * 10 / 100 + 1), m.black, m.blackRGB);
    bandMean(n * 75 / 100, std::max(n * 90 / 100, n * 75 / 100 + 1), m.white, m.whiteRGB);
    m.contrast = m.white - m.black;
    // White 155 with black 30 qualifies: 5 off the target and a contrast of 125. White 165 fails,
    // being 15 off.
    m.qualified = std::fabs(m.white - kTargetWhite) <= kWhiteTolerance && m.contrast >= kMinContrast
                  && m.black <= kMaxBlack;
    // Lower is better, and it ranks photographs that do not qualify. White 130 with black 40 costs
    // 20 for white and 1.5 * 30 = 45 for the missing contrast, 65 in all.
    m.err = std::fabs(m.white - kTargetWhite) + (m.contrast < kMinContrast ? kPenalty * (kMinContrast - m.contrast) : 0)
            + (m.black > kMaxBlack ? kPenalty * (m.black - kMaxBlack) : 0);
    m.valid = true;
    m.dmtx = dmtx;
    m.roi = roi;
    return m;
}

// Proposes the exposure for the next photograph, within 20 to 250. Getting the same value back
// means there is nothing further to try, and the caller ends its search.
int BloodTypeAlgoThread::nextExposure(int exposure, const ExposureMeasurement& m)
{
    const int l = clampExposure(exposure);
    auto scaledBy = [l](double factor) { return long(std::lround(factor * l)); };
    // A change of 3 or less is widened to 4, so a step is large enough to matter. At the limit the
    // value cannot move: from 20 the darker step stays at 20.
    auto darker = [l](long p) { return std::abs(p - l) <= 3 ? std::max(l - 4, kMinExposure) : clampExposure(p); };
    auto brighter = [l](long p) { return std::abs(p - l) <= 3 ? std::min(l + 4, kMaxExposure) : clampExposure(p); };

    // White is bright enough but black is too light or the contrast too low, so more light would
    // not help: 100 goes to 85.
    if (m.white >= 145 && (m.black > kMaxBlack || m.contrast < kMinContrast))
        return darker(scaledBy(0.85));
    // Also keeps a white of zero away from the division below.
    if (m.white <= 20)
        return brighter(scaledBy(2.2));
    // Only 70 percent of the correction follows the brightness ratio, which damps the step. At
    // exposure 100 a white of 100 gives 0.3 + 1.05 = 1.35, so 135 comes next.
    const double k = 0.3 + 0.7 * kTargetWhite / m.white;
    // Limits one step upwards: a white of 50 would ask for 2.4 and gets 2.2.
    if (k >= 2.2)
        return brighter(scaledBy(2.2));
    if (k <= 0.45)
        return darker(scaledBy(0.45));
    const long p = scaledBy(k);
    if (std::abs(p - l) > 3)
        return clampExposure(p);
    // The change rounds to 3 or less. If the factor is still more than 1 percent off, the step is
    // 4; with exposure 40 and a factor of 1.02, 41 becomes 44.
    if (k > 1.01)
        return std::min(l + 4, kMaxExposure);
    if (k < 0.99)
        return std::max(l - 4, kMinExposure);
    return clampExposure(p);
}

// Returns true once an exposure is chosen, even if no photograph qualified; the best one seen is
// then used. False means a stop request, a board fault or a failed photograph, and ends the run.
bool BloodTypeAlgoThread::calibrateExposure(IAlgorithmApi& api, QElapsedTimer& runClock, QElapsedTimer& frameClock,
                                            int& lastSecond, QString& error)
{
    int exposure = m_startExposure;
    int bestExposure = exposure;
    // Larger than any real error, so the first valid measurement replaces it. If there is none,
    // the start exposure stands.
    double bestErr = 1e9;
    bool qualified = false;
    for (int iter = 0;; ++iter) {
        if (isInterruptionRequested())
            return false;
        if (!checkData(api, frameClock, error))
            return false;
        reportProgress(runClock, lastSecond);
        if (runClock.elapsed() > qint64(BoardTiming::scaled(kCalibrationWindowMs)))
            break;
        const QImage photo = capture(QStringLiteral("exposure_cal_%1").arg(iter), api, frameClock, error, exposure);
        if (photo.isNull()) {
            LOG_INFO("algo", QStringLiteral("Blood exposure calibration capture failed: iter=%1 error=%2")
                                 .arg(iter)
                                 .arg(error));
            return false;
        }
        const ExposureMeasurement m = measureExposure(photo);
        LOG_INFO("algo", QStringLiteral("Blood exposure iter=%1 exp=%2 valid=%3 dmtx=%4 roi=(%5,%6,%7,%8) white=%9 "
                                        "black=%10 contrast=%11 whiteRGB=(%12,%13,%14) blackRGB=(%15,%16,%17) "
                                        "qualified=%18 err=%19")
                             .arg(iter)
                             .arg(exposure)
                             .arg(m.valid ? 1 : 0)
                             .arg(m.dmtx ? 1 : 0)
                             .arg(m.roi.left())
                             .arg(m.roi.top())
                             .arg(m.roi.width())
                             .arg(m.roi.height())
                             .arg(m.white, 0, 'f', 1)
                             .arg(m.black, 0, 'f', 1)
                             .arg(m.contrast, 0, 'f', 1)
                             .arg(m.whiteRGB[0], 0, 'f', 1)
                             .arg(m.whiteRGB[1], 0, 'f', 1)
                             .arg(m.whiteRGB[2], 0, 'f', 1)
                             .arg(m.blackRGB[0], 0, 'f', 1)
                             .arg(m.blackRGB[1], 0, 'f', 1)
                             .arg(m.blackRGB[2], 0, 'f', 1)
                             .arg(m.qualified ? 1 : 0)
                             .arg(m.err, 0, 'f', 2));
        // An unmeasurable photograph gives no direction for the next step; the best exposure so
        // far is kept.
        if (!m.valid)
            break;
        // A later photograph may be worse than an earlier one, so the best is remembered apart
        // from the current value. On a tie the earlier one stays.
        if (m.err < bestErr) {
            bestErr = m.err;
            bestExposure = exposure;
        }
        if (m.qualified) {
            bestExposure = exposure;
            qualified = true;
            break;
        }
        // No new exposure is worked out after the last photograph, since nothing would be left to
        // test it with.
        if (iter == kCalibrationPhotos - 1)
            break;
        const int next = nextExposure(exposure, m);
        if (next == exposure)
            break;
        // The camera settles on the new exposure; the board is still watched.
        QElapsedTimer pause;
        pause.start();
        const qint64 pauseMs = BoardTiming::scaled(kCalibrationPauseMs);
        do {
            // Leaves only the pause; the test at the top of the outer loop then returns false.
            if (isInterruptionRequested())
                break;
            if (!checkData(api, frameClock, error))
                return false;
            // Sleeps in steps of 10 ms, the last cut to what remains: with 4 ms left of the pause
            // it sleeps 4.
            msleep(std::min<qint64>(kCalibrationPauseStepMs, std::max<qint64>(1, pauseMs - pause.elapsed())));
        } while (pause.elapsed() < pauseMs);
        exposure = next;
    }
    if (isInterruptionRequested())
        return false;
    // Sent before the compare and finish photographs are requested, and not at all when
    // calibration returns false.
    emit CameraExposureSelected(taskId, bestExposure, qualified);
    LOG_INFO("algo", QStringLiteral("Blood exposure finalized: exp=%1 qualified=%2 bestErr=%3")
                         .arg(bestExposure)
                         .arg(qualified ? 1 : 0)
                         .arg(bestErr, 0, 'f', 2));
    return true;
}

// ---- image folders -----------------------------------------------------------------------

void BloodTypeAlgoThread::DeleteOlderImages()
{
    // At start-up no run is going: there is no folder to keep.
    pruneImageFolders(AppPaths::appPath(kImageFolder), QDateTime::currentDateTime());
}

// Works in two passes, first by age and then by size, and does nothing while the total is below
// the limit, however old the folders are. `keepTask` is spared in both passes.
void BloodTypeAlgoThread::pruneImageFolders(const QString& dir, const QDateTime& now, const QString& keepTask)
{
    qint64 total = TQFileInterface::getDirFileSize(dir);
    LOG_INFO("main", QStringLiteral("DeleteOlderImages totalSize:%1 MB; limitSize:500 MB").arg(total / 1048576));
    if (total < kImageLimitBytes)
        return;

    QStringList folders;
    TQFileInterface::getAllFolder(dir, folders);
    struct TaskFolder
    {
        QString path;
        QDateTime stamp;
    };
    QList<TaskFolder> kept;
    bool removedAny = false;
    for (const QString& path : qAsConst(folders)) {
        const QString name = folderName(path);
        // The age comes from the folder's name, not from file times. A folder named otherwise is
        // never removed here, though its size counts in the total.
        const QDateTime stamp = QDateTime::fromString(name, kFolderNameForm);
        if (!stamp.isValid()) {
            LOG_INFO("main", QStringLiteral("DeleteOlderImages skip dir:") + name);
            continue;
        }
        // Whole calendar days: 180 days old goes, 179 stays. A stamp in the future gives a
        // negative count and is treated as young.
        const qint64 days = stamp.date().daysTo(now.date());
        if (days < kImageMaxAgeDays || name == keepTask) {
            if (name != keepTask)
                kept.append({path, stamp});
            continue;
        }
        LOG_INFO("main", QStringLiteral("Blood type image dir:%1 days:%2").arg(name).arg(days));
        if (removeFolder(path))
            removedAny = true;
        else
            LOG_INFO("main", QStringLiteral("Can not del dir:") + path);
    }

    // Young folders alone may still fill the storage: the oldest go until
    // the folder is below its limit.
    if (removedAny)
        total = TQFileInterface::getDirFileSize(dir);
    // Oldest first, with the path deciding between equal stamps so that the order is fixed.
    std::sort(kept.begin(), kept.end(), [](const TaskFolder& a, const TaskFolder& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.path < b.path;
    });
    // At 520 MB with folders of 15 MB, two are removed: 505 is still over the limit, 490 ends the
    // loop.
    for (const TaskFolder& f : qAsConst(kept)) {
        if (total < kImageLimitBytes)
            break;
        // Measured before the removal, as afterwards there is nothing left to measure. A folder
        // that cannot be removed leaves the total as it is, and the next oldest is tried.
        const qint64 size = TQFileInterface::getDirFileSize(f.path);
        LOG_INFO("main", QStringLiteral("Blood type image dir:%1 days:%2").arg(folderName(f.path)).arg(f.stamp.date().daysTo(now.date())));
        if (removeFolder(f.path))
            total -= size;
        else
            LOG_INFO("main", QStringLiteral("Can not del dir:") + f.path);
    }
}
