#pragma once

#include "Analyse/Sample/ialgorithmapi.h"
#include "Widget/basewidget.h"

#include <QString>
#include <QTimer>

class AlgorithmApiImpl;
class CircularProgessBar;
class QLabel;

// The QC testing page (page 39): measures the QC card on four channels for
// 360 s (540 s for an ACT card), asks the algorithm to finish 10 s before
// the end, and stores the run (QC result page with the report's id) or
// hands the error code to the QC error page. Leaving the page by any road
// ends the run and sets the device state from the open faults; a result
// that comes after that is dropped.
class QCTestingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QCTestingWidget(QWidget* parent = nullptr);
    ~QCTestingWidget() override;

    void startQCTest();
    void setCircleProgressBar(int value);
    // The ring's text for a percentage: "97%" for 97.2, "100%" for 99.96.
    static QString percentText(float percent);

    QString ringText() const { return m_ringText; }
    double ringValue() const { return m_ringValue; }
    int runLength() const { return m_runLength; }
    int tickCount() const { return m_tickCount; }
    bool runGoesOn() const { return m_running; }
    const QTimer& progressTimer() const { return m_progressTimer; }

    // How long a start waits for the algorithm thread of an earlier run to
    // end (scaled by BoardTiming).
    static constexpr int kPreviousRunWaitMs = 5000;

public slots:
    void slotPullCard();
    void onProgressTimeout();
    void slotRecTestResult(const ResutlParam& param);
    void stopQCTest(const ResutlParam& resultParam);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupUi();
    bool previousRunEnded();
    void endRun();

    QLabel* label_2 = nullptr;
    CircularProgessBar* CircularProgess = nullptr;
    QTimer m_progressTimer;
    int m_tickCount = 0;
    int m_runLength = 360;
    AlgorithmApiImpl* m_algorithmApi = nullptr;
    bool m_running = false;
    // Counts the runs and showings; a deferred step of an older one does nothing.
    quint64 m_runId = 0;
    quint64 m_showId = 0;
    QString m_ringText;
    double m_ringValue = 0.0;
};
