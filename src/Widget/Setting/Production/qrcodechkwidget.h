#pragma once

#include "Widget/basewidget.h"

// The code-reader check page: the nine code-reader test cards.
// Interim: an empty page until it is built.
class QrcodeChkWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QrcodeChkWidget(QWidget* parent = nullptr);
};
