#pragma once

#include "Widget/Dialog/basedialog.h"

class QFrame;
class QLabel;
class IconButton;

// The shared one-button message box, with a warning or success icon. In
// right-to-left layout a line that begins with an error code shows the code
// after the text.
class OKInformationDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit OKInformationDialog(QWidget* parent = nullptr);

    void setInfo(QString info) override;
    void setIconType(BaseDialog::DlgType type) override;
    void setBtnVisible(bool visible);
    QString message() const;

signals:
    void sigOkClicked();

private slots:
    void on_pushButton_OK_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void restoreOkButton();
    void retranslateUi();

    QFrame* m_frame = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_message = nullptr;
    IconButton* m_ok = nullptr;
};
