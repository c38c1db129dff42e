/*
 * Keeps the text in its own member and paints it itself, while the base label is left empty.
 * paintEvent splits the text at a comparison sign and draws the two pieces side by side, or draws
 * it whole when there is no such split.
 */
#include "Widget/RedefineWidget/RedefWidget/resultlabel.h"

#include "Util/Font/AppFont.h"

#include <QPainter>

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent), m_font(AppFont::getInstance()->enFont()) {}

void ResultLabel::setText(QString text)
{
    // The base label must hold no text of its own, because paintEvent ends in QLabel::paintEvent,
    // which would draw it a second time over this one.
    QLabel::clear();
    m_text = text;
    update();
}

void ResultLabel::setFontSize(int px)
{
    m_font.setPixelSize(px);
    update();
}

void ResultLabel::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setLayoutDirection(Qt::LeftToRight);
    p.setPen(palette().color(foregroundRole()));
    const QRect r = rect();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;

    QString sign;
    if (m_text.contains(QLatin1Char('=')))
        sign = QStringLiteral("=");
    else if (m_text.contains(QLatin1Char('>')))
        sign = QStringLiteral(">");
    else if (m_text.contains(QLatin1Char('<')))
        sign = QStringLiteral("<");

    // Two parts mean a name and a value: "ALT>5" gives "ALT" and "5". A text such as ">5" leaves
    // one part and is painted whole.
    const QStringList parts = sign.isEmpty() ? QStringList() : m_text.split(sign, Qt::SkipEmptyParts);
    if (parts.size() == 2) {
        m_font.setWeight(50);
        p.setFont(m_font);
        const QString first = parts.at(0);
        p.drawText(r, flags, first);
        QString rest = m_text;
        rest.remove(first);
        // The rest starts where the first part ends, measured with the font just set on the
        // painter.
        const int x = p.fontMetrics().horizontalAdvance(first);
        p.drawText(r.adjusted(x, 0, 0, 0), flags, rest);
    } else {
        p.setFont(m_font);
        p.drawText(r, flags, m_text);
    }
    p.end();
    QLabel::paintEvent(event);
}
