#pragma once

#include "Widget/basewidget.h"

class IconButton;
class IpWidget;
class QButtonGroup;
class QComboBox;
class QHideEvent;
class QLabel;
class QRadioButton;
class QShowEvent;
class QWidget;
class WarningLabel;
class WiredNetworkDetailDialog;

// The form of the wired network page, built in code.
class Ui_WiredNetworkWidget
{
public:
    QLabel* label_8 = nullptr;
    QLabel* label_type = nullptr;
    QComboBox* comboBox_networkType = nullptr;
    QLabel* label_5 = nullptr;
    QRadioButton* radioButton_AutoIP = nullptr;
    QRadioButton* radioButton_UseIP = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    WarningLabel* label_IP_point = nullptr;
    IpWidget* widget_ip = nullptr;
    QLabel* labelIP_warning = nullptr;
    WarningLabel* label_Port_point = nullptr;
    IpWidget* widget_mask = nullptr;
    QLabel* labelNetmask_warning = nullptr;
    QLabel* label_4 = nullptr;
    IpWidget* widget_gw = nullptr;
    // The name-server block: kept hidden, the page never uses it.
    QWidget* widget_dnsType = nullptr;
    QRadioButton* radioButton_AutoDNS = nullptr;
    QRadioButton* radioButton_UseDNS = nullptr;
    QButtonGroup* buttonGroup_dns = nullptr;
    QLabel* label_dns1 = nullptr;
    IpWidget* widget_dns1 = nullptr;
    QLabel* label_dns2 = nullptr;
    IpWidget* widget_dns2 = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_detail = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

// Page 15: the wired card "eth0". The operator chooses the wired or the
// wireless network, an automatic (DHCP) or a manual address, sees what the
// card has now and its details, and stores the choice. Everything goes
// through the wired-card controller; nothing here restarts the program.
class WiredNetworkWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit WiredNetworkWidget(QWidget* parent = nullptr);
    ~WiredNetworkWidget() override;

    const Ui_WiredNetworkWidget& form() const { return *ui; }
    WiredNetworkDetailDialog* detailDialog() const { return m_detailDialog; }

public slots:
    void slotDhcpEnd(bool ok);
    void slotIpChange(QString ip);
    void slotMaskChange(QString mask);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_comboBox_networkType_currentIndexChanged(int index);
    void on_radioButton_AutoIP_toggled(bool checked);
    void on_radioButton_UseIP_toggled(bool checked);
    void on_pushButton_OK_clicked();
    void on_pushButton_detail_clicked();
    void on_pushButton_back_clicked();

private:
    void initFace();
    void initNetworkAndRadioButton();
    void hideDNSMessage();
    void clearIpText();
    void setIpWidgetEnable(bool enable);
    void showNetInfo();
    void showManuIpInfo();
    // The manual method with its address, all or none; true when stored.
    [[nodiscard]] bool saveIpToIni(QString ip, QString mask, QString gw);
    void setOkCaption(bool automatic);
    void updateLayoutDirection();
    // OK's work; the message to show, empty for none; *ok for its icon.
    QString saveChoice(bool* ok);

    Ui_WiredNetworkWidget* ui = nullptr;
    WiredNetworkDetailDialog* m_detailDialog = nullptr;
};
