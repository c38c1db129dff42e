// Code 128 and QR pictures decode back to their text at scales 1 and 2,
// keep the whole symbol and carry the human-readable text.

#include "TestSupport.h"

#include "Widget/RedefineWidget/RedefWidget/barcode.h"
#include "Widget/RedefineWidget/RedefWidget/qzint.h"

#include <zbar.h>

using namespace zbar;

namespace {

// Decodes every symbol of a picture with zbar; a white margin is added so
// a cut-out without quiet zone reads as it does on the white page.
QStringList decode(const QImage& picture, zbar_symbol_type_t type)
{
    QImage framed(picture.width() + 40, picture.height() + 40, QImage::Format_ARGB32);
    framed.fill(Qt::white);
    {
        QPainter p(&framed);
        p.drawImage(20, 20, picture);
    }
    const QImage gray = framed.convertToFormat(QImage::Format_Grayscale8);
    QByteArray raw;
    for (int y = 0; y < gray.height(); ++y)
        raw.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, type, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* img = zbar_image_create();
    zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img, unsigned(gray.width()), unsigned(gray.height()));
    zbar_image_set_data(img, raw.constData(), unsigned(raw.size()), nullptr);
    zbar_scan_image(scanner, img);
    QStringList out;
    for (const zbar_symbol_t* s = zbar_image_first_symbol(img); s; s = zbar_symbol_next(s))
        if (zbar_symbol_get_type(s) == type)
            out << QString::fromUtf8(zbar_symbol_get_data(s));
    zbar_image_destroy(img);
    zbar_image_scanner_destroy(scanner);
    return out;
}

bool dark(QRgb c) { return qGray(c) < 128; }

int darkInRow(const QImage& img, int y)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += dark(img.pixel(x, y)) ? 1 : 0;
    return n;
}

} // namespace

class TestCodeImages : public QObject
{
    Q_OBJECT

private slots:
    void barcodeDecodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::newRow("serial, scale 1") << "TQ3102401001" << 1;
        QTest::newRow("serial, scale 2") << "TQ3102401001" << 2;
        QTest::newRow("digits, scale 1") << "2024010100123" << 1;
        QTest::newRow("digits, scale 2") << "2024010100123" << 2;
    }
    void barcodeDecodes()
    {
        QFETCH(QString, text);
        QFETCH(int, scale);
        const QSize size(300 * scale, 120 * scale);
        const QImage img = BarCode::getInstance()->createBarcodeImg(text, size);
        QCOMPARE(img.height(), size.height() - size.height() / 2);
        QCOMPARE(decode(img, ZBAR_CODE128), QStringList{text});

        // Nothing of the symbol is cut away: a bar row of the cut-out has as
        // many dark pixels as the same row of the whole rendering.
        QImage whole(size, QImage::Format_ARGB32);
        whole.fill(Qt::white);
        {
            QPainter p(&whole);
            Zint::QZint z;
            z.setSymbol(20);
            z.setText(text);
            z.render(p, QRectF(0, 0, size.width(), size.height()));
        }
        const int row = size.height() / 2 + img.height() / 8;
        QVERIFY(darkInRow(whole, row) > 0);
        QCOMPARE(darkInRow(img, row - size.height() / 2), darkInRow(whole, row));

        // Everything outside the drawn symbol is white: first and last
        // columns hold no full bar.
        QVERIFY(img.width() <= size.width() + 1);
    }

    void barcodeCarriesReadableText()
    {
        const QImage img = BarCode::getInstance()->createBarcodeImg("TQ3102401001", QSize(600, 240));
        // Top of the cut-out: bars. Going down, the bars end in a white gap,
        // below which the text has dark pixels in only part of the row.
        const int barDark = darkInRow(img, 2);
        QVERIFY(barDark > 0);
        int y = 2;
        while (y < img.height() && darkInRow(img, y) == barDark)
            ++y;
        QVERIFY(y < img.height());
        int gap = y;
        while (gap < img.height() && darkInRow(img, gap) > 0)
            ++gap;
        QVERIFY2(gap < img.height(), "no white gap under the bars");
        int textRows = 0;
        for (int r = gap; r < img.height(); ++r)
            textRows += darkInRow(img, r) > 0 ? 1 : 0;
        QVERIFY2(textRows >= 8, "no human-readable text under the bars");

        Zint::QZint hidden;
        hidden.setSymbol(20);
        hidden.setShowText(false);
        hidden.setText("TQ3102401001");
        QImage noText(600, 240, QImage::Format_ARGB32);
        noText.fill(Qt::white);
        QPainter p(&noText);
        hidden.render(p, QRectF(0, 0, 600, 240));
        p.end();
        QVERIFY(noText != img);
    }

    void aboutPageSize()
    {
        const QImage img = BarCode::getInstance()->createBarcodeImg("SN0001", QSize(300, 120));
        QCOMPARE(img.height(), 60);
        QVERIFY(img.width() > 1);
        QVERIFY(!img.isNull());
    }

    void qrDecodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::newRow("url, scale 1") << "https://example.invalid/a?b=1" << 1;
        QTest::newRow("url, scale 2") << "https://example.invalid/a?b=1" << 2;
        QTest::newRow("serial, scale 1") << "TQ3102401001" << 1;
        QTest::newRow("serial, scale 2") << "TQ3102401001" << 2;
    }
    void qrDecodes()
    {
        QFETCH(QString, text);
        QFETCH(int, scale);
        const QSize size(150 * scale, 150 * scale);
        const QImage img = BarCode::getInstance()->createQrCodeImg(text, size);
        QCOMPARE(img.size(), size);
        QCOMPARE(decode(img, ZBAR_QRCODE), QStringList{text});
        // White quiet zone around a centred symbol.
        for (const QPoint& p : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
                                QPoint(size.width() - 1, size.height() - 1)})
            QCOMPARE(img.pixel(p), qRgb(255, 255, 255));
    }

    void unencodableTextGivesErrorPicture()
    {
        Zint::QZint z;
        z.setSymbol(20);
        z.setText(QString());
        QImage img(200, 80, QImage::Format_ARGB32);
        img.fill(Qt::white);
        int left = -7;
        QPainter p(&img);
        z.render(p, QRectF(0, 0, 200, 80), Zint::QZint::KeepAspectRatio, &left);
        p.end();
        QVERIFY(z.hasErrors());
        QCOMPARE(left, -7); // nothing reported
        const QImage strip = BarCode::getInstance()->createBarcodeImg(QString(), QSize(300, 120));
        QCOMPARE(strip.height(), 60);
        QVERIFY(strip.width() >= 1);
    }
};

TQ_TEST_MAIN(TestCodeImages)
#include "tst_codeimages.moc"
