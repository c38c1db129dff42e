// The self-check card pages: the road from the insert-card page through the
// self-check page back to daily maintenance, the scan-failure box, a wrong
// card, a pulled card ("E015" while the run lasts, nothing after its result
// is in), cancelling, the late result of a cancelled run, and the reboot
// offer after a run started from the fault list.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "log/Log.h"

#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/qx/QxOrm.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SingletonThreads/SelfCheck/selfcheckthread.h"
#include "TestDatabase.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/SelfCheck/selfcheckingwidget.h"
#include "Widget/SelfCheck/selfcheckinsertcarddialog.h"
#include "Widget/SelfCheck/selfcheckinsertcardwidget.h"

#include <QLabel>
#include <QMovie>
#include <QSignalSpy>

namespace {

using Status = SelfCheckingWidget::SelfCheckStatus;
constexpr int P = SelfCheckingWidget::Passed;
constexpr int F = SelfCheckingWidget::Failed;
constexpr int C = SelfCheckingWidget::Checking;

const char* const kSelfCheckCard = "1991DA011220250101";
const char* const kTestCard = "1011DA011220250101";

ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// Icon states of the five rows: card slot, camera, heater, optics, pump.
QList<int> rows(SelfCheckingWidget& page)
{
    QList<int> s;
    for (const char* name : {"label_insertCard", "label_camera", "label_heat", "label_light", "label_airtightness"})
        s << SelfCheckingWidget::labelStatus(page.findChild<QLabel*>(QString::fromLatin1(name)));
    return s;
}

// A result as the worker delivers it: queued, from the event loop.
void workerReports(const QStringList& codes)
{
    QMetaObject::invokeMethod(SelfCheckThread::getInstance(), "sigSelfCheckEnd", Qt::QueuedConnection,
                              Q_ARG(QStringList, codes));
}

// The row states at the given times from now, taken by timers: the page's
// one-second waits are nested event loops, so only timers see the rows
// between them.
std::shared_ptr<QList<QList<int>>> rowsAt(SelfCheckingWidget* page, const QList<int>& ms)
{
    auto seen = std::make_shared<QList<QList<int>>>();
    for (int t : ms)
        QTimer::singleShot(t, page, [page, seen] { seen->append(rows(*page)); });
    return seen;
}

QList<QSharedPointer<DeviceSelfCheckReport>> storedRuns()
{
    QList<QSharedPointer<DeviceSelfCheckReport>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery("ORDER BY check_id"), rows);
    return rows;
}

QStringList openFaults()
{
    QList<QSharedPointer<FaultInfoTable>> rows;
    qx::QxSqlQuery q("WHERE isSolve = :s ORDER BY fault_id");
    q.bind(":s", false);
    qx::dao::fetch_by_query(q, rows);
    QStringList codes;
    for (const auto& f : rows)
        codes << f->faultCode;
    return codes;
}

// Presses a button of the shared question box once it shows.
void answerQuestion(const char* buttonName)
{
    QTimer::singleShot(300, [buttonName] {
        BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg);
        QVERIFY(box && box->isVisible());
        auto* b = box->findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
        QVERIFY(b);
        b->click();
    });
}

QString okBoxText()
{
    auto* ok = qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
    return ok && ok->isVisible() ? ok->message() : QString();
}

// An open boot-check fault, as a boot check with a finding leaves it.
void addOpenBootFault()
{
    ErrorCodeInterface::saveSelfCheckToDb(DeviceSelfCheckReport::BootSelfCheck, {"E001.3"}, {});
}

} // namespace

class TestSelfCheckPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_insert = new SelfCheckInsertCardWidget(&m_window);
        m_checking = new SelfCheckingWidget(&m_window);
        m_insert->hide();
        m_checking->hide();
        m_window.show();
    }
    void cleanupTestCase()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!SelfCheckThread::getInstance()->isBusy(), 20000);
        spdlog_deinit();
    }

    void init()
    {
        // The worker's own runs last 1 s here (no board answers: "E001.5").
        m_scale = std::make_unique<tqtest::TimingScale>(0.04);
        QTRY_VERIFY_WITH_TIMEOUT(!SelfCheckThread::getInstance()->isBusy(), 20000);
        QVERIFY(lateResultDelivered());
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<DeviceSelfCheckReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        TestVarSingleton* s = TestVarSingleton::getInstance();
        s->cardStatus = 0;
        s->devState = 1;
        s->testMode = 0;
        s->fromFaultPage = false;
        s->selfCheckCardRead = false;
        s->closeCamera = false;
        m_insert->hide();
        m_checking->hide();
    }
    void cleanup()
    {
        DialogSingleton::getInstance()->hideDlg();
        m_insert->scanFailDialog()->hide();
        m_insert->hide();
        m_checking->hide();
        m_db.reset();
        m_scale.reset();
    }

    // 41 -> 27 -> 19 with the self-check card; a heater and a pump fault
    // show row by row, a second apart, and are stored as an insert-card check.
    void roadWithSelfCheckCard()
    {
        QSignalSpy insertSwitch(m_insert, &BaseWidget::sigSwithPage);
        m_insert->show();
        QVERIFY(m_insert->movie()->state() == QMovie::Running);
        emit QRCodeSingleton::getInstance()->sigSendCode(QString::fromLatin1(kSelfCheckCard));
        QCOMPARE(insertSwitch.count(), 1);
        QCOMPARE(insertSwitch.at(0).at(0).toInt(), 27);
        QVERIFY(TestVarSingleton::getInstance()->selfCheckCardRead);

        m_insert->hide();
        QVERIFY(m_insert->movie()->state() != QMovie::Running);
        QSignalSpy checkSwitch(m_checking, &BaseWidget::sigSwithPage);
        m_checking->show();
        QCOMPARE(rows(*m_checking), (QList<int>{P, P, C, C, C}));
        QCOMPARE(TestVarSingleton::getInstance()->testMode, 2);
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        QVERIFY(SelfCheckThread::getInstance()->isBusy());

        workerReports({"E002.7", "E002.1"});
        const auto seen = rowsAt(m_checking, {500, 1500});
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns().size(), 1, 4000);
        QCOMPARE(*seen, (QList<QList<int>>{{P, P, F, C, C}, {P, P, F, P, C}}));
        QCOMPARE(rows(*m_checking), (QList<int>{P, P, F, P, F}));
        const auto run = storedRuns().first();
        QCOMPARE(int(run->checkType), int(DeviceSelfCheckReport::SelfCheckCard));
        QVERIFY(!run->selfCheckResult);
        QCOMPARE(run->selfCheckDetail, QStringLiteral("E002.7:加热组件温升异常;E002.1:自检卡压力值异常;"));
        QCOMPARE(openFaults(), (QStringList{"E002.7", "E002.1"}));
        QCOMPARE(TestVarSingleton::getInstance()->devState.load(), 3);

        // The worker's own result of this run comes later and changes nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!SelfCheckThread::getInstance()->isBusy(), 5000);
        QVERIFY(lateResultDelivered());
        QCOMPARE(storedRuns().size(), 1);

        // Card still in the slot: back asks for it and stays; then page 19.
        TestVarSingleton::getInstance()->cardStatus = 1;
        QTimer::singleShot(50, [] {
            QCOMPARE(okBoxText(), QStringLiteral("请拔出自检卡"));
            DialogSingleton::getInstance()->hideDlg();
        });
        QTest::mouseClick(m_checking->findChild<IconButton*>("pushButton_back"), Qt::LeftButton);
        QCOMPARE(checkSwitch.count(), 0);
        TestVarSingleton::getInstance()->cardStatus = 0;
        emit board()->sigPullCard();
        QCOMPARE(checkSwitch.count(), 0); // stored: a pull is no error
        QTest::mouseClick(m_checking->findChild<IconButton*>("pushButton_back"), Qt::LeftButton);
        QCOMPARE(checkSwitch.count(), 1);
        QCOMPARE(checkSwitch.at(0).at(0).toInt(), 19);
    }

    // The worker's own run, with a silent board, completes the visit. No
    // measurement ("E001.5") checked heater, optics or pump: all three fail.
    void workerResultCompletesVisit()
    {
        TestVarSingleton::getInstance()->selfCheckCardRead = true;
        m_checking->show();
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns().size(), 1, 6000);
        QCOMPARE(storedRuns().first()->selfCheckDetail.section(':', 0, 0), QStringLiteral("E001.5"));
        QCOMPARE(rows(*m_checking), (QList<int>{P, P, F, F, F}));
        QVERIFY(!storedRuns().first()->selfCheckResult);
    }

    // The rows a result fails, "E001.5" alone and among other codes.
    void unmeasuredRunFailsTheMeasuredRows_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("no measurement") << QStringList{"E001.5"} << QList<int>{P, P, F, F, F};
        QTest::newRow("no measurement, pump voltage") << QStringList{"E001.1", "E001.5"} << QList<int>{P, P, F, F, F};
        QTest::newRow("measured, heater only") << QStringList{"E002.7"} << QList<int>{P, P, F, P, P};
    }
    void unmeasuredRunFailsTheMeasuredRows()
    {
        QFETCH(QStringList, codes);
        QFETCH(QList<int>, shown);
        TestVarSingleton::getInstance()->selfCheckCardRead = true;
        m_checking->show();
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        workerReports(codes);
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns().size(), 1, 4000);
        QCOMPARE(rows(*m_checking), shown);
        QCOMPARE(openFaults(), codes);
    }

    void unreadCodeAddsCameraFault()
    {
        m_checking->show();
        QCOMPARE(rows(*m_checking), (QList<int>{P, F, C, C, C}));
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        workerReports({});
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns().size(), 1, 4000);
        QCOMPARE(rows(*m_checking), (QList<int>{P, F, P, P, P}));
        QCOMPARE(storedRuns().first()->selfCheckDetail, QStringLiteral("E002.4:自检卡二维码解析错误;"));
        QCOMPARE(openFaults(), (QStringList{"E002.4"}));
    }

    void emptyResultPassesEveryRow()
    {
        TestVarSingleton::getInstance()->selfCheckCardRead = true;
        m_checking->show();
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        workerReports({"E001.1"}); // fails no row, is stored
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns().size(), 1, 4000);
        QCOMPARE(rows(*m_checking), (QList<int>{P, P, P, P, P}));
        QCOMPARE(openFaults(), (QStringList{"E001.1"}));
    }

    void pullDuringRunGivesE015()
    {
        TestVarSingleton::getInstance()->selfCheckCardRead = true;
        QSignalSpy spy(m_checking, &BaseWidget::sigSwithPage);
        m_checking->show();
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        emit board()->sigPullCard();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 57);
        QCOMPARE(spy.at(0).at(1), QVariant(QStringLiteral("E015")));
        m_checking->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!SelfCheckThread::getInstance()->isBusy(), 5000);
        QVERIFY(lateResultDelivered());
        QCOMPARE(storedRuns().size(), 0);
    }

    void pullWhileResultShowsIsNoError()
    {
        TestVarSingleton::getInstance()->selfCheckCardRead = true;
        QSignalSpy spy(m_checking, &BaseWidget::sigSwithPage);
        m_checking->show();
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        workerReports({"E002.2"});
        int stateAtPull = 0;
        QTimer::singleShot(500, m_checking, [&stateAtPull] {
            stateAtPull = TestVarSingleton::getInstance()->devState; // not stored yet
            emit board()->sigPullCard();
        });
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns().size(), 1, 4000);
        QCOMPARE(stateAtPull, 2);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(rows(*m_checking), (QList<int>{P, P, P, F, P}));
    }

    // Back during the run, confirmed: page 19, nothing stored. Back on the
    // page while that run still goes, its late result does not complete the
    // new visit; the visit's own run does.
    void cancelledRunDoesNotCompleteNextVisit()
    {
        TestVarSingleton::getInstance()->selfCheckCardRead = true;
        QSignalSpy spy(m_checking, &BaseWidget::sigSwithPage);
        m_checking->show();
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        answerQuestion("pushButton_Cancel");
        QTest::mouseClick(m_checking->findChild<IconButton*>("pushButton_back"), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        answerQuestion("pushButton_OK");
        QTest::mouseClick(m_checking->findChild<IconButton*>("pushButton_back"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 19);
        m_checking->hide();
        QVERIFY(TestVarSingleton::getInstance()->devState.load() != 2);

        m_checking->show();
        // The visit asks for its run while the cancelled one still goes.
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        QVERIFY(SelfCheckThread::getInstance()->isBusy());
        workerReports({"E002.7"}); // as the cancelled run would
        QVERIFY(tqtest::passQueue(m_checking));
        QCOMPARE(rows(*m_checking), (QList<int>{P, P, C, C, C}));
        // The cancelled run ends; then this visit's own run gives its result.
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns().size(), 1, 8000);
        QCOMPARE(storedRuns().first()->selfCheckDetail.section(':', 0, 0), QStringLiteral("E001.5"));
        QCOMPARE(rows(*m_checking), (QList<int>{P, P, F, F, F}));
    }

    void rebootOfferAfterRunFromFaultList_data()
    {
        QTest::addColumn<bool>("fromFaultPage");
        QTest::addColumn<bool>("bootFaultOpen");
        QTest::addColumn<bool>("asks");
        QTest::newRow("fault list, boot fault open") << true << true << true;
        QTest::newRow("fault list, no boot fault") << true << false << false;
        QTest::newRow("daily maintenance, boot fault open") << false << true << false;
    }
    void rebootOfferAfterRunFromFaultList()
    {
        QFETCH(bool, fromFaultPage);
        QFETCH(bool, bootFaultOpen);
        QFETCH(bool, asks);
        if (bootFaultOpen)
            addOpenBootFault();
        TestVarSingleton::getInstance()->fromFaultPage = fromFaultPage;
        TestVarSingleton::getInstance()->selfCheckCardRead = true;
        tqtest::ToolCalls::clear();
        bool asked = false;
        m_checking->show();
        QTRY_COMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
        workerReports({});
        // The question comes after the two seconds of rows.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg);
            if (box && box->isVisible()) {
                asked = box->findChild<QLabel*>("label_Message")->text() == QStringLiteral("仪器发生故障,请重启仪器清除故障?");
                // Cancel: a confirmed reboot ends the application's event loops.
                box->findChild<QAbstractButton*>("pushButton_Cancel")->click();
            }
        });
        poll.start(20);
        QTRY_COMPARE_WITH_TIMEOUT(storedRuns().size(), bootFaultOpen ? 2 : 1, 4000);
        // The question follows the storing at once; one queued would be up
        // and answered by now.
        QVERIFY(tqtest::passQueue(m_checking));
        QCOMPARE(asked, asks);
        QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
    }

    void insertPageCardCodes()
    {
        QSignalSpy spy(m_insert, &BaseWidget::sigSwithPage);
        // Hidden: the page ignores codes and cards.
        emit QRCodeSingleton::getInstance()->sigSendCode(QString::fromLatin1(kSelfCheckCard));
        emit board()->sigPullCard();
        QCOMPARE(spy.count(), 0);

        m_insert->show();
        QTimer::singleShot(700, [] {
            QCOMPARE(okBoxText(), QStringLiteral("此卡为检测卡,请插入自检卡"));
            DialogSingleton::getInstance()->hideDlg();
        });
        emit QRCodeSingleton::getInstance()->sigSendCode(QString::fromLatin1(kTestCard));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!TestVarSingleton::getInstance()->selfCheckCardRead);
        QVERIFY(m_insert->movie()->state() == QMovie::Running);

        emit board()->sigPullCard();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 19);
    }

    // Page 41 scans once per insertion while it shows: not when it is
    // entered with a card already in the slot, not while it is hidden.
    void insertPageScansOnInsertion()
    {
        TestVarSingleton* state = TestVarSingleton::getInstance();
        state->closeCamera = true; // a scan answers at once with a test card's code
        QSignalSpy scans(QRCodeSingleton::getInstance(), &QRCodeSingleton::sigSendCode);
        QSignalSpy spy(m_insert, &BaseWidget::sigSwithPage);
        // Closes the test-card message whenever it shows, and keeps its texts.
        QStringList boxes;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&boxes] {
            const QString text = okBoxText();
            if (!text.isEmpty()) {
                boxes << text;
                DialogSingleton::getInstance()->hideDlg();
            }
        });
        closer.start(50);

        emit board()->sigInsertCard();
        QCOMPARE(scans.count(), 0);

        state->cardStatus = 1;
        m_insert->show();
        QCoreApplication::processEvents();
        QCOMPARE(scans.count(), 0);

        emit board()->sigInsertCard();
        QCOMPARE(scans.count(), 1);
        QCOMPARE(boxes, QStringList{QStringLiteral("此卡为检测卡,请插入自检卡")});
        QCOMPARE(spy.count(), 0);
        QVERIFY(m_insert->isVisible());
        emit board()->sigPullCard();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 19);
        QCOMPARE(scans.count(), 1);
    }

    void scanFailure_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("target");
        QTest::newRow("continue") << "pushButton_Continue" << 27;
        QTest::newRow("cancel") << "pushButton_Cancel" << 19;
    }
    void scanFailure()
    {
        QFETCH(QString, button);
        QFETCH(int, target);
        QSignalSpy spy(m_insert, &BaseWidget::sigSwithPage);
        m_insert->show();
        SelfCheckInsertCardDialog* box = m_insert->scanFailDialog();
        QTimer::singleShot(700, [box, button] {
            QVERIFY(box->isVisible());
            QVERIFY(!box->continueClicked);
            QCOMPARE(box->findChild<QLabel*>("label_Message")->text(), QStringLiteral("二维码扫描失败。"));
            box->findChild<QAbstractButton*>(button)->click();
        });
        emit QRCodeSingleton::getInstance()->sigScanCodeFail();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), target);
        QVERIFY(!TestVarSingleton::getInstance()->selfCheckCardRead);
    }

    void cancelButtonAsks()
    {
        QSignalSpy spy(m_insert, &BaseWidget::sigSwithPage);
        m_insert->show();
        auto* cancel = m_insert->findChild<IconButton*>("pushButton_cancel");
        answerQuestion("pushButton_Cancel");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QVERIFY(cancel->isEnabled());
        QVERIFY(m_insert->movie()->state() == QMovie::Running);
        answerQuestion("pushButton_OK");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 19);
    }

private:
    // The result of a run that has ended has reached the pages: the worker
    // has returned and everything it posted was handled.
    static bool lateResultDelivered()
    {
        return SelfCheckThread::getInstance()->wait(20000) && tqtest::passQueue(qApp);
    }

    QWidget m_window;
    SelfCheckInsertCardWidget* m_insert = nullptr;
    SelfCheckingWidget* m_checking = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    std::unique_ptr<tqtest::TimingScale> m_scale;
};

TQ_TEST_MAIN(TestSelfCheckPages)
#include "tst_selfcheckpages.moc"
