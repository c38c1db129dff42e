#pragma once

// What the NTC tests share: the simulated board through the real main-board
// link, the thermometer fixture on its pseudo-terminal, the time scale, and
// the records the cases read.

#include "boardfixture.h"
#include "TestKeys.h"

#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/Production/ntccali.h"
#include "log/Log.h"

#include "plant_ntc.h"
#include "productionplant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtConcurrent>

#include <memory>

namespace ntctest {

using boardtest::Bench;

inline ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }
inline NtcCali* ntc() { return NtcCali::getInstance(); }

inline QString timeoutText() { return QString::fromUtf8("超时"); }
inline QString deviationText() { return QString::fromUtf8("检测偏差过大"); }
inline QString unstableText() { return QString::fromUtf8("温度不稳定"); }
inline QString caliTimeoutText() { return QString::fromUtf8("校准超时"); }

// The measuring work runs as a pool task while this thread keeps the link's
// events going, as the drivers have it.
template <typename F>
auto inPool(F f) -> decltype(f())
{
    auto task = QtConcurrent::run(f);
    if (!QTest::qWaitFor([&] { return task.isFinished(); }, 120000))
        qFatal("the NTC task did not end");
    return task.result();
}

// "a b a b ..." of n values.
inline QString alternating(double a, double b, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::number(i % 2 ? b : a);
    return out.join(QLatin1Char(' '));
}

inline QString repeated(double v, int n)
{
    return alternating(v, v, n);
}

// (save flag, value) runs of equal writes taken as one: the link may send
// a frame twice when its acknowledgement is late.
inline QList<QPair<bool, int> > collapsed(const QList<QPair<bool, int> >& writes)
{
    QList<QPair<bool, int> > out;
    for (const auto& w : writes)
        if (out.isEmpty() || out.last() != w)
            out << w;
    return out;
}

class NtcTestBase : public QObject
{
protected:
    void startBench()
    {
        spdlog_init();
        m_bench = std::make_unique<Bench>();
        // The run files are written enciphered.
        QVERIFY(tqtest::provisionTestKeys());
        ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
        QTRY_VERIFY_WITH_TIMEOUT(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(), 20000);
        // A run of several minutes in a few seconds: the 100 s settling in 3 s.
        m_timing = std::make_unique<tqtest::TimingScale>(0.03);
        m_bench->command(QStringLiteral("heatstep 20"));
        m_bench->command(QStringLiteral("heatfrom 30 2.5"));
        // The heater at its target, where the measurements meet it.
        board()->elecHeatStartCmd(1, 3750);
        QTRY_COMPARE_WITH_TIMEOUT(int(board()->m_heatState), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_bench->sim()->plant()->heaterTemperature(), 37.5, 10000);
    }

    void stopBench()
    {
        // The link first, on the test's clock: a recovery it is in the middle
        // of would otherwise finish its pauses at full length.
        ElecThreadCtrl::getInstance()->stopThread();
        m_timing.reset();
        m_bench.reset();
        spdlog_deinit();
    }

    // Every case starts from a sound plant, no correction, a card in.
    void resetBench()
    {
        QVERIFY(m_bench->freshPlant());
        m_bench->command(QStringLiteral("heat silent off"));
        m_bench->sim()->plant()->setParams(true, {qMakePair(25, 0)});
        m_bench->sim()->plant()->clearRecords();
        setCard(true);
        QDir(m_bench->root.path(QStringLiteral("selfCheckFile/Production"))).removeRecursively();
        m_bench->sim()->clearRecords();
        QVERIFY(!ntc()->serialPort);
    }

    void setCard(bool in)
    {
        m_bench->command(in ? QStringLiteral("insert") : QStringLiteral("pull"));
        QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus != 0, in, 10000);
    }

    PlantNtc* fixture() const { return m_bench->sim()->plant()->ntc(); }

    int fixtureRequests(quint16 cmd) const
    {
        int n = 0;
        for (const QByteArray& f : fixture()->fixtureRequests())
            if (f.size() >= 6 && ((quint8(f.at(4)) << 8) | quint8(f.at(5))) == cmd)
                ++n;
        return n;
    }

    // (save flag, value) of every parameter-25 write the board received.
    QList<QPair<bool, int> > ntcWrites() const
    {
        QList<QPair<bool, int> > out;
        for (const auto& w : m_bench->sim()->plant()->paramWrites())
            for (const auto& p : w.second)
                if (p.first == 25)
                    out << qMakePair(w.first, int(p.second));
        return collapsed(out);
    }

    QStringList runFiles(const QString& pattern) const
    {
        return QDir(m_bench->root.path(QStringLiteral("selfCheckFile/Production"))).entryList({pattern}, QDir::Files);
    }

    // The correction kept and in use before a case.
    void setSaved(int value)
    {
        m_bench->sim()->plant()->setParams(true, {qMakePair(25, value)});
        m_bench->sim()->plant()->clearRecords();
    }

    // The board reads 37.5 + bias (+ errors), the fixture 37.5 + offset (+ offsets).
    void setReadings(double bias, double offset, const QString& errors = QString(), const QString& offsets = QString())
    {
        m_bench->command(QStringLiteral("plant ntc bias %1").arg(bias));
        m_bench->command(QStringLiteral("plant fixture offset %1").arg(offset));
        if (!errors.isEmpty())
            m_bench->command(QStringLiteral("plant ntc errors ") + errors);
        if (!offsets.isEmpty())
            m_bench->command(QStringLiteral("plant fixture offsets ") + offsets);
    }

    std::unique_ptr<Bench> m_bench;
    std::unique_ptr<tqtest::TimingScale> m_timing;
};

} // namespace ntctest
