// The fault list and the self-check records: paging over stored rows, newest
// first, the cells of each row, where back leads and what the solve button
// does for each mix of open faults.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "log/Log.h"

#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "TestDatabase.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/SelfCheck/selfcheckfaultwidget.h"
#include "Widget/SelfCheck/selfcheckresultwidget.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

using Kind = DeviceSelfCheckReport::SelfCheckType;

// A fixed time in UTC, to which tests add offsets, so the order and the printed times do not
// depend on the clock or the time zone of the machine.
const QDateTime kBase(QDate(2026, 3, 1), QTime(8, 0, 0), Qt::UTC);

// The description is made from the code, so a test can work out the expected text of a row. The
// resolution time equals the occurrence time even for an open fault; isSolve alone tells the two
// apart.
void addFault(const QString& code, Kind kind, const QDateTime& at, bool solved = false)
{
    auto f = QSharedPointer<FaultInfoTable>::create();
    f->faultCode = code;
    f->faultDesc = QStringLiteral("desc ") + code;
    f->checkType = kind;
    f->occurTime = at;
    f->resolutionTime = at;
    f->isSolve = solved;
    QCOMPARE(qx::dao::insert(f).type(), QSqlError::NoError);
}

// The insert goes through the ORM, so kind can only be one that the enum names; addForeignRun()
// covers the rest.
void addRun(Kind kind, const QDateTime& at, bool passed)
{
    auto r = QSharedPointer<DeviceSelfCheckReport>::create();
    r->checkType = kind;
    r->selfCheckTime = at;
    r->selfCheckResult = passed;
    QCOMPARE(qx::dao::insert(r).type(), QSqlError::NoError);
}

// A run of a kind no run has, as a database file from elsewhere may hold it:
// written past the ORM, which makes no such kind.
void addForeignRun(int kind, const QDateTime& at, bool passed, const QString& file)
{
    // The time goes through the ORM's own conversion, so the text in the column has the same form
    // as in the other rows and sorts among them.
    QVERIFY(tqtest::execSql(
        file, {QStringLiteral("INSERT INTO DeviceSelfCheckReport (checkType, selfCheckTime, selfCheckResult) "
                              "VALUES (%1, '%2', %3)")
                   .arg(kind)
                   .arg(qx::cvt::to(at).toString())
                   .arg(passed ? 1 : 0)}));
}

// Reads the eight rows that a page of the table has; rows without a record give empty texts, so
// expected lists must be padded to eight.
QStringList column(TableFrame* table, int col)
{
    QStringList texts;
    for (int r = 0; r < 8; ++r)
        texts << table->getTableCell(r, col)->text();
    return texts;
}

// Shows the page and waits for its table to be filled.
// The page fills its table from a 10-ms timer started by its show; a later
// timer of a longer interval fires after it however loaded the machine is.
template <class Page> void showAndFill(Page& page)
{
    page.show();
    QEventLoop filled;
    QTimer::singleShot(20, &filled, &QEventLoop::quit);
    filled.exec();
}

// Sends a real mouse press, which a disabled button ignores, so it can also be used to show that
// the last page stays put.
template <class Page> void clickNext(Page& page) { QTest::mouseClick(page.form().next, Qt::LeftButton); }

} // namespace

// Every test and every data row gets its own database, filled before the page is shown, because
// the page reads the rows at show. The slots run in the order of declaration, and the one that
// confirms the reboot has to stay last.
class TestSelfCheckLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { spdlog_init(); }
    void cleanupTestCase() { spdlog_deinit(); }

    // The old file must go before TestDatabase opens, or rows of the previous run would be listed
    // too. The tables can be created only after that, on the open database. The flag lives in a
    // singleton and would otherwise carry over from a solve test.
    void init()
    {
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<DeviceSelfCheckReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        TestVarSingleton::getInstance()->fromFaultPage = false;
    }
    // Drops the database object before the next init() removes its file.
    void cleanup() { m_db.reset(); }

    // A page holds eight faults: eight still fit on 1/1, the ninth opens a second page and enables
    // the next button. An empty list has an empty label, not 0/0 or 1/1.
    void faultPaging_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("nextEnabled");
        QTest::newRow("none") << 0 << "" << false;
        QTest::newRow("eight") << 8 << "1/1" << false;
        QTest::newRow("nine") << 9 << "1/2" << true;
    }
    void faultPaging()
    {
        QFETCH(int, open);
        QFETCH(QString, label);
        QFETCH(bool, nextEnabled);
        // Stored out of time order; a solved fault is never listed.
        for (int i = 0; i < open; ++i) {
            // Five shares no factor with 8 or 9, which is what makes this a permutation. For eight
            // faults the minutes are 0, 5, 2, 7, 4, 1, 6, 3, so neither the order of storing nor
            // its reverse is the order of time. With no faults the loop does not run and nothing
            // is divided by zero.
            const int minute = (i * 5) % open; // a permutation of 0..open-1
            addFault(QStringLiteral("E0%1").arg(minute, 2, 10, QLatin1Char('0')), Kind::BootSelfCheck,
                     kBase.addSecs(60 * minute));
        }
        // One day later than the others, so it would take the top row if solved faults were
        // listed.
        addFault(QStringLiteral("SOLVED"), Kind::BootSelfCheck, kBase.addDays(1), true);

        SelfCheckFaultWidget page;
        showAndFill(page);
        TableFrame* table = page.form().table;
        QCOMPARE(page.form().pageLabel->text(), label);
        QVERIFY(!page.form().previous->isEnabled());
        QCOMPARE(page.form().next->isEnabled(), nextEnabled);

        QStringList expected;
        // Newest first and at most eight: nine faults give E008 down to E001, and E000 is left for
        // the second page.
        for (int m = open - 1; m >= 0 && expected.size() < 8; --m)
            expected << QStringLiteral("E0%1").arg(m, 2, 10, QLatin1Char('0'));
        while (expected.size() < 8)
            expected << QString();
        QCOMPARE(column(table, 0), expected);
        if (open == 0)
            return;
        QCOMPARE(table->getTableCell(0, 1)->text(), QStringLiteral("desc E0%1").arg(open - 1, 2, 10, QLatin1Char('0')));
        const QDateTime newest = kBase.addSecs(60 * (open - 1));
        QCOMPARE(table->getTableCell(0, 2)->text(),
                 newest.date().toString("yyyy/MM/dd") + "\n" + newest.time().toString("hh:mm:ss"));

        if (!nextEnabled)
            return;
        clickNext(page);
        QCOMPARE(column(table, 0), (QStringList{"E000", "", "", "", "", "", "", ""}));
        QCOMPARE(page.form().pageLabel->text(), QStringLiteral("2/2"));
        QVERIFY(!page.form().next->isEnabled());
        QVERIFY(page.form().previous->isEnabled());
        // Next on the last page stays there.
        clickNext(page);
        // curPage() counts from zero, so 1 is the page labelled 2/2.
        QCOMPARE(page.curPage(), 1);
    }

    void shrunkListRestartsAtFirstPage()
    {
        // Seventeen faults make pages of 8, 8 and 1, so two presses reach the third page with a
        // single row.
        for (int i = 0; i < 17; ++i)
            addFault(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')), Kind::SelfCheckCard, kBase.addSecs(i));
        SelfCheckFaultWidget page;
        showAndFill(page);
        clickNext(page);
        clickNext(page);
        QCOMPARE(page.form().pageLabel->text(), QStringLiteral("3/3"));
        page.hide();
        // Hiding empties the table, so the row found after the next show must have been read anew.
        QCOMPARE(page.form().table->getTableCell(0, 0)->text(), QString());

        // The codes compare as text: F00 to F07 are solved, F08 to F16 remain. Nine faults fill
        // two pages, so the third page that was open no longer exists and the list begins again at
        // the newest, F16.
        QVERIFY(tqtest::execSql(m_db->file(), {"UPDATE FaultInfoTable SET isSolve = 1 WHERE faultCode < 'F08'"}));
        showAndFill(page);
        QCOMPARE(page.form().pageLabel->text(), QStringLiteral("1/2"));
        QCOMPARE(page.form().table->getTableCell(0, 0)->text(), QStringLiteral("F16"));
    }

    // The parameter is the page the user came from. The three self-check pages lead back to 19 and
    // the result page to itself, 10. A missing parameter or one that is no number becomes 0, as
    // QVariant converts both to zero.
    void faultBackTarget_data()
    {
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<int>("target");
        QTest::newRow("self-check page") << QVariant(27) << 19;
        QTest::newRow("insert self-check card") << QVariant(41) << 19;
        QTest::newRow("error page of a self-check") << QVariant(57) << 19;
        QTest::newRow("result page") << QVariant(10) << 10;
        QTest::newRow("no parameter") << QVariant() << 0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << 0;
    }
    void faultBackTarget()
    {
        QFETCH(QVariant, from);
        QFETCH(int, target);
        SelfCheckFaultWidget page;
        // Set by hand in place of the page switch that would pass it; the page need not be shown
        // for the back button to use it.
        page.pageParam = from;
        QSignalSpy spy(&page, &BaseWidget::sigSwithPage);
        QTest::mouseClick(page.form().back, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), target);
        // The second argument is the parameter for the target page; an invalid QVariant means that
        // none is sent.
        QVERIFY(!spy.at(0).at(1).isValid());
    }

    // The numbers are fault kinds: 0 insert-card, 1 boot, 2 test. Only a list made up of boot
    // faults asks for a reboot. One fault of another kind is enough to go to the self-check card
    // page instead, and so does an empty list.
    void solveButton_data()
    {
        QTest::addColumn<QList<int>>("openKinds");
        QTest::addColumn<bool>("asksReboot");
        QTest::newRow("only boot faults") << QList<int>{1} << true;
        QTest::newRow("boot and insert-card faults") << QList<int>{1, 0} << false;
        QTest::newRow("boot and test faults") << QList<int>{1, 2} << false;
        QTest::newRow("insert-card faults") << QList<int>{0} << false;
        QTest::newRow("nothing open") << QList<int>{} << false;
    }
    void solveButton()
    {
        QFETCH(QList<int>, openKinds);
        QFETCH(bool, asksReboot);
        for (int k : openKinds)
            addFault(QStringLiteral("K%1").arg(k), Kind(k), kBase);
        QWidget window;
        window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&window);
        // Declared after its parent window, so it is destroyed first and removes itself from the
        // window, which would otherwise delete an object on the stack.
        SelfCheckFaultWidget page(&window);
        window.show();
        QSignalSpy spy(&page, &BaseWidget::sigSwithPage);
        // Calls recorded by earlier rows are dropped, so the reboot check further down sees this
        // press alone.
        tqtest::ToolCalls::clear();

        // Any question is counted and answered with Cancel.
        int asked = 0;
        // The question may run its own event loop inside the press, so it is answered from a
        // timer, which also fires in that loop. Counting the answers shows both a missing question
        // and a repeated one.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&asked] {
            BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg);
            if (box && box->isVisible()) {
                ++asked;
                box->findChild<QAbstractButton*>("pushButton_Cancel")->click();
            }
        });
        poll.start(20);
        QTest::mouseClick(page.form().action, Qt::LeftButton);
        // A question the press queued would be up and answered by now.
        QVERIFY(tqtest::passQueue(&page));
        QCOMPARE(asked, asksReboot ? 1 : 0);
        QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
        // Cancel leaves everything as it was: no page change and no flag. Going to page 41 sets
        // fromFaultPage along with the switch.
        if (asksReboot) {
            QCOMPARE(spy.count(), 0);
            QVERIFY(!TestVarSingleton::getInstance()->fromFaultPage);
        } else {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), 41);
            QVERIFY(TestVarSingleton::getInstance()->fromFaultPage);
        }
    }

    void recordsPaging()
    {
        // Nine runs, newest last stored: the newest is a failed boot check.
        // The one of kind 7 is read as the kind a new record has, 0 (with
        // the self-check card), and the "sql" log says so.
        const QList<int> kinds{0, 1, 2, 7, 0, 1, 2, 0, 1};
        for (int i = 0; i < kinds.size(); ++i) {
            if (kinds.at(i) == 7)
                addForeignRun(7, kBase.addSecs(3600 * i), i % 2 == 1, m_db->file());
            else
                addRun(Kind(kinds.at(i)), kBase.addSecs(3600 * i), i % 2 == 1);
        }
        // Stored last but dated an hour before the base time, so it ends the list only if the
        // order follows the time and not the row id. It is the tenth record, which puts two on the
        // second page.
        addRun(Kind::BootSelfCheck, kBase.addSecs(-3600), false); // the oldest, stored last
        SelfCheckResultWidget page;
        showAndFill(page);
        TableFrame* table = page.form().table;
        QCOMPARE(page.form().pageLabel->text(), QStringLiteral("1/2"));
        QCOMPARE(column(table, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        // Row r shows run 8 - r of the list above. The run of kind 7 has index 3, so it appears in
        // row 5 as an insert-card check.
        QCOMPARE(column(table, 1),
                 (QStringList{"开机自检", "插卡自检", "测试自检", "开机自检", "插卡自检", "插卡自检", "测试自检", "开机自检"}));
        QCOMPARE(tqtest::logText(QStringLiteral("sql")).count(QStringLiteral("DeviceSelfCheckReport.checkType: stored 7,")), 1);
        // Runs with an odd index passed, and row 0 is run 8, so the even rows are the failed ones.
        QCOMPARE(column(table, 3), (QStringList{"失败", "成功", "失败", "成功", "失败", "成功", "失败", "成功"}));
        const QDateTime newest = kBase.addSecs(3600 * 8);
        QCOMPARE(table->getTableCell(0, 2)->text(),
                 newest.date().toString("yyyy/MM/dd") + "\n" + newest.time().toString("hh:mm:ss"));

        // One detail button per shown record, enabled only for a failed run,
        // also after a second refresh.
        page.slotShowTableInfo();
        // Buttons replaced by the refresh are deleted later, from the event loop. Without this
        // line the old ones would still be found as children and a cell could count two.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int r = 0; r < 8; ++r) {
            const auto buttons = table->getTableCell(r, 4)->findChildren<IconButton*>();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons.first()->size(), QSize(48, 48));
            QCOMPARE(buttons.first()->isEnabled(), r % 2 == 0);
        }
        // The id on the button is compared with the newest record fetched by a query of its own,
        // so a button tied to the wrong row is noticed.
        const auto first = table->getTableCell(0, 4)->findChildren<IconButton*>().first();
        QList<QSharedPointer<DeviceSelfCheckReport>> newestRow;
        QCOMPARE(qx::dao::fetch_by_query(qx::QxSqlQuery("ORDER BY selfCheckTime DESC LIMIT 1"), newestRow).type(),
                 QSqlError::NoError);
        QCOMPARE(first->property("id").toLongLong(), qlonglong(newestRow.first()->check_id));
        QTest::mouseClick(first, Qt::LeftButton);
        // Retried, as the log line need not be readable at the moment the press returns.
        QTRY_VERIFY(tqtest::logText("main").contains(QStringLiteral("row id:%1").arg(newestRow.first()->check_id)));

        // Page 2: the numbering starts again, rows without a record hold no button.
        clickNext(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(column(table, 0), (QStringList{"1", "2", "", "", "", "", "", ""}));
        QCOMPARE(column(table, 1), (QStringList{"插卡自检", "开机自检", "", "", "", "", "", ""}));
        // The cell holds the date, a line break and the time; section 1 is the time, an hour
        // before the base time of 08:00.
        QCOMPARE(table->getTableCell(1, 2)->text().section('\n', 1), QStringLiteral("07:00:00"));
        QCOMPARE(table->getTableCell(1, 4)->findChildren<IconButton*>().size(), 1);
        QCOMPARE(table->getTableCell(2, 4)->findChildren<IconButton*>().size(), 0);
    }

    // Both buttons work without a show or a stored record. The action button leads to page 41 like
    // the solve button of the fault list, but leaves fromFaultPage unset.
    void recordsButtons()
    {
        SelfCheckResultWidget page;
        QSignalSpy spy(&page, &BaseWidget::sigSwithPage);
        TestVarSingleton::getInstance()->fromFaultPage = false;
        QTest::mouseClick(page.form().back, Qt::LeftButton);
        QTest::mouseClick(page.form().action, Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 19);
        QCOMPARE(spy.at(1).at(0).toInt(), 41);
        QVERIFY(!TestVarSingleton::getInstance()->fromFaultPage);
        // Empty list: empty label, no paging.
        showAndFill(page);
        QCOMPARE(page.form().pageLabel->text(), QString());
        QVERIFY(!page.form().previous->isEnabled());
        QVERIFY(!page.form().next->isEnabled());
    }

    // Last: the reboot ends the application's event loops.
    void solveRebootConfirmed()
    {
        addFault(QStringLiteral("E001.3"), Kind::BootSelfCheck, kBase);
        QWidget window;
        window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&window);
        SelfCheckFaultWidget page(&window);
        window.show();
        QSignalSpy spy(&page, &BaseWidget::sigSwithPage);
        tqtest::ToolCalls::clear();
        // Armed before the press, because the press does not return until the question is
        // answered. The checks in the lambda leave only the lambda when they fail.
        QTimer::singleShot(50, [] {
            BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg);
            QVERIFY(box && box->isVisible());
            QCOMPARE(box->findChild<QLabel*>("label_Message")->text(),
                     QStringLiteral("仪器发生故障,请重启仪器清除故障?"));
            box->findChild<QAbstractButton*>("pushButton_OK")->click();
        });
        QTest::mouseClick(page.form().action, Qt::LeftButton);
        // A confirmed reboot replaces the page change, and the command is issued exactly once.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(tqtest::ToolCalls::of("reboot").size(), 1);
    }

private:
    // Created in init() and released in cleanup(), so it lives for one test or data row.
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestSelfCheckLists)
#include "tst_selfchecklists.moc"
