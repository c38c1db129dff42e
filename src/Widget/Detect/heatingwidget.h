#pragma once

#include "ElecBox/elecframe.h"
#include "Widget/basewidget.h"

#include <QTimer>

#include <atomic>

class QMovie;
class Ui_HeatingWidget;

// Heating (page 3): shows the test in progress under the heating animation,
// (re)starts the card heater and waits for the board's report that heating
// is done, then opens the add-sample page that fits the card. No report
// within 180 s gives "E017".
class HeatingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit HeatingWidget(QWidget* parent = nullptr);
    ~HeatingWidget() override;

    void clearAllLabel();
    // The heater callback; called in the main-board link's thread.
    void setTemp(WidgetParam param);

    QTimer* heatTimer() { return &m_heatTimer; }
    QMovie* movie() const { return m_movie; }

public slots:
    void slotPullCard();

private slots:
    void heatTimerout();
    void heatingDone();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void showTestInfo();
    void applyLayoutDirection();

    Ui_HeatingWidget* ui = nullptr;
    QTimer m_heatTimer;
    QMovie* m_movie = nullptr;
    // Shown state as the link thread may read it.
    std::atomic<bool> m_shown{false};
};
