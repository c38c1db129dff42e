// tq310-modemsim: the simulated 4G modem for a desktop run. Control lines
// (see modemsim.h) are read from the FIFO <sysroot>/tmp/modemsim.ctl, e.g.
//   echo "csq 12 99" > $SYSROOT/tmp/modemsim.ctl
#include "modemsim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (sysroot.isEmpty()) {
        fprintf(stderr, "tq310-modemsim: --sysroot is required\n");
        return 2;
    }

    ModemSim sim;
    if (!sim.start(sysroot)) {
        fprintf(stderr, "tq310-modemsim: %s\n", qPrintable(sim.errorString()));
        return 1;
    }

    QDir().mkpath(sysroot + QStringLiteral("/tmp"));
    const QByteArray fifo = QFile::encodeName(sysroot + QStringLiteral("/tmp/modemsim.ctl"));
    ::unlink(fifo.constData());
    if (::mkfifo(fifo.constData(), 0600) != 0) {
        fprintf(stderr, "tq310-modemsim: cannot make %s\n", fifo.constData());
        return 1;
    }
    // Read-write, so the FIFO never reports end-of-file between writers.
    const int fd = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);
    QByteArray pending;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char buf[1024];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0)
            pending.append(buf, int(n));
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            sim.command(QString::fromUtf8(pending.left(nl)));
            pending.remove(0, nl + 1);
        }
    });

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    printf("tq310-modemsim: AT port at %s/dev/ttyUSB3, control %s\n", qPrintable(sysroot), fifo.constData());
    fflush(stdout);
    const int rc = app.exec();
    sim.stop();
    ::close(fd);
    ::unlink(fifo.constData());
    return rc;
}
