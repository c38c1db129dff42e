#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"

#include <QImage>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

// One blood-typing test at a time: exposure calibration, the timed
// photographs through the camera service, the analysis and the verdict.
//
// The analysis is not part of this build: the thread reports itself
// unavailable, refuses every start and keeps no photographs, so a
// blood-typing card is refused at the card check instead of failing later.
class BloodTypeAlgoThread : public QThread
{
    Q_OBJECT
public:
    explicit BloodTypeAlgoThread(QObject* parent = nullptr);
    ~BloodTypeAlgoThread() override;

    // Whether blood typing can run on this instrument.
    static bool IsAvailable();
    // Prunes the blood-typing photograph folders (start-up).
    static void DeleteOlderImages();

    // False when a run is still going, the task id is empty, the image is
    // null, the project is not dog or cat, or the analysis is unavailable.
    bool Start(const QString& taskId, EBloodTypeProject project, const QImage& cardImage);
    // Interrupts the run; it then ends without Completed.
    void Stop();

public slots:
    void ReceiveImage(const QString& requestId, const QImage& image);
    void ReceiveCameraError(const QString& taskId, const QString& reason);

signals:
    void CameraSessionBeginRequested(QString taskId);
    void CameraSessionEndRequested(QString taskId);
    void CameraExposureSelected(QString taskId, int exposure);
    void CaptureRequested(QString requestId, int exposure);
    void ProgressChanged(int seconds);
    void Completed(SBloodTypeResult result);

protected:
    void run() override;

private:
    QMutex m_mutex;
    QString m_taskId;
    QString m_pendingRequest;
    QString m_pendingError;
    std::atomic<bool> m_interrupt {false};
};
