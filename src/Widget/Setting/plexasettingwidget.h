#pragma once

#include "Widget/Setting/serveraddressrows.h"
#include "Widget/basewidget.h"

#include <QString>

class IconButton;
class IpWidget;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QHideEvent;
class QLabel;
class QLineEdit;
class QRadioButton;
class QShowEvent;
class WarningLabel;

// The form of the data-hub settings page, built in code.
class Ui_PlexaSettingWidget : public ServerAddressRows
{
public:
    QLabel* label = nullptr;
    QWidget* methodWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_5 = nullptr;
    QRadioButton* radioButton_Auto = nullptr;
    QRadioButton* radioButton_Manual = nullptr;
    QCheckBox* checkBox_invalidResult = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

// Page 17: how the data-hub link finds the hub (discovery or a set address
// and port) and whether invalid results go to the hub too. The page starts
// the hub link when it is built (once, with the main window), makes it
// reconnect on a save and stops it when it is destroyed.
class PlexaSettingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit PlexaSettingWidget(QWidget* parent = nullptr);
    ~PlexaSettingWidget() override;

    const Ui_PlexaSettingWidget& form() const { return *ui; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_OK_clicked();
    void on_radioButton_Auto_toggled(bool checked);
    void on_radioButton_Manual_toggled(bool checked);
    void on_lineEdit_port_textChanged(const QString& text);
    void on_pushButton_back_clicked();
    void on_checkBox_invalidResult_toggled(bool checked);
    void slotTcpConnected(bool bConnected);
    void slotUploadResultEnd(bool bSuccess);

private:
    void initFace();
    void initPlexaThread();
    void startPlexaThread();
    void showTypeIpPort();
    void showManuInfo();
    void showPoint(bool b);
    void setIpAndPortEnable(bool b);
    void setOKbtnText(bool b);
    void clearIpAndPort();
    // The disabled fields show the hub the link is connected to, if any.
    void showConnectedHub(const char* logFormat);
    void updateLayoutDirection();

    Ui_PlexaSettingWidget* ui = nullptr;
    // Unsaved edits: only decides whether Back asks first.
    bool bIsModified = false;
};
