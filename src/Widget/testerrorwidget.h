#pragma once

#include "Widget/basewidget.h"

#include <QMap>
#include <QString>

class Ui_TestErrorWidget;

// The end page of a failed run (page 11; page 57 for QC runs and
// self-checks): shows the error code with its message, or the description
// of a blood-typing failure, stores the failed run as an error report (test
// or QC by the run mode) with its raw-data file, records device-fault codes
// (those with a ".") as test faults, and on Finish, once the card is out,
// returns to the first page of the workflow that ran. Leaving the page
// prepares the test state for the next run.
class TestErrorWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit TestErrorWidget(QWidget* parent = nullptr);
    ~TestErrorWidget() override;

    void saveTestErrorResult(QString text);
    void saveQCErrorResult(QString text);
    void saveErrorCode(QString code);

    QMap<QString, QString> codeTexts() const { return m_codeMap; }

public slots:
    void on_pushButton_Finish_clicked();
    void slotErrorCode(QString eCode);
    void slotPullCard();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Ui_TestErrorWidget* ui = nullptr;
    QMap<QString, QString> m_codeMap;
};
