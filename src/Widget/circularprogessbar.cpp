/*
 * Paints a ring-shaped progress display: two filled discs, an optional track, the progress arc,
 * optional end dots and a text in the middle. The setters only store values, and paintEvent works
 * out the geometry from the current size each time, so resizing needs no extra call. Only setText,
 * setCountdownTextStyle and setProgressValue ask for a repaint; a change through another setter
 * shows at the next one.
 */
#include "Widget/circularprogessbar.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

CircularProgessBar::CircularProgessBar(QWidget* parent) : QWidget(parent)
{
    m_arcPen.setWidth(1);
    m_arcPen.setStyle(Qt::SolidLine);
    // At the initial 300 x 300 the radius is 150, so the discs have radii of 120 and 90 and the
    // arc is 30 wide, filling the ring between them.
    setCircleRatio(1.0, 0.8, 0.6);
    setCircleBrush(QBrush(QColor(0x80, 0x80, 0x80)), QBrush(QColor(0xCB, 0xF6, 0xFE)));
    setCirclePen(QPen(Qt::NoPen), QPen(Qt::NoPen));
    setArcPenBrush(QBrush(QColor(0x00, 0x8C, 0xFE)));
    setTextProperty(QColor(0, 0, 0), QFont());
    resize(300, 300);
}

void CircularProgessBar::setCircleRatio(const double& penWidthRatio, const double& outerRatio, const double& innerRatio)
{
    m_penWidthRatio = penWidthRatio;
    m_outerRatio = outerRatio;
    m_innerRatio = innerRatio;
}

void CircularProgessBar::setCirclePen(const QPen& outer, const QPen& inner)
{
    m_outerPen = outer;
    m_innerPen = inner;
}

void CircularProgessBar::setCircleBrush(const QBrush& outer, const QBrush& inner)
{
    m_outerBrush = outer;
    m_innerBrush = inner;
}

void CircularProgessBar::setArcPenBrush(const QBrush& brush)
{
    // A flat cap ends the arc exactly at its angle; other caps would reach beyond it.
    m_arcPen.setCapStyle(Qt::FlatCap);
    m_arcPen.setBrush(brush);
}

void CircularProgessBar::setArcPenDashPattern(const QVector<qreal>& pattern, const bool& drawTrack,
                                              const QBrush& trackBrush)
{
    // Dash lengths are in units of the pen width, so they grow with the ring.
    m_arcPen.setDashPattern(pattern);
    m_drawTrack = drawTrack;
    m_trackBrush = trackBrush;
}

void CircularProgessBar::setArcPenGradient(const QConicalGradient& gradient, const bool& use)
{
    // Painting puts the gradient into the arc pen. To return to a plain colour, switch it off and
    // then call setArcPenBrush.
    m_gradient = gradient;
    m_useGradient = use;
}

void CircularProgessBar::setEndPointCircle(const bool& on)
{
    m_endPoints = on;
}

void CircularProgessBar::setTextProperty(const QColor& color, const QFont& font)
{
    m_textColor = color;
    m_textFont = font;
}

void CircularProgessBar::setText(const QString& text)
{
    m_text = text;
    update();
}

// Applies to texts of two lines; a single line keeps the look from setTextProperty.
void CircularProgessBar::setCountdownTextStyle(int firstSize, int secondSize, const QColor& color)
{
    m_firstSize = firstSize;
    m_secondSize = secondSize;
    m_countdownColor = color;
    m_countdownStyle = true;
    update();
}

void CircularProgessBar::setProgressValue(const double& percent)
{
    m_value = percent;
    update();
}

int CircularProgessBar::arcSpan(double percent)
{
    // Qt counts arcs in sixteenths of a degree, 5760 to the circle, hence 57.6 per percent;
    // negative is clockwise. 25 gives -1440, a quarter turn. Fractions are cut off: 33 gives
    // -1900. The percentage is not clamped.
    return -static_cast<int>(percent * 57.6);
}

void CircularProgessBar::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const double w = width();
    const double h = height();
    m_centerX = w / 2;
    m_centerY = h / 2;
    m_radius = std::min(w, h) / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const double ro = m_radius * m_outerRatio;
    const double ri = m_radius * m_innerRatio;
    const double t = ro - ri;
    const double rm = ri + t / 2;
    const QPointF centre(m_centerX, m_centerY);
    const QRectF arcRect(m_centerX - rm, m_centerY - rm, 2 * rm, 2 * rm);

    painter.setPen(m_outerPen);
    painter.setBrush(m_outerBrush);
    painter.drawEllipse(centre, ro, ro);
    painter.setPen(m_innerPen);
    painter.setBrush(m_innerBrush);
    painter.drawEllipse(centre, ri, ri);

    m_arcPen.setWidthF(t * m_penWidthRatio);
    painter.setBrush(Qt::NoBrush);
    if (m_drawTrack) {
        const QBrush kept = m_arcPen.brush();
        m_arcPen.setBrush(m_trackBrush);
        painter.setPen(m_arcPen);
        // 1440 is 90 degrees, the top of the ring. The track uses the same pen and start as the
        // arc, so the dashes of both coincide.
        painter.drawArc(arcRect, 1440, -5760);
        m_arcPen.setBrush(kept);
    }
    if (m_useGradient) {
        m_gradient.setCenter(centre);
        m_arcPen.setBrush(QBrush(m_gradient));
    }
    painter.setPen(m_arcPen);
    painter.drawArc(arcRect, 1440, arcSpan(m_value));

    if (m_endPoints && m_value < 100) {
        const float frm = float((ro + ri) / 2);
        const float hw = float(t / 2);
        const int d = int(2 * hw);
        painter.setPen(m_outerPen);
        const double start = -90.0 * m_pi / 180.0;
        painter.setBrush(QColor(0xCF, 0x4F, 0x49));
        painter.drawEllipse(QRect(int(m_centerX + std::cos(start) * frm - hw),
                                  int(m_centerY + std::sin(start) * frm - hw), d, d));
        // Screen y grows downwards, so -90 degrees is the top. At 25 percent the angle is 0 and,
        // in a 300 x 300 widget with the initial ratios, the end dot is centred at (255, 150).
        const double a = (m_value * 3.6 - 90.0) * m_pi / 180.0;
        const double ex = m_centerX + std::cos(a) * frm;
        const double ey = m_centerY + std::sin(a) * frm;
        painter.setBrush(QColor(0xE2, 0x69, 0x63));
        painter.drawEllipse(QRect(int(ex - hw), int(ey - hw), d, d));
        painter.setBrush(QColor(0xff, 0xff, 0xff));
        painter.drawEllipse(QRect(int(ex - hw / 2), int(ey - hw / 2), int(hw), int(hw)));
    }

    const QStringList parts = m_text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Empty lines do not count, so "50\n" is still a single text. From the third line on nothing
    // is drawn.
    if (parts.size() < 2) {
        painter.setPen(m_textColor);
        painter.setFont(m_textFont);
        painter.drawText(arcRect, Qt::AlignCenter, m_text);
        return;
    }
    QFont first = m_firstFont;
    first.setFamily(QStringLiteral("Roboto"));
    first.setWeight(QFont::Bold);
    first.setPixelSize(m_countdownStyle ? m_firstSize : 28);
    m_firstPen.setColor(m_countdownStyle ? m_countdownColor : QColor(0x4D, 0x4D, 0x4D));
    painter.setFont(first);
    painter.setPen(m_firstPen);
    // Both text boxes are measured from the widget's top left corner in units of ro, with their
    // middle at x = ro. That is the ring's centre when the widget is square and the outer ratio is
    // 1.
    painter.drawText(QRectF(0.5525 * ro - 5, 0.7125 * ro, 0.895 * ro + 10, 0.275 * ro), Qt::AlignCenter,
                     parts.at(0));

    QFont second = m_secondFont;
    second.setWeight(QFont::Normal);
    second.setPixelSize(m_countdownStyle ? m_secondSize : 18);
    m_secondPen.setColor(m_countdownStyle ? m_countdownColor : QColor(0x80, 0x80, 0x80));
    painter.setFont(second);
    painter.setPen(m_secondPen);
    painter.drawText(QRectF(0.625 * ro, 1.1875 * ro, 0.75 * ro, 0.25 * ro), Qt::AlignCenter, parts.at(1));
}
