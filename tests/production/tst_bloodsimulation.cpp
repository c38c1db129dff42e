// The blood-typing simulation page over a fake USB stick filled with
// synthetic card photographs: the tasks found under "BloodType" (the folder
// itself as ".", nested folders, never through links, hidden and undecodable
// folders listed as skipped), the progress, the summary,
// the results CSV with quoted and formula-safe cells, two runs in a row, a
// stop, a stick pulled before the end, and each failed scan.

#include "TestSupport.h"
#include "queuedspy.h"
#include "FakeStick.h"
#include "SyntheticCard.h"

#include "Analyse/BloodType/bloodtypesimulationthread.h"
#include "Widget/Setting/Production/bloodtypesimulationwidget.h"
#include "log/Log.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextEdit>

#include <cstdio>

#include <memory>

using tqtest::BloodCardPlan;
using tqtest::BloodReaction;
using tqtest::BloodSpecies;
using tqtest::FakeStick;
using tqtest::SyntheticCard;

namespace {

BloodCardPlan card(BloodSpecies species, BloodReaction ch1, BloodReaction ch2)
{
    BloodCardPlan plan;
    plan.species = species;
    plan.ch1 = ch1;
    plan.ch2 = ch2;
    return plan;
}

const BloodCardPlan kDogPositive = card(BloodSpecies::Dog, BloodReaction::Yes, BloodReaction::No);
const BloodCardPlan kDogNegative = card(BloodSpecies::Dog, BloodReaction::No, BloodReaction::No);
const BloodCardPlan kCatA = card(BloodSpecies::Cat, BloodReaction::Yes, BloodReaction::No);

QStringList csvLines(const QString& path)
{
    const QByteArray bytes = tqtest::readFile(path);
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {QStringLiteral("no byte-order mark")};
    QString text = QString::fromUtf8(bytes.mid(3));
    if (!text.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("no CR LF at the end")};
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

const QString kHeader = QString::fromUtf8("任务ID,检测状态,血型结果,二维码状态,错误信息,处理耗时(秒)");

} // namespace

class TestBloodSimulation : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BloodTypeSimulationWidget> m_page;
    const Ui_BloodTypeSimulationWidget& ui() const { return m_page->form(); }
    BloodTypeSimulationThread* thread() const { return m_page->findChild<BloodTypeSimulationThread*>(); }
    QString text() const { return ui().textEdit_result->toPlainText(); }

    void showPage()
    {
        m_page = std::make_unique<BloodTypeSimulationWidget>();
        m_page->show();
    }
    // Starts and waits for the end of the run; the progress bar's value
    // after each task.
    QList<int> runToEnd()
    {
        QList<int> bars;
        QMetaObject::Connection c = connect(thread(), &BloodTypeSimulationThread::Progress, m_page.get(),
                                            [this, &bars] { bars << ui().progressBar_simulation->value(); });
        ui().pushButton_start->click();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(ui().pushButton_start->isEnabled(), 240000); }();
        disconnect(c);
        return bars;
    }

private slots:
    void initTestCase() { spdlog_init(); }

    void cleanup()
    {
        m_page.reset();
    }

    // Tasks under BloodType: nested ones too, links never followed; the
    // progress, the text box, the summary and the results CSV.
    void bulkRun()
    {
        FakeStick stick;
        const QString root = stick.file("BloodType");
        QVERIFY(SyntheticCard::writePhotos(kCatA, root + "/ =1+1,x"));
        QVERIFY(SyntheticCard::writePhotos(kDogPositive, root + "/batchA"));
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, root + "/batchA/run1"));
        // Only the finish photograph and a locator: no task.
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, root + "/onlyfinish"));
        QVERIFY(QFile::remove(root + "/onlyfinish/compare.png"));
        QVERIFY(tqtest::writeFile(root + "/onlyfinish/locator.png", "x"));
        // A folder outside the stick reached by a link, and a photograph that is a link.
        QTemporaryDir outside;
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, outside.path() + "/elsewhere"));
        QVERIFY(QFile::link(outside.path() + "/elsewhere", root + "/linked"));
        QVERIFY(QDir().mkpath(root + "/linkedphoto"));
        QVERIFY(QFile::copy(root + "/batchA/finish.png", root + "/linkedphoto/finish.png"));
        QVERIFY(QFile::link(outside.path() + "/elsewhere/compare.png", root + "/linkedphoto/compare.png"));

        showPage();
        QCOMPARE(ui().label_status->text(), QString("Ready"));
        QCOMPARE(ui().label_udisk_path->text(), QString("U盘路径: ") + stick.path());
        QCOMPARE(ui().label_udisk_path->styleSheet(), QString("color: green;"));
        QVERIFY(!ui().pushButton_stop->isEnabled());

        bool runningLook = false;
        QTimer::singleShot(0, m_page.get(), [&] {
            runningLook = !ui().pushButton_start->isEnabled() && ui().pushButton_stop->isEnabled();
        });
        const QList<int> bars = runToEnd();
        QVERIFY(runningLook);
        QCOMPARE(bars, (QList<int>{33, 66, 100}));
        QCOMPARE(ui().progressBar_simulation->value(), 100);
        QVERIFY(!ui().pushButton_stop->isEnabled());

        const QString t = text();
        QVERIFY2(t.startsWith("========================================\n开始模拟，共 3 个任务\n"), qPrintable(t));
        const QRegularExpression line1("\\[✓\\]  =1\\+1,x - A型 \\(\\d+\\.\\ds\\)\n");
        const QRegularExpression line2("\\[✓\\] batchA - DEA1\\.1\\+型 \\(\\d+\\.\\ds\\)\n");
        const QRegularExpression line3("\\[✓\\] batchA/run1 - DEA1\\.1-型 \\(\\d+\\.\\ds\\)\n");
        QVERIFY2(line1.match(t).hasMatch() && line2.match(t).hasMatch() && line3.match(t).hasMatch(), qPrintable(t));
        QVERIFY(line1.match(t).capturedStart() < line2.match(t).capturedStart());
        QVERIFY(line2.match(t).capturedStart() < line3.match(t).capturedStart());
        QVERIFY(!t.contains("linked") && !t.contains("onlyfinish"));
        for (const char* s : {"模拟完成！\n", "总任务数: 3\n", "成功: 3\n", "失败: 0\n"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QVERIFY(QRegularExpression("总耗时: \\d+\\.\\d秒\n平均耗时: \\d+\\.\\d秒/任务\n").match(t).hasMatch());
        QCOMPARE(ui().label_status->text(), QString("模拟完成！成功: 3, 失败: 0"));

        // One CSV at the root and one output folder, with the same stamp.
        const QStringList csvs = QDir(stick.path()).entryList({"BloodType_*.csv"}, QDir::Files);
        QCOMPARE(csvs.size(), 1);
        const QString stamp = csvs.first().mid(10, 14);
        QVERIFY(QRegularExpression("^\\d{14}$").match(stamp).hasMatch());
        QCOMPARE(csvs.first(), "BloodType_" + stamp + ".csv");
        QVERIFY(t.contains("结果已保存至: " + stick.path() + csvs.first() + "\n"));
        const QString out = stick.file("BooldTypeSimu_" + stamp);
        for (const QString& task : {" =1+1,x", "batchA", "batchA/run1"})
            QVERIFY2(QFileInfo::exists(out + "/" + task + "/annotated.png"), qPrintable(task));

        const QStringList lines = csvLines(stick.file(csvs.first()));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), kHeader);
        // The formula after a blank is defused, and the comma quotes the cell.
        QVERIFY2(QRegularExpression("^\"' =1\\+1,x\",成功,A型,,,\\d+\\.\\d$").match(lines.at(1)).hasMatch(),
                 qPrintable(lines.at(1)));
        QVERIFY2(QRegularExpression("^batchA,成功,DEA1\\.1\\+型,,,\\d+\\.\\d$").match(lines.at(2)).hasMatch(),
                 qPrintable(lines.at(2)));
        QVERIFY2(QRegularExpression("^batchA/run1,成功,DEA1\\.1-型,,,\\d+\\.\\d$").match(lines.at(3)).hasMatch(),
                 qPrintable(lines.at(3)));
    }

    // The BloodType folder itself is the task "."; two runs give two CSV
    // files and two output folders, and the second run's text box starts empty.
    void twoRunsOfTheFolderItself()
    {
        FakeStick stick;
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, stick.file("BloodType")));
        showPage();
        runToEnd();
        QVERIFY(text().contains("[✓] . - DEA1.1-型 ("));
        runToEnd();
        QCOMPARE(text().count("开始模拟，共 1 个任务"), 1);
        QCOMPARE(text().count("模拟完成！"), 1);
        const QStringList csvs = QDir(stick.path()).entryList({"BloodType_*.csv"}, QDir::Files, QDir::Name);
        QCOMPARE(csvs.size(), 2);
        const QStringList outs = QDir(stick.path()).entryList({"BooldTypeSimu_*"}, QDir::Dirs, QDir::Name);
        QCOMPARE(outs.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(outs.at(i).mid(14), csvs.at(i).mid(10, 14));
            QVERIFY(QFileInfo::exists(stick.file(outs.at(i) + "/annotated.png")));
            const QStringList lines = csvLines(stick.file(csvs.at(i)));
            QCOMPARE(lines.size(), 2);
            QVERIFY2(lines.at(1).startsWith(".,成功,DEA1.1-型,,,"), qPrintable(lines.at(1)));
        }
    }

    // The folder itself and a sub-folder named BloodType are two tasks with
    // two names and two annotated images; hidden folders and a name that is
    // not UTF-8 are listed as skipped.
    void rootTaskApartAndSkippedFolders()
    {
        FakeStick stick;
        const QString root = stick.file("BloodType");
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, root));
        QVERIFY(SyntheticCard::writePhotos(kCatA, root + "/BloodType"));
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, root + "/.hidden"));
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, root + "/BloodType/.cache"));
        // A name with a byte that is no UTF-8.
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, root + "/badname"));
        const QByteArray good = QFile::encodeName(root + "/badname");
        const QByteArray bad = QFile::encodeName(root) + "/bad\xff";
        QCOMPARE(::rename(good.constData(), bad.constData()), 0);
        // Qt's own removal would pass it over as well.
        const auto named = qScopeGuard([&] { ::rename(bad.constData(), good.constData()); });
        showPage();
        runToEnd();
        const QString t = text();
        QVERIFY2(t.contains("开始模拟，共 2 个任务"), qPrintable(t));
        QVERIFY2(t.contains("[跳过] .hidden - 隐藏目录\n"), qPrintable(t));
        QVERIFY2(t.contains("[跳过] BloodType/.cache - 隐藏目录\n"), qPrintable(t));
        QVERIFY2(QRegularExpression("\\[跳过\\] bad\\S* - 目录名不是有效的UTF-8\n").match(t).hasMatch(), qPrintable(t));
        QCOMPARE(t.count("[跳过]"), 3);
        QVERIFY2(t.contains("[✓] . - DEA1.1-型 (") && t.contains("[✓] BloodType - A型 ("), qPrintable(t));

        const QStringList csvs = QDir(stick.path()).entryList({"BloodType_*.csv"}, QDir::Files);
        QCOMPARE(csvs.size(), 1);
        const QStringList lines = csvLines(stick.file(csvs.first()));
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(1).startsWith(".,成功,DEA1.1-型,,,"), qPrintable(lines.at(1)));
        QVERIFY2(lines.at(2).startsWith("BloodType,成功,A型,,,"), qPrintable(lines.at(2)));
        const QString out = stick.file("BooldTypeSimu_" + csvs.first().mid(10, 14));
        const QByteArray own = tqtest::readFile(out + "/annotated.png");
        const QByteArray sub = tqtest::readFile(out + "/BloodType/annotated.png");
        QVERIFY(!own.isEmpty() && !sub.isEmpty());
        QVERIFY(own != sub);
    }

    // A stop ends the run after the task in hand; the summary and the CSV
    // hold the tasks done.
    void stopKeepsTasksDone()
    {
        FakeStick stick;
        for (const QString& task : {"t1", "t2", "t3"})
            QVERIFY(SyntheticCard::writePhotos(kDogNegative, stick.file("BloodType/" + task)));
        showPage();
        tqtest::QueuedSpy progress(thread(), &BloodTypeSimulationThread::Progress);
        ui().pushButton_start->click();
        ui().pushButton_stop->click();
        QCOMPARE(ui().label_status->text(), QString("正在停止..."));
        QVERIFY(!ui().pushButton_stop->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(ui().pushButton_start->isEnabled(), 240000);
        const int done = progress.size();
        QVERIFY2(done < 3, qPrintable(QString::number(done)));
        QVERIFY(text().contains(QString("总任务数: %1\n").arg(done)));
        const QStringList csvs = QDir(stick.path()).entryList({"BloodType_*.csv"}, QDir::Files);
        QCOMPARE(csvs.size(), 1);
        QCOMPARE(csvLines(stick.file(csvs.first())).size(), 1 + done);
    }

    // The stick pulled during the run: the summary, then the CSV failure.
    void stickPulledBeforeTheEnd()
    {
        auto stick = std::make_unique<FakeStick>();
        QVERIFY(SyntheticCard::writePhotos(kDogNegative, stick->file("BloodType/t1")));
        const QString folder = stick->path();
        showPage();
        ui().pushButton_start->click();
        stick.reset();
        QTRY_VERIFY_WITH_TIMEOUT(ui().pushButton_start->isEnabled(), 240000);
        QVERIFY(text().contains("总任务数: 1\n"));
        QVERIFY2(text().contains("[错误] CSV保存失败: U盘已被移除，无法保存结果\n"), qPrintable(text()));
        QCOMPARE(ui().label_status->text(), QString("模拟完成，但CSV保存失败"));
        QVERIFY(QDir(folder).entryList({"BloodType_*.csv"}, QDir::Files).isEmpty());
    }

    // Scans that find nothing to run.
    void scanFails_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("error");
        QTest::newRow("no stick") << "none" << "无法找到U盘";
        QTest::newRow("no BloodType folder") << "empty" << "未找到 BloodType 目录";
        QTest::newRow("BloodType is a link") << "link" << "未找到 BloodType 目录";
        QTest::newRow("no folder with both photographs") << "finish only" << "未找到有效的血型图像数据";
        QTest::newRow("only a hidden task") << "hidden" << "未找到有效的血型图像数据";
    }
    void scanFails()
    {
        QFETCH(QString, layout);
        QFETCH(QString, error);
        std::unique_ptr<FakeStick> stick;
        QTemporaryDir outside;
        if (layout != "none")
            stick = std::make_unique<FakeStick>();
        if (layout == "link") {
            QVERIFY(SyntheticCard::writePhotos(kDogNegative, outside.path() + "/BloodType/t1"));
            QVERIFY(QFile::link(outside.path() + "/BloodType", stick->file("BloodType")));
        } else if (layout == "finish only") {
            QVERIFY(SyntheticCard::writePhotos(kDogNegative, stick->file("BloodType/t1")));
            QVERIFY(QFile::remove(stick->file("BloodType/t1/compare.png")));
        } else if (layout == "hidden") {
            QVERIFY(SyntheticCard::writePhotos(kDogNegative, stick->file("BloodType/.t1")));
        }
        showPage();
        if (!stick) {
            QCOMPARE(ui().label_udisk_path->text(), QString("U盘路径: 未检测到U盘"));
            QCOMPARE(ui().label_udisk_path->styleSheet(), QString("color: red;"));
        }
        tqtest::QueuedSpy progress(thread(), &BloodTypeSimulationThread::Progress);
        ui().pushButton_start->click();
        QCOMPARE(ui().label_status->text(), "扫描失败: " + error);
        QCOMPARE(text(), (layout == "hidden" ? QString("[跳过] .t1 - 隐藏目录\n") : QString()) + "[错误] " + error);
        QVERIFY(ui().pushButton_start->isEnabled());
        QVERIFY(!ui().pushButton_stop->isEnabled());
        QVERIFY(!thread()->isRunning());
        QVERIFY(tqtest::logText("main").contains("BloodType simulation scan failed: " + error));
    }

};

TQ_TEST_MAIN(TestBloodSimulation)
#include "tst_bloodsimulation.moc"
