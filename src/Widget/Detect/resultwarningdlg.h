#pragma once

#include "Widget/Dialog/basedialog.h"

class IconButton;
class QFrame;
class QLabel;
class QVBoxLayout;

// The widgets of the out-of-range warning, built in code.
class Ui_ResultWarningDlg
{
public:
    QFrame* frame = nullptr;
    QLabel* label = nullptr;
    QLabel* label_Tips = nullptr;
    QFrame* frame_result_warning = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label_Tips_2 = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* label_9 = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// Shown modally by the test result page when a result lies beyond the
// measuring limits; OK closes it.
class ResultWarningDlg : public BaseDialog
{
    Q_OBJECT

public:
    explicit ResultWarningDlg(QWidget* parent = nullptr);
    ~ResultWarningDlg() override;

    const Ui_ResultWarningDlg& form() const { return *ui; }

private slots:
    void on_pushButton_OK_clicked();

private:
    void initUI();

    Ui_ResultWarningDlg* ui = nullptr;
};
