// The process-wide test state, its run records and the card-code record.

#include "StateFixture.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Global/testvarsingleton.h"
#include "log/Log.h"

#include <thread>
#include <vector>

// QtTest runs the slots in declaration order within one process, and several of them work on the
// one TestVarSingleton record. A slot that changes that record puts the values it touched back at
// its end. The order matters most for the first test, which needs a process where nobody has asked
// for the record yet.
class TestTestState : public QObject
{
    Q_OBJECT

private slots:
    // The logger has to be up before the first test, because tests count and search lines in the
    // main log.
    void initTestCase() { spdlog_init(); }
    void cleanupTestCase() { spdlog_deinit(); }

    // Must run first: the record is built on the first call only.
    void firstUseBuildsOnceAndLogsOnce()
    {
        // A count of zero here shows that nothing built the record earlier; otherwise the threads
        // below would not be racing for the first call.
        QCOMPARE(statetest::logText("main").count("SampleTestVar::init()"), 0);
        QList<TestVarSingleton*> seen;
        {
            // The vector gets its full size up front, so each thread writes only its own slot and
            // no lock is needed.
            std::vector<TestVarSingleton*> got(8, nullptr);
            std::vector<std::thread> threads;
            for (size_t i = 0; i < got.size(); ++i)
                threads.emplace_back([&got, i] { got[i] = TestVarSingleton::getInstance(); });
            // Joining comes before reading, so every slot has been written and the pointers can be
            // compared.
            for (std::thread& th : threads)
                th.join();
            for (TestVarSingleton* p : got)
                seen << p;
        }
        for (TestVarSingleton* p : seen)
            QCOMPARE(p, seen.first());
        // Eight racing calls leave exactly one init line, and the later call on this thread adds
        // none.
        QCOMPARE(statetest::logText("main").count("SampleTestVar::init()"), 1);
        QVERIFY(TestVarSingleton::getInstance() == seen.first());
        QCOMPARE(statetest::logText("main").count("SampleTestVar::init()"), 1);

        TestVarSingleton* t = seen.first();
        QCOMPARE(int(t->cardStatus), 0);
        QCOMPARE(t->testMode, 0);
        QCOMPARE(int(t->devState), 0);
        QVERIFY(!t->closeCamera && !t->showVer && !t->showDst);
        QVERIFY(!t->selfCheckCardRead && !t->fromFaultPage);
        // A fresh sample has species -1, which means unknown, because 0 already stands for cat.
        // The QC record starts at 1, dog, and at level 1.
        QCOMPARE(int(t->sampleVar.animalType), -1);
        QCOMPARE(t->qcVar.qcLevel, 1);
        QCOMPARE(t->qcVar.animalType, 1);
        QVERIFY(!t->qcVar.qcPassed);
    }

    void sampleInitResetsEveryMember()
    {
        // Each field gets a value that differs from its reset value, so a field that init()
        // forgets makes a check below fail.
        SampleTestVar s;
        s.pid = "P1";
        s.sampleType = "x";
        s.animalName = "Rex";
        s.animalSexual = "m";
        s.animalAge = "3y";
        s.ownerName = "o";
        s.animalType = ANIMAL_HORSE;
        s.testStartDT = QDateTime::currentDateTime();
        s.testEndDT = QDateTime::currentDateTime();
        s.itemName = "aPTT/PT";
        s.itemShortName = "two";
        s.cardLot = "1041CA1912";
        s.cardCode = "c";
        s.cardInfo.cardType = 1;
        s.cardInfo.parameterVec << 1.5f;
        s.cardType = 2;
        s.bloodTypeResult = BloodResultAB;
        s.cardImage = QImage(4, 4, QImage::Format_RGB32);
        s.resultList << "12.3s";
        s.isExpired = true;
        s.daysOfExpired = 4;
        s.init();

        QVERIFY(s.pid.isEmpty() && s.sampleType.isEmpty() && s.animalName.isEmpty());
        QVERIFY(s.animalSexual.isEmpty() && s.animalAge.isEmpty() && s.ownerName.isEmpty());
        QCOMPARE(int(s.animalType), -1);
        QVERIFY(s.testStartDT.isNull() && s.testEndDT.isNull());
        QVERIFY(s.itemName.isEmpty() && s.itemShortName.isEmpty() && s.cardLot.isEmpty() && s.cardCode.isEmpty());
        // The reset reaches into the nested card record too, including its parameter list.
        QCOMPARE(s.cardInfo.cardType, 0);
        QVERIFY(s.cardInfo.parameterVec.isEmpty());
        QCOMPARE(s.cardType, 0);
        QCOMPARE(int(s.bloodTypeResult), 0);
        QVERIFY(s.cardImage.isNull());
        QVERIFY(s.resultList.isEmpty());
        QVERIFY(!s.isExpired);
        QCOMPARE(s.daysOfExpired, 0);
    }

    void qcInitKeepsDetectTimeAndSpecies()
    {
        QCTestVar q;
        // A fixed time makes the comparison after init() exact.
        const QDateTime when = QDateTime::fromString("2026-01-02 03:04:05", "yyyy-MM-dd hh:mm:ss");
        q.qcProject = "aPTT/PT";
        q.qcItemName = "two";
        q.qcLotNumber = "L1";
        q.qcLevel = 2;
        q.cardLot = "lot";
        q.cardCode = "code";
        q.cardInfo.itemName = "APTT-PT";
        q.detectTime = when;
        q.subItemNames = "aPTT;PT";
        q.detectResults = "1;2";
        q.qcRanges = "1~2;3~4;";
        q.qcPassed = true;
        q.init();
        QVERIFY(q.qcProject.isEmpty() && q.qcItemName.isEmpty() && q.qcLotNumber.isEmpty());
        QCOMPARE(q.qcLevel, 1);
        QVERIFY(q.cardLot.isEmpty() && q.cardCode.isEmpty() && q.cardInfo.itemName.isEmpty());
        QVERIFY(q.subItemNames.isEmpty() && q.detectResults.isEmpty() && q.qcRanges.isEmpty());
        QVERIFY(!q.qcPassed);
        // init() clears the project, lot, card and result fields and sets the level back to 1, but
        // the detect time survives. Code that starts a new QC run cannot rely on init() to clear
        // it.
        QCOMPARE(q.detectTime, when);
        QCOMPARE(q.animalType, 1);
    }

    void copiesAreIndependent()
    {
        TestVarSingleton* t = TestVarSingleton::getInstance();
        // The record is shared with the other slots, so the test first drops whatever they left in
        // it.
        t->sampleVar.init();
        t->sampleVar.resultList << "a";
        t->sampleVar.cardInfo.configIdList << "6000-1";
        SampleTestVar copy = t->sampleVar;
        // Qt lists share their data until one side writes. This append detaches the copy, so the
        // singleton still holds only "a".
        copy.resultList << "b";
        copy.cardInfo.configIdList << "6000-2";
        copy.pid = "changed";
        QCOMPARE(t->sampleVar.resultList, QStringList{"a"});
        QCOMPARE(t->sampleVar.cardInfo.configIdList, QStringList{"6000-1"});
        QVERIFY(t->sampleVar.pid.isEmpty());

        TestCardQRcodeInfo a;
        a.parameterVec << 1.0f << 2.0f;
        TestCardQRcodeInfo b = a;
        // Writing through the index and appending are two separate ways to detach, and neither may
        // reach the source list.
        b.parameterVec[0] = 9.0f;
        b.parameterVec << 3.0f;
        QCOMPARE(a.parameterVec, (QList<float>{1.0f, 2.0f}));
        t->sampleVar.init();
    }

    void sharedWordsAreSafeAcrossThreads()
    {
        TestVarSingleton* t = TestVarSingleton::getInstance();
        // The word must hold 0 or 1 before the writer starts, since the loop below may read it
        // before the first write.
        t->cardStatus = 0;
        QThread* writer = QThread::create([t] {
            for (int i = 0; i < 20000; ++i)
                t->cardStatus = (i % 2) ? 1 : 0;
            // The final write fixes the end value at 1, whatever the loop count is.
            t->cardStatus = 1;
        });
        writer->start();
        int seenOther = 0;
        while (!writer->isFinished()) {
            // One read into a local makes both comparisons look at the same value, even while the
            // writer goes on.
            const int v = t->cardStatus;
            if (v != 0 && v != 1)
                ++seenOther;
        }
        // The thread must have ended before it is deleted, because Qt aborts when a running
        // QThread is destroyed.
        writer->wait();
        delete writer;
        QCOMPARE(seenOther, 0);
        QCOMPARE(int(t->cardStatus), 1);
        t->cardStatus = 0;
    }

    void cardCodeRecordPrintsAfterInit()
    {
        TestCardQRcodeInfo info;
        info.cardType = 2;
        info.bloodTypeProject = BloodProjectCat;
        info.rawCodeStr = "raw";
        info.cardLot = "2012345678";
        info.detectLength = 3;
        info.parameterVec << 1.5f;
        info.configIdList << "6000-1";
        info.hasConfigId = true;
        info.effectiveMonths = 12;
        info.init();
        QCOMPARE(info.cardType, 0);
        QCOMPARE(int(info.bloodTypeProject), 0);
        QVERIFY(info.rawCodeStr.isEmpty());
        QCOMPARE(info.effectiveMonths, 0);
        // After init() a text field prints as its label with nothing behind it, while numbers and
        // flags print 0. The whole list is compared, so order and trailing blanks count.
        const QStringList expected{"parameterVec:", "cardLot ", "cardCode ", "crcCode ", "platformCodeStr ",
                                   "itemName ", "detectLength 0", "sampleTypeStr ", "startDate ", "endDate ",
                                   "hasConfigId 0", "configIdList "};
        QCOMPARE(info.printLines(), expected);

        // Both values are exact in binary, so their printed text has no rounding noise.
        info.parameterVec << 0.5f << -2.25f;
        info.configIdList << "6000-1" << "6000-22";
        info.hasConfigId = true;
        const QStringList lines = info.printLines();
        // All parameters share the first entry, each ending in its own line break, so the number
        // of entries does not grow with them.
        QCOMPARE(lines.first(), QStringLiteral("parameterVec:index0 parameterVec:0.5 \nindex1 parameterVec:-2.25 \n"));
        QCOMPARE(lines.at(10), QStringLiteral("hasConfigId 1"));
        QCOMPARE(lines.last(), QStringLiteral("configIdList 6000-1,6000-22"));
        info.printAll();
        QVERIFY(statetest::logText("main").contains("configIdList 6000-1,6000-22"));
    }

    void bloodTypeTexts_data()
    {
        // The verdict is a plain int so that rows can go outside the enum; 7 and -1 give an empty
        // text, as 0 does.
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("dea+") << 1 << QStringLiteral("DEA1.1+型");
        QTest::newRow("dea-") << 2 << QStringLiteral("DEA1.1-型");
        QTest::newRow("A") << 3 << QStringLiteral("A型");
        QTest::newRow("B") << 4 << QStringLiteral("B型");
        QTest::newRow("AB") << 5 << QStringLiteral("AB型");
        QTest::newRow("invalid") << 6 << QStringLiteral("无效");
        QTest::newRow("out of range") << 7 << QString();
        QTest::newRow("negative") << -1 << QString();
    }
    void bloodTypeTexts()
    {
        QFETCH(int, verdict);
        QFETCH(QString, text);
        QCOMPARE(BloodTypeSimulationSupport::ResultText(EBloodTypeResult(verdict)), text);
    }
};

TQ_TEST_MAIN(TestTestState)
#include "tst_teststate.moc"
