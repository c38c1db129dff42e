// How long the GUI thread stalls during a whole patient test: a probe timer
// asks every 10 ms to run and notes how late it ran, from the card's insertion
// to the result page, with the real pages, board links, camera service and
// analysis against the simulated board and camera. Prints the longest stall
// and the 99th percentile; the goal is no stall above 50 ms.
//
//     LD_PRELOAD=build/tools/camsim/libtq310-camsim.so build/bench/ui/bench_guistall [runs]

#include "TestRoad.h"

#include "Widget/basewidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    tqtest::ProcessSetup setup;
    QApplication app(argc, argv);
    initTQResources();
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 1;
    if (!qgetenv("LD_PRELOAD").contains("camsim")) {
        std::fprintf(stderr, "preload the simulated camera (LD_PRELOAD=.../libtq310-camsim.so)\n");
        return 2;
    }
    // The board's own 50 frames a second, as on the instrument.
    tqtest::TestRoad road(tqtest::TestRoad::Pace::RealTime);
    if (!road.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(road.error()));
        return 1;
    }

    QList<qint64> lateUs;
    bool probing = false;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed() / 1000;
        if (probing) {
            const qint64 late = qMax<qint64>(0, now - last - 10000);
            lateUs << late;
            if (late > 20000) // where the long ones happen
                std::fprintf(stderr, "stall %.1f ms on page %d\n", late / 1000.0, road.page());
        }
        last = now;
    });
    clock.start();
    probe.start(10);

    int done = 0;
    for (int r = 0; r < runs; ++r) {
        if (!road.reset())
            return 1;
        road.sim()->command(QStringLiteral("clots 20 13 13 20"));
        QTest::qWait(100); // the previous test's close (settings written, synced) is not part of this one
        probing = true;
        road.sim()->command(QStringLiteral("card APTT-PT"));
        if (!road.waitPage(BaseWidget::InputPidPage, 30000) || !road.enterSample()
            || !road.waitPage(BaseWidget::AddSamplePage, 20000) || !road.startTest()
            || !road.waitPage(BaseWidget::TestResultPage, 240000)) {
            std::fprintf(stderr, "run %d stopped on page %d\n", r + 1, road.page());
            return 1;
        }
        QTest::qWait(500); // the result page fills 10 ms after it shows
        probing = false;
        ++done;
    }
    std::sort(lateUs.begin(), lateUs.end());
    if (lateUs.isEmpty())
        return 1;
    const qint64 p99 = lateUs.at(qMin(lateUs.size() - 1, int(lateUs.size() * 0.99)));
    std::printf("runs %d, probes %d, longest stall %.1f ms, 99th percentile %.1f ms, median %.2f ms (goal: none above 50 ms)\n",
                done, int(lateUs.size()), lateUs.last() / 1000.0, p99 / 1000.0, lateUs.at(lateUs.size() / 2) / 1000.0);
    return 0;
}
