// The progress ring: the arc span for a percentage, what is drawn where on
// the ring, and the one- and two-line centre text.

#include "TestSupport.h"

#include "Widget/circularprogessbar.h"

#include <QImage>
#include <QtMath>

namespace {

const QColor kOuter(0x80, 0x80, 0x80);
const QColor kArc(0x00, 0x8C, 0xFE);
const QColor kStartDot(0xCF, 0x4F, 0x49);
const QColor kEndDotInner(0xFF, 0xFF, 0xFF);

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// The colour on the ring's middle circle at a clock angle (0 = twelve
// o'clock, growing clockwise), for a 300 x 300 ring with default ratios.
QColor ringAt(const QImage& img, double degrees)
{
    const double rm = 150 * 0.7;
    const double a = qDegreesToRadians(degrees - 90);
    return img.pixelColor(int(150 + rm * std::cos(a)), int(150 + rm * std::sin(a)));
}

QImage render(CircularProgessBar& ring)
{
    QImage img(ring.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    ring.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

} // namespace

class TestProgressRing : public QObject
{
    Q_OBJECT

private slots:
    void spanOfPercent_data();
    void spanOfPercent();
    void defaultsAndSize();
    void arcCoversItsShareOfTheRing();
    void endPointDotsOnlyBelowFull();
    void ringFollowsSmallerSide();
    void twoLineTextUsesCountdownStyle();
};

void TestProgressRing::spanOfPercent_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("span");
    QTest::newRow("empty") << 0.0 << 0;
    QTest::newRow("quarter") << 25.0 << -1440;
    QTest::newRow("full") << 100.0 << -5760;
    QTest::newRow("almost full truncates") << 99.99 << -5759;
    QTest::newRow("fraction truncates") << 0.5 << -28;
    QTest::newRow("above full") << 150.0 << -8640;
    QTest::newRow("negative runs back") << -5.0 << 288;
}

void TestProgressRing::spanOfPercent()
{
    QFETCH(double, percent);
    QFETCH(int, span);
    QCOMPARE(CircularProgessBar::arcSpan(percent), span);
}

void TestProgressRing::defaultsAndSize()
{
    CircularProgessBar ring;
    QCOMPARE(ring.size(), QSize(300, 300));
    QCOMPARE(ring.arcPen().capStyle(), Qt::FlatCap);
    QCOMPARE(ring.arcPen().brush().color(), kArc);
    ring.setProgressValue(42.5);
    ring.setText(QStringLiteral("42%"));
    QCOMPARE(ring.progressValue(), 42.5);
    QCOMPARE(ring.text(), QStringLiteral("42%"));
}

void TestProgressRing::arcCoversItsShareOfTheRing()
{
    CircularProgessBar ring;
    ring.setProgressValue(0);
    QImage img = render(ring);
    QVERIFY(near(ringAt(img, 10), kOuter));
    QVERIFY(near(ringAt(img, 180), kOuter));

    ring.setProgressValue(25);
    img = render(ring);
    QVERIFY(near(ringAt(img, 45), kArc));    // inside the first quarter, clockwise
    QVERIFY(near(ringAt(img, 135), kOuter)); // beyond it
    QVERIFY(near(ringAt(img, 315), kOuter)); // not counter-clockwise

    ring.setProgressValue(100);
    img = render(ring);
    for (double a : {10.0, 100.0, 190.0, 280.0, 350.0})
        QVERIFY2(near(ringAt(img, a), kArc), qPrintable(QString::number(a)));

    ring.setProgressValue(-25);
    img = render(ring);
    QVERIFY(near(ringAt(img, 315), kArc));
    QVERIFY(near(ringAt(img, 45), kOuter));
}

void TestProgressRing::endPointDotsOnlyBelowFull()
{
    CircularProgessBar ring;
    ring.setEndPointCircle(true);
    ring.setProgressValue(50);
    QImage img = render(ring);
    QVERIFY(near(ringAt(img, 0), kStartDot));
    QVERIFY(near(ringAt(img, 180), kEndDotInner)); // white centre of the end dot

    ring.setProgressValue(0);
    img = render(ring);
    // Both dots at the top; the end dot with its white centre on top.
    QVERIFY(near(ringAt(img, 0), kEndDotInner));

    ring.setProgressValue(100);
    img = render(ring);
    QVERIFY(near(ringAt(img, 0), kArc));
    QVERIFY(near(ringAt(img, 180), kArc));
}

void TestProgressRing::ringFollowsSmallerSide()
{
    CircularProgessBar ring;
    ring.resize(500, 300);
    ring.setProgressValue(100);
    const QImage img = render(ring);
    // Centred horizontally, sized by the height: the ring's middle is 105 px
    // from (250, 150).
    QVERIFY(near(img.pixelColor(250, 150 - 105), kArc));
    QVERIFY(near(img.pixelColor(250 + 105, 150), kArc));
    QVERIFY(near(img.pixelColor(30, 150), Qt::white));
}

void TestProgressRing::twoLineTextUsesCountdownStyle()
{
    // Only the text inks the inner circle: compare its ink with and without
    // the countdown style.
    auto inked = [](CircularProgessBar& ring, const QRect& area, const QColor& colour) {
        const QImage img = render(ring);
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += near(img.pixelColor(x, y), colour) ? 1 : 0;
        return n;
    };
    const double ro = 150 * 0.8;
    const QRect firstLine(int(0.5525 * ro - 5), int(0.7125 * ro), int(0.895 * ro + 10), int(0.275 * ro));
    const QRect secondLine(int(0.625 * ro), int(1.1875 * ro), int(0.75 * ro), int(0.25 * ro));

    CircularProgessBar ring;
    ring.setCircleBrush(QBrush(Qt::white), QBrush(Qt::white));
    ring.setText(QStringLiteral("88\nsec"));
    const int plainFirst = inked(ring, firstLine, QColor(0x4D, 0x4D, 0x4D));
    QVERIFY(plainFirst > 0);
    QVERIFY(inked(ring, secondLine, QColor(0x80, 0x80, 0x80)) > 0);

    const QColor green(0x00, 0xA0, 0x00);
    ring.setCountdownTextStyle(40, 20, green);
    QCOMPARE(inked(ring, firstLine, QColor(0x4D, 0x4D, 0x4D)), 0);
    QVERIFY(inked(ring, firstLine, green) > plainFirst); // larger digits
    QVERIFY(inked(ring, secondLine, green) > 0);

    // One line (also a single part followed by a line break) is one block
    // in the text colour.
    CircularProgessBar single;
    single.setCircleBrush(QBrush(Qt::white), QBrush(Qt::white));
    single.setTextProperty(QColor(0xBE, 0x37, 0x31), QFont());
    single.setText(QStringLiteral("50%\n"));
    const double rm = 150 * 0.7;
    QVERIFY(inked(single, QRect(int(150 - rm), int(150 - rm), int(2 * rm), int(2 * rm)), QColor(0xBE, 0x37, 0x31)) > 0);
}

TQ_TEST_MAIN(TestProgressRing)
#include "tst_progressring.moc"
