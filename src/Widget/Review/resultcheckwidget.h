#pragma once

#include "Widget/Review/resultqueryconditions.h"
#include "Widget/Review/resulttablewidget.h"

#include "Database/qx/QxSqlQuery.h"

// Page 14, the query results: the visible stored results that match the
// conditions of the query page, newest first, with Back in place of Search.
class ResultCheckWidget : public ResultTableWidget
{
    Q_OBJECT

public:
    explicit ResultCheckWidget(QWidget* parent = nullptr);

    // The query for the current conditions, `suffix` appended, every value
    // bound.
    qx::QxSqlQuery createQueryCondition(QString suffix);

    void on_pushButton_btn1_clicked() override;
    void on_pushButton_btn2_clicked() override;
    void on_pushButton_btn3_clicked() override;
    void on_pushButton_btn4_clicked() override;

    ResultQueryConditions queryConditionList;

protected:
    bool recordSet(qx::QxSqlQuery& set) override;
    void enableActions(bool any) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
