// Storing test, blood-typing and QC reports end to end: real tables, the
// write-back into the run records, retention, the run's raw-data file, and a
// failed insert reported as a failure.

#include "StateFixture.h"

#include "Analyse/Sample/ialgorithmapi.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/aes.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/TestReport.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "Util/file/csvfile.h"
#include "Util/result/resultinterface.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace {

// Drives the three store calls for coagulation, blood-typing and QC runs, then reads back the
// table rows, the shared run records and the raw-data files. Input comes from two places: channel
// results or a verdict as arguments, everything else from sampleVar and qcVar, which the store
// also writes its outcome into. The row is there when the call returns, but the raw-data file and
// the pruning of old reports finish later on other threads, so tests wait for the thread pool or
// the database writer before counting. Hooks into the prune let tests hold it or cut it short at a
// chosen point.
ResultInterface* ri() { return ResultInterface::getInstance(); }
TestVarSingleton* state() { return TestVarSingleton::getInstance(); }

// Sets only the channel results; the other fields keep their defaults.
ResutlParam run(QList<double> results)
{
    ResutlParam p;
    p.results = results;
    return p;
}

QStringList csvFiles(const QString& folder)
{
    // Raw-data files are finished by tasks on the global pool; listing before they are done could
    // miss a file.
    QThreadPool::globalInstance()->waitForDone();
    QStringList files;
    // Searches subfolders as well and returns bare file names, so callers can count files without
    // knowing their folder.
    QDirIterator it(AppPaths::appPath(folder), {"*.csv"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).fileName();
    return files;
}

// The argument is the tail of the query, such as a WHERE or ORDER BY clause; an empty one fetches
// the whole table.
template <class T>
QList<QSharedPointer<T>> rowsOf(const QString& order)
{
    QList<QSharedPointer<T>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery(order), rows);
    return rows;
}

void coagulationCard(const QString& panel, EAnimalType species)
{
    SampleTestVar& s = state()->sampleVar;
    // Clears the results of the previous run first. This also resets the pid, so tests that want
    // their own pid set it after calling this helper.
    s.init();
    s.pid = "P0001";
    s.sampleType = "血浆";
    s.animalName = "Rex";
    s.animalSexual = "雄性";
    s.animalAge = "3岁";
    s.animalType = species;
    // A start five minutes back keeps the start time clearly apart from the end time, which the
    // store sets.
    s.testStartDT = QDateTime::currentDateTime().addSecs(-300);
    s.itemName = panel;
    s.itemShortName = "凝血二项";
    s.cardLot = "1041XX0001";
    s.cardCode = "CODE";
    s.cardType = 1;
    s.cardInfo.cardType = 1;
    s.cardInfo.itemName = "APTT-PT";
    s.cardInfo.platformCodeStr = "凝血平台";
    s.cardInfo.sampleTypeStr = "血浆";
    s.cardInfo.startDate = "20260105";
    s.cardInfo.endDate = "20270105";
    s.isExpired = true;
    s.daysOfExpired = 3;
}

// Leaves testStartDT unset, so that storing has to supply a time, and gives an end date that is
// not a date, so that the effective date has to come out null. The species is a parameter of its
// own to allow a card and an animal that do not match.
void bloodTypingCard(EBloodTypeProject project, EAnimalType species)
{
    SampleTestVar& s = state()->sampleVar;
    s.init();
    s.pid = "B1";
    s.animalType = species;
    s.itemName = "血型检测";
    s.itemShortName = "血型检测";
    s.cardLot = "2012345678";
    s.cardCode = "XYZ";
    s.cardType = 2;
    s.cardInfo.cardType = 2;
    s.cardInfo.bloodTypeProject = project;
    s.cardInfo.itemName = "BloodType";
    s.cardInfo.rawCodeStr = "2012345678XYZ_1234";
    s.cardInfo.startDate = "20260105";
    s.cardInfo.endDate = "2027013x";
}

// n visible reports "0" .. "n-1", ending one second apart 30 days ago, and
// five hidden ones older still (never counted, never pruned).
void storeOldReports(int n)
{
    QList<QSharedPointer<TestReport>> old;
    // Taken once, so the reports are exactly one second apart and their pid order is their age
    // order: the lowest pid kept tells how many were pruned.
    const QDateTime base = QDateTime::currentDateTime().addDays(-30);
    for (int i = 0; i < n; ++i) {
        auto r = QSharedPointer<TestReport>::create();
        r->pid = QString::number(i);
        r->visible = true;
        r->testEndDT = base.addSecs(i);
        old << r;
    }
    for (int i = 0; i < 5; ++i) {
        auto hidden = QSharedPointer<TestReport>::create();
        hidden->pid = "hidden";
        hidden->visible = false;
        // A day older than every visible report, so a prune that ignored the visible flag would
        // delete these first.
        hidden->testEndDT = base.addDays(-1);
        old << hidden;
    }
    QCOMPARE(qx::dao::insert(old).type(), QSqlError::NoError);
}

// Makes every insert into `table` fail: same name, no usable columns.
bool breakTable(const QString& file, const QString& table)
{
    // The table still exists, so it is the insert itself that fails, for want of the report's
    // columns.
    return tqtest::execSql(file, {"DROP TABLE " + table, "CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, "
                                                                                    "onlyColumn TEXT NOT NULL)"});
}

} // namespace

class TestReportStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Logging stays on for the whole class, because the tests of failed inserts look for their
        // message in the "sql" log.
        spdlog_init();
        // The raw-data file is encrypted; coagulationReport() decrypts it with the key set up
        // here.
        QVERIFY(tqtest::provisionTestKeys());
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        // Both folders are emptied so that each test can expect an exact number of files.
        QDir(AppPaths::appPath("csvFile")).removeRecursively();
        QDir(AppPaths::appPath("qcCsvFile")).removeRecursively();
        QDir().mkpath(AppPaths::appPath("csvFile"));
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        // Made only after the old file is gone; the tables and ranges below then go into an empty
        // database.
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
        QVERIFY(statetest::addStandardRanges());
        CsvFile::getInstance()->initCsvPath();
        // Both records are singletons and would otherwise carry results from one test to the next.
        state()->sampleVar.init();
        state()->qcVar.init();
    }
    void cleanup()
    {
        // The hook captures local variables of the test that set it, so it is taken out first,
        // also when that test ended early on a failed check.
        setPruneDiePoint({});
        // A prune may still be running after the test body ends; it has to finish before the
        // database is released below.
        QVERIFY(waitForDbWriter(30000));
        QThreadPool::globalInstance()->waitForDone();
        m_db.reset();
    }

    void coagulationReport()
    {
        coagulationCard("aPTT/PT", ANIMAL_CAT);
        // The serial number becomes the first part of the raw-data file's name.
        tqtest::writeIni("DeviceOption", {"SNcode"}, {"SN7"}, AppPaths::settingsFile());
        // One frame since the measurement started; its reals in the C "%g"
        // form: an exact tie rounds to even, -0 keeps its sign.
        SampleRawData f;
        f.status = 5;
        // Reals keep six significant digits: 2900.125 becomes 2900.12 and 1234567 becomes
        // 1.23457e+06. The five pairs share the index 10012, which the file shows once per frame.
        f.pressureList = {{10012, 2900.125}, {10012, -0.0}, {10012, 37.5}, {10012, 3.0}, {10012, 1234567.0}};
        f.pwmList = {1, 2, 3, 4, -5};
        f.ledList = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        f.statusList = {0, 1, 0, 1, 255};
        f.heatTemp = 37.5;
        f.pumpVolList = {5, 5.25, 0.5, 12, 3};
        f.envTemp = -3;
        f.airPressure = 101325;
        f.ds18b20Temp = 36.875;
        ElecFrame& board = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
        // The store takes its frames from this shared queue, so it is emptied first and the file
        // then holds exactly one.
        board.clearDataQueue();
        board.setDataToQueue(f);
        // Starts as true, so the check below proves that a successful store sets it to false.
        bool failed = true;
        // Both middle channels hold 12.0 and both outer ones 30.1, giving two results for the two
        // sub-items.
        QSharedPointer<TestReport> r = ri()->saveTestResultToDb(run({30.1, 12.0, 12.0, 30.1}), &failed);
        QVERIFY(r);
        QVERIFY(!failed);
        QVERIFY(r->id > 0);
        const auto stored = rowsOf<TestReport>("ORDER BY id");
        QCOMPARE(stored.size(), 1);
        const TestReport& t = *stored.first();
        QCOMPARE(t.id, r->id);
        QCOMPARE(t.pid, QStringLiteral("P0001"));
        QCOMPARE(t.animalType, QStringLiteral("Cat"));
        QCOMPARE(t.sampleType, QStringLiteral("血浆"));
        QCOMPARE(t.testStartDT, state()->sampleVar.testStartDT);
        // The store sets the end time and writes it back into sampleVar; row and record must carry
        // the same moment.
        QCOMPARE(t.testEndDT, state()->sampleVar.testEndDT);
        QVERIFY(qAbs(t.testEndDT.secsTo(QDateTime::currentDateTime())) < 5);
        QCOMPARE(t.Lot, QStringLiteral("1041XX0001"));
        QCOMPARE(t.cardCode, QStringLiteral("CODE"));
        QCOMPARE(t.itemName, QStringLiteral("aPTT/PT"));
        QCOMPARE(t.itemShortName, QStringLiteral("凝血二项"));
        QCOMPARE(t.userName, QStringLiteral("Admin"));
        QVERIFY(t.visible);
        QCOMPARE(t.animalName, QStringLiteral("Rex"));
        QCOMPARE(t.animalSexual, QStringLiteral("雄性"));
        QCOMPARE(t.animalAge, QStringLiteral("3岁"));
        QVERIFY(t.ownerName.isEmpty());
        // "20260105" is read as year, month and day, at midnight.
        QCOMPARE(t.productionDate, QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
        QCOMPARE(t.effectiveDate, QDateTime(QDate(2027, 1, 5), QTime(0, 0)));
        // Platform and sample type joined with "#"; validity() shows that the "#" stays when both
        // are empty.
        QCOMPARE(t.QRCodeInformation, QStringLiteral("凝血平台#血浆"));
        QCOMPARE(t.detectCardType, QStringLiteral("APTT-PT"));
        QCOMPARE(t.testCardType, 1);
        // The panel is separated by "/", but the stored lists of sub-items, results, ranges and
        // slider values use ";" and match by position.
        QCOMPARE(t.subItemName, QStringLiteral("aPTT;PT"));
        QCOMPARE(t.testResult, QStringLiteral("30.1s;12.0s"));
        QCOMPARE(t.referenceRange, QStringLiteral("12.0~20.0;6.0~9.0"));
        QCOMPARE(t.sliderValue.split(';').size(), 2);
        QVERIFY(!t.isSendPlexa && !t.isSendCloud && !t.isSendLis && !t.isError && !t.isImport);
        // An expired card does not make the report invalid: isValid and isExpired are both set
        // here.
        QVERIFY(t.isValid);
        QVERIFY(t.isExpired);
        QCOMPARE(t.daysOfExpired, 3);
        QCOMPARE(state()->sampleVar.resultList, (QStringList{"30.1s", "12.0s"}));
        QCOMPARE(csvFiles("csvFile").size(), 1);

        // The run's file: named by serial number and end of test, the
        // key=value line with the stored results, the table of the frame.
        const QString path = CsvFile::getInstance()->csvPath + "/SN7_" + t.testEndDT.toString("yyyyMMddHHmmss") + ".csv";
        // The file holds the encrypted bytes as hex text, so it is decoded before decrypting.
        QByteArray text = QByteArray::fromHex(tqtest::readFile(path));
        // ECB works on whole blocks of 16 bytes, so any other length could not be decrypted.
        QCOMPARE(text.size() % 16, 0);
        const QByteArray key = tqtest::testDataKey();
        QVERIFY(decrypt_data_ecb(text, reinterpret_cast<const unsigned char*>(key.constData())));
        // Removes the fill bytes after the text. The text itself ends in a digit, so none of it is
        // taken.
        while (text.endsWith(char(0x48)))
            text.chop(1);
        // Three lines are expected: the run's record, the column names and one line per frame. The
        // species is written as 猫 here, while the table stores "Cat".
        QCOMPARE(QString::fromUtf8(text).split('\n'),
                 (QStringList{
                     "pid=P0001,SampleType=血浆,AnimalType=猫,ItemName=aPTT/PT,cardLot=1041XX0001,animalName=Rex,"
                     "ownerName=,version=V3.0.14.13,cardCode=CODE,Result=30.1s;12.0s;",
                     "status,index,ch1,ch2,ch3,ch4,ch5,pwm1,pwm2,pwm3,pwm4,pwm5,led1,led2,led3,led4,led5,led6,led7,"
                     "led8,led9,led10,led11,status1,status2,status3,status4,status5,heat_temp,pump1_vol,pump2_vol,"
                     "pump3_vol,pump4_vol,pump5_vol,env_temp,air_pressure,ds18b20",
                     "5,10012,2900.12,-0,37.5,3,1.23457e+06,1,2,3,4,-5,10,11,12,13,14,15,16,17,18,19,20,0,1,0,1,255,"
                     "37.5,5,5.25,0.5,12,3,-3,101325,36.875"}));
        // The queue outlives the test, so the frame must not be left for the next run's file.
        board.clearDataQueue();
    }

    void validity_data()
    {
        QTest::addColumn<QList<double>>("channels");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("valid");
        // -1 means that no clot formed; one such item is enough to make the whole report invalid.
        QTest::newRow("a no-clot item") << QList<double>{30, -1, -1, 30} << "30.0s;NoCoag" << false;
        // 1 is below the PT limit of 5, so the text becomes "<5.0s", which still counts as a
        // result.
        QTest::newRow("a limit is valid") << QList<double>{30, 1, 1, 30} << "30.0s;<5.0s" << true;
    }
    void validity()
    {
        QFETCH(QList<double>, channels);
        QFETCH(QString, result);
        QFETCH(bool, valid);
        coagulationCard("aPTT/PT", ANIMAL_CAT);
        state()->sampleVar.cardInfo.platformCodeStr.clear();
        state()->sampleVar.cardInfo.sampleTypeStr.clear();
        // One digit short of a date: the report is stored all the same, with a null production
        // date.
        state()->sampleVar.cardInfo.startDate = "2026010";
        QSharedPointer<TestReport> r = ri()->saveTestResultToDb(run(channels));
        QVERIFY(r);
        QCOMPARE(r->testResult, result);
        QCOMPARE(r->isValid, valid);
        QCOMPARE(r->QRCodeInformation, QStringLiteral("#"));
        QVERIFY(r->productionDate.isNull());
    }

    void refusedRunsStoreNothing()
    {
        coagulationCard("aPTT/PT", ANIMAL_HORSE); // no ranges for horses
        QVERIFY(!ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        coagulationCard("a/b/c/d/e", ANIMAL_CAT);
        QVERIFY(!ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        coagulationCard("aPTT/PT", ANIMAL_CAT);
        // Three channel results instead of four are refused even though the panel and species have
        // ranges.
        QVERIFY(!ri()->saveTestResultToDb(run({30, 12, 12})));
        // Each coagulationCard() call resets the record, so these two checks speak for the last
        // refusal; the row and file counts below cover all three.
        QVERIFY(state()->sampleVar.resultList.isEmpty());
        QVERIFY(state()->sampleVar.testEndDT.isNull());
        QCOMPARE(rowsOf<TestReport>("").size(), 0);
        QCOMPARE(csvFiles("csvFile").size(), 0);
    }

    void failedInsertIsAFailure()
    {
        QVERIFY(breakTable(m_db->file(), "TestReport"));
        coagulationCard("aPTT/PT", ANIMAL_DOG);
        // Starts as false, so the store itself must set it. The flag tells a failed insert from a
        // run that was refused, since both return a null pointer.
        bool failed = false;
        QVERIFY(!ri()->saveTestResultToDb(run({30, 12, 12, 30}), &failed));
        QVERIFY(failed);
        QVERIFY(statetest::logText("sql").contains("insert TestReport daoError:"));
        // The outcome reached the record and the raw data its file.
        QCOMPARE(state()->sampleVar.resultList, (QStringList{"30.0s", "16.0s"}));
        QCOMPARE(csvFiles("csvFile").size(), 1);
    }

    // The store's prune, after 1999 reports (the limit reached), after an
    // import of 10,000 and below the limit.
    void retentionOfTestReports_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("oldestKept");
        // The new report makes 2000, which triggers a cut to 1800: pids 0 to 199 go and "200" is
        // the oldest left.
        QTest::newRow("1999 and one more: 200 go") << 1999 << 1800 << "200";
        // 10,001 reports less 1800 kept makes 8201 deleted in one prune, however far above the
        // limit the table was.
        QTest::newRow("10,000 and one more: 8201 go") << 10000 << 1800 << "8201";
        // 1999 in all is one short of the limit, so nothing is deleted.
        QTest::newRow("1998 and one more: none go") << 1998 << 1999 << "0";
    }

    void retentionOfTestReports()
    {
        QFETCH(int, before);
        QFETCH(int, left);
        QFETCH(QString, oldestKept);
        storeOldReports(before);
        coagulationCard("aPTT/PT", ANIMAL_CAT);
        QVERIFY(ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        // The store returns before its prune is done; counting without this wait would give a
        // varying number.
        QVERIFY(waitForDbWriter(30000));
        // The 5 are the hidden reports, which must all still be there.
        QCOMPARE(qx::dao::count<TestReport>(), long(left + 5));
        const auto rows = rowsOf<TestReport>("WHERE visible = 1 ORDER BY testEndDT");
        QCOMPARE(rows.size(), left);
        QCOMPARE(rows.first()->pid, oldestKept);
        QCOMPARE(rows.last()->pid, QStringLiteral("P0001"));
    }

    // A store never waits for an earlier prune: with the prune of the last
    // store held between two of its steps, the next store is done at once,
    // and its report is counted by its own prune only (1801, not pruned
    // twice down to 1800), whichever step the prune had reached.
    void storeDuringAPruneDoesNotWaitForIt_data()
    {
        QTest::addColumn<int>("heldAtStep");
        QTest::newRow("before it starts") << 0;
        QTest::newRow("before its count") << 1;
        QTest::newRow("its cut decided, before the deletes") << 2;
        QTest::newRow("deleted, before its end") << 3;
    }

    void storeDuringAPruneDoesNotWaitForIt()
    {
        QFETCH(int, heldAtStep);
        storeOldReports(1999);
        // held tells the test that the prune has reached its step, go lets the prune continue, and
        // holding is 1 only while it is stopped there.
        QSemaphore held;
        QSemaphore go;
        QAtomicInt steps;
        QAtomicInt holding;
        setPruneStepPoint([&] {
            // The counter goes on across prunes, so exactly one step is held; the second store's
            // prune gets higher numbers and runs through.
            if (steps.fetchAndAddOrdered(1) == heldAtStep) {
                holding.storeRelease(1);
                held.release();
                // The time limit lets the prune go on by itself if the test never releases it, so
                // a failure does not hang the run.
                go.tryAcquire(1, 30000);
                holding.storeRelease(0);
            }
            return false;
        });
        // Runs also when a check returns early. It is declared after the semaphores and counters
        // and so destroyed before them: the prune is let go and the hook removed while the
        // variables it refers to still exist.
        auto release = qScopeGuard([&] {
            go.release();
            setPruneStepPoint({});
        });
        coagulationCard("aPTT/PT", ANIMAL_CAT);
        state()->sampleVar.pid = "first";
        QVERIFY(ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        // Makes sure the first prune is stopped at the chosen step before the second store begins.
        QVERIFY(held.tryAcquire(1, 30000));

        coagulationCard("aPTT/PT", ANIMAL_CAT);
        state()->sampleVar.pid = "second";
        QVERIFY(ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        // Still 1 after the second store returned, which proves that the store did not wait for
        // the held prune; the row is looked up next, before go is released.
        QCOMPARE(holding.loadAcquire(), 1);
        QCOMPARE(tqtest::selectSql(m_db->file(), "SELECT pid FROM TestReport WHERE pid = 'second'").size(), 1);
        go.release();
        QVERIFY(waitForDbWriter(30000));
        const auto rows = rowsOf<TestReport>("WHERE visible = 1 ORDER BY testEndDT");
        // The first prune cuts 2000 to 1800. The second report makes 1801, below the limit of
        // 2000, so its own prune deletes nothing.
        QCOMPARE(rows.size(), 1801);
        QCOMPARE(rows.first()->pid, QStringLiteral("200"));
        QCOMPARE(rows.at(1799)->pid, QStringLiteral("first"));
        QCOMPARE(rows.last()->pid, QStringLiteral("second"));
    }

    // A prune of several batches cut short after some of them (the power
    // goes) is resumed by the next store's prune from its recorded cut, not
    // counted afresh: the rows it was to keep stay (1799 and its own
    // report), the next report is counted by its own prune only (1801).
    // Counted afresh, 1800 would remain, the oldest of them pruned twice.
    void cutPruneIsResumedByTheNextStore_data()
    {
        // Both rows cut at the first question of a new batch, so the batches before it are
        // committed and the new one has deleted nothing.
        QTest::addColumn<int>("batchesBeforeTheCut");
        QTest::newRow("after the first batch") << 1;
        QTest::newRow("before the last batch") << 4;
    }

    void cutPruneIsResumedByTheNextStore()
    {
        QFETCH(int, batchesBeforeTheCut);
        // 2600 and one more: 801 go, in batches of 200, 200, 200, 200 and 1.
        storeOldReports(2600);
        // Each batch asks before each of its deletes and before its commit.
        const int cutAt = batchesBeforeTheCut * 201;
        int asked = 0;
        // Answers true once, at question number cutAt, and false before it.
        setPruneDiePoint([&asked, cutAt] { return asked++ == cutAt; });
        coagulationCard("aPTT/PT", ANIMAL_CAT);
        state()->sampleVar.pid = "first";
        QVERIFY(ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        // The prune has to be over before the hook is removed and its counter read on this thread.
        QVERIFY(waitForDbWriter(30000));
        setPruneDiePoint({});
        // Exactly one question more than cutAt: after the true answer the prune asked nothing
        // further.
        QCOMPARE(asked, cutAt + 1);
        // Ending the writer and closing the connections stands in for the restart after a power
        // cut, so what follows sees only what was committed.
        QVERIFY(stopDbWriter(30000));
        qx::QxSqlDatabase::closeAllDatabases();
        // Committed batches stay deleted: 2601 - 200 = 2401 after one batch, 2601 - 800 = 1801
        // after four.
        QCOMPARE(qx::dao::count<TestReport>(qx::QxSqlQuery(QStringLiteral("WHERE visible = 1"))),
                 long(2601 - 200 * batchesBeforeTheCut));

        coagulationCard("aPTT/PT", ANIMAL_CAT);
        state()->sampleVar.pid = "second";
        QVERIFY(ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        QVERIFY(waitForDbWriter(30000));
        const auto rows = rowsOf<TestReport>("WHERE visible = 1 ORDER BY testEndDT");
        // The resumed cut removes the rest of its 801, leaving 2601 - 801 = 1800, and the second
        // report makes 1801. The oldest left is therefore "801".
        QCOMPARE(rows.size(), 1801);
        QCOMPARE(rows.first()->pid, QStringLiteral("801"));
        QCOMPARE(rows.at(1799)->pid, QStringLiteral("first"));
        QCOMPARE(rows.last()->pid, QStringLiteral("second"));
        QCOMPARE(qx::dao::count<TestReport>(qx::QxSqlQuery(QStringLiteral("WHERE visible = 0"))), 5L);
        // The recorded cut is gone once it has been carried out, so a later prune will not resume
        // it again.
        QVERIFY(tqtest::selectSql(m_db->file(), "SELECT * FROM PruneCut").isEmpty());
    }

    // A prune cut short (the power goes: its thread and connection with it)
    // deletes nothing; the next store prunes to 1800, the oldest first.
    void cutPruneIsFinishedByTheNextStore_data()
    {
        // The 200 deletes fit in one batch: questions 0 to 199 come before the deletes and
        // question 200 before the commit.
        QTest::addColumn<int>("deletesBeforeTheCut");
        QTest::newRow("before the first delete") << 0;
        QTest::newRow("halfway") << 100;
        QTest::newRow("before the commit") << 200;
    }

    void cutPruneIsFinishedByTheNextStore()
    {
        QFETCH(int, deletesBeforeTheCut);
        storeOldReports(1999);
        int asked = 0;
        setPruneDiePoint([&asked, deletesBeforeTheCut] { return asked++ == deletesBeforeTheCut; });
        coagulationCard("aPTT/PT", ANIMAL_CAT);
        state()->sampleVar.pid = "first";
        QVERIFY(ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        QVERIFY(waitForDbWriter(30000));
        setPruneDiePoint({});
        QCOMPARE(asked, deletesBeforeTheCut + 1);
        QVERIFY(stopDbWriter(30000));
        qx::QxSqlDatabase::closeAllDatabases();
        // All 2000 are still there, even when the cut came after the last delete, because the
        // batch was never committed.
        QCOMPARE(qx::dao::count<TestReport>(qx::QxSqlQuery(QStringLiteral("WHERE visible = 1"))), 2000L);

        coagulationCard("aPTT/PT", ANIMAL_CAT);
        state()->sampleVar.pid = "second";
        QVERIFY(ri()->saveTestResultToDb(run({30, 12, 12, 30})));
        QVERIFY(waitForDbWriter(30000));
        const auto rows = rowsOf<TestReport>("WHERE visible = 1 ORDER BY testEndDT");
        // With no batch committed, the next prune counts everything: 2001 reports less 1800 makes
        // 201 deleted, so the second report counts towards the cut, unlike after a partly
        // committed prune.
        QCOMPARE(rows.size(), 1800);
        QCOMPARE(rows.first()->pid, QStringLiteral("201"));
        QCOMPARE(rows.at(1798)->pid, QStringLiteral("first"));
        QCOMPARE(rows.last()->pid, QStringLiteral("second"));
    }

    void bloodTyping_data()
    {
        QTest::addColumn<int>("project");
        QTest::addColumn<int>("species");
        QTest::addColumn<int>("cardType");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::newRow("dog card DEA-") << 1 << 1 << 2 << 2 << true << true << "DEA1.1-型";
        QTest::newRow("dog card DEA+") << 1 << 1 << 2 << 1 << true << true << "DEA1.1+型";
        QTest::newRow("cat card AB") << 2 << 0 << 2 << 5 << true << true << "AB型";
        // An invalid verdict is still a result: it is stored with its text, but the report is
        // marked as not valid.
        QTest::newRow("cat card invalid") << 2 << 0 << 2 << 6 << true << false << "无效";
        // The verdict has to suit the card's project: type A is a cat's blood type, so a dog card
        // refuses it.
        QTest::newRow("dog card type A") << 1 << 1 << 2 << 3 << false << false << "";
        QTest::newRow("verdict 0") << 2 << 0 << 2 << 0 << false << false << "";
        // Card and species must match too; here a dog card was used for a cat.
        QTest::newRow("dog card for a cat") << 1 << 0 << 2 << 2 << false << false << "";
        QTest::newRow("coagulation record") << 1 << 1 << 1 << 2 << false << false << "";
        QTest::newRow("no project") << 0 << 1 << 2 << 6 << false << false << "";
    }
    void bloodTyping()
    {
        QFETCH(int, project);
        QFETCH(int, species);
        QFETCH(int, cardType);
        QFETCH(int, verdict);
        QFETCH(bool, stored);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        bloodTypingCard(EBloodTypeProject(project), EAnimalType(species));
        state()->sampleVar.cardType = cardType;
        // A copy goes in as the argument, so the checks on the shared sampleVar below show that
        // the outcome is written there and not just into the record passed.
        const SampleTestVar record = state()->sampleVar;
        QSharedPointer<TestReport> r = ri()->SaveBloodTypeResult(record, EBloodTypeResult(verdict));
        QCOMPARE(bool(r), stored);
        QCOMPARE(rowsOf<TestReport>("").size(), stored ? 1 : 0);
        QCOMPARE(csvFiles("csvFile").size(), stored ? 1 : 0);
        if (!stored) {
            // A refusal leaves no verdict in the shared record, and the null report must not be
            // read further.
            QCOMPARE(int(state()->sampleVar.bloodTypeResult), 0);
            QVERIFY(state()->sampleVar.resultList.isEmpty());
            return;
        }
        QCOMPARE(r->testResult, text);
        QCOMPARE(r->isValid, valid);
        QCOMPARE(r->testCardType, 2);
        // The name comes from the card's own information, not from the record's itemName, which is
        // 血型检测.
        QCOMPARE(r->itemName, QStringLiteral("BloodType"));
        QCOMPARE(r->subItemName, QStringLiteral("BloodType"));
        QCOMPARE(r->detectCardType, QStringLiteral("BloodType"));
        QCOMPARE(r->QRCodeInformation, QStringLiteral("2012345678XYZ_1234"));
        QVERIFY(r->referenceRange.isEmpty() && r->sliderValue.isEmpty());
        QCOMPARE(r->productionDate, QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
        // The card's end date "2027013x" cannot be read as a date.
        QVERIFY(r->effectiveDate.isNull());
        // No valid start time: the storing time stands for both.
        QVERIFY(qAbs(r->testStartDT.secsTo(QDateTime::currentDateTime())) < 5);
        QCOMPARE(r->testEndDT, r->testStartDT);
        QCOMPARE(int(state()->sampleVar.bloodTypeResult), verdict);
        QCOMPARE(state()->sampleVar.testEndDT, r->testEndDT);
        QCOMPARE(state()->sampleVar.resultList, QStringList{text});
    }

    void bloodTypingFailedInsert()
    {
        QVERIFY(breakTable(m_db->file(), "TestReport"));
        bloodTypingCard(BloodProjectDog, ANIMAL_DOG);
        // With a start time given, the end time is set equal to it, as checked below, and not to
        // the time of storing.
        state()->sampleVar.testStartDT = QDateTime::currentDateTime().addSecs(-200);
        bool failed = false;
        QVERIFY(!ri()->SaveBloodTypeResult(state()->sampleVar, BloodResultDeaNegative, &failed));
        QVERIFY(failed);
        QVERIFY(statetest::logText("sql").contains("SaveBloodTypeResult: "));
        // The verdict reaches the shared record although the insert failed, as do the end time and
        // the raw-data file.
        QCOMPARE(int(state()->sampleVar.bloodTypeResult), 2);
        QCOMPARE(state()->sampleVar.testEndDT, state()->sampleVar.testStartDT);
        QCOMPARE(csvFiles("csvFile").size(), 1);
    }

    void qcReport()
    {
        QCTestVar& qc = state()->qcVar;
        qc.qcProject = "aPTT/PT/FIB/TT";
        qc.qcItemName = "凝血四项";
        qc.qcLotNumber = "QC-7";
        qc.qcLevel = 2;
        qc.cardLot = "1041XX0002";
        qc.cardCode = "QCODE";
        // Must be in the settings before the store, because the FIB range below is entered in
        // mg/dL.
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {"mg/dL", 100}, AppPaths::settingsFile());
        // The ";" at the end does not count as a fifth, empty range.
        qc.qcRanges = "25~35;14~20;200~300;10~14;";
        bool failed = true;
        // PT position reads 4 s longer (QC runs are dog): 12 -> 16.
        QSharedPointer<QCReport> r = ri()->saveQCResultToDb(run({30, 12, 2.5, 20}), &failed);
        QVERIFY(r);
        QVERIFY(!failed);
        // Back to the default unit, so the second run below can give its FIB range as 2~3.
        QFile::remove(AppPaths::settingsFile());
        const auto stored = rowsOf<QCReport>("");
        QCOMPARE(stored.size(), 1);
        const QCReport& q = *stored.first();
        QCOMPARE(q.qualityControlDetectProject, QStringLiteral("aPTT/PT/FIB/TT 凝血四项"));
        QCOMPARE(q.qualityControlDetectProjectShortName, QStringLiteral("凝血四项"));
        QCOMPARE(q.qualityControlLotNumber, QStringLiteral("QC-7"));
        QCOMPARE(q.qualityControlCode, QStringLiteral("QC-7"));
        QCOMPARE(q.qualityControlLevel, 2);
        QCOMPARE(q.qualityControlCardLotNumber, QStringLiteral("1041XX0002"));
        QCOMPARE(q.qualityControlCardCode, QStringLiteral("QCODE"));
        QCOMPARE(q.qualityControlDetectTime, qc.detectTime);
        QCOMPARE(q.subItemName, QStringLiteral("aPTT;PT;FIB;TT"));
        // The measured values themselves, judged against the QC ranges.
        QCOMPARE(q.detectResult, QStringLiteral("30.0s;16.0s;2.50g/L;20.0s"));
        QCOMPARE(q.referenceRange, QStringLiteral("25~35;14~20;2.00~3.00;10~14"));
        // TT measured 20.0 against 10~14 and fails; one failed sub-item makes the whole QC run a
        // failure, in the row, in the record and in the file name.
        QCOMPARE(q.QCResult, QStringLiteral("1;1;1;0"));
        QVERIFY(!q.qualityControlDetectExperimentResult);
        QVERIFY(q.visible);
        QCOMPARE(qc.subItemNames, q.subItemName);
        QCOMPARE(qc.detectResults, q.detectResult);
        // The store replaces the operator's ranges in the record with the stored ones, here FIB in
        // g/L, so they have to be entered again before another run.
        QCOMPARE(qc.qcRanges, q.referenceRange);
        QVERIFY(!qc.qcPassed);
        QCOMPARE(csvFiles("qcCsvFile").size(), 1);
        QVERIFY(csvFiles("qcCsvFile").first().contains("_Failed_"));

        // Only the TT range matters for the change: 10~24 now takes in 20.0, and the same
        // measurements pass.
        qc.qcRanges = "25~35;14~20;2~3;10~24";
        QVERIFY(ri()->saveQCResultToDb(run({30, 12, 2.5, 20})));
        QVERIFY(qc.qcPassed);
        QVERIFY(rowsOf<QCReport>("ORDER BY id").last()->qualityControlDetectExperimentResult);
    }

    void qcRefusals()
    {
        QCTestVar& qc = state()->qcVar;
        qc.qcProject = "aPTT/PT/FIB/TT";
        qc.qcRanges = "25~35;14~20;2~3;";
        // Three ranges for four sub-items: refused before any row or file is written, with the
        // ranges in the record unchanged.
        QVERIFY(!ri()->saveQCResultToDb(run({30, 12, 2.5, 20})));
        QCOMPARE(qc.qcRanges, QStringLiteral("25~35;14~20;2~3;"));
        QVERIFY(statetest::logText("main").contains("qcRangeList size:3"));
        QCOMPARE(rowsOf<QCReport>("").size(), 0);
        QCOMPARE(csvFiles("qcCsvFile").size(), 0);
    }

    void qcFailedInsertAndRetention()
    {
        QList<QSharedPointer<QCReport>> old;
        // 99 old reports and the new one reach the QC limit of 100, and the prune cuts to 90: lots
        // 0 to 9 go.
        for (int i = 0; i < 99; ++i) {
            auto r = QSharedPointer<QCReport>::create();
            r->visible = true;
            r->qualityControlLotNumber = QString::number(i);
            r->qualityControlDetectTime = QDateTime::currentDateTime().addDays(-10).addSecs(i);
            old << r;
        }
        QCOMPARE(qx::dao::insert(old).type(), QSqlError::NoError);
        QCTestVar& qc = state()->qcVar;
        qc.qcProject = "PT";
        qc.qcLotNumber = "new";
        qc.qcRanges = "10~20";
        QVERIFY(ri()->saveQCResultToDb(run({12, 13, 14, 15})));
        QVERIFY(waitForDbWriter(30000));
        const auto rows = rowsOf<QCReport>("ORDER BY qualityControlDetectTime");
        QCOMPARE(rows.size(), 90);
        QCOMPARE(rows.first()->qualityControlLotNumber, QStringLiteral("10"));

        QVERIFY(breakTable(m_db->file(), "QCReport"));
        QThreadPool::globalInstance()->waitForDone();
        // Removes the file of the first, successful store, so the single file counted at the end
        // belongs to the failed one.
        for (const QString& f : csvFiles("qcCsvFile"))
            QFile::remove(AppPaths::appPath("qcCsvFile/" + f));
        qc.qcRanges = "10~20";
        bool failed = false;
        QVERIFY(!ri()->saveQCResultToDb(run({12, 13, 14, 15}), &failed));
        QVERIFY(failed);
        QVERIFY(statetest::logText("sql").contains("saveQCResultToDb: insert QCReport failed: "));
        // 12.5 is the mean of 12 and 13. The outcome is written to the record even though the
        // insert failed.
        QCOMPARE(qc.detectResults, QStringLiteral("12.5s"));
        QCOMPARE(csvFiles("qcCsvFile").size(), 1);
    }

private:
    // Released by cleanup() only after the database writer and the thread pool have finished.
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestReportStore)
#include "tst_reportstore.moc"
