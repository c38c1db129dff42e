#pragma once

#include "Widget/basewidget.h"

class DateLineEdit;
class IconButton;
class QComboBox;
class QGridLayout;
class QLabel;

// The widgets of the QC query page, built in code.
class Ui_QCQueryWidget
{
public:
    QLabel* label = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* comboBox_qualityControlProject = nullptr;
    QLabel* label_4 = nullptr;
    DateLineEdit* lineEdit_startTime = nullptr;
    QLabel* label_5 = nullptr;
    DateLineEdit* lineEdit_endTime = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_query = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 22: the stored QC runs narrowed by panel and a date range. Search
// hands the three conditions to the QC query results page; every visit
// starts with any panel and no dates.
class QCQueryWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QCQueryWidget(QWidget* parent = nullptr);
    ~QCQueryWidget() override;

    const Ui_QCQueryWidget& form() const { return *ui; }

public slots:
    void on_pushButton_query_clicked();
    void on_pushButton_back_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void updateInputAlignment();

    Ui_QCQueryWidget* ui = nullptr;
};
