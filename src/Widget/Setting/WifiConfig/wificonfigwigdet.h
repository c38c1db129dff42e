#pragma once

#include "Widget/basewidget.h"

#include <QTimer>

class IconButton;
class QButtonGroup;
class QLabel;
class QRadioButton;
class QShowEvent;

// The form of the Wi-Fi function page, built in code.
class Ui_WifiConfigWigdet
{
public:
    QLabel* label = nullptr;
    QRadioButton* radioButton_enable = nullptr;
    QRadioButton* radioButton_disable = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

// Page 58: enables or hides the instrument's Wi-Fi function
// ([AreaConfig] WifiEnable). A save also sends the network settings back to
// the wired page ([Network] NetworkPage 0) and restarts the program, since
// start-up is what brings Wi-Fi up or leaves it off.
class WifiConfigWigdet : public BaseWidget
{
    Q_OBJECT

public:
    explicit WifiConfigWigdet(QWidget* parent = nullptr);
    ~WifiConfigWigdet() override;

    const Ui_WifiConfigWigdet& form() const { return *ui; }
    bool isChanged() const { return m_changed; }
    // The pause between a save and the restart (2000 ms).
    void setRestartDelay(int ms) { m_restartTimer.setInterval(ms); }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_radioButton_enable_toggled(bool checked);
    void on_radioButton_disable_toggled(bool checked);
    void on_pushButton_OK_clicked();
    void on_pushButton_back_clicked();

private:
    void initUI();
    void showStoredValue();

    Ui_WifiConfigWigdet* ui = nullptr;
    // A radio button changed since the last save or Back: Back asks first.
    bool m_changed = false;
    QTimer m_restartTimer;
};
