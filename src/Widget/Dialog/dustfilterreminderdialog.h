#pragma once

#include "Widget/Dialog/basedialog.h"

class IconButton;
class QLabel;

// Asks whether the dust filter, due for more than 30 days, has been
// replaced: exec() gives Accepted for "Replaced" and Rejected for "Later".
class DustFilterReminderDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit DustFilterReminderDialog(QWidget* parent = nullptr);

private slots:
    void on_pushButton_later_clicked();
    void on_pushButton_replaced_clicked();

private:
    void retranslateUi();

    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    IconButton* m_later = nullptr;
    IconButton* m_replaced = nullptr;
};
