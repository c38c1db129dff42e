// Named rotating loggers: folders, line pattern, routing, rotation, pruning.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "log/Log.h"

#include <QRegularExpression>

#include <spdlog/spdlog.h>

#include <cstdio>
#include <unistd.h>

namespace {

// The run folder made by the last set-up (the only one in a fresh root).
QString runFolder()
{
    // Run folders are named by day and time, so in the default order by name the last is the
    // newest. Empty when no run folder exists.
    const QString day = QDate::currentDate().toString("yyyyMMdd");
    const QStringList runs = QDir(AppPaths::logRoot() + "/" + day).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return runs.isEmpty() ? QString() : AppPaths::logRoot() + "/" + day + "/" + runs.last();
}

// Empty pieces are dropped, so the newline that ends the file adds no line and sizes can be
// compared exactly.
QStringList lines(const QString& logger)
{
    return QString::fromUtf8(tqtest::readFile(runFolder() + "/" + logger + ".txt")).split('\n', Qt::SkipEmptyParts);
}

// Captures what the process writes on standard output while `f` runs.
template <typename F> QByteArray captureStdout(F f)
{
    // Text already buffered has to go to the real output before descriptor 1 is swapped, or it
    // would land in the capture.
    std::fflush(stdout);
    QTemporaryFile tmp;
    tmp.open();
    const int saved = dup(1);
    dup2(tmp.handle(), 1);
    f();
    // What `f` left in the stdio buffer must reach the temporary file before the old descriptor is
    // put back.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    // The duplicated descriptor shares its offset with tmp, so after the writes it stands at the
    // end.
    tmp.seek(0);
    return tmp.readAll();
}

// The file gets its length by resize, without data being written. A QVERIFY that fails in here
// returns from this helper only; the calling test goes on.
void makeSparseFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(size));
}

// Counted back from the same fixed day that pruning() passes as today, so the ages don't depend on
// when the test runs: dayName(180) is 20260101.
QString dayName(int daysAgo) { return QDate(2026, 6, 30).addDays(-daysAgo).toString("yyyyMMdd"); }

} // namespace

using FolderSizes = QList<QPair<QString, qint64>>;
// Test data columns need the type registered. The alias keeps the comma of QPair out of the
// macro's arguments.
Q_DECLARE_METATYPE(FolderSizes)

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<tqtest::TestRoot>(); }
    // Runs after statementsWithoutSetUp() too, so spdlog_deinit() has to accept loggers that were
    // never set up.
    void cleanup() { spdlog_deinit(); m_root.reset(); }

    void setUpMakesTheRunFolderAndEightFiles()
    {
        spdlog_init();
        const QString run = runFolder();
        QVERIFY(!run.isEmpty());
        const QString day = QDate::currentDate().toString("yyyyMMdd");
        QVERIFY(QRegularExpression("^" + day + "_\\d{6}$").match(QFileInfo(run).fileName()).hasMatch());
        const QStringList names{"main", "elec", "sql", "cloud", "plexa", "led", "algo", "mcu"};
        for (const QString& n : names) {
            QVERIFY2(QFile::exists(run + "/" + n + ".txt"), qPrintable(n));
            QVERIFY(spdlog::get(n.toStdString()));
        }
        QVERIFY(lines("main").first().endsWith("TQ310 start"));
    }

    void lineCarriesTimeLevelThreadFileAndLine()
    {
        spdlog_init();
        // __LINE__ must stay on the line of the LOG_INFO, since the pattern below expects that
        // number.
        LOG_INFO("sql", QStringLiteral("insert 中文 ok")); const int line = __LINE__;
        const QStringList sql = lines("sql");
        QCOMPARE(sql.size(), 1);
        const QRegularExpression pattern(
            QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] \\[I\\] \\[thread \\d+\\] "
                           "\\[tst_logging\\.cpp:%1\\] insert 中文 ok$").arg(line));
        QVERIFY2(pattern.match(sql.first()).hasMatch(), qPrintable(sql.first()));
    }

    void onlyMainPrintsTheBareMessage()
    {
        spdlog_init();
        // Only the first of the three may show in the capture; a logger name nobody registered is
        // dropped without an error.
        const QByteArray out = captureStdout([] {
            LOG_INFO("main", QStringLiteral("to main"));
            LOG_INFO("elec", QStringLiteral("to elec"));
            LOG_INFO("nosuch", QStringLiteral("to nowhere"));
        });
        QCOMPARE(out, QByteArray("to main\n"));
        QVERIFY(lines("main").last().endsWith("] to main"));
        QVERIFY(lines("elec").last().endsWith("] to elec"));
    }

    // With no loggers, main still prints to standard output, other names are dropped, and logging
    // makes no folder by itself.
    void statementsWithoutSetUp()
    {
        const QByteArray out = captureStdout([] {
            LOG_INFO("main", QStringLiteral("before set-up"));
            LOG_INFO("sql", QStringLiteral("nothing at all"));
        });
        QCOMPARE(out, QByteArray("before set-up\n"));
        QVERIFY(!QDir(AppPaths::logRoot()).exists());
    }

    void qtMessagesReachMain()
    {
        spdlog_init();
        const QByteArray out = captureStdout([] {
            qDebug("plain %d", 1);
            qWarning("careful");
            qCritical("broken");
            qInfo("news");
        });
        QCOMPARE(out, QByteArray("plain 1\nWarning: careful\nCritical: broken\nInfo: news\n"));
        const QStringList main = lines("main");
        // The place given is in Log.cpp, where the message is passed on, not the qInfo() call
        // above.
        QVERIFY(main.last().contains(QRegularExpression("\\[Log\\.cpp:\\d+\\] Info: news$")));
        // The four messages are the last four lines, so the third from the end is the warning.
        QVERIFY(main.at(main.size() - 3).endsWith("] Warning: careful"));
        qInstallMessageHandler(nullptr);
    }

    void rotationKeepsFourFilesOfAtMostFiveMiB()
    {
        spdlog_init();
        // The text alone makes 27,000,000 bytes, more than five files of 5,242,880 (26,214,400),
        // so the oldest lines have to be dropped.
        const QString text(1000, QLatin1Char('r'));
        // About 27 MB: more than five full files' worth.
        for (int i = 0; i < 27000; ++i)
            LOG_INFO("algo", text);
        const QString run = runFolder();
        const QStringList files = QDir(run).entryList({"algo*"}, QDir::Files, QDir::Name);
        QCOMPARE(files, (QStringList{"algo.1.txt", "algo.2.txt", "algo.3.txt", "algo.4.txt", "algo.txt"}));
        for (const QString& f : files) {
            const qint64 size = QFileInfo(run + "/" + f).size();
            QVERIFY2(size <= 5242880, qPrintable(f));
            // A numbered file was full when it was rotated: one more line of some 1,100 bytes did
            // not fit. The current file may have any size.
            if (f != "algo.txt")
                QVERIFY(size > 5242880 - 2000);
        }
    }

    void setUpAgainAppendsOrStartsANewRun()
    {
        spdlog_init();
        LOG_INFO("led", QStringLiteral("first"));
        spdlog_deinit();
        LOG_INFO("led", QStringLiteral("between"));
        spdlog_init();
        LOG_INFO("led", QStringLiteral("second"));
        // The second set-up may use the first one's folder or a new one, so led.txt is gathered
        // from every run. Two lines in all mean that nothing was truncated and that "between" was
        // lost.
        QStringList all;
        QDirIterator it(AppPaths::logRoot(), {"led.txt"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            all += QString::fromUtf8(tqtest::readFile(it.next())).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(all.size(), 2);
        QVERIFY(!all.join('\n').contains("between"));
    }

    // Pruning, as of 2026-06-30, with the real 500 MiB limit on sparse files.
    void pruning_data()
    {
        QTest::addColumn<FolderSizes>("folders"); // name, bytes
        QTest::addColumn<QStringList>("kept");
        using F = FolderSizes;
        const qint64 limit = tqlog::kLogRootLimit;
        // One byte below the limit, age doesn't matter: even a folder of 400 days stays.
        QTest::newRow("just under the limit keeps everything")
            << F{{dayName(400), limit - 1}} << QStringList{dayName(400)};
        // The sizes add up to exactly the limit, which is enough to start pruning. 180 days is old
        // enough to go, 179 is not.
        QTest::newRow("at the limit removes old folders")
            << F{{dayName(180), limit - 10}, {dayName(179), 10}, {dayName(0), 0}}
            << QStringList{dayName(179), dayName(0)};
        // The undated folder counts towards the total, or the single byte beside it would never
        // start pruning, yet it is not removed itself.
        QTest::newRow("a folder that is no date stays")
            << F{{"exports", limit}, {dayName(200), 1}} << QStringList{"exports"};
        // The total is one and a half limits plus 100. Without day 30 it is still the limit plus
        // 100, so day 20 goes too; half a limit plus 100 is under, and day 10 stays.
        QTest::newRow("nothing old: oldest days go until under the limit")
            << F{{dayName(30), limit / 2}, {dayName(20), limit / 2}, {dayName(10), limit / 2}, {dayName(0), 100}}
            << QStringList{dayName(10), dayName(0)};
        QTest::newRow("today stays even over the limit")
            << F{{dayName(0), limit * 2}} << QStringList{dayName(0)};
    }
    void pruning()
    {
        QFETCH(FolderSizes, folders);
        QFETCH(QStringList, kept);
        const QString root = AppPaths::logRoot();
        // The bytes lie two levels below the root, so sizes have to be summed through the
        // subfolders. A size of 0 still makes the folder.
        for (const auto& f : folders)
            makeSparseFile(root + "/" + f.first + "/" + f.first + "_101010/main.txt", f.second);
        tqlog::pruneLogFolders(root, tqlog::kLogRootLimit, QDate(2026, 6, 30));
        QStringList left = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        left.sort();
        kept.sort();
        QCOMPARE(left, kept);
    }

    void setUpPrunesTheRealLogRoot()
    {
        // Set-up prunes by the real date, so the age is counted from today here, unlike in
        // dayName().
        const QString old = QDate::currentDate().addDays(-200).toString("yyyyMMdd");
        makeSparseFile(AppPaths::logRoot() + "/" + old + "/x/main.txt", tqlog::kLogRootLimit);
        spdlog_init();
        QVERIFY(!QDir(AppPaths::logRoot() + "/" + old).exists());
        // The pruning report is read from the main log of the run that this set-up has just
        // started.
        QVERIFY(lines("main").join('\n').contains("del_older_log totalSize:500 MB; limitSize:500 MB"));
        QVERIFY(lines("main").join('\n').contains("log dir:" + old + " days:200"));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestLogging)
#include "tst_logging.moc"
