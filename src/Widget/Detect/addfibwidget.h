#pragma once

#include "Widget/basewidget.h"

#include <QTimer>

class Ui_AddFibWidget;

// Adding whole blood for the FIB item (page 8): diluted first, then added;
// the two guide pages turn every 8 s. The add-sample window is that of
// AddSampleWidget.
class AddFibWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit AddFibWidget(QWidget* parent = nullptr);
    ~AddFibWidget() override;

    QTimer* countdownTimer() { return &m_countdownTimer; }
    QTimer* guideTimer() { return &m_guideTimer; }
    int tickCount() const { return m_tickCount; }

public slots:
    void slotPullCard();

private slots:
    void on_pushButton_startDetect_clicked();
    void on_pushButton_back_clicked();
    void onCountdownTick();
    void onGuideTurn();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void showTestInfo();
    void circleProgressShow();
    void setCircleProgressBar(int tick);
    void setProgressbarText(int secondsLeft);
    void startTest();
    void applyLayoutDirection();

    Ui_AddFibWidget* ui = nullptr;
    QTimer m_countdownTimer;
    int m_tickCount = 0;
    int m_totalSeconds = 1800;
    bool m_bIsReminder = true;
    int m_reminderFre = 150;
    QTimer m_guideTimer;
};
