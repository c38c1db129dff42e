// Whole patient tests on the instrument as a person runs them: the real main
// window and pages, the real board links against the simulated boards, the
// real camera service against the simulated camera and the real analysis of
// the synthetic run the board streams. A card of a panel goes in, its code
// is read and checked, the board checks the card, the sample is entered, the
// card heats, the sample is added and the run ends on the result page with
// the stored report, or a road ends on its error.

#include "CardCodes.h"
#include "PeerProcess.h"
#include "TestKeys.h"
#include "TestRoad.h"

#include "Analyse/BloodType/bloodtypealgothread.h"
#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Config/AppPaths.h"
#include "Config/aes.h"
#include "Config/Config.h"
#include "Database/FaultInfoTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Util/file/csvfile.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Lis/listhread.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "Widget/Detect/testingwidget.h"
#include "Widget/basewidget.h"
#include "Widget/tq310.h"
#include "Widget/tq310form.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSlider>
#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

using tqtest::CardCodes;
using tqtest::TestRoad;

namespace {

constexpr int kCardMs = 30000;   // code read and card checked
constexpr int kRunMs = 240000;   // bound of a run on the road's scaled clock

QSharedPointer<TestReport> report(long id)
{
    auto r = QSharedPointer<TestReport>::create();
    r->id = id;
    if (qx::dao::fetch_by_id(r).isValid())
        return {};
    return r;
}

double number(const QString& text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("[-+]?\\d+(\\.\\d+)?")).match(text);
    return m.hasMatch() ? m.captured().toDouble() : qQNaN();
}

// The deciphered lines of the run's raw-data file (named after its end).
QStringList rawFile(const QDateTime& end)
{
    const QString stamp = end.toString(QStringLiteral("yyyyMMddHHmmss"));
    QDirIterator it(CsvFile::testRoot(), {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(stamp))
            continue;
        QByteArray text = QByteArray::fromHex(tqtest::readFile(path));
        const QByteArray key = tqtest::testDataKey();
        if (!decrypt_data_ecb(text, reinterpret_cast<const unsigned char*>(key.constData())))
            return {};
        while (text.endsWith(char(0x48)))
            text.chop(1);
        return QString::fromUtf8(text).split('\n');
    }
    return {};
}

QStringList openFaults()
{
    QList<QSharedPointer<FaultInfoTable>> rows;
    qx::QxSqlQuery q(QStringLiteral("WHERE isSolve = :s"));
    q.bind(QStringLiteral(":s"), false);
    qx::dao::fetch_by_query(q, rows);
    QStringList codes;
    for (const auto& f : rows)
        codes << f->faultCode;
    return codes;
}

} // namespace

class TstTestRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(qgetenv("LD_PRELOAD").contains("camsim"), "the simulated camera must be preloaded");
        QVERIFY2(m_road.start(), qPrintable(m_road.error()));
        QCOMPARE(m_road.page(), int(BaseWidget::InsertCardPage));
    }

    void init() { QVERIFY2(m_road.reset(), qPrintable(m_road.error())); }

    void coagulationTest_data();
    void coagulationTest();
    void bloodTypingTest_data();
    void bloodTypingTest();
    void cardRefused_data();
    void cardRefused();
    void pullBeforeTesting_data();
    void pullBeforeTesting();
    void heatingTimesOut();
    void addingTimesOut();
    void pullDuringRun();
    void algorithmErrorEndsRun();
    void panelWithoutEquationsRefused_data();
    void panelWithoutEquationsRefused();
    void runEndsWhileHidden_data();
    void runEndsWhileHidden();
    void secondCardDuringRun();
    void pullDuringBloodTyping();
    void lisBehindAForwarder();

private:
    // Insert card -> card check -> sample entry -> heating -> add sample.
    void toAddSample(const QString& cardLine, int addPage);

    // The mode byte of the last heating command the board received.
    int lastHeaterMode() const
    {
        const QList<QByteArray> c = m_road.commandsOf(0xCD0D);
        return c.isEmpty() || c.last().isEmpty() ? -1 : quint8(c.last().at(0));
    }

    TestRoad m_road;
};

void TstTestRoad::toAddSample(const QString& cardLine, int addPage)
{
    m_road.sim()->command(cardLine);
    QVERIFY(m_road.waitPage(BaseWidget::InputPidPage, kCardMs));
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 3);
    QVERIFY(m_road.enterSample());
    QVERIFY(m_road.waitPage(addPage, 20000));
}

void TstTestRoad::coagulationTest_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("addPage");
    QTest::addColumn<QList<double>>("clots");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("decimals");
    QTest::addColumn<QStringList>("bands"); // slider band per item

    QTest::newRow("APTT-PT, fresh blood")
        << "card APTT-PT" << "APTT-PT" << int(BaseWidget::AddSamplePage) << QList<double>{20, 13, 13, 20}
        << QStringList{"aPTT", "PT"} << QList<int>{1, 1} << QStringList{"normal", "normal"};
    QTest::newRow("five items, dog")
        << "card APTT-PT-FIB-TT1-TT2" << "APTT-PT-FIB-TT1-TT2" << int(BaseWidget::AddSamplePage)
        << QList<double>{20, 13, 12, 15} << QStringList{"aPTT", "PT", "FIB", "TT"} << QList<int>{1, 1, 2, 1}
        << QStringList{"normal", "normal", "normal", "normal"};
    QTest::newRow("FIB, anticoagulated blood")
        << "card FIB citrated" << "FIB" << int(BaseWidget::AddFibPage) << QList<double>{12, 12, 12, 12}
        << QStringList{"FIB"} << QList<int>{2} << QStringList{"normal"};
    QTest::newRow("ACT") << "card ACT" << "ACT" << int(BaseWidget::AddSamplePage) << QList<double>{65, 65, 65, 65}
                         << QStringList{"ACT"} << QList<int>{0} << QStringList{"low"};
}

void TstTestRoad::coagulationTest()
{
    QFETCH(QString, card);
    QFETCH(QString, panel);
    QFETCH(int, addPage);
    QFETCH(QList<double>, clots);
    QFETCH(QStringList, items);
    QFETCH(QList<int>, decimals);
    QFETCH(QStringList, bands);

    QStringList clotLine{QStringLiteral("clots")};
    for (double t : clots)
        clotLine << QString::number(t);
    m_road.sim()->command(clotLine.join(' '));
    toAddSample(card, addPage);
    const QString pid = TestVarSingleton::getInstance()->sampleVar.pid;
    QVERIFY(!pid.isEmpty());

    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::TestingPage, 5000));
    QVERIFY(m_road.waitPage(BaseWidget::TestResultPage, kRunMs));
    const QVariant param = m_road.pageParam(BaseWidget::TestResultPage);
    QVERIFY2(param.isValid() && param.toInt() > 0, "the result page gets the stored report's id");
    const auto stored = report(param.toInt());
    QVERIFY(stored);

    // The values the clotting times give through the card's equations; the
    // clot is found within one frame (20 ms), the text is rounded.
    const QList<float> coef = CardCodes::decodedParameters(CardCodes::card(panel, TestRoad::today()));
    const QList<double> channel = CardCodes::expectedResults(panel, coef, clots);
    const QList<double> later = CardCodes::expectedResults(panel, coef, {clots[0] + 0.02, clots[1] + 0.02,
                                                                          clots[2] + 0.02, clots[3] + 0.02});
    QCOMPARE(channel.size(), 4);
    // Items read channels: two-item card aPTT 1/4, PT 2/3 (equal here); the
    // five-item card one each; FIB and ACT all four (equal here).
    const QList<int> source = items.size() == 2 ? QList<int>{0, 1} : QList<int>{0, 1, 2, 3};
    QCOMPARE(stored->pid, pid);
    QCOMPARE(stored->subItemName, items.join(';'));
    const QStringList results = stored->testResult.split(';');
    QCOMPARE(results.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        // A dog's PT reads 4 s longer.
        const double expected = channel.at(source.at(i)) + (items.at(i) == QLatin1String("PT") ? 4.0 : 0.0);
        const double tolerance = qAbs(later.at(source.at(i)) - expected) + 0.5 * std::pow(10.0, -decimals.at(i)) + 1e-6;
        QVERIFY2(qAbs(number(results.at(i)) - expected) <= tolerance,
                 qPrintable(QStringLiteral("%1: stored %2, expected %3").arg(items.at(i), results.at(i)).arg(expected)));
    }
    QVERIFY(stored->isValid && !stored->isError);

    // The raw-data file of the run deciphers: its key line and frame table.
    QStringList raw;
    QTRY_VERIFY_WITH_TIMEOUT(!(raw = rawFile(stored->testEndDT)).isEmpty(), 10000);
    QVERIFY(raw.first().startsWith(QStringLiteral("pid=") + pid));
    QVERIFY(raw.first().contains(QStringLiteral("Result=") + stored->testResult));
    QVERIFY(raw.value(1).startsWith(QStringLiteral("status,index,ch1")));
    QVERIFY(raw.size() > 1000);

    // The result page shows each item with its value, unit, range and band.
    BaseWidget* resultPage = m_road.pageWidget(BaseWidget::TestResultPage);
    auto* table = resultPage->findChild<TableFrame*>(QStringLiteral("table_result"));
    QVERIFY(table);
    QTRY_COMPARE(table->getTableRow(0).value(0) ? table->getTableRow(0).value(0)->text() : QString(), items.first());
    const QStringList ranges = stored->referenceRange.split(';');
    for (int i = 0; i < items.size(); ++i) {
        const QList<QLabel*> row = table->getTableRow(i);
        QCOMPARE(row.value(0)->text(), items.at(i));
        QCOMPARE(row.value(1)->text(), results.at(i));
        QVERIFY2(results.at(i).endsWith(items.at(i) == "FIB" ? QStringLiteral("g/L") : QStringLiteral("s")),
                 qPrintable(results.at(i)));
        QCOMPARE(row.value(2)->text(), ranges.at(i));
        auto* slider = row.value(3)->findChild<QSlider*>();
        QVERIFY(slider);
        QVERIFY2(slider->styleSheet().contains(QStringLiteral("/%1.png").arg(bands.at(i))),
                 qPrintable(items.at(i) + ": " + slider->styleSheet()));
    }

    // Finish once the card is out: back to the start, the next ID proposed.
    m_road.sim()->command(QStringLiteral("pull"));
    QTRY_COMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
    auto* finish = resultPage->findChild<QAbstractButton*>(QStringLiteral("pushButton_Finish"));
    QVERIFY(finish);
    finish->click();
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 2000));
    QVERIFY(TestVarSingleton::getInstance()->sampleVar.pid != pid);
}

// A blood-typing card on the simulated board and camera: the real testing
// page runs the real typing thread through the camera service; the camera
// shows the card's compare photograph and, after the run's 30-s photograph,
// its finish photograph; the verdict is stored and shown, and the task
// folder holds the three images.
void TstTestRoad::bloodTypingTest_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("speciesTile");
    QTest::addColumn<int>("verdict");

    // The photographs come 30 s and 180 s into the run; the picture switches
    // at 100 s (the default), all on the run's clock.
    QTest::newRow("dog, DEA 1.1 positive")
        << "bloodcard dog ch1 yes ch2 no" << "radio_dog" << int(BloodResultDeaPositive);
    QTest::newRow("cat, type AB")
        << "bloodcard cat ch1 yes ch2 yes" << "radio_cat" << int(BloodResultAB);
}

void TstTestRoad::bloodTypingTest()
{
    QFETCH(QString, card);
    QFETCH(QString, speciesTile);
    QFETCH(int, verdict);

    m_road.sim()->command(card);
    QVERIFY(m_road.waitPage(BaseWidget::InputPidPage, kCardMs));
    QCOMPARE(TestVarSingleton::getInstance()->sampleVar.cardType, 2);
    QVERIFY(m_road.enterSample(speciesTile));
    QVERIFY(QTest::qWaitFor([this] { return m_road.page() == BaseWidget::AddSamplePage
                                         || m_road.page() == BaseWidget::AddAntiBloodPage; }, 20000));
    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::TestingPage, 5000));
    QVERIFY(tqtest::waitUntil([this] { return m_road.page() == BaseWidget::TestResultPage
                                             || m_road.page() == BaseWidget::TestErrorPage; }, 120000));
    QVERIFY2(m_road.page() == BaseWidget::TestResultPage,
             qPrintable(QStringLiteral("ended on page %1 (%2)")
                            .arg(m_road.page())
                            .arg(m_road.pageWidget(BaseWidget::TestErrorPage)
                                     ->findChild<QLabel*>(QStringLiteral("label_information"))
                                     ->text())));

    const QVariant param = m_road.pageParam(BaseWidget::TestResultPage);
    QVERIFY(param.isValid() && param.toInt() > 0);
    const auto stored = report(param.toInt());
    QVERIFY(stored);
    QCOMPARE(stored->testCardType, 2);
    QCOMPARE(stored->testResult, BloodTypeSimulationSupport::ResultText(EBloodTypeResult(verdict)));
    QVERIFY(stored->isValid && !stored->isError);
    QCOMPARE(int(TestVarSingleton::getInstance()->sampleVar.bloodTypeResult), verdict);

    // The run's folder is named after its start, which is before the end.
    const QDir images(AppPaths::appPath(QStringLiteral("BloodTypeImages")));
    const QStringList tasks = images.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(!tasks.isEmpty());
    const QDir task(images.filePath(tasks.last()));
    for (const char* name : {"compare.png", "finish.png", "annotated.png"}) {
        const QImage img(task.filePath(QString::fromLatin1(name)));
        QVERIFY2(img.width() == 640 && img.height() == 480, name);
    }

    // The card's code area met the exposure target: the camera is calibrated.
    QTRY_VERIFY(Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("BloodExposureCalibrated"), false,
                                    AppPaths::settingsFile()));

    // The result page shows the verdict.
    BaseWidget* resultPage = m_road.pageWidget(BaseWidget::TestResultPage);
    const QString shown = BloodTypeSimulationSupport::ResultText(EBloodTypeResult(verdict));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QLabel* l : resultPage->findChildren<QLabel*>())
                if (l->isVisible() && l->text().contains(shown))
                    return true;
            return false;
        }(),
        5000);

    m_road.sim()->command(QStringLiteral("pull"));
    QTRY_COMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
}

void TstTestRoad::cardRefused_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("declineExpiry");
    QTest::addColumn<QString>("code");

    const QString grey = QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/grey.png";
    QImage img(640, 480, QImage::Format_RGB888);
    img.fill(QColor(128, 128, 128));
    QDir().mkpath(QFileInfo(grey).absolutePath());
    img.save(grey, "PNG");

    QTest::newRow("E004 no code") << QStringList{"insert " + grey} << false << "E004:";
    QTest::newRow("E005 self-check card") << QStringList{"card selfcheck"} << false << "E005:";
    QTest::newRow("E008 expired, declined") << QStringList{"card APTT-PT age 400"} << true << "E008:";
    QTest::newRow("E013 used card") << QStringList{"cardcheck pressure 501", "card APTT-PT"} << false << "E013:";
    QTest::newRow("E018 reflectance") << QStringList{"cardcheck led 4001", "card APTT-PT"} << false << "E018:";
    QTest::newRow("E030 pump not settled") << QStringList{"cardcheck unstable", "card APTT-PT"} << false << "E030:";
}

void TstTestRoad::cardRefused()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, declineExpiry);
    QFETCH(QString, code);

    if (declineExpiry)
        m_road.answerQuestion(false);
    QString shown;
    // The refusal stays, without a button, until the card is pulled.
    m_road.whenOkBoxShows([this, &shown](const QString& text) {
        shown = text;
        m_road.sim()->command(QStringLiteral("pull"));
    });
    for (const QString& l : lines)
        m_road.sim()->command(l);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kCardMs);
    QVERIFY2(shown.startsWith(code), qPrintable(shown));
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 5000));
}

void TstTestRoad::pullBeforeTesting_data()
{
    QTest::addColumn<int>("at");
    QTest::newRow("sample entry") << int(BaseWidget::InputPidPage);
    QTest::newRow("heating") << int(BaseWidget::HeatingPage);
    QTest::newRow("adding the sample") << int(BaseWidget::AddSamplePage);
}

// A card pulled before the run returns to the start and leaves no card heating.
void TstTestRoad::pullBeforeTesting()
{
    QFETCH(int, at);
    if (at == BaseWidget::HeatingPage)
        m_road.sim()->command(QStringLiteral("heatstep 100000")); // heating never ends
    m_road.sim()->command(QStringLiteral("card APTT-PT"));
    QVERIFY(m_road.waitPage(BaseWidget::InputPidPage, kCardMs));
    if (at != BaseWidget::InputPidPage) {
        QVERIFY(m_road.enterSample());
        QVERIFY(m_road.waitPage(at, 20000));
    }
    // The card heats from its check on: the pull must find the heater on.
    QTRY_COMPARE_WITH_TIMEOUT(lastHeaterMode(), 1, 10000);
    m_road.sim()->clearRecords();
    m_road.sim()->command(QStringLiteral("pull"));
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 5000));
    QTRY_COMPARE(lastHeaterMode(), 2);
    m_road.sim()->command(QStringLiteral("heatstep 100"));
}

void TstTestRoad::heatingTimesOut()
{
    m_road.sim()->command(QStringLiteral("heatstep 100000"));
    m_road.sim()->command(QStringLiteral("card APTT-PT"));
    QVERIFY(m_road.waitPage(BaseWidget::InputPidPage, kCardMs));
    tqtest::TimingScale fast(0.01); // 180000 ms in 1.8 s
    QString shown;
    m_road.whenOkBoxShows([&shown](const QString& text) {
        shown = text;
        TestRoad::pressOk();
    });
    QVERIFY(m_road.enterSample());
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 20000));
    QVERIFY2(shown.startsWith(QStringLiteral("E017:")), qPrintable(shown));
    QTRY_COMPARE(lastHeaterMode(), 2);
    m_road.sim()->command(QStringLiteral("heatstep 100"));
}

void TstTestRoad::addingTimesOut()
{
    toAddSample(QStringLiteral("card APTT-PT"), BaseWidget::AddSamplePage);
    m_road.sim()->clearRecords();
    QString shown;
    m_road.whenOkBoxShows([&shown](const QString& text) {
        shown = text;
        TestRoad::pressOk();
    });
    {
        // Each tick sets the next one's interval: from the next tick on the
        // 1800-s window runs in about 2 s.
        tqtest::TimingScale fast(0.001);
        QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 60000));
    }
    QVERIFY2(shown.startsWith(QStringLiteral("E011:")), qPrintable(shown));
    QTRY_COMPARE(lastHeaterMode(), 2);
}

void TstTestRoad::pullDuringRun()
{
    m_road.sim()->command(QStringLiteral("clots 40 40 40 40"));
    toAddSample(QStringLiteral("card APTT-PT"), BaseWidget::AddSamplePage);
    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::TestingPage, 5000));
    // 20 s into the run, well before the clots at 40 s.
    auto* testing = qobject_cast<TestingWidget*>(m_road.pageWidget(BaseWidget::TestingPage));
    QVERIFY(testing);
    QVERIFY(tqtest::waitUntil([testing] { return testing->coagulationRunGoesOn() && testing->tickCount() >= 20; }, 30000));
    m_road.sim()->command(QStringLiteral("pull"));
    QVERIFY(m_road.waitPage(BaseWidget::TestErrorPage, 10000));
    QCOMPARE(m_road.pageParam(BaseWidget::TestErrorPage).toString(), QStringLiteral("E015"));

    QList<QSharedPointer<TestReport>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery(QStringLiteral("ORDER BY id DESC LIMIT 1")), rows);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->testResult, QStringLiteral("E015:仪器测试过程中检测卡被拔出"));
    QVERIFY(rows.first()->isError && !rows.first()->isValid);
    auto* finish = m_road.pageWidget(BaseWidget::TestErrorPage)->findChild<QAbstractButton*>(QStringLiteral("pushButton_Finish"));
    QVERIFY(finish);
    finish->click();
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 2000));
}

// Without clots the board streams plain frames whose optics read out of
// range: the analysis ends the run with its optical fault.
void TstTestRoad::algorithmErrorEndsRun()
{
    toAddSample(QStringLiteral("card APTT-PT"), BaseWidget::AddSamplePage);
    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::TestErrorPage, kRunMs));
    QCOMPARE(m_road.pageParam(BaseWidget::TestErrorPage).toString(), QStringLiteral("E003.2"));
    QList<QSharedPointer<TestReport>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery(QStringLiteral("ORDER BY id DESC LIMIT 1")), rows);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->testResult, QStringLiteral("E003.2:光学组件实时采样异常"));
    QVERIFY(openFaults().contains(QStringLiteral("E003.2")));
    QCOMPARE(TestVarSingleton::getInstance()->devState.load(), 3);
    m_road.sim()->command(QStringLiteral("pull"));
    QTRY_COMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
    m_road.pageWidget(BaseWidget::TestErrorPage)->findChild<QAbstractButton*>(QStringLiteral("pushButton_Finish"))->click();
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 2000));
}

void TstTestRoad::panelWithoutEquationsRefused_data()
{
    QTest::addColumn<QString>("panel");
    for (const char* panel : {"APTT", "PT", "TT", "APTT-PT-FIB-TT1", "APTT-PT-FIB-TT2"})
        QTest::newRow(panel) << QString::fromLatin1(panel);
}

// A card whose panel the analysis has no equations for is refused on the
// card-check page as a card it cannot run, before the board checks it and
// before any sample is entered; nothing is stored.
void TstTestRoad::panelWithoutEquationsRefused()
{
    QFETCH(QString, panel);
    QList<QSharedPointer<TestReport>> before;
    qx::dao::fetch_all(before);
    // The refusal stays, without a button, until the card is pulled: what
    // holds while it shows is noted before the pull.
    QString shown;
    int page = -1;
    int cardChecks = -1;
    int cardStatus = -1;
    m_road.whenOkBoxShows([&](const QString& text) {
        shown = text;
        page = m_road.page();
        cardChecks = m_road.commandsOf(0xCD0C).size();
        cardStatus = TestVarSingleton::getInstance()->cardStatus.load();
        m_road.sim()->command(QStringLiteral("pull"));
    });
    m_road.sim()->command(QStringLiteral("card ") + panel);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kCardMs);
    QCOMPARE(shown, QStringLiteral("E004:二维码解析错误\n 请拔卡重试或更换检测卡"));
    QCOMPARE(page, int(BaseWidget::CardInfoCheckPage));
    QCOMPARE(cardChecks, 0); // the board never checked the card
    QCOMPARE(cardStatus, 1);
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 5000));
    QList<QSharedPointer<TestReport>> after;
    qx::dao::fetch_all(after);
    QCOMPARE(after.size(), before.size());
}

void TstTestRoad::runEndsWhileHidden_data()
{
    QTest::addColumn<QString>("clots"); // empty: the optics read out of range
    QTest::addColumn<int>("endPage");
    QTest::newRow("result") << "clots 20 13 13 20" << int(BaseWidget::TestResultPage);
    QTest::newRow("optical fault") << QString() << int(BaseWidget::TestErrorPage);
}

// The fault list opened from the status bar during the run, then the test
// button to the insert-card page: the run's end still leads to its page,
// which stores it, hands it on and closes the test; the next card's sample
// entry proposes the next ID with no patient data.
void TstTestRoad::runEndsWhileHidden()
{
    QFETCH(QString, clots);
    QFETCH(int, endPage);

    QList<long> hub;
    QList<long> lis;
    PlexaThreadCtrl::getInstance()->setObserver([&hub](const PlexaThreadCtrl::Reports& r) {
        for (const auto& x : r)
            hub << x->id;
    });
    LisThread::getInstance()->setObserver([&lis](const LisThread::Reports& r, bool) {
        for (const auto& x : r)
            lis << x->id;
    });
    auto observers = qScopeGuard([] {
        PlexaThreadCtrl::getInstance()->setObserver({});
        LisThread::getInstance()->setObserver({});
    });
    // An open fault, so that the status bar's icon opens the fault list.
    auto fault = QSharedPointer<FaultInfoTable>::create();
    fault->faultCode = QStringLiteral("E001.1");
    fault->checkType = DeviceSelfCheckReport::SelfCheckCard;
    fault->isSolve = false;
    QCOMPARE(qx::dao::insert(fault).type(), QSqlError::NoError);
    auto solve = qScopeGuard([fault] {
        fault->isSolve = true;
        qx::dao::update(fault);
    });

    if (!clots.isEmpty())
        m_road.sim()->command(clots);
    m_road.sim()->command(QStringLiteral("card APTT-PT"));
    QVERIFY(m_road.waitPage(BaseWidget::InputPidPage, kCardMs));
    auto* name = m_road.pageWidget(BaseWidget::InputPidPage)->findChild<QLineEdit*>(QStringLiteral("lineEdit_animalName"));
    QVERIFY(name);
    name->setText(QStringLiteral("Rex"));
    QVERIFY(m_road.enterSample());
    QVERIFY(m_road.waitPage(BaseWidget::AddSamplePage, 20000));
    const QString pid = TestVarSingleton::getInstance()->sampleVar.pid;
    QVERIFY(!pid.isEmpty());
    QCOMPARE(TestVarSingleton::getInstance()->sampleVar.animalName, QStringLiteral("Rex"));
    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::TestingPage, 5000));
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->devState.load(), 2, 5000);

    Ui_TQ310* frame = m_road.window()->form();
    QTest::mousePress(frame->label_fault, Qt::LeftButton);
    QVERIFY(m_road.waitPage(BaseWidget::SelfCheckFaultPage, 5000));
    QVERIFY(frame->radioButton_Detect->isEnabled());
    frame->radioButton_Detect->click();
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 5000));

    QVERIFY2(m_road.waitPage(endPage, kRunMs), qPrintable(QStringLiteral("on page %1").arg(m_road.page())));
    QList<QSharedPointer<TestReport>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery(QStringLiteral("ORDER BY id DESC LIMIT 1")), rows);
    QCOMPARE(rows.size(), 1);
    const QSharedPointer<TestReport> stored = rows.first();
    QCOMPARE(stored->pid, pid);
    QCOMPARE(stored->animalName, QStringLiteral("Rex"));
    if (endPage == BaseWidget::TestResultPage) {
        QCOMPARE(m_road.pageParam(endPage).toInt(), int(stored->id));
        QVERIFY(stored->isValid && !stored->isError);
        QTRY_VERIFY(hub.contains(stored->id));
    } else {
        QCOMPARE(m_road.pageParam(endPage).toString(), QStringLiteral("E003.2"));
        QVERIFY(stored->isError && !stored->isValid);
        QVERIFY(stored->testResult.contains(QStringLiteral("光学组件实时采样异常")));
        QVERIFY(openFaults().contains(QStringLiteral("E003.2")));
        QStringList raw;
        QTRY_VERIFY_WITH_TIMEOUT(!(raw = rawFile(stored->testEndDT)).isEmpty(), 10000);
        QVERIFY(raw.first().startsWith(QStringLiteral("pid=") + pid));
    }
    QTRY_VERIFY(lis.contains(stored->id));

    // The next card: a new test with the following ID and no patient data.
    m_road.sim()->command(QStringLiteral("pull"));
    QTRY_COMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
    m_road.sim()->command(QStringLiteral("card APTT-PT"));
    QVERIFY(m_road.waitPage(BaseWidget::InputPidPage, kCardMs));
    auto* pidEdit = m_road.pageWidget(BaseWidget::InputPidPage)->findChild<QLineEdit*>(QStringLiteral("lineEdit_pid"));
    QVERIFY(pidEdit);
    QCOMPARE(pidEdit->text(), Config::pidAutoNumber(pid, 1));
    QVERIFY(pidEdit->text() != pid);
    QVERIFY(name->text().isEmpty());
    QCOMPARE(int(TestVarSingleton::getInstance()->sampleVar.animalType), int(ANIMAL_UNKNOWN));
    QCOMPARE(Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("PreviousPid"), QString(),
                                 AppPaths::settingsFile()),
             pid);
}

// A second card-in report while the run goes on (the slot holds the run's
// card) starts no card check: no check command, no other page, and the
// analysis, whose frames a check would drain, ends with its result.
void TstTestRoad::secondCardDuringRun()
{
    m_road.sim()->command(QStringLiteral("clots 20 13 13 20"));
    toAddSample(QStringLiteral("card APTT-PT"), BaseWidget::AddSamplePage);
    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::TestingPage, 5000));
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->devState.load(), 2, 5000);
    QList<int> shown;
    QStackedWidget* stack = m_road.window()->form()->stackedWidget;
    auto watch = QObject::connect(stack, &QStackedWidget::currentChanged, [this, &shown](int) {
        shown << m_road.page();
    });
    auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });
    m_road.sim()->clearRecords();
    m_road.sim()->command(QStringLiteral("insert"));
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus.load(), 2, 5000);
    QCOMPARE(m_road.page(), int(BaseWidget::TestingPage));

    QVERIFY(m_road.waitPage(BaseWidget::TestResultPage, kRunMs));
    QCOMPARE(shown, QList<int>{BaseWidget::TestResultPage});
    QVERIFY(m_road.commandsOf(0xCD0C).isEmpty());
    const auto stored = report(m_road.pageParam(BaseWidget::TestResultPage).toInt());
    QVERIFY(stored);
    QVERIFY(stored->isValid && !stored->isError);
    QCOMPARE(stored->testResult.split(';').size(), 2);
}

// A blood-typing card pulled during its run: "E015" on the error page, the
// pull stored as the run's error, and no device fault.
void TstTestRoad::pullDuringBloodTyping()
{
    QList<QSharedPointer<FaultInfoTable>> before;
    qx::dao::fetch_all(before);
    m_road.sim()->command(QStringLiteral("bloodcard dog ch1 yes ch2 no switch 20000"));
    QVERIFY(m_road.waitPage(BaseWidget::InputPidPage, kCardMs));
    QVERIFY(m_road.enterSample(QStringLiteral("radio_dog")));
    QVERIFY(QTest::qWaitFor([this] { return m_road.page() == BaseWidget::AddSamplePage
                                         || m_road.page() == BaseWidget::AddAntiBloodPage; }, 20000));
    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::TestingPage, 5000));
    auto* testing = qobject_cast<TestingWidget*>(m_road.pageWidget(BaseWidget::TestingPage));
    QVERIFY(testing);
    QTRY_VERIFY_WITH_TIMEOUT(testing->bloodRunActive(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->devState.load(), 2, 5000);
    const QString pid = TestVarSingleton::getInstance()->sampleVar.pid;
    m_road.sim()->command(QStringLiteral("pull"));
    QVERIFY2(m_road.waitPage(BaseWidget::TestErrorPage, 10000),
             qPrintable(QStringLiteral("on page %1").arg(m_road.page())));
    QCOMPARE(m_road.pageParam(BaseWidget::TestErrorPage).toString(), QStringLiteral("E015"));
    QVERIFY(!testing->bloodRunActive());
    BaseWidget* errorPage = m_road.pageWidget(BaseWidget::TestErrorPage);
    QCOMPARE(errorPage->findChild<QLabel*>(QStringLiteral("label_information"))->text(),
             QStringLiteral("仪器测试过程中检测卡被拔出"));

    QList<QSharedPointer<TestReport>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery(QStringLiteral("ORDER BY id DESC LIMIT 1")), rows);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->pid, pid);
    QCOMPARE(rows.first()->testCardType, 2);
    QVERIFY(rows.first()->testResult.contains(QStringLiteral("仪器测试过程中检测卡被拔出")));
    QVERIFY(rows.first()->isError && !rows.first()->isValid);
    // Once the typing thread has ended nothing more reaches the page: no
    // optical fault of the empty slot is stored.
    QTRY_VERIFY_WITH_TIMEOUT(!testing->bloodThread()->isRunning(), 10000);
    QCoreApplication::processEvents();
    QCOMPARE(m_road.page(), int(BaseWidget::TestErrorPage));
    QList<QSharedPointer<FaultInfoTable>> after;
    qx::dao::fetch_all(after);
    QCOMPARE(after.size(), before.size());
    errorPage->findChild<QAbstractButton*>(QStringLiteral("pushButton_Finish"))->click();
    QVERIFY(m_road.waitPage(BaseWidget::InsertCardPage, 2000));
}

TQ_TEST_MAIN(TstTestRoad)
#include "tst_testroad.moc"

// A LIS switched off behind a forwarder (a terminal server whose own connect
// to it times out): each connection is accepted, read and closed 5 s after
// the accept, with no answer; the LIS had answered before. A coagulation test
// through the real pages, at the link's own 5 s tick: its report is neither
// marked nor given up while the LIS is off, and once the LIS is back it
// reaches it once, with AA, and is marked.
void TstTestRoad::lisBehindAForwarder()
{
    PeerProcess lis;
    QVERIFY(lis.start(QStringLiteral(TQ_HL7_PYTHON),
                      {QStringLiteral(TQ_HL7_PEER), "--mode", "accept", "--close-after", "5000"}));
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("Lis", {"ServerIP", "ServerPort"}, {"127.0.0.1", QString::number(lis.port())}, ini);
    tqtest::writeIni(LisThread::kAnsweringGroup, {LisThread::kAnsweringKey},
                     {QStringLiteral("127.0.0.1:%1").arg(lis.port())}, ini);
    LisThread* link = LisThread::getInstance();
    // The result page hands its report over once; the forwarder leaves the
    // link unconnected for a while after each close, so the hand-over waits
    // (in the page's own call) for a connection made under 3 s ago, which
    // the forwarder keeps for 2 s more. What the handlers use outlives this
    // function.
    struct Connection
    {
        QElapsedTimer clock;
        QMutex lock;
        QWaitCondition made; // a connection was made
        qint64 upAt = -1;    // under lock
    };
    const auto c = std::make_shared<Connection>();
    c->clock.start();
    const auto watch = QObject::connect(
        link, &LisThread::sigConnect, link,
        [c](bool up) {
            QMutexLocker lock(&c->lock);
            c->upAt = up ? c->clock.elapsed() : -1;
            if (up)
                c->made.wakeAll();
        },
        Qt::DirectConnection);
    link->setObserver([c](const LisThread::Reports&, bool) {
        QDeadlineTimer bound(20000);
        QMutexLocker lock(&c->lock);
        while ((c->upAt < 0 || c->clock.elapsed() - c->upAt > 3000) && !bound.hasExpired())
            c->made.wait(&c->lock, bound);
    });
    auto noLis = qScopeGuard([ini, link, watch] {
        QObject::disconnect(watch);
        link->setObserver({});
        tqtest::writeIni("Lis", {"ServerIP", "ServerPort"}, {QString(), "0"}, ini);
        link->disconnect();
    });
    QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 20000);
    const int logMark = tqtest::logText("main").size();
    const int plexaMark = tqtest::logText("plexa").size();

    m_road.sim()->command(QStringLiteral("clots 20 13 13 20"));
    m_road.sim()->command(QStringLiteral("card APTT-PT"));
    QVERIFY(m_road.waitPage(BaseWidget::InputPidPage, kCardMs));
    auto* pidEdit = m_road.pageWidget(BaseWidget::InputPidPage)->findChild<QLineEdit*>(QStringLiteral("lineEdit_pid"));
    QVERIFY(pidEdit);
    pidEdit->setText(QStringLiteral("FWD1"));
    QVERIFY(m_road.enterSample());
    QVERIFY(m_road.waitPage(BaseWidget::AddSamplePage, 20000));
    QVERIFY(m_road.startTest());
    QVERIFY(m_road.waitPage(BaseWidget::TestResultPage, kRunMs));
    const long id = m_road.pageParam(BaseWidget::TestResultPage).toInt();

    // What the LIS side read, with its answers.
    auto read = [&lis] {
        QStringList out;
        for (const QJsonObject& o : lis.lines())
            if (o.contains("fields"))
                out << o.value("text").toArray().at(1).toArray().at(3).toString() + ' '
                           + o.value("answer").toString();
        return out;
    };
    // The forwarder read it and closed 5 s after the accept: not marked, and
    // not counted against it.
    QTRY_VERIFY_WITH_TIMEOUT(tqtest::logText("plexa").mid(plexaMark).contains(
                                 QStringLiteral("Lis send failed id:%1, connection lost before an answer "
                                                "(the LIS had said nothing, not counted)")
                                     .arg(id)),
                             30000);
    QCOMPARE(read(), QStringList{"FWD1 drop"});
    QVERIFY(!report(id)->isSendLis);

    // The LIS back: the forwarder's connections reach it.
    lis.command("back");
    QTRY_VERIFY_WITH_TIMEOUT(read().contains(QStringLiteral("FWD1 AA")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(report(id)->isSendLis, 10000);
    QCOMPARE(read().count(QStringLiteral("FWD1 AA")), 1);
    for (const QString& line : read())
        QVERIFY2(line == QStringLiteral("FWD1 drop") || line == QStringLiteral("FWD1 AA"), qPrintable(line));
    QVERIFY(!tqtest::logText("main").mid(logMark).contains(QStringLiteral("LIS did not take report")));
}
