#include "Widget/Setting/Start/startlansetting.h"

StartLanSetting::StartLanSetting(QWidget* parent) : QWidget(parent)
{
    resize(800, 1280);
}
