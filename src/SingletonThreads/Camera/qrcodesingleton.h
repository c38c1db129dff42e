#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>

class ImageCapture;

// The process-wide camera service: card-code scans (one photograph, stored,
// decoded, one retry) and the blood-typing analysis' image sessions. Lives in
// the GUI thread; every member is touched there only.
class QRCodeSingleton : public QObject
{
    Q_OBJECT
public:
    static QRCodeSingleton* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~QRCodeSingleton() override;

    void startScan();
    void startCamera();
    void stopCamera();
    // Ends a capture or image session under way and waits for the camera
    // thread, at most limitMs; false when it still runs.
    bool stopCameraThread(unsigned long limitMs);
    void getCameraImage(const QImage& image, const QString& code);
    static QString dataMatrixDecode(const QImage& image);
    void saveImage(const QImage& image);

    // Exposure in the camera's unit, kept within 20..250.
    int GetSavedExposureValue() const;
    // Only an exposure that met the calibration target marks the camera
    // calibrated; any other is kept as the next starting point only.
    void SaveExposureValue(int value, bool calibrated = true);
    void SetCameraExposure(int value);

    // Of the last successful scan; read by the card-check and production pages.
    QString lastCode;
    QImage lastImage;

public slots:
    void CaptureBloodImage(QString strRequestId, int iExposure = -1);
    void BeginBloodSession(QString strTaskId);
    void EndBloodSession(QString strTaskId);
    void SelectBloodExposure(QString strTaskId, int iExposure, bool bCalibrated = true);

signals:
    void sigSendCode(QString code);
    void sigScanCodeFail();
    void BloodImageCaptured(QString strRequestId, QImage image);
    void BloodSessionFailed(QString strTaskId, QString strError);

private:
    friend class TestCamService;
    QRCodeSingleton();
    bool cameraBusy();
    void onSessionFrame(const QString& sid, const QString& req, const QImage& image);
    void onSessionFinished(const QString& sid, const QString& error);
    void onCameraThreadFinished();

    int retryCount = 0;
    ImageCapture* camera = nullptr;
    QString pendingRequestId;
    QString sessionId;
    QString sessionError;
    bool sessionStopping = false;
    bool sessionFinished = false;
    bool captureBusy = false;
    std::atomic<int> exposure{80};
};
