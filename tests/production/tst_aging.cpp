// The ageing runs. The service on its own, its step pauses counted instead of
// slept (so a run of 180000 steps takes moments) and the frames put into the
// board link's queue at chosen steps: a file at every 90000th step that took
// a frame and one at the end, named with the serial number's letters and
// digits; a frame fault or a pulled card ends the run. Then the ageing tab
// of the production menu against the simulated board through the real link:
// the hours rule, the card checks, the countdown, the outcome in the
// production record.

#include "boardfixture.h"
#include "queuedspy.h"
#include "SyntheticFrames.h"
#include "TestKeys.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "Util/Production/aging.h"
#include "Util/Production/pooltask.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Setting/Production/agingwidget.h"
#include "Widget/Setting/Production/productionmain.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <atomic>
#include <functional>

using boardtest::Bench;
using samplepages::PageHost;

namespace {

ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// While set, the pauses of pool threads are counted, not slept; the hook
// sees each pause's number (from 1) in the pool thread.
std::atomic<bool> g_fast{false};
std::atomic<int> g_pauses{0};
std::function<void(int)> g_hook;

void countingSleeper(unsigned ms)
{
    if (g_fast && QThread::currentThread()->objectName() == QLatin1String("Thread (pooled)")) {
        const int n = ++g_pauses;
        if (g_hook)
            g_hook(n);
        return;
    }
    Config::msSleep(ms);
}

SampleRawData goodFrame(int index)
{
    return tqtest::SyntheticFrames::plainFrame(5, index);
}

SampleRawData ledFaultFrame(int index)
{
    SampleRawData f = tqtest::SyntheticFrames::plainFrame(5, index);
    for (int& v : f.ledList)
        v = 30000;
    return f;
}

QStringList agingFiles()
{
    QStringList names = QDir(AppPaths::appPath(QStringLiteral("selfCheckFile/Production")))
                            .entryList({QStringLiteral("AGING_*")}, QDir::Files, QDir::Name);
    return names;
}

// The kinds and indexes of the files, in index order.
QStringList fileTails()
{
    QStringList tails;
    for (const QString& n : agingFiles()) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^AGING_[A-Za-z0-9]*_\\d{8}_\\d{6}_(.*)\\.csv$")).match(n);
        tails << (m.hasMatch() ? m.captured(1) : n);
    }
    tails.sort();
    return tails;
}

} // namespace

class TestAging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // The service alone.
    void filesAtStepsThatTookFrames_data();
    void filesAtStepsThatTookFrames();
    void fileNameKeepsLettersAndDigits();
    void stops_data();
    void stops();
    void hoursOutsideRefused_data();
    void hoursOutsideRefused();
    // The tab against the board.
    void hoursRule_data();
    void hoursRule();
    void normalWithoutCard();
    void foreignCardResultIgnored();
    void countdownThenPull_data();
    void countdownThenPull();
    void highTempPasses();
    void normalFaultFails();
    void cardCheckWaitEnds();

private:
    void openTab();
    void setCard(bool in);
    QString runService(AgingType type, int hours, std::function<void(int)> hook);
    // Clicks a row's button; the first message box that comes is answered
    // and its text kept in m_box.
    void clickRow(StatusButton* row, bool answerBoxes = true);
    QString label() const { return m_page->form().label_status->text(); }

    std::unique_ptr<Bench> m_bench;
    std::unique_ptr<PageHost> m_host;
    ProductionMain* m_menu = nullptr;
    AgingWidget* m_page = nullptr;
    QStringList m_boxes;
    QTimer m_boxPoll;
};

void TestAging::initTestCase()
{
    spdlog_init();
    // Before any link thread runs.
    BoardTiming::setSleeper(countingSleeper);
    m_boxPoll.setInterval(5);
    connect(&m_boxPoll, &QTimer::timeout, this, [this] {
        const QString text = samplepages::okBoxText();
        if (text.isEmpty())
            return;
        m_boxes << text;
        samplepages::pressOk();
    });
}

void TestAging::cleanupTestCase()
{
    m_host.reset();
    if (m_bench) {
        ElecThreadCtrl::getInstance()->stopThread();
        m_bench.reset();
    }
    BoardTiming::setSleeper({});
    spdlog_deinit();
}

void TestAging::init()
{
    g_fast = false;
    g_pauses = 0;
    g_hook = nullptr;
    m_boxes.clear();
    QDir(AppPaths::appPath(QStringLiteral("selfCheckFile/Production"))).removeRecursively();
}

void TestAging::cleanup()
{
    m_boxPoll.stop();
    g_fast = false;
}

QString TestAging::runService(AgingType type, int hours, std::function<void(int)> hook)
{
    g_hook = std::move(hook);
    g_fast = true;
    QString result;
    runPoolTask([&] { result = Aging::getInstance()->startAging(type, hours); });
    g_fast = false;
    g_hook = nullptr;
    return result;
}

void TestAging::filesAtStepsThatTookFrames_data()
{
    // Pause 1 is the start's; the pause after step k is number k + 1, so a
    // frame put in at pause k is taken by step k.
    QTest::addColumn<QList<int> >("framesAt");
    QTest::addColumn<QStringList>("tails");
    QTest::newRow("steps 90000 and 180000 take frames")
        << QList<int>{1, 90000, 180000}
        << QStringList{"High_Temp_0", "High_Temp_1", "High_Temp_2"};
    QTest::newRow("step 90000 takes none") << QList<int>{1, 180000} << QStringList{"High_Temp_0", "High_Temp_1"};
    QTest::newRow("no frame at all") << QList<int>{} << QStringList{"High_Temp_0"};
}

void TestAging::filesAtStepsThatTookFrames()
{
    QFETCH(QList<int>, framesAt);
    QFETCH(QStringList, tails);
    QVERIFY(tqtest::provisionTestKeys());
    TestVarSingleton::getInstance()->cardStatus = 1;
    const QString result = runService(AgingHighTemp, 1, [framesAt](int n) {
        if (framesAt.contains(n))
            board()->setDataToQueue(goodFrame(n));
    });
    QCOMPARE(result, QString());
    QCOMPARE(fileTails(), tails);
    // 180000 steps, the start's pause and the stop's.
    QCOMPARE(int(g_pauses), 180000 + 2);
}

void TestAging::fileNameKeepsLettersAndDigits()
{
    const QDateTime when(QDate(2026, 7, 3), QTime(9, 5, 7));
    QCOMPARE(Aging::fileName(AgingNormal, 0, QStringLiteral("TQ-310/../ x9"), when),
             QStringLiteral("AGING_TQ310x9_20260703_090507_Normal_Temp_0.csv"));
    QCOMPARE(Aging::fileName(AgingHighTemp, 2, QStringLiteral("SN12"), when),
             QStringLiteral("AGING_SN12_20260703_090507_High_Temp_2.csv"));

    // The service takes the serial number from the settings file.
    QVERIFY(tqtest::provisionTestKeys());
    tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {QStringLiteral("A1-B2 /C3")},
                         AppPaths::settingsFile());
    TestVarSingleton::getInstance()->cardStatus = 1;
    runService(AgingHighTemp, 1, {});
    const QStringList files = agingFiles();
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^AGING_A1B2C3_\\d{8}_\\d{6}_High_Temp_0\\.csv$")).match(files.first()).hasMatch(),
             qPrintable(files.first()));
    tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {QString()}, AppPaths::settingsFile());
}

void TestAging::stops_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("fault");
    QTest::addColumn<int>("pullAt");
    QTest::addColumn<QString>("result");
    QTest::newRow("normal: a frame fault") << int(AgingNormal) << true << 0 << QStringLiteral("E003.2");
    QTest::newRow("normal: card pulled") << int(AgingNormal) << false << 200 << QStringLiteral("中途拔卡");
    QTest::newRow("high: card pulled") << int(AgingHighTemp) << false << 200 << QStringLiteral("中途拔卡");
    // The high-temperature run does not check frames.
    QTest::newRow("high: faulty frames pass") << int(AgingHighTemp) << true << 0 << QString();
    QTest::newRow("normal: good frames pass") << int(AgingNormal) << false << 0 << QString();
}

void TestAging::stops()
{
    QFETCH(int, type);
    QFETCH(bool, fault);
    QFETCH(int, pullAt);
    QFETCH(QString, result);
    QVERIFY(tqtest::provisionTestKeys());
    TestVarSingleton::getInstance()->cardStatus = 1;
    const QString got = runService(AgingType(type), 1, [fault, pullAt](int n) {
        if (n % 10 == 1)
            board()->setDataToQueue(fault ? ledFaultFrame(n) : goodFrame(n));
        if (pullAt && n == pullAt)
            TestVarSingleton::getInstance()->cardStatus = 0;
    });
    QCOMPARE(got, result);
    if (result.isEmpty()) {
        QCOMPARE(int(g_pauses), 180000 + 2);
    } else {
        // Ended at once, the board stopped and the last file written.
        QVERIFY(g_pauses < 1000);
        QCOMPARE(fileTails().size(), 1);
        if (fault)
            QCOMPARE(Aging::getInstance()->lastErrorCode(), result);
    }
    QCOMPARE(board()->getAllChRawList().size(), 0);
}

void TestAging::hoursOutsideRefused_data()
{
    QTest::addColumn<int>("hours");
    QTest::newRow("under one hour") << 0;
    QTest::newRow("past 999 hours") << 1000;
}

void TestAging::hoursOutsideRefused()
{
    QFETCH(int, hours);
    TestVarSingleton::getInstance()->cardStatus = 1;
    QCOMPARE(runService(AgingHighTemp, hours, {}), QStringLiteral("高温老化时间设置有误"));
    QCOMPARE(int(g_pauses), 0);
    QVERIFY(agingFiles().isEmpty());
}

void TestAging::openTab()
{
    if (!m_bench) {
        m_bench = std::make_unique<Bench>();
        QVERIFY(tqtest::provisionTestKeys());
        ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
        QTRY_VERIFY_WITH_TIMEOUT(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(), 20000);
        m_host = std::make_unique<PageHost>();
        m_menu = new ProductionMain(m_host.get());
        m_host->add(BaseWidget::ProductionMainPage, m_menu);
        m_host->add(BaseWidget::SettingPage, new BaseWidget(m_host.get()));
        m_page = m_menu->findChild<AgingWidget*>();
        QVERIFY(m_page);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    }
    QVERIFY(tqtest::provisionTestKeys());
    StatusSave::getInstance()->saveProStatus(ProductionStatus());
    m_host->switchTo(BaseWidget::SettingPage);
    m_host->switchTo(BaseWidget::ProductionMainPage);
    m_menu->form().tabWidget->setCurrentWidget(m_page);
    QTRY_VERIFY(m_page->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->reportsEnded(), 20000);
    m_bench->sim()->clearRecords();
    m_page->form().label_status->setText(QString());
    TestVarSingleton::getInstance()->devState = 1;
    m_boxPoll.start();
}

void TestAging::setCard(bool in)
{
    m_bench->command(in ? QStringLiteral("insert") : QStringLiteral("pull"));
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus != 0, in, 10000);
}

void TestAging::clickRow(StatusButton* row, bool)
{
    row->form().pushButton->click();
}

void TestAging::hoursRule_data()
{
    QTest::addColumn<QString>("hours");
    // Past 999 hours; 596524 hours of seconds overflow an int.
    for (const char* h : {"0", "-1", "abc", "0.5", "1.5", "", "1000", "596524", "2147483647"})
        QTest::newRow(h) << QString::fromLatin1(h);
}

void TestAging::hoursRule()
{
    QFETCH(QString, hours);
    openTab();
    setCard(true);
    m_page->form().lineEdit_high->setText(hours);
    clickRow(m_page->form().widget_high_aging);
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{QStringLiteral("高温老化时间设置有误")}, 10000);
    QTRY_VERIFY(m_menu->isEnabled());
    QCOMPARE(StatusSave::getInstance()->getProStatus().highTempAging, quint8(0));
    QCOMPARE(int(TestVarSingleton::getInstance()->devState), 1);
    QVERIFY(agingFiles().isEmpty());
    m_page->form().lineEdit_high->setText(QStringLiteral("8"));
}

void TestAging::normalWithoutCard()
{
    openTab();
    setCard(false);
    clickRow(m_page->form().widget_normal_aging);
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{QStringLiteral("请插入检测卡再进行常温老化")}, 10000);
    QTRY_VERIFY(m_menu->isEnabled());
    QVERIFY(m_bench->framesOf(ELEC_CHECK_CARD).isEmpty());
}

void TestAging::foreignCardResultIgnored()
{
    openTab();
    // Another page's card check ends while this tab is idle.
    emit CheckCardThread::getInstance()->sigCheckCardEnd(QString());
    emit CheckCardThread::getInstance()->sigCheckCardEnd(QStringLiteral("E013:x"));
    QCoreApplication::processEvents();
    QVERIFY(samplepages::okBoxText().isEmpty());
    QVERIFY(m_boxes.isEmpty());
}

void TestAging::countdownThenPull_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<int>("seconds");
    QTest::newRow("1 hour") << "1" << 3600;
    QTest::newRow("999 hours, the longest") << "999" << 3596400;
}

void TestAging::countdownThenPull()
{
    QFETCH(QString, hours);
    QFETCH(int, seconds);
    const QString left = QStringLiteral("高温老化中,剩余时间 %1 秒");
    openTab();
    setCard(true);
    m_page->form().lineEdit_high->setText(hours);
    // The run holds the click's handling until it ends: what happens during
    // it is seen and done from a timer.
    QStringList seen;
    bool menuEnabled = true;
    int devState = 0;
    QString rowValue;
    bool pulled = false;
    QTimer watch;
    watch.setInterval(1);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (seen.isEmpty() || seen.last() != label())
            seen << label();
        if (!pulled && label() == left.arg(seconds - 1)) {
            pulled = true;
            menuEnabled = m_menu->isEnabled();
            devState = TestVarSingleton::getInstance()->devState;
            rowValue = m_page->form().widget_high_aging->form().label_value->text();
            m_bench->sim()->command(QStringLiteral("pull"));
            // The run looks at the card on the frames it takes.
            QTimer::singleShot(50, this, [] { board()->setDataToQueue(goodFrame(1)); });
        }
    });
    watch.start();
    clickRow(m_page->form().widget_high_aging);
    QTRY_COMPARE_WITH_TIMEOUT(label(), QStringLiteral("老化完成"), 30000);
    watch.stop();
    QVERIFY(pulled);
    QVERIFY(!menuEnabled);
    QCOMPARE(devState, 2);
    QCOMPARE(rowValue, QStringLiteral("高温老化中"));
    const int first = seen.indexOf(left.arg(seconds));
    QVERIFY(first >= 0);
    QCOMPARE(seen.value(first + 1), left.arg(seconds - 1));
    QCOMPARE(m_page->form().widget_high_aging->form().label_value->text(), QStringLiteral("高温老化失败;中途拔卡"));
    QCOMPARE(m_page->form().widget_high_aging->form().label_status->text(), QStringLiteral("FAIL"));
    QCOMPARE(StatusSave::getInstance()->getProStatus().highTempAging, quint8(StatusButton::BtnFail));
    QCOMPARE(int(TestVarSingleton::getInstance()->devState), 1);
    QVERIFY(m_menu->isEnabled());
    QVERIFY(!m_bench->framesOf(ELEC_CHECK_CARD).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_bench->framesOf(ELEC_SAMPLE_STOP).isEmpty(), 10000);
    QCOMPARE(fileTails(), QStringList{QStringLiteral("High_Temp_0")});
    QVERIFY(m_boxes.isEmpty());
}

void TestAging::highTempPasses()
{
    openTab();
    setCard(true);
    m_page->form().lineEdit_high->setText(QStringLiteral("1"));
    g_fast = true;
    clickRow(m_page->form().widget_high_aging);
    QTRY_COMPARE_WITH_TIMEOUT(label(), QStringLiteral("老化完成"), 30000);
    g_fast = false;
    QCOMPARE(m_page->form().widget_high_aging->form().label_value->text(), QStringLiteral("高温老化成功;"));
    QCOMPARE(m_page->form().widget_high_aging->form().label_status->text(), QStringLiteral("PASS"));
    QCOMPARE(StatusSave::getInstance()->getProStatus().highTempAging, quint8(StatusButton::BtnPass));
    QCOMPARE(StatusSave::getInstance()->getProStatus().normalAging, quint8(0));
    // No card check and no add-sample box.
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(!fileTails().isEmpty());
    QCOMPARE(int(TestVarSingleton::getInstance()->devState), 1);
}

void TestAging::normalFaultFails()
{
    // The board's test frames (no card liquid: LEDs far above the limit)
    // fail the frame check.
    openTab();
    setCard(true);
    clickRow(m_page->form().widget_normal_aging);
    QTRY_COMPARE_WITH_TIMEOUT(label(), QStringLiteral("老化完成"), 30000);
    QCOMPARE(m_boxes, QStringList{QStringLiteral("请加样,然后点击确定开始老化")});
    QCOMPARE(m_page->form().widget_normal_aging->form().label_value->text(), QStringLiteral("常温老化失败;E003.2"));
    QCOMPARE(StatusSave::getInstance()->getProStatus().normalAging, quint8(StatusButton::BtnFail));
    QVERIFY(!m_bench->framesOf(ELEC_TEST_START).isEmpty());
    QVERIFY(!m_bench->framesOf(ELEC_TEST_STOP).isEmpty());
    QCOMPARE(fileTails(), QStringList{QStringLiteral("Normal_Temp_0")});
}

void TestAging::cardCheckWaitEnds()
{
    // The check's result comes while the tab is hidden: it is not taken, and
    // the wait ends by itself.
    openTab();
    setCard(true);
    bool hid = false;
    QTimer watch;
    watch.setInterval(1);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!hid && label() == QStringLiteral("常温老化,正在检卡")) {
            hid = true;
            m_host->switchTo(BaseWidget::SettingPage);
        }
    });
    watch.start();
    tqtest::QueuedSpy ended(CheckCardThread::getInstance(), &CheckCardThread::sigCheckCardEnd);
    clickRow(m_page->form().widget_normal_aging);
    QTRY_COMPARE_WITH_TIMEOUT(label(), QStringLiteral("常温老化,超时"), 30000);
    QVERIFY(hid);
    QCOMPARE(ended.size(), 1);
    QTRY_VERIFY(m_menu->isEnabled());
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(StatusSave::getInstance()->getProStatus().normalAging, quint8(0));
    QVERIFY(m_bench->framesOf(ELEC_TEST_START).isEmpty());
    QVERIFY(agingFiles().isEmpty());
}

TQ_TEST_MAIN(TestAging)
#include "tst_aging.moc"
