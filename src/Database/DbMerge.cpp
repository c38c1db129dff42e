#include "Database/Database.h"
#include "Database/DatabaseInternal.h"
#include "Database/QCReport.h"
#include "Database/QRCodeTable.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>

#include <cstdio>

namespace {

const QString kMainName = QStringLiteral("TQ310.db");
const QString kLegacyName = QStringLiteral("TQ310_ES.db");

// Everything copied from the legacy file.
struct LegacyRecords
{
    QList<QSharedPointer<TestReport>> tests;
    QList<QSharedPointer<QCReport>> qcs;
    QList<QSharedPointer<ReferenceRangeTable>> ranges;
    QList<QSharedPointer<DeviceSelfCheckReport>> selfChecks;
    QList<QSharedPointer<FaultInfoTable>> faults;
    QList<QSharedPointer<QRCodeTable>> codes;
};

// The columns of each table that the legacy file had (its copy holds the
// program's every column, the others null).
using LegacyColumns = QHash<QString, QStringList>;

// The rows of a legacy table as they are: columns the legacy schema lacks
// keep the constructed values.
template <class T>
bool readLegacy(const LegacyColumns& columns, const QString& table, QList<QSharedPointer<T>>& list,
                const QString& errorText, const QString& countText)
{
    QStringList read = columns.value(table);
    if (read.isEmpty())
        read << qx::QxClass<T>::getSingleton()->key()->getName();
    const QSqlError e = qx::dao::execute_query(
        qx::QxSqlQuery(QStringLiteral("SELECT %1 FROM %2").arg(read.join(QStringLiteral(", ")), table)), list);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", errorText + e.text());
        return false;
    }
    if (!countText.isEmpty())
        LOG_INFO("sql", countText + QString::number(list.size()));
    return true;
}

bool readAll(const LegacyColumns& c, LegacyRecords& r)
{
    return readLegacy(c, QStringLiteral("TestReport"), r.tests, QStringLiteral("query TestReport:"),
                      QStringLiteral("query TestReport count:"))
        && readLegacy(c, QStringLiteral("QCReport"), r.qcs, QStringLiteral("query QCReport:"), QString())
        && readLegacy(c, QStringLiteral("ReferenceRangeTable"), r.ranges, QStringLiteral("query ReferenceRangeTable:"),
                      QStringLiteral("query ReferenceRangeTable count:"))
        && readLegacy(c, QStringLiteral("DeviceSelfCheckReport"), r.selfChecks,
                      QStringLiteral("query DeviceSelfCheckReport:"), QStringLiteral("query DeviceSelfCheckReport count:"))
        && readLegacy(c, QStringLiteral("FaultInfoTable"), r.faults, QStringLiteral("query FaultInfoTable:"),
                      QStringLiteral("query FaultInfoTable count:"))
        && readLegacy(c, QStringLiteral("QRCodeTable"), r.codes, QStringLiteral("query QRCodeTable:"),
                      QStringLiteral("query QRCodeTable count:"));
}

template <class L>
bool insertList(L& list, QSqlDatabase& db, const QString& errorText)
{
    const QSqlError e = qx::dao::insert(list, &db);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", errorText + e.text());
        return false;
    }
    return true;
}

// The six inserts; the caller holds the transaction. The self-check runs
// get new keys, so each fault is pointed at the new key of its own run (a
// fault whose run is not in the legacy file points at none).
bool insertAll(LegacyRecords& r, QSqlDatabase& db)
{
    if (!insertList(r.tests, db, QStringLiteral("insert TestReport:"))
        || !insertList(r.qcs, db, QStringLiteral("insert QCReport:")))
        return false;
    deleteTable(QStringLiteral("ReferenceRangeTable"), db);
    if (!insertList(r.ranges, db, QStringLiteral("insert ReferenceRangeTable:")))
        return false;

    QList<long> legacyKeys;
    for (const auto& s : qAsConst(r.selfChecks))
        legacyKeys << s->check_id;
    if (!insertList(r.selfChecks, db, QStringLiteral("insert DeviceSelfCheckReport:")))
        return false;
    QHash<long, long> newKey;
    for (int i = 0; i < r.selfChecks.size(); ++i)
        newKey.insert(legacyKeys.at(i), r.selfChecks.at(i)->check_id);
    for (auto& f : r.faults) {
        if (!f->check_id)
            continue;
        const auto it = newKey.constFind(f->check_id->check_id);
        if (it == newKey.constEnd())
            f->check_id.reset();
        else
            f->check_id->check_id = it.value();
    }
    return insertList(r.faults, db, QStringLiteral("insert FaultInfoTable:"))
        && insertList(r.codes, db, QStringLiteral("insert QRCodeTable:"));
}

enum class Merge {
    Done,
    ReadFailed,  // the legacy file's copy could not be read: trying again reads the same
    WriteFailed, // the main file was not written: the next start tries again
};

// Steps 5 to 8 on the writing connection.
Merge copyInto(const QString& mainFile, const LegacyColumns& columns)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(mainFile);
    if (!db.open()) {
        LOG_INFO("sql", QStringLiteral("db1 open false"));
        return Merge::WriteFailed;
    }
    updageDbTable(db);
    LegacyRecords records;
    Merge done = readAll(columns, records) ? Merge::Done : Merge::ReadFailed;
    if (done == Merge::Done && !db.transaction()) {
        // One transaction: a failure leaves the main file as it was.
        LOG_INFO("sql", QStringLiteral("mergeDb transaction:") + db.lastError().text());
        done = Merge::WriteFailed;
    }
    if (done == Merge::Done) {
        if (!insertAll(records, db)) {
            done = Merge::WriteFailed;
        } else if (!db.commit()) {
            LOG_INFO("sql", QStringLiteral("mergeDb commit:") + db.lastError().text());
            done = Merge::WriteFailed;
        }
        if (done != Merge::Done)
            db.rollback();
    }
    db.close();
    return done;
}

// A legacy file no start can merge goes out of the way once, unread, so
// the next start is a normal one.
void setAside(const QString& legacyFile)
{
    const QString aside = legacyFile + QStringLiteral(".unmerged");
    if (std::rename(QFile::encodeName(legacyFile).constData(), QFile::encodeName(aside).constData()) == 0) {
        LOG_INFO("sql", kLegacyName + QStringLiteral(" set aside as ") + aside);
    } else {
        LOG_INFO("sql", QStringLiteral("set aside ") + legacyFile + QStringLiteral(" failed, removed"));
        QFile::remove(legacyFile);
    }
}

} // namespace

bool deleteTable(QString table, QSqlDatabase& db)
{
    const QString sql = QStringLiteral("DELETE FROM %1;").arg(table);
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        LOG_INFO("sql", QStringLiteral("exec") + sql + QStringLiteral("failed"));
        return false;
    }
    return true;
}

void mergeDb()
{
    const QString folder = dbFolder();
    const QString mainFile = folder + kMainName;
    const QString legacyFile = folder + kLegacyName;
    if (!QFile::exists(legacyFile)) {
        LOG_INFO("sql", kLegacyName + QStringLiteral(" not exist"));
        return;
    }
    bool known = false;
    const bool english = dbIsEnLanguage(known);
    if (!known) {
        // Deciding without the language could delete records: wait for a start that knows it.
        LOG_INFO("sql", QStringLiteral("mergeDb: UI language unknown, ") + kLegacyName + QStringLiteral(" kept"));
        return;
    }
    if (!english) {
        LOG_INFO("sql", QStringLiteral("curLan!= ES"));
        if (!QFile::remove(legacyFile))
            LOG_INFO("sql", QStringLiteral("remove ") + legacyFile + QStringLiteral(" failed"));
        return;
    }
    LOG_INFO("sql", QStringLiteral("mergeDb ") + kLegacyName);
    // The merge reads a copy the program made of the legacy file, bounded
    // before a row is read (its size too: what passes fits in memory); a
    // file that cannot be copied or read is set aside once.
    const QString copyFile = folder + kLegacyName + QStringLiteral(".copy");
    const CopiedDatabase copy = copyIntoProgramDatabase(legacyFile, copyFile, CopiedFile::Legacy);
    if (!copy.problem.isEmpty()) {
        LOG_INFO("sql", QStringLiteral("mergeDb copy: ") + copy.problem);
        if (!copy.writeFailed)
            setAside(legacyFile);
        // else the legacy file is whole: the next start tries again
        return;
    }
    qx::QxSqlDatabase* settings = qx::QxSqlDatabase::getSingleton();
    settings->setDriverName(QStringLiteral("QSQLITE"));
    settings->setDatabaseName(copyFile);
    settings->setVerifyOffsetRelation(true);

    const Merge merged = copyInto(mainFile, copy.columns);
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    // Whatever happened, no connection stays on the legacy file's copy.
    qx::QxSqlDatabase::closeAllDatabases();
    QFile::remove(copyFile);
    if (merged == Merge::ReadFailed)
        setAside(legacyFile);
    if (merged != Merge::Done)
        return;
    if (!QFile::remove(legacyFile)) {
        LOG_INFO("sql", QStringLiteral("remove ") + legacyFile + QStringLiteral(" failed"));
        // Out of the way at least, so the next start cannot copy it again.
        QFile::rename(legacyFile, legacyFile + QStringLiteral(".merged"));
    }
}
