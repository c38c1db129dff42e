#pragma once

#include "Widget/basewidget.h"

#include <QList>

#include <memory>

class IParamCheck;
class QLabel;
class QVBoxLayout;
class StatusButton;

class Ui_ParamCheckWidget
{
public:
    QLabel* label_status = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    StatusButton* widget_pressureChk = nullptr;
    StatusButton* widget_hTempPressureChk = nullptr;
    StatusButton* widget_ntcChk = nullptr;
    StatusButton* widget_ledChk = nullptr;
    StatusButton* widget_pumpChk = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The check tab of the production menu: the five checks of a calibrated main
// board, each allowed once its calibration passed; statuses and measured
// values kept in the production status record.
class ParamCheckWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit ParamCheckWidget(QWidget* parent = nullptr);
    ~ParamCheckWidget() override;

    // Replaces the check driver (the page owns it).
    void setParamCheck(IParamCheck* driver);

    const Ui_ParamCheckWidget& form() const { return *ui; }

    void initStatus();

public slots:
    void slotPressureChk();
    void slothTempPressureChk();
    void slotNtcChk();
    void slotLedChk();
    void slotPumpChk();
    void slotCheckCardEnd(QString stateInfo);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pressureCheck(bool highTemp);
    int runCardCheck();

    Ui_ParamCheckWidget* ui;
    std::unique_ptr<IParamCheck> m_paramCheck;
    int m_checkCardState = 0;
    // Set while this page waits for the card check it started.
    bool m_cardCheckOwn = false;
};
