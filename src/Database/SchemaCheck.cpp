// What a database file from outside may hold beyond its rows: only what the
// program itself creates. A trigger, a view, an index or a column rule of a
// file would act on every later write of the program (a trigger deleting
// the imported reports at their marking, a NOT NULL column refusing every
// new result), so the schema is compared with the program's own, made fresh
// in memory by the program's own statements.

#include "Database/Database.h"
#include "Database/DatabaseInternal.h"

#include <QAtomicInt>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// ---- A small SQL tokenizer --------------------------------------------------
// Enough of SQLite's lexer for stored CREATE TABLE texts: quoted strings and
// identifiers stay one token, comments and blanks go.

struct Token
{
    enum Kind { Word, Identifier, String, Number, Punct } kind;
    QString text; // a word upper-cased; an identifier or string unquoted
    QString raw;  // a word as written
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f; }

// False when a quote or a comment does not end.
bool tokenize(const QString& sql, QList<Token>& out)
{
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    return false;
                if (sql.at(j) == close) {
                    // A doubled quote is one quote character (not in [...]).
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        text += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += sql.at(j++);
            }
            out << Token {c == QLatin1Char('\'') ? Token::String : Token::Identifier, text, QString()};
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            int j = i;
            while (j < n
                   && (isWordChar(sql.at(j)) || sql.at(j) == QLatin1Char('.')
                       || ((sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-'))
                           && (sql.at(j - 1) == QLatin1Char('e') || sql.at(j - 1) == QLatin1Char('E')))))
                ++j;
            out << Token {Token::Number, sql.mid(i, j - i), QString()};
            i = j;
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            out << Token {Token::Word, sql.mid(i, j - i).toUpper(), sql.mid(i, j - i)};
            i = j;
        } else {
            out << Token {Token::Punct, QString(c), QString()};
            ++i;
        }
    }
    return true;
}

bool isWord(const QList<Token>& t, int i, const char* word)
{
    return i < t.size() && t.at(i).kind == Token::Word && t.at(i).text == QLatin1String(word);
}
bool isPunct(const QList<Token>& t, int i, char c)
{
    return i < t.size() && t.at(i).kind == Token::Punct && t.at(i).text == QLatin1Char(c);
}

// ---- A stored CREATE TABLE text -----------------------------------------------

struct Column
{
    QString name;
    QList<Token> rules; // everything after the column's type
};

struct TableText
{
    QList<Column> columns;
    int tableRules = 0;   // PRIMARY KEY (...), UNIQUE (...), CHECK, FOREIGN KEY
    QList<Token> options; // WITHOUT ROWID, STRICT
};

bool startsColumnRule(const Token& t)
{
    static const QSet<QString> words {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("NOT"),
                                      QStringLiteral("NULL"),       QStringLiteral("UNIQUE"),  QStringLiteral("CHECK"),
                                      QStringLiteral("DEFAULT"),    QStringLiteral("COLLATE"), QStringLiteral("REFERENCES"),
                                      QStringLiteral("GENERATED"),  QStringLiteral("AS")};
    return t.kind == Token::Word && words.contains(t.text);
}

// Why the text is no plain CREATE TABLE with a column list; empty when it is.
QString parseTable(const QString& sql, TableText& table)
{
    QList<Token> t;
    if (!tokenize(sql, t))
        return QStringLiteral("unreadable statement");
    int open = -1;
    for (int i = 0; i < t.size() && open < 0; ++i) {
        if (isWord(t, i, "VIRTUAL"))
            return QStringLiteral("a virtual table");
        if (isPunct(t, i, '('))
            open = i;
    }
    if (!isWord(t, 0, "CREATE") || open < 0)
        return QStringLiteral("no column list");
    QList<QList<Token>> defs {{}};
    int depth = 0;
    int i = open + 1;
    for (; i < t.size(); ++i) {
        if (isPunct(t, i, '('))
            ++depth;
        else if (isPunct(t, i, ')') && depth-- == 0)
            break;
        if (depth == 0 && isPunct(t, i, ','))
            defs << QList<Token>();
        else
            defs.last() << t.at(i);
    }
    if (i >= t.size())
        return QStringLiteral("column list not closed");
    table.options = t.mid(i + 1);
    for (const QList<Token>& d : qAsConst(defs)) {
        if (d.isEmpty())
            return QStringLiteral("empty column");
        const Token& first = d.first();
        if (first.kind == Token::Word
            && (first.text == QLatin1String("CONSTRAINT") || first.text == QLatin1String("PRIMARY")
                || first.text == QLatin1String("UNIQUE") || first.text == QLatin1String("CHECK")
                || first.text == QLatin1String("FOREIGN"))) {
            ++table.tableRules;
            continue;
        }
        Column c {first.kind == Token::Word ? first.raw : first.text, {}};
        // The type: words and a bracketed size, up to the first rule.
        int k = 1;
        int typeDepth = 0;
        while (k < d.size() && (typeDepth > 0 || !startsColumnRule(d.at(k)))) {
            if (isPunct(d, k, '('))
                ++typeDepth;
            else if (isPunct(d, k, ')'))
                --typeDepth;
            ++k;
        }
        c.rules = d.mid(k);
        table.columns << c;
    }
    return QString();
}

bool sameTokens(const QList<Token>& a, const QList<Token>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).kind != b.at(i).kind || a.at(i).text != b.at(i).text)
            return false;
    return true;
}

// The key's rules: NOT NULL, PRIMARY KEY (once), AUTOINCREMENT, nothing
// else (no order, no conflict clause, no collation).
bool keyRulesOk(const QList<Token>& r)
{
    int keys = 0;
    for (int i = 0; i < r.size();) {
        if (isWord(r, i, "NOT") && isWord(r, i + 1, "NULL"))
            i += 2;
        else if (isWord(r, i, "PRIMARY") && isWord(r, i + 1, "KEY"))
            i += 2, ++keys;
        else if (isWord(r, i, "AUTOINCREMENT") || isWord(r, i, "NULL"))
            ++i;
        else
            return false;
    }
    return keys == 1;
}

// Another column's rules: NULL, NOT NULL and DEFAULT with a plain value;
// false for any other rule.
bool valueRulesOk(const QList<Token>& r, bool& notNull, bool& hasDefault)
{
    notNull = hasDefault = false;
    for (int i = 0; i < r.size();) {
        if (isWord(r, i, "NOT") && isWord(r, i + 1, "NULL")) {
            notNull = true;
            i += 2;
        } else if (isWord(r, i, "NULL")) {
            ++i;
        } else if (isWord(r, i, "DEFAULT")) {
            hasDefault = true;
            ++i;
            if (isPunct(r, i, '+') || isPunct(r, i, '-')) {
                ++i;
                if (i >= r.size() || r.at(i).kind != Token::Number)
                    return false;
                ++i;
            } else if (i < r.size() && (r.at(i).kind == Token::Number || r.at(i).kind == Token::String)) {
                ++i;
            } else if (isWord(r, i, "X") && i + 1 < r.size()
                       && r.at(i + 1).kind == Token::String) {
                i += 2;
            } else if (isWord(r, i, "NULL") || isWord(r, i, "TRUE") || isWord(r, i, "FALSE")
                       || isWord(r, i, "CURRENT_TIME") || isWord(r, i, "CURRENT_DATE")
                       || isWord(r, i, "CURRENT_TIMESTAMP")) {
                ++i;
            } else {
                return false; // an expression runs at every insert
            }
        } else {
            return false;
        }
    }
    return true;
}

// ---- The program's own schema -------------------------------------------------

struct ProgramTable
{
    QString name;
    QString key;
    TableText text;
};

struct ProgramSchema
{
    QString error;
    QHash<QString, ProgramTable> tables; // by lower-case name
    QHash<QString, QString> indexes;     // lower-case name -> stored statement
};

ProgramSchema buildProgramSchema()
{
    ProgramSchema s;
    static QAtomicInt serial;
    const QString name = QStringLiteral("program_schema_%1").arg(serial.fetchAndAddOrdered(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            s.error = db.lastError().text();
        } else {
            s.error = createProgramTables(db);
            qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
            for (long i = 0; all && i < all->count(); ++i) {
                qx::IxClass* cls = all->getByIndex(i);
                if (!cls || !dbIsRecordClass(cls))
                    continue;
                ProgramTable t {cls->getName(), QString(), {}};
                const qx::IxDataMemberX* members = cls->getDataMemberX();
                for (long m = 0; members && m < members->count(); ++m)
                    if (members->get(m) && members->get(m)->getIsPrimaryKey())
                        t.key = members->get(m)->getName();
                s.tables.insert(t.name.toLower(), t);
            }
            QSqlQuery q(db);
            if (s.error.isEmpty() && !q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master")))
                s.error = q.lastError().text();
            while (s.error.isEmpty() && q.next()) {
                const QString type = q.value(0).toString();
                const QString key = q.value(1).toString().toLower();
                if (type == QLatin1String("index")) {
                    s.indexes.insert(key, q.value(2).toString());
                } else if (type == QLatin1String("table") && s.tables.contains(key)) {
                    const QString problem = parseTable(q.value(2).toString(), s.tables[key].text);
                    if (!problem.isEmpty())
                        s.error = key + QStringLiteral(": ") + problem;
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return s;
}

const ProgramSchema& programSchema()
{
    static QMutex mutex;
    static ProgramSchema schema;
    static bool built = false;
    QMutexLocker lock(&mutex);
    if (!built) {
        schema = buildProgramSchema();
        built = true;
    }
    return schema;
}

// Why the program table `name` in the file, stored as sql, has a rule the
// program's own has not.
QString tableRuleProblem(const ProgramTable& own, const QString& name, const QString& sql)
{
    TableText text;
    const QString problem = parseTable(sql, text);
    if (!problem.isEmpty())
        return name + QStringLiteral(": ") + problem;
    if (text.tableRules > 0)
        return name + QStringLiteral(": a table constraint");
    if (!text.options.isEmpty())
        return name + QStringLiteral(": table options");
    for (const Column& c : qAsConst(text.columns)) {
        const auto ownColumn = std::find_if(own.text.columns.cbegin(), own.text.columns.cend(), [&c](const Column& o) {
            return o.name.compare(c.name, Qt::CaseInsensitive) == 0;
        });
        const bool programs = ownColumn != own.text.columns.cend();
        if (programs && sameTokens(ownColumn->rules, c.rules))
            continue;
        const QString where = name + QLatin1Char('.') + c.name;
        if (c.name.compare(own.key, Qt::CaseInsensitive) == 0) {
            if (!keyRulesOk(c.rules))
                return where + QStringLiteral(": a key rule of its own");
            continue;
        }
        bool notNull = false;
        bool hasDefault = false;
        if (!valueRulesOk(c.rules, notNull, hasDefault))
            return where + QStringLiteral(": a column rule of its own");
        // The program writes each of its columns, a null among the values;
        // a column of the file's own is left to its default.
        if (notNull && (programs || !hasDefault))
            return where + QStringLiteral(": NOT NULL");
    }
    return QString();
}

} // namespace

QStringList programIndexStatements()
{
    // The review list walks the visible reports newest first, ten a page;
    // without an index every page sorted the whole table (most of a second
    // at the oldest pages of 100,000 imported reports). Descending as the
    // list runs, so reports of the same end time keep the order the sort
    // gave them (by key); visible rows only, so the prune's query (NULL too)
    // keeps its own plan.
    // The prunes' orderings: a prune finds its first row to keep and each
    // batch of the oldest through them, never sorting the whole table.
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS TestReport_review ON TestReport (visible, testEndDT DESC) "
                           "WHERE visible = 1"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS TestReport_age ON TestReport (testEndDT)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS QCReport_age ON QCReport (qualityControlDetectTime)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS DeviceSelfCheckReport_age ON DeviceSelfCheckReport (selfCheckTime)")};
}

QString dbQuoted(QString name)
{
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString createProgramTables(QSqlDatabase& db)
{
    QSqlQuery q(db);
    qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
    for (long i = 0; all && i < all->count(); ++i) {
        qx::IxClass* cls = all->getByIndex(i);
        if (cls && dbIsRecordClass(cls) && !q.exec(cls->sqlCreateTable()))
            return cls->getName() + QStringLiteral(": ") + q.lastError().text();
    }
    for (const QString& sql : programIndexStatements())
        if (!q.exec(sql))
            return q.lastError().text();
    return QString();
}

QString foreignSchemaProblem(QSqlDatabase db)
{
    const ProgramSchema& own = programSchema();
    if (!own.error.isEmpty())
        return QStringLiteral("program schema: ") + own.error;

    struct Entry
    {
        QString type, name, table, sql;
    };
    QList<Entry> entries;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master")))
        return QStringLiteral("sqlite_master: ") + q.lastError().text();
    while (q.next())
        entries << Entry {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    q.finish();

    // Code first (a trigger, a view): nothing below reads a table before
    // every entry is known to be a table or an index.
    for (const Entry& e : qAsConst(entries))
        if (e.type != QLatin1String("table") && e.type != QLatin1String("index"))
            return QStringLiteral("a %1 %2").arg(e.type, e.name);
    for (const Entry& e : qAsConst(entries)) {
        if (e.type != QLatin1String("index"))
            continue;
        const auto it = own.indexes.constFind(e.name.toLower());
        if (it == own.indexes.constEnd() || e.sql.isEmpty() || it.value() != e.sql)
            return QStringLiteral("an index of its own: ") + e.name;
    }
    for (const Entry& e : qAsConst(entries)) {
        if (e.type != QLatin1String("table"))
            continue;
        if (e.sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            return QStringLiteral("a virtual table ") + e.name;
        // Names come from the file: quoted for the pragmas.
        const QString quoted = dbQuoted(e.name);
        if (!q.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quoted)))
            return e.name + QStringLiteral(": ") + q.lastError().text();
        const bool foreignKey = q.next();
        q.finish();
        if (foreignKey)
            return e.name + QStringLiteral(": a foreign key");

        const auto ownTable = own.tables.constFind(e.name.toLower());
        if (ownTable == own.tables.constEnd())
            continue; // a table the program does not use
        if (!q.exec(QStringLiteral("PRAGMA table_xinfo(%1)").arg(quoted)))
            return e.name + QStringLiteral(": ") + q.lastError().text();
        QString hidden;
        while (q.next() && hidden.isEmpty())
            if (q.value(6).toInt() != 0)
                hidden = q.value(1).toString();
        q.finish();
        if (!hidden.isEmpty())
            return e.name + QLatin1Char('.') + hidden + QStringLiteral(": a generated column");
        // A key index of a table without row numbers is not in the
        // schema table.
        if (!q.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoted)))
            return e.name + QStringLiteral(": ") + q.lastError().text();
        QString foreignIndex;
        while (q.next() && foreignIndex.isEmpty())
            if (!own.indexes.contains(q.value(1).toString().toLower()))
                foreignIndex = q.value(1).toString();
        q.finish();
        if (!foreignIndex.isEmpty())
            return QStringLiteral("an index of its own: ") + foreignIndex;
        const QString problem = tableRuleProblem(ownTable.value(), e.name, e.sql);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

QString readOnlyDatabaseProblem(const QString& file, const std::function<QString(QSqlDatabase)>& schemaCheck)
{
    static QAtomicInt serial;
    const QString name = QStringLiteral("import_check_%1").arg(serial.fetchAndAddOrdered(1));
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            problem = QStringLiteral("open: ") + db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Nothing of the file's own may run while it is looked at: no
            // function of a view or trigger, no virtual table.
            if (!q.exec(QStringLiteral("PRAGMA trusted_schema = OFF")))
                problem = QStringLiteral("trusted_schema: ") + q.lastError().text();
            else if (!q.exec(QStringLiteral("PRAGMA quick_check")))
                problem = QStringLiteral("quick_check: ") + q.lastError().text();
            else if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
                problem = QStringLiteral("quick_check: ") + q.value(0).toString();
            q.finish();
            if (problem.isEmpty() && schemaCheck)
                problem = schemaCheck(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

QString importedDatabaseProblem(const QString& file, bool mustBeMain)
{
    // A file with the program's table names but not what the program reads
    // would fail every later start.
    return readOnlyDatabaseProblem(file, mustBeMain ? std::function<QString(QSqlDatabase)>(schemaProblem) : nullptr);
}
