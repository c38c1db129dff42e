/*
 * Announces the end of an edit before the base class handles the focus loss.
 */
#include "Widget/RedefineWidget/RedefWidget/rangelineedit.h"

RangeLineEdit::RangeLineEdit(QWidget* parent) : QLineEdit(parent) {}

void RangeLineEdit::focusOutEvent(QFocusEvent* event)
{
    emit editFinshed();
    QLineEdit::focusOutEvent(event);
}
