#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"
#include "Analyse/Sample/ialgorithmapi.h"
#include "Global/testvarsingleton.h"
#include "Widget/basewidget.h"

#include <QString>
#include <QTimer>
#include <QVariant>

class AlgorithmApiImpl;
class BloodTypeAlgoThread;
class CircularProgessBar;
class QLabel;
class TestingWidgetForm;

// The testing page (page 9): runs the measurement of the inserted card. A
// coagulation card runs the board's test with the coagulation algorithm
// thread for 360 s (540 s for an ACT card); a blood-typing card runs this
// page's blood-typing thread with its 180-s countdown. The end opens the
// result page with the stored report's id or the error page with a code or
// a description; a card pulled during the run ends it with "E015".
//
// A run outlives the page being hidden (the fault list opened from the
// status bar, say): it keeps counting, and its end, where it falls, leads
// to the result or error page, which store it, hand it on and close the
// test. Showing the page while its run goes on only shows the progress; no
// second run is started on the used card.
class TestingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit TestingWidget(QWidget* parent = nullptr);
    ~TestingWidget() override;

    void startSampleTest();
    void stopSampleTest(const ResutlParam& param);
    void finishBloodTypeTest(const SBloodTypeResult& result);
    void setCircleProgressBar(int n);

    // What the page shows and holds, for tests and shots.
    QString ringText() const { return m_ringText; }
    double ringValue() const { return m_ringValue; }
    int runLength() const { return m_runLength; }
    int tickCount() const { return m_tickCount; }
    bool coagulationRunGoesOn() const { return m_coagState != CoagIdle; }
    bool bloodRunActive() const { return m_bloodRunActive; }
    QString bloodTaskId() const { return m_taskId; }
    BloodTypeAlgoThread* bloodThread() const { return m_bloodThread; }

    // How long a new coagulation start waits for the algorithm thread of an
    // earlier run to end before it refuses (scaled by BoardTiming).
    static constexpr int kPreviousRunWaitMs = 5000;

public slots:
    void slotRecTestResult(const ResutlParam& param);
    void slotPullCard();
    void onProgressTimeout();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum CoagState
    {
        CoagIdle,    // no coagulation run of this page
        CoagRunning, // started, no result yet
        CoagEnding,  // the result came; its handling is due
    };

    void initFace();
    void startBloodTypeTest();
    void startCoagulationTest();
    bool previousAlgorithmRunEnded();
    void dropStaleResult();
    void refuseStart(const QString& text);
    void showRing(int n);
    void endCoagulationRun();
    void deliver(int page, const QVariant& param, const QString& message = QString());

    TestingWidgetForm* ui = nullptr;
    int m_runLength = 360;
    int m_tickCount = 0;
    QTimer m_progressTimer;
    AlgorithmApiImpl* m_algorithmApi = nullptr;
    BloodTypeAlgoThread* m_bloodThread = nullptr;
    bool m_bloodFinishing = false; // the board stop after a typing's end lets events through
    SampleTestVar m_testSnapshot;
    QString m_taskId;
    bool m_bloodRunActive = false;

    CoagState m_coagState = CoagIdle;
    // Counts the coagulation runs; a deferred step of an ended run sees a
    // different number and does nothing.
    quint64 m_runId = 0;
    // Counts the showings, card pulls and ended blood-typing runs; only a
    // start deferred by the latest showing, with neither since, runs.
    quint64 m_showId = 0;
    QString m_ringText;
    double m_ringValue = 0.0;

    friend class TestTestingPage;
};
