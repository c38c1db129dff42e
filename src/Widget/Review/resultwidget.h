#pragma once

#include "Widget/Review/resulttablewidget.h"

// Page 5, the review list: every visible stored result, newest first, with
// delete, search, details and manual LIS upload of the selected one.
class ResultWidget : public ResultTableWidget
{
    Q_OBJECT

public:
    explicit ResultWidget(QWidget* parent = nullptr);

    void on_pushButton_btn1_clicked() override;
    void on_pushButton_btn2_clicked() override;
    void on_pushButton_btn3_clicked() override;
    void on_pushButton_btn4_clicked() override;

protected:
    bool recordSet(qx::QxSqlQuery& set) override;
    void enableActions(bool any) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
