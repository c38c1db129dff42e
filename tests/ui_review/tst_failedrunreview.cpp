// A failed run as the review side finds it later: the real error page stores
// the run, the real list shows it and routes its details, and the error
// detail page shows the code and the message again, for patient tests
// (review list, page 5) and QC runs (QC home list, page 21).

#include "TestSupport.h"

#include "ReviewFixture.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "../ui_qc/QCListFixture.h"

#include "log/Log.h"

#include "Config/AppPaths.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/QCReport.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Lis/listhread.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "Util/file/csvfile.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/QC/qcresultdetailwidget.h"
#include "Widget/QC/qcresultwidget.h"
#include "Widget/QC/qctesterrorwidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Review/querydetailswidget.h"
#include "Widget/Review/resultwidget.h"
#include "Widget/Review/testerrorresultdetail.h"
#include "Widget/testerrorwidget.h"

#include <QLabel>
#include <QMap>
#include <QThreadPool>

#include <ctime>

namespace {

TestVarSingleton* state() { return TestVarSingleton::getInstance(); }

// Switches pages the way the main window does and keeps every request.
class Host : public QWidget
{
public:
    Host() { resize(800, 1280); }

    // Puts a page under its id, hidden, and lets its requests drive switchTo. Host and pages live
    // in one thread, so the connection is direct: when a button's click() returns, the target page
    // is already current and shown.
    void add(int id, BaseWidget* page)
    {
        page->setGeometry(0, 0, 800, 1064);
        page->hide();
        m_pages.insert(id, page);
        QObject::connect(page, &BaseWidget::sigSwithPage, this, [this](int target, QVariant param) {
            // Recorded before the switch, so a request the next page makes while being shown comes
            // later in the list.
            requests << qMakePair(target, param);
            switchTo(target, param);
        });
    }

    // Hides the current page, then sets the parameter before showing the next, since the pages
    // read it when shown. An id without a page gives a null pointer from value(); then only
    // current changes, which is how InsertCardPage and -1 work here.
    void switchTo(int target, const QVariant& param = QVariant())
    {
        if (BaseWidget* old = m_pages.value(current))
            old->hide();
        current = target;
        if (BaseWidget* next = m_pages.value(current)) {
            next->pageParam = param;
            next->show();
        }
    }

    int current = -1;
    QList<QPair<int, QVariant>> requests;

private:
    // Holds plain pointers; the pages belong to the host as its child widgets.
    QMap<int, BaseWidget*> m_pages;
};

// Puts the shared test state where a patient run would have left it, for the error page to store
// from. Card type 2 is the blood-typing card; the other rows use type 1 with the aPTT/PT names.
void patientTest(int cardType)
{
    SampleTestVar& s = state()->sampleVar;
    // Clears what an earlier data row left in the singleton before the new values go in.
    s.init();
    s.pid = "F0001";
    s.animalType = ANIMAL_DOG;
    s.testStartDT = QDateTime(QDate(2026, 4, 2), QTime(9, 0, 0));
    s.cardType = cardType;
    // The type is held in two places of the shared state, and both are set alike so that they
    // can't contradict each other.
    s.cardInfo.cardType = cardType;
    s.itemName = cardType == 2 ? "血型检测" : "aPTT/PT";
    s.itemShortName = cardType == 2 ? "血型检测" : "凝血二项";
    s.cardLot = "1041XX0009";
    state()->testMode = 0;
}

// The QC counterpart of patientTest. It fills qcVar instead of sampleVar and sets testMode to 1,
// where a patient run has 0.
void qcRun()
{
    QCTestVar& q = state()->qcVar;
    q.init();
    q.qcProject = "aPTT/PT";
    q.qcItemName = "凝血二项";
    q.qcLotNumber = "QC0402";
    q.qcLevel = 1;
    q.cardLot = "1041XX0010";
    q.qcRanges = "25~40;10~14;";
    state()->testMode = 1;
}

} // namespace

class TestFailedRunReview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before any page exists, so local times don't depend on the machine's time zone;
        // tzset() makes the C library take up the changed variable.
        qputenv("TZ", "UTC");
        tzset();
        spdlog_init();
        // A failed check in initTestCase keeps Qt Test from running the test functions.
        QVERIFY(tqtest::provisionTestKeys());
        DialogSingleton::getInstance()->init(&m_host);
        // The page is created as a child of the host, which owns it; the member only keeps the
        // typed pointer for the tests.
        m_host.add(BaseWidget::TestErrorPage, m_errorPage = new TestErrorWidget(&m_host));
        m_host.add(BaseWidget::QCTestErrorPage, m_qcErrorPage = new QCTestErrorWidget(&m_host));
        m_host.add(BaseWidget::ResultPage, m_review = new ResultWidget(&m_host));
        m_host.add(BaseWidget::TestErrorDetailPage, m_detail = new TestErrorDetailWidget(&m_host));
        // No pointer is kept for this page or the QC detail page. They are there as the places a
        // list could lead to, while the tests expect TestErrorDetailPage.
        m_host.add(BaseWidget::QueryDetailsPage, new QueryDetailsWidget(&m_host));
        m_host.add(BaseWidget::QCResultPage, m_qcList = new QCResultWidget(&m_host));
        m_host.add(BaseWidget::QCResultDetailPage, new QCResultDetailWidget(&m_host));
        m_host.show();
        // Nothing leaves the test for a link.
        LisThread::getInstance()->setObserver([](const LisThread::Reports&, bool) {});
        PlexaThreadCtrl::getInstance()->setObserver([](const PlexaThreadCtrl::Reports&) {});
    }
    void cleanupTestCase()
    {
        // The singletons live longer than this test object, so the observers are replaced with
        // empty functions.
        LisThread::getInstance()->setObserver({});
        PlexaThreadCtrl::getInstance()->setObserver({});
        spdlog_deinit();
    }

    void init()
    {
        // Each data row starts without the records of the one before, on which the checks for
        // exactly one stored row depend.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<DeviceSelfCheckReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        CsvFile::getInstance()->initCsvPath();
        // Settings saved during an earlier row would otherwise carry over into the next.
        QFile::remove(AppPaths::settingsFile());
        state()->cardStatus = 0;
        state()->devState = 2;
        // The host lives through all the tests, so its list of requests has to be emptied by hand.
        m_host.requests.clear();
    }
    void cleanup()
    {
        // The order matters: first no page is left showing, then the jobs in the thread pool run
        // out, and only then does the database go, since a job may still be reading from it.
        m_host.switchTo(-1);
        QThreadPool::globalInstance()->waitForDone();
        m_db.reset();
    }

    // The stored text is code, ":", message; a run ended without a code (a
    // blood-typing description, an empty code) keeps its text as it is.
    void patientRun_data()
    {
        QTest::addColumn<int>("cardType");
        // A QVariant because the error page takes two kinds of parameter: an error code as a
        // string, or a map with a description.
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("codeLine");
        QTest::addColumn<QString>("message");
        QTest::newRow("card pulled") << 1 << QVariant("E015") << "E015:仪器测试过程中检测卡被拔出"
                                     << "错误代码:  E015" << "仪器测试过程中检测卡被拔出";
        QTest::newRow("device fault") << 1 << QVariant("E003.2") << "E003.2:光学组件实时采样异常"
                                      << "错误代码:  E003.2" << "光学组件实时采样异常";
        QTest::newRow("blood typing, card pulled") << 2 << QVariant("E015") << "E015:仪器测试过程中检测卡被拔出"
                                                   << "错误代码:  E015" << "仪器测试过程中检测卡被拔出";
        // An unknown code is kept in front of the general message; the empty code in the next row
        // stores that message alone, without a colon.
        QTest::newRow("unknown code") << 1 << QVariant("E099") << "E099:未知错误" << "错误代码:  E099" << "未知错误";
        QTest::newRow("no code") << 1 << QVariant(QString()) << "未知错误" << "" << "未知错误";
        QVariantMap description;
        description.insert("description", QStringLiteral("血型检测拍照失败"));
        QTest::newRow("blood-typing description") << 2 << QVariant(description) << "血型检测拍照失败" << ""
                                                  << "血型检测拍照失败";
    }
    void patientRun()
    {
        QFETCH(int, cardType);
        QFETCH(QVariant, param);
        QFETCH(QString, stored);
        QFETCH(QString, codeLine);
        QFETCH(QString, message);
        // The shared state has to be ready before the switch, because showing the error page is
        // what stores the run.
        patientTest(cardType);
        m_host.switchTo(BaseWidget::TestErrorPage, param);
        QList<QSharedPointer<TestReport>> rows;
        qx::dao::fetch_all(rows);
        // Exactly one row: the run is stored, and not twice.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->testResult, stored);
        const int id = int(rows.first()->id);

        // Finish with the card out, then the navigation bar's Review.
        m_errorPage->findChild<IconButton*>("pushButton_Finish")->click();
        QCOMPARE(m_host.current, int(BaseWidget::InsertCardPage));
        // A count still out (of the list's last fill) would rewrite the indicator.
        QVERIFY(QTest::qWaitFor([this] { return !m_review->counting(); }, 30000));
        // A marker the page itself wouldn't write. Once the label shows something else, the list
        // has been filled again and the check isn't looking at an older fill.
        m_review->form().label_Page->setText("?");
        m_host.switchTo(BaseWidget::ResultPage);
        // The list fills and counts in the background, so both the new indicator and the end of
        // the count are awaited, for up to 30 s.
        QVERIFY(QTest::qWaitFor([this] { return m_review->form().label_Page->text() != "?" && !m_review->counting(); },
                                30000));
        QCOMPARE(review::shownPids(m_review), QStringList{"F0001"});
        const QString cell = review::cellText(m_review, 0, 2);
        // For "E015:..." the colon is at index 4 and the cell must begin with "E015:". Without a
        // colon indexOf() gives -1, the prefix is empty and any cell text passes; the detail page
        // checks such texts below.
        QVERIFY2(cell.startsWith(stored.left(stored.indexOf(':') + 1)), qPrintable(cell));

        review::tapCell(m_review, 0, 0);
        // Clears the requests made so far, so that the one counted next comes from the details
        // button.
        m_host.requests.clear();
        m_review->form().pushButton_btn3->click();
        QCOMPARE(m_host.requests.size(), 1);
        QCOMPARE(m_host.requests.first().first, int(BaseWidget::TestErrorDetailPage));
        // Origin 0 and the id of the stored row: the detail page needs the origin to pick the
        // table and the way back.
        QCOMPARE(m_host.requests.first().second.toList(), (QVariantList{0, id}));
        QCOMPARE(m_detail->form().label_error->text(), codeLine);
        QCOMPARE(m_detail->form().label_information->text(), message);
    }

    // A failed QC run: Finish leads to the QC list, whose details open the
    // error detail page with the run's code, not the QC detail page.
    void qcRun_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("card pulled") << "E015" << "仪器测试过程中检测卡被拔出";
        QTest::newRow("device fault") << "E003.1" << "泵组件实时电压异常";
        QTest::newRow("leak") << "E020" << "检测卡漏气";
    }
    // Has the same name as the free function above, which is therefore called as ::qcRun(); a
    // plain qcRun() would call this slot again without end.
    void qcRun()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        ::qcRun();
        m_host.switchTo(BaseWidget::QCTestErrorPage, code);
        QList<QSharedPointer<QCReport>> rows;
        qx::dao::fetch_all(rows);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->detectResult, code + ":" + message);
        const int id = int(rows.first()->id);

        // Set before Finish here, because Finish itself opens the QC list and starts the fill. In
        // patientRun the list is opened by a separate switch.
        m_qcList->form().label_Page->setText("?");
        m_qcErrorPage->findChild<IconButton*>("pushButton_Finish")->click();
        QCOMPARE(m_host.current, int(BaseWidget::QCResultPage));
        QVERIFY(QTest::qWaitFor([this] { return m_qcList->form().label_Page->text() != "?"; }, 5000));
        QCOMPARE(qclist::shownIds(m_qcList), QList<long>{id});
        // The QC list shows only that the run failed; the code and message appear on the detail
        // page.
        QCOMPARE(qclist::cellText(m_qcList, 0, 3), QStringLiteral("失败"));

        m_host.requests.clear();
        IconButton* details = qclist::detailButton(m_qcList, 0);
        // Checked before use, as a row without a details button would give a null pointer.
        QVERIFY(details);
        details->click();
        QCOMPARE(m_host.requests.size(), 1);
        QCOMPARE(m_host.requests.first().first, int(BaseWidget::TestErrorDetailPage));
        // Origin 2 makes the detail page read the QC table, and makes its Back button lead to the
        // QC list.
        QCOMPARE(m_host.requests.first().second.toList(), (QVariantList{2, id}));
        QCOMPARE(m_detail->form().label_error->text(), "错误代码:  " + code);
        QCOMPARE(m_detail->form().label_information->text(), message);

        // Back returns to the QC list, which keeps the run.
        m_detail->form().pushButton_Back->click();
        QCOMPARE(m_host.current, int(BaseWidget::QCResultPage));
    }

private:
    // Owns all the pages. It is declared before m_db and so destroyed after it, though cleanup has
    // released the database by then.
    Host m_host;
    TestErrorWidget* m_errorPage = nullptr;
    QCTestErrorWidget* m_qcErrorPage = nullptr;
    ResultWidget* m_review = nullptr;
    TestErrorDetailWidget* m_detail = nullptr;
    QCResultWidget* m_qcList = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestFailedRunReview)
#include "tst_failedrunreview.moc"
