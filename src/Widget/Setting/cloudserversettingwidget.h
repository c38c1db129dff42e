#pragma once

#include "Widget/basewidget.h"

#include <QString>

class IconButton;
class IpWidget;
class QButtonGroup;
class QHBoxLayout;
class QHideEvent;
class QLineEdit;
class QMovie;
class QRadioButton;
class QShowEvent;
class QTimer;

// The form of the cloud service test page, built in code.
class Ui_CloudServerSettingWidget
{
public:
    QLabel* label_title = nullptr;
    QRadioButton* radioButton_enableCloudServer = nullptr;
    QRadioButton* radioButton_enableTestCloudServer = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QLabel* label_signal = nullptr;
    QLabel* label_signalValue = nullptr;
    QLabel* label_ping = nullptr;
    QLabel* label_pingStatus = nullptr;
    QLabel* label_ipAddr = nullptr;
    IpWidget* widget_ip = nullptr;
    QLabel* label_port = nullptr;
    QLineEdit* lineEdit_port = nullptr;
    QWidget* widget_pingButtons = nullptr;
    QHBoxLayout* horizontalLayout_ping = nullptr;
    IconButton* pushButton_Ping_4G = nullptr;
    IconButton* pushButton_Ping_WiFi = nullptr;
    IconButton* pushButton_Ping_Wired = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

// Page 30, the service page "Cloud Test": the production cloud server or a
// test server (address and port), reachability tests of the 4G, Wi-Fi and
// wired links through the cloud library, and the 4G signal strength.
//
// Built once with the main window; building it creates the cloud folders
// and, 10000 ms later, starts the cloud business with the server chosen at
// that time. A server saved here takes effect at the next start.
class CloudServerSettingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit CloudServerSettingWidget(QWidget* parent = nullptr);
    ~CloudServerSettingWidget() override;

    const Ui_CloudServerSettingWidget& form() const { return *ui; }

    // Bars of the 4G signal picture for a value of the library: 0 or less 0,
    // 1-4 1, 5-9 2, 10-15 3, 16-21 4, 22-31 5, above 31 0.
    static int signalBars(int value);
    static QString signalPicture(int bars);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_radioButton_enableCloudServer_toggled(bool checked);
    void on_radioButton_enableTestCloudServer_toggled(bool checked);
    void on_lineEdit_port_textChanged(const QString& text);
    void on_pushButton_back_clicked();
    void on_pushButton_OK_clicked();
    void on_pushButton_Ping_4G_clicked();
    void on_pushButton_Ping_WiFi_clicked();
    void on_pushButton_Ping_Wired_clicked();
    void slotInit4GLib();
    void slotPingEnd(bool ok);
    void signalOnTimeOut();

private:
    void initFace();
    void initCloudServer();
    void initCloudIniParam();
    void initCloudDir();
    void initCloudWidget();
    void showAddressRows(bool show);
    void resetPingStatusDisplay();
    void startPing(int type);
    void update4gStatus();

    Ui_CloudServerSettingWidget* ui = nullptr;
    QMovie* m_movie = nullptr;
    bool m_bIsModified = false;
    QTimer* m_signalTimer = nullptr;
    // The one-off start of the cloud business.
    QTimer* m_initLibTimer = nullptr;
    int m_serverType = 2;
    QString m_testIp;
    QString m_testPort;
    QString m_cloudIp;
    QString m_cloudPort;
    // The server read at construction: the one the cloud business gets.
    int m_libServerType = 2;
};
