#pragma once

#include "Widget/basewidget.h"

class IconButton;

// Page 54: one button that, once confirmed, discards the touch-screen
// calibration and reboots, so that the start script calibrates the touch
// screen before the program starts again. No menu asks for this page; the
// advanced maintenance page offers the same on a tile of its own.
class ScreenCaliWidget : public BaseWidget
{
    Q_OBJECT

public:
    // The page's buttons, built in code.
    struct Form
    {
        IconButton* pushButton_screen_cali = nullptr;
        IconButton* pushButton_back = nullptr;
    };

    explicit ScreenCaliWidget(QWidget* parent = nullptr);
    ~ScreenCaliWidget() override;

    const Form& form() const { return *m_form; }

private slots:
    void on_pushButton_screen_cali_clicked();
    void on_pushButton_back_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    Form* m_form = nullptr;
};
