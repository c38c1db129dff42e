/*
 * Converts between Qt and OpenCV images by wrapping the source pixels without copying, then
 * detaching the result.
 */
#include "Analyse/BloodType/bloodimage.h"

#include <opencv2/imgproc.hpp>

namespace {

cv::Mat converted(const QImage& image, int code)
{
    if (image.isNull())
        return cv::Mat();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // The view borrows rgb's memory, so rgb must outlive the conversion. Qt pads rows to 4 bytes:
    // 5 pixels take 15 bytes but 16 per line, hence the explicit step.
    const cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                       size_t(rgb.bytesPerLine()));
    cv::Mat out;
    cv::cvtColor(view, out, code);
    return out;
}

} // namespace

cv::Mat bloodBgrFromImage(const QImage& image)
{
    return converted(image, cv::COLOR_RGB2BGR);
}

cv::Mat bloodGrayFromImage(const QImage& image)
{
    return converted(image, cv::COLOR_RGB2GRAY);
}

QImage bloodImageFromBgr(const cv::Mat& bgr)
{
    if (bgr.empty() || bgr.type() != CV_8UC3)
        return QImage();
    cv::Mat rgb;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    // Without copy() the image would point into rgb, which is freed on return.
    return QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
}
