#pragma once

#include "Widget/Setting/serveraddressrows.h"
#include "Widget/basewidget.h"

#include <QString>

class IconButton;
class IpWidget;
class QGridLayout;
class QLabel;
class QLineEdit;
class QShowEvent;
class WarningLabel;

// The form of the LIS settings page, built in code.
class Ui_ListSettingWidget : public ServerAddressRows
{
public:
    QLabel* label = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

// Page 59: address and port of the laboratory information system. The page
// starts the LIS link when it is built (once, with the main window); saving
// makes the running link reconnect to the new address.
class ListSettingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit ListSettingWidget(QWidget* parent = nullptr);
    ~ListSettingWidget() override;

    void showIpWarning(bool visible);
    void showPortWarning(bool visible);

    const Ui_ListSettingWidget& form() const { return *ui; }

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_back_clicked();
    void on_lineEdit_port_textChanged(const QString& text);
    void slotConnect(bool bConnected);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateLayoutDirection();

    Ui_ListSettingWidget* ui = nullptr;
    // Unsaved edits: only decides whether Back asks first.
    bool bIsModified = false;
};
