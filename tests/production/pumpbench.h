#pragma once

// The pump calibration and check against the simulated board's pumps
// through the real main-board link, the board's clock and the host's waits
// both at a fraction of real time (a tenth: a frame every 2 ms; the run's
// 20-ms frame stamps unchanged), the link's receive tick shrunk alike.

#include "boardfixture.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Config/AppPaths.h"
#include "ElecBox/electhreadctrl.h"
#include "ElecBox/elecuart.h"
#include "Global/testvarsingleton.h"
#include "TestKeys.h"
#include "log/Log.h"
#include "productionplant.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

#include <functional>
#include <memory>

namespace pumptest {

using PumpResults = QList<QPair<QPair<int, int>, float> >;
using Writes = QList<QPair<bool, QList<QPair<int, qint32> > > >;


struct PumpBench
{
    explicit PumpBench(double pace = 0.1) : pace(pace) {}

    // Log-in at the bench's scale, then the run's scale.
    bool start()
    {
        bench = std::make_unique<boardtest::Bench>();
        spdlog_init();
        if (!tqtest::provisionTestKeys())
            return false;
        ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
        if (!QTest::qWaitFor([] { return ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(); }, 30000))
            return false;
        timing = std::make_unique<tqtest::TimingScale>(pace);
        ElecUart::setReceiveTickMs(int(BoardTiming::scaled(10)));
        bench->command(QStringLiteral("pace %1").arg(pace));
        return true;
    }
    void stop()
    {
        ElecThreadCtrl::getInstance()->stopThread();
        ElecUart::setReceiveTickMs(10);
        timing.reset();
        bench.reset();
        spdlog_deinit();
    }

    // A fresh plant with its pumps on, a card in, the records emptied;
    // empty, or what is not ready.
    QString prepare()
    {
        // No frame of the last run still on its way to the link; after a
        // silent board the link power-cycles it and logs in again first.
        bench->command(QStringLiteral("silent off"));
        bool ended = false;
        for (int i = 0; i < 3 && !ended; ++i)
            ended = bench->reportsEnded();
        if (!ended)
            return QStringLiteral("the board's reports did not end");
        if (!bench->freshPlant())
            return QStringLiteral("the board did not start afresh");
        bench->command(QStringLiteral("plant pump on"));
        bench->command(QStringLiteral("insert"));
        if (!QTest::qWaitFor([] { return TestVarSingleton::getInstance()->cardStatus != 0; }, 10000))
            return QStringLiteral("no card");
        removeRunFiles();
        bench->sim()->clearRecords();
        plant()->clearRecords();
        return QString();
    }
    void command(const QString& line) const { bench->command(line); }
    ProductionPlant* plant() const { return bench->sim()->plant(); }

    // Runs fn on the global pool, as the drivers do, and waits for it
    // (false when it has not ended within limitMs).
    bool run(const std::function<QString(IAlgorithmApi*, PumpResults&)>& fn, QString& text, PumpResults& results,
             int limitMs = 120000, const std::function<void()>& meanwhile = {})
    {
        AlgorithmApiImpl api;
        QFuture<QString> f = QtConcurrent::run([&] { return fn(&api, results); });
        const bool ended = QTest::qWaitFor([&] {
            if (meanwhile)
                meanwhile();
            return f.isFinished();
        }, limitMs);
        if (!ended)
            f.waitForFinished();
        text = f.result();
        return ended;
    }

    static QString productionDir() { return AppPaths::appPath(QStringLiteral("selfCheckFile/Production/")); }
    static QStringList runFiles()
    {
        return QDir(productionDir()).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    }
    static void removeRunFiles()
    {
        for (const QString& f : runFiles())
            QFile::remove(productionDir() + f);
    }
    // The one run file, which must begin with prefix and hold something.
    static bool oneRunFile(const QString& prefix)
    {
        const QStringList files = runFiles();
        return files.size() == 1 && files.first().startsWith(prefix)
               && QFileInfo(productionDir() + files.first()).size() > 0;
    }

    double pace;
    std::unique_ptr<boardtest::Bench> bench;
    std::unique_ptr<tqtest::TimingScale> timing;
};

} // namespace pumptest
