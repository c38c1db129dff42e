#pragma once

#include "Widget/basewidget.h"

#include <QList>
#include <QPair>

#include <memory>

class IParamGeneration;
class QLabel;
class QVBoxLayout;
class StatusButton;

class Ui_ParamCaliWidget
{
public:
    QLabel* label_status = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    StatusButton* widget_pressureCali = nullptr;
    StatusButton* widget_ntcCali = nullptr;
    StatusButton* widget_ledCali = nullptr;
    StatusButton* widget_pumpCali = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The calibration tab of the production menu: the pressure-sensor, NTC, LED
// and pump period calibrations of the main board, one row each, with their
// outcome kept in the production status record.
class ParamCaliWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit ParamCaliWidget(QWidget* parent = nullptr);
    ~ParamCaliWidget() override;

    // Replaces the calibration driver (the page owns it).
    void setParamGeneration(IParamGeneration* driver);

    const Ui_ParamCaliWidget& form() const { return *ui; }

    void showPreParam(const QList<float>& values);
    void showLedCur(const QList<int>& currents);
    void showPumpVT(const QList<QPair<int, int> >& pairs);
    void initStatus();
    void initParam();

public slots:
    void slotPressureCali();
    void slotNtcCali();
    void slotLedCali();
    void slotPumpCali();
    void slotCheckCardEnd(QString stateInfo);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The card check of a pump calibration: 1 passed and the sample added,
    // 2 refused, pulled or never answered.
    int runCardCheck();

    Ui_ParamCaliWidget* ui;
    std::unique_ptr<IParamGeneration> m_paramGeneration;
    int m_checkCardState = 0;
    // Set while this page waits for the card check it started: only that
    // check's result is taken.
    bool m_cardCheckOwn = false;
};
