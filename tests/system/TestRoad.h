#pragma once

// The whole instrument on the desk: the real main window with every page of
// a patient test, the real main-board and LED-board links against the
// simulated boards, the real camera service against the simulated camera
// (preloaded), the real card-check worker and the real coagulation analysis.
// A road drives it as an operator would: a card goes in, the sample is
// entered, the sample is added, and the road waits for the page the run
// ends on. Used by the system test and the GUI-stall benchmark.

#include "TestSupport.h"
#include "boardsim.h"

#include <QDate>
#include <QString>
#include <QTimer>

#include <functional>

#include <memory>

class TQ310;
class BaseWidget;

namespace tqtest {

class TestRoad
{
public:
    // The simulator's and the card-check page's today: card codes and expiry
    // never depend on the machine's date.
    static QDate today() { return QDate(2026, 6, 15); }

    // Scaled: the board streams on the road's scaled clock, as do the links'
    // and pages' long waits and the analysis' passes, so a run's minutes take
    // seconds; its frames keep their 20 ms stamps. RealTime: the board
    // streams at its own 50 frames a second (the GUI-stall benchmark).
    enum class Pace { Scaled, RealTime };

    explicit TestRoad(Pace pace = Pace::Scaled);
    ~TestRoad();

    // Starts the simulated boards, the database, the links and the main
    // window; false (with the reason in error()) when something did not come up.
    bool start();
    QString error() const { return m_error; }

    BoardSim* sim() const { return m_runner.sim(); }
    TQ310* window() const { return m_window; }
    int page() const;
    BaseWidget* pageWidget(int number) const;
    QVariant pageParam(int number) const;
    bool waitPage(int number, int ms);

    // Board commands the host sent since the last clearRecords(), with their
    // data bytes after the leading 0xFF.
    QList<QByteArray> commandsOf(quint16 cmd) const;

    // The text of the shared one-button box while it shows, else empty.
    static QString okBoxText();
    static bool pressOk();
    // Boxes run modally inside the page's own slot, so the road answers them
    // from a timer: `act` runs once, with the box's text, when the shared
    // one-button box shows next; answerQuestion presses OK or Cancel of the
    // shared question box when it shows next.
    void whenOkBoxShows(std::function<void(const QString&)> act);
    void answerQuestion(bool ok);

    // Back at the insert-card page with the slot empty and the board clear.
    bool reset();

    // On the sample-entry page: the species tile by its object name
    // ("radio_dog", ...), then Next.
    bool enterSample(const QString& speciesTile = QStringLiteral("radio_dog"));
    // On an add-sample page: Start.
    bool startTest();

private:
    QString m_error;
    Pace m_pace;
    std::unique_ptr<TimingScale> m_scale;
    BoardSimRunner m_runner;
    TQ310* m_window = nullptr;
    QList<QTimer*> m_watchers;
    int m_pullsSeen = 0; // pull reports the window received
};

} // namespace tqtest
