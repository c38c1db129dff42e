// What a LIS that is down costs the program: the LIS link at its real
// timings (a 5 s tick, a 4 s connect limit) against a port that refuses each
// connection for the first half of the run, then against one whose accept
// queue is full, so that each attempt hangs until its limit, [seconds] in all
// (630 when not given). Prints the process's CPU time and resident memory at
// the start, at the switch and at the end, and the ticks the link made.
// The settings and logs go to a temporary folder.
//
//     build/bench/links/bench_lisdown [seconds]

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Lis/listhread.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : -1;
}

void print(const char* when, double cpu0)
{
    std::printf("%-8s cpu %.2f s, resident %ld KiB\n", when, cpuSeconds() - cpu0, residentKiB());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    qputenv("TQ310_ROOT", root.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 630;
    QDir().mkpath(AppPaths::appPath(QStringLiteral("initFile")));
    spdlog_init();

    // A port nobody listens on: each attempt is refused at once.
    int refusedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        refusedPort = probe.serverPort();
    }
    // A port whose accept queue is full: each attempt hangs.
    const int hanging = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(hanging, reinterpret_cast<sockaddr*>(&addr), len);
    ::listen(hanging, 0);
    ::getsockname(hanging, reinterpret_cast<sockaddr*>(&addr), &len);
    QTcpSocket filler;
    filler.connectToHost(QHostAddress::LocalHost, ntohs(addr.sin_port));
    filler.waitForConnected(2000);

    auto setLis = [](int port) {
        if (!Config::writeIniPara(QStringLiteral("Lis"), {QStringLiteral("ServerIP"), QStringLiteral("ServerPort")},
                                  {QStringLiteral("127.0.0.1"), QString::number(port)}, AppPaths::settingsFile()))
            std::fprintf(stderr, "the settings were not written\n");
    };
    setLis(refusedPort);
    LisThread* lis = LisThread::getInstance();
    lis->start();
    const double cpu0 = cpuSeconds();
    print("start", cpu0);
    QTimer::singleShot(seconds * 500, [&] {
        print("refused", cpu0);
        setLis(ntohs(addr.sin_port));
    });
    QTimer::singleShot(seconds * 1000, [&] {
        print("hanging", cpu0);
        std::printf("ticks %d, connected %d\n", lis->ticks(), int(lis->isConnected()));
        lis->stopThread();
        app.quit();
    });
    const int rc = app.exec();
    spdlog_deinit();
    return rc;
}
