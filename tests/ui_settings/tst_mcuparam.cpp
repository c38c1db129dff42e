// The control-board parameter page: the pump periods and LED brightness
// values of the parameter block the main-board link last received from the
// simulated board, written as the page writes them, refreshed only by a
// show, and nothing sent to the board.

#include "boardfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "ElecBox/electhreadctrl.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/mcuparamwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

using boardtest::Bench;
using samplepages::PageHost;

namespace {

// Shortcut to the frame object inside the link singleton. It belongs to the singleton and must not
// be deleted.
ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// Used on the log text: a count taken before an action and another after it show whether the
// action wrote a new line.
int countOf(const QString& text, const QString& part)
{
    return text.count(part);
}

} // namespace

// The page is tested against a simulated board. boardBlock() changes the board's values and waits
// until the link has them, reshow() makes the page read them from the link, and pumpTexts() and
// ledTexts() collect what it shows. The link is started by the first test that needs it and then
// keeps running, which is why beforeAnyBlock() has to stay the first test.
class TestMcuParam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void beforeAnyBlock(); // first: the link has not started
    void form();
    void pumpPeriods_data();
    void pumpPeriods();
    void ledBrightness();
    void blockReceivedWhileOpenShowsAtNextShow();
    void sendsNothing();
    void backAsksForAdvancedMaintenance();
    void englishTexts();
    void mainWindowRegistersPage();

private:
    void startLink();
    // The board's block holds these values and the link has received it.
    void boardBlock(const QList<int>& pumps, const QList<int>& leds);
    QStringList pumpTexts() const;
    QStringList ledTexts() const;
    // Shows the page anew and waits for its fill (the "showElecParam" log line).
    void reshow();

    std::unique_ptr<Bench> m_bench;
    std::unique_ptr<PageHost> m_host;
    McuParamWidget* m_page = nullptr;
    // Set once the link has finished its start-up. From then on startLink() does nothing, and
    // cleanupTestCase() knows that there is a thread to stop.
    bool m_linkUp = false;
};

void TestMcuParam::initTestCase()
{
    spdlog_init();
    AccessLevel::grant(AccessLevel::Extended);
    m_bench = std::make_unique<Bench>();
    m_host = std::make_unique<PageHost>();
    m_page = new McuParamWidget(m_host.get());
    m_host->add(BaseWidget::McuParamPage, m_page);
    // An empty page is enough here: Back needs a target to land on, and reshow() needs another
    // page to switch to.
    m_host->add(BaseWidget::AdvancedMaintenancePage, new BaseWidget(m_host.get()));
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestMcuParam::cleanupTestCase()
{
    // The order matters. The host and its page go first, then the link's thread stops, and only
    // then does the bench with the simulated board go, so the link does not run on without its
    // board. Logging ends last.
    m_host.reset();
    if (m_linkUp)
        ElecThreadCtrl::getInstance()->stopThread();
    m_bench.reset();
    spdlog_deinit();
}

void TestMcuParam::init()
{
    m_host->hideAll();
}

// Safe to call from any test, as only the first successful call starts the thread.
void TestMcuParam::startLink()
{
    if (m_linkUp)
        return;
    ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
    // startThread() does not wait for the board, so the link's own sign that it is initialised is
    // polled for up to 20 seconds. On a timeout the macro returns here and m_linkUp stays false.
    QTRY_VERIFY_WITH_TIMEOUT(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(), 20000);
    m_linkUp = true;
}

// Sets the board's values one by one, has the link fetch the block, and returns once the link
// holds them. The list position is the index in the block: pumps {65535, 1234, 0, 999} send "param
// pumpOscPeriod 0 65535" up to "param pumpOscPeriod 3 999". An empty list leaves that group as it
// was.
void TestMcuParam::boardBlock(const QList<int>& pumps, const QList<int>& leds)
{
    startLink();
    for (int i = 0; i < pumps.size(); ++i)
        m_bench->sim()->command(QStringLiteral("param pumpOscPeriod %1 %2").arg(i).arg(pumps.at(i)));
    for (int i = 0; i < leds.size(); ++i)
        m_bench->sim()->command(QStringLiteral("param ledFbBrightness %1 %2").arg(i).arg(leds.at(i)));
    // Has to come before the request below, so that the block the board sends back already holds
    // the new values.
    m_bench->settled();
    board()->getElecParamCmd();
    // The answer arrives on the link's side some time after the request, so the received block is
    // polled. Each try works on one local copy of it and compares just the values passed in; the
    // others are ignored.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 const McuParamBlock b = board()->getElecParam();
                                 for (int i = 0; i < pumps.size(); ++i)
                                     if (b.pumpOscPeriod[i] != pumps.at(i))
                                         return false;
                                 for (int i = 0; i < leds.size(); ++i)
                                     if (b.ledFbBrightness[i] != leds.at(i))
                                         return false;
                                 return true;
                             }()),
                             10000);
}

QStringList TestMcuParam::pumpTexts() const
{
    QStringList out;
    for (int i = 1; i <= 4; ++i) {
        auto* e = m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_pump%1_per").arg(i));
        out << (e ? e->text() : QStringLiteral("<none>"));
    }
    return out;
}

QStringList TestMcuParam::ledTexts() const
{
    QStringList out;
    for (int k = 1; k <= 10; ++k) {
        auto* e = m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_led%1_light").arg(k));
        out << (e ? e->text() : QStringLiteral("<none>"));
    }
    return out;
}

// The page fills its fields when it is shown, so it must be left first; switching to a page that
// is already open might not count as a show.
void TestMcuParam::reshow()
{
    m_host->switchTo(BaseWidget::AdvancedMaintenancePage);
    // Counted after leaving and before showing, so the wait below ends with the line written by
    // this show and not with an older one.
    const int before = countOf(boardtest::loggedText("main"), QStringLiteral("showElecParam"));
    m_host->switchTo(BaseWidget::McuParamPage);
    QTRY_VERIFY_WITH_TIMEOUT(countOf(boardtest::loggedText("main"), QStringLiteral("showElecParam")) > before, 10000);
}

void TestMcuParam::beforeAnyBlock()
{
    // Guards the position of this test: once the link runs, a block may have arrived and the zeros
    // below would prove nothing.
    QVERIFY(!ElecThreadCtrl::getInstance()->isRunning());
    // With "x" in every field, the zeros checked below can only come from the page's fill and not
    // from texts the form started with.
    for (QLineEdit* e : m_page->findChildren<QLineEdit*>())
        e->setText(QStringLiteral("x"));
    reshow();
    // With no block received the values count as 0. Pumps show it with one decimal and LEDs as a
    // whole number.
    QCOMPARE(pumpTexts(), QStringList({"0.0", "0.0", "0.0", "0.0"}));
    QCOMPARE(ledTexts(), QStringList({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
}

void TestMcuParam::form()
{
    const Ui_McuParamWidget& f = m_page->form();
    QCOMPARE(m_page->size(), QSize(800, 1064));
    QCOMPARE(f.label_15->text(), QStringLiteral("底层参数"));
    QCOMPARE(f.label_15->geometry(), QRect(30, 30, 741, 40));
    QCOMPARE(f.groupBox->title(), QStringLiteral("泵参数"));
    QCOMPARE(f.groupBox->geometry(), QRect(20, 110, 751, 171));
    QCOMPARE(f.groupBox_2->title(), QStringLiteral("LED参数"));
    QCOMPARE(f.groupBox_2->geometry(), QRect(20, 290, 751, 361));
    QCOMPARE(f.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(f.pushButton_back->geometry(), QRect(270, 940, 224, 64));
    QStringList pumpCaptions;
    for (const char* name : {"label", "label_2", "label_3", "label_4"})
        pumpCaptions << m_page->findChild<QLabel*>(QLatin1String(name))->text();
    QCOMPARE(pumpCaptions, QStringList({"泵1周期", "泵2周期", "泵3周期", "泵4周期"}));
    for (int k = 1; k <= 10; ++k) {
        // The first four labels belong to the pumps, so the caption of LED k is label_(4 + k): LED
        // 1 has label_5 and LED 10 has label_14.
        auto* label = m_page->findChild<QLabel*>(QStringLiteral("label_%1").arg(4 + k));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("LED%1亮度").arg(k));
        auto* field = m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_led%1_light").arg(k));
        QVERIFY(field);
        // Odd LEDs on the left, even ones on the right, one pair a row.
        m_host->switchTo(BaseWidget::McuParamPage);
        // Read only after the page is shown, when the layouts have placed the fields. The point is
        // mapped to the page, so fields with different parents can be compared.
        const QPoint at = field->mapTo(m_page, QPoint(0, 0));
        // The top field of the same column serves as reference: LED 7 must share its x with LED 1,
        // and LED 8 with LED 2.
        auto* first = m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_led%1_light").arg(k % 2 ? 1 : 2));
        QCOMPARE(at.x(), first->mapTo(m_page, QPoint(0, 0)).x());
        // An even LED must also stand to the right of the odd one before it, such as LED 8 to the
        // right of LED 7.
        if (k % 2 == 0)
            QVERIFY(at.x() > m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_led%1_light").arg(k - 1))
                                 ->mapTo(m_page, QPoint(0, 0)).x());
    }
}

// The page shows a period divided by 1000, rounded to the nearest tenth. 1234 is 1.234 and shows
// "1.2", 1649 shows "1.6", and 999 shows "1.0", where cutting off the digits would give "0.9".
// 65535 is the largest value 16 bits can hold.
void TestMcuParam::pumpPeriods_data()
{
    QTest::addColumn<QList<int>>("periods");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("largest and rounded down") << QList<int>{65535, 1234, 0, 999}
                                              << QStringList{"65.5", "1.2", "0.0", "1.0"};
    QTest::newRow("whole and tenths") << QList<int>{60000, 1500, 1649, 100}
                                      << QStringList{"60.0", "1.5", "1.6", "0.1"};
}

void TestMcuParam::pumpPeriods()
{
    QFETCH(QList<int>, periods);
    QFETCH(QStringList, shown);
    // The empty list leaves the LED values alone; this test looks at the pumps only.
    boardBlock(periods, {});
    reshow();
    QCOMPARE(pumpTexts(), shown);
}

void TestMcuParam::ledBrightness()
{
    // LED k shows value k - 1; the eleventh value is not shown.
    boardBlock({}, {1, 22, 333, 4444, 55555, 65535, 0, 7, 80, 909, 1111});
    reshow();
    // Brightness values appear as plain whole numbers, without the division used for the pumps.
    // The ten expected texts are the first ten of the eleven values sent.
    QCOMPARE(ledTexts(), QStringList({"1", "22", "333", "4444", "55555", "65535", "0", "7", "80", "909"}));
}

void TestMcuParam::blockReceivedWhileOpenShowsAtNextShow()
{
    boardBlock({1000, 2000, 3000, 4000}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    reshow();
    QCOMPARE(pumpTexts(), QStringList({"1.0", "2.0", "3.0", "4.0"}));
    // The number of fills so far. It must not grow while the page stays open, whatever the link
    // receives.
    const int fills = countOf(boardtest::loggedText("main"), QStringLiteral("showElecParam"));
    // A new block while the page is open: the link has it, the page not yet.
    boardBlock({5000, 6000, 7000, 8000}, {11, 21, 31, 41, 51, 61, 71, 81, 91, 101});
    // boardBlock() has run the event loop while waiting, so a page that refreshed on arrival would
    // have had the chance to change by now.
    QCOMPARE(pumpTexts(), QStringList({"1.0", "2.0", "3.0", "4.0"}));
    QCOMPARE(ledTexts().first(), QStringLiteral("10"));
    QCOMPARE(countOf(boardtest::loggedText("main"), QStringLiteral("showElecParam")), fills);
    reshow();
    QCOMPARE(pumpTexts(), QStringList({"5.0", "6.0", "7.0", "8.0"}));
    QCOMPARE(ledTexts(), QStringList({"11", "21", "31", "41", "51", "61", "71", "81", "91", "101"}));
}

void TestMcuParam::sendsNothing()
{
    startLink();
    int sent = 0;
    // The direct connection runs the lambda in the thread that emits the signal, so the thread
    // check tells who is sending. The link's own traffic comes from its thread and is ignored;
    // only what the page sends from the GUI thread counts. A queued connection would run every
    // call in the GUI thread and count them all. It also means that sent is only touched by one
    // thread and needs no lock.
    const QMetaObject::Connection c = connect(board(), &ElecFrame::sendDataSig, this, [&](QByteArray, bool) {
        if (QThread::currentThread() == qApp->thread())
            ++sent;
    }, Qt::DirectConnection);
    reshow();
    m_page->form().pushButton_back->click();
    // The link goes on sending after this test, so the connection has to end before the local
    // counter it refers to is gone.
    disconnect(c);
    QCOMPARE(sent, 0);
}

void TestMcuParam::backAsksForAdvancedMaintenance()
{
    m_host->switchTo(BaseWidget::McuParamPage);
    m_page->form().pushButton_back->click();
    // Exactly one request is expected, and the line below checks that the host followed it.
    QCOMPARE(m_host->requests, QList<int>{BaseWidget::AdvancedMaintenancePage});
    QCOMPARE(m_host->current, int(BaseWidget::AdvancedMaintenancePage));
}

void TestMcuParam::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Also runs when a comparison fails and returns early, so the page does not stay in English
    // for the next test.
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    const Ui_McuParamWidget& f = m_page->form();
    QCOMPARE(QStringList({f.label_15->text(), f.groupBox->title(), f.groupBox_2->title(), f.pushButton_back->caption()}),
             QStringList({"Base parameters", "Pressure Pump Information", "LED Information", "Back"}));
    QStringList pumps;
    for (const char* name : {"label", "label_2", "label_3", "label_4"})
        pumps << m_page->findChild<QLabel*>(QLatin1String(name))->text();
    QCOMPARE(pumps, QStringList({"Pump 1 Cycle", "Pump 2 Cycle", "Pump 3 Cycle", "Pump 4 Cycle"}));
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("label_%1").arg(4 + k))->text(),
                 QStringLiteral("LED %1 Brightness").arg(k));
}

void TestMcuParam::mainWindowRegistersPage()
{
    m_host->hide();
    // Declared before the window, so it runs after the window has been destroyed. It then ties the
    // dialog singleton to the host again and shows the host, on a failed check too.
    const auto restore = qScopeGuard([this] {
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
    });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.page(BaseWidget::McuParamPage));
    QVERIFY(window.page(BaseWidget::McuParamPage)->inherits("McuParamWidget"));
    // The road of an engineer with the extended code: page 29's tile. The
    // window's first page took the level the test case granted.
    window.slotSwithPage(BaseWidget::McuParamPage, QVariant());
    // Without the access level the window refuses the page. Only the fact that it did not open is
    // checked, not where the window stands instead.
    QVERIFY(window.getStackCurWidget() != int(BaseWidget::McuParamPage));
    AccessLevel::grant(AccessLevel::Extended);
    window.slotSwithPage(BaseWidget::AdvancedMaintenancePage, 1);
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::AdvancedMaintenancePage));
    // The last step goes through the tile itself, which shows that the tile is connected to the
    // page and that the level still holds at that point.
    window.page(BaseWidget::AdvancedMaintenancePage)->findChild<QAbstractButton*>("pushButton_mcu_param")->click();
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::McuParamPage));
    window.hide();
    // Puts back the level that initTestCase() granted, since moving about in the window may have
    // used it up.
    AccessLevel::grant(AccessLevel::Extended);
}

TQ_TEST_MAIN(TestMcuParam)
#include "tst_mcuparam.moc"
