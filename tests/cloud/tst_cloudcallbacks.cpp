// Login, device and status data as the cloud library fetches them, and the
// faults it is handed: each marked sent only once the library reports that
// its upload succeeded.

#include "CloudLib.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <QFile>

// Drives the callback object's login, device and status calls and checks both the data it fills in
// and the rows it leaves behind. Work goes through m_lib->call, which runs a lambda on the
// library's thread; the lambda stores its answers in locals of the test, and these are compared
// afterwards on the test thread. The fault tests follow one path: storeFault inserts a row,
// getStatusInfoData hands it over, updateFaultReportStatus reports the upload, and fault reads the
// row back. Settings files, database and registered object are made anew before each test, so no
// test relies on the order of the others.
Q_DECLARE_METATYPE(std::string)

namespace {

// Days fall in March 2026, so at(4, 9, 30, 15) is the time expected as "2026-03-04 09:30:15" in
// the uploaded text.
QDateTime at(int day, int h, int m, int s = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s), Qt::LocalTime);
}

// Gives the new row's id, or 0 when the insert fails; that is why callers that need no id still
// check for a value above 0.
long storeFault(const QString& code, const QDateTime& occur,
                DeviceSelfCheckReport::SelfCheckType type = DeviceSelfCheckReport::TestSelfCheck)
{
    auto f = QSharedPointer<FaultInfoTable>::create();
    f->faultCode = code;
    f->checkType = type;
    f->occurTime = occur;
    f->isSolve = false;
    // Unsolved and unsent is the state in which a fault is due for its first hand-over.
    f->isSendCloud = false;
    if (qx::dao::insert(f).type() != QSqlError::NoError)
        return 0;
    // The insert writes the generated key back into the object, so no second query is needed to
    // learn it.
    return f->fault_id;
}

// What the fault service does when it solves a fault.
void solveFault(long id, const QDateTime& when)
{
    auto f = QSharedPointer<FaultInfoTable>::create();
    f->fault_id = id;
    // The row is read first because the update below writes its columns back; an object holding
    // just the id would overwrite the code and the occurrence time with defaults. A failing
    // QCOMPARE here leaves this helper, not the test that called it.
    QCOMPARE(qx::dao::fetch_by_id(f).type(), QSqlError::NoError);
    f->isSolve = true;
    f->resolutionTime = when;
    // Clearing the flag makes an already uploaded fault due once more, this time as solved.
    f->isSendCloud = false;
    QCOMPARE(qx::dao::update(f).type(), QSqlError::NoError);
}

// Reads the row afresh from the database and gives a null pointer when it can't be fetched. The
// tests dereference the result at once, so pass the id of a stored fault.
QSharedPointer<FaultInfoTable> fault(long id)
{
    auto f = QSharedPointer<FaultInfoTable>::create();
    f->fault_id = id;
    return qx::dao::fetch_by_id(f).type() == QSqlError::NoError ? f : QSharedPointer<FaultInfoTable>();
}

// Copies the entries into a vector in list order, so the tests can loop over them without
// depending on the list's own type.
std::vector<FaultStatusEntry> entries(const StatusInfoData& data)
{
    return std::vector<FaultStatusEntry>(data.faultList.begin(), data.faultList.end());
}

} // namespace

class TestCloudCallbacks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // UTC has no daylight-saving jumps, so the wall-clock times built by at() exist and stay
        // the same whatever zone the machine is set to.
        qputenv("TZ", "UTC");
        spdlog_init();
    }
    void cleanupTestCase()
    {
        // The library's thread ends before logging does, since callbacks running on it write to
        // the log.
        HttpCommonStandIn::stopLibraryThread();
        spdlog_deinit();
    }

    // Qt Test runs this before each test function and again for each data row, so a row can't see
    // the settings or faults of the one before it.
    void init()
    {
        QFile::remove(AppPaths::settingsFile());
        QFile::remove(AppPaths::hospitalInfoFile());
        // The old file has to go before TestDatabase is created, or tables and rows from the
        // previous test would still be there.
        QFile::remove(tqtest::mainDatabaseFile());
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<DeviceSelfCheckReport>().type(), QSqlError::NoError);
        // Registered last, when the tables that the callbacks query exist.
        m_lib = std::make_unique<cloudlib::Registered>();
    }
    void cleanup()
    {
        // The reverse of init: the callback object is unregistered while its database is still
        // there.
        m_lib.reset();
        m_db.reset();
    }

    void loginData_data()
    {
        QTest::addColumn<QString>("sn");
        QTest::addColumn<std::string>("serial");
        QTest::newRow("set") << "TQ310A2403001" << std::string("TQ310A2403001");
        // A null text stands for "write no setting", which differs from writing an empty one; the
        // test function checks isNull for this reason.
        QTest::newRow("missing") << QString() << std::string();
    }
    void loginData()
    {
        QFETCH(QString, sn);
        QFETCH(std::string, serial);
        if (!sn.isNull())
            tqtest::writeIni("DeviceOption", {"SNcode"}, {sn}, AppPaths::settingsFile());
        LoginData data;
        // The preset shows that the callback overwrites the field even when no serial number is
        // stored; otherwise the "missing" row would still hold this text.
        data.serialNumber = "left over";
        bool ok = false;
        // The lambda just records the answer. QVERIFY and QCOMPARE work by returning from the
        // function they stand in, so inside the lambda a failure would leave the lambda and not
        // the test.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getLoginData(data); }));
        QVERIFY(ok);
        QCOMPARE(data.deviceType, 8);
        QCOMPARE(data.serialNumber, serial);
    }

    void productionDate_data()
    {
        // The date is sent without separators, 2024/03/05 as 20240305, and as an empty text when
        // it can't be read in the year/month/day form.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::string>("sent");
        QTest::newRow("year/month/day") << "2024/03/05" << std::string("20240305");
        QTest::newRow("with hyphens") << "2024-03-05" << std::string();
        // Has the right shape but names no real day, so merely dropping the slashes would wrongly
        // send 20240230.
        QTest::newRow("no such day") << "2024/02/30" << std::string();
        QTest::newRow("missing") << QString() << std::string();
    }
    void productionDate()
    {
        QFETCH(QString, stored);
        QFETCH(std::string, sent);
        if (!stored.isNull())
            tqtest::writeIni("DeviceOption", {"ProductDate"}, {stored}, AppPaths::settingsFile());
        DevInfoData data;
        data.productionDate = "left over";
        bool ok = false;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getDevInfoData(data); }));
        // An unreadable or missing date empties the field but doesn't fail the call; the other
        // device data still goes out.
        QVERIFY(ok);
        QCOMPARE(data.productionDate, sent);
    }

    // The clinic's texts as UTF-8, the application version, and the lists
    // appended to, not replaced.
    void deviceInfo()
    {
        // Keys and values are matched by position. The texts mix Chinese characters and "ß", so a
        // conversion through a narrower local encoding would show up in the comparisons below.
        tqtest::writeIni("HospitalInformation", {"HospitalName", "Address", "TelephoneNumber"},
                             {QStringLiteral("宠物医院 Nord"), QStringLiteral("Hauptstraße 5"),
                              QStringLiteral("+49 30 1234")},
                             AppPaths::hospitalInfoFile());
        DevInfoData data;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getDevInfoData(data); }));
        QCOMPARE(data.hospitalName, std::string("宠物医院 Nord"));
        QCOMPARE(data.hospitalAddress, std::string("Hauptstraße 5"));
        QCOMPARE(data.hospitalPhone, std::string("+49 30 1234"));
        using Pair = std::pair<std::string, std::string>;
        QCOMPARE(data.moduleVersions, (std::list<Pair>{{"App", "V3.0.14.13"}}));
        QCOMPARE(data.numericValues, std::vector<double>{10.2});

        // The same object is passed again on purpose: the clinic's texts are replaced, while the
        // version list and the numeric list grow from one entry to two.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getDevInfoData(data); }));
        QCOMPARE(data.moduleVersions, (std::list<Pair>{{"App", "V3.0.14.13"}, {"App", "V3.0.14.13"}}));
        QCOMPARE(data.numericValues, (std::vector<double>{10.2, 10.2}));

        // The object stays registered while its file disappears, so the empty texts that follow
        // show that the settings are read again on a later call and that old values don't linger.
        QFile::remove(AppPaths::hospitalInfoFile());
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getDevInfoData(data); }));
        QCOMPARE(data.hospitalName, std::string());
        QCOMPARE(data.hospitalAddress, std::string());
        QCOMPARE(data.hospitalPhone, std::string());
    }

    void faultNumber_data()
    {
        // The number is made of the code's digits read together, with the dot skipped and leading
        // zeros lost: "E001.3" gives 0013, so 13, and "E017" gives 017, so 17.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("number");
        QTest::newRow("E001.3") << "E001.3" << 13;
        QTest::newRow("E002.7") << "E002.7" << 27;
        QTest::newRow("E003.2") << "E003.2" << 32;
        QTest::newRow("E017") << "E017" << 17;
        // A code without digits is still handed over, with number 0, and is not dropped.
        QTest::newRow("no digits") << "E.x" << 0;
    }
    void faultNumber()
    {
        QFETCH(QString, code);
        QFETCH(int, number);
        QVERIFY(storeFault(code, at(4, 9, 30, 15)) > 0);
        StatusInfoData data;
        bool ok = false;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getStatusInfoData(data); }));
        QVERIFY(ok);
        QCOMPARE(int(data.faultList.size()), 1);
        const FaultStatusEntry e = data.faultList.front();
        QCOMPARE(e.faultNumber, number);
        // State 1 is an open fault, which has an occurrence time and an empty solve time.
        QCOMPARE(e.faultState, 1);
        QCOMPARE(e.occurTimeStr, std::string("2026-03-04 09:30:15"));
        QCOMPARE(e.solveTimeStr, std::string());
    }

    // A fault reaches the library until its upload is reported a success:
    // once open, once more when solved, and nothing after that.
    void faultMarkedSentOnlyAfterUpload()
    {
        const long id = storeFault("E003.2", at(4, 10, 0));
        StatusInfoData first;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(first); }));
        QCOMPARE(int(first.faultList.size()), 1);
        // Handing a fault over doesn't mark it; the flag waits for a report of success.
        QVERIFY(!fault(id)->isSendCloud);

        // Not reported, or reported failed: handed over again.
        StatusInfoData again;
        // Both calls run in one visit to the library's thread, so the list is fetched after the
        // failed report and shows that the failure left the fault due.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            lib.updateFaultReportStatus(32, false);
            lib.getStatusInfoData(again);
        }));
        QCOMPARE(int(again.faultList.size()), 1);
        QVERIFY(!fault(id)->isSendCloud);

        // The report of another fault number leaves it unsent.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.updateFaultReportStatus(13, true); }));
        QVERIFY(!fault(id)->isSendCloud);

        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.updateFaultReportStatus(32, true); }));
        QVERIFY(fault(id)->isSendCloud);
        StatusInfoData none;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(none); }));
        QVERIFY(none.faultList.empty());

        // The fault was marked sent just above; solving it clears the flag, so it turns up again
        // with state 0 and both times.
        solveFault(id, at(4, 11, 20, 5));
        StatusInfoData solved;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            lib.getStatusInfoData(solved);
            lib.updateFaultReportStatus(32, true);
        }));
        QCOMPARE(int(solved.faultList.size()), 1);
        QCOMPARE(solved.faultList.front().faultState, 0);
        QCOMPARE(solved.faultList.front().solveTimeStr, std::string("2026-03-04 11:20:05"));
        QCOMPARE(solved.faultList.front().occurTimeStr, std::string("2026-03-04 10:00:00"));
        StatusInfoData after;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(after); }));
        QVERIFY(after.faultList.empty());
    }

    // Solved between hand-over and the upload report: the report of the open
    // fault neither marks the solved one sent nor undoes the solving.
    void faultSolvedWhileUploading()
    {
        const long id = storeFault("E002.7", at(4, 10, 0));
        StatusInfoData open;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(open); }));
        QCOMPARE(open.faultList.front().faultState, 1);

        // The row changes after its open state was handed over, so the success reported next
        // speaks of a state the row no longer has.
        solveFault(id, at(4, 10, 5));
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.updateFaultReportStatus(27, true); }));
        const auto row = fault(id);
        QVERIFY(row->isSolve);
        // The solve time must survive the report; writing back the row as it was at hand-over
        // would erase it.
        QCOMPARE(row->resolutionTime, at(4, 10, 5));
        QVERIFY(!row->isSendCloud);

        // Because the row stayed unsent, the next call delivers the solved state, which would be
        // lost if the late report had marked it.
        StatusInfoData solved;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(solved); }));
        QCOMPARE(int(solved.faultList.size()), 1);
        QCOMPARE(solved.faultList.front().faultState, 0);
        QCOMPARE(solved.faultList.front().solveTimeStr, std::string("2026-03-04 10:05:00"));
    }

    // The upload report names only a fault number, which several codes share
    // ("E001.3" and "E013" are both 13, "E001.5" and "E015" both 15, "E002.1"
    // and "E021" both 21): one call hands over one fault per number, a report
    // marks only that one, and the next call carries the next.
    void faultsSharingANumber()
    {
        // Occurrence times fall from 10:00 to 06:00 in the order stored. For 15 and 13 the pairs
        // are stored crosswise, so the dotted code is the newer one for 13 and the older one for
        // 15, and the choice can't rest on how a code is spelled.
        const long e015 = storeFault("E015", at(4, 10, 0));
        const long e0013 = storeFault("E001.3", at(4, 9, 0));
        const long e021 = storeFault("E021", at(4, 8, 30));
        const long e013 = storeFault("E013", at(4, 8, 0));
        const long e0015 = storeFault("E001.5", at(4, 7, 0));
        const long e0021 = storeFault("E002.1", at(4, 6, 30));
        const long e0027 = storeFault("E002.7", at(4, 6, 0));
        // The number alone can't tell which of two faults was handed over, so the occurrence time
        // is compared with it.
        const auto numbersOf = [](const StatusInfoData& data) {
            std::vector<std::pair<int, std::string>> out;
            for (const FaultStatusEntry& e : entries(data))
                out.emplace_back(e.faultNumber, e.occurTimeStr);
            return out;
        };
        // Reports success for each entry of one hand-over, in list order and on the library's
        // thread, as the library does after its uploads.
        const auto reportAll = [this](const StatusInfoData& data) {
            return m_lib->call([&](HttpCommonLib& lib) {
                for (const FaultStatusEntry& e : entries(data))
                    lib.updateFaultReportStatus(e.faultNumber, true);
            });
        };

        StatusInfoData first;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(first); }));
        // Of two faults with one number the newer goes first: 13 is the one from 09:00, not from
        // 08:00. The four entries as a whole are also ordered newest first.
        QCOMPARE(numbersOf(first), (std::vector<std::pair<int, std::string>>{
                                       {15, "2026-03-04 10:00:00"},
                                       {13, "2026-03-04 09:00:00"},
                                       {21, "2026-03-04 08:30:00"},
                                       {27, "2026-03-04 06:00:00"}}));
        QVERIFY(reportAll(first));
        for (long id : {e015, e0013, e021, e0027})
            QVERIFY2(fault(id)->isSendCloud, qPrintable(fault(id)->faultCode));
        for (long id : {e013, e0015, e0021})
            QVERIFY2(!fault(id)->isSendCloud, qPrintable(fault(id)->faultCode));

        StatusInfoData second;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(second); }));
        // The older halves of the three pairs follow. Number 27 is missing because just one fault
        // had it, and that one is already sent.
        QCOMPARE(numbersOf(second), (std::vector<std::pair<int, std::string>>{
                                        {13, "2026-03-04 08:00:00"},
                                        {15, "2026-03-04 07:00:00"},
                                        {21, "2026-03-04 06:30:00"}}));
        QVERIFY(reportAll(second));
        for (long id : {e013, e0015, e0021})
            QVERIFY2(fault(id)->isSendCloud, qPrintable(fault(id)->faultCode));
        StatusInfoData none;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(none); }));
        QVERIFY(none.faultList.empty());
    }

    // A fault handed over and never reported, then a newer one of its number:
    // the report that follows speaks of the newer one only.
    void unreportedFaultOfANumberHandedAgain()
    {
        const long older = storeFault("E013", at(4, 8, 0));
        StatusInfoData first;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(first); }));
        QCOMPARE(int(first.faultList.size()), 1);

        // Occurs an hour later than the unreported fault and has the same number, so it takes that
        // fault's place in the next hand-over.
        const long newer = storeFault("E001.3", at(4, 9, 0));
        StatusInfoData second;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            lib.getStatusInfoData(second);
            lib.updateFaultReportStatus(13, true);
        }));
        QCOMPARE(int(second.faultList.size()), 1);
        QCOMPARE(second.faultList.front().occurTimeStr, std::string("2026-03-04 09:00:00"));
        QVERIFY(fault(newer)->isSendCloud);
        // Had the earlier hand-over been remembered beside the new one, this single report could
        // have marked both, and the older fault would never have been uploaded.
        QVERIFY(!fault(older)->isSendCloud);

        // With the newer fault sent, the older one is handed over again and can be reported on its
        // own.
        StatusInfoData third;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            lib.getStatusInfoData(third);
            lib.updateFaultReportStatus(13, true);
        }));
        QCOMPARE(int(third.faultList.size()), 1);
        QCOMPARE(third.faultList.front().occurTimeStr, std::string("2026-03-04 08:00:00"));
        QVERIFY(fault(older)->isSendCloud);
    }

    // Newest occurrence first; appended after what the list held.
    void faultOrderAndAppend()
    {
        // Stored as day 3, day 4, day 2, so neither insertion order nor its reverse gives the
        // expected newest-first list.
        QVERIFY(storeFault("E001.3", at(3, 8, 0)) > 0);
        QVERIFY(storeFault("E002.7", at(4, 8, 0)) > 0);
        QVERIFY(storeFault("E003.2", at(2, 8, 0)) > 0);
        StatusInfoData data;
        FaultStatusEntry held;
        // An entry already in the list has to stay in front of the appended ones.
        held.faultNumber = 99;
        data.faultList.push_back(held);
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(data); }));
        std::vector<int> numbers;
        for (const FaultStatusEntry& e : entries(data))
            numbers.push_back(e.faultNumber);
        QCOMPARE(numbers, (std::vector<int>{99, 27, 13, 32}));
    }

    // The device state comes from the open faults whether or not they were
    // already sent; no faults leave the list as it was.
    void deviceState()
    {
        StatusInfoData data;
        // A value the callback must replace: without any fault the state becomes 0, not the 7 left
        // here.
        data.deviceState = 7;
        bool ok = false;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getStatusInfoData(data); }));
        QVERIFY(ok);
        QCOMPARE(data.deviceState, 0);
        QVERIFY(data.faultList.empty());

        // An open fault found by the boot self-check raises the device state to 1.
        QVERIFY(storeFault("E001.3", at(4, 7, 0), DeviceSelfCheckReport::BootSelfCheck) > 0);
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            lib.getStatusInfoData(data);
            lib.updateFaultReportStatus(13, true);
        }));
        QCOMPARE(data.deviceState, 1);
        StatusInfoData later;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { lib.getStatusInfoData(later); }));
        QVERIFY(later.faultList.empty());
        // The list is empty because the fault was sent, yet the state stays 1 because the fault is
        // still open.
        QCOMPARE(later.deviceState, 1);
    }

    // The stand-in: calls recorded with their arguments, answers as set,
    // callbacks only on its own thread and only with an object registered.
    void standInLibrary()
    {
        HttpCommonStandIn::setVersion("V1.2.3");
        HttpCommonStandIn::setPingStates(true, false, true);
        // The middle answer differs from its neighbours, so a mix-up with the Wi-Fi state would
        // show.
        HttpCommonStandIn::setSignalValue(17);
        QCOMPARE(getHttpCommonLibVersions(), std::string("V1.2.3"));
        setYunServerPlatform(2, "10.0.0.5", "8080");
        setDNSHandling(0);
        QVERIFY(getPingState());
        QVERIFY(!getPingWifiState());
        QVERIFY(getPingWiredState());
        QCOMPARE(getSignalValue(), 17);
        UpgradeStateInfo info;
        info.status = UPGRADE_FAILED;
        info.errorText = "Mcu md5 error";
        info.time = "2026-03-04 03:10:00";
        setUpdateStatus("Kelvra_TQ310_V3.0.15.zip", info);

        const std::vector<HttpCommonStandIn::Call> calls = HttpCommonStandIn::calls();
        QCOMPARE(int(calls.size()), 9); // setHttpCommonLib came first
        QCOMPARE(calls.at(0).name, std::string("setHttpCommonLib"));
        QCOMPARE(calls.at(2).name, std::string("setYunServerPlatform"));
        QCOMPARE(calls.at(2).args, (std::vector<std::string>{"2", "10.0.0.5", "8080"}));
        QCOMPARE(calls.at(3).args, std::vector<std::string>{"0"});
        const auto reports = HttpCommonStandIn::statusReports();
        QCOMPARE(int(reports.size()), 1);
        QCOMPARE(reports.front().packageName, std::string("Kelvra_TQ310_V3.0.15.zip"));
        // Compared with the plain number, not with UPGRADE_FAILED, so a shift in the enumeration's
        // values would be noticed.
        QCOMPARE(reports.front().info.status, 4);
        QCOMPARE(reports.front().info.errorText, std::string("Mcu md5 error"));

        QVERIFY(HttpCommonStandIn::libraryThreadId() != std::this_thread::get_id());
        QCOMPARE(HttpCommonStandIn::registeredLib(), static_cast<HttpCommonLib*>(&m_lib->impl()));
        // The base class's own operations answer harmlessly.
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) {
            lib.setIsSyncItemStatus(true);
            lib.getIsSyncItemStatus();
        }));
        setHttpCommonLib(nullptr);
        bool ran = false;
        QVERIFY(!HttpCommonStandIn::runOnLibraryThread([&](HttpCommonLib&) { ran = true; }));
        QVERIFY(!ran);
    }

    void faultQueryFailure()
    {
        // Open connections are closed first, so none holds the database file while another one
        // drops the table.
        qx::QxSqlDatabase::closeAllDatabases();
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {"DROP TABLE FaultInfoTable"}));
        StatusInfoData data;
        bool ok = false;
        QVERIFY(m_lib->call([&](HttpCommonLib& lib) { ok = lib.getStatusInfoData(data); }));
        // A failed query doesn't fail the call: the library gets true with an empty list, and the
        // error appears just in the log.
        QVERIFY(ok);
        QVERIFY(data.faultList.empty());
        QVERIFY(tqtest::logText("sql").contains("fetch_by_query Error:"));
    }

private:
    std::unique_ptr<tqtest::TestDatabase> m_db;
    // Declared after m_db, so it is destroyed first even when cleanup didn't run.
    std::unique_ptr<cloudlib::Registered> m_lib;
};

TQ_TEST_MAIN(TestCloudCallbacks)
#include "tst_cloudcallbacks.moc"
