#pragma once

#include "Widget/QC/qcreporttablewidget.h"

// Page 21, the QC home page: every listed QC run, newest first, with
// delete, search and the start of a new QC run.
class QCResultWidget : public QCReportTableWidget
{
    Q_OBJECT

public:
    explicit QCResultWidget(QWidget* parent = nullptr);

    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_delete = nullptr;
    IconButton* pushButton_query = nullptr;
    IconButton* pushButton_qualityControlTest = nullptr;

public slots:
    void on_pushButton_back_clicked();
    void on_pushButton_query_clicked();
    void on_pushButton_qualityControlTest_clicked();

protected:
    void getAllPage() override;
    QList<QSharedPointer<QCReport>> getPageResults(int page) override;
    int detailOrigin() const override { return 0; }
    int errorDetailOrigin() const override { return 2; }
    void showEvent(QShowEvent* event) override;

private:
    void initFace();
};
