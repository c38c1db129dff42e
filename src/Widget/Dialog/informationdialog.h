#pragma once

#include "Widget/Dialog/basedialog.h"

class QFrame;
class QLabel;
class IconButton;

// The shared two-button question box. Its answer (OK pressed) is the base's
// answer flag, reset at every showing.
class InformationDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit InformationDialog(QWidget* parent = nullptr);

    void setInfo(QString info) override;
    void setBtnText(const QString& okText, const QString& cancelText);
    QString message() const;

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void retranslateUi();

    QFrame* m_frame = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_message = nullptr;
    IconButton* m_cancel = nullptr;
    IconButton* m_ok = nullptr;
};
