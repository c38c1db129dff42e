// The check tab of the production menu with a scripted driver, the real
// main-board link against the simulated board, the real card-check thread
// and the simulated camera: each check's card and calibration
// preconditions (the LED check reads the card before it looks at its
// calibration), what each outcome shows and stores (the pressure values in
// both outcomes, none of a check that measured nothing, the others on a pass
// only, scaled and clamped), the card
// check before the pump check, the menu disabled during a step and enabled
// on every path, and the stored values shown on show.

#include "pagefixture.h"

#include "Widget/Setting/Production/paramcheckwidget.h"
#include "log/Log.h"

#include <QScopeGuard>

using prodtest::Leds;
using prodtest::Pumps;

// The metatype lets a Script travel through QTest's data table, which stores its cells as
// QVariant. The Words alias is needed because QFETCH is a macro: the comma inside QPair<int, int>
// would split its type argument.
Q_DECLARE_METATYPE(prodtest::Script)
using Words = QList<QPair<int, int> >;

namespace {

const QString kCardBizy = QStringLiteral("BIZY0001");

// Offsets of the record's fields.
constexpr int kPressureValue = 15;
// Six 16-bit words precede it: 15 + 6 * 2 = 27. The offsets are odd, so the words are not aligned
// and the record has to be compared byte by byte.
constexpr int kHighTempPressureValue = 27;
constexpr int kNtcValue = 39;
constexpr int kLedValue = 41;
// The eleven LED words that init() fills end at 41 + 22 = 63, so ten bytes lie between them and
// the pump periods.
constexpr int kPumpPeriodValue = 73;

// Writes the low byte first, the way the record holds its words: 3045 (0x0BE5) becomes E5 0B and
// -1 becomes FF FF. The value goes through quint16 so that the shift works on an unsigned number.
void putWord(QByteArray& b, int at, qint16 v)
{
    b[at] = char(quint16(v) & 0xFF);
    b[at + 1] = char(quint16(v) >> 8);
}

} // namespace

// All test functions share one bench and one page, which live from initTestCase() to
// cleanupTestCase(). What a test changes in the stored record, the card fault or the script is put
// back by init(), which QTest runs before every data row.
class TestCheckPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void form();
    void refused_data();
    void refused();
    void ledCardReadBeforeCalibration_data();
    void ledCardReadBeforeCalibration();
    void outcomes_data();
    void outcomes();
    void storedValuesShownOnShow();
    void pumpCardCheckRefused_data();
    void pumpCardCheckRefused();

private:
    QString status() const { return m_page->form().label_status->text(); }
    StatusButton* rowOf(const QString& name) const;

    std::unique_ptr<prodtest::Bench> m_bench;
    // Fetched from the bench, so it must not be used once m_bench has been reset.
    ParamCheckWidget* m_page = nullptr;
    // Shared with the fake driver by pointer: a test writes the script here before it presses a
    // button and reads the calls afterwards. It has to stay at one address for as long as the page
    // can reach the driver.
    prodtest::Record m_rec;
    // The record as init() saved it. Tests copy it, change a few fields and compare the whole
    // result, so an unintended write to another field shows up too.
    ProductionStatus m_before;
};

void TestCheckPage::initTestCase()
{
    spdlog_init();
    QVERIFY2(qgetenv("LD_PRELOAD").contains("camsim"), "the simulated camera must be preloaded");
    m_bench = std::make_unique<prodtest::Bench>();
    QVERIFY(m_bench->linked());
    m_bench->build();
    m_page = m_bench->page<ParamCheckWidget>("tab_check");
    QVERIFY(m_page);
    m_page->setParamCheck(new prodtest::FakeCheck(&m_rec));
    // With the menu known, each recorded call also notes whether the menu was enabled at that
    // moment; outcomes() reads this back as menuEnabled.
    m_rec.menu = m_bench->menu;
    QVERIFY(QTest::qWaitForWindowExposed(&m_bench->host));
}

void TestCheckPage::cleanupTestCase()
{
    // The bench goes first, while the log that its page and threads may write to is still up.
    m_bench.reset();
    spdlog_deinit();
}

void TestCheckPage::init()
{
    CheckCardThread::getInstance()->blockSignals(false);
    // A card check left running by the previous row could still answer during this one, so the
    // thread has to end before the fault is cleared and the record rewritten.
    QTRY_VERIFY_WITH_TIMEOUT(!CheckCardThread::getInstance()->isRunning(), 30000);
    QVERIFY(m_bench->board.reportsEnded());
    m_bench->board.command(QStringLiteral("cardcheck none"));
    // Every calibration passed; values the checks must leave alone.
    ProductionStatus s = prodtest::allStatuses(0);
    // In the calibration and check bytes 1 is passed, 2 is failed and 0 is not done; the rows show
    // them as PASS, FAIL and NO.
    s.pressureCali = s.ntcCali = s.ledCali = s.pumpCali = 1;
    s.colorChk = 2;
    for (int i = 0; i < 6; ++i) {
        // These come back as text where a check measured nothing: 111 to 116 show as 1.11 to 1.16,
        // and -222 as -2.22.
        s.pressureValue[i] = qint16(111 + i);
        s.highTempPressureValue[i] = qint16(-222 - i);
    }
    s.ntcValue = 3333;
    for (int i = 0; i < 11; ++i)
        s.ledValue[i] = qint16(1000 + i);
    s.reservedValue[0] = 7;
    // Five periods although the page shows four pumps, and likewise eleven LED values for ten
    // shown. The extra word must survive a check unchanged.
    for (int i = 0; i < 5; ++i)
        s.pumpPeriodValue[i] = qint16(400 + i);
    s.qrcodeCardChk[0] = 1;
    QVERIFY(StatusSave::getInstance()->saveProStatus(s));
    m_before = s;
    m_rec.calls.clear();
    m_rec.script = prodtest::Script();
    // Leaving the tab and coming back makes the page load the record just saved. Without the
    // detour through tab 0 the tab could already be current, and no new show would happen.
    m_bench->showTab(0);
    m_bench->showTab(1);
    QVERIFY(m_page->isVisible());
    QVERIFY(m_bench->menu->isEnabled());
}

// Maps the step names of the data tables to rows. Any name other than the first four gives the
// pump row, so the spelling in the tables has to match exactly.
StatusButton* TestCheckPage::rowOf(const QString& name) const
{
    const Ui_ParamCheckWidget& f = m_page->form();
    if (name == "pressure")
        return f.widget_pressureChk;
    if (name == "highpressure")
        return f.widget_hTempPressureChk;
    if (name == "ntc")
        return f.widget_ntcChk;
    if (name == "led")
        return f.widget_ledChk;
    return f.widget_pumpChk;
}

void TestCheckPage::form()
{
    const Ui_ParamCheckWidget& f = m_page->form();
    QCOMPARE(f.label_status->geometry(), QRect(10, 10, 781, 120));
    QCOMPARE(f.label_status->alignment(), Qt::AlignCenter);
    QVERIFY(f.label_status->wordWrap());
    QCOMPARE(f.layoutWidget->geometry(), QRect(10, 160, 781, 521));
    const QList<QPair<StatusButton*, QString> > rows = {{f.widget_pressureChk, "常温压力检验"},
                                                        {f.widget_hTempPressureChk, "高温压力检验"},
                                                        {f.widget_ntcChk, "NTC检验"},
                                                        {f.widget_ledChk, "LED检验"},
                                                        {f.widget_pumpChk, "泵周期检验"}};
    // Each row must lie strictly below the one before it, which checks the order on screen without
    // fixing exact positions.
    int y = -1;
    for (const auto& r : rows) {
        QCOMPARE(r.first->form().pushButton->text(), r.second);
        QVERIFY(r.first->y() > y);
        y = r.first->y();
    }
    QCOMPARE(m_bench->tabs->widget(1), m_page);
}

void TestCheckPage::refused_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("cardIn");
    // Offset of the calibration byte that the step depends on: 0 pressure, 1 NTC, 2 LED, 3 pump.
    // Both pressure checks rely on byte 0.
    QTest::addColumn<int>("caliByte");
    QTest::addColumn<int>("caliStatus");
    QTest::addColumn<QString>("message");
    // The first five rows have a passed calibration and the wrong card state, so the card alone
    // causes the refusal. The rows from the loop have the right card state and a calibration that
    // is not done or failed.
    QTest::newRow("pressure with a card") << "pressure" << true << 0 << 1 << "请拔卡再进行压力检验";
    QTest::newRow("high pressure with a card") << "highpressure" << true << 0 << 1 << "请拔卡再进行压力检验";
    QTest::newRow("ntc without") << "ntc" << false << 1 << 1 << "请插入NTC检测卡再进行检验";
    QTest::newRow("led without") << "led" << false << 2 << 1 << "请插入检测卡再进行检验";
    QTest::newRow("pump without") << "pump" << false << 3 << 1 << "请插入检测卡再进行检验";
    // Both 0 and 2 must refuse. The LED check is left out here because it scans the card first;
    // ledCardReadBeforeCalibration() covers it.
    for (int st : {0, 2}) {
        const char* tag = st == 0 ? "NO" : "FAIL";
        QTest::addRow("pressure, calibration %s", tag) << "pressure" << false << 0 << st << "请先进行压力校准,再进行检验";
        QTest::addRow("high pressure, calibration %s", tag)
            << "highpressure" << false << 0 << st << "请先进行压力校准,再进行检验";
        QTest::addRow("ntc, calibration %s", tag) << "ntc" << true << 1 << st << "请先进行NTC校准,再进行检验";
        QTest::addRow("pump, calibration %s", tag) << "pump" << true << 3 << st << "请先进行周期校准,再进行检验";
    }
}

void TestCheckPage::refused()
{
    QFETCH(QString, step);
    QFETCH(bool, cardIn);
    QFETCH(int, caliByte);
    QFETCH(int, caliStatus);
    QFETCH(QString, message);
    ProductionStatus s = m_before;
    // Addressing the field by its byte offset lets one data column select which calibration is
    // spoiled.
    reinterpret_cast<quint8*>(&s)[caliByte] = quint8(caliStatus);
    // The tab is not shown again after this save, so the press itself must consult the current
    // record and not what was loaded on show.
    QVERIFY(StatusSave::getInstance()->saveProStatus(s));
    QVERIFY(m_bench->setCard(cardIn, cardIn ? kCardBizy : QString()));
    const QByteArray file = prodtest::fileBytes();
    const QString label = status();
    const QString value = rowOf(step)->form().label_value->text();
    // Has to exist before the press: the box is answered while click() is still running, and the
    // checks below follow directly after it.
    prodtest::BoxAnswerer boxes(m_bench->menu);
    rowOf(step)->form().pushButton->click();
    QCOMPARE(boxes.texts, QStringList{message});
    // The refusal comes before the menu is disabled, unlike the LED calibration message, which
    // appears in the middle of the step.
    QCOMPARE(boxes.menuAtBox, QList<bool>{true});
    QVERIFY(m_bench->menu->isEnabled());
    QCOMPARE(m_rec.names(), QStringList());
    QCOMPARE(status(), label);
    QCOMPARE(rowOf(step)->form().label_value->text(), value);
    QCOMPARE(prodtest::fileBytes(), file);
}

void TestCheckPage::ledCardReadBeforeCalibration_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("ledCali");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    // The calibration refusal leaves the scanning text on the label, since the step ends with the
    // box and writes no result.
    QTest::newRow("BIZY, calibration failed") << kCardBizy << 2 << "请先进行LED校准,再进行检验" << "正在扫码...";
    // An empty box column means that no box may appear. With the calibration failed as well, the
    // missing calibration message proves that the wrong card ended the step first.
    QTest::newRow("other code, calibration failed") << "BIZX0001" << 2 << "" << "LED校准卡错误";
    QTest::newRow("other code, calibration passed") << "bizz0001" << 1 << "" << "LED校准卡错误";
}

void TestCheckPage::ledCardReadBeforeCalibration()
{
    QFETCH(QString, code);
    QFETCH(int, ledCali);
    QFETCH(QString, box);
    QFETCH(QString, label);
    ProductionStatus s = m_before;
    s.ledCali = quint8(ledCali);
    QVERIFY(StatusSave::getInstance()->saveProStatus(s));
    QVERIFY(m_bench->setCard(true, code));
    // The card picture reaches the simulated camera through this control file. Pressing before the
    // file names it could scan whatever was set earlier.
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(tqtest::readFile(m_bench->board.root.sysPath("/tmp/camsim.ctl")))
                                 .contains("card-"),
                             10000);
    const QByteArray file = prodtest::fileBytes();
    // The log can already hold this code from an earlier scan, so the test counts the increase and
    // does not just look for the line.
    const int reads = boardtest::loggedText("main").count("Led card code:" + code);
    prodtest::BoxAnswerer boxes(m_bench->menu);
    // The code was read by the time the calibration message shows.
    int readsAtBox = -1;
    boxes.onBox = [&](const QString&) { readsAtBox = boardtest::loggedText("main").count("Led card code:" + code); };
    rowOf("led")->form().pushButton->click();
    QCOMPARE(boxes.texts, box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty()) {
        QCOMPARE(readsAtBox, reads + 1);
        // By now the step is under way and the menu is off; it must still be enabled again once
        // the step has given up.
        QCOMPARE(boxes.menuAtBox, QList<bool>{false});
    }
    QCOMPARE(boardtest::loggedText("main").count("Led card code:" + code), reads + 1);
    QCOMPARE(status(), label);
    QVERIFY(m_bench->menu->isEnabled());
    QCOMPARE(m_rec.names(), QStringList());
    QCOMPARE(prodtest::fileBytes(), file);
}

void TestCheckPage::outcomes_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<prodtest::Script>("script");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("statusByte");
    QTest::addColumn<int>("stored");
    // (offset, value) pairs the step writes into the record.
    QTest::addColumn<Words>("words");

    prodtest::Script s;
    // Shown rounded to two decimals but stored as hundredths cut toward zero: 1.239 shows as 1.24
    // and is stored as 123, -0.019 shows as -0.02 and is stored as -1.
    s.values = {1.239f, -0.019f, 400.0f, -400.0f, 0.0f, 30.456f};
    const QString text = "ch1:1.24;ch2:-0.02;ch3:400.00;\nch4:-400.00;ch5:0.00;temp:30.46℃;";
    // 400 and -400 Pa are past the 16-bit range once scaled: they saturate.
    const QList<QPair<int, int> > words = {{0, 123}, {2, -1}, {4, 32767}, {6, -32768}, {8, 0}, {10, 3045}};
    // The two pressure checks store the same six words at different bases; channel 2, for example,
    // goes to 15 + 2 = 17 or 27 + 2 = 29.
    QList<QPair<int, int> > normal, high;
    for (const auto& w : words) {
        normal << qMakePair(kPressureValue + w.first, w.second);
        high << qMakePair(kHighTempPressureValue + w.first, w.second);
    }
    // The numbers after the texts are the status byte and its new value. Bytes 4 to 8 belong to
    // pressure, high pressure, NTC, LED and pump, in that order.
    QTest::newRow("pressure passes") << "pressure" << s << "常温压力检验成功" << text << 4 << 1 << normal;
    QTest::newRow("high pressure passes") << "highpressure" << s << "高温压力检验成功" << text << 5 << 1 << high;
    s.err = "通道3超限";
    QTest::newRow("pressure fails, values kept")
        << "pressure" << s << "常温压力检验失败;\n通道3超限" << text << 4 << 2 << normal;
    QTest::newRow("high pressure fails, values kept")
        << "highpressure" << s << "高温压力检验失败;\n通道3超限" << text << 5 << 2 << high;
    // A check that measured nothing: the failure is stored, the last
    // measured values stay in the record and on the row.
    prodtest::Script none;
    none.err = "超时";
    QTest::newRow("pressure times out, last values kept")
        << "pressure" << none << "常温压力检验失败;\n超时"
        << "ch1:1.11;ch2:1.12;ch3:1.13;\nch4:1.14;ch5:1.15;temp:1.16℃;" << 4 << 2 << Words();
    QTest::newRow("high pressure times out, last values kept")
        << "highpressure" << none << "高温压力检验失败;\n超时"
        << "ch1:-2.22;ch2:-2.23;ch3:-2.24;\nch4:-2.25;ch5:-2.26;temp:-2.27℃;" << 5 << 2 << Words();
    prodtest::Script partial;
    // The last value is taken as the temperature and those before it as channels, so two values
    // show as ch1 and temp. They are stored one after the other at 15 and 17, and the four words
    // after them keep their old contents.
    partial.values = {2.5f, 3.5f};
    QTest::newRow("pressure, two values") << "pressure" << partial << "常温压力检验成功" << "ch1:2.50;\ntemp:3.50℃;" << 4
                                          << 1 << QList<QPair<int, int> >{{15, 250}, {17, 350}};

    // Starts from an empty script, because s still carries the pressure values and the error text
    // of the rows above.
    s = prodtest::Script();
    s.value = 37.4567f;
    // Three decimals on screen, hundredths in the record: 37.4567 shows as 37.457 and is stored as
    // 3745.
    QTest::newRow("ntc passes") << "ntc" << s << "NTC检验成功;" << "37.457℃" << 6 << 1
                                << QList<QPair<int, int> >{{kNtcValue, 3745}};
    // Shown rounded, stored truncated.
    s.value = 37.4296f;
    QTest::newRow("ntc passes, 37.430 shown") << "ntc" << s << "NTC检验成功;" << "37.430℃" << 6 << 1
                                              << QList<QPair<int, int> >{{kNtcValue, 3742}};
    s.err = "超时";
    // No words are expected, so the 3333 from init() must remain in the record even though the row
    // no longer shows a temperature.
    QTest::newRow("ntc fails, nothing kept") << "ntc" << s << "NTC检验失败;\n超时" << "检验结束" << 6 << 2
                                             << QList<QPair<int, int> >();

    s = prodtest::Script();
    QList<QPair<int, int> > leds;
    // The second number of each pair is the one shown and stored. The tenth, 40000, is shown in
    // full but stored as 32767, the largest 16-bit value.
    for (int i = 0; i < 10; ++i) {
        s.leds << qMakePair(40 + i, i == 9 ? 40000 : 1400 + i);
        leds << qMakePair(kLedValue + 2 * i, i == 9 ? 32767 : 1400 + i);
    }
    QTest::newRow("led passes") << "led" << s << "LED检验成功;"
                                << "pd1:1400;pd2:1401;pd3:1402;pd4:1403;\npd5:1404;pd6:1405;pd7:1406;pd8:1407;\n"
                                   "pd9:1408;pd10:40000;"
                                << 7 << 1 << leds;
    s.err = "LED3超限";
    QTest::newRow("led fails, nothing kept") << "led" << s << "LED检验失败;\nLED3超限" << "检验结束" << 7 << 2
                                             << QList<QPair<int, int> >();

    s = prodtest::Script();
    // 4.2 s is channel 2's period on the default plant (its float 4.1999998).
    s.pumps = {{{20, 4}, 3.3f}, {{22, 5}, 4.449f}, {{22, 3}, 4.2f}, {{30, 2}, -0.019f}};
    // 4.449 is cut to 444 although it shows as 4.45. The exact product of 4.1999998 and 100 lies
    // just under 420, yet 420 is expected, so the cut must not lose a step to the float's
    // representation.
    QTest::newRow("pump passes") << "pump" << s << "泵周期检验成功;" << "ch1:3.30;ch2:4.45;ch3:4.20;ch4:-0.02;" << 8 << 1
                                 << QList<QPair<int, int> >{{73, 330}, {75, 444}, {77, 420}, {79, -1}};
    s.err = "通道2周期超限";
    QTest::newRow("pump fails, nothing kept") << "pump" << s << "泵周期检验失败;通道2周期超限" << "检验结束" << 8 << 2
                                              << QList<QPair<int, int> >();
}

void TestCheckPage::outcomes()
{
    QFETCH(QString, step);
    QFETCH(prodtest::Script, script);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(int, statusByte);
    QFETCH(int, stored);
    QFETCH(Words, words);
    // The name "highpressure" contains "pressure" too, so both pressure steps run with the card
    // out and the other three with it in.
    const bool card = !step.contains("pressure");
    QVERIFY(m_bench->setCard(card, card ? kCardBizy : QString()));
    m_rec.script = script;
    prodtest::BoxAnswerer boxes(m_bench->menu);
    rowOf(step)->form().pushButton->click();
    QCOMPARE(m_rec.names(), QStringList{step});
    QCOMPARE(m_rec.calls.first().menuEnabled, false);
    QVERIFY(m_bench->menu->isEnabled());
    if (step == "led")
        QCOMPARE(m_rec.calls.first().target, 1400);
    // The pump check asks for the sample to be loaded before it starts; the other steps go
    // straight to the driver.
    QCOMPARE(boxes.texts, step == "pump" ? QStringList{"请加样,然后点击确定开始泵检验"} : QStringList());
    QCOMPARE(status(), label);
    QCOMPARE(rowOf(step)->form().label_value->text(), value);
    QCOMPARE(rowOf(step)->form().label_status->text(), QString(stored == 1 ? "PASS" : "FAIL"));
    // The expectation is the whole earlier record with one status byte and the listed words
    // replaced, so a stray write anywhere else fails the row.
    QByteArray expected = prodtest::bytesOf(m_before);
    expected[statusByte] = char(stored);
    for (const auto& w : words)
        putWord(expected, w.first, qint16(w.second));
    // Compared as hex so that a mismatch in binary data can be read in the test output. The file
    // and the copy in memory are checked separately, since one could be updated without the other.
    QCOMPARE(prodtest::fileBytes().toHex(), expected.toHex());
    QCOMPARE(prodtest::bytesOf(StatusSave::getInstance()->getProStatus()).toHex(), expected.toHex());
    if (step == "pump")
        QVERIFY(boardtest::loggedText("main").contains("PumpPeriodChk res:" + script.err));
}

void TestCheckPage::storedValuesShownOnShow()
{
    ProductionStatus s = m_before;
    s.pressureChk = 1;
    s.highTempPressureChk = 2;
    // The status says not done while ntcValue is set, and the row is still expected to show
    // 37.450: the value does not depend on the status.
    s.ntcChk = 0;
    s.ledChk = 2;
    s.pumpChk = 1;
    // Hundredths on the way back: 123 shows as 1.23, -250 as -2.50 and 5000 as 50.00.
    const qint16 p[6] = {123, -1, 0, 5000, -250, 3045};
    for (int i = 0; i < 6; ++i)
        s.pressureValue[i] = p[i];
    s.ntcValue = 3745;
    s.pumpPeriodValue[0] = 330;
    s.pumpPeriodValue[4] = 999; // not shown: four pumps
    s.ledValue[10] = 5;         // not shown: ten LEDs
    QVERIFY(StatusSave::getInstance()->saveProStatus(s));
    m_bench->showTab(0);
    m_bench->showTab(1);
    const Ui_ParamCheckWidget& f = m_page->form();
    QCOMPARE(f.widget_pressureChk->form().label_status->text(), QStringLiteral("PASS"));
    QCOMPARE(f.widget_hTempPressureChk->form().label_status->text(), QStringLiteral("FAIL"));
    QCOMPARE(f.widget_ntcChk->form().label_status->text(), QStringLiteral("NO"));
    QCOMPARE(f.widget_ledChk->form().label_status->text(), QStringLiteral("FAIL"));
    QCOMPARE(f.widget_pumpChk->form().label_status->text(), QStringLiteral("PASS"));
    QCOMPARE(f.widget_pressureChk->form().label_value->text(),
             QStringLiteral("ch1:1.23;ch2:-0.01;ch3:0.00;\nch4:50.00;ch5:-2.50;temp:30.45℃;"));
    QCOMPARE(f.widget_hTempPressureChk->form().label_value->text(),
             QStringLiteral("ch1:-2.22;ch2:-2.23;ch3:-2.24;\nch4:-2.25;ch5:-2.26;temp:-2.27℃;"));
    QCOMPARE(f.widget_ntcChk->form().label_value->text(), QStringLiteral("37.450℃"));
    QCOMPARE(f.widget_ledChk->form().label_value->text(),
             QStringLiteral("pd1:1000;pd2:1001;pd3:1002;pd4:1003;\npd5:1004;pd6:1005;pd7:1006;pd8:1007;\npd9:1008;pd10:1009;"));
    // Only the first period was changed above; the other three are 401 to 403 from init().
    QCOMPARE(f.widget_pumpChk->form().label_value->text(), QStringLiteral("ch1:3.30;ch2:4.01;ch3:4.02;ch4:4.03;"));
}

void TestCheckPage::pumpCardCheckRefused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("box");
    // In this row the card check answers with an error, which brings up a box. In the next one its
    // answer does not reach the page, and the step has to end without a box.
    QTest::newRow("card check fails") << "cardcheck led 9000" << "E018:";
    QTest::newRow("never answered") << "" << "";
}

void TestCheckPage::pumpCardCheckRefused()
{
    QFETCH(QString, fault);
    QFETCH(QString, box);
    QVERIFY(m_bench->setCard(true, kCardBizy));
    if (!fault.isEmpty())
        m_bench->board.command(fault);
    else
        CheckCardThread::getInstance()->blockSignals(true);
    // Unblocks the signals even if a check below returns early, so later card checks can answer
    // again.
    auto restore = qScopeGuard([] { CheckCardThread::getInstance()->blockSignals(false); });
    const QByteArray file = prodtest::fileBytes();
    const QString badge = rowOf("pump")->form().label_status->text();
    prodtest::BoxAnswerer boxes(m_bench->menu);
    // The press has to return although no answer arrives in the second row, so the page may not
    // wait for the thread without a limit.
    rowOf("pump")->form().pushButton->click();
    QCOMPARE(status(), QStringLiteral("泵周期检验,卡错误"));
    QCOMPARE(m_rec.names(), QStringList());
    QVERIFY(m_bench->menu->isEnabled());
    if (box.isEmpty()) {
        QCOMPARE(boxes.texts, QStringList());
    } else {
        QCOMPARE(boxes.texts.size(), 1);
        // Just the error number at the start is fixed; the text after it may change freely.
        QVERIFY2(boxes.texts.first().startsWith(box), qPrintable(boxes.texts.first()));
    }
    // A refused card is not a failed pump check: neither the badge nor the record may change, and
    // the driver is not called.
    QCOMPARE(rowOf("pump")->form().label_status->text(), badge);
    QCOMPARE(prodtest::fileBytes(), file);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// at the end.
TQ_TEST_MAIN(TestCheckPage)
#include "tst_checkpage.moc"
