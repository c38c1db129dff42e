#pragma once

#include "Widget/basewidget.h"

class DateLineEdit;
class IconButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

// The widgets of the query page, built in code.
class Ui_QueryWidget
{
public:
    QLabel* label_6 = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QComboBox* comboBox_animalType = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* lineEdit_sampleNumber = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* comboBox_detectType = nullptr;
    QLabel* label_4 = nullptr;
    DateLineEdit* lineEdit_startTime = nullptr;
    QLabel* label_5 = nullptr;
    DateLineEdit* lineEdit_endTime = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_query = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 13: the operator narrows the stored patient results by species,
// sample ID, test and a date range. Search hands the five conditions to the
// query results page; the form opens blank on every visit.
class QueryWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QueryWidget(QWidget* parent = nullptr);
    ~QueryWidget() override;

    void updateInputAlignment();
    const Ui_QueryWidget& form() const { return *ui; }

public slots:
    void on_pushButton_back_clicked();
    void on_pushButton_query_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();

    Ui_QueryWidget* ui = nullptr;
};
