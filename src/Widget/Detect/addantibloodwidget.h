#pragma once

#include "Widget/basewidget.h"

#include <QTimer>

class QStackedWidget;
class Ui_AddAntiBloodWidget;

// Adding anticoagulated whole blood (page 6). A blood-typing card gets its
// own two-step guide, turned every 8 s; every other card the coagulation
// guide. The add-sample window is that of AddSampleWidget.
class AddAntiBloodWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit AddAntiBloodWidget(QWidget* parent = nullptr);
    ~AddAntiBloodWidget() override;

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

    Ui_AddAntiBloodWidget* ui = nullptr;
    QTimer m_countdownTimer;
    QTimer m_guideTimer;
    int m_tickCount = 0;
    int m_totalSeconds = 1800;
    bool m_bIsReminder = true;
    int m_reminderFre = 150;
};
