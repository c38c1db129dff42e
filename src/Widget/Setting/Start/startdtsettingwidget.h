#pragma once

#include "Widget/basewidget.h"

// A page of the first-start wizard (being built).
class StartDtSettingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit StartDtSettingWidget(QWidget* parent = nullptr);

signals:
    void sigPageSw(int page);
};
