#pragma once

// The LED calibration and check against the simulated board's LED plant
// through the real main-board link, run on a pool thread as the drivers run
// them, with the board's clock scaled.

#include "boardfixture.h"
#include "productionplant.h"

#include "Config/AppPaths.h"
#include "ElecBox/electhreadctrl.h"
#include "TestKeys.h"
#include "Global/testvarsingleton.h"
#include "log/Log.h"

#include <QDir>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace ledtest {

using Pairs = QList<QPair<int, int> >;
using Write = QPair<bool, QList<QPair<int, qint32> > >;

inline ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

class LedBench
{
public:
    void start()
    {
        spdlog_init();
        m_bench = std::make_unique<boardtest::Bench>();
        QVERIFY(tqtest::provisionTestKeys()); // run files are enciphered
        ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
        QVERIFY(QTest::qWaitFor([] { return ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(); }, 20000));
    }
    void stop()
    {
        ElecThreadCtrl::getInstance()->stopThread();
        m_bench.reset();
        spdlog_deinit();
    }
    boardtest::Bench& bench() { return *m_bench; }
    ProductionPlant* plant() const { return m_bench->sim()->plant(); }
    void command(const QString& line) { m_bench->command(line); }

    // Every case starts from the board's stored parameters, a quick heater
    // that reaches its target at its first report, a card in the slot and
    // an empty production folder.
    void reset()
    {
        command(QStringLiteral("silent off"));
        // No heating of the last case goes on: the board took a heater stop
        // after everything the last case sent, and the link took in every
        // report the board sent before it.
        board()->elecHeatStartCmd(2, 3750);
        QVERIFY(QTest::qWaitFor(
            [this] {
                const auto heat = m_bench->framesOf(0xCD0D);
                return !heat.isEmpty() && heat.last().data == QByteArray::fromHex("ff020ea6");
            },
            10000));
        QVERIFY(m_bench->reportsEnded());
        QVERIFY(m_bench->freshPlant());
        command(QStringLiteral("heat silent off"));
        command(QStringLiteral("heatstep 20"));
        command(QStringLiteral("heatfrom 30 10"));
        setCard(true);
        QDir(runDir()).removeRecursively();
        QDir().mkpath(runDir());
        plant()->clearRecords();
        m_bench->sim()->clearRecords();
    }

    void setCard(bool in)
    {
        command(in ? QStringLiteral("insert") : QStringLiteral("pull"));
        QVERIFY(QTest::qWaitFor([in] { return (TestVarSingleton::getInstance()->cardStatus != 0) == in; }, 10000));
    }

    // Runs fn on a pool thread and waits for it, the test's events running.
    QString run(std::function<QString()> fn, int boundMs = 120000)
    {
        auto done = std::make_shared<std::atomic<bool> >(false);
        auto text = std::make_shared<QString>();
        QThreadPool::globalInstance()->start([fn, done, text] {
            *text = fn();
            *done = true;
        });
        if (!QTest::qWaitFor([done] { return done->load(); }, boundMs))
            qFatal("the measurement did not end within %d ms", boundMs);
        return *text;
    }

    static QString runDir() { return AppPaths::appPath(QStringLiteral("selfCheckFile/Production/")); }
    // Names of the run files written, e.g. "LED_CALI_Pass_*".
    static QStringList runFiles(const QString& pattern)
    {
        return QDir(runDir()).entryList({pattern + QStringLiteral("*.csv")}, QDir::Files);
    }
    static QStringList allRunFiles() { return QDir(runDir()).entryList(QDir::Files); }

    // How often text is in the main log now.
    static int logged(const QString& text) { return boardtest::loggedText("main").count(text); }

    // "saved|ram id=value ...; ..." for a failure message.
    static QString describe(const QList<Write>& writes)
    {
        QStringList out;
        for (const Write& w : writes) {
            QString one = w.first ? QStringLiteral("saved") : QStringLiteral("ram");
            for (const auto& p : w.second)
                one += QStringLiteral(" %1=%2").arg(p.first).arg(p.second);
            out << one;
        }
        return out.join(QStringLiteral("; "));
    }
    QList<Write> writes() const { return plant()->paramWrites(); }
    QList<Write> savedWrites() const
    {
        QList<Write> out;
        for (const Write& w : writes())
            if (w.first)
                out << w;
        return out;
    }
    // The LED currents (ids 1..10) in use and kept.
    QList<int> currents(bool saved) const
    {
        QList<int> out;
        for (int i = 0; i < 10; ++i)
            out << (saved ? plant()->savedParam(i + 1) : plant()->param(i + 1));
        return out;
    }

private:
    std::unique_ptr<boardtest::Bench> m_bench;
};

} // namespace ledtest
