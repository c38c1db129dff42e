// The daily maintenance page and the export page: the menu's switches and
// the upgrade's stick search, the self-check flag cleared before the switch,
// the export page's checks (date order, stick, choice, free space), the
// range and kinds handed to the export thread and the end message shown,
// OK held off for the whole run, the page left during a run or during the
// stick search; and the road 4 -> 19 -> 20 and back on the real main window.

#include "FakeStick.h"
#include "TestSupport.h"
#include "fileworkfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Copy/ExportFileThread.h"
#include "Util/Language/multilanguage.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/exportingdialog.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/Review/datelineedit.h"
#include "Widget/Setting/dailymaintenancewidget.h"
#include "Widget/Setting/exportwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <memory>

using filework::FakeFileThread;
using samplepages::PageHost;
using tqtest::FakeStick;

namespace {

// A page that notes what it finds when shown.
class ProbePage : public BaseWidget
{
public:
    explicit ProbePage(QWidget* parent) : BaseWidget(parent) {}
    int shows = 0;
    // Starts as true so that a page that was never shown fails the check for a cleared flag
    // instead of passing by default.
    bool fromFaultAtShow = true;

protected:
    // Samples the fault flag while the page is being shown, so a test can tell whether the flag
    // was cleared before the switch or only after it. The value is taken before the base handler
    // runs, so nothing that handler does can change what is noted.
    void showEvent(QShowEvent* event) override
    {
        ++shows;
        fromFaultAtShow = TestVarSingleton::getInstance()->fromFaultPage;
        BaseWidget::showEvent(event);
    }
};

// Writes a file of exactly the given number of bytes below the program folder, making missing
// parent folders first, so the size tests can count on round numbers. A failed QVERIFY here leaves
// only this helper: the failure is recorded, but the calling test goes on.
void fillFile(const QString& relative, int bytes)
{
    const QString path = AppPaths::appPath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(tqtest::writeFile(path, QByteArray(bytes, 'x')));
}

// Turns a date into the text put into the date fields. The format is read from the language object
// at each call, so the tests hold no fixed format of their own.
QString dateText(const QDate& d)
{
    return d.toString(MultiLanguage::getInstance()->m_dateFormat);
}

} // namespace

// One host window, both pages and one scripted worker serve all the tests, so init() has to bring
// them back to a known state each time. Presses on the pages run nested event loops, which is why
// the tests watch dialogs and boxes from short timers: the code after a click runs only when the
// whole search or export is over.
class TestExportImportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dailyMenuSwitches_data();
    void dailyMenuSwitches();
    void selfCheckClearsFaultFlagBeforeSwitch();
    void upgradeWithStickOpensVersionPage();
    void upgradeWithoutStickStays();
    void dailyForm();
    void exportDateRange_data();
    void exportDateRange();
    void exportEndDateBeforeStartRefused();
    void exportWithoutStickRefused();
    void exportNothingTickedShowsHint();
    void exportFreeSpace_data();
    void exportFreeSpace();
    void exportLogsCountHttpLogs();
    void exportEndMessageShown_data();
    void exportEndMessageShown();
    void exportBackAndShowReset();
    void exportForm();
    void exportWithRealThread();
    void exportOkDisabledUntilEnd();
    void exportPageChangeDuringRun();
    void exportPageChangeDuringStickSearch();
    void englishTexts();
    void mainWindowRoad();

private:
    // Presses OK on the export page with the thread's script; the text and
    // icon of the box it raised, if any.
    QString pressExportOk(QString* icon = nullptr);

    // Parent of the two pages and the probes, so it owns them; the raw pointers below are never
    // deleted here.
    std::unique_ptr<PageHost> m_host;
    DailyMaintenanceWidget* m_daily = nullptr;
    ExportWidget* m_export = nullptr;
    std::map<int, ProbePage*> m_probes;
    // Takes the place of the export thread on the shared export page. A test sets its script
    // before pressing OK and afterwards reads the counters and the choice it was handed.
    FakeFileThread m_thread;
};

// Builds the pages once for all the tests. A failed check here stops the run, since every later
// test relies on the window being on screen.
void TestExportImportPages::initTestCase()
{
    spdlog_init();
    m_host.reset(new PageHost);
    m_daily = new DailyMaintenanceWidget(m_host.get());
    m_export = new ExportWidget(m_host.get());
    // Must come before the first press of OK: from here on the shared export page runs the
    // scripted worker. Only exportWithRealThread() exports for real, on a page of its own that
    // gets no such call.
    m_export->exportingDialog()->setWorker(m_thread.worker());
    m_host->add(BaseWidget::DailyMaintenancePage, m_daily);
    m_host->add(BaseWidget::ExportPage, m_export);
    // Where the menu's switches lead apart from the export page: 4 for Back, 21 for the QC
    // results, 41 for the self-check and 45 for the version page. Pages 19 and 20 are the real
    // ones added above.
    for (int n : {4, 21, 41, 45}) {
        m_probes[n] = new ProbePage(m_host.get());
        m_host->add(n, m_probes[n]);
    }
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

// Runs before every test function and again before every data row, so rows cannot see each other's
// files, counters or choices.
void TestExportImportPages::init()
{
    // With all pages hidden, the next switchTo() is a real showing, and showing is what gives the
    // export page an empty form.
    m_host->hideAll();
    // The default run succeeds: range 1, the single step 1, end code 0. Tests that need a failure,
    // an empty run or a held run replace it.
    m_thread.script = [](FakeFileThread* t) { t->exportRun(1, {1}, 0); };
    m_thread.prepared = 0;
    m_thread.starts = 0;
    m_thread.choice = ExportChoice();
    // Files left by an earlier row would add to the size estimate and move the exact limits that
    // exportFreeSpace() checks.
    for (const char* d : {"csvFile", "qcCsvFile", "selfCheckFile", "Database", "httplog"})
        QDir(AppPaths::appPath(QString::fromLatin1(d))).removeRecursively();
}

// Runs after a failed test too. It closes a box left open and gives the worker up to 10 s to
// finish, so that a run does not reach into the next init(), which rewrites the script and the
// counters.
void TestExportImportPages::cleanup()
{
    DialogSingleton::getInstance()->hideDlg();
    m_thread.wait(10000);
}

void TestExportImportPages::dailyMenuSwitches_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("target");
    // The targets are plain numbers rather than the page constants, so the rows also pin the
    // numbering: renumbering a page fails here.
    QTest::newRow("export") << "pushButton_export" << 20;
    QTest::newRow("QC results") << "pushButton_qc" << 21;
    QTest::newRow("self-check") << "pushButton_cali" << 41;
    QTest::newRow("back") << "pushButton_back" << 4;
}

// Each button must ask for exactly one switch. The signal is checked as well as the host's page,
// because the host alone would not show a doubled request or data sent along.
void TestExportImportPages::dailyMenuSwitches()
{
    QFETCH(QString, button);
    QFETCH(int, target);
    m_host->switchTo(BaseWidget::DailyMaintenancePage);
    QSignalSpy spy(m_daily, &BaseWidget::sigSwithPage);
    m_daily->findChild<QAbstractButton*>(button)->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), target);
    // An invalid QVariant as second argument means the switch carries no data for the target page.
    QVERIFY(!spy.at(0).at(1).isValid());
    QCOMPARE(m_host->current, target);
}

void TestExportImportPages::selfCheckClearsFaultFlagBeforeSwitch()
{
    m_host->switchTo(BaseWidget::DailyMaintenancePage);
    // Set to true first; with the flag already false the checks below would pass without the
    // button doing anything.
    TestVarSingleton::getInstance()->fromFaultPage = true;
    m_daily->form().pushButton_cali->click();
    QCOMPARE(m_host->current, 41);
    // The value seen inside the probe's show event proves the order: the flag was false before
    // page 41 appeared. The next check proves it also stayed false.
    QVERIFY(!m_probes[41]->fromFaultAtShow);
    QVERIFY(!TestVarSingleton::getInstance()->fromFaultPage);
}

// The progress bar is visible only while the click is still running, so a 5 ms timer looks for it
// from inside the search's event loops and keeps the title. After the click it must be hidden
// again, with no message box raised.
void TestExportImportPages::upgradeWithStickOpensVersionPage()
{
    // Present before the press and until the function returns, so the search can find it.
    FakeStick stick;
    m_host->switchTo(BaseWidget::DailyMaintenancePage);
    auto* bar = qobject_cast<ProcessBarDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg));
    QVERIFY(bar);
    bool barShown = false;
    QString title;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        if (bar->isVisible()) {
            barShown = true;
            title = bar->title();
        }
    });
    poll.start();
    m_daily->form().pushButton_upgrade->click();
    poll.stop();
    // Checked without waiting: the switch has to be done by the time the click returns.
    QCOMPARE(m_host->current, 45);
    QVERIFY(barShown);
    QCOMPARE(title, QStringLiteral("正在查找U盘,请稍候..."));
    QVERIFY(bar->isHidden());
    QVERIFY(samplepages::okBoxText().isEmpty());
}

// No FakeStick exists here, so the search ends empty. The message must appear, no switch may be
// requested and the progress bar must be closed again.
void TestExportImportPages::upgradeWithoutStickStays()
{
    m_host->switchTo(BaseWidget::DailyMaintenancePage);
    const QString seen = samplepages::clickReadingOkBox(m_daily->form().pushButton_upgrade);
    QCOMPARE(seen, QStringLiteral("找不到U盘,请检查U盘!"));
    QCOMPARE(m_host->current, int(BaseWidget::DailyMaintenancePage));
    QVERIFY(m_host->requests.isEmpty());
    QVERIFY(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg)->isHidden());
}

void TestExportImportPages::dailyForm()
{
    const Ui_DailyMaintenanceWidget& ui = m_daily->form();
    QCOMPARE(m_daily->objectName(), QStringLiteral("DailyMaintenanceWidget"));
    QCOMPARE(m_daily->size(), QSize(800, 1064));
    QCOMPARE(ui.label->text(), QStringLiteral("日常维护"));
    // The four buttons form a centred grid with gaps of 32: 84 + 300 + 32 = 416 for the second
    // column, which ends at 716 and leaves 84 of the 800 to the right. In height, 199 + 300 + 32 =
    // 531.
    const struct
    {
        QPushButton* button;
        QRect geometry;
        const char* text;
        const char* icon;
    } rows[] = {
        {ui.pushButton_upgrade, {84, 199, 300, 300}, "升级", "Setting_daily_softwareUpgrade.png"},
        {ui.pushButton_export, {416, 199, 300, 300}, "导出", "Setting_daily_export.png"},
        {ui.pushButton_qc, {84, 531, 300, 300}, "质控", "Setting_daily_qualityControl.png"},
        {ui.pushButton_cali, {416, 531, 300, 300}, "自检", "self_checking.png"},
    };
    for (const auto& r : rows) {
        QCOMPARE(r.button->geometry(), r.geometry);
        QCOMPARE(r.button->text(), QString::fromUtf8(r.text));
        // Only the picture's file name is looked for, so its resource folder and the rest of the
        // style may change without failing this.
        QVERIFY(r.button->styleSheet().contains(QLatin1String(r.icon)));
    }
    QCOMPARE(ui.pushButton_back->geometry(), QRect(280, 940, 240, 64));
    QCOMPARE(ui.pushButton_back->caption(), QStringLiteral("返回"));
}

// Clicks OK and returns the text of the first box raised, or an empty string if none came. The
// click does not return while a box is open, so the timer has to read and acknowledge the box from
// inside the click's own event loop.
QString TestExportImportPages::pressExportOk(QString* icon)
{
    QString seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (samplepages::okBoxText().isEmpty())
            return;
        // Stopped before the press, so a further tick cannot overwrite the text or acknowledge a
        // second box unnoticed.
        poll.stop();
        // Text and icon are read before OK is pressed, since the press closes the box.
        seen = samplepages::okBoxText();
        if (icon)
            *icon = filework::okBoxIcon();
        samplepages::pressOk();
    });
    poll.start();
    m_export->form().pushButton_OK->click();
    // One more pass of the event loop, so that events still queued when the click returns are
    // handled before the caller checks the page.
    QCoreApplication::processEvents();
    return seen;
}

void TestExportImportPages::exportDateRange_data()
{
    QTest::addColumn<int>("startDays"); // from today; 0: field left empty
    QTest::addColumn<int>("endDays");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    const QDate today = QDate::currentDate();
    // An empty field leaves its side of the range open by 100 years. With only the start set to 30
    // days ago, as in the next row, the range runs from today - 30 days to today + 100 years.
    QTest::newRow("both empty") << 0 << 0 << today.addYears(-100) << today.addYears(100);
    QTest::newRow("start only") << -30 << 0 << today.addDays(-30) << today.addYears(100);
    QTest::newRow("end only") << 0 << -2 << today.addYears(-100) << today.addDays(-2);
    // Equal dates are a valid range of one day; only an end before the start is refused.
    QTest::newRow("same day") << -5 << -5 << today.addDays(-5) << today.addDays(-5);
    QTest::newRow("both") << -40 << -10 << today.addDays(-40) << today.addDays(-10);
}

void TestExportImportPages::exportDateRange()
{
    QFETCH(int, startDays);
    QFETCH(int, endDays);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    // The last two values are the stick's total and free bytes, here 1 GiB each, so the free space
    // check cannot get in the way.
    FakeStick stick(QStringLiteral("sda1"), 1 << 30, 1 << 30);
    m_host->switchTo(BaseWidget::ExportPage);
    const Ui_ExportWidget& ui = m_export->form();
    const QDate today = QDate::currentDate();
    if (startDays)
        ui.lineEdit_startTime->setText(dateText(today.addDays(startDays)));
    if (endDays)
        ui.lineEdit_endTime->setText(dateText(today.addDays(endDays)));
    // Two of the six kinds are ticked and all six flags are compared below, so a kind passed on in
    // the wrong place shows up as one flag too many and one too few.
    ui.checkBox_qualityControlData->setChecked(true);
    ui.checkBox_testResult->setChecked(true);
    QString icon;
    QCOMPARE(pressExportOk(&icon), QStringLiteral("导出数据成功"));
        QCOMPARE(icon, QStringLiteral("ok"));
    QCOMPARE(m_thread.prepared, 1);
    QCOMPARE(m_thread.starts > 0, true);
    QCOMPARE(m_thread.choice.startDate, start);
    QCOMPARE(m_thread.choice.endDate, end);
    QCOMPARE(m_thread.choice.testData, false);
    QCOMPARE(m_thread.choice.qcData, true);
    QCOMPARE(m_thread.choice.selfCheckData, false);
    QCOMPARE(m_thread.choice.database, false);
    QCOMPARE(m_thread.choice.log, false);
    QCOMPARE(m_thread.choice.testResult, true);
    // The form is reset after the export.
    QVERIFY(!ui.checkBox_qualityControlData->isChecked() && !ui.checkBox_testResult->isChecked());
    QVERIFY(ui.lineEdit_startTime->text().isEmpty() && ui.lineEdit_endTime->text().isEmpty());
    QVERIFY(ui.pushButton_OK->isEnabled());
}

// Uses the smallest wrong order, an end one day before the start, with a stick present and a kind
// ticked so that nothing else can cause the refusal. Unlike a refusal for lack of space, this one
// keeps the entries for the user to correct.
void TestExportImportPages::exportEndDateBeforeStartRefused()
{
    FakeStick stick(QStringLiteral("sda1"), 1 << 30, 1 << 30);
    m_host->switchTo(BaseWidget::ExportPage);
    const Ui_ExportWidget& ui = m_export->form();
    const QDate today = QDate::currentDate();
    ui.lineEdit_startTime->setText(dateText(today.addDays(-1)));
    ui.lineEdit_endTime->setText(dateText(today.addDays(-2)));
    ui.checkBox_testData->setChecked(true);
    QCOMPARE(pressExportOk(), QStringLiteral("开始时间不能大于结束时间"));
    QCOMPARE(m_thread.prepared, 0);
    // The entries stay.
    QVERIFY(ui.checkBox_testData->isChecked());
    QCOMPARE(ui.lineEdit_startTime->text(), dateText(today.addDays(-1)));
    QVERIFY(ui.pushButton_OK->isEnabled());
}

// A kind is ticked and the date is valid, which leaves the missing stick as the only reason to
// refuse. The entries stay, so the user can plug in a stick and press OK again.
void TestExportImportPages::exportWithoutStickRefused()
{
    m_host->switchTo(BaseWidget::ExportPage);
    const Ui_ExportWidget& ui = m_export->form();
    ui.checkBox_database->setChecked(true);
    ui.lineEdit_endTime->setText(dateText(QDate::currentDate()));
    QCOMPARE(pressExportOk(), QStringLiteral("找不到U盘,请检查U盘!"));
    QCOMPARE(m_thread.prepared, 0);
    QVERIFY(ui.checkBox_database->isChecked());
    QVERIFY(!ui.lineEdit_endTime->text().isEmpty());
    QVERIFY(ui.pushButton_OK->isEnabled());
}

// An empty choice is answered by the hint on the page, not by a box, hence the empty text from
// pressExportOk(). OK must be usable again straight away.
void TestExportImportPages::exportNothingTickedShowsHint()
{
    FakeStick stick(QStringLiteral("sda1"), 1 << 30, 1 << 30);
    m_host->switchTo(BaseWidget::ExportPage);
    const Ui_ExportWidget& ui = m_export->form();
    QVERIFY(ui.labelProject_warning->isHidden());
    QVERIFY(pressExportOk().isEmpty());
    QVERIFY(!ui.labelProject_warning->isHidden());
    QCOMPARE(m_thread.prepared, 0);
    QVERIFY(ui.pushButton_OK->isEnabled());
    // Any of the first five boxes hides it again; the results box does not.
    ui.checkBox_testResult->setChecked(true);
    QVERIFY(!ui.labelProject_warning->isHidden());
    for (QCheckBox* box : {ui.checkBox_testData, ui.checkBox_qualityControlData, ui.checkBox_selfCheckData,
                           ui.checkBox_database, ui.checkBox_log}) {
        // Shown again for each box, because the one before has already hidden it; otherwise only
        // the first box would really be tested.
        ui.labelProject_warning->show();
        box->setChecked(!box->isChecked());
        QVERIFY2(ui.labelProject_warning->isHidden(), qPrintable(box->objectName()));
    }
}

// The estimate: the sizes of the ticked kinds' folders plus 1 byte for the
// results table; a free space equal to it passes, one byte less refuses.
void TestExportImportPages::exportFreeSpace_data()
{
    // One letter for each ticked box: T test data, Q QC data, S self-check data, D database, R
    // results.
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<qint64>("need");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<QString>("message");
    // Files: csvFile 3000 (in a month folder), qcCsvFile 700, selfCheckFile
    // 200, Database 5000.
    QTest::newRow("results only, 1 byte free") << "R" << qint64(1) << qint64(1) << "导出数据成功";
    QTest::newRow("results only, none free") << "R" << qint64(1) << qint64(0) << "U盘容量不足";
    // The results box is not ticked, so the extra byte is not counted: 1000 + 2000 = 3000 is the
    // whole estimate.
    QTest::newRow("test data, equal") << "T" << qint64(3000) << qint64(3000) << "导出数据成功";
    QTest::newRow("test data, one short") << "T" << qint64(3000) << qint64(2999) << "U盘容量不足";
    // 700 + 200 + 5000 + 1 = 5901: the three folders and the byte for the results. The next row
    // offers 5900 and is refused.
    QTest::newRow("QC self-check database results, equal") << "QSDR" << qint64(5901) << qint64(5901) << "导出数据成功";
    QTest::newRow("QC self-check database results, one short") << "QSDR" << qint64(5901) << qint64(5900) << "U盘容量不足";
}

// Lays out files of known size, sets the stick's free space to the row's value and presses OK. A
// refusal must come before the worker is prepared, and the form is emptied after it just as after
// a successful export.
void TestExportImportPages::exportFreeSpace()
{
    QFETCH(QString, boxes);
    QFETCH(qint64, need);
    QFETCH(qint64, free);
    QFETCH(QString, message);
    // The two csv files lie at different depths, so the sum of 3000 is reached only if subfolders
    // are counted too.
    fillFile(QStringLiteral("csvFile/202601/20260105/a.csv"), 1000);
    fillFile(QStringLiteral("csvFile/202601/b.csv"), 2000);
    fillFile(QStringLiteral("qcCsvFile/q.csv"), 700);
    fillFile(QStringLiteral("selfCheckFile/s.csv"), 200);
    fillFile(QStringLiteral("Database/TQ310.db"), 5000);
    // Checks the ground for the rows below: if this sum is off, the fault lies in the files or the
    // size function and not in the page's check.
    QCOMPARE(TQFileInterface::getDirFileSize(AppPaths::appPath("csvFile")), qint64(3000));
    Q_UNUSED(need)
    FakeStick stick(QStringLiteral("sda1"), 1 << 30, free);
    m_host->switchTo(BaseWidget::ExportPage);
    const Ui_ExportWidget& ui = m_export->form();
    ui.checkBox_testData->setChecked(boxes.contains('T'));
    ui.checkBox_qualityControlData->setChecked(boxes.contains('Q'));
    ui.checkBox_selfCheckData->setChecked(boxes.contains('S'));
    ui.checkBox_database->setChecked(boxes.contains('D'));
    ui.checkBox_testResult->setChecked(boxes.contains('R'));
    QString icon;
    QCOMPARE(pressExportOk(&icon), message);
    const bool refused = message == QStringLiteral("U盘容量不足");
    QCOMPARE(m_thread.prepared, refused ? 0 : 1);
    if (refused)
        QCOMPARE(icon, QStringLiteral("warning"));
    // Reset either way.
    QVERIFY(!ui.checkBox_testData->isChecked() && !ui.checkBox_testResult->isChecked());
}

// The log estimate holds the cloud's HTTP logs too: a stick with room for
// the program's logs alone is refused.
void TestExportImportPages::exportLogsCountHttpLogs()
{
    fillFile(QStringLiteral("httplog/http.log"), 4 << 20);
    // Measured once, though the program may go on logging while the test runs. The margins below
    // are whole MiB so that a few more log lines do not change the outcome.
    const qint64 logs = TQFileInterface::getDirFileSize(AppPaths::logRoot());
    // 1 MiB more than the program's logs, but the HTTP log adds 4 MiB, so the estimate is about 3
    // MiB above the free space.
    FakeStick stick(QStringLiteral("sda1"), 1 << 30, logs + (1 << 20));
    m_host->switchTo(BaseWidget::ExportPage);
    m_export->form().checkBox_log->setChecked(true);
    QCOMPARE(pressExportOk(), QStringLiteral("U盘容量不足"));
    // Now 8 MiB above the program's logs: the 4 MiB HTTP log fits and about 4 MiB are left.
    stick.setSizes(1 << 30, logs + (8 << 20));
    // Ticked again because the refusal has emptied the form; without it the second press would
    // only bring up the hint.
    m_export->form().checkBox_log->setChecked(true);
    QCOMPARE(pressExportOk(), QStringLiteral("导出数据成功"));
    QVERIFY(m_thread.choice.log);
}

void TestExportImportPages::exportEndMessageShown_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("icon");
    // End code 0 is success, and 1 in the next row a failure. The last row, with range 0 and code
    // -1, stands for a run that found nothing to copy.
    QTest::newRow("success") << 3 << 0 << "导出数据成功" << "ok";
    QTest::newRow("failure") << 3 << 1 << "数据导出失败" << "warning";
    QTest::newRow("nothing to copy") << 0 << -1 << "无可用数据" << "warning";
}

void TestExportImportPages::exportEndMessageShown()
{
    QFETCH(int, range);
    QFETCH(int, end);
    QFETCH(QString, message);
    QFETCH(QString, icon);
    // With range 3 the steps stop at 2, so the bar never gets full: the message has to come from
    // the end code and not from the progress. With range 0 no step is sent.
    m_thread.script = [range, end](FakeFileThread* t) { t->exportRun(range, range ? QList<int>{1, 2} : QList<int>{}, end); };
    FakeStick stick(QStringLiteral("sda1"), 1 << 30, 1 << 30);
    m_host->switchTo(BaseWidget::ExportPage);
    m_export->form().checkBox_testResult->setChecked(true);
    QString shownIcon;
    QCOMPARE(pressExportOk(&shownIcon), message);
        QCOMPARE(shownIcon, icon);
    QVERIFY(m_export->exportingDialog()->isHidden());
}

// Leaves a ticked box, a date and a visible hint behind, goes back and opens the page again. The
// form is looked at only after the second showing, which is the point where it has to be empty.
void TestExportImportPages::exportBackAndShowReset()
{
    m_host->switchTo(BaseWidget::ExportPage);
    const Ui_ExportWidget& ui = m_export->form();
    ui.checkBox_log->setChecked(true);
    ui.lineEdit_startTime->setText(dateText(QDate::currentDate()));
    ui.labelProject_warning->show();
    QSignalSpy spy(m_export, &BaseWidget::sigSwithPage);
    ui.pushButton_back->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 19);
    QVERIFY(!spy.at(0).at(1).isValid());
    m_host->switchTo(BaseWidget::ExportPage);
    QVERIFY(!ui.checkBox_log->isChecked());
    QVERIFY(ui.lineEdit_startTime->text().isEmpty());
    QVERIFY(ui.labelProject_warning->isHidden());
}

// Pins the layout. The two buttons sit symmetrically: 144 + 240 + 32 = 416, and the right one ends
// at 656, leaving 144 of the 800.
void TestExportImportPages::exportForm()
{
    const Ui_ExportWidget& ui = m_export->form();
    QCOMPARE(m_export->size(), QSize(800, 1064));
    QCOMPARE(ui.label_3->text(), QStringLiteral("导出"));
    QCOMPARE(ui.label_3->geometry(), QRect(73, 31, 651, 40));
    QCOMPARE(ui.pushButton_back->geometry(), QRect(144, 940, 240, 64));
    QCOMPARE(ui.pushButton_OK->geometry(), QRect(416, 940, 240, 64));
    QCOMPARE(ui.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(ui.pushButton_OK->caption(), QStringLiteral("确定"));
    // The leading space is part of the text and is compared too.
    QCOMPARE(ui.checkBox_testData->text(), QStringLiteral(" 测试数据"));
    QCOMPARE(ui.checkBox_testResult->text(), QStringLiteral("检测结果"));
    QCOMPARE(ui.layoutWidget1->geometry(), QRect(250, 172, 511, 191));
    QCOMPARE(ui.layoutWidget->geometry(), QRect(40, 418, 721, 161));
    QVERIFY(ui.lineEdit_startTime->inherits("DateLineEdit"));
    // The export dialog lies over the window, not the page.
    QCOMPARE(m_export->exportingDialog()->parentWidget(), static_cast<QWidget*>(m_host.get()));
}

// The page on the real export thread: the range and kinds reach it, the
// copy lands on the stick and the page shows the success.
void TestExportImportPages::exportWithRealThread()
{
    // Files of two kinds exist but only the QC kind is ticked below, so the missing selfCheckFile
    // folder at the end shows that the choice reached the thread.
    fillFile(QStringLiteral("qcCsvFile/202601/q1.csv"), 300);
    fillFile(QStringLiteral("selfCheckFile/s1.csv"), 200);
    FakeStick stick(QStringLiteral("sdb1"), 1 << 30, 1 << 30);
    filework::refreshStickFolder();
    // Makes sure the stick's path is known before the export starts, so a stick that was not
    // picked up fails here and not as a puzzling message later.
    QVERIFY(!StatusBarThread::getInstance()->getUdiskPath().isEmpty());
    // A page of its own, whose dialog keeps its default worker because setWorker() is not called.
    ExportWidget page(m_host.get());
    // 60 is a number that no other page in this host uses.
    m_host->add(60, &page);
    m_host->switchTo(60);
    page.form().checkBox_qualityControlData->setChecked(true);
    page.form().lineEdit_startTime->setText(dateText(QDate::currentDate()));
    QString seen, icon;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        if (samplepages::okBoxText().isEmpty())
            return;
        poll.stop();
        seen = samplepages::okBoxText();
        icon = filework::okBoxIcon();
        samplepages::pressOk();
    });
    poll.start();
    // A dialog that hears nothing from the thread would wait for ever.
    bool stuck = false;
    // A way out of the blocked click: once started, it keeps hiding the dialog and the end box
    // every 50 ms until the click returns. It repeats because closing the dialog can be followed
    // by the box.
    QTimer unstick;
    unstick.setInterval(50);
    connect(&unstick, &QTimer::timeout, [&] {
        page.exportingDialog()->hide();
        DialogSingleton::getInstance()->hideDlg(); // the page's end box
    });
    // Bound to the page, so the shot is dropped if the page is gone before the 60 s are over. It
    // notes whether the dialog is still open before the hiding starts, since afterwards that could
    // no longer be told.
    QTimer::singleShot(60000, &page, [&] {
        stuck = page.exportingDialog()->isVisible();
        unstick.start();
    });
    page.form().pushButton_OK->click();
    unstick.stop();
    QVERIFY(!stuck);
    // The end message may be shown before the thread function has returned, so its finish is
    // waited for before the page and the stick go away.
    QVERIFY(ExportFileThread::getInstance()->wait(60000));
    // The clean-up from here to setSources() stands before the comparisons, because a failed
    // comparison returns at once and would leave the host with a page that no longer exists.
    m_host->switchTo(BaseWidget::DailyMaintenancePage);
    m_host->add(60, new ProbePage(m_host.get())); // the page goes with this function
    StatusBarThread::getInstance()->setSources(nullptr);
    QCOMPARE(seen, QStringLiteral("导出数据成功"));
    QCOMPARE(icon, QStringLiteral("ok"));
    const QStringList folders = QDir(stick.path()).entryList({QStringLiteral("Kelvra_Data_*")}, QDir::Dirs);
    QCOMPARE(folders.size(), 1);
    // Joined without a separator, so the stick's path has to end in one.
    const QString out = stick.path() + folders.first();
    // The month folder below qcCsvFile must be kept in the copy.
    QVERIFY(QFile::exists(out + QStringLiteral("/qcCsvFile/202601/q1.csv")));
    QVERIFY(!QDir(out + QStringLiteral("/selfCheckFile")).exists());
    QCOMPARE(ExportFileThread::getInstance()->m_startDate, QDate::currentDate());
    // The end field was left empty, so the real thread gets the open end of 100 years as well.
    QCOMPARE(ExportFileThread::getInstance()->m_endDate, QDate::currentDate().addYears(100));
}

// A run held on a gate: range 3 and step 1, then the rest once the gate
// opens (bounded, so a test that fails never hangs the thread).
static void gatedRun(FakeFileThread* t, QSemaphore* gate)
{
    emit t->sigBarRange(3);
    emit t->sigExporting(1);
    // Blocks the worker only; the window's timers go on and can look at the page meanwhile. The
    // result is not checked: after 20 s without a release the run simply continues to its end.
    gate->tryAcquire(1, 20000);
    emit t->sigExporting(2);
    emit t->sigExporting(3);
    t->endSent.start();
    emit t->sigExportEnd(0);
}

// OK is off from the press until the run has ended: during the stick
// search and the whole run, back on once the end box is acknowledged.
void TestExportImportPages::exportOkDisabledUntilEnd()
{
    QSemaphore gate;
    m_thread.script = [&gate](FakeFileThread* t) { gatedRun(t, &gate); };
    // Declared after the gate, so it runs before the gate is destroyed: on any way out of the test
    // it opens the gate and waits for the worker, which would otherwise use a semaphore that is
    // gone.
    const auto open = qScopeGuard([&] {
        gate.release(10);
        m_thread.wait(20000);
    });
    FakeStick stick(QStringLiteral("sda1"), 1 << 30, 1 << 30);
    m_host->switchTo(BaseWidget::ExportPage);
    IconButton* ok = m_export->form().pushButton_OK;
    m_export->form().checkBox_qualityControlData->setChecked(true);
    int looks = 0;
    bool enabledSeen = false;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, [&] {
        if (m_export->exportingDialog()->isVisible() || m_thread.isRunning()) {
            ++looks;
            // Once true it stays true, so even a single moment with OK enabled is remembered.
            enabledSeen = enabledSeen || ok->isEnabled();
            // Some looks while the run is held, then let it end.
            if (looks == 20)
                gate.release();
        }
    });
    watch.start();
    QCOMPARE(pressExportOk(), QStringLiteral("导出数据成功"));
    watch.stop();
    // Without this the next check could pass simply because nobody looked. 20 looks at 5 ms hold
    // the run for about 100 ms.
    QVERIFY(looks >= 20);
    QVERIFY(!enabledSeen);
    QVERIFY(ok->isEnabled());
}

// The page is left while its export runs (the run goes on behind): back on
// the page, no second export can start until the first has ended, so the
// running worker keeps the range and kinds it was given; afterwards a new
// export starts as usual.
void TestExportImportPages::exportPageChangeDuringRun()
{
    QSemaphore gate;
    m_thread.script = [&gate](FakeFileThread* t) { gatedRun(t, &gate); };
    const auto open = qScopeGuard([&] {
        gate.release(10);
        m_thread.wait(20000);
    });
    FakeStick stick(QStringLiteral("sda1"), 1 << 30, 1 << 30);
    m_host->switchTo(BaseWidget::ExportPage);
    const Ui_ExportWidget& ui = m_export->form();
    const QDate today = QDate::currentDate();
    ui.checkBox_qualityControlData->setChecked(true);
    ui.lineEdit_startTime->setText(dateText(today.addDays(-3)));
    QTimer leave;
    leave.setInterval(5);
    connect(&leave, &QTimer::timeout, [&] {
        // Waits until the dialog is open and the worker is running, so the page is left in the
        // middle of the run and not before it has begun.
        if (m_export->exportingDialog()->isVisible() && m_thread.isRunning()) {
            leave.stop();
            m_host->switchTo(BaseWidget::DailyMaintenancePage);
        }
    });
    leave.start();
    QVERIFY(pressExportOk().isEmpty()); // the page went: no end box
    leave.stop();
    // The gate is still closed, so the run has to be alive although its page and dialog are
    // hidden.
    QVERIFY(m_thread.isRunning());
    QVERIFY(m_export->exportingDialog()->isHidden());

    m_host->switchTo(BaseWidget::ExportPage);
    ui.checkBox_database->setChecked(true);
    ui.lineEdit_startTime->setText(dateText(today.addDays(-1)));
    QVERIFY(!ui.pushButton_OK->isEnabled());
    // A press now (and the run's end soon after) must not start a second run.
    QTimer::singleShot(50, [&] { gate.release(); });
    // A click on a disabled button does nothing, so this returns at once without a box, normally
    // before the gate opens. The wait below then runs the event loop in which the release fires.
    const QString seen = pressExportOk();
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    QTRY_VERIFY_WITH_TIMEOUT(m_thread.isFinished(), 20000);
    QCOMPARE(m_thread.prepared, 1);
    QCOMPARE(m_thread.starts, 1);
    QCOMPARE(m_thread.choice.startDate, today.addDays(-3));
    QVERIFY(m_thread.choice.qcData && !m_thread.choice.database);
    // Waited for and not checked at once: the page hears of the end through the event loop, which
    // can be a little after the thread has finished.
    QTRY_VERIFY_WITH_TIMEOUT(ui.pushButton_OK->isEnabled(), 20000);

    // Back to a run that ends by itself. The gate's one permit is used up, so the held script
    // would wait its full 20 s.
    m_thread.script = [](FakeFileThread* t) { t->exportRun(1, {1}, 0); };
    ui.checkBox_database->setChecked(true);
    QCOMPARE(pressExportOk(), QStringLiteral("导出数据成功"));
    QCOMPARE(m_thread.prepared, 2);
    QVERIFY(m_thread.choice.database);
}

// The page is left while OK still looks for the stick (the search waits in
// local event loops): no export starts over the other page, and OK is back.
void TestExportImportPages::exportPageChangeDuringStickSearch()
{
    // Empty at the press, so the search finds no stick at first and has to wait.
    std::unique_ptr<FakeStick> stick;
    m_host->switchTo(BaseWidget::ExportPage);
    m_export->form().checkBox_qualityControlData->setChecked(true);
    // Fires in the search's first wait: the page goes, the stick comes.
    QTimer::singleShot(0, [&] {
        m_host->switchTo(BaseWidget::DailyMaintenancePage);
        stick.reset(new FakeStick(QStringLiteral("sda1"), 1 << 30, 1 << 30));
    });
    // Neither the message about a missing stick nor an end message may appear over the other page.
    QVERIFY(pressExportOk().isEmpty());
    // Proves that the shot fired during the press; otherwise the page would never have been left
    // and the checks below would say nothing.
    QVERIFY(stick);
    QCOMPARE(m_thread.prepared, 0);
    QCOMPARE(m_thread.starts, 0);
    QVERIFY(m_export->exportingDialog()->isHidden());
    QVERIFY(m_export->form().pushButton_OK->isEnabled());
}

// Switches the living pages to English and reads their texts, so it covers the change at run time
// and not just pages built in English.
void TestExportImportPages::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    // Delivers the language change events queued for any object right now, so the widgets have
    // their new texts before the comparisons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Restores Chinese even when a comparison fails and returns early; the other tests compare
    // Chinese texts and mainWindowRoad() finds its button by one.
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    const Ui_DailyMaintenanceWidget& d = m_daily->form();
    QCOMPARE(d.label->text(), QStringLiteral("Maintenance"));
    QCOMPARE(QStringList({d.pushButton_upgrade->text(), d.pushButton_export->text(), d.pushButton_qc->text(),
                          d.pushButton_cali->text(), d.pushButton_back->caption()}),
             QStringList({"Upgrade", "Export", "QC", "Self-Check", "Back"}));
    const Ui_ExportWidget& e = m_export->form();
    QCOMPARE(QStringList({e.label_3->text(), e.label->text(), e.label_2->text(), e.checkBox_testData->text(),
                          e.checkBox_qualityControlData->text(), e.checkBox_selfCheckData->text(),
                          e.checkBox_database->text(), e.checkBox_log->text(), e.checkBox_testResult->text(),
                          e.labelProject_warning->text(), e.pushButton_OK->caption()}),
             QStringList({"Export", "Start Time", "End Time", "Test Data", "QC Data", "Self-check Data", "Database",
                          "Log", "Result", "Select data.", "OK"}));
    QCOMPARE(m_export->exportingDialog()->titleLabel()->text(), QStringLiteral("Exporting"));
    QCOMPARE(QCoreApplication::translate("QObject", "开始时间不能大于结束时间"),
             QStringLiteral("Start time must be before end time."));
    QCOMPARE(QCoreApplication::translate("QObject", "U盘容量不足"), QStringLiteral("USB drive capacity insufficient."));
}

// The real window: settings menu -> daily maintenance -> export -> back.
void TestExportImportPages::mainWindowRoad()
{
    // Written before the window is built, so the setting is already in place when its construction
    // runs.
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    m_host->hide();
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.page(BaseWidget::DailyMaintenancePage));
    QVERIFY(window.page(BaseWidget::ExportPage));
    QVERIFY(window.page(BaseWidget::DailyMaintenancePage)->inherits("DailyMaintenanceWidget"));
    QVERIFY(window.page(BaseWidget::ExportPage)->inherits("ExportWidget"));
    // Enters at the settings menu directly; from there on only button clicks move between the
    // pages.
    window.slotSwithPage(BaseWidget::SettingPage, QVariant());
    QAbstractButton* daily = nullptr;
    // The menu button is found by its Chinese text, so this needs the Chinese language. If no
    // button has the text, the pointer stays null and the check below stops the test before the
    // click.
    for (QPushButton* b : window.page(BaseWidget::SettingPage)->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("日常维护"))
            daily = b;
    QVERIFY(daily);
    daily->click();
    // The numbers follow the road out and back: 4 to 19 by the menu, 19 to 20 by the export
    // button, then Back twice to 19 and 4.
    QCOMPARE(window.getStackCurWidget(), 19);
    window.page(19)->findChild<QAbstractButton*>("pushButton_export")->click();
    QCOMPARE(window.getStackCurWidget(), 20);
    QVERIFY(window.page(20)->isVisible());
    window.page(20)->findChild<QAbstractButton*>("pushButton_back")->click();
    QCOMPARE(window.getStackCurWidget(), 19);
    window.page(19)->findChild<QAbstractButton*>("pushButton_back")->click();
    QCOMPARE(window.getStackCurWidget(), 4);
    // The export dialog lies over the whole window.
    auto* dialog = window.findChild<ExportingDialog*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(&window));
    window.hide();
    // The window took the shared boxes: give them back to the host.
    DialogSingleton::getInstance()->init(m_host.get());
}

TQ_TEST_MAIN(TestExportImportPages)
#include "tst_exportimportpages.moc"
