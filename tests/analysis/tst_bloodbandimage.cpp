// Image functions of the blood-typing band method on small synthetic images:
// the relative ROIs, green-cast compensation, red masks, reaction bands, the
// channel profile and the CH5 serpentine.

#include "Analyse/BloodType/bloodbandfunctions.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <opencv2/imgproc.hpp>

#include <cmath>

// Small flat-colour images go into the blood band functions, and the results are compared with
// numbers that can be worked out by hand. The helpers in the unnamed namespace paint the input and
// turn results into text or single values. Most tests come in pairs: a slot ending in _data fills
// a table and the slot it is named after runs once per row, fetching the columns by name. The
// metatype declarations here let OpenCV types be table columns. The test class has no fields, so
// no slot depends on another having run before it.
Q_DECLARE_METATYPE(cv::Rect)
Q_DECLARE_METATYPE(cv::Rect2f)
Q_DECLARE_METATYPE(cv::Size)
Q_DECLARE_METATYPE(cv::Mat)

namespace {

// The arguments are rows, then columns, as in cv::Mat, while cv::Size and cv::Rect in the tests
// take the width first. The colour is in OpenCV's order of blue, green, red.
cv::Mat solid(int rows, int cols, int b, int g, int r)
{
    return cv::Mat(rows, cols, CV_8UC3, cv::Scalar(b, g, r));
}

// image(area) is a view on the same pixels, so setTo changes the caller's image. The area must lie
// wholly inside the image, otherwise OpenCV throws. A later paint covers an earlier one.
void paint(cv::Mat& image, const cv::Rect& area, int b, int g, int r)
{
    image(area).setTo(cv::Scalar(b, g, r));
}

// Rows first..last (inclusive), columns from..to (inclusive), red on grey.
void paintRows(cv::Mat& image, int first, int last, int from, int to)
{
    // Both ends count, hence the + 1: rows 140..149 and columns 100..400 make 10 x 301 = 3010
    // pixels, the figure expected in the band table. The colour gives R - G = R - B = 60.
    paint(image, cv::Rect(from, first, to - from + 1, last - first + 1), 60, 60, 120);
}

// The row comes first, unlike cv::Point. The image must be CV_8UC3 and the position inside it;
// release builds of OpenCV do not check either.
cv::Vec3b at(const cv::Mat& image, int row, int col)
{
    return image.at<cv::Vec3b>(row, col);
}

// A grey strip (rows x cols) whose column x has redness rg(x) on every row.
template <typename F>
cv::Mat rednessStrip(int rows, int cols, F rg)
{
    // Redness is added to red alone, so R - G and R - B are both rg(x). It must stay at or below
    // 155, because 100 + rg(x) saturates at 255.
    cv::Mat image = solid(rows, cols, 100, 100, 100);
    for (int x = 0; x < cols; ++x)
        paint(image, cv::Rect(x, 0, 1, rows), 100, 100, 100 + rg(x));
    return image;
}

// The strip is the whole image and the zone is the single pixel in the top left corner. That
// satisfies the need for a non-empty zone inside the image, and it stays clear of the spot tests,
// where spots count from column 12 on. Tests of the zone itself make their own call.
SChannelProfile profileOf(const cv::Mat& image, int window = 100)
{
    return bloodExtractChannelProfile(image, cv::Rect(0, 0, image.cols, image.rows), cv::Rect(0, 0, 1, 1), window);
}

// Any non-zero value counts as lit, including the faint grey of an anti-aliased border. A row with
// nothing lit gives -1.
int rightmostLit(const cv::Mat& mask, int row)
{
    for (int x = mask.cols - 1; x >= 0; --x)
        if (mask.at<uchar>(row, x))
            return x;
    return -1;
}


// Red runs (first row, last row, first column, last column) on a grey image.
cv::Mat bandImage(int rows, int cols, const QVector<int>& runs)
{
    cv::Mat image = solid(rows, cols, 100, 100, 100);
    // Runs are read in groups of four; the i + 3 bound leaves out an incomplete group at the end,
    // and an empty list leaves the image plain grey.
    for (int i = 0; i + 3 < runs.size(); i += 4)
        paintRows(image, runs[i], runs[i + 1], runs[i + 2], runs[i + 3]);
    return image;
}

// All bands go into one string in the order of the vector, so one comparison checks number, order,
// extent and pixel count, and a failure prints the whole list.
QString describe(const std::vector<BloodBand>& bands)
{
    QStringList parts;
    for (const BloodBand& b : bands) {
        // The height and the centre follow from the rows.
        if (b.height != b.endRow - b.startRow + 1 || b.centerY != (b.startRow + b.endRow) / 2.0)
            parts << QStringLiteral("inconsistent");
        // The fields are start row - end row, first and last column after x, pixel count after n.
        // Three rows 50..52 over columns 0..639 read 50-52 x0-639 n1920.
        parts << QStringLiteral("%1-%2 x%3-%4 n%5").arg(b.startRow).arg(b.endRow).arg(b.minX).arg(b.maxX).arg(
                     b.pixelCount);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Qt Test finds its tests through the private slots section, so a function placed outside it
// compiles but never runs. A _data slot whose name does not match its test exactly is not used as
// that test's table.
class TestBloodBandImage : public QObject
{
    Q_OBJECT

private slots:
    // ---- relative ROIs of the detector parameters ----

    void relativeGeometryOfTheDefaults()
    {
        const DetectorConfig config;
        const cv::Rect2f& r = config.reactionRoiRelative[0];
        // The fractions belong to a 640 x 480 picture: 100 / 640 = 0.15625, 98 / 480 = 0.2041667,
        // 375 / 640 = 0.5859375 and 25 / 480 = 0.0520833. QCOMPARE compares floats with a small
        // relative tolerance, so seven digits are enough.
        QCOMPARE(r.x, 0.15625f);
        QCOMPARE(r.y, 0.2041667f);
        QCOMPARE(r.width, 0.5859375f);
        QCOMPARE(r.height, 0.0520833f);
        // A cv::Point2f is compared with its own operator ==, which is exact, so the expected
        // value is written as a float division and not as a rounded decimal.
        QCOMPARE(config.ch5PathRelative[13], cv::Point2f(505.0f / 640, 156.0f / 480));

        const BloodCheckConfig analysis;
        // The way back to pixels has to absorb the rounding of the fractions: 0.2041667 x 480 is
        // slightly more than 98 and must still give 98.
        QCOMPARE(analysis.makeRoi(cv::Size(640, 480), config.reactionRoiRelative[0]), cv::Rect(100, 98, 375, 25));
        QCOMPARE(analysis.makeRoi(cv::Size(640, 480), config.reactionRoiRelative[1]), cv::Rect(100, 349, 375, 25));

        // The copy keeps the relative form; it is not derived again.
        DetectorConfig edited;
        // After this edit the pixel form and the relative form disagree. A configuration that
        // recomputed the fractions from left = 0 would report x = 0 and fail the check below.
        edited.reactionRoiReference[0].left = 0;
        const BloodCheckConfig copy(edited);
        QCOMPARE(copy.config().reactionRoiRelative[0].x, 0.15625f);
    }

    // The table fixes the order of the work: multiply the fractions by the image size, round to
    // the nearest integer with halves to even, then cut the result to the image. Whatever has no
    // area left is expected as an all-zero rectangle.
    void makeRoi_data()
    {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<cv::Rect2f>("relative");
        QTest::addColumn<cv::Rect>("expected");
        QTest::newRow("inside") << cv::Size(100, 100) << cv::Rect2f(0.1f, 0.2f, 0.3f, 0.4f) << cv::Rect(10, 20, 30, 40);
        // In pixels this is x 90, y -10, width 20, height 30. Columns 90..99 and rows 0..19 lie in
        // the image, which leaves 10 x 20.
        QTest::newRow("partly outside is clipped")
            << cv::Size(100, 100) << cv::Rect2f(0.9f, -0.1f, 0.2f, 0.3f) << cv::Rect(90, 0, 10, 20);
        QTest::newRow("wholly outside") << cv::Size(100, 100) << cv::Rect2f(1.5f, 0.1f, 0.2f, 0.2f) << cv::Rect();
        // 2 x 0.25 = 0.5 is a tie and goes to the even 0, so the rectangle has no width. The
        // fractions in the tie rows are exact in binary, so these are true ties and not near
        // misses.
        QTest::newRow("width of half a pixel") << cv::Size(2, 100) << cv::Rect2f(0, 0, 0.25f, 0.5f) << cv::Rect();
        QTest::newRow("height of half a pixel") << cv::Size(100, 2) << cv::Rect2f(0, 0, 0.5f, 0.25f) << cv::Rect();
        QTest::newRow("one and a half pixels is two")
            << cv::Size(2, 100) << cv::Rect2f(0, 0, 0.75f, 0.5f) << cv::Rect(0, 0, 2, 50);
        // 8 x 0.3125 = 2.5 goes down to 2 and 8 x 0.4375 = 3.5 goes up to 4; rounding halves up
        // would give 3 for x.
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
        // cv::Rect compares x, y, width and height, so an empty result that kept a position or one
        // non-zero side would fail against cv::Rect().
        QCOMPARE(BloodCheckConfig().makeRoi(size, relative), expected);
    }

    // ---- green-cast compensation ----

    void greenCastLeavesImageAlone_data()
    {
        QTest::addColumn<cv::Mat>("image");
        // The sampled window starts at row 50 and column 100. With exactly 50 rows, or exactly 100
        // columns in the next case, it has no pixels, so even a green excess of 30 changes
        // nothing.
        QTest::newRow("50 rows") << solid(50, 300, 100, 130, 100);
        QTest::newRow("100 columns") << solid(200, 100, 100, 130, 100);
        QTest::newRow("neutral grey") << solid(200, 300, 90, 90, 90);
        // 14 is one below the smallest excess that is compensated; greenCastAtFifteen covers the
        // other side of the limit.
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
        // The window is rows 50..99 and columns 100..199, 5000 pixels. Columns 100..149 hold 2500
        // of them, exactly half, which is not yet enough.
        paint(half, cv::Rect(100, 0, 50, 100), 100, 140, 100);
        QTest::newRow("half the window cast") << half;
    }

    void greenCastLeavesImageAlone()
    {
        QFETCH(cv::Mat, image);
        const cv::Mat out = bloodCompensateGreenCast(image);
        // The same data pointer means that the input's own buffer comes back. An image that needs
        // no correction is neither copied nor rewritten.
        QCOMPARE(out.data, image.data);
        QCOMPARE(out.size(), image.size());
    }

    void greenCastMedianJustOverHalf()
    {
        cv::Mat image = solid(100, 200, 100, 100, 100);
        // 51 columns over the 50 window rows are 2550 of 5000 pixels, one column more than in the
        // half case, and this tips the median to the cast value.
        paint(image, cv::Rect(100, 0, 51, 100), 100, 140, 100);
        QVERIFY(bloodCompensateGreenCast(image).data != image.data);
    }

    void greenCastAtFifteen()
    {
        // G = R + 15 everywhere; the left half has B above R - 4, the right half below.
        cv::Mat image = solid(200, 300, 120, 115, 100);
        paint(image, cv::Rect(150, 0, 150, 200), 90, 115, 100);
        const cv::Mat out = bloodCompensateGreenCast(image);
        // A corrected image needs a buffer of its own, since the input must keep its pixels; the
        // last check of this test reads the input again for that reason.
        QVERIFY(out.data != image.data);
        QCOMPARE(out.size(), image.size());
        QCOMPARE(out.type(), image.type());
        // dG = -15 + 4 = -11; dB = (100 - 120) - 4 = -24 on the left, 0 on the right.
        QCOMPARE(at(out, 100, 200), cv::Vec3b(90, 104, 100));
        // Left half: blue 120 - 24 = 96, which is R - 4, and green 115 - 11 = 104, which is R + 4.
        // On the right blue 90 is already below R - 4 and stays.
        QCOMPARE(at(out, 100, 20), cv::Vec3b(96, 104, 100));
        // The whole image is compensated, not only the sampled window.
        QCOMPARE(at(out, 5, 5), cv::Vec3b(96, 104, 100));
        // The last pixel has no row 18 below it and must still be corrected like the others.
        QCOMPARE(at(out, 199, 299), cv::Vec3b(90, 104, 100));
        QCOMPARE(at(image, 100, 200), cv::Vec3b(90, 115, 100));
    }

    void greenCastReferencesAndLimits()
    {
        // Cast background; row 0 has R - G = -36, a single dark pixel sits in the middle.
        cv::Mat image = solid(100, 200, 100, 115, 100);
        paint(image, cv::Rect(0, 0, 200, 1), 100, 136, 100);
        paint(image, cv::Rect(0, 99, 200, 1), 100, 136, 100);
        // The dark pixel and the bottom row are about 100 of the 5000 window pixels, too few to
        // move the median excess away from 15, so the image still counts as cast.
        image.at<cv::Vec3b>(50, 150) = cv::Vec3b(0, 3, 0);
        const cv::Mat out = bloodCompensateGreenCast(image);
        QVERIFY(out.data != image.data);
        // Rows 1..18 take row 0 as their upper reference: dG = (-36 - 15) / 2 + 4 = -21.5,
        // 115 - 21.5 = 93.5 is cut to 93.
        QCOMPARE(int(at(out, 1, 150)[1]), 93);
        QCOMPARE(int(at(out, 17, 150)[1]), 93);
        // Row 18 is the last one touched by row 0, which lies exactly 18 rows above it. For rows
        // 1..17 that distance would leave the image, so row 0 stands in.
        QCOMPARE(int(at(out, 18, 150)[1]), 93);
        // Row 19 reads rows 1 and 37, both with R - G = -15, so dG = -11 and 115 becomes 104.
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

    // ---- reaction bands ----

    void reactionBands_data()
    {
        // Forward results come from rows 0..199, top band first; backward results come from the
        // last row up to row 300, bottom band first. The runs are groups of first row, last row,
        // first column, last column, and each row works out one limit by keeping the others
        // satisfied.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("minRows");
        QTest::addColumn<QVector<int>>("runs");
        QTest::addColumn<QString>("forward");
        QTest::addColumn<QString>("backward");
        QTest::newRow("150 rows: forward over all rows")
            << 150 << 4 << QVector<int> {140, 149, 100, 400} << "140-149 x100-400 n3010" << "";
        // Row 205 would continue the first run, but the scan ends at 199 and the band is cut
        // there: 10 x 301 = 3010. The second run lies past the forward range, and an image of 250
        // rows has no backward range.
        QTest::newRow("250 rows: forward to row 199 only")
            << 250 << 4 << QVector<int> {190, 205, 100, 400, 220, 249, 100, 400} << "190-199 x100-400 n3010" << "";
        // The run 290..310 enters the backward list with its rows from 300 on, 11 x 301 = 3311
        // pixels. The run 250..260 appears in neither list.
        QTest::newRow("480 rows: rows 200..299 never scanned")
            << 480 << 4 << QVector<int> {100, 109, 100, 400, 250, 260, 100, 400, 290, 310, 100, 400, 470, 479, 100, 400}
            << "100-109 x100-400 n3010" << "470-479 x100-400 n3010, 300-310 x100-400 n3311";
        // A merged band takes the outer limits of both runs and the sum of their pixels, with
        // nothing for the gap: 3010 + 7 x 181 = 4277. The gap of 5 is 64 - 59, the difference of
        // the row numbers.
        QTest::newRow("merge: gap 5, height 21, overlap 180")
            << 480 << 4 << QVector<int> {50, 59, 100, 400, 64, 70, 120, 300} << "50-70 x100-400 n4277" << "";
        QTest::newRow("overlap 20 stays apart")
            << 480 << 4 << QVector<int> {50, 59, 100, 400, 64, 70, 380, 500}
            << "50-59 x100-400 n3010, 64-70 x380-500 n847" << "";
        // Overlap is the smaller right end minus the larger left end, without + 1: 400 - 370 = 30
        // is just enough, 400 - 371 = 29 is not. The merged band then reaches out to column 500.
        QTest::newRow("overlap 30 merges")
            << 480 << 4 << QVector<int> {50, 59, 100, 400, 64, 70, 370, 500} << "50-70 x100-500 n3927" << "";
        QTest::newRow("overlap 29 stays apart")
            << 480 << 4 << QVector<int> {50, 59, 100, 400, 64, 70, 371, 500}
            << "50-59 x100-400 n3010, 64-70 x371-500 n910" << "";
        QTest::newRow("gap 8 stays apart")
            << 480 << 4 << QVector<int> {50, 59, 100, 400, 67, 70, 100, 400}
            << "50-59 x100-400 n3010, 67-70 x100-400 n1204" << "";
        QTest::newRow("gap 6 merges")
            << 480 << 4 << QVector<int> {50, 59, 100, 400, 65, 70, 100, 400} << "50-70 x100-400 n4816" << "";
        QTest::newRow("height 46 stays apart")
            << 480 << 4 << QVector<int> {10, 40, 100, 400, 45, 55, 100, 400}
            << "10-40 x100-400 n9331, 45-55 x100-400 n3311" << "";
        // Rows 10..51 are 42 rows including both ends, the tallest band that a merge may produce.
        // Ending one row lower makes 43, and the two runs stay separate although gap and overlap
        // would allow the merge.
        QTest::newRow("height 42 merges")
            << 480 << 4 << QVector<int> {10, 40, 100, 400, 45, 51, 100, 400} << "10-51 x100-400 n11438" << "";
        QTest::newRow("height 43 stays apart")
            << 480 << 4 << QVector<int> {10, 40, 100, 400, 45, 52, 100, 400}
            << "10-40 x100-400 n9331, 45-52 x100-400 n2408" << "";
        // 3 x 640 = 1920 pixels is plenty, so the least number of rows alone rejects this run; the
        // next case lowers that number to 3 and keeps it.
        QTest::newRow("3 rows dropped") << 480 << 4 << QVector<int> {50, 52, 0, 639} << "" << "";
        QTest::newRow("3 rows kept with 3 rows least")
            << 480 << 3 << QVector<int> {50, 52, 0, 639} << "50-52 x0-639 n1920" << "";
        // 39 x 10 = 390 pixels would pass the total of 300, so it is the limit of 40 pixels in a
        // row that rejects the band.
        QTest::newRow("39 pixels a row") << 480 << 4 << QVector<int> {50, 59, 100, 138} << "" << "";
        QTest::newRow("40 pixels a row") << 480 << 4 << QVector<int> {50, 59, 100, 139} << "50-59 x100-139 n400" << "";
        // Four rows of 74 pixels make 296, just under the total of 300, while rows and pixels per
        // row are both sufficient. One column more gives exactly 300, which is kept.
        QTest::newRow("296 pixels") << 480 << 4 << QVector<int> {50, 53, 100, 173} << "" << "";
        QTest::newRow("300 pixels") << 480 << 4 << QVector<int> {50, 53, 100, 174} << "50-53 x100-174 n300" << "";
        QTest::newRow("backward merge")
            << 480 << 4 << QVector<int> {400, 409, 100, 400, 415, 420, 120, 300} << "" << "400-420 x100-400 n4096";
        // 415 - 408 = 7 is too far, whereas the merge above has 415 - 409 = 6. The lower band
        // comes first in the list because the scan runs upwards.
        QTest::newRow("backward gap 7 stays apart")
            << 480 << 4 << QVector<int> {400, 408, 100, 400, 415, 420, 100, 400} << ""
            << "415-420 x100-400 n1806, 400-408 x100-400 n2709";
        QTest::newRow("backward overlap 29 stays apart")
            << 480 << 4 << QVector<int> {400, 409, 100, 400, 415, 420, 371, 500} << ""
            << "415-420 x371-500 n780, 400-409 x100-400 n3010";
        // Rows 399..440 are 42 rows with a gap of 420 - 414 = 6, so both limits are met exactly.
        // The pixels add up to 21 x 301 + 16 x 301 = 11137.
        QTest::newRow("backward height 42 merges")
            << 480 << 4 << QVector<int> {399, 414, 100, 400, 420, 440, 100, 400} << "" << "399-440 x100-400 n11137";
        QTest::newRow("backward height 43 stays apart")
            << 480 << 4 << QVector<int> {398, 414, 100, 400, 420, 440, 100, 400} << ""
            << "420-440 x100-400 n6321, 398-414 x100-400 n5117";
        QTest::newRow("backward from the bottom up")
            << 480 << 4 << QVector<int> {350, 360, 100, 400, 450, 460, 100, 400} << ""
            << "450-460 x100-400 n3311, 350-360 x100-400 n3311";
        // The run covers rows 280..303, but the upward scan may use only 300..303. These four rows
        // are just enough for the minimum of 4.
        QTest::newRow("backward stops at row 300")
            << 480 << 4 << QVector<int> {280, 303, 100, 400} << "" << "300-303 x100-400 n1204";
    }

    void reactionBands()
    {
        QFETCH(int, rows);
        QFETCH(int, minRows);
        QFETCH(QVector<int>, runs);
        QFETCH(QString, forward);
        QFETCH(QString, backward);
        // Each list starts with one leftover band. If the function appended without clearing, that
        // band would show up in the description.
        std::vector<BloodBand> up {BloodBand()}, down {BloodBand()};
        // The 300 is the least number of pixels in a band and the 40 the least in a row. With
        // false the comparison with neighbouring rows, tested under localBaseline, is off.
        bloodReactionBandsBidirectional(bandImage(rows, 640, runs), 300, minRows, 40, false, up, down);
        QCOMPARE(describe(up), forward);
        QCOMPARE(describe(down), backward);
    }

    void reactionBandsMergedCentre()
    {
        std::vector<BloodBand> up, down;
        bloodReactionBandsBidirectional(bandImage(480, 640, {50, 59, 100, 400, 64, 70, 120, 300, 400, 409, 100, 400,
                                                             415, 420, 120, 300}),
                                        300, 4, 40, false, up, down);
        QCOMPARE(int(up.size()), 1);
        // The centre comes from the merged limits, (50 + 70) / 2 = 60. Averaging the centres of
        // the two runs, 54.5 and 67, would give 60.75.
        QCOMPARE(up[0].centerY, 60.0);
        QCOMPARE(up[0].height, 21);
        QCOMPARE(int(down.size()), 1);
        QCOMPARE(down[0].centerY, 410.0);
        QCOMPARE(down[0].height, 21);
    }

    void reactionBandsUnusableImage()
    {
        std::vector<BloodBand> up {BloodBand()}, down {BloodBand()};
        // All limits are 1, so a single red pixel would make a band. An empty result can then come
        // only from the image having one column.
        bloodReactionBandsBidirectional(solid(480, 1, 60, 60, 120), 1, 1, 1, false, up, down);
        QVERIFY(up.empty() && down.empty());
        // The first call emptied the list, so it is filled again to show that the one-channel path
        // clears it as well.
        down.push_back(BloodBand());
        bloodReactionBandsBidirectional(cv::Mat(480, 640, CV_8UC1, cv::Scalar(255)), 1, 1, 1, false, up, down);
        QVERIFY(up.empty() && down.empty());
        // Two columns are enough.
        bloodReactionBandsBidirectional(solid(480, 2, 60, 60, 120), 1, 1, 1, false, up, down);
        // 200 rows of two pixels form one band of 400. The height limit of 42 applies to joining
        // bands, not to one unbroken run like this one.
        QCOMPARE(describe(up), QStringLiteral("0-199 x0-1 n400"));
        QCOMPARE(describe(down), QStringLiteral("300-479 x0-1 n360"));
    }

    void localBaseline_data()
    {
        // Rows 0..19 above, band rows 20..29, rows 30..59 below; colours as (B, G, R).
        QTest::addColumn<QVector<int>>("above");
        QTest::addColumn<QVector<int>>("band");
        QTest::addColumn<QVector<int>>("below");
        QTest::addColumn<QString>("expected");
        const QVector<int> grey {100, 100, 100};
        QTest::newRow("red band on grey") << grey << QVector<int> {60, 60, 120} << grey << "20-29 x0-99 n1000";
        QTest::newRow("R - B 11 is not enough") << grey << QVector<int> {89, 90, 100} << grey << "";
        QTest::newRow("R - B 12") << grey << QVector<int> {88, 90, 100} << grey << "20-29 x0-99 n1000";
        // Redness -10 on both sides counts as -4, so the band's 0 is 4 above its base and R - B is
        // 20. The rule that red must exceed green is then the one that rejects it.
        QTest::newRow("R - G 0 is not red") << QVector<int> {100, 110, 100} << QVector<int> {80, 100, 100}
                                            << QVector<int> {100, 110, 100} << "";
        // Base (-3 + 0) / 2 rounds down to -2: 2 - (-2) = 4 is above 3.
        QTest::newRow("base rounds down") << QVector<int> {100, 103, 100} << QVector<int> {85, 98, 100} << grey
                                          << "20-29 x0-99 n1000";
        // Redness -10 above counts as -4: base (-4 + 4) / 2 = 0, and 2 is not above 3.
        QTest::newRow("negative redness counts as -4")
            << QVector<int> {90, 110, 100} << QVector<int> {85, 98, 100} << QVector<int> {100, 96, 100} << "";
    }

    void localBaseline()
    {
        QFETCH(QVector<int>, above);
        QFETCH(QVector<int>, band);
        QFETCH(QVector<int>, below);
        QFETCH(QString, expected);
        // The colour for below fills everything first, then the other two parts are painted over
        // it. Band rows 20..29 have their references in rows 2..11 and 38..47, so neither
        // reference falls into the band.
        cv::Mat image = solid(60, 100, below[0], below[1], below[2]);
        paint(image, cv::Rect(0, 0, 100, 20), above[0], above[1], above[2]);
        paint(image, cv::Rect(0, 20, 100, 10), band[0], band[1], band[2]);
        std::vector<BloodBand> up, down;
        bloodReactionBandsBidirectional(image, 300, 4, 40, true, up, down);
        QCOMPARE(describe(up), expected);
        // An image of 60 rows has no row 300, so the backward list stays empty whatever the
        // colours are.
        QVERIFY(down.empty());
    }

    void localBaselineTallRedArea()
    {
        // Rows 20..99 red: the inner rows are as red as the rows 18 above and below.
        const cv::Mat image = bandImage(150, 100, {20, 99, 0, 99});
        std::vector<BloodBand> up, down;
        bloodReactionBandsBidirectional(image, 300, 4, 40, true, up, down);
        // Row 37 is compared with grey row 19 and red row 55: base 30, and 60 is well above it.
        // Row 38 has red on both sides, base 60, and drops out. From row 82 on the lower reference
        // is grey again.
        QCOMPARE(describe(up), QStringLiteral("20-37 x0-99 n1800, 82-99 x0-99 n1800"));
        bloodReactionBandsBidirectional(image, 300, 4, 40, false, up, down);
        QCOMPARE(describe(up), QStringLiteral("20-99 x0-99 n8000"));
    }

    // ---- channel profile ----

    void profileRejects_data()
    {
        QTest::addColumn<cv::Mat>("image");
        QTest::addColumn<cv::Rect>("roi");
        QTest::addColumn<cv::Rect>("zone");
        // The image has redness 50 throughout, so a mean taken in spite of a bad rectangle would
        // be 50 and the checks for 0 would notice it.
        const cv::Mat grey = solid(50, 300, 100, 100, 150);
        QTest::newRow("strip one column outside") << grey << cv::Rect(0, 0, 301, 10) << cv::Rect(0, 0, 10, 10);
        QTest::newRow("strip one column left of the image") << grey << cv::Rect(-1, 0, 10, 10) << cv::Rect(0, 0, 10, 10);
        // Rows 45..50 need 51 rows and the image has 50. The strip is fine here, so the zone is
        // checked on its own account.
        QTest::newRow("zone one row outside") << grey << cv::Rect(0, 0, 300, 10) << cv::Rect(0, 45, 10, 6);
        QTest::newRow("strip without width") << grey << cv::Rect(0, 0, 0, 10) << cv::Rect(0, 0, 10, 10);
        QTest::newRow("zone without height") << grey << cv::Rect(0, 0, 300, 10) << cv::Rect(0, 0, 10, 0);
        QTest::newRow("no image") << cv::Mat() << cv::Rect(0, 0, 300, 10) << cv::Rect(0, 0, 10, 10);
        QTest::newRow("one channel") << cv::Mat(50, 300, CV_8UC1, cv::Scalar(200)) << cv::Rect(0, 0, 300, 10)
                                     << cv::Rect(0, 0, 10, 10);
    }

    void profileRejects()
    {
        QFETCH(cv::Mat, image);
        QFETCH(cv::Rect, roi);
        QFETCH(cv::Rect, zone);
        const SChannelProfile p = bloodExtractChannelProfile(image, roi, zone, 100);
        QVERIFY(!p.valid);
        // The two rectangles are reported back even for an invalid profile. The other members
        // checked here keep their neutral values, with -1 for a band that was not found.
        QCOMPARE(p.roi, roi);
        QCOMPARE(p.zoneRoi, zone);
        QVERIFY(p.columnRg.empty() && p.coreRg.empty());
        QCOMPARE(p.bandStart, -1);
        QCOMPARE(p.bandEnd, -1);
        QCOMPARE(p.meanRg, 0.0);
        QCOMPARE(p.zoneMeanRg, 0.0);
    }

    void profileBand_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("redness");
        QTest::addColumn<int>("bandStart");
        QTest::addColumn<int>("bandEnd");
        // The band is searched with windows ten columns wide, so nine columns cannot hold one and
        // there is no band even at redness 50.
        QTest::newRow("9 columns") << 9 << 0 << 8 << 50 << -1 << -1;
        QTest::newRow("uniform 3") << 300 << 0 << 299 << 3 << 0 << 299;
        QTest::newRow("uniform 2") << 300 << 0 << 299 << 2 << -1 << -1;
        // The first red window starts at 40 and the band starts 15 columns further in, at 55; the
        // last red column 150 is drawn back by 18 to 132.
        QTest::newRow("windows 40 .. 150") << 300 << 40 << 150 << 3 << 55 << 132;
        // A start at column 15 or less counts as the strip's own edge and is not moved. One column
        // later, at 16, the shift applies and the band starts at 31.
        QTest::newRow("first window 15 kept") << 300 << 15 << 150 << 3 << 15 << 132;
        QTest::newRow("first window 16 moved") << 300 << 16 << 150 << 3 << 31 << 132;
        // At the right end the same exception holds from column 285 on. The last column 284 is
        // drawn back by 18 to 266.
        QTest::newRow("last column 285 kept") << 300 << 40 << 285 << 3 << 55 << 285;
        QTest::newRow("last column 284 moved") << 300 << 40 << 284 << 3 << 55 << 266;
        // The shifts cross over: 40 + 15 = 55, but 60 - 18 = 42. The end is then lifted to the
        // start, so the band never ends before it begins.
        QTest::newRow("short band") << 300 << 40 << 60 << 3 << 55 << 55;
        // One strong column makes every window over it red: windows 31 .. 57.
        QTest::newRow("strong columns 40 .. 48") << 300 << 40 << 48 << 40 << 46 << 46;
    }

    void profileBand()
    {
        QFETCH(int, width);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, redness);
        QFETCH(int, bandStart);
        QFETCH(int, bandEnd);
        const SChannelProfile p =
            profileOf(rednessStrip(12, width, [&](int x) { return x >= from && x <= to ? redness : 0; }));
        QVERIFY(p.valid);
        QCOMPARE(int(p.columnRg.size()), width);
        QCOMPARE(p.bandStart, bandStart);
        QCOMPARE(p.bandEnd, bandEnd);
    }

    void profileBandFromCoreRows()
    {
        // Height 8: core rows 2..5. Redness 4 there gives a column mean of 2 only.
        cv::Mat image = solid(8, 300, 100, 100, 100);
        paint(image, cv::Rect(0, 2, 300, 4), 100, 100, 104);
        const SChannelProfile p = profileOf(image);
        // The column mean is 4 x 4 / 8 = 2, which finds no band in the uniform 2 case above. The
        // full-width band below therefore shows that the search uses the core rows.
        QCOMPARE(p.columnRg[0], 2.0);
        QCOMPARE(p.coreRg[0], 4.0);
        QCOMPARE(p.bandStart, 0);
        QCOMPARE(p.bandEnd, 299);
    }

    // A quarter of the height, rounded down but at least one row, is left out at the top and at
    // the bottom. Height 5 leaves out one row on each side, height 12 three. Height 1 has no row
    // left and must give 0, not a division by zero.
    void profileCoreRows_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("coreRg");
        // Row i has redness i * i.
        QTest::newRow("height 1 has no core row in the strip") << 1 << 0.0;
        QTest::newRow("height 3: row 1") << 3 << 1.0;
        QTest::newRow("height 5: rows 1..3") << 5 << (1 + 4 + 9) / 3.0;
        QTest::newRow("height 8: rows 2..5") << 8 << (4 + 9 + 16 + 25) / 4.0;
        QTest::newRow("height 12: rows 3..8") << 12 << (9 + 16 + 25 + 36 + 49 + 64) / 6.0;
    }

    void profileCoreRows()
    {
        QFETCH(int, height);
        QFETCH(double, coreRg);
        cv::Mat image = solid(height, 20, 100, 100, 100);
        int total = 0;
        for (int y = 0; y < height; ++y) {
            // Squares make each row's redness different, so a core range shifted by one row
            // changes the mean. The largest value is 100 + 11 x 11 = 221, which still fits in a
            // byte.
            paint(image, cv::Rect(0, y, 20, 1), 100, 100, 100 + y * y);
            total += y * y;
        }
        const SChannelProfile p = profileOf(image);
        QCOMPARE(p.coreRg[5], coreRg);
        QCOMPARE(p.columnRg[5], double(total) / height);
    }

    void profileRedShare_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("r");
        QTest::addColumn<double>("share");
        QTest::newRow("(100, 100, 200)") << 100 << 100 << 200 << 100.0;
        QTest::newRow("R - G 15") << 100 << 185 << 200 << 0.0;
        // All three limits are met exactly here: R - G at least 16, R - B at least 12, R at least
        // 60. The cases around it miss just one of them by 1 and must fall to 0 percent.
        QTest::newRow("R - G 16, R - B 12, R 60") << 48 << 44 << 60 << 100.0;
        QTest::newRow("R 59") << 47 << 43 << 59 << 0.0;
        QTest::newRow("R - B 11") << 49 << 44 << 60 << 0.0;
    }

    void profileRedShare()
    {
        QFETCH(int, b);
        QFETCH(int, g);
        QFETCH(int, r);
        QFETCH(double, share);
        const SChannelProfile p = profileOf(solid(5, 20, b, g, r));
        // The image has one colour, so every pixel gives the same answer and the share is 0 or 100
        // in the strip, the head and the window alike.
        QCOMPARE(p.redPercent, share);
        QCOMPARE(p.headRedPercent, share);
        QCOMPARE(p.windowRedPercent, share);
    }

    void profileMeansAndHead()
    {
        // Columns 240..299 red (redness 20), the rest grey.
        const SChannelProfile p = profileOf(rednessStrip(10, 300, [](int x) { return x >= 240 ? 20 : 0; }));
        // 60 of 300 columns have redness 20: the mean is 60 x 20 / 300 = 4 and the share 20
        // percent. The head ends before column 240 and sees none of them.
        QCOMPARE(p.meanRg, 4.0);
        QCOMPARE(p.redPercent, 20.0);
        QCOMPARE(p.headMeanRg, 0.0);
        QCOMPARE(p.headRedPercent, 0.0);
        // The best window of 100 columns is the only one that holds all 60 red columns, 200..299:
        // 60 x 20 / 100 = 12.
        QCOMPARE(p.windowStart, 200);
        QCOMPARE(p.windowMeanRg, 12.0);
        QCOMPARE(p.windowRedPercent, 60.0);

        const SChannelProfile narrow = profileOf(rednessStrip(10, 100, [](int x) { return x >= 50 ? 20 : 0; }));
        // In a strip of 100 columns nothing is cut off for the head, so it has the strip's own
        // mean, 50 x 20 / 100 = 10.
        QCOMPARE(narrow.headMeanRg, 10.0);
        QCOMPARE(narrow.headRedPercent, 50.0);
    }

    void profileWindows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("mean");
        // Redness 5, with 10 at columns 20..29 and 60..69 and 20 at column 35.
        QTest::newRow("window longer than the strip") << 50 << 100 << 0 << (39 * 5 + 10 * 10 + 20) / 50.0;
        // A window below one column is raised to one, so the search finds the single strongest
        // column, 35 with redness 20.
        QTest::newRow("window 0 is one column") << 200 << 0 << 35 << 20.0;
        QTest::newRow("negative window is one column") << 200 << -5 << 35 << 20.0;
        // Columns 20..29 and 60..69 both sum to 100, and the best window over column 35 is 26..35
        // with 4 x 10 + 5 x 5 + 20 = 85. On a tie the first window must win.
        QTest::newRow("equal sums: the left one") << 200 << 10 << 20 << 10.0;
    }

    void profileWindows()
    {
        QFETCH(int, width);
        QFETCH(int, window);
        QFETCH(int, start);
        QFETCH(double, mean);
        const SChannelProfile p = profileOf(rednessStrip(10, width,
                                                         [](int x) {
                                                             if (x == 35)
                                                                 return 20;
                                                             return (x >= 20 && x < 30) || (x >= 60 && x < 70) ? 10
                                                                                                               : 5;
                                                         }),
                                            window);
        QCOMPARE(p.windowStart, start);
        QCOMPARE(p.windowMeanRg, mean);
        // The weighted search has to agree with the plain one here, both in the place and in the
        // mean.
        QCOMPARE(p.weightedWindowStart, start);
        QCOMPARE(p.weightedWindowMeanRg, mean);
    }

    void profileWeights_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("weight");
        QTest::newRow("234") << 234 << 1.0;
        QTest::newRow("235") << 235 << 1.0;
        // The weight falls in a straight line from 1 at column 235 to 0.64 at column 275, 0.009
        // per column: ten columns give 1 - 0.36 x 10 / 40 = 0.91. After 275 it stays at 0.64.
        QTest::newRow("245") << 245 << 0.91;
        QTest::newRow("255") << 255 << 0.82;
        QTest::newRow("274") << 274 << 1 - 0.36 * 39 / 40;
        QTest::newRow("275") << 275 << 0.64;
        QTest::newRow("299") << 299 << 0.64;
    }

    void profileWeights()
    {
        QFETCH(int, column);
        QFETCH(double, weight);
        // One column of redness 10 (too weak for the tail rule), window of one column.
        const SChannelProfile p = profileOf(rednessStrip(8, 300, [&](int x) { return x == column ? 10 : 0; }), 1);
        QCOMPARE(p.windowStart, column);
        QCOMPARE(p.windowMeanRg, 10.0);
        // Both searches pick the same column even where the weight is lowest, since 10 x 0.64 =
        // 6.4 still beats the zeros around it. The second mean therefore shows the weight of that
        // column alone.
        QCOMPARE(p.weightedWindowStart, column);
        QCOMPARE(p.weightedWindowMeanRg, 10 * weight);
    }

    void profileTailFlattening_data()
    {
        QTest::addColumn<int>("strong");
        QTest::addColumn<int>("tail");
        QTest::addColumn<int>("weightedStart");
        QTest::addColumn<double>("weightedMean");
        // Once the strong part is capped at 5, all windows before the weights set in have the same
        // mean from column 185 on, and the leftmost is taken.
        QTest::newRow("redness 30 ends at column 240") << 30 << 0 << 185 << 5.0;
        QTest::newRow("redness 12 is strong") << 12 << 0 << 185 << 5.0;
        // Redness 11 is below the 12 that makes a part strong, so there is no cap. The window
        // 212..231 keeps its 11 and ends before the weights begin at 235.
        QTest::newRow("redness 11 is not") << 11 << 0 << 212 << 11.0;
        // The fall after the strong part has to go down to redness 0. At 1 it is no end, and the
        // window keeps its full 30.
        QTest::newRow("a tail of redness 1 is no end") << 30 << 1 << 212 << 30.0;
    }

    void profileTailFlattening()
    {
        QFETCH(int, strong);
        QFETCH(int, tail);
        QFETCH(int, weightedStart);
        QFETCH(double, weightedMean);
        // Grey to 184, redness 5 over 185..211, strong over 212..239, the tail after: the
        // strong part is capped at the mean of 185..211.
        const SChannelProfile p = profileOf(rednessStrip(8, 300,
                                                         [&](int x) {
                                                             if (x >= 240)
                                                                 return tail;
                                                             if (x < 185)
                                                                 return 0;
                                                             return x < 212 ? 5 : strong;
                                                         }),
                                            20);
        // The plain search ignores cap and weights, so in each case it finds the first window
        // lying wholly in the strong columns, 212..231.
        QCOMPARE(p.windowStart, 212);
        QCOMPARE(p.windowMeanRg, double(strong));
        QCOMPARE(p.weightedWindowStart, weightedStart);
        QCOMPARE(p.weightedWindowMeanRg, weightedMean);
    }

    void profileTailBase()
    {
        // The cap is the mean weighted redness of columns k - 55 .. k - 29 (k = 240):
        // here only 185..189 are red, so the cap is 5 * 11 / 27.
        const SChannelProfile p = profileOf(rednessStrip(8, 300,
                                                         [](int x) {
                                                             if (x >= 185 && x < 190)
                                                                 return 11;
                                                             return x >= 212 && x < 240 ? 30 : 0;
                                                         }),
                                            50);
        // Window 190..239 is the first to hold all 28 strong columns. Later windows tie with it,
        // and starting earlier trades a 30 for an 11.
        QCOMPARE(p.windowStart, 190);
        QCOMPARE(p.windowMeanRg, 28 * 30 / 50.0);
        const double cap = 5 * 11 / 27.0;
        QCOMPARE(p.weightedWindowStart, 185);
        // The window 185..234 holds the five columns of 11 and 23 capped columns, 212..234. It
        // stops just before the weights begin, so no further factor enters.
        QCOMPARE(p.weightedWindowMeanRg, (5 * 11 + 23 * cap) / 50);
    }

    // The peak is the best mean over 90 neighbouring columns among the first 255. In the first
    // case columns 200..254 supply 55 values of 10, so the best is 550 / 90 although the red goes
    // on to column 299.
    void profilePeak_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("from");
        QTest::addColumn<double>("peak");
        // Redness 10 from `from` to the strip's end.
        QTest::newRow("only the first 255 columns count") << 300 << 200 << 550 / 90.0;
        // The red columns 164..253 fill exactly the last possible window. A search that stopped
        // one start too early would miss the full 10.
        QTest::newRow("254 columns: the whole strip") << 254 << 164 << 10.0;
        QTest::newRow("90 columns") << 90 << 45 << 5.0;
        // A strip shorter than 90 columns is averaged as a whole: columns 80..88 give 9 x 10 / 89.
        QTest::newRow("89 columns: the mean") << 89 << 80 << 90 / 89.0;
        QTest::newRow("one column") << 1 << 0 << 10.0;
    }

    void profilePeak()
    {
        QFETCH(int, width);
        QFETCH(int, from);
        QFETCH(double, peak);
        const SChannelProfile p = profileOf(rednessStrip(6, width, [&](int x) { return x >= from ? 10 : 0; }));
        QCOMPARE(p.peakMeanRg, peak);
    }

    void profileZone_data()
    {
        QTest::addColumn<QVector<int>>("rowRedness");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("core");
        QTest::newRow("8 rows: core rows 2..5") << QVector<int> {50, 50, 0, 0, 0, 0, 20, 20} << 17.5 << 0.0;
        QTest::newRow("6 rows: core rows 1..4") << QVector<int> {50, 0, 0, 0, 0, 20} << 70 / 6.0 << 0.0;
        // A quarter of 3 rows rounds down to 0 and the zone leaves nothing out, unlike the strip,
        // which drops at least one row on each side. A one-row zone therefore still has a core.
        QTest::newRow("3 rows: all core") << QVector<int> {30, 0, 0} << 10.0 << 10.0;
        QTest::newRow("1 row") << QVector<int> {30} << 30.0 << 30.0;
    }

    void profileZone()
    {
        QFETCH(QVector<int>, rowRedness);
        QFETCH(double, mean);
        QFETCH(double, core);
        cv::Mat image = solid(30, 300, 100, 100, 100);
        // The list length also sets the height of the zone in the call below, so the painted rows
        // fill the zone exactly, from row 4 down.
        for (int i = 0; i < rowRedness.size(); ++i)
            paint(image, cv::Rect(150, 4 + i, 20, 1), 100, 100, 100 + rowRedness[i]);
        const SChannelProfile p =
            bloodExtractChannelProfile(image, cv::Rect(0, 0, 300, 30), cv::Rect(150, 4, 20, rowRedness.size()), 100);
        QVERIFY(p.valid);
        QCOMPARE(p.zoneMeanRg, mean);
        QCOMPARE(p.zoneCoreMeanRg, core);
    }

    // Each case paints one or more dark red spots and moves a single property across its limit:
    // area, height, width, distance from the zone, or position in the strip. The head figures
    // count the spots whose centroid lies left of column 265.
    void profileSpots_data()
    {
        QTest::addColumn<QVector<int>>("spots"); // x, y, width, height each
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("headCount");
        QTest::addColumn<int>("headArea");
        // Strip 25 x 300: spot rows 5..19, spots at most 9 rows high; zone at columns 150..169.
        QTest::newRow("5 x 5") << QVector<int> {50, 10, 5, 5} << 1 << 25 << 1 << 25;
        QTest::newRow("two spots, one beyond the head")
            << QVector<int> {50, 10, 5, 5, 270, 10, 5, 5} << 2 << 50 << 1 << 25;
        // Columns 262..266 have their centre at 264. The centroid decides, so this spot belongs to
        // the head although it reaches past column 265.
        QTest::newRow("centroid at 264 is in the head") << QVector<int> {262, 10, 5, 5} << 1 << 25 << 1 << 25;
        QTest::newRow("centroid at 265 is not") << QVector<int> {263, 10, 5, 5} << 1 << 25 << 0 << 0;
        // Three pixels are too few and the next case has four, so the smallest spot that counts
        // has an area of 4.
        QTest::newRow("area 3") << QVector<int> {50, 10, 1, 3} << 0 << 0 << 0 << 0;
        QTest::newRow("area 4") << QVector<int> {50, 10, 1, 4} << 1 << 4 << 1 << 4;
        QTest::newRow("9 rows high") << QVector<int> {50, 6, 1, 9} << 1 << 9 << 1 << 9;
        QTest::newRow("10 rows high") << QVector<int> {50, 6, 1, 10} << 0 << 0 << 0 << 0;
        // A staircase of 5-pixel steps, one per row, joined at the corners.
        QTest::newRow("20 wide") << QVector<int> {50, 8, 5, 1, 55, 9, 5, 1, 60, 10, 5, 1, 65, 11, 5, 1} << 1 << 20
                                 << 1 << 20;
        // Steps that touch only at corners must count as one spot. With side neighbours alone this
        // would be four pieces of 5 pixels and would pass as four spots; joined, it is 21 columns
        // wide and is dropped.
        QTest::newRow("21 wide") << QVector<int> {50, 8, 5, 1, 55, 9, 5, 1, 60, 10, 5, 1, 65, 11, 5, 1, 70, 12, 1, 1}
                                 << 0 << 0 << 0 << 0;
        // Columns 144..176 around the zone are left out, so 143 and 177 are the nearest columns
        // where a spot counts.
        QTest::newRow("7 left of the zone") << QVector<int> {143, 10, 1, 5} << 1 << 5 << 1 << 5;
        QTest::newRow("6 left of the zone") << QVector<int> {144, 10, 1, 5} << 0 << 0 << 0 << 0;
        QTest::newRow("6 right of the zone") << QVector<int> {176, 10, 1, 5} << 0 << 0 << 0 << 0;
        QTest::newRow("7 right of the zone") << QVector<int> {177, 10, 1, 5} << 1 << 5 << 1 << 5;
        QTest::newRow("above the spot rows") << QVector<int> {50, 0, 5, 5} << 0 << 0 << 0 << 0;
        QTest::newRow("below the spot rows") << QVector<int> {50, 20, 5, 5} << 0 << 0 << 0 << 0;
        QTest::newRow("column 11") << QVector<int> {7, 10, 5, 5} << 0 << 0 << 0 << 0;
        QTest::newRow("column 12") << QVector<int> {12, 10, 5, 5} << 1 << 25 << 1 << 25;
        // The right margin mirrors the left one: 12 columns at each end are left out, so 12 and
        // 287 are the outermost columns that count. A spot at 287 is also beyond the head, hence
        // the zeros.
        QTest::newRow("column 287") << QVector<int> {287, 10, 1, 5} << 1 << 5 << 0 << 0;
        QTest::newRow("column 288") << QVector<int> {288, 10, 1, 5} << 0 << 0 << 0 << 0;
    }

    void profileSpots()
    {
        QFETCH(QVector<int>, spots);
        QFETCH(int, count);
        QFETCH(int, area);
        QFETCH(int, headCount);
        QFETCH(int, headArea);
        cv::Mat image = solid(25, 300, 100, 100, 100);
        for (int i = 0; i + 3 < spots.size(); i += 4)
            paint(image, cv::Rect(spots[i], spots[i + 1], spots[i + 2], spots[i + 3]), 60, 60, 100);
        const SChannelProfile p =
            bloodExtractChannelProfile(image, cv::Rect(0, 0, 300, 25), cv::Rect(150, 5, 20, 15), 100);
        QCOMPARE(p.spotCount, count);
        QCOMPARE(p.spotArea, area);
        QCOMPARE(p.headSpotCount, headCount);
        QCOMPARE(p.headSpotArea, headArea);
    }

    void profileSpotContrast_data()
    {
        QTest::addColumn<QVector<int>>("spot"); // B, G, R
        QTest::addColumn<QVector<int>>("left"); // background left of the spot
        QTest::addColumn<QVector<int>>("right"); // background right of the spot
        QTest::addColumn<int>("count");
        const QVector<int> grey {100, 100, 100};
        const QVector<int> greenish {60, 100, 100};
        // The darkness limit is on green: 100 - 88 = 12 is enough, 11 in the next case is not. Red
        // stands far enough above green and blue in both.
        QTest::newRow("12 darker") << QVector<int> {80, 88, 120} << grey << grey << 1;
        QTest::newRow("11 darker") << QVector<int> {80, 89, 120} << grey << grey << 0;
        QTest::newRow("R - G 13, R - B 12") << QVector<int> {60, 59, 72} << greenish << greenish << 1;
        QTest::newRow("R - G 12") << QVector<int> {60, 60, 72} << greenish << greenish << 0;
        QTest::newRow("R - B 11") << QVector<int> {61, 59, 72} << greenish << greenish << 0;
        // The spot's R - G is 73 - 60 = 13 and the sides have 110 - 100 = 10, so it leads by 3.
        // With 111 in the sides the lead is 2 and the spot is dropped.
        QTest::newRow("3 redder than the sides")
            << QVector<int> {40, 60, 73} << QVector<int> {60, 100, 110} << QVector<int> {60, 100, 110} << 1;
        QTest::newRow("2 redder than the sides")
            << QVector<int> {40, 60, 73} << QVector<int> {60, 100, 111} << QVector<int> {60, 100, 111} << 0;
        // Green is 100 on the left and 95 on the right. A larger difference means that the spot
        // sits on a step in the background, where the sides give no common level to compare with.
        QTest::newRow("sides differ by 5") << QVector<int> {60, 60, 100} << grey << QVector<int> {100, 95, 100} << 1;
        QTest::newRow("sides differ by 6") << QVector<int> {60, 60, 100} << grey << QVector<int> {100, 94, 100} << 0;
    }

    void profileSpotContrast()
    {
        QFETCH(QVector<int>, spot);
        QFETCH(QVector<int>, left);
        QFETCH(QVector<int>, right);
        QFETCH(int, count);
        cv::Mat image = solid(25, 300, left[0], left[1], left[2]);
        // The right background starts at column 55, directly after the spot's columns 50..54, so
        // the change of background lies at the spot's edge and each side is a single flat colour.
        paint(image, cv::Rect(55, 0, 245, 25), right[0], right[1], right[2]);
        paint(image, cv::Rect(50, 10, 5, 5), spot[0], spot[1], spot[2]);
        const SChannelProfile p =
            bloodExtractChannelProfile(image, cv::Rect(0, 0, 300, 25), cv::Rect(150, 5, 20, 15), 100);
        QCOMPARE(p.spotCount, count);
    }

    void profileSpotsNeedRoom_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        // Under 20 rows, 4 rows at the top and at the bottom are left out.
        QTest::newRow("15 rows, row 3") << 15 << 3 << 0;
        QTest::newRow("15 rows, row 4") << 15 << 4 << 1;
        QTest::newRow("15 rows, row 10") << 15 << 10 << 1;
        QTest::newRow("15 rows, row 11") << 15 << 11 << 0;
        // 12 rows less 4 at each end leave rows 4..7. With 11 rows only 4..6 remain, and the spot
        // is not counted although its row 5 lies among them, so at least four rows are needed.
        QTest::newRow("12 rows leave 4") << 12 << 5 << 1;
        QTest::newRow("11 rows leave 3") << 11 << 5 << 0;
        QTest::newRow("8 rows") << 8 << 4 << 0;
    }

    void profileSpotsNeedRoom()
    {
        QFETCH(int, height);
        QFETCH(int, row);
        QFETCH(int, count);
        cv::Mat image = solid(height, 300, 100, 100, 100);
        // The spot has 5 pixels, enough for the smallest area, so the outcome depends on its row
        // and the strip's height alone.
        paint(image, cv::Rect(50, row, 5, 1), 60, 60, 100);
        QCOMPARE(profileOf(image).spotCount, count);
    }

    // ---- CH5 serpentine ----

    void ch5Centerline()
    {
        const std::vector<cv::Point2f> line = bloodCh5Centerline(BloodCh5Geom());
        // One starting point, the ends of five runs and four turns of 26 points make 1 + 5 + 4 x
        // 26 = 110. The run ends are therefore at 1, 28, 55, 82 and 109, and each turn follows the
        // end before it.
        QCOMPARE(int(line.size()), 110);
        // The line begins one radius outside the turn centre, 485 + 20.5, and ends likewise at 230
        // - 20.5. The runs are 41 rows apart, twice the radius, so the turns meet them.
        QCOMPARE(line.front(), cv::Point2f(505.5f, 192));
        QCOMPARE(line[1], cv::Point2f(230, 192));
        QCOMPARE(line[28], cv::Point2f(485, 233));
        QCOMPARE(line[55], cv::Point2f(230, 274));
        QCOMPARE(line[82], cv::Point2f(485, 315));
        QCOMPARE(line.back(), cv::Point2f(209.5f, 356));

        // The four turns: left, right, left, right, each from one run to the next.
        const struct { int first; float cx, cy; bool left; } turns[] = {
            {2, 230, 212.5f, true}, {29, 485, 253.5f, false}, {56, 230, 294.5f, true}, {83, 485, 335.5f, false}};
        for (const auto& turn : turns) {
            QVERIFY(std::abs(line[turn.first].x - turn.cx) < 1e-3f);
            // A turn starts at the top of its circle, at the height of the run above, and ends 25
            // points later at the bottom, at the height of the run below.
            QVERIFY(std::abs(line[turn.first].y - (turn.cy - 20.5f)) < 1e-3f);
            QVERIFY(std::abs(line[turn.first + 25].x - turn.cx) < 1e-3f);
            QVERIFY(std::abs(line[turn.first + 25].y - (turn.cy + 20.5f)) < 1e-3f);
            for (int i = 0; i < 26; ++i) {
                const cv::Point2f p = line[turn.first + i];
                QVERIFY(std::abs(std::hypot(p.x - turn.cx, p.y - turn.cy) - 20.5) < 1e-3);
                QVERIFY(turn.left ? p.x <= turn.cx + 1e-3f : p.x >= turn.cx - 1e-3f);
                if (i > 0) {
                    const cv::Point2f q = line[turn.first + i - 1];
                    const double step = std::atan2(p.y - turn.cy, p.x - turn.cx)
                                        - std::atan2(q.y - turn.cy, q.x - turn.cx);
                    // atan2 jumps by 360 degrees at the left end of a circle, so a step there can
                    // come out as about -352.8. The remainder folds it back to 7.2, which is 180
                    // degrees in 25 steps.
                    const double degrees = std::abs(std::remainder(step * 180 / CV_PI, 360.0));
                    QVERIFY2(std::abs(degrees - 7.2) < 1e-3, qPrintable(QString::number(degrees)));
                }
            }
        }

        // With another radius a turn ends two radii below its run, wherever the next run is.
        BloodCh5Geom geom;
        geom.turnRadius = 10;
        const std::vector<cv::Point2f> other = bloodCh5Centerline(geom);
        QCOMPARE(other.front(), cv::Point2f(495, 192));
        // The turn ends at 192 + 2 x 10 = 212 while the next run keeps its row 233. The end of
        // that run is unaffected by the radius, but the start and end of the whole line move with
        // it.
        QVERIFY(std::abs(other[27].y - 212) < 1e-3f);
        QCOMPARE(other[28], cv::Point2f(485, 233));
        QCOMPARE(other.back(), cv::Point2f(220, 356));
    }

    void ch5Arc()
    {
        // The point already in the list must survive: the arc is appended behind it, so the arc's
        // own points begin at index 1.
        std::vector<cv::Point2f> points {cv::Point2f(-1, -1)};
        bloodAppendArc(points, 100, 50, 10, 90);
        QCOMPARE(int(points.size()), 27);
        QCOMPARE(points[0], cv::Point2f(-1, -1));
        // -90 degrees is the top; the fifth step is at -90 + 5 * 7.2 = -54 degrees.
        QVERIFY(std::abs(points[1].x - 100) < 1e-4f && std::abs(points[1].y - 40) < 1e-4f);
        QVERIFY(std::abs(points[6].x - float(100 + 10 * std::cos(-54 * CV_PI / 180))) < 1e-4f);
        QVERIFY(std::abs(points[6].y - float(50 + 10 * std::sin(-54 * CV_PI / 180))) < 1e-4f);
        QVERIFY(std::abs(points[26].x - 100) < 1e-4f && std::abs(points[26].y - 60) < 1e-4f);

        points.clear();
        // The number of steps is fixed at 25, so a quarter circle also gives 26 points, now 3.6
        // degrees apart, and the last one lies at the end angle itself: (10, 0).
        bloodAppendArc(points, 0, 0, 10, 0);
        QCOMPARE(int(points.size()), 26);
        QVERIFY(std::abs(points.back().x - 10) < 1e-4f && std::abs(points.back().y) < 1e-4f);
    }

    void ch5Mask()
    {
        const std::vector<cv::Point2f> line = bloodCh5Centerline(BloodCh5Geom());
        const cv::Mat mask = bloodCh5ShapeMask(cv::Size(640, 480), line, cv::Point2f(0, 0), 28);
        QCOMPARE(mask.type(), CV_8UC1);
        QCOMPARE(mask.size(), cv::Size(640, 480));
        // Width 28: 14 on either side of the first run.
        QCOMPARE(int(mask.at<uchar>(192, 400)), 255);
        QCOMPARE(int(mask.at<uchar>(192 - 13, 400)), 255);
        QCOMPARE(int(mask.at<uchar>(192 + 13, 400)), 255);
        QCOMPARE(int(mask.at<uchar>(192 - 16, 400)), 0);
        QCOMPARE(int(mask.at<uchar>(192 + 16, 400)), 0);
        // Between the runs (rows 192 and 233 are 41 apart) nothing is drawn at row 212.
        QCOMPARE(int(mask.at<uchar>(212, 400)), 0);
        // The line is open: nothing joins the end back to the start.
        QCOMPARE(int(mask.at<uchar>(212, 469)), 0);
        // The start (505.5 goes to 506) is round: 13 to its right is inside, 17 is not.
        QCOMPARE(int(mask.at<uchar>(192, 519)), 255);
        QCOMPARE(int(mask.at<uchar>(192, 523)), 0);
        // The turns are drawn: the leftmost point of the first turn is near column 209.5.
        QCOMPARE(int(mask.at<uchar>(212, 205)), 255);
        // This is about the centre of the first turn, 20.5 from the line and so beyond the half
        // width of 14. It would be lit if the turn were filled instead of stroked.
        QCOMPARE(int(mask.at<uchar>(212, 230)), 0);
        // Anti-aliased borders, not thresholded.
        bool partial = false;
        // Column 400 crosses the upper and lower border of the first run between these rows. One
        // value strictly between 0 and 255 is enough.
        for (int y = 170; y < 215 && !partial; ++y) {
            const int v = mask.at<uchar>(y, 400);
            partial = v > 0 && v < 255;
        }
        QVERIFY(partial);
    }

    void ch5MaskWidth_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("sameAs");
        QTest::addColumn<float>("differentFrom");
        // half = round(width / 2), halves to even, at least 1; thickness 2 x half.
        QTest::newRow("1 draws like 2") << 1.0f << 2.0f << 4.0f;
        QTest::newRow("0.5 draws like 2") << 0.5f << 2.0f << 4.0f;
        QTest::newRow("3 draws like 4") << 3.0f << 4.0f << 2.0f;
        // 5 / 2 = 2.5 goes to the even 2 and draws with thickness 4, while 7 / 2 = 3.5 goes up to
        // 4 and draws with 8. The third column is the width that the other rounding would match.
        QTest::newRow("5 draws like 4") << 5.0f << 4.0f << 6.0f;
        QTest::newRow("7 draws like 8") << 7.0f << 8.0f << 6.0f;
    }

    void ch5MaskWidth()
    {
        QFETCH(float, width);
        QFETCH(float, sameAs);
        QFETCH(float, differentFrom);
        const std::vector<cv::Point2f> line = bloodCh5Centerline(BloodCh5Geom());
        const auto draw = [&](float w) { return bloodCh5ShapeMask(cv::Size(640, 480), line, cv::Point2f(), w); };
        const cv::Mat mask = draw(width);
        // NORM_INF is the largest difference of any pixel, so 0 means that the masks are
        // identical. The second check makes sure that neighbouring widths can be told apart at
        // all.
        QCOMPARE(cv::norm(mask, draw(sameAs), cv::NORM_INF), 0.0);
        QVERIFY(cv::norm(mask, draw(differentFrom), cv::NORM_INF) > 0);
    }

    void ch5MaskOffset()
    {
        const std::vector<cv::Point2f> line = bloodCh5Centerline(BloodCh5Geom());
        const cv::Size size(640, 480);
        const cv::Mat base = bloodCh5ShapeMask(size, line, cv::Point2f(), 28);
        // The even offset matters: 505.5 goes to 506 and 515.5 to 516, so the shape moves by
        // exactly 10. An odd offset would change the direction in which the halves round, and the
        // pixel comparison would fail.
        const cv::Mat moved = bloodCh5ShapeMask(size, line, cv::Point2f(10, 20), 28);
        QCOMPARE(cv::norm(base(cv::Rect(0, 0, 600, 440)), moved(cv::Rect(10, 20, 600, 440)), cv::NORM_INF), 0.0);
        // The first run has moved from row 192 to row 212, which is dark at this column without an
        // offset.
        QCOMPARE(int(moved.at<uchar>(212, 400)), 255);

        // The start at 505.5 rounds to 506, at 506.5 also to 506, at 507.5 to 508.
        const int start = rightmostLit(base, 192);
        QCOMPARE(rightmostLit(bloodCh5ShapeMask(size, line, cv::Point2f(1, 0), 28), 192), start);
        QCOMPARE(rightmostLit(bloodCh5ShapeMask(size, line, cv::Point2f(2, 0), 28), 192), start + 2);

        // Far outside: clipped by the drawing, nothing lit, no failure.
        QCOMPARE(cv::countNonZero(bloodCh5ShapeMask(size, line, cv::Point2f(-1000, -1000), 28)), 0);
        // The right part of the shape leaves the image, but the left ends of the upper runs, near
        // column 530 and from row 392 on, are still inside.
        QVERIFY(cv::countNonZero(bloodCh5ShapeMask(size, line, cv::Point2f(300, 200), 28)) > 0);
    }

    void ch5MaskDegenerate()
    {
        const std::vector<cv::Point2f> line = bloodCh5Centerline(BloodCh5Geom());
        // A line without points is no error: the mask has the requested size and type and is all
        // zero.
        const cv::Mat none = bloodCh5ShapeMask(cv::Size(64, 48), {}, cv::Point2f(), 28);
        QCOMPARE(none.size(), cv::Size(64, 48));
        QCOMPARE(none.type(), CV_8UC1);
        QCOMPARE(cv::countNonZero(none), 0);
        // An image side of zero or below must give an empty matrix instead of an OpenCV exception,
        // even though the line itself is usable.
        QVERIFY(bloodCh5ShapeMask(cv::Size(0, 0), line, cv::Point2f(), 28).empty());
        QVERIFY(bloodCh5ShapeMask(cv::Size(640, 0), line, cv::Point2f(), 28).empty());
        QVERIFY(bloodCh5ShapeMask(cv::Size(-5, 480), line, cv::Point2f(), 28).empty());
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
        // 8-bit hue is in steps of two degrees: 30 x (48 - 40) / (58 - 40) = 13.3 gives 13, just
        // outside, while green 47 gives 11.7 and so 12. R - G is about 10, which keeps the
        // difference test out of it.
        QTest::newRow("hue 13") << 40 << 48 << 58 << 0;
        // With blue above green the hue wraps round from the top: 180 - 30 x 7 / 18 = 168.3 gives
        // 168, the lowest value on that side that still counts as red.
        QTest::newRow("hue 168") << 47 << 40 << 58 << 255;
        QTest::newRow("hue 167") << 48 << 40 << 58 << 0;
        // Saturation is 255 x 20 / 50 = 102. R - G is only 20, under the 22 of the difference
        // test, so the hue test alone makes this pixel red.
        QTest::newRow("hue 0, S 102, V 50") << 30 << 30 << 50 << 255;
        QTest::newRow("hue 0, V 39") << 20 << 20 << 39 << 0;
        QTest::newRow("hue 0, V 40") << 20 << 20 << 40 << 255;
        // 255 x 21 / 91 = 58.8 rounds to 59, one below the limit. R - G = 21 also just misses the
        // difference test, so neither path accepts the pixel.
        QTest::newRow("hue 0, S 59") << 70 << 70 << 91 << 0;
        QTest::newRow("hue 0, S 60") << 65 << 65 << 85 << 255;
        // Difference test only (V below 40 fails the hue test).
        QTest::newRow("H 170 S 200 V 30, R - B 17") << 13 << 6 << 30 << 0;
        // Both differences sit exactly on their limits. The next two cases take 1 from one of them
        // while the other holds, so both conditions are needed together.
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
        // The last pixel of a 2 x 3 image is read, so a mask that covered only part of the image
        // would be noticed.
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
        // The pixel's saturation is high enough, so hue is what separates the 12 and 13 cases in
        // the mask table.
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
        // This image has three channels and a strong red but 16 bits per channel. The full type
        // has to match, not only the number of channels.
        QVERIFY(bloodRedMask(cv::Mat(10, 10, CV_16UC3, cv::Scalar(0, 0, 200))).empty());
    }
};

// The test class is declared in a source file, so its moc output is included after it. Without
// that include the meta-object code would be missing at link time.
TQ_TEST_MAIN(TestBloodBandImage)
#include "tst_bloodbandimage.moc"
