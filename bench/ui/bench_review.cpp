// How long the review lists hold the GUI thread, with a history of 1999,
// 10,000, 100,000 and 1,000,000 reports that a data import brought in (a
// test every 731 s, every species in turn, so "Dog" is a quarter of them),
// on the offscreen platform. A probe timer asks every 2 ms to run and notes
// the longest gap while each of these runs:
//  - list open: the review list shown from the navigation bar until its
//    first page is filled;
//  - list next: a tap on Next (ten in a row, the longest of them);
//  - list middle: the list shown back from a detail page at its middle page
//    and a tap on Next and on Previous there;
//  - query open, query next, query middle: the same for the query results
//    of "Dog" over the last 30 years.
// Each line gives the min / median / max over the runs of the longest stall
// and, for the opens, of the time until the count came back (off the GUI
// thread) and the total showed. The pages' first show in the process (their
// pictures and fonts loaded) is run once before and printed apart. The goal is no stall above 50 ms. With
// --burners two processes spin on the cores the benchmark has (run it under
// taskset to put them on the same two).
//
//     taskset -c 4,5 build/bench/ui/bench_review [runs] [sizes] [--burners]

#include "FixtureIni.h"
#include "ReviewReports.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Resource/Resources.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Review/resultcheckwidget.h"
#include "Widget/Review/resultwidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDateTime kNewest(QDate(2026, 12, 16), QTime(18, 0));
constexpr int kSpacingS = 731;

// The newest kOwn reports through the program's own insert; the rest are
// copies the database makes of them, each round older than all before it.
constexpr int kOwn = 20000;

bool copyHistory(int count);

bool importReports(int count, const QString& name)
{
    sqlInit(name);
    if (!copyHistory(count))
        return false;
    // The start after the import marks them imported.
    tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("IsImportDb")}, {QVariant(true)},
                     AppPaths::settingsFile());
    sqlInit(name);
    return qx::dao::count<TestReport>() == count;
}

bool copyHistory(int count)
{
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    QSqlQuery q(db);
    const int own = qMin(count, kOwn);
    const QDateTime first = kNewest.addSecs(-qint64(own - 1) * kSpacingS);
    QList<QSharedPointer<TestReport>> list;
    list.reserve(own);
    for (int i = 0; i < own; ++i)
        list << tqtest::historyReport(i, first);
    if (qx::dao::insert(list).type() != QSqlError::NoError)
        return false;
    list.clear();
    QStringList columns;
    if (!q.exec(QStringLiteral("PRAGMA table_info(TestReport)")))
        return false;
    while (q.next())
        if (q.value(1).toString() != QLatin1String("id"))
            columns << q.value(1).toString();
    q.finish();
    QStringList copied = columns;
    copied.replaceInStrings(QRegularExpression(QStringLiteral("^testEndDT$")), QStringLiteral("%1"));
    for (int have = own; have < count;) {
        const int n = qMin(have, count - have);
        const QString older = QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S.000', testEndDT, '-%1 seconds')")
                                  .arg(qint64(have) * kSpacingS);
        const QString sql = QStringLiteral("INSERT INTO TestReport (%1) SELECT %2 FROM TestReport ORDER BY id LIMIT %3")
                                .arg(columns.join(QLatin1Char(',')), copied.join(QLatin1Char(',')).arg(older))
                                .arg(n);
        if (!db.transaction() || !q.exec(sql) || !db.commit()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
        have += n;
    }
    return true;
}

// A list page that can be put at a page, as a return from a detail page
// finds it.
template <class Page>
class PlacedPage : public Page
{
public:
    using Page::Page;
    bool placeAtMiddle()
    {
        qx::QxSqlQuery set;
        if (!this->recordSet(set))
            return false;
        long count = 0;
        qx::dao::count<TestReport>(count, set);
        const int page = int(count / 10 / 2);
        qx::QxSqlQuery q(set.query() + QStringLiteral(" ORDER BY testEndDT DESC, id LIMIT 1 OFFSET %1").arg(page * 10));
        for (const auto& v : set.boundValues())
            q.bind(v.first, v.second);
        QList<QSharedPointer<TestReport>> first;
        if (qx::dao::fetch_by_query(q, first).type() != QSqlError::NoError || first.isEmpty())
            return false;
        this->placeAt(page, this->keyOf(first.first()->id));
        return true;
    }
};

// The longest gap between two runs of a 2-ms probe while measuring.
class Probe
{
public:
    Probe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_on)
                m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_timer.start(2);
    }
    void begin()
    {
        m_longest = 0;
        m_last = m_clock.nsecsElapsed();
        m_on = true;
    }
    double endMs()
    {
        m_on = false;
        return m_longest / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    bool m_on = false;
};

bool spinUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Lets a posted action and the probe run for a while after it.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

struct Figures
{
    QMap<QString, QList<double>> values;
    void add(const QString& what, double v) { values[what] << v; }
};

// One run over a list page: open, ten flips, the middle page.
template <class Page>
bool measure(Page& page, const QVariant& openParam, const char* name, Probe& probe, Figures& f)
{
    const QString n = QString::fromLatin1(name);
    QLabel* label = page.form().label_Page;
    if (!spinUntil([&] { return !page.counting(); }, 60000))
        return false;
    page.hide();
    label->setText(QStringLiteral("?"));
    page.pageParam = openParam;
    QElapsedTimer t;
    probe.begin();
    t.start();
    page.show();
    if (!spinUntil([&] { return label->text() != QLatin1String("?") && page.form().table_result->filledRows > 0; },
                   60000))
        return false;
    if (!spinUntil([&] { return !page.counting() && !label->text().isEmpty(); }, 60000))
        return false;
    const double counted = t.nsecsElapsed() / 1e6;
    settle(20);
    f.add(n + QStringLiteral(" open: stall"), probe.endMs());
    f.add(n + QStringLiteral(" open: total shown after"), counted);

    probe.begin();
    for (int i = 0; i < 10; ++i) {
        QTimer::singleShot(0, &page, [&page] { page.form().pushButton_Next->click(); });
        settle(15);
    }
    spinUntil([&] { return !page.counting(); }, 60000);
    f.add(n + QStringLiteral(" next (ten): stall"), probe.endMs());

    page.hide();
    if (!page.placeAtMiddle())
        return false;
    label->setText(QStringLiteral("?"));
    // Back from a detail page: the review list with 1, the query results
    // with nothing.
    page.pageParam = openParam.isValid() && openParam.type() == QVariant::StringList ? QVariant() : QVariant(1);
    probe.begin();
    page.show();
    if (!spinUntil([&] { return label->text() != QLatin1String("?") && page.form().table_result->filledRows > 0; },
                   60000))
        return false;
    QTimer::singleShot(0, &page, [&page] { page.form().pushButton_Next->click(); });
    settle(15);
    QTimer::singleShot(0, &page, [&page] { page.form().pushButton_Previous->click(); });
    settle(15);
    spinUntil([&] { return !page.counting(); }, 60000);
    settle(20);
    f.add(n + QStringLiteral(" middle page: stall"), probe.endMs());
    return true;
}

QList<pid_t> startBurners(int n)
{
    QList<pid_t> pids;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            volatile unsigned long x = 0;
            for (;;)
                ++x;
        }
        if (pid > 0)
            pids << pid;
    }
    return pids;
}

void stopBurners(const QList<pid_t>& pids)
{
    for (const pid_t pid : pids) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

QString spread(QList<double> v)
{
    if (v.isEmpty())
        return QStringLiteral("-");
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1 / %2 / %3")
        .arg(v.first(), 0, 'f', 1)
        .arg(v.at(v.size() / 2), 0, 'f', 1)
        .arg(v.last(), 0, 'f', 1);
}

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

    int runs = 5;
    QList<int> sizes{1999, 10000, 100000, 1000000};
    bool burners = false;
    QStringList plain;
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLatin1(argv[i]) == QLatin1String("--burners"))
            burners = true;
        else
            plain << QString::fromLatin1(argv[i]);
    }
    if (!plain.isEmpty())
        runs = qMax(1, plain.at(0).toInt());
    if (plain.size() > 1) {
        sizes.clear();
        for (const QString& s : plain.at(1).split(QLatin1Char(',')))
            sizes << s.toInt();
    }

    // The pages' log lines go to nowhere (writing them is part of the time);
    // the figures go to standard error.
    std::fflush(stdout);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    close(devnull);

    const QString day = MultiLanguage::getInstance()->m_dateFormat;
    const QStringList dogs{QStringLiteral("Dog"), QString(), QString(),
                           kNewest.date().addYears(-30).toString(day), kNewest.date().toString(day)};
    Probe probe;
    for (const int size : qAsConst(sizes)) {
        const QString name = QStringLiteral("review%1.db").arg(size);
        QElapsedTimer built;
        built.start();
        if (!importReports(size, name)) {
            std::fprintf(stderr, "%d reports: the database could not be made\n", size);
            return 1;
        }
        std::fprintf(stderr, "%d reports (made in %.0f s)%s\n", size, built.elapsed() / 1000.0,
                     burners ? ", two burners on the same cores" : "");
        Figures f;
        {
            PlacedPage<ResultWidget> list;
            list.resize(800, 1064);
            PlacedPage<ResultCheckWidget> query;
            query.resize(800, 1064);
            const QList<pid_t> spinning = burners ? startBurners(2) : QList<pid_t>{};
            // The pages' first show in the process loads their pictures and
            // fonts whatever the reports: measured apart, once.
            if (size == sizes.first()) {
                Figures first;
                if (!measure(list, QVariant(), "list", probe, first) || !measure(query, QVariant(dogs), "query", probe, first)) {
                    stopBurners(spinning);
                    std::fprintf(stderr, "a page did not fill\n");
                    return 1;
                }
                std::fprintf(stderr, "  first show in the process: list %.1f ms, query %.1f ms stall\n",
                             first.values.value(QStringLiteral("list open: stall")).value(0),
                             first.values.value(QStringLiteral("query open: stall")).value(0));
            }
            for (int run = 0; run < runs; ++run) {
                if (!measure(list, QVariant(), "list", probe, f) || !measure(query, QVariant(dogs), "query", probe, f)) {
                    stopBurners(spinning);
                    std::fprintf(stderr, "run %d: a page did not fill\n", run + 1);
                    return 1;
                }
            }
            stopBurners(spinning);
            std::fprintf(stderr, "  list: %lld reports, query: %lld\n", list.recordCount(), query.recordCount());
        }
        for (auto it = f.values.cbegin(); it != f.values.cend(); ++it)
            std::fprintf(stderr, "  %-36s %s ms\n", qPrintable(it.key()), qPrintable(spread(it.value())));
        openDb(QStringLiteral("other.db"));
        QFile::remove(AppPaths::appPath(QStringLiteral("Database/")) + name);
    }
    return 0;
}
