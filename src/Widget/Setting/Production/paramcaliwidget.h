#pragma once

#include "Widget/basewidget.h"

// The calibration page: the four factory calibrations of the main board.
// Interim: an empty page until it is built.
class ParamCaliWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit ParamCaliWidget(QWidget* parent = nullptr);
};
