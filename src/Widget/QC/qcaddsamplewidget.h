#pragma once

#include "Widget/QC/qcruninfogrid.h"
#include "Widget/basewidget.h"

#include <QTimer>

class CircularProgessBar;
class IconButton;
class QLabel;
class QMovie;

// Adding the QC material (page 38): the 1800-second window with its
// reminder sound, "E011" ten seconds before its end, Start to measure. A
// time-out or a pull gives the heated card up: heater end, QC home page.
class QCAddSampleWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QCAddSampleWidget(QWidget* parent = nullptr);
    ~QCAddSampleWidget() override;

    QTimer* countdownTimer() { return &m_countdownTimer; }
    int elapsedSeconds() const { return m_elapsed; }
    int reminderPeriod() const { return m_reminderFre; }
    bool reminderOn() const { return m_bIsReminder; }
    const QCRunInfoGrid& grid() const { return m_grid; }
    CircularProgessBar* ring() const { return circularProgress; }

    void setCircleProgressBar(int value);

public slots:
    void slotPullCard();
    void on_pushButton_startDetect_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel* label_title = nullptr;
    QLabel* label_gif = nullptr;
    CircularProgessBar* circularProgress = nullptr;
    IconButton* pushButton_startDetect = nullptr;
    QCRunInfoGrid m_grid;
    QMovie* m_movie = nullptr;
    QTimer m_countdownTimer;
    int m_elapsed = 0;
    int m_totalSeconds = 1800;
    bool m_bIsReminder = true;
    int m_reminderFre = 150;
};
