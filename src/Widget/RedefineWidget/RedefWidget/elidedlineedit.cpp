/*
 * Replaces the painting of a disabled, non-empty line edit and leaves the other cases to
 * QLineEdit. The paint handler draws the panel, shortens the text to the width of textArea(),
 * splits it around the ellipsis and places the pieces one by one from left to right.
 */
#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

ElidedLineEdit::ElidedLineEdit(QWidget* parent) : QLineEdit(parent) {}

void ElidedLineEdit::SetElideMode(Qt::TextElideMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    update();
}

QRect ElidedLineEdit::textArea() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    r.adjust(m.left() + 2, m.top(), -(m.right() + 2), -m.bottom());
    return r;
}

void ElidedLineEdit::paintEvent(QPaintEvent* event)
{
    if (isEnabled() || text().isEmpty()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // QLineEdit's own painting is skipped from here on, so the frame and background have to be
    // drawn first.
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);

    const QRect area = textArea();
    if (area.isEmpty())
        return;
    p.setClipRect(area);
    const QFontMetrics fm = p.fontMetrics();
    const QString elided = fm.elidedText(text(), m_mode, area.width());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const int baseline = area.top() + (area.height() - fm.height()) / 2 + fm.ascent();

    // elidedText uses the single ellipsis character if the font has it and three dots otherwise,
    // so both forms are looked for. Finding neither means the text fitted.
    int at = elided.indexOf(QChar(0x2026));
    int len = 1;
    if (at < 0) {
        at = elided.indexOf(QLatin1String("..."));
        len = 3;
    }
    const bool right = alignment() & Qt::AlignRight;
    if (at < 0) {
        // QRect::right() is the last column inside, hence the + 1: an area from 10 and 100 wide
        // has right() 109, so a text 40 wide starts at 70 and ends at the edge.
        const int w = fm.horizontalAdvance(elided);
        p.drawText(right ? area.right() + 1 - w : area.left(), baseline, elided);
        return;
    }
    const QString before = elided.left(at);
    const QString dots = elided.mid(at, len);
    const QString after = elided.mid(at + len);
    const int wb = fm.horizontalAdvance(before);
    const int wd = fm.horizontalAdvance(dots);
    const int wa = fm.horizontalAdvance(after);
    // Nothing stands before the ellipsis in this mode, so the tail is set against the right edge
    // and the dots directly left of it, whatever the alignment.
    if (m_mode == Qt::ElideLeft) {
        const int xa = area.right() + 1 - wa;
        p.drawText(xa, baseline, after);
        p.drawText(xa - wd, baseline, dots);
        return;
    }
    int x = right ? area.right() + 1 - (wb + wd + wa) : area.left();
    p.drawText(x, baseline, before);
    x += wb;
    p.drawText(x, baseline, dots);
    x += wd;
    p.drawText(x, baseline, after);
}
