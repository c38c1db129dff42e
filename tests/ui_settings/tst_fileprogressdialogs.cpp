// The export and import progress overlays and the import selection dialog:
// the ring's percentages for a run's steps and its end, the end messages,
// the thread each dialog starts, signals after the end, and the two import
// choices. The threads are stand-ins that send their signals from a thread
// of their own.

#include "TestSupport.h"
#include "fileworkfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "FakeStick.h"
#include "SingletonThreads/Copy/ImportFileThread.h"
#include "SingletonThreads/Copy/InstallCodeThread.h"
#include "Widget/Dialog/exportingdialog.h"
#include "Widget/Dialog/importingdialog.h"
#include "Widget/Dialog/importselectdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QLabel>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTimer>
#include <memory>

using filework::FakeFileThread;

namespace {

// The ring as a person reads it: the text, and the arc's value.
struct RingState
{
    QString text;
    double arc;
};

// Notes the ring after every step signal, once the dialog's slot for it
// has run (a queued call after the dialog's own).
class RingWatch : public QObject
{
public:
    RingWatch(FakeFileThread* thread, CircularProgessBar* ring, bool import) : m_ring(ring)
    {
        if (import)
            connect(thread, &FakeFileThread::sigImporting, this, [this](int) { note(); }, Qt::QueuedConnection);
        else
            connect(thread, &FakeFileThread::sigExporting, this, [this](int) { note(); }, Qt::QueuedConnection);
    }
    QList<RingState> steps;
    QStringList texts() const
    {
        QStringList out;
        for (const RingState& s : steps)
            out << s.text;
        return out;
    }

private:
    void note() { steps.append({m_ring->text(), m_ring->progressValue()}); }
    CircularProgessBar* m_ring;
};

// How long after the thread's end signal the dialog hid.
class HideWatch : public QObject
{
public:
    HideWatch(QWidget* dialog, FakeFileThread* thread) : m_thread(thread) { dialog->installEventFilter(this); }
    qint64 endToHide = -1;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && m_thread->endSent.isValid())
            endToHide = m_thread->endSent.elapsed();
        return false;
    }

private:
    FakeFileThread* m_thread;
};

} // namespace

class TestFileProgressDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void stepPercentages_data();
    void stepPercentages();
    void exportFillsRingToNinetyNineThenEnds();
    void exportEndMessages_data();
    void exportEndMessages();
    void exportShowStartsAfresh();
    void exportIgnoresSignalsWhileHidden();
    void exportWithoutThreadEndsAsFailed();
    void exportForms();
    void importStartsChosenThread_data();
    void importStartsChosenThread();
    void importFillsRingToNinetyNine();
    void importFailureShowsMessageWithoutReboot();
    void importIgnoresSignalsWhileHidden();
    void importRealThreadsReportFailure_data();
    void importRealThreadsReportFailure();
    void selectDialogChoices();
    void selectDialogToggleOffKeepsChoice();
    void selectDialogForm();
    // Last: the reboot quits the application's event loops, so no function
    // after it could wait in one.
    void importSuccessRebootsLast();

private:
    std::unique_ptr<QWidget> m_window;
};

void TestFileProgressDialogs::initTestCase()
{
    spdlog_init();
    m_window.reset(new QWidget);
    m_window->resize(800, 1280);
    DialogSingleton::getInstance()->init(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestFileProgressDialogs::cleanup()
{
    DialogSingleton::getInstance()->hideDlg();
    tqtest::ToolCalls::clear();
}

// step x 99 / range, rounded half up for the text; steps beyond the range
// stay at 99 until the end.
void TestFileProgressDialogs::stepPercentages_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("4: 1") << 4 << 1 << "25%";
    QTest::newRow("4: 2") << 4 << 2 << "50%";
    QTest::newRow("4: 3") << 4 << 3 << "74%";
    QTest::newRow("4: 4") << 4 << 4 << "99%";
    QTest::newRow("4: 5, one step more than announced") << 4 << 5 << "99%";
    QTest::newRow("3: 1") << 3 << 1 << "33%";
    QTest::newRow("200: 1") << 200 << 1 << "0%";
    QTest::newRow("200: 2") << 200 << 2 << "1%";
    QTest::newRow("1: 1") << 1 << 1 << "99%";
}

void TestFileProgressDialogs::stepPercentages()
{
    QFETCH(int, range);
    QFETCH(int, index);
    QFETCH(QString, text);
    ExportingDialog dlg(m_window.get());
    dlg.setWorker({});
    dlg.show(); // no thread: a failed end is queued, not yet delivered
    dlg.slotBarRange(range);
    dlg.slotExporting(index);
    QCOMPARE(dlg.ring()->text(), text);
    QVERIFY(dlg.ring()->progressValue() < 99);
    dlg.hide();
}

void TestFileProgressDialogs::exportFillsRingToNinetyNineThenEnds()
{
    FakeFileThread thread;
    thread.script = [](FakeFileThread* t) { t->exportRun(4, {1, 2, 3, 4}, 0); };
    ExportingDialog dlg(m_window.get());
    dlg.setWorker(thread.worker());
    RingWatch watch(&thread, dlg.ring(), false);
    HideWatch hidden(&dlg, &thread);

    dlg.exec();
    QVERIFY(thread.wait(10000));
    QCoreApplication::processEvents(); // the watch's queued notes
    QCOMPARE(thread.starts, 1);
    QCOMPARE(watch.steps.size(), 4);
    QCOMPARE(watch.texts(), (QStringList{"25%", "50%", "74%", "99%"}));
    // The arc runs one behind the text.
    QCOMPARE(watch.steps[3].arc, 98.0);
    QCOMPARE(watch.steps[2].arc, 99.0 * 3 / 4 - 1);
    // The end: 100 % with the arc at 99, kept at least 200 ms.
    QCOMPARE(dlg.ring()->text(), QStringLiteral("100%"));
    QCOMPARE(dlg.ring()->progressValue(), 99.0);
    QVERIFY2(hidden.endToHide >= 200, qPrintable(QString::number(hidden.endToHide)));
    QVERIFY(dlg.isHidden());
    QVERIFY(dlg.m_bSuccess);
}

void TestFileProgressDialogs::exportEndMessages_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("end"); // -1: none sent
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::newRow("success") << 2 << 0 << true << "导出数据成功";
    QTest::newRow("failure") << 2 << 1 << false << "数据导出失败";
    QTest::newRow("nothing to copy") << 0 << -1 << false << "无可用数据";
    QTest::newRow("no stick: the end alone") << -2 << 1 << false << "数据导出失败";
}

void TestFileProgressDialogs::exportEndMessages()
{
    QFETCH(int, range);
    QFETCH(int, end);
    QFETCH(bool, success);
    QFETCH(QString, message);
    FakeFileThread thread;
    thread.script = [range, end](FakeFileThread* t) {
        if (range == -2) { // the thread found no stick: only its end
            t->endSent.start();
            emit t->sigExportEnd(end);
            return;
        }
        t->exportRun(range, range > 0 ? QList<int>{1} : QList<int>{}, end);
    };
    ExportingDialog dlg(m_window.get());
    dlg.setWorker(thread.worker());
    dlg.exec();
    QVERIFY(thread.wait(10000));
    QCOMPARE(dlg.m_bSuccess, success);
    QCOMPARE(dlg.m_resultMsg, message);
    if (range == 0)
        QCOMPARE(dlg.ring()->text(), QStringLiteral("0%")); // closed without a step
}

// Every showing starts with the flag down and the ring at 0 %, also after a
// success.
void TestFileProgressDialogs::exportShowStartsAfresh()
{
    FakeFileThread thread;
    ExportingDialog dlg(m_window.get());
    dlg.setWorker(thread.worker());
    thread.script = [](FakeFileThread* t) { t->exportRun(1, {1}, 0); };
    dlg.exec();
    QVERIFY(thread.wait(10000));
    QVERIFY(dlg.m_bSuccess);

    bool flagAtStart = true;
    QString ringAtStart;
    FileWorker w = thread.worker();
    const auto start = w.start;
    w.start = [&, start] {
        flagAtStart = dlg.m_bSuccess;
        ringAtStart = dlg.ring()->text();
        start();
    };
    dlg.setWorker(w);
    thread.script = [](FakeFileThread* t) { t->exportRun(1, {1}, 1); };
    dlg.exec();
    QVERIFY(thread.wait(10000));
    QVERIFY(!flagAtStart);
    QCOMPARE(ringAtStart, QStringLiteral("0%"));
    QVERIFY(!dlg.m_bSuccess);
    QCOMPARE(dlg.m_resultMsg, QStringLiteral("数据导出失败"));
    QCOMPARE(thread.starts, 2);
}

void TestFileProgressDialogs::exportIgnoresSignalsWhileHidden()
{
    FakeFileThread thread;
    thread.script = [](FakeFileThread* t) { t->exportRun(4, {1}, 1); };
    ExportingDialog dlg(m_window.get());
    dlg.setWorker(thread.worker());
    dlg.exec();
    QVERIFY(thread.wait(10000));
    QCOMPARE(dlg.ring()->text(), QStringLiteral("100%"));
    // Late signals of the thread: a step and a second end.
    thread.script = [](FakeFileThread* t) {
        emit t->sigExporting(2);
        emit t->sigExportEnd(0);
    };
    thread.start();
    QVERIFY(thread.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(dlg.ring()->text(), QStringLiteral("100%"));
    QVERIFY(!dlg.m_bSuccess);
    QCOMPARE(dlg.m_resultMsg, QStringLiteral("数据导出失败"));
    QVERIFY(dlg.isHidden());
}

// A dialog with no thread to follow would wait for ever: it ends as failed.
void TestFileProgressDialogs::exportWithoutThreadEndsAsFailed()
{
    ExportingDialog dlg(m_window.get());
    dlg.setWorker({});
    dlg.exec();
    QVERIFY(!dlg.m_bSuccess);
    QCOMPARE(dlg.m_resultMsg, QStringLiteral("数据导出失败"));
}

void TestFileProgressDialogs::exportForms()
{
    ExportingDialog exporting(m_window.get());
    ImportingDialog importing(m_window.get());
    QCOMPARE(exporting.size(), QSize(800, 1280));
    QCOMPARE(exporting.findChild<QWidget*>("frame")->geometry(), QRect(120, 384, 560, 513));
    QCOMPARE(exporting.ring()->geometry(), QRect(130, 110, 300, 300));
    QCOMPARE(exporting.titleLabel()->text(), QStringLiteral("正在导出"));
    QCOMPARE(exporting.hintLabel()->text(), QStringLiteral("正在导出，请稍候..."));
    QCOMPARE(exporting.hintLabel()->geometry(), QRect(53, 439, 451, 51));
    QCOMPARE(importing.titleLabel()->text(), QStringLiteral("正在导入"));
    QCOMPARE(importing.hintLabel()->text(), QStringLiteral("请勿断电或插拔U盘"));
    QCOMPARE(importing.hintLabel()->geometry(), QRect(13, 439, 531, 51));
    QCOMPARE(importing.m_importType, 0);
}

void TestFileProgressDialogs::importStartsChosenThread_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("data") << 0;
    QTest::newRow("card codes") << 1;
}

void TestFileProgressDialogs::importStartsChosenThread()
{
    QFETCH(int, type);
    FakeFileThread data, codes;
    for (FakeFileThread* t : {&data, &codes})
        t->script = [](FakeFileThread* th) { th->importRun(1, {}, 1, QStringLiteral("x")); };
    ImportingDialog dlg(m_window.get());
    dlg.setWorkers(data.worker(), codes.worker());
    dlg.m_importType = type;
    samplepages::onOkBox([] { samplepages::pressOk(); });
    dlg.exec();
    QCOMPARE(data.starts, type == 0 ? 1 : 0);
    QCOMPARE(codes.starts, type == 1 ? 1 : 0);
    data.wait(10000);
    codes.wait(10000);
}

void TestFileProgressDialogs::importFillsRingToNinetyNine()
{
    FakeFileThread thread;
    thread.script = [](FakeFileThread* t) { t->importRun(4, {1, 2, 3, 4}, 1, QStringLiteral("导入失败")); };
    ImportingDialog dlg(m_window.get());
    dlg.setWorkers(thread.worker(), {});
    RingWatch watch(&thread, dlg.ring(), true);
    samplepages::onOkBox([] { samplepages::pressOk(); });
    dlg.exec();
    QVERIFY(thread.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(watch.texts(), (QStringList{"25%", "50%", "74%", "99%"}));
    QCOMPARE(dlg.ring()->text(), QStringLiteral("100%"));
    QCOMPARE(dlg.ring()->progressValue(), 99.0);
}

void TestFileProgressDialogs::importFailureShowsMessageWithoutReboot()
{
    FakeFileThread thread;
    thread.script = [](FakeFileThread* t) { t->importRun(2, {1}, 1, QStringLiteral("导入数据不存在")); };
    ImportingDialog dlg(m_window.get());
    dlg.setWorkers(thread.worker(), {});
    QString shown, icon;
    bool button = false, dialogHidden = false;
    samplepages::onOkBox([&] {
        shown = samplepages::okBoxText();
        icon = filework::okBoxIcon();
        button = filework::okBoxButtonShown();
        dialogHidden = dlg.isHidden();
        samplepages::pressOk();
    });
    dlg.exec();
    QVERIFY(thread.wait(10000));
    QCOMPARE(shown, QStringLiteral("导入数据不存在"));
        QCOMPARE(icon, QStringLiteral("warning"));
    QVERIFY(button);
    QVERIFY(dialogHidden); // the box comes after the overlay has gone
    QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
}

void TestFileProgressDialogs::importIgnoresSignalsWhileHidden()
{
    FakeFileThread thread;
    ImportingDialog dlg(m_window.get());
    dlg.setWorkers(thread.worker(), {});
    thread.script = [](FakeFileThread* t) {
        emit t->sigBarRange(7);
        emit t->sigImporting(3);
        emit t->sigImportMsg(0, QStringLiteral("导入成功,仪器即将重启"));
    };
    thread.start();
    QVERIFY(thread.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(dlg.barRange(), 0);
    QVERIFY(dlg.ring()->text().isEmpty());
    QVERIFY(samplepages::okBoxText().isEmpty());
    QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
}

// The dialog on the real threads: a stick without an export folder or a
// card-code package ends with the thread's failure message, no reboot.
void TestFileProgressDialogs::importRealThreadsReportFailure_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("data") << 0 << QCoreApplication::translate("QObject", "导入数据不存在");
    QTest::newRow("card codes") << 1 << QCoreApplication::translate("InstallCodeThread", "未找到定标文件");
}

void TestFileProgressDialogs::importRealThreadsReportFailure()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    tqtest::FakeStick stick;
    filework::refreshStickFolder();
    ImportingDialog dlg(m_window.get());
    dlg.m_importType = type;
    QString shown;
    samplepages::onOkBox([&] {
        shown = samplepages::okBoxText();
        samplepages::pressOk();
    });
    dlg.exec();
    QVERIFY(ImportFileThread::getInstance()->wait(60000));
    QVERIFY(InstallCodeThread::getInstance()->wait(60000));
    StatusBarThread::getInstance()->setSources(nullptr);
    QCOMPARE(shown, message);
    QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
}

void TestFileProgressDialogs::selectDialogChoices()
{
    ImportSelectDialog dlg(m_window.get());
    const Ui_ImportSelectDialog& ui = dlg.form();
    QVERIFY(ui.radioButton_data->isChecked());
    QCOMPARE(dlg.m_importType, 0);
    QVERIFY(!dlg.m_bOk);

    // Card codes, then OK.
    QTimer::singleShot(0, &dlg, [&] {
        QTest::mouseClick(ui.radioButton_code, Qt::LeftButton);
        ui.pushButton_OK->click();
    });
    dlg.exec();
    QVERIFY(dlg.m_bOk);
    QCOMPARE(dlg.m_importType, 1);

    // The second opening shows that choice, with the OK flag down; Cancel
    // after a change keeps the change but leaves the flag down.
    bool codeShown = false, flagAtShow = true;
    QTimer::singleShot(0, &dlg, [&] {
        codeShown = ui.radioButton_code->isChecked();
        flagAtShow = dlg.m_bOk;
        QTest::mouseClick(ui.radioButton_data, Qt::LeftButton);
        ui.pushButton_Cancel->click();
    });
    dlg.exec();
    QVERIFY(codeShown);
    QVERIFY(!flagAtShow);
    QVERIFY(!dlg.m_bOk);
    QCOMPARE(dlg.m_importType, 0);
    QVERIFY(!ui.radioButton_code->isChecked());
}

// Only the button that becomes checked sets the type.
void TestFileProgressDialogs::selectDialogToggleOffKeepsChoice()
{
    ImportSelectDialog dlg(m_window.get());
    dlg.form().radioButton_code->setChecked(true);
    QCOMPARE(dlg.m_importType, 1);
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_radioButton_data_toggled", Q_ARG(bool, false)));
    QCOMPARE(dlg.m_importType, 1);
    dlg.form().radioButton_data->setChecked(true);
    QCOMPARE(dlg.m_importType, 0);
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_radioButton_code_toggled", Q_ARG(bool, false)));
    QCOMPARE(dlg.m_importType, 0);
}

void TestFileProgressDialogs::selectDialogForm()
{
    ImportSelectDialog dlg(m_window.get());
    const Ui_ImportSelectDialog& ui = dlg.form();
    QCOMPARE(dlg.size(), QSize(800, 1280));
    QCOMPARE(ui.frame->geometry(), QRect(120, 384, 560, 513));
    QCOMPARE(ui.radioButton_data->geometry(), QRect(150, 140, 341, 51));
    QCOMPARE(ui.radioButton_code->geometry(), QRect(150, 220, 341, 51));
    QCOMPARE(ui.pushButton_Cancel->geometry(), QRect(20, 420, 230, 64));
    QCOMPARE(ui.pushButton_OK->geometry(), QRect(306, 420, 230, 64));
    QCOMPARE(ui.label_2->text(), QStringLiteral("选择导入类型"));
    QCOMPARE(ui.radioButton_data->text(), QStringLiteral("导入数据"));
    QCOMPARE(ui.radioButton_code->text(), QStringLiteral("导入定标"));
    QCOMPARE(ui.label_3->text(), QStringLiteral("请勿断电或插拔U盘"));
    QCOMPARE(ui.pushButton_OK->caption(), QStringLiteral("确定"));
    QCOMPARE(ui.pushButton_Cancel->caption(), QStringLiteral("取消"));
    // One exclusive group.
    QVERIFY(ui.buttonGroup->exclusive());
    QCOMPARE(ui.buttonGroup->buttons().size(), 2);
}

void TestFileProgressDialogs::importSuccessRebootsLast()
{
    FakeFileThread thread;
    thread.script = [](FakeFileThread* t) { t->importRun(1, {1}, 0, QStringLiteral("导入成功,仪器即将重启")); };
    ImportingDialog dlg(m_window.get());
    dlg.setWorkers({}, thread.worker());
    dlg.m_importType = 1;
    HideWatch hidden(&dlg, &thread);
    // The success box has no button and does not hold the dialog: it is
    // read while the reboot waits.
    QString shown, icon;
    bool button = true;
    int rebootsWhileShown = -1;
    samplepages::onOkBox([&] {
        shown = samplepages::okBoxText();
        icon = filework::okBoxIcon();
        button = filework::okBoxButtonShown();
        rebootsWhileShown = tqtest::ToolCalls::of("reboot").size();
    });
    dlg.exec();
    QCOMPARE(thread.starts, 1);
    QVERIFY(thread.wait(10000));
    QCOMPARE(shown, QStringLiteral("导入成功,仪器即将重启"));
        QCOMPARE(icon, QStringLiteral("ok"));
    QVERIFY(!button);
    QCOMPARE(rebootsWhileShown, 0);
    // 100 % for 200 ms, then 1000 ms more before the overlay goes; then
    // the box, and the reboot a second later.
    QVERIFY2(hidden.endToHide >= 1200, qPrintable(QString::number(hidden.endToHide)));
    QTRY_COMPARE_WITH_TIMEOUT(tqtest::ToolCalls::of("reboot").size(), 1, 20000);
    QVERIFY(thread.endSent.elapsed() >= 2200);
}

TQ_TEST_MAIN(TestFileProgressDialogs)
#include "tst_fileprogressdialogs.moc"
