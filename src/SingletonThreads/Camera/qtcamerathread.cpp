/*
 * Takes one still picture through Qt Multimedia and passes it to the function given to
 * setGetFunc(). startCapture() starts the thread, whose run() starts the camera and asks for the
 * picture; onImageCaptured() then stops the camera and hands the picture on.
 */
#include "SingletonThreads/Camera/qtcamerathread.h"

#include "log/Log.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QThreadPool>

QtCameraThread::QtCameraThread(QString name)
    : WorkerThread(QStringLiteral("camera")), cameraName(std::move(name))
{
    initCamera();
}

QtCameraThread::~QtCameraThread()
{
    wait();
    getFunc = nullptr;
}

void QtCameraThread::initCamera()
{
    LOG_INFO("main", "QtCameraThread::initCamera");
    qCamera = new QCamera(QCameraInfo(cameraName.toLatin1()), this);
    imageCapture = new QCameraImageCapture(qCamera, this);
    connect(imageCapture, &QCameraImageCapture::imageCaptured, this, &QtCameraThread::onImageCaptured,
            Qt::DirectConnection);
}

void QtCameraThread::setGetFunc(std::function<void(QImage&)> f)
{
    getFunc = std::move(f);
}

void QtCameraThread::startCapture()
{
    LOG_INFO("main", "QtCameraThread::startCapture");
    start();
}

void QtCameraThread::run()
{
    qCamera->start();
    imageCapture->capture(QString());
}

bool QtCameraThread::isDevRunning()
{
    return isRunning();
}

void QtCameraThread::stopCapture()
{
    // Waiting for the thread is left to a pool thread, so the caller returns at once and the
    // camera thread may still be running then.
    QThreadPool::globalInstance()->start([this]() {
        LOG_INFO("main", "QtCameraThread::stopCapture");
        quit();
        wait();
    });
}

void QtCameraThread::onImageCaptured(int id, const QImage& image)
{
    LOG_INFO("main", QString("Capture image id:%1").arg(id));
    qCamera->stop();
    // The function takes a changeable reference, so it gets a deep copy and not the signal's
    // image.
    QImage copy = image.copy();
    if (getFunc)
        getFunc(copy);
}
