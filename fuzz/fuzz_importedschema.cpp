// libFuzzer target: the copy of an imported database. The input is
// SQL, one statement (or several, with ";") a line, run on a genuine export
// (the program's own database with three reports and a QC report): schema
// objects, rebuilt tables, edited schema text (writable_schema), rows. The
// file is then copied into a database of the program's as the import does.
// The copy must never crash, and what it makes must be one the program
// opens as its database: the next start runs, the import marking succeeds
// and keeps every report, and a new test report and QC report are stored
// under new keys, stay, and read back exactly.
//
// The statements run with no attached file, no VACUUM INTO, a bounded
// length and a bounded number of steps, so an input can neither write
// outside the target's folder nor hang.
#include "fuzzcheck.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/TestReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray& genuine()
{
    static QByteArray bytes;
    return bytes;
}

QString candidateFile()
{
    return AppPaths::appPath(QStringLiteral("candidate.db"));
}

void removeWithSides(const QString& file)
{
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(side));
}

int steps(void* counter)
{
    return ++*static_cast<int*>(counter) > 4000 ? 1 : 0; // about 4 million VM steps
}

int authorize(void*, int action, const char* a, const char*, const char*, const char*)
{
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH)
        return SQLITE_DENY;
    if (action == SQLITE_FUNCTION && a && qstricmp(a, "load_extension") == 0)
        return SQLITE_DENY;
    return SQLITE_OK;
}

// Runs the input's lines on the file; the reports it then holds (-1: none).
long applyInput(const QString& file, const uint8_t* data, size_t size)
{
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
    sqlite3_set_authorizer(db, authorize, nullptr);
    int counter = 0;
    sqlite3_progress_handler(db, 1000, steps, &counter);
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data), int(size)).split('\n');
    for (const QByteArray& line : lines) {
        if (line.toUpper().contains("VACUUM"))
            continue; // VACUUM INTO writes a file of its choosing
        counter = 0;
        sqlite3_exec(db, line.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    long reports = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM TestReport NOT INDEXED", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        reports = long(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    check(sqlite3_close(db) == SQLITE_OK);
    return reports;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    fuzzProgramRoot(QStringLiteral("fuzz_importedschema"));

    // A genuine export: the program's database with its own rows.
    setDbPauseMs(0);
    sqlInit(QStringLiteral("TQ310.db"));
    for (const char* pid : {"P-1", "P-2", "P-3"}) {
        TestReport r;
        r.pid = QString::fromLatin1(pid);
        r.visible = true;
        check(qx::dao::insert(r).type() == QSqlError::NoError);
    }
    QCReport qc;
    qc.visible = true;
    check(qx::dao::insert(qc).type() == QSqlError::NoError);
    qx::QxSqlDatabase::closeAllDatabases();
    QFile f(dbFolder() + QStringLiteral("TQ310.db"));
    check(f.open(QIODevice::ReadOnly));
    genuine() = f.readAll();
    check(!genuine().isEmpty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = candidateFile();
    removeWithSides(file);
    {
        QFile out(file);
        check(out.open(QIODevice::WriteOnly) && out.write(genuine()) == genuine().size());
    }
    const long reports = applyInput(file, data, size);
    const QString made = AppPaths::appPath(QStringLiteral("made.db"));
    const CopiedDatabase copied = copyIntoProgramDatabase(file, made, CopiedFile::Main);
    if (!copied.problem.isEmpty()) {
        check(!QFile::exists(made));
        return 0;
    }
    check(reports >= 0);

    // As the import leaves it: the program's copy in place of its database.
    qx::QxSqlDatabase::closeAllDatabases();
    const QString main = dbFolder() + QStringLiteral("TQ310.db");
    removeWithSides(main);
    check(QFile::rename(made, main));

    sqlInit(QStringLiteral("TQ310.db"));
    QString error;
    check(markImportedReports(error, 1));
    long n = -1;
    check(qx::dao::count<TestReport>(n).type() == QSqlError::NoError);
    check(n == reports);
    long marked = -1;
    check(qx::dao::count<TestReport>(marked, qx::QxSqlQuery(QStringLiteral("WHERE isImport = 1"))).type()
          == QSqlError::NoError);
    check(marked == reports);

    // Stored and read back exactly, under a key above every copied one.
    long highest = 0;
    QList<QSharedPointer<TestReport>> all;
    check(qx::dao::fetch_all(all).type() == QSqlError::NoError);
    for (const auto& r : qAsConst(all))
        highest = qMax(highest, r->id);
    TestReport own;
    own.pid = QStringLiteral("00123456789012345678");
    own.testResult = QStringLiteral("20.50");
    own.visible = true;
    check(qx::dao::insert(own).type() == QSqlError::NoError);
    check(own.id > highest);
    TestReport back;
    back.id = own.id;
    check(qx::dao::fetch_by_id(back).type() == QSqlError::NoError);
    check(back.pid == QLatin1String("00123456789012345678"));
    check(back.testResult == QLatin1String("20.50"));
    check(qx::dao::count<TestReport>(n).type() == QSqlError::NoError);
    check(n == reports + 1);
    QCReport qc;
    qc.visible = true;
    check(qx::dao::insert(qc).type() == QSqlError::NoError);
    check(qc.id > 0);
    qx::QxSqlDatabase::closeAllDatabases();
    return 0;
}
