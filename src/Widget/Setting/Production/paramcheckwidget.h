#pragma once

#include "Widget/basewidget.h"

// The check page: the five checks of a calibrated main board.
// Interim: an empty page until it is built.
class ParamCheckWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit ParamCheckWidget(QWidget* parent = nullptr);
};
