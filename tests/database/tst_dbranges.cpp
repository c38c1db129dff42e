// Default reference ranges and the upgrade steps that correct older rows.

#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/ReferenceRangeTable.h"

namespace {

using RangeList = QList<QSharedPointer<ReferenceRangeTable>>;

// Ordering by id gives the rows in the order they were inserted, which the tests rely on when they
// compare whole lists. The fetch's error is not looked at: a failed query gives an empty list,
// just like an empty table.
RangeList allRows()
{
    RangeList rows;
    qx::QxSqlQuery q(QStringLiteral("ORDER BY id"));
    qx::dao::fetch_by_query(q, rows);
    return rows;
}

// "species item lowRef upRef lowLimit upLimit decimals unit"
QString describe(const ReferenceRangeTable& r)
{
    // The values are floats. Widened to double and printed with arg()'s default of six significant
    // digits, a stored 3.2f still reads "3.2". mainItemName is left out, so tests that care about
    // it compare it separately.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(r.animalType, r.subItemName)
        .arg(double(r.lowwerReference))
        .arg(double(r.upperReference))
        .arg(double(r.lowwerLimit))
        .arg(double(r.upperLimit))
        .arg(r.decPrecision.count())
        .arg(r.uint);
}

QStringList describeAll(const RangeList& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << describe(*r);
    return out;
}

// Decimals and unit are the same for every row, so "1 s" at the end of an expected text, even for
// FIB, shows that a step left those two columns alone.
void addRow(const QString& species, const QString& main, const QString& sub, float lowRef, float upRef,
            float lowLimit, float upLimit)
{
    ReferenceRangeTable r;
    r.animalType = species;
    r.mainItemName = main;
    r.subItemName = sub;
    r.lowwerReference = lowRef;
    r.upperReference = upRef;
    r.lowwerLimit = lowLimit;
    r.upperLimit = upLimit;
    r.decPrecision = Decimals(1);
    r.uint = QStringLiteral("s");
    QCOMPARE(qx::dao::insert(r).type(), QSqlError::NoError);
}

// Matches the item by subItemName, with upper and lower case distinct. The order by id makes at(0)
// the row inserted first, which matters where a step treats the first row differently.
RangeList rowsOf(const QString& species, const QString& item)
{
    RangeList rows;
    qx::QxSqlQuery q(QStringLiteral("WHERE animalType = :a AND subItemName = :s ORDER BY id"));
    q.bind(":a", species);
    q.bind(":s", item);
    qx::dao::fetch_by_query(q, rows);
    return rows;
}

} // namespace

// Most tests start from an empty range table, add rows with addRow() and call the upgrade steps
// directly, outside a start. A step returns true when it finds no row to correct and notes that in
// the log; false is kept for a database error. Tests of a whole start close m_db first and go
// through sqlInit.
class TestDbRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setDbPauseMs(0); }

    void init()
    {
        m_env = std::make_unique<tqtest::DatabaseTestRoot>();
        // The test root comes first, as the database is opened inside it; cleanup() releases the
        // two in reverse order.
        m_db = std::make_unique<tqtest::TestDatabase>();
        QVERIFY(createTable<ReferenceRangeTable>(QStringLiteral("ReferenceRangeTable")));
    }

    void cleanup()
    {
        m_db.reset();
        m_env.reset();
    }

    void newDatabaseHoldsTheTwentyDefaults()
    {
        // sqlInit opens the program's own file, so the test database is closed before it.
        m_db.reset();
        sqlInit(QStringLiteral("TQ310.db"));
        const QStringList expected {
            "Dog aPTT 21 59 7 120 1 s",    "Dog PT 15 34 7 90 1 s",       "Dog FIB 1 3.2 0.5 6 2 g/L",
            "Dog TT 12 33 7 50 1 s",       "Dog ACT 86 121 60 540 0 s",   "Cat aPTT 21 59 7 120 1 s",
            "Cat PT 15 34 7 90 1 s",       "Cat FIB 1 3.2 0.5 6 2 g/L",   "Cat TT 12 33 7 50 1 s",
            "Cat ACT 74 140 60 540 0 s",   "Other aPTT 21 59 7 120 1 s",  "Other PT 15 34 7 90 1 s",
            "Other FIB 1 3.2 0.5 6 2 g/L", "Other TT 12 33 7 50 1 s",     "Other ACT 90 140 60 540 0 s",
            "Horse aPTT 21.3 49.4 7 120 1 s", "Horse PT 15.1 22.1 7 90 1 s", "Horse FIB 1.27 3 0.5 20 2 g/L",
            "Horse TT 14.4 19.4 7 50 1 s", "Horse ACT 90 140 60 540 0 s"};
        const RangeList rows = allRows();
        QCOMPARE(describeAll(rows), expected);
        for (const auto& r : rows)
            QCOMPARE(r->mainItemName, r->subItemName);

        // A second start finds rows for every species and adds none.
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(allRows().size(), 20);

        // After a factory reset the next start seeds them again.
        QVERIFY(deleteAllTable());
        QCOMPARE(allRows().size(), 0);
        sqlInit(QStringLiteral("TQ310.db"));
        QCOMPARE(describeAll(allRows()), expected);
    }

    // A single row of any item keeps all five defaults of its species away: 1 Dog row and 3 * 5
    // others make 16. addActRange then adds the missing Dog ACT with the common 90 to 140, not
    // with the Dog default of 86 to 121.
    void speciesWithAnyRowGetsNothing()
    {
        addRow("Dog", "aPTT", "aPTT", 1, 2, 3, 4);
        QVERIFY(initReferenceRange());
        QCOMPARE(rowsOf("Dog", "aPTT").size(), 1);
        QCOMPARE(rowsOf("Dog", "ACT").size(), 0);   // only addActRange adds it
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("Dog chkRangeList.size() > 0")));
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("Add Cat Range")));
        QCOMPARE(allRows().size(), 16);
        QVERIFY(addActRange());
        QCOMPARE(describeAll(rowsOf("Dog", "ACT")), QStringList{"Dog ACT 90 140 60 540 0 s"});
    }

    // The two steps belong in this order: addActRange sets every ACT row to the common 90 to 140,
    // then updateActReferenceRange narrows Dog to 86 to 121 and Cat to 74 to 140. Run the other
    // way round, Dog and Cat would end at the common range.
    void actStepsEndAtTheDefaults()
    {
        addRow("Dog", "xACT", "ACT", 1, 2, 3, 4);
        addRow("Dog", "ACT", "ACT", 5, 6, 7, 8);
        addRow("Horse", "ACT", "ACT", 5, 6, 7, 8);
        QVERIFY(addActRange());
        // Every ACT row, whatever it held, and one new row for each species that has none.
        for (const auto& r : rowsOf("Dog", "ACT")) {
            QCOMPARE(describe(*r), QStringLiteral("Dog ACT 90 140 60 540 0 s"));
            QCOMPARE(r->mainItemName, QStringLiteral("ACT"));
        }
        // The loop above would pass on an empty list, so the number of rows is checked too. Dog
        // had two ACT rows and gets no third.
        QCOMPARE(rowsOf("Dog", "ACT").size(), 2);
        QCOMPARE(describeAll(rowsOf("Cat", "ACT")), QStringList{"Cat ACT 90 140 60 540 0 s"});
        QVERIFY(updateActReferenceRange());
        // The second Dog row is looked at: this step must not stop at the first match.
        QCOMPARE(describe(*rowsOf("Dog", "ACT").at(1)), QStringLiteral("Dog ACT 86 121 60 540 0 s"));
        QCOMPARE(describe(*rowsOf("Cat", "ACT").at(0)), QStringLiteral("Cat ACT 74 140 60 540 0 s"));
        QCOMPARE(describe(*rowsOf("Other", "ACT").at(0)), QStringLiteral("Other ACT 90 140 60 540 0 s"));
        QCOMPARE(describe(*rowsOf("Horse", "ACT").at(0)), QStringLiteral("Horse ACT 90 140 60 540 0 s"));
    }

    void actStepsWithoutRows()
    {
        QVERIFY(updateActReferenceRange(QStringLiteral("Dog"), 86, 121));
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("Dog ACT range is empty")));
        QVERIFY(updateActRange());
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("ACT rangeList.isEmpty()")));
        QCOMPARE(allRows().size(), 0);

        // Only the upper limit changes, from 300 to 540. The odd reference values and the decimals
        // stay, so the step overwrites nothing else.
        addRow("Cat", "ACT", "ACT", 1, 2, 3, 300);
        QVERIFY(updateActRange());
        QCOMPARE(describeAll(allRows()), QStringList{"Cat ACT 1 2 3 540 1 s"});
    }

    // Only the exact spellings "APTT" and "Fib" are renamed; "aptt" and "FIb" stay. The two name
    // columns are treated separately: the last row gets a new main name although its sub name is
    // PT.
    void legacyItemNamesRenamedExactly()
    {
        addRow("Dog", "APTT", "APTT", 1, 2, 3, 4);
        addRow("Dog", "Fib", "Fib", 1, 2, 3, 4);
        addRow("Dog", "aptt", "FIb", 1, 2, 3, 4);
        addRow("Dog", "APTT", "PT", 1, 2, 3, 4);
        QVERIFY(updateRefRange());
        QStringList names;
        for (const auto& r : allRows())
            names << r->mainItemName + QLatin1Char('/') + r->subItemName;
        QCOMPARE(names, (QStringList{"aPTT/aPTT", "FIB/FIB", "aptt/FIb", "aPTT/PT"}));
    }

    // Two equal rows go in; after both steps the first has new references and an upper limit of
    // 20, and the second is as it was. The lower limit of 0.25 is kept, although a seeded Horse
    // FIB row has 0.5.
    void horseFibStepsChangeOnlyTheFirstRow()
    {
        addRow("Horse", "FIB", "FIB", 1, 2, 0.25f, 6);
        addRow("Horse", "FIB", "FIB", 1, 2, 0.25f, 6);
        QVERIFY(updateLimitRange());
        QVERIFY(updateHorseRange());
        const RangeList rows = rowsOf("Horse", "FIB");
        QCOMPARE(describe(*rows.at(0)), QStringLiteral("Horse FIB 1.27 3 0.25 20 1 s"));
        QCOMPARE(describe(*rows.at(1)), QStringLiteral("Horse FIB 1 2 0.25 6 1 s"));

        m_db.reset();
        // A second file with an empty table: the step has nothing to correct, still succeeds, and
        // must not add a row.
        m_db = std::make_unique<tqtest::TestDatabase>(QStringLiteral("empty.db"));
        QVERIFY(createTable<ReferenceRangeTable>(QStringLiteral("ReferenceRangeTable")));
        QVERIFY(updateLimitRange());
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("rangeList.isEmpty()")));
        QCOMPARE(allRows().size(), 0);
    }

    void stepsReportDatabaseErrors()
    {
        // Without the table every step fails (and says so), none throws.
        m_db.reset();
        // Opened without creating the table, so each step's query fails in the database itself.
        m_db = std::make_unique<tqtest::TestDatabase>(QStringLiteral("none.db"));
        QVERIFY(!updateRefRange());
        QVERIFY(!updateActRange());
        QVERIFY(!addActRange());
        QVERIFY(!updateActReferenceRange());
        QVERIFY(!updateLimitRange());
        QVERIFY(tqtest::logText(QStringLiteral("sql")).contains(QStringLiteral("query Error:")));
    }

private:
    std::unique_ptr<tqtest::DatabaseTestRoot> m_env;
    // Declared after m_env, so it is destroyed before it: the database closes while its test root
    // still exists.
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestDbRanges)
#include "tst_dbranges.moc"
