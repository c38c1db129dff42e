#pragma once

#include "Widget/Detect/testresultdetailwidget.h"

// Page 43: one stored patient result opened from the review list or the
// query results (page parameter [origin, id]); Back returns to the list as
// it was left.
class QueryDetailsWidget : public TestResultDetailWidget
{
    Q_OBJECT

public:
    explicit QueryDetailsWidget(QWidget* parent = nullptr);

    void showWarnningDlg(QStringList results) override;

public slots:
    void slotSetTestResult();
    void on_pushButton_Finish_clicked() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
