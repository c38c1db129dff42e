// tq310-modemsim: the simulated 4G modem for a desktop run. Control lines
// (see modemsim.h) are read from the FIFO <sysroot>/tmp/modemsim.ctl, e.g.
//   echo "csq 12 99" > $SYSROOT/tmp/modemsim.ctl
#include "modemsim.h"

#include "controlfifo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>

namespace {
void onSignal(int)
{
    QCoreApplication::quit();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated 4G modem of the TQ310 on a pseudo-terminal"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("sysroot"), QStringLiteral("Tree holding dev/."), QStringLiteral("dir")});
    parser.process(app);
    const QString sysroot = parser.value(QStringLiteral("sysroot"));
    // Wrong usage ends with 2, a failure to set up the port or the FIFO with 1.
    if (sysroot.isEmpty()) {
        fprintf(stderr, "tq310-modemsim: --sysroot is required\n");
        return 2;
    }

    ModemSim sim;
    if (!sim.start(sysroot)) {
        fprintf(stderr, "tq310-modemsim: %s\n", qPrintable(sim.errorString()));
        return 1;
    }

    // Declared after sim, so it is destroyed first: its callback holds a reference to sim and must
    // not outlive it. command() only queues the line, which is handled once the event loop runs.
    ControlFifo control;
    if (!control.open(sysroot + QStringLiteral("/tmp/modemsim.ctl"), [&sim](const QString& line) { sim.command(line); })) {
        fprintf(stderr, "tq310-modemsim: cannot make %s\n", control.path());
        return 1;
    }

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    printf("tq310-modemsim: AT port at %s/dev/ttyUSB3, control %s\n", qPrintable(sysroot), control.path());
    // Stdout is block-buffered when it is not a terminal; without the flush, a script waiting for
    // this line would not see it while the loop runs.
    fflush(stdout);
    const int rc = app.exec();
    // The destructor calls stop() again, which then finds nothing left to close.
    sim.stop();
    return rc;
}
