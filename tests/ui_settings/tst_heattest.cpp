// The heating test page against the simulated board through the real
// main-board link: the start needs a card and sends the heater start, the
// status says heating only once it went out, the reported temperatures show
// as the board gives them, the target reached ends the run, and a pulled
// card, leaving the page or a board that stops reporting ends it too.

#include "boardfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/heattestwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

using boardtest::Bench;
using samplepages::PageHost;

namespace {

ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// The heater commands handed to the link, as the page (GUI thread) or the
// link itself (its own thread) sent them, with the page's status text at the
// moment the page sent one.
struct HeaterLog
{
    void take(const QByteArray& frame)
    {
        const int mode = samplepages::heaterMode(frame);
        if (mode == 0)
            return;
        QMutexLocker lock(&mutex);
        if (QThread::currentThread() != qApp->thread())
            return; // the link's own stop after a reached target
        modes << mode;
        statusAtSend << (status ? status->text() : QString());
    }
    QList<int> pageModes()
    {
        QMutexLocker lock(&mutex);
        return modes;
    }
    QStringList statuses()
    {
        QMutexLocker lock(&mutex);
        return statusAtSend;
    }
    void clear()
    {
        QMutexLocker lock(&mutex);
        modes.clear();
        statusAtSend.clear();
    }

    QMutex mutex;
    QLabel* status = nullptr;
    QList<int> modes;
    QStringList statusAtSend;
};

} // namespace

class TestHeatTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void form();
    void startWithoutCardWarns();
    void startSendsHeaterStart();
    void reportsShowTemperature_data();
    void reportsShowTemperature();
    void targetReached();
    void startWithinASecondSendsNothing();
    void noReportWithinLimit();
    void reportsKeepTheRunGoing();
    void pullWhileShownEndsRun();
    void pullWhileHiddenDoesNothing();
    void leavingEndsRun_data();
    void leavingEndsRun();
    void reportsWhileHiddenIgnored();
    void englishTexts();
    void pageGoesWhileReportsCome();
    void mainWindowRegistersPage();

private:
    QString status() const { return m_page->form().label_heat_status->text(); }
    QString temp() const { return m_page->form().label_temp->text(); }
    bool startEnabled() const { return m_page->form().pushButton_heatTest->isEnabled(); }
    // The board's card state reached the link's record.
    void setCard(bool in);
    // The heater starts (mode 1, 37.50 degC) the board received.
    int startsOnWire() const;
    void startRun();

    std::unique_ptr<Bench> m_bench;
    std::unique_ptr<tqtest::TimingScale> m_timing;
    std::unique_ptr<PageHost> m_host;
    HeatTestWidget* m_page = nullptr;
    HeaterLog m_log;
};

void TestHeatTest::initTestCase()
{
    spdlog_init();
    AccessLevel::grant(AccessLevel::Extended);
    m_bench = std::make_unique<Bench>();
    ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
    QTRY_VERIFY_WITH_TIMEOUT(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(), 20000);

    m_host = std::make_unique<PageHost>();
    m_page = new HeatTestWidget(m_host.get());
    m_host->add(BaseWidget::HeatTestPage, m_page);
    for (int n : {int(BaseWidget::SettingPage), int(BaseWidget::AdvancedMaintenancePage)})
        m_host->add(n, new BaseWidget(m_host.get()));
    m_log.status = m_page->form().label_heat_status;
    connect(board(), &ElecFrame::sendDataSig, this, [this](QByteArray frame, bool) { m_log.take(frame); },
            Qt::DirectConnection);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    // Log-in done: the board's waits at their real length from here on,
    // the page's report limit 10 s unless a case shortens it.
    m_timing = std::make_unique<tqtest::TimingScale>(1.0);
}

void TestHeatTest::cleanupTestCase()
{
    m_host.reset();
    m_timing.reset();
    ElecThreadCtrl::getInstance()->stopThread();
    m_bench.reset();
    spdlog_deinit();
}

void TestHeatTest::init()
{
    m_host->hideAll();
    // No heater report of the last case left on its way: the board has the
    // stop the page sent on leaving, and the link took in all it sent before.
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->framesOf(ELEC_HEAT_START).isEmpty()
                                 || m_bench->framesOf(ELEC_HEAT_START).last().data == QByteArray::fromHex("ff020ea6"),
                             10000);
    QVERIFY(m_bench->reportsEnded());
    m_bench->command(QStringLiteral("heat silent off"));
    m_bench->command(QStringLiteral("heatstep 100000"));
    m_bench->command(QStringLiteral("heatfrom 25 2.5"));
    setCard(true);
    // The page takes a start again a second after the last.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->canSendStart(), 5000);
    m_bench->sim()->clearRecords();
    m_log.clear();
}

void TestHeatTest::setCard(bool in)
{
    // A pull reaches the pages 100 ms after the card state: both are in
    // before the case goes on.
    QSignalSpy pulled(board(), &ElecFrame::sigPullCard);
    m_bench->command(in ? QStringLiteral("insert") : QStringLiteral("pull"));
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus != 0, in, 10000);
    if (!in)
        QTRY_VERIFY_WITH_TIMEOUT(!pulled.isEmpty(), 10000);
}

int TestHeatTest::startsOnWire() const
{
    int n = 0;
    for (const BoardSim::HostFrame& f : m_bench->framesOf(ELEC_HEAT_START))
        if (f.data == QByteArray::fromHex("ff010ea6"))
            ++n;
    return n;
}

void TestHeatTest::startRun()
{
    m_host->switchTo(BaseWidget::HeatTestPage);
    m_page->form().pushButton_heatTest->click();
    QCOMPARE(status(), QStringLiteral("加热中..."));
}

void TestHeatTest::form()
{
    const Ui_HeatTestWidget& f = m_page->form();
    QCOMPARE(m_page->size(), QSize(800, 1064));
    QCOMPARE(f.label->text(), QStringLiteral("加热测试"));
    QCOMPARE(f.label->geometry(), QRect(90, 30, 611, 40));
    QCOMPARE(f.pushButton_heatTest->text(), QStringLiteral("温控测试"));
    QCOMPARE(f.pushButton_heatTest->geometry(), QRect(270, 160, 250, 64));
    QCOMPARE(f.label_heat_status->geometry(), QRect(60, 280, 681, 51));
    QCOMPARE(f.label_15->text(), QStringLiteral("热学温度"));
    QCOMPARE(f.label_15->geometry(), QRect(120, 390, 211, 40));
    QCOMPARE(f.label_temp->geometry(), QRect(370, 390, 151, 40));
    QCOMPARE(f.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(f.pushButton_back->geometry(), QRect(280, 930, 224, 64));
    m_host->switchTo(BaseWidget::HeatTestPage);
    QCOMPARE(status(), QStringLiteral("准备"));
    QVERIFY(startEnabled());
}

void TestHeatTest::startWithoutCardWarns()
{
    setCard(false); // while the page is hidden: nothing sent for it
    m_host->switchTo(BaseWidget::HeatTestPage);
    const QString before = status();
    m_log.clear();
    const QString box = samplepages::clickReadingOkBox(m_page->form().pushButton_heatTest);
    QCOMPARE(box, QStringLiteral("请插入检测卡再进行温控测试"));
    QCOMPARE(status(), before);
    QVERIFY(startEnabled());
    QCOMPARE(m_log.pageModes(), QList<int>());
}

void TestHeatTest::startSendsHeaterStart()
{
    startRun();
    QVERIFY(!startEnabled());
    // The status changed after the start went out, not before.
    QCOMPARE(m_log.pageModes(), QList<int>{1});
    QCOMPARE(m_log.statuses(), QStringList{QStringLiteral("准备")});
    QTRY_COMPARE_WITH_TIMEOUT(startsOnWire(), 1, 10000);
}

void TestHeatTest::reportsShowTemperature_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two decimals") << "36.82" << "36.82";
    QTest::newRow("trailing zero") << "27.5" << "27.50";
    QTest::newRow("whole degrees") << "30" << "30.00";
    QTest::newRow("below ten") << "8.05" << "8.05";
}

void TestHeatTest::reportsShowTemperature()
{
    QFETCH(QString, board);
    QFETCH(QString, shown);
    startRun();
    m_bench->command(QStringLiteral("heatreport 1 ") + board);
    QTRY_COMPARE_WITH_TIMEOUT(temp(), shown, 10000);
    // Status 1 changes the temperature only.
    QCOMPARE(status(), QStringLiteral("加热中..."));
    QVERIFY(!startEnabled());
}

void TestHeatTest::targetReached()
{
    // The board's own run: 34.32 + 2.5 = 36.82 (status 1), then 37.50 (status 2).
    m_bench->command(QStringLiteral("heatfrom 34.32 2.5"));
    m_bench->command(QStringLiteral("heatstep 200"));
    startRun();
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("加热完成"), 15000);
    QCOMPARE(temp(), QStringLiteral("37.50"));
    QVERIFY(startEnabled());
    // The page itself sent only its start; the stop after the target is the link's.
    QCOMPARE(m_log.pageModes(), QList<int>{1});
    QTRY_VERIFY_WITH_TIMEOUT(!m_bench->framesOf(ELEC_HEAT_START).isEmpty()
                                 && m_bench->framesOf(ELEC_HEAT_START).last().data == QByteArray::fromHex("ff020ea6"),
                             10000);
    // A new start from the reached state.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->canSendStart(), 5000);
    m_page->form().pushButton_heatTest->click();
    QCOMPARE(status(), QStringLiteral("加热中..."));
    QCOMPARE(m_log.pageModes(), (QList<int>{1, 1}));
}

// Leaving the page and coming back at once: the stop went out on leaving,
// and a start within a second of the last sends nothing, so the page does
// not claim a run.
void TestHeatTest::startWithinASecondSendsNothing()
{
    startRun();
    m_host->switchTo(BaseWidget::AdvancedMaintenancePage);
    m_host->switchTo(BaseWidget::HeatTestPage);
    QCOMPARE(status(), QStringLiteral("准备"));
    // No event was handled since the first start, so its second has not passed.
    m_page->form().pushButton_heatTest->click();
    QCOMPARE(m_log.pageModes(), (QList<int>{1, 2}));
    QCOMPARE(status(), QStringLiteral("准备"));
    QVERIFY(startEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(m_page->canSendStart(), 5000);
    m_page->form().pushButton_heatTest->click();
    QCOMPARE(m_log.pageModes(), (QList<int>{1, 2, 1}));
    QCOMPARE(status(), QStringLiteral("加热中..."));
    QTRY_COMPARE_WITH_TIMEOUT(startsOnWire(), 2, 10000);
}

void TestHeatTest::noReportWithinLimit()
{
    m_bench->command(QStringLiteral("heat silent on"));
    m_bench->command(QStringLiteral("heatstep 50"));
    tqtest::TimingScale timing(0.05); // the limit 500 ms
    startRun();
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("准备"), 10000);
    QVERIFY(startEnabled());
    // Given up: the board is told to end its run.
    QCOMPARE(m_log.pageModes(), (QList<int>{1, 2}));
}

void TestHeatTest::reportsKeepTheRunGoing()
{
    // Reports every 50 ms rising by 0.01 degC: the target lies far off.
    m_bench->command(QStringLiteral("heatfrom 25 0.01"));
    m_bench->command(QStringLiteral("heatstep 50"));
    tqtest::TimingScale timing(0.2); // the limit 2 s
    startRun();
    // 60 reports, three limits' worth: the run goes on.
    QTRY_VERIFY_WITH_TIMEOUT(temp().toDouble() >= 25.60, 30000);
    QCOMPARE(status(), QStringLiteral("加热中..."));
    QCOMPARE(m_log.pageModes(), QList<int>{1});
    m_host->switchTo(BaseWidget::AdvancedMaintenancePage);
}

void TestHeatTest::pullWhileShownEndsRun()
{
    startRun();
    QSignalSpy pulled(board(), &ElecFrame::sigPullCard);
    m_bench->command(QStringLiteral("pull"));
    QVERIFY(pulled.wait(10000));
    QCOMPARE(status(), QStringLiteral("准备"));
    QVERIFY(startEnabled());
    QCOMPARE(m_log.pageModes(), (QList<int>{1, 2}));
}

void TestHeatTest::pullWhileHiddenDoesNothing()
{
    m_host->switchTo(BaseWidget::AdvancedMaintenancePage);
    m_log.clear();
    QSignalSpy pulled(board(), &ElecFrame::sigPullCard);
    m_bench->command(QStringLiteral("pull"));
    // The page's slot was connected before the spy: it has run once the spy saw the signal.
    QVERIFY(pulled.wait(10000));
    QCOMPARE(m_log.pageModes(), QList<int>());
}

void TestHeatTest::leavingEndsRun_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("byBack");
    QTest::newRow("back during a run") << true << true;
    QTest::newRow("another page during a run") << true << false;
    QTest::newRow("back without a run") << false << true;
    QTest::newRow("another page without a run") << false << false;
}

void TestHeatTest::leavingEndsRun()
{
    QFETCH(bool, started);
    QFETCH(bool, byBack);
    m_host->switchTo(BaseWidget::HeatTestPage);
    if (started) {
        m_page->form().pushButton_heatTest->click();
        m_bench->command(QStringLiteral("heatreport 1 33.33"));
        QTRY_COMPARE_WITH_TIMEOUT(temp(), QStringLiteral("33.33"), 10000);
    }
    const QString shown = temp();
    if (byBack) {
        m_page->form().pushButton_back->click();
        QCOMPARE(m_host->requests, QList<int>{BaseWidget::AdvancedMaintenancePage});
    } else {
        m_host->switchTo(BaseWidget::SettingPage);
    }
    QCOMPARE(m_log.pageModes(), started ? (QList<int>{1, 2}) : QList<int>{2});
    QTRY_VERIFY_WITH_TIMEOUT(!m_bench->framesOf(ELEC_HEAT_START).isEmpty()
                                 && m_bench->framesOf(ELEC_HEAT_START).last().data == QByteArray::fromHex("ff020ea6"),
                             10000);
    // Back on the page: ready, the last temperature kept.
    m_host->switchTo(BaseWidget::HeatTestPage);
    QCOMPARE(status(), QStringLiteral("准备"));
    QVERIFY(startEnabled());
    QCOMPARE(temp(), shown);
}

// Reports of another page's heating while this page is hidden.
void TestHeatTest::reportsWhileHiddenIgnored()
{
    m_host->switchTo(BaseWidget::HeatTestPage);
    m_bench->command(QStringLiteral("heatreport 1 31.11"));
    QTRY_COMPARE_WITH_TIMEOUT(temp(), QStringLiteral("31.11"), 10000);
    m_host->switchTo(BaseWidget::AdvancedMaintenancePage);
    m_bench->command(QStringLiteral("heatreport 1 32.22"));
    QTRY_VERIFY_WITH_TIMEOUT(boardtest::loggedText("elec").contains(QStringLiteral("temp:32.22")), 10000);
    m_host->switchTo(BaseWidget::HeatTestPage);
    // A later report shows; the one that came while hidden never did.
    m_bench->command(QStringLiteral("heatreport 2 33.33"));
    QTRY_COMPARE_WITH_TIMEOUT(temp(), QStringLiteral("33.33"), 10000);
    const QString log = boardtest::loggedText("main");
    QVERIFY(log.contains(QStringLiteral("Heat test temp:33.33")));
    QVERIFY(!log.contains(QStringLiteral("Heat test temp:32.22")));
    // Not heating: a status 2 shows the temperature but no end of a run.
    QCOMPARE(status(), QStringLiteral("准备"));
}

void TestHeatTest::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    const Ui_HeatTestWidget& f = m_page->form();
    QCOMPARE(QStringList({f.label->text(), f.pushButton_heatTest->text(), f.label_15->text(),
                          f.label_heat_status->text(), f.pushButton_back->caption()}),
             QStringList({"Heating Test", "Temp. Test", "Thermal Temp.", "Ready", "Back"}));
    QCOMPARE(QStringList({QCoreApplication::translate("QObject", "准备"), QCoreApplication::translate("QObject", "加热中..."),
                          QCoreApplication::translate("QObject", "加热完成"),
                          QCoreApplication::translate("QObject", "请插入检测卡再进行温控测试")}),
             QStringList({"Ready", "Heating...", "Heating complete.", "Insert a test cartridge for thermal test."}));
    // A run started shows its state in English.
    m_host->switchTo(BaseWidget::HeatTestPage);
    m_page->form().pushButton_heatTest->click();
    QCOMPARE(status(), QStringLiteral("Heating..."));
}

// A page built and destroyed while the link calls the heater callbacks:
// a report never reaches a page that is gone.
void TestHeatTest::pageGoesWhileReportsCome()
{
    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    QThread* link = QThread::create([&] {
        while (!stop) {
            board()->CallFuntion(HeatTestOP, WidgetParam{QStringLiteral("1"), QStringLiteral("30.00")});
            ++calls;
        }
    });
    link->start();
    QTRY_VERIFY_WITH_TIMEOUT(calls > 0, 10000);
    for (int i = 0; i < 300; ++i) {
        // Hidden: each call only looks at the page, and no hand-over piles up.
        delete new HeatTestWidget(m_host.get());
    }
    const int before = calls;
    QTRY_VERIFY_WITH_TIMEOUT(calls > before + 100, 10000);
    stop = true;
    link->wait();
    delete link;
}

void TestHeatTest::mainWindowRegistersPage()
{
    m_host->hide();
    const auto restore = qScopeGuard([this] {
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
    });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.page(BaseWidget::HeatTestPage));
    QVERIFY(window.page(BaseWidget::HeatTestPage)->inherits("HeatTestWidget"));
    // The road of an engineer with the extended code: page 29's tile. The
    // window's first page took the level the test case granted.
    window.slotSwithPage(BaseWidget::HeatTestPage, QVariant());
    QVERIFY(window.getStackCurWidget() != int(BaseWidget::HeatTestPage));
    AccessLevel::grant(AccessLevel::Extended);
    window.slotSwithPage(BaseWidget::AdvancedMaintenancePage, 1);
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::AdvancedMaintenancePage));
    window.page(BaseWidget::AdvancedMaintenancePage)->findChild<QAbstractButton*>("pushButton_heat_test")->click();
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::HeatTestPage));
    window.hide();
    AccessLevel::grant(AccessLevel::Extended);
}

TQ_TEST_MAIN(TestHeatTest)
#include "tst_heattest.moc"
