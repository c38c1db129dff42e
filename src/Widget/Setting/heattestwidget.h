#pragma once

#include "ElecBox/elecframe.h"
#include "Widget/basewidget.h"

#include <QTimer>

#include <atomic>

class IconButton;
class QLabel;
class QPushButton;

// The form of the heating test page, built in code.
class Ui_HeatTestWidget
{
public:
    QLabel* label = nullptr;
    QPushButton* pushButton_heatTest = nullptr;
    QLabel* label_heat_status = nullptr;
    QLabel* label_15 = nullptr;
    QLabel* label_temp = nullptr;
    IconButton* pushButton_back = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 53: with a card in the slot the service engineer starts the card
// heater towards 37.50 degC and watches the temperatures the board reports
// until it reports the target reached. Pulling the card, leaving the page
// or a board that stops reporting ends the run.
class HeatTestWidget : public BaseWidget
{
    Q_OBJECT

public:
    // Without a heater report for this long (scaled by BoardTiming) a run is
    // given up.
    static constexpr unsigned kReportLimitMs = 10000;

    explicit HeatTestWidget(QWidget* parent = nullptr);
    ~HeatTestWidget() override;

    const Ui_HeatTestWidget& form() const { return *ui; }
    // False for a second after a start was sent: a start then sends nothing.
    bool canSendStart() const { return m_canSendStart; }

public slots:
    void pullCardSlot();

private slots:
    void on_pushButton_heatTest_clicked();
    void on_pushButton_back_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class State { Idle, Heating, Reached };

    void startHeatTest();
    // The heater callback: runs in the board-link thread.
    void setTemp(WidgetParam param);
    void takeReport(const WidgetParam& param);
    // Back to the idle state; the board's run is ended.
    void endRun();
    void showState(State state);
    void reportLimitPassed();
    void setBackCaption();

    Ui_HeatTestWidget* ui = nullptr;
    bool m_canSendStart = true;
    std::atomic<bool> m_shown{false};  // read by the link thread
    State m_state = State::Idle;
    int m_run = 0;             // counts runs, so a wait that outlived its run changes nothing
    QTimer m_reportLimit;
};
