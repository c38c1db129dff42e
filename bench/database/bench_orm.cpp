// The ORM layer against hand-written Qt SQL doing the same statements:
//  - storing one TestReport followed by the retention call at 2000 rows;
//  - the review page's query: the count and one page of 10 of 2000 rows.
// Each pair works on its own database file in a temporary folder, in memory
// (/dev/shm) where there is one, so that the file system's flushes do not
// drown the cost of the layer; TQ310_BENCH_DIR names another folder.

#include "Database/Database.h"
#include "Database/TestReport.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

using TestReportList = QList<QSharedPointer<TestReport>>;

// A fixed start, so that a report's times follow from its minute number alone and every database
// file gets the same rows.
const QDateTime kBase(QDate(2026, 1, 1), QTime(8, 0));

// The folder is made at the first call and removed with its contents when the static object is
// destroyed at exit. All benchmarks share it, so each needs file names of its own.
QTemporaryDir& tempDir()
{
    static QTemporaryDir dir([] {
        QString base = qEnvironmentVariable("TQ310_BENCH_DIR");
        if (base.isEmpty() && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            base = QStringLiteral("/dev/shm");
        return base.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_orm-XXXXXX")
                              : base + QStringLiteral("/bench_orm-XXXXXX");
    }());
    return dir;
}

// Only pid and the two times depend on minute. A higher minute gives a later testEndDT, so minute
// order is also the order in which the retention deletes. Minute 10000, for example, ends at 06:40
// on 8 January 2026 and starts five minutes earlier.
TestReport sampleReport(int minute)
{
    TestReport r;
    r.pid = QStringLiteral("P%1").arg(minute);
    r.animalType = QStringLiteral("Dog");
    r.sampleType = QStringLiteral("Whole blood");
    r.testStartDT = kBase.addSecs(60 * minute - 300);
    r.testEndDT = kBase.addSecs(60 * minute);
    r.Lot = QStringLiteral("L230401");
    r.cardCode = QStringLiteral("0102202304010012000001000002000003");
    r.itemName = QStringLiteral("aPTT/PT/FIB/TT");
    r.itemShortName = QStringLiteral("4P");
    r.userName = QStringLiteral("Admin");
    r.visible = true;
    r.animalName = QStringLiteral("Rex");
    r.animalSexual = QStringLiteral("M");
    r.animalAge = QStringLiteral("4");
    r.ownerName = QStringLiteral("Owner");
    r.productionDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    r.effectiveDate = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
    r.QRCodeInformation = QStringLiteral("01#02");
    r.detectCardType = QStringLiteral("4P");
    r.subItemName = QStringLiteral("aPTT;PT;FIB;TT");
    r.testResult = QStringLiteral("30.1;18.2;2.10;20.3");
    r.referenceRange = QStringLiteral("21.0~59.0;15.0~34.0;1.00~3.20;12.0~33.0");
    r.sliderValue = QStringLiteral("0.4;0.3;0.5;0.4");
    r.isValid = true;
    return r;
}

// ---- hand-written Qt SQL ----------------------------------------------------

const char* const kColumns =
    "id, pid, animalType, sampleType, testStartDT, testEndDT, Lot, cardCode, itemName, itemShortName, userName, "
    "visible, animalName, animalSexual, animalAge, ownerName, productionDate, effectiveDate, QRCodeInformation, "
    "detectCardType, testCardType, subItemName, testResult, referenceRange, sliderValue, isSendPlexa, isSendCloud, "
    "isSendLis, isValid, isError, isExpired, daysOfExpired, isImport";

// An invalid time becomes a null string, which is stored as NULL. Valid times become ISO text with
// the largest unit first, so ORDER BY testEndDT on the text is also the order in time.
QString iso(const QDateTime& t) { return t.isValid() ? t.toString(Qt::ISODateWithMs) : QString(); }
// The reverse of iso: NULL reads as an empty string, which parses to an invalid QDateTime again.
QDateTime fromIso(const QVariant& v) { return QDateTime::fromString(v.toString(), Qt::ISODateWithMs); }

// Stores r without its id, so that the database assigns the key, and writes that key back into r.
// When the statement fails, r.id keeps its old value and the result is false.
bool handInsert(QSqlDatabase& db, TestReport& r)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO TestReport (pid, animalType, sampleType, testStartDT, testEndDT, Lot, cardCode, itemName, "
        "itemShortName, userName, visible, animalName, animalSexual, animalAge, ownerName, productionDate, "
        "effectiveDate, QRCodeInformation, detectCardType, testCardType, subItemName, testResult, referenceRange, "
        "sliderValue, isSendPlexa, isSendCloud, isSendLis, isValid, isError, isExpired, daysOfExpired, isImport) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The placeholders have no names, so these 32 binds, positions 0 to 31, must stay in the order
    // of the column list above. A field added in one place only would shift all values after it
    // into the wrong columns.
    int i = 0;
    q.bindValue(i++, r.pid);
    q.bindValue(i++, r.animalType);
    q.bindValue(i++, r.sampleType);
    q.bindValue(i++, iso(r.testStartDT));
    q.bindValue(i++, iso(r.testEndDT));
    q.bindValue(i++, r.Lot);
    q.bindValue(i++, r.cardCode);
    q.bindValue(i++, r.itemName);
    q.bindValue(i++, r.itemShortName);
    q.bindValue(i++, r.userName);
    // The flags are bound as 0 or 1, which is what the visible = :bVisible conditions compare
    // with.
    q.bindValue(i++, int(r.visible));
    q.bindValue(i++, r.animalName);
    q.bindValue(i++, r.animalSexual);
    q.bindValue(i++, r.animalAge);
    q.bindValue(i++, r.ownerName);
    q.bindValue(i++, iso(r.productionDate));
    q.bindValue(i++, iso(r.effectiveDate));
    q.bindValue(i++, r.QRCodeInformation);
    q.bindValue(i++, r.detectCardType);
    q.bindValue(i++, r.testCardType);
    q.bindValue(i++, r.subItemName);
    q.bindValue(i++, r.testResult);
    q.bindValue(i++, r.referenceRange);
    q.bindValue(i++, r.sliderValue);
    q.bindValue(i++, int(r.isSendPlexa));
    q.bindValue(i++, int(r.isSendCloud));
    q.bindValue(i++, int(r.isSendLis));
    q.bindValue(i++, int(r.isValid));
    q.bindValue(i++, int(r.isError));
    q.bindValue(i++, int(r.isExpired));
    q.bindValue(i++, r.daysOfExpired);
    q.bindValue(i++, int(r.isImport));
    if (!q.exec())
        return false;
    r.id = long(q.lastInsertId().toLongLong());
    return true;
}

// Builds a report from the row the query stands on. The values are taken by position in the order
// of kColumns: id at 0, then the other 32 columns up to isImport at 32. A change to kColumns needs
// the same change here.
QSharedPointer<TestReport> handRead(const QSqlQuery& q)
{
    auto r = QSharedPointer<TestReport>::create();
    int i = 0;
    r->id = long(q.value(i++).toLongLong());
    r->pid = q.value(i++).toString();
    r->animalType = q.value(i++).toString();
    r->sampleType = q.value(i++).toString();
    r->testStartDT = fromIso(q.value(i++));
    r->testEndDT = fromIso(q.value(i++));
    r->Lot = q.value(i++).toString();
    r->cardCode = q.value(i++).toString();
    r->itemName = q.value(i++).toString();
    r->itemShortName = q.value(i++).toString();
    r->userName = q.value(i++).toString();
    r->visible = q.value(i++).toBool();
    r->animalName = q.value(i++).toString();
    r->animalSexual = q.value(i++).toString();
    r->animalAge = q.value(i++).toString();
    r->ownerName = q.value(i++).toString();
    r->productionDate = fromIso(q.value(i++));
    r->effectiveDate = fromIso(q.value(i++));
    r->QRCodeInformation = q.value(i++).toString();
    r->detectCardType = q.value(i++).toString();
    r->testCardType = q.value(i++).toInt();
    r->subItemName = q.value(i++).toString();
    r->testResult = q.value(i++).toString();
    r->referenceRange = q.value(i++).toString();
    r->sliderValue = q.value(i++).toString();
    r->isSendPlexa = q.value(i++).toBool();
    r->isSendCloud = q.value(i++).toBool();
    r->isSendLis = q.value(i++).toBool();
    r->isValid = q.value(i++).toBool();
    r->isError = q.value(i++).toBool();
    r->isExpired = q.value(i++).toBool();
    r->daysOfExpired = q.value(i++).toInt();
    r->isImport = q.value(i++).toBool();
    return r;
}

// The clause is appended as it stands and may be empty. COUNT(*) gives a single row, so the ORDER
// BY in kRetention does no harm here. A failed query counts as 0, which makes handRetention delete
// nothing.
long handCount(QSqlDatabase& db, const QString& where)
{
    QSqlQuery q(db);
    // Set before the statement is prepared and run, so that Qt need not keep rows for moving
    // backwards; the rows are read once, from first to last.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TestReport ") + where);
    q.bindValue(QStringLiteral(":bVisible"), 1);
    if (!q.exec() || !q.next())
        return 0;
    return long(q.value(0).toLongLong());
}

// Reads whole reports in the order the clause gives. A failed query gives an empty list, the same
// as a query without matches.
TestReportList handFetch(QSqlDatabase& db, const QString& where)
{
    TestReportList list;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // arg fills in the columns before the clause is appended, so a percent sign in the clause
    // would not be taken for a place marker.
    q.prepare(QStringLiteral("SELECT %1 FROM TestReport ").arg(QLatin1String(kColumns)) + where);
    q.bindValue(QStringLiteral(":bVisible"), 1);
    if (!q.exec())
        return list;
    while (q.next())
        list << handRead(q);
    return list;
}

// Rows with a NULL visible count as visible. The order puts the oldest report first, and both
// retention forms depend on that, since they delete from the front of the list.
const QString kRetention = QStringLiteral("WHERE visible = :bVisible OR visible is null ORDER BY testEndDT");

void handRetention(QSqlDatabase& db, int limit)
{
    // The count comes first so that the full rows are read only when a prune is due; on most
    // inserts this is all the function does.
    if (handCount(db, kRetention) < limit)
        return;
    // Whole reports are read although only their ids are used, because ormRetention fetches whole
    // reports too and the two must do the same work.
    const TestReportList rows = handFetch(db, kRetention);
    // Cuts down to 90 % of the limit, not just below it. With 2000 rows and a limit of 2000, n is
    // 2000 - 1800 = 200, so the next prune is due only after 200 more inserts.
    const long n = long(double(rows.size()) - double(limit) * 0.9);
    QSqlQuery del(db);
    // Prepared once and run again with a new id for each row. No transaction is opened around the
    // loop, so each DELETE commits by itself.
    del.prepare(QStringLiteral("DELETE FROM TestReport WHERE id = ?"));
    for (long i = 0; i < n; ++i) {
        del.bindValue(0, qlonglong(rows.at(int(i))->id));
        del.exec();
    }
}

// ---- the ORM -----------------------------------------------------------------

qx::QxSqlQuery retentionQuery()
{
    // Uses the same clause as the hand-written form, so that both select the same rows in the same
    // order.
    qx::QxSqlQuery q(kRetention);
    q.bind(QStringLiteral(":bVisible"), true);
    return q;
}

// deleteOlderResult without its log lines: the same ORM calls.
void ormRetention(int limit)
{
    // One query object serves both the count and the fetch, so the number tested against the limit
    // and the rows deleted come from the same condition.
    const qx::QxSqlQuery q = retentionQuery();
    long n = 0;
    qx::dao::count<TestReport>(n, q);
    if (n < limit)
        return;
    TestReportList rows;
    qx::dao::fetch_by_query(q, rows);
    // Must stay the same arithmetic as in handRetention; otherwise the two forms would delete
    // different numbers of rows and their times could not be compared.
    const long del = long(double(rows.size()) - double(limit) * 0.9);
    for (long i = 0; i < del; ++i)
        qx::dao::delete_by_id(rows[int(i)]);
}

// A database file with the TestReport table and `rows` reports.
QString prepareFile(const QString& name, int rows)
{
    const QString file = tempDir().path() + QLatin1Char('/') + name;
    // The benchmark library may call a benchmark function several times with growing iteration
    // counts. Removing the file makes each call start from the same rows, not from what the last
    // one left.
    QFile::remove(file);
    // This setting is shared by the whole program: the qx::dao calls after it work on this file
    // until the name is set again. With two files prepared, the last one is the ORM's.
    qx::QxSqlDatabase::getSingleton()->setDatabaseName(file);
    qx::dao::create_table<TestReport>();
    TestReportList list;
    // The reports get the minutes 0 to rows - 1, so with 1999 rows the newest is minute 1998.
    for (int i = 0; i < rows; ++i)
        list << QSharedPointer<TestReport>::create(sampleReport(i));
    qx::dao::insert(list);
    return file;
}

// A plain connection of our own for the hand-written code.
QSqlDatabase handConnection(const QString& file)
{
    const QString name = QStringLiteral("hand_") + QFileInfo(file).baseName();
    // A repeated call of the same benchmark finds its connection already registered, so it is
    // taken up again instead of being added a second time under the same name.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    // Opens the connection anew even when it was taken up again, since prepareFile has deleted and
    // rebuilt the file that it had open before.
    db.open();
    return db;
}

void BM_InsertRetention_Orm(benchmark::State& state)
{
    // One report below the limit, so the first iteration already prunes, and after it each 200th:
    // iterations 1, 201, 401 and so on. The time per iteration is therefore an average over many
    // plain inserts and few prunes.
    prepareFile(QStringLiteral("orm_insert.db"), 1999);
    // Later than all prepared reports, so the new ones are the newest and the prune takes the
    // prepared ones first.
    int minute = 10000;
    for (auto _ : state) {
        TestReport r = sampleReport(minute++);
        qx::dao::insert(r);
        ormRetention(2000);
    }
    // A check on the prunes: the count ends between 1800 and 1999. After 1 iteration it is 1800,
    // after 200 it is 1999, after 201 it is 1800 again.
    state.counters["rows"] = double(qx::dao::count<TestReport>());
}

void BM_InsertRetention_Hand(benchmark::State& state)
{
    // The rows are stored through the ORM here too, outside the timed loop, so both forms start
    // from the same content.
    QSqlDatabase db = handConnection(prepareFile(QStringLiteral("hand_insert.db"), 1999));
    int minute = 10000;
    for (auto _ : state) {
        TestReport r = sampleReport(minute++);
        handInsert(db, r);
        handRetention(db, 2000);
    }
    state.counters["rows"] = double(handCount(db, QString()));
}

// The program's own path, log lines included (standard output silenced).
void BM_InsertRetention_Program(benchmark::State& state)
{
    prepareFile(QStringLiteral("program_insert.db"), 1999);
    // Flushed before descriptor 1 is redirected, so that text already buffered still reaches the
    // real output. The redirection surrounds the whole loop and adds nothing to an iteration.
    std::fflush(stdout);
    const int saved = dup(1);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    int minute = 10000;
    for (auto _ : state) {
        TestReport r = sampleReport(minute++);
        qx::dao::insert(r);
        // The rule holds the condition and the order column of kRetention as separate parts,
        // without the words WHERE and ORDER BY.
        deleteOlderResult<TestReport>(
            2000, RetentionRule {QStringLiteral("visible = :bVisible OR visible is null"), QStringLiteral("testEndDT"),
                                 {{QStringLiteral(":bVisible"), true}}});
    }
    // Log lines still in the buffer must go out while descriptor 1 points to /dev/null; flushed
    // after the dup2 they would appear among the benchmark's results.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(devnull);
}

const QString kReviewWhere = QStringLiteral("WHERE visible = :bVisible");
// Kept apart from the condition because the count must not have it: OFFSET 20 would skip the
// single row of a COUNT(*). Of the minutes 0 to 1999, newest first, this page holds 1979 down to
// 1970.
const QString kReviewPage = QStringLiteral(" ORDER BY testEndDT DESC LIMIT 10 OFFSET 20");

void BM_ReviewPage_Orm(benchmark::State& state)
{
    prepareFile(QStringLiteral("orm_review.db"), 2000);
    for (auto _ : state) {
        // The query objects are built inside the loop, so their construction and binding count as
        // part of the layer's cost.
        qx::QxSqlQuery countQuery(kReviewWhere);
        countQuery.bind(QStringLiteral(":bVisible"), true);
        long n = 0;
        qx::dao::count<TestReport>(n, countQuery);
        qx::QxSqlQuery pageQuery(kReviewWhere + kReviewPage);
        pageQuery.bind(QStringLiteral(":bVisible"), true);
        TestReportList page;
        qx::dao::fetch_by_query(pageQuery, page);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(page.size());
    }
}

void BM_ReviewPage_Hand(benchmark::State& state)
{
    QSqlDatabase db = handConnection(prepareFile(QStringLiteral("hand_review.db"), 2000));
    for (auto _ : state) {
        const long n = handCount(db, kReviewWhere);
        const TestReportList page = handFetch(db, kReviewWhere + kReviewPage);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(page.size());
    }
}

// Both forms in the same iterations, alternating which goes first, so that
// the load of a shared machine falls on both alike; the counters give the
// time of each form per operation and their ratio.
template <class Orm, class Hand>
void paired(benchmark::State& state, Orm orm, Hand hand)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration ormTime {}, handTime {};
    bool ormFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            // True when this pass runs the ORM form. With ormFirst set, pass 0 is the ORM and pass
            // 1 the hand-written form; with it cleared, the passes swap.
            const bool runOrm = (k == 0) == ormFirst;
            // Each form is timed by its own clock readings, because the library's time for an
            // iteration covers both together.
            const auto t0 = Clock::now();
            if (runOrm)
                orm();
            else
                hand();
            (runOrm ? ormTime : handTime) += Clock::now() - t0;
        }
        ormFirst = !ormFirst;
    }
    const double n = double(state.iterations());
    const double ormUs = std::chrono::duration<double, std::micro>(ormTime).count() / n;
    const double handUs = std::chrono::duration<double, std::micro>(handTime).count() / n;
    state.counters["orm_us"] = ormUs;
    state.counters["hand_us"] = handUs;
    // Above 1 the ORM is the slower form; 1.5 means it takes half as long again.
    state.counters["ratio"] = handUs > 0 ? ormUs / handUs : 0;
}

void BM_InsertRetention_Paired(benchmark::State& state)
{
    prepareFile(QStringLiteral("paired_orm_insert.db"), 1999);
    QSqlDatabase db = handConnection(prepareFile(QStringLiteral("paired_hand_insert.db"), 1999));
    // Preparing the second file left the ORM pointing at the hand-written form's database. Without
    // this line both forms would write to that one file.
    qx::QxSqlDatabase::getSingleton()->setDatabaseName(tempDir().path() + QStringLiteral("/paired_orm_insert.db"));
    // Separate counters that advance in step, so both forms store the same reports and prune in
    // the same iterations.
    int ormMinute = 10000, handMinute = 10000;
    paired(
        state,
        [&] {
            TestReport r = sampleReport(ormMinute++);
            qx::dao::insert(r);
            ormRetention(2000);
        },
        [&] {
            TestReport r = sampleReport(handMinute++);
            handInsert(db, r);
            handRetention(db, 2000);
        });
}

void BM_ReviewPage_Paired(benchmark::State& state)
{
    // The hand-written form's file is prepared first, so that the ORM is left on its own file and
    // its name need not be set again.
    QSqlDatabase db = handConnection(prepareFile(QStringLiteral("paired_hand_review.db"), 2000));
    prepareFile(QStringLiteral("paired_orm_review.db"), 2000);
    paired(
        state,
        [] {
            qx::QxSqlQuery countQuery(kReviewWhere);
            countQuery.bind(QStringLiteral(":bVisible"), true);
            long n = 0;
            qx::dao::count<TestReport>(n, countQuery);
            qx::QxSqlQuery pageQuery(kReviewWhere + kReviewPage);
            pageQuery.bind(QStringLiteral(":bVisible"), true);
            TestReportList page;
            qx::dao::fetch_by_query(pageQuery, page);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(page.size());
        },
        [&] {
            const long n = handCount(db, kReviewWhere);
            const TestReportList page = handFetch(db, kReviewWhere + kReviewPage);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(page.size());
        });
}

} // namespace

BENCHMARK(BM_InsertRetention_Paired)->Unit(benchmark::kMicrosecond)->MinTime(4.0);
BENCHMARK(BM_ReviewPage_Paired)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_InsertRetention_Orm)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_InsertRetention_Hand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_InsertRetention_Program)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_ReviewPage_Orm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReviewPage_Hand)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set once for all benchmarks; prepareFile changes only the file name.
    qx::QxSqlDatabase::getSingleton()->setDriverName(QStringLiteral("QSQLITE"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Closes the ORM's connections while the application object still exists and before the
    // temporary folder is removed at exit.
    qx::QxSqlDatabase::closeAllDatabases();
    return 0;
}
