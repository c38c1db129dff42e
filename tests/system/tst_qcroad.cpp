// Whole QC runs on the instrument as a person runs them: from the QC home
// page a QC card goes into the simulated board, its code is read and checked,
// the QC lot, level and limits are entered, the card heats, the material is
// added and the run ends on the QC result page with the stored QC report,
// judged against the limits that were entered; a card pulled during the
// run ends on the QC error page and is found again from the QC list. A run
// left through the status band ends the testing state, so the next card is
// checked; a second card report while a QC run or a self-check goes on is
// put aside, one while the QC start still waits for an earlier run is not.

#include "CardCodes.h"
#include "LogCount.h"
#include "ScriptedAlgorithmApi.h"
#include "TestRoad.h"

#include "Analyse/Sample/samplealgothread.h"
#include "ElecBox/samplerawdata.h"
#include "SyntheticFrames.h"

#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/QC/qctestingwidget.h"
#include "Widget/SelfCheck/selfcheckingwidget.h"
#include "Widget/basewidget.h"
#include "Widget/tq310.h"
#include "Widget/tq310form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>

using tqtest::CardCodes;
using tqtest::TestRoad;

namespace {

constexpr int kCardMs = 30000; // code read and card checked
constexpr int kRunMs = 240000; // bound of a run on the road's scaled clock

QSharedPointer<QCReport> qcReport(long id)
{
    auto r = QSharedPointer<QCReport>::create();
    r->id = id;
    if (qx::dao::fetch_by_id(r).isValid())
        return {};
    return r;
}

template <class T>
T* child(BaseWidget* page, const char* name)
{
    return page ? page->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The colour byte of the last status-light command; -1 before any.
int lastColour(const TestRoad& road)
{
    const QList<int> colours = road.sim()->ledColours();
    return colours.isEmpty() ? -1 : colours.last();
}

// The pages the window shows from now on, in order, while it lives.
class PagesShown
{
public:
    explicit PagesShown(const TestRoad& road)
    {
        m_watch = QObject::connect(road.window()->form()->stackedWidget, &QStackedWidget::currentChanged,
                                   [this, &road](int) { pages << road.page(); });
    }
    ~PagesShown() { QObject::disconnect(m_watch); }
    QList<int> pages;

private:
    QMetaObject::Connection m_watch;
};

} // namespace

class TstQCRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_road.start(), qPrintable(m_road.error())); }
    void init() { QVERIFY2(m_road.reset(), qPrintable(m_road.error())); }

    void qcRun_data();
    void qcRun();
    void qcCardPulled();
    void qcRunLeft_data();
    void qcRunLeft();
    void secondCardDuringQCRun();
    void cardWhileTheStartWaits();
    void secondCardDuringSelfCheck();

private:
    // From the QC home page to the running measurement; beforeStart runs on
    // the add-material page.
    void toQCTesting(const QString& lot, int level, const QStringList& limits,
                     const std::function<void()>& beforeStart = {});

    TestRoad m_road;
};

void TstQCRoad::qcRun_data()
{
    QTest::addColumn<QString>("lot");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("limits"); // aPTT low, high, PT low, high
    QTest::addColumn<QList<bool>>("passed");

    // Clotting times 20 s and 13 s: the aPTT and PT values lie far inside
    // 1~200 and far outside 1~2.
    QTest::newRow("level 1, both items in their limits")
        << "20260101L1" << 1 << QStringList{"1", "200", "1", "200"} << QList<bool>{true, true};
    QTest::newRow("level 2, PT beyond its limits")
        << "20260101L2" << 2 << QStringList{"1", "200", "1", "2"} << QList<bool>{true, false};
}

void TstQCRoad::toQCTesting(const QString& lot, int level, const QStringList& limits,
                            const std::function<void()>& beforeStart)
{
    // The QC home page opens the QC insert-card page.
    m_road.window()->slotSwithPage(BaseWidget::QCResultPage, QVariant());
    QVERIFY(m_road.waitPage(BaseWidget::QCResultPage, 2000));
    auto* qcTest = child<QAbstractButton>(m_road.pageWidget(BaseWidget::QCResultPage), "pushButton_qualityControlTest");
    QVERIFY(qcTest);
    qcTest->click();
    QVERIFY(m_road.waitPage(BaseWidget::QCTestInsertCardPage, 2000));

    m_road.sim()->command(QStringLiteral("clots 20 13 13 20"));
    m_road.sim()->command(QStringLiteral("card APTT-PT"));
    QVERIFY(m_road.waitPage(BaseWidget::QCInputInformationPage, kCardMs));
    QCOMPARE(TestVarSingleton::getInstance()->testMode, 1);

    // Lot, level and the limits of the card's two items.
    BaseWidget* info = m_road.pageWidget(BaseWidget::QCInputInformationPage);
    auto* lotField = child<QLineEdit>(info, "lineEdit_qcLotNumber");
    auto* levelBox = child<QComboBox>(info, "comboBox_qcLevel");
    QVERIFY(lotField && levelBox);
    lotField->setText(lot);
    levelBox->setCurrentIndex(levelBox->findData(level));
    const char* fields[] = {"lineEdit_APTTMin", "lineEdit_APTTMax", "lineEdit_PTMin", "lineEdit_PTMax"};
    for (int i = 0; i < 4; ++i) {
        auto* f = child<QLineEdit>(info, fields[i]);
        QVERIFY2(f && f->isVisible(), fields[i]);
        f->setText(limits.at(i));
    }
    auto* ok = child<QAbstractButton>(info, "pushButton_OK");
    QVERIFY(ok);
    ok->click();

    // The heater's report leads on to the add-material page.
    QVERIFY(m_road.waitPage(BaseWidget::QCAddSamplePage, 30000));
    if (beforeStart)
        beforeStart();
    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::QCTestingPage, 5000));
}

void TstQCRoad::qcRun()
{
    QFETCH(QString, lot);
    QFETCH(int, level);
    QFETCH(QStringList, limits);
    QFETCH(QList<bool>, passed);
    toQCTesting(lot, level, limits);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_road.waitPage(BaseWidget::QCTestResultPage, kRunMs));

    const QVariant param = m_road.pageParam(BaseWidget::QCTestResultPage);
    QVERIFY2(param.isValid() && param.toInt() > 0, "the QC result page gets the stored report's id");
    const auto stored = qcReport(param.toInt());
    QVERIFY(stored);
    QCOMPARE(stored->qualityControlLotNumber, lot);
    QCOMPARE(stored->qualityControlLevel, level);
    QCOMPARE(stored->subItemName, QStringLiteral("aPTT;PT"));
    QCOMPARE(stored->referenceRange, QStringLiteral("%1~%2;%3~%4").arg(limits.at(0), limits.at(1), limits.at(2),
                                                                        limits.at(3)));

    // The values come from the clotting times through the card's equations.
    const QList<float> coef = CardCodes::decodedParameters(CardCodes::card(QStringLiteral("APTT-PT"), TestRoad::today()));
    const QList<double> expected = CardCodes::expectedResults(QStringLiteral("APTT-PT"), coef, {20, 13, 13, 20});
    const QStringList values = stored->detectResult.split(QLatin1Char(';'));
    QCOMPARE(values.size(), 2);
    // QC runs are evaluated as a dog's, whose PT reads 4 s longer.
    const QList<double> want{expected.at(0), expected.at(1) + 4.0};
    for (int i = 0; i < 2; ++i) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\d+(\\.\\d+)?")).match(values.at(i));
        QVERIFY2(m.hasMatch() && qAbs(m.captured().toDouble() - want.at(i)) < 0.6,
                 qPrintable(QStringLiteral("%1 stored, %2 expected").arg(values.at(i)).arg(want.at(i))));
    }
    QStringList verdicts;
    for (bool p : passed)
        verdicts << (p ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(stored->QCResult.split(QLatin1Char(';')).mid(0, 2), verdicts);
    QCOMPARE(stored->qualityControlDetectExperimentResult, !passed.contains(false));

    // Finish once the card is out: back to the QC home page.
    m_road.sim()->command(QStringLiteral("pull"));
    QTRY_COMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
    auto* finish = child<QAbstractButton>(m_road.pageWidget(BaseWidget::QCTestResultPage), "pushButton_Finish");
    QVERIFY(finish);
    finish->click();
    QVERIFY(m_road.waitPage(BaseWidget::QCResultPage, 2000));
}

// A QC card pulled during the measurement: the error page stores the run
// with its code, and the QC list opens it on the error detail page.
void TstQCRoad::qcCardPulled()
{
    toQCTesting(QStringLiteral("20260101L1"), 1, {"1", "200", "1", "200"});
    if (QTest::currentTestFailed())
        return;
    m_road.sim()->command(QStringLiteral("pull"));
    QVERIFY(m_road.waitPage(BaseWidget::QCTestErrorPage, 10000));
    QCOMPARE(m_road.pageParam(BaseWidget::QCTestErrorPage).toString(), QStringLiteral("E015"));

    QList<QSharedPointer<QCReport>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery(QStringLiteral("ORDER BY id DESC LIMIT 1")), rows);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->detectResult, QStringLiteral("E015:仪器测试过程中检测卡被拔出"));
    QCOMPARE(rows.first()->qualityControlLotNumber, QStringLiteral("20260101L1"));
    const int id = int(rows.first()->id);

    QTRY_COMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
    auto* finish = child<QAbstractButton>(m_road.pageWidget(BaseWidget::QCTestErrorPage), "pushButton_Finish");
    QVERIFY(finish);
    finish->click();
    QVERIFY(m_road.waitPage(BaseWidget::QCResultPage, 2000));

    // The run's row in the list; its details show the code.
    auto* table = child<TableFrame>(m_road.pageWidget(BaseWidget::QCResultPage), "table_qc");
    QVERIFY(table);
    const auto detailsOfRun = [table, id]() -> IconButton* {
        for (int row = 0; row < table->filledRows; ++row)
            if (table->getTableCell(row, 0)->property("id").toInt() == id)
                return table->getTableCell(row, 4)->findChild<IconButton*>();
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(detailsOfRun(), 10000);
    detailsOfRun()->click();
    QVERIFY(m_road.waitPage(BaseWidget::TestErrorDetailPage, 2000));
    QCOMPARE(m_road.pageParam(BaseWidget::TestErrorDetailPage).toList(), (QVariantList{2, id}));
    BaseWidget* detail = m_road.pageWidget(BaseWidget::TestErrorDetailPage);
    QCOMPARE(child<QLabel>(detail, "label_error")->text(), QStringLiteral("错误代码:  E015"));
    QCOMPARE(child<QLabel>(detail, "label_information")->text(), QStringLiteral("仪器测试过程中检测卡被拔出"));
}

void TstQCRoad::qcRunLeft_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("state");  // device state once the run is left
    QTest::addColumn<int>("colour"); // colour byte of the status light then
    // The fault icon opens the fault list only while a fault is open: the
    // state and the light then show the fault.
    QTest::newRow("fault icon, a fault open") << "fault icon" << 3 << 4;
    QTest::newRow("settings button, no fault") << "settings button" << 1 << 3;
}

// A QC run left during its measurement through the window's own roads: the
// run ends, the device state and the status light follow the open faults
// again, and the next card the slot reports is taken up as any other: the
// card check opens and leads on to the sample entry.
void TstQCRoad::qcRunLeft()
{
    QFETCH(QString, road);
    QFETCH(int, state);
    QFETCH(int, colour);
    const bool faultIcon = road == QLatin1String("fault icon");
    auto fault = QSharedPointer<FaultInfoTable>::create();
    fault->faultCode = QStringLiteral("E001.1");
    fault->checkType = DeviceSelfCheckReport::SelfCheckCard;
    fault->isSolve = false;
    if (faultIcon)
        QCOMPARE(qx::dao::insert(fault).type(), QSqlError::NoError);
    auto solve = qScopeGuard([fault, faultIcon] {
        if (!faultIcon)
            return;
        fault->isSolve = true;
        qx::dao::update(fault);
    });

    toQCTesting(QStringLiteral("20260101L1"), 1, {"1", "200", "1", "200"});
    if (QTest::currentTestFailed())
        return;
    auto* testing = qobject_cast<QCTestingWidget*>(m_road.pageWidget(BaseWidget::QCTestingPage));
    QVERIFY(testing);
    QTRY_VERIFY_WITH_TIMEOUT(testing->runGoesOn(), 5000);
    QCOMPARE(TestVarSingleton::getInstance()->devState.load(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(lastColour(m_road), 2, 5000); // busy

    Ui_TQ310* frame = m_road.window()->form();
    if (faultIcon) {
        QTest::mousePress(frame->label_fault, Qt::LeftButton);
        QVERIFY(m_road.waitPage(BaseWidget::SelfCheckFaultPage, 5000));
        QVERIFY(frame->radioButton_Detect->isEnabled());
        frame->radioButton_Detect->click();
        QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 5000));
    } else {
        QVERIFY(frame->radioButton_Setting->isEnabled());
        frame->radioButton_Setting->click();
        QVERIFY(m_road.waitPage(BaseWidget::SettingPage, 5000));
    }
    QVERIFY(!testing->runGoesOn());
    QCOMPARE(TestVarSingleton::getInstance()->devState.load(), state);
    QTRY_COMPARE_WITH_TIMEOUT(lastColour(m_road), colour, 5000);

    // The slot reports a card (the QC card never went out, so no pull
    // report set the state meanwhile).
    PagesShown shown(m_road);
    m_road.sim()->clearRecords();
    m_road.sim()->command(QStringLiteral("card APTT-PT"));
    QVERIFY2(m_road.waitPage(BaseWidget::InputPidPage, kCardMs),
             qPrintable(QStringLiteral("on page %1, card status %2")
                            .arg(m_road.page())
                            .arg(TestVarSingleton::getInstance()->cardStatus.load())));
    QCOMPARE(shown.pages, (QList<int>{BaseWidget::CardInfoCheckPage, BaseWidget::InputPidPage}));
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 3);
    QCOMPARE(TestVarSingleton::getInstance()->testMode, 0);
    QVERIFY(!m_road.commandsOf(0xCD0C).isEmpty());
}

// A second card report while the QC run goes on (the slot holds the run's
// card) starts no card check: the run stays on its page and ends with its
// result, the card is put aside.
void TstQCRoad::secondCardDuringQCRun()
{
    toQCTesting(QStringLiteral("20260101L1"), 1, {"1", "200", "1", "200"});
    if (QTest::currentTestFailed())
        return;
    auto* testing = qobject_cast<QCTestingWidget*>(m_road.pageWidget(BaseWidget::QCTestingPage));
    QVERIFY(testing);
    QTRY_VERIFY_WITH_TIMEOUT(testing->runGoesOn(), 5000);
    PagesShown shown(m_road);
    m_road.sim()->clearRecords();
    m_road.sim()->command(QStringLiteral("insert"));
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus.load(), 2, 5000);
    QCOMPARE(m_road.page(), int(BaseWidget::QCTestingPage));

    QVERIFY(m_road.waitPage(BaseWidget::QCTestResultPage, kRunMs));
    QCOMPARE(shown.pages, QList<int>{BaseWidget::QCTestResultPage});
    QVERIFY(m_road.commandsOf(0xCD0C).isEmpty());
    const auto stored = qcReport(m_road.pageParam(BaseWidget::QCTestResultPage).toInt());
    QVERIFY(stored);
    QCOMPARE(stored->subItemName, QStringLiteral("aPTT;PT"));
    QCOMPARE(stored->detectResult.split(QLatin1Char(';')).size(), 2);
}

// The QC start waits for an earlier run's algorithm thread, and no run goes
// on meanwhile: the device state and the status light are still those from
// before, so a card report then is a new card. The card check opens, and
// the start, once its wait ends, starts no measurement.
void TstQCRoad::cardWhileTheStartWaits()
{
    const QString waiting = QStringLiteral("QCTestingWidget: algorithm thread of an earlier run still running");
    tqtest::LogCount mainLog("main");
    QVERIFY(mainLog.attached());
    // The thread keeps the last interface it was given: this one lives on.
    static std::atomic<bool> release{false};
    static tqtest::ScriptedAlgorithmApi held;
    release = false;
    held.setFrames({tqtest::SyntheticFrames::plainFrame(5, 10000, {0, 0, 0, 0, 0})});
    held.onCheckError = [](const SampleRawData&) {
        // Held until the case ends; held far too long, it fails the run.
        return QTest::qWaitFor([] { return release.load(); }, 60000) ? QString() : QStringLiteral("held too long");
    };
    auto unhold = qScopeGuard([] {
        release = true;
        SampleAlgoThread::getInstance()->stopThread();
        SampleAlgoThread::getInstance()->wait(10000);
    });
    // The start waits inside the page's own slot: the card goes in from a
    // timer, while the wait runs at its full length.
    std::unique_ptr<tqtest::TimingScale> fullWait;
    std::unique_ptr<PagesShown> shown;
    int stateBefore = -1;
    int stateAtReport = -1;
    bool runAtReport = true;
    QString box;
    m_road.whenOkBoxShows([&box](const QString& text) {
        box = text;
        DialogSingleton::getInstance()->hideDlg();
    });
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
        if (!shown) {
            if (mainLog.linesHolding(waiting).isEmpty())
                return;
            auto* testing = qobject_cast<QCTestingWidget*>(m_road.pageWidget(BaseWidget::QCTestingPage));
            runAtReport = testing && testing->runGoesOn();
            stateAtReport = TestVarSingleton::getInstance()->devState.load();
            shown = std::make_unique<PagesShown>(m_road);
            m_road.sim()->command(QStringLiteral("insert"));
        } else if (!shown->pages.isEmpty()) {
            look.stop();
            release = true;
            fullWait.reset();
        }
    });
    toQCTesting(QStringLiteral("20260101L1"), 1, {"1", "200", "1", "200"}, [&] {
        QVERIFY(SampleAlgoThread::getInstance()->startThread(&held, 4, false));
        stateBefore = TestVarSingleton::getInstance()->devState.load();
        m_road.sim()->clearRecords();
        fullWait = std::make_unique<tqtest::TimingScale>(1.0);
        look.start(5);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_road.waitPage(BaseWidget::InputPidPage, kCardMs),
             qPrintable(QStringLiteral("on page %1").arg(m_road.page())));
    QVERIFY(shown);
    QVERIFY(!runAtReport);
    QCOMPARE(stateAtReport, stateBefore);
    QCOMPARE(shown->pages.first(), int(BaseWidget::CardInfoCheckPage));
    QVERIFY(m_road.commandsOf(0xCD11).isEmpty()); // no measurement started
    QVERIFY(TestVarSingleton::getInstance()->devState.load() != 2);
    QCOMPARE(box, QString());
}

// The same during a self-check with the self-check card: the self-check
// page stays and stores its run.
void TstQCRoad::secondCardDuringSelfCheck()
{
    QList<QSharedPointer<DeviceSelfCheckReport>> before;
    qx::dao::fetch_all(before);
    // What the run records is solved afterwards: no later case sees it.
    auto solve = qScopeGuard([] {
        QList<QSharedPointer<FaultInfoTable>> open;
        qx::QxSqlQuery q(QStringLiteral("WHERE isSolve = :s"));
        q.bind(QStringLiteral(":s"), false);
        qx::dao::fetch_by_query(q, open);
        for (const auto& f : open) {
            f->isSolve = true;
            qx::dao::update(f);
        }
    });
    m_road.window()->slotSwithPage(BaseWidget::SelfCheckInsertCardPage, QVariant());
    QVERIFY(m_road.waitPage(BaseWidget::SelfCheckInsertCardPage, 2000));
    m_road.sim()->command(QStringLiteral("card InstrumentSelfCheck"));
    QVERIFY(m_road.waitPage(BaseWidget::SelfCheckingPage, kCardMs));
    auto* selfCheck = qobject_cast<SelfCheckingWidget*>(m_road.pageWidget(BaseWidget::SelfCheckingPage));
    QVERIFY(selfCheck);
    QTRY_VERIFY_WITH_TIMEOUT(selfCheck->runGoesOn(), 5000);

    PagesShown shown(m_road);
    // A card check of the self-check card would end in a box that waits for
    // the pull: it is noted and closed, so the case fails instead of hanging.
    auto box = QSharedPointer<QString>::create();
    m_road.whenOkBoxShows([box](const QString& text) {
        *box = text;
        DialogSingleton::getInstance()->hideDlg();
    });
    m_road.sim()->clearRecords();
    m_road.sim()->command(QStringLiteral("insert"));
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus.load(), 2, 5000);
    QCOMPARE(m_road.page(), int(BaseWidget::SelfCheckingPage));

    QList<QSharedPointer<DeviceSelfCheckReport>> after;
    QTRY_VERIFY_WITH_TIMEOUT((qx::dao::fetch_all(after), after.size() == before.size() + 1), 60000);
    QCOMPARE(int(after.last()->checkType), int(DeviceSelfCheckReport::SelfCheckCard));
    QCOMPARE(m_road.page(), int(BaseWidget::SelfCheckingPage));
    QVERIFY(shown.pages.isEmpty());
    QVERIFY(m_road.commandsOf(0xCD0C).isEmpty());
    QCOMPARE(*box, QString());
}

TQ_TEST_MAIN(TstQCRoad)
#include "tst_qcroad.moc"
