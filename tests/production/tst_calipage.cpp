// The calibration tab of the production menu with a scripted driver, the
// real main-board link against the simulated board, the real card-check
// thread and the simulated camera: each calibration's card precondition,
// the LED target from the inserted card's code, the card check before the
// pump calibration (passed, refused, pulled, never answered, another page's
// result), what each outcome shows and stores, the menu disabled during a
// step and enabled on every path, and the board's values shown on show;
// with the real driver, a pressure calibration the board does not confirm
// (new offsets of 0 included) is shown and stored as failed, one it stores
// as passed, and one cut off at its saved write leaves a record that shows
// the stored offsets as not known and that the check page refuses.

#include "pagefixture.h"
#include "loginrequest.h"

#include "Util/Production/paramgenerationimpl.h"
#include "Widget/Setting/Production/paramcaliwidget.h"
#include "productionplant.h"
#include "Widget/Setting/Production/paramcheckwidget.h"
#include "log/Log.h"

#include <QScopeGuard>
#include <QSignalSpy>

using prodtest::Leds;
using prodtest::Pumps;

Q_DECLARE_METATYPE(prodtest::Script)

namespace {

const QString kCard1991 = QStringLiteral("1991ZB0001");

Leds tenLeds()
{
    Leds l;
    for (int i = 0; i < 10; ++i)
        l << qMakePair(40 + i, 2800 + i);
    return l;
}

Pumps fourPumps()
{
    return {{{20, 4}, 3.3f}, {{22, 5}, 4.4f}, {{18, 6}, 5.41f}, {{30, 2}, 3.999f}};
}

// The five pressure offsets (ids 32 to 36) the board keeps and has in use.
void keepOffsets(ProductionPlant* plant, const QList<int>& offsets)
{
    QList<QPair<int, qint32> > pairs;
    for (int ch = 0; ch < offsets.size(); ++ch)
        pairs << qMakePair(32 + ch, qint32(offsets.at(ch)));
    plant->setParams(true, pairs);
}

} // namespace

class TestCaliPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void form();
    void refusedWithoutTheRightCard_data();
    void refusedWithoutTheRightCard();
    void outcomes_data();
    void outcomes();
    void unknownStandsAfterARunThatStoredNothing_data();
    void unknownStandsAfterARunThatStoredNothing();
    void ledTargetFromCardCode_data();
    void ledTargetFromCardCode();
    void pumpCardCheckRefused_data();
    void pumpCardCheckRefused();
    void cardCheckThatNeverEnds();
    void otherPagesResultsIgnored();
    void boardValuesShownOnShow();
    void statusesRefreshedOnShow();
    void realPressureCalibration_data();
    void realPressureCalibration();
    void cutAtTheSavedWrite();
    void boardRestartsDuringTheRun_data();
    void boardRestartsDuringTheRun();

private:
    QString status() const { return m_page->form().label_status->text(); }
    StatusButton* rowOf(const QString& name) const;
    QPushButton* buttonOf(const QString& name) const { return rowOf(name)->form().pushButton; }
    // Clicks the row's button; the boxes it raised, each answered.
    QStringList run(const QString& name, prodtest::BoxAnswerer* boxes = nullptr);

    std::unique_ptr<prodtest::Bench> m_bench;
    ParamCaliWidget* m_page = nullptr;
    prodtest::Record m_rec;
    ProductionStatus m_before;
};

void TestCaliPage::initTestCase()
{
    spdlog_init();
    QVERIFY2(qgetenv("LD_PRELOAD").contains("camsim"), "the simulated camera must be preloaded");
    m_bench = std::make_unique<prodtest::Bench>();
    QVERIFY(m_bench->linked());
    m_bench->build();
    m_page = m_bench->page<ParamCaliWidget>("tab_cali");
    QVERIFY(m_page);
    m_page->setParamGeneration(new prodtest::FakeGeneration(&m_rec));
    m_rec.menu = m_bench->menu;
    QVERIFY(QTest::qWaitForWindowExposed(&m_bench->host));
}

void TestCaliPage::cleanupTestCase()
{
    m_bench.reset();
    spdlog_deinit();
}

void TestCaliPage::init()
{
    CheckCardThread::getInstance()->blockSignals(false);
    QTRY_VERIFY_WITH_TIMEOUT(!CheckCardThread::getInstance()->isRunning(), 30000);
    // The last check's frames are all in before the next check starts.
    QVERIFY(m_bench->board.reportsEnded());
    m_bench->board.command(QStringLiteral("cardcheck none"));
    // Statuses the cases must keep: every other step has a value of its own.
    ProductionStatus s = prodtest::allStatuses(0);
    s.pressureChk = 1;
    s.ntcChk = 2;
    s.colorChk = 1;
    s.pressureValue[2] = 1234;
    s.qrcodeCardChk[8] = 2;
    QVERIFY(StatusSave::getInstance()->saveProStatus(s));
    m_before = s;
    m_rec.calls.clear();
    m_rec.script = prodtest::Script();
    m_bench->showTab(1);
    m_bench->showTab(0);
    QVERIFY(m_page->isVisible());
    QVERIFY(m_bench->menu->isEnabled());
}

StatusButton* TestCaliPage::rowOf(const QString& name) const
{
    const Ui_ParamCaliWidget& f = m_page->form();
    if (name == "pressure")
        return f.widget_pressureCali;
    if (name == "ntc")
        return f.widget_ntcCali;
    if (name == "led")
        return f.widget_ledCali;
    return f.widget_pumpCali;
}

QStringList TestCaliPage::run(const QString& name, prodtest::BoxAnswerer* boxes)
{
    // One answerer only: a second one polling beside the caller's could take
    // the box first.
    std::unique_ptr<prodtest::BoxAnswerer> own;
    if (!boxes)
        own = std::make_unique<prodtest::BoxAnswerer>(m_bench->menu);
    prodtest::BoxAnswerer* b = boxes ? boxes : own.get();
    buttonOf(name)->click();
    return b->texts;
}

void TestCaliPage::form()
{
    const Ui_ParamCaliWidget& f = m_page->form();
    QCOMPARE(f.label_status->geometry(), QRect(10, 20, 781, 120));
    QVERIFY(f.label_status->wordWrap());
    QCOMPARE(f.label_status->alignment(), Qt::AlignCenter);
    QCOMPARE(f.label_status->styleSheet(), QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: "
                                                          "28px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    QCOMPARE(f.layoutWidget->geometry(), QRect(10, 170, 781, 501));
    const QList<QPair<StatusButton*, QString> > rows = {{f.widget_pressureCali, "压力校准"},
                                                        {f.widget_ntcCali, "NTC校准"},
                                                        {f.widget_ledCali, "LED校准"},
                                                        {f.widget_pumpCali, "泵周期校准"}};
    int y = -1;
    for (const auto& r : rows) {
        QCOMPARE(r.first->form().pushButton->text(), r.second);
        QCOMPARE(r.first->parentWidget(), f.layoutWidget);
        QVERIFY(r.first->y() > y); // top to bottom
        y = r.first->y();
        QVERIFY(r.first->width() >= 760);
    }
    QCOMPARE(m_page->objectName(), QStringLiteral("tab_cali"));
    QCOMPARE(m_bench->tabs->widget(0), m_page);
}

void TestCaliPage::refusedWithoutTheRightCard_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("cardIn");
    QTest::addColumn<QString>("message");
    QTest::newRow("pressure with a card") << "pressure" << true << "请拔卡再进行压力校准";
    QTest::newRow("ntc without") << "ntc" << false << "请插入NTC检测卡再进行校准";
    QTest::newRow("led without") << "led" << false << "请插入检测卡再进行校准";
    QTest::newRow("pump without") << "pump" << false << "请插入检测卡再进行校准";
}

void TestCaliPage::refusedWithoutTheRightCard()
{
    QFETCH(QString, step);
    QFETCH(bool, cardIn);
    QFETCH(QString, message);
    QVERIFY(m_bench->setCard(cardIn, cardIn ? kCard1991 : QString()));
    const QString label = status();
    const QString value = rowOf(step)->form().label_value->text();
    const QByteArray file = prodtest::fileBytes();
    prodtest::BoxAnswerer boxes(m_bench->menu);
    QCOMPARE(run(step, &boxes), QStringList{message});
    // A refused step never disables the menu.
    QCOMPARE(boxes.menuAtBox, QList<bool>{true});
    QVERIFY(m_bench->menu->isEnabled());
    QCOMPARE(m_rec.names(), QStringList());
    QCOMPARE(status(), label);
    QCOMPARE(rowOf(step)->form().label_value->text(), value);
    QCOMPARE(prodtest::fileBytes(), file);
}

void TestCaliPage::outcomes_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<prodtest::Script>("script");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("statusByte");
    QTest::addColumn<int>("stored");

    prodtest::Script s;
    s.values = {12.7f, -3.2f, 104.9f, 0.4f, -0.9f};
    QTest::newRow("pressure passes") << "pressure" << s << "压力校准成功"
                                     << "ch1:12.70;ch2:-3.20;\nch3:104.90;ch4:0.40;ch5:-0.90;" << 0 << 1;
    s.err = "零点超限";
    QTest::newRow("pressure fails") << "pressure" << s << "压力校准失败\n零点超限"
                                    << "校准结束" << 0 << 2;
    s = prodtest::Script();
    s.value = 1.27f;
    QTest::newRow("ntc passes") << "ntc" << s << "NTC校准成功;" << "1.3℃" << 1 << 1;
    s.err = "超时";
    QTest::newRow("ntc fails") << "ntc" << s << "NTC校准失败;\n超时" << "校准结束" << 1 << 2;
    s = prodtest::Script();
    s.leds = tenLeds();
    QTest::newRow("led passes") << "led" << s
                                << "LED校准成功;\npd1:2800;pd2:2801;pd3:2802;pd4:2803;pd5:2804;\n"
                                   "pd6:2805;pd7:2806;pd8:2807;pd9:2808;pd10:2809;"
                                << "Led1:40;Led2:41;Led3:42;Led4:43;\nLed5:44;Led6:45;Led7:46;Led8:47;\nLed9:48;Led10:49;"
                                << 2 << 1;
    s.err = "LED5超时";
    QTest::newRow("led fails") << "led" << s << "LED校准失败;\nLED5超时" << "校准结束" << 2 << 2;
    s = prodtest::Script();
    s.pumps = fourPumps();
    QTest::newRow("pump passes") << "pump" << s << "泵周期校准成功;\nch1:3.30;ch2:4.40;ch3:5.41;ch4:4.00;"
                                 << "ch1:T:20;V:4;ch2:T:22;V:5;\nch3:T:18;V:6;ch4:T:30;V:2;" << 3 << 1;
    s.err = "通道2周期超限";
    QTest::newRow("pump fails") << "pump" << s << "泵周期校准失败;通道2周期超限" << "校准结束" << 3 << 2;
    // The record follows the driver's outcome, not the look of its text.
    s = prodtest::Script();
    s.err = "超时";
    s.failed = CaliOutcome::StoredUnknown;
    QTest::newRow("ntc fails, stored values unknown") << "ntc" << s << "NTC校准失败;\n超时" << "校准结束" << 1 << 3;
    s.err = "超时\n板卡保存的参数未知";
    s.failed = CaliOutcome::Failed;
    QTest::newRow("ntc fails, old values back, text as of unknown")
        << "ntc" << s << "NTC校准失败;\n超时\n板卡保存的参数未知" << "校准结束" << 1 << 2;
}

void TestCaliPage::outcomes()
{
    QFETCH(QString, step);
    QFETCH(prodtest::Script, script);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(int, statusByte);
    QFETCH(int, stored);
    QVERIFY(m_bench->setCard(step != "pressure", step != "pressure" ? kCard1991 : QString()));
    m_rec.script = script;
    const QStringList boxes = run(step);
    QCOMPARE(m_rec.names(), QStringList{step});
    // The whole menu is off while the driver works, on again after.
    QCOMPARE(m_rec.calls.first().menuEnabled, false);
    QVERIFY(m_bench->menu->isEnabled());
    if (step == "led")
        QCOMPARE(m_rec.calls.first().target, 2800);
    QCOMPARE(boxes, step == "pump" ? QStringList{"请加样,然后点击确定开始泵校准"} : QStringList());
    QCOMPARE(status(), label);
    QCOMPARE(rowOf(step)->form().label_value->text(), value);
    QCOMPARE(rowOf(step)->form().label_status->text(), QString(stored == 1 ? "PASS" : "FAIL"));
    // Only this step's byte changed, in memory and in the file.
    QByteArray expected = prodtest::bytesOf(m_before);
    expected[statusByte] = char(stored);
    QCOMPARE(prodtest::fileBytes().toHex(), expected.toHex());
    QCOMPARE(prodtest::bytesOf(StatusSave::getInstance()->getProStatus()).toHex(), expected.toHex());
}

void TestCaliPage::unknownStandsAfterARunThatStoredNothing_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("statusByte");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("stored");
    const int nothing = int(CaliOutcome::NothingStored);
    const QString unknown = QStringLiteral("\n板卡保存的参数未知");
    // Found "not known": a failed run that saved nothing leaves it, and says so.
    QTest::newRow("pressure, nothing stored") << "pressure" << 0 << 3 << nothing << "压力校准失败\n超时" + unknown << 3;
    QTest::newRow("ntc, nothing stored") << "ntc" << 1 << 3 << nothing << "NTC校准失败;\n超时" + unknown << 3;
    QTest::newRow("led, nothing stored") << "led" << 2 << 3 << nothing << "LED校准失败;\n超时" + unknown << 3;
    QTest::newRow("pump, nothing stored") << "pump" << 3 << 3 << nothing << "泵周期校准失败;超时" + unknown << 3;
    // A run that confirmed the saved values itself knows them again.
    QTest::newRow("pressure, old values confirmed back")
        << "pressure" << 0 << 3 << int(CaliOutcome::Failed) << "压力校准失败\n超时" << 2;
    // Found anything else: nothing stored is a plain failure.
    QTest::newRow("pressure, nothing stored after a pass") << "pressure" << 0 << 1 << nothing << "压力校准失败\n超时" << 2;
    QTest::newRow("ntc, nothing stored after a failure") << "ntc" << 1 << 2 << nothing << "NTC校准失败;\n超时" << 2;
}

void TestCaliPage::unknownStandsAfterARunThatStoredNothing()
{
    QFETCH(QString, step);
    QFETCH(int, statusByte);
    QFETCH(int, found);
    QFETCH(int, failed);
    QFETCH(QString, label);
    QFETCH(int, stored);
    quint8 ProductionStatus::*const fields[] = {&ProductionStatus::pressureCali, &ProductionStatus::ntcCali,
                                                &ProductionStatus::ledCali, &ProductionStatus::pumpCali};
    ProductionStatus start = m_before;
    start.*fields[statusByte] = quint8(found);
    QVERIFY(StatusSave::getInstance()->saveProStatus(start));
    const QByteArray before = prodtest::bytesOf(start);
    QVERIFY(m_bench->setCard(step != "pressure", step != "pressure" ? kCard1991 : QString()));
    m_rec.script = prodtest::Script();
    m_rec.script.err = QStringLiteral("超时");
    m_rec.script.failed = CaliOutcome(failed);
    run(step);
    QCOMPARE(m_rec.names(), QStringList{step});
    QCOMPARE(status(), label);
    QByteArray expected = before;
    expected[statusByte] = char(stored);
    QCOMPARE(prodtest::fileBytes().toHex(), expected.toHex());
    QCOMPARE(prodtest::bytesOf(StatusSave::getInstance()->getProStatus()).toHex(), expected.toHex());
}

void TestCaliPage::ledTargetFromCardCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("target");
    QTest::newRow("1991") << "1991ZB0001" << 2800;
    QTest::newRow("BIZZ") << "BIZZ0001" << 2800;
    QTest::newRow("BIZY") << "BIZY0001" << 1400;
    QTest::newRow("bizy in lower case") << "bizy0001" << 0;
    QTest::newRow("other") << "1992ZB0001" << 0;
    QTest::newRow("no code") << "" << 0;
}

void TestCaliPage::ledTargetFromCardCode()
{
    QFETCH(QString, code);
    QFETCH(int, target);
    if (code.isEmpty()) {
        // A card whose picture holds no code.
        QImage blank(640, 480, QImage::Format_RGB888);
        blank.fill(QColor(230, 230, 230));
        const QString path = m_bench->board.root.sysPath("/tmp/blank.png");
        QVERIFY(blank.save(path, "PNG"));
        m_bench->board.command("insert " + path);
        QTRY_VERIFY_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus != 0, 10000);
    } else {
        QVERIFY(m_bench->setCard(true, code));
    }
    // The camera shows the new card before the scan.
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(tqtest::readFile(m_bench->board.root.sysPath("/tmp/camsim.ctl")))
                                 .contains("image "),
                             10000);
    m_rec.script.leds = tenLeds();
    const QString badge = rowOf("led")->form().label_status->text();
    const int reads = boardtest::loggedText("main").count("Led card code:" + code);
    QCOMPARE(run("led"), QStringList());
    QVERIFY(m_bench->menu->isEnabled());
    QCOMPARE(boardtest::loggedText("main").count("Led card code:" + code), reads + 1);
    if (target) {
        QCOMPARE(m_rec.names(), QStringList{"led"});
        QCOMPARE(m_rec.calls.first().target, target);
    } else {
        QCOMPARE(m_rec.names(), QStringList());
        QCOMPARE(status(), QStringLiteral("LED校准卡错误"));
        QCOMPARE(rowOf("led")->form().label_status->text(), badge);
        QCOMPARE(prodtest::fileBytes(), prodtest::bytesOf(m_before));
    }
}

void TestCaliPage::pumpCardCheckRefused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("box");
    QTest::newRow("card check fails") << "cardcheck pressure 30000" << "E013:";
    QTest::newRow("card pulled during the check") << "pull" << "";
}

void TestCaliPage::pumpCardCheckRefused()
{
    QFETCH(QString, fault);
    QFETCH(QString, box);
    QVERIFY(m_bench->setCard(true, kCard1991));
    prodtest::BoxAnswerer boxes(m_bench->menu);
    bool pulled = false;
    QTimer pull;
    std::unique_ptr<tqtest::TimingScale> slower;
    if (fault == "pull") {
        // Pulled once the page waits for the check, which goes on long
        // enough (its drive never settles) for the pull to reach the link.
        m_bench->board.command("cardcheck unstable");
        slower = std::make_unique<tqtest::TimingScale>(0.3);
        pull.setInterval(5);
        connect(&pull, &QTimer::timeout, this, [&] {
            if (status() != QStringLiteral("泵周期校准,正在检卡") || pulled)
                return;
            pulled = true;
            m_bench->board.sim()->command("pull");
        });
        pull.start();
    } else {
        m_bench->board.command(fault);
    }
    const QString badge = rowOf("pump")->form().label_status->text();
    run("pump", &boxes);
    QCOMPARE(m_rec.names(), QStringList());
    QCOMPARE(status(), QStringLiteral("泵周期校准,卡错误"));
    QVERIFY(m_bench->menu->isEnabled());
    if (box.isEmpty()) {
        QVERIFY(pulled);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    } else {
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().startsWith(box), qPrintable(boxes.texts.first()));
        QCOMPARE(boxes.menuAtBox, QList<bool>{false});
    }
    QCOMPARE(rowOf("pump")->form().label_status->text(), badge);
    QCOMPARE(prodtest::fileBytes(), prodtest::bytesOf(m_before));
}

void TestCaliPage::cardCheckThatNeverEnds()
{
    QVERIFY(m_bench->setCard(true, kCard1991));
    // The check's result never reaches the page.
    CheckCardThread::getInstance()->blockSignals(true);
    auto restore = qScopeGuard([] { CheckCardThread::getInstance()->blockSignals(false); });
    prodtest::BoxAnswerer boxes(m_bench->menu);
    run("pump", &boxes);
    QCOMPARE(status(), QStringLiteral("泵周期校准,卡错误"));
    QVERIFY(m_bench->menu->isEnabled());
    QCOMPARE(m_rec.names(), QStringList());
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(prodtest::fileBytes(), prodtest::bytesOf(m_before));
    QVERIFY(boardtest::loggedText("main").contains("card check timed out"));
}

void TestCaliPage::otherPagesResultsIgnored()
{
    QVERIFY(m_bench->setCard(true, kCard1991));
    // A result this page did not start: no box, nothing stored. The next
    // box is the refusal of a later step, not the sample prompt.
    {
        prodtest::BoxAnswerer boxes(m_bench->menu);
        emit CheckCardThread::getInstance()->sigCheckCardEnd(QString());
        QVERIFY(m_bench->setCard(false));
        buttonOf("ntc")->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList{"请插入NTC检测卡再进行校准"}, 10000);
    }
    // The check this page started is taken while another tab shows, and
    // that tab takes nothing.
    QVERIFY(m_bench->setCard(true, kCard1991));
    m_rec.script.pumps = fourPumps();
    prodtest::BoxAnswerer boxes(m_bench->menu);
    QTimer away;
    away.setInterval(5);
    connect(&away, &QTimer::timeout, this, [&] {
        if (status() == QStringLiteral("泵周期校准,正在检卡")) {
            away.stop();
            m_bench->showTab(1);
        }
    });
    away.start();
    run("pump", &boxes);
    QCOMPARE(boxes.texts, QStringList{"请加样,然后点击确定开始泵校准"});
    QCOMPARE(m_rec.names(), QStringList{"pump"});
    QCOMPARE(m_bench->page<ParamCheckWidget>("tab_check")->form().label_status->text(), QStringLiteral("准备"));
    m_bench->showTab(0);
}

void TestCaliPage::boardValuesShownOnShow()
{
    QList<QPair<McuParamId, int> > params = {{McuParam_ntcCaliValue, 253}};
    const int offsets[5] = {12, -3, 104, 0, 0};
    for (int i = 0; i < 5; ++i)
        params << qMakePair(McuParamId(McuParam_pressuerSensorCaliValue + i), offsets[i]);
    for (int i = 0; i < 10; ++i)
        params << qMakePair(McuParamId(McuParam_ledCtrlCurrennt + i), 40 + i);
    const int t[4] = {20, 22, 18, 30}, v[4] = {4, 5, 6, 2};
    for (int i = 0; i < 4; ++i) {
        params << qMakePair(McuParamId(McuParam_pumpPeriod + i), t[i]);
        params << qMakePair(McuParamId(McuParam_pumpStepWidth + i), v[i]);
    }
    QVERIFY(prodtest::board()->setElecParamCmd(false, params));
    QTRY_VERIFY_WITH_TIMEOUT(m_bench->board.sim()->mainFrames().size() > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            // Ask again until a block that holds the write has come.
            const quint32 before = prodtest::board()->paramReplyCount();
            prodtest::board()->getElecParamCmd();
            // The outer wait judges: a reply that did not come asks again.
            (void)QTest::qWaitFor([before] { return prodtest::board()->paramReplyCount() != before; }, 5000);
            return prodtest::board()->getElecParam().ntcCaliValue == 253;
        }(),
        10000);
    m_bench->showTab(1);
    m_bench->showTab(0);
    const Ui_ParamCaliWidget& f = m_page->form();
    QCOMPARE(f.widget_ntcCali->form().label_value->text(), QStringLiteral("25.3℃"));
    QCOMPARE(f.widget_pressureCali->form().label_value->text(),
             QStringLiteral("ch1:12.00;ch2:-3.00;\nch3:104.00;ch4:0.00;ch5:0.00;"));
    QCOMPARE(f.widget_ledCali->form().label_value->text(),
             QStringLiteral("Led1:40;Led2:41;Led3:42;Led4:43;\nLed5:44;Led6:45;Led7:46;Led8:47;\nLed9:48;Led10:49;"));
    QCOMPARE(f.widget_pumpCali->form().label_value->text(),
             QStringLiteral("ch1:T:20;V:4;ch2:T:22;V:5;\nch3:T:18;V:6;ch4:T:30;V:2;"));
}

void TestCaliPage::statusesRefreshedOnShow()
{
    ProductionStatus s = m_before;
    s.pressureCali = 1;
    s.ntcCali = 2;
    s.ledCali = 0;
    s.pumpCali = 1;
    QVERIFY(StatusSave::getInstance()->saveProStatus(s));
    QCOMPARE(m_page->form().widget_pressureCali->form().label_status->text(), QStringLiteral("NO"));
    m_bench->showTab(1);
    m_bench->showTab(0);
    const Ui_ParamCaliWidget& f = m_page->form();
    QCOMPARE(f.widget_pressureCali->form().label_status->text(), QStringLiteral("PASS"));
    QCOMPARE(f.widget_ntcCali->form().label_status->text(), QStringLiteral("FAIL"));
    QCOMPARE(f.widget_ledCali->form().label_status->text(), QStringLiteral("NO"));
    QCOMPARE(f.widget_pumpCali->form().label_status->text(), QStringLiteral("PASS"));
}

void TestCaliPage::realPressureCalibration_data()
{
    QTest::addColumn<QString>("zeros");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int> >("kept");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("recorded");
    const QString sound = QStringLiteral("12.7 -3.2 104.9 0.4 -0.9");
    const QString zeros = QStringLiteral("0.4 -0.9 0.2 -0.3 0");
    const QList<int> old = {7, -5, 3, 2, 1};
    const QString failed = QStringLiteral("压力校准失败\n超时");
    QTest::newRow("save refused") << sound << "plant refuse save on" << old << failed << 2;
    // 0 is what the board has in use while it measures.
    QTest::newRow("new offsets all 0, save refused") << zeros << "plant refuse save on" << old << failed << 2;
    QTest::newRow("new offsets all 0, save taken")
        << zeros << QString() << QList<int>{0, 0, 0, 0, 0} << QStringLiteral("压力校准成功") << 1;
    // The offsets found are those the board keeps and has in use: other ones
    // go in use before the saved write, whose read-back then shows it taken.
    QTest::newRow("offsets found as kept, save taken")
        << QStringLiteral("7.5 -5.5 3.5 2.5 1.5") << QString() << old << QStringLiteral("压力校准成功") << 1;
    // Taken, but not confirmed: the old offsets are saved again, but the lost
    // block may still come, so no later block confirms them.
    QTest::newRow("read-back lost")
        << sound << "plant drop block 1 2" << old << failed + QStringLiteral("\n板卡保存的参数未知") << 3;
    // The old ones are not confirmed either (the board took them).
    QTest::newRow("both read-backs lost")
        << sound << "plant drop block 2 2" << old << failed + QStringLiteral("\n板卡保存的参数未知") << 3;
    // Out of range, and the put-back of the old offsets is lost: nothing was
    // saved, a fresh start brings back what the board keeps, and the run
    // fails as it found.
    QTest::newRow("out of range, put-back lost")
        << QStringLiteral("0 0 110 0 0") << "plant drop write 4 1" << old << QStringLiteral("压力校准失败\n压力超出范围")
        << 2;
}

void TestCaliPage::realPressureCalibration()
{
    // The real calibration against a board that answers the saved write and
    // keeps its offsets, stores the new ones, or loses the read-backs or a
    // put-back.
    QFETCH(QString, zeros);
    QFETCH(QString, line);
    QFETCH(QList<int>, kept);
    QFETCH(QString, shown);
    QFETCH(int, recorded);
    QVERIFY(m_bench->setCard(false));
    ProductionPlant* plant = m_bench->board.sim()->plant();
    QVERIFY(m_bench->board.freshPlant());
    const bool putBackLost = line.startsWith(QStringLiteral("plant drop write"));
    // Else the link's recovery of the lost put-back would start the board
    // afresh, not the run.
    if (putBackLost)
        QVERIFY(logintest::spendRecovery(m_bench->board, &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    const int starts = logintest::freshStarts();
    const QList<int> old = {7, -5, 3, 2, 1};
    keepOffsets(plant, old);
    plant->clearRecords();
    // The page's last read of the block is in: a drop counts this run's.
    QVERIFY(m_bench->board.linkDelivered(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    m_bench->board.command(QStringLiteral("plant pressure zeros ") + zeros);
    if (!line.isEmpty())
        m_bench->board.command(line);
    auto restore = qScopeGuard([this] {
        m_bench->board.command(QStringLiteral("plant reset"));
        m_page->setParamGeneration(new prodtest::FakeGeneration(&m_rec));
    });
    m_page->setParamGeneration(new ParamGenerationImpl);
    // Room for the board's replies on a busy machine.
    tqtest::TimingScale slower(0.3);
    QCOMPARE(run("pressure"), QStringList());
    bool savedWrite = false;
    for (const auto& w : plant->paramWrites())
        savedWrite = savedWrite || w.first;
    QCOMPARE(savedWrite, !putBackLost);
    QCOMPARE(logintest::freshStarts(), starts + (putBackLost ? 1 : 0));
    QVERIFY(m_bench->board.linkDelivered(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    for (int ch = 0; ch < 5; ++ch) {
        QCOMPARE(int(plant->savedParam(32 + ch)), kept.at(ch));
        QCOMPARE(int(plant->param(32 + ch)), kept.at(ch));
    }
    QCOMPARE(status(), shown);
    const bool pass = recorded == StatusButton::BtnPass;
    if (!pass)
        QCOMPARE(rowOf("pressure")->form().label_value->text(), QStringLiteral("校准结束"));
    QCOMPARE(rowOf("pressure")->form().label_status->text(), pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    QVERIFY(m_bench->menu->isEnabled());
    QByteArray expected = prodtest::bytesOf(m_before);
    expected[0] = char(recorded);
    QCOMPARE(prodtest::fileBytes().toHex(), expected.toHex());
    // Shown again, the page says it of the row whose stored offsets are not
    // known, in place of the link's copy of them.
    m_bench->showTab(1);
    m_bench->showTab(0);
    QCOMPARE(rowOf("pressure")->form().label_status->text(), pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    const QString value = rowOf("pressure")->form().label_value->text();
    if (recorded == 3)
        QCOMPARE(value, QStringLiteral("板卡保存的参数未知"));
    else
        QVERIFY2(value.startsWith(QStringLiteral("ch1:")), qPrintable(value));
}

void TestCaliPage::cutAtTheSavedWrite()
{
    // An earlier calibration passed. This one is cut off as the board takes
    // its saved write (the record on disk then is what the next start
    // finds): that start shows the stored offsets as not known, and the
    // check page does not check against them.
    QVERIFY(m_bench->setCard(false));
    ProductionStatus passed = m_before;
    passed.pressureCali = StatusButton::BtnPass;
    QVERIFY(StatusSave::getInstance()->saveProStatus(passed));
    ProductionPlant* plant = m_bench->board.sim()->plant();
    QVERIFY(m_bench->board.freshPlant());
    keepOffsets(plant, {7, 6, 5, 4, 3});
    plant->clearRecords();
    QVERIFY(m_bench->board.linkDelivered(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    m_bench->board.command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
    // The read-back comes late: the cut falls while it is awaited.
    m_bench->board.command(QStringLiteral("plant hold block 1 2"));
    auto restore = qScopeGuard([this] {
        m_bench->board.command(QStringLiteral("plant reset"));
        m_page->setParamGeneration(new prodtest::FakeGeneration(&m_rec));
    });
    m_page->setParamGeneration(new ParamGenerationImpl);
    tqtest::TimingScale slower(0.3);
    QByteArray atCut;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!atCut.isEmpty())
            return;
        for (const auto& w : plant->paramWrites())
            if (w.first) {
                atCut = prodtest::fileBytes();
                break;
            }
    });
    watch.start();
    QCOMPARE(run("pressure"), QStringList());
    watch.stop();
    m_bench->board.command(QStringLiteral("plant release"));
    QCOMPARE(atCut.size(), 92);

    // The next start reads the record the cut left.
    QVERIFY(tqtest::writeFile(StatusSave::statusFile(), atCut));
    StatusSave::getInstance()->readStatusFile();
    m_bench->showTab(1);
    m_bench->showTab(0);
    QCOMPARE(rowOf("pressure")->form().label_status->text(), QStringLiteral("FAIL"));
    QCOMPARE(rowOf("pressure")->form().label_value->text(), QStringLiteral("板卡保存的参数未知"));
    auto* check = m_bench->page<ParamCheckWidget>("tab_check");
    QVERIFY(check);
    m_bench->showTab(1);
    prodtest::BoxAnswerer boxes(m_bench->menu);
    check->form().widget_pressureChk->form().pushButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList{QStringLiteral("请先进行压力校准,再进行检验")}, 10000);
    QCOMPARE(prodtest::fileBytes().toHex(), atCut.toHex());
    m_bench->showTab(0);
}

void TestCaliPage::boardRestartsDuringTheRun_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("recorded");
    // While it measures: nothing is saved, the stored offsets are the old ones.
    QTest::newRow("while measuring") << "plant restart after sample 2"
                                     << "压力校准失败\n板卡已重启，请重新进行此项" << int(StatusButton::BtnFail);
    // Right after it took the saved write: what it keeps is not known.
    QTest::newRow("during the read-back") << "plant restart after save 1"
                                          << "压力校准失败\n板卡已重启，请重新进行此项\n板卡保存的参数未知"
                                          << int(StatusButton::BtnFailUnknown);
}

void TestCaliPage::boardRestartsDuringTheRun()
{
    // The real pressure calibration: the board restarts during the run (it
    // uses the offsets it keeps and asks for a log-in). The row says it
    // restarted and must be run again; the next run starts the board
    // afresh and passes as on a fresh start.
    QFETCH(QString, line);
    QFETCH(QString, label);
    QFETCH(int, recorded);
    ElecFrame* link = &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    QVERIFY(m_bench->setCard(false));
    ProductionPlant* plant = m_bench->board.sim()->plant();
    QVERIFY(m_bench->board.freshPlant());
    const QList<int> old = {7, -5, 3, 2, 1};
    keepOffsets(plant, old);
    plant->clearRecords();
    QVERIFY(m_bench->board.linkDelivered(link));
    auto restore = qScopeGuard([this] {
        m_bench->board.command(QStringLiteral("plant reset"));
        m_page->setParamGeneration(new prodtest::FakeGeneration(&m_rec));
    });
    m_page->setParamGeneration(new ParamGenerationImpl);
    tqtest::TimingScale slower(0.3);
    m_bench->board.command(QStringLiteral("plant pressure zeros 12.7 -3.2 104.9 0.4 -0.9"));
    m_bench->board.command(line);
    run("pressure");
    QCOMPARE(status(), label);
    QCOMPARE(int(prodtest::fileBytes().at(0)), recorded);
    QVERIFY(m_bench->board.linkDelivered(link));
    if (recorded == StatusButton::BtnFail) {
        for (int ch = 0; ch < 5; ++ch)
            QCOMPARE(int(plant->savedParam(32 + ch)), old.at(ch));
    }

    const int powerOns = m_bench->board.sim()->powerOnCount();
    run("pressure");
    QCOMPARE(status(), QStringLiteral("压力校准成功"));
    QCOMPARE(int(prodtest::fileBytes().at(0)), int(StatusButton::BtnPass));
    QVERIFY(m_bench->board.sim()->powerOnCount() > powerOns);
    const QList<int> measured = {12, -3, 104, 0, 0};
    for (int ch = 0; ch < 5; ++ch) {
        QCOMPARE(int(plant->savedParam(32 + ch)), measured.at(ch));
        QCOMPARE(int(plant->param(32 + ch)), measured.at(ch));
    }
}

TQ_TEST_MAIN(TestCaliPage)
#include "tst_calipage.moc"
