// The ORM layer: typed round trips, bound values with hostile text, list
// operations all or nothing, relations, one connection per thread, and the
// protected Wi-Fi password.

#include "LogCount.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "TestSupport.h"

#include "Config/WorkerThread.h"
#include "Config/aes.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/QCReport.h"
#include "Database/QRCodeTable.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/WirelessNetworkReport.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using TestReportList = QList<QSharedPointer<TestReport>>;

// Logs the database's message before returning false, because QVERIFY by itself would show just
// the expression that failed. Calls that are expected to fail check type() directly, so they leave
// no such warning in the output.
bool ok(const QSqlError& e)
{
    if (e.type() != QSqlError::NoError)
        qWarning() << "database error:" << e.text();
    return e.type() == QSqlError::NoError;
}

// Fills the members other than id, which stays at its default so that insert() assigns the key.
// The given text goes into several free-text members at once, and sampleType gets a suffix to
// differ from them. A member added to TestReport needs a value here and a line in
// compareReports(), or the round trip does not cover it.
QSharedPointer<TestReport> fullReport(const QString& text)
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = text;
    r->animalType = QStringLiteral("Dog");
    r->sampleType = text + QStringLiteral("-s");
    // The 89 milliseconds are there on purpose: a storage format that cuts times to whole seconds
    // would fail the comparison after reading back.
    r->testStartDT = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    r->testEndDT = QDateTime(QDate(2026, 3, 4), QTime(5, 16, 7));
    r->Lot = QStringLiteral("L2303");
    r->cardCode = text;
    r->itemName = QStringLiteral("aPTT/PT/FIB/TT");
    r->itemShortName = QStringLiteral("4P");
    r->userName = QStringLiteral("Admin");
    r->visible = true;
    r->animalName = text;
    r->animalSexual = QStringLiteral("F");
    r->animalAge = QStringLiteral("3");
    r->ownerName = text;
    r->productionDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    r->effectiveDate = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
    r->QRCodeInformation = QStringLiteral("01#02");
    r->detectCardType = QStringLiteral("aPTT");
    r->testCardType = 2;
    r->subItemName = QStringLiteral("aPTT;PT;FIB;TT");
    r->testResult = text;
    r->referenceRange = QStringLiteral("21~59;15~34;1.00~3.20;12~33");
    r->sliderValue = QStringLiteral("0.5;0.5;0.5;0.5");
    // The flags are a mix of true and false, so that a record read back with everything at its
    // default, or with some neighbouring flags exchanged, does not compare equal.
    r->isSendPlexa = true;
    r->isSendCloud = false;
    r->isSendLis = true;
    r->isValid = true;
    r->isError = false;
    r->isExpired = true;
    r->daysOfExpired = 12;
    r->isImport = true;
    return r;
}

// Compares member by member so that a failure names the one that differs. A failing QCOMPARE
// returns from this helper and marks the test as failed, but the calling test function goes on
// with its next line.
void compareReports(const TestReport& a, const TestReport& b)
{
    QCOMPARE(a.id, b.id);
    QCOMPARE(a.pid, b.pid);
    QCOMPARE(a.animalType, b.animalType);
    QCOMPARE(a.sampleType, b.sampleType);
    QCOMPARE(a.testStartDT, b.testStartDT);
    QCOMPARE(a.testEndDT, b.testEndDT);
    QCOMPARE(a.Lot, b.Lot);
    QCOMPARE(a.cardCode, b.cardCode);
    QCOMPARE(a.itemName, b.itemName);
    QCOMPARE(a.itemShortName, b.itemShortName);
    QCOMPARE(a.userName, b.userName);
    QCOMPARE(a.visible, b.visible);
    QCOMPARE(a.animalName, b.animalName);
    QCOMPARE(a.animalSexual, b.animalSexual);
    QCOMPARE(a.animalAge, b.animalAge);
    QCOMPARE(a.ownerName, b.ownerName);
    QCOMPARE(a.productionDate, b.productionDate);
    QCOMPARE(a.effectiveDate, b.effectiveDate);
    QCOMPARE(a.QRCodeInformation, b.QRCodeInformation);
    QCOMPARE(a.detectCardType, b.detectCardType);
    QCOMPARE(a.testCardType, b.testCardType);
    QCOMPARE(a.subItemName, b.subItemName);
    QCOMPARE(a.testResult, b.testResult);
    QCOMPARE(a.referenceRange, b.referenceRange);
    QCOMPARE(a.sliderValue, b.sliderValue);
    QCOMPARE(a.isSendPlexa, b.isSendPlexa);
    QCOMPARE(a.isSendCloud, b.isSendCloud);
    QCOMPARE(a.isSendLis, b.isSendLis);
    QCOMPARE(a.isValid, b.isValid);
    QCOMPARE(a.isError, b.isError);
    QCOMPARE(a.isExpired, b.isExpired);
    QCOMPARE(a.daysOfExpired, b.daysOfExpired);
    QCOMPARE(a.isImport, b.isImport);
}

// A service made before the first connection and stopped by its own
// destructor, in the static destruction, as the program's services are when
// the end does not stop them first.
struct ServiceStoppedAtExit
{
    WorkerThread thread{QStringLiteral("orm exit")};
    // Has no parent, which moveToThread() requires. It is declared after the thread and therefore
    // destroyed before it, at a time when the destructor's body has already stopped the thread.
    QObject worker;
    ServiceStoppedAtExit()
    {
        worker.moveToThread(&thread);
        thread.start();
    }
    // The thread has to be finished before its QThread object is destroyed, since Qt aborts the
    // process when a running one is. Waiting here also means that the thread's own cleanup,
    // including its database connection, happens during the static destruction.
    ~ServiceStoppedAtExit()
    {
        thread.quit();
        thread.wait();
    }
    static ServiceStoppedAtExit& get()
    {
        // Built at the first call, which also fixes the moment of its destruction: static objects
        // and atexit handlers are undone in the reverse order of their registration.
        static ServiceStoppedAtExit s;
        return s;
    }
};

// The database file of the service's write, and the check, made at the very
// end of the process, that no descriptor of the process still holds it: a
// connection closed shuts its file, one dropped unclosed keeps it open.
std::string& serviceDatabase()
{
    // Allocated and not freed, so that the string has no destructor that could run before the exit
    // handler reads it.
    static auto* path = new std::string;
    return *path;
}

void reportDatabaseStillOpen()
{
    const std::string& path = serviceDatabase();
    // The path stays empty unless the child branch of connectionOfAThreadEndingAtTheExitIsClosed()
    // has set it, and then there is nothing to check. Where /proc/self/fd cannot be opened the
    // handler returns without a report.
    DIR* fds = path.empty() ? nullptr : ::opendir("/proc/self/fd");
    if (!fds)
        return;
    while (const dirent* e = ::readdir(fds)) {
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        // readlink() does not terminate the text it writes, so one byte of the buffer is kept back
        // for the terminator set below. Entries that are not links, such as "." and "..", make it
        // fail and are skipped.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        target[n] = '\0';
        // Compares the beginning alone, so that the companion files of write-ahead-log mode, which
        // carry the database's name with "-wal" or "-shm" added, are reported too. The message
        // goes straight to stderr, where the parent process looks for it.
        if (std::string(target).compare(0, path.size(), path) == 0)
            std::fprintf(stderr, "database file still open at the exit: %s\n", target);
    }
    ::closedir(fds);
}

// Runs fn on a thread of its own and waits for it.
void onOtherThread(const std::function<void()>& fn)
{
    // The thread object belongs to this function, and the wait comes before the return, so a
    // function passed in may safely refer to local variables of the caller while it runs.
    std::unique_ptr<QThread> t(QThread::create(fn));
    t->start();
    QVERIFY(t->wait(30000));
}

} // namespace

class TestOrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The data key is read once per process: provision it before any use.
        QVERIFY(tqtest::provisionTestKeys());
        QVERIFY(getAesKey());
        // Set only for the child process that connectionOfAThreadEndingAtTheExitIsClosed() starts.
        // This is done here because init() opens the first connection later, and the service has
        // to be older than that.
        if (qEnvironmentVariableIsSet("TQ_ORM_SERVICE_AT_EXIT")) {
            // Registered first, so run after the service's end.
            std::atexit(reportDatabaseStillOpen);
            ServiceStoppedAtExit::get();
        }
    }

    void init()
    {
        // The root comes first because the test database is created under it. Each test then
        // starts with a TestReport table without rows; tests that need another table create it
        // themselves.
        m_root = std::make_unique<tqtest::TestRoot>();
        m_db = std::make_unique<tqtest::TestDatabase>();
        QVERIFY(ok(qx::dao::create_table<TestReport>()));
    }

    void cleanup()
    {
        // The reverse of init(): the database goes while the root it was created under still
        // exists.
        m_db.reset();
        m_root.reset();
    }

    void hostileTextRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << QStringLiteral("O'Brien \"Rex\" ''");
        // In a LIKE pattern both characters are wildcards. As a plain value they must be stored
        // and found like ordinary text.
        QTest::newRow("percent and underscore") << QStringLiteral("100% _a_ %%");
        QTest::newRow("statement") << QStringLiteral("x'); DROP TABLE TestReport; --");
        QTest::newRow("semicolons") << QStringLiteral(";;a;b;");
        // Text that looks like the ORM's own placeholders. If values were pasted into the
        // statement before binding, these would be taken for parameters.
        QTest::newRow("placeholder") << QStringLiteral(":pid ? :bVisible");
        QTest::newRow("unicode") << QStringLiteral("\u732b\u00e9\u0634 \U0001F436");
        QTest::newRow("backslash nul-free") << QStringLiteral("a\\b\\'c\n\td");
    }

    void hostileTextRoundTrip()
    {
        QFETCH(QString, text);
        auto r = fullReport(text);
        QVERIFY(ok(qx::dao::insert(r)));
        // insert() writes the new key back into the record. The second record below is given
        // nothing but this key, so everything else compared must have come from the database.
        QVERIFY(r->id > 0);

        auto back = QSharedPointer<TestReport>::create();
        back->id = r->id;
        QVERIFY(ok(qx::dao::fetch_by_id(back)));
        compareReports(*back, *r);

        // The same text as a bound value finds exactly that row.
        TestReportList found;
        qx::QxSqlQuery q(QStringLiteral("WHERE pid = :pid AND ownerName = :owner"));
        q.bind(":pid", text);
        q.bind(":owner", text);
        QVERIFY(ok(qx::dao::fetch_by_query(q, found)));
        QCOMPARE(found.size(), 1);
        compareReports(*found.first(), *r);

        qx::QxSqlQuery like(QStringLiteral("WHERE pid LIKE :pid"));
        like.bind(":pid", QStringLiteral("%") + text + QStringLiteral("%"));
        // The text stands between two % signs. Where it contains % or _ itself, these act as
        // wildcards but also match themselves, so the stored row is found for each of the texts,
        // and it is the only row in the table.
        QCOMPARE(qx::dao::count<TestReport>(like), 1L);
        // Had the row with the DROP TABLE text been run as a statement, the table would be missing
        // from this list.
        QCOMPARE(tqtest::tableNames(m_db->file()), QStringList{QStringLiteral("TestReport")});
    }

    void freshRecordStoresDefaults()
    {
        TestReport r;
        QVERIFY(ok(qx::dao::insert(r)));
        // Read with raw SQL because the ORM reads NULL as false and would hide the difference
        // between a stored 0 and a missing value.
        const auto rows = tqtest::selectSql(
            m_db->file(), QStringLiteral("SELECT testCardType, visible, isSendPlexa, isSendCloud, isSendLis, isValid, "
                                         "isError, isExpired, isImport, daysOfExpired, testStartDT, testEndDT, "
                                         "productionDate, effectiveDate FROM TestReport"));
        QCOMPARE(rows.size(), 1);
        const QVariantList& row = rows.first();
        // The indexes follow the SELECT list: 0 is testCardType with its default of 1, 1 to 9 are
        // the flags and daysOfExpired, which must be stored as 0, and 10 to 13 are the four times,
        // which stay NULL while unset.
        QCOMPARE(row.at(0).toInt(), 1);
        for (int i = 1; i <= 9; ++i) {
            QVERIFY2(!row.at(i).isNull(), qPrintable(QString::number(i)));
            QCOMPARE(row.at(i).toInt(), 0);
        }
        for (int i = 10; i <= 13; ++i)
            QVERIFY2(row.at(i).isNull(), qPrintable(QString::number(i)));
    }

    void keysAreAssignedAndNotReused()
    {
        TestReport a, b;
        QVERIFY(ok(qx::dao::insert(a)));
        QVERIFY(ok(qx::dao::insert(b)));
        QCOMPARE(b.id, a.id + 1);
        QVERIFY(ok(qx::dao::delete_by_id(b)));
        TestReport c;
        QVERIFY(ok(qx::dao::insert(c)));
        // The deleted record still holds its key. With keys 1 and 2 handed out and 2 deleted, the
        // next must be 3. A plain SQLite row id would be the highest present plus one, so 2 again,
        // and old references could point at a new record.
        QCOMPARE(c.id, b.id + 1);
    }

    void updateSaveDeleteExistCount()
    {
        auto r = fullReport(QStringLiteral("one"));
        QVERIFY(!qx::dao::exist(r));
        QVERIFY(ok(qx::dao::save(r)));          // key 0: inserted
        QVERIFY(r->id > 0);
        QVERIFY(qx::dao::exist(r));

        r->pid = QStringLiteral("two");
        QVERIFY(ok(qx::dao::save(r)));          // stored key: updated
        QCOMPARE(qx::dao::count<TestReport>(), 1L);
        r->ownerName = QStringLiteral("owner");
        QVERIFY(ok(qx::dao::update(r)));

        TestReport back;
        back.id = r->id;
        QVERIFY(ok(qx::dao::fetch_by_id(back)));
        QCOMPARE(back.pid, QStringLiteral("two"));
        QCOMPARE(back.ownerName, QStringLiteral("owner"));

        // A key no row has: save inserts a new row.
        TestReport ghost;
        // save() decides by looking for the row and not by the key being set. No row has 999, so
        // the record is inserted and its key is replaced by the one the database assigned.
        ghost.id = 999;
        QVERIFY(ok(qx::dao::save(ghost)));
        QVERIFY(ghost.id != 999);
        QCOMPARE(qx::dao::count<TestReport>(), 2L);

        QVERIFY(ok(qx::dao::delete_by_id(r)));
        QVERIFY(!qx::dao::exist(r));
        QCOMPARE(qx::dao::count<TestReport>(), 1L);

        // fetch_by_id of a missing key reports an error and leaves the record.
        TestReport missing;
        // r was deleted above but its object still carries the old key, which makes it a key that
        // surely has no row. The text "kept" shows that the failed read did not reset the record.
        missing.id = r->id;
        missing.pid = QStringLiteral("kept");
        QVERIFY(qx::dao::fetch_by_id(missing).type() != QSqlError::NoError);
        QCOMPARE(missing.pid, QStringLiteral("kept"));
    }

    // Chosen columns by key: the others keep what the row holds, whatever
    // the record's copy says; a name that is no value column (the key, an
    // unknown or hostile name) writes nothing; a key no row has creates none.
    void updateColumnsWritesOnlyThoseColumns()
    {
        auto stored = fullReport(QStringLiteral("row"));
        QVERIFY(ok(qx::dao::insert(stored)));
        // The copy has the same key but differs in four members. Just one of them is named in the
        // call, so the other three must stay as the row holds them.
        TestReport copy = *stored;
        copy.pid = QStringLiteral("stale");
        copy.isSendLis = false;
        copy.isSendPlexa = false;
        copy.isSendCloud = true;
        QVERIFY(ok(qx::dao::update_columns(copy, {QStringLiteral("isSendCloud")})));
        TestReport back;
        back.id = stored->id;
        QVERIFY(ok(qx::dao::fetch_by_id(back)));
        QCOMPARE(back.pid, QStringLiteral("row"));
        QVERIFY(back.isSendLis);
        QVERIFY(back.isSendPlexa);
        QVERIFY(back.isSendCloud);

        // Each list pairs the valid pid with an unacceptable name. The whole call must be refused:
        // pid still reads "row" afterwards and not "stale". isValid() of a QSqlError is true when
        // there is an error, so these checks expect a failure. An empty list of columns is an
        // error as well.
        for (const QString& bad : {QStringLiteral("id"), QStringLiteral("nosuch"),
                                   QStringLiteral("pid = 'x'; DROP TABLE TestReport; --"), QString()})
            QVERIFY2(qx::dao::update_columns(copy, {QStringLiteral("pid"), bad}).isValid(), qPrintable(bad));
        QVERIFY(qx::dao::update_columns(copy, {}).isValid());
        QVERIFY(ok(qx::dao::fetch_by_id(back)));
        QCOMPARE(back.pid, QStringLiteral("row"));

        TestReport ghost = copy;
        ghost.id = stored->id + 100;
        // No row having the key is not an error here, unlike in fetch_by_id(). The count of 1
        // shows that update_columns() does not fall back to inserting as save() does.
        QVERIFY(ok(qx::dao::update_columns(ghost, {QStringLiteral("isSendLis")})));
        QCOMPARE(qx::dao::count<TestReport>(), 1L);
    }

    void countAndFetchHonourOrderAndNull()
    {
        TestReportList list;
        for (int i = 0; i < 5; ++i) {
            auto r = QSharedPointer<TestReport>::create();
            r->pid = QString::number(i);
            r->visible = i != 2;
            // Later entries get earlier times, one minute apart, so that the order by testEndDT is
            // the opposite of the order by key and a missing ORDER BY would show.
            r->testEndDT = QDateTime(QDate(2026, 1, 1), QTime(10, 0)).addSecs(-60 * i);
            list << r;
        }
        QVERIFY(ok(qx::dao::insert(list)));
        QVERIFY(tqtest::execSql(m_db->file(), {QStringLiteral("UPDATE TestReport SET visible = NULL WHERE pid = '4'")}));

        // Entries 0, 1 and 3 are visible, 4 was set to NULL by raw SQL, and 2 is false and left
        // out. That gives a count of 4 and, from the earliest time on, the order 4, 3, 1, 0.
        qx::QxSqlQuery q(QStringLiteral("WHERE visible = :bVisible OR visible is null ORDER BY testEndDT"));
        q.bind(":bVisible", true);
        long n = -1;
        QVERIFY(ok(qx::dao::count<TestReport>(n, q)));
        QCOMPARE(n, 4L);
        TestReportList found;
        QVERIFY(ok(qx::dao::fetch_by_query(q, found)));
        QStringList pids;
        for (const auto& r : found)
            pids << r->pid;
        QCOMPARE(pids, (QStringList{"4", "3", "1", "0"}));
        QCOMPARE(found.first()->visible, false); // NULL reads as false

        // A faulty query gives an error, a count of 0 and an empty list.
        qx::QxSqlQuery bad(QStringLiteral("WHERE nosuchcolumn = :x"));
        bad.bind(":x", 1);
        // Before this call n is 4 and found holds four records. Both must be cleared on failure,
        // so that a caller who overlooks the error does not go on with the old result.
        QVERIFY(qx::dao::count<TestReport>(n, bad).type() != QSqlError::NoError);
        QCOMPARE(n, 0L);
        QVERIFY(qx::dao::fetch_by_query(bad, found).type() != QSqlError::NoError);
        QVERIFY(found.isEmpty());
    }

    void listInsertIsAllOrNothing_data()
    {
        QTest::addColumn<bool>("insideTransaction");
        QTest::newRow("alone") << false;
        QTest::newRow("inside caller's transaction") << true;
    }

    void listInsertIsAllOrNothing()
    {
        QFETCH(bool, insideTransaction);
        // The trigger refuses the third of the four records, so two rows have already been
        // inserted when the failure comes and have to be taken back.
        QVERIFY(tqtest::execSql(m_db->file(), {QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON TestReport WHEN NEW.pid = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
        TestReportList list;
        for (const char* p : {"a", "b", "boom", "c"}) {
            auto r = QSharedPointer<TestReport>::create();
            r->pid = QString::fromLatin1(p);
            list << r;
        }
        QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
        // With a transaction already open, the list insert must undo its own rows and leave the
        // caller's transaction alone. The insert and commit further down fail if it was rolled
        // back as a whole.
        if (insideTransaction)
            QVERIFY(db.transaction());
        const QSqlError e = qx::dao::insert(list);
        QVERIFY(e.type() != QSqlError::NoError);
        QVERIFY(e.text().contains(QStringLiteral("refused")));
        // The first two records had been given keys before the failure. They must be back at 0,
        // because a later save() or update() would otherwise work with keys that belong to no row.
        for (const auto& r : list)
            QCOMPARE(r->id, 0L);                 // keys of the rolled-back rows are not kept
        if (insideTransaction) {
            // The caller's transaction is still usable.
            TestReport ok1;
            QVERIFY(ok(qx::dao::insert(ok1)));
            QVERIFY(db.commit());
            QCOMPARE(qx::dao::count<TestReport>(), 1L);
        } else {
            QCOMPARE(qx::dao::count<TestReport>(), 0L);
        }

        list.removeAt(2);
        QVERIFY(ok(qx::dao::insert(list)));
        // Three records remain after removing the refused one. Inside a transaction there is also
        // the single record that was inserted and committed after the failure, which makes four.
        QCOMPARE(qx::dao::count<TestReport>(), insideTransaction ? 4L : 3L);
        QVERIFY(list.at(0)->id > 0 && list.at(1)->id > list.at(0)->id);

        TestReportList empty;
        QVERIFY(ok(qx::dao::insert(empty)));
    }

    void listSaveAndDelete()
    {
        TestReportList list;
        for (int i = 0; i < 3; ++i)
            list << fullReport(QString::number(i));
        QVERIFY(ok(qx::dao::save(list)));
        for (auto& r : list)
            r->pid += QStringLiteral("x");
        list << fullReport(QStringLiteral("new"));
        // The list now mixes three records with stored keys and one without. The three are updated
        // and the fourth is inserted, so the total is 4; inserting them all again would give 7.
        QVERIFY(ok(qx::dao::save(list)));
        QCOMPARE(qx::dao::count<TestReport>(), 4L);
        TestReportList all;
        QVERIFY(ok(qx::dao::fetch_all(all)));
        QCOMPARE(all.at(0)->pid, QStringLiteral("0x"));
        QVERIFY(ok(qx::dao::delete_by_id(all)));
        QCOMPARE(qx::dao::count<TestReport>(), 0L);
    }

    void valueAndStdContainers()
    {
        QList<QCReport> values;
        QVERIFY(ok(qx::dao::create_table<QCReport>()));
        QCReport qc;
        qc.qualityControlLevel = 2;
        qc.QCResult = QStringLiteral("1;0");
        // The same value goes in twice, both copies without a key. The keys are written back into
        // the elements of the list, so each copy must come out with its own.
        values << qc << qc;
        QVERIFY(ok(qx::dao::insert(values)));
        QCOMPARE(values.at(1).id, values.at(0).id + 1);
        // Reads into another container and another smart pointer than the Qt ones used elsewhere,
        // which shows that the list operations are not tied to QList and QSharedPointer.
        std::vector<std::shared_ptr<QCReport>> back;
        QVERIFY(ok(qx::dao::fetch_all(back)));
        QCOMPARE(int(back.size()), 2);
        QCOMPARE(back.at(1)->qualityControlLevel, 2);
        QCOMPARE(back.at(1)->QCResult, QStringLiteral("1;0"));
    }

    void floatsDatesAndEnums()
    {
        QVERIFY(ok(qx::dao::create_table<ReferenceRangeTable>()));
        QVERIFY(ok(qx::dao::create_table<QRCodeTable>()));
        ReferenceRangeTable r;
        r.lowwerReference = 1.27f;
        r.upperLimit = 20.0f;
        r.decPrecision = Decimals(2);
        r.uint = QStringLiteral("g/L");
        QVERIFY(ok(qx::dao::insert(r)));
        ReferenceRangeTable rb;
        rb.id = r.id;
        QVERIFY(ok(qx::dao::fetch_by_id(rb)));
        QCOMPARE(rb.lowwerReference, 1.27f);
        QCOMPARE(rb.upperLimit, 20.0f);
        QCOMPARE(rb.uint, QStringLiteral("g/L"));

        QRCodeTable c;
        c.produdctionDate = QDate(2026, 2, 28);
        QVERIFY(ok(qx::dao::insert(c)));
        QRCodeTable cb;
        cb.id = c.id;
        QVERIFY(ok(qx::dao::fetch_by_id(cb)));
        QCOMPARE(cb.produdctionDate, QDate(2026, 2, 28));
        // This date was not set before the insert. It must come back as a null date and not as
        // some valid default day.
        QVERIFY(cb.effectivenDate.isNull());
    }

    void manyToOneStoresTheKey()
    {
        QVERIFY(ok(qx::dao::create_table<DeviceSelfCheckReport>()));
        QVERIFY(ok(qx::dao::create_table<FaultInfoTable>()));
        auto run = QSharedPointer<DeviceSelfCheckReport>::create();
        run->checkType = DeviceSelfCheckReport::BootSelfCheck;
        // The run is inserted before the fault that refers to it, because the fault's row stores
        // the run's key, which exists only after this insert.
        QVERIFY(ok(qx::dao::insert(run)));
        FaultInfoTable linked, loose;
        linked.check_id = run;
        linked.faultLevel = FaultInfoTable::WarningLevel;
        linked.checkType = DeviceSelfCheckReport::TestSelfCheck;
        QVERIFY(ok(qx::dao::insert(linked)));
        QVERIFY(ok(qx::dao::insert(loose)));
        const auto rows = tqtest::selectSql(m_db->file(),
                                            QStringLiteral("SELECT check_id, faultLevel, checkType FROM FaultInfoTable ORDER BY fault_id"));
        // Raw values of the row: the relation is stored as the bare key of the run, and the two
        // enumerations as their numbers, WarningLevel as 1 and TestSelfCheck as 2. A fault without
        // a run stores NULL in check_id, not 0.
        QCOMPARE(rows.at(0).at(0).toLongLong(), qlonglong(run->check_id));
        QCOMPARE(rows.at(0).at(1).toInt(), 1);
        QCOMPARE(rows.at(0).at(2).toInt(), 2);
        QVERIFY(rows.at(1).at(0).isNull());

        QList<QSharedPointer<FaultInfoTable>> back;
        QVERIFY(ok(qx::dao::fetch_all(back)));
        // Reading turns the stored key back into a pointer to a run object that carries this key.
        // For the fault without a run the pointer stays null, so callers have to test it before
        // use.
        QVERIFY(back.at(0)->check_id);
        QCOMPARE(back.at(0)->check_id->check_id, run->check_id);
        QCOMPARE(back.at(0)->faultLevel, FaultInfoTable::WarningLevel);
        QVERIFY(!back.at(1)->check_id);
    }

    // A row of an imported file may hold any value in a ranged column (an
    // enumeration, the decimals of a range): a value outside the range is
    // read as the member's constructed value (0) and logged; every value in
    // it loads as stored.
    void storedEnumerationOutsideItsValues_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // an SQL literal
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("logged");

        const QString run = QStringLiteral("DeviceSelfCheckReport");
        const QString fault = QStringLiteral("FaultInfoTable");
        const QString type = QStringLiteral("checkType");
        const QString level = QStringLiteral("faultLevel");
        // Self-check kinds 0 (card), 1 (boot), 2 (during a test).
        QTest::newRow("run kind, first") << run << type << "0" << 0 << false;
        QTest::newRow("run kind, boot") << run << type << "1" << 1 << false;
        QTest::newRow("run kind, last") << run << type << "2" << 2 << false;
        QTest::newRow("run kind, one past the last") << run << type << "3" << 0 << true;
        QTest::newRow("run kind, one below the first") << run << type << "-1" << 0 << true;
        QTest::newRow("run kind, 7") << run << type << "7" << 0 << true;
        // 2^32 + 1: cut to 32 bits it would be a boot self-check.
        QTest::newRow("run kind, past 32 bits") << run << type << "4294967297" << 0 << true;
        QTest::newRow("run kind, whole real") << run << type << "2.0" << 2 << false;
        QTest::newRow("run kind, text of a kind") << run << type << "'1'" << 1 << false;
        // SQLite's INTEGER columns convert a value when nothing is lost by it, which makes 2.0 and
        // '1' above whole numbers. 1.5 stays a real number and has to be rejected, not rounded to
        // a neighbouring kind.
        QTest::newRow("run kind, real") << run << type << "1.5" << 0 << true;
        QTest::newRow("run kind, text") << run << type << "'boot\n[x.cpp:1] forged'" << 0 << true;
        // NULL is a value that is simply missing. It also gives 0, but without a line in the log.
        QTest::newRow("run kind, NULL") << run << type << "NULL" << 0 << false;
        QTest::newRow("fault kind, last") << fault << type << "2" << 2 << false;
        QTest::newRow("fault kind, one past the last") << fault << type << "3" << 0 << true;
        // Fault levels 0 and 1.
        QTest::newRow("fault level, first") << fault << level << "0" << 0 << false;
        QTest::newRow("fault level, last") << fault << level << "1" << 1 << false;
        QTest::newRow("fault level, one past the last") << fault << level << "2" << 0 << true;
        QTest::newRow("fault level, one below the first") << fault << level << "-1" << 0 << true;
        // Decimals of a shown result: the default ranges use 0 to 2; 0 to 3
        // are shown, any other count is read as 0.
        const QString range = QStringLiteral("ReferenceRangeTable");
        const QString decimals = QStringLiteral("decPrecision");
        QTest::newRow("decimals, none") << range << decimals << "0" << 0 << false;
        QTest::newRow("decimals, two") << range << decimals << "2" << 2 << false;
        QTest::newRow("decimals, three") << range << decimals << "3" << 3 << false;
        QTest::newRow("decimals, four") << range << decimals << "4" << 0 << true;
        QTest::newRow("decimals, largest int") << range << decimals << "2147483647" << 0 << true;
        QTest::newRow("decimals, 1e8") << range << decimals << "100000000" << 0 << true;
        QTest::newRow("decimals, negative") << range << decimals << "-1" << 0 << true;
        // This is 2^32 + 2. Cut to 32 bits it would be 2, a permitted number of decimals, so the
        // range has to be checked on the full value.
        QTest::newRow("decimals, past 32 bits") << range << decimals << "4294967298" << 0 << true;
        QTest::newRow("decimals, NULL") << range << decimals << "NULL" << 0 << false;
    }

    void storedEnumerationOutsideItsValues()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        QFETCH(bool, logged);

        spdlog_init();
        // Shuts the loggers down even when one of the checks below returns from the function
        // early.
        const auto loggers = qScopeGuard([] { spdlog_deinit(); });
        // Made after spdlog_init(), as the logger has to exist for attached() to be true, and
        // before the first read, so that the line under test is caught.
        tqtest::LogCount sql("sql");
        QVERIFY(sql.attached());
        QVERIFY(ok(qx::dao::create_table<DeviceSelfCheckReport>()));
        QVERIFY(ok(qx::dao::create_table<FaultInfoTable>()));

        // Written past the ORM, as an imported file brings it; the other
        // enumeration column of a fault holds a valid kind.
        QVERIFY(ok(qx::dao::create_table<ReferenceRangeTable>()));
        const bool isRun = table == QLatin1String("DeviceSelfCheckReport");
        const bool isRange = table == QLatin1String("ReferenceRangeTable");
        // Each form of the statement also fills a text column with 'E001.6'. It is read back
        // further down to show that one unacceptable value does not spoil the rest of its row.
        const QString insert = isRun
            ? QStringLiteral("INSERT INTO DeviceSelfCheckReport (checkType, selfCheckDetail) VALUES (%1, 'E001.6')").arg(stored)
            : isRange ? QStringLiteral("INSERT INTO ReferenceRangeTable (decPrecision, uint) VALUES (%1, 'E001.6')").arg(stored)
            : column == QLatin1String("checkType")
                ? QStringLiteral("INSERT INTO FaultInfoTable (checkType, faultLevel, faultCode) VALUES (%1, 1, 'E001.6')").arg(stored)
                : QStringLiteral("INSERT INTO FaultInfoTable (checkType, faultLevel, faultCode) VALUES (1, %1, 'E001.6')").arg(stored);
        QVERIFY(tqtest::execSql(m_db->file(), {insert}));

        // Lies outside the expected results of 0 to 3, so a branch that failed to set it could not
        // pass by chance.
        int read = -100;
        QString code;
        if (isRun) {
            QList<QSharedPointer<DeviceSelfCheckReport>> rows;
            QVERIFY(ok(qx::dao::fetch_all(rows)));
            QCOMPARE(rows.size(), 1);
            read = int(rows.first()->checkType);
            code = rows.first()->selfCheckDetail;
        } else if (isRange) {
            QList<QSharedPointer<ReferenceRangeTable>> rows;
            QVERIFY(ok(qx::dao::fetch_all(rows)));
            QCOMPARE(rows.size(), 1);
            read = rows.first()->decPrecision.count();
            code = rows.first()->uint;
        } else {
            QList<QSharedPointer<FaultInfoTable>> rows;
            QVERIFY(ok(qx::dao::fetch_all(rows)));
            QCOMPARE(rows.size(), 1);
            const FaultInfoTable& f = *rows.first();
            read = column == QLatin1String("checkType") ? int(f.checkType) : int(f.faultLevel);
            // The other enumeration of the fault was stored as 1. It must still be 1, so that the
            // fallback to 0 is seen to affect the one column alone.
            if (column == QLatin1String("faultLevel"))
                QCOMPARE(int(f.checkType), 1);
            else
                QCOMPARE(int(f.faultLevel), 1);
            code = f.faultCode;
        }
        QCOMPARE(read, expected);
        // The rest of the row is read as stored.
        QCOMPARE(code, QStringLiteral("E001.6"));

        // The log line names the place as table and column with a colon, for example
        // "FaultInfoTable.faultLevel:". There must be exactly one for a rejected value and none
        // for an accepted one.
        const QStringList lines = sql.linesHolding(table + QLatin1Char('.') + column + QLatin1Char(':'));
        QCOMPARE(lines.size(), logged ? 1 : 0);
        if (!logged)
            return;
        bool number = false;
        // Uses 64 bits, because 4294967297 must count as a number too. Whole numbers have to
        // appear in the log in full, and the comma after the number keeps a longer one from
        // matching. For 1.5 and the quoted text the flag stays false and this check is left out.
        stored.toLongLong(&number);
        if (number)
            QVERIFY2(lines.first().contains(QStringLiteral("stored %1,").arg(stored)), qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(QStringLiteral("read as 0")), qPrintable(lines.first()));
        // Text from the file never reaches the log.
        QVERIFY2(!lines.first().contains(QStringLiteral("forged")) && !lines.first().contains(QStringLiteral("boot")),
                 qPrintable(lines.first()));
        // Searches the whole "sql" log and not just the line found above, because the stored text
        // contains a line break and its second half could otherwise show up as a log line of its
        // own.
        QCOMPARE(sql.linesHolding(QStringLiteral("forged")).size(), 0);
    }

    void executeQueryMapsColumnsByName()
    {
        auto r = fullReport(QStringLiteral("p1"));
        QVERIFY(ok(qx::dao::insert(r)));
        qx::QxSqlQuery q(QStringLiteral("SELECT id, pid, testEndDT FROM TestReport WHERE pid = :p"));
        q.bind(":p", QStringLiteral("p1"));
        TestReportList list;
        // The SELECT names three columns only. They are assigned to the members with the same
        // names, and the others keep their constructed values: ownerName is "p1" in the row but
        // empty in the record.
        QVERIFY(ok(qx::dao::execute_query(q, list)));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first()->id, r->id);
        QCOMPARE(list.first()->testEndDT, r->testEndDT);
        QCOMPARE(list.first()->ownerName, QString());

        // A whole statement handed to fetch_by_query runs as it is.
        TestReportList viaFetch;
        QVERIFY(ok(qx::dao::fetch_by_query(q, viaFetch)));
        QCOMPARE(viaFetch.size(), 1);
        QCOMPARE(viaFetch.first()->pid, QStringLiteral("p1"));
    }

    void oneConnectionPerThread()
    {
        const QString mine = qx::QxSqlDatabase::getDatabase().connectionName();
        // A second request on the same thread must give the same connection, not open another one.
        QCOMPARE(qx::QxSqlDatabase::getDatabase().connectionName(), mine);
        QString theirs;
        long theirKey = 0;
        onOtherThread([&] {
            theirs = qx::QxSqlDatabase::getDatabase().connectionName();
            TestReport r;
            r.pid = QStringLiteral("worker");
            qx::dao::insert(r);
            theirKey = r.id;
        });
        // The worker's results are checked here, after the thread has ended, and not inside it.
        // The key above 0 stands for a successful insert.
        QVERIFY(!theirs.isEmpty());
        QVERIFY(theirs != mine);
        QVERIFY(theirKey > 0);
        // The worker's connection went with its thread.
        QVERIFY(!QSqlDatabase::contains(theirs));
        // The row was written through the worker's connection and is counted through that of the
        // main thread, so both work on the same file.
        QCOMPARE(qx::dao::count<TestReport>(), 1L);
    }

    // A thread that ends in the static destruction, after the application
    // object and Qt's list of connections are gone, still has its open
    // connection closed and freed, and the process ends cleanly.
    void connectionOfAThreadEndingAtTheExitIsClosed()
    {
        // The child's part of the test: it makes the service's thread open a connection of its own
        // and then leaves it open, so that the closing happens while the process ends. The
        // blocking call is what allows the lambda to write to the local variable.
        if (qEnvironmentVariableIsSet("TQ_ORM_SERVICE_AT_EXIT")) {
            bool stored = false;
            QMetaObject::invokeMethod(
                &ServiceStoppedAtExit::get().worker,
                [&stored] {
                    TestReport r;
                    stored = ok(qx::dao::insert(r)) && r.id > 0;
                },
                Qt::BlockingQueuedConnection);
            QVERIFY(stored);
            // Noted for reportDatabaseStillOpen(), which runs after the static destruction of the
            // service. The name is converted to the file system's byte encoding because it is
            // compared with the raw bytes from readlink().
            serviceDatabase() = QFile::encodeName(qx::QxSqlDatabase::getSingleton()->getDatabaseName()).toStdString();
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TQ_ORM_SERVICE_AT_EXIT"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Merged because both the exit handler's message and Qt's warnings go to stderr, while the
        // totals are printed to standard output. The checks below search one text for all of them.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("connectionOfAThreadEndingAtTheExitIsClosed")});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        // The child does its critical work after its test function has passed, so a crash there
        // shows in the exit status and not in the totals.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(out));
        // The three are initTestCase, the named function and cleanupTestCase, which Qt Test counts
        // as well.
        QVERIFY2(out.contains(QLatin1String("Totals: 3 passed, 0 failed")), qPrintable(out));
        // Qt's word for a thread's data its storage dropped unfreed.
        QVERIFY2(!out.contains(QLatin1String("exited after QThreadStorage")), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("database file still open")), qPrintable(out));
    }

    void threadsWriteAtTheSameTime()
    {
        constexpr int kThreads = 4, kEach = 40;
        QAtomicInt failures;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is captured by value, since the loop variable changes while the
            // threads are being made. The counter is shared by reference and is atomic because
            // several threads may raise it at once.
            threads.emplace_back(QThread::create([t, &failures] {
                for (int i = 0; i < kEach; ++i) {
                    auto r = fullReport(QStringLiteral("t%1-%2").arg(t).arg(i));
                    if (qx::dao::insert(r).type() != QSqlError::NoError || r->id <= 0)
                        failures.ref();
                    long n = 0;
                    // The thread has just inserted a row, so a count below 1 would mean that its
                    // own write is not visible to it.
                    if (qx::dao::count<TestReport>(n).type() != QSqlError::NoError || n < 1)
                        failures.ref();
                }
            }));
        }
        for (auto& t : threads)
            t->start();
        TestReportList seen;
        // The main thread reads while the others write. A read that fails because the database is
        // locked would be caught here, though how many rows it sees is left open.
        for (int i = 0; i < 20; ++i)
            QVERIFY(ok(qx::dao::fetch_all(seen)));
        for (auto& t : threads)
            QVERIFY(t->wait(60000));
        QCOMPARE(failures.loadAcquire(), 0);
        // Four threads with 40 records each give 160 rows, so no insert was lost although all of
        // them reported success.
        QCOMPARE(qx::dao::count<TestReport>(), long(kThreads * kEach));
    }

    void newDatabaseNameReachesEveryThread()
    {
        TestReport a;
        QVERIFY(ok(qx::dao::insert(a)));
        const QString other = tqtest::databaseFolder() + QStringLiteral("/other.db");
        // The connection opened by the insert above still points at the first file. The next
        // getDatabase() has to notice the new name and open the other file, which starts without
        // tables.
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(other);
        QCOMPARE(qx::QxSqlDatabase::getDatabase().databaseName(), other);
        QVERIFY(ok(qx::dao::create_table<TestReport>()));
        QCOMPARE(qx::dao::count<TestReport>(), 0L);
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(m_db->file());
        QCOMPARE(qx::dao::count<TestReport>(), 1L);
        // Closing the connections is not final: the next operation opens one again under the name
        // last set, and the stored row is still there.
        qx::QxSqlDatabase::closeAllDatabases();
        QCOMPARE(qx::dao::count<TestReport>(), 1L);
    }

    void unopenableDatabaseReportsErrors()
    {
        // SQLite does not create missing folders, so no file can be opened at this path. The
        // errors must come back through the normal return values, with the record's key left at 0
        // and the count set from 7 to 0.
        qx::QxSqlDatabase::getSingleton()->setDatabaseName(m_root->path("no/such/folder/x.db"));
        TestReport r;
        QVERIFY(qx::dao::insert(r).type() != QSqlError::NoError);
        QCOMPARE(r.id, 0L);
        long n = 7;
        QVERIFY(qx::dao::count<TestReport>(n).type() != QSqlError::NoError);
        QCOMPARE(n, 0L);
    }

    void wifiPasswordStoredProtected_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QStringLiteral("secret123");
        // A padding scheme that strips trailing bytes of one value on decryption could also take
        // away the end of the password. The text must come back with all three letters at its end.
        QTest::newRow("ends in pad byte") << QStringLiteral("passwordHHH");
        // Exactly one AES block long, the boundary case for padding.
        QTest::newRow("sixteen bytes") << QStringLiteral("0123456789abcdef");
        QTest::newRow("hostile") << QStringLiteral("p'; DROP TABLE x;%\u00e9");
        // Begins with the same mark as a stored password. Given as clear text it has to be
        // encrypted like any other and must not be taken for one that is already protected.
        QTest::newRow("looks protected") << QStringLiteral("{AES}00");
    }

    void wifiPasswordStoredProtected()
    {
        QFETCH(QString, password);
        QVERIFY(ok(qx::dao::create_table<WirelessNetworkReport>()));
        WirelessNetworkReport w;
        w.networkName = QStringLiteral("lab");
        QVERIFY(w.setClearPassword(password));
        QVERIFY(ok(qx::dao::save(w)));

        const auto rows = tqtest::selectSql(m_db->file(), QStringLiteral("SELECT password FROM WirelessNetworkReport"));
        const QString stored = rows.at(0).at(0).toString();
        QVERIFY(!stored.contains(password));
        QVERIFY(WirelessNetworkReport::isProtected(stored));
        // Searches the raw bytes of the database file, which covers more than the one column read
        // above.
        QVERIFY(!tqtest::readFile(m_db->file()).contains(password.toUtf8()));

        QList<QSharedPointer<WirelessNetworkReport>> back;
        qx::QxSqlQuery q(QStringLiteral("WHERE WirelessNetworkReport.networkName = :ssid"));
        q.bind(":ssid", QStringLiteral("lab"));
        QVERIFY(ok(qx::dao::fetch_by_query(q, back)));
        QString clear;
        QVERIFY(back.at(0)->clearPassword(clear));
        QCOMPARE(clear, password);
    }

    void wifiLegacyClearPasswordIsProtectedOnNextSave()
    {
        QVERIFY(ok(qx::dao::create_table<WirelessNetworkReport>()));
        QVERIFY(tqtest::execSql(m_db->file(), {QStringLiteral(
            "INSERT INTO WirelessNetworkReport (networkName, password) VALUES ('old', 'clear-pass')")}));
        QList<QSharedPointer<WirelessNetworkReport>> rows;
        QVERIFY(ok(qx::dao::fetch_all(rows)));
        QString clear;
        // A stored value without the mark is returned as it is, so networks saved by an older
        // version keep working before they have been converted.
        QVERIFY(rows.at(0)->clearPassword(clear));
        QCOMPARE(clear, QStringLiteral("clear-pass"));

        // The password itself is not touched. Saving the record for another reason, such as a new
        // connection time, is enough to replace the clear text with the protected form.
        rows.at(0)->connectTime = QDateTime::currentDateTime();
        QVERIFY(ok(qx::dao::save(rows.at(0))));
        const QString stored = tqtest::selectSql(m_db->file(), QStringLiteral("SELECT password FROM WirelessNetworkReport"))
                                   .at(0).at(0).toString();
        QVERIFY(WirelessNetworkReport::isProtected(stored));
        QVERIFY(WirelessNetworkReport::unprotect(stored, clear));
        QCOMPARE(clear, QStringLiteral("clear-pass"));
    }

    // A clear password of an older version that only begins like a protected
    // one is still the password, and is protected when the row is saved.
    void wifiClearPasswordLikeProtectedIsProtected_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("not hex") << QStringLiteral("{AES}zz");
        // Four hex digits are two bytes, less than one AES block of 16 bytes, which takes 32
        // digits. Such a text cannot be an encrypted password, so it has to be a clear one.
        QTest::newRow("short") << QStringLiteral("{AES}0011");
        QTest::newRow("empty body") << QStringLiteral("{AES}");
        // Has the right length for one block but upper-case digits. The expected result shows that
        // only lower-case hex counts as the protected form.
        QTest::newRow("upper-case hex") << QStringLiteral("{AES}") + QString(32, QLatin1Char('A'));
        QTest::newRow("prefix and words") << QStringLiteral("{AES}my home net");
    }
    void wifiClearPasswordLikeProtectedIsProtected()
    {
        QFETCH(QString, password);
        QVERIFY(ok(qx::dao::create_table<WirelessNetworkReport>()));
        QVERIFY(tqtest::execSql(m_db->file(), {QStringLiteral(
            "INSERT INTO WirelessNetworkReport (networkName, password) VALUES ('old', '%1')").arg(password)}));
        QList<QSharedPointer<WirelessNetworkReport>> rows;
        QVERIFY(ok(qx::dao::fetch_all(rows)));
        QString clear;
        QVERIFY(rows.at(0)->clearPassword(clear));
        QCOMPARE(clear, password);

        QVERIFY(ok(qx::dao::save(rows.at(0))));
        WirelessNetworkReport direct;   // a caller that skipped the protection
        direct.networkName = QStringLiteral("new");
        // Assigns the member directly and bypasses setClearPassword(). The checks below show that
        // saving protects the password by itself, so a caller cannot store clear text by this
        // route.
        direct.password = password;
        QVERIFY(ok(qx::dao::save(direct)));
        const auto stored = tqtest::selectSql(m_db->file(), QStringLiteral("SELECT password FROM WirelessNetworkReport"));
        QCOMPARE(stored.size(), 2);
        for (const auto& row : stored) {
            const QString s = row.at(0).toString();
            // Both the row converted by the save and the new one must differ from the clear text
            // and decrypt to it exactly, including the leading mark that belongs to the password
            // here.
            QVERIFY(s != password);
            QVERIFY(WirelessNetworkReport::isProtected(s));
            QVERIFY(WirelessNetworkReport::unprotect(s, clear));
            QCOMPARE(clear, password);
        }
    }

    void wifiUndecipherablePasswordCountsAsNone_data()
    {
        QTest::addColumn<QString>("stored");
        // 64 digits are 32 bytes, two whole blocks, and the row below has one. Both have the form
        // of a protected password, so they are not taken for clear text as in the test before, but
        // they do not decrypt properly with the test key.
        QTest::newRow("other key") << QStringLiteral("{AES}") + QString(64, QLatin1Char('7'));
        QTest::newRow("one block, other key") << QStringLiteral("{AES}") + QString(32, QLatin1Char('0'));
    }

    void wifiUndecipherablePasswordCountsAsNone()
    {
        QFETCH(QString, stored);
        WirelessNetworkReport w;
        w.password = stored;
        // Starts with some text so that the last check can prove the output was emptied. A caller
        // who ignores the false result is then left with no password and not with an old one. No
        // table is needed, as the record works on its own member.
        QString clear = QStringLiteral("x");
        QVERIFY(!w.clearPassword(clear));
        QVERIFY(clear.isEmpty());
    }

private:
    // Declared before m_db, so that if the members are destroyed without cleanup() the database
    // still goes first.
    std::unique_ptr<tqtest::TestRoot> m_root;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestOrm)
#include "tst_orm.moc"
