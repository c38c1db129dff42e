#pragma once

#include "Widget/Dialog/basedialog.h"

class IconButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QRadioButton;

// The form of the import selection dialog, built in code.
class Ui_ImportSelectDialog
{
public:
    QFrame* frame = nullptr;
    QLabel* label_2 = nullptr;
    QRadioButton* radioButton_data = nullptr;
    QRadioButton* radioButton_code = nullptr;
    QLabel* label_3 = nullptr;
    IconButton* pushButton_Cancel = nullptr;
    IconButton* pushButton_OK = nullptr;
    QButtonGroup* buttonGroup = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// Asks which import the user wants: the data of an export (m_importType 0)
// or card-code packages (1). Starts nothing: the owner reads m_bOk and
// m_importType once exec has returned. The choice stays between openings;
// the OK flag is cleared at every opening.
class ImportSelectDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit ImportSelectDialog(QWidget* parent = nullptr);
    ~ImportSelectDialog() override;

    const Ui_ImportSelectDialog& form() const { return *ui; }

    int m_importType = 0;
    bool m_bOk = false;

private slots:
    void on_radioButton_data_toggled(bool checked);
    void on_radioButton_code_toggled(bool checked);
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui_ImportSelectDialog* ui = nullptr;
};
