#pragma once

#include "Widget/basewidget.h"

class QVBoxLayout;
class StatusButton;

class Ui_QrcodeChkWidget
{
public:
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    StatusButton* widget_left = nullptr;
    StatusButton* widget_right = nullptr;
    StatusButton* widget_top = nullptr;
    StatusButton* widget_buttom = nullptr;
    StatusButton* widget_centre = nullptr;
    StatusButton* widget_lowDensity = nullptr;
    StatusButton* widget_highDensity = nullptr;
    StatusButton* widget_bigSize = nullptr;
    StatusButton* widget_superSize = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The code-reader check page: nine test cards with codes printed off-centre,
// at low and high density and at big sizes, each read through the camera
// and compared with the code it must carry. Each row's outcome goes to the
// production record.
class QrcodeChkWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QrcodeChkWidget(QWidget* parent = nullptr);
    ~QrcodeChkWidget() override;

    const Ui_QrcodeChkWidget& form() const { return *ui; }

    // Reads one code and sets result to StatusButton::BtnPass or BtnFail.
    void qrcodeChk(const QString& expected, unsigned char& result);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void slotChkLeft();
    void slotChkRight();
    void slotChkTop();
    void slotChkButtom();
    void slotChkCentre();
    void slotChkLowDensity();
    void slotChkHighDensity();
    void slotChkBigSize();
    void slotChkSuperSize();
    void onScanCodeFail();

private:
    void checkRow(int row, const char* slotName);
    StatusButton* rowButton(int row) const;
    QString caption(int row) const;

    Ui_QrcodeChkWidget* ui;
    bool m_scanning = false;   // a scan of this page is in flight
    bool m_scanFailed = false; // ... and the camera service reported it failed
};
