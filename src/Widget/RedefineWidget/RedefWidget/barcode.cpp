/*
 * Turns a text into a picture by letting a fresh Zint::QZint paint onto a white image. The Code
 * 128 path then cuts the result down with catIamge, using the position and scale reported by the
 * render; the QR path returns the whole image. The shared instance holds no data, so calls do not
 * affect one another.
 */
#include "Widget/RedefineWidget/RedefWidget/barcode.h"

#include "Widget/RedefineWidget/RedefWidget/qzint.h"

#include <QPainter>

#include <cmath>

namespace {
const int kCode128 = 20;
const int kQrCode = 58;
} // namespace

BarCode* BarCode::getInstance()
{
    static BarCode instance;
    return &instance;
}

QImage BarCode::createBarcodeImg(QString text, QSize size)
{
    Zint::QZint zint;
    zint.setSymbol(kCode128);
    zint.setSecurityLevel(0);
    zint.setText(text);

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    int left = 0;
    int top = 0;
    int symbolWidth = 0;
    int symbolHeight = 0;
    {
        // The inner scope ends this painter before the image is copied from.
        QPainter painter(&image);
        zint.render(painter, QRectF(0, 0, size.width(), size.height()), Zint::QZint::KeepAspectRatio, &left, &top,
                    &symbolWidth, &symbolHeight);
    }
    // The cut-out spans the symbol as drawn, from its first partly covered
    // column on, so no bar is lost when the picture is larger than the
    // symbol's own size.
    const int drawnWidth = static_cast<int>(std::ceil(symbolWidth * zint.lastScale()));
    // catIamge adds 1 to the column it is given, so left - 1 starts the cut at left itself.
    return catIamge(left - 1, image.height() / 2, drawnWidth, symbolHeight, image);
}

QImage BarCode::createQrCodeImg(QString text, QSize size)
{
    Zint::QZint zint;
    zint.setSymbol(kQrCode);
    zint.setSecurityLevel(0);
    zint.setShowText(false);
    zint.setQuietZones(true);
    zint.setText(text);

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    zint.render(painter, QRectF(0, 0, size.width(), size.height()));
    return image;
}

// Both corner points belong to the rectangle, so width + 1 columns are copied: left 9 and width 50
// give columns 10 to 60.
QImage BarCode::catIamge(int left, int top, int width, int height, QImage image)
{
    Q_UNUSED(height)
    return image.copy(QRect(QPoint(left + 1, top), QPoint(left + 1 + width, image.height() - 1)));
}
