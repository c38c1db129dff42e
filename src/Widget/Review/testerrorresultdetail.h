#pragma once

#include "Widget/basewidget.h"

class IconButton;
class QLabel;

// The widgets of the error detail page, built in code.
class Ui_TestErrorDetailWidget
{
public:
    QLabel* label = nullptr;
    QLabel* label_icon = nullptr;
    QLabel* label_error = nullptr;
    QLabel* label_information = nullptr;
    IconButton* pushButton_Back = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 12: the error code and message of a stored result that ended in an
// error, a patient result (opened from the review list or the query
// results) or a QC run (from the QC result list or the QC query results).
// The page parameter is [origin, id]; Back returns to the list it came from.
class TestErrorDetailWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit TestErrorDetailWidget(QWidget* parent = nullptr);
    ~TestErrorDetailWidget() override;

    void showResult();
    const Ui_TestErrorDetailWidget& form() const { return *ui; }

public slots:
    void on_pushButton_Back_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Ui_TestErrorDetailWidget* ui = nullptr;
};
