#pragma once

#include "Widget/basewidget.h"

// The ageing page: normal- and high-temperature ageing runs.
// Interim: an empty page until it is built.
class AgingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit AgingWidget(QWidget* parent = nullptr);
};
