#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Code 128 and QR pictures of a text, drawn through Zint::QZint.
class BarCode
{
public:
    static BarCode* getInstance();

    // Code 128 with its human-readable text: the lower half of a rendering
    // of `size`, over the width of the drawn symbol.
    QImage createBarcodeImg(QString text, QSize size);
    // QR code of exactly `size`, centred, with a quiet zone, white around.
    QImage createQrCodeImg(QString text, QSize size);
    // The rectangle from column left + 1 to left + 1 + width and from row top
    // to the last row; `height` is not used.
    QImage catIamge(int left, int top, int width, int height, QImage image);

private:
    BarCode() = default;
    ~BarCode() = default;
};
