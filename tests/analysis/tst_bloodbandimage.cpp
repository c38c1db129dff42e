// Image functions of the blood-typing band method on small synthetic images:
// the relative ROIs, green-cast compensation, red masks, reaction bands, the
// channel profile and the CH5 serpentine.

#include "Analyse/BloodType/bloodbandfunctions.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <opencv2/imgproc.hpp>

#include <cmath>

Q_DECLARE_METATYPE(cv::Rect)
Q_DECLARE_METATYPE(cv::Rect2f)
Q_DECLARE_METATYPE(cv::Size)
Q_DECLARE_METATYPE(cv::Mat)

namespace {

cv::Mat solid(int rows, int cols, int b, int g, int r)
{
    return cv::Mat(rows, cols, CV_8UC3, cv::Scalar(b, g, r));
}

void paint(cv::Mat& image, const cv::Rect& area, int b, int g, int r)
{
    image(area).setTo(cv::Scalar(b, g, r));
}

// Rows first..last (inclusive), columns from..to (inclusive), red on grey.
void paintRows(cv::Mat& image, int first, int last, int from, int to)
{
    paint(image, cv::Rect(from, first, to - from + 1, last - first + 1), 60, 60, 120);
}

cv::Vec3b at(const cv::Mat& image, int row, int col)
{
    return image.at<cv::Vec3b>(row, col);
}

// A grey strip (rows x cols) whose column x has redness rg(x) on every row.
template <typename F>
cv::Mat rednessStrip(int rows, int cols, F rg)
{
    cv::Mat image = solid(rows, cols, 100, 100, 100);
    for (int x = 0; x < cols; ++x)
        paint(image, cv::Rect(x, 0, 1, rows), 100, 100, 100 + rg(x));
    return image;
}

SChannelProfile profileOf(const cv::Mat& image, int window = 100)
{
    return bloodExtractChannelProfile(image, cv::Rect(0, 0, image.cols, image.rows), cv::Rect(0, 0, 1, 1), window);
}

int rightmostLit(const cv::Mat& mask, int row)
{
    for (int x = mask.cols - 1; x >= 0; --x)
        if (mask.at<uchar>(row, x))
            return x;
    return -1;
}

} // namespace

class TestBloodBandImage : public QObject
{
    Q_OBJECT

private slots:
    // ---- relative ROIs of the detector parameters ----

    void relativeGeometryOfTheDefaults()
    {
        const DetectorConfig config;
        const cv::Rect2f& r = config.reactionRoiRelative[0];
        QCOMPARE(r.x, 0.15625f);
        QCOMPARE(r.y, 0.2041667f);
        QCOMPARE(r.width, 0.5859375f);
        QCOMPARE(r.height, 0.0520833f);
        QCOMPARE(config.ch5PathRelative[13], cv::Point2f(505.0f / 640, 156.0f / 480));

        const BloodCheckConfig analysis;
        QCOMPARE(analysis.makeRoi(cv::Size(640, 480), config.reactionRoiRelative[0]), cv::Rect(100, 98, 375, 25));
        QCOMPARE(analysis.makeRoi(cv::Size(640, 480), config.reactionRoiRelative[1]), cv::Rect(100, 349, 375, 25));

        // The copy keeps the relative form; it is not derived again.
        DetectorConfig edited;
        edited.reactionRoiReference[0].left = 0;
        const BloodCheckConfig copy(edited);
        QCOMPARE(copy.config().reactionRoiRelative[0].x, 0.15625f);
    }

    void makeRoi_data()
    {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<cv::Rect2f>("relative");
        QTest::addColumn<cv::Rect>("expected");
        QTest::newRow("inside") << cv::Size(100, 100) << cv::Rect2f(0.1f, 0.2f, 0.3f, 0.4f) << cv::Rect(10, 20, 30, 40);
        QTest::newRow("partly outside is clipped")
            << cv::Size(100, 100) << cv::Rect2f(0.9f, -0.1f, 0.2f, 0.3f) << cv::Rect(90, 0, 10, 20);
        QTest::newRow("wholly outside") << cv::Size(100, 100) << cv::Rect2f(1.5f, 0.1f, 0.2f, 0.2f) << cv::Rect();
        QTest::newRow("width of half a pixel") << cv::Size(2, 100) << cv::Rect2f(0, 0, 0.25f, 0.5f) << cv::Rect();
        QTest::newRow("height of half a pixel") << cv::Size(100, 2) << cv::Rect2f(0, 0, 0.5f, 0.25f) << cv::Rect();
        QTest::newRow("one and a half pixels is two")
            << cv::Size(2, 100) << cv::Rect2f(0, 0, 0.75f, 0.5f) << cv::Rect(0, 0, 2, 50);
        QTest::newRow("x 2.5 goes to 2, y 3.5 to 4")
            << cv::Size(8, 8) << cv::Rect2f(0.3125f, 0.4375f, 0.25f, 0.25f) << cv::Rect(2, 4, 2, 2);
        QTest::newRow("zero image") << cv::Size(0, 0) << cv::Rect2f(0, 0, 1, 1) << cv::Rect();
        QTest::newRow("zero width image") << cv::Size(0, 100) << cv::Rect2f(0, 0, 1, 1) << cv::Rect();
    }

    void makeRoi()
    {
        QFETCH(cv::Size, size);
        QFETCH(cv::Rect2f, relative);
        QFETCH(cv::Rect, expected);
        QCOMPARE(BloodCheckConfig().makeRoi(size, relative), expected);
    }

    // ---- green-cast compensation ----

    void greenCastLeavesImageAlone_data()
    {
        QTest::addColumn<cv::Mat>("image");
        QTest::newRow("50 rows") << solid(50, 300, 100, 130, 100);
        QTest::newRow("100 columns") << solid(200, 100, 100, 130, 100);
        QTest::newRow("neutral grey") << solid(200, 300, 90, 90, 90);
        QTest::newRow("green 14 above red") << solid(200, 300, 100, 114, 100);
        QTest::newRow("one channel") << cv::Mat(200, 300, CV_8UC1, cv::Scalar(0));
        // Cast only outside the sampled window (rows 50.., columns 100..).
        cv::Mat top = solid(200, 300, 100, 100, 100);
        paint(top, cv::Rect(0, 0, 300, 50), 100, 140, 100);
        QTest::newRow("cast above row 50") << top;
        cv::Mat left = solid(200, 300, 100, 100, 100);
        paint(left, cv::Rect(0, 0, 100, 200), 100, 140, 100);
        QTest::newRow("cast left of column 100") << left;
        // Exactly half the window cast: the median must exceed half the count.
        cv::Mat half = solid(100, 200, 100, 100, 100);
        paint(half, cv::Rect(100, 0, 50, 100), 100, 140, 100);
        QTest::newRow("half the window cast") << half;
    }

    void greenCastLeavesImageAlone()
    {
        QFETCH(cv::Mat, image);
        const cv::Mat out = bloodCompensateGreenCast(image);
        QCOMPARE(out.data, image.data);
        QCOMPARE(out.size(), image.size());
    }

    void greenCastMedianJustOverHalf()
    {
        cv::Mat image = solid(100, 200, 100, 100, 100);
        paint(image, cv::Rect(100, 0, 51, 100), 100, 140, 100);
        QVERIFY(bloodCompensateGreenCast(image).data != image.data);
    }

    void greenCastAtFifteen()
    {
        // G = R + 15 everywhere; the left half has B above R - 4, the right half below.
        cv::Mat image = solid(200, 300, 120, 115, 100);
        paint(image, cv::Rect(150, 0, 150, 200), 90, 115, 100);
        const cv::Mat out = bloodCompensateGreenCast(image);
        QVERIFY(out.data != image.data);
        QCOMPARE(out.size(), image.size());
        QCOMPARE(out.type(), image.type());
        // dG = -15 + 4 = -11; dB = (100 - 120) - 4 = -24 on the left, 0 on the right.
        QCOMPARE(at(out, 100, 200), cv::Vec3b(90, 104, 100));
        QCOMPARE(at(out, 100, 20), cv::Vec3b(96, 104, 100));
        // The whole image is compensated, not only the sampled window.
        QCOMPARE(at(out, 5, 5), cv::Vec3b(96, 104, 100));
        QCOMPARE(at(out, 199, 299), cv::Vec3b(90, 104, 100));
        QCOMPARE(at(image, 100, 200), cv::Vec3b(90, 115, 100));
    }

    void greenCastReferencesAndLimits()
    {
        // Cast background; row 0 has R - G = -36, a single dark pixel sits in the middle.
        cv::Mat image = solid(100, 200, 100, 115, 100);
        paint(image, cv::Rect(0, 0, 200, 1), 100, 136, 100);
        paint(image, cv::Rect(0, 99, 200, 1), 100, 136, 100);
        image.at<cv::Vec3b>(50, 150) = cv::Vec3b(0, 3, 0);
        const cv::Mat out = bloodCompensateGreenCast(image);
        QVERIFY(out.data != image.data);
        // Rows 1..18 take row 0 as their upper reference: dG = (-36 - 15) / 2 + 4 = -21.5,
        // 115 - 21.5 = 93.5 is cut to 93.
        QCOMPARE(int(at(out, 1, 150)[1]), 93);
        QCOMPARE(int(at(out, 17, 150)[1]), 93);
        QCOMPARE(int(at(out, 18, 150)[1]), 93);
        QCOMPARE(int(at(out, 19, 150)[1]), 104);
        // Row 0 references itself and row 18.
        QCOMPARE(int(at(out, 0, 150)[1]), 114); // 136 - 21.5, cut
        // The bottom the same way.
        QCOMPARE(int(at(out, 81, 150)[1]), 93);
        QCOMPARE(int(at(out, 80, 150)[1]), 104);
        // G = 3 lowered by 11 stops at 0; B = 0 lowered by 4 too; red never changes.
        QCOMPARE(at(out, 50, 150), cv::Vec3b(0, 0, 0));
        // The dark pixel is a reference of the pixels 18 rows away.
        QCOMPARE(int(at(out, 32, 150)[1]), int(std::trunc(115 + ((100 - 115) + (0 - 3)) / 2.0 + 4)));
    }

    // ---- red mask ----

    void redMask_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("expected");
        // Hue test only (R - G too small for the difference test).
        QTest::newRow("hue 12") << 40 << 47 << 58 << 255;
        QTest::newRow("hue 13") << 40 << 48 << 58 << 0;
        QTest::newRow("hue 168") << 47 << 40 << 58 << 255;
        QTest::newRow("hue 167") << 48 << 40 << 58 << 0;
        QTest::newRow("hue 0, S 102, V 50") << 30 << 30 << 50 << 255;
        QTest::newRow("hue 0, V 39") << 20 << 20 << 39 << 0;
        QTest::newRow("hue 0, V 40") << 20 << 20 << 40 << 255;
        QTest::newRow("hue 0, S 59") << 70 << 70 << 91 << 0;
        QTest::newRow("hue 0, S 60") << 65 << 65 << 85 << 255;
        // Difference test only (V below 40 fails the hue test).
        QTest::newRow("H 170 S 200 V 30, R - B 17") << 13 << 6 << 30 << 0;
        QTest::newRow("R-G 22, R-B 20") << 10 << 8 << 30 << 255;
        QTest::newRow("R-G 21") << 10 << 9 << 30 << 0;
        QTest::newRow("R-B 19") << 11 << 8 << 30 << 0;
        QTest::newRow("dark red") << 30 << 30 << 60 << 255;
        QTest::newRow("grey") << 128 << 128 << 128 << 0;
    }

    void redMask()
    {
        QFETCH(int, b);
        QFETCH(int, g);
        QFETCH(int, r);
        QFETCH(int, expected);
        const cv::Mat image = solid(2, 3, b, g, r);
        const cv::Mat mask = bloodRedMask(image);
        QCOMPARE(mask.type(), CV_8UC1);
        QCOMPARE(mask.size(), image.size());
        QCOMPARE(int(mask.at<uchar>(1, 2)), expected);
    }

    void redMaskFixturesHaveTheirHue()
    {
        // The boundary pixels above are what they claim to be.
        const auto hsv = [](int b, int g, int r) {
            cv::Mat out;
            cv::cvtColor(solid(1, 1, b, g, r), out, cv::COLOR_BGR2HSV);
            return out.at<cv::Vec3b>(0, 0);
        };
        QCOMPARE(int(hsv(40, 47, 58)[0]), 12);
        QCOMPARE(int(hsv(40, 48, 58)[0]), 13);
        QCOMPARE(int(hsv(47, 40, 58)[0]), 168);
        QCOMPARE(int(hsv(48, 40, 58)[0]), 167);
        QVERIFY(hsv(40, 47, 58)[1] >= 60);
        QCOMPARE(int(hsv(70, 70, 91)[1]), 59);
        QCOMPARE(int(hsv(65, 65, 85)[1]), 60);
        const cv::Vec3b dark = hsv(13, 6, 30);
        QVERIFY(dark[0] >= 168 && dark[1] >= 200 && dark[2] == 30);
    }

    void redMaskRejectsUnusableInput()
    {
        QVERIFY(bloodRedMask(cv::Mat()).empty());
        QVERIFY(bloodRedMask(cv::Mat(10, 10, CV_8UC1, cv::Scalar(200))).empty());
        QVERIFY(bloodRedMask(cv::Mat(10, 10, CV_16UC3, cv::Scalar(0, 0, 200))).empty());
    }
};

TQ_TEST_MAIN(TestBloodBandImage)
#include "tst_bloodbandimage.moc"
