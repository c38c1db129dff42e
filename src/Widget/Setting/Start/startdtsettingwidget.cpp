#include "Widget/Setting/Start/startdtsettingwidget.h"

StartDtSettingWidget::StartDtSettingWidget(QWidget* parent) : BaseWidget(parent)
{
    resize(800, 1280);
}
