// Channel scoring of the structure method: red masks and component figures,
// path sampling and the straightened CH5 strip, the base-stage features and
// score, the reference channel, the local stage and the clump measurement.

#include "Analyse/BloodType/bloodscoringfunctions.h"
#include "log/Log.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

namespace {

// OpenCV scalars are in blue, green, red order, so the red of kRed is its last figure, 200.
const cv::Scalar kGrey(150, 150, 150); // a* 128 in 8-bit Lab
const cv::Scalar kRed(40, 40, 200);

// Goes through the same 8-bit BGR to Lab conversion that the expectations rest on, so rounding is
// included. Channel 1 is a*, stored with an offset of 128: neutral colours give 128 and redder
// ones more.
int labA(const cv::Scalar& bgr)
{
    cv::Mat px(1, 1, CV_8UC3, bgr), lab;
    cv::cvtColor(px, lab, cv::COLOR_BGR2Lab);
    return lab.at<cv::Vec3b>(0, 0)[1];
}

// A colour whose 8-bit Lab a* is exactly `a`.
cv::Scalar colourWithA(int a)
{
    // Keeps blue and green equal and raises only red, from mid grey down to darker bases, until
    // the rounded a* matches. With no match the result is black, whose a* is 128, so a caller that
    // needs certainty has to check it with labA().
    for (int g = 150; g >= 40; --g)
        for (int r = g; r < 256; ++r)
            if (labA(cv::Scalar(g, g, r)) == a)
                return cv::Scalar(g, g, r);
    return cv::Scalar();
}

// Takes columns first, then rows, the reverse of the cv::Mat constructor. With the two swapped,
// the share and column figures below would no longer hold.
cv::Mat filled(int cols, int rows, const cv::Scalar& colour = kGrey)
{
    return cv::Mat(rows, cols, CV_8UC3, colour);
}

// image(r) is a view on the same pixels, so setTo() changes the caller's image. The rectangle has
// to lie wholly inside the image, or OpenCV raises an error.
void fill(cv::Mat& image, const cv::Rect& r, const cv::Scalar& colour = kRed)
{
    image(r).setTo(colour);
}

// The red mask without its opening: every shape stays as drawn.
DetectorConfig unopened()
{
    DetectorConfig c;
    c.redOpenKernelWidth = 1;
    c.redOpenKernelHeight = 1;
    return c;
}

// A valid baseline whose red threshold for clumps is max(129, upper - 30).
SReferenceColorBaseline baseline(double rednessUpper)
{
    SReferenceColorBaseline b;
    b.valid = true;
    b.rednessUpper = rednessUpper;
    b.darknessMedian = 100;
    return b;
}

// Gives only the log text written since its construction, so lines from earlier tests cannot
// satisfy a check. It must therefore be created before the call whose output is examined.
class LogTail
{
public:
    LogTail() : m_start(tqtest::logText("main").size()) {}
    QString text() const { return tqtest::logText("main").mid(m_start); }

private:
    int m_start;
};

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without the ending runs once per row. In the results checked here, state 1 goes
// with a high score, 0 with a low one and 2 with an unsure or skipped one. The base stage sets
// score and state first; the local stage then replaces them.
class TestBloodScoring : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before the first test and cleanupTestCase() after the last, so the log is
    // open for every LogTail in between.
    void initTestCase() { spdlog_init(); }
    void cleanupTestCase() { spdlog_deinit(); }

    // The limit is inclusive: 129, one step above neutral grey, already counts as red.
    void redMaskFollowsLabA_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<bool>("red");
        QTest::newRow("grey 128") << 128 << false;
        QTest::newRow("exactly 129") << 129 << true;
        QTest::newRow("130") << 130 << true;
    }
    void redMaskFollowsLabA()
    {
        QFETCH(int, a);
        QFETCH(bool, red);
        const cv::Scalar colour = a == 128 ? kGrey : colourWithA(a);
        // Catches a failed colour search, because the black fallback has a* 128 and not the 129 or
        // 130 asked for.
        QCOMPARE(labA(colour), a);
        const cv::Mat mask = makeRedMask(filled(20, 10, colour), DetectorConfig());
        QCOMPARE(mask.type(), CV_8UC1);
        // The image is 20 x 10 = 200 pixels of one colour, so the mask is either completely set or
        // completely empty.
        QCOMPARE(cv::countNonZero(mask), red ? 200 : 0);
    }

    void redMaskOpensAwaySpecks()
    {
        cv::Mat image = filled(30, 20);
        fill(image, cv::Rect(5, 5, 1, 1));
        fill(image, cv::Rect(15, 5, 6, 6));
        const cv::Mat mask = makeRedMask(image, DetectorConfig());
        // Mat::at takes the row first. (5, 5) is the single-pixel speck, and (8, 18) lies inside
        // the block covering columns 15 to 20 and rows 5 to 10.
        QCOMPARE(mask.at<uchar>(5, 5), uchar(0));
        QCOMPARE(mask.at<uchar>(8, 18), uchar(255));
        // An empty image and a single-channel one both give an empty mask instead of an error. The
        // base stage relies on this for its empty_red_mask skip.
        QVERIFY(makeRedMask(cv::Mat(), DetectorConfig()).empty());
        QVERIFY(makeRedMask(cv::Mat(10, 10, CV_8UC1, cv::Scalar(200)), DetectorConfig()).empty());
    }

    void componentMetrics()
    {
        // With 100 columns the number of components per 100 columns equals the plain count, which
        // keeps the expected figures easy to read.
        cv::Mat mask = cv::Mat::zeros(10, 100, CV_8U);
        // The output mask is optional and may be null. A mask without components gives zeros and
        // no division by a zero area.
        SRedComponentMetrics none = redComponentMetrics(mask, 20, nullptr);
        QCOMPARE(none.count, 0);
        QCOMPARE(none.componentsPer100Columns, 0.0);
        QCOMPARE(none.largestShare, 0.0);

        mask(cv::Rect(0, 0, 10, 6)).setTo(255);  // 60
        mask(cv::Rect(20, 0, 10, 2)).setTo(255); // 20: counted
        mask(cv::Rect(40, 0, 19, 1)).setTo(255); // 19: ignored
        cv::Mat kept;
        const SRedComponentMetrics m = redComponentMetrics(mask, 20, &kept);
        QCOMPARE(m.count, 2);
        QCOMPARE(m.componentsPer100Columns, 2.0);
        // The share is taken from counted components only: 60 / (60 + 20) = 0.75. Had the ignored
        // 19 pixels been included, it would be 60 / 99.
        QCOMPARE(m.largestShare, 0.75);
        QCOMPARE(cv::countNonZero(kept), 80);
        // Column 45 lies in the 19-pixel component, so the kept mask has lost what was too small
        // to count.
        QCOMPARE(kept.at<uchar>(0, 45), uchar(0));
    }

    void lineSamples()
    {
        std::vector<cv::Point2f> path;
        // The distance is 5, so there are five steps of one pixel plus the start point, six
        // samples in all. Each step moves by (3, 4) / 5 = (0.6, 0.8).
        appendLine(path, {0, 0}, {3, 4});
        QCOMPARE(int(path.size()), 6);
        QCOMPARE(path[1], cv::Point2f(0.6f, 0.8f));
        QCOMPARE(path.back(), cv::Point2f(3, 4));
        // A continued path does not repeat its last point.
        appendLine(path, {3, 4}, {3, 4});
        // The path grows by one sample, not two: the start of the appended line is skipped, and
        // even a line of zero length still adds its end.
        QCOMPARE(int(path.size()), 7);
        QCOMPARE(path.back(), cv::Point2f(3, 4));
    }

    void arcSamples()
    {
        std::vector<cv::Point2f> straight;
        // Three points on one line define no circle, so the arc becomes a straight line through
        // the middle point: length 5, six samples one pixel apart.
        appendArc(straight, {0, 0}, {2, 0}, {5, 0});
        QCOMPARE(int(straight.size()), 6);
        QCOMPARE(straight[2], cv::Point2f(2, 0));
        QCOMPARE(straight.back(), cv::Point2f(5, 0));

        std::vector<cv::Point2f> half;
        // These points lie on a circle with centre (10, 10) and radius 10. Image y grows
        // downwards, so passing through (10, 0) means the upper half, with y never above 10 in
        // value.
        appendArc(half, {0, 10}, {10, 0}, {20, 10});
        QCOMPARE(half.front(), cv::Point2f(0, 10));
        QCOMPARE(int(half.size()), 1 + 32); // ceil(pi x 10) samples after the start
        // Starts higher than any y on the arc. The 32 steps are an even number, so sample 16 falls
        // on the top of the circle and the minimum comes out as 0 within the tolerance.
        float minY = 100;
        for (const cv::Point2f& p : half) {
            QVERIFY(std::abs(std::hypot(p.x - 10, p.y - 10) - 10) < 1e-3);
            QVERIFY(p.y <= 10 + 1e-3);
            minY = std::min(minY, p.y);
        }
        QVERIFY(std::abs(minY) < 1e-3);
        QVERIFY(std::abs(half.back().x - 20) < 1e-3 && std::abs(half.back().y - 10) < 1e-3);

        // The other way round the same circle passes below the centre.
        std::vector<cv::Point2f> below;
        // Start and end are the same as before; only the middle point differs, and it alone
        // decides which half of the circle is followed.
        appendArc(below, {0, 10}, {10, 20}, {20, 10});
        for (const cv::Point2f& p : below)
            QVERIFY(p.y >= 10 - 1e-3);
    }

    void stripFollowsThePathNormal()
    {
        // Each row stores its own row number in the blue channel, so a value read from the strip
        // tells which image row it was sampled from.
        cv::Mat image(100, 100, CV_8UC3);
        for (int r = 0; r < 100; ++r)
            image.row(r).setTo(cv::Scalar(r, 0, 0));
        std::vector<cv::Point2f> path;
        appendLine(path, {20, 50}, {40, 50});
        const cv::Mat strip = unwrapReferenceChannel(image, path, 5);
        QCOMPARE(strip.rows, 5);
        // One strip column per path sample: 20 pixels of length give 21 samples.
        QCOMPARE(strip.cols, 21);
        // The strip is centred on the path: width 5 around row 50 covers rows 48 to 52. For a path
        // running to the right, strip row 0 is the uppermost image row; reversing the normal would
        // turn the strip upside down.
        for (int j = 0; j < 5; ++j)
            QCOMPARE(int(strip.at<cv::Vec3b>(j, 10)[0]), 48 + j);

        // A single point has no direction and so no normal, and a width of 0 has no rows. Both
        // give an empty strip.
        QVERIFY(unwrapReferenceChannel(image, {cv::Point2f(3, 3)}, 5).empty());
        QVERIFY(unwrapReferenceChannel(image, path, 0).empty());
    }

    void validColumnsLeaveOutTheExclusion()
    {
        std::vector<cv::Point2f> path;
        // The path starts at x 200 with one sample per pixel, so mask column j stands for x = 200
        // + j.
        appendLine(path, {200, 200}, {300, 200});
        const cv::Mat mask = referenceValidMask(path, 5, DetectorConfig());
        QCOMPARE(mask.rows, 5);
        QCOMPARE(mask.cols, 101);
        QCOMPARE(cv::countNonZero(mask.col(25)), 5); // x 225
        QCOMPARE(cv::countNonZero(mask.col(26)), 0); // x 226
        // Only columns 0 to 25 are usable, 26 columns of 5 rows. The exclusion begins at x 226 and
        // reaches past the end of this path.
        QCOMPARE(cv::countNonZero(mask), 26 * 5);

        std::vector<cv::Point2f> outside;
        appendLine(outside, {300, 339}, {300, 345}); // bottom is exclusive
        // All seven samples, y 339 to 345, are usable, so 339 is already outside the exclusion
        // rectangle.
        QCOMPARE(cv::countNonZero(referenceValidMask(outside, 3, DetectorConfig())), 7 * 3);

        DetectorConfig off;
        off.referenceExclusionEnabled = false;
        // With the exclusion switched off, the path that lost 75 columns above keeps all 101.
        QCOMPARE(cv::countNonZero(referenceValidMask(path, 5, off)), 101 * 5);
    }

    void filledStretch_data()
    {
        QTest::addColumn<QVector<int>>("redColumns"); // pairs: first column, width
        QTest::addColumn<int>("redRows");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("one stretch") << QVector<int>{40, 30} << 5 << 40 << 30;
        // Red covers columns 40 to 69 and 71 to 100. Closing the single column 70 joins them into
        // 40 to 100, which is 61 columns.
        QTest::newRow("narrow gap closed") << QVector<int>{40, 30, 71, 30} << 5 << 40 << 61;
        QTest::newRow("equal stretches: first") << QVector<int>{25, 30, 120, 30} << 5 << 25 << 30;
        QTest::newRow("longer second") << QVector<int>{25, 30, 120, 40} << 5 << 120 << 40;
        // The closing sees the image edge as covered.
        QTest::newRow("near the edge") << QVector<int>{10, 30} << 5 << 0 << 40;
        // 20 rows x 0.2 = 4 red rows make a column covered, 3 do not.
        QTest::newRow("four of twenty rows") << QVector<int>{40, 30} << 4 << 40 << 30;
        // A start of -1 with length 0 is how the function reports that no column is covered
        // enough.
        QTest::newRow("three of twenty rows") << QVector<int>{40, 30} << 3 << -1 << 0;
    }
    void filledStretch()
    {
        QFETCH(QVector<int>, redColumns);
        QFETCH(int, redRows);
        QFETCH(int, start);
        QFETCH(int, length);
        // Without the opening the red rows drawn are the red pixels counted.
        const DetectorConfig c = unopened();
        cv::Mat strip = filled(200, 20);
        for (int i = 0; i < redColumns.size(); i += 2)
            fill(strip, cv::Rect(redColumns[i], 0, redColumns[i + 1], redRows));
        // No row of the table expects 7, so an output the function failed to write would show up,
        // also when nothing is found.
        int s = 7, l = 7;
        const cv::Mat out = filledReferenceStrip(strip, c, cv::Mat(), &s, &l);
        QCOMPARE(s, start);
        QCOMPARE(l, length);
        // Holds for the case without a stretch as well, because an empty Mat has 0 columns. The
        // pixel comparison below needs the length check, since an empty Mat has no pixel to read.
        QCOMPARE(out.cols, length);
        if (length > 0) {
            QCOMPARE(out.rows, 20);
            // The result is cut from the strip itself, so its first column is the strip's column
            // at start and keeps the original colours, including those that are not red.
            QCOMPARE(out.at<cv::Vec3b>(0, 0), strip.at<cv::Vec3b>(0, start));
        }
    }

    void filledStretchHonoursTheValidMask()
    {
        cv::Mat strip = filled(200, 20);
        fill(strip, cv::Rect(0, 0, 200, 20));
        cv::Mat valid(20, 200, CV_8U, cv::Scalar(255));
        // Every column is red, so only the mask can shorten the stretch: columns 0 to 119 drop out
        // and 120 to 199 remain, 80 columns.
        valid.colRange(0, 120).setTo(0);
        int s = 0, l = 0;
        filledReferenceStrip(strip, DetectorConfig(), valid, &s, &l);
        QCOMPARE(s, 120);
        QCOMPARE(l, 80);
    }

    void percentiles_data()
    {
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("one pixel, low p") << QVector<int>{42} << 0.1 << 42.0;
        QTest::newRow("one pixel, high p") << QVector<int>{42} << 0.9 << 42.0;
        // Values are sorted and interpolated linearly: position 0.75 x (2 - 1) = 0.75 between 10
        // and 20 gives 17.5. The input is listed in descending order to show that the sorting is
        // done.
        QTest::newRow("10 20 at 0.75") << QVector<int>{20, 10} << 0.75 << 17.5;
        QTest::newRow("median of three") << QVector<int>{30, 10, 20} << 0.5 << 20.0;
        QTest::newRow("p below 0") << QVector<int>{20, 10} << -1.0 << 10.0;
        // A p outside 0 to 1 is clamped to the nearer end, and one that is not a number is treated
        // as 0, giving the smallest value.
        QTest::newRow("p not a number") << QVector<int>{20, 10} << nan << 10.0;
        QTest::newRow("p above 1") << QVector<int>{20, 10} << 2.0 << 20.0;
    }
    void percentiles()
    {
        QFETCH(QVector<int>, values);
        QFETCH(double, p);
        QFETCH(double, expected);
        cv::Mat v = cv::Mat::zeros(2, 10, CV_8U);
        cv::Mat mask = cv::Mat::zeros(2, 10, CV_8U);
        for (int i = 0; i < values.size(); ++i) {
            // The values sit in every second column of row 1, with zeros between them. Reading
            // without the mask would mix those zeros into the result.
            v.at<uchar>(1, 2 * i) = uchar(values[i]);
            mask.at<uchar>(1, 2 * i) = 255;
        }
        v.at<uchar>(0, 0) = 250; // not masked
        QCOMPARE(percentileValue(v, mask, p), expected);
    }

    void percentileWithoutPixels()
    {
        const cv::Mat v(2, 2, CV_8U, cv::Scalar(9));
        // Without a usable pixel the result is 0.0: nothing masked, a mask of another size than
        // the image (3 x 2 against 2 x 2), or no image at all.
        QCOMPARE(percentileValue(v, cv::Mat::zeros(2, 2, CV_8U), 0.5), 0.0);
        QCOMPARE(percentileValue(v, cv::Mat(3, 2, CV_8U, cv::Scalar(255)), 0.5), 0.0);
        QCOMPARE(percentileValue(cv::Mat(), cv::Mat(), 0.5), 0.0);
    }

    void colourBaseline()
    {
        // A wholly red image keeps every pixel through the opening.
        const SReferenceColorBaseline small = referenceColorBaseline(filled(4, 4, kRed), DetectorConfig());
        // 16 red pixels are too few and the 20 below are enough. A baseline that is not valid also
        // leaves rednessUpper at 0.
        QVERIFY(!small.valid); // 16 red pixels
        QCOMPARE(small.rednessUpper, 0.0);

        const cv::Mat image = filled(5, 4, kRed); // 20 red pixels
        const SReferenceColorBaseline b = referenceColorBaseline(image, DetectorConfig());
        QVERIFY(b.valid);
        cv::Mat lab;
        cv::cvtColor(image, lab, cv::COLOR_BGR2Lab);
        // All pixels have the same colour, so any percentile or median equals that colour's own a*
        // and lightness.
        QCOMPARE(b.rednessUpper, double(lab.at<cv::Vec3b>(0, 0)[1]));
        QCOMPARE(b.darknessMedian, double(lab.at<cv::Vec3b>(0, 0)[0]));
        // Size alone does not help: 1600 grey pixels contain no red one, so there is nothing to
        // take a baseline from.
        QVERIFY(!referenceColorBaseline(filled(40, 40), DetectorConfig()).valid);
    }

    void normalisations_data()
    {
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("expected");
        // Forward is (value - low) / (high - low), here 0.5 / 2 = 0.25, clamped to 0 to 1. Inverse
        // is 1 minus that, 0.75.
        QTest::newRow("forward middle") << false << 0.5 << 0.0 << 2.0 << 0.25;
        QTest::newRow("forward below") << false << -1.0 << 0.0 << 2.0 << 0.0;
        QTest::newRow("forward above") << false << 5.0 << 0.0 << 2.0 << 1.0;
        QTest::newRow("inverse middle") << true << 0.5 << 0.0 << 2.0 << 0.75;
        QTest::newRow("inverse below") << true << -1.0 << 0.0 << 2.0 << 1.0;
        QTest::newRow("inverse above") << true << 5.0 << 0.0 << 2.0 << 0.0;
        QTest::newRow("forward NaN") << false << std::nan("") << 0.0 << 2.0 << 0.0;
        // Unusable input scores 0 in both directions, so inverse is not 1 minus forward here. The
        // same goes for bounds where high is not above low. Otherwise a missing figure would count
        // as a full contribution.
        QTest::newRow("inverse NaN") << true << std::nan("") << 0.0 << 2.0 << 0.0;
        QTest::newRow("forward empty bounds") << false << 5.0 << 1.0 << 1.0 << 0.0;
        QTest::newRow("inverse reversed bounds") << true << 0.0 << 2.0 << 1.0 << 0.0;
    }
    void normalisations()
    {
        QFETCH(bool, inverse);
        QFETCH(double, value);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, expected);
        const double got = inverse ? normalizedInverseScore(value, low, high) : normalizedForwardScore(value, low, high);
        QCOMPARE(got, expected);
    }

    void tooSmallImagesAreSkipped_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("skipped");
        // Each skipped row breaks one limit only: 9 x 200 = 1800 pixels but under 10 columns, 400
        // x 4 = 1600 pixels but under 5 rows, and 11 x 136 with both sides long enough but under
        // 1500 pixels. The two rows that pass sit exactly on the limits.
        QTest::newRow("9 columns") << 9 << 200 << true;
        QTest::newRow("4 rows") << 400 << 4 << true;
        // 1499 has no factors of at least 10 x 5: 11 x 136 is the nearest.
        QTest::newRow("1496 pixels") << 11 << 136 << true;
        QTest::newRow("1500 pixels") << 300 << 5 << false;
        QTest::newRow("10 columns, 5 rows") << 10 << 150 << false;
    }
    void tooSmallImagesAreSkipped()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(bool, skipped);
        const LogTail log;
        const ChannelResult r = BloodCheckConfig().analyzeChannel(filled(cols, rows), 2, cv::Rect(1, 2, 3, 4));
        // Channel number and ROI are carried into the result even when scoring is skipped, so the
        // caller can still tell which channel it belongs to.
        QCOMPARE(r.channel, 2);
        QCOMPARE(r.roi, cv::Rect(1, 2, 3, 4));
        const QString line = QStringLiteral("[BloodCheck] CH2 scoreSkipped stage=base reason=invalid_source size=%1,%2 "
                                            "minimumArea=1500")
                                 .arg(cols)
                                 .arg(rows);
        QCOMPARE(log.text().contains(line), skipped);
        if (skipped) {
            QCOMPARE(r.state, 2);
            QCOMPARE(r.score, 0.0);
        } else {
            QCOMPARE(r.state, 1); // a grey image, below
        }
    }

    void greyChannelScoresHigh()
    {
        const LogTail log;
        const ChannelResult r = BloodCheckConfig().analyzeChannel(filled(375, 15), 1, cv::Rect());
        // A grey image earns the full weight of each feature except componentCount, whose weight
        // is 0.15: 1 - 0.15 = 0.85.
        QVERIFY(std::abs(r.score - 0.85) < 1e-9);
        QCOMPARE(r.state, 1);
        // Comparing with 0.0 passes only for an exact zero, because QCOMPARE's tolerance for
        // doubles is relative to the values.
        QCOMPARE(r.redPixelRatio, 0.0);
        QCOMPARE(r.serumArea, 1.0);
        QCOMPARE(r.redComponentCount, 0);
        const QString text = log.text();
        // Density is an inverse feature: 0 lies below the low bound of 0.2 and so normalises to 1.
        // Its share of the final score is 0.15 / 0.85 = 17.647059 %.
        QVERIFY(text.contains(QLatin1String("[BloodCheck] CH1 scoreFeature stage=base feature=density raw=0.00000000 "
                                            "low=0.20000000 high=0.55000000 direction=inverse normalized=1.00000000 "
                                            "weight=0.15000000 weightPercent=15.000000 contribution=0.15000000 "
                                            "contributionPercent=17.647059")));
        QVERIFY(text.contains(QLatin1String("feature=serumArea raw=1.00000000 low=0.30000000 high=0.60000000 "
                                            "direction=forward normalized=1.00000000")));
        QVERIFY(text.contains(QLatin1String("feature=componentCount raw=0.00000000 low=0.50000000 high=3.00000000 "
                                            "direction=forward normalized=0.00000000 weight=0.15000000 "
                                            "weightPercent=15.000000 contribution=0.00000000 "
                                            "contributionPercent=0.000000")));
        QVERIFY(text.contains(QLatin1String("[BloodCheck] CH1 scoreAggregate stage=base weightSum=1.00000000 "
                                            "weightedTotal=0.85000000 score=0.85000000")));
    }

    void evenRedChannelScoresZero()
    {
        // The width matters. One component in 208 columns is 100 / 208 = 0.48 per 100 columns,
        // below the low bound of 0.5, so it adds nothing. Under 200 columns the figure would pass
        // 0.5 and the score would no longer be exactly 0.
        const ChannelResult r = BloodCheckConfig().analyzeChannel(filled(208, 10, kRed), 2, cv::Rect());
        QCOMPARE(r.redPixelRatio, 1.0);
        QCOMPARE(r.coverage, 1.0);
        QCOMPARE(r.continuity, 1.0);
        QCOMPARE(r.serumArea, 0.0);
        QCOMPARE(r.componentArea, 1.0);
        QCOMPARE(r.componentCount, 100.0 / 208);
        QVERIFY(std::abs(r.uniformity - 1.0) < 1e-9);
        QCOMPARE(r.score, 0.0);
        QCOMPARE(r.state, 0);
    }

    void baseFeaturesOfTwoClumps()
    {
        // Two full-height red blocks of 40 columns in a 200 x 20 image.
        cv::Mat image = filled(200, 20);
        fill(image, cv::Rect(20, 0, 40, 20));
        fill(image, cv::Rect(100, 0, 40, 20));
        const ChannelResult r = BloodCheckConfig().analyzeChannel(image, 1, cv::Rect());
        // The two blocks hold 1600 of 4000 pixels and cover 80 of 200 columns, so density and
        // coverage are both 0.4. Continuity takes only the longest covered run, 40 / 200 = 0.2.
        QCOMPARE(r.redPixelRatio, 0.4);
        QCOMPARE(r.coverage, 0.4);
        QCOMPARE(r.continuity, 0.2);
        // Serum is the longest run of columns without red; the other two runs are 20 and 40
        // columns.
        QCOMPARE(r.serumArea, 0.3); // the 60 columns on the right
        QCOMPARE(r.redComponentCount, 2);
        // Two components in 200 columns make 1.0 per 100 columns. Each holds half of the red area,
        // hence 0.5 for the largest share.
        QCOMPARE(r.componentCount, 1.0);
        QCOMPARE(r.componentArea, 0.5);

        // A gap of 4 columns is closed in the covered-column profile.
        cv::Mat near = filled(200, 20);
        fill(near, cv::Rect(20, 0, 40, 20));
        fill(near, cv::Rect(64, 0, 40, 20));
        const ChannelResult n = BloodCheckConfig().analyzeChannel(near, 1, cv::Rect());
        // Columns 20 to 103 count as covered, gap included: 84 / 200 = 0.42, in a single run.
        // Components are counted on the mask and not on the closed profile, so there are still
        // two.
        QCOMPARE(n.coverage, 0.42);
        QCOMPARE(n.continuity, 0.42);
        QCOMPARE(n.redComponentCount, 2);
    }

    void uniformitySpread()
    {
        // 160 x 20: a grid of 16 x 2 cells of 10 x 10 pixels.
        cv::Mat one = filled(160, 20);
        // Columns 42 to 46 and rows 12 to 16 lie inside one cell, so all the red is in 1 of 32
        // cells, the most uneven spread.
        fill(one, cv::Rect(42, 12, 5, 5));
        QCOMPARE(BloodCheckConfig().analyzeChannel(one, 1, cv::Rect()).uniformity, 0.0);

        cv::Mat all = filled(160, 20);
        // The offset of 2 keeps each 5 x 5 square inside its own cell. All 32 cells then hold
        // equal amounts of red, which is full uniformity.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 16; ++c)
                fill(all, cv::Rect(c * 10 + 2, r * 10 + 2, 5, 5));
        QVERIFY(std::abs(BloodCheckConfig().analyzeChannel(all, 1, cv::Rect()).uniformity - 1.0) < 1e-9);
    }

    void detectChannelCutsTheRoi()
    {
        cv::Mat card = filled(400, 100);
        fill(card, cv::Rect(0, 50, 400, 30));
        const BloodCheckConfig config;
        const ChannelResult r = config.detectChannel(card, 2, cv::Rect(0, 50, 400, 30));
        QCOMPARE(r.roi, cv::Rect(0, 50, 400, 30));
        // Red fills exactly the ROI and nothing else, so a ratio of 1.0 shows that the cut is
        // neither shifted nor too large.
        QCOMPARE(r.redPixelRatio, 1.0);
        QCOMPARE(r.state, 0);

        const LogTail log;
        // A ROI without width is reported as a skipped score with size 0,0 and does not raise an
        // OpenCV error.
        const ChannelResult none = config.detectChannel(card, 1, cv::Rect(0, 50, 0, 30));
        QCOMPARE(none.state, 2);
        QVERIFY(log.text().contains(QLatin1String("CH1 scoreSkipped stage=base reason=invalid_source size=0,0 ")));
    }

    void emptyRedMaskSkip()
    {
        const LogTail log;
        const ChannelResult r
            = BloodCheckConfig().analyzeChannel(cv::Mat(20, 100, CV_8UC1, cv::Scalar(90)), 5, cv::Rect());
        QCOMPARE(r.state, 2);
        QCOMPARE(r.score, 0.0);
        QVERIFY(log.text().contains(QLatin1String("[BloodCheck] CH5 scoreSkipped stage=base reason=empty_red_mask")));
    }

    // The score rule of both stages: a local score equal to localArea.
    void stateThresholds_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<int>("state");
        // The outer figures belong to the clear answers: 0.15 itself is a yes and 0.05 itself a
        // no, with 0.1 between them unsure.
        QTest::newRow("0.15 yes") << 0.15 << 1;
        QTest::newRow("0.05 no") << 0.05 << 0;
        QTest::newRow("0.1 unsure") << 0.1 << 2;
        QTest::newRow("0.85 yes") << 0.85 << 1;
        QTest::newRow("0 no") << 0.0 << 0;
    }
    void stateThresholds()
    {
        QFETCH(double, score);
        QFETCH(int, state);
        DetectorConfig c;
        // Bounds of 0 and 1 leave the area unchanged by the normalisation, and as the only
        // weighted feature it becomes the score directly.
        c.localAreaLow = 0;
        c.localAreaHigh = 1;
        c.localAreaWeight = 1;
        c.localStrongWeight = c.localCountWeight = c.localSerumWeight = 0;
        ChannelResult r;
        r.channel = 1;
        r.localArea = score;
        BloodCheckConfig(c).applyReferenceComparison(r, ChannelResult());
        QCOMPARE(r.score, score);
        QCOMPARE(r.state, state);
    }

    void localStage_data()
    {
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("strong");
        QTest::addColumn<double>("count");
        QTest::addColumn<double>("serum");
        QTest::addColumn<double>("score");
        QTest::addColumn<int>("state");
        // Area and strong reach their upper bounds and give their full weights, 0.3 + 0.35 = 0.65.
        // Count 0.2 and serum 0.35 add nothing.
        QTest::newRow("area and strong high") << 0.05 << 0.3 << 0.2 << 0.35 << 0.65 << 1;
        // Area is normalised between 0.005 and 0.05: (0.03 - 0.005) / 0.045 x 0.3 = 0.167, a yes.
        // The two rows below give 0.1, unsure, and 0.033, a no.
        QTest::newRow("area 0.03") << 0.03 << 0.0 << 0.0 << 0.0 << 0.3 * 0.025 / 0.045 << 1;
        QTest::newRow("area 0.02") << 0.02 << 0.0 << 0.0 << 0.0 << 0.1 << 2;
        QTest::newRow("area 0.01") << 0.01 << 0.0 << 0.0 << 0.0 << 0.3 * 0.005 / 0.045 << 0;
        // Count and serum only support a finding. Without enough area or strong red there is no
        // evidence, and the score stays 0 however high they are.
        QTest::newRow("no clump, count and serum high") << 0.0 << 0.0 << 1.0 << 1.0 << 0.0 << 0;
        QTest::newRow("strong only") << 0.0 << 0.3 << 0.0 << 0.0 << 0.35 << 1;
    }
    void localStage()
    {
        QFETCH(double, area);
        QFETCH(double, strong);
        QFETCH(double, count);
        QFETCH(double, serum);
        QFETCH(double, score);
        QFETCH(int, state);
        ChannelResult r;
        r.channel = 2;
        r.localArea = area;
        r.localStrong = strong;
        r.localCount = count;
        r.localSerum = serum;
        r.score = 0.9; // the base score is replaced
        const LogTail log;
        BloodCheckConfig().applyReferenceComparison(r, ChannelResult());
        QVERIFY2(std::abs(r.score - score) < 1e-9, qPrintable(QString::number(r.score, 'f', 10)));
        QCOMPARE(r.state, state);
        // Repeats the rule for evidence: one of the two figures must exceed its limit, not merely
        // reach it.
        const bool evidence = area > 0.005 || strong > 0.07;
        QVERIFY(log.text().contains(QStringLiteral("[BloodCheck] CH2 scoreAggregate stage=local weightSum=1.00000000 "
                                                   "weightedTotal=")));
        QVERIFY(log.text().contains(QStringLiteral(" evidenceValid=%1 score=%2")
                                        .arg(evidence ? 1 : 0)
                                        .arg(QString::number(score, 'f', 8))));
        QVERIFY(log.text().contains(QLatin1String("CH2 scoreFeature stage=local feature=serum ")));
    }

    void noClumpLogsItsCountAndSerum()
    {
        ChannelResult r;
        r.channel = 1;
        r.localCount = 0.8;
        r.localSerum = 0.75;
        const LogTail log;
        QCOMPARE(agglutinationScore(r, DetectorConfig()), 0.0);
        // Count and serum together weigh 0.35, and that total is still logged although the missing
        // evidence sets the score to 0. The log thus shows what was discarded.
        QVERIFY(log.text().contains(QLatin1String("[BloodCheck] CH1 scoreAggregate stage=local weightSum=1.00000000 "
                                                  "weightedTotal=0.35000000 evidenceValid=0 score=0.00000000")));
    }

    void continuousBandVetoes()
    {
        ChannelResult r;
        r.channel = 1;
        r.localArea = 0.05;
        r.localStrong = 0.3;
        // The figures are those that give 0.65 and a yes in localStage(). The flag overrides them
        // after scoring, which is why the log can name the previous score.
        r.continuousRedBand = true;
        const LogTail log;
        BloodCheckConfig().applyReferenceComparison(r, ChannelResult());
        QCOMPARE(r.score, 0.0);
        QCOMPARE(r.state, 0);
        QVERIFY(log.text().contains(QLatin1String("[BloodCheck] CH1 scoreOverride reason=continuous_red_band "
                                                  "previousScore=0.65000000 score=0.00000000")));
    }

    void clumpsOnSerum()
    {
        // Two narrow clumps, clear serum all round.
        cv::Mat image = filled(100, 20);
        fill(image, cv::Rect(20, 2, 4, 15));
        fill(image, cv::Rect(60, 2, 4, 15));
        const SAgglutinationMetrics m = agglutinationMetrics(image, baseline(150), unopened());
        QCOMPARE(m.count, 2);
        // Each clump is 4 x 15 = 60 pixels, together 120 of 2000, which is 0.06.
        QCOMPARE(m.areaFraction, 0.06);
        QCOMPARE(m.strongFraction, 1.0);
        QCOMPARE(m.serumFraction, 1.0);
        QCOMPARE(m.componentsPer100Columns, 2.0);
        QVERIFY(!m.continuousRedBand);
        QCOMPARE(cv::countNonZero(m.acceptedMask), 120);
        QCOMPARE(m.acceptedMask.at<uchar>(10, 22), uchar(255));
    }

    void evenClumpIsNotStrong()
    {
        // Inside a clump wider than the blur the red does not stand out.
        cv::Mat image = filled(100, 20);
        fill(image, cv::Rect(20, 5, 30, 6));
        const SAgglutinationMetrics m = agglutinationMetrics(image, baseline(150), unopened());
        QCOMPARE(m.count, 1);
        QVERIFY(m.strongFraction > 0);
        QVERIFY(m.strongFraction < 0.5);
    }

    void redThresholdFromBaseline_data()
    {
        QTest::addColumn<double>("rednessUpper");
        QTest::addColumn<int>("count");
        // The clump's a* is 135.
        QTest::newRow("150: threshold 129") << 150.0 << 1;
        // The limit is inclusive: 165 - 30 = 135 equals the clump's a* and still accepts it, while
        // 166 raises the threshold to 136 and loses it.
        QTest::newRow("165: threshold 135") << 165.0 << 1;
        QTest::newRow("166: threshold 136") << 166.0 << 0;
        QTest::newRow("170: threshold 140") << 170.0 << 0;
    }
    void redThresholdFromBaseline()
    {
        QFETCH(double, rednessUpper);
        QFETCH(int, count);
        cv::Mat image = filled(100, 20);
        fill(image, cv::Rect(20, 5, 6, 10), colourWithA(135));
        const SAgglutinationMetrics m = agglutinationMetrics(image, baseline(rednessUpper), unopened());
        QCOMPARE(m.count, count);
        // With a valid baseline the mask exists even if no clump was accepted. An empty mask means
        // that nothing was measured.
        QVERIFY(!m.acceptedMask.empty());
    }

    void wideComponents()
    {
        const LogTail log;
        cv::Mat blob = filled(100, 20);
        fill(blob, cv::Rect(10, 5, 40, 10)); // 40 % wide, 50 % high
        const SAgglutinationMetrics band = agglutinationMetrics(blob, baseline(150), unopened());
        // A component that is both wide and high is taken as a band: it sets the flag and is left
        // out of count and area.
        QVERIFY(band.continuousRedBand);
        QCOMPARE(band.count, 0);
        QCOMPARE(band.areaFraction, 0.0);
        QVERIFY(log.text().contains(QLatin1String("[BloodCheck] wideComponent left=10 top=5 width=40 height=10 "
                                                  "area=400 widthRatio=0.4 heightRatio=0.5 rejected=1")));

        cv::Mat streak = filled(100, 20);
        fill(streak, cv::Rect(10, 8, 60, 4)); // 60 % wide, 20 % high
        const SAgglutinationMetrics s = agglutinationMetrics(streak, baseline(150), unopened());
        // Wider than the blob, but only 4 of 20 rows high, so it still counts as a clump. Width
        // alone gets it logged, not rejected.
        QVERIFY(!s.continuousRedBand);
        QCOMPARE(s.count, 1);
        QVERIFY(log.text().contains(QLatin1String("[BloodCheck] wideComponent left=10 top=8 width=60 height=4 "
                                                  "area=240 widthRatio=0.6 heightRatio=0.2 rejected=0")));
    }

    // A full-height clump of 10 columns: its ring is the 5 columns on each
    // side. Red film (below the clump threshold) fills part of the ring.
    void ringSerum_data()
    {
        QTest::addColumn<int>("filmRight"); // film columns in the right half of the ring
        QTest::addColumn<int>("count");
        QTest::newRow("no film") << -1 << 1;
        QTest::newRow("50 % red ring") << 0 << 1;
        // The left half of the ring is full, 5 of 10 columns, and each film column on the right
        // adds 10 %. At 60 % the clump is kept with a serum fraction of 0.4; at 70 % only 0.3 is
        // left and it is rejected.
        QTest::newRow("60 % red ring") << 1 << 1;
        QTest::newRow("70 % red ring") << 2 << 0;
        QTest::newRow("all red ring") << 5 << 0;
    }
    void ringSerum()
    {
        QFETCH(int, filmRight);
        QFETCH(int, count);
        cv::Mat image = filled(100, 20);
        if (filmRight >= 0) {
            // The film's a* of 135 is red by the general limit of 129 but below the clump
            // threshold of 170 - 30 = 140. It spoils the ring without becoming part of the clump,
            // whose a* is 160.
            fill(image, cv::Rect(35, 0, 5, 20), colourWithA(135));
            if (filmRight > 0)
                fill(image, cv::Rect(50, 0, filmRight, 20), colourWithA(135));
        }
        fill(image, cv::Rect(40, 0, 10, 20), colourWithA(160));
        const SAgglutinationMetrics m = agglutinationMetrics(image, baseline(170), unopened());
        QCOMPARE(m.count, count);
        // The only clump was rejected, so all figures fall back to 0, including the serum
        // fraction, and none keeps a value from the rejected clump.
        if (count == 0) {
            QCOMPARE(m.areaFraction, 0.0);
            QCOMPARE(m.strongFraction, 0.0);
            QCOMPARE(m.serumFraction, 0.0);
            QCOMPARE(m.componentsPer100Columns, 0.0);
        } else {
            QCOMPARE(m.serumFraction, filmRight < 0 ? 1.0 : 1.0 - (5 + filmRight) / 10.0);
        }
    }

    void smallestComponent_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        // The minimum area of 20 pixels is inclusive. The lines are one row high, so length and
        // area are the same number.
        QTest::newRow("19 pixels") << 19 << 0;
        QTest::newRow("20 pixels") << 20 << 1;
    }
    void smallestComponent()
    {
        QFETCH(int, length);
        QFETCH(int, count);
        cv::Mat image = filled(100, 20);
        fill(image, cv::Rect(10, 10, length, 1));
        QCOMPARE(agglutinationMetrics(image, baseline(150), unopened()).count, count);
    }

    void invalidBaselineMeasuresNothing()
    {
        cv::Mat image = filled(100, 20);
        fill(image, cv::Rect(20, 5, 6, 10));
        const SAgglutinationMetrics m = agglutinationMetrics(image, SReferenceColorBaseline(), DetectorConfig());
        QCOMPARE(m.count, 0);
        QVERIFY(m.acceptedMask.empty());

        cv::Mat card = filled(400, 100);
        fill(card, cv::Rect(20, 55, 6, 10));
        fill(card, cv::Rect(60, 55, 6, 10));
        const BloodCheckConfig config;
        const cv::Rect roi(0, 50, 400, 20);
        // Without a valid baseline only the local figures stay at 0; the base stage does not need
        // one and runs as usual.
        const ChannelResult none = config.detectReactionChannel(card, 1, roi, SReferenceColorBaseline());
        QCOMPARE(none.localArea, 0.0);
        QCOMPARE(none.localComponentCount, 0);
        QCOMPARE(none.redComponentCount, 2); // the base stage ran

        const ChannelResult r = config.detectReactionChannel(card, 1, roi, baseline(150));
        QCOMPARE(r.channel, 1);
        QCOMPARE(r.roi, roi);
        QCOMPARE(r.localComponentCount, 2);
        // Two clumps in a ROI of 400 columns are 0.5 per 100 columns. This call only fills the
        // local figures; turning them into a score is left to applyReferenceComparison().
        QCOMPARE(r.localCount, 0.5);
        QVERIFY(r.localArea > 0);
        QCOMPARE(r.localSerum, 1.0);
        QCOMPARE(r.state, 1); // still the base stage's
    }

    void referenceWidth_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pathWidth");
        QTest::addColumn<int>("width");
        QTest::newRow("480 rows") << 480 << 0 << 25;
        // The default width grows with the image height: 25 x 500 / 480 = 26.04, which ends at 27
        // and not at 26. A width given by the caller is used unchanged.
        QTest::newRow("500 rows") << 500 << 0 << 27;
        QTest::newRow("given") << 480 << 8 << 8;
    }
    void referenceWidth()
    {
        QFETCH(int, rows);
        QFETCH(int, pathWidth);
        QFETCH(int, width);
        const LogTail log;
        // Starts out valid with a non-zero figure, so the checks below prove that the call resets
        // a baseline left over from before.
        SReferenceColorBaseline b = baseline(200);
        const ChannelResult r = BloodCheckConfig().detectReferenceChannel(filled(640, rows), &b, {}, pathWidth);
        QVERIFY(log.text().contains(QStringLiteral(" pathWidth=%1").arg(width)));
        // No blood in CH5: nothing filled, no baseline, a skipped score.
        QVERIFY(!b.valid);
        QCOMPARE(b.rednessUpper, 0.0);
        QCOMPARE(r.channel, 5);
        QCOMPARE(r.state, 2);
        QCOMPARE(r.score, 0.0);
        QCOMPARE(r.redPixelRatio, 0.0);
        QVERIFY(log.text().contains(QLatin1String("CH5 scoreSkipped stage=base reason=invalid_source size=0,0")));
    }

    void referenceChannelWithBlood()
    {
        const DetectorConfig c;
        cv::Mat card = filled(640, 480);
        // Blood is drawn along the default path, and the calls below pass an empty path and width
        // 0, which select that same path and a width of 25 for 480 rows.
        const std::vector<cv::Point2f> path = defaultReferencePath(card.size(), c);
        QVERIFY(cv::norm(path.front() - cv::Point2f(210, 322)) < 1e-3);
        QVERIFY(cv::norm(path.back() - cv::Point2f(505, 156)) < 1e-3);
        std::vector<cv::Point> line;
        for (const cv::Point2f& p : path)
            line.emplace_back(cvRound(p.x), cvRound(p.y));
        // polylines() needs whole pixels, so the line can be off by up to half a pixel. At 31 wide
        // against a strip of 25, the strip stays inside the red in spite of that.
        cv::polylines(card, line, false, kRed, 31);

        const LogTail log;
        SReferenceColorBaseline b;
        const ChannelResult r = BloodCheckConfig(c).detectReferenceChannel(card, &b, {}, 0);
        QVERIFY(b.valid);
        QCOMPARE(b.rednessUpper, double(labA(kRed)));
        QCOMPARE(r.channel, 5);
        QVERIFY(r.redPixelRatio >= 0.08);
        QVERIFY(r.score <= 0.3);
        QCOMPARE(r.state, 0);
        // The path's bounds (about 210..505, 156..322) widened by 25 / 2 + 2.
        const QRegularExpressionMatch roi
            = QRegularExpression(QStringLiteral("\\[BloodCheck\\] CH5 referenceROI=(\\d+),(\\d+),(\\d+),(\\d+) pathWidth=25"))
                  .match(log.text());
        // The margin is 25 / 2 + 2 = 14 in whole numbers on each side: left 210 - 14 = 196, top
        // 156 - 14 = 142, and 28 more in width and height. The tolerances absorb the rounding of
        // the path bounds.
        QVERIFY(roi.hasMatch());
        QVERIFY(qAbs(roi.captured(1).toInt() - 196) <= 1);
        QVERIFY(qAbs(roi.captured(2).toInt() - 142) <= 1);
        QVERIFY(qAbs(roi.captured(3).toInt() - (505 - 210 + 28)) <= 2);
        QVERIFY(qAbs(roi.captured(4).toInt() - (322 - 156 + 28)) <= 2);

        // The filled stretch lies on the right-hand turns, outside the
        // exclusion rectangle: the strip's usable columns there.
        int start = 0, length = 0;
        // Repeats the steps of the reference channel by hand with the same path and width, in
        // order to obtain the start and length of the stretch.
        const cv::Mat strip = unwrapReferenceChannel(card, path, 25);
        filledReferenceStrip(strip, c, referenceValidMask(path, 25, c), &start, &length);
        QVERIFY(length > 100);
        // Strip columns and path samples correspond one to one, so path[i] is the place on the
        // card that column i was taken from.
        for (int i = start; i < start + length; ++i)
            QVERIFY(path[i].x >= c.referenceExclusionRight);

        // The same card with the blood cut from the turns leaves no reference.
        cv::Mat runsOnly = filled(640, 480);
        // Red now covers only x 230 to 429 over the full height, so the path crosses blood on its
        // runs but not at its turns.
        runsOnly(cv::Rect(230, 0, 200, 480)).setTo(kRed);
        SReferenceColorBaseline none;
        const ChannelResult n = BloodCheckConfig(c).detectReferenceChannel(runsOnly, &none, {}, 0);
        QVERIFY(!none.valid);
        QCOMPARE(n.state, 2);
    }
};

// Q_OBJECT is used in a .cpp file, so the generated moc code has to be included here, after the
// class it refers to; without it the test class would not link.
TQ_TEST_MAIN(TestBloodScoring)
#include "tst_bloodscoring.moc"
