#pragma once

#include "Widget/QC/qcreportview.h"

// Page 44: one stored QC run opened from a list. The page parameter is
// [origin, id]; Back returns to the list it came from (origin 0 the QC home
// page, otherwise the query results). It leaves the instrument alone.
class QCResultDetailWidget : public QCReportView
{
    Q_OBJECT

public:
    explicit QCResultDetailWidget(QWidget* parent = nullptr);

public slots:
    void slotShowQCResult();

private slots:
    void on_pushButton_back_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
