/*
 * Paints the combo box in two steps, frame and arrow first and then the label, with the label's
 * text shortened to the width the style gives the edit field.
 */
#include "Widget/RedefineWidget/RedefWidget/elidingcombobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

QRect ElidingComboBox::textField() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

QString ElidingComboBox::shownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, textField().width());
}

void ElidingComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Changes the text in this local option alone; currentText() and the item keep the full
    // string.
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
