// How fast the review lists answer a touch, with 2000 stored reports (the
// retention limit), on the offscreen platform:
//  - PageFlip: a tap on Next (or Previous at the last page) until the page's
//    ten rows are filled;
//  - OldestPages: the same tap on Previous at the ten oldest pages of a
//    database of 100,000 reports that a data import brought in (the jump
//    back to the last page after every tenth flip is not counted);
//  - QueryFirstPage: the query results page refreshed with all five
//    conditions until its first page is filled (the fixed 10-ms delay after
//    the page shows is not counted).
// The counters give the time spent in SQL (count and page fetch) and its
// share. The goal is at most 50 ms for each. The refresh waits 1 ms after
// each row by design, so ten rows cost at least 10 ms.
//
//     build/bench/ui/bench_review

#include "ReviewReports.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Resource/Resources.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Review/resultcheckwidget.h"
#include "Widget/Review/resultwidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QDateTime kNewest(QDate(2026, 12, 16), QTime(18, 0));

// Adds the time of the two record operations of a list page.
template <class Page>
class TimedPage : public Page
{
public:
    qint64 sqlNs = 0;

protected:
    void getAllPage() override
    {
        QElapsedTimer t;
        t.start();
        Page::getAllPage();
        sqlNs += t.nsecsElapsed();
    }
    QList<QSharedPointer<TestReport>> getPageResults(int page) override
    {
        QElapsedTimer t;
        t.start();
        auto rows = Page::getPageResults(page);
        sqlNs += t.nsecsElapsed();
        return rows;
    }

public:
    void showLastPage()
    {
        this->m_curPage = this->pageCount() - 1;
        this->slotShowTableInfo();
    }
};

// Lets the page's own fill after showing run before the measuring starts.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The database files, each opened as the program opens its own.
const char* const kReviewDb = "review.db";
const char* const kImportedDb = "imported.db";

void storeReports(int count)
{
    sqlInit(QString::fromLatin1(kReviewDb));
    QList<QSharedPointer<TestReport>> list = tqtest::reviewMix(count, kNewest);
    qx::dao::insert(list);
}

// An instrument's history of `count` reports copied in by a data import, and
// the start after it (which marks them imported).
void importReports(int count)
{
    sqlInit(QString::fromLatin1(kImportedDb));
    QList<QSharedPointer<TestReport>> list;
    list.reserve(count);
    const QDateTime first = kNewest.addSecs(-qint64(count) * 731);
    for (int i = 0; i < count; ++i)
        list << tqtest::historyReport(i, first);
    qx::dao::insert(list);
    tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("IsImportDb")}, {QVariant(true)},
                         AppPaths::settingsFile());
    sqlInit(QString::fromLatin1(kImportedDb));
}

void BM_PageFlip(benchmark::State& state)
{
    TimedPage<ResultWidget> page;
    page.resize(800, 1064);
    page.show();
    settle();
    qint64 totalNs = 0;
    page.sqlNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (page.curPage() < page.pageCount() - 1)
            page.on_pushButton_Next_clicked();
        else
            while (page.curPage() > 0)
                page.on_pushButton_Previous_clicked();
        totalNs += t.nsecsElapsed();
    }
    const double n = double(state.iterations());
    state.counters["pages"] = page.pageCount();
    state.counters["flip_ms"] = totalNs / n / 1e6;
    state.counters["sql_ms"] = page.sqlNs / n / 1e6;
    state.counters["sql_share"] = double(page.sqlNs) / double(totalNs);
}

void BM_OldestPages(benchmark::State& state)
{
    openDb(QString::fromLatin1(kImportedDb));
    {
        TimedPage<ResultWidget> page;
        page.resize(800, 1064);
        page.show();
        settle();
        qint64 totalNs = 0;
        qint64 sqlNs = 0;
        for (auto _ : state) {
            if (page.curPage() < page.pageCount() - 10 || page.curPage() == 0) {
                state.PauseTiming();
                page.showLastPage();
                state.ResumeTiming();
            }
            const qint64 sqlBefore = page.sqlNs;
            QElapsedTimer t;
            t.start();
            page.on_pushButton_Previous_clicked();
            totalNs += t.nsecsElapsed();
            sqlNs += page.sqlNs - sqlBefore;
        }
        const double n = double(state.iterations());
        state.counters["pages"] = page.pageCount();
        state.counters["flip_ms"] = totalNs / n / 1e6;
        state.counters["sql_ms"] = sqlNs / n / 1e6;
        state.counters["sql_share"] = double(sqlNs) / double(totalNs);
    }
    openDb(QString::fromLatin1(kReviewDb));
}

void BM_QueryFirstPage(benchmark::State& state)
{
    TimedPage<ResultCheckWidget> page;
    page.resize(800, 1064);
    const QString day = MultiLanguage::getInstance()->m_dateFormat;
    // Every condition set; the sample ID and the dates leave many rows.
    page.pageParam = QStringList{QStringLiteral("Dog"), QStringLiteral("R1"), QStringLiteral("凝血四项"),
                                 kNewest.date().addDays(-7).toString(day), kNewest.date().toString(day)};
    page.show();
    settle();
    page.sqlNs = 0;
    qint64 totalNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        page.slotShowTableInfo();
        totalNs += t.nsecsElapsed();
    }
    const double n = double(state.iterations());
    state.counters["pages"] = page.pageCount();
    state.counters["query_ms"] = totalNs / n / 1e6;
    state.counters["sql_ms"] = page.sqlNs / n / 1e6;
    state.counters["sql_share"] = double(page.sqlNs) / double(totalNs);
}

BENCHMARK(BM_PageFlip)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_OldestPages)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_QueryFirstPage)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    qputenv("TQ310_ROOT", root.path().toUtf8());
    QApplication app(argc, argv);
    initTQResources();
    QDir().mkpath(AppPaths::appPath(QStringLiteral("initFile")));
    setDbPauseMs(0);
    importReports(100000);
    storeReports(2000);

    benchmark::Initialize(&argc, argv);
    // The pages' log lines go to standard output: the table goes to standard
    // error, the log lines to nowhere (writing them is part of the time).
    std::fflush(stdout);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    close(devnull);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
