/*
 * Draws a text into a transparent pixmap of the label's present size and shows that as its
 * picture, so after a resize the text has to be drawn again to fit.
 */
#include "Widget/RedefineWidget/RedefWidget/redeflabel.h"

#include <QPainter>
#include <QPixmap>

RedefLabel::RedefLabel(QWidget* parent) : QLabel(parent) {}

void RedefLabel::drawText(QString text)
{
    QPixmap pix(size());
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QColor("#4D4D4D"));
    QFont f = p.font();
    f.setPointSize(17);
    p.setFont(f);
    const int tw = p.fontMetrics().horizontalAdvance(text);
    const int th = p.fontMetrics().height();
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - tw;
    // drawText takes the baseline, so a height of 40 with a font height of 24 gives y = (40 + 12)
    // / 2 = 26.
    const int y = (pix.height() + th / 2) / 2;
    p.drawText(x, y, text);
    p.end();
    setPixmap(pix);
}
