#pragma once

#include "Widget/basewidget.h"

// The 4G modem test page: ICCID, registration and signal over the AT port.
// Interim: an empty page until it is built.
class _4GWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit _4GWidget(QWidget* parent = nullptr);
};
