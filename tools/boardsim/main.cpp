// tq310-boardsim: the simulated main control board and LED board for a
// desktop run. Control lines (see boardsim.h) are read from the FIFO
// <sysroot>/tmp/boardsim.ctl, e.g.  echo insert > $SYSROOT/tmp/boardsim.ctl
#include "boardsim.h"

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
    parser.setApplicationDescription(QStringLiteral("Simulated boards of the TQ310 on pseudo-terminals"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("sysroot"), QStringLiteral("Tree holding dev/ and sys/."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("boot"), QStringLiteral("Board start-up time after power-on (ms)."),
                      QStringLiteral("ms"), QStringLiteral("2000")});
    // On --help or an unknown option process() prints its text and ends the program itself, so the
    // lines below run only after a successful parse.
    parser.process(app);
    const QString sysroot = parser.value(QStringLiteral("sysroot"));
    // The parser has no notion of a required option; a missing --sysroot and an empty one both
    // arrive here as an empty string.
    if (sysroot.isEmpty()) {
        fprintf(stderr, "tq310-boardsim: --sysroot is required\n");
        return 2;
    }

    BoardSim sim;
    if (!sim.start(sysroot)) {
        fprintf(stderr, "tq310-boardsim: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    // The option's text goes unparsed through the same command() that serves the FIFO; without
    // --boot this sends "boot 2000".
    sim.command(QStringLiteral("boot ") + parser.value(QStringLiteral("boot")));

    // Declared after sim and so destroyed before it: the line handler holds a reference to sim and
    // must not outlive it.
    ControlFifo control;
    if (!control.open(sysroot + QStringLiteral("/tmp/boardsim.ctl"), [&sim](const QString& line) { sim.command(line); })) {
        fprintf(stderr, "tq310-boardsim: cannot make %s\n", control.path());
        return 1;
    }

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    printf("tq310-boardsim: main board at %s/dev/ttyS5, LED board at %s/dev/ttyS3, control %s\n",
           qPrintable(sysroot), qPrintable(sysroot), control.path());
    // On a pipe or in a file stdout is block-buffered, so without the flush the line could stay
    // unseen while exec() runs.
    fflush(stdout);
    const int rc = app.exec();
    sim.stop();
    return rc;
}
