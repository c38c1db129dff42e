#include "Widget/Setting/Production/debugwidget.h"

DebugWidget::DebugWidget(QWidget* parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DebugWidget"));
    resize(800, 931);
}
