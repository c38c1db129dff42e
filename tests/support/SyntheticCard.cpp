#include "SyntheticCard.h"

#include "CardCodes.h"

#include <QDir>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tqtest {

namespace {

// Drawn at twice the photograph's resolution, then turned, shifted and
// scaled down into the photograph in one warp.
constexpr int Scale = 2;
constexpr int FixBits = 4; // fractional bits of the drawing coordinates

// Card colours (B, G, R) at the calibrated exposure.
const cv::Scalar Plastic(155, 155, 156);
const cv::Scalar Label(152, 152, 153);
const cv::Scalar Ink(16, 16, 18);
const cv::Scalar Wall(118, 121, 124);
const cv::Scalar Bed(168, 169, 170);
const cv::Scalar Rim(226, 229, 231);
const cv::Scalar Blood(52, 44, 150);
const cv::Scalar Diluted(120, 122, 148);
const cv::Scalar Plasma(152, 164, 167);
const cv::Scalar Clot(50, 42, 142);

struct Lane
{
    double centerY;
    double halfHeight;
};
const Lane Lanes[2] = {{154.5, 14.0}, {395.0, 14.5}};
constexpr double LaneLeft = 92.0;
constexpr double LaneRight = 494.0;
constexpr double RingX = 288.0;
constexpr double WellRadius = 19.0;
constexpr double RimRadius = 20.5;
constexpr double RimWidth = 3.0;
constexpr double Ch5Width = 22.0;
const double Ch5Runs[5] = {192, 233, 274, 315, 356};
constexpr double Ch5Turn = 20.5;
constexpr double Ch5Left = 230.0;
constexpr double Ch5Right = 485.0;
// Printed code: symbol modules of 6 pixels centred here.
constexpr double CodeX = 62.0;
constexpr double CodeY = 243.0;
constexpr int CodeModule = 6;
// Locator structures: how far they reach beyond a reaction channel, their
// dark walls (photograph pixels) and the width of one rib (drawing pixels).
constexpr double LocatorReach = 4.0;
constexpr int LocatorWall = 2;
constexpr int LocatorRib = 8;

// A photograph coordinate as a fixed-point coordinate of the drawing.
cv::Point fix(double x, double y)
{
    const double k = double(1 << FixBits);
    return cv::Point(int(std::lround((Scale * x + 0.5 * (Scale - 1)) * k)),
                     int(std::lround((Scale * y + 0.5 * (Scale - 1)) * k)));
}
int fixLen(double v)
{
    return int(std::lround(Scale * v * double(1 << FixBits)));
}
int thick(double v)
{
    return std::max(1, int(std::lround(Scale * v)));
}

// A disc drawn into a patch of the drawing whose top left corner is `at`.
void disc(cv::Mat& m, const cv::Point& at, double x, double y, double r, const cv::Scalar& c)
{
    cv::circle(m, fix(x, y) - at * (1 << FixBits), fixLen(r), c, cv::FILLED, cv::LINE_AA, FixBits);
}
void disc(cv::Mat& m, double x, double y, double r, const cv::Scalar& c)
{
    disc(m, cv::Point(0, 0), x, y, r, c);
}

// The patch of the drawing that holds a reaction channel, its well and rim.
cv::Rect laneArea(const Lane& lane)
{
    const double top = lane.centerY - RimRadius - RimWidth - 2, bottom = lane.centerY + RimRadius + RimWidth + 2;
    return cv::Rect(cv::Point(int(Scale * (LaneLeft - 4)), int(Scale * top)),
                    cv::Point(int(Scale * (LaneRight + 4)), int(Scale * bottom)));
}

// The centre line of CH5: runs joined by half-circles, as the card is moulded.
std::vector<cv::Point> ch5Line()
{
    std::vector<cv::Point> pts;
    auto arc = [&](double cx, double cy, double end) {
        for (int i = 0; i <= 25; ++i) {
            const double a = (-90.0 + i / 25.0 * (end + 90.0)) * M_PI / 180.0;
            pts.push_back(fix(cx + Ch5Turn * std::cos(a), cy + Ch5Turn * std::sin(a)));
        }
    };
    pts.push_back(fix(Ch5Right + Ch5Turn, Ch5Runs[0]));
    pts.push_back(fix(Ch5Left, Ch5Runs[0]));
    arc(Ch5Left, Ch5Runs[0] + Ch5Turn, -270);
    pts.push_back(fix(Ch5Right, Ch5Runs[1]));
    arc(Ch5Right, Ch5Runs[1] + Ch5Turn, 90);
    pts.push_back(fix(Ch5Left, Ch5Runs[2]));
    arc(Ch5Left, Ch5Runs[2] + Ch5Turn, -270);
    pts.push_back(fix(Ch5Right, Ch5Runs[3]));
    arc(Ch5Right, Ch5Runs[3] + Ch5Turn, 90);
    pts.push_back(fix(Ch5Left - Ch5Turn, Ch5Runs[4]));
    return pts;
}

// The mask of a reaction channel: a lane with round ends and its well.
cv::Mat laneMask(const cv::Size& size, const Lane& lane, double grow)
{
    cv::Mat m(size, CV_8UC1, cv::Scalar(0));
    const double h = lane.halfHeight + grow;
    const cv::Point box[4] = {fix(LaneLeft + lane.halfHeight, lane.centerY - h),
                              fix(LaneRight - lane.halfHeight, lane.centerY - h),
                              fix(LaneRight - lane.halfHeight, lane.centerY + h),
                              fix(LaneLeft + lane.halfHeight, lane.centerY + h)};
    cv::fillConvexPoly(m, box, 4, cv::Scalar(255), cv::LINE_AA, FixBits);
    disc(m, LaneLeft + lane.halfHeight, lane.centerY, h, cv::Scalar(255));
    disc(m, LaneRight - lane.halfHeight, lane.centerY, h, cv::Scalar(255));
    disc(m, RingX, lane.centerY, WellRadius + grow, cv::Scalar(255));
    return m;
}

// Pastes colour through an anti-aliased mask, within a patch of the canvas.
void paint(cv::Mat& canvas, const cv::Rect& area, const cv::Mat& colour, const cv::Mat& mask)
{
    cv::Mat a;
    mask(area).convertTo(a, CV_32F, 1.0 / 255.0);
    cv::Mat a3;
    cv::merge(std::vector<cv::Mat>{a, a, a}, a3);
    cv::Mat target = canvas(area);
    cv::Mat mixed = target.mul(cv::Scalar::all(1.0) - a3) + colour.mul(a3);
    mixed.copyTo(target);
}

// Slow variation of a colour over the drawing (+-amount of its value), so
// that blood looks even but not flat.
cv::Mat mottled(const cv::Size& size, const cv::Scalar& colour, cv::RNG& rng, double amount = 0.04)
{
    cv::Mat coarse(12, 16, CV_32F);
    rng.fill(coarse, cv::RNG::UNIFORM, -amount, amount);
    cv::Mat field;
    cv::resize(coarse, field, size, 0, 0, cv::INTER_CUBIC);
    cv::Mat out(size, CV_32FC3);
    for (int y = 0; y < size.height; ++y) {
        const float* f = field.ptr<float>(y);
        cv::Vec3f* o = out.ptr<cv::Vec3f>(y);
        for (int x = 0; x < size.width; ++x)
            for (int c = 0; c < 3; ++c)
                o[x][c] = float(colour[c] * (1.0 + f[x]));
    }
    return out;
}

cv::Mat flat(const cv::Size& size, const cv::Scalar& colour)
{
    return cv::Mat(size, CV_32FC3, cv::Scalar(colour[0], colour[1], colour[2]));
}

// What fills reaction channel `lane` in one photograph. The compare state
// comes from `rng` in both photographs, so a channel that does not change
// shows the very same blood twice; what the reaction made of it comes from
// `finishRng`.
cv::Mat laneContent(const cv::Rect& area, const Lane& lane, BloodReaction reaction, int clusters, bool finishPhoto,
                    cv::RNG& rng, cv::RNG& finishRng)
{
    const cv::Size size = area.size();
    cv::Mat early;
    switch (reaction) {
    case BloodReaction::Empty:
        return flat(size, Bed);
    case BloodReaction::No:
    case BloodReaction::Yes:
        early = mottled(size, Blood, rng);
        break;
    case BloodReaction::Unsure:
        early = mottled(size, Diluted, rng, 0.02);
        break;
    }
    if (!finishPhoto || reaction == BloodReaction::No)
        return early;

    cv::Mat m = mottled(size, Plasma, finishRng, 0.02);
    if (reaction == BloodReaction::Yes) {
        // Clear plasma with the red cells clumped into small clusters; the
        // well in the middle is left clear.
        for (int i = 0; i < clusters; ++i) {
            double cx = 0;
            do
                cx = finishRng.uniform(104.0, 468.0);
            while (cx > 248.0 && cx < 328.0);
            const double cy = lane.centerY + finishRng.uniform(-8.0, 8.0);
            const int blobs = finishRng.uniform(3, 7);
            for (int b = 0; b < blobs; ++b) {
                const double bx = cx + finishRng.uniform(-5.0, 5.0);
                const double by = std::min(std::max(cy + finishRng.uniform(-3.5, 3.5),
                                                    lane.centerY - lane.halfHeight + 3),
                                           lane.centerY + lane.halfHeight - 3);
                const double r = finishRng.uniform(0.9, 2.2);
                const double k = finishRng.uniform(0.9, 1.08);
                disc(m, area.tl(), bx, by, r, cv::Scalar(Clot[0] * k, Clot[1] * k, std::min(255.0, Clot[2] * k)));
            }
        }
        return m;
    }
    // Unsure: a strong red column at the inlet, fading out well before the well.
    const double redFrom = 100.0, redTo = 236.0;
    for (int y = 0; y < size.height; ++y) {
        cv::Vec3f* o = m.ptr<cv::Vec3f>(y);
        for (int x = 0; x < size.width; ++x) {
            const double px = (area.x + x + 0.5) / Scale - 0.5;
            if (px > redTo)
                continue;
            const double t = px < redFrom ? 0.0 : (px - redFrom) / (redTo - redFrom);
            const double w = 1.0 - 0.45 * t;
            for (int c = 0; c < 3; ++c)
                o[x][c] = float(Plasma[c] + w * (Blood[c] - Plasma[c]));
        }
    }
    return m;
}

// The card at its nominal place, drawn at twice the resolution (float BGR).
cv::Mat drawCard(const BloodCardPlan& plan, bool finishPhoto)
{
    const cv::Size size(SyntheticCard::Width * Scale, SyntheticCard::Height * Scale);
    // The card's contents follow the seed alone, so compare and finish show
    // the same card; only the finish's clusters come from a further draw.
    cv::RNG rng(plan.seed * 2654435761u + 17u);
    cv::Mat canvas = mottled(size, Plastic, rng, 0.015);

    // Printed code on its label.
    const QString text = plan.code.isEmpty() ? SyntheticCard::code(plan.species) : plan.code;
    const QImage sym = CardCodes::symbol(text, CodeModule);
    if (sym.isNull())
        return cv::Mat();
    const double sw = sym.width(), sh = sym.height();
    const double lx0 = CodeX - sw / 2 - 10, ly0 = CodeY - sh / 2 - 10;
    cv::rectangle(canvas, fix(lx0, ly0), fix(lx0 + sw + 20, ly0 + sh + 20), Label, cv::FILLED, cv::LINE_AA,
                  FixBits);
    for (int y = 0; y < sym.height(); y += 1)
        for (int x = 0; x < sym.width(); x += 1)
            if (qGray(sym.pixel(x, y)) < 128) {
                const double px = CodeX - sw / 2 + x, py = CodeY - sh / 2 + y;
                cv::rectangle(canvas, cv::Point(int(Scale * px), int(Scale * py)),
                              cv::Point(int(Scale * px) + Scale - 1, int(Scale * py) + Scale - 1), Ink,
                              cv::FILLED);
            }

    // Reference channel CH5: wall, then its contents.
    const std::vector<cv::Point> line = ch5Line();
    const std::vector<std::vector<cv::Point>> lines{line};
    cv::Mat ch5Wall(size, CV_8UC1, cv::Scalar(0)), ch5In(size, CV_8UC1, cv::Scalar(0));
    cv::polylines(ch5Wall, lines, false, cv::Scalar(255), thick(Ch5Width + 2), cv::LINE_AA, FixBits);
    cv::polylines(ch5In, lines, false, cv::Scalar(255), thick(Ch5Width), cv::LINE_AA, FixBits);
    for (const cv::Point& end : {line.front(), line.back()}) {
        cv::circle(ch5Wall, end, fixLen(Ch5Width / 2 + 1), cv::Scalar(255), cv::FILLED, cv::LINE_AA, FixBits);
        cv::circle(ch5In, end, fixLen(Ch5Width / 2), cv::Scalar(255), cv::FILLED, cv::LINE_AA, FixBits);
    }
    const cv::Rect ch5Area(cv::Point(int(Scale * (Ch5Left - 2 * Ch5Turn - Ch5Width)), int(Scale * (Ch5Runs[0] - Ch5Width))),
                           cv::Point(int(Scale * (Ch5Right + 2 * Ch5Turn + Ch5Width)),
                                     int(Scale * (Ch5Runs[4] + Ch5Width))));
    paint(canvas, ch5Area, flat(ch5Area.size(), Wall), ch5Wall);
    paint(canvas, ch5Area, plan.reference ? mottled(ch5Area.size(), Blood, rng) : flat(ch5Area.size(), Bed), ch5In);

    // Reaction channels with their wells and rims.
    cv::RNG finishRng(plan.seed * 40503u + 91u);
    for (int i = 0; i < 2; ++i) {
        const Lane& lane = Lanes[i];
        const BloodReaction r = i == 0 ? plan.ch1 : plan.ch2;
        const cv::Rect area = laneArea(lane);
        paint(canvas, area, flat(area.size(), Wall), laneMask(size, lane, 1.0));
        paint(canvas, area, laneContent(area, lane, r, plan.clusters, finishPhoto, rng, finishRng), laneMask(size, lane, 0.0));
        cv::circle(canvas, fix(RingX, lane.centerY), fixLen(RimRadius + RimWidth / 2 - 0.5), Rim, thick(RimWidth),
                   cv::LINE_AA, FixBits);
    }
    return canvas;
}

// A drawing turned, shifted and scaled into the photograph at the card's
// place in the compare or the finish photograph (float BGR).
cv::Mat placed(const cv::Mat& card, const BloodCardPlan& plan, bool finishPhoto)
{
    // Turn about the image centre, shift, and scale into the photograph.
    const double a = plan.angle * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double cx = (SyntheticCard::Width - 1) / 2.0, cy = (SyntheticCard::Height - 1) / 2.0;
    const double tx = plan.shiftX + (finishPhoto ? plan.finishShiftX : 0.0);
    const double ty = plan.shiftY + (finishPhoto ? plan.finishShiftY : 0.0);
    // Drawing pixel p2 lies at photograph position q = (p2 - (Scale - 1) / 2) / Scale.
    const double off = -0.5 * (Scale - 1) / Scale;
    const double qx = off - cx, qy = off - cy;
    cv::Matx23d m(c / Scale, -s / Scale, c * qx - s * qy + cx + tx,
                  s / Scale, c / Scale, s * qx + c * qy + cy + ty);
    // Averaging the drawing's pixels first keeps the warp from aliasing.
    cv::Mat smooth;
    cv::GaussianBlur(card, smooth, cv::Size(0, 0), 0.5 * Scale);
    cv::Mat photo;
    cv::warpAffine(smooth, photo, m, cv::Size(SyntheticCard::Width, SyntheticCard::Height), cv::INTER_LINEAR,
                   cv::BORDER_REPLICATE);
    return photo;
}

cv::Mat photograph(const BloodCardPlan& plan, bool finishPhoto)
{
    const cv::Mat card = drawCard(plan, finishPhoto);
    if (card.empty())
        return cv::Mat();
    cv::Mat photo = placed(card, plan, finishPhoto);

    // Lighting.
    for (int y = 0; y < photo.rows; ++y) {
        cv::Vec3f* p = photo.ptr<cv::Vec3f>(y);
        for (int x = 0; x < photo.cols; ++x) {
            const double g = plan.brightness * (1.0 - plan.falloff * x / (photo.cols - 1.0));
            p[x][0] = float(p[x][0] * g);
            p[x][1] = float(p[x][1] * g + plan.greenCast);
            p[x][2] = float(p[x][2] * g);
        }
    }
    if (plan.blur > 0)
        cv::GaussianBlur(photo, photo, cv::Size(0, 0), plan.blur);
    if (plan.noise > 0) {
        cv::RNG noiseRng(plan.seed * 2246822519u + (finishPhoto ? 7u : 3u));
        cv::Mat n(photo.size(), CV_32FC3);
        noiseRng.fill(n, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(plan.noise));
        photo += n;
    }
    cv::Mat out;
    photo.convertTo(out, CV_8UC3);
    return out;
}

// The locator's calibration drawing: plain plastic, and over each reaction
// channel its moulded structure, a finely ribbed band between two dark walls
// that reaches a few pixels beyond the channel at the top and the bottom.
cv::Mat drawLocator()
{
    const cv::Size size(SyntheticCard::Width * Scale, SyntheticCard::Height * Scale);
    cv::Mat canvas(size, CV_32FC3, Plastic);
    const cv::Scalar dark(60, 60, 60), ribLight(205, 205, 205), ribDark(120, 120, 120);
    for (const Lane& lane : Lanes) {
        const double top = lane.centerY - lane.halfHeight - LocatorReach;
        const double bottom = lane.centerY + lane.halfHeight + LocatorReach;
        const int x0 = int(Scale * LaneLeft), x1 = int(Scale * LaneRight);
        const int y0 = int(std::lround(Scale * top)), y1 = int(std::lround(Scale * bottom));
        cv::rectangle(canvas, cv::Point(x0, y0), cv::Point(x1, y1), dark, cv::FILLED);
        for (int x = x0; x <= x1; x += 2 * LocatorRib) {
            cv::rectangle(canvas, cv::Point(x, y0 + Scale * LocatorWall), cv::Point(x + LocatorRib - 1, y1 - Scale * LocatorWall),
                          ribLight, cv::FILLED);
            cv::rectangle(canvas, cv::Point(x + LocatorRib, y0 + Scale * LocatorWall),
                          cv::Point(x + 2 * LocatorRib - 1, y1 - Scale * LocatorWall), ribDark, cv::FILLED);
        }
    }
    return canvas;
}

} // namespace

cv::Mat SyntheticCard::locator(const BloodCardPlan& plan)
{
    cv::Mat photo = placed(drawLocator(), plan, true);
    if (plan.blur > 0)
        cv::GaussianBlur(photo, photo, cv::Size(0, 0), plan.blur);
    cv::Mat bgr, gray;
    photo.convertTo(bgr, CV_8UC3);
    cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
    return gray;
}

QString SyntheticCard::code(BloodSpecies species, const QDate& made, int months)
{
    if (!made.isValid() || made.year() < 2022 || made.year() > 2047 || months < 1 || months > 99)
        return QString();
    return QStringLiteral("20%1%2%3%4%5%6")
        .arg(species == BloodSpecies::Dog ? QLatin1Char('1') : QLatin1Char('2'))
        .arg(QLatin1Char('1'))
        .arg(QLatin1Char(char('A' + made.year() - 2022)))
        .arg(QLatin1Char(char('A' + made.month() - 1)))
        .arg(made.day(), 2, 10, QLatin1Char('0'))
        .arg(months, 2, 10, QLatin1Char('0'));
}

cv::Mat SyntheticCard::compare(const BloodCardPlan& plan)
{
    return photograph(plan, false);
}

cv::Mat SyntheticCard::finish(const BloodCardPlan& plan)
{
    return photograph(plan, true);
}

cv::Mat SyntheticCard::locatorTemplate(const std::vector<BloodLocatorStructure>& structures, const cv::Size& size)
{
    cv::Mat image(size, CV_8UC1, cv::Scalar(100));
    const cv::Rect frame(0, 0, size.width, size.height);
    for (const BloodLocatorStructure& s : structures)
        for (int x = s.left + 2; x + 1 < s.right; x += std::max(s.pitch, 3)) {
            const cv::Rect rib = cv::Rect(x, s.top, 2, s.bottom - s.top + 1) & frame;
            if (!rib.empty())
                image(rib).setTo(cv::Scalar(s.level));
        }
    return image;
}

QImage SyntheticCard::toImage(const cv::Mat& bgr)
{
    if (bgr.empty() || bgr.type() != CV_8UC3)
        return QImage();
    QImage out(bgr.cols, bgr.rows, QImage::Format_RGB888);
    for (int y = 0; y < bgr.rows; ++y) {
        const cv::Vec3b* s = bgr.ptr<cv::Vec3b>(y);
        uchar* d = out.scanLine(y);
        for (int x = 0; x < bgr.cols; ++x) {
            d[3 * x] = s[x][2];
            d[3 * x + 1] = s[x][1];
            d[3 * x + 2] = s[x][0];
        }
    }
    return out;
}

bool SyntheticCard::writePhotos(const BloodCardPlan& plan, const QString& folder)
{
    const QImage c = toImage(compare(plan));
    const QImage f = toImage(finish(plan));
    if (c.isNull() || f.isNull() || !QDir().mkpath(folder))
        return false;
    return c.save(QDir(folder).filePath(QStringLiteral("compare.png")), "PNG")
        && f.save(QDir(folder).filePath(QStringLiteral("finish.png")), "PNG");
}

bool SyntheticCard::speciesOf(const QString& word, BloodSpecies& species)
{
    const QString w = word.trimmed().toLower();
    if (w == QLatin1String("dog"))
        species = BloodSpecies::Dog;
    else if (w == QLatin1String("cat"))
        species = BloodSpecies::Cat;
    else
        return false;
    return true;
}

bool SyntheticCard::reactionOf(const QString& word, BloodReaction& reaction)
{
    const QString w = word.trimmed().toLower();
    if (w == QLatin1String("yes"))
        reaction = BloodReaction::Yes;
    else if (w == QLatin1String("no"))
        reaction = BloodReaction::No;
    else if (w == QLatin1String("unsure"))
        reaction = BloodReaction::Unsure;
    else if (w == QLatin1String("empty"))
        reaction = BloodReaction::Empty;
    else
        return false;
    return true;
}

} // namespace tqtest
