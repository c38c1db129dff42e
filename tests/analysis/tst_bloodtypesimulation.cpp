// The offline blood-typing re-analysis: a folder of saved task folders (a
// USB stick) collected, analysed as a live test would be, with verdicts,
// timings, annotated images, log lines and the CSV export; broken files,
// hostile task paths, stops and a second start.

#include "TestSupport.h"
#include "queuedspy.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Analyse/BloodType/bloodtypesimulationthread.h"
#include "Config/AppPaths.h"
#include "log/Log.h"
#include "SyntheticCard.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QSemaphore>

using tqtest::BloodCardPlan;
using tqtest::BloodReaction;
using tqtest::BloodSpecies;
using tqtest::SyntheticCard;

// Puts the offline re-analysis through whole runs on synthetic cards. A test fills a Stick with
// photographs, has CollectTasks turn the folder into a task list, and hands that list to runToEnd,
// which starts the worker thread and waits for Finished. The checks then compare the results with
// the images under the output folder and with the text of the main log. The path rules, the CSV
// export, stopping and a refused second start are tested with hand-made tasks where no photograph
// is needed. Every Stick uses the same root path, so two must never be alive at once.
Q_DECLARE_METATYPE(tqtest::BloodReaction)
Q_DECLARE_METATYPE(tqtest::BloodSpecies)

namespace {

// These texts are compared with the program's output character for character, so a change of
// wording there has to be repeated here.
const QString kInvalidText = QStringLiteral("无效");
const QString kNotLoaded = QStringLiteral("文件不存在或格式不支持");
// Appears in the log as the reason for the fall-back to a cat card when no code can be read.
const QString kCodeUnread = QStringLiteral("compare.png 二维码识别失败");
// The error of a task whose photographs were analysed but gave verdict 6; a photograph that cannot
// be loaded has a different error.
const QString kJudgedInvalid = QStringLiteral("算法判定为无效结果");
// The result carries only this general text; the particular reason goes into the log line that
// begins "Task ... refused: ".
const QString kBadTaskPath = QStringLiteral("任务路径无效");

using Results = QList<BloodTypeSimulationResult>;

// Fields not set here keep the plan's defaults. With the seed left at 1, repeated calls for the
// same reactions describe the same photographs.
BloodCardPlan card(BloodSpecies species, BloodReaction ch1, BloodReaction ch2, quint32 seed = 1)
{
    BloodCardPlan plan;
    plan.species = species;
    plan.ch1 = ch1;
    plan.ch2 = ch2;
    plan.seed = seed;
    return plan;
}

// A fresh stick stand-in under the system root, and an output folder.
struct Stick
{
    // Holds the output folder and whatever a test places outside the stick; deleted with the
    // object, after the destructor body has cleared the stick.
    QTemporaryDir scratch;
    QString root;
    QString output;
    Stick()
    {
        // A fixed path, unlike the scratch folder, so whatever an earlier case left here would be
        // seen by the next one.
        root = AppPaths::sysPath(QStringLiteral("/mnt/usb")) + QStringLiteral("/blood");
        // Clears the remains of a run that ended before its destructor; CollectTasks would
        // otherwise list them as extra tasks.
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        // Only the path is set. The folder is not created, so a test that finds an annotated image
        // here also shows that the run made the missing folders.
        output = scratch.path() + QStringLiteral("/out");
    }
    // Removes the whole mount folder, not only the blood folder below it.
    ~Stick() { QDir(AppPaths::sysPath(QStringLiteral("/mnt/usb"))).removeRecursively(); }
    // The id may run on to a file: "a/compare.png" gives the path of that photograph.
    QString task(const QString& id) const { return root + QLatin1Char('/') + id; }
};

// Paints the card's printed code away in compare.png.
void eraseCode(const QString& folder)
{
    const QString path = folder + QStringLiteral("/compare.png");
    QImage img(path);
    QPainter p(&img);
    // Covers columns 0 to 99 and rows 170 to 319 only. The reaction channels have to stay visible,
    // since the row without a readable code still expects type A.
    p.fillRect(QRect(0, 170, 100, 150), QColor(150, 155, 158));
    // The painter must let go of the image before it is saved.
    p.end();
    // A failed check here leaves only this helper: the test is marked as failed, but the caller
    // carries on.
    QVERIFY(img.save(path));
}

// Runs the thread to its end: false unless Finished came exactly once;
// the results it carried, and the arguments of every Progress.
bool runToEnd(BloodTypeSimulationThread& thread, const QList<BloodTypeSimulationData>& tasks,
              const QString& output, Results& results, QList<QList<QVariant>>* progress = nullptr)
{
    // Both spies are connected before Start, so a run that ends at once, such as one with an empty
    // list, cannot finish unseen.
    tqtest::QueuedSpy progressSpy(&thread, &BloodTypeSimulationThread::Progress);
    tqtest::QueuedSpy finished(&thread, &BloodTypeSimulationThread::Finished);
    // A refused start and a run that has not finished after two minutes both give false, with
    // results left untouched.
    if (!thread.Start(tasks, output) || !tqtest::waitForSignals(finished, 1, 120000))
        return false;
    // Finished is emitted while the thread is still running; waiting here lets the caller destroy
    // the thread object straight afterwards.
    thread.wait();
    if (progress)
        *progress = progressSpy;
    // The first argument of the first emission. It is filled in even when a second Finished makes
    // the function return false.
    results = finished.first().first().value<Results>();
    return finished.size() == 1;
}

QString mainLog() { return tqtest::logText(QStringLiteral("main")); }

} // namespace

// QtTest runs each private slot as a test, and runs a slot once per row when a slot of the same
// name ending in _data supplies rows. Every test builds its own Stick and thread, so no state
// passes between them except the log.
class TestBloodTypeSimulation : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, because the checks read what the logger has written.
    void initTestCase() { spdlog_init(); }

    // Cards of known verdicts re-analysed from a stick: the verdict, its
    // text, the failure text, the fall-back to a cat card, the timing, the
    // annotated image under the output folder and the completion line.
    void verdicts_data()
    {
        // The column names are the link to QFETCH and QTEST, which look values up by name and need
        // exactly the type given here.
        QTest::addColumn<BloodSpecies>("species");
        QTest::addColumn<BloodReaction>("ch1");
        QTest::addColumn<BloodReaction>("ch2");
        QTest::addColumn<QString>("code"); // empty: the card's own; "-": no code to read
        // The numbers are 1 and 2 for a positive and a negative dog, 3, 4 and 5 for cat types A, B
        // and AB, and 6 for an invalid result.
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");
        // The middle of the completion line, up to the seconds, which are known only after the
        // run.
        QTest::addColumn<QString>("completion");
        const auto Yes = BloodReaction::Yes, No = BloodReaction::No;
        const auto Dog = BloodSpecies::Dog, Cat = BloodSpecies::Cat;
        const QString none;
        // The plain literals become QString through the stream operator of QTestData, which reads
        // them as UTF-8; that is what lets the Chinese text fill a QString column.
        QTest::newRow("dog positive") << Dog << Yes << No << none << 1 << "DEA1.1+型" << true << none
                                      << "success, project: dog, time: ";
        QTest::newRow("dog negative") << Dog << No << No << none << 2 << "DEA1.1-型" << true << none
                                      << "success, project: dog, time: ";
        // The code is given outright instead of being left to the card, and its prefix 2011 has to
        // lead to the dog project.
        QTest::newRow("dog with its code 2011GA0112")
            << Dog << No << No << "2011GA0112" << 2 << "DEA1.1-型" << true << none << "success, project: dog, time: ";
        QTest::newRow("cat A") << Cat << Yes << No << none << 3 << "A型" << true << none
                               << "success, project: cat, time: ";
        QTest::newRow("cat B") << Cat << No << Yes << none << 4 << "B型" << true << none
                               << "success, project: cat, time: ";
        QTest::newRow("cat AB") << Cat << Yes << Yes << none << 5 << "AB型" << true << none
                                << "success, project: cat, time: ";
        QTest::newRow("cat neither") << Cat << No << No << none << 6 << "无效" << false << kJudgedInvalid
                                     << "failed, project: cat, time: ";
        // On a dog card only the first channel may react. The same two reactions on a cat card are
        // type AB, so this row shows that the verdict depends on the project.
        QTest::newRow("dog both agglutinated") << Dog << Yes << Yes << none << 6 << "无效" << false << kJudgedInvalid
                                               << "failed, project: dog, time: ";
        // A dog card read as a cat card: its first channel alone is type A.
        QTest::newRow("no readable code") << Dog << Yes << No << "-" << 3 << "A型" << true << none
                                          << "success, project: cat (二维码识别失败), time: ";
        // This code is readable but belongs to another kind of card, so the project falls back to
        // cat as well; the second channel alone then reads as type B.
        QTest::newRow("not a blood-typing code") << Dog << No << Yes << "10APTT0112" << 4 << "B型" << true << none
                                                 << "success, project: cat (二维码识别失败), time: ";
    }
    void verdicts()
    {
        QFETCH(BloodSpecies, species);
        QFETCH(BloodReaction, ch1);
        QFETCH(BloodReaction, ch2);
        QFETCH(QString, code);

        Stick stick;
        // Gives each row its own nested id, for example "2024/dog-positive". The nesting checks
        // that collection keeps the path relative to the root and not just the last folder name.
        const QString taskId = QStringLiteral("2024/") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        BloodCardPlan plan = card(species, ch1, ch2);
        // For "-" the card is first printed with its own code, which is painted out below once
        // compare.png exists.
        if (code != QLatin1String("-"))
            plan.code = code;
        QVERIFY(SyntheticCard::writePhotos(plan, stick.task(taskId)));
        if (code == QLatin1String("-"))
            eraseCode(stick.task(taskId));

        const QList<BloodTypeSimulationData> tasks = BloodTypeSimulationSupport::CollectTasks(stick.root);
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks[0].taskId, taskId);
        QCOMPARE(tasks[0].comparePath, stick.task(taskId) + "/compare.png");
        QCOMPARE(tasks[0].finishPath, stick.task(taskId) + "/finish.png");

        BloodTypeSimulationThread thread;
        // Started before the run and read after it, so it is an upper bound for the time the task
        // reports for itself.
        QElapsedTimer wall;
        wall.start();
        Results results;
        QVERIFY(runToEnd(thread, tasks, stick.output, results));
        const double wallSeconds = wall.elapsed() / 1000.0;
        QCOMPARE(results.size(), 1);
        const BloodTypeSimulationResult& r = results[0];
        QCOMPARE(r.taskId, taskId);
        QTEST(r.result, "verdict");
        QTEST(r.resultText, "text");
        QTEST(r.success, "success");
        QTEST(r.error, "error");
        // The flag covers both ways of having no usable code: nothing readable, and a readable
        // code of another kind. Of the codes in the table only "10APTT0112" begins with 10.
        QCOMPARE(r.codeReadFailed, code == QLatin1String("-") || code.startsWith(QLatin1String("10")));
        QVERIFY2(r.seconds > 0 && r.seconds <= wallSeconds, qPrintable(QString::number(r.seconds)));

        const QImage annotated(stick.output + QLatin1Char('/') + taskId + QStringLiteral("/annotated.png"));
        // An image that is missing or cannot be loaded has size 0 by 0, so this also proves that
        // the file was written.
        QCOMPARE(annotated.size(), QSize(640, 480));

        QFETCH(QString, completion);
        const QString log = mainLog();
        // A successful dog task that took 2.0 seconds must give "completed: success, project: dog,
        // time: 2.0s". The seconds come from the result itself, so the log and the result have to
        // agree.
        QVERIFY2(log.contains(QStringLiteral("Task %1 completed: %2%3s")
                                  .arg(taskId, completion, QString::number(r.seconds, 'f', 1))),
                 qPrintable(log.right(1500)));
        // The log has to tell the two fall-backs apart: one gives the reading failure, the other
        // quotes the code that was read.
        if (code == QLatin1String("-"))
            QVERIFY(log.contains(QStringLiteral("Task %1 QR code failed (%2), fallback project to cat")
                                     .arg(taskId, kCodeUnread)));
        else if (code.startsWith(QLatin1String("10")))
            QVERIFY(log.contains(QStringLiteral("Task %1 QR code failed (compare.png 二维码不是血型卡: %2), "
                                                "fallback project to cat")
                                     .arg(taskId, code)));
    }

    // Broken tasks among good ones: each gets its own failure, in list order,
    // and the run goes on to the end.
    void brokenFilesDoNotStopTheBatch()
    {
        // The letters at the front of the ids fix the expected order; the table further down
        // relies on it.
        Stick stick;
        QVERIFY(SyntheticCard::writePhotos(card(BloodSpecies::Dog, BloodReaction::Yes, BloodReaction::No),
                                           stick.task("a-good")));
        QVERIFY(SyntheticCard::writePhotos(card(BloodSpecies::Cat, BloodReaction::No, BloodReaction::Yes),
                                           stick.task("b-bad-compare")));
        // The file exists but is no image. It must give the same error text as a missing file.
        QVERIFY(tqtest::writeFile(stick.task("b-bad-compare/compare.png"), "not a png at all"));
        QVERIFY(SyntheticCard::writePhotos(card(BloodSpecies::Cat, BloodReaction::No, BloodReaction::Yes),
                                           stick.task("c-no-finish")));
        // With compare.png still there the folder counts as a task, so the missing photograph has
        // to be reported by the run and not dropped during collection.
        QVERIFY(QFile::remove(stick.task("c-no-finish/finish.png")));
        QVERIFY(SyntheticCard::writePhotos(card(BloodSpecies::Cat, BloodReaction::No, BloodReaction::Yes),
                                           stick.task("d-cut-finish")));
        QByteArray png = tqtest::readFile(stick.task("d-cut-finish/finish.png"));
        // Forty bytes keep the PNG signature and the header chunk, 8 and 25 bytes, but no usable
        // pixel data. The file looks like a PNG and still has to fail on loading.
        QVERIFY(tqtest::writeFile(stick.task("d-cut-finish/finish.png"), png.left(40)));
        QVERIFY(SyntheticCard::writePhotos(card(BloodSpecies::Cat, BloodReaction::Yes, BloodReaction::Yes),
                                           stick.task("e-good")));
        QVERIFY(QDir().mkpath(stick.task("f-empty"))); // holds no photograph: no task

        QList<BloodTypeSimulationData> tasks = BloodTypeSimulationSupport::CollectTasks(stick.root);
        // A task already refused by whoever built the list. The thread has to pass the given error
        // on as the result instead of trying to load photographs.
        BloodTypeSimulationData refused;
        refused.taskId = QStringLiteral("g-marked");
        refused.valid = false;
        refused.error = QStringLiteral("marked by the page");
        tasks << refused;

        BloodTypeSimulationThread thread;
        QList<QList<QVariant>> progress;
        Results results;
        QVERIFY(runToEnd(thread, tasks, stick.output, results, &progress));

        // One entry per task in list order: five collected from the stick, then the one added by
        // hand. An empty error means the task must succeed.
        const struct
        {
            const char* id;
            int verdict;
            QString error;
        } expected[] = {
            {"a-good", 1, QString()},
            {"b-bad-compare", 6, QStringLiteral("compare.png 加载失败: ") + kNotLoaded},
            {"c-no-finish", 6, QStringLiteral("结束图加载失败: ") + kNotLoaded},
            {"d-cut-finish", 6, QStringLiteral("结束图加载失败: ") + kNotLoaded},
            {"e-good", 5, QString()},
            {"g-marked", 6, QStringLiteral("marked by the page")},
        };
        const int total = int(std::size(expected));
        QCOMPARE(results.size(), total);
        QCOMPARE(progress.size(), total);
        const QString log = mainLog();
        for (int i = 0; i < total; ++i) {
            // For i = 3 this is "d-cut-finish": verdict 6, the load error of the finish
            // photograph, and a Progress that carried 4, 6 and this same result.
            const BloodTypeSimulationResult& r = results[i];
            QCOMPARE(r.taskId, QString::fromLatin1(expected[i].id));
            QCOMPARE(r.result, expected[i].verdict);
            QCOMPARE(r.error, expected[i].error);
            QCOMPARE(r.success, expected[i].error.isEmpty());
            QVERIFY(!r.resultText.isEmpty());
            QVERIFY(r.seconds >= 0);
            // Progress counts from 1 and comes once for every task, failed ones included, so the
            // count always reaches the total.
            QCOMPARE(progress[i].at(0).toInt(), i + 1);
            QCOMPARE(progress[i].at(1).toInt(), total);
            QCOMPARE(progress[i].at(2).value<BloodTypeSimulationResult>().taskId, r.taskId);
            // Only load failures are held to a "failed" log line and the plain invalid text; the
            // task marked beforehand must leave no line of its own, as checked after the loop.
            const bool loadFailure = expected[i].error.contains(kNotLoaded);
            if (loadFailure) {
                QCOMPARE(r.resultText, kInvalidText);
                QVERIFY(log.contains(QStringLiteral("Task %1 failed: %2").arg(r.taskId, r.error)));
            }
            // Holds in both directions: a good task has its image, and a failed one leaves none
            // behind.
            QCOMPARE(QFile::exists(stick.output + "/" + r.taskId + "/annotated.png"), r.success);
        }
        QVERIFY(!log.contains(QStringLiteral("Task g-marked")));
        QVERIFY(log.contains(QStringLiteral("BloodTypeSimulationThread started, 6 tasks")));
        QVERIFY(log.contains(QStringLiteral("BloodTypeSimulationThread finished, processed 6/6 tasks")));
    }

    // Which task paths name a place inside the scanned folder.
    void taskPaths_data()
    {
        // The paths are tried against the folders and links that taskPaths creates, so the link
        // names here must match the ones there.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("one folder") << "20240301101500" << true;
        QTest::newRow("nested") << "2024/03/20240301101500" << true;
        // A path need not exist to be accepted; only leaving the folder counts against it.
        QTest::newRow("not there yet") << "new/folder" << true;
        QTest::newRow("link inside") << "inner-link/x" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("absolute") << "/etc" << false;
        // A backslash has to count as a separator even on systems where it is an ordinary
        // character in a file name.
        QTest::newRow("absolute, backslash") << "\\etc" << false;
        QTest::newRow("parent") << ".." << false;
        // Goes into a, back to the root and then one above it. The first step is harmless, so the
        // whole path has to be followed.
        QTest::newRow("parent behind a folder") << "a/../../x" << false;
        QTest::newRow("parent, backslash") << "a\\..\\..\\x" << false;
        QTest::newRow("link out") << "outer-link" << false;
        // Nothing exists at the end of this path; the link that leads out is further up and still
        // has to be noticed.
        QTest::newRow("below a link out") << "outer-link/deeper/x" << false;
        // The target is missing, so a plain test for existence would take this for a folder that
        // is not there yet, which is allowed.
        QTest::newRow("dangling link") << "dangling" << false;
    }
    void taskPaths()
    {
        Stick stick;
        const QString outside = stick.scratch.path() + QStringLiteral("/outside");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().mkpath(stick.task("a/b")));
        // The first argument is the target and the second the name of the link.
        QVERIFY(QFile::link(stick.task("a"), stick.task("inner-link")));
        QVERIFY(QFile::link(outside, stick.task("outer-link")));
        QVERIFY(QFile::link(outside + "/gone", stick.task("dangling")));
        QFETCH(QString, path);
        // An empty answer means that there is no problem; any text is the reason for refusing the
        // path.
        QTEST(BloodTypeSimulationSupport::TaskPathProblem(stick.root, path).isEmpty(), "safe");
    }

    // Links on the stick that lead out are refused and logged; the rest of
    // the stick is still collected.
    void linksOutOfTheStickAreLeftOut()
    {
        Stick stick;
        const QString outside = stick.scratch.path() + QStringLiteral("/outside");
        const BloodCardPlan plan = card(BloodSpecies::Dog, BloodReaction::No, BloodReaction::No);
        // Real, complete photographs lie behind the links, so a refusal can only come from where
        // the links lead.
        QVERIFY(SyntheticCard::writePhotos(plan, outside + "/task"));
        QVERIFY(SyntheticCard::writePhotos(plan, stick.task("good")));
        QVERIFY(QFile::link(outside + "/task", stick.task("linked-task")));
        QVERIFY(SyntheticCard::writePhotos(plan, stick.task("linked-photo")));
        // The name has to be free before the link can be made. The compare photograph stays a real
        // file, so a single linked photograph is enough to refuse the task.
        QVERIFY(QFile::remove(stick.task("linked-photo/finish.png")));
        QVERIFY(QFile::link(outside + "/task/finish.png", stick.task("linked-photo/finish.png")));
        // Following this link would find the same folders again as loop/good, loop/loop/good and
        // so on; the collection must end and list "good" once.
        QVERIFY(QFile::link(stick.root, stick.task("loop"))); // leads round, inside the stick

        const QList<BloodTypeSimulationData> tasks = BloodTypeSimulationSupport::CollectTasks(stick.root);
        QStringList ids;
        for (const BloodTypeSimulationData& t : tasks)
            ids << t.taskId;
        QCOMPARE(ids, QStringList {"good"});
        const QString log = mainLog();
        QVERIFY(log.contains(QStringLiteral("Task linked-task refused: link leads out of ")));
        QVERIFY(log.contains(QStringLiteral("Task linked-photo refused: link leads out of ")));
    }

    // Task ids handed to the thread that would write outside the output
    // folder: the task is refused with its own error, nothing is written
    // outside, and the run goes on.
    void outputStaysInTheOutputFolder()
    {
        Stick stick;
        QVERIFY(SyntheticCard::writePhotos(card(BloodSpecies::Cat, BloodReaction::Yes, BloodReaction::No),
                                           stick.task("t")));
        const QString outside = stick.scratch.path() + QStringLiteral("/outside");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().mkpath(stick.output));
        // Sits inside the output folder but points out of it, so the id "linked" looks harmless as
        // text and has to be caught by resolving the link.
        QVERIFY(QFile::link(outside, stick.output + "/linked"));

        QList<BloodTypeSimulationData> tasks;
        // A climb out, an absolute path, a link out and a proper id. All four share the same good
        // photographs, so only the id can decide the outcome.
        for (const QString& id : {QStringLiteral("../escaped"), outside + "/absolute", QStringLiteral("linked"),
                                  QStringLiteral("fine")}) {
            BloodTypeSimulationData d;
            d.taskId = id;
            d.comparePath = stick.task("t/compare.png");
            d.finishPath = stick.task("t/finish.png");
            tasks << d;
        }
        BloodTypeSimulationThread thread;
        Results results;
        QVERIFY(runToEnd(thread, tasks, stick.output, results));
        QCOMPARE(results.size(), 4);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(results[i].error, kBadTaskPath);
            QCOMPARE(results[i].result, 6);
            QVERIFY(!results[i].success);
            QVERIFY(mainLog().contains(QStringLiteral("Task %1 refused: ").arg(tasks[i].taskId)));
        }
        // The task after the three refusals still gets its verdict, type A.
        QCOMPARE(results[3].result, 3);
        QVERIFY(QFile::exists(stick.output + "/fine/annotated.png"));
        // Searches the whole scratch folder, where "../escaped" would land as a neighbour of the
        // output folder. The iterator does not follow links to folders, but the outside folder
        // lies in scratch itself, so anything written through the link would still be found.
        QDirIterator everything(stick.scratch.path(), QDir::Files, QDirIterator::Subdirectories);
        QStringList written;
        while (everything.hasNext())
            written << everything.next();
        // The photographs of the outside folder aside, only the good task's image.
        QCOMPARE(written, QStringList {stick.output + "/fine/annotated.png"});
    }

    // An empty output folder: results as usual, nothing written.
    void noOutputFolder()
    {
        Stick stick;
        QVERIFY(SyntheticCard::writePhotos(card(BloodSpecies::Dog, BloodReaction::Yes, BloodReaction::No),
                                           stick.task("t")));
        BloodTypeSimulationThread thread;
        Results results;
        QVERIFY(runToEnd(thread, BloodTypeSimulationSupport::CollectTasks(stick.root), QString(), results));
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0].result, 1);
        // A relative path "t/annotated.png" would end up in the working folder.
        QVERIFY(!QFile::exists(QDir::currentPath() + "/t/annotated.png"));
        QVERIFY(!mainLog().contains(QStringLiteral("Task t annotated")));
    }

    // The export: a header and one line per result; every text field goes
    // through the quoting, the numbers as they are.
    void resultsCsv()
    {
        BloodTypeSimulationResult good;
        good.taskId = QStringLiteral("2024/a");
        good.success = true;
        good.result = 1;
        good.resultText = QStringLiteral("DEA1.1+型");
        good.seconds = 1.25;
        BloodTypeSimulationResult hostile;
        // The leading equals sign would make a spreadsheet run the field as a formula, so the
        // export puts an apostrophe before it. It holds no comma or double quote and is therefore
        // not wrapped in quotes.
        hostile.taskId = QStringLiteral("=cmd|' /C calc'!A0");
        // The verdict is left at its default, which the expected lines show to be 6.
        hostile.codeReadFailed = true;
        hostile.resultText = kInvalidText;
        // The comma and the double quotes force quoting, and each inner quote is doubled: "y"
        // becomes ""y"". The at sign is not at the start, so no apostrophe is added.
        hostile.error = QStringLiteral("compare.png 二维码不是血型卡: @x,\"y\"");
        // A task folder whose name begins with a blank before the formula.
        BloodTypeSimulationResult blank;
        blank.taskId = QStringLiteral(" @SUM(A1)");
        blank.resultText = kInvalidText;
        blank.error = kNotLoaded;
        const QStringList lines = BloodTypeSimulationSupport::ResultsCsv({good, hostile, blank});
        // The extra parentheses keep the commas between the braces from being taken as separate
        // macro arguments. Seconds have three decimals, so 1.25 becomes 1.250.
        QCOMPARE(lines, (QStringList {
                            "taskId,success,codeReadFailed,result,resultText,error,seconds",
                            "2024/a,1,0,1,DEA1.1+型,,1.250",
                            "'=cmd|' /C calc'!A0,0,1,6,无效,\"compare.png 二维码不是血型卡: @x,\"\"y\"\"\",0.000",
                            "' @SUM(A1),0,0,6,无效,文件不存在或格式不支持,0.000",
                        }));
    }

    // Empty list, a stop before the first task and a stop during the second
    // of three: Finished once with what was done, and the closing line.
    void stops_data()
    {
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("stopAt"); // -1 none, 0 before the first task, n after the n-th result
        QTest::addColumn<int>("results");
        QTest::newRow("empty list") << 0 << -1 << 0;
        QTest::newRow("stop before the first task") << 3 << 0 << 0;
        // A stop raised on the second result keeps that result; only the third task is dropped.
        QTest::newRow("stop during the second") << 3 << 2 << 2;
    }
    void stops()
    {
        QFETCH(int, tasks);
        QFETCH(int, stopAt);
        Stick stick;
        QList<BloodTypeSimulationData> list;
        for (int i = 0; i < tasks; ++i) {
            BloodTypeSimulationData d;
            d.taskId = QStringLiteral("task%1").arg(i + 1);
            d.valid = false; // fast, and the stop rule does not care
            d.error = QStringLiteral("x");
            list << d;
        }
        BloodTypeSimulationThread thread;
        // QThread emits started in the new thread before run begins, so a direct connection sets
        // the stop ahead of the first task. A queued one would wait for the main thread's event
        // loop and could come too late.
        if (stopAt == 0)
            connect(&thread, &QThread::started, &thread, [&thread] { thread.Stop(); }, Qt::DirectConnection);
        else if (stopAt > 0)
            connect(&thread, &BloodTypeSimulationThread::Progress, &thread,
                    [&thread, stopAt](int current) {
                        // Runs in the worker between two tasks, again through the direct
                        // connection. With stopAt 2 the flag is up before the third task is looked
                        // at.
                        if (current == stopAt)
                            thread.Stop();
                    },
                    Qt::DirectConnection);
        Results results;
        QVERIFY(runToEnd(thread, list, stick.output, results));
        QTEST(int(results.size()), "results");
        const QString log = mainLog();
        // The second number is the length of the list, not the tasks reached: the stop during the
        // second of three gives "processed 2/3 tasks".
        QVERIFY(log.contains(QStringLiteral("BloodTypeSimulationThread finished, processed %1/%2 tasks")
                                 .arg(results.size())
                                 .arg(tasks)));
        if (stopAt >= 0)
            QVERIFY(log.contains(QStringLiteral("BloodTypeSimulationThread stopped by user")));
    }

    // A second start while a run is still busy after 500 ms is refused and
    // the running list is not touched.
    void startWhileRunningIsRefused()
    {
        Stick stick;
        BloodTypeSimulationThread thread;
        // Starts with no permits, so the worker blocks at its first Progress and the run stays
        // busy for as long as the test needs.
        QSemaphore release;
        // Let the worker go however the checks end, or the thread never ends.
        struct Release
        {
            // The guard is declared after the thread and the semaphore and so is destroyed before
            // them. When a failed check leaves the test early, the worker is freed before the
            // thread object goes.
            QSemaphore& s;
            ~Release() { s.release(2); }
        } releaseAtEnd {release};
        // The direct connection makes the worker do the waiting; a queued one would block the main
        // thread instead. Each of the two tasks takes one permit.
        connect(&thread, &BloodTypeSimulationThread::Progress, &thread, [&release] { release.acquire(); },
                Qt::DirectConnection);
        QList<BloodTypeSimulationData> first;
        for (const char* id : {"one", "two"}) {
            BloodTypeSimulationData d;
            d.taskId = QString::fromLatin1(id);
            d.valid = false;
            first << d;
        }
        tqtest::QueuedSpy finished(&thread, &BloodTypeSimulationThread::Finished);
        QVERIFY(thread.Start(first, stick.output));
        QElapsedTimer waited;
        waited.start();
        // The call itself waits for the running thread before it gives up. Its list has one
        // unnamed task, which would show up in the results if it replaced the first list.
        QVERIFY(!thread.Start({BloodTypeSimulationData()}, stick.output));
        // A little under the 500 ms, to leave room for coarse timers.
        QVERIFY(waited.elapsed() >= 450);
        QVERIFY(mainLog().contains(QStringLiteral("BloodTypeSimulationThread already running")));
        // One permit per task. The guard adds two more at the end, which nobody needs by then.
        release.release(2);
        QVERIFY(tqtest::waitForSignals(finished, 1, 30000));
        const Results results = finished.first().first().value<Results>();
        // Both tasks of the first list come through, so the refused start changed neither its
        // length nor its content.
        QCOMPARE(results.size(), 2);
        QCOMPARE(results[1].taskId, QStringLiteral("two"));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
TQ_TEST_MAIN(TestBloodTypeSimulation)
#include "tst_bloodtypesimulation.moc"
