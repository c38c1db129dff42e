#pragma once

#include "Widget/Detect/testresultdetailwidget.h"

class ResultWarningDlg;

// Page 10: the report of the test just finished (the page parameter is its
// id). It ends the testing state, hands the report to the data hub and the
// LIS, warns once per showing about results beyond the measuring limits and
// closes the test when it hides. Finish leaves only once the card is out.
class TestResultWidget : public TestResultDetailWidget
{
    Q_OBJECT

public:
    explicit TestResultWidget(QWidget* parent = nullptr);

    void showWarnningDlg(QStringList results) override;
    void newPid();
    ResultWarningDlg* warningDlg() const { return m_warningDlg; }

public slots:
    void showTestResult();

private slots:
    void on_pushButton_Finish_clicked() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ResultWarningDlg* m_warningDlg = nullptr;
};
