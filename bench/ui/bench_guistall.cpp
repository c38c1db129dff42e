// How long the GUI thread stalls during a whole patient test: a probe timer
// asks every 10 ms to run and notes how late it ran, from the card's insertion
// to the result page and on through closing the test (once the used card is
// out: the result page's Finish, the next sample ID proposed), with the real
// pages, board links, camera service and analysis against the simulated board
// and camera. The tests run with 1999 reports stored first, so that the
// test's own reaches the retention limit and the prune deletes 200, and with
// 10,000, 100,000 and 1,000,000 (imports of a long history: the prune
// deletes all but 1800), and "overlap": 1,000,000 reports whose prune (of
// all but 1800) is asked for as the test starts, so that the test's store and
// its result page come while that prune runs on the database writer (the run
// says whether it still ran when the result page showed); [runs] tests each
// (3 when not given), at the [sizes] given (comma-separated, "overlap"
// among them; all five when not given). Prints for each the longest stall of every run with their
// min/median/max, the 99th percentile of all its probes and the longest stall
// of closing the test; the goal is no stall above 50 ms. The working folders
// are those the program makes at start-up (the card-code pictures and the
// card-check files are written as on the instrument). The result goes to a
// LIS (a real HL7 peer) and to the data hub (the simulator), and each run
// waits for both marks. TQ310_BENCH_LIS gives the LIS peer further options
// (tests/links/hl7peer.py), e.g. "--answer drop --every 2" for a LIS that
// drops every second message.
//
//     LD_PRELOAD=build/tools/camsim/libtq310-camsim.so build/bench/ui/bench_guistall [runs] [sizes]

#include "HubSim.h"
#include "PeerProcess.h"
#include "ReviewReports.h"
#include "TestRoad.h"

#include "Config/AppPaths.h"
#include "Lis/listhread.h"
#include "Plexa/Thread/plexaframe.h"
#include "Plexa/Thread/plexathreadctrl.h"

#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "main/startup.h"
#include "Widget/basewidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>
#include <QUdpSocket>
#include <QDirIterator>

#include <algorithm>
#include <cstdio>

namespace {

// The first 2000 through the program's own insert; beyond them, copies made
// by the database itself (a million through the ORM would take most of an
// hour), each round older than all before it, as an import of a long
// history brings them.
bool storeReports(int count)
{
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DELETE FROM TestReport")))
        return false;
    const int first = qMin(count, 2000);
    QList<QSharedPointer<TestReport>> list =
        tqtest::reviewMix(first, QDateTime::currentDateTime().addDays(-1));
    if (qx::dao::insert(list).type() != QSqlError::NoError)
        return false;
    QStringList columns;
    if (!q.exec(QStringLiteral("PRAGMA table_info(TestReport)")))
        return false;
    while (q.next())
        if (q.value(1).toString() != QLatin1String("id"))
            columns << q.value(1).toString();
    q.finish();
    QStringList copied = columns;
    copied.replaceInStrings(QRegularExpression(QStringLiteral("^testEndDT$")), QStringLiteral("%1"));
    for (int have = first; have < count;) {
        const int n = qMin(have, count - have);
        // Older than every report so far by the minutes they span.
        const QString older =
            QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S.000', testEndDT, '-%1 minutes')").arg(have);
        const QString sql = QStringLiteral("INSERT INTO TestReport (%1) SELECT %2 FROM TestReport ORDER BY id LIMIT %3")
                                .arg(columns.join(QLatin1Char(',')), copied.join(QLatin1Char(',')).arg(older))
                                .arg(n);
        if (!db.transaction() || !q.exec(sql) || !db.commit()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
        have += n;
    }
    return qx::dao::count<TestReport>() == count;
}

double ms(qint64 us) { return us / 1000.0; }

// When the overlap run asks for the prune of the million, after the test's
// measuring has begun (TQ310_OVERLAP_AFTER_MS, else 35 s: the result comes some 41 s after
// it, and the prune takes 9 s on two free cores of the development machine).
const int kOverlapAfterMs = qEnvironmentVariableIsSet("TQ310_OVERLAP_AFTER_MS")
    ? qEnvironmentVariableIntValue("TQ310_OVERLAP_AFTER_MS")
    : 35000;

// Both marks of the newest report, as the links write them.
bool newestMarked()
{
    QSqlQuery q(qx::QxSqlDatabase::getDatabase());
    return q.exec(QStringLiteral("SELECT isSendLis, isSendPlexa FROM TestReport ORDER BY id DESC LIMIT 1")) && q.next()
        && q.value(0).toBool() && q.value(1).toBool();
}

int freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

} // namespace

int main(int argc, char** argv)
{
    tqtest::ProcessSetup setup;
    QApplication app(argc, argv);
    initTQResources();
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    if (!qgetenv("LD_PRELOAD").contains("camsim")) {
        std::fprintf(stderr, "preload the simulated camera (LD_PRELOAD=.../libtq310-camsim.so)\n");
        return 2;
    }
    // The board's own 50 frames a second, as on the instrument.
    initDir();
    tqtest::TestRoad road(tqtest::TestRoad::Pace::RealTime);
    if (!road.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(road.error()));
        return 1;
    }

    // The links as a clinic has them: a LIS (a real HL7 peer) and the data
    // hub (the simulator), each sent the result and marking it.
    // The hub scrambles with the byte the window's link read at its start.
    const int kHubKey = plexaframe::kDefaultScrambleByte;
    tqtest::writeIni("AreaConfig", {"PlexaEn", "LisEn"}, {true, true}, AppPaths::settingsFile());
    PeerProcess lisPeer;
    const QStringList lisOptions =
        QString::fromLocal8Bit(qgetenv("TQ310_BENCH_LIS")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!lisPeer.start(QStringLiteral(TQ_HL7_PYTHON),
                       QStringList{QStringLiteral(TQ_HL7_PEER), "--mode", "accept"} + lisOptions)) {
        std::fprintf(stderr, "the LIS peer did not start\n");
        return 1;
    }
    tqtest::writeIni("Lis", {"ServerIP", "ServerPort"}, {"127.0.0.1", QString::number(lisPeer.port())},
                     AppPaths::settingsFile());
    LisThread::getInstance()->start();
    const int udp = freeUdpPort();
    HubSim hub(kHubKey);
    if (!hub.start({"--discovery-port", QString::number(udp), "--discovery-interval", "100"})) {
        std::fprintf(stderr, "the hub simulator did not start\n");
        return 1;
    }
    // Started by the window in manual mode without an address: again,
    // finding the simulator by its announcements.
    PlexaThreadCtrl* plexa = PlexaThreadCtrl::getInstance();
    plexa->stopThread();
    plexa->worker.setUdpPort(udp);
    plexa->startThread(LoginInfo{"TQ3100042", QDate(2026, 3, 4), QString()}, true, QString(), 0);
    if (!QTest::qWaitFor([&] { return LisThread::getInstance()->isConnected() && !hub.events("connected").isEmpty(); },
                         30000)) {
        std::fprintf(stderr, "the links did not connect (LIS %d, hub %d)\n", int(LisThread::getInstance()->isConnected()),
                     int(hub.events("connected").size()));
        QDirIterator it(AppPaths::logRoot(), {"plexa*.txt"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "%s\n", f.readAll().right(3000).constData());
        }
        return 1;
    }

    QList<qint64> lateUs;
    qint64 runLongestUs = 0;
    qint64 closingLongestUs = 0;
    qint64 finishLongestUs = 0; // Finish's own work: hiding the result page, showing the insert-card page
    bool probing = false;
    bool closing = false;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed() / 1000;
        if (probing) {
            const qint64 late = qMax<qint64>(0, now - last - 10000);
            lateUs << late;
            runLongestUs = qMax(runLongestUs, late);
            if (closing)
                closingLongestUs = qMax(closingLongestUs, late);
            if (late > 20000) // where the long ones happen
                std::fprintf(stderr, "stall %.1f ms on page %d%s\n", ms(late), road.page(), closing ? " (closing)" : "");
        }
        last = now;
    });
    clock.start();
    probe.start(10);

    // The prune of an import of a long history, as a store asks for it.
    const RetentionRule retention {QStringLiteral("visible = :bVisible OR visible is null"),
                                   QStringLiteral("testEndDT"), {{QStringLiteral(":bVisible"), true}}};
    QStringList sizes{"1999", "10000", "100000", "1000000", "overlap"};
    if (argc > 2) // the sizes to run, e.g. "1999,1000000,overlap"
        sizes = QString::fromLatin1(argv[2]).split(QLatin1Char(','));
    for (const QString& entry : sizes) {
        const bool overlap = entry == QLatin1String("overlap");
        const int stored = overlap ? 1000000 : entry.toInt();
        int overlapped = 0;
        lateUs.clear();
        closingLongestUs = 0;
        finishLongestUs = 0;
        QList<qint64> longestPerRun;
        for (int r = 0; r < runs; ++r) {
            if (!road.reset())
                return 1;
            if (!storeReports(stored)) {
                std::fprintf(stderr, "run %d: the %d reports could not be stored\n", r + 1, stored);
                return 1;
            }
            road.sim()->command(QStringLiteral("clots 20 13 13 20"));
            QTest::qWait(100); // the previous test's close (settings written, synced) is not part of this one
            runLongestUs = 0;
            probing = true;
            road.sim()->command(QStringLiteral("card APTT-PT"));
            if (!road.waitPage(BaseWidget::InputPidPage, 30000) || !road.enterSample()
                || !road.waitPage(BaseWidget::AddSamplePage, 20000) || !road.startTest()) {
                std::fprintf(stderr, "run %d stopped on page %d\n", r + 1, road.page());
                return 1;
            }
            const int logBefore = tqtest::logText(QStringLiteral("main")).size();
            QElapsedTimer askedAt;
            // When the writer first had nothing left after the ask (the
            // million's prune done, before the test's store).
            qint64 idleAfterMs = -1;
            QTimer idleProbe;
            QObject::connect(&idleProbe, &QTimer::timeout, [&] {
                if (askedAt.isValid() && idleAfterMs < 0 && waitForDbWriter(0))
                    idleAfterMs = askedAt.elapsed();
            });
            idleProbe.start(50);
            if (overlap) {
                // Asked for late in the measuring (the longest clot is 20 s),
                // so that it still runs when the test's own report is stored.
                if (!road.waitPage(BaseWidget::TestingPage, 20000)) {
                    std::fprintf(stderr, "run %d stopped on page %d\n", r + 1, road.page());
                    return 1;
                }
                QTest::qWait(kOverlapAfterMs);
                pruneOlderResult<TestReport>(2000, retention);
                askedAt.start();
            }
            if (!road.waitPage(BaseWidget::TestResultPage, 240000)) {
                std::fprintf(stderr, "run %d stopped on page %d\n", r + 1, road.page());
                return 1;
            }
            if (overlap) {
                // Its end is logged: not yet, so the store came while it ran.
                const bool running = !tqtest::logText(QStringLiteral("main"))
                                          .mid(logBefore)
                                          .contains(QStringLiteral("prune of TestReport deleted"));
                overlapped += running ? 1 : 0;
                const QString idle = idleAfterMs < 0 ? QStringLiteral("not idle since")
                                                     : QStringLiteral("the writer idle after %1 ms").arg(idleAfterMs);
                std::fprintf(stderr,
                             "run %d: the prune of the million %s when the result page showed, %lld ms after it was "
                             "asked for (%s)\n",
                             r + 1, running ? "still ran" : "had ended", askedAt.elapsed(), qPrintable(idle));
            }
            QTest::qWait(500); // the result page fills 10 ms after it shows
            // Both links have the result and mark it.
            if (!QTest::qWaitFor(newestMarked, 120000)) {
                std::fprintf(stderr, "run %d: the result was not marked sent by both links\n", r + 1);
                return 1;
            }

            // Closing the test: with the card out, Finish, back at the start with
            // the next ID proposed.
            TestVarSingleton* state = TestVarSingleton::getInstance();
            const QString pid = state->sampleVar.pid;
            road.sim()->command(QStringLiteral("pull"));
            BaseWidget* resultPage = road.pageWidget(BaseWidget::TestResultPage);
            auto* finish = resultPage ? resultPage->findChild<QAbstractButton*>(QStringLiteral("pushButton_Finish")) : nullptr;
            if (!finish || !QTest::qWaitFor([state] { return state->cardStatus == 0; }, 5000)) {
                std::fprintf(stderr, "run %d: the card did not come out\n", r + 1);
                return 1;
            }
            QTest::qWait(200);
            closing = true;
            QElapsedTimer clickTime;
            clickTime.start();
            finish->click();
            finishLongestUs = qMax(finishLongestUs, clickTime.nsecsElapsed() / 1000);
            if (!road.waitPage(BaseWidget::InsertCardPage, 5000)
                || !QTest::qWaitFor([state, pid] { return state->sampleVar.pid != pid; }, 5000)) {
                std::fprintf(stderr, "run %d: not back at the start with a new ID (page %d)\n", r + 1, road.page());
                return 1;
            }
            QTest::qWait(500); // the insert-card page starts its animation and poll
            closing = false;
            // The test's own report reached the limit: the prune leaves 1800
            // (waited for: it need not be done on the GUI thread). Asked of
            // the writer, not counted: a count of a million rows on the GUI
            // thread would be the longest stall of all.
            // After the overlap run's prune its own report is one more.
            const long left = overlap ? 1801 : 1800;
            if (!QTest::qWaitFor([] { return waitForDbWriter(0); }, 1800000)
                || qx::dao::count<TestReport>() != left) {
                std::fprintf(stderr, "run %d: %ld reports after the test, not the %ld the prunes leave\n", r + 1,
                             qx::dao::count<TestReport>(), left);
                return 1;
            }
            if (overlap)
                std::fprintf(stderr, "run %d: the prunes ended %lld ms after the million's was asked for\n", r + 1,
                             askedAt.elapsed());
            probing = false;
            longestPerRun << runLongestUs;
            std::fprintf(stderr, "%d reports, run %d: longest stall %.1f ms\n", stored, r + 1, ms(runLongestUs));
        }
        std::sort(lateUs.begin(), lateUs.end());
        std::sort(longestPerRun.begin(), longestPerRun.end());
        if (lateUs.isEmpty())
            return 1;
        const qint64 p99 = lateUs.at(qMin(lateUs.size() - 1, int(lateUs.size() * 0.99)));
        const QString what = overlap ? QStringLiteral("%1 reports, their prune running (in %2 of the runs at the "
                                                      "result page)")
                                           .arg(stored)
                                           .arg(overlapped)
                                     : QStringLiteral("%1 reports stored first").arg(stored);
        std::printf("%s: runs %d, longest stall min/median/max %.1f / %.1f / %.1f ms, "
                    "99th percentile %.1f ms, closing the test: longest stall %.1f ms, Finish %.1f ms "
                    "(goal: none above 50 ms)\n",
                    qPrintable(what), int(longestPerRun.size()), ms(longestPerRun.first()),
                    ms(longestPerRun.at(longestPerRun.size() / 2)), ms(longestPerRun.last()), ms(p99),
                    ms(closingLongestUs), ms(finishLongestUs));
        std::fflush(stdout);
    }
    return 0;
}
