/*
 * Writes the text of coagulation test cards, draws it as a Data Matrix symbol and works out the
 * results to expect from it. One table of panels feeds the lookups, the default parameters and the
 * project digits. code() joins lot(), encodeParameter() for each value and the date; picture()
 * renders such a text through symbol(). On the checking side, decodedParameters() gives the
 * coefficients after the card's rounding, and expectedResults() applies coefficients to four
 * clotting times through itemValue().
 */
#include "CardCodes.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>

#include <dmtx.h>

#include <cmath>

namespace tqtest {

namespace {

struct Panel
{
    const char* name;
    int project;
    QList<double> parameters;
};

const QList<double> kAptt {0.0, 0.25, 19.0};
const QList<double> kPt {0.3, 13.0};
const QList<double> kFib {2.25, -0.45};
const QList<double> kTt1 {0.2, 12.8};
const QList<double> kTt2 {2.25, -0.45};

// Built on the first call and never changed, so the pointers findPanel() hands out stay valid. The
// parameter lists follow card order, which expectedResults() relies on for its indices.
const QList<Panel>& panelTable()
{
    static const QList<Panel> table {
        {"APTT", 0, kAptt},
        {"PT", 1, kPt},
        {"FIB", 2, kFib + kFib},
        {"TT", 3, kTt1},
        {"APTT-PT", 4, kAptt + kPt},
        {"APTT-PT-FIB-TT1", 5, kAptt + kPt + kFib + kTt1},
        {"APTT-PT-FIB-TT2", 6, kAptt + kPt + kFib + kTt2},
        {"APTT-PT-FIB-TT1-TT2", 7, kAptt + kPt + kFib + kTt1 + kTt2},
        {"ACT", 11, {0.0, 1.0, 0.0}},
        {"InstrumentSelfCheck", 99, {}},
    };
    return table;
}

// The match is exact, case included; names typed by an operator go through panelOf() first.
const Panel* findPanel(const QString& name)
{
    for (const Panel& p : panelTable())
        if (name == QLatin1String(p.name))
            return &p;
    return nullptr;
}

// Sign, mantissa digits and exponent of a parameter as written on the card.
struct Digits
{
    bool negative = false;
    int mantissa = 0;   // 0 or 100..999: d.dd x 100
    int exponent = 0;   // -9..9
};

bool toDigits(double value, Digits& d)
{
    d = Digits();
    const double mag = std::fabs(value);
    if (!std::isfinite(value))
        return false;
    if (mag < 1e-9)
        return true;
    int e = int(std::floor(std::log10(mag)));
    long m = std::lround(mag / std::pow(10.0, e) * 100.0);
    // Rounding can carry into a fourth digit: 9.996 gives 1000, which becomes 100 with exponent 1.
    if (m >= 1000) {
        m = std::lround(m / 10.0);
        ++e;
    }
    if (m < 100) { // log10 rounding just below a power of ten
        m *= 10;
        --e;
    }
    if (e > 9)
        return false;
    if (e < -9)
        return true;
    d.negative = value < 0;
    d.mantissa = int(m);
    d.exponent = e;
    return true;
}

} // namespace

QStringList CardCodes::panels()
{
    QStringList out;
    for (const Panel& p : panelTable())
        out << QLatin1String(p.name);
    return out;
}

QString CardCodes::panelOf(const QString& name)
{
    if (name.compare(QLatin1String("selfcheck"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("InstrumentSelfCheck");
    for (const Panel& p : panelTable())
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(p.name);
    return QString();
}

int CardCodes::projectCode(const QString& panel)
{
    const Panel* p = findPanel(panel);
    return p ? p->project : -1;
}

int CardCodes::parameterCount(const QString& panel)
{
    const Panel* p = findPanel(panel);
    return p ? int(p->parameters.size()) : -1;
}

QList<double> CardCodes::defaultParameters(const QString& panel)
{
    const Panel* p = findPanel(panel);
    return p ? p->parameters : QList<double>();
}

CardSpec CardCodes::card(const QString& panel, const QDate& today, int age, CardSample sample)
{
    CardSpec c;
    c.panel = panel;
    c.sample = sample;
    c.made = today.addDays(-age);
    c.months = 12;
    return c;
}

// For example, -0.45 has mantissa 450 and exponent -1 and is written "045001".
QString CardCodes::encodeParameter(double value)
{
    Digits d;
    if (!toDigits(value, d))
        return QString();
    if (d.mantissa == 0)
        return QStringLiteral("100010");
    return QStringLiteral("%1%2%3%4")
        .arg(d.negative ? 0 : 1)
        .arg(d.mantissa, 3, 10, QLatin1Char('0'))
        .arg(d.exponent < 0 ? 0 : 1)
        .arg(std::abs(d.exponent));
}

float CardCodes::decodedParameter(double value)
{
    // The instrument's arithmetic: mantissa in double rounded to float, the
    // sign in float, the power of ten in double, rounded to float.
    const QString text = encodeParameter(value);
    // A value that cannot be written counts as 0 here, whereas code() refuses the whole card.
    if (text.size() != 6)
        return 0.0f;
    int c[6];
    for (int i = 0; i < 6; ++i)
        c[i] = text.at(i).digitValue();
    const float sign = c[0] == 0 ? -1.0f : 1.0f;
    // For 0.25, written "125001", this is 2 + 5 * 0.1 + 0 * 0.01 = 2.5; the last two digits give
    // exponent -1, so the result is 0.25 again.
    const float mantissa = float(c[1] + c[2] * 0.1 + c[3] * 0.01);
    const int exponent = (c[4] == 0 ? -1 : 1) * c[5];
    return float(double(sign * mantissa) * std::pow(10.0, exponent));
}

QList<float> CardCodes::decodedParameters(const CardSpec& card)
{
    // The same fallback as in code(); the two must agree, or the coefficients would not be those
    // on the card.
    const QList<double> values = card.parameters.isEmpty() ? defaultParameters(card.panel) : card.parameters;
    QList<float> out;
    for (double v : values)
        out << decodedParameter(v);
    return out;
}

// An APTT-PT card with sample Fresh, made on 5 March 2026 and valid 12 months, gets "1042EC0512":
// platform 1, project 04, sample 2, year E, month C, day 05, months 12. A date or validity out of
// range gives an empty string, as it would not fit the letters or the fixed width.
QString CardCodes::lot(const CardSpec& card)
{
    const int project = projectCode(card.panel);
    if (project < 0 || !card.made.isValid() || card.made.year() < 2022 || card.made.year() > 2047
        || card.months < 0 || card.months > 99)
        return QString();
    return QStringLiteral("1%1%2%3%4%5%6")
        .arg(project, 2, 10, QLatin1Char('0'))
        .arg(int(card.sample))
        .arg(QChar('A' + card.made.year() - 2022))
        .arg(QChar('A' + card.made.month() - 1))
        .arg(card.made.day(), 2, 10, QLatin1Char('0'))
        .arg(card.months, 2, 10, QLatin1Char('0'));
}

QString CardCodes::code(const CardSpec& card)
{
    QString text = lot(card);
    if (text.isEmpty())
        return QString();
    const QList<double> values = card.parameters.isEmpty() ? defaultParameters(card.panel) : card.parameters;
    for (double v : values) {
        const QString p = encodeParameter(v);
        if (p.isEmpty())
            return QString();
        text += p;
    }
    text += card.made.toString(QStringLiteral("yyyyMMdd"));
    if (!card.configIds.isEmpty())
        text += QLatin1Char('_') + card.configIds.join(QLatin1Char('&'));
    return text;
}

QDate CardCodes::endDate(const CardSpec& card)
{
    return card.made.addMonths(card.months);
}

QString CardCodes::checkCode(const QString& code)
{
    const QString bare = code.section(QLatin1Char('_'), 0, 0);
    QByteArray bytes;
    for (QChar ch : bare.left(bare.size() - 8))
        bytes.append(ch.unicode() < 256 ? char(ch.unicode()) : '\0');
    // The CRC takes whole 32-bit words, so the text is filled up with '0' characters: the 10
    // characters left of a self-check card become 12.
    while (bytes.size() % 4)
        bytes.append('0');
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < bytes.size(); i += 4) {
        // Four characters form one word with the first in the lowest byte; the word is then
        // shifted out from its top bit.
        crc ^= quint32(quint8(bytes[i])) | (quint32(quint8(bytes[i + 1])) << 8)
            | (quint32(quint8(bytes[i + 2])) << 16) | (quint32(quint8(bytes[i + 3])) << 24);
        for (int k = 0; k < 32; ++k)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
    }
    QString out;
    // The lowest byte is printed first, so a CRC of 0x12345678 would read "78563412".
    for (int i = 0; i < 4; ++i)
        out += QStringLiteral("%1").arg((crc >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

double CardCodes::itemValue(const QString& item, const QList<float>& k, double t)
{
    // The no-clot time -1 passes through as the result -1, which also keeps negative times away
    // from log().
    if (t < 0)
        return -1.0;
    const double a = k.value(0), b = k.value(1), c = k.value(2);
    if (item == QLatin1String("PT") || item == QLatin1String("TT1"))
        return a * t + b;
    if (item == QLatin1String("APTT") || item == QLatin1String("ACT"))
        return a * t * t + b * t + c;
    if (item == QLatin1String("FIB") || item == QLatin1String("TT2"))
        return std::exp(a + b * std::log(t));
    return -1.0;
}

QList<double> CardCodes::expectedResults(const QString& panel, const QList<float>& p, const QList<double>& t,
                                         bool cat)
{
    if (t.size() != 4)
        return {};
    const auto pick = [&p](std::initializer_list<int> at) {
        QList<float> out;
        for (int i : at)
            out << p.value(i);
        return out;
    };
    // Coefficients are picked by card order: APTT 0-2, PT 3-4, FIB 5-6, TT1 7-8, TT2 9-10. For a
    // cat the third result comes from the fourth time, the one TT1 uses too.
    if (panel == QLatin1String("APTT-PT-FIB-TT1-TT2") && p.size() >= 11) {
        return {itemValue("APTT", pick({0, 1, 2}), t[0]), itemValue("PT", pick({3, 4}), t[1]),
                cat ? itemValue("TT2", pick({9, 10}), t[3]) : itemValue("FIB", pick({5, 6}), t[2]),
                itemValue("TT1", pick({7, 8}), t[3])};
    }
    if (panel == QLatin1String("APTT-PT") && p.size() >= 5) {
        return {itemValue("APTT", pick({0, 1, 2}), t[0]), itemValue("PT", pick({3, 4}), t[1]),
                itemValue("PT", pick({3, 4}), t[2]), itemValue("APTT", pick({0, 1, 2}), t[3])};
    }
    if (panel == QLatin1String("ACT") && p.size() >= 3) {
        QList<double> out;
        for (double x : t)
            out << itemValue("ACT", pick({0, 1, 2}), x);
        return out;
    }
    if (panel == QLatin1String("FIB") && p.size() >= 4) {
        // Two times agree when each is less than twice the other: 10 and 19 do, 10 and 20 do not.
        // A pair with a no-clot time of -1 passes too, and itemValue() then gives -1 for that
        // channel alone.
        const auto usable = [](double u, double v) {
            return (u < 2 * v && v < 2 * u) || std::fabs(u + 1.0) <= 0.01 || std::fabs(v + 1.0) <= 0.01;
        };
        const QList<float> front = pick({0, 1}), back = pick({2, 3});
        // A usable front pair is enough for all four results to be computed; the back pair is then
        // not tested. If only the back pair is usable, the front results become -1.
        if (usable(t[0], t[1]))
            return {itemValue("FIB", front, t[0]), itemValue("FIB", front, t[1]), itemValue("FIB", back, t[2]),
                    itemValue("FIB", back, t[3])};
        if (usable(t[2], t[3]))
            return {-1.0, -1.0, itemValue("FIB", back, t[2]), itemValue("FIB", back, t[3])};
        return {-1.0, -1.0, -1.0, -1.0};
    }
    return {};
}

QImage CardCodes::symbol(const QString& text, int module)
{
    QByteArray bytes = text.toLatin1();
    DmtxEncode* enc = dmtxEncodeCreate();
    if (!enc)
        return QImage();
    dmtxEncodeSetProp(enc, DmtxPropModuleSize, module);
    dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0);
    dmtxEncodeSetProp(enc, DmtxPropPixelPacking, DmtxPack24bppRGB);
    QImage out;
    if (dmtxEncodeDataMatrix(enc, bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())) == DmtxPass) {
        const int w = dmtxImageGetProp(enc->image, DmtxPropWidth);
        const int h = dmtxImageGetProp(enc->image, DmtxPropHeight);
        out = QImage(w, h, QImage::Format_RGB888);
        // Through libdmtx's own pixel access, whose rows count from the bottom.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int v = 0;
                dmtxImageGetPixelValue(enc->image, x, y, 0, &v);
                out.setPixel(x, h - 1 - y, qRgb(v, v, v));
            }
    }
    // The encoder owns enc->image, so it is released only after the pixels have been copied, and
    // after a failed encoding too.
    dmtxEncodeDestroy(&enc);
    return out;
}

QImage CardCodes::picture(const QString& text)
{
    const QImage sym = symbol(text);
    if (sym.isNull())
        return QImage();
    QImage photo(640, 480, QImage::Format_RGB888);
    photo.fill(QColor(236, 236, 236));
    const int x0 = (photo.width() - sym.width()) / 2;
    const int y0 = (photo.height() - sym.height()) / 2;
    // Only dark pixels are copied; the background stands in for the light modules and gives the
    // quiet zone that symbol() leaves out.
    for (int y = 0; y < sym.height(); ++y)
        for (int x = 0; x < sym.width(); ++x)
            if (qGray(sym.pixel(x, y)) < 128)
                photo.setPixel(x0 + x, y0 + y, qRgb(0, 0, 0));
    return photo;
}

bool CardCodes::writePicture(const QString& text, const QString& path)
{
    const QImage photo = picture(text);
    if (photo.isNull())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return photo.save(path, "PNG");
}

} // namespace tqtest
