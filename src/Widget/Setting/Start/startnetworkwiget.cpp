#include "Widget/Setting/Start/startnetworkwiget.h"

StartNetworkWiget::StartNetworkWiget(QWidget* parent) : QWidget(parent)
{
    resize(800, 1280);
}
