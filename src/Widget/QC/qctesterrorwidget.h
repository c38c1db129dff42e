#pragma once

#include "Widget/testerrorwidget.h"

// The error page of QC runs and self-checks (page 57): the test-error page
// under another page number. What it stores and where Finish leads follow
// the run mode, not the page number.
class QCTestErrorWidget : public TestErrorWidget
{
    Q_OBJECT

public:
    explicit QCTestErrorWidget(QWidget* parent = nullptr);
    ~QCTestErrorWidget() override;
};
