#pragma once

#include "Widget/basewidget.h"

// The R&D page (page 48 and a production tab): offline re-analysis, results by hand, the R&D flags.
// Interim: an empty page until it is built.
class RNDWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit RNDWidget(QWidget* parent = nullptr);
};
