// What a whole test meets on the simulated board, through the real
// main-board link: the card check's frames and their fault lines, a card of
// a chosen panel (its code, dates and picture), and a test start that plays
// a run with chosen clotting times, down to the item results of the
// coagulation algorithm.

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "queuedspy.h"
#include "Analyse/Sample/algorithmapiimpl.h"
#include "Analyse/Sample/samplealgothread.h"
#include "CardCodes.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SyntheticFrames.h"
#include "Util/QRCode/qrcodetool.h"
#include "boardfixture.h"
#include "log/Log.h"


#include <cmath>
#include <memory>

using namespace boardtest;
using tqtest::CardCodes;

namespace {

ElecFrame& board() { return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// Index of the frame on which five first-pump values in a row agree, -1 none.
int settledAt(const QList<SampleRawData>& frames)
{
    for (int i = 4; i < frames.size(); ++i) {
        bool same = true;
        for (int j = i - 3; j <= i && same; ++j)
            same = frames.at(j).pwmList.value(0) == frames.at(i - 4).pwmList.value(0);
        if (same)
            return i;
    }
    return -1;
}

} // namespace

class TstBoardSimRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void thresholdsForTheCardCheck();
    void cardCheckFrames_data();
    void cardCheckFrames();
    void cardCodeOfAPanel_data();
    void cardCodeOfAPanel();
    void cardOptions();
    void codeExamples();
    void chosenParameters();
    void clotsStreamTheSyntheticRun();
    void clotsOnlyForTheNextStart();
    void testStartFramesOfTheCardInTheSlot_data();
    void testStartFramesOfTheCardInTheSlot();
    void runGivesTheCardsResults_data();
    void runGivesTheCardsResults();

private:
    // Sends sample stop; the frames end.
    void sampleStop()
    {
        board().elecSampleStopCmd();
        QTRY_VERIFY(!m_bench->framesOf(ELEC_SAMPLE_STOP).isEmpty());
        QVERIFY(m_bench->reportsEnded());
        m_bench->sim()->clearRecords();
    }
    // Stops the run as the pages do (sample stop, then the test stop of
    // every channel); true once the board has taken the test stop and its
    // reports have ended. The stop leaves after the sample stop's answer and
    // awaits its own on the scaled clock: a board still busy with what the
    // test asks next (drawing a card's pictures takes a while) would miss
    // it, and the link would power-cycle the board in the next run.
    bool stopRun()
    {
        const auto allStops = [this] {
            int n = 0;
            for (const BoardSim::HostFrame& f : m_bench->framesOf(ELEC_TEST_STOP))
                n += f.data == QByteArray::fromHex("ffff") ? 1 : 0;
            return n;
        };
        const int before = allStops();
        board().stopMcuTest();
        return QTest::qWaitFor([&] { return allStops() > before; }, 10000) && m_bench->reportsEnded();
    }

    std::unique_ptr<Bench> m_bench;
};

void TstBoardSimRun::initTestCase()
{
    spdlog_init();
    m_bench.reset(new Bench);
    ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
    QTRY_VERIFY_WITH_TIMEOUT(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(), 20000);
}

void TstBoardSimRun::cleanupTestCase()
{
    ElecThreadCtrl::getInstance()->stopThread();
    m_bench.reset();
}

void TstBoardSimRun::init()
{
    m_bench->sim()->command(QStringLiteral("rate 20"));
    m_bench->sim()->command(QStringLiteral("cardcheck none"));
    QVERIFY(m_bench->reportsEnded());
    board().clearDataQueue();
    m_bench->sim()->clearRecords();
}

// The limits the card check applies, as the board sends them at start-up.
void TstBoardSimRun::thresholdsForTheCardCheck()
{
    const McuThParamBlock th = board().getElecThParam();
    QCOMPARE(int(th.c_null_card_pd_low), 1000);
    QCOMPARE(int(th.c_null_card_pd_high), 4000);
    QCOMPARE(int(th.c_null_card_ps), 500);
    // The sample checks of a run: a falling LED is a sample coming, a rising
    // one a sample leaving.
    QVERIFY(th.c_come_pd_slope < 0);
    QVERIFY(th.c_leave_pd_slope > 0);
}

void TstBoardSimRun::cardCheckFrames_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("settles");
    QTest::addColumn<double>("pressure"); // of channel 3, NaN: near 0
    QTest::addColumn<int>("led");         // of LED 5, -1: in range
    QTest::newRow("sound card") << "" << true << qQNaN() << -1;
    QTest::newRow("used card") << "cardcheck pressure 650" << true << 650.0 << -1;
    QTest::newRow("sucking card") << "cardcheck pressure -800" << true << -800.0 << -1;
    QTest::newRow("dark LED") << "cardcheck led 500" << true << qQNaN() << 500;
    QTest::newRow("bright LED") << "cardcheck led 4200" << true << qQNaN() << 4200;
    QTest::newRow("pump never settles") << "cardcheck unstable" << false << qQNaN() << -1;
}

void TstBoardSimRun::cardCheckFrames()
{
    QFETCH(QString, fault);
    QFETCH(bool, settles);
    QFETCH(double, pressure);
    QFETCH(int, led);
    // Control lines are handled before the next command reaches the board.
    if (!fault.isEmpty())
        m_bench->command(fault);
    const McuThParamBlock th = board().getElecThParam();

    for (int round = 0; round < 2; ++round) {
        board().clearDataQueue();
        board().elecCheckCardCmd();
        QTRY_VERIFY_WITH_TIMEOUT(board().getAllChRawList().size() >= 40, 10000);
        sampleStop();
        if (QTest::currentTestFailed())
            return;
        const QList<SampleRawData> frames = board().getAllChRawList();
        QVERIFY(frames.size() >= 40);
        for (const SampleRawData& f : frames)
            QCOMPARE(f.status, 1);
        // The first pump is still moving in the first frames.
        QVERIFY(frames.at(0).pwmList.at(0) != frames.at(1).pwmList.at(0));
        const int at = settledAt(frames);
        if (settles)
            QVERIFY2(at > 4 && at < 20, qPrintable(QString::number(at)));
        else
            QCOMPARE(at, -1);

        for (const SampleRawData& f : frames) {
            for (int c = 0; c < 5; ++c) {
                const double p = f.pressureList.at(c).second;
                if (c == 2 && !std::isnan(pressure))
                    QVERIFY2(std::fabs(p - pressure) < 1.0, qPrintable(QString::number(p)));
                else
                    QVERIFY2(std::fabs(p) <= 5.0, qPrintable(QString::number(p)));
            }
            for (int l = 0; l < 11; ++l) {
                const int v = f.ledList.at(l);
                if (l == 4 && led >= 0)
                    QCOMPARE(v, led);
                else
                    QVERIFY2(v >= th.c_null_card_pd_low + 500 && v <= th.c_null_card_pd_high - 500,
                             qPrintable(QString::number(v)));
            }
        }
        // "cardcheck none" gives a sound card again.
        if (fault.isEmpty())
            break;
        m_bench->command(QStringLiteral("cardcheck none"));
        settles = true;
        pressure = qQNaN();
        led = -1;
    }
}

void TstBoardSimRun::cardCodeOfAPanel_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QList<float>>("parameters");

    // Defaults of a plausible lot: APTT 0, 0.25, 19; PT 0.3, 13; FIB 2.25,
    // -0.45; TT1 0.2, 12.8; TT2 2.25, -0.45; ACT 0, 1, 0.
    const QList<float> aptt {0.0f, 0.25f, 19.0f}, pt {0.3f, 13.0f}, fib {2.25f, -0.45f}, tt1 {0.2f, 12.8f};
    QTest::newRow("APTT") << "card APTT" << "APTT" << 1 << aptt;
    QTest::newRow("PT") << "card PT" << "PT" << 1 << pt;
    QTest::newRow("FIB") << "card FIB" << "FIB" << 1 << fib + fib;
    QTest::newRow("TT") << "card TT" << "TT" << 1 << tt1;
    QTest::newRow("APTT-PT") << "card APTT-PT" << "APTT-PT" << 1 << aptt + pt;
    QTest::newRow("APTT-PT-FIB-TT1") << "card aptt-pt-fib-tt1" << "APTT-PT-FIB-TT1" << 1 << aptt + pt + fib + tt1;
    QTest::newRow("APTT-PT-FIB-TT2") << "card APTT-PT-FIB-TT2" << "APTT-PT-FIB-TT2" << 1 << aptt + pt + fib + fib;
    QTest::newRow("five items") << "card APTT-PT-FIB-TT1-TT2" << "APTT-PT-FIB-TT1-TT2" << 1
                                << aptt + pt + fib + tt1 + fib;
    QTest::newRow("ACT") << "card ACT" << "ACT" << 1 << QList<float>{0.0f, 1.0f, 0.0f};
    QTest::newRow("self-check card") << "card selfcheck" << "InstrumentSelfCheck" << 0 << QList<float>{};
}

// The card is made relative to the simulator's today, inserted, and shown
// by the camera; the instrument's parser takes its code.
void TstBoardSimRun::cardCodeOfAPanel()
{
    QFETCH(QString, line);
    QFETCH(QString, item);
    QFETCH(int, cardType);
    QFETCH(QList<float>, parameters);
    BoardSim* sim = m_bench->sim();
    tqtest::QueuedSpy inserted(&board(), &ElecFrame::sigInsertCard);
    sim->command(QStringLiteral("today 20270310"));
    const QString before = sim->lastCardCode();
    sim->command(line);
    QTRY_VERIFY(sim->lastCardCode() != before);
    QTRY_COMPARE(inserted.count(), 1);
    const QString code = sim->lastCardCode();

    TestCardQRcodeInfo info;
    QVERIFY(QRCodeTool().parseQRcode(code, info));
    QVERIFY(QRCodeTool().checkConfigId(info));
    QCOMPARE(info.cardType, cardType);
    QCOMPARE(info.itemName, item);
    QCOMPARE(info.sampleTypeStr, QStringLiteral("新鲜全血"));
    // Thirty days before 2027-03-10, valid twelve months.
    QCOMPARE(info.startDate, QStringLiteral("20270208"));
    QCOMPARE(info.effectiveMonths, 12);
    QCOMPARE(info.endDate, QStringLiteral("20280208"));
    QVERIFY(code.endsWith(QLatin1String("20270208")));
    QCOMPARE(info.detectLength, parameters.size());
    QCOMPARE(info.parameterVec.size(), parameters.size());
    for (int i = 0; i < parameters.size(); ++i)
        QVERIFY2(qFuzzyCompare(1.0f + info.parameterVec.at(i), 1.0f + parameters.at(i)),
                 qPrintable(QString("%1: %2").arg(i).arg(info.parameterVec.at(i))));
    QCOMPARE(info.crcCode, CardCodes::checkCode(code));
    QCOMPARE(tqtest::readFile(m_bench->root.sysPath(QStringLiteral("/tmp/card.txt"))).trimmed(), code.toUtf8());

    // The camera is shown the card's picture, whose symbol reads as the code.
    const QString picture = sim->lastCardPicture();
    QVERIFY(picture.startsWith(m_bench->root.sysPath(QStringLiteral("/tmp/"))));
    const QByteArray ctl = tqtest::readFile(m_bench->root.sysPath(QStringLiteral("/tmp/camsim.ctl")));
    QVERIFY2(ctl.contains("image " + picture.toUtf8() + "\n"), ctl.constData());
    const QImage photo(picture);
    QCOMPARE(photo.size(), QSize(640, 480));
    QCOMPARE(BloodTypeSimulationSupport::DecodeDataMatrix(photo), code);
}

void TstBoardSimRun::cardOptions()
{
    BoardSim* sim = m_bench->sim();
    sim->command(QStringLiteral("today 20270310"));
    sim->command(QStringLiteral("card PT citrated age 400 months 6"));
    QTRY_VERIFY(sim->lastCardCode().startsWith(QLatin1String("1011")));
    TestCardQRcodeInfo info;
    QVERIFY(QRCodeTool().parseQRcode(sim->lastCardCode(), info));
    QCOMPARE(info.sampleTypeStr, QStringLiteral("抗凝全血"));
    // 400 days before 2027-03-10, six months: long expired.
    QCOMPARE(info.startDate, QStringLiteral("20260203"));
    QCOMPARE(info.endDate, QStringLiteral("20260803"));
    // A panel the instrument does not know makes no card.
    const QString last = sim->lastCardCode();
    sim->command(QStringLiteral("card APTT-FIB"));
    sim->command(QStringLiteral("card TT"));
    QTRY_VERIFY(sim->lastCardCode() != last);
    QVERIFY(sim->lastCardCode().startsWith(QLatin1String("1032")));
}

// The examples of the card-code format.
void TstBoardSimRun::codeExamples()
{
    tqtest::CardSpec card;
    card.panel = QStringLiteral("APTT-PT-FIB-TT1-TT2");
    card.sample = tqtest::CardSample::Fresh;
    card.made = QDate(2025, 2, 21);
    card.months = 18;
    QCOMPARE(CardCodes::lot(card), QStringLiteral("1072DB2118"));
    QCOMPARE(CardCodes::encodeParameter(0.0234), QStringLiteral("123402"));
    QCOMPARE(CardCodes::encodeParameter(-0.00578), QStringLiteral("057803"));
    QCOMPARE(CardCodes::encodeParameter(19), QStringLiteral("119011"));
    QCOMPARE(CardCodes::checkCode(QStringLiteral("abc20250221")), QStringLiteral("C5EDDDFC"));
    QCOMPARE(CardCodes::checkCode(QStringLiteral("abc20250221_00&01")), QStringLiteral("C5EDDDFC"));
}

// Parameters a test chooses reach the parser as the card carries them.
void TstBoardSimRun::chosenParameters()
{
    tqtest::CardSpec card = CardCodes::card(QStringLiteral("APTT-PT"), QDate(2026, 7, 1), 10,
                                            tqtest::CardSample::Citrated);
    card.parameters = {-0.00578, 0.0234, 123456.0, 9.999, 0.0};
    card.configIds = QStringList{QStringLiteral("00"), QStringLiteral("6001-02")};
    const QString code = CardCodes::code(card);
    QVERIFY(code.endsWith(QLatin1String("20260621_00&6001-02")));
    TestCardQRcodeInfo info;
    QVERIFY(QRCodeTool().parseQRcode(code, info));
    QCOMPARE(info.configIdList, (QStringList{"6000-00", "6001-02"}));
    QCOMPARE(info.sampleTypeStr, QStringLiteral("抗凝全血"));
    const QList<float> expected {-0.00578f, 0.0234f, 123000.0f, 10.0f, 0.0f};
    QCOMPARE(info.parameterVec.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(std::fabs(info.parameterVec.at(i) - expected.at(i)) <= 1e-6 * std::fabs(expected.at(i)),
                 qPrintable(QString("%1: %2").arg(i).arg(info.parameterVec.at(i))));
        QCOMPARE(info.parameterVec.at(i), CardCodes::decodedParameters(card).at(i));
    }
    QVERIFY(CardCodes::encodeParameter(2e10).isEmpty());
    card.parameters = {1e11, 0, 0, 0, 0};
    QVERIFY(CardCodes::code(card).isEmpty());
}

// The run of a "clots" line is the generator's run, frame by frame at the
// wire's resolution, numbered as a board numbers; the stop of one channel
// leaves it running, a stop of all ends it.
void TstBoardSimRun::clotsStreamTheSyntheticRun()
{
    tqtest::SyntheticRun run;
    run.channels[0].clotSeconds = 3;
    run.channels[1].clotSeconds = 4.5;
    run.channels[3].clotSeconds = 6;
    const tqtest::SyntheticFrames synthetic(run);
    const QList<SampleRawData> stages = synthetic.stageFrames();

    m_bench->command(QStringLiteral("clots 3 4.5 -1 6"));
    board().elecTestStartCmd(255);
    const int measuring = 100;
    QTRY_VERIFY_WITH_TIMEOUT(board().getAllChRawList().size() >= stages.size() + measuring, 20000);
    board().elecTestStopCmd(2);
    QTRY_VERIFY(!m_bench->framesOf(ELEC_TEST_STOP).isEmpty());
    const int before = board().getAllChRawList().size();
    QTRY_VERIFY(board().getAllChRawList().size() > before + 20);
    board().elecTestStopCmd(255);
    QTRY_COMPARE(m_bench->framesOf(ELEC_TEST_STOP).size(), 2);
    QVERIFY(m_bench->reportsEnded());

    const QList<SampleRawData> got = board().getAllChRawList();
    for (int i = 0; i < got.size(); ++i) {
        const bool stage = i < stages.size();
        const SampleRawData s = stage ? stages.at(i) : synthetic.measuringFrame(i - stages.size() + 1);
        const SampleRawData& g = got.at(i);
        const QByteArray where = "frame " + QByteArray::number(i);
        QVERIFY2(g.status == s.status && g.pwmList == s.pwmList && g.ledList == s.ledList, where.constData());
        QVERIFY2(g.pressureList.at(0).first == (stage ? i + 1 : 10001 + i - stages.size()), where.constData());
        for (int c = 0; c < 5; ++c)
            QVERIFY2(std::fabs(g.pressureList.at(c).second - s.pressureList.at(c).second) < 0.6, where.constData());
    }
    QCOMPARE(board().lostFrameCount.load(), 0);
}

// Without a "clots" line a test start streams plain measuring frames, as
// before; one line serves one start only.
void TstBoardSimRun::clotsOnlyForTheNextStart()
{
    m_bench->command(QStringLiteral("clots 20 20 20 20"));
    for (int start = 0; start < 2; ++start) {
        board().clearDataQueue();
        board().elecTestStartCmd(255);
        QTRY_VERIFY_WITH_TIMEOUT(board().getAllChRawList().size() >= 30, 10000);
        QVERIFY(stopRun());
        const QList<SampleRawData> frames = board().getAllChRawList();
        QCOMPARE(frames.first().status, start == 0 ? 2 : 5);
        if (start == 1)
            QCOMPARE(frames.first().pressureList.first().first, 10001);
    }
}

void TstBoardSimRun::testStartFramesOfTheCardInTheSlot_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("code"); // first code of the run's on-line checks
    QTest::newRow("dog blood-typing card") << QStringList{"bloodcard dog ch1 yes ch2 no"} << "";
    QTest::newRow("cat blood-typing card") << QStringList{"bloodcard cat ch1 yes ch2 yes"} << "";
    // Out of range: the LEDs of an empty slot.
    QTest::newRow("blood-typing card pulled") << QStringList{"bloodcard cat", "pull"} << "E003.2";
    QTest::newRow("coagulation card after it") << QStringList{"bloodcard dog", "card APTT"} << "E003.2";
}

// Without a "clots" line a test start plays what the slot holds: a blood-typing
// run reads every frame through the run's on-line checks, for its whole 180 s.
void TstBoardSimRun::testStartFramesOfTheCardInTheSlot()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, code);
    for (const QString& line : lines) {
        const QString before = m_bench->sim()->lastCardPicture();
        m_bench->command(line);
        // A card's photographs take a while to draw.
        if (line != QLatin1String("pull"))
            QTRY_VERIFY_WITH_TIMEOUT(m_bench->sim()->lastCardPicture() != before, 15000);
    }
    board().clearDataQueue();
    board().elecTestStartCmd(255);
    QTRY_VERIFY_WITH_TIMEOUT(board().getAllChRawList().size() >= 50, 10000);
    QVERIFY(stopRun());
    AlgorithmApiImpl api;
    api.init();
    QString first;
    const QList<SampleRawData> frames = board().getAllChRawList();
    for (const SampleRawData& f : frames) {
        QCOMPARE(f.status, 5);
        first = api.checkError(f);
        if (!first.isEmpty())
            break;
    }
    QCOMPARE(first, code);
    m_bench->sim()->command(QStringLiteral("pull"));
}

void TstBoardSimRun::runGivesTheCardsResults_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QList<double>>("clots");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<bool>("throughTheBoard");
    // APTT 0.25 t + 19 on channels 1 and 4, PT 0.3 t + 13 on 2 and 3.
    QTest::newRow("APTT-PT") << "APTT-PT" << QList<double>{16, 12, 14, 18} << QList<double>{23, 16.6, 17.2, 23.5}
                             << true;
    // FIB exp(2.25 - 0.45 ln t) on all four.
    const auto fib = [](double t) { return std::exp(2.25 - 0.45 * std::log(t)); };
    QTest::newRow("FIB") << "FIB" << QList<double>{16, 18, 20, 22} << QList<double>{fib(16), fib(18), fib(20), fib(22)}
                         << false;
    // Five items for a dog: APTT of 1, PT of 2, FIB of 3, TT1 0.2 t + 12.8 of 4.
    QTest::newRow("five items") << "APTT-PT-FIB-TT1-TT2" << QList<double>{28, 13, 18, 16}
                                << QList<double>{26, 16.9, fib(18), 16} << false;
    // ACT t on all four.
    QTest::newRow("ACT") << "ACT" << QList<double>{20, 25, 30, 35} << QList<double>{20, 25, 30, 35} << false;
    // A short clot on the FIB channel, after another panel so that the card
    // code changes: 10 s gives 3.37 g/L.
    QTest::newRow("five items, FIB at 10 s") << "APTT-PT-FIB-TT1-TT2" << QList<double>{28, 13, 10, 16}
                                             << QList<double>{26, 16.9, fib(10), 16} << false;
}

// A card of the panel and a run of chosen clotting times through the
// coagulation algorithm and the card's equations: played by the simulated
// board through the link (at the board's 50 frames a second), or put into
// the link's queue as the board would send them.
void TstBoardSimRun::runGivesTheCardsResults()
{
    QFETCH(QString, panel);
    QFETCH(QList<double>, clots);
    QFETCH(QList<double>, expected);
    QFETCH(bool, throughTheBoard);
    BoardSim* sim = m_bench->sim();
    const QString before = sim->lastCardCode();
    sim->command(QStringLiteral("card ") + panel);
    QTRY_VERIFY(sim->lastCardCode() != before);

    TestVarSingleton* state = TestVarSingleton::getInstance();
    state->testMode = 0;
    state->sampleVar.init();
    state->sampleVar.animalType = ANIMAL_DOG;
    QVERIFY(QRCodeTool().parseQRcode(sim->lastCardCode(), state->sampleVar.cardInfo));
    state->sampleVar.cardLot = state->sampleVar.cardInfo.cardLot;
    // The fixture's own evaluation of the card agrees with the equations.
    const QList<double> predicted = CardCodes::expectedResults(panel, state->sampleVar.cardInfo.parameterVec, clots);
    QCOMPARE(predicted.size(), 4);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(predicted.at(i) - expected.at(i)) < 1e-3, qPrintable(QString::number(predicted.at(i))));

    AlgorithmApiImpl api;
    tqtest::QueuedSpy ended(&api, &AlgorithmApiImpl::sigAlgorithmEnd);
    SampleAlgoThread::getInstance()->setDelays(0, 1, 0);
    if (throughTheBoard) {
        QStringList words;
        for (double t : clots)
            words << QString::number(t);
        m_bench->command(QStringLiteral("clots ") + words.join(QLatin1Char(' ')));
        board().elecTestStartCmd(255);
    } else {
        tqtest::SyntheticRun run;
        run.measureSeconds = 60;
        for (int i = 0; i < 4; ++i)
            run.channels[i].clotSeconds = clots.at(i);
        for (const SampleRawData& f : tqtest::SyntheticFrames(run).all())
            board().setDataToQueue(f);
    }
    QVERIFY(SampleAlgoThread::getInstance()->startThread(&api, 4, false));
    // Every channel clots: the run ends by itself.
    QVERIFY(tqtest::waitForSignals(ended, 1, 60000));
    QVERIFY(stopRun());
    SampleAlgoThread::getInstance()->wait();
    const ResutlParam r = ended.at(0).at(0).value<ResutlParam>();
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.codes, (QList<int>{0, 0, 0, 0}));
    QCOMPARE(r.results.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const double tol = std::max(0.05, std::fabs(expected.at(i)) * 0.01);
        QVERIFY2(std::fabs(r.results.at(i) - expected.at(i)) <= tol,
                 qPrintable(QString("%1: %2 for %3").arg(i).arg(r.results.at(i)).arg(expected.at(i))));
    }
    state->sampleVar.init();
}

TQ_TEST_MAIN(TstBoardSimRun)
#include "tst_boardsimrun.moc"
