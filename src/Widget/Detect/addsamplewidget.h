#pragma once

#include "Widget/basewidget.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QTimer>

class CircularProgessBar;
class IconButton;
class QGridLayout;
class QLabel;
class Ui_AddSampleWidget;

// The rules the three add-sample pages (anticoagulated blood, fresh blood,
// FIB) share: the 1800-second add-sample window with its reminder sound and
// the "E011" time-out ten seconds before its end.
namespace AddSampleWindow {

constexpr int kTotalSeconds = 1800;

// The frame of the three forms: title, the grid of test data and the two
// buttons at the bottom.
struct FrameUi
{
    QLabel* label_9 = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_detectProject = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_sampleType = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_animalName = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_startDetect = nullptr;

    void setupFrame(QWidget* page, const char* name, int height);
    // The frame's texts are the three pages' own: one context for them.
    void retranslateFrame();
    QList<QLabel*> gridLabels() const;
    void showTestInfo();
};

// A word-wrapped step text laid over a guide picture.
QLabel* stepLabel(QWidget* parent, const char* name, const QRect& geometry);
// Keeps a guide where the form put it in either direction.
void pinGuide(QWidget* page, QWidget* guide, const QRect& formGeometry);
Qt::Alignment textAlignment(bool rightToLeft);

// The guide area of 707 x 623 in the middle of the page.
const QRect kGuideRect(46, 270, 707, 623);

// "ReminderFrequency" 1 gives 300 s, 2 gives 600 s, anything else 150 s.
int reminderPeriod(int frequency);
// Reads [Personalise] "SampleReminder" and "ReminderFrequency" and logs them.
void readReminder(bool* on, int* period);
// True when the add-sample prompt sounds at this tick (tick 0 counts).
bool reminderDue(bool on, int period, int tick);
// The countdown's period for ms of the instrument's time (the first tick
// 100 ms after the show, then one a second), BoardTiming-scaled.
int tickPeriod(int ms);
// Tests only: every period is ms instead (0 runs the window as fast as the
// event loop turns); a negative ms restores the scaled periods.
void setFixedTickPeriod(int ms);
// True from the tick that ends the window (ten seconds before its end).
bool timedOut(int tick, int totalSeconds);
// "mm:ss", each number right-aligned in two characters padded with a blank;
// the whole window shows as "30:00".
QString timeText(int secondsLeft, int totalSeconds);
// The ring of pages 6 and 7: transparent circles, a gradient arc with a dot
// at its end.
void initRing(CircularProgessBar* ring);
// The back and start buttons' icons.
void initButtons(IconButton* back, const QString& backCaption, IconButton* start, const QString& startCaption);
// The E011 box (modal, waits for OK), then the heater end: the card is
// given up.
void showTimeout(const QString& text);
// Heater end, for every road that gives the heated card up.
void stopHeating();

} // namespace AddSampleWindow

// Adding fresh whole blood (page 7), straight from the syringe.
class AddSampleWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit AddSampleWidget(QWidget* parent = nullptr);
    ~AddSampleWidget() override;

    QTimer* countdownTimer() { return &m_countdownTimer; }
    int tickCount() const { return m_tickCount; }

public slots:
    void slotPullCard();

private slots:
    void on_pushButton_startDetect_clicked();
    void on_pushButton_back_clicked();
    void onCountdownTick();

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

    Ui_AddSampleWidget* ui = nullptr;
    QTimer m_countdownTimer;
    int m_tickCount = 0;
    int m_totalSeconds = AddSampleWindow::kTotalSeconds;
    bool m_bIsReminder = true;
    int m_reminderFre = 150;
};
