/*
 * Keeps the camera open for a named session and delivers one converted frame per request.
 * StartSession() stores the id and starts the thread, whose run() passes to runSession(); its loop
 * polls for stops, exposure changes and new requests between frames. The mutex guards sessionId
 * and requestedId, and requestedId holds at most one open request. A session ends through
 * StopSession() or a failure, and SessionFinished then carries an empty text or the reason.
 */
#include "SingletonThreads/Camera/imagecapture.h"

#include "log/Log.h"

#include <QMutexLocker>

#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>

namespace {

constexpr int kExtraSkippedFrames = 2;
constexpr qint64 kRequestLimitMs = 5999;
constexpr qint64 kFrameLimitMs = 4999;
// Short, so that the loop notices a stop, a request or a new exposure within about 100 ms even
// when no frame arrives.
constexpr int kPassWaitMs = 100;

} // namespace

QString ImageCapture::sessionTimeoutReason(const QString& request, qint64 requestWaitMs, qint64 sinceFrameMs)
{
    // Both limits are exclusive: 5999 ms still passes and 6000 ms gives up.
    if (!request.isEmpty() && requestWaitMs > kRequestLimitMs)
        return "frame_request_timeout req=" + request;
    if (sinceFrameMs > kFrameLimitMs)
        return "frame_timeout";
    return QString();
}

bool ImageCapture::StartSession(const QString& strSessionId)
{
    QMutexLocker lock(&mutex);
    // A single capture in progress also refuses the session, since both use the same thread and
    // device.
    if (strSessionId.isEmpty() || isRunning())
        return false;
    sessionId = strSessionId;
    requestedId.clear();
    sessionMode = true;
    stopRequested = false;
    start();
    return true;
}

bool ImageCapture::RequestSessionFrame(const QString& strSessionId, const QString& strRequestId)
{
    QMutexLocker lock(&mutex);
    // A second request is refused until the first has been delivered.
    if (!sessionMode || stopRequested || !isRunning() || strSessionId != sessionId
        || !requestedId.isEmpty())
        return false;
    requestedId = strRequestId;
    return true;
}

// Returns at once and ignores a foreign id; the end is reported by SessionFinished. Clearing the
// request keeps its frame from being delivered.
void ImageCapture::StopSession(const QString& strSessionId)
{
    QMutexLocker lock(&mutex);
    if (sessionMode && strSessionId == sessionId) {
        stopRequested = true;
        requestedId.clear();
    }
}

void ImageCapture::runSession()
{
    QString id;
    {
        QMutexLocker lock(&mutex);
        id = sessionId;
    }
    QString reason;
    int applied = exposure.load();

    // A stop that comes before the device is opened ends the session without touching it.
    if (stopRequested) {
        emit SessionFinished(id, QString());
        return;
    }

    if (openCamera(devPath) != 0)
        reason = "open_or_format_failed";
    else if (!applyExposure(applied))
        reason = "exposure_failed";
    else if (startStream() != 0)
        reason = "stream_start_failed";

    if (reason.isEmpty()) {
        LOG_INFO("main", "Blood camera session opened: " + id);
        QElapsedTimer frameTimer;
        frameTimer.start();
        QElapsedTimer requestTimer;
        // Buffers already filled may show the scene before the request or the old exposure. With
        // three buffers, 3 + 2 = 5 complete frames are dropped.
        int skip = bufferCount + kExtraSkippedFrames;
        QString current;

        while (reason.isEmpty()) {
            if (stopRequested)
                break;
            QString requested;
            {
                QMutexLocker lock(&mutex);
                requested = requestedId;
            }
            const int wanted = exposure.load();
            if (wanted != applied) {
                if (!applyExposure(wanted)) {
                    reason = "exposure_failed";
                    break;
                }
                applied = wanted;
                skip = bufferCount + kExtraSkippedFrames;
            }
            // A new request starts its own clock and drops frames again, so its image is taken
            // after it was made.
            if (requested != current) {
                current = requested;
                requestTimer.start();
                skip = bufferCount + kExtraSkippedFrames;
            }
            // The frame limit also applies with no request open, so a camera that stops delivering
            // ends an idle session.
            reason = sessionTimeoutReason(current, current.isEmpty() ? 0 : elapsedMs(requestTimer),
                                          elapsedMs(frameTimer));
            if (!reason.isEmpty())
                break;

            const int ready = waitReadable(kPassWaitMs);
            if (ready < 0) {
                const int err = errno;
                if (err == EINTR)
                    continue;
                reason = QString("select_failed errno=%1").arg(err);
                break;
            }
            if (ready == 0)
                continue;

            v4l2_buffer buf = mmapBuffer();
            if (::ioctl(fd, VIDIOC_DQBUF, &buf) < 0) {
                const int err = errno;
                if (err == EINTR || err == EAGAIN)
                    continue;
                reason = QString("dequeue_failed errno=%1").arg(err);
                break;
            }
            if (bufferCount <= 0 || buf.index >= unsigned(bufferCount) || !v4l2Buf) {
                reason = "invalid_buffer_index";
                break;
            }

            QImage image;
            // Damaged or short frames neither reset frameTimer nor count as skipped, so a run of
            // them ends in frame_timeout.
            const bool complete = !(buf.flags & V4L2_BUF_FLAG_ERROR)
                && buf.bytesused >= unsigned(kYuyvFrameBytes)
                && v4l2Buf[buf.index].length >= size_t(kYuyvFrameBytes);
            if (complete) {
                frameTimer.start();
                if (skip > 0) {
                    --skip;
                } else if (!current.isEmpty() && !stopRequested) {
                    // An RGB888 row of 640 pixels is 1920 bytes, a multiple of four, so QImage
                    // adds no padding and the conversion can write the rows without gaps.
                    image = QImage(kWidth, kHeight, QImage::Format_RGB888);
                    if (image.isNull())
                        reason = "image_allocation_failed";
                    else
                        convert_yuv_to_rgb_buffer(static_cast<unsigned char*>(v4l2Buf[buf.index].start),
                                                  image.bits(), kWidth, kHeight);
                }
            }

            // The buffer goes back before the image is delivered, which is possible because image
            // holds its own pixels.
            for (;;) {
                if (::ioctl(fd, VIDIOC_QBUF, &buf) == 0)
                    break;
                const int err = errno;
                if (err == EINTR && !stopRequested)
                    continue;
                reason = QString("requeue_failed errno=%1").arg(err);
                break;
            }
            if (!reason.isEmpty())
                break;
            if (image.isNull())
                continue;

            // The stop and the request are checked again under the lock, as either may have
            // changed during the conversion.
            mutex.lock();
            if (stopRequested) {
                mutex.unlock();
                current.clear();
                continue;
            }
            if (requestedId == current) {
                // Cleared before the signal and with the lock released after it, so a directly
                // connected slot can request the next frame without a deadlock.
                requestedId.clear();
                mutex.unlock();
                LOG_INFO("main", QString("Blood camera frame: %1 seq=%2 exposure=%3")
                                     .arg(current).arg(buf.sequence).arg(wanted));
                emit SessionFrameReady(id, current, image);
                // Forgetting the id lets the same one be requested again and be seen as new.
                current.clear();
            } else {
                mutex.unlock();
                current.clear();
            }
        }
    }

    // The device is closed before SessionFinished, but the thread still runs then, so
    // StartSession() called directly from that signal is refused.
    stopCamera();
    LOG_INFO("main", QString("Blood camera session closed: %1 reason=%2").arg(id, reason));
    emit SessionFinished(id, reason);
}
