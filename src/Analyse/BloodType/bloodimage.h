#pragma once

#include <QImage>

#include <opencv2/core.hpp>

// Camera images (Qt, RGB) and analysis images (OpenCV, BGR) of blood-typing
// photographs. Each result owns its pixels.

// 8-bit BGR; empty for a null image.
cv::Mat bloodBgrFromImage(const QImage& image);
// 8-bit grey with OpenCV's weights; empty for a null image.
cv::Mat bloodGrayFromImage(const QImage& image);
// 24-bit RGB from 8-bit BGR; null for an empty matrix.
QImage bloodImageFromBgr(const cv::Mat& bgr);
