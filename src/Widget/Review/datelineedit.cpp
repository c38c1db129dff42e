/*
 * Announces left and right presses through clicked() before the normal line edit handling.
 */
#include "Widget/Review/datelineedit.h"

#include <QMouseEvent>

void DateLineEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit clicked();
    QLineEdit::mousePressEvent(event);
}
