// The coagulation algorithm thread: run loop, stop, final evaluation, the
// channel 3/4 stand-in, completion; and whole runs of synthetic frames
// through the real thread and the real instrument interface, per panel.

#include "TestSupport.h"
#include "queuedspy.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Analyse/Sample/samplealgothread.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "ScriptedAlgorithmApi.h"
#include "SyntheticFrames.h"
#include "TestKeys.h"
#include "Config/aes.h"
#include "Util/file/csvfile.h"
#include "log/Log.h"


#include <cmath>

namespace {

using tqtest::ScriptedAlgorithmApi;
using tqtest::SyntheticFrames;
using tqtest::SyntheticRun;

SampleAlgoThread* algoThread() { return SampleAlgoThread::getInstance(); }
ElecFrame& board() { return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

bool waitUntil(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(1);
    }
    return true;
}

// A live run: frames are used up, then the caller's stop ends the run (or
// the thread ends by itself once every channel has its outcome). False when
// it did not start or did not get there in time.
bool liveRun(IAlgorithmApi& api, const std::function<bool()>& framesUsedUp)
{
    algoThread()->setDelays(0, 1, 0);
    if (!algoThread()->startThread(&api, 4, false))
        return false;
    const bool done = waitUntil([&] { return framesUsedUp() || algoThread()->isFinished(); });
    algoThread()->stopThread();
    algoThread()->wait();
    return done;
}

SyntheticRun clotRun(const QList<double>& clot, double measureSeconds = 120)
{
    SyntheticRun run;
    run.measureSeconds = measureSeconds;
    for (int i = 0; i < 4; ++i)
        run.channels[i].clotSeconds = clot.value(i, -1);
    return run;
}

void setRun(int testMode, const QString& item, const QList<float>& coef, const QString& lot = QString(),
            int species = ANIMAL_DOG)
{
    TestVarSingleton* s = TestVarSingleton::getInstance();
    s->testMode = testMode;
    TestCardQRcodeInfo& card = testMode == 1 ? s->qcVar.cardInfo : s->sampleVar.cardInfo;
    card.itemName = item;
    card.parameterVec = coef;
    (testMode == 1 ? s->qcVar.cardLot : s->sampleVar.cardLot) = lot;
    s->sampleVar.animalType = EAnimalType(species);
}

// The board's thresholds as a board would answer them: come slope -5,
// leave slope 5, air-pressure threshold 200.
class BoardThresholdApi : public AlgorithmApiImpl
{
protected:
    void boardThresholds(int& come, int& leave, int& air) const override
    {
        come = -5;
        leave = 5;
        air = 200;
    }
};

bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

} // namespace

class TestAlgoThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        QVERIFY(tqtest::provisionTestKeys());
        CsvFile::getInstance()->initCsvPath();
    }

    void cleanup()
    {
        TestVarSingleton* s = TestVarSingleton::getInstance();
        s->testMode = 0;
        s->sampleVar.init();
        s->qcVar.init();
        board().clearDataQueue();
    }

    void stopBeforeAnyPoint()
    {
        setRun(0, "APTT-PT", {}, "LOT-A");
        ScriptedAlgorithmApi api;
        QVERIFY(liveRun(api, [] { return true; }));
        const ResutlParam r = api.results().value(0);
        QCOMPARE(api.results().size(), 1);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.codes, (QList<int>{1, 1, 1, 1}));
        QCOMPARE(api.equationInputs(), (QList<QList<double>>{{-1, -1, -1, -1}}));
        QCOMPARE(api.adjustedLots(), (QList<QVariant>{QVariant("LOT-A")}));
        QVERIFY(api.logLines().contains("SampleAlgoThread stopThread"));
        QVERIFY(api.logLines().contains("SampleAlgoThread finish"));
    }

    // Every line of the "algo" logger names the statement that wrote it,
    // wherever the text passed through on its way to the logger.
    void logLinesNameTheirCaller()
    {
        setRun(0, "APTT-PT", {0.01f, 1.0f, 2.0f, 1.0f, 1.0f});
        AlgorithmApiImpl api;
        QVERIFY(liveRun(api, [] { return true; }));
        SampleAlgorithm toolkit;
        toolkit.m_logFunc = [&api](QString text) { api.algoLog(text); };
        double avg = 0;
        int pos = 0;
        toolkit.findCVLessThan2_5(3, {{1, 5.0f}, {2, 5.0f}, {3, 5.0f}}, 3, avg, pos);
        const int here = __LINE__; LOG_AT_CALL_SITE(api.algoLog("said by the test"));

        const QString log = tqtest::logText("algo");
        const auto at = [&log](const QString& text) {
            const QRegularExpression re("\\[([^\\]]+)\\] " + QRegularExpression::escape(text) + "\n");
            return re.match(log).captured(1);
        };
        QCOMPARE(at("said by the test"), QString("tst_algothread.cpp:%1").arg(here));
        QVERIFY2(at("SampleAlgoThread start").startsWith("samplealgothread.cpp:"), qPrintable(log));
        QVERIFY(at("SampleAlgoThread stopThread").startsWith("samplealgothread.cpp:"));
        QVERIFY(at("find cv < 2.5%").startsWith("samplealgorithm.cpp:"));
        // Lines of the interface itself each have their own place.
        const QString end = at("calcResultEnd");
        const QString equ = at("AlgorithmApiImpl::calcEquResult");
        QVERIFY2(end.startsWith("algorithmapiimpl.cpp:") && equ.startsWith("algorithmapiimpl.cpp:"), qPrintable(log));
        QVERIFY(end != equ);
        QVERIFY(at("SampleAlgoThread start") != at("SampleAlgoThread finish"));
    }

    void qcRunTakesTheQcLot()
    {
        setRun(1, "APTT-PT", {}, "QC-LOT");
        TestVarSingleton::getInstance()->sampleVar.cardLot = "PATIENT-LOT";
        ScriptedAlgorithmApi api;
        QVERIFY(liveRun(api, [] { return true; }));
        QCOMPARE(api.adjustedLots(), (QList<QVariant>{QVariant("QC-LOT")}));
    }

    void noEquationKeepsTheCodes()
    {
        ScriptedAlgorithmApi api;
        api.onCalcEquResult = [](QList<double>& v) {
            v.clear();
            return false;
        };
        QVERIFY(liveRun(api, [] { return true; }));
        const ResutlParam r = api.results().value(0);
        QVERIFY(r.results.isEmpty());
        QCOMPARE(r.codes, (QList<int>{1, 1, 1, 1}));
        QVERIFY(api.adjustedLots().isEmpty());
        QVERIFY(api.logLines().contains("SampleAlgoThread::calcEquResult false"));
    }

    void onlineErrorEndsTheRun()
    {
        ScriptedAlgorithmApi api;
        api.setFrames(SyntheticFrames(clotRun({15, 16, 17, 18}, 60)).all());
        int seen = 0;
        api.onCheckError = [&](const SampleRawData&) { return ++seen == 1500 ? QString("E003.2") : QString(); };
        QVERIFY(liveRun(api, [&] { return api.framesLeft() == 0; }));
        const ResutlParam r = api.results().value(0);
        QCOMPARE(r.error, QString("E003.2"));
        QVERIFY(r.results.isEmpty() && r.codes.isEmpty());
        QCOMPARE(api.checkedFrames(), 1500);
        QVERIFY(api.logLines().contains("m_ErrorCode:E003.2"));
        // The unfinished channels were still evaluated and stopped.
        QList<int> stopped = api.stoppedChannels();
        std::sort(stopped.begin(), stopped.end());
        QCOMPARE(stopped, (QList<int>{0, 1, 2, 3}));
        QVERIFY(api.equationInputs().isEmpty());
    }

    void allChannelsDoneEndTheRunEarly()
    {
        ScriptedAlgorithmApi api;
        api.setFrames(SyntheticFrames(clotRun({15, 16, 17, 18}, 200)).all());
        algoThread()->setDelays(0, 1, 0);
        QVERIFY(algoThread()->startThread(&api, 4, false));
        QVERIFY(waitUntil([] { return algoThread()->isFinished(); }));
        QVERIFY(api.logLines().contains("AllChEnd"));
        QVERIFY(api.framesLeft() > 5000);   // long before the frames ran out
        QCOMPARE(api.results().value(0).codes, (QList<int>{0, 0, 0, 0}));
    }

    void startIsRefusedWhileARunGoes()
    {
        ScriptedAlgorithmApi first;
        ScriptedAlgorithmApi second;
        algoThread()->setDelays(0, 1, 0);
        QVERIFY(algoThread()->startThread(&first, 4, false));
        QVERIFY(!algoThread()->startThread(&second, 4, false));
        algoThread()->stopThread();
        algoThread()->wait();
        QCOMPARE(first.results().size(), 1);
        QVERIFY(second.results().isEmpty());
    }

    void framesWithTooFewChannels()
    {
        QList<SampleRawData> frames = SyntheticFrames(clotRun({15, 16, 17, 18}, 30)).all();
        for (SampleRawData& f : frames)
            f.pressureList = f.pressureList.mid(0, 3);
        // Live: treated as no frame at all.
        ScriptedAlgorithmApi live;
        live.setFrames(frames);
        QVERIFY(liveRun(live, [&] { return live.framesLeft() == 0; }));
        QCOMPARE(live.checkedFrames(), 0);
        QCOMPARE(live.results().value(0).codes, (QList<int>{1, 1, 1, 1}));
        // Simulation: the end of the stored frames.
        ScriptedAlgorithmApi sim;
        sim.setFrames(frames);
        algoThread()->setDelays(0, 0, 0);
        QVERIFY(algoThread()->startThread(&sim, 4, true));
        algoThread()->wait();
        QVERIFY(sim.logLines().contains("Simulation not data"));
        QCOMPARE(sim.framesLeft(), frames.size() - 1);
    }

    void simulationConvertsNothing()
    {
        ScriptedAlgorithmApi api;
        api.setFrames(SyntheticFrames(clotRun({15, 16, 17, -1}, 60)).all());
        algoThread()->setDelays(0, 0, 0);
        QVERIFY(algoThread()->startThread(&api, 4, true));
        algoThread()->wait();
        const ResutlParam r = api.results().value(0);
        QCOMPARE(api.checkedFrames(), 0);
        QVERIFY(api.equationInputs().isEmpty());
        QVERIFY(api.adjustedLots().isEmpty());
        QCOMPARE(r.results.size(), 4);
        QVERIFY(near(r.results.at(0), 15, 0.1));
        // No rise in 60 s: the final evaluation gives the time of the last valley.
        QVERIFY(r.results.at(3) > 55);
    }

    // Channels 3 and 4 stand in for each other only where they measure the
    // same item, and never in a QC run.
    void channelThreeAndFour_data()
    {
        QTest::addColumn<int>("testMode");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("substituted");
        QTest::newRow("FIB card") << 0 << "FIB" << true;
        QTest::newRow("ACT card") << 0 << "ACT" << true;
        QTest::newRow("APTT-PT panel") << 0 << "APTT-PT" << false;
        QTest::newRow("five-item panel") << 0 << "APTT-PT-FIB-TT1-TT2" << false;
        QTest::newRow("QC run of a FIB card") << 1 << "FIB" << false;
    }
    void channelThreeAndFour()
    {
        QFETCH(int, testMode);
        QFETCH(QString, panel);
        QFETCH(bool, substituted);
        setRun(testMode, panel, {});
        TestVarSingleton::getInstance()->sampleVar.cardInfo.itemName = panel;
        SyntheticRun run = clotRun({20, 21, -1, 42.5}, 80);
        run.channels[2].oscillates = false;   // a held channel: no amplitude at all
        run.channels[2].offset = 200;
        ScriptedAlgorithmApi api;
        api.setFrames(SyntheticFrames(run).all());
        algoThread()->setDelays(0, 0, 0);
        QVERIFY(algoThread()->startThread(&api, 4, true));
        algoThread()->wait();
        const ResutlParam r = api.results().value(0);
        QCOMPARE(r.codes, (QList<int>{0, 0, 2, 0}));
        QVERIFY(near(r.results.at(3), 42.5, 0.1));
        if (substituted)
            QCOMPARE(r.results.at(2), r.results.at(3));
        else
            QCOMPARE(r.results.at(2), -1.0);
    }

    // ---- whole runs through the real interface -------------------------

    void panels_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QList<float>>("coef");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QList<double>>("clot");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QList<double>>("expected");

        // APTT a b c, PT a b: PT of lot 1041AL3112 becomes 0.75 x + 7 on
        // both PT channels.
        const QList<float> apttPt {0.01f, 1.0f, 2.0f, 1.0f, 1.0f};
        QTest::newRow("APTT-PT") << "APTT-PT" << apttPt << "1041AL3112" << QList<double>{20, 15, 16, 25} << 120.0
                                 << QList<double>{26, 0.75 * 16 + 7, 0.75 * 17 + 7, 33.25};
        const QList<float> fib {6.0f, -1.0f, 5.0f, -1.0f};
        QTest::newRow("FIB") << "FIB" << fib << "" << QList<double>{20, 22, 18, 19} << 120.0
                             << QList<double>{std::exp(6.0) / 20, std::exp(6.0) / 22, std::exp(5.0) / 18,
                                              std::exp(5.0) / 19};
        const QList<float> act {0.0f, 1.5f, -10.0f};
        QTest::newRow("ACT") << "ACT" << act << "" << QList<double>{100, 110, 120, 130} << 300.0
                             << QList<double>{140, 155, 170, 185};
        const QList<float> five {0.01f, 1.0f, 2.0f, 1.0f, 1.0f, 6.0f, -1.0f, 0.5f, 3.0f, 4.0f, -0.5f};
        QTest::newRow("five items") << "APTT-PT-FIB-TT1-TT2" << five << "" << QList<double>{20, 15, 18, 24}
                                    << 120.0 << QList<double>{26, 16, std::exp(6.0) / 18, 15};
    }
    void panels()
    {
        QFETCH(QString, panel);
        QFETCH(QList<float>, coef);
        QFETCH(QString, lot);
        QFETCH(QList<double>, clot);
        QFETCH(double, seconds);
        QFETCH(QList<double>, expected);
        setRun(0, panel, coef, lot);

        // The board's frames, on-line checks on every one of them, go
        // through the real sample queue.
        const QList<SampleRawData> frames = SyntheticFrames(clotRun(clot, seconds)).all();
        for (const SampleRawData& f : frames)
            board().setDataToQueue(f);
        AlgorithmApiImpl api;
        tqtest::QueuedSpy ended(&api, &AlgorithmApiImpl::sigAlgorithmEnd);
        tqtest::QueuedSpy stops(&board(), &ElecFrame::sendDataSig);
        QVERIFY(liveRun(api, [] {
            QMutexLocker lock(&board().m_dataMutex);
            return board().m_dataQueue.isEmpty();
        }));
        QVERIFY(tqtest::waitForSignals(ended, 1, 30000));
        const ResutlParam r = ended.at(0).at(0).value<ResutlParam>();
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.codes, (QList<int>{0, 0, 0, 0}));
        QCOMPARE(r.results.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // 0.1 s of clotting time, carried through the equation.
            const double tol = std::max(0.05, std::fabs(expected.at(i)) * 0.01);
            QVERIFY2(near(r.results.at(i), expected.at(i), tol),
                     qPrintable(QString("%1: %2 for %3").arg(i).arg(r.results.at(i)).arg(expected.at(i))));
        }
        QCOMPARE(api.resultParam.results, r.results);
        QCOMPARE(stops.size(), 4);   // one stop-test command per channel
        QCOMPARE(api.statusDataMap.value(2).size(), 100);
        QCOMPARE(api.statusDataMap.value(3).size(), 150);

        // The run's raw-data file: the key=value line, then the 37-column
        // table of every frame the board sent.
        SampleTestVar& sample = TestVarSingleton::getInstance()->sampleVar;
        sample.pid = "P-" + panel;
        sample.itemName = panel;
        sample.testEndDT = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9));
        sample.resultList.clear();
        for (double v : r.results)
            sample.resultList.append(QString::number(v, 'f', 2));
        CsvFile::getInstance()->saveTestCsvInThread();
        QThreadPool::globalInstance()->waitForDone();
        const QString path = CsvFile::getInstance()->csvPath + "/_20260506070809.csv";
        QByteArray text = QByteArray::fromHex(tqtest::readFile(path));
        const QByteArray key = tqtest::testDataKey();
        QVERIFY(decrypt_data_ecb(text, reinterpret_cast<const unsigned char*>(key.constData())));
        while (text.endsWith('H'))
            text.chop(1);
        const QStringList lines = QString::fromUtf8(text).split('\n');
        QCOMPARE(lines.size(), frames.size() + 2);
        QVERIFY(lines.at(0).startsWith("pid=P-" + panel + ",SampleType=,"));
        QVERIFY(lines.at(0).contains(",ItemName=" + panel + ",cardLot=" + lot + ","));
        QVERIFY(lines.at(0).endsWith(",Result=" + sample.resultList.join(';') + ";"));
        QCOMPARE(lines.at(1).split(',').size(), 37);
        QCOMPARE(lines.at(1), CsvFile::rawHeader());
        for (int i = 2; i < lines.size(); ++i)
            QCOMPARE(lines.at(i).split(',').size(), 37);
        QCOMPARE(lines.last(), CsvFile::rawRow(frames.last()));
        QFile::remove(path);
    }

    // A sample-handling fault ends a real run on the frame that shows it.
    // The synthetic stages: 100 intake frames, 150 fixed-sample frames (the
    // pumps move for 100, then hold), 100 waste frames, pumps moving.
    void stageCodeEndsARealRun_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("framesSeen");
        // Waste pumps held: the 11th waste frame is the first past 10.
        QTest::newRow("too much sample") << "E007" << 4 << 11;
        // LED9 rising 10 a frame while the pumps move: every 10-frame window
        // is a leave slope, the 40th window ends on the 49th frame.
        QTest::newRow("too little sample") << "E006" << 3 << 49;
        // No LED ever falls: once the pumps have held for five frames (the
        // 105th) no come slope was seen on LED1, LED3, LED5 or LED7.
        QTest::newRow("sample clotted") << "E014" << 3 << 105;
    }
    void stageCodeEndsARealRun()
    {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(int, framesSeen);
        setRun(0, "APTT-PT", {0.01f, 1.0f, 2.0f, 1.0f, 1.0f});
        QList<SampleRawData> frames = SyntheticFrames(clotRun({20, 15, 16, 25}, 30)).all();
        int fixed = 0;
        for (SampleRawData& f : frames) {
            if (code == "E007" && f.status == 4)
                f.pwmList = {600, 600, 600, 600, 600};
            if (code == "E006" && f.status == 3 && fixed < 100)
                f.ledList[8] = 3000 + 10 * fixed;
            if (code == "E014" && f.status == 3)
                for (int& led : f.ledList)
                    led = 3000;
            if (f.status == 3)
                ++fixed;
        }
        for (const SampleRawData& f : frames)
            board().setDataToQueue(f);
        BoardThresholdApi api;
        tqtest::QueuedSpy ended(&api, &AlgorithmApiImpl::sigAlgorithmEnd);
        QVERIFY(liveRun(api, [] {
            QMutexLocker lock(&board().m_dataMutex);
            return board().m_dataQueue.isEmpty();
        }));
        QVERIFY(tqtest::waitForSignals(ended, 1, 30000));
        const ResutlParam r = ended.at(0).at(0).value<ResutlParam>();
        QCOMPARE(r.error, code);
        QVERIFY(r.results.isEmpty() && r.codes.isEmpty());
        QCOMPARE(api.statusDataMap.value(status).size(), framesSeen);
        QVERIFY(api.statusDataMap.value(5).isEmpty());
    }

    // A channel whose pressure swings past 2900 Pa ends the run on line.
    void hardwareFaultEndsARealRun()
    {
        setRun(0, "APTT-PT", {0.01f, 1.0f, 2.0f, 1.0f, 1.0f});
        SyntheticRun run = clotRun({20, 15, 16, 25}, 60);
        run.channels[1].amplitude = 3000;
        for (const SampleRawData& f : SyntheticFrames(run).all())
            board().setDataToQueue(f);
        AlgorithmApiImpl api;
        tqtest::QueuedSpy ended(&api, &AlgorithmApiImpl::sigAlgorithmEnd);
        QVERIFY(liveRun(api, [] {
            QMutexLocker lock(&board().m_dataMutex);
            return board().m_dataQueue.isEmpty();
        }));
        QVERIFY(tqtest::waitForSignals(ended, 1, 30000));
        const ResutlParam r = ended.at(0).at(0).value<ResutlParam>();
        QCOMPARE(r.error, QString("E003.3"));
        QVERIFY(r.results.isEmpty() && r.codes.isEmpty());
    }
};

TQ_TEST_MAIN(TestAlgoThread)
#include "tst_algothread.moc"
