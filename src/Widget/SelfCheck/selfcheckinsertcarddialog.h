#pragma once

#include "Widget/Dialog/basedialog.h"

class IconButton;
class QFrame;
class QLabel;

// The code-scan failure box of the self-check insert-card page: Continue
// runs the self-check without the card's code, Cancel gives up.
class SelfCheckInsertCardDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit SelfCheckInsertCardDialog(QWidget* parent = nullptr);

    void setInfo(QString text) override;

    // False on every show; true only after Continue.
    bool continueClicked = false;

private slots:
    void on_pushButton_Continue_clicked();
    void on_pushButton_Cancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void retranslateUi();

    QFrame* m_frame = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_message2 = nullptr;
    QLabel* m_message3 = nullptr;
    IconButton* m_cancel = nullptr;
    IconButton* m_continue = nullptr;
};
