#pragma once

#include "Widget/basewidget.h"

class DateLineEdit;
struct ProductionStatus;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StatusButton;
class TouchTest;

class Ui_DebugWidget
{
public:
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLineEdit* lineEdit_SNCode = nullptr;
    QPushButton* pushButton_SNCode = nullptr;
    QLineEdit* lineEdit_SNCode_In = nullptr;
    QPushButton* pushButton_SNCode_In = nullptr;
    QLineEdit* lineEdit_MacAddr = nullptr;
    QPushButton* pushButton_MacAddr = nullptr;
    DateLineEdit* lineEdit_ProduceDate = nullptr;
    QPushButton* pushButton_ProduceDate = nullptr;
    QLabel* label_kernel = nullptr;
    QLabel* label_kernel_verion = nullptr;
    QWidget* layoutWidget_chk = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    StatusButton* widget_color_chk = nullptr;
    StatusButton* widget_touch_chk = nullptr;
    StatusButton* widget_camera = nullptr;
    StatusButton* widget_qrcode = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The instrument's identity (serial numbers, MAC address, production date)
// and the end-of-line checks of screen colours, touch screen, camera and the
// built-in code. The page is left-to-right in every language.
class DebugWidget : public BaseWidget
{
    Q_OBJECT

public:
    // Which check started the running scan.
    enum ScanMode
    {
        CameraScan = 0,
        BuiltinCodeScan = 1,
    };

    explicit DebugWidget(QWidget* parent = nullptr);
    ~DebugWidget() override;

    const Ui_DebugWidget& form() const { return *ui; }
    TouchTest* touchTest() const { return m_touchTest; }

    // The refusal of a serial number or MAC address, empty when it is valid.
    static QString partnerSnError(const QString& sn);
    static QString internalSnError(const QString& sn);

public slots:
    void slotColorChk();
    void slotTouchChk();
    void slotCameraChk();
    void slotQrcodeChk();
    void slotTouchChkEnd(bool flag);
    void slotRecvCode(QString msg);
    void slotScanCodeFail();

private slots:
    void on_pushButton_SNCode_clicked();
    void on_pushButton_SNCode_In_clicked();
    void on_pushButton_MacAddr_clicked();
    void on_pushButton_ProduceDate_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startScan(ScanMode mode);
    void saveSetting(const QString& key, const QString& text, const QString& done);
    void saveRecord(const ProductionStatus& status);

    Ui_DebugWidget* ui;
    TouchTest* m_touchTest = nullptr;
    int m_scanMode = CameraScan;
    // Set while a scan this page asked for is unanswered: a code meant for
    // another page's scan must not pass a check here.
    bool m_scanPending = false;
};
