#pragma once

#include "Widget/QC/qcreportview.h"

// Page 40: the QC run just stored (the page parameter is its id). It ends
// the testing state; Finish leaves only once the used card is out. Leaving
// the page clears the QC run record for the next run.
class QCTestResultWidget : public QCReportView
{
    Q_OBJECT

public:
    explicit QCTestResultWidget(QWidget* parent = nullptr);

public slots:
    void slotShowQCResult();

private slots:
    void on_pushButton_Finish_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
