#include "Widget/Setting/Production/paramcheckwidget.h"

ParamCheckWidget::ParamCheckWidget(QWidget* parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ParamCheckWidget"));
    resize(800, 931);
}
