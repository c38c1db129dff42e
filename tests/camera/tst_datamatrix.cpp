// Reading card codes from photographs. The symbols are made by dmtxwrite
// (Debian's dmtx-utils), not by our own code, and put on a card-like
// 640 x 480 picture where the camera sees the code area: left of the
// channels, about 80 pixels wide, a little below the middle.

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "TestSupport.h"
#include "log/Log.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const char* kCoagulationCode =
    "1072DB211810001010251011901110301011301112251000451010201011281112251000451020250221";

// The symbol of `text` as dmtxwrite draws it, `module` pixels per module.
QImage encode(const QString& text, int module = 2)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("symbol.png");
    QProcess p;
    p.start("dmtxwrite", {"-d", QString::number(module), "-m", "2", "-o", out});
    if (!p.waitForStarted(10000)) {
        qWarning("dmtxwrite could not be started: install dmtx-utils (scripts/install-deps)");
        return QImage();
    }
    p.write(text.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("dmtxwrite failed: %s", p.readAllStandardError().constData());
        return QImage();
    }
    return QImage(out);
}

struct Look
{
    qreal angle = 0;        // degrees, about the symbol's centre
    int dark = 20;          // grey of the printed modules
    int light = 215;        // grey of the card under the code
    int damage = 0;         // 0 none, 1 a few spots, 2 a third of the symbol covered
};

// A card in the slot: dark slot around a light card, two reddish channels on
// the right, the code on the left.
QImage cardPhoto(const QImage& symbol, const Look& look, int width = 640, int height = 480)
{
    QImage photo(width, height, QImage::Format_RGB888);
    photo.fill(QColor(55, 55, 60));
    QPainter p(&photo);
    p.fillRect(QRect(8, 30, width - 16, height - 60), QColor(look.light, look.light - 3, look.light - 8));
    p.fillRect(QRect(260, 60, 40, 360), QColor(170, 60, 60));
    p.fillRect(QRect(380, 60, 40, 360), QColor(175, 70, 65));

    // Modules in the card's own two greys.
    QImage sym = symbol.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < sym.height(); ++y)
        for (int x = 0; x < sym.width(); ++x) {
            const int g = qGray(sym.pixel(x, y)) < 128 ? look.dark : look.light;
            sym.setPixel(x, y, qRgb(g, g, g - (g > 100 ? 8 : 0)));
        }

    const QPointF centre(30 + sym.width() / 2.0, 205 + sym.height() / 2.0);
    p.save();
    p.translate(centre);
    p.rotate(look.angle);
    p.setRenderHint(QPainter::SmoothPixmapTransform, look.angle != 0);
    p.drawImage(QPointF(-sym.width() / 2.0, -sym.height() / 2.0), sym);
    p.restore();

    const QRect area(int(centre.x()) - sym.width() / 2, int(centre.y()) - sym.height() / 2, sym.width(),
                     sym.height());
    if (look.damage == 1) {
        // A scratch and two specks: within what the symbol's error correction repairs.
        p.fillRect(QRect(area.left() + 14, area.top() + 20, 6, 4), QColor(look.light, look.light, look.light));
        p.fillRect(QRect(area.left() + 40, area.top() + 44, 4, 4), QColor(look.dark, look.dark, look.dark));
        p.fillRect(QRect(area.left() + 30, area.top() + 10, 4, 6), QColor(look.light, look.light, look.light));
    } else if (look.damage == 2) {
        p.fillRect(QRect(area.left() + 8, area.top() + 8, area.width() - 16, area.height() / 3),
                   QColor(look.light, look.light, look.light));
    }
    p.end();
    return photo;
}

} // namespace

class TestDataMatrix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        // Fail loudly, never skip: CI installs dmtx-utils.
        QVERIFY2(!encode("2011AL3112").isNull(), "dmtxwrite (dmtx-utils) is needed by this test");
    }

    void decodesCardPhotos_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("angle");
        QTest::addColumn<int>("dark");
        QTest::addColumn<int>("light");
        QTest::addColumn<int>("damage");
        QTest::addColumn<bool>("readable");

        const QString coag = QString::fromLatin1(kCoagulationCode);
        QTest::newRow("coagulation") << coag << 0.0 << 20 << 215 << 0 << true;
        QTest::newRow("coagulation with ids") << coag + "_00&6001-02" << 0.0 << 20 << 215 << 0 << true;
        QTest::newRow("blood typing") << "2021GA0106" << 0.0 << 20 << 215 << 0 << true;
        QTest::newRow("rotated 90") << coag << 90.0 << 20 << 215 << 0 << true;
        QTest::newRow("rotated 180") << coag << 180.0 << 20 << 215 << 0 << true;
        QTest::newRow("rotated 25") << coag << 25.0 << 20 << 215 << 0 << true;
        QTest::newRow("low contrast") << coag << 0.0 << 120 << 170 << 0 << true;
        QTest::newRow("low contrast, tilted") << "2011AL3112" << 8.0 << 110 << 160 << 0 << true;
        QTest::newRow("spots repaired") << coag << 0.0 << 20 << 215 << 1 << true;
        QTest::newRow("a third covered") << coag << 0.0 << 20 << 215 << 2 << false;
    }
    void decodesCardPhotos()
    {
        QFETCH(QString, text);
        QFETCH(qreal, angle);
        QFETCH(int, dark);
        QFETCH(int, light);
        QFETCH(int, damage);
        QFETCH(bool, readable);
        const QImage symbol = encode(text);
        QVERIFY(!symbol.isNull());
        Look look;
        look.angle = angle;
        look.dark = dark;
        look.light = light;
        look.damage = damage;
        const QImage photo = cardPhoto(symbol, look);
        const QImage before = photo.copy();
        QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(photo), readable ? text : QString());
        QCOMPARE(photo, before);
    }

    // Every pixel layout the camera service or a loaded file may hand over,
    // including rows with padding at their end.
    void decodesEveryFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("width");
        QTest::newRow("RGB888") << int(QImage::Format_RGB888) << 640;
        QTest::newRow("RGB888, padded rows") << int(QImage::Format_RGB888) << 642;
        QTest::newRow("grey, padded rows") << int(QImage::Format_Grayscale8) << 641;
        QTest::newRow("indexed, padded rows") << int(QImage::Format_Indexed8) << 643;
        QTest::newRow("RGB32") << int(QImage::Format_RGB32) << 640;
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << 641;
        QTest::newRow("mono") << int(QImage::Format_Mono) << 645;
        QTest::newRow("mono, LSB first") << int(QImage::Format_MonoLSB) << 645;
        QTest::newRow("RGB16") << int(QImage::Format_RGB16) << 641;
    }
    void decodesEveryFormat()
    {
        QFETCH(int, format);
        QFETCH(int, width);
        const QString text = QString::fromLatin1(kCoagulationCode) + "_01";
        QImage photo = cardPhoto(encode(text), Look(), width, 480);
        if (format == QImage::Format_Indexed8) {
            // Indexes are read as grey levels: a palette ordered by grey, as
            // a greyscale file loads.
            photo = photo.convertToFormat(QImage::Format_Grayscale8);
            photo.reinterpretAsFormat(QImage::Format_Indexed8);
            QVector<QRgb> greys;
            for (int i = 0; i < 256; ++i)
                greys << qRgb(i, i, i);
            photo.setColorTable(greys);
        } else {
            photo = photo.convertToFormat(QImage::Format(format), Qt::ThresholdDither);
        }
        QCOMPARE(int(photo.format()), format);
        QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(photo), text);
        QVERIFY(tqtest::logText("main").contains("decodeStr:" + text));
        if (format == QImage::Format_Mono)
            QVERIFY(tqtest::logText("main").contains(QStringLiteral("convertToFormat： 5")));
    }

    void nothingToRead()
    {
        QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(QImage()), QString());
        QVERIFY(tqtest::logText("main").contains("img.isNull"));

        QImage blank(640, 480, QImage::Format_RGB888);
        blank.fill(QColor(200, 200, 195));
        QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(blank), QString());

        // Camera noise: many edges, no symbol.
        QImage noise(640, 480, QImage::Format_RGB888);
        quint32 seed = 12345;
        for (int y = 0; y < noise.height(); ++y) {
            uchar* row = noise.scanLine(y);
            for (int x = 0; x < noise.width() * 3; ++x) {
                seed = seed * 1103515245u + 12345u;
                row[x] = uchar(seed >> 24);
            }
        }
        QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(noise), QString());

        QImage tiny(3, 2, QImage::Format_RGB888);
        tiny.fill(Qt::black);
        QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(tiny), QString());
    }

    // The instrument searches one second for a symbol; the tests' longer
    // search is set over it by the test process. The limit read is the one
    // the decoder hands to the library: a search cut short by it ends empty.
    void searchTimeLimit()
    {
        QCOMPARE(tqtest::ProcessSetup::instrumentDecodeLimitMs(), 1000);
        const int testLimit = BloodTypeSimulationSupport::DecodeLimitMs();
        const QString text = QString::fromLatin1(kCoagulationCode);
        const QImage photo = cardPhoto(encode(text), Look());
        BloodTypeSimulationSupport::SetDecodeLimitMs(0);
        const int cutShort = tqtest::logText("main").count("dmtxTimeExceeded  time out");
        const QString none = BloodTypeSimulationSupport::DecodeDataMatrix(photo);
        BloodTypeSimulationSupport::SetDecodeLimitMs(testLimit);
        QCOMPARE(none, QString());
        QCOMPARE(tqtest::logText("main").count("dmtxTimeExceeded  time out"), cutShort + 1);
        QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(photo), text);
    }
};

TQ_TEST_MAIN(TestDataMatrix)
#include "tst_datamatrix.moc"
