// The retention prune of the test reports as the program runs it after a
// stored result (deleteOlderResult, its log lines included) against one
// DELETE statement that removes the same rows, the least the database can
// take for it:
//  - at the limit: 2000 stored, 200 deleted (once in 200 stored results);
//  - after a data import: 10,000 stored, 8200 deleted (the first result
//    stored after the import).
// Both forms run in the same iterations, alternating which goes first, each
// on a fresh copy of one prepared file, so that the load of a shared machine
// falls on both alike; the counters give each form's time per prune and
// their ratio. The files live in the system's temporary folder, on a disk,
// since the cost lies in what is flushed to it (on the instrument, flash);
// TQ310_BENCH_DIR names another folder.
//
//     build/bench/database/bench_prune

#include "ReviewReports.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/TestReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

using TestReportList = QList<QSharedPointer<TestReport>>;
using Clock = std::chrono::steady_clock;

const QDateTime kBase(QDate(2024, 3, 1), QTime(8, 0));

QTemporaryDir& tempDir()
{
    static QTemporaryDir dir([] {
        const QString base = qEnvironmentVariable("TQ310_BENCH_DIR");
        return (base.isEmpty() ? QDir::tempPath() : base) + QStringLiteral("/bench_prune-XXXXXX");
    }());
    return dir;
}

QString path(const QString& name) { return dbFolder() + name; }

// The prepared file of `rows` reports of an instrument's history, opened as
// the program opens its own and stored in a shuffled order (the prune goes
// by time, not by key).
QString prepared(int rows)
{
    const QString name = QStringLiteral("stored_%1.db").arg(rows);
    const QString file = path(name);
    if (QFile::exists(file))
        return file;
    sqlInit(name);
    TestReportList list;
    for (int i = 0; i < rows; ++i)
        list << tqtest::historyReport(int((qint64(i) * 7919) % rows), kBase);
    qx::dao::insert(list);
    qx::QxSqlDatabase::closeAllDatabases();
    return file;
}

// A fresh copy of the prepared file, its connection open and its schema read.
void restore(const QString& from)
{
    qx::QxSqlDatabase::closeAllDatabases();
    const QString work = path(QStringLiteral("work.db"));
    QFile::remove(work);
    QFile::remove(work + QStringLiteral("-journal"));
    QFile::copy(from, work);
    qx::QxSqlDatabase::getSingleton()->setDatabaseName(work);
    qx::dao::count<TestReport>();
}

RetentionRule retentionRule()
{
    return RetentionRule {QStringLiteral("visible = :bVisible OR visible is null"), QStringLiteral("testEndDT"),
                          {{QStringLiteral(":bVisible"), true}}};
}

void programPrune()
{
    deleteOlderResult<TestReport>(2000, retentionRule());
}

// The same rows by one statement.
void oneDelete(int rows)
{
    QSqlQuery q(qx::QxSqlDatabase::getDatabase());
    q.exec(QStringLiteral("DELETE FROM TestReport WHERE id IN (SELECT id FROM TestReport "
                          "WHERE visible = 1 OR visible is null ORDER BY testEndDT LIMIT %1)")
               .arg(rows - 1800));
}

void BM_Prune(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString file = prepared(rows);
    // The program's log lines go to standard output: there to nowhere
    // (writing them is part of the time).
    std::fflush(stdout);
    const int saved = dup(1);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    Clock::duration pruneTime {}, deleteTime {};
    bool pruneFirst = true;
    bool kept = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool prune = (k == 0) == pruneFirst;
            state.PauseTiming();
            restore(file);
            state.ResumeTiming();
            const auto t0 = Clock::now();
            if (prune)
                programPrune();
            else
                oneDelete(rows);
            (prune ? pruneTime : deleteTime) += Clock::now() - t0;
            state.PauseTiming();
            kept = kept && qx::dao::count<TestReport>() == 1800;
            state.ResumeTiming();
        }
        pruneFirst = !pruneFirst;
    }
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(devnull);
    if (!kept)
        state.SkipWithError("a prune did not leave 1800 reports");
    const double n = double(state.iterations());
    const double pruneMs = std::chrono::duration<double, std::milli>(pruneTime).count() / n;
    const double deleteMs = std::chrono::duration<double, std::milli>(deleteTime).count() / n;
    state.counters["deleted"] = rows - 1800;
    state.counters["prune_ms"] = pruneMs;
    state.counters["one_delete_ms"] = deleteMs;
    state.counters["ratio"] = deleteMs > 0 ? pruneMs / deleteMs : 0;
}

} // namespace

BENCHMARK(BM_Prune)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Prune)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("TQ310_ROOT", (tempDir().path() + QStringLiteral("/app")).toUtf8());
    QDir().mkpath(AppPaths::appPath(QStringLiteral("initFile")));
    setDbPauseMs(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    qx::QxSqlDatabase::closeAllDatabases();
    return 0;
}
