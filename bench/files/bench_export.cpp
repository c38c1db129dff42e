// The export of 2000 reports (their raw-data files and the database rows
// behind the results table) and 200 blood-typing photographs to a stick
// folder, against `cp -r` of the same tree in the same run.
//
// The export flushes the file systems after every file (the system's sync
// command). TQ310_BENCH_SYNC=real runs the real command; by default a no-op
// `sync` first on PATH stands in, so the figure holds the cost of starting
// the command per file but not the disk flushes of whatever else the
// machine writes. Everything lives in a temporary folder, in memory
// (/dev/shm) where there is one; TQ310_BENCH_DIR names another folder.

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/TestReport.h"
#include "SingletonThreads/Copy/ExportFileThread.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/wifi/wifiinfo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kReports = 2000;
constexpr int kPhotos = 200;
constexpr int kRawBytes = 24 * 1024;    // one run's raw-data table
constexpr int kPhotoBytes = 300 * 1024; // one photograph

// Answers the status bar thread with fixed values: a wired link that is up and running, and an
// empty WifiInfo. The setters do nothing, so the benchmark neither reads nor changes the machine's
// network.
class NoNetwork : public StatusBarThread::Sources
{
public:
    bool getWiredStatus() override { return true; }
    void setWiredStatus(bool) override {}
    bool isWiredRunning() override { return true; }
    void getWiredInfo(QString&, QString&, QString&, QString&) override {}
    void startDhcp() override {}
    WifiInfo currentWifiInfo() override { return WifiInfo(); }
};

QString benchBase()
{
    QString base = qEnvironmentVariable("TQ310_BENCH_DIR");
    if (base.isEmpty() && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        base = QStringLiteral("/dev/shm");
    return (base.isEmpty() ? QDir::tempPath() : base) + QStringLiteral("/bench_export-XXXXXX");
}

// Creates the missing parent folders first. A size of 0 leaves an empty file, which is how the
// device entry of the stick is made.
void writeBytes(const QString& path, int size, char fill)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, fill));
}

struct Tree
{
    QTemporaryDir dir{benchBase()};
    QString root;
    QString sysroot;

    Tree()
    {
        root = dir.path() + QStringLiteral("/app");
        sysroot = dir.path() + QStringLiteral("/sys");
        // Both variables must be set before the first path is asked for below, so that reports,
        // photographs and database land in the temporary folder.
        qputenv("TQ310_ROOT", root.toUtf8());
        qputenv("TQ310_SYSROOT", sysroot.toUtf8());
        if (qEnvironmentVariable("TQ310_BENCH_SYNC") != QLatin1String("real")) {
            const QString bin = dir.path() + QStringLiteral("/bin");
            QDir().mkpath(bin);
            QFile::link(QStringLiteral("/bin/true"), bin + QStringLiteral("/sync"));
            // The folder goes in front of the old PATH, which stays in place so that cp is still
            // found.
            qputenv("PATH", (bin + QLatin1Char(':') + qEnvironmentVariable("PATH")).toUtf8());
        }
        // The reports end ten minutes apart, so 2000 of them span just under 14 days. Starting 20
        // days back, the last one ends about six days ago and none lies in the future.
        const QDateTime base = QDateTime::currentDateTime().addDays(-20);
        QList<QSharedPointer<TestReport>> reports;
        for (int i = 0; i < kReports; ++i) {
            const QDateTime end = base.addSecs(600 * i);
            // The number is padded to five digits: report 42 goes to TestData_00042.csv in the
            // folder of its month and day.
            writeBytes(AppPaths::appPath(QStringLiteral("csvFile/%1/%2/TestData_%3.csv")
                                             .arg(end.toString("yyyyMM"), end.toString("yyyyMMdd"))
                                             .arg(i, 5, 10, QLatin1Char('0'))),
                       kRawBytes, 'r');
            auto r = QSharedPointer<TestReport>::create();
            r->pid = QStringLiteral("P%1").arg(i);
            r->itemName = QStringLiteral("aPTT/PT/FIB/TT");
            r->testResult = QStringLiteral("31.2;12.1;2.4;16.0");
            r->testEndDT = end;
            r->visible = true;
            reports << r;
        }
        for (int i = 0; i < kPhotos; ++i) {
            // Four photographs share one task folder, which makes 50 folders. Photograph 7, for
            // example, is img3.jpg in the folder named for 6000 seconds after base.
            const QString task = base.addSecs(6000 * (i / 4)).toString(QStringLiteral("yyyyMMddhhmmss"));
            writeBytes(AppPaths::appPath(QStringLiteral("BloodTypeImages/%1/img%2.jpg").arg(task).arg(i % 4)),
                       kPhotoBytes, 'p');
        }
        setDbPauseMs(0);
        sqlInit(QStringLiteral("TQ310.db"));
        qx::dao::insert(reports);
        writeBytes(sysroot + QStringLiteral("/dev/sda1"), 0, 0);
        writeBytes(sysroot + QStringLiteral("/mnt/usb/sda1/label.txt"), 5, 'l');
        StatusBarThread* bar = StatusBarThread::getInstance();
        // The bar takes ownership of the sources. They are replaced before refresh, so that it
        // already works with the fixed answers.
        bar->setSources(std::unique_ptr<StatusBarThread::Sources>(new NoNetwork));
        bar->setUdiskWait(200);
        bar->refresh();
    }

    // Ends with a slash, since callers append a name directly.
    QString stick() const { return sysroot + QStringLiteral("/mnt/usb/sda1/"); }

    // Removes the folders only; label.txt at the top of the stick stays for the next export.
    void clearStick() const
    {
        for (const QString& d : QDir(stick()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(stick() + d).removeRecursively();
    }
};

// Built at the first call, which BM_ExportAgainstCp makes before its loop so that the set-up is
// not timed.
Tree& tree()
{
    static Tree t;
    return t;
}

double exportOnce()
{
    ExportFileThread* t = ExportFileThread::getInstance();
    // The choices are set before the thread starts; the time then runs from startExport until wait
    // sees the thread end.
    t->m_bTestData = true;
    t->m_bDatabase = true;
    t->m_bTestResult = true;
    QElapsedTimer clock;
    clock.start();
    t->startExport();
    t->wait();
    return clock.nsecsElapsed() / 1e9;
}

double cpOnce()
{
    const QString dst = tree().stick() + QStringLiteral("cp_copy");
    // With several sources cp needs a target folder that already exists. It is made before the
    // clock starts, while starting the cp process is part of the time.
    QDir().mkpath(dst);
    QElapsedTimer clock;
    clock.start();
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), AppPaths::appPath(QStringLiteral("csvFile")),
                                             AppPaths::appPath(QStringLiteral("BloodTypeImages")),
                                             AppPaths::appPath(QStringLiteral("Database")), dst});
    return clock.nsecsElapsed() / 1e9;
}

void BM_ExportAgainstCp(benchmark::State& state)
{
    tree();
    double exportSum = 0;
    double cpSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Takes away the last iteration's export and cp_copy, so each export begins on a stick
        // without folders.
        tree().clearStick();
        state.ResumeTiming();
        const double e = exportOnce();
        state.PauseTiming();
        const double c = cpOnce();
        state.ResumeTiming();
        exportSum += e;
        cpSum += c;
        // The benchmark uses manual time, so the export alone is reported as the iteration's time;
        // the time of cp appears only in the counters.
        state.SetIterationTime(e);
    }
    state.counters["export_s"] = exportSum / state.iterations();
    state.counters["cp_s"] = cpSum / state.iterations();
    state.counters["ratio"] = exportSum / cpSum;
    // Worked out from the constants, 2000 + 200 + 2 = 2202, not counted on the stick.
    state.counters["files"] = kReports + kPhotos + 2;
}

BENCHMARK(BM_ExportAgainstCp)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_Use96Dpi);
    // Set before the application object is created, and it replaces a platform chosen in the
    // environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    tree().clearStick();
    return 0;
}
