#pragma once

#include "Widget/basewidget.h"

// The blood-typing simulation page: stored photographs re-analysed in bulk.
// Interim: an empty page until it is built.
class BloodTypeSimulationWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit BloodTypeSimulationWidget(QWidget* parent = nullptr);
};
