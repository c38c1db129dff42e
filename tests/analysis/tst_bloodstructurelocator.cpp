// The structure locator: bands of edge-rich rows, the margin search with its
// fallbacks, and the vertical card transform fitted to the located tops.

#include "Analyse/BloodType/bloodstructurefunctions.h"
#include "log/Log.h"
#include "SyntheticCard.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <opencv2/imgproc.hpp>

using tqtest::BloodLocatorStructure;
using tqtest::SyntheticCard;

namespace {

// Ribs over rows top..bottom and columns left..right of a small test image.
BloodLocatorStructure ribs(int top, int bottom, int left = 0, int right = 50, int level = 180)
{
    // Fields not set here, such as the pitch, keep the struct's own defaults. A level of 20 lies
    // below the ground of 100, so ribs at that level are dark; the row patterns below use them to
    // take edge pixels out of a single row.
    BloodLocatorStructure s;
    s.top = top;
    s.bottom = bottom;
    s.left = left;
    s.right = right;
    s.level = level;
    return s;
}

// A structure the edge search sees as the band top..top + height - 1.
BloodLocatorStructure band(int top, int height)
{
    // The edge search reports a band one row wider at both ends than the ribs drawn, so the drawn
    // rows are shrunk by one at each end. band(116, 35) draws rows 117..149 and is found as rows
    // 116..150, which are 35 rows again.
    BloodLocatorStructure s;
    s.top = top + 1;
    s.bottom = top + height - 2;
    return s;
}

cv::Mat small(const std::vector<BloodLocatorStructure>& structures)
{
    // cv::Size takes the width first: the image has columns 0..49 and rows 0..69. Windows in the
    // tests that reach past these are there to exercise the clipping.
    return SyntheticCard::locatorTemplate(structures, cv::Size(50, 70));
}

// Row patterns of a 50-column window (strong >= 6 edge pixels a row, weak 4):
// strong rows 10..19 and 21..30 around one weak row 20 (four of its ribs
// turned dark, which leaves 4 edge pixels in that row alone).
std::vector<BloodLocatorStructure> oneWeakRow()
{
    // Bridged, the ribs count as one run 10..30 and are found as rows 9..31, written 9:23. Left
    // unbridged, the two runs would be found as 9:12 and 20:12, so the expected text tells the two
    // outcomes apart.
    return {ribs(10, 19), ribs(21, 30), ribs(20, 20, 0, 24, 20), ribs(20, 20, 24, 50)};
}
// Strong rows 10..19, two weak rows 20, 21 (four ribs), strong rows 22..31.
std::vector<BloodLocatorStructure> twoWeakRows()
{
    // Found separately, the runs give rows 9..20 (9:12) and 21..32 (21:12). Joined over both weak
    // rows they give rows 9..32, which is 9:24.
    return {ribs(10, 19), ribs(20, 21, 0, 26), ribs(22, 31)};
}
// Strong 10..19, weak 20, strong 21, empty 22 (all ribs dark), strong 23..32.
std::vector<BloodLocatorStructure> weakThenEmpty()
{
    // Three runs result: 10..19, the lone row 21 and 23..32. Widened by one row at both ends they
    // become 9:12, 20:3 and 22:12, so neighbouring bands share a row. The weak row 20 is not
    // bridged here, since row 22 without edges follows after one strong row.
    return {ribs(10, 19), ribs(20, 20, 0, 24, 20), ribs(20, 20, 24, 50), ribs(21, 21),
            ribs(22, 22, 0, 50, 20), ribs(23, 32)};
}

QString bandsText(const std::vector<cv::Rect>& rects)
{
    // Each band is written as top:height in the order the search returns them, so a changed order
    // fails a comparison as well. No bands give an empty text.
    QStringList parts;
    for (const cv::Rect& r : rects)
        parts << QStringLiteral("%1:%2").arg(r.y).arg(r.height);
    return parts.join(QLatin1Char(','));
}

QString rectText(const cv::Rect& r)
{
    // The order x,y,width,height matches the way rectangles are written in the log lines, so this
    // text can be put straight into an expected line.
    return QStringLiteral("%1,%2,%3,%4").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
}

// What the "main" logger wrote while the object lived.
class LogSince
{
public:
    // The present length of the log is the starting point, so lines written by earlier tests can
    // neither satisfy nor spoil a check. The object must therefore be created before the call
    // under test.
    LogSince() : m_start(tqtest::logText(QStringLiteral("main")).size()) {}
    // The log is read afresh at each call, so the text grows as long as more is written. Tests
    // with several checks take one copy and look at that.
    QString text() const { return tqtest::logText(QStringLiteral("main")).mid(m_start); }
    bool has(const QString& line) const { return text().contains(line); }

private:
    int m_start;
};

// A locator image with the two reaction structures as bands of the given
// tops, 35 rows high, at the default places.
cv::Mat cardTemplate(int top1, int top2, int height = 35)
{
    // The first band belongs to channel 1 and the second to channel 2. The reference tops are 116
    // and 367, so cardTemplate(120, 371) is a card moved down by 4 and cardTemplate(116, 367) one
    // exactly in place.
    return SyntheticCard::locatorTemplate({band(top1, height), band(top2, height)});
}

} // namespace

// Qt needs this to carry the vector through addColumn and QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace, and before the first test function that uses the type.
Q_DECLARE_METATYPE(std::vector<BloodLocatorStructure>)

class TestBloodStructureLocator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the other tests. The logger has to exist by then, because
    // the checks through LogSince read what it wrote.
    void initTestCase() { spdlog_init(); }

    // Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for
    // each row. The values streamed into a row must follow the order and the exact types of the
    // columns.
    void structureRois_data()
    {
        QTest::addColumn<std::vector<BloodLocatorStructure>>("structures");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<bool>("relaxed");
        QTest::addColumn<QString>("bands");

        QTest::newRow("one weak row bridged, primary") << oneWeakRow() << 50 << false << false << "9:23";
        QTest::newRow("one weak row bridged, recovery") << oneWeakRow() << 50 << true << false << "9:23";
        // Same image, two outcomes: the primary search bridges a single weak row but not two,
        // while the recovery search bridges both. This pair fixes that difference between the
        // stages.
        QTest::newRow("two weak rows, primary splits") << twoWeakRows() << 50 << false << false << "9:12,21:12";
        QTest::newRow("two weak rows, recovery joins") << twoWeakRows() << 50 << true << false << "9:24";
        QTest::newRow("empty row ends the walk, primary")
            << weakThenEmpty() << 50 << false << false << "9:12,20:3,22:12";
        QTest::newRow("empty row ends the walk, recovery")
            << weakThenEmpty() << 50 << true << false << "9:12,20:3,22:12";

        // Rows of n ribs give n edge pixels a row; the first and last drawn
        // rows twice as many, so a too weak band leaves just those two.
        const auto plain = [](int n) { return std::vector<BloodLocatorStructure> {ribs(10, 30, 0, 6 * n)}; };
        // The rows come in pairs, one count that is enough and the next lower one that is not,
        // which pins the strong threshold of a 50-column window at 6, or 5 when relaxed. Where the
        // count is too low, the doubled rows 10 and 30 still pass alone and are found as 9:3 and
        // 29:3.
        QTest::newRow("50 wide: 6 is strong") << plain(6) << 50 << false << false << "9:23";
        QTest::newRow("50 wide: 5 is not") << plain(5) << 50 << false << false << "9:3,29:3";
        QTest::newRow("50 wide relaxed: 5 is strong") << plain(5) << 50 << false << true << "9:23";
        QTest::newRow("50 wide relaxed: 4 is not") << plain(4) << 50 << false << true << "9:3,29:3";
        // The threshold follows the window width: 3 edge pixels are enough over 24 columns but not
        // over 32. The relaxed search accepts 3 there again.
        QTest::newRow("24 wide: 3 is strong") << plain(3) << 24 << false << false << "9:23";
        QTest::newRow("24 wide: 2 is not") << plain(2) << 24 << false << false << "9:3,29:3";
        QTest::newRow("32 wide: 3 is not") << plain(3) << 32 << false << false << "9:3,29:3";
        QTest::newRow("32 wide relaxed: floor of 3") << plain(3) << 32 << false << true << "9:23";
    }
    void structureRois()
    {
        QFETCH(std::vector<BloodLocatorStructure>, structures);
        QFETCH(int, width);
        QFETCH(bool, recovery);
        QFETCH(bool, relaxed);
        QFETCH(QString, bands);
        // The arguments after the window are the recovery stage, the height basis and the relaxed
        // threshold. 58 is the height of the default search window, the same basis the locator
        // itself logs.
        const std::vector<cv::Rect> found = findStructureRois(small(structures), cv::Rect(0, 0, width, 70), recovery,
                                                              58, relaxed);
        QCOMPARE(bandsText(found), bands);
        for (const cv::Rect& r : found) {
            // A band takes its x and width from the window and not from the ribs. With three ribs
            // in a 24-column window the result is still 24 wide.
            QCOMPARE(r.x, 0);
            QCOMPARE(r.width, width);
        }
    }

    void structureRoisAtWindowEdges()
    {
        // The ribs give bands at rows 0..21 and 39..69 in the full image. A window of rows 5..34
        // cuts the first to 5..21, which is 17 rows, and a window of rows 25..54 cuts the second
        // to 39..54, which is 16 rows. The usual extra row must not reach outside the window.
        const cv::Mat image = small({ribs(0, 20), ribs(40, 69)});
        // The band runs out of the window's top: it starts at the first row.
        QCOMPARE(bandsText(findStructureRois(image, cv::Rect(0, 5, 50, 30), false, 58, false)), QString("5:17"));
        // ... and out of its bottom: it ends at the last row.
        QCOMPARE(bandsText(findStructureRois(image, cv::Rect(0, 25, 50, 30), false, 58, false)), QString("39:16"));
        // Clipped to the image first.
        const std::vector<cv::Rect> clipped = findStructureRois(image, cv::Rect(-10, 35, 80, 60), false, 58, false);
        // The window (-10, 35, 80, 60) is cut to (0, 35, 50, 35), rows 35..69. The band then ends
        // at the last image row: 39 + 31 = 70. Results stay in image coordinates, so x is 0 and
        // not -10.
        QCOMPARE(bandsText(clipped), QString("39:31"));
        QCOMPARE(rectText(clipped.front()), QString("0,39,50,31"));

        LogSince log;
        // Four inputs with nothing to search: a window right of the image, one without rows, one
        // below the image, and an empty image. The result is an empty list, without an exception
        // and without a bridge line, even in the recovery stage.
        QVERIFY(findStructureRois(image, cv::Rect(60, 0, 20, 20), true, 58, false).empty());
        QVERIFY(findStructureRois(image, cv::Rect(0, 0, 50, 0), true, 58, false).empty());
        QVERIFY(findStructureRois(image, cv::Rect(0, 80, 50, 10), true, 58, false).empty());
        QVERIFY(findStructureRois(cv::Mat(), cv::Rect(0, 0, 50, 10), true, 58, false).empty());
        QVERIFY(!log.text().contains(QLatin1String("locatorWeakBridge")));
    }

    void bridgeLogLine_data()
    {
        QTest::addColumn<std::vector<BloodLocatorStructure>>("structures");
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<int>("heightBasis");
        QTest::addColumn<QString>("line");

        // The window starts at row 2, so the rows logged are image rows.
        QTest::newRow("primary") << oneWeakRow() << false << 58
                                 << "[BloodCheck] locatorWeakBridge candidate=0,2,50,66 rows=20:4 strongThreshold=6 "
                                    "weakThreshold=4 supportRows=5 stage=primary";
        // An entry such as 20:4 is a bridged row and its count of edge pixels. Both rows appear in
        // one line, separated by a comma. Counted from the window's first row, row 2, they would
        // read 18 and 19.
        QTest::newRow("recovery, two rows") << twoWeakRows() << true << 58
                                            << "[BloodCheck] locatorWeakBridge candidate=0,2,50,66 rows=20:4,21:4 "
                                               "strongThreshold=6 weakThreshold=4 supportRows=5 stage=recovery";
        // The support needed around a weak row follows the height basis: 5 rows for a basis of 58
        // and 3 for half of that, 29. The thresholds 6 and 4 stay as they are, since the window is
        // still 50 columns wide.
        QTest::newRow("low basis: 3 support rows") << oneWeakRow() << true << 29
                                                   << "[BloodCheck] locatorWeakBridge candidate=0,2,50,66 rows=20:4 "
                                                      "strongThreshold=6 weakThreshold=4 supportRows=3 stage=recovery";
        // The null string stands for no line at all. The test then checks that the log holds no
        // bridge line, because looking for an empty text would succeed in whatever was written.
        QTest::newRow("nothing bridged") << twoWeakRows() << false << 58 << QString();
    }
    void bridgeLogLine()
    {
        QFETCH(std::vector<BloodLocatorStructure>, structures);
        QFETCH(bool, recovery);
        QFETCH(int, heightBasis);
        QFETCH(QString, line);
        LogSince log;
        findStructureRois(small(structures), cv::Rect(0, 2, 50, 66), recovery, heightBasis, false);
        const QString text = log.text();
        if (line.isEmpty()) {
            QVERIFY(!text.contains(QLatin1String("locatorWeakBridge")));
        } else {
            QVERIFY2(text.contains(line), qPrintable(text));
            // One search writes one bridge line, even when it bridges two rows.
            QCOMPARE(text.count(QLatin1String("locatorWeakBridge")), 1);
        }
    }

    void searchLimits_data()
    {
        QTest::addColumn<double>("minRatio");
        QTest::addColumn<double>("maxRatio");
        QTest::addColumn<int>("marginMin");
        QTest::addColumn<int>("marginMax");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("minHeight");
        QTest::addColumn<int>("maxHeight");
        QTest::addColumn<QVector<int>>("margins");
        QTest::addColumn<int>("edgeGap");

        // The heights come from a basis of 58, the minimum rounded up and the maximum rounded
        // down: 0.45 * 58 = 26.1 gives 27 and 0.85 * 58 = 49.3 gives 49. Whole row counts outside
        // the ratios are so excluded at both ends.
        QTest::newRow("defaults") << 0.45 << 0.85 << 25 << 50 << 2 << 27 << 49 << QVector<int> {0, 25, 50} << 2;
        QTest::newRow("min ratio 0.05 counts as 0.1") << 0.05 << 0.85 << 25 << 50 << 2 << 6 << 49
                                                      << QVector<int> {0, 25, 50} << 2;
        // With the minimum limited to 1, the maximum ratio of 0.85 lies below it and is raised to
        // the same value. Both heights become 58, which leaves one permitted height and not an
        // empty range.
        QTest::newRow("min ratio 2 counts as 1") << 2.0 << 0.85 << 25 << 50 << 2 << 58 << 58
                                                 << QVector<int> {0, 25, 50} << 2;
        QTest::newRow("max ratio 3 counts as 1.5") << 0.45 << 3.0 << 25 << 50 << 2 << 27 << 87
                                                   << QVector<int> {0, 25, 50} << 2;
        QTest::newRow("max below min counts as min") << 0.5 << 0.3 << 25 << 50 << 2 << 29 << 29
                                                     << QVector<int> {0, 25, 50} << 2;
        // Margin 0 is part of the list in every row. A configured margin equal to one already
        // listed is not repeated, so 0 and 50 give two entries; a repeated margin would mean the
        // same search done twice.
        QTest::newRow("margins 0 and 50") << 0.45 << 0.85 << 0 << 50 << 2 << 27 << 49 << QVector<int> {0, 50} << 2;
        // A maximum of 10 below the minimum of 25 is raised to 25, and the two then count as one
        // margin. The list stays in ascending order, which the check of the largest margin relies
        // on.
        QTest::newRow("margin max below min") << 0.45 << 0.85 << 25 << 10 << 2 << 27 << 49 << QVector<int> {0, 25}
                                              << 2;
        QTest::newRow("margins limited to 50") << 0.45 << 0.85 << 80 << 90 << 2 << 27 << 49 << QVector<int> {0, 50}
                                               << 2;
        QTest::newRow("negative margins are 0") << 0.45 << 0.85 << -5 << -5 << 2 << 27 << 49 << QVector<int> {0}
                                                << 2;
        QTest::newRow("gap at least 2") << 0.45 << 0.85 << 25 << 50 << 0 << 27 << 49 << QVector<int> {0, 25, 50}
                                        << 2;
        QTest::newRow("gap 5") << 0.45 << 0.85 << 25 << 50 << 5 << 27 << 49 << QVector<int> {0, 25, 50} << 5;
    }
    void searchLimits()
    {
        QFETCH(double, minRatio);
        QFETCH(double, maxRatio);
        QFETCH(int, marginMin);
        QFETCH(int, marginMax);
        QFETCH(int, gap);
        DetectorConfig config;
        config.structureMinHeightRatio = minRatio;
        config.structureMaxHeightRatio = maxRatio;
        config.locatorMarginMin = marginMin;
        config.locatorMarginMax = marginMax;
        config.structureMinimumGap = gap;
        const SStructureSearchLimits limits = structureSearchLimits(config, 58);
        // QTEST fetches the expected value from the named column by itself, so these columns need
        // no QFETCH. The margins are fetched separately below because their last entry is used a
        // second time.
        QTEST(limits.minHeight, "minHeight");
        QTEST(limits.maxHeight, "maxHeight");
        QTEST(QVector<int>(limits.margins.begin(), limits.margins.end()), "margins");
        QFETCH(QVector<int>, margins);
        QCOMPARE(limits.largestMargin, margins.last());
        QTEST(limits.edgeGap, "edgeGap");
    }

    void darkBoundaryContrast_data()
    {
        QTest::addColumn<int>("inside");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QRect>("band");
        QTest::addColumn<double>("contrast");

        // The contrast is the inside level less the mean of the two edge strips: 120 - (100 + 110)
        // / 2 = 15. The strips differ on purpose, since a contrast taken from one strip alone
        // would give 20 or 10.
        QTest::newRow("passes") << 120 << 100 << 110 << QRect(10, 20, 50, 35) << 15.0;
        QTest::newRow("too little") << 118 << 116 << 118 << QRect(10, 20, 50, 35) << 1.0;
        // A quarter of 6 rows is 1 in whole numbers, so the strips are one row deep and 4 rows
        // remain inside. One row less gives 0, the value for a band that cannot be measured.
        QTest::newRow("strips of one row") << 120 << 100 << 110 << QRect(10, 20, 50, 6) << 15.0;
        QTest::newRow("5 rows cannot be measured") << 120 << 100 << 110 << QRect(10, 20, 50, 5) << 0.0;
        QTest::newRow("10 columns can") << 120 << 100 << 110 << QRect(10, 20, 10, 35) << 15.0;
        QTest::newRow("9 columns cannot") << 120 << 100 << 110 << QRect(10, 20, 9, 35) << 0.0;
        QTest::newRow("outside the image") << 120 << 100 << 110 << QRect(200, 20, 50, 35) << 0.0;
    }
    void darkBoundaryContrast()
    {
        QFETCH(int, inside);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(QRect, band);
        // Strips as deep as the band asks for: a quarter of its height, 1 .. 3.
        const int t = std::min(std::max(band.height() / 4, 1), 3);
        cv::Mat gray(100, 100, CV_8UC1, cv::Scalar(inside));
        // The band of the last row starts at column 200 of a 100-column image. cv::Mat throws on a
        // region outside itself, so nothing is painted then and the plain grey image is passed on.
        if (band.right() < 100) {
            gray(cv::Rect(band.x(), band.y(), band.width(), t)).setTo(top);
            gray(cv::Rect(band.x(), band.y() + band.height() - t, band.width(), t)).setTo(bottom);
        }
        // The leading colons are needed. Inside the class the name darkBoundaryContrast finds the
        // test slot, which takes no arguments, and hides the function under test.
        const double c = ::darkBoundaryContrast(gray, cv::Rect(band.x(), band.y(), band.width(), band.height()));
        QFETCH(double, contrast);
        QVERIFY2(std::abs(c - contrast) < 1e-9, qPrintable(QString::number(c)));
    }

    void darkBoundarySelection_data()
    {
        QTest::addColumn<QRect>("weaker"); // contrast 9, listed first
        QTest::addColumn<QString>("taken");

        // The stronger band is (100, 50, 50, 35) at contrast 12.
        QTest::newRow("20 apart in x is the same band") << QRect(120, 50, 50, 35) << "100,50,50,35";
        // The limit is half the window width of 50. A distance of 25 still counts as the same band
        // and 26 does not; this row lies to the left of the stronger band and the others to the
        // right, so the distance has no sign.
        QTest::newRow("25 apart still is") << QRect(75, 50, 50, 35) << "100,50,50,35";
        QTest::newRow("2 rows off in y and height") << QRect(100, 52, 50, 37) << "100,50,50,35";
        QTest::newRow("26 apart is another") << QRect(126, 50, 50, 35) << "100,50,50,35;126,50,50,35";
        QTest::newRow("3 rows off in y is another") << QRect(120, 53, 50, 35) << "100,50,50,35;120,53,50,35";
        QTest::newRow("3 rows taller is another") << QRect(100, 50, 50, 38) << "100,50,50,35;100,50,50,38";
    }
    void darkBoundarySelection()
    {
        QFETCH(QRect, weaker);
        const std::vector<SDarkBoundaryCandidate> candidates {
            {cv::Rect(weaker.x(), weaker.y(), weaker.width(), weaker.height()), 9.0},
            {cv::Rect(100, 50, 50, 35), 12.0}};
        QStringList taken;
        // The stronger candidate must come out first although it went in second. Were the input
        // order kept, the weaker band would be taken first and would push out the stronger one
        // wherever both count as the same.
        for (const cv::Rect& r : selectDarkBoundaryCandidates(candidates, 50))
            taken << rectText(r);
        QTEST(taken.join(QLatin1Char(';')), "taken");
    }

    void darkBoundaryRois()
    {
        // Ribs at 180 on 100 leave the band's inside about 8 levels brighter
        // than its edge strips; at 130 only about 3.
        const auto image = [](int level, int left = 261, int right = 313) {
            BloodLocatorStructure s = band(116, 35);
            s.level = level;
            s.left = left;
            s.right = right;
            return SyntheticCard::locatorTemplate({s});
        };
        // This is the default window (263, 92, 50, 58) widened by 25 columns at each side and 50
        // rows above and below. Windows of 50 columns can start at 238..288 within it, which
        // leaves room for no more than two starts lying more than 25 apart.
        const cv::Rect area(238, 42, 100, 158);
        // The arguments after the area are the window width and the height basis, the permitted
        // heights 27..49, the smallest gap to the area's edge and the least contrast. The calls
        // below change one of them, the area or the image.
        const std::vector<cv::Rect> bright = findDarkBoundaryRois(image(180), area, 50, 58, 27, 49, 2, 4.0);
        QStringList found;
        for (const cv::Rect& r : bright)
            found << rectText(r);
        // Several window positions find it; one survives.
        QVERIFY2(bright.size() == 1, qPrintable(found.join(' ')));
        QCOMPARE(bright.front().y, 116);
        QCOMPARE(bright.front().height, 35);
        // As wide as the whole area: the windows more than half a window
        // apart keep their own.
        QCOMPARE(int(findDarkBoundaryRois(image(180, 238, 338), area, 50, 58, 27, 49, 2, 4.0).size()), 2);
        QVERIFY(findDarkBoundaryRois(image(130), area, 50, 58, 27, 49, 2, 4.0).empty());
        // With a least contrast of 0 the faint band is found after all. So the empty result just
        // above comes from the contrast limit and not from too few edges.
        QCOMPARE(int(findDarkBoundaryRois(image(130), area, 50, 58, 27, 49, 2, 0.0).size()), 1);
        // Too high, too close to the area's edge, windows that do not fit.
        QVERIFY(findDarkBoundaryRois(image(180), area, 50, 58, 27, 34, 2, 4.0).empty());
        // The area starts at row 115 and the band at row 116. That is a gap of 1 where 2 are asked
        // for, so the band may go on outside the area and is not taken.
        QVERIFY(findDarkBoundaryRois(image(180), cv::Rect(238, 115, 100, 80), 50, 58, 27, 49, 2, 4.0).empty());
        // An area of 49 columns has no place for a window of 50. In the next call the window
        // itself has 9 columns, one less than a contrast can be measured on.
        QVERIFY(findDarkBoundaryRois(image(180), cv::Rect(238, 42, 49, 158), 50, 58, 27, 49, 2, 4.0).empty());
        QVERIFY(findDarkBoundaryRois(image(180), cv::Rect(238, 42, 100, 158), 9, 58, 27, 49, 2, 4.0).empty());
    }

    void geometryTransform_data()
    {
        QTest::addColumn<QPointF>("ref1");
        QTest::addColumn<QPointF>("ref2");
        QTest::addColumn<int>("top1");
        QTest::addColumn<int>("top2");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("sy");
        QTest::addColumn<double>("oy");
        QTest::addColumn<double>("residual"); // of the first point

        const QPointF r1(263, 116), r2(263, 367);
        QTest::newRow("at the reference") << r1 << r2 << 116 << 367 << true << 1.0 << 0.0 << 0.0;
        QTest::newRow("moved down 4") << r1 << r2 << 120 << 371 << true << 1.0 << 4.0 << 0.0;
        // The scale is the distance of the matched tops over that of the reference tops: (400 -
        // 100) / (367 - 116) = 300 / 251, about 1.1952. The offset brings the first point into
        // place: 100 - 116 * 1.1952 = -38.645.
        QTest::newRow("stretched") << r1 << r2 << 100 << 400 << true << 300.0 / 251 << -38.64542 << 0.0;
        QTest::newRow("stretched too far") << r1 << r2 << 60 << 400 << false << 340.0 / 251 << 0.0 << 0.0;
        const QPointF a(263, 100), b(263, 300);
        // The reference tops are 200 apart, so one row changes the scale by 0.005. That puts a row
        // exactly on each limit and the next one just outside. The offset here is 100 - 100 * 1.25
        // = -25.
        QTest::newRow("scale 1.25 is in") << a << b << 100 << 350 << true << 1.25 << -25.0 << 0.0;
        QTest::newRow("scale 1.255 is out") << a << b << 100 << 351 << false << 1.255 << 0.0 << 0.0;
        QTest::newRow("scale 0.75 is in") << a << b << 100 << 250 << true << 0.75 << 25.0 << 0.0;
        QTest::newRow("scale 0.745 is out") << a << b << 100 << 249 << false << 0.745 << 0.0 << 0.0;
        // Reference points at one height: the mean offset, half the
        // difference left over on each point.
        QTest::newRow("one height, residual 5") << r1 << r1 << 116 << 126 << true << 1.0 << 5.0 << 5.0;
        // The tops are off by 0 and 16 from the same reference. The mean offset is 8 and each
        // point keeps a residual of 8, which is the largest one accepted; 17 rows of difference
        // leave 8.5 and are refused.
        QTest::newRow("one height, residual 8") << r1 << r1 << 116 << 132 << true << 1.0 << 8.0 << 8.0;
        QTest::newRow("one height, residual 8.5") << r1 << r1 << 116 << 133 << false << 1.0 << 0.0 << 8.5;
    }
    void geometryTransform()
    {
        QFETCH(QPointF, ref1);
        QFETCH(QPointF, ref2);
        QFETCH(int, top1);
        QFETCH(int, top2);
        QFETCH(bool, accepted);
        QFETCH(double, sy);
        QFETCH(double, oy);
        QFETCH(double, residual);
        SReactionRoiOffset result;
        // The fit works on a record in which both channels have been located, so the test fills in
        // what the search would have left there. Both structures share x = 263, and the references
        // use the same column.
        result.valid = true;
        result.channelLocated[0] = result.channelLocated[1] = true;
        result.structure[0] = cv::Rect(263, top1, 50, 35);
        result.structure[1] = cv::Rect(263, top2, 50, 35);
        LogSince log;
        fitReactionGeometryTransform(cv::Point2f(float(ref1.x()), float(ref1.y())),
                                     cv::Point2f(float(ref2.x()), float(ref2.y())), result);
        const QString text = log.text();
        // The horizontal part is not measured: x scale and x offset stay at 1 and 0, and the
        // columns of the two structures are just logged. The line appears whether the vertical fit
        // is accepted or not.
        QVERIFY(text.contains(QLatin1String("[BloodCheck] geometryHorizontal source=calibration measured=0 "
                                            "searchX=263,263")));
        QCOMPARE(result.transformValid, accepted);
        // A refused transform does not undo the location itself. The record stays valid with its
        // two structures, and only transformValid tells whether the scale and the offset may be
        // used.
        QVERIFY(result.valid);
        if (accepted) {
            QCOMPARE(double(result.transformScale.x), 1.0);
            QVERIFY(std::abs(result.transformScale.y - sy) < 1e-5);
            QVERIFY(std::abs(result.transformOffset.x) < 1e-4);
            QVERIFY2(std::abs(result.transformOffset.y - oy) < 1e-3, qPrintable(QString::number(result.transformOffset.y)));
            // The scale and the offset are put in from the result and not from the table, so they
            // are rounded just as the log rounds them. How close they are to the expected numbers
            // has been checked above.
            const QString line = QStringLiteral("[BloodCheck] geometryTransform refTopLeft1=%1,%2 refTopLeft2=%3,%4 "
                                                "matchedTopLeft1=%1,%5 matchedTopLeft2=%3,%6 scale=1,%7 offset=0,%8 "
                                                "residual=")
                                     .arg(ref1.x()).arg(ref1.y()).arg(ref2.x()).arg(ref2.y()).arg(top1).arg(top2)
                                     .arg(double(result.transformScale.y)).arg(double(result.transformOffset.y));
            // The comma belongs to the searched text. It ends the first residual, so that a longer
            // number beginning with the same digits does not pass for it.
            QVERIFY2(text.contains(line + QString::number(residual) + QLatin1Char(',')), qPrintable(text));
        } else {
            // After a refusal the transform must be the identity. Otherwise a caller that applies
            // it without asking would still use the refused scale.
            QCOMPARE(result.transformScale, cv::Point2f(1, 1));
            QCOMPARE(result.transformOffset, cv::Point2f(0, 0));
            // (single precision leaves a trace of a residual where it is 0)
            const QString line = QStringLiteral("[BloodCheck] geometryTransform rejected scale=1,%1 residual=").arg(float(sy));
            QVERIFY2(text.contains(residual > 0 ? line + QString::number(residual) + QLatin1Char(',') : line),
                     qPrintable(text));
        }
    }

    void locatorImageSource()
    {
        const cv::Size size(640, 480);
        {
            LogSince log;
            const SReactionRoiOffset r = BloodCheckConfig().locateReactionRoiOffset(size, cv::Mat());
            // With neither an image nor a template the search does not start, and both channels
            // stay unlocated. The log gives the same reason as for an image of the wrong size.
            QVERIFY(!r.valid && !r.channelLocated[0] && !r.channelLocated[1]);
            QVERIFY(log.has("[BloodCheck] locatorRejected source=locator reason=missing_or_size_mismatch"));
        }
        const cv::Mat good = cardTemplate(116, 367);
        DetectorConfig config;
        {
            // The configured template, of the wrong size.
            config.locatorTemplate = SyntheticCard::locatorTemplate({}, cv::Size(320, 240));
            LogSince log;
            QVERIFY(!BloodCheckConfig(config).locateReactionRoiOffset(size, cv::Mat()).channelLocated[1]);
            QVERIFY(log.has("reason=missing_or_size_mismatch"));
        }
        {
            // A given locator image goes before the template.
            LogSince log;
            // The configuration still holds the template of the wrong size. That the search
            // succeeds without the mismatch line shows that the template was not consulted.
            QVERIFY(BloodCheckConfig(config).locateReactionRoiOffset(size, good).valid);
            QVERIFY(!log.has("missing_or_size_mismatch"));
        }
        {
            // The template file, read as grey.
            const QString root = qEnvironmentVariable("TQ310_ROOT");
            // The directory comes from the environment, so the variable must name a place the test
            // may write to. The file missing.png must not exist there, or the last check of this
            // block loses its meaning.
            const QString file = root + QStringLiteral("/locator.png");
            cv::Mat colour;
            cv::cvtColor(good, colour, cv::COLOR_GRAY2BGR);
            // The file is written in colour, so reading it has to make it grey. Checking save()
            // here keeps a failed write from showing up later as a locator error.
            QVERIFY(SyntheticCard::toImage(colour).save(file, "PNG"));
            DetectorConfig fromFile;
            fromFile.locatorTemplatePath = file.toStdString();
            QVERIFY(BloodCheckConfig(fromFile).locateReactionRoiOffset(size, cv::Mat()).valid);
            fromFile.locatorTemplatePath = (root + QStringLiteral("/missing.png")).toStdString();
            LogSince log;
            QVERIFY(!BloodCheckConfig(fromFile).locateReactionRoiOffset(size, cv::Mat()).valid);
            QVERIFY(log.has("reason=missing_or_size_mismatch"));
        }
        {
            // Two channels: no use, no line.
            cv::Mat two;
            cv::merge(std::vector<cv::Mat> {good, good}, two);
            LogSince log;
            QVERIFY(!BloodCheckConfig().locateReactionRoiOffset(size, two).channelLocated[0]);
            QVERIFY(!log.has("[BloodCheck]"));
        }
        {
            // Colour images are made grey; 16 bits are saturated, not scaled.
            cv::Mat bgra;
            cv::cvtColor(good, bgra, cv::COLOR_GRAY2BGRA);
            QVERIFY(BloodCheckConfig().locateReactionRoiOffset(size, bgra).valid);
            cv::Mat deep;
            // convertTo without a scale factor keeps the values, so a rib of 180 is still 180 in
            // 16 bits. If the locator divided by 256, ribs and ground would both end near 0 and
            // the bands would be gone.
            good.convertTo(deep, CV_16U);
            QVERIFY(BloodCheckConfig().locateReactionRoiOffset(size, deep).valid);
            cv::Mat deepColour;
            cv::cvtColor(deep, deepColour, cv::COLOR_GRAY2BGR);
            QVERIFY(BloodCheckConfig().locateReactionRoiOffset(size, deepColour).valid);
        }
        {
            // Switched off, or nothing to measure: the default record, silently.
            DetectorConfig off;
            off.locatorEnabled = false;
            LogSince log;
            QVERIFY(!BloodCheckConfig(off).locateReactionRoiOffset(size, good).channelLocated[0]);
            // A width of 0 leaves nothing to measure against. It is treated like a locator that is
            // switched off, without the mismatch line that a real size error would give.
            QVERIFY(!BloodCheckConfig().locateReactionRoiOffset(cv::Size(0, 480), good).channelLocated[0]);
            QVERIFY(!log.has("[BloodCheck]"));
        }
    }

    void locatesBothChannels()
    {
        LogSince log;
        const SReactionRoiOffset r = BloodCheckConfig().LocateReactionRoi(cv::Size(640, 480), cardTemplate(120, 371));
        QVERIFY(r.valid);
        QVERIFY(r.channelLocated[0] && r.channelLocated[1]);
        QCOMPARE(rectText(r.structure[0]), QString("263,120,50,35"));
        QCOMPARE(rectText(r.structure[1]), QString("263,371,50,35"));
        // The offset is the found top less the reference top: 120 - 116 = 4 and 371 - 367 = 4. As
        // both channels moved alike, the common transform has scale 1 and the same offset.
        QCOMPARE(r.channelOffset[0], cv::Point2f(0, 4));
        QCOMPARE(r.channelOffset[1], cv::Point2f(0, 4));
        QCOMPARE(r.channelScale[0], cv::Point2f(1, 1));
        QVERIFY(r.transformValid);
        QCOMPARE(r.transformScale, cv::Point2f(1, 1));
        QCOMPARE(r.transformOffset, cv::Point2f(0, 4));
        const QString text = log.text();
        // The candidate logged is the window before widening, rows 92..149. The band covers rows
        // 120..154 and runs out of it, so it was found with a margin. The height ratio is 35 / 58
        // = 0.603448, based on the same plain window.
        QVERIFY2(text.contains("[BloodCheck] CH1 locatorStructure source=locator candidate=263,92,50,58 "
                               "structure=263,120,50,35 heightRatio=0.603448"),
                 qPrintable(text));
        QVERIFY(text.contains("[BloodCheck] CH2 locatorStructure source=locator candidate=263,346,50,58 "
                              "structure=263,371,50,35 heightRatio=0.603448"));
        QVERIFY(text.contains("[BloodCheck] geometryTransform refTopLeft1=263,116 refTopLeft2=263,367 "
                              "matchedTopLeft1=263,120 matchedTopLeft2=263,371 scale=1,1 offset=0,4 residual=0,0"));
        QVERIFY(!text.contains("darkBoundaryFallback"));
    }

    void clippedBandWidensTheWindow()
    {
        // 35 rows from row 93: one row below the window's top at margin 0.
        LogSince log;
        const SReactionRoiOffset r = BloodCheckConfig().locateReactionRoiOffset(cv::Size(640, 480),
                                                                                cardTemplate(93, 367));
        const QString text = log.text();
        // The band covers rows 93..127 and the window rows 92..149, which leaves 1 row free above
        // and 22 below. A gap of 1 is less than the 2 asked for, so the band counts as clipped
        // although its height of 35 would do.
        QVERIFY2(text.contains("[BloodCheck] CH1 locatorCandidate margin=0 bridge=0 structure=263,93,50,35 topGap=1 "
                               "bottomGap=22 clipped=1"),
                 qPrintable(text));
        QVERIFY(text.contains("[BloodCheck] CH1 locatorSearch margin=0 bridge=0 search=263,92,50,58 heightBasis=58 "
                              "heightRange=27,49 candidates=1 boundaryEvidence=1 accepted=0 reason=boundary_clipped"));
        // The clipped band is evidence that the window is too small. Bridging weak rows could not
        // help with that, so the search goes on to the next margin without the second pass.
        QVERIFY(!text.contains("CH1 locatorSearch margin=0 bridge=1"));
        QVERIFY(text.contains("[BloodCheck] CH1 locatorCandidate margin=25 bridge=0 structure=263,93,50,35 topGap=26 "
                              "bottomGap=47 clipped=0"));
        // The margin of 25 is added above and below: 92 - 25 = 67 and 58 + 50 = 108 rows. The
        // height basis stays 58, so a wider window does not change which heights are accepted.
        QVERIFY(text.contains("[BloodCheck] CH1 locatorSearch margin=25 bridge=0 search=263,67,50,108 heightBasis=58 "
                              "heightRange=27,49 candidates=1 boundaryEvidence=0 accepted=1 reason=accepted"));
        QCOMPARE(rectText(r.structure[0]), QString("263,93,50,35"));
        // The offset is 93 - 116 = -23. It is measured from the reference top and does not depend
        // on the margin at which the band was found.
        QCOMPARE(r.channelOffset[0], cv::Point2f(0, -23));
    }

    void rejectedChannels()
    {
        const cv::Size size(640, 480);
        {
            // Two qualifying bands: ambiguous at once, no fallback.
            LogSince log;
            // The upper band covers rows 79..115 and the second one rows 120..154. The plain
            // window of rows 92..149 cuts both. With a margin of 25 the window is rows 67..174,
            // both fit, and both have permitted heights.
            const cv::Mat image = SyntheticCard::locatorTemplate({band(79, 37), band(120, 35), band(367, 35)});
            const SReactionRoiOffset r = BloodCheckConfig().locateReactionRoiOffset(size, image);
            const QString text = log.text();
            QVERIFY2(text.contains("[BloodCheck] CH1 locatorSearch margin=25 bridge=0 search=263,67,50,108 "
                                   "heightBasis=58 heightRange=27,49 candidates=2 boundaryEvidence=0 accepted=0 "
                                   "reason=ambiguous"),
                     qPrintable(text));
            QVERIFY(text.contains("[BloodCheck] CH1 locatorStructureRejected source=locator reason=ambiguous "
                                  "heightRange=27,49"));
            QVERIFY(!text.contains("CH1 darkBoundaryFallback"));
            QVERIFY(!text.contains("CH1 locatorSearch margin=50"));
            // The record is valid only with both channels, yet the channels are judged separately:
            // channel 2 is located although channel 1 was refused.
            QVERIFY(!r.valid && !r.channelLocated[0] && r.channelLocated[1]);
        }
        {
            // Nothing for CH1 anywhere: every fallback tried, in order.
            LogSince log;
            const SReactionRoiOffset r = BloodCheckConfig().locateReactionRoiOffset(
                size, SyntheticCard::locatorTemplate({band(367, 35)}));
            QVERIFY(!r.valid);
            QVERIFY(!r.channelLocated[0] && r.channelLocated[1]);
            QCOMPARE(rectText(r.structure[0]), QString("0,0,0,0"));
            QCOMPARE(rectText(r.structure[1]), QString("263,367,50,35"));
            QCOMPARE(r.channelOffset[1], cv::Point2f(0, 0));
            QVERIFY(!r.transformValid);
            const QString text = log.text();
            // This is the whole chain: three margins, each without and with bridging, then the
            // dark boundaries, the weak consensus and the adjacent windows, and last the refusal.
            // The final entry ends in a space so that a line locatorStructureRejected for channel
            // 2 does not match.
            const QStringList order {
                "[BloodCheck] CH1 locatorSearch margin=0 bridge=0 ", "[BloodCheck] CH1 locatorSearch margin=0 bridge=1 ",
                "[BloodCheck] CH1 locatorSearch margin=25 bridge=0 ", "[BloodCheck] CH1 locatorSearch margin=25 bridge=1 ",
                "[BloodCheck] CH1 locatorSearch margin=50 bridge=0 ", "[BloodCheck] CH1 locatorSearch margin=50 bridge=1 ",
                "[BloodCheck] CH1 darkBoundaryFallback search=238,42,100,158 candidates=0 contrast=4",
                "[BloodCheck] CH1 weakConsensusRecovery accepted=0 structure=0,0,0,0",
                "[BloodCheck] adjacentRecoveryRejected reason=insufficient_support",
                "[BloodCheck] CH1 adjacentRecovery accepted=0 structure=0,0,0,0",
                "[BloodCheck] CH1 locatorStructureRejected source=locator reason=search_exhausted heightRange=27,49",
                "[BloodCheck] CH2 locatorStructure "};
            int at = 0;
            for (const QString& line : order) {
                const int next = text.indexOf(line, at);
                QVERIFY2(next >= 0, qPrintable(line + QLatin1String("\n") + text));
                // The next search starts where this line was found. A line that exists but was
                // written too early is then missed, so the loop checks the order as well as the
                // presence.
                at = next;
            }
            // The transform needs two tops. With one channel missing the fit is not tried, and not
            // even the horizontal line is written.
            QVERIFY(!text.contains("geometry"));
        }
        {
            // Without the fallback the search just ends.
            DetectorConfig config;
            config.darkBoundaryFallbackEnabled = false;
            LogSince log;
            const SReactionRoiOffset r = BloodCheckConfig(config).locateReactionRoiOffset(
                size, SyntheticCard::locatorTemplate({band(116, 35)}));
            QVERIFY(r.channelLocated[0] && !r.channelLocated[1]);
            const QString text = log.text();
            QVERIFY(text.contains("[BloodCheck] CH2 locatorStructureRejected source=locator reason=search_exhausted "
                                  "heightRange=27,49"));
            QVERIFY(!text.contains("darkBoundaryFallback"));
        }
        {
            // A window that does not fit the image: not located, silently.
            DetectorConfig config;
            // This window ends at column 600 + 50 = 650, beyond the 640 of the image. The second
            // one lies inside the image but has 9 columns, which is too narrow to be searched.
            config.locatorSearchRoi1 = cv::Rect2f(600, 92, 50, 58);
            config.locatorSearchRoi2 = cv::Rect2f(263, 346, 9, 58);
            LogSince log;
            const SReactionRoiOffset r = BloodCheckConfig(config).locateReactionRoiOffset(size, cardTemplate(116, 367));
            QVERIFY(!r.channelLocated[0] && !r.channelLocated[1]);
            QVERIFY(!log.has("[BloodCheck] CH"));
        }
    }

    void fallbackChain()
    {
        const cv::Size size(640, 480);
        {
            // Ribs only left of the window: too few inside it, enough in
            // windows slid to the left.
            BloodLocatorStructure left = band(116, 35);
            // The default window covers columns 263..312. Ribs ending near 290 fill little more
            // than half of it, which leaves fewer than the 6 edge pixels a strong row needs. A
            // window starting further left holds more of them.
            left.right = 290;
            LogSince log;
            const SReactionRoiOffset r = BloodCheckConfig().locateReactionRoiOffset(
                size, SyntheticCard::locatorTemplate({left, band(367, 35)}));
            const QString text = log.text();
            QVERIFY2(text.contains("[BloodCheck] CH1 darkBoundaryFallback search=238,42,100,158 candidates=1 contrast=4"),
                     qPrintable(text));
            QVERIFY(text.contains("[BloodCheck] CH1 darkBoundaryFallbackAccepted structure="
                                  + rectText(r.structure[0])));
            // The chain stops at the first step that gives a structure. The recoveries after it
            // must leave no trace in the log.
            QVERIFY(!text.contains("weakConsensusRecovery"));
            QVERIFY(r.valid && r.channelLocated[0]);
            QCOMPARE(r.structure[0].y, 116);
            QCOMPARE(r.structure[0].height, 35);
            // The structure keeps the column of the window that found it and is not moved back to
            // 263. The horizontal log line therefore shows this x for channel 1 as well.
            QVERIFY(r.structure[0].x < 263);
            QVERIFY(text.contains("[BloodCheck] CH1 locatorStructure source=locator candidate=263,92,50,58 structure="
                                  + rectText(r.structure[0]) + " heightRatio=0.603448"));
            QVERIFY(text.contains(QStringLiteral("searchX=%1,263").arg(r.structure[0].x)));
        }
        {
            // Five ribs a window: strong only with the relaxed threshold of
            // the recoveries.
            BloodLocatorStructure sparse = band(116, 35);
            // Ribs from 226 to 350 cover the widened area of columns 238..337, so windows moved
            // sideways see the same pattern. At a pitch of 10 a window of 50 columns holds 5 ribs:
            // below the threshold of 6, but enough for the relaxed 5.
            sparse.left = 226;
            sparse.right = 350;
            sparse.pitch = 10;
            LogSince log;
            const SReactionRoiOffset r = BloodCheckConfig().locateReactionRoiOffset(
                size, SyntheticCard::locatorTemplate({sparse, band(367, 35)}));
            const QString text = log.text();
            QVERIFY2(text.contains("[BloodCheck] CH1 darkBoundaryFallback search=238,42,100,158 candidates=0"),
                     qPrintable(text));
            QVERIFY(text.contains("[BloodCheck] CH1 weakConsensusRecovery accepted=1 structure=263,116,50,35"));
            QVERIFY(!text.contains("adjacentRecovery"));
            QCOMPARE(rectText(r.structure[0]), QString("263,116,50,35"));

            // Without the horizontal margin neither recovery can run.
            DetectorConfig config;
            config.darkBoundarySearchMargin = 0;
            LogSince narrow;
            QVERIFY(!BloodCheckConfig(config)
                         .locateReactionRoiOffset(size, SyntheticCard::locatorTemplate({sparse, band(367, 35)}))
                         .channelLocated[0]);
            const QString narrowText = narrow.text();
            QVERIFY2(narrowText.contains("[BloodCheck] CH1 darkBoundaryFallback search=263,42,50,158 candidates=0"),
                     qPrintable(narrowText));
            QVERIFY(narrowText.contains("[BloodCheck] CH1 weakConsensusRecovery accepted=0 structure=0,0,0,0"));
            // Without windows to compare, the adjacent recovery returns before it judges anything
            // and gives no reason. The line with accepted=0 is still written for the channel.
            QVERIFY(!narrowText.contains("adjacentRecoveryRejected"));
            QVERIFY(narrowText.contains("[BloodCheck] CH1 adjacentRecovery accepted=0 structure=0,0,0,0"));
            QVERIFY(narrowText.contains("CH1 locatorStructureRejected source=locator reason=search_exhausted"));
        }
        {
            // Two dark-boundary bands that are not the same: ambiguous.
            BloodLocatorStructure upper = band(60, 30), lower = band(130, 30);
            // Both bands lack ribs in the plain window, so the margin search finds neither and the
            // dark-boundary search has to. Their tops are 70 rows apart, far more than the 2 rows
            // within which two bands count as one.
            upper.right = lower.right = 290;
            LogSince log;
            const SReactionRoiOffset r = BloodCheckConfig().locateReactionRoiOffset(
                size, SyntheticCard::locatorTemplate({upper, lower, band(367, 35)}));
            const QString text = log.text();
            QVERIFY2(text.contains("[BloodCheck] CH1 darkBoundaryFallback search=238,42,100,158 candidates=2"),
                     qPrintable(text));
            QVERIFY(text.contains("CH1 locatorStructureRejected source=locator reason=ambiguous"));
            // Two different bands are a final answer. The recoveries look for support where too
            // little was found and must not choose between two good candidates.
            QVERIFY(!text.contains("weakConsensusRecovery"));
            QVERIFY(!r.channelLocated[0]);
        }
    }

    void adjacentRecovery()
    {
        // A narrow image: the windows at R.x - 10 and R.x + 10 do not fit,
        // so the slots are (empty, A, B, C, empty).
        const cv::Size size(64, 200);
        // The windows start at -5, 0, 5, 10 and 15. The first begins left of the image and the
        // last would end at column 65 of 64, so three remain. With the vertical margin of 25 they
        // cover rows 35..142.
        const cv::Rect roi(5, 60, 50, 58);
        const auto image = [&](std::vector<BloodLocatorStructure> structures) {
            for (BloodLocatorStructure& s : structures) {
                // The ribs are stretched over the full width so that the three windows see the
                // same band. What differs between the cases below is then the rows alone.
                s.left = 0;
                s.right = 64;
            }
            return SyntheticCard::locatorTemplate(structures, size);
        };
        {
            LogSince log;
            // The arguments after the window are the permitted heights, the edge gap, the vertical
            // margin and the horizontal margin. The windows agree, and the result has the x of the
            // plain window, 5.
            QCOMPARE(rectText(recoverAdjacentStructure(image({band(80, 35)}), roi, 27, 49, 2, 25, 10)),
                     QString("5,80,50,35"));
            QVERIFY(!log.has("adjacentRecoveryRejected"));
        }
        {
            LogSince log;
            QCOMPARE(rectText(recoverAdjacentStructure(image({}), roi, 27, 49, 2, 25, 10)), QString("0,0,0,0"));
            QVERIFY(log.has("[BloodCheck] adjacentRecoveryRejected reason=insufficient_support"));
        }
        {
            // A band reaching the windows' top empties every slot, though it qualifies.
            LogSince log;
            // The band covers rows 34..73 and the windows start at row 35. Cut there it still has
            // 39 rows, within 27..49, so it is refused for touching the edge and not for its
            // height.
            QCOMPARE(rectText(recoverAdjacentStructure(image({band(34, 40)}), roi, 27, 49, 2, 25, 10)),
                     QString("0,0,0,0"));
            QVERIFY(log.has("[BloodCheck] adjacentRecoveryRejected reason=insufficient_support"));
        }
        {
            LogSince log;
            QCOMPARE(rectText(recoverAdjacentStructure(image({band(45, 30), band(90, 30)}), roi, 27, 49, 2, 25, 10)),
                     QString("0,0,0,0"));
            // Rows 45..74 and 90..119 both fit the windows and both have permitted heights. The
            // window at x = 0 is the first that fits into the image, and its ambiguity ends the
            // recovery, so no verdict about support follows.
            QVERIFY(log.has("[BloodCheck] adjacentRecoveryRejected reason=ambiguous_window x=0"));
            QVERIFY(!log.has("insufficient_support"));
        }
        {
            // A horizontal margin below the step: no windows, no line.
            LogSince log;
            QCOMPARE(rectText(recoverAdjacentStructure(image({band(80, 35)}), roi, 27, 49, 2, 25, 4)),
                     QString("0,0,0,0"));
            QVERIFY(!log.has("adjacentRecovery"));
        }
        {
            // Two groups of windows, far apart, each agreeing with itself.
            const auto twoGroups = [](int leftTop, int rightTop) {
                BloodLocatorStructure a = band(leftTop, 35), b = band(rightTop, 35);
                a.left = 60;
                a.right = 150;
                b.left = 250;
                b.right = 340;
                return SyntheticCard::locatorTemplate({a, b}, cv::Size(400, 200));
            };
            const cv::Rect wide(175, 60, 50, 58);
            LogSince log;
            // The windows start between columns 75 and 275. Those at the left see the first band,
            // those at the right the second, and the plain window at 175..224 sees neither. Tops
            // of 80 and 83 are 3 rows apart, too far for one structure.
            QCOMPARE(rectText(recoverAdjacentStructure(twoGroups(80, 83), wide, 27, 49, 2, 25, 100)),
                     QString("0,0,0,0"));
            QVERIFY(log.has("[BloodCheck] adjacentRecoveryRejected reason=conflicting_edges"));
            const cv::Rect agreed = recoverAdjacentStructure(twoGroups(80, 82), wide, 27, 49, 2, 25, 100);
            // Two rows of difference are accepted. Which of the two tops is returned is left open
            // here, so either passes.
            QVERIFY2(agreed.y == 80 || agreed.y == 82, qPrintable(rectText(agreed)));
        }
    }

    void weakConsensus()
    {
        const cv::Rect roi(263, 92, 50, 58);
        BloodLocatorStructure sparse = band(116, 35);
        sparse.left = 226;
        sparse.right = 350;
        sparse.pitch = 10;
        const cv::Mat image = SyntheticCard::locatorTemplate({sparse});
        // With 5 ribs a window this needs the relaxed threshold and the agreement of the plain
        // window with those moved 10 columns aside. With a horizontal margin of 0 nothing is left
        // to agree with, and the same image gives nothing.
        QCOMPARE(rectText(recoverWeakConsensus(image, roi, 27, 49, 2, 50, 10)), QString("263,116,50,35"));
        QCOMPARE(rectText(recoverWeakConsensus(image, roi, 27, 49, 2, 50, 0)), QString("0,0,0,0"));
        // The shifted window on the right runs off the image.
        QCOMPARE(rectText(recoverWeakConsensus(image, cv::Rect(585, 92, 50, 58), 27, 49, 2, 50, 10)),
                 QString("0,0,0,0"));

        // A tall band touching the window edge stops it, though it would
        // never qualify.
        BloodLocatorStructure tall = sparse;
        // Drawn rows 43..100 are found as rows 42..101, 60 rows where 49 are permitted. The window
        // with its margin of 50 starts at row 42, so the band touches its edge. The good band at
        // rows 116..150 is still there but must not be taken.
        tall.top = 43;
        tall.bottom = 100;
        QCOMPARE(rectText(recoverWeakConsensus(SyntheticCard::locatorTemplate({sparse, tall}), roi, 27, 49, 2, 50, 10)),
                 QString("0,0,0,0"));
        // Two qualifying bands in one window.
        QCOMPARE(rectText(recoverWeakConsensus(SyntheticCard::locatorTemplate({band(60, 30), band(130, 30)}), roi, 27,
                                               49, 2, 50, 10)),
                 QString("0,0,0,0"));
    }
};

// The include of the .moc below is needed because the class with Q_OBJECT is defined in a source
// file; without it the meta-object code would be missing when linking. It has to come after the
// class.
TQ_TEST_MAIN(TestBloodStructureLocator)
#include "tst_bloodstructurelocator.moc"
