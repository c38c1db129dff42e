#pragma once

#include "Widget/basewidget.h"

class IconButton;
class QLabel;
class QLineEdit;
class WarningLabel;

// The form of the access-code page, built in code.
class Ui_AdvancedMaintenancePasswordWidget
{
public:
    IconButton* pushButton_back = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEdit_pasword = nullptr;
    IconButton* pushButton_OK = nullptr;
    QLabel* label_warning = nullptr;
    WarningLabel* label_imput_pw = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 18: the operator types a service access code; OK compares it with
// the codes of the settings, grants the level the code gives and asks for
// the page it opens. An empty entry shows a red hint, a wrong one a box.
// The entry is cleared whenever the page hides, so no code stays in it.
class AdvancedMaintenancePasswordWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit AdvancedMaintenancePasswordWidget(QWidget* parent = nullptr);
    ~AdvancedMaintenancePasswordWidget() override;

    const Ui_AdvancedMaintenancePasswordWidget& form() const { return *ui; }

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_back_clicked();
    void on_lineEdit_pasword_textChanged(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void updatePasswordInputDirection();

    Ui_AdvancedMaintenancePasswordWidget* ui = nullptr;
};
