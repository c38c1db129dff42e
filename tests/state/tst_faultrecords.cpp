// Self-check and fault records, solving, retention, and the device state with
// its status lamp, on the real fault tables.

#include "StateFixture.h"

#include "Database/Database.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "Util/result/errorcodeinterface.h"

#include <QTimer>

#include <atomic>
#include <memory>

namespace {

using Type = DeviceSelfCheckReport::SelfCheckType;
// The type a run is saved under decides which open faults it can solve, as solving_data() lists.
constexpr Type kCard = DeviceSelfCheckReport::SelfCheckCard;
constexpr Type kBoot = DeviceSelfCheckReport::BootSelfCheck;
constexpr Type kTest = DeviceSelfCheckReport::TestSelfCheck;

// Sorted by fault_id because the tests address rows by position: reportedAgainKeepsTheOpenRow(),
// for one, takes at(0) as the solved row and at(1) as the new one.
QList<QSharedPointer<FaultInfoTable>> allFaults()
{
    QList<QSharedPointer<FaultInfoTable>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery("ORDER BY fault_id"), rows);
    return rows;
}

// Sorted by check_id, so first() is the report saved earliest and last() the latest one.
QList<QSharedPointer<DeviceSelfCheckReport>> allReports()
{
    QList<QSharedPointer<DeviceSelfCheckReport>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery("ORDER BY check_id"), rows);
    return rows;
}

// code -> solved, of every stored fault.
using FaultStates = QMap<QString, bool>;
// A code stored twice appears once here, with the state of the row that has the higher fault_id,
// because insert() replaces. Tests that care about the number of rows use allFaults() instead. The
// keys come out sorted by code, not in row order.
FaultStates faultStates()
{
    FaultStates m;
    for (const auto& f : allFaults())
        m.insert(f->faultCode, f->isSolve);
    return m;
}

// The colour byte closes the lamp frame.
char lampColour(LedFrame::HorseLampStatus s) { return char(LedFrame::colourByte(int(s))); }

// Returns once every lamp request made so far has gone out: each goes out
// 10 ms after it is made, on the lamp's thread, so a mark set there now
// comes after them.
bool lampRequestsOut()
{
    // The flag is shared with the lambda because the wait below can time out first, and a late
    // timer must not write to a local that is gone. It is atomic because the lamp's thread sets it
    // while this thread reads it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The context object makes the lambda run on the thread m_ledFrame lives in. The delay equals
    // that of a lamp request, so a request made earlier is also due earlier; a coarse timer has
    // leeway that could upset this order.
    QTimer::singleShot(10, Qt::PreciseTimer, &LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame,
                       [done] { *done = true; });
    // Gives false after 5 s instead of blocking for good, so callers have to check the result.
    return QTest::qWaitFor([&] { return done->load(); }, 5000);
}

} // namespace

// Most tests save runs through saveSelfCheckToDb() and read back the reports, the fault rows and
// devState. init() gives each test, and each data row, new tables and a known devState, while the
// lamp spy and the singletons last for the whole class and have to be reset by hand.
class TestFaultRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // keyFileFaultSolvedWhenTheKeyIsThere() expects checkCipherKey() to succeed, so the keys
        // have to be in place before the first test.
        QVERIFY(tqtest::provisionTestKeys());
        spdlog_init();
        // One spy serves all tests, since its sender belongs to a singleton that outlives them;
        // init() empties it each time.
        m_lamp = std::make_unique<QSignalSpy>(&LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame,
                                              &LedFrame::sendDataSig);
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        // cleanup() has already released the previous database, so its file is no longer held here
        // when it is deleted. The result is ignored, as there may be no file yet.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<DeviceSelfCheckReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        QVERIFY(lampRequestsOut()); // those of the previous test
        // Cleared only after the wait: a frame still on its way would otherwise land in the
        // emptied spy and upset the tests that expect exactly one frame, or none.
        m_lamp->clear();
        // 2 is neither of the states a saved run leads to in these tests (1 without an open fault,
        // 3 with one), so a 1 or 3 seen later was set by the code under test.
        TestVarSingleton::getInstance()->devState = 2;
    }
    void cleanup() { m_db.reset(); }

    // The detail joins "code:text;" for each code. A fault row is expected only where a text is
    // found for the code, so detail, result and rows can differ for the same input.
    void reportAndDetail_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("faultCodes");
        QTest::newRow("empty list") << QStringList{} << "" << true << QStringList{};
        QTest::newRow("two boot faults")
            << QStringList{"E001.2", "E001.3"} << "E001.2:T2;E001.3:T3;" << false << QStringList{"E001.2", "E001.3"};
        // E002.9 is not in the text map. It still makes the result false and appears in the detail
        // with nothing after the colon, but gets no fault row.
        QTest::newRow("missing description: detail only")
            << QStringList{"E002.9"} << "E002.9:;" << false << QStringList{};
        // The map holds E001.5 with an empty text. The boot check fills in its own, so unlike
        // E002.9 this code does get a row.
        QTest::newRow("empty boot text: the boot check's own")
            << QStringList{"E001.5"} << "E001.5:上下位机通讯异常;" << false << QStringList{"E001.5"};
        // Such a code is listed without a colon, leaves the result true and gets no row.
        QTest::newRow("code without E0") << QStringList{"X9"} << "X9;" << true << QStringList{};
        // The detail repeats the code, as the text is appended unchanged, whereas the fault row
        // must store the description without that prefix.
        QTest::newRow("description holding its code")
            << QStringList{"E002.1"} << "E002.1:E002.1:pump;" << false << QStringList{"E002.1"};
    }
    void reportAndDetail()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, detail);
        QFETCH(bool, result);
        QFETCH(QStringList, faultCodes);
        const QMap<QString, QString> texts{{"E001.2", "T2"}, {"E001.3", "T3"}, {"E002.1", "E002.1:pump"},
                                           {"E001.5", ""}};
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, codes, texts);
        const auto reports = allReports();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(int(reports.first()->checkType), int(kBoot));
        QCOMPARE(reports.first()->selfCheckDetail, detail);
        QCOMPARE(reports.first()->selfCheckResult, result);
        QVERIFY(!reports.first()->isSendCloud);
        QVERIFY(qAbs(reports.first()->selfCheckTime.secsTo(QDateTime::currentDateTime())) < 5);
        QStringList stored;
        for (const auto& f : allFaults()) {
            stored << f->faultCode;
            QVERIFY(!f->isSolve && !f->isSendCloud);
            // An open fault carries its time of occurrence as resolution time too, so only isSolve
            // tells whether it is solved.
            QCOMPARE(f->occurTime, f->resolutionTime);
            // The fault's check_id is itself a report object; its key must be that of the run just
            // saved.
            QCOMPARE(f->check_id->check_id, reports.first()->check_id);
            QVERIFY(!f->faultDesc.startsWith(f->faultCode + ":"));
        }
        QCOMPARE(stored, faultCodes);
    }

    void faultLevels()
    {
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {"E001.6", "E001.7", "E001.8"}, {});
        QMap<QString, int> levels;
        for (const auto& f : allFaults())
            levels[f->faultCode] = int(f->faultLevel);
        // Compared as a map, so the order of the rows plays no part; only the middle code has
        // level 0.
        QCOMPARE(levels, (QMap<QString, int>{{"E001.6", 1}, {"E001.7", 0}, {"E001.8", 1}}));
        // The boot check's own texts describe them.
        QCOMPARE(allFaults().at(0)->faultDesc, QStringLiteral("状态灯通讯异常"));
    }

    void selfCheckCardPumpFaultIsRecorded()
    {
        // The self-check page only knows the texts of its E002 codes.
        ErrorCodeInterface::saveSelfCheckToDb(kCard, {"E001.1", "E002.2"}, {{"E002.2", "optics"}});
        // E001.1 is missing from the map passed in, yet its text must reach both the detail and
        // the fault row.
        QCOMPARE(allReports().first()->selfCheckDetail, QStringLiteral("E001.1:泵组件电压异常;E002.2:optics;"));
        QCOMPARE(faultStates().keys(), (QStringList{"E001.1", "E002.2"}));
        QCOMPARE(allFaults().first()->faultDesc, QStringLiteral("泵组件电压异常"));
    }

    // Four runs are saved and leave two fault rows: the first opens a row, the second finds it
    // open and adds only a report, the empty third solves it, and the fourth opens a new row.
    void reportedAgainKeepsTheOpenRow()
    {
        const QMap<QString, QString> texts{{"E001.1", "pump"}};
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {"E001.1"}, texts);
        const auto first = allFaults();
        // The clock moves on: a row written afresh would get another time.
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() > first.first()->occurTime, 5000);
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {"E001.1"}, texts);
        const auto after = allFaults();
        // The open row stays single and keeps the time and report of its first occurrence,
        // although the second report names the fault in its own detail.
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first()->occurTime, first.first()->occurTime);
        QCOMPARE(after.first()->check_id->check_id, allReports().first()->check_id);
        QCOMPARE(allReports().last()->selfCheckDetail, QStringLiteral("E001.1:pump;"));
        QVERIFY(statetest::logText("main").contains("eCode E001.1 is exist"));
        // Solved, then reported again: a new row on the new report.
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {}, texts);
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {"E001.1"}, texts);
        const auto rows = allFaults();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows.at(0)->isSolve);
        QVERIFY(!rows.at(1)->isSolve);
        QCOMPARE(rows.at(1)->check_id->check_id, allReports().last()->check_id);
    }

    // Which run solves which open fault.
    void solving_data()
    {
        QTest::addColumn<int>("laterType");
        QTest::addColumn<FaultStates>("states");
        // Open before: E001.3 (boot), E002.1 (card), E003.2 (test).
        QTest::newRow("boot run solves boot faults")
            << int(kBoot) << FaultStates{{"E001.3", true}, {"E002.1", false}, {"E003.2", false}};
        // A card run also closes test faults, which a test run cannot do itself.
        QTest::newRow("card run solves card and test faults")
            << int(kCard) << FaultStates{{"E001.3", false}, {"E002.1", true}, {"E003.2", true}};
        QTest::newRow("a test fault solves nothing")
            << int(kTest) << FaultStates{{"E001.3", false}, {"E002.1", false}, {"E003.2", false}};
    }
    void solving()
    {
        QFETCH(int, laterType);
        QFETCH(FaultStates, states);
        const QMap<QString, QString> texts{{"E001.3", "p"}, {"E002.1", "q"}, {"E003.2", "r"}};
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {"E001.3"}, texts);
        ErrorCodeInterface::saveSelfCheckToDb(kCard, {"E002.1"}, texts);
        // The test fault has to be saved last: a card run after it would solve E003.2 before the
        // run under test starts. Boot and card runs leave each other's faults open.
        ErrorCodeInterface::saveSelfCheckToDb(kTest, {"E003.2"}, texts);
        // All three were uploaded; solving one must have it uploaded again.
        QVERIFY(tqtest::execSql(m_db->file(), {"UPDATE FaultInfoTable SET isSendCloud = 1"}));
        ErrorCodeInterface::saveSelfCheckToDb(Type(laterType), {}, texts);
        QCOMPARE(faultStates(), states);
        for (const auto& f : allFaults()) {
            // Rows that stay open must keep the upload flag set above, so a run may reset it only
            // on the rows it solves.
            QCOMPARE(f->isSendCloud, !f->isSolve);
            if (f->isSolve)
                QVERIFY(f->resolutionTime >= f->occurTime);
        }
    }

    // The report that opened the fault is the oldest and falls to the pruning, but its fault row
    // must stay, still open and still counted in the device state.
    void openFaultOutlivesNewerReports()
    {
        ErrorCodeInterface::saveSelfCheckToDb(kTest, {"E003.2"}, {{"E003.2", "led"}});
        // Together with the test run this makes 101 reports. The pass with i = 98 saves the 100th,
        // which cuts the table to 90, and the last pass adds one: 91. Boot runs do not solve a
        // test fault, so E003.2 stays open throughout.
        for (int i = 0; i < 100; ++i)
            ErrorCodeInterface::saveSelfCheckToDb(kBoot, {}, {});
        // The reports are counted only after the database writer has caught up; an earlier count
        // could still include rows due for removal.
        QVERIFY(waitForDbWriter(30000));
        QCOMPARE(allReports().size(), 91);   // pruned at the 100th, then one more
        QCOMPARE(faultStates(), (FaultStates{{"E003.2", false}}));
        QVERIFY(!allFaults().first()->isSendCloud);
        QCOMPARE(int(TestVarSingleton::getInstance()->devState), 3);
        QVERIFY(!ErrorCodeInterface::isDevStateOk());
    }

    // A start with the key file solves the key-file fault of an earlier
    // start, and nothing else.
    void keyFileFaultSolvedWhenTheKeyIsThere()
    {
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {"E001.3", "E001.9"}, {{"E001.3", "p"}});
        // With every row marked as uploaded, a flag that is reset shows which row checkCipherKey()
        // changed.
        QVERIFY(tqtest::execSql(m_db->file(), {"UPDATE FaultInfoTable SET isSendCloud = 1"}));
        QVERIFY(ErrorCodeInterface::checkCipherKey());
        QCOMPARE(faultStates(), (FaultStates{{"E001.3", false}, {"E001.9", true}}));
        for (const auto& f : allFaults())
            QCOMPARE(f->isSendCloud, f->faultCode == "E001.3");
        // E001.9 is solved but E001.3 is still open, so the device stays in the fault state. The
        // empty boot run below solves E001.3, and only then does the state become 1.
        QCOMPARE(int(TestVarSingleton::getInstance()->devState), 3);
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {}, {});
        QVERIFY(ErrorCodeInterface::checkCipherKey());
        QCOMPARE(int(TestVarSingleton::getInstance()->devState), 1);
        // Solving updates a row and does not delete it, so both faults are still stored.
        QCOMPARE(allFaults().size(), 2);
    }

    void deviceStateAndLamp_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("state");
        QTest::newRow("no fault") << int(kBoot) << QStringList{} << 1;
        QTest::newRow("boot fault") << int(kBoot) << QStringList{"E001.3"} << 3;
        QTest::newRow("card fault") << int(kCard) << QStringList{"E002.1"} << 3;
        QTest::newRow("test fault only") << int(kTest) << QStringList{"E003.2"} << 3;
        // E003.9 has no text in the map, so no row is written and the state is 1 although a code
        // was reported: the state follows the open fault rows, not the codes of the run.
        QTest::newRow("no description, no fault row") << int(kTest) << QStringList{"E003.9"} << 1;
    }
    void deviceStateAndLamp()
    {
        QFETCH(int, type);
        QFETCH(QStringList, codes);
        QFETCH(int, state);
        ErrorCodeInterface::saveSelfCheckToDb(Type(type), codes, {{"E001.3", "p"}, {"E002.1", "q"}, {"E003.2", "r"}});
        QCOMPARE(int(TestVarSingleton::getInstance()->devState), state);
        QCOMPARE(ErrorCodeInterface::isDevStateOk(), state == 1);
        QCOMPARE(ErrorCodeInterface::checkFaultCode(Type(type)), state == 1);
        // The frame goes out later on the lamp's thread, so the count is polled; a plain compare
        // here could run before it arrives.
        QTRY_COMPARE(m_lamp->size(), 1);
        QCOMPARE(m_lamp->first().first().toByteArray().back(),
                 lampColour(state == 1 ? LedFrame::LampReady : LedFrame::LampFault));
    }

    // When the fault table cannot be read, updateDevState() must neither report the device as
    // ready nor as faulty. Two different start values show that the old state is kept and not
    // replaced by a fixed one.
    void unreadableFaultTableKeepsTheState()
    {
        TestVarSingleton* t = TestVarSingleton::getInstance();
        QVERIFY(tqtest::execSql(m_db->file(), {"DROP TABLE FaultInfoTable"}));
        t->devState = 3;
        ErrorCodeInterface::updateDevState();
        QCOMPARE(int(t->devState), 3);
        t->devState = 2;
        ErrorCodeInterface::updateDevState();
        QCOMPARE(int(t->devState), 2);
        // That no frame was sent can only be checked once any request has had time to go out;
        // without the wait the count would be 0 in any case.
        QVERIFY(lampRequestsOut());
        QCOMPARE(m_lamp->size(), 0);
        QVERIFY(statetest::logText("sql").contains("fetch_by_query Error:"));
    }

    void failedFaultInsertIsLogged()
    {
        // The new table exists but has only the key column, so an insert that names the other
        // columns fails and the error must reach the sql log.
        QVERIFY(tqtest::execSql(m_db->file(), {"DROP TABLE FaultInfoTable",
                                               "CREATE TABLE FaultInfoTable (fault_id INTEGER PRIMARY KEY)"}));
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {"E001.3"}, {{"E001.3", "p"}});
        QVERIFY(statetest::logText("sql").contains("insert FaultInfoTable daoError:"));
    }

    void retentionKeepsNinety()
    {
        // These 99 reports go straight into the table, past the pruning in saveSelfCheckToDb();
        // the call after the loop adds the 100th and triggers it.
        for (int i = 0; i < 99; ++i) {
            auto r = QSharedPointer<DeviceSelfCheckReport>::create();
            r->checkType = kBoot;
            // Times rise with i, from 1000 s ago to 902 s ago, so order by time and order by key
            // agree and the report saved below is the newest by both.
            r->selfCheckTime = QDateTime::currentDateTime().addSecs(-1000 + i);
            r->selfCheckDetail = QString::number(i);
            QCOMPARE(qx::dao::insert(r).type(), QSqlError::NoError);
        }
        ErrorCodeInterface::saveSelfCheckToDb(kBoot, {}, {});
        QVERIFY(waitForDbWriter(30000));
        const auto reports = allReports();
        QCOMPARE(reports.size(), 90);
        // The oldest ten went: details 0..9.
        QCOMPARE(reports.first()->selfCheckDetail, QStringLiteral("10"));
    }

private:
    // Held from init() to cleanup(), so no test works on the database of another.
    std::unique_ptr<tqtest::TestDatabase> m_db;
    std::unique_ptr<QSignalSpy> m_lamp;
};

TQ_TEST_MAIN(TestFaultRecords)
#include "tst_faultrecords.moc"
