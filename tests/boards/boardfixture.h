#pragma once

// The real serial workers in link threads of their own, against the
// simulated boards on pseudo-terminals in a throw-away sysroot.

#include "ElecBox/boardtiming.h"
#include "ElecBox/elecuart.h"
#include "LedBox/leduart.h"
#include "TestSupport.h"
#include "boardsim.h"

#include <QThread>

#include <memory>

namespace boardtest {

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

    tqtest::TimingScale scale{kScale}; // first in, last out
    tqtest::TestRoot root;
    BoardSimRunner runner;
};

} // namespace boardtest
