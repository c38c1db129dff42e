#pragma once

#include "SingletonThreads/Camera/icamera.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

#include <atomic>
#include <cstddef>
#include <functional>

// The instrument's V4L2 camera: YUYV 640 x 480 through three memory-mapped
// buffers, manual exposure. The device is open only while a single capture
// or a capture session runs on this thread.
struct v4l2_buffer;

class ImageCapture : public WorkerThread, public ICamera
{
    Q_OBJECT
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr int kBytesPerLine = kWidth * 2;
    static constexpr int kYuyvFrameBytes = kBytesPerLine * kHeight;
    static constexpr int kRgbFrameBytes = kWidth * kHeight * 3;

    explicit ImageCapture(QString devPath);
    ~ImageCapture() override;

    void setGetFunc(std::function<void(QImage&)> f) override;
    void startCapture() override;
    bool isDevRunning() override;
    void stopCapture() override;
    void setExposureValue(int value) override;

    // Capture sessions: the device stays open and serves frames on request.
    bool StartSession(const QString& strSessionId);
    bool RequestSessionFrame(const QString& strSessionId, const QString& strRequestId);
    void StopSession(const QString& strSessionId);

    // Runs every wait and time limit of this object `factor` times faster
    // (tests); 1 is the instrument's clock.
    void setTimeScale(int factor);
    // Why a session gives up on its time limits, or empty: a request waiting
    // for more than 5999 ms (checked first), no complete frame for more than
    // 4999 ms. Times on the object's (scaled) clock.
    static QString sessionTimeoutReason(const QString& request, qint64 requestWaitMs, qint64 sinceFrameMs);

signals:
    void SessionFrameReady(QString strSessionId, QString strRequestId, QImage image);
    void SessionFinished(QString strSessionId, QString strError);

protected:
    void run() override;

private:
    struct Buffer
    {
        void* start = nullptr;
        size_t length = 0;
    };

    // A zeroed memory-mapped capture buffer record for the given index.
    static v4l2_buffer mmapBuffer(unsigned index = 0);

    int openCamera(const QString& path);
    int initCamera();
    int allocateBuf();
    int startStream();
    int stopStream();
    void freeBuf();
    void stopCamera();
    bool applyExposure(int value);
    bool setControl(unsigned int id, int value);
    void captureImage(QImage& out);
    void runSession();

    // Waits for the device to become readable: 1 ready, 0 time-out, -1 error
    // (errno kept).
    int waitReadable(int ms);
    void sleepMs(int ms);
    qint64 elapsedMs(const QElapsedTimer& timer) const;

    int fd = -1;
    int bufferCount = 3;
    Buffer* v4l2Buf = nullptr;
    QString devPath;
    bool streaming = false;
    std::atomic<int> exposure{80};
    QMutex mutex;
    QString sessionId;
    QString requestedId;
    bool sessionMode = false;
    std::atomic<bool> stopRequested{false};
    std::function<void(QImage&)> getFunc;
    std::atomic<int> timeScale{1};
};

// One YUV sample to R | G << 8 | B << 16, each channel truncated and limited
// to 0..255.
int convert_yuv_to_rgb_pixel(int y, int u, int v);
// A packed YUYV frame to RGB888 (R, G, B per pixel); always 0.
int convert_yuv_to_rgb_buffer(unsigned char* yuyv, unsigned char* rgb, unsigned width, unsigned height);
// A packed YUYV frame to planar 4:2:0 (Y, then U, then V).
void yuv422to420p(char* src, char* dst, int width, int height);
