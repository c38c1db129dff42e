#pragma once

#include "Widget/basewidget.h"

// The instrument-parameter page (page 49 and a production tab): identity and the screen, touch and camera checks.
// Interim: an empty page until it is built.
class DebugWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit DebugWidget(QWidget* parent = nullptr);
};
