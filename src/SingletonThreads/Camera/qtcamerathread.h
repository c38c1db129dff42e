#pragma once

#include "SingletonThreads/Camera/icamera.h"

#include <QImage>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

#include <functional>

class QCamera;
class QCameraImageCapture;

// A camera over Qt Multimedia: one still image per startCapture(), no
// exposure control. The program uses ImageCapture; this one is the
// alternative back end.
class QtCameraThread : public WorkerThread, public ICamera
{
public:
    explicit QtCameraThread(QString name);
    ~QtCameraThread() override;

    void initCamera();
    void setGetFunc(std::function<void(QImage&)> f) override;
    void startCapture() override;
    bool isDevRunning() override;
    void stopCapture() override;

protected:
    void run() override;

private:
    void onImageCaptured(int id, const QImage& image);

    QCamera* qCamera = nullptr;
    std::function<void(QImage&)> getFunc;
    QString cameraName;
    QCameraImageCapture* imageCapture = nullptr;
};
