/*
 * Takes single photographs from a V4L2 device on a background thread and holds the device helpers
 * that capture sessions share. startCapture() starts the thread; run() then opens the device, sets
 * the exposure, maps and queues the buffers, starts the stream, converts one frame to RGB and
 * closes everything before it calls the frame callback. The descriptor, the buffers and the
 * streaming flag belong to the running thread, while other threads reach it through atomics such
 * as stopRequested. A step that fails just returns, and stopCamera() releases whatever had been
 * set up by then.
 */
#include "SingletonThreads/Camera/imagecapture.h"

#include "log/Log.h"

#include <QMutexLocker>

#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <unistd.h>

namespace {

// A wish only: the driver may grant another number, which allocateBuf() takes over as bufferCount.
constexpr int kRequestedBuffers = 3;
constexpr int kReqbufsAttempts = 10;
constexpr int kReqbufsPauseMs = 50;
constexpr int kFlushFrames = 2;
constexpr int kFlushWaitMs = 1000;
constexpr int kFrameWaitMs = 5000;
constexpr int kSettleBeforeDequeueMs = 100;

int clampByte(double value)
{
    const int v = int(value); // truncation toward zero
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

} // namespace

ImageCapture::ImageCapture(QString devPath)
    : WorkerThread(QStringLiteral("camera")), devPath(std::move(devPath))
{
}

ImageCapture::~ImageCapture()
{
    // The thread uses this object's members, so it must end before they are destroyed. Only then
    // may stopCamera() touch the descriptor from here.
    stopRequested = true;
    wait();
    stopCamera();
}

void ImageCapture::setGetFunc(std::function<void(QImage&)> f)
{
    getFunc = std::move(f);
}

void ImageCapture::startCapture()
{
    LOG_INFO("main", "startCapture");
    // A call during a running capture or session is dropped, and no extra callback follows for it.
    if (isRunning())
        return;
    // Both flags are set before start(), because run() reads them at once.
    sessionMode = false;
    stopRequested = false;
    start();
}

bool ImageCapture::isDevRunning()
{
    return isRunning();
}

void ImageCapture::stopCapture()
{
    // Returns without waiting. A single capture looks at the flag while it requests buffers and
    // just before captureImage(), so a frame already being taken is still delivered.
    stopRequested = true;
}

void ImageCapture::setExposureValue(int value)
{
    exposure = value;
}

void ImageCapture::setTimeScale(int factor)
{
    // A factor of at least 1 keeps the divisions in waitReadable() and sleepMs() valid.
    timeScale = factor < 1 ? 1 : factor;
}

void ImageCapture::run()
{
    if (sessionMode) {
        runSession();
        return;
    }
    // Stays a null image when any step fails or a stop comes first; the callback is called all the
    // same and must check for it.
    QImage result;
    if (openCamera(devPath) == 0 && applyExposure(exposure.load()) && startStream() == 0
        && !stopRequested)
        captureImage(result);
    // The device is closed before the callback, which runs on this thread and not in the caller's.
    stopCamera();
    if (getFunc)
        getFunc(result);
    else
        LOG_INFO("main", "captureImage: no frame callback");
}

v4l2_buffer ImageCapture::mmapBuffer(unsigned index)
{
    v4l2_buffer buf;
    std::memset(&buf, 0, sizeof buf);
    buf.index = index;
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    return buf;
}

// When initCamera() fails the descriptor stays open, and the caller has to run stopCamera() to
// close it.
int ImageCapture::openCamera(const QString& path)
{
    LOG_INFO("main", "openCamera " + path);
    // With O_NONBLOCK a dequeue without a ready frame fails with EAGAIN instead of blocking, so
    // the waiting is left to waitReadable() and its time limit.
    fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        fd = -1;
        LOG_INFO("main", QString("open %1 failed errno=%2").arg(path).arg(err));
        return -1;
    }
    if (initCamera() != 0) {
        LOG_INFO("main", "initCamera failed");
        return -1;
    }
    return 0;
}

int ImageCapture::initCamera()
{
    v4l2_format fmt;
    std::memset(&fmt, 0, sizeof fmt);
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    LOG_INFO("main", "ioctl VIDIOC_G_FMT");
    int ret = ::ioctl(fd, VIDIOC_G_FMT, &fmt);
    if (ret < 0) {
        LOG_INFO("main", QString("VIDIOC_G_FMT failed ret:%1 errno:%2").arg(ret).arg(errno));
        return -1;
    }
    LOG_INFO("main", QString("type:%1").arg(fmt.type));
    LOG_INFO("main", QString("width:%1").arg(fmt.fmt.pix.width));
    LOG_INFO("main", QString("height:%1").arg(fmt.fmt.pix.height));
    LOG_INFO("main", QString("pixelformat:0x%1").arg(fmt.fmt.pix.pixelformat, 0, 16));

    // The format is set only when the current one differs.
    const bool wanted = fmt.type == V4L2_BUF_TYPE_VIDEO_CAPTURE
        && fmt.fmt.pix.pixelformat == V4L2_PIX_FMT_YUYV
        && fmt.fmt.pix.width == unsigned(kWidth) && fmt.fmt.pix.height == unsigned(kHeight);
    if (!wanted) {
        fmt.fmt.pix.width = kWidth;
        fmt.fmt.pix.height = kHeight;
        fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        LOG_INFO("main", "ioctl VIDIOC_S_FMT");
        ret = ::ioctl(fd, VIDIOC_S_FMT, &fmt);
        if (ret < 0) {
            LOG_INFO("main", QString("VIDIOC_S_FMT failed ret:%1 errno:%2").arg(ret).arg(errno));
            return -1;
        }
    }
    // VIDIOC_S_FMT may succeed and still change the values to what the driver supports, so they
    // are checked again. The line length must be exactly 1280 bytes, since the conversion reads
    // the rows without gaps between them.
    if (fmt.fmt.pix.width != unsigned(kWidth) || fmt.fmt.pix.height != unsigned(kHeight)
        || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV
        || fmt.fmt.pix.bytesperline != unsigned(kBytesPerLine)) {
        LOG_INFO("main", "Unsupported camera image format");
        return -1;
    }
    return 0;
}

// Requests, maps and queues the buffers. On failure it leaves partial mappings in v4l2Buf for
// freeBuf().
int ImageCapture::allocateBuf()
{
    v4l2_requestbuffers req;
    int ret = -1;
    int err = 0;
    for (int attempt = 1; attempt <= kReqbufsAttempts; ++attempt) {
        // Checked before each attempt, so a stop need not wait for all ten pauses of 50 ms.
        if (stopRequested)
            break;
        std::memset(&req, 0, sizeof req);
        req.count = kRequestedBuffers;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        ret = ::ioctl(fd, VIDIOC_REQBUFS, &req);
        if (ret == 0)
            break;
        err = errno;
        LOG_INFO("main", QString("VIDIOC_REQBUFS ret:%1 errno:%2 (%3), retrying in 50ms (attempt %4/10)...")
                             .arg(ret).arg(err).arg(QString::fromLocal8Bit(std::strerror(err))).arg(attempt));
        sleepMs(kReqbufsPauseMs);
    }
    if (ret != 0 || stopRequested) {
        LOG_INFO("main", QString("VIDIOC_REQBUFS final failed ret:%1 errno:%2 (%3)")
                             .arg(ret).arg(err).arg(QString::fromLocal8Bit(std::strerror(err))));
        return -1;
    }

    bufferCount = int(req.count);
    if (bufferCount <= 0)
        return -1;
    // The trailing () zeroes the entries, so freeBuf() can tell buffers never mapped from mapped
    // ones if the loop below ends early.
    v4l2Buf = new (std::nothrow) Buffer[bufferCount]();
    if (!v4l2Buf) {
        LOG_INFO("main", "!v4l2Buf");
        return -1;
    }
    for (int i = 0; i < bufferCount; ++i) {
        v4l2_buffer buf = mmapBuffer(unsigned(i));
        if (::ioctl(fd, VIDIOC_QUERYBUF, &buf) < 0) {
            LOG_INFO("main", QString("VIDIOC_QUERYBUF failed errno=%1").arg(errno));
            return -1;
        }
        v4l2Buf[i].length = buf.length;
        v4l2Buf[i].start = ::mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd,
                                  buf.m.offset);
        if (v4l2Buf[i].start == MAP_FAILED) {
            LOG_INFO("main", "!(v4l2Buf[buf.index].start)");
            return -1;
        }
    }
    // The driver fills only queued buffers, so all are queued before the stream starts.
    for (int i = 0; i < bufferCount; ++i) {
        v4l2_buffer buf = mmapBuffer(unsigned(i));
        if (::ioctl(fd, VIDIOC_QBUF, &buf) < 0) {
            LOG_INFO("main", QString("VIDIOC_QBUF failed errno=%1").arg(errno));
            return -1;
        }
    }
    return 0;
}

int ImageCapture::startStream()
{
    LOG_INFO("main", "startStream");
    if (allocateBuf() != 0)
        return -1;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (::ioctl(fd, VIDIOC_STREAMON, &type) < 0) {
        LOG_INFO("main", QString("VIDIOC_STREAMON failed errno=%1").arg(errno));
        return -1;
    }
    // Set only once the stream is on, so that stopStream() sends VIDIOC_STREAMOFF just for a
    // stream that was started.
    streaming = true;
    return 0;
}

int ImageCapture::stopStream()
{
    LOG_INFO("main", "stopStream");
    int ret = 0;
    if (streaming) {
        streaming = false;
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        ret = ::ioctl(fd, VIDIOC_STREAMOFF, &type);
        if (ret < 0)
            LOG_INFO("main", QString("VIDIOC_STREAMOFF failed errno=%1").arg(errno));
    }
    // Also runs without a stream, for the case that startStream() failed after mapping buffers.
    // The stream goes off first, so the driver no longer fills the memory being unmapped.
    freeBuf();
    return ret;
}

void ImageCapture::freeBuf()
{
    if (!v4l2Buf)
        return;
    LOG_INFO("main", "freeBuf");
    for (int i = 0; i < bufferCount; ++i) {
        if (v4l2Buf[i].start && v4l2Buf[i].start != MAP_FAILED)
            ::munmap(v4l2Buf[i].start, v4l2Buf[i].length);
    }
    delete[] v4l2Buf;
    v4l2Buf = nullptr;
    // A count of 0 gives the buffers back to the driver. It follows the unmapping because a driver
    // may refuse it while buffers are mapped.
    if (fd != -1) {
        v4l2_requestbuffers req;
        std::memset(&req, 0, sizeof req);
        req.count = 0;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        ::ioctl(fd, VIDIOC_REQBUFS, &req);
    }
}

// May be called in any state and repeatedly: with no buffers and fd at -1 it does nothing but log.
void ImageCapture::stopCamera()
{
    LOG_INFO("main", "stopCamera");
    stopStream();
    if (fd == -1)
        return;
    const int closed = fd;
    const int ret = ::close(fd);
    // Cleared even when close() reports an error, since Linux has released the number by then and
    // a second close could hit a descriptor opened elsewhere.
    fd = -1;
    if (ret != 0)
        LOG_INFO("main", QString("close %1 failed ret:%2").arg(closed).arg(ret));
}

bool ImageCapture::setControl(unsigned int id, int value)
{
    v4l2_control ctrl;
    std::memset(&ctrl, 0, sizeof ctrl);
    ctrl.id = id;
    ctrl.value = value;
    for (;;) {
        if (::ioctl(fd, VIDIOC_S_CTRL, &ctrl) == 0)
            return true;
        const int err = errno;
        // A call broken off by a signal is repeated, unless a stop has been requested.
        if (err == EINTR && !stopRequested)
            continue;
        LOG_INFO("main", QString("Camera exposure control=%1 value=%2 errno=%3 (%4)")
                             .arg(id).arg(value).arg(err).arg(QString::fromLocal8Bit(std::strerror(err))));
        return false;
    }
}

bool ImageCapture::applyExposure(int value)
{
    // Manual mode comes first, as under automatic exposure the driver need not honour an absolute
    // value.
    bool ok = setControl(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL);
    if (ok)
        ok = setControl(V4L2_CID_EXPOSURE_ABSOLUTE, value);
    LOG_INFO("main", QString("applyExposure dev:%1 exp:%2 ok:%3").arg(devPath).arg(value).arg(ok ? 1 : 0));
    return ok;
}

// Leaves out untouched on every failure, so the caller's null image is the sign of an error.
void ImageCapture::captureImage(QImage& out)
{
    LOG_INFO("main", "captureImage");
    // Drops up to two frames and queues their buffers again. A failure here only ends the
    // dropping; the wait below decides whether a frame comes.
    for (int i = 0; i < kFlushFrames; ++i) {
        if (waitReadable(kFlushWaitMs) <= 0)
            break;
        v4l2_buffer buf = mmapBuffer();
        if (::ioctl(fd, VIDIOC_DQBUF, &buf) < 0)
            break;
        ::ioctl(fd, VIDIOC_QBUF, &buf);
    }

    if (waitReadable(kFrameWaitMs) <= 0) {
        LOG_INFO("main", "select ret < 0");
        return;
    }
    sleepMs(kSettleBeforeDequeueMs);
    v4l2_buffer buf = mmapBuffer();
    if (::ioctl(fd, VIDIOC_DQBUF, &buf) < 0) {
        LOG_INFO("main", "VIDIOC_DQBUF ret < 0");
        return;
    }
    // The index comes from the driver and is checked before use. The mapping must hold a whole
    // frame of 640 * 2 * 480 = 614400 bytes, or the conversion would read past it.
    if (bufferCount <= 0 || buf.index >= unsigned(bufferCount) || !v4l2Buf
        || v4l2Buf[buf.index].length < size_t(kYuyvFrameBytes))
        return;

    unsigned char* rgb = new (std::nothrow) unsigned char[kRgbFrameBytes];
    if (!rgb)
        return;
    convert_yuv_to_rgb_buffer(static_cast<unsigned char*>(v4l2Buf[buf.index].start), rgb, kWidth, kHeight);
    {
        // wrapped only borrows rgb, and scaling to the same size can return an image that still
        // shares it. copy() gives out its own pixels before rgb is deleted.
        QImage wrapped(rgb, kWidth, kHeight, kWidth * 3, QImage::Format_RGB888);
        out = wrapped.scaled(kWidth, kHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation).copy();
    }
    delete[] rgb;
}

int ImageCapture::waitReadable(int ms)
{
    const int scaled = ms / timeScale.load();
    // FD_SET on a descriptor of FD_SETSIZE or above would write outside the set, so poll() takes
    // over there.
    if (fd >= FD_SETSIZE) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, scaled);
    }
    fd_set rd;
    FD_ZERO(&rd);
    FD_SET(fd, &rd);
    timeval tv;
    // For example, 5000 ms at factor 2 is 2500 ms, split into 2 s and 500000 us.
    tv.tv_sec = scaled / 1000;
    tv.tv_usec = (scaled % 1000) * 1000;
    return ::select(fd + 1, &rd, nullptr, nullptr, &tv);
}

void ImageCapture::sleepMs(int ms)
{
    QThread::msleep(unsigned(ms / timeScale.load()));
}

qint64 ImageCapture::elapsedMs(const QElapsedTimer& timer) const
{
    // Multiplies where the waits divide: at factor 10, 600 ms of real time count as 6000 ms
    // against the limits.
    return timer.elapsed() * timeScale.load();
}

int convert_yuv_to_rgb_pixel(int y, int u, int v)
{
    // Chroma is centred on 128, so u = v = 128 gives grey. For y = 100, u = 128, v = 228 the
    // channels are 237, 30 and 100.
    const double r = y + 1.370705 * (v - 128);
    const double g = y - 0.698001 * (v - 128) - 0.337633 * (u - 128);
    const double b = y + 1.732446 * (u - 128);
    return clampByte(r) | (clampByte(g) << 8) | (clampByte(b) << 16);
}

int convert_yuv_to_rgb_buffer(unsigned char* yuyv, unsigned char* rgb, unsigned width, unsigned height)
{
    const unsigned total = width * height * 2;
    unsigned out = 0;
    // Four bytes Y0 U Y1 V make two pixels that share U and V, written as six bytes. A last group
    // of fewer than four bytes is not read, and its pixel stays unwritten.
    for (unsigned in = 0; in + 3 < total; in += 4) {
        const int y0 = yuyv[in];
        const int u = yuyv[in + 1];
        const int y1 = yuyv[in + 2];
        const int v = yuyv[in + 3];
        int px = convert_yuv_to_rgb_pixel(y0, u, v);
        rgb[out++] = px & 0xff;
        rgb[out++] = (px >> 8) & 0xff;
        rgb[out++] = (px >> 16) & 0xff;
        px = convert_yuv_to_rgb_pixel(y1, u, v);
        rgb[out++] = px & 0xff;
        rgb[out++] = (px >> 8) & 0xff;
        rgb[out++] = (px >> 16) & 0xff;
    }
    return 0;
}

// Keeps every Y but takes U and V from the even rows only. dst needs width * height * 3 / 2 bytes,
// and both sizes should be even for the planes to fit: at 640 x 480, U starts at 307200 and V at
// 384000.
void yuv422to420p(char* src, char* dst, int width, int height)
{
    const int pixels = width * height;
    char* y = dst;
    char* u = dst + pixels;
    char* v = u + pixels / 4;
    for (int i = 0; i < pixels; ++i)
        *y++ = src[2 * i];
    for (int row = 0; row < height; row += 2) {
        const char* line = src + row * width * 2;
        for (int col = 0; col + 1 < width; col += 2) {
            *u++ = line[col * 2 + 1];
            *v++ = line[col * 2 + 3];
        }
    }
}
