#pragma once

#include "Widget/basewidget.h"

class IconButton;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

// The form of the control-board parameter page, built in code.
class Ui_McuParamWidget
{
public:
    QLabel* label_15 = nullptr;
    QGroupBox* groupBox = nullptr;
    QWidget* layoutWidget1 = nullptr;
    QGridLayout* gridLayout_pump = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* lineEdit_pump1_per = nullptr;
    QLineEdit* lineEdit_pump2_per = nullptr;
    QLineEdit* lineEdit_pump3_per = nullptr;
    QLineEdit* lineEdit_pump4_per = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout_led = nullptr;
    QLabel* ledLabels[10] = {};          // label_5 .. label_14: LED 1 .. 10
    QLineEdit* ledFields[10] = {};       // lineEdit_led1_light .. lineEdit_led10_light
    IconButton* pushButton_back = nullptr;

    QLineEdit* pumpField(int i) const
    {
        QLineEdit* const f[4] = {lineEdit_pump1_per, lineEdit_pump2_per, lineEdit_pump3_per, lineEdit_pump4_per};
        return f[i];
    }

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 52: the pump periods and LED brightness values of the main board's
// parameter block as the link last received it. Sends nothing to the board.
class McuParamWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit McuParamWidget(QWidget* parent = nullptr);
    ~McuParamWidget() override;

    const Ui_McuParamWidget& form() const { return *ui; }

    void showElecParam();

private slots:
    void on_pushButton_back_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setBackCaption();

    Ui_McuParamWidget* ui = nullptr;
};
