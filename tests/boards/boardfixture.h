#pragma once

// The real serial workers in link threads of their own, against the
// simulated boards on pseudo-terminals in a throw-away sysroot.

#include "ElecBox/boardtiming.h"
#include "ElecBox/elecuart.h"
#include "LedBox/leduart.h"
#include "TestSupport.h"
#include "boardsim.h"

#include <QFile>
#include <QThread>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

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
    // A board that starts afresh: the plant back to its defaults (no block
    // held back any more), then the board asks for a log-in, after which the
    // link expects no parameter block the board owed from before. False when
    // the link has not taken the request within 10 s.
    bool freshPlant(ElecFrame* link) const
    {
        command(QStringLiteral("plant reset"));
        command(QStringLiteral("relogin now"));
        return QTest::qWaitFor([link] { return !link->paramsOwed(); }, 10000) && linkDelivered(link);
    }
    // Every frame the main-board link had queued has reached the board and
    // was handled: a threshold-block request (which no production step
    // sends) queued now has come in. A link that gave up on a frame sends it
    // once its power cycle and log-in are over.
    bool linkDelivered(ElecFrame* link, int boundMs = 60000) const
    {
        const int before = framesOf(ELEC_GET_TH_PARAM).size();
        link->getElecThParamCmd();
        return QTest::qWaitFor([&] { return framesOf(ELEC_GET_TH_PARAM).size() > before; }, boundMs);
    }

    tqtest::TimingScale scale{kScale}; // first in, last out
    tqtest::TestRoot root;
    BoardSimRunner runner;
};

} // namespace boardtest
