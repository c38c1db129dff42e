#include "Widget/Setting/Production/_4gwidget.h"

_4GWidget::_4GWidget(QWidget* parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("_4GWidget"));
    resize(800, 931);
}
