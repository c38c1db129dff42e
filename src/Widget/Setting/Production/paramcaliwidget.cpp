#include "Widget/Setting/Production/paramcaliwidget.h"

ParamCaliWidget::ParamCaliWidget(QWidget* parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ParamCaliWidget"));
    resize(800, 931);
}
