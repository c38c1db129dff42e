// The start-up marking after a data import (checkIsImport) on a database of
// 100,000 full test reports, as an instrument that exported its data for
// years brings them back: coagulation and blood-typing reports of every
// species, sent and unsent, with keys that have gaps where old reports were
// pruned. One iteration is one start that finds the import flag set; the
// flag and the marks are put back between iterations, outside the time.
//
// The settings write flushes the file systems (the system's sync command).
// TQ310_BENCH_SYNC=real runs the real command; by default a no-op `sync`
// first on PATH stands in. Everything lives in a temporary folder, in memory
// (/dev/shm) where there is one; TQ310_BENCH_DIR names another folder (the
// instrument's flash, for example).

#include "ReviewReports.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/TestReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kReports = 100000;

const QDateTime kBase(QDate(2021, 3, 1), QTime(8, 0));

QString benchBase()
{
    QString base = qEnvironmentVariable("TQ310_BENCH_DIR");
    if (base.isEmpty() && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        base = QStringLiteral("/dev/shm");
    return (base.isEmpty() ? QDir::tempPath() : base) + QStringLiteral("/bench_importmark-XXXXXX");
}

struct Instrument
{
    QTemporaryDir dir {benchBase()};

    Instrument()
    {
        qputenv("TQ310_ROOT", (dir.path() + QStringLiteral("/app")).toUtf8());
        qputenv("TQ310_SYSROOT", (dir.path() + QStringLiteral("/sys")).toUtf8());
        if (qEnvironmentVariable("TQ310_BENCH_SYNC") != QLatin1String("real")) {
            const QString bin = dir.path() + QStringLiteral("/bin");
            QDir().mkpath(bin);
            QFile::link(QStringLiteral("/bin/true"), bin + QStringLiteral("/sync"));
            qputenv("PATH", (bin + QLatin1Char(':') + qEnvironmentVariable("PATH")).toUtf8());
        }
        QDir().mkpath(AppPaths::appPath(QStringLiteral("initFile")));
        setDbPauseMs(0);
        sqlInit(QStringLiteral("TQ310.db"));
        QList<QSharedPointer<TestReport>> list;
        list.reserve(kReports);
        for (int i = 0; i < kReports; ++i)
            list << tqtest::historyReport(i, kBase);
        if (qx::dao::insert(list).type() != QSqlError::NoError)
            std::fprintf(stderr, "bench_importmark: the reports could not be stored\n");
        // Pruned reports leave gaps between the keys.
        QSqlQuery q(qx::QxSqlDatabase::getDatabase());
        // (Through negative keys, so no key meets one not yet moved.)
        if (!q.exec(QStringLiteral("UPDATE TestReport SET id = -id"))
            || !q.exec(QStringLiteral("UPDATE TestReport SET id = -id * 3 + 7")))
            std::fprintf(stderr, "bench_importmark: the keys could not be spread\n");
        // Moving every key twice leaves the file twice the size of 100,000
        // reports; compact it back so the marking writes what such a file holds.
        if (!q.exec(QStringLiteral("VACUUM")))
            std::fprintf(stderr, "bench_importmark: the file could not be compacted\n");
    }
};

long countWhere(const QString& where)
{
    QSqlQuery q(qx::QxSqlDatabase::getDatabase());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM TestReport ") + where) || !q.next())
        return -1;
    return long(q.value(0).toLongLong());
}

// Standard output silenced while the program's own log lines run.
struct Quiet
{
    int saved = -1;
    int devnull = -1;
    Quiet()
    {
        std::fflush(stdout);
        saved = dup(1);
        devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
    }
    ~Quiet()
    {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        close(devnull);
    }
};

void BM_ImportMark100k(benchmark::State& state)
{
    static Instrument instrument;
    const QString ini = AppPaths::settingsFile();
    for (auto _ : state) {
        state.PauseTiming();
        {
            QSqlQuery q(qx::QxSqlDatabase::getDatabase());
            q.exec(QStringLiteral("UPDATE TestReport SET isImport = 0"));
        }
        tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("IsImportDb")}, {QVariant(true)}, ini);
        state.ResumeTiming();
        {
            Quiet quiet;
            checkIsImport();
        }
        state.PauseTiming();
        if (countWhere(QString()) != kReports || countWhere(QStringLiteral("WHERE isImport = 1")) != kReports
            || Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("IsImportDb"), true, ini)) {
            state.SkipWithError("the marking did not mark every report exactly once");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["reports"] = double(countWhere(QString()));
}

} // namespace

BENCHMARK(BM_ImportMark100k)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    qx::QxSqlDatabase::closeAllDatabases();
    return 0;
}
