// A database file from outside (an export on a stick, a legacy file) never
// becomes the program's database as it is. Its schema could hold what no
// comparison sees: a declared type that turns every later sample ID into a
// number, an index whose contents hide reports, a sequence at its end. So
// the program makes a new file with its own statements and copies in only
// the values of its own columns.

#include "Database/Database.h"
#include "Database/DatabaseInternal.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

const qint64 kMaxCopiedRows = 200000;
const qint64 kMaxCopiedKey = 1000000000;
const qint64 kMaxCopiedValueBytes = 64 * 1024;
const qint64 kMaxMergedRows = 200000;
const qint64 kMaxMergedBytes = 8 * 1024 * 1024;

namespace {

// The tables the legacy merge reads.
bool legacyNeeds(const QString& table)
{
    static const QStringList tables {QStringLiteral("TestReport"),          QStringLiteral("QCReport"),
                                     QStringLiteral("ReferenceRangeTable"),  QStringLiteral("DeviceSelfCheckReport"),
                                     QStringLiteral("FaultInfoTable"),       QStringLiteral("QRCodeTable")};
    return tables.contains(table);
}

class Copier
{
public:
    Copier(QSqlDatabase db, const QString& from) : m_from(from), m_db(db), m_q(db) { m_q.setForwardOnly(true); }

    // The new file's tables filled from src; false with problem set.
    bool copyAll(CopiedFile kind, CopiedDatabase& out)
    {
        if (!exec(QStringLiteral("PRAGMA trusted_schema = OFF"), out, true))
            return false;
        const QString own = createProgramTables(m_db);
        if (!own.isEmpty())
            return fail(out, QStringLiteral("create: ") + own, true);
        // Read-only, by a name the statement cannot change.
        m_q.prepare(QStringLiteral("ATTACH DATABASE ? AS src"));
        m_q.addBindValue(QUrl::fromLocalFile(m_from).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
        if (!m_q.exec())
            return fail(out, QStringLiteral("attach: ") + m_q.lastError().text(), false);
        m_q.finish();

        // A version step reads a column of an older schema that the
        // program no longer declares: an older file keeps it for that step.
        int version = -1;
        if (!sourceVersion(version, out))
            return false;

        if (!m_db.transaction())
            return fail(out, QStringLiteral("transaction: ") + m_db.lastError().text(), true);
        qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
        for (long i = 0; all && i < all->count(); ++i) {
            qx::IxClass* cls = all->getByIndex(i);
            if (cls && dbIsRecordClass(cls) && !copyTable(cls, kind, version, out)) {
                m_db.rollback();
                return false;
            }
        }
        if (!m_db.commit()) {
            m_db.rollback();
            return fail(out, QStringLiteral("commit: ") + m_db.lastError().text(), true);
        }
        exec(QStringLiteral("DETACH DATABASE src"), out, false);
        return out.problem.isEmpty();
    }

private:
    const QString m_from;
    QSqlDatabase m_db;
    QSqlQuery m_q;
    // What the legacy merge will read, so far.
    qint64 m_mergedRows = 0;
    qint64 m_mergedBytes = 0;

    static bool fail(CopiedDatabase& out, const QString& problem, bool write)
    {
        out.problem = problem;
        out.writeFailed = write;
        return false;
    }

    bool exec(const QString& sql, CopiedDatabase& out, bool write)
    {
        if (!m_q.exec(sql))
            return fail(out, sql + QStringLiteral(": ") + m_q.lastError().text(), write);
        m_q.finish();
        return true;
    }

    // One number from a statement on src.
    bool number(const QString& sql, qint64& value, CopiedDatabase& out)
    {
        if (!m_q.exec(sql) || !m_q.next())
            return fail(out, sql + QStringLiteral(": ") + m_q.lastError().text(), false);
        value = m_q.value(0).toLongLong();
        m_q.finish();
        return true;
    }

    // The file's name of the program's table (names ignore ASCII case);
    // empty when it has none.
    bool sourceTable(const QString& table, QString& name, CopiedDatabase& out)
    {
        m_q.prepare(QStringLiteral("SELECT name FROM src.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        m_q.addBindValue(table);
        if (!m_q.exec())
            return fail(out, table + QStringLiteral(": ") + m_q.lastError().text(), false);
        name = m_q.next() ? m_q.value(0).toString() : QString();
        m_q.finish();
        return true;
    }

    bool sourceColumns(const QString& name, QStringList& columns, CopiedDatabase& out)
    {
        if (!m_q.exec(QStringLiteral("PRAGMA src.table_info(%1)").arg(dbQuoted(name))))
            return fail(out, name + QStringLiteral(": ") + m_q.lastError().text(), false);
        while (m_q.next())
            columns << m_q.value(1).toString();
        m_q.finish();
        return true;
    }

    // The version the next start's upgrade starts from: -1 when the file
    // has no version row (the start then writes the current one).
    bool sourceVersion(int& version, CopiedDatabase& out)
    {
        QString name;
        if (!sourceTable(QStringLiteral("Version"), name, out))
            return false;
        QStringList columns;
        if (name.isEmpty() || !sourceColumns(name, columns, out))
            return out.problem.isEmpty();
        if (!columns.contains(QStringLiteral("version"), Qt::CaseInsensitive))
            return true;
        if (!m_q.exec(QStringLiteral("SELECT version FROM src.%1 NOT INDEXED ORDER BY rowid LIMIT 1").arg(dbQuoted(name))))
            return fail(out, QStringLiteral("Version: ") + m_q.lastError().text(), false);
        if (m_q.next())
            version = m_q.value(0).toString().toInt();
        m_q.finish();
        return true;
    }

    bool copyTable(qx::IxClass* cls, CopiedFile kind, int version, CopiedDatabase& out)
    {
        const QString table = cls->getName();
        QString name;
        if (!sourceTable(table, name, out))
            return false;
        if (name.isEmpty()) {
            if (kind == CopiedFile::Legacy && legacyNeeds(table))
                return fail(out, QStringLiteral("no table ") + table, false);
            return true;
        }
        const QString from = QStringLiteral("src.%1 NOT INDEXED").arg(dbQuoted(name));
        qint64 rows = 0;
        if (!number(QStringLiteral("SELECT COUNT(*) FROM ") + from, rows, out))
            return false;
        if (rows > kMaxCopiedRows)
            return fail(out, QStringLiteral("%1: %2 rows").arg(table).arg(rows), false);
        QStringList sourceNames;
        if (!sourceColumns(name, sourceNames, out))
            return false;
        const auto inSource = [&sourceNames](const QString& column) {
            for (const QString& s : qAsConst(sourceNames))
                if (s.compare(column, Qt::CaseInsensitive) == 0)
                    return s;
            return QString();
        };

        QStringList to, select;
        const qx::IxDataMemberX* members = cls->getDataMemberX();
        for (long m = 0; members && m < members->count(); ++m) {
            const qx::IxDataMember* member = members->get(m);
            if (!member || !member->hasColumn())
                continue;
            const QString source = inSource(member->getName());
            if (source.isEmpty())
                continue;
            if (member->getIsPrimaryKey()) {
                const QString key = dbQuoted(source);
                qint64 outside = 0;
                if (!number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE typeof(%2) <> 'integer' OR %2 < 1 OR %2 > %3")
                                .arg(from, key)
                                .arg(kMaxCopiedKey),
                            outside, out))
                    return false;
                if (outside > 0)
                    return fail(out, QStringLiteral("%1: %2 keys outside 1 to %3").arg(table).arg(outside).arg(kMaxCopiedKey),
                                false);
            }
            to << member->getName();
            select << dbQuoted(source);
        }
        out.columns.insert(table, to);
        if (kind == CopiedFile::Main && version >= 0) {
            for (const StepColumn& step : columnsStepsRead()) {
                const QString source = inSource(QLatin1String(step.column));
                if (table != QLatin1String(step.table) || version >= step.step || source.isEmpty()
                    || to.contains(QLatin1String(step.column), Qt::CaseInsensitive))
                    continue;
                if (!exec(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3")
                              .arg(table, QLatin1String(step.column), QLatin1String(step.type)),
                          out, true))
                    return false;
                to << QLatin1String(step.column);
                select << dbQuoted(source);
            }
        }
        if (to.isEmpty())
            return true;
        if (!lengthsFit(table, from, to, select, kind == CopiedFile::Legacy && legacyNeeds(table) ? rows : -1, out))
            return false;
        // The key's order: new rows of the program's own follow the copied.
        return exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                        .arg(table, to.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")), from),
                    out, true)
            && storedValuesFit(cls, to, out);
    }

    // Every value of the columns to be copied (select, copied as to) within
    // kMaxCopiedValueBytes as stored, measured by SQLite: no value reaches
    // the program. merged (the table's rows, or -1) counts the table among
    // what the merge reads.
    bool lengthsFit(const QString& table, const QString& from, const QStringList& to, const QStringList& select,
                    qint64 merged, CopiedDatabase& out)
    {
        QStringList longest;
        for (const QString& column : select)
            longest << QStringLiteral("MAX(length(CAST(%1 AS BLOB)))").arg(column);
        if (merged >= 0) {
            QStringList total;
            for (const QString& column : select)
                total << QStringLiteral("TOTAL(length(CAST(%1 AS BLOB)))").arg(column);
            longest << total.join(QStringLiteral(" + "));
        }
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(longest.join(QStringLiteral(", ")), from);
        if (!m_q.exec(sql) || !m_q.next())
            return fail(out, table + QStringLiteral(": ") + m_q.lastError().text(), false);
        QString over;
        for (int i = 0; i < to.size() && over.isEmpty(); ++i)
            if (m_q.value(i).toLongLong() > kMaxCopiedValueBytes)
                over = QStringLiteral("%1.%2: a value of %3 bytes, over %4")
                           .arg(table, to.at(i))
                           .arg(m_q.value(i).toLongLong())
                           .arg(kMaxCopiedValueBytes);
        const qint64 bytes = merged >= 0 ? qint64(m_q.value(to.size()).toDouble()) : 0;
        m_q.finish();
        if (!over.isEmpty())
            return fail(out, over, false);
        if (merged < 0)
            return true;
        m_mergedRows += merged;
        m_mergedBytes += bytes;
        if (m_mergedRows > kMaxMergedRows || m_mergedBytes > kMaxMergedBytes)
            return fail(out,
                        QStringLiteral("the merge would read %1 rows, %2 bytes of values (up to %3, %4)")
                            .arg(m_mergedRows)
                            .arg(m_mergedBytes)
                            .arg(kMaxMergedRows)
                            .arg(kMaxMergedBytes),
                        false);
        return true;
    }

    // The copied rows of cls, as the program's own columns hold them, hold
    // only what the program stores: a whole number of a column with a
    // stored range (a kind, a level, a flag, a count of decimals) within
    // it, a float finite as a float, and a reference range in the order its
    // settings page keeps (lowwerLimit <= lowwerReference < upperReference
    // <= upperLimit). NULL is a row older than its column, except where a
    // range needs its four numbers.
    bool storedValuesFit(const qx::IxClass* cls, const QStringList& to, CopiedDatabase& out)
    {
        const QString table = cls->getName();
        QStringList rules, names;
        const qx::IxDataMemberX* members = cls->getDataMemberX();
        for (long m = 0; members && m < members->count(); ++m) {
            const qx::IxDataMember* member = members->get(m);
            if (!member || !member->hasColumn() || member->getIsPrimaryKey() || !to.contains(member->getName()))
                continue;
            const QString column = dbQuoted(member->getName());
            qlonglong first = 0, last = 0;
            if (member->storedRange(first, last)) {
                rules << QStringLiteral("%1 IS NOT NULL AND (typeof(%1) <> 'integer' OR %1 < %2 OR %1 > %3)")
                             .arg(column)
                             .arg(first)
                             .arg(last);
                names << QStringLiteral("%1 outside %2 to %3").arg(member->getName()).arg(first).arg(last);
            } else if (member->getSqlType() == QLatin1String("FLOAT")) {
                rules << QStringLiteral("%1 IS NOT NULL AND NOT %2").arg(column, finiteFloat(column));
                names << member->getName() + QStringLiteral(" not a finite float");
            }
        }
        if (table == QLatin1String("ReferenceRangeTable")) {
            const QString lowerLimit = dbQuoted(QStringLiteral("lowwerLimit"));
            const QString lower = dbQuoted(QStringLiteral("lowwerReference"));
            const QString upper = dbQuoted(QStringLiteral("upperReference"));
            const QString upperLimit = dbQuoted(QStringLiteral("upperLimit"));
            // Each is a finite float or NULL by the rule of its column above;
            // a NULL is no range the program writes.
            rules << QStringLiteral("NOT COALESCE(%1 <= %2 AND %2 < %3 AND %3 <= %4, 0)")
                         .arg(lowerLimit, lower, upper, upperLimit);
            names << QStringLiteral("a range not within its limits");
        }
        if (rules.isEmpty())
            return true;
        QStringList counts;
        for (const QString& rule : qAsConst(rules))
            counts << QStringLiteral("TOTAL(%1)").arg(rule);
        const QString sql = QStringLiteral("SELECT %1 FROM main.%2").arg(counts.join(QStringLiteral(", ")), table);
        if (!m_q.exec(sql) || !m_q.next())
            return fail(out, table + QStringLiteral(": ") + m_q.lastError().text(), true);
        QString problem;
        for (int i = 0; i < rules.size() && problem.isEmpty(); ++i)
            if (m_q.value(i).toDouble() > 0)
                problem = QStringLiteral("%1: %2 rows with %3").arg(table).arg(m_q.value(i).toLongLong()).arg(names.at(i));
        m_q.finish();
        return problem.isEmpty() || fail(out, problem, false);
    }

    // A stored number (not a text, not NULL) that a float holds as a
    // finite value: NaN reaches SQLite only as a text, infinity as a real.
    static QString finiteFloat(const QString& column)
    {
        return QStringLiteral("(typeof(%1) IN ('integer', 'real') AND %1 BETWEEN -3.4028234663852886e38 AND "
                              "3.4028234663852886e38)")
            .arg(column);
    }
};

} // namespace

bool removeDatabaseFile(const QString& file)
{
    bool ok = true;
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        if (QFile::exists(file + QLatin1String(side)))
            ok = QFile::remove(file + QLatin1String(side)) && ok;
    return ok;
}

CopiedDatabase copyIntoProgramDatabase(const QString& from, const QString& to, CopiedFile kind)
{
    CopiedDatabase out;
    // Before a row is read: code, rules and indexes of its own are refused,
    // and for the main file the program's tables and keys must be there.
    out.problem = readOnlyDatabaseProblem(
        from, kind == CopiedFile::Main ? std::function<QString(QSqlDatabase)>(schemaProblem)
                                       : std::function<QString(QSqlDatabase)>(foreignSchemaProblem));
    if (!out.problem.isEmpty())
        return out;
    if (!removeDatabaseFile(to)) {
        out.problem = QStringLiteral("cannot remove ") + to;
        out.writeFailed = true;
        return out;
    }
    static QAtomicInt serial;
    const QString name = QStringLiteral("db_copy_%1").arg(serial.fetchAndAddOrdered(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(to);
        // The attached file is named by a URI, so it opens read-only.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!db.open()) {
            out.problem = QStringLiteral("open: ") + db.lastError().text();
            out.writeFailed = true;
        } else {
            Copier(db, from).copyAll(kind, out);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!out.problem.isEmpty())
        removeDatabaseFile(to);
    return out;
}
