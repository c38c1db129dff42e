#include "Widget/Setting/Production/agingwidget.h"

AgingWidget::AgingWidget(QWidget* parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AgingWidget"));
    resize(800, 931);
}
