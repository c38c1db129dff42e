#pragma once

#include "Widget/Dialog/basedialog.h"

#include <QStringList>

class IconButton;
class QFrame;
class QLabel;

// The address, mask and gateway of the Wi-Fi card in a small table.
class WirelessNetworkDetailDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit WirelessNetworkDetailDialog(QWidget* parent = nullptr);

    // Exactly three values (address, mask, gateway) fill the value cells;
    // any other list leaves them. Shows the dialog without blocking.
    void setWirelessNetworkDetail(QStringList values);

    QLabel* valueLabel(int row) const { return m_values[row]; }

private slots:
    void on_pushButton_OK_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QFrame* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_headName = nullptr;
    QLabel* m_headValue = nullptr;
    QLabel* m_names[3] = {};
    QLabel* m_values[3] = {};
    IconButton* m_ok = nullptr;
};
