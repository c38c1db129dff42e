#pragma once

#include "Analyse/BloodType/bloodresult.h"
#include "Analyse/BloodType/bloodtypedefine.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

#include <opencv2/core.hpp>

#include <functional>
#include <memory>

class IAlgorithmApi;

// One blood-typing test at a time: exposure calibration on the card's code
// area, the "compare" photograph 30 s and the "finish" photograph 180 s after
// the start, the analysis of both on the global thread pool and the verdict.
// Photographs are asked for and received by signal only (the testing page
// wires the camera service); the main board's frames are drained all along,
// so a board fault or a silent board ends the run.
class BloodTypeAlgoThread : public WorkerThread
{
    Q_OBJECT
public:
    explicit BloodTypeAlgoThread(QObject* parent = nullptr);
    ~BloodTypeAlgoThread() override;

    static bool IsAvailable();

    // False when a run is still going, the task id is empty or not a plain
    // folder name, the image is null, or the project is not dog or cat.
    bool Start(const QString& taskId, EBloodTypeProject project, const QImage& image);
    // Interrupts the run; it then ends with CameraSessionEndRequested only.
    void Stop();

    // Entry points of the camera service; callable from any thread.
    void ReceiveImage(const QString& requestId, const QImage& image);
    void ReceiveCameraError(const QString& taskId, const QString& reason);

    // Start-up pruning of the image folders below the application folder.
    static void DeleteOlderImages();
    // The pruning of `dir` as of `now`. Folders at least 180 days old go once
    // the folder holds 500 MiB; when it still holds that much, the oldest
    // task folders go until it is below, never the folder named `keepTask`.
    static void pruneImageFolders(const QString& dir, const QDateTime& now, const QString& keepTask = QString());

    // The run's two time limits, on the scaled board clock: the board is
    // silent after more than 10000 ms without a good frame; the analysis is
    // overdue after more than 30000 ms.
    static bool boardSilenceExceeded(qint64 sinceFrameMs);
    static bool analysisTimeExceeded(qint64 analysisMs);

    // The measurement of one calibration photograph.
    struct ExposureMeasurement
    {
        bool valid = false;
        bool dmtx = false; // region from the located Data Matrix symbol
        QRect roi {0, 0, 0, 0};
        double white = 0;
        double black = 0;
        double contrast = 0;
        double whiteRGB[3] = {0, 0, 0};
        double blackRGB[3] = {0, 0, 0};
        bool qualified = false;
        double err = 1e9;
    };
    static ExposureMeasurement measureExposure(const QImage& photo);
    // The exposure of the next calibration photograph after one taken with
    // `exposure` that measured `m`.
    static int nextExposure(int exposure, const ExposureMeasurement& m);

    // Test seams. The analysis of (finish, compare), BGR images; empty: the
    // default analysis. The instrument interface a run creates; empty: its
    // own AlgorithmApiImpl on the main board's frame queue. Set while idle.
    using AnalysisFunction = std::function<BloodResult(const cv::Mat& finish, const cv::Mat& compare)>;
    using ApiFactory = std::function<std::unique_ptr<IAlgorithmApi>()>;
    void setAnalysisFunction(AnalysisFunction fn) { m_analysis = std::move(fn); }
    void setApiFactory(ApiFactory fn) { m_apiFactory = std::move(fn); }

signals:
    void CameraSessionBeginRequested(const QString& strTaskId);
    void CameraSessionEndRequested(const QString& strTaskId);
    // bQualified: the exposure met the target; only then is it kept as
    // calibrated.
    void CameraExposureSelected(const QString& strTaskId, int iExposure, bool bQualified);
    void CaptureRequested(const QString& strRequestId, int iExposure);
    void ProgressChanged(int iSeconds);
    void Completed(const SBloodTypeResult& result);

protected:
    void run() override;

private:
    bool checkData(IAlgorithmApi& api, QElapsedTimer& frameClock, QString& error);
    QImage capture(const QString& name, IAlgorithmApi& api, QElapsedTimer& frameClock, QString& error,
                   int exposure);
    bool calibrateExposure(IAlgorithmApi& api, QElapsedTimer& runClock, QElapsedTimer& frameClock,
                           int& lastSecond, QString& error);
    void reportProgress(const QElapsedTimer& runClock, int& lastSecond);
    void processImages(IAlgorithmApi& api, QElapsedTimer& frameClock, const QImage& compare,
                       const QImage& finish, SBloodTypeResult& result);

    QMutex mutex;
    QString taskId;
    QString requestedKey; // guarded by mutex
    QString cameraError;  // guarded by mutex
    QImage frame;         // guarded by mutex
    int project = BloodProjectNone;
    bool frameReady = false; // guarded by mutex
    QElapsedTimer photoClock; // started once, only read after
    qint64 frameAt = 0;       // guarded by mutex: photoClock time the photograph came
    int m_startExposure = 80;

    AnalysisFunction m_analysis;
    ApiFactory m_apiFactory;
};
