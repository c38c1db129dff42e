#pragma once

// The real serial workers in link threads of their own, against the
// simulated boards on pseudo-terminals in a throw-away sysroot.

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "ElecBox/elecuart.h"
#include "LedBox/leduart.h"
#include "TestSupport.h"
#include "boardsim.h"

#include <QFile>
#include <QThread>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace boardtest {

// What the logger (spdlog_init) wrote so far, in whichever root it was set
// up: a bench's root is not the one the test's log went to.
inline QString loggedText(const char* name)
{
    const auto logger = spdlog::get(name);
    if (!logger || logger->sinks().empty())
        return QString();
    const auto sink = std::dynamic_pointer_cast<spdlog::sinks::rotating_file_sink_mt>(logger->sinks().front());
    if (!sink)
        return QString();
    QFile f(QString::fromStdString(sink->filename()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Waits are scaled by this in link tests: 40 x 50 ms polls take ~120 ms,
// the start-up power cycle ~1.1 s.
constexpr double kScale = 0.05;

template <typename Worker>
struct Link
{
    Link()
    {
        QObject::connect(&thread, &QThread::started, &worker, &Worker::startThread);
        worker.moveToThread(&thread);
    }
    ~Link()
    {
        thread.quit();
        thread.wait();
    }
    void start(const QString& port)
    {
        worker.setPortName(port);
        thread.start();
    }
    QThread thread;
    Worker worker;
};

using ElecLink = Link<ElecUart>;
using LedLink = Link<LedUart>;

struct Bench
{
    Bench()
    {
        if (!runner.start(root.sysroot()))
            qFatal("board simulator did not start: %s", qPrintable(runner.sim()->errorString()));
    }
    BoardSim* sim() const { return runner.sim(); }
    // The control line handled in the simulator's thread before this returns.
    void command(const QString& line) const
    {
        sim()->command(line);
        settled();
    }
    // Returns once the simulator's thread has handled all given to it before.
    void settled() const { QMetaObject::invokeMethod(sim(), [] {}, Qt::BlockingQueuedConnection); }
    // After a stop the board has taken: its reports have ended, and the link
    // has taken in every frame the board sent before, as a text line the
    // board sends after them has reached the link's log. False when the
    // reports go on for 10 s or the line does not come.
    bool reportsEnded() const
    {
        settled();
        if (!QTest::qWaitFor([this] { return !sim()->reporting(); }, 10000))
            return false;
        static int marks = 0;
        const QString mark = QStringLiteral("reports-ended-%1").arg(++marks);
        command(QStringLiteral("text ") + mark);
        return QTest::qWaitFor([&] { return loggedText("mcu").contains(mark); }, 10000);
    }
    QString mainPort() const { return root.sysPath(QStringLiteral("/dev/ttyS5")); }
    QString ledPort() const { return root.sysPath(QStringLiteral("/dev/ttyS3")); }
    QString gpioValue() const { return root.sysPath(QStringLiteral("/sys/class/gpio/gpio271/value")); }

    // The commands (not the answers to reports) the main board received.
    QList<quint16> mainCommands() const
    {
        QList<quint16> out;
        for (const auto& f : sim()->mainFrames())
            if (!f.data.isEmpty() && quint8(f.data.at(0)) == 0xFF)
                out << f.cmd;
        return out;
    }
    QList<BoardSim::HostFrame> framesOf(quint16 cmd) const
    {
        QList<BoardSim::HostFrame> out;
        for (const auto& f : sim()->mainFrames())
            if (f.cmd == cmd)
                out << f;
        return out;
    }
    // A board that starts afresh, as the program starts it: the plant back
    // to its defaults (no block held back any more), then the link of the
    // process stopped and started again, so its own power cycle (on a quicker
    // clock) and log-in run. After that the link expects no block the board
    // owed from before and marks no value in use as not known. A log-in the
    // board asks for is no such start. False when the start has not ended in
    // time or a frame is still undelivered.
    bool freshPlant() const
    {
        command(QStringLiteral("plant reset"));
        ElecThreadCtrl* ctrl = ElecThreadCtrl::getInstance();
        // The link waits for no acknowledgement: a stop in the middle of that
        // wait would give the frame up and spend the link's recovery.
        if (!linkDelivered(&ctrl->m_elecUart.m_elecFrame) || !reportsEnded())
            return false;
        const QString port = ctrl->m_elecUart.m_portName;
        const int powerOns = sim()->powerOnCount();
        ctrl->stopThread();
        {
            const double scale = BoardTiming::scale();
            tqtest::TimingScale login(qMin(scale, kScale));
            {
                // 70 ms off, 150 ms on: long enough for the board to see.
                tqtest::TimingScale cycle(qMin(scale, 0.01));
                ctrl->startThread(port);
                if (!QTest::qWaitFor([&] { return sim()->powerOnCount() > powerOns; }, 10000))
                    return false;
            }
            if (!QTest::qWaitFor([ctrl] { return ctrl->m_elecUart.isInitDone(); }, 20000))
                return false;
        }
        ElecFrame* link = &ctrl->m_elecUart.m_elecFrame;
        // The start-up's own read of the block is answered.
        return QTest::qWaitFor([link] { return !link->paramsOwed(); }, 10000) && linkDelivered(link);
    }
    // Every frame the main-board link had queued has reached the board and
    // was handled: a threshold-block request (which no production step
    // sends) queued now has come in. A link that gave up on a frame sends it
    // once its power cycle and log-in are over. The request carries a number
    // of its own after the 0xFF (the board answers it as any other): a
    // request the link wrote before, such as the last re-write of a frame it
    // then gives up on, may be read by the board only after this call, and a
    // count of requests would take it for this one.
    bool linkDelivered(ElecFrame* link, int boundMs = 60000) const
    {
        static quint32 marks = 0;
        QByteArray data(1, char(0xFF));
        const quint32 mark = ++marks;
        for (int shift = 24; shift >= 0; shift -= 8)
            data.append(char((mark >> shift) & 0xFF));
        emit link->sendDataSig(ElecFrame::pack(ELEC_GET_TH_PARAM, data), true);
        return QTest::qWaitFor(
            [&] {
                const QList<BoardSim::HostFrame> frames = framesOf(ELEC_GET_TH_PARAM);
                return std::any_of(frames.begin(), frames.end(),
                                   [&](const BoardSim::HostFrame& f) { return f.data == data; });
            },
            boundMs);
    }

    tqtest::TimingScale scale{kScale}; // first in, last out
    tqtest::TestRoot root;
    BoardSimRunner runner;
};

} // namespace boardtest
