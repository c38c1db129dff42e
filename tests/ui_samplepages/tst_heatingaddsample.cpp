// The heating page and the three add-sample pages: the page chosen when
// heating is done, reports while hidden, the E017 time-out (also its second
// round with the box still open), the add-sample window with its reminder
// sounds and the E011 time-out at tick 1790, the guides, and the heater end
// on every road that gives the heated card up.

#include "TestSupport.h"

#include "samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Detect/addantibloodwidget.h"
#include "Widget/Detect/addfibwidget.h"
#include "Widget/Detect/addsamplewidget.h"
#include "Widget/Detect/heatingwidget.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QLabel>
#include <QMovie>
#include <QStackedWidget>

using namespace samplepages;

namespace {

void setPersonalise(const QStringList& keys, const QList<QVariant>& values)
{
    tqtest::writeIni(QStringLiteral("Personalise"), keys, values, AppPaths::settingsFile());
}

void removePersonalise(const QString& key)
{
    QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
    s.remove(QStringLiteral("Personalise/") + key);
    s.sync();
}

const QString kE011Text = QString::fromUtf8("E011:加样超时，请拔卡重试或更换检测卡");

// True once every event posted to the GUI thread so far has been delivered:
// a marker posted behind them has come through.
bool deliverPosted()
{
    bool through = false;
    QMetaObject::invokeMethod(qApp, [&through] { through = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&through] { return through; }, 10000);
}

// True once the event loop has run its due timers twice: a zero-period timer
// started earlier has fired by then, if it still runs.
bool timersRan()
{
    for (int round = 0; round < 2; ++round) {
        bool fired = false;
        QTimer::singleShot(0, qApp, [&fired] { fired = true; });
        if (!QTest::qWaitFor([&fired] { return fired; }, 10000))
            return false;
    }
    return true;
}

// The add-sample window's ticks as fast as the event loop turns while it
// lives.
struct FastTicks
{
    FastTicks() { AddSampleWindow::setFixedTickPeriod(0); }
    ~FastTicks() { AddSampleWindow::setFixedTickPeriod(-1); }
};

} // namespace

class TestHeatingAddSample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        watchHeater(&m_host);
        m_heating = new HeatingWidget(&m_host);
        m_anti = new AddAntiBloodWidget(&m_host);
        m_fresh = new AddSampleWidget(&m_host);
        m_fib = new AddFibWidget(&m_host);
        m_host.add(BaseWidget::HeatingPage, m_heating);
        m_host.add(BaseWidget::AddAntiBloodPage, m_anti);
        m_host.add(BaseWidget::AddSamplePage, m_fresh);
        m_host.add(BaseWidget::AddFibPage, m_fib);
        m_host.show();

        // A sound card in the test's system folder, so the sound service
        // takes the add-sample prompts.
        for (const char* n : {"controlC0", "pcmC0D0p", "pcmC0D0c"})
            QVERIFY(tqtest::writeFile(AppPaths::sysPath(QStringLiteral("/dev/snd/") + QLatin1String(n)), ""));
        SpeakerVoiceSingleton* sound = SpeakerVoiceSingleton::getInstance();
        sound->worker()->setDeviceCheckInterval(50);
        sound->startThread();
        QTRY_VERIFY_WITH_TIMEOUT(sound->worker()->isReady(), 5000);
    }
    void cleanupTestCase()
    {
        m_host.hideAll();
        SpeakerVoiceSingleton::getInstance()->stopThread();
        spdlog_deinit();
    }

    void init()
    {
        m_host.hideAll();
        setPersonalise({"SampleReminder", "ReminderFrequency"}, {true, 0});
        coagulationCard("aPTT/PT/FIB/TT", "抗凝全血");
        TestVarSingleton::getInstance()->sampleVar.animalType = ANIMAL_DOG;
    }
    void cleanup()
    {
        m_host.hideAll();
        m_scale.reset();
        AddSampleWindow::setFixedTickPeriod(-1);
    }

    // ---------------------------------------------------------- heating

    void heatingShowsTheTest()
    {
        m_host.switchTo(BaseWidget::HeatingPage);
        QCOMPARE(m_host.heaterModes, QList<int>{1});
        QCOMPARE(text(m_heating, "label_detectProject"), QString("aPTT/PT/FIB/TT"));
        QCOMPARE(text(m_heating, "label_sampleNum"), QString("0007"));
        QCOMPARE(text(m_heating, "label_sampleType"), QString::fromUtf8("抗凝全血"));
        QCOMPARE(text(m_heating, "label_animalName"), QString("Lucky"));
        QCOMPARE(text(m_heating, "label_animalType"), QString::fromUtf8("狗"));
        QCOMPARE(text(m_heating, "label_reagentLotNumber"), QString("DA0112"));
        QCOMPARE(m_heating->movie()->state(), QMovie::Running);
        QVERIFY(m_heating->heatTimer()->isActive());
        m_host.switchTo(BaseWidget::InputPidPage);
        QVERIFY(!m_heating->heatTimer()->isActive());
        QCOMPARE(m_heating->movie()->state(), QMovie::NotRunning);
        QCOMPARE(m_host.heaterModes, QList<int>{1});
    }

    void heatingDoneChoosesThePage_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("sampleType");
        QTest::addColumn<int>("page");
        QTest::newRow("FIB") << "FIB" << "抗凝全血" << 8;
        QTest::newRow("Fib") << "Fib" << "全血" << 8;
        QTest::newRow("fib is not FIB") << "fib" << "全血" << 7;
        QTest::newRow("four items, anticoagulated") << "aPTT/PT/FIB/TT" << "抗凝全血" << 6;
        QTest::newRow("four items, whole blood") << "aPTT/PT/FIB/TT" << "全血" << 7;
        QTest::newRow("FIB among two") << "FIB/PT" << "全血" << 7;
    }
    void heatingDoneChoosesThePage()
    {
        QFETCH(QString, items);
        QFETCH(QString, sampleType);
        QFETCH(int, page);
        coagulationCard(items, sampleType);
        m_host.switchTo(BaseWidget::HeatingPage);
        heaterReport("1", "30.12");
        QVERIFY(deliverPosted());
        QVERIFY(m_host.requests.isEmpty());
        heaterReport("2");
        QTRY_COMPARE(m_host.requests, QList<int>{page});
        QVERIFY(!m_heating->isVisible());
        // Going on sends no heater end.
        QCOMPARE(m_host.heaterModes, QList<int>{1});
    }

    // The sample type is compared in the card parser's own translation.
    void anticoagulatedInEnglish()
    {
        MultiLanguage::getInstance()->switchLanguage(EN);
        const auto back = qScopeGuard([] { MultiLanguage::getInstance()->switchLanguage(CHN); });
        const QString english = QCoreApplication::translate("QObject", "抗凝全血");
        QVERIFY(english != QString::fromUtf8("抗凝全血"));
        coagulationCard("aPTT/PT/FIB/TT", english);
        m_host.switchTo(BaseWidget::HeatingPage);
        heaterReport("2");
        QTRY_COMPARE(m_host.requests, QList<int>{BaseWidget::AddAntiBloodPage});
    }

    // Reports that are not "2", and a "2" while the page is hidden, leave
    // the page waiting.
    void reportsThatChangeNothing()
    {
        heaterReport("2");
        QVERIFY(deliverPosted());
        QVERIFY(m_host.requests.isEmpty());
        m_host.switchTo(BaseWidget::HeatingPage);
        for (const char* s : {"1", "0", "3", "done", ""})
            heaterReport(QString::fromLatin1(s));
        QVERIFY(deliverPosted());
        QVERIFY(m_host.requests.isEmpty());
        QVERIFY(m_heating->isVisible());
        heaterReport("2");
        QTRY_COMPARE(m_host.requests, QList<int>{BaseWidget::AddAntiBloodPage});
    }

    void heatingCardPull()
    {
        emit board()->sigPullCard();
        QVERIFY(m_host.requests.isEmpty());
        QVERIFY(m_host.heaterModes.isEmpty());
        m_host.switchTo(BaseWidget::HeatingPage);
        emit board()->sigPullCard();
        QCOMPARE(m_host.requests.last(), int(BaseWidget::InsertCardPage));
        QCOMPARE(m_host.heaterModes, (QList<int>{1, 2}));
        QCOMPARE(m_host.heaterAtRequest.last(), 2);
        QVERIFY(!m_heating->heatTimer()->isActive());
        // Back again: heating and the full time-out start afresh.
        m_host.switchTo(BaseWidget::HeatingPage);
        QCOMPARE(m_host.heaterModes, (QList<int>{1, 2, 1}));
        QVERIFY(m_heating->heatTimer()->isActive());
        QVERIFY(m_heating->heatTimer()->remainingTime() > 170000);
    }

    // No end of heating within 180 s: "E017:", the page stays behind the
    // box until OK, then the heater end and the insert-card page.
    void heatingTimeout()
    {
        const int logged = tqtest::logText("main").count("E017");
        QString text;
        bool visible = false;
        QList<int> requests, modes;
        m_scale = std::make_unique<tqtest::TimingScale>(0.001); // 180 ms
        onOkBox([&] {
            text = okBoxText();
            visible = m_heating->isVisible();
            requests = m_host.requests;
            modes = m_host.heaterModes;
            m_scale.reset(); // no second round while OK is pressed
            pressOk();
        });
        m_host.switchTo(BaseWidget::HeatingPage);
        QTRY_COMPARE_WITH_TIMEOUT(m_host.requests, QList<int>{BaseWidget::InsertCardPage}, 5000);
        QCOMPARE(text, QString::fromUtf8("E017:加热超时，请拔卡重试或联系客服"));
        QVERIFY(visible);
        QVERIFY(requests.isEmpty());
        QCOMPARE(modes, QList<int>{1});
        QCOMPARE(m_host.heaterModes, (QList<int>{1, 2}));
        QCOMPARE(m_host.heaterAtRequest, QList<int>{2});
        QCOMPARE(tqtest::logText("main").count("E017"), logged + 1);
    }

    // With the box still open the next round finds it busy, asks for the
    // insert-card page at once, and that switch closes the box.
    void heatingTimeoutSecondRound()
    {
        const int logged = tqtest::logText("main").count("E017");
        QString text;
        m_scale = std::make_unique<tqtest::TimingScale>(0.002); // 360 ms
        onOkBox([&] { text = okBoxText(); });
        m_host.switchTo(BaseWidget::HeatingPage);
        QTRY_COMPARE_WITH_TIMEOUT(m_host.requests.size(), 2, 5000);
        QCOMPARE(text, QString::fromUtf8("E017:加热超时，请拔卡重试或联系客服"));
        QCOMPARE(m_host.requests, (QList<int>{BaseWidget::InsertCardPage, BaseWidget::InsertCardPage}));
        QVERIFY(okBoxText().isEmpty());
        QVERIFY(!m_heating->isVisible());
        QCOMPARE(m_host.current, int(BaseWidget::InsertCardPage));
        QCOMPARE(tqtest::logText("main").count("E017"), logged + 2);
        // Heater end before each request.
        QCOMPARE(m_host.heaterModes, (QList<int>{1, 2, 2}));
        QCOMPARE(m_host.heaterAtRequest, (QList<int>{2, 3}));
    }

    // A card pull while the E017 box is open switches at once.
    void cardPullDuringE017()
    {
        m_scale = std::make_unique<tqtest::TimingScale>(0.001);
        onOkBox([&] {
            m_scale.reset();
            emit board()->sigPullCard();
        });
        m_host.switchTo(BaseWidget::HeatingPage);
        QTRY_COMPARE_WITH_TIMEOUT(m_host.requests.size(), 2, 5000);
        QCOMPARE(m_host.requests, (QList<int>{BaseWidget::InsertCardPage, BaseWidget::InsertCardPage}));
        QCOMPARE(m_host.heaterAtRequest.first(), 2);
        QVERIFY(okBoxText().isEmpty());
        QCOMPARE(m_host.current, int(BaseWidget::InsertCardPage));
        QCOMPARE(m_host.heaterModes.last(), 2);
    }

    // ------------------------------------------------------ add sample

    void addSampleWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QVariant>("reminder");  // invalid: key absent
        QTest::addColumn<QVariant>("frequency"); // invalid: key absent
        QTest::addColumn<int>("sounds");
        QTest::newRow("page 7, no settings") << 7 << QVariant() << QVariant() << 12;
        QTest::newRow("page 7, frequency 0") << 7 << QVariant(true) << QVariant(0) << 12;
        QTest::newRow("page 7, 300 s") << 7 << QVariant(true) << QVariant(1) << 6;
        QTest::newRow("page 7, 600 s") << 7 << QVariant(true) << QVariant(2) << 3;
        QTest::newRow("page 7, frequency 7") << 7 << QVariant(true) << QVariant(7) << 12;
        QTest::newRow("page 7, reminder off") << 7 << QVariant(false) << QVariant(0) << 0;
        QTest::newRow("page 6, 150 s") << 6 << QVariant(true) << QVariant(0) << 12;
        QTest::newRow("page 8, 600 s") << 8 << QVariant(true) << QVariant(2) << 3;
    }
    // The whole window on fast ticks: the prompts, then "E011:" at tick 1790
    // (no prompt there) with the countdown stopped behind the box, the heater
    // end after OK and the insert-card page.
    void addSampleWindow()
    {
        QFETCH(int, page);
        QFETCH(QVariant, reminder);
        QFETCH(QVariant, frequency);
        QFETCH(int, sounds);
        if (reminder.isValid())
            setPersonalise({"SampleReminder"}, {reminder});
        else
            removePersonalise("SampleReminder");
        if (frequency.isValid())
            setPersonalise({"ReminderFrequency"}, {frequency});
        else
            removePersonalise("ReminderFrequency");
        if (page == 6)
            bloodTypingCard(BloodProjectDog);

        QSignalSpy played(SpeakerVoiceSingleton::getInstance()->worker(), &SpeakerVoiceThread::sigPlaySound);
        const QString name = pageName(page);
        BaseWidget* w = m_host.findChild<BaseWidget*>(name);
        const int ticksLogged = tqtest::logText("main").count(name + "::setCircleProgressBar value == 1790");
        QString text;
        int tick = -1, soundsAtBox = -1;
        bool visible = false, counting = true;
        QList<int> requests, modes;
        FastTicks fast;
        onOkBox([&] {
            text = okBoxText();
            tick = tickCount(page);
            soundsAtBox = played.size();
            visible = w->isVisible();
            counting = countdownTimer(page)->isActive();
            requests = m_host.requests;
            modes = m_host.heaterModes;
            pressOk();
        });
        m_host.switchTo(page);
        QTRY_COMPARE_WITH_TIMEOUT(m_host.requests, QList<int>{BaseWidget::InsertCardPage}, 30000);
        QCOMPARE(text, kE011Text);
        QCOMPARE(tick, 1791); // the tick taken was 1790
        QVERIFY(!counting); // the window stopped behind the box
        QVERIFY(timersRan());
        QCOMPARE(tickCount(page), 1791);
        QCOMPARE(soundsAtBox, sounds);
        QCOMPARE(played.size(), sounds);
        for (const QList<QVariant>& call : qAsConst(played))
            QCOMPARE(call, (QList<QVariant>{int(SpeakerVoiceThread::AddSample), 0}));
        const QString log = tqtest::logText("main");
        QCOMPARE(log.count(name + "::setCircleProgressBar value == 1790"), ticksLogged + 1);
        QVERIFY(!log.contains(name + "::setCircleProgressBar value == 1800"));
        QVERIFY(visible);
        QVERIFY(requests.isEmpty());
        QVERIFY(modes.isEmpty());
        QCOMPARE(m_host.heaterModes, QList<int>{2});
        QCOMPARE(m_host.heaterAtRequest, QList<int>{1});
    }

    // Showing again starts at tick 0 and reads the settings afresh.
    void reEntryRestarts()
    {
        QSignalSpy played(SpeakerVoiceSingleton::getInstance()->worker(), &SpeakerVoiceThread::sigPlaySound);
        m_host.switchTo(BaseWidget::AddSamplePage);
        QTRY_COMPARE(played.size(), 1); // tick 0, 100 ms after the show
        QTRY_VERIFY(m_fresh->tickCount() >= 2);
        auto* back = m_fresh->findChild<QAbstractButton*>(QStringLiteral("pushButton_back"));
        back->click();
        QCOMPARE(m_host.requests.last(), int(BaseWidget::InputPidPage));
        QVERIFY(!m_fresh->countdownTimer()->isActive());
        QVERIFY(m_host.heaterModes.isEmpty());

        m_host.switchTo(BaseWidget::AddSamplePage);
        QCOMPARE(m_fresh->tickCount(), 0);
        QTRY_COMPARE(played.size(), 2);

        setPersonalise({"SampleReminder"}, {false});
        m_host.switchTo(BaseWidget::InputPidPage);
        m_host.switchTo(BaseWidget::AddSamplePage);
        QCOMPARE(m_fresh->tickCount(), 0);
        QTRY_VERIFY(m_fresh->tickCount() >= 2);
        QCOMPARE(played.size(), 2);
        QVERIFY(tqtest::logText("main").contains("m_bIsReminder:0;m_reminderFre:150"));
    }

    void startAndBack_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("page 6") << 6;
        QTest::newRow("page 7") << 7;
        QTest::newRow("page 8") << 8;
    }
    // Start goes on to the testing page once; back to the sample entry;
    // neither touches the heater.
    void startAndBack()
    {
        QFETCH(int, page);
        BaseWidget* w = m_host.findChild<BaseWidget*>(pageName(page));
        m_host.switchTo(page);
        auto* start = w->findChild<QAbstractButton*>(QStringLiteral("pushButton_startDetect"));
        QVERIFY(start->isEnabled());
        QCOMPARE(start->size(), QSize(240, 64));
        start->click();
        QVERIFY(!start->isEnabled());
        start->click();
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::TestingPage});
        m_host.switchTo(page);
        QVERIFY(start->isEnabled());
        w->findChild<QAbstractButton*>(QStringLiteral("pushButton_back"))->click();
        QCOMPARE(m_host.requests.last(), int(BaseWidget::InputPidPage));
        QVERIFY(m_host.heaterModes.isEmpty());
    }

    void addSampleCardPull_data() { startAndBack_data(); }
    // A pull while shown ends heating and returns to the insert-card page;
    // while hidden it is not this page's.
    void addSampleCardPull()
    {
        QFETCH(int, page);
        emit board()->sigPullCard();
        QVERIFY(m_host.requests.isEmpty());
        QVERIFY(m_host.heaterModes.isEmpty());
        m_host.switchTo(page);
        emit board()->sigPullCard();
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::InsertCardPage});
        QCOMPARE(m_host.heaterModes, QList<int>{2});
        QCOMPARE(m_host.heaterAtRequest.last(), 1);
    }

    // The ring of pages 6 and 7 is fed but never shown.
    void ringStaysHidden()
    {
        for (BaseWidget* w : {static_cast<BaseWidget*>(m_anti), static_cast<BaseWidget*>(m_fresh)}) {
            m_host.hideAll();
            m_host.switchTo(w == m_anti ? 6 : 7);
            auto* ring = w->findChild<CircularProgessBar*>(QStringLiteral("circularProgress"));
            QVERIFY(ring);
            QTRY_VERIFY(ring->text().contains(QStringLiteral("29:")));
            QVERIFY(!ring->isVisible());
        }
        QVERIFY(!m_fib->findChild<CircularProgessBar*>());
    }

    void countdownText_data()
    {
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole window") << 1800 << "30:00";
        QTest::newRow("after one tick") << 1799 << "29:59";
        QTest::newRow("single digits") << 65 << " 1: 5";
        QTest::newRow("at the time-out") << 10 << " 0:10";
    }
    void countdownText()
    {
        QFETCH(int, secondsLeft);
        QFETCH(QString, text);
        QCOMPARE(AddSampleWindow::timeText(secondsLeft, 1800), text);
    }

    void guidesOfPage6_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::newRow("blood typing") << 2;
        QTest::newRow("coagulation") << 1;
        QTest::newRow("no kind") << 0;
    }
    // A blood-typing card gets the two-page guide, dilution first, turned
    // every 8 s; any other card the coagulation guide, nothing turning.
    void guidesOfPage6()
    {
        QFETCH(int, cardType);
        if (cardType == 2)
            bloodTypingCard(BloodProjectCat);
        else
            TestVarSingleton::getInstance()->sampleVar.cardType = cardType;
        m_scale = std::make_unique<tqtest::TimingScale>(0.01); // 80-ms turns
        m_host.switchTo(BaseWidget::AddAntiBloodPage);
        auto* stack = m_anti->findChild<QStackedWidget*>(QStringLiteral("stackedWidget_bloodGuide"));
        const bool blood = cardType == 2;
        QCOMPARE(stack->isVisible(), blood);
        for (const char* n : {"label_addSampleTip", "label_ml", "label_step1", "label_step2"})
            QCOMPARE(m_anti->findChild<QLabel*>(QString::fromLatin1(n))->isVisible(), !blood);
        QCOMPARE(m_anti->guideTimer()->isActive(), blood);
        if (blood) {
            QCOMPARE(m_anti->guideTimer()->interval(), 80);
            QCOMPARE(stack->currentWidget()->objectName(), QString("page_bloodDilution"));
            QTRY_COMPARE(stack->currentWidget()->objectName(), QString("page_bloodAddition"));
            QTRY_COMPARE(stack->currentWidget()->objectName(), QString("page_bloodDilution"));
            QCOMPARE(text(m_anti, "label_bloodVolume"), QString::fromUtf8("500μL"));
            // Shown again: the dilution first.
            QTRY_COMPARE(stack->currentWidget()->objectName(), QString("page_bloodAddition"));
            m_host.switchTo(BaseWidget::InputPidPage);
            QVERIFY(!m_anti->guideTimer()->isActive());
            m_host.switchTo(BaseWidget::AddAntiBloodPage);
            QCOMPARE(stack->currentWidget()->objectName(), QString("page_bloodDilution"));
        } else {
            QCOMPARE(text(m_anti, "label_ml"), QString("0.3ml"));
            // Past the first turn's time by the countdown's own 10-ms ticks.
            QTRY_VERIFY_WITH_TIMEOUT(m_anti->tickCount() >= 20, 10000);
            QCOMPARE(stack->currentWidget()->objectName(), QString("page_bloodDilution"));
        }
    }

    // Page 8 always starts on its first guide page and alternates.
    void guideOfPage8()
    {
        coagulationCard("FIB", "全血");
        m_scale = std::make_unique<tqtest::TimingScale>(0.01);
        auto* stack = m_fib->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        m_host.switchTo(BaseWidget::AddFibPage);
        QCOMPARE(stack->currentWidget()->objectName(), QString("page_1"));
        QCOMPARE(m_fib->guideTimer()->interval(), 80);
        QTRY_COMPARE(stack->currentWidget()->objectName(), QString("page_2"));
        QTRY_COMPARE(stack->currentWidget()->objectName(), QString("page_1"));
        QTRY_COMPARE(stack->currentWidget()->objectName(), QString("page_2"));
        m_host.switchTo(BaseWidget::InputPidPage);
        QVERIFY(!m_fib->guideTimer()->isActive());
        m_host.switchTo(BaseWidget::AddFibPage);
        QCOMPARE(stack->currentWidget()->objectName(), QString("page_1"));
        QCOMPARE(text(m_fib, "label_detectProject"), QString("FIB"));
        QCOMPARE(text(m_fib, "label_animalName"), QString("Lucky"));
    }

    // Right to left: the grid labels align right, the guides and their step
    // texts keep the places the form gives them.
    void rightToLeftGuides()
    {
        QMap<QString, QRect> ltr;
        bloodTypingCard(BloodProjectDog);
        const QList<QPair<BaseWidget*, QStringList>> guides = {
            {m_anti, {"label_addSampleTip", "label_step1", "label_step2", "stackedWidget_bloodGuide", "label_bloodStep1",
                      "label_bloodStep3"}},
            {m_fresh, {"label_addSampleTip", "label_step1", "label_step2"}},
            {m_fib, {"stackedWidget", "label_step1", "label_step2", "label_step2_2"}}};
        auto places = [&guides] {
            QMap<QString, QRect> m;
            for (const auto& g : guides)
                for (const QString& n : g.second)
                    m.insert(g.first->objectName() + "/" + n, g.first->findChild<QWidget*>(n)->geometry());
            return m;
        };
        ltr = places();
        QCOMPARE(ltr.value("AddAntiBloodWidget/label_addSampleTip"), QRect(46, 270, 707, 623));
        QCOMPARE(ltr.value("AddFibWidget/stackedWidget"), QRect(46, 270, 707, 623));
        QCOMPARE(m_anti->findChild<QLabel*>("label_bloodStep3")->alignment(), Qt::Alignment(Qt::AlignCenter));

        MultiLanguage::getInstance()->switchLanguage(AR);
        const auto back = qScopeGuard([] { MultiLanguage::getInstance()->switchLanguage(CHN); });
        for (int page : {6, 7, 8})
            m_host.switchTo(page);
        QCOMPARE(places(), ltr);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
        for (const auto& g : guides) {
            for (const char* n : {"label_3", "label_4", "label_5", "label_detectProject", "label_sampleType",
                                  "label_animalName"})
                QCOMPARE(g.first->findChild<QLabel*>(QString::fromLatin1(n))->alignment(), right);
            QCOMPARE(g.first->findChild<QWidget*>(g.second.first())->layoutDirection(), Qt::LeftToRight);
        }
        QCOMPARE(m_anti->findChild<QLabel*>("label_bloodStep1")->alignment(), right);
        QCOMPARE(m_anti->findChild<QLabel*>("label_bloodStep3")->alignment(), right);
        // The buttons swap sides.
        auto* backButton = m_fresh->findChild<QWidget*>("pushButton_back");
        auto* start = m_fresh->findChild<QWidget*>("pushButton_startDetect");
        QVERIFY(backButton->x() > start->x());
    }

private:
    static QString pageName(int page)
    {
        return page == 6 ? QStringLiteral("AddAntiBloodWidget")
                         : page == 7 ? QStringLiteral("AddSampleWidget") : QStringLiteral("AddFibWidget");
    }
    int tickCount(int page) const
    {
        return page == 6 ? m_anti->tickCount() : page == 7 ? m_fresh->tickCount() : m_fib->tickCount();
    }
    QTimer* countdownTimer(int page) const
    {
        return page == 6 ? m_anti->countdownTimer() : page == 7 ? m_fresh->countdownTimer() : m_fib->countdownTimer();
    }
    static QString text(QWidget* page, const char* name)
    {
        auto* l = page->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }

    PageHost m_host;
    HeatingWidget* m_heating = nullptr;
    AddAntiBloodWidget* m_anti = nullptr;
    AddSampleWidget* m_fresh = nullptr;
    AddFibWidget* m_fib = nullptr;
    std::unique_ptr<tqtest::TimingScale> m_scale;
    int m_e017Logged = 0;
};

TQ_TEST_MAIN(TestHeatingAddSample)
#include "tst_heatingaddsample.moc"
