#include "Widget/Setting/Production/rndwidget.h"

RNDWidget::RNDWidget(QWidget* parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RNDWidget"));
    resize(800, 931);
}
