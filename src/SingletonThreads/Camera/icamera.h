#pragma once

#include <QImage>

#include <functional>

// What the rest of the program needs of a camera: one photograph per
// startCapture(), handed to the frame callback.
class ICamera
{
public:
    virtual ~ICamera() = default;

    virtual void setGetFunc(std::function<void(QImage&)> f) = 0;
    // Starts one capture in the background and returns at once.
    virtual void startCapture() = 0;
    virtual bool isDevRunning() = 0;
    virtual void stopCapture() = 0;
    // A camera without exposure control keeps this empty body.
    virtual void setExposureValue(int value) { Q_UNUSED(value); }
};
