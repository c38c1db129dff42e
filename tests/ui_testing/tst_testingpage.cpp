// The testing page: the coagulation run from start to the result page or
// the error page (run length by item, the progress ring, the finish ask),
// a run that goes on while the page is hidden, card pulls, the start after
// an earlier algorithm run (bounded wait) and one whose thread another run
// takes as the board starts, show and hide within the start delay, and the
// blood-typing road: its start failure, the camera request
// filters, the countdown, the outcomes of its result, and whole runs of the
// page's blood-typing thread against a fake camera and board.

#include "TestSupport.h"

#include "log/Log.h"

#include "Analyse/BloodType/bloodtypealgothread.h"
#include "Analyse/Sample/algorithmapiimpl.h"
#include "Analyse/Sample/samplealgothread.h"
#include "Config/AppPaths.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/QCReport.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "LedBox/ledthreadctrl.h"
#include "QueueMarks.h"
#include "Global/testvarsingleton.h"
#include "ScriptedAlgorithmApi.h"
#include "SteadyBoardApi.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SyntheticFrames.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "Util/file/csvfile.h"
#include "Widget/Detect/testingwidget.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/testerrorwidget.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QThreadPool>

#include <atomic>

namespace {

TestVarSingleton* state() { return TestVarSingleton::getInstance(); }
ElecFrame& board() { return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }
LedFrame& lamp() { return LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame; }
SampleAlgoThread* algo() { return SampleAlgoThread::getInstance(); }

// The command word of a frame the board link was asked to send.
quint16 commandOf(const QByteArray& frame)
{
    return frame.size() >= 6 ? quint16((quint8(frame.at(4)) << 8) | quint8(frame.at(5))) : 0;
}

template <class T> QList<QSharedPointer<T>> rowsOf(const QString& order)
{
    QList<QSharedPointer<T>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery(order), rows);
    return rows;
}

// A two-item coagulation card (APTT a b c, PT a b) for a dog.
void coagulationCard(const QString& itemName = "aPTT/PT")
{
    SampleTestVar& s = state()->sampleVar;
    s.init();
    s.pid = "P0100";
    s.animalType = ANIMAL_DOG;
    s.itemName = itemName;
    s.itemShortName = "凝血二项";
    s.cardLot = "1041XX0001";
    s.cardType = 1;
    s.cardInfo.cardType = 1;
    s.cardInfo.itemName = "APTT-PT";
    s.cardInfo.parameterVec = {0.01f, 1.0f, 2.0f, 1.0f, 1.0f};
    s.cardInfo.startDate = "20260105";
    s.cardInfo.endDate = "20270105";
    state()->testMode = 0;
}

void bloodCard(EBloodTypeProject project, EAnimalType species, bool withImage)
{
    SampleTestVar& s = state()->sampleVar;
    s.init();
    s.pid = "B0001";
    s.animalType = species;
    s.itemName = "血型检测";
    s.itemShortName = "血型检测";
    s.cardLot = "2011AB0101";
    s.cardCode = "XYZ";
    s.cardType = 2;
    s.cardInfo.cardType = 2;
    s.cardInfo.bloodTypeProject = project;
    s.cardInfo.itemName = "BloodType";
    s.cardInfo.rawCodeStr = "2011AB0101XYZ";
    s.cardInfo.startDate = "20260101";
    s.cardInfo.endDate = "20270101";
    if (withImage) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::gray);
        s.cardImage = image;
    }
    state()->testMode = 0;
}

QList<SampleRawData> clottingRun(const QList<double>& clot, double seconds, double amplitude = 300.0)
{
    tqtest::SyntheticRun run;
    run.measureSeconds = seconds;
    for (int i = 0; i < 4; ++i) {
        run.channels[i].clotSeconds = clot.value(i, -1);
        run.channels[i].amplitude = amplitude;
    }
    return tqtest::SyntheticFrames(run).all();
}

void feed(const QList<SampleRawData>& frames)
{
    for (const SampleRawData& f : frames)
        board().setDataToQueue(f);
}

// Waits in the event loop until done() or the time is up.
bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The pages of the main window that these tests use; a switch hides the
// page shown, stores the parameter in the target and shows it, and closes
// the shared boxes as the main window does.
class Host : public QObject
{
public:
    struct Switch
    {
        int from;
        int page;
        QVariant param;
    };

    explicit Host(QWidget* window) : QObject(window), m_window(window) {}

    void add(int id, BaseWidget* page)
    {
        m_pages.insert(id, page);
        page->hide();
        connect(page, &BaseWidget::sigSwithPage, this, [this, id](int target, QVariant param) {
            switches.append({id, target, param});
            go(target, param);
        });
    }
    void go(int id, const QVariant& param = QVariant())
    {
        DialogSingleton::getInstance()->hideDlg();
        BaseWidget* next = m_pages.value(id);
        if (next == current && next)
            return;
        if (current)
            current->hide();
        current = next;
        if (current) {
            current->pageParam = param;
            current->show();
        }
    }
    int shown() const { return m_pages.key(current, -1); }

    QList<Switch> switches;
    BaseWidget* current = nullptr;

private:
    QWidget* m_window;
    QMap<int, BaseWidget*> m_pages;
};

} // namespace

class TestTestingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        QVERIFY(tqtest::provisionTestKeys());
        qRegisterMetaType<ResutlParam>("ResutlParam");
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_host = new Host(&m_window);
        m_page = new TestingWidget(&m_window);
        m_error = new TestErrorWidget(&m_window);
        m_other = new BaseWidget(&m_window); // stands for the fault list
        m_insert = new BaseWidget(&m_window);
        m_result = new BaseWidget(&m_window);
        m_host->add(BaseWidget::TestingPage, m_page);
        m_host->add(BaseWidget::TestErrorPage, m_error);
        m_host->add(BaseWidget::SelfCheckFaultPage, m_other);
        m_host->add(BaseWidget::InsertCardPage, m_insert);
        m_host->add(BaseWidget::TestResultPage, m_result);
        m_window.show();
        connect(&m_dismiss, &QTimer::timeout, this, [this] {
            auto* ok = qobject_cast<OKInformationDialog*>(
                DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
            if (ok && ok->isVisible()) {
                m_messages << ok->message();
                DialogSingleton::getInstance()->hideDlg();
            }
        });
        m_dismiss.start(10);
        connect(&board(), &ElecFrame::sendDataSig, this, [this](QByteArray frame, bool) {
            m_commands << commandOf(frame);
        }, Qt::DirectConnection);
    }
    void cleanupTestCase()
    {
        algo()->stopThread();
        algo()->wait(10000);
        spdlog_deinit();
    }

    void init()
    {
        m_scale = std::make_unique<tqtest::TimingScale>(0.005); // a 1000-ms tick is 5 ms
        algo()->setDelays(0, 1, 0);
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<DeviceSelfCheckReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        CsvFile::getInstance()->initCsvPath();
        board().clearDataQueue();
        state()->cardStatus = 1;
        state()->devState = 1;
        m_host->go(-1);
        m_host->switches.clear();
        m_commands.clear();
        m_messages.clear();
    }
    void cleanup()
    {
        m_release = true;
        m_host->go(-1);
        algo()->stopThread();
        QVERIFY(algo()->wait(10000));
        // Late results of this test are delivered now; one that a run still
        // took ends it through its deferred stop.
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->coagulationRunGoesOn(), 5000);
        // A blood-typing run outlives the hidden page: this test's ends here.
        m_page->m_bloodRunActive = false;
        m_page->m_taskId.clear();
        m_page->bloodThread()->Stop();
        QVERIFY(m_page->bloodThread()->wait(10000));
        QCoreApplication::sendPostedEvents(); // its late signals meet no run
        QThreadPool::globalInstance()->waitForDone();
        m_db.reset();
        m_scale.reset();
    }

    // The run length follows the item name exactly; with no frames the
    // thread runs until the page asks it to finish 10 s before the end, and
    // a result that cannot be stored opens the result page empty with the
    // algorithm error.
    void runLengthAndFinishAsk_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("lastText");
        QTest::newRow("ACT") << "ACT" << 540 << "98%";
        QTest::newRow("four items") << "aPTT/PT/FIB/TT" << 360 << "97%";
        QTest::newRow("APTT") << "APTT" << 360 << "97%";
        QTest::newRow("act") << "act" << 360 << "97%";
    }
    void runLengthAndFinishAsk()
    {
        QFETCH(QString, item);
        QFETCH(int, length);
        QFETCH(QString, lastText);
        coagulationCard(item);
        const QDateTime before = QDateTime::currentDateTime();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 10000));
        QCOMPARE(m_page->runLength(), length);
        QCOMPARE(state()->devState.load(), 2);
        QVERIFY(state()->sampleVar.testStartDT >= before.addSecs(-1));
        QVERIFY(algo()->isRunning());
        QCOMPARE(m_commands, QList<quint16>{ELEC_TEST_START});

        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }));
        // The ask came with tick value length - 10, the last one counted.
        QCOMPARE(m_page->tickCount(), length - 10 + 1);
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestResultPage));
        QVERIFY(!m_host->switches.at(0).param.isValid());
        QVERIFY(waitFor([this] { return !m_messages.isEmpty(); }, 10000));
        QCOMPARE(m_messages, QStringList{"算法错误"});
        QVERIFY(m_commands.contains(ELEC_SAMPLE_STOP) && m_commands.contains(ELEC_TEST_STOP));
        QVERIFY(tqtest::logText("main").contains(QString("TestingWidget timeCountEnd")));
        Q_UNUSED(lastText)
    }

    void progressText_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("tick");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("350 of 360") << 360 << 350 << "97%" << 97.2222;
        QTest::newRow("530 of 540") << 540 << 530 << "98%" << 98.1481;
        QTest::newRow("1 of 540") << 540 << 1 << "0%" << 0.185185;
        QTest::newRow("0") << 360 << 0 << "0%" << 0.0;
        QTest::newRow("180 of 360") << 360 << 180 << "50%" << 50.0;
        QTest::newRow("359 of 360") << 360 << 359 << "99%" << 99.7222;
    }
    void progressText()
    {
        QFETCH(int, length);
        QFETCH(int, tick);
        QFETCH(QString, text);
        QFETCH(double, value);
        m_page->m_runLength = length;
        m_page->setCircleProgressBar(tick);
        QCOMPARE(m_page->ringText(), text);
        QVERIFY(qAbs(m_page->ringValue() - value) < 0.001);
        m_page->m_runLength = 360;
    }

    // A whole run on synthetic frames: the result is stored and the result
    // page opens with the report's id.
    void wholeRunStoresTheResult()
    {
        QVERIFY(tqtest::addRange("aPTT", "Dog", 12.0f, 20.0f, 10.0f, 150.0f, 1, "s"));
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 10000));
        feed(clottingRun({20, 15, 16, 25}, 60));
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }));
        const auto reports = rowsOf<TestReport>("ORDER BY id");
        QCOMPARE(reports.size(), 1);
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestResultPage));
        QCOMPARE(m_host->switches.at(0).param, QVariant(int(reports.first()->id)));
        QCOMPARE(reports.first()->testStartDT, state()->sampleVar.testStartDT);
        QCOMPARE(reports.first()->testResult.split(';').size(), 2);
        QVERIFY(!reports.first()->isError);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_commands.count(ELEC_TEST_START), 1);
    }

    // An error code ends the run on the error page, which stores the error
    // report and the fault; the device reads fault while it is open.
    void errorCodeEndsTheRun()
    {
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 10000));
        feed(clottingRun({20, 15, 16, 25}, 30, 3000)); // pressure past 2900 Pa: "E003.3"
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }));
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestErrorPage));
        QCOMPARE(m_host->switches.at(0).param, QVariant(QStringLiteral("E003.3")));
        QCOMPARE(m_host->shown(), int(BaseWidget::TestErrorPage));
        QCOMPARE(m_error->findChild<QLabel*>("label_information")->text(), QStringLiteral("压力实时读取异常"));
        const auto reports = rowsOf<TestReport>("ORDER BY id");
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.first()->isError);
        QCOMPARE(reports.first()->testResult, QStringLiteral("E003.3:压力实时读取异常"));
        const auto faults = rowsOf<FaultInfoTable>("ORDER BY fault_id");
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first()->faultCode, QStringLiteral("E003.3"));
        QCOMPARE(int(faults.first()->checkType), 2);
        QCOMPARE(state()->devState.load(), 3);
        m_host->go(BaseWidget::InsertCardPage);
        QCOMPARE(state()->devState.load(), 3);
    }

    // Leaving the page by another road keeps the run: it counts on, and
    // showing the page again only shows the progress and starts nothing;
    // its end, where it falls, stores the result and leads to the result
    // page, also from the other page.
    void runGoesOnWhileHidden()
    {
        QVERIFY(tqtest::addRange("aPTT", "Dog", 12.0f, 20.0f, 10.0f, 150.0f, 1, "s"));
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn() && m_page->tickCount() >= 3; }, 10000));
        m_host->go(BaseWidget::SelfCheckFaultPage, int(BaseWidget::TestingPage));
        const int ticksAtHide = m_page->tickCount();
        QVERIFY(waitFor([this, ticksAtHide] { return m_page->tickCount() > ticksAtHide; }, 10000));
        QVERIFY(m_page->coagulationRunGoesOn());

        m_host->go(BaseWidget::TestingPage);
        QVERIFY(tqtest::passTimers(qApp, 50)); // past a deferred start of the showing
        QVERIFY(m_page->coagulationRunGoesOn());
        QCOMPARE(m_commands.count(ELEC_TEST_START), 1);
        QCOMPARE(m_page->ringText(), QString::number(int((m_page->tickCount() - 1) * 100.0f / 360.0f)) + "%");
        QCOMPARE(m_host->switches.size(), 0);

        m_host->go(BaseWidget::SelfCheckFaultPage, int(BaseWidget::TestingPage));
        feed(clottingRun({20, 15, 16, 25}, 60));
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 5000));
        QCOMPARE(rowsOf<TestReport>("ORDER BY id").size(), 1);
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).from, int(BaseWidget::TestingPage));
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestResultPage));
        QCOMPARE(m_host->switches.at(0).param, QVariant(int(rowsOf<TestReport>("ORDER BY id").first()->id)));
        QCOMPARE(m_host->shown(), int(BaseWidget::TestResultPage));
        QCOMPARE(m_commands.count(ELEC_TEST_START), 1);
        QVERIFY(!m_page->coagulationRunGoesOn());
    }

    // While hidden the run is still asked to finish at tick 350; a result
    // that cannot be stored leads to the empty result page with the
    // algorithm error.
    void hiddenRunIsAskedToFinish()
    {
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 10000));
        m_host->go(BaseWidget::SelfCheckFaultPage, int(BaseWidget::TestingPage));
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }));
        QCOMPARE(m_page->tickCount(), 351);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestResultPage));
        QVERIFY(!m_host->switches.at(0).param.isValid());
        QVERIFY(waitFor([this] { return !m_messages.isEmpty(); }, 10000));
        QCOMPARE(m_messages, QStringList{"算法错误"});
    }

    // A pull while the page is hidden still ends the run with "E015": the
    // board test stops, the thread is asked to finish, its late result is
    // dropped, and the error page opens at once.
    void pullWhileHidden()
    {
        QVERIFY(tqtest::addRange("aPTT", "Dog", 12.0f, 20.0f, 10.0f, 150.0f, 1, "s"));
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 10000));
        m_host->go(BaseWidget::SelfCheckFaultPage, int(BaseWidget::TestingPage));
        m_commands.clear();
        emit board().sigPullCard();
        QVERIFY(!m_page->coagulationRunGoesOn());
        QVERIFY(m_commands.contains(ELEC_SAMPLE_STOP) && m_commands.contains(ELEC_TEST_STOP));
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestErrorPage));
        QCOMPARE(m_host->switches.at(0).param, QVariant(QStringLiteral("E015")));
        QCOMPARE(m_error->findChild<QLabel*>("label_information")->text(),
                 QStringLiteral("仪器测试过程中检测卡被拔出"));
        QVERIFY(waitFor([] { return !algo()->isRunning(); }, 5000));
        // The stopped thread's late result, if any, is already posted: deliver it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Only the error page's report of the pull; the late result is dropped.
        QCOMPARE(rowsOf<TestReport>("ORDER BY id").size(), 1);
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_commands.count(ELEC_TEST_START), 0);
    }

    // A pull on the page: "E015" at once; the result the thread still
    // reports is dropped.
    void pullWhileShown()
    {
        QVERIFY(tqtest::addRange("aPTT", "Dog", 12.0f, 20.0f, 10.0f, 150.0f, 1, "s"));
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 10000));
        emit board().sigPullCard();
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestErrorPage));
        QCOMPARE(m_host->switches.at(0).param, QVariant(QStringLiteral("E015")));
        QVERIFY(waitFor([] { return !algo()->isRunning(); }, 5000));
        // The stopped thread's result is posted: deliver it, and let a stop
        // it might defer fall due.
        QVERIFY(tqtest::passTimers(qApp, 50));
        QCOMPARE(m_host->switches.size(), 1);
        // Only the error page's own report.
        const auto reports = rowsOf<TestReport>("ORDER BY id");
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.first()->isError);
        QVERIFY(tqtest::logText("main").contains("slotRecTestResult ignored: widget is not visible; visible:0; hidden:1"));
    }

    void showAndHideWithinTheStartDelay()
    {
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        m_host->go(BaseWidget::SelfCheckFaultPage);
        QVERIFY(tqtest::passTimers(qApp, 50)); // past the deferred start
        QVERIFY(!m_page->coagulationRunGoesOn());
        QVERIFY(!algo()->isRunning());
        QVERIFY(m_commands.isEmpty());
        QCOMPARE(state()->devState.load(), 1);

        // Shown, hidden and shown again: one start.
        m_host->go(BaseWidget::TestingPage);
        m_host->go(BaseWidget::SelfCheckFaultPage);
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 5000));
        QVERIFY(tqtest::passTimers(qApp, 50)); // past both deferred starts
        QCOMPARE(m_commands.count(ELEC_TEST_START), 1);
        QVERIFY(m_page->coagulationRunGoesOn());
    }

    // An earlier algorithm run still going is ended before the queue is
    // emptied and the board started: the board's start comes only after
    // that run has reported.
    void earlierRunEndsBeforeTheStart()
    {
        tqtest::TimingScale scale(1.0); // the bounded wait is the full 5 s here
        tqtest::ScriptedAlgorithmApi& earlier = newApi();
        QVERIFY(algo()->startThread(&earlier, 4, false));
        coagulationCard();
        int earlierResultsAtStart = -1;
        auto c = connect(&board(), &ElecFrame::sendDataSig, this, [&](QByteArray frame, bool) {
            if (commandOf(frame) == ELEC_TEST_START)
                earlierResultsAtStart = earlier.results().size();
        }, Qt::DirectConnection);
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 5000));
        disconnect(c);
        QCOMPARE(earlierResultsAtStart, 1);
        QVERIFY(tqtest::logText("main").contains("algorithm thread of an earlier run still running, waiting up to 5000 ms"));
        QVERIFY(m_messages.isEmpty());
        QVERIFY(algo()->isRunning());
    }

    // One that does not end in time: the start is refused, nothing changes.
    void earlierRunThatDoesNotEndRefusesTheStart()
    {
        m_release = false;
        tqtest::ScriptedAlgorithmApi& stuck = newApi();
        stuck.setFrames({tqtest::SyntheticFrames::plainFrame(5, 10000, {0, 0, 0, 0, 0})});
        stuck.onCheckError = [this](const SampleRawData&) {
            // Bounded, so a test that fails before the release cannot leave it stuck.
            tqtest::holdUntil([this] { return bool(m_release); }, 60000);
            return QString();
        };
        QVERIFY(algo()->startThread(&stuck, 4, false));
        QVERIFY(waitFor([&stuck] { return stuck.checkedFrames() > 0 || stuck.framesLeft() == 0; }, 10000));
        coagulationCard();
        const QDateTime startBefore = state()->sampleVar.testStartDT;
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 5000));
        QCOMPARE(m_messages, QStringList{"上一检测任务尚未结束，请稍后重试"});
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::InsertCardPage));
        QVERIFY(!m_host->switches.at(0).param.isValid());
        QVERIFY(m_commands.isEmpty());
        QCOMPARE(state()->devState.load(), 1);
        QCOMPARE(state()->sampleVar.testStartDT, startBefore);
        QVERIFY(!m_page->coagulationRunGoesOn());
        QVERIFY(tqtest::logText("main").contains("earlier algorithm run did not end within 25 ms"));
        m_release = true;
        QVERIFY(algo()->wait(5000));
    }

    // Another run takes the algorithm thread just as the board starts: the
    // start is refused and the board stopped; the device state and the lamp
    // are as they were again before that stop's pause lets anyone look.
    void threadTakenAsTheBoardStarts()
    {
        tqtest::TimingScale scale(0.25); // the stop's 200-ms pause is 50 ms
        tqtest::ScriptedAlgorithmApi& other = newApi();
        bool stopping = false;
        const QMetaObject::Connection take = connect(&board(), &ElecFrame::sendDataSig, this,
            [&](QByteArray frame, bool) {
                const quint16 cmd = commandOf(frame);
                if (cmd == ELEC_TEST_START)
                    algo()->startThread(&other, 4, false);
                if (cmd == ELEC_SAMPLE_STOP)
                    stopping = true;
                if (cmd == ELEC_TEST_STOP)
                    stopping = false;
            }, Qt::DirectConnection);
        auto untake = qScopeGuard([take] { disconnect(take); });
        // What the device state reads while the page shows and no run goes
        // on, and within that, while the board is being stopped.
        QSet<int> stateSeen;
        QSet<int> stateInStop;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            if (!m_page->isVisible() || m_page->coagulationRunGoesOn())
                return;
            stateSeen << state()->devState.load();
            if (stopping)
                stateInStop << state()->devState.load();
        });
        QVERIFY(tqtest::passTimers(&lamp(), 10)); // lamp requests of earlier cases gone out
        QSignalSpy lampFrames(&lamp(), &LedFrame::sendDataSig);
        coagulationCard();
        look.start(2);
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 10000));
        look.stop();
        QCOMPARE(m_messages, QStringList{"上一检测任务尚未结束，请稍后重试"});
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::InsertCardPage));
        QCOMPARE(m_commands, (QList<quint16>{ELEC_TEST_START, ELEC_SAMPLE_STOP, ELEC_TEST_STOP}));
        QVERIFY(!m_page->coagulationRunGoesOn());
        QVERIFY(!m_page->m_progressTimer.isActive());
        QVERIFY(algo()->isRunning()); // the other run's, not this page's to end
        QVERIFY(!stateInStop.isEmpty());
        QCOMPARE(stateInStop, QSet<int>{1});
        QCOMPARE(stateSeen, QSet<int>{1});
        QCOMPARE(state()->devState.load(), 1);
        QVERIFY(tqtest::passTimers(&lamp(), 10));
        QList<int> colours;
        for (const QList<QVariant>& f : qAsConst(lampFrames))
            colours << quint8(f.first().toByteArray().back());
        QCOMPARE(colours, (QList<int>{LedFrame::colourByte(LedFrame::LampBusy),
                                      LedFrame::colourByte(LedFrame::LampReady)}));
    }

    // Back on the page right after a pull: the new run waits for the pulled
    // run's thread, whose late result neither ends the new run nor is stored.
    void restartAfterPull()
    {
        tqtest::TimingScale scale(1.0); // the bounded wait is the full 5 s here
        algo()->setDelays(0, 1, 100);    // the pulled run reports 100 ms after its end,
        // and not before the new start waits for it: its thread is held in its
        // report (once) until then.
        const QString waiting = QStringLiteral("algorithm thread of an earlier run still running");
        const int waitsBefore = tqtest::logText("main").count(waiting);
        auto held = std::make_shared<std::atomic<bool>>(false);
        const QMetaObject::Connection hold = connect(m_page->m_algorithmApi, &AlgorithmApiImpl::sigAlgorithmEnd, this,
            [held, waiting, waitsBefore](const ResutlParam&) {
                if (held->exchange(true))
                    return;
                tqtest::holdUntil([&] { return tqtest::logText("main").count(waiting) != waitsBefore; }, 10000);
            }, Qt::DirectConnection);
        auto unhold = qScopeGuard([hold] { disconnect(hold); });
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 10000));
        emit board().sigPullCard();
        QCOMPARE(m_host->shown(), int(BaseWidget::TestErrorPage));
        QVERIFY(algo()->isRunning());
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_commands.count(ELEC_TEST_START) == 2; }, 10000));
        // The pulled run reported before the start looked: past its delivery,
        // the new run has taken no result.
        QVERIFY(tqtest::passQueue(qApp));
        QCOMPARE(m_page->m_coagState, TestingWidget::CoagRunning);
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(rowsOf<TestReport>("ORDER BY id").size(), 1); // the error page's E015 report
        QVERIFY(tqtest::logText("main").contains("earlier algorithm run ended after"));
        algo()->setDelays(0, 1, 0);
    }

    // The pulled run's thread has ended, but its result still waits in the
    // queue when the next start looks: the new run must not take it as its own.
    void staleResultDoesNotEndTheNextRun()
    {
        coagulationCard();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return m_page->coagulationRunGoesOn(); }, 10000));
        emit board().sigPullCard();
        QVERIFY(algo()->wait(5000)); // ended, its result posted, no event handled since
        m_host->go(BaseWidget::TestingPage);
        m_page->startSampleTest();
        QCOMPARE(m_commands.count(ELEC_TEST_START), 2);
        QVERIFY(tqtest::passTimers(qApp, 50)); // past the stale result and the showing's start
        QCOMPARE(m_page->m_coagState, TestingWidget::CoagRunning);
        QCOMPARE(m_host->switches.size(), 1); // the error page of the pull only
    }

    // ---- blood typing -------------------------------------------------

    // The thread refuses the start: the start-failure road.
    void bloodTypingStartFails_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<int>("project");
        QTest::newRow("no image") << false << int(BloodProjectCat);
        QTest::newRow("no project") << true << int(BloodProjectNone);
    }
    void bloodTypingStartFails()
    {
        QFETCH(bool, image);
        QFETCH(int, project);
        bloodCard(EBloodTypeProject(project), ANIMAL_DOG, image);
        const QDateTime before = QDateTime::currentDateTime();
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 10000));
        QCOMPARE(m_messages, QStringList{"血型检测启动失败，请确认定位图及算法配置"});
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::InsertCardPage));
        QVERIFY(!m_page->bloodRunActive());
        QVERIFY(m_page->bloodTaskId().isEmpty());
        QVERIFY(state()->sampleVar.testStartDT >= before.addSecs(-1));
        QCOMPARE(state()->devState.load(), 1);
        QVERIFY(m_commands.isEmpty());
    }

    void bloodTypingRefusedWhileAlgorithmRuns()
    {
        tqtest::ScriptedAlgorithmApi& running = newApi();
        QVERIFY(algo()->startThread(&running, 4, false));
        bloodCard(BloodProjectDog, ANIMAL_DOG, true);
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 10000));
        QCOMPARE(m_messages, QStringList{"上一检测任务尚未结束，请稍后重试"});
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::InsertCardPage));
        QVERIFY(!state()->sampleVar.testStartDT.isValid());
        QVERIFY(algo()->isRunning()); // not this page's to end
    }

    // Photograph requests reach the camera service only for the running
    // task: its id followed by "/".
    void captureRequestFilter_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("forwarded");
        QTest::newRow("own photo") << true << "20260102030405/photo30" << true;
        QTest::newRow("no slash") << true << "20260102030405photo30" << false;
        QTest::newRow("longer id") << true << "202601020304051/photo30" << false;
        QTest::newRow("other task") << true << "20260102030406/photo30" << false;
        QTest::newRow("no run") << false << "20260102030405/photo30" << false;
    }
    void captureRequestFilter()
    {
        QFETCH(bool, active);
        QFETCH(QString, request);
        QFETCH(bool, forwarded);
        bloodCard(BloodProjectDog, ANIMAL_DOG, true);
        m_page->m_bloodRunActive = active;
        m_page->m_taskId = "20260102030405";
        QSignalSpy captured(QRCodeSingleton::getInstance(), &QRCodeSingleton::BloodImageCaptured);
        emit m_page->bloodThread()->CaptureRequested(request, 90);
        QVERIFY(tqtest::passQueue(qApp));
        // Without a camera session the service answers at once with no image.
        QCOMPARE(captured.count(), forwarded ? 1 : 0);
        if (forwarded)
            QCOMPARE(captured.at(0).at(0).toString(), request);
        m_page->m_bloodRunActive = false;
        m_page->m_taskId.clear();
    }

    // A camera session is opened only for the running task.
    void sessionRequestFilter()
    {
        QSignalSpy failed(QRCodeSingleton::getInstance(), &QRCodeSingleton::BloodSessionFailed);
        m_page->m_bloodRunActive = true;
        m_page->m_taskId = "20260102030405";
        emit m_page->bloodThread()->CameraSessionBeginRequested("20260102030406");
        QVERIFY(tqtest::passQueue(qApp));
        m_page->m_bloodRunActive = false;
        emit m_page->bloodThread()->CameraSessionBeginRequested("20260102030405");
        QVERIFY(tqtest::passQueue(qApp));
        QCOMPARE(failed.count(), 0);
        // Forwarded: without a camera the session fails for that task. A
        // session begun for one of the two above would still hold the camera
        // ("camera_busy") or would have failed first.
        m_page->m_bloodRunActive = true;
        m_page->m_taskId = "20260102030407";
        emit m_page->bloodThread()->CameraSessionBeginRequested("20260102030407");
        QVERIFY(tqtest::waitForSignals(failed, 1, 5000));
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("20260102030407"));
        QVERIFY2(failed.at(0).at(1).toString() != QLatin1String("camera_busy"), qPrintable(failed.at(0).at(1).toString()));
        emit m_page->bloodThread()->CameraSessionEndRequested("20260102030407");
        QVERIFY(tqtest::passQueue(qApp));
        QCOMPARE(failed.count(), 1);
        m_page->m_bloodRunActive = false;
        m_page->m_taskId.clear();
    }

    void countdownFollowsTheRun()
    {
        m_page->m_bloodRunActive = true;
        m_page->m_taskId = "20260102030405";
        emit m_page->bloodThread()->ProgressChanged(30);
        QVERIFY(tqtest::passQueue(qApp));
        QCOMPARE(m_page->ringText(), QStringLiteral("倒计时\n150s"));
        QCOMPARE(m_page->ringValue(), 16.0);
        m_page->m_bloodRunActive = false;
        emit m_page->bloodThread()->ProgressChanged(90);
        QVERIFY(tqtest::passQueue(qApp));
        QCOMPARE(m_page->ringText(), QStringLiteral("倒计时\n150s"));
        m_page->m_taskId.clear();
    }

    // The end of a blood-typing run, delivered by the thread's signal.
    void bloodTypingOutcome_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        const QString own = "20260102030405";
        QTest::newRow("fault code") << own << "E003.2" << 0 << 11 << "";
        QTest::newRow("camera failure") << own << "血型检测拍照失败" << 0 << 11 << "";
        QTest::newRow("stored") << own << "" << int(BloodResultDeaNegative) << 10 << "";
        QTest::newRow("verdict of a cat card") << own << "" << int(BloodResultA) << 0 << "血型检测结果保存失败";
        QTest::newRow("late result of another task") << "20260102030000" << "E003.2" << 0 << -1 << "";
    }
    void bloodTypingOutcome()
    {
        QFETCH(QString, task);
        QFETCH(QString, error);
        QFETCH(int, verdict);
        QFETCH(int, page);
        QFETCH(QString, message);
        bloodCard(BloodProjectDog, ANIMAL_DOG, false);
        state()->sampleVar.testStartDT = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 10000)); // start fails here
        m_host->switches.clear();
        m_messages.clear();
        m_host->go(BaseWidget::TestingPage);
        m_page->m_testSnapshot = state()->sampleVar;
        m_page->m_bloodRunActive = true;
        m_page->m_taskId = "20260102030405";
        state()->sampleVar.testStartDT = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));

        SBloodTypeResult r;
        r.taskId = task;
        r.error = error;
        r.result = verdict;
        // The board stop at the end (200 ms, here 50) outlasts the 10-ms
        // deferred start of the showing above, which must not run in it.
        tqtest::TimingScale slower(0.25);
        emit m_page->bloodThread()->Completed(r);
        if (page < 0) {
            QVERIFY(tqtest::passTimers(qApp, 50)); // past its delivery and the showing's start
            QVERIFY(m_host->switches.isEmpty());
            QVERIFY(m_page->bloodRunActive());
            QCOMPARE(m_page->bloodTaskId(), QStringLiteral("20260102030405"));
            m_page->m_bloodRunActive = false;
            m_page->m_taskId.clear();
            return;
        }
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 5000));
        QVERIFY(!m_page->bloodRunActive());
        QVERIFY(m_page->bloodTaskId().isEmpty());
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, page);
        const QVariant param = m_host->switches.at(0).param;
        if (error == "E003.2") {
            QCOMPARE(param, QVariant(error));
        } else if (!error.isEmpty()) {
            QCOMPARE(param.toMap(), (QVariantMap{{"description", error}}));
            QCOMPARE(m_error->findChild<QLabel*>("label_information")->text(), error);
        } else if (page == 10) {
            const auto reports = rowsOf<TestReport>("ORDER BY id");
            QCOMPARE(reports.size(), 1);
            QCOMPARE(param, QVariant(int(reports.first()->id)));
            QCOMPARE(reports.first()->testCardType, 2);
            QCOMPARE(int(state()->sampleVar.bloodTypeResult), verdict);
            QCOMPARE(state()->sampleVar.testEndDT, reports.first()->testEndDT);
        } else {
            QVERIFY(!param.isValid());
            QVERIFY(rowsOf<TestReport>("ORDER BY id").isEmpty());
        }
        QVERIFY(waitFor([&] { return message.isEmpty() || !m_messages.isEmpty(); }, 10000));
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(m_commands.contains(ELEC_TEST_STOP));
    }

    // A card pulled while the board is being stopped after a verdict: the
    // verdict is stored and shown, and the pull makes no failed test of it.
    void pullWhileBloodVerdictIsStored()
    {
        bloodCard(BloodProjectDog, ANIMAL_DOG, false);
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 10000)); // start fails here
        m_host->switches.clear();
        m_host->go(BaseWidget::TestingPage);
        m_page->m_testSnapshot = state()->sampleVar;
        m_page->m_bloodRunActive = true;
        m_page->m_taskId = "20260102030405";
        bool pulled = false;
        BoardTiming::setSleeper([&](unsigned) {
            if (!pulled) {
                pulled = true;
                emit board().sigPullCard();
            }
        });
        SBloodTypeResult r;
        r.taskId = "20260102030405";
        r.result = BloodResultDeaPositive;
        emit m_page->bloodThread()->Completed(r);
        QVERIFY(tqtest::passQueue(qApp)); // the verdict handled, the stop with the pull in it done
        BoardTiming::setSleeper({});
        QVERIFY(pulled);
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestResultPage));
        QCOMPARE(rowsOf<TestReport>("ORDER BY id").size(), 1);
    }

    // Whole runs of the page's own thread: the camera service is replaced
    // by a fake that answers every photograph request, the board by a
    // steady one; the outcome goes where the page sends it.
    void bloodTypingRun_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("species");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        QTest::newRow("verdict stored") << "verdict" << int(ANIMAL_DOG) << 10 << "";
        QTest::newRow("verdict that cannot be stored") << "verdict" << int(ANIMAL_CAT) << 0 << "血型检测结果保存失败";
        QTest::newRow("failure text") << "null photo" << int(ANIMAL_DOG) << 11 << "";
        QTest::newRow("fault code") << "fault" << int(ANIMAL_DOG) << 11 << "";
        QTest::newRow("card pulled") << "pull" << int(ANIMAL_DOG) << 11 << "";
    }
    void bloodTypingRun()
    {
        QFETCH(QString, road);
        QFETCH(int, species);
        QFETCH(int, page);
        QFETCH(QString, message);
        tqtest::TimingScale scale(0.01); // the 180-s run takes 1.8 s
        BloodTypeAlgoThread* thread = m_page->bloodThread();
        QRCodeSingleton* camera = QRCodeSingleton::getInstance();
        auto script = std::make_shared<tqtest::BoardScript>();
        thread->setApiFactory([script] { return std::make_unique<tqtest::SteadyBoardApi>(script); });
        thread->setAnalysisFunction([](const cv::Mat&, const cv::Mat&) {
            BloodResult r;
            r.valid = r.locatorValid = true;
            r.channels[0].state = BloodChannelNo;
            r.channels[1].state = BloodChannelNo; // dog card: DEA 1.1 negative
            return r;
        });
        // The fake camera in place of the service's answers. It answers in
        // the run's own thread, at once: the run's photo wait, 80 ms on this
        // clock, must not hang on how soon this thread gets to a request.
        // The requests and the ring at each are recorded here, in order.
        disconnect(camera, &QRCodeSingleton::BloodImageCaptured, thread, nullptr);
        disconnect(camera, &QRCodeSingleton::BloodSessionFailed, thread, nullptr);
        QStringList requests;
        QList<SBloodTypeResult> completed;
        QStringList ringTexts;
        std::atomic<bool> pulled {false};
        const QMetaObject::Connection seen = connect(thread, &BloodTypeAlgoThread::CaptureRequested, this,
            [&](const QString& key, int) {
                requests << key.section('/', 1);
                ringTexts << m_page->ringText();
            }, Qt::QueuedConnection);
        const QMetaObject::Connection answer = connect(thread, &BloodTypeAlgoThread::CaptureRequested, this,
            [&, thread](const QString& key, int) {
                const QString name = key.section('/', 1);
                if (road == "fault" && name == "compare")
                    script->setFault("E003.1");
                if (road == "pull" && name == "compare") {
                    // The card goes while the run waits for this photograph.
                    tqtest::holdUntil([&] { return bool(pulled); }, 10000);
                }
                QImage img(name.startsWith("exposure_cal_") ? QSize(100, 80) : QSize(640, 480), QImage::Format_RGB32);
                img.fill(Qt::gray);
                if (road == "null photo" && name == "compare")
                    img = QImage();
                thread->ReceiveImage(key, img);
            }, Qt::DirectConnection);
        const QMetaObject::Connection done = connect(thread, &BloodTypeAlgoThread::Completed, this,
            [&](const SBloodTypeResult& r) { completed << r; }, Qt::QueuedConnection);
        auto restore = qScopeGuard([&] {
            pulled = true;
            // A failed check returns with the run maybe still in the fake camera.
            thread->Stop();
            thread->wait(10000);
            disconnect(seen);
            disconnect(answer);
            disconnect(done);
            thread->setApiFactory({});
            thread->setAnalysisFunction({});
            connect(camera, &QRCodeSingleton::BloodSessionFailed, thread, &BloodTypeAlgoThread::ReceiveCameraError);
            connect(camera, &QRCodeSingleton::BloodImageCaptured, thread, &BloodTypeAlgoThread::ReceiveImage);
        });

        bloodCard(BloodProjectDog, EAnimalType(species), true);
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([&] { return m_page->bloodRunActive(); }, 10000));
        QCOMPARE(state()->devState.load(), 2);
        const QString task = m_page->bloodTaskId();
        QCOMPARE(task, state()->sampleVar.testStartDT.toString("yyyyMMddhhmmss"));
        QVERIFY(waitFor([&] { return requests.contains("compare"); }, 5000));
        // The countdown follows the run's seconds: past 29 s, at most 150 s left.
        const QString ring = ringTexts.last();
        QVERIFY2(QRegularExpression("^倒计时\n(\\d+)s$").match(ring).hasMatch(), qPrintable(ring));
        QVERIFY2(ring.mid(4).chopped(1).toInt() <= 150, qPrintable(ring));
        if (road == "pull") {
            emit board().sigPullCard();
            pulled = true;
        }
        QVERIFY(waitFor([&] { return !thread->isRunning() && !m_host->switches.isEmpty(); }, 10000));
        QCoreApplication::sendPostedEvents(); // what the ended run still sent

        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, page);
        const QVariant param = m_host->switches.at(0).param;
        QVERIFY(!m_page->bloodRunActive());
        const auto reports = rowsOf<TestReport>("ORDER BY id");
        if (road == "pull") {
            QVERIFY(completed.isEmpty());
            QCOMPARE(param, QVariant(QStringLiteral("E015")));
        } else {
            QCOMPARE(completed.size(), 1);
            QCOMPARE(completed.first().taskId, task);
        }
        if (road == "verdict" && page == 10) {
            QCOMPARE(reports.size(), 1);
            QCOMPARE(param, QVariant(int(reports.first()->id)));
            QCOMPARE(reports.first()->testCardType, 2);
            QCOMPARE(int(state()->sampleVar.bloodTypeResult), int(BloodResultDeaNegative));
            QVERIFY(QFileInfo::exists(AppPaths::appPath("BloodTypeImages/" + task + "/finish.png")));
        }
        if (road == "verdict" && page == 0) {
            QVERIFY(!param.isValid());
            QVERIFY(reports.isEmpty());
            // No result or error page ends this run: the page sets the
            // device state back itself (no fault is open here).
            QCOMPARE(state()->devState.load(), 1);
        }
        if (road == "null photo")
            QCOMPARE(param.toMap(), (QVariantMap{{"description", "血型检测拍照失败"}}));
        if (road == "fault")
            QCOMPARE(param, QVariant(QStringLiteral("E003.1")));
        QVERIFY(waitFor([&] { return message.isEmpty() || !m_messages.isEmpty(); }, 10000));
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(m_commands.contains(ELEC_TEST_STOP));
    }

    // A pull during a blood-typing run stops that run, not the coagulation
    // thread, and leads to "E015".
    void pullDuringBloodTyping()
    {
        tqtest::ScriptedAlgorithmApi& other = newApi();
        bloodCard(BloodProjectDog, ANIMAL_DOG, false);
        m_host->go(BaseWidget::TestingPage);
        QVERIFY(waitFor([this] { return !m_host->switches.isEmpty(); }, 10000)); // start fails here
        m_host->switches.clear();
        QVERIFY(algo()->startThread(&other, 4, false));
        m_host->current = m_page; // back on the page without a new start
        m_page->show();
        m_page->m_bloodRunActive = true;
        m_page->m_taskId = "20260102030405";
        // The showing's deferred start is due when the pull comes: the board
        // stop lets it through, and it must not start on the pulled card.
        QTest::qSleep(30);
        emit board().sigPullCard();
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestErrorPage));
        QCOMPARE(m_host->switches.at(0).param, QVariant(QStringLiteral("E015")));
        QVERIFY(!m_page->bloodRunActive());
        QVERIFY(m_page->bloodTaskId().isEmpty());
        // The coagulation thread still takes frames after the pull: two, one
        // after the other, each needs a pass of its loop that it leaves once
        // stopped.
        for (int n = 1; n <= 2; ++n) {
            other.appendFrame(tqtest::SyntheticFrames::plainFrame(5, n, {0, 0, 0, 0, 0}));
            QVERIFY(waitFor([&other, n] { return other.checkedFrames() >= n; }, 5000));
        }
        QVERIFY(algo()->isRunning());
        QVERIFY(other.results().isEmpty());
    }

    // A pull right after the page shows, before its deferred start: the
    // board stop lets events through, and the start must not run in there.
    void pullBeforeTheStart()
    {
        tqtest::TimingScale scale(0.25); // the stop's 200-ms pause outlasts the 10-ms deferral
        coagulationCard("APTT");
        m_host->go(BaseWidget::TestingPage);
        emit board().sigPullCard();
        QVERIFY(tqtest::passTimers(qApp, 50)); // past the deferred start
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestErrorPage));
        QCOMPARE(m_host->switches.at(0).param, QVariant(QStringLiteral("E015")));
        QCOMPARE(m_commands.count(ELEC_TEST_START), 0);
        QVERIFY(!m_page->coagulationRunGoesOn());
        QVERIFY(!algo()->isRunning());
    }

    // Hiding the page keeps a blood-typing run: its end leads to its page.
    void hideKeepsBloodTyping()
    {
        m_host->current = m_page;
        m_page->m_runLength = 360;
        state()->sampleVar.cardType = 2;
        m_page->m_bloodRunActive = true;
        m_page->m_taskId = "20260102030405";
        m_page->show();
        m_page->m_bloodRunActive = true;
        m_commands.clear();
        m_host->go(BaseWidget::SelfCheckFaultPage);
        QVERIFY(m_page->bloodRunActive());
        QCOMPARE(m_page->bloodTaskId(), QStringLiteral("20260102030405"));
        QVERIFY(!m_commands.contains(ELEC_TEST_STOP));
        SBloodTypeResult end;
        end.taskId = "20260102030405";
        end.error = "E003.2";
        m_page->finishBloodTypeTest(end);
        QVERIFY(!m_page->bloodRunActive());
        QCOMPARE(m_host->switches.size(), 1);
        QCOMPARE(m_host->switches.at(0).page, int(BaseWidget::TestErrorPage));
        QCOMPARE(m_host->switches.at(0).param, QVariant(QStringLiteral("E003.2")));
    }

private:
    // The algorithm thread keeps the last interface it was given and logs
    // through it even when idle: every one lives as long as the program.
    tqtest::ScriptedAlgorithmApi& newApi()
    {
        m_apis.push_back(std::make_unique<tqtest::ScriptedAlgorithmApi>());
        return *m_apis.back();
    }

    std::vector<std::unique_ptr<tqtest::ScriptedAlgorithmApi>> m_apis;
    std::atomic<bool> m_release {true};
    QWidget m_window;
    Host* m_host = nullptr;
    TestingWidget* m_page = nullptr;
    TestErrorWidget* m_error = nullptr;
    BaseWidget* m_other = nullptr;
    BaseWidget* m_insert = nullptr;
    BaseWidget* m_result = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    std::unique_ptr<tqtest::TimingScale> m_scale;
    QList<quint16> m_commands;
    QStringList m_messages;
    QTimer m_dismiss;
};

TQ_TEST_MAIN(TestTestingPage)
#include "tst_testingpage.moc"
